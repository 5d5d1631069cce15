/*
 * Writes coloured nets of one class as files of another. Each constructor describes one pair of
 * source and target: which node and edge classes are kept, renamed or merged, which attributes are
 * dropped and how marking tables are treated. For a place, WriteNode prepares the new table in
 * m_cWritten and points m_pcList and m_pcMarking at the attributes to replace; WriteAttribute then
 * writes the prepared values in their stead. These two pointers hold for one WriteNode call and
 * are cleared at its end. The net's own marking tables are only read here.
 */
#include "export/conversions/KR_ExportColConversions.h"

#include <charconv>

#include "export/coloured/KR_ColouredValuesLeftOut.h"
#include "leftout/KR_ArcsLeftOut.h"
#include "kr_core/KR_XmlWriterElement.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

using Count = KR_ExportConversion::Count;
using ClassRule = KR_ExportConversion::ClassRule;
using Table = KR_ExportConversion::Table;

const wxString kComment = wxT("Comment");
const wxString kMarking = wxT("Marking");

// The column labels of the two marking layouts.
const wxChar* const kOneSetLabels[] = {wxT("Color/Predicate/Function"), wxT("Marking")};
// The part before the colon is the name of the set: RoundMarkings cuts a label such as "Main:
// Marking" down to "Main" when it says where a value stood.
const wxChar* const kMainSetLabels[] = {wxT("Main: Color(s)"), wxT("Main: Marking")};

// Classes written under their own name with their own count.
void Keep(std::vector<ClassRule>* p_pvRules, std::initializer_list<wxString> p_lClasses,
          Count p_eCount = Count::kOwn) {
  // A rule holds the source class, the name written and the count. The flags behind them are left
  // at the defaults of ClassRule.
  for (const wxString& l_sClass : p_lClasses) p_pvRules->push_back({l_sClass, l_sClass, p_eCount});
}

// Classes written under another name, each in an element of its own.
void Rename(std::vector<ClassRule>* p_pvRules, std::initializer_list<wxString> p_lClasses, const wxString& p_sName) {
  // Two classes given the same name here become two elements of that name; Merge is the way to
  // join them in one.
  for (const wxString& l_sClass : p_lClasses) p_pvRules->push_back({l_sClass, p_sName});
}

// Classes whose elements all go into one element of that name, made by the first of them met
// and counting them all; p_bTransitions: the nodes are transitions (their left-out attributes).
void Merge(std::vector<ClassRule>* p_pvRules, std::initializer_list<wxString> p_lClasses, const wxString& p_sName,
           bool p_bTransitions) {
  // Several calls with the same p_sName feed the same element. The hybrid sources rely on this:
  // they merge the discrete kinds of transition in one call and the continuous ones in another.
  for (const wxString& l_sClass : p_lClasses)
    p_pvRules->push_back({l_sClass, p_sName, Count::kGroup, true, p_bTransitions});
}

// Classes written by WriteTransition under their own name.
void KeepTransitions(std::vector<ClassRule>* p_pvRules, std::initializer_list<wxString> p_lClasses) {
  // The last flag marks the nodes as transitions, so that the table's m_vTransitionLeftOut applies
  // to them. Keep does not set it.
  for (const wxString& l_sClass : p_lClasses) p_pvRules->push_back({l_sClass, l_sClass, Count::kOwn, false, true});
}

// The colours of the classes joined to "Edge" in the place/transition targets.
std::map<wxString, wxString> JoinedEdgeColours() {
  // KR_DS_EDGE has no entry, so with m_bColourMark set a plain edge gets the writer's own colours
  // in WriteColourInformation.
  return {{KR_DS_READ_EDGE, wxT("143,188,143")},
          {KR_DS_INHIBITOR_EDGE, wxT("255,0,0")},
          {KR_DS_RESET_EDGE, wxT("255,0,255")},
          {KR_DS_EQUAL_EDGE, wxT("255,220,0")}};
}

// The edge classes of the continuous target, which has no equal or reset arcs: those are left
// out; p_bModifier: modifier edges stay.
std::vector<ClassRule> IntoContinuousEdges(bool p_bModifier) {
  std::vector<ClassRule> l_vRules;
  // The missing equal and reset edges are dropped only together with m_bOtherEdges = false, which
  // both callers set.
  Keep(&l_vRules, {KR_DS_EDGE, KR_DS_READ_EDGE, KR_DS_INHIBITOR_EDGE});
  if (p_bModifier) Keep(&l_vRules, {KR_DS_MODIFIER_EDGE});
  return l_vRules;
}

// The transition kinds of stochastic and hybrid nets apart from the continuous one. A class added
// here reaches every merge that uses this list.
const std::initializer_list<wxString>& DiscreteTransitions() {
  // An initializer_list only refers to its elements. The array behind it lives as long as the list
  // object, so the list must be static for the returned reference and its elements to stay valid.
  static const std::initializer_list<wxString> s_lClasses = {KR_DS_STOCHASTIC_TRANS, KR_DS_IMMEDIATE_TRANS,
                                                             KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS};
  return s_lClasses;
}

// The stochastic and hybrid targets of a coloured place/transition or extended net: places,
// transitions, coarse nodes and comments, each under its own name.
Table PlacesAndTransitionsOnly() {
  Table l_cTable;
  Keep(&l_cTable.m_vNodes, {KR_DS_DISCRETE_PLACE});
  KeepTransitions(&l_cTable.m_vNodes, {KR_DS_DISCRETE_TRANS});
  Keep(&l_cTable.m_vNodes, {KR_DS_COARSE_PARAMETER, KR_DS_COARSE_PLACE, KR_DS_COARSE_TRANSITION, kComment});
  // From here on a node class without a rule is left out. No edge rules are given and
  // m_bOtherEdges keeps its default, so this table filters nodes alone.
  l_cTable.m_bOtherNodes = false;
  return l_cTable;
}

