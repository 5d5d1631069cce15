// The parts of the rate-function parser that read the net: names, constants, look-up tables
// and pre-places, and the check of a transition's rate function.
#include <vector>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

namespace {

// Fills the parser's maps from the net and checks a transition's rate function against the arcs
// that lead into it. Loading runs from look-up tables and constants to places and then pre-places,
// because pre-places are found by name in the place map. Transitions are numbered by one counter
// running through the classes in the order of this array, so reordering it changes which
// pre-places an index passed to ParseFormulaFunction selects. A check bypasses that numbering: it
// reads the transition's own arcs, parses the formula for its errors and the names it reads, and
// then logs warnings.
const wxChar* const g_apchTransitionClasses[] = {
    wxT("Transition"), wxT("Transition, Continuous"), wxT("Immediate Transition"),
    wxT("Deterministic Transition"), wxT("Scheduled Transition")};

wxString NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

double ToDouble(const wxString& p_sText) {
  // ToCDouble expects a decimal point whatever the user's locale. Its success flag is ignored, so
  // text without a number gives 0.
  double l_dValue = 0;
  p_sText.ToCDouble(&l_dValue);
  return l_dValue;
}

}  // namespace

KR_DS_StParser::KR_DS_StParser(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {
  FillTables();
  // Without a graph just the function tables are ready, and the caller fills the name, parameter
  // and pre-place maps.
  if (!m_pcGraph) return;
  m_bColoredNet = KR_DS_NetclassTraits::OfGraph(m_pcGraph).IsColouredStochastic();
  LoadLookupTables();
  LoadParameter();
  LoadPlaces();
  LoadPrePlaces();
}

std::map<wxString, double> KR_DS_StParser::ConvertToLookupTable(KR_DS_ColListAttribute* p_pcAttribute) {
  std::map<wxString, double> l_mTable;
  if (!p_pcAttribute) return l_mTable;
  // Column 0 is x and column 1 the value. Keys are x printed with six decimals, the form
  // EvalLookupTable searches for, so 0.5 and 0.50 are one key and the later row wins.
  for (unsigned r = 0; r < p_pcAttribute->GetRowCount(); ++r)
    l_mTable[wxString::Format(wxT("%f"), ToDouble(p_pcAttribute->GetCell(r, 0)))] =
        ToDouble(p_pcAttribute->GetCell(r, 1));
  return l_mTable;
}

void KR_DS_StParser::LoadLookupTables() {
  m_mLookupTables.clear();
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(wxT("LookupTable")) : nullptr;
  if (!l_pcClass) return;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    // The key is the name with its opening bracket, as a call begins in a formula. EvalLookupTable
    // needs the key in this same form.
    const wxString l_sKey = NameOf(l_pcNode) + wxT("(");
    m_mLookupTables[l_sKey] = ConvertToLookupTable(
        dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("MapList"))));
    KR_DS_Attribute* l_pcDefault = l_pcNode->GetAttribute(wxT("DefaultValue"));
    m_mLookupDefaults[l_sKey] = l_pcDefault ? ToDouble(l_pcDefault->GetValueString()) : 0;
  }
}

void KR_DS_StParser::LoadParameter() {
  m_mParameters.clear();
  if (!m_pcGraph) return;
  std::vector<KR_Data*> l_vElements;
  wxString l_sList = wxT("ValueList");
  // Uncoloured nets keep their constants as metadata, coloured nets as nodes of the class
  // Parameter. The attribute holding the values has a different name in each case.
  if (!KR_DS_NetclassTraits::OfGraph(m_pcGraph).m_bColored) {
    if (KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(wxT("Constant Class")))
      l_vElements.assign(l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
  } else if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(wxT("Parameter"))) {
    l_vElements.assign(l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
    l_sList = wxT("ParameterList");
  }
  for (KR_Data* l_pcElement : l_vElements) {
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcElement->GetAttribute(l_sList));
    // The active list is used as a row index, so it must be below the row count. A constant
    // without such a row is left out of the map instead of being given 0.
    if (!l_pcList || l_pcList->GetActiveList() >= l_pcList->GetRowCount()) continue;
    // Column 1 of the active row holds the value: with active list 1, the second row is read.
    m_mParameters[NameOf(l_pcElement)] = ToDouble(l_pcList->GetCell(l_pcList->GetActiveList(), 1));
  }
}

