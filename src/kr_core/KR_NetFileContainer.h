// The container of a net file on disk: the XML text either as the file itself or as the single
// entry "model.xml" of a zip archive. Saving never harms the previous file, even when the power
// fails (KR_AtomicFile writes it).
#pragma once
#include <wx/stream.h>
#include <wx/string.h>

#include <functional>
#include <string>

class KR_NetFileContainer {
 public:
  // The name of the entry that holds the net in a zip archive.
  static const wxChar* const ENTRY_NAME;
  // The largest net text that is read (bytes); larger files or entries are refused.
  static const size_t MAX_TEXT_SIZE;

  // Writes the file through the body writer, zipped when asked. False, with the reason in
  // the error text, when the body writer fails or any write, sync, close or the final rename
  // fails; the target is then left as it was and the temporary file removed.
  static bool Save(const wxString& p_sPath, bool p_bZip,
                   const std::function<bool(wxOutputStream&)>& p_fnWriteBody,
                   wxString* p_psError);

  // Reads the net text: from the entry "model.xml" when the file is a zip archive holding
  // it (the zipped flag is then set), else the file itself. False, with the reason in the
  // error text, when the file cannot be read or is too large.
  static bool Load(const wxString& p_sPath, std::string* p_psText, bool* p_pbZipped,
                   wxString* p_psError);

  // Reads the rest of the stream into the text. False, with "<what> is too large to be read as
  // a net." or "<what> could not be read." in the error text, when it exceeds MAX_TEXT_SIZE
  // or the stream fails. The expected size, when known, is room made up front.
  static bool ReadAll(wxInputStream& p_cIn, std::string* p_psText, wxString* p_psError,
                      const wxString& p_sWhat, size_t p_nExpected = 0);
};
