// The one rewrite of the names in a formula text into the references of a generated script:
// the text is cut at the operator and bracket characters, and every whole piece that the
// lookup knows is replaced; blanks are no cut, so a name with a blank beside it stays.
#pragma once
#include <wx/string.h>

#include <functional>
#include <map>
#include <set>

#include "kr_core/KR_DecimalNumber.h"

// The lookup answers true and fills the replacement for a piece it knows.
typedef std::function<bool(const wxString& p_sPiece, wxString* p_psReplacement)> KR_ScriptNameLookup;

// The text with every piece between the characters "()+*/^=<>!~%&|,-" replaced where the
// lookup knows it; the cutting characters stay where they are.
wxString KR_ReplaceScriptNames(const wxString& p_sText, const KR_ScriptNameLookup& p_fLookup);

// A value text written into a script as an expression of numbers and the names the lookup
// knows (each replaced), joined by + - * / ^ with brackets and blanks. False, leaving the
// output alone, for any other text (a call, a string, a second statement, an unknown name, an
// unbalanced bracket, nothing at all): the script would run it as code rather than read a
// value. A number written with a leading point gets its 0.
bool KR_ScriptValue(const wxString& p_sText, const KR_ScriptNameLookup& p_fLookup, wxString* p_psOut);

// Whether Matlab takes the text as a name: an ASCII letter, then letters, digits and "_", at
// most 63 characters. Octave takes a leading "_" and longer names as well; Matlab does not.
bool KR_IsMatlabName(const wxString& p_sText);
// The text made such a name: every other character "_", an "x" in front of one that does not
// begin with a letter, cut at 63 characters.
wxString KR_MatlabName(const wxString& p_sText);
// For every name of the set that Matlab does not take, a name it takes that is none of the
// set's names, of the reserved and of the other new ones: old name to new.
std::map<wxString, wxString> KR_MatlabRenames(const std::set<wxString>& p_setNames, std::set<wxString> p_setReserved);
// Every value of the map that the renames hold replaced by its new name.
template <class MAP>
void KR_RenameValues(MAP& p_rMap, const std::map<wxString, wxString>& p_mRenames) {
  for (auto& l_rEntry : p_rMap) {
    auto l_it = p_mRenames.find(l_rEntry.second);
    if (l_it != p_mRenames.end()) l_rEntry.second = l_it->second;
  }
}
// Matlab's keywords, which name no variable and no field in Matlab; Octave takes them as fields.
const std::set<wxString>& KR_MatlabKeywords();
// Octave's keywords and the words that open or close its blocks, Matlab's keywords among them.
const std::set<wxString>& KR_OctaveKeywords();
// The text with every name of the rate language that the lookup knows replaced: a letter or
// "_", then letters, digits, "_", "." and ":", as the simulation's parser reads one. A name
// before "(" is a call and stays, as do numbers (a digit run with letters after it too) and
// everything else, blanks included.
wxString KR_RenameRateNames(const wxString& p_sText, const KR_ScriptNameLookup& p_fLookup);
// The names the text calls (a name before "("), read as KR_RenameRateNames reads them.
std::set<wxString> KR_CalledNames(const wxString& p_sText);
// The first name of the text, read as KR_RenameRateNames reads it, that a script does not
// define: a call of none of the functions given, any other name that is none of the values, or
// a number with name characters stuck to it ("2x"); empty when the script defines them all.
wxString KR_UndefinedScriptName(const wxString& p_sText, const std::set<wxString>& p_setValues,
                                const std::set<wxString>& p_setCalls);
// One warning per rename: "name <old> is no name of Matlab, ...; it is printed as <new>".
void KR_WarnMatlabRenames(const std::map<wxString, wxString>& p_mRenames);
// The warning for a script file whose name Octave and Matlab cannot run it by, proposing the
// name they can; empty for a file of such a name.
wxString KR_ScriptFileNameWarning(const wxString& p_sPath);