KR_DS_Nodeclass* KR_DS_StParser::LoadPlaceOfType(const wxString& p_sClass) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(p_sClass) : nullptr;
  if (!l_pcClass) return nullptr;
  // Loading from the net takes the names back from a simulator's map.
  m_pmPlaces = &m_mPlaces;
  // Numbering continues from the count left by the preceding call, which is why LoadPlaces sets it
  // to 0 first. Places that share a name share one entry, and the last position wins.
  long l_nPosition = m_nPlaceCount;
  m_nPlaceCount = static_cast<long>(l_pcClass->GetElements()->size());
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) m_mPlaces[NameOf(l_pcNode)] = l_nPosition++;
  return l_pcClass;
}

KR_DS_Nodeclass* KR_DS_StParser::LoadPlaces() {
  // A second load numbers the places from 0 again rather than after the first load's.
  m_mPlaces.clear();
  m_nPlaceCount = 0;
  // Continuous places come first. With two continuous and three discrete places, the former get 0
  // and 1 and the latter 2 to 4. The returned class is that of the discrete places, or null when
  // the net has none, even if continuous ones were loaded.
  LoadPlaceOfType(wxT("Place, Continuous"));
  return LoadPlaceOfType(wxT("Place"));
}

void KR_DS_StParser::LoadPrePlacesOfTransition(KR_DS_Node* p_pcTransition, std::map<wxString, long>& p_rPre) {
  p_rPre.clear();
  for (KR_DS_Edge* l_pcEdge : *p_pcTransition->GetTargetEdges()) {
    auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    if (!l_pcSource) break;
    // A source that is no place of the net has no position to read.
    auto l_it = m_pmPlaces->find(NameOf(l_pcSource));
    // Positions come from the map in force now, which may be a simulator's. Entries are keyed by
    // name, so several arcs from one place give a single entry.
    if (l_it != m_pmPlaces->end()) p_rPre[l_it->first] = l_it->second;
  }
}

void KR_DS_StParser::LoadPrePlacesOfTransitionOfType(const wxString& p_sClass, long& p_rnCounter) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(p_sClass) : nullptr;
  if (!l_pcClass) return;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    // Links the node of the latest check to its index, so that later look-ups by index find its
    // pre-places.
    if (l_pcNode == m_pcTransitionNode) m_nTransition = p_rnCounter;
    // The subscript creates an entry even for a transition without pre-places, and the counter
    // still advances, so the numbers match the order of the transitions.
    LoadPrePlacesOfTransition(l_pcNode, m_mPrePlaces[p_rnCounter]);
    ++p_rnCounter;
  }
}

void KR_DS_StParser::LoadPrePlaces() {
  m_mPrePlaces.clear();
  long l_nCounter = 0;
  // The counter is shared across the classes: two plain transitions and one immediate transition
  // get 0, 1 and 2. A class the net lacks uses up no number.
  for (const wxChar* l_pchClass : g_apchTransitionClasses)
    LoadPrePlacesOfTransitionOfType(l_pchClass, l_nCounter);
}

bool KR_DS_StParser::IsTransitionOfNet(KR_DS_Node* p_pcNode) const {
  if (!m_pcGraph || !p_pcNode) return false;
  for (const wxChar* l_pchClass : g_apchTransitionClasses) {
    KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_pchClass);
    // Compares class objects, not names, so a node belonging to another graph's class of the same
    // name does not match.
    if (l_pcClass && p_pcNode->GetClassObject() == l_pcClass) return true;
  }
  return false;
}