// The continuous target of a coloured place/transition or extended net.
Table IntoContinuousFromDiscrete() {
  Table l_cTable;
  Rename(&l_cTable.m_vNodes, {KR_DS_DISCRETE_PLACE}, KR_DS_CONTINUOUS_PLACE);
  // Rename sets no transition flag and KeepTransitions cannot change the name, so a transition
  // class that gets a new name needs its rule spelled out.
  l_cTable.m_vNodes.push_back({KR_DS_DISCRETE_TRANS, KR_DS_CONTINUOUS_TRANS, Count::kOwn, false, true});
  Keep(&l_cTable.m_vNodes, {KR_DS_COARSE_PLACE, KR_DS_COARSE_TRANSITION, kComment});
  l_cTable.m_bOtherNodes = false;
  l_cTable.m_vEdges = IntoContinuousEdges(false);
  l_cTable.m_bOtherEdges = false;
  return l_cTable;
}

// The continuous target of a coloured stochastic or hybrid net: every place in one class,
// every transition in one, without delays and schedules.
Table IntoContinuousFromSimulated(bool p_bHybrid) {
  Table l_cTable;
  // A hybrid net can hold places of both classes, which have to end in one element with a common
  // count. A stochastic source has one place class, so a rename is enough.
  if (p_bHybrid)
    Merge(&l_cTable.m_vNodes, {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE}, KR_DS_CONTINUOUS_PLACE, false);
  else
    Rename(&l_cTable.m_vNodes, {KR_DS_DISCRETE_PLACE}, KR_DS_CONTINUOUS_PLACE);
  Merge(&l_cTable.m_vNodes, DiscreteTransitions(), KR_DS_CONTINUOUS_TRANS, true);
  // Continuous transitions already bear the target's name but still need the merge rule: merely
  // kept, they would form a second element of that name beside the merged one.
  if (p_bHybrid) Merge(&l_cTable.m_vNodes, {KR_DS_CONTINUOUS_TRANS}, KR_DS_CONTINUOUS_TRANS, true);
  Keep(&l_cTable.m_vNodes,
       {KR_DS_PARAM, KR_DS_COARSE_PARAMETER, KR_DS_COARSE_PLACE, KR_DS_COARSE_TRANSITION, kComment});
  l_cTable.m_bOtherNodes = false;
  l_cTable.m_vEdges = IntoContinuousEdges(true);
  l_cTable.m_bOtherEdges = false;
  // "FunctionList" is not named here, so rate functions go over to the continuous net. The tables
  // that turn simulated nets into place/transition or extended nets drop it.
  l_cTable.m_vTransitionLeftOut = {wxT("DelayList"), wxT("PeriodicList")};
  return l_cTable;
}

void AddNumber(KR_XmlWriterElement* p_pcNode, const char* p_pchName, unsigned long p_nValue) {
  // std::to_chars writes no terminator, so one byte is held back for it. A 64-bit value has at
  // most 20 digits, which fit the remaining 31 characters, and the call cannot run out of room.
  char l_aText[32];
  *std::to_chars(l_aText, l_aText + sizeof(l_aText) - 1, p_nValue).ptr = '\0';
  p_pcNode->AddAttribute(p_pchName, l_aText);
}

}  // namespace

// Every conversion here has exactly one source class, handed to the base as a list of one.
// p_eMarkings holds for all places of the export. The class rules are set afterwards by the
// derived constructors, where they need any.
KR_ExportColConversion::KR_ExportColConversion(const wxString& p_sSource, const wxString& p_sTarget,
                                               Markings p_eMarkings, const Texts& p_rTexts)
    : KR_ExportConversion({p_sSource}, p_sTarget, p_rTexts), m_eMarkings(p_eMarkings) {}

// Fills p_pcTable with the marking layout of the target and returns whether it did so. With false
// the table is merely reset, and the place's own table can be written unchanged. kMainSet changes
// labels only; kActiveSet cuts the table down to the two columns of the set in use.
bool KR_ExportColConversion::ConvertedMarkings(KR_DS_ColListAttribute* p_pcList, Markings p_eMarkings,
                                               MarkingTable* p_pcTable) {
  *p_pcTable = MarkingTable();
  // The table is reset before this return, so nothing of the previous place stays in it when there
  // is no conversion.
  if (!p_pcList || p_eMarkings == Markings::kKept) return false;
  const unsigned l_nRows = p_pcList->GetRowCount();
  p_pcTable->m_nActiveRow = p_pcList->GetActiveList();
  if (p_eMarkings == Markings::kMainSet) {
    // A single set becomes the main set: the same cells under the labels of the main set.
    const unsigned l_nColumns = p_pcList->GetColCount();
    // Only the first two columns get new labels. A further column keeps its own, so that labels
    // and cells stay equal in number.
    for (unsigned c = 0; c < l_nColumns; ++c)
      p_pcTable->m_vLabels.push_back(c < 2 ? wxString(kMainSetLabels[c]) : p_pcList->GetColLabel(c));
    for (unsigned r = 0; r < l_nRows; ++r) {
      p_pcTable->m_vRows.emplace_back();
      for (unsigned c = 0; c < l_nColumns; ++c) p_pcTable->m_vRows.back().push_back(p_pcList->GetCell(r, c));
    }
    p_pcTable->m_nActiveColumn = p_pcList->GetActiveColumn();
    return true;
  }
  // Set k keeps its colours in column 2k and its markings in column 2k + 1.
  const unsigned l_nSet = p_pcList->GetActiveColumn();
  // GetActiveColumn counts sets here, not columns. With set 1 in use, a table of three sets
  // (columns 0 to 5) yields its columns 2 and 3, now under the labels of a table with one set.
  p_pcTable->m_vLabels = {kOneSetLabels[0], kOneSetLabels[1]};
  for (unsigned r = 0; r < l_nRows; ++r)
    p_pcTable->m_vRows.push_back({p_pcList->GetCell(r, 2 * l_nSet), p_pcList->GetCell(r, 2 * l_nSet + 1)});
  // The attribute "Marking" has to follow the chosen set as well. It takes the marking of the
  // first row and is empty when the table has no rows: with the rows red/2 and blue/3 in the set
  // in use it becomes "2".
  p_pcTable->m_bMarking = true;
  p_pcTable->m_sMarking = l_nRows ? p_pcList->GetCell(0, 2 * l_nSet + 1) : wxString();
  return true;
}

