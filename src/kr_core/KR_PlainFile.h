// Files the user names are read only when they are plain files: a named pipe, a device or a
// socket is refused with the reason before anything opens it (opening a pipe waits for ever for
// a writer, and the window with it), and one put in the file's place meanwhile is refused when
// it is opened.
#pragma once
#include <wx/string.h>

#include <cstdio>
#include <functional>
#include <string>

class wxMBConv;

// The reason why the path is not read, naming it and what it leads to ("\"<path>\" is a named
// pipe (FIFO), not a file; it is not read."), or empty for a plain file and for a path that
// cannot be looked at (its reader says why it cannot be opened).
wxString KR_NotPlainFile(const wxString& p_sPath);
// Whether the path may be read: false, with that reason, for what is no plain file.
bool KR_CheckPlainFile(const wxString& p_sPath, wxString* p_psReason);
// The plain file opened for reading ("rb"), never waiting on what is no plain file: null, with
// the reason (that it is no plain file, or why it cannot be opened), otherwise. The caller
// closes the stream.
FILE* KR_OpenPlainFile(const wxString& p_sPath, wxString* p_psReason);
// The plain file's bytes, a piece at a time, until the function given a piece answers false:
// then the result is true unless it gave a reason. False, with the reason naming the file, when
// it is no plain file or cannot be read.
bool KR_ReadPlainPieces(const wxString& p_sPath, const std::function<bool(const char*, size_t, wxString*)>& p_fPiece,
                        wxString* p_psReason);
// The whole plain file's bytes, up to the bound of a net's text: false, with the reason naming
// the file, when it is no plain file, cannot be read or is larger.
bool KR_ReadPlainBytes(const wxString& p_sPath, std::string* p_psBytes, wxString* p_psReason);
// The same as text in the encoding given.
bool KR_ReadPlainFile(const wxString& p_sPath, const wxMBConv& p_rConv, wxString* p_psText, wxString* p_psReason);
