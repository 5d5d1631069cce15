// The pieces of a write that never harms the previous file: the file a path leads to through
// its symbolic links, a hidden temporary file made exclusively beside it and locked for the
// write's life, the previous file's permissions, the sync of a folder, and the removal of the
// temporary files that killed writes left behind. The application's save and the library's
// writers both put their files in place with them.
#pragma once
#include <functional>
#include <string>

namespace zelkmc {
namespace aux {

// The folder of the path: "." without a slash, "/" for a file in the root.
std::string folderOf(const std::string& p_path);
// The file a write replaces: the path itself or, for a symbolic link, the file the chain of
// links ends in (which need not exist yet), so that the link stays a link. Each link is followed
// as the system itself follows one when it opens a file: a link lying in a folder that is sticky
// and writable by everyone (as the folder of temporary files is) only when it belongs to the
// one who writes or to the folder's owner, since anyone could have planted it there. Empty for
// a loop of links, and for a link not followed, with the reason where asked.
std::string followLinks(std::string p_path, std::string* p_refusal = nullptr);
// The start of the names of a file's temporary files: hidden, and telling which file they were
// for.
std::string temporaryPrefix(const std::string& p_name);
// Makes the temporary file exclusively in the folder (a name nobody could plan for, never
// through a link) and locks it for the write's life. The descriptor, or -1 with errno set; the
// lock lives as long as any copy of the descriptor.
int makeTemporary(const std::string& p_folder, const std::string& p_prefix, std::string* p_path);
// Gives the file the previous target's permissions, or those of a newly created file.
void takeOverPermissions(int p_file, const std::string& p_target);
// Syncs the folder to the disk: 0, or the error number (none where the file system cannot).
int syncFolder(const std::string& p_folder);
// Removes the temporary files of that prefix that no running write holds locked; where the
// file system cannot lock, only those older than an hour. The callback hears of each removal.
void removeLeftTemporaries(const std::string& p_folder, const std::string& p_prefix,
                           const std::function<void(const std::string&)>& p_removed);

}  // namespace aux
}  // namespace zelkmc