// Copies a table with its own labels and active positions. WriteNode needs the copy where markings
// are rounded but not otherwise converted, because RoundMarkings works on m_cWritten and leaves
// the net's table alone. p_pcList must not be null.
KR_ExportColConversion::MarkingTable KR_ExportColConversion::TableAsItIs(KR_DS_ColListAttribute* p_pcList) {
  MarkingTable l_cTable;
  const unsigned l_nColumns = p_pcList->GetColCount();
  for (unsigned c = 0; c < l_nColumns; ++c) l_cTable.m_vLabels.push_back(p_pcList->GetColLabel(c));
  for (unsigned r = 0; r < p_pcList->GetRowCount(); ++r) {
    l_cTable.m_vRows.emplace_back();
    for (unsigned c = 0; c < l_nColumns; ++c) l_cTable.m_vRows.back().push_back(p_pcList->GetCell(r, c));
  }
  l_cTable.m_nActiveRow = p_pcList->GetActiveList();
  l_cTable.m_nActiveColumn = p_pcList->GetActiveColumn();
  return l_cTable;
}

// Passes every marking in m_cWritten through RoundedValue and stores what comes back, so the table
// must have been filled for this very place before. RoundedValue also gets a text telling where in
// the table the value stood.
void KR_ExportColConversion::RoundMarkings(KR_DS_Node* p_pcPlace, KR_DS_Attribute* p_pcMarking) {
  // Every set holds its colours in an even column and their markings in the odd one after it.
  const bool l_bSets = m_cWritten.m_vLabels.size() > 2;
  for (std::vector<wxString>& l_rRow : m_cWritten.m_vRows)
    for (size_t c = 1; c < l_rRow.size(); c += 2) {
      // In a table with several sets, the row red/2.5 under the label "Main: Marking" gives " of
      // red in the set Main". With a single set it is just " of red", and an empty colour cell
      // drops the first half.
      wxString l_sWhere;
      if (!l_rRow[c - 1].IsEmpty()) l_sWhere << wxT(" of ") << l_rRow[c - 1];
      if (l_bSets && c < m_cWritten.m_vLabels.size())
        l_sWhere << wxT(" in the set ") << m_cWritten.m_vLabels[c].BeforeFirst(wxT(':'));
      l_rRow[c] = RoundedValue(p_pcPlace, wxT("marking"), l_rRow[c], l_sWhere);
    }
  // "Marking" repeats a cell of the table, whose change is named already.
  if (!m_cWritten.m_bMarking) {
    // When the conversion prepared no text for "Marking", the attribute's own value is the one to
    // round. The flag has to be set too, or WriteAttribute would pass over the rounded text.
    m_cWritten.m_bMarking = true;
    m_cWritten.m_sMarking = p_pcMarking->GetValueString();
  }
  m_cWritten.m_sMarking = RoundedValue(p_pcPlace, wxT("marking"), m_cWritten.m_sMarking, wxString(), false);
}

