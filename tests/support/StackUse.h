// How much stack a piece of work takes: the work runs on a thread of its own whose stack is a
// mapping of this helper's, filled with a pattern beforehand, and the deepest byte that no
// longer holds the pattern afterwards tells the stack used. A reader's depth bound is checked
// against it: the deepest text it takes must fit well within the stack the program's threads
// have (8 MiB).
#pragma once
#include <cstddef>
#include <functional>

namespace korvel_test {

// The stack of the program's threads: the system's default of 8 MiB, which the main thread and
// the threads the toolkit starts get.
constexpr size_t PROGRAM_STACK = size_t(8) << 20;

// The bytes of stack the work took on a thread with a stack of p_nRoom bytes (twice the
// program's unless given), or 0 when no thread could be started. The work must not use more
// than the room.
size_t StackUsed(const std::function<void()>& p_fWork, size_t p_nRoom = 2 * PROGRAM_STACK);

}  // namespace korvel_test
