// The one rewrite of the names in a formula text into the references of a generated script:
// the text is cut at the operator and bracket characters, and every whole piece that the
// lookup knows is replaced; blanks are no cut, so a name with a blank beside it stays.
#pragma once
#include <wx/string.h>

#include <functional>

// The lookup answers true and fills the replacement for a piece it knows.
typedef std::function<bool(const wxString& p_sPiece, wxString* p_psReplacement)> KR_ScriptNameLookup;

// The text with every piece between the characters "()+*/^=<>!%&|,-" replaced where the
// lookup knows it; the cutting characters stay where they are.
wxString KR_ReplaceScriptNames(const wxString& p_sText, const KR_ScriptNameLookup& p_fLookup);

// A value text written into a script as an expression of numbers and the names the lookup
// knows (each replaced), joined by + - * / ^ with brackets and blanks. False, leaving the
// output alone, for any other text (a call, a string, a second statement, an unknown name, an
// unbalanced bracket, nothing at all): the script would run it as code rather than read a
// value. A number written with a leading point gets its 0.
bool KR_ScriptValue(const wxString& p_sText, const KR_ScriptNameLookup& p_fLookup, wxString* p_psOut);
