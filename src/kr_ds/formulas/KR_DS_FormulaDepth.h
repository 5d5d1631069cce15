// How deep a formula text nests, told from its characters before a grammar reads it: the
// grammars of the atomic propositions and of continuous formulas call themselves once more for
// each bracket, and every walk over their trees (copying, printing, evaluating, freeing) once
// more for each level of the tree. A text that would nest deeper than the bounds is refused
// before it is parsed, so that no text a user types or loads can overflow the stack.
#pragma once
#include <cstddef>
#include <string>

namespace kr_formula {

// Brackets inside one another: each costs the grammars about 1 to 1.4 kB of stack, up to 16 kB
// under the address sanitizer.
constexpr size_t MAX_BRACKETS = 100;
// Operations along the deepest path of the tree: each costs the walks some 85 bytes, 375 under
// the address sanitizer.
constexpr size_t MAX_OPERATIONS = 2000;

// Why the text nests too deeply, in the user's words ("The formula nests more than 100
// brackets inside one another, from character 101 on."), or empty when it does not. The
// operations counted are the operator signs given, each comma and each opening bracket, of a
// bracket group and of the groups around it: a bound of the tree's depth that the grammar's
// tree never passes.
std::string DepthRefusal(const std::string& p_sText, const char* p_pchOperators);

}  // namespace kr_formula
