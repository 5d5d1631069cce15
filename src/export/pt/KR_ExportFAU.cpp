/*
 * Turns the net's place and transition tables into one XML string, m_sText, and hands it to the
 * file in a single write. DoWrite first prepares the lookups that the rest depends on: printed
 * names by id, and place ids by graph node. WriteGraph then appends the blocks in a fixed order,
 * and ArcLines reads a transition's arcs from the graph itself, collecting those with no form in
 * m_cLeftOut. That collection is complete only once WriteGraph has returned, so its warning comes
 * last.
 */
#include "export/pt/KR_ExportFAU.h"

#include <cstdlib>

#include "export/KR_KineticRate.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

namespace {

wxString Line(int p_nTabs, const wxString& p_sContent) { return wxString(wxT('\t'), p_nTabs) + p_sContent + wxT("\n"); }

wxString Element(int p_nTabs, const wxString& p_sTag, const wxString& p_sValue) {
  return Line(p_nTabs, wxT("<") + p_sTag + wxT(">") + p_sValue + wxT("</") + p_sTag + wxT(">"));
}

// The ampersand has to be replaced first. Done last, it would also hit the entities just made:
// "a<b" would become "a&amp;lt;b" instead of "a&lt;b".
wxString XmlText(const wxString& p_sText) {
  wxString l_sText = p_sText;
  l_sText.Replace(wxT("&"), wxT("&amp;"));
  l_sText.Replace(wxT("<"), wxT("&lt;"));
  l_sText.Replace(wxT(">"), wxT("&gt;"));
  return l_sText;
}

// A whole number: decimal digits after at most one sign.
bool IsWholeNumber(const wxString& p_sText) {
  // The sign is skipped only if there is one; a text that is empty or just a sign then has no
  // digit left and is refused.
  size_t l_nStart = !p_sText.IsEmpty() && (p_sText[0] == '+' || p_sText[0] == '-') ? 1 : 0;
  if (l_nStart >= p_sText.length()) return false;
  for (size_t i = l_nStart; i < p_sText.length(); ++i)
    if (p_sText[i] < '0' || p_sText[i] > '9') return false;
  return true;
}

// A decimal number as the rate grammar writes one ("0.5", "1e-07", "3").
bool IsNumber(const wxString& p_sText) {
  double l_dValue = 0;
  // ToCDouble reads with a decimal point whatever the user's locale, and fails if characters are
  // left over, so "2*k" is no number. Whole numbers are accepted by their digits alone, without
  // conversion.
  return !p_sText.IsEmpty() && (IsWholeNumber(p_sText) || p_sText.ToCDouble(&l_dValue));
}

}  // namespace

KR_ExportFAU::KR_ExportFAU()
    : KR_ExportPT({KR_DS_PN_CLASS, KR_DS_EXTPN_CLASS, KR_DS_SPN_CLASS}) {}

// strtol stops at the first character that does not fit: "3*x" gives 3 and "x" gives 0. A negative
// text gives a negative count, for which the loop in ArcLines writes nothing.
long KR_ExportFAU::ArcCount(const wxString& p_sMultiplicity) {
  const wxScopedCharBuffer l_cText = p_sMultiplicity.utf8_str();
  return std::strtol(l_cText.data(), nullptr, 10);
}

bool KR_ExportFAU::DoWrite() {
  m_mPrintedPlaces = PrintedNames(m_mPlaceIds, wxT("place"));
  m_mPrintedTransitions = PrintedNames(m_mTransitionIds, wxT("tr"));
  m_mPlaceOfNode.clear();
  // Edges lead to graph nodes, not to place ids, so ArcLines needs this reverse table. It holds
  // node pointers of the current net and is therefore rebuilt for each write.
  for (const auto& l_rPlace : m_mPlaceIds) m_mPlaceOfNode[l_rPlace.second->m_pcNode] = l_rPlace.first;
  m_sText = wxT("<?xml version='1.0'?>\n");
  m_cLeftOut.Clear();
  m_cLeftOut.KeepFirst(KR_ArcsLeftOut::SHOWN);
  WriteGraph();
  if (!m_cLeftOut.IsEmpty())
    KR_LOGWARNING_(m_cLeftOut.Text(wxT("FAU's reactions have reactants and products only, no inhibitor, "
                                       "equal, reset or modifier arcs")));
  return m_file.Write(m_sText) && !IsError();
}

