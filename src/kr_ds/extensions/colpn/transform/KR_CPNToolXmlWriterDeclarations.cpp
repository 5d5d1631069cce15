// The declaration box of the workspace document: colour sets, variables, constants and
// functions of the loaded registry.
#include <wx/xml/xml.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/transform/KR_CPNToolXmlWriter.h"

namespace {

// The index of an index colour "a[3]": the text between the first "[" and the "]" after it.
wxString IndexOf(const wxString& p_sColour) {
  // For "a[3]" this gives "3". Without a "[" the result is empty, and without a closing "]" it is
  // the rest of the text, so "a[3" also gives "3".
  return p_sColour.AfterFirst('[').BeforeFirst(']');
}

// The bounds of an int set whose colours, taken as numbers, are exactly the numbers from the
// least to the greatest, each once; false for any other set.
bool IntRange(const std::vector<wxString>& p_vColours, long* p_pnLow, long* p_pnHigh) {
  // The caller's bounds are set only on success. On any refusal they keep the values they had.
  std::vector<long> l_vNumbers;
  for (const wxString& l_sColour : p_vColours) {
    long l_n = 0;
    // The whole text must be a number: "3a" refuses the set as surely as "red" does.
    if (!l_sColour.ToLong(&l_n)) return false;
    l_vNumbers.push_back(l_n);
  }
  // An empty set has no least or greatest number, and front() and back() below need at least one
  // element.
  if (l_vNumbers.empty()) return false;
  // Sorting a copy makes the order of the declaration irrelevant: 3,1,2 is accepted with the
  // bounds 1 and 3.
  std::sort(l_vNumbers.begin(), l_vNumbers.end());
  // Each number must be its predecessor plus one, which rules out gaps and duplicates in one test:
  // 1,2,4 fails at 4, and 1,2,2 fails at the second 2.
  for (size_t l_n = 1; l_n < l_vNumbers.size(); ++l_n)
    if (l_vNumbers[l_n] != l_vNumbers[l_n - 1] + 1) return false;
  *p_pnLow = l_vNumbers.front();
  *p_pnHigh = l_vNumbers.back();
  return true;
}

// Gives the colours in their declared order for the message about a refused int set, so that it
// shows the set as the net has it and not as IntRange sorted it.
wxString JoinColours(const std::vector<wxString>& p_vColours) {
  wxString l_s;
  for (const wxString& l_sColour : p_vColours) l_s += (l_s.IsEmpty() ? wxT("") : wxT(",")) + l_sColour;
  return l_s;
}

}  // namespace

bool KR_CPNToolXmlWriter::WriteDeclaration(KR_DS_Graph* p_pcVal, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // The graph itself is only checked for null; what is written comes from the registry in
  // m_cColorSetClass, which must have been loaded before this call.
  KR_CPN_ColorSetList* l_pvColorSet = m_cColorSetClass.m_pvColorSets;
  KR_CHECK_POINTER(l_pvColorSet, return false);
  bool l_bComplete = true;
  // "&=" evaluates its right side even when the flag is already false, so one refused set doesn't
  // stop the others. Rewriting it as "l_bComplete && ..." would skip them.
  for (KR_CPN_ColorSet* l_pcColorSet : *l_pvColorSet) l_bComplete &= WriteDeclColorSet(l_pcColorSet, p_pcRoot);
  KR_CPN_VariableMap* l_pmVariable = m_cColorSetClass.m_pmVariables;
  // A missing map ends the method at once: what was appended before stays in the box, and the
  // kinds after it are not written.
  KR_CHECK_POINTER(l_pmVariable, return false);
  for (const auto& l_rEntry : *l_pmVariable) l_bComplete &= WriteDelcVariable(l_rEntry.first, l_rEntry.second, p_pcRoot);
  KR_CPN_VariableMap* l_pmConstant = m_cColorSetClass.m_pmConstants;
  KR_CHECK_POINTER(l_pmConstant, return false);
  for (const auto& l_rEntry : *l_pmConstant) l_bComplete &= WriteDeclConstant(l_rEntry.first, l_rEntry.second, p_pcRoot);
  KR_CPN_FunctionMap* l_pmFunction = m_cColorSetClass.m_pmFunctions;
  KR_CHECK_POINTER(l_pmFunction, return false);
  for (const auto& l_rEntry : *l_pmFunction) l_bComplete &= WriteDeclFunction(l_rEntry.first, l_rEntry.second, p_pcRoot);
  return l_bComplete;
}

