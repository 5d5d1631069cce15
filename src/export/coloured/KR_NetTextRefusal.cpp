/*
 * Turns the refusal of a net-text writer into a sentence for the user by searching two fixed
 * tables of phrases. The first table says which part of the net was refused, the second what was
 * wrong with it, and whatever stands behind the second phrase is quoted as the refused text. Both
 * are matched by substring in their listed order, so their phrases must stay equal to the writers'
 * own wording. A text in which no pair matches is handed back without its source places and outer
 * blanks.
 */
#include "export/coloured/KR_NetTextRefusal.h"

#include "kr_core/kr_utilities.h"

namespace {

// The writers' names for the parts of a net, as the user knows them.
struct Part {
  const wxChar* m_pchWriter;
  const wxChar* m_pchUser;
};
// A part whose writer's name holds another's (ColorFunction, Function) comes first.
const Part kParts[] = {
    {wxT("Colorset::output - name_"), wxT("the colour set name")},
    {wxT("Variable::output - name_"), wxT("the variable name")},
    {wxT("ColorFunction::output - name_"), wxT("the colour function name")},
    {wxT("ColorFunction::output - params_"), wxT("a parameter of a colour function")},
    {wxT("Net::output - name_"), wxT("the net's name (its file's name)")},
    {wxT("Net::output - valuesets_"), wxT("the value set name")},
    {wxT("Constant::output - group_"), wxT("the constant group")},
    {wxT("Constant::output - name_"), wxT("the constant name")},
    {wxT("Constant::output - values_"), wxT("the constant value")},
    {wxT("Function::output - name_"), wxT("the function name")},
    {wxT("Function::output - params_"), wxT("the function's parameter list")},
    {wxT("Function::output - body_"), wxT("the function's body")},
    {wxT("Place::output - name_"), wxT("the place name")},
    {wxT("Place::output - marking_"), wxT("the place's marking")},
    {wxT("Observer::output - name_"), wxT("the observer name")},
    {wxT("Observer::output - function_"), wxT("the observer's function")},
    {wxT("Transition::output - name_"), wxT("the transition name")},
    {wxT("Transition::output - function_"), wxT("the transition's function")},
    {wxT("Condition::output - place_"), wxT("the place named in a transition's condition")},
    {wxT("Condition::output - value_"), wxT("the value of a transition's condition")},
    {wxT("Update::output - place_"), wxT("the place named in a transition's update")},
    {wxT("Update::output - value_"), wxT("the value of a transition's update")},
    {wxT("Coarse::output - name_"), wxT("the coarse node name")},
    {wxT("Coarse::output - elements_"), wxT("a member of a coarse node")},
    {wxT("Place::output - "), wxT("a place")},
    {wxT("Transition::output - "), wxT("a transition")},
    {wxT("Coarse::output - "), wxT("a coarse node")},
};

// What the writer found, in the user's words, by the words of its text.
struct Finding {
  const wxChar* m_pchWriter;
  const wxChar* m_pchUser;
};
// Each writer's phrase ends right before the refused text, its last blank included, because
// everything behind it is quoted to the user. The user's words continue the sentence after that
// quotation, so they start with a verb and have no full stop.
const Finding kFindings[] = {
    {wxT(" is not an identifier: "),
     wxT("is not a name the language can read: a name begins with a letter or \"_\", holds only letters, "
         "digits and \"_\", and is no word of the language itself (such as place or transition)")},
    {wxT(" is not a net name: "), wxT("holds characters a net name cannot have (letters, digits, \".\" and \"-\" only)")},
    {wxT(" is not an expression: "), wxT("is not an expression the language can read back")},
    {wxT(" is not a parameter list: "), wxT("is not a list of names the language can read")},
    {wxT(" cannot be read back: "), wxT("cannot be read back by the language")},
    {wxT("non unique identifier: "), wxT("shares its name with another element of the net")},
};

}  // namespace

wxString KR_NetTextRefusal(const wxString& p_sRefusal, const wxString& p_sLanguage) {
  const wxString l_sText = KR_WithoutSourcePlaces(p_sRefusal).Trim().Trim(false);
  for (const Part& l_rPart : kParts) {
    const int l_nAt = l_sText.Find(l_rPart.m_pchWriter);
    if (l_nAt == wxNOT_FOUND) continue;
    // "Place::output - name_ is not an identifier: place" matches the part "the place name" and
    // leaves " is not an identifier: place". The finding then leaves "place", so the result
    // begins: The place name "place" is not a name the language can read.
    const wxString l_sRest = l_sText.Mid(size_t(l_nAt) + wxStrlen(l_rPart.m_pchWriter));
    for (const Finding& l_rFinding : kFindings) {
      const int l_nFound = l_sRest.Find(l_rFinding.m_pchWriter);
      // A part whose rest holds no known finding does not end the search: once the findings are
      // used up the outer loop goes on, down to the general entries such as "Place::output - ".
      if (l_nFound == wxNOT_FOUND) continue;
      const wxString l_sWhat = l_sRest.Mid(size_t(l_nFound) + wxStrlen(l_rFinding.m_pchWriter));
      wxString l_sUser = l_rPart.m_pchUser;
      l_sUser = l_sUser.Left(1).Upper() + l_sUser.Mid(1);
      return l_sUser + wxT(" \"") + l_sWhat + wxT("\" ") + l_rFinding.m_pchUser + wxT(", so the net cannot be written in ") +
             p_sLanguage + wxT(". Rename it (or change the text) in the net and export again.");
    }
  }
  return l_sText;
}