// Settles what the two marking attributes of a place will say before the place is written.
// m_cWritten and both pointers must be ready when WriteNodeWithout is called, because
// WriteAttribute reads them while the attributes go out. A null node or parent element gives
// false.
bool KR_ExportColConversion::WriteNode(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  KR_DS_ColListAttribute* l_pcList = TableOf(p_pcVal, KR_DS_CPN_MARKINGLIST);
  KR_DS_Attribute* l_pcMarking = p_pcVal->GetAttribute(kMarking);
  // A node that is no place with both markings is written as the writer writes it.
  if (!l_pcList || !l_pcMarking) return KR_XmlWriter::WriteNode(p_pcVal, p_pcRoot);
  // WriteAttribute recognises the attributes to replace by these addresses and not by name, so an
  // attribute of the same name elsewhere is not touched.
  m_pcList = l_pcList;
  m_pcMarking = l_pcMarking;
  bool l_bConverted = ConvertedMarkings(l_pcList, m_eMarkings, &m_cWritten);
  // Rounding comes after the conversion, so only values that reach the file are rounded: with
  // kActiveSet the other sets are already gone. A table that is otherwise kept is copied first, as
  // there would be nothing in m_cWritten to round.
  if (IsTargetDiscrete() && TouchesContinuous(p_pcVal)) {
    if (!l_bConverted) m_cWritten = TableAsItIs(l_pcList);
    l_bConverted = true;
    RoundMarkings(p_pcVal, l_pcMarking);
  }
  // With both pointers null, WriteAttribute treats the table and "Marking" like any other
  // attribute.
  if (!l_bConverted) {
    m_pcList = nullptr;
    m_pcMarking = nullptr;
  }
  // Only the set in use is written: every row filled in of each other set is named.
  if (m_eMarkings == Markings::kActiveSet)
    for (const wxString& l_sSet :
         KR_ColouredValuesLeftOut::OtherMarkingSetsOf(p_pcVal, KR_ColouredValuesLeftOut::Rows::kEveryCell))
      NoteValueChange(p_pcVal, l_sSet + wxT(" left out"));
  // Nodes without both markings have returned further up, so the names in m_vPlaceLeftOut are
  // dropped from places only.
  const bool l_bOk = WriteNodeWithout(p_pcVal, p_pcRoot, m_vPlaceLeftOut);
  // Cleared after a failed write as well, since the result is returned only afterwards. Otherwise
  // a later attribute would be compared with the address of one from this place.
  m_pcList = nullptr;
  m_pcMarking = nullptr;
  return l_bOk;
}

bool KR_ExportColConversion::WriteAttribute(KR_DS_Attribute* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // m_bMarking tells whether a text was prepared at all. A main set that was not rounded changes
  // only the table, and "Marking" then goes on to the base class.
  if (m_pcMarking && p_pcVal == m_pcMarking && m_cWritten.m_bMarking)
    return WriteAttributeAs(p_pcVal, p_pcRoot, p_pcVal->GetName(), m_cWritten.m_sMarking);
  if (!m_pcList || p_pcVal != m_pcList) return KR_ExportConversion::WriteAttribute(p_pcVal, p_pcRoot);
  // The converted table in the writer's layout, under the place's own table's identity and
  // labels on the canvas.
  KR_XmlWriterElement* l_pcElement = p_pcRoot->AddElement("attribute");
  l_pcElement->AddAttribute("name", p_pcVal->GetName());
  l_pcElement->AddAttribute("type", "ColList");
  KR_XmlWriterElement* l_pcList = l_pcElement->AddElement("colList");
  // The counts come from the prepared table and not from the net's: when a table of six columns is
  // cut to one set, "col_count" has to be 2 to agree with the cells written below.
  AddNumber(l_pcList, "row_count", m_cWritten.m_vRows.size());
  AddNumber(l_pcList, "col_count", m_cWritten.m_vLabels.size());
  AddNumber(l_pcList, "active_row", m_cWritten.m_nActiveRow);
  AddNumber(l_pcList, "active_col", m_cWritten.m_nActiveColumn);
  KR_XmlWriterElement* l_pcHead = l_pcList->AddElement("colList_head");
  for (const wxString& l_sLabel : m_cWritten.m_vLabels) l_pcHead->AddElement("colList_colLabel")->AddCData(l_sLabel);
  KR_XmlWriterElement* l_pcBody = l_pcList->AddElement("colList_body");
  for (size_t r = 0; r < m_cWritten.m_vRows.size(); ++r) {
    KR_XmlWriterElement* l_pcRow = l_pcBody->AddElement("colList_row");
    AddNumber(l_pcRow, "nr", r);
    for (size_t c = 0; c < m_cWritten.m_vRows[r].size(); ++c) {
      KR_XmlWriterElement* l_pcCol = l_pcRow->AddElement("colList_col");
      AddNumber(l_pcCol, "nr", c);
      l_pcCol->AddCData(m_cWritten.m_vRows[r][c]);
    }
  }
  // The data goes into the attribute element, beside "colList" and not inside it, and its result
  // is the result of the whole attribute.
  return WriteData(p_pcVal, l_pcElement);
}

bool KR_ExportColConversion::WriteColourInformation(KR_Graphic* p_pcVal, KR_XmlWriterElement* p_pcNode) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  // An edge class without an entry in m_mPalette skips the conversion's colouring and is written
  // by the plain writer. A conversion that fills no palette takes this way for every edge while
  // m_bColourMark is set.
  if (m_bColourMark && !m_mPalette.count(m_edgeClass)) return KR_XmlWriter::WriteColourInformation(p_pcVal, p_pcNode);
  return KR_ExportConversion::WriteColourInformation(p_pcVal, p_pcNode);
}

// Into the coloured place/transition net: one place class, one transition class, the edges
// named "Edge"; a place keeps its active marking set.

KR_ExportColCPN2ColPT::KR_ExportColCPN2ColPT()
    : KR_ExportColConversion(KR_DS_COLCPN_CLASS, KR_DS_COLPN_CLASS, Markings::kActiveSet,
                             {wxT("Export to Colored Petri Net"),
                              wxT("Export a Colored Continuous Petri Net into Colored Petri Net Format"), wxT("colpn"),
                              wxT("Colored Petri Net Files")}) {
  Table l_cTable;
  Rename(&l_cTable.m_vNodes, {KR_DS_CONTINUOUS_PLACE}, KR_DS_DISCRETE_PLACE);
  // The last flag is needed for m_vTransitionLeftOut below: without it "Reversible" and
  // "FunctionList" would stay on the renamed transitions.
  l_cTable.m_vNodes.push_back({KR_DS_CONTINUOUS_TRANS, KR_DS_DISCRETE_TRANS, Count::kOwn, false, true});
  Keep(&l_cTable.m_vNodes, {KR_DS_COARSE_PLACE, KR_DS_COARSE_TRANSITION, kComment});
  l_cTable.m_bOtherNodes = false;
  // Read edges become an edge and one back, unmarked; inhibitor edges are left out.
  Rename(&l_cTable.m_vEdges, {KR_DS_EDGE, KR_DS_INHIBITOR_EDGE, KR_DS_READ_EDGE}, KR_DS_EDGE);
  l_cTable.m_bOtherEdges = false;
  l_cTable.m_vTransitionLeftOut = {wxT("Reversible"), wxT("FunctionList")};
  SetTable(l_cTable);
  // This list is kept apart from the table because WriteNode passes it on itself, and only for
  // nodes that have both markings.
  m_vPlaceLeftOut = {wxT("Fixed")};
}