bool KR_CPNToolXmlWriter::WriteDeclColorSet(KR_CPN_ColorSet* p_pcColorSet, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcColorSet, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const std::vector<wxString>& l_vColours = p_pcColorSet->m_vColors;
  // These are filled only for an int set, by the range test in the condition below, and are read
  // again in the CPN_INTEGER case.
  long l_nLow = 0, l_nHigh = 0;
  // Refused before anything is appended: a set the document would widen or cannot type.
  if (p_pcColorSet->m_DataType == CPN_INTEGER && !IntRange(l_vColours, &l_nLow, &l_nHigh)) {
    Fail(wxString::Format(wxT("The int colour set \"%s\" with the colours %s is no range from one number to "
                              "another; it cannot be written."),
                          p_pcColorSet->m_sName, JoinColours(l_vColours)));
    return false;
  }
  // This relies on the order of the enumeration: each kind declared after CPN_UNION is refused. A
  // new kind needs both a place in that order and a case in the switch below.
  if (p_pcColorSet->m_DataType > CPN_UNION) {
    Fail(wxString::Format(wxT("The colour set \"%s\" is of a kind (%d) that cannot be written."), p_pcColorSet->m_sName,
                          int(p_pcColorSet->m_DataType)));
    return false;
  }
  // The string and index cases call front() and back(), which need a colour. Bool, product and
  // union sets are exempt because their cases never read the colours; an empty int set was already
  // refused as no range.
  if (l_vColours.empty() && p_pcColorSet->m_DataType != CPN_BOOLEAN && p_pcColorSet->m_DataType != CPN_PRODUCT &&
      p_pcColorSet->m_DataType != CPN_UNION) {
    Fail(wxString::Format(wxT("The colour set \"%s\" has no colours; it cannot be written."), p_pcColorSet->m_sName));
    return false;
  }
  wxXmlNode* l_pcColor = Element(p_pcRoot, wxT("color"));
  // The attribute "id" is the element's number within the document, while the child "id" holds the
  // set's name. The number is drawn after the checks, so a refused set uses none up.
  l_pcColor->AddAttribute(wxT("id"), NextId());
  TextElement(l_pcColor, wxT("id"), p_pcColorSet->m_sName);
  switch (p_pcColorSet->m_DataType) {
    case CPN_DOT:
    // A dot set has no form of its own here: it is written as an enumeration of its colours.
    case CPN_ENUM: {
      wxXmlNode* l_pcEnum = Element(l_pcColor, wxT("enum"));
      for (const wxString& l_sColour : l_vColours) TextElement(l_pcEnum, wxT("id"), l_sColour);
      break;
    }
    case CPN_INTEGER: {
      // The two bounds stand for the whole set, which is why only gapless ranges get this far: the
      // colours 3,1,2 become "ml" 1 and "ml" 3.
      wxXmlNode* l_pcWith = Element(Element(l_pcColor, wxT("int")), wxT("with"));
      TextElement(l_pcWith, wxT("ml"), wxString::Format(wxT("%ld"), l_nLow));
      TextElement(l_pcWith, wxT("ml"), wxString::Format(wxT("%ld"), l_nHigh));
      break;
    }
    case CPN_STRING: {
      // The bounds are the first and last colours as listed; unlike those of an int set, they are
      // not sorted.
      wxXmlNode* l_pcWith = Element(Element(l_pcColor, wxT("string")), wxT("with"));
      TextElement(l_pcWith, wxT("ml"), l_vColours.front());
      TextElement(l_pcWith, wxT("ml"), l_vColours.back());
      break;
    }
    case CPN_BOOLEAN:
      Element(l_pcColor, wxT("bool"));
      break;
    case CPN_INDEX: {
      wxXmlNode* l_pcIndex = Element(l_pcColor, wxT("index"));
      // Only the numbers go into the bounds: a set listed from a[1] to a[4] gives 1 and 4.
      TextElement(l_pcIndex, wxT("ml"), IndexOf(l_vColours.front()));
      TextElement(l_pcIndex, wxT("ml"), IndexOf(l_vColours.back()));
      break;
    }
    case CPN_PRODUCT: {
      wxXmlNode* l_pcProduct = Element(l_pcColor, wxT("product"));
      // The components are named, not their combinations, so their order here is the order of the
      // values in a tuple.
      for (const wxString& l_sComponent : p_pcColorSet->m_vComponentNames) TextElement(l_pcProduct, wxT("id"), l_sComponent);
      break;
    }
    case CPN_UNION: {
      wxXmlNode* l_pcUnion = Element(l_pcColor, wxT("union"));
      for (const wxString& l_sComponent : p_pcColorSet->m_vComponentNames) {
        wxXmlNode* l_pcField = Element(l_pcUnion, wxT("unionfield"));
        // Each component gives one field whose name is the component's with a "U" in front, so
        // that field and type have different names: the component "Red" becomes the field "URed"
        // of type "Red".
        TextElement(l_pcField, wxT("id"), wxT("U") + l_sComponent);
        TextElement(Element(l_pcField, wxT("type")), wxT("id"), l_sComponent);
      }
      break;
    }
    default:
      break;
  }
  return true;
}

