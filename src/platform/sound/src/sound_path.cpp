#include "korvel_sound/sound_path.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <vector>

namespace korvel_sound {

namespace {
bool Refuse(const wxString& name, const wxString& why, wxString& path, wxString& error) {
  path.clear();
  error = wxString::Format("The sound \"%s\" is not played: %s", name, why);
  wxLogWarning("%s", error);
  return false;
}
}  // namespace

bool ResolveSoundPath(const wxString& folder, const wxString& name, wxString& path, wxString& error) {
  if (name.empty()) return Refuse(name, "no sound file is named", path, error);
  // Net files written on another system use its separator; both count here, so that "..\"
  // cannot slip past the check below.
  if (name[0] == '/' || name[0] == '\\' || (name.length() > 1 && wxIsalpha(name[0]) && name[1] == ':'))
    return Refuse(name, "its path must be relative to the sound folder", path, error);
  std::vector<wxString> parts;
  wxStringTokenizer tok(name, "/\\", wxTOKEN_STRTOK);
  while (tok.HasMoreTokens()) {
    wxString part = tok.GetNextToken();
    if (part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return Refuse(name, "its path leads out of the sound folder", path, error);
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  if (parts.empty()) return Refuse(name, "no sound file is named", path, error);
  path = folder;
  if (!path.empty() && path.Last() != '/' && path.Last() != '\\') path += '/';
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) path += '/';
    path += parts[i];
  }
  error.clear();
  return true;
}

bool ResolveSoundPath(const std::vector<wxString>& folders, const wxString& name, wxString& path,
                      wxString& error) {
  if (folders.empty()) return ResolveSoundPath(wxString(), name, path, error);
  for (size_t i = 0; i < folders.size(); ++i) {
    if (!ResolveSoundPath(folders[i], name, path, error)) return false;
    if (i + 1 == folders.size() || wxFileExists(path)) return true;
  }
  return true;
}

}  // namespace korvel_sound