KR_ExportColStPN2ColPT::KR_ExportColStPN2ColPT()
    : KR_ExportColConversion(KR_DS_COLSPN_CLASS, KR_DS_COLPN_CLASS, Markings::kActiveSet,
                             {wxT("Export to Colored Petri Net"),
                              wxT("Export a Colored Stochastic Petri Net into Colored PT Net Format"), wxT("colpn"),
                              wxT("Colored PT Net Files")}) {
  Table l_cTable;
  Keep(&l_cTable.m_vNodes, {KR_DS_DISCRETE_PLACE});
  // All four kinds share one element and one count: three stochastic and two immediate transitions
  // give a single element of KR_DS_DISCRETE_TRANS that counts five.
  Merge(&l_cTable.m_vNodes, DiscreteTransitions(), KR_DS_DISCRETE_TRANS, true);
  Keep(&l_cTable.m_vNodes, {KR_DS_COARSE_PLACE, KR_DS_COARSE_TRANSITION, kComment}, Count::kNone);
  l_cTable.m_bOtherNodes = false;
  // One "Edge" element counting the plain edges; read edges doubled and drawn in their colour;
  // inhibitor, equal, reset and modifier edges left out.
  for (const wxString& l_sClass : {KR_DS_EDGE, KR_DS_INHIBITOR_EDGE, KR_DS_READ_EDGE, KR_DS_EQUAL_EDGE,
                                   KR_DS_RESET_EDGE})
    l_cTable.m_vEdges.push_back({l_sClass, KR_DS_EDGE, Count::kOwn, true});
  l_cTable.m_bOtherEdges = false;
  l_cTable.m_vTransitionLeftOut = {wxT("DelayList"), wxT("PeriodicList"), wxT("FunctionList")};
  // The doubled class is given by its source name, as all edges are written as KR_DS_EDGE. It
  // needs its rule in m_vEdges too, because classes without one are dropped.
  l_cTable.m_sDoubled = KR_DS_READ_EDGE;
  SetTable(l_cTable);
  m_vPlaceLeftOut = {wxT("Fixed")};
  // The palette is looked up by the source class as well, which is what still tells the joined
  // edges apart once they share a name.
  m_mPalette = JoinedEdgeColours();
}

KR_ExportColExtPT2ColPN::KR_ExportColExtPT2ColPN()
    : KR_ExportColConversion(KR_DS_COLEPN_CLASS, KR_DS_COLPN_CLASS, Markings::kKept,
                             {wxT("Export to Colored Petri Net"),
                              wxT("Export an Colored Extended Petri Net into Colored Petri Net Format"),
                              wxT("colpn"), wxT("Colored Petri Net Files")}) {
  Table l_cTable;
  // Plain and read edges in elements of their own named "Edge", read edges doubled and marked;
  // the other kinds left out.
  Rename(&l_cTable.m_vEdges, {KR_DS_EDGE, KR_DS_READ_EDGE, KR_DS_INHIBITOR_EDGE, KR_DS_RESET_EDGE, KR_DS_EQUAL_EDGE},
         KR_DS_EDGE);
  // No node rules are given and m_bOtherNodes is not cleared, so nodes need no listing here.
  // "Fixed" is dropped through the table itself and not through m_vPlaceLeftOut.
  l_cTable.m_vLeftOut = {wxT("Fixed")};
  l_cTable.m_sDoubled = KR_DS_READ_EDGE;
  SetTable(l_cTable);
  m_mPalette = JoinedEdgeColours();
}