bool KR_CPNToolXmlWriter::WriteDelcVariable(wxString p_sName, KR_CPN_Variable_Constant p_cVariable,
                                            wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcRoot, return false);
  wxXmlNode* l_pcVar = Element(p_pcRoot, wxT("var"));
  l_pcVar->AddAttribute(wxT("id"), NextId());
  // The type is given by the colour set's name, the same text that WriteDeclColorSet puts into the
  // child "id" of the set.
  TextElement(Element(l_pcVar, wxT("type")), wxT("id"), p_cVariable.m_sColorSet);
  TextElement(l_pcVar, wxT("id"), p_sName);
  return true;
}

bool KR_CPNToolXmlWriter::WriteDeclConstant(wxString p_sName, KR_CPN_Variable_Constant p_cConstant,
                                            wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcRoot, return false);
  wxXmlNode* l_pcMl = Element(p_pcRoot, wxT("ml"));
  l_pcMl->AddAttribute(wxT("id"), NextId());
  // The text value stands for each kind except int and bool, which replace it below from their own
  // fields. An int constant N of 5 becomes "val N = 5".
  wxString l_sValue = p_cConstant.m_sStringValue;
  if (p_cConstant.m_DataType == CPN_INTEGER) l_sValue = wxString::Format(wxT("%d"), int(p_cConstant.m_nIntValue));
  // The loader keeps a bool constant's value as a flag only.
  if (p_cConstant.m_DataType == CPN_BOOLEAN) l_sValue = p_cConstant.m_bBoolValue ? wxT("true") : wxT("false");
  m_cTree.Text(l_pcMl, wxT("val ") + p_sName + wxT(" = ") + l_sValue);
  return true;
}

// The name passed in is not used; the declaration takes the one stored in the function record.
bool KR_CPNToolXmlWriter::WriteDeclFunction(wxString, KR_CPN_Function p_cFunction, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcRoot, return false);
  wxXmlNode* l_pcMl = Element(p_pcRoot, wxT("ml"));
  l_pcMl->AddAttribute(wxT("id"), NextId());
  // In the order of the declaration, so that a call binds its arguments as declared.
  std::vector<std::pair<int32_t, wxString>> l_vParameters;
  // The parameters are keyed by name, so walking the map does not give their declared order. Each
  // is paired with its position for the sort: y at 0 and x at 1 give "y,x".
  for (const auto& l_rEntry : p_cFunction.m_mParameter)
    l_vParameters.emplace_back(l_rEntry.second.m_nPosition, l_rEntry.first);
  // Only the positions are compared; parameters with equal positions keep the order of the map.
  std::stable_sort(l_vParameters.begin(), l_vParameters.end(),
                   [](const auto& p_rA, const auto& p_rB) { return p_rA.first < p_rB.first; });
  wxString l_sParameters;
  for (const auto& l_rParameter : l_vParameters)
    l_sParameters += (l_sParameters.IsEmpty() ? wxT("") : wxT(",")) + l_rParameter.second;
  // A function without parameters still gets its parentheses, with only the blanks between them.
  // The body is put in exactly as the registry holds it.
  m_cTree.Text(l_pcMl, wxT("fun ") + p_cFunction.m_sFunctionName + wxT("( ") + l_sParameters + wxT(" ) = ") +
                           p_cFunction.m_sFunctionBody + wxT(";"));
  return true;
}
