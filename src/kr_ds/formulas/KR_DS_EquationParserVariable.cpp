/*
 * Turns a variable's name into LaTeX and supplies its value. For printing, the name passes through
 * FormatTexString, on request also through the Greek table, and is then wrapped in \mathrm, with
 * square brackets if a continuous place of the graph bears the name. Values come from GetValue,
 * which reads the bound node anew on each call and keeps the result in m_nValue. Node and graph
 * are borrowed, so they must live as long as the leaf uses them.
 */
#include "kr_ds/formulas/KR_DS_EquationParserVariable.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

// The rows in order: later rows turn what earlier rows made inside longer names ("b\eta ",
// "var\theta ") into their own letters.
const wxChar* const g_aachGreek[][2] = {
    {wxT("alpha"), wxT("\\alpha ")},        {wxT("gamma"), wxT("\\gamma ")},
    {wxT("delta"), wxT("\\delta ")},        {wxT("epsilon"), wxT("\\epsilon ")},
    {wxT("var\\epsilon "), wxT("\\varepsilon ")}, {wxT("eta"), wxT("\\eta ")},
    {wxT("b\\eta "), wxT("\\beta ")},       {wxT("z\\eta "), wxT("\\zeta ")},
    {wxT("th\\eta "), wxT("\\theta ")},     {wxT("var\\theta "), wxT("\\vartheta ")},
    {wxT("iota"), wxT("\\iota ")},          {wxT("kappa"), wxT("\\kappa ")},
    {wxT("lambda"), wxT("\\lambda ")},      {wxT("mu"), wxT("\\mu ")},
    {wxT("nu"), wxT("\\nu ")},              {wxT("xi"), wxT("\\xi ")},
    {wxT("pi"), wxT("\\pi ")},              {wxT("var\\pi "), wxT("\\varpi ")},
    {wxT("rho"), wxT("\\rho ")},            {wxT("var\\rho "), wxT("\\varrho ")},
    {wxT("sigma"), wxT("\\sigma ")},        {wxT("var\\sigma "), wxT("\\varsigma ")},
    {wxT("tau"), wxT("\\tau ")},            {wxT("upsilon"), wxT("\\upsilon ")},
    {wxT("phi"), wxT("\\phi ")},            {wxT("var\\phi "), wxT("\\varphi ")},
    {wxT("chi"), wxT("\\chi ")},            {wxT("psi"), wxT("\\psi ")},
    {wxT("omega"), wxT("\\omega ")},        {wxT("Alpha"), wxT("\\Alpha ")},
    {wxT("Gamma"), wxT("\\Gamma ")},        {wxT("Delta"), wxT("\\Delta ")},
    {wxT("Epsilon"), wxT("\\Epsilon ")},    {wxT("Var\\epsilon"), wxT("\\Varepsilon ")},
    {wxT("Eta"), wxT("\\Eta ")},            {wxT("B\\eta "), wxT("\\Beta ")},
    {wxT("Z\\eta "), wxT("\\Zeta ")},       {wxT("Th\\eta "), wxT("\\Theta ")},
    {wxT("Var\\theta "), wxT("\\Vartheta ")}, {wxT("Iota"), wxT("\\Iota ")},
    {wxT("Kappa"), wxT("\\Kappa ")},        {wxT("Lambda"), wxT("\\Lambda ")},
    {wxT("Mu"), wxT("\\Mu ")},              {wxT("Nu"), wxT("\\Nu ")},
    {wxT("Xi"), wxT("\\Xi ")},              {wxT("Pi"), wxT("\\Pi ")},
    {wxT("Var\\pi "), wxT("\\Varpi ")},     {wxT("Rho"), wxT("\\Rho ")},
    {wxT("Var\\rho "), wxT("\\Varrho ")},   {wxT("Sigma"), wxT("\\Sigma ")},
    {wxT("Var\\sigma "), wxT("\\Varsigma ")}, {wxT("Tau"), wxT("\\Tau ")},
    {wxT("Upsilon"), wxT("\\Upsilon ")},    {wxT("Phi"), wxT("\\Phi ")},
    {wxT("Var\\phi "), wxT("\\Varphi ")},   {wxT("Chi"), wxT("\\Chi ")},
    {wxT("Psi"), wxT("\\Psi ")},            {wxT("Omega"), wxT("\\Omega ")},
};

// Replaces every "psi" that is not the middle of "epsilon" or "upsilon" (in either case).
void ReplacePsi(wxString& p_rText) {
  // By the time the psi row runs, "epsilon" has become "\epsilon ", which still contains psi; a
  // plain Replace would tear it into "\e\psi lon ". Building a second string also keeps inserted
  // text from being scanned again.
  wxString l_sResult;
  size_t i = 0;
  while (i < p_rText.length()) {
    const bool l_bPsi = p_rText.Mid(i, 3) == wxT("psi");
    const bool l_bInsideWord = i > 0 && wxString(wxT("eEuU")).Find(p_rText[i - 1]) != wxNOT_FOUND &&
                               p_rText.Mid(i + 3, 3) == wxT("lon");
    if (l_bPsi && !l_bInsideWord) {
      l_sResult += wxT("\\psi ");
      i += 3;
    } else {
      l_sResult += p_rText[i++];
    }
  }
  p_rText = l_sResult;
}

}  // namespace

