#include "kr_core/KR_TextFile.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/kr_utilities.h"

namespace {

bool OpenQuietly(wxTextFile& p_cFile, const wxString& p_sPath) {
  wxLogNull l_cQuiet;
  return p_cFile.Open(p_sPath);
}

}  // namespace

bool KR_OpenTextFile(wxTextFile& p_cFile, const wxString& p_sPath, wxString* p_psReason) {
  wxString l_sReason;
  // The text is held whole, several times its size: a file beyond the bound of a net's text is
  // refused before a byte of it is read.
  wxULongLong l_nSize = wxInvalidSize;
  if (wxFileName::FileExists(p_sPath)) {
    wxLogNull l_cQuiet;
    l_nSize = wxFileName::GetSize(p_sPath);
  }
  if (l_nSize != wxInvalidSize && l_nSize.GetValue() > KR_NetFileContainer::MAX_TEXT_SIZE)
    l_sReason = wxString::Format(wxT("The file %s is larger than %zu bytes and is not read."), p_sPath,
                                 KR_NetFileContainer::MAX_TEXT_SIZE);
  else if (l_nSize != wxInvalidSize && OpenQuietly(p_cFile, p_sPath))
    return true;
  else
    l_sReason = wxT("The file ") + p_sPath + wxT(" cannot be opened.");
  KR_LOGERROR_(KR_AT(l_sReason));
  if (p_psReason) *p_psReason = l_sReason;
  return false;
}