KR_ExportColHPN2ColPN::KR_ExportColHPN2ColPN()
    : KR_ExportColConversion(KR_DS_COLHPN_CLASS, KR_DS_COLPN_CLASS, Markings::kActiveSet,
                             {wxT("Export to Colored Petri Net"),
                              wxT("Export a Colored Hybrid Petri Net into Colored Petri Net Format"), wxT("colpn"),
                              wxT("Colored Petri Net Files")}) {
  Table l_cTable;
  // Continuous places join the discrete ones in one element. Their markings may not be whole
  // numbers, which is why WriteNode rounds them for a discrete target.
  Merge(&l_cTable.m_vNodes, {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE}, KR_DS_DISCRETE_PLACE, false);
  Merge(&l_cTable.m_vNodes, DiscreteTransitions(), KR_DS_DISCRETE_TRANS, true);
  Merge(&l_cTable.m_vNodes, {KR_DS_CONTINUOUS_TRANS}, KR_DS_DISCRETE_TRANS, true);
  Keep(&l_cTable.m_vNodes, {KR_DS_COARSE_PARAMETER, KR_DS_COARSE_PLACE, KR_DS_COARSE_TRANSITION, kComment});
  l_cTable.m_bOtherNodes = false;
  // Plain and read edges in elements of their own named "Edge", read edges doubled and marked;
  // the other kinds left out.
  Rename(&l_cTable.m_vEdges, {KR_DS_EDGE, KR_DS_INHIBITOR_EDGE, KR_DS_READ_EDGE, KR_DS_EQUAL_EDGE, KR_DS_RESET_EDGE},
         KR_DS_EDGE);
  l_cTable.m_bOtherEdges = false;
  l_cTable.m_vTransitionLeftOut = {wxT("DelayList"), wxT("PeriodicList"), wxT("FunctionList")};
  l_cTable.m_vLeftOut = {wxT("Fixed")};
  SetTable(l_cTable);
  // Reset and equal edges have the same colours as in JoinedEdgeColours; read and inhibitor edges
  // differ, so that function cannot stand in for this list.
  m_mPalette = {{KR_DS_READ_EDGE, wxT("255,100,255")},
                {KR_DS_INHIBITOR_EDGE, wxT("255,50,255")},
                {KR_DS_RESET_EDGE, wxT("255,0,255")},
                {KR_DS_EQUAL_EDGE, wxT("255,220,0")}};
}

// Into the coloured extended net: one place class and one transition class; modifier edges
// and parameters stay behind. No edge is marked or doubled.

KR_ExportColCPN2ColExtPT::KR_ExportColCPN2ColExtPT()
    : KR_ExportColConversion(KR_DS_COLCPN_CLASS, KR_DS_COLEPN_CLASS, Markings::kActiveSet,
                             {wxT("Export to Colored Extended Petri Net"),
                              wxT("Export a Colored Continuous Petri Net into Colored Extended Petri Net Format"),
                              wxT("colxpn"), wxT("Colored Extended Petri Net Files")}) {
  // m_bOtherNodes is not cleared, so coarse nodes and comments need no rule here, in contrast to
  // the place/transition target of the same source.
  Table l_cTable;
  Rename(&l_cTable.m_vNodes, {KR_DS_CONTINUOUS_PLACE}, KR_DS_DISCRETE_PLACE);
  l_cTable.m_vNodes.push_back({KR_DS_CONTINUOUS_TRANS, KR_DS_DISCRETE_TRANS, Count::kOwn, false, true});
  // Read and inhibitor edges exist in the target and keep their names, so this table sets neither
  // a doubled class nor a palette.
  Keep(&l_cTable.m_vEdges, {KR_DS_EDGE, KR_DS_INHIBITOR_EDGE, KR_DS_READ_EDGE});
  l_cTable.m_bOtherEdges = false;
  l_cTable.m_vTransitionLeftOut = {wxT("Reversible"), wxT("FunctionList")};
  SetTable(l_cTable);
}

// No table is set: the classes of the source exist in the target under the same names, and the
// marking table already has the layout of a single set.
KR_ExportColPT2ColExtPT::KR_ExportColPT2ColExtPT()
    : KR_ExportColConversion(KR_DS_COLPN_CLASS, KR_DS_COLEPN_CLASS, Markings::kKept,
                             {wxT("Export to Colored Extended Petri Net"),
                              wxT("Export an Colored Petri Net into Colored Extended Petri Net Format"),
                              wxT("colxpn"), wxT("Colored Extended Petri Net Files")}) {}

KR_ExportColStPN2ColExPN::KR_ExportColStPN2ColExPN()
    : KR_ExportColConversion(KR_DS_COLSPN_CLASS, KR_DS_COLEPN_CLASS, Markings::kActiveSet,
                             {wxT("Export to Colored Extended Petri Net"),
                              wxT("Export a Colored Stochastic Petri Net into Colored Extended PT Net Format"),
                              wxT("colxpn"), wxT("Colored Extended PT Net Files")}) {
  Table l_cTable;
  Keep(&l_cTable.m_vNodes, {KR_DS_DISCRETE_PLACE});
  Merge(&l_cTable.m_vNodes, DiscreteTransitions(), KR_DS_DISCRETE_TRANS, true);
  Keep(&l_cTable.m_vNodes, {KR_DS_COARSE_PLACE, KR_DS_COARSE_TRANSITION, kComment}, Count::kNone);
  l_cTable.m_bOtherNodes = false;
  // A single rule without a written name singles out the modifier edges. m_bOtherEdges is not
  // cleared, so the remaining edge classes need no rule. The hybrid source below works the other
  // way round: it lists what stays and drops the rest.
  l_cTable.m_vEdges = {{KR_DS_MODIFIER_EDGE, wxEmptyString}};
  l_cTable.m_vTransitionLeftOut = {wxT("DelayList"), wxT("PeriodicList"), wxT("FunctionList")};
  SetTable(l_cTable);
}