wxString KR_DS_EquationParserVariable::FormatTexString(const wxString& p_sName, bool p_bEscape) {
  wxString l_sText = p_sName;
  wxString l_sPrefix;
  if (p_bEscape) {
    l_sText.Replace(wxT("$"), wxT("\\$ "));
    l_sText.Replace(wxT("&"), wxT("\\& "));
    l_sText.Replace(wxT("#"), wxT("\\# "));
    l_sPrefix = wxT("\\");
  }
  // Subscripts nest, since they are closed together at the end, one brace for each underscore
  // replaced: "k_1_2" gives "k_\mathrm{1_\mathrm{2}}".
  const size_t l_nSubscripts = l_sText.Replace(wxT("_"), l_sPrefix + wxT("_\\mathrm{"));
  l_sText.Append(wxT('}'), l_nSubscripts);
  return l_sText;
}

wxString KR_DS_EquationParserVariable::ConvertGreek(const wxString& p_sName, bool p_bEscape) {
  wxString l_sText = FormatTexString(p_sName, p_bEscape);
  // Letters are found anywhere in the name, so "mumax" gives "\mu max". Row order matters: "theta"
  // first becomes "th\eta " and then "\theta ".
  for (const auto& l_rRow : g_aachGreek) {
    if (wxString(l_rRow[0]) == wxT("psi"))
      ReplacePsi(l_sText);
    else
      l_sText.Replace(l_rRow[0], l_rRow[1]);
  }
  // Must come after the loop, because rows such as "b\eta " match on the trailing space. A space
  // before another command is not needed ("\alpha \beta " becomes "\alpha\beta "), but one before
  // a letter stays, or the letter would join the command name.
  l_sText.Replace(wxT(" \\"), wxT("\\"));
  return l_sText;
}

// Scans the nodes of the class on each call, so the answer follows renamed places. Without a graph
// or the class no name counts as a place.
bool KR_DS_EquationParserVariable::NamesContinuousPlace() const {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE) : nullptr;
  if (!l_pcClass) return false;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
    if (l_pcName && l_pcName->GetValueString() == m_sName) return true;
  }
  return false;
}

wxString KR_DS_EquationParserVariable::ToTexString(bool p_bGreek, bool p_bBrackets, bool p_bEscape) {
  // The scan is run only when brackets are asked for.
  const bool l_bPlace = p_bBrackets && NamesContinuousPlace();
  wxString l_sText = l_bPlace ? wxT("\\left[\\mathrm{") : wxT("\\mathrm{");
  l_sText += p_bGreek ? ConvertGreek(m_sName, p_bEscape) : FormatTexString(m_sName, p_bEscape);
  l_sText += l_bPlace ? wxT("}\\right]") : wxT("}");
  return l_sText;
}

// The mapped leaf is asked for GetValue, not for Calculate with the map, so lookups do not chain
// and a leaf mapped to its own name cannot recurse. An entry of another node type is passed over.
long double KR_DS_EquationParserVariable::Calculate(std::map<wxString, KR_DS_EquationParserObject*>& p_rmMap) {
  auto l_it = p_rmMap.find(m_sName);
  if (l_it != p_rmMap.end())
    if (auto* l_pcOther = dynamic_cast<KR_DS_EquationParserVariable*>(l_it->second)) return l_pcOther->GetValue();
  return GetValue();
}

// On a bound leaf, a number set with SetValue lasts only until this reads a list again; if the
// node has neither list, the last value stays.
long double KR_DS_EquationParserVariable::GetValue() {
  if (!m_pcNode) return m_nValue;
  if (auto* l_pcMarking = dynamic_cast<KR_DS_ColListAttribute*>(m_pcNode->GetAttribute(wxT("MarkingList"))))
    m_nValue = l_pcMarking->GetActiveCellValueDouble(1);
  else if (auto* l_pcParameter =
               dynamic_cast<KR_DS_ColListAttribute*>(m_pcNode->GetAttribute(wxT("ParameterList"))))
    m_nValue = l_pcParameter->GetActiveCellValueDouble(1);
  return m_nValue;
}

void KR_DS_EquationParserVariable::SetEquationParser(KR_DS_EquationParser* p_pcParser) {
  if (p_pcParser) m_pcEquationParser = p_pcParser;
}

void KR_DS_EquationParserVariable::SetNode(KR_DS_Node* p_pcNode) {
  KR_CHECK_POINTER(p_pcNode, return );
  // Stored before the checks below, so an early return leaves the node bound while the value or id
  // keeps its former content.
  m_pcNode = p_pcNode;
  auto* l_pcMarkAttr = dynamic_cast<KR_DS_ColListAttribute*>(m_pcNode->GetAttribute(wxT("MarkingList")));
  KR_CHECK_POINTER(l_pcMarkAttr, return );
  m_nValue = l_pcMarkAttr->GetActiveCellValueDouble(1);
  KR_DS_Attribute* l_pcId = m_pcNode->GetAttribute(wxT("ID"));
  if (!l_pcId || l_pcId->GetAttributeType() != KR_ATTRIBUTE_ID) return;
  long l_nId = 0;
  // Text that is not a whole number is turned into a null pointer, so the check below reports it
  // like a missing attribute and m_nId stays untouched.
  KR_DS_Attribute* l_pcIdAttr = l_pcId->GetValueString().ToLong(&l_nId) ? l_pcId : nullptr;
  KR_CHECK_POINTER(l_pcIdAttr, return );
  m_nId = l_nId;
}
