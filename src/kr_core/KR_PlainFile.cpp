/*
 * Turns away paths that lead to something other than a plain file, and reads the bytes or text of
 * those that are. The reading functions are layered: text is converted from the collected bytes,
 * the bytes come from the piecewise reader, and that reader gets its stream from the checked open.
 * A refusal reason travels back up through the same chain.
 */
#include "kr_core/KR_PlainFile.h"

#include <wx/ffile.h>

#include <cerrno>
#include <string>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/KR_NetFileContainer.h"
#include "zelk/auxi/PlainFile.h"

namespace {

wxString Refusal(const wxString& p_sPath, const std::string& p_sKind) {
  return wxT("\"") + p_sPath + wxT("\" is ") + wxString::FromUTF8(p_sKind) + wxT(", not a file; it is not read.");
}

}  // namespace

wxString KR_NotPlainFile(const wxString& p_sPath) {
  const std::string l_sKind = zelkmc::aux::notPlainKind(std::string(p_sPath.fn_str()));
  return l_sKind.empty() ? wxString() : Refusal(p_sPath, l_sKind);
}

bool KR_CheckPlainFile(const wxString& p_sPath, wxString* p_psReason) {
  const wxString l_sReason = KR_NotPlainFile(p_sPath);
  if (l_sReason.empty()) return true;
  if (p_psReason) *p_psReason = l_sReason;
  return false;
}

FILE* KR_OpenPlainFile(const wxString& p_sPath, wxString* p_psReason) {
  std::string l_sKind;
  FILE* l_pFile = zelkmc::aux::openPlainStream(std::string(p_sPath.fn_str()), &l_sKind);
  // An empty kind with no stream means the open itself failed, so errno supplies the reason; no
  // call that may change errno belongs between the open and this point.
  if (!l_pFile && p_psReason)
    *p_psReason = !l_sKind.empty() ? Refusal(p_sPath, l_sKind)
                                   : wxString::Format(wxT("The file \"%s\" could not be opened: %s."), p_sPath,
                                                      KR_AtomicFile::ErrorText(errno));
  return l_pFile;
}

bool KR_ReadPlainPieces(const wxString& p_sPath, const std::function<bool(const char*, size_t, wxString*)>& p_fPiece,
                        wxString* p_psReason) {
  wxString l_sReason;
  FILE* l_pFile = KR_OpenPlainFile(p_sPath, &l_sReason);
  if (!l_pFile) {
    if (p_psReason) *p_psReason = l_sReason;
    return false;
  }
  // The wxFFile takes over the stream and closes it on every return below.
  wxFFile l_cFile(l_pFile);
  char l_achChunk[65536];
  for (size_t l_nRead; (l_nRead = l_cFile.Read(l_achChunk, sizeof l_achChunk)) > 0;) {
    // Cleared for each piece, so that text left by an earlier accepted piece can't turn a later
    // quiet stop into a failure.
    l_sReason.clear();
    if (!p_fPiece(l_achChunk, l_nRead, &l_sReason)) {
      if (p_psReason) *p_psReason = l_sReason;
      return l_sReason.empty();
    }
  }
  // A read of 0 bytes ends the loop both at the end of the file and on an error; only this check
  // tells them apart.
  if (l_cFile.Error()) {
    if (p_psReason) *p_psReason = wxString::Format(wxT("The file \"%s\" could not be read."), p_sPath);
    return false;
  }
  return true;
}

bool KR_ReadPlainBytes(const wxString& p_sPath, std::string* p_psBytes, wxString* p_psReason) {
  std::string& l_sBytes = *p_psBytes;
  l_sBytes.clear();
  return KR_ReadPlainPieces(
      p_sPath,
      [&](const char* p_pchPiece, size_t p_nSize, wxString* p_psWhy) {
        // Checked before appending: 16384 full pieces of 65536 bytes make exactly 1 << 30 and
        // pass, one byte more is refused. The pieces taken so far then stay in the caller's
        // string.
        if (l_sBytes.size() + p_nSize > KR_NetFileContainer::MAX_TEXT_SIZE) {
          *p_psWhy = wxString::Format(wxT("The file \"%s\" is larger than %zu bytes and is not read."), p_sPath,
                                      KR_NetFileContainer::MAX_TEXT_SIZE);
          return false;
        }
        l_sBytes.append(p_pchPiece, p_nSize);
        return true;
      },
      p_psReason);
}

// On failure the caller's text keeps its old value, as conversion starts only once all bytes are
// read.
bool KR_ReadPlainFile(const wxString& p_sPath, const wxMBConv& p_rConv, wxString* p_psText, wxString* p_psReason) {
  std::string l_sBytes;
  if (!KR_ReadPlainBytes(p_sPath, &l_sBytes, p_psReason)) return false;
  *p_psText = wxString(l_sBytes.data(), p_rConv, l_sBytes.size());
  return true;
}