bool KR_DS_StParser::CheckFormulaFunction(const wxString& p_sText, KR_DS_Node* p_pcTransition,
                                          bool p_bColoredPrePlaces) {
  wxString l_sText;
  // Spaces are removed before anything searches the text. CheckConsistence looks for a law's name
  // directly followed by its bracket, which "MassAction (1)" would not match.
  for (wxChar c : p_sText)
    if (c != wxT(' ') && c != wxT('\n') && c != wxT('\t')) l_sText += c;
  // Expansion comes before parsing, so places read inside a net function count as read by this
  // formula.
  if (m_pcGraph && m_pcGraph->GetFunctionRegistry()) l_sText = m_pcGraph->GetFunctionRegistry()->ExpandedText(l_sText);
  m_bColoredPrePlaces = p_bColoredPrePlaces;
  // Warnings of an earlier check would otherwise be read as this formula's.
  m_asUnusedModifierPlaces.Clear();
  m_asUnusedPrePlaces.Clear();
  m_bSyntaxError = false;
  m_bFunctionSeen = false;
  m_bNoValues = true;
  m_asErrors.Clear();
  m_snUsedPlaces.clear();
  m_vsUsedPrePlaceNames.clear();
  m_pcTransitionNode = p_pcTransition;
  // Read from the transition's own arcs at every check, so that an edit since the parser was
  // made counts, without numbering the net's transitions; a node that is no transition of the
  // net has no pre-places.
  m_mCheckedPrePlaces.clear();
  if (IsTransitionOfNet(p_pcTransition)) LoadPrePlacesOfTransition(p_pcTransition, m_mCheckedPrePlaces);
  m_bCheckMode = true;
  // Makes CurrentPrePlaces return the map just filled. It must be switched off after the parse, or
  // a later ParseFormulaFunction would read this transition's pre-places instead of those of its
  // index.
  m_bReadingCheckedTransition = true;
  // The tree itself is not needed: the parse leaves its errors and the names it read in the
  // members, and those decide the result.
  FreeTree(CreateTree(l_sText));
  m_bReadingCheckedTransition = false;
  // A formula that does not read ends here, so warnings about unused places are logged just for
  // formulas that parse.
  if (m_bSyntaxError || !m_asErrors.IsEmpty()) return false;
  return CheckConsistence(p_pcTransition, l_sText);
}

// Relies on m_vsUsedPrePlaceNames from the parse just done, so it belongs after one of the same
// formula. Its findings are warnings and never change the result, which is true in every case.
bool KR_DS_StParser::CheckConsistence(KR_DS_Node* p_pcTransition, const wxString& p_sText) {
  m_asUnusedModifierPlaces.Clear();
  m_asUnusedPrePlaces.Clear();
  if (!p_pcTransition) return true;
  wxArrayString l_asIllegal;
  // These laws take in the pre-places by themselves, which reverses the test below: leaving a
  // pre-place unnamed is normal, and naming one is reported.
  const bool l_bKinetic = p_sText.Contains(wxT("MassAction(")) ||
                          p_sText.Contains(wxT("LevelInterpretation(")) ||
                          p_sText.Contains(wxT("MichaelisMenten("));
  auto l_fRead = [this](const wxString& p_sName) {
    for (const wxString& l_sRead : m_vsUsedPrePlaceNames)
      if (l_sRead == p_sName) return true;
    return false;
  };
  for (KR_DS_Edge* l_pcEdge : *p_pcTransition->GetTargetEdges()) {
    if (!l_pcEdge->GetSource()) continue;
    const wxString l_sSource = NameOf(l_pcEdge->GetSource());
    const bool l_bModifier = l_pcEdge->GetEdgeclass()->GetName() == wxT("Modifier Edge");
    // A modifier arc is judged the same way with or without a kinetic law: its place is expected
    // to be named in the formula.
    if (l_bModifier) {
      if (!l_fRead(l_sSource)) m_asUnusedModifierPlaces.Add(l_sSource);
    } else if (!m_vsUsedPrePlaceNames.empty()) {
      // With ordinary arcs from A and B, the formula 2*A reports B as unused, while MassAction(A)
      // reports A as illegal and says nothing of B. A formula that names no pre-place, such as a
      // plain 5, skips this branch and gives no warning for ordinary arcs.
      if (!l_bKinetic && !l_fRead(l_sSource)) m_asUnusedPrePlaces.Add(l_sSource);
      if (l_bKinetic && l_fRead(l_sSource)) l_asIllegal.Add(l_sSource);
    }
  }
  const wxString l_sFor = wxT("The rate function for ") + NameOf(p_pcTransition);
  auto l_fWarn = [](const wxString& p_sHead, const wxArrayString& p_asNames) {
    if (p_asNames.IsEmpty()) return;
    wxString l_sList;
    for (const wxString& l_sName : p_asNames) l_sList += wxT(" ") + l_sName;
    // The warnings name the parser class as their source, wherever its net reading lives.
    KR_LOGWARNING_(KR_LocatedText("KR_DS_StParser.cpp", __LINE__, p_sHead + l_sList));
  };
  l_fWarn(l_sFor + wxT(" has unused modifier pre-places: "), m_asUnusedModifierPlaces);
  l_fWarn(l_sFor + wxT(" has unused pre-places: "), m_asUnusedPrePlaces);
  l_fWarn(l_sFor + wxT(" has illegal preplaces as parameters of MassAction(): "), l_asIllegal);
  return true;
}
