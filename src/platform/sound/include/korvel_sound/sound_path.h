// Turns a sound named in a net file into a path inside the sound folder the user chose.
#pragma once

#include <wx/string.h>

#include <vector>

namespace korvel_sound {

// Joins `folder` and the relative `name` (either '/' or '\' separates its parts). Refuses,
// with a message in `error` and a warning in the log, a name that is empty, absolute, or whose
// ".." parts leave the folder; `path` is then left empty.
bool ResolveSoundPath(const wxString& folder, const wxString& name, wxString& path, wxString& error);

// The same over several folders in turn (an empty one is the working directory): the path in
// the first folder where the file exists, else the last folder's path, where the player then
// reports it missing. A refused name is refused once, as above.
bool ResolveSoundPath(const std::vector<wxString>& folders, const wxString& name, wxString& path,
                      wxString& error);

}  // namespace korvel_sound
