// LaTeX text for the files the exports write.
#pragma once
#include <wx/string.h>

// The text as LaTeX text mode prints it letter for letter: backslash, braces, "#", "$", "%",
// "&", "_", "^", "~", "|", "<" and ">" become the commands that print them, Greek letters
// their math symbols; every other character, line breaks among them, stays as it is.
wxString KR_LatexEscapeText(const wxString& p_sText);

// The math-mode command of the Greek letter of that name: "alpha" gives \alpha, the var forms
// ("varphi") their own, and a capital with a Latin look-alike ("Alpha") the upright Latin
// letter. Null for any other word.
const wxChar* KR_LatexGreekCommand(const wxString& p_sName);
