// LaTeX text for the files the exports write.
#pragma once
#include <wx/string.h>

// The text as LaTeX text mode prints it letter for letter: backslash, braces, "#", "$", "%",
// "&", "_", "^", "~", "|", "<" and ">" become the commands that print them, Greek letters
// their math symbols; every other character, line breaks among them, stays as it is.
wxString KR_LatexEscapeText(const wxString& p_sText);
