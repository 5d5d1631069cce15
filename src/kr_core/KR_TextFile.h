// Text files read whole as lines, bounded like a net's text.
#pragma once
#include <wx/string.h>

class wxTextFile;

// Opens the file as lines (automatic encoding detection) without the toolkit's own message;
// false, with an error log line naming it and the reason given where asked, when it cannot be
// read or is larger than a net's text may be (KR_NetFileContainer::MAX_TEXT_SIZE).
bool KR_OpenTextFile(wxTextFile& p_cFile, const wxString& p_sPath, wxString* p_psReason = nullptr);