KR_ExportColHPN2ColEPN::KR_ExportColHPN2ColEPN()
    : KR_ExportColConversion(KR_DS_COLHPN_CLASS, KR_DS_COLEPN_CLASS, Markings::kActiveSet,
                             {wxT("Export to Colored Extended Petri Net"),
                              wxT("Export a Colored Hybrid Petri Net into Colored Extended Petri Net Format"),
                              wxT("colxpn"), wxT("Colored Extended Petri Net Files")}) {
  Table l_cTable;
  Merge(&l_cTable.m_vNodes, {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE}, KR_DS_DISCRETE_PLACE, false);
  Merge(&l_cTable.m_vNodes, DiscreteTransitions(), KR_DS_DISCRETE_TRANS, true);
  Merge(&l_cTable.m_vNodes, {KR_DS_CONTINUOUS_TRANS}, KR_DS_DISCRETE_TRANS, true);
  Keep(&l_cTable.m_vNodes, {KR_DS_COARSE_PARAMETER, KR_DS_COARSE_PLACE, KR_DS_COARSE_TRANSITION, kComment});
  l_cTable.m_bOtherNodes = false;
  // Every edge class that an extended net knows is listed, because the cleared m_bOtherEdges drops
  // whatever is missing from this list, modifier edges among them.
  Keep(&l_cTable.m_vEdges, {KR_DS_EDGE, KR_DS_READ_EDGE, KR_DS_INHIBITOR_EDGE, KR_DS_RESET_EDGE, KR_DS_EQUAL_EDGE});
  l_cTable.m_bOtherEdges = false;
  l_cTable.m_vTransitionLeftOut = {wxT("DelayList"), wxT("PeriodicList"), wxT("FunctionList")};
  SetTable(l_cTable);
}

// Into the coloured stochastic net: no attribute value is rewritten; a transition without
// rate functions gets the target's default ones when the file is opened.

KR_ExportColPT2ColStPN::KR_ExportColPT2ColStPN()
    : KR_ExportColConversion(KR_DS_COLPN_CLASS, KR_DS_COLSPN_CLASS, Markings::kMainSet,
                             {wxT("Export to Colored Stochastic Petri Net"),
                              wxT("Export an Colored Petri Net into Colored Stochastic Petri Net Format"),
                              wxT("colspn"), wxT("Colored Stochastic Petri Net Files")}) {}

// As with the place/transition source, no class needs a rule. The single marking set becomes the
// main one: a row red/2 keeps both cells, now under "Main: Color(s)" and "Main: Marking".
KR_ExportColExtPT2ColStPN::KR_ExportColExtPT2ColStPN()
    : KR_ExportColConversion(KR_DS_COLEPN_CLASS, KR_DS_COLSPN_CLASS, Markings::kMainSet,
                             {wxT("Export to Colored Stochastic Petri Net"),
                              wxT("Export an Colored Extended Petri Net into Colored Stochastic Petri Net Format"),
                              wxT("colspn"), wxT("Colored Stochastic Petri Net Files")}) {}

KR_ExportColCPN2ColSPN::KR_ExportColCPN2ColSPN()
    : KR_ExportColConversion(KR_DS_COLCPN_CLASS, KR_DS_COLSPN_CLASS, Markings::kKept,
                             {wxT("Export to Colored Stochastic Petri Net"),
                              wxT("Export a Colored Continuous Petri Net into Colored Stochastic Petri Net Format"),
                              wxT("colspn"), wxT("Colored Stochastic Petri Net Files")}) {
  // Source and target both hold several marking sets, so kKept carries over the whole table and
  // not just the set in use.
  Table l_cTable;
  Rename(&l_cTable.m_vNodes, {KR_DS_CONTINUOUS_PLACE}, KR_DS_DISCRETE_PLACE);
  l_cTable.m_vNodes.push_back({KR_DS_CONTINUOUS_TRANS, KR_DS_STOCHASTIC_TRANS, Count::kOwn, false, true});
  Keep(&l_cTable.m_vNodes,
       {KR_DS_PARAM, KR_DS_COARSE_PLACE, KR_DS_COARSE_TRANSITION, KR_DS_COARSE_PARAMETER, kComment});
  l_cTable.m_bOtherNodes = false;
  // Only "Reversible" is dropped. The rate functions stay, as stochastic transitions have them
  // too.
  l_cTable.m_vTransitionLeftOut = {wxT("Reversible")};
  SetTable(l_cTable);
}

KR_ExportColHPN2ColSPN::KR_ExportColHPN2ColSPN()
    : KR_ExportColConversion(KR_DS_COLHPN_CLASS, KR_DS_COLSPN_CLASS, Markings::kKept,
                             {wxT("Export to Colored Stochastic Petri Net"),
                              wxT("Export a Colored Hybrid Petri Net into Colored Stochastic Petri Net Format"),
                              wxT("colspn"), wxT("Colored Stochastic Petri Net Files")}) {
  Table l_cTable;
  Merge(&l_cTable.m_vNodes, {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE}, KR_DS_DISCRETE_PLACE, false);
  // Four stochastic and three continuous transitions give one element that counts seven. The
  // immediate, deterministic and scheduled ones are only kept, each class in an element of its
  // own.
  Merge(&l_cTable.m_vNodes, {KR_DS_STOCHASTIC_TRANS, KR_DS_CONTINUOUS_TRANS}, KR_DS_STOCHASTIC_TRANS, false);
  Keep(&l_cTable.m_vNodes, {KR_DS_IMMEDIATE_TRANS, KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS, KR_DS_PARAM,
                            KR_DS_COARSE_PARAMETER, KR_DS_COARSE_PLACE, KR_DS_COARSE_TRANSITION, kComment});
  l_cTable.m_bOtherNodes = false;
  SetTable(l_cTable);
}

// Into the coloured continuous net: places and transitions of every kind become continuous;
// equal and reset edges, which it lacks, are left out.

