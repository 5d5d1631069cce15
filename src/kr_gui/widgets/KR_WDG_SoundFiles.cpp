/*
 * Lists the playable sound files of a folder and relates paths to it. Both listings filter by
 * IsSupportedFile and compare link targets with the folder through Contains, after resolving both
 * to their real locations. IsInsideFolder and RelativeToFolder instead work on the path text alone
 * and never touch the disk. Errors are reported through messages and return values, using the
 * error-code forms of the directory calls.
 */
#include "kr_gui/widgets/KR_WDG_SoundFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace KR_WDG_SoundFiles {

namespace {
// Goes through UTF-8 so that file names do not depend on the current locale.
fs::path ToPath(const wxString& p_sPath) { return fs::u8path(p_sPath.utf8_string()); }

// Component-wise prefix test on normalised paths.
bool Contains(const fs::path& p_cFolder, const fs::path& p_cPath) {
  // Normalising resolves ".." first: "/snd/../etc/a.wav" becomes "/etc/a.wav" and fails at "etc"
  // against "snd". Links are not resolved, so callers that care pass canonical paths. A folder
  // counts as inside itself.
  const fs::path l_cFolder = p_cFolder.lexically_normal();
  const fs::path l_cPath = p_cPath.lexically_normal();
  auto l_itFolder = l_cFolder.begin();
  auto l_itPath = l_cPath.begin();
  for (; l_itFolder != l_cFolder.end(); ++l_itFolder, ++l_itPath) {
    // A trailing separator leaves an empty last component.
    if (l_itFolder->empty()) break;
    if (l_itPath == l_cPath.end() || *l_itFolder != *l_itPath) return false;
  }
  return true;
}
}  // namespace

bool IsSupportedFile(const wxString& p_sFileName) {
  // Searches from the end, so "a.b.WAV" gives "wav". In "x.mod/readme" the last dot is in the
  // folder name, and "mod/readme" matches nothing.
  const int l_nDot = p_sFileName.Find(wxT('.'), true);
  if (l_nDot == wxNOT_FOUND) return false;
  const wxString l_sExtension = p_sFileName.Mid(static_cast<size_t>(l_nDot) + 1).Lower();
  for (const wxChar* l_sKnown : {wxT("wav"), wxT("ogg"), wxT("mod"), wxT("it"), wxT("s3m"), wxT("xm")})
    if (l_sExtension == l_sKnown) return true;
  return false;
}

bool IsInsideFolder(const wxString& p_sFolder, const wxString& p_sPath) {
  if (p_sFolder.IsEmpty() || p_sPath.IsEmpty()) return false;
  return Contains(ToPath(p_sFolder), ToPath(p_sPath));
}

wxArrayString GetSoundsFromDir(const wxString& p_sFolder, wxString& p_sMessage, size_t p_nBound) {
  wxArrayString l_asFiles;
  p_sMessage.Clear();
  if (p_sFolder.IsEmpty()) {
    p_sMessage = wxT("No sound folder is set.");
    return l_asFiles;
  }
  std::error_code l_cError;
  // Made canonical because link targets are compared with it below, and those are canonical too.
  const fs::path l_cFolder = fs::canonical(ToPath(p_sFolder), l_cError);
  if (l_cError || !fs::is_directory(l_cFolder, l_cError)) {
    p_sMessage = wxString::Format(wxT("The sound folder \"%s\" cannot be read."), p_sFolder);
    return l_asFiles;
  }
  // Links to folders are not entered; a link to a file counts only when it ends inside.
  fs::recursive_directory_iterator l_itEntry(l_cFolder, fs::directory_options::skip_permission_denied,
                                             l_cError);
  size_t l_nSeen = 0;
  for (; !l_cError && l_itEntry != fs::recursive_directory_iterator(); l_itEntry.increment(l_cError)) {
    // Folders and unsupported files count as well. With a bound of 3, exactly three entries pass
    // without a message; a fourth stops the walk.
    if (++l_nSeen > p_nBound) {
      p_sMessage = wxString::Format(
          wxT("The sound folder holds more than %zu entries; only the first were searched."), p_nBound);
      break;
    }
    const fs::path& l_cPath = l_itEntry->path();
    // Separate from l_cError, which ends the loop: one unreadable file is skipped and the walk
    // goes on.
    std::error_code l_cFileError;
    if (!l_itEntry->is_regular_file(l_cFileError) || l_cFileError) continue;
    if (l_itEntry->is_symlink(l_cFileError)) {
      const fs::path l_cTarget = fs::canonical(l_cPath, l_cFileError);
      if (l_cFileError || !Contains(l_cFolder, l_cTarget)) continue;
    }
    const wxString l_sRelative =
        wxString::FromUTF8(l_cPath.lexically_relative(l_cFolder).generic_u8string());
    if (IsSupportedFile(l_sRelative)) l_asFiles.Add(l_sRelative);
  }
  // Files found before the failure are still returned along with the message.
  if (l_cError && p_sMessage.IsEmpty())
    p_sMessage = wxString::Format(wxT("The sound folder \"%s\" could not be read to the end."), p_sFolder);
  l_asFiles.Sort();
  return l_asFiles;
}

