// Reading only what is a plain file: a path the user names may lead to a named pipe, a device
// or a socket, whose opening waits for ever for a writer, or whose reading never ends. Such a
// path is refused before it is opened, and a file is opened without waiting, then looked at
// again, so that one swapped in between is refused as well.
#pragma once
#include <cstdio>
#include <string>

namespace zelkmc {
namespace aux {

// What the path leads to when that is no plain file, in words ("a folder", "a named pipe
// (FIFO)", "a character device", "a block device", "a socket"); empty for a plain file and for
// a path that cannot be looked at (its opening then tells why).
std::string notPlainKind(const std::string& p_path);
// Opens the plain file the path leads to for reading: the descriptor, which waits as any does,
// or -1 with errno set. What is no plain file is not waited on: errno is then EINVAL, and
// *p_kind (when given) says what it is.
int openPlainFile(const std::string& p_path, std::string* p_kind = nullptr);
// The same as a stream ("rb"), or null.
std::FILE* openPlainStream(const std::string& p_path, std::string* p_kind = nullptr);
// The same for the readers of net texts: null when the file cannot be opened (a missing file);
// what is no plain file throws exc::Exc "<path> is <kind>, not a file".
std::FILE* openNetText(const std::string& p_path);

}  // namespace aux
}  // namespace zelkmc