void KR_ExportFAU::WriteGraph() {
  m_sText += Line(0, wxT("<model>"));
  // The counts are those of the blocks below.
  m_sText += Element(1, wxT("NR"), wxString::Format(wxT("%lu"), (unsigned long)m_mTransitionIds.size()));
  m_sText += Element(1, wxT("NC"), wxString::Format(wxT("%lu"), (unsigned long)m_mPlaceIds.size()));
  m_sText += Element(1, wxT("name2"), XmlText(m_graph->GetName()));
  WritePlaces();
  WriteTransitions();
  WriteParameters();
  m_sText += Line(0, wxT("</model>"));
}

// The species values carry no id. Their order, that of m_mPlaceIds, is what the initial and
// deterministic lists in WriteParameters must follow.
void KR_ExportFAU::WritePlaces() {
  m_sText += Line(1, wxT("<species>"));
  for (const auto& l_rPlace : m_mPlaceIds) m_sText += Element(2, wxT("value"), m_mPrintedPlaces[l_rPlace.first]);
  m_sText += Line(1, wxT("</species>"));
}

// One class per transition, in the order of m_mTransitionIds; the constants in WriteParameters are
// listed in the same order and have no other link to their reaction.
void KR_ExportFAU::WriteTransitions() {
  for (const auto& l_rTransition : m_mTransitionIds) {
    const wxString& l_sName = m_mPrintedTransitions[l_rTransition.first];
    m_sText += Line(1, wxT("<class>"));
    m_sText += Element(2, wxT("name2"), l_sName);
    m_sText += Element(2, wxT("description"), l_sName);
    m_sText += Line(2, wxT("<reactants>"));
    m_sText += ArcLines(l_rTransition.second, true);
    m_sText += Line(2, wxT("</reactants>"));
    m_sText += Line(2, wxT("<products>"));
    m_sText += ArcLines(l_rTransition.second, false);
    m_sText += Line(2, wxT("</products>"));
    m_sText += Line(1, wxT("</class>"));
  }
}

// Runs once per side, yet looks at all arcs of the transition in both passes, because a read arc
// has to appear on both sides. Without a graph node the result is empty, and the caller still
// writes the surrounding tags.
wxString KR_ExportFAU::ArcLines(const KR_Transition* p_pcTransition, bool p_bIncoming) {
  wxString l_sLines;
  KR_DS_Node* l_pcNode = p_pcTransition->m_pcNode;
  if (!l_pcNode) return l_sLines;
  const wxString& l_sTransition = m_mPrintedTransitions[p_pcTransition->m_nId];
  // A reaction only takes and makes. An ordinary arc is a reactant or a product; a read arc,
  // which tests without taking, a reactant and a product of the same count, which mean the
  // same. The arcs of other kinds have no such form: left out, and named (each in the pass of
  // its own side).
  auto l_fLines = [&](KR_DS_Edge* p_pcEdge, bool p_bTowards) {
    auto* l_pcOther = dynamic_cast<KR_DS_Node*>(p_bTowards ? p_pcEdge->GetSource() : p_pcEdge->GetTarget());
    auto l_it = m_mPlaceOfNode.find(l_pcOther);
    if (l_it == m_mPlaceOfNode.end()) {
      // Both passes meet this arc; the comparison lets just one of them warn, so it is reported
      // once.
      if (p_bTowards == p_bIncoming)
        KR_LOGWARNING_(KR_AT(wxT("an arc of tr ") + l_sTransition + wxT(" whose other end is no place is left out")));
      return;
    }
    const wxString l_sKind = p_pcEdge->GetClassName();
    // A read arc counts as one only when it points at the transition. One that leaves it falls
    // through to the arcs left out.
    const bool l_bRead = l_sKind == KR_DS_READ_EDGE && p_bTowards;
    if (l_sKind != KR_DS_EDGE && !l_bRead) {
      if (p_bTowards == p_bIncoming) {
        const wxString& l_sPlace = m_mPrintedPlaces[l_it->second];
        m_cLeftOut.AddArc(l_sKind, p_bTowards ? l_sPlace : l_sTransition, p_bTowards ? l_sTransition : l_sPlace);
      }
      return;
    }
    // An ordinary arc belongs to one side and is skipped in the other pass. A read arc gets past
    // this line both times: with multiplicity 2 its place is listed twice among the reactants and
    // twice among the products.
    if (!l_bRead && p_bTowards != p_bIncoming) return;
    KR_DS_Attribute* l_pcMultiplicity = p_pcEdge->GetAttribute(wxT("Multiplicity"));
    // Multiplicity is expressed by repetition: "3" yields three value lines with the same place
    // name. An edge without the attribute counts as 0 and yields none.
    const long l_nCount = l_pcMultiplicity ? ArcCount(l_pcMultiplicity->GetValueString()) : 0;
    for (long i = 0; i < l_nCount; ++i) l_sLines += Element(3, wxT("value"), m_mPrintedPlaces[l_it->second]);
  };
  for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetTargetEdges()) l_fLines(l_pcEdge, true);
  for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetSourceEdges()) l_fLines(l_pcEdge, false);
  return l_sLines;
}