KR_ExportColPT2ColCPN::KR_ExportColPT2ColCPN()
    : KR_ExportColConversion(KR_DS_COLPN_CLASS, KR_DS_COLCPN_CLASS, Markings::kMainSet,
                             {wxT("Export to Colored Continuous Petri Net"),
                              wxT("Export a Colored Petri Net into Colored Continuous Petri Net Format"),
                              wxT("colcpn"), wxT("Colored Continuous Petri Net Files")}) {
  SetTable(IntoContinuousFromDiscrete());
}

KR_ExportColExtPT2ColCPN::KR_ExportColExtPT2ColCPN()
    : KR_ExportColConversion(KR_DS_COLEPN_CLASS, KR_DS_COLCPN_CLASS, Markings::kMainSet,
                             {wxT("Export to Colored Continuous Petri Net"),
                              wxT("Export a Colored Extended Petri Net into Colored Continuous Petri Net Format"),
                              wxT("colcpn"), wxT("Colored Continuous Petri Net Files")}) {
  // An extended net can hold equal and reset edges. They have no rule in this shared table, so
  // they do not reach the file.
  SetTable(IntoContinuousFromDiscrete());
}

KR_ExportColSPN2ColCPN::KR_ExportColSPN2ColCPN()
    : KR_ExportColConversion(KR_DS_COLSPN_CLASS, KR_DS_COLCPN_CLASS, Markings::kKept,
                             {wxT("Export to Colored Continuous Petri Net"),
                              wxT("Export a Colored Stochastic Petri Net into Colored Continuous Petri Net Format"),
                              wxT("colcpn"), wxT("Colored Continuous Petri Net Files")}) {
  // With false the places are only renamed and no rule for continuous transitions is added, as a
  // stochastic net has neither continuous places nor continuous transitions.
  SetTable(IntoContinuousFromSimulated(false));
}

KR_ExportColHPN2ColCPN::KR_ExportColHPN2ColCPN()
    : KR_ExportColConversion(KR_DS_COLHPN_CLASS, KR_DS_COLCPN_CLASS, Markings::kKept,
                             {wxT("Export to Colored Continuous Petri Net"),
                              wxT("Export a Colored Hybrid Petri Net into Colored Continuous Petri Net Format"),
                              wxT("colcpn"), wxT("Colored Continuous Petri Net Files")}) {
  // With true both place classes are merged and the continuous transitions join the other kinds,
  // so the file has one element for places and one for transitions.
  SetTable(IntoContinuousFromSimulated(true));
}

// Into the coloured hybrid net, which holds every class of the others: nothing is renamed,
// only the classes the source alone knows stay behind.

KR_ExportColSPN2ColHPN::KR_ExportColSPN2ColHPN()
    : KR_ExportColConversion(KR_DS_COLSPN_CLASS, KR_DS_COLHPN_CLASS, Markings::kKept,
                             {wxT("Export to Colored  Hybrid Petri Net"),
                              wxT("Export a Colored Stochastic Petri Net into Colored Hybrid Petri Net Format"),
                              wxT("colhpn"), wxT("Colored Hybrid Petri Net Files")}) {
  Table l_cTable;
  Keep(&l_cTable.m_vNodes, {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE, KR_DS_STOCHASTIC_TRANS,
                            KR_DS_CONTINUOUS_TRANS, KR_DS_IMMEDIATE_TRANS, KR_DS_DETERMINISTIC_TRANS,
                            KR_DS_SCHEDULED_TRANS, KR_DS_PARAM, KR_DS_COARSE_PARAMETER, KR_DS_COARSE_PLACE,
                            KR_DS_COARSE_TRANSITION, kComment});
  // Node classes missing from the list above are dropped. Edges have no rules and keep the default
  // handling.
  l_cTable.m_bOtherNodes = false;
  SetTable(l_cTable);
}

// No table is needed, since the hybrid net has the classes of the continuous one under the same
// names. Marking tables go over with all their sets.
KR_ExportColCPN2ColHPN::KR_ExportColCPN2ColHPN()
    : KR_ExportColConversion(KR_DS_COLCPN_CLASS, KR_DS_COLHPN_CLASS, Markings::kKept,
                             {wxT("Export to Colored  Hybrid Petri Net"),
                              wxT("Export a Colored Continuous Petri Net into Colored Hybrid Petri Net Format"),
                              wxT("colhpn"), wxT("Colored Hybrid Petri Net Files")}) {}

KR_ExportColEPN2ColHPN::KR_ExportColEPN2ColHPN()
    : KR_ExportColConversion(KR_DS_COLEPN_CLASS, KR_DS_COLHPN_CLASS, Markings::kMainSet,
                             {wxT("Export to Colored  Hybrid Petri Net"),
                              wxT("Export a Colored Extended Petri Net into Colored Hybrid Petri Net Format"),
                              wxT("colhpn"), wxT("Colored Hybrid Petri Net Files")}) {
  // The extended source has one marking set while a hybrid net names its sets, hence kMainSet. The
  // table filters nodes only, so the extended kinds of edge need no rule.
  SetTable(PlacesAndTransitionsOnly());
}

KR_ExportColPN2ColHPN::KR_ExportColPN2ColHPN()
    : KR_ExportColConversion(KR_DS_COLPN_CLASS, KR_DS_COLHPN_CLASS, Markings::kMainSet,
                             {wxT("Export to Colored Hybrid Petri Net"),
                              wxT("Export a Colored Petri Net into Colored Hybrid Petri Net Format"), wxT("colhpn"),
                              wxT("Colored Hybrid Petri Net Files")}) {
  // Shares its table with the extended source above, so a change in PlacesAndTransitionsOnly
  // affects both exports.
  SetTable(PlacesAndTransitionsOnly());
}
