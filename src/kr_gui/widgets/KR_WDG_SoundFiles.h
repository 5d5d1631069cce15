// The sound files a music net's transitions can name: those below the sound folder whose
// extension the sound engine plays. The sound-list page fills its "Available Sounds" from here.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

namespace KR_WDG_SoundFiles {

// "wav", "ogg", "mod", "it", "s3m" or "xm", in any case.
bool IsSupportedFile(const wxString& p_sFileName);

// Whether the path lies in the folder, compared by whole path components ("/snd2/a.wav" is
// not inside "/snd"); neither path need exist.
bool IsInsideFolder(const wxString& p_sFolder, const wxString& p_sPath);

// The supported files below the folder, hidden ones included, as sorted paths relative to it
// with "/" between components. No link is followed out of the folder, and the walk stops after
// p_nBound entries. Anything the user should hear of (no folder, an unreadable one, the bound
// reached) goes to p_sMessage, which is empty otherwise.
wxArrayString GetSoundsFromDir(const wxString& p_sFolder, wxString& p_sMessage,
                               size_t p_nBound = 100000);

// The supported plain files right in the folder (no subfolders, no hidden files, no link out
// of the folder), as full paths sorted by name, so that every run hands them out in the same
// order. A folder that cannot be read gives an empty list and a message.
wxArrayString GetSoundsInDir(const wxString& p_sFolder, wxString& p_sMessage);

// The path relative to the folder with "/" between components, compared by whole components
// on the normalised paths; false (and p_sRelative empty) when the path is not inside.
bool RelativeToFolder(const wxString& p_sFolder, const wxString& p_sPath, wxString& p_sRelative);

}  // namespace KR_WDG_SoundFiles