// The lists below are purely positional, so each loop must write exactly one value per place or
// transition, even an empty one. Skipping an entry would shift all later values to the wrong
// species or reaction.
void KR_ExportFAU::WriteParameters() {
  m_sText += Line(1, wxT("<parameters>"));
  m_sText += Line(2, wxT("<set>"));
  m_sText += Element(3, wxT("name2"), wxT("Set_0"));
  m_sText += Element(3, wxT("time"), wxT("1"));
  m_sText += Element(3, wxT("dump"), wxT("1"));
  m_sText += Element(3, wxT("lambda"), wxT("10000"));
  m_sText += Line(3, wxT("<initial>"));
  for (const auto& l_rPlace : m_mPlaceIds)
    m_sText += Element(4, wxT("value"), wxString::Format(wxT("%u"), unsigned(l_rPlace.second->m_nMarking)));
  m_sText += Line(3, wxT("</initial>"));
  m_sText += Line(3, wxT("<deterministic>"));
  for (size_t i = 0; i < m_mPlaceIds.size(); ++i) m_sText += Element(4, wxT("value"), wxT("false"));
  m_sText += Line(3, wxT("</deterministic>"));
  m_sText += Line(3, wxT("<constants>"));
  for (const auto& l_rTransition : m_mTransitionIds)
    m_sText += Element(4, wxT("value"), RateConstant(l_rTransition.second));
  m_sText += Line(3, wxT("</constants>"));
  m_sText += Line(2, wxT("</set>"));
  m_sText += Line(1, wxT("</parameters>"));
}

wxString KR_ExportFAU::RateConstant(const KR_Transition* p_pcTransition) {
  const wxString l_sRate = KR_KineticRate::Strip(p_pcTransition->m_sFunction);
  // A transition without a rate gets an empty constant and no warning, unlike a rate that cannot
  // be reduced to a number.
  if (l_sRate.IsEmpty()) return l_sRate;
  wxString l_sConstant;
  const KR_KineticRate l_cKinetic = KR_KineticRate::Of(l_sRate);
  if (l_cKinetic.GetKind() == KR_KineticRate::MASS_ACTION) {
    wxString l_sArgument = l_cKinetic.GetArgument();
    // All parentheses go, so that "(k1)" is found as the name k1 and "(0.5)" is read as a number.
    // A compound argument such as "(2)*(k1)" becomes "2*k1", which is no number, and ends in the
    // warning unless a parameter or constant bears that very name.
    l_sArgument.Replace(wxT("("), wxString());
    l_sArgument.Replace(wxT(")"), wxString());
    auto l_itParameter = m_mParameterNames.find(l_sArgument);
    auto l_itConstant = m_mConstantNames.find(l_sArgument);
    // A parameter takes precedence over a constant of the same name. Their values are printed with
    // "%g", to six significant digits (0.12345678 becomes 0.123457), while a literal number keeps
    // its own text.
    if (l_itParameter != m_mParameterNames.end())
      l_sConstant = wxString::Format(wxT("%g"), l_itParameter->second->m_dValue);
    else if (l_itConstant != m_mConstantNames.end())
      l_sConstant = wxString::Format(wxT("%g"), l_itConstant->second->m_dValue);
    else if (IsNumber(l_sArgument))
      l_sConstant = l_sArgument;
  } else if (IsNumber(l_sRate)) {
    l_sConstant = l_sRate;
  }
  if (l_sConstant.IsEmpty())
    KR_LOGWARNING_(KR_AT(wxT("the rate ") + l_sRate + wxT(" of tr ") + m_mPrintedTransitions[p_pcTransition->m_nId] +
                         wxT(" gives no rate constant; its constant is left empty")));
  return l_sConstant;
}
