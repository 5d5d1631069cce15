// The container of a net file on disk: the XML text either as the file itself or as the single
// entry "model.xml" of a zip archive. Saving never harms the previous file, even when the power
// fails (KR_AtomicFile writes it).
#pragma once
#include <wx/stream.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

#include "kr_core/KR_XmlReaderParser.h"

class KR_NetFileContainer {
 public:
  // The name of the entry that holds the net in a zip archive.
  static const wxChar* const ENTRY_NAME;
  // The largest net text that is read (bytes); larger files or entries are refused.
  static const size_t MAX_TEXT_SIZE;
  // A zip entry that unpacks to more than MAX_DENSE_SIZE bytes, and to more than MAX_RATIO
  // times its packed size, is refused: real nets are packed far less densely.
  static const size_t MAX_DENSE_SIZE;
  static const unsigned MAX_RATIO;

  // Writes the file through the body writer, zipped when asked. False, with the reason in
  // the error text, when the body writer fails or any write, sync, close or the final rename
  // fails; the target is then left as it was and the temporary file removed.
  static bool Save(const wxString& p_sPath, bool p_bZip,
                   const std::function<bool(wxOutputStream&)>& p_fnWriteBody,
                   wxString* p_psError);

  // Reads the net text: from the entry "model.xml" when the file is a zip archive holding
  // it (the zipped flag is then set), else the file itself. False, with the reason in the
  // error text, when the file cannot be read or is too large; an entry whose size in the zip
  // directory is too large or too dense is refused before it is unpacked.
  static bool Load(const wxString& p_sPath, std::string* p_psText, bool* p_pbZipped,
                   wxString* p_psError);

  // The net text as Load finds it, as a source for the parser: a plain file is read, and an
  // entry unpacked, as it is parsed, never held whole (an entry whose size the zip directory
  // does not give is unpacked whole). Null, with the reason in the error text, where the file
  // cannot be opened, or the directory's word on the entry is refused, or a plain file is over
  // MAX_TEXT_SIZE (before it is read); an entry that unpacks to more than the directory said
  // fails while it is read, with that reason.
  static std::unique_ptr<KR_XmlReaderParser::Source> Open(const wxString& p_sPath, bool* p_pbZipped,
                                                          wxString* p_psError);

  // Reads the rest of the stream into the text. False, with "<what> is too large to be read as
  // a net." or "<what> could not be read." in the error text, when it exceeds MAX_TEXT_SIZE
  // or the stream fails. The expected size, when known, is room made up front; one above
  // MAX_TEXT_SIZE is refused before reading. A stream that gives more than p_nLimit (below
  // MAX_TEXT_SIZE: the size a zip directory declared) is refused as holding more than it says.
  static bool ReadAll(wxInputStream& p_cIn, std::string* p_psText, wxString* p_psError,
                      const wxString& p_sWhat, size_t p_nExpected = 0, size_t p_nLimit = size_t(-1));
};