wxArrayString GetSoundsInDir(const wxString& p_sFolder, wxString& p_sMessage) {
  wxArrayString l_asFiles;
  p_sMessage.Clear();
  std::error_code l_cError;
  const fs::path l_cFolder = ToPath(p_sFolder);
  // An empty folder name needs no test of its own, since opening it fails and leads to the message
  // at the end.
  fs::directory_iterator l_itEntry(l_cFolder, l_cError);
  for (; !l_cError && l_itEntry != fs::directory_iterator(); l_itEntry.increment(l_cError)) {
    const wxString l_sName = wxString::FromUTF8(l_itEntry->path().filename().u8string());
    std::error_code l_cFileError;
    if (l_sName.StartsWith(wxT(".")) || !l_itEntry->is_regular_file(l_cFileError) || l_cFileError)
      continue;
    // As in the listing below the folder: a link counts only when it ends inside.
    if (l_itEntry->is_symlink(l_cFileError)) {
      const fs::path l_cTarget = fs::canonical(l_itEntry->path(), l_cFileError);
      // This call resets the error code. If resolving the target failed, l_cTarget is empty, and
      // Contains turns it down.
      const fs::path l_cInside = fs::canonical(l_cFolder, l_cFileError);
      if (l_cFileError || !Contains(l_cInside, l_cTarget)) continue;
    }
    if (IsSupportedFile(l_sName))
      l_asFiles.Add(wxString::FromUTF8((l_cFolder / l_itEntry->path().filename()).u8string()));
  }
  if (l_cError)
    p_sMessage = wxString::Format(wxT("The sound folder \"%s\" cannot be read."), p_sFolder);
  l_asFiles.Sort();
  return l_asFiles;
}

bool RelativeToFolder(const wxString& p_sFolder, const wxString& p_sPath, wxString& p_sRelative) {
  p_sRelative.Clear();
  if (!IsInsideFolder(p_sFolder, p_sPath)) return false;
  fs::path l_cFolder = ToPath(p_sFolder).lexically_normal();
  // "/snd/" ends in an empty component that would not match the path's next one.
  if (!l_cFolder.has_filename() && l_cFolder.has_relative_path()) l_cFolder = l_cFolder.parent_path();
  // "/snd/fx/a.wav" relative to "/snd" gives "fx/a.wav". The folder itself gives ".", which is
  // turned into an empty text with a true result.
  const fs::path l_cRelative = ToPath(p_sPath).lexically_normal().lexically_relative(l_cFolder);
  p_sRelative = wxString::FromUTF8(l_cRelative.generic_u8string());
  if (p_sRelative == wxT(".")) p_sRelative.Clear();
  return true;
}

}  // namespace KR_WDG_SoundFiles
