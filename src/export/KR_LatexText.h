// LaTeX text for the files the exports write.
#pragma once
#include <wx/string.h>

// Where an escaped text stands. The three differ only in the characters that LaTeX has no
// plain command for: backslash, "^", "~", "|", "<" and ">".
enum class KR_LatexForm {
  // Text mode as the picture exports write it ("\textbackslash ", "\^{}", "\~{}").
  Picture,
  // Text mode whose commands end in braces ("\textbackslash{}", "\textasciicircum{}",
  // "\textasciitilde{}"), so that no following letter or blank changes what is printed.
  Text,
  // Inside "$...$": the text-only commands in a box, "|", "<" and ">" as they are.
  Math,
};

// The text as LaTeX prints it letter for letter: backslash, braces, "#", "$", "%", "&", "_",
// "^", "~", "|", "<" and ">" become the commands that print them, Greek letters their math
// symbols; every other character, line breaks among them, stays as it is.
wxString KR_LatexEscapeText(const wxString& p_sText, KR_LatexForm p_eForm = KR_LatexForm::Picture);

// The math-mode command of the Greek letter of that name: "alpha" gives \alpha, the var forms
// ("varphi") their own, and a capital with a Latin look-alike ("Alpha") the upright Latin
// letter. Null for any other word.
const wxChar* KR_LatexGreekCommand(const wxString& p_sName);
