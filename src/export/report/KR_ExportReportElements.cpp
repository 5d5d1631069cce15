// The report's "Graph Elements" section: one file per chosen class with one long table of its
// chosen elements, built on the report's table frame. Node rows are link targets, edge rows
// link to them, comments link to their hierarchy level and images show a thumbnail.
#include <wx/checklst.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/rearrangectrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "export/report/KR_ExportReport.h"
#include "export/report/KR_ReportTable.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_gr/KR_Graphic.h"

namespace {

// Shared by Plan, which gives the item no column, and WriteNodeTable, which sorts its rows when
// the item is checked. It must match the text in the item list exactly.
const wxChar* const kOrder = wxT("Order Lexicographically");

// The iterator is dereferenced inside the loop alone, that is, once CheckedPositions has returned
// a position for this class.
wxArrayString CheckedItems(const std::map<int, wxCheckListBox*>& p_rLists, int p_nClass) {
  wxArrayString l_as;
  auto l_it = p_rLists.find(p_nClass);
  for (unsigned l_n : KR_ExportReport::CheckedPositions(p_rLists, p_nClass)) l_as.Add(l_it->second->GetString(l_n));
  return l_as;
}

// The result is more than a caption: WriteGraphClass derives the file name from it, and
// WriteMetadataTable recognises its special classes by comparing it with "Comments" and "Images".
// "Comment" becomes "Comments" and "Boundary" becomes "Boundaries".
wxString Plural(const wxString& p_sName) {
  if (p_sName.EndsWith(wxT("y"))) return p_sName.Left(p_sName.length() - 1) + wxT("ies");
  return p_sName + wxT("s");
}

// The chosen elements: (label, element) by their position in the class's element list, so that
// elements sharing a label each keep their own row.
template <class ELEMENT, class LIST>
std::vector<std::pair<wxString, ELEMENT*>> Chosen(LIST* p_plElements, wxCheckListBox* p_pcList,
                                                  const std::vector<unsigned>& p_vPositions) {
  // Copying the list into a vector gives access by position; a position beyond the last element is
  // then skipped.
  std::vector<ELEMENT*> l_vAll(p_plElements->begin(), p_plElements->end());
  std::vector<std::pair<wxString, ELEMENT*>> l_v;
  for (unsigned l_n : p_vPositions)
    if (l_n < l_vAll.size()) l_v.emplace_back(p_pcList->GetString(l_n), l_vAll[l_n]);
  return l_v;
}

// The table attribute among the attributes, or null.
KR_DS_ColListAttribute* AsTable(KR_DS_Attribute* p_pcAttr) { return dynamic_cast<KR_DS_ColListAttribute*>(p_pcAttr); }

wxString Escaped(const wxString& p_sValue) { return KR_ExportReport::EditStringforLatex(p_sValue, false); }

// What one chosen item gives to a table: its kind and how many columns.
enum class Kind { None, Name, Logic, Table, ActiveRow, Value, ColouredMarking, CrossRefs, NetNumber, NetReference, ImageReference, Empty };
// Plan makes one of these per chosen item and CellsOf reads them back for each element. m_nCount
// is the number of table columns the item takes: 0 for the order switch, the number of titles for
// table attributes, otherwise 1.
struct Column {
  wxString m_sItem;
  wxString m_sAttribute;
  Kind m_eKind;
  size_t m_nCount;
};

}  // namespace

// Writes the section's opening text, then lets WriteGraphClass produce a file for each checked
// class and commit it into this section's stream.
bool KR_ExportReport::WriteGraphElements() {
  const wxString l_sFile = wxT("GraphElements.tex");
  KR_AtomicFile::Session l_cSession;
  if (!OpenSection(l_sFile, l_cSession)) return false;
  FILE* l_pcOut = l_cSession.GetStream();
  KR_ReportPut(l_pcOut, wxT("\\newpage\n\\section{Graph Elements}\n"
                            "This section contains information related to graph elements specific to the net.\n"));
  bool l_bOk = true;
  // Once a class has failed, the remaining ones are passed over without being opened, and l_bOk
  // stays false for the return value.
  for (int l_nClass : CheckedClasses(m_pcGraphClassList))
    if (l_bOk) l_bOk = WriteGraphClass(l_nClass, l_pcOut);
  // After a class file failed, the classes written so far stay, but the section is not included.
  return CommitSection(l_sFile, l_cSession, l_bOk ? m_pcFile : nullptr) && l_bOk;
}

// The displayed name decides which table is written. Node classes are tried first, then edge
// classes, then metadata classes; a name found in none of them leaves an empty centre block.
bool KR_ExportReport::WriteGraphClass(int p_nClass, FILE* p_pcSection) {
  // An index without a name counts as success, so it is skipped and the remaining classes are
  // still written.
  if (p_nClass < 0 || size_t(p_nClass) >= m_asGraphClassNames.size()) return true;
  const wxString l_sName = m_asGraphClassNames[p_nClass];
  const wxString l_sPlural = Plural(l_sName);
  const wxString l_sFile = FileStem(l_sPlural) + wxT(".tex");
  KR_AtomicFile::Session l_cSession;
  if (!OpenSection(l_sFile, l_cSession)) return false;
  FILE* l_pcOut = l_cSession.GetStream();
  KR_ReportPut(l_pcOut, wxT("\\subsection{") + Escaped(l_sPlural) + wxT("}\n\\begin{center}\n"));
  const wxArrayString l_asItems = CheckedItems(m_mGraphItemList, p_nClass);
  if (m_pcGraph->GetNodeclassByDisplayedName(l_sName))
    WriteNodeTable(p_nClass, l_asItems, l_pcOut);
  else if (m_pcGraph->GetEdgeclassByDisplayedName(l_sName))
    WriteEdgeTable(p_nClass, l_asItems, l_pcOut);
  else if (m_pcGraph->GetMetadataclassByDisplayedName(l_sName))
    WriteMetadataTable(p_nClass, l_asItems, l_pcOut);
  KR_ReportPut(l_pcOut, wxT("\\end{center}\n"));
  return CommitSection(l_sFile, l_cSession, p_pcSection);
}

namespace {

// The declarations, read once per table, for its coloured markings.
struct MarkingReader {
  // Created by ColouredTotal at the first coloured place, so tables without one never start the
  // checker.
  std::unique_ptr<KR_CPN_SyntaxChecking> m_pcChecker;
  // Keeps the outcome of Initialize. When it failed, later places go straight to their "Marking"
  // text and the declarations are not read again.
  bool m_bReady = false;
};

// The tokens of a coloured place in its first marking set, or its "Marking" as it is where the
// marking cannot be computed (the check logs why).
wxString ColouredTotal(MarkingReader& p_rReader, KR_DS_Node* p_pcPlace) {
  // The pointer doubles as the mark that initialising was tried, whether or not it succeeded. The
  // graph comes from the first place asked about and serves all later calls with this reader.
  if (!p_rReader.m_pcChecker) {
    p_rReader.m_pcChecker = std::make_unique<KR_CPN_SyntaxChecking>();
    KR_ElementClass* l_pcClass = p_pcPlace->GetClassObject();
    p_rReader.m_pcChecker->SetGraph(l_pcClass ? l_pcClass->GetParentGraph() : nullptr);
    p_rReader.m_bReady = p_rReader.m_pcChecker->Initialize();
  }
  wxString l_sTotal;
  // A computed total is returned as PlaceTotal wrote it, whereas the fallback text below passes
  // through Escaped. A place without a "Marking" attribute gives an empty cell.
  if (p_rReader.m_bReady && p_rReader.m_pcChecker->PlaceTotal(p_pcPlace, &l_sTotal)) return l_sTotal;
  KR_DS_Attribute* l_pcMarking = p_pcPlace->GetAttribute(wxT("Marking"));
  return l_pcMarking ? Escaped(l_pcMarking->GetValueString()) : wxString();
}

}  // namespace

// The map is keyed by the number written in decimal, so net 3 is looked up as "3". An unknown net
// gives an empty string.
wxString KR_ExportReport::LevelOfNet(unsigned p_nNet) const {
  auto l_it = m_mLevelByNetnumber.find(wxString::Format(wxT("%u"), p_nNet));
  return l_it == m_mLevelByNetnumber.end() ? wxString() : l_it->second;
}

// The section writers create their tables here so that the line width follows the chosen paper
// size and orientation. Without m_pcChoices the table keeps the width it was constructed with.
KR_ReportTable KR_ExportReport::Table(const wxString& p_sCaption, const wxString& p_sSpecStart) const {
  KR_ReportTable l_cTable(p_sCaption, p_sSpecStart);
  if (m_pcChoices) l_cTable.SetLineWidth(KR_ReportTable::LineWidth(m_pcChoices->GetPaperSize(), m_pcChoices->GetLandscape()));
  return l_cTable;
}

// The level name is used twice with different treatment: as a label it goes through
// EditStringforCrossRef, as visible text through Escaped. The label form has to equal the one set
// at the level itself, or the link finds no target.
wxString KR_ExportReport::LevelLink(const wxString& p_sLevel) {
  return wxT("\\hyperref[") + EditStringforCrossRef(p_sLevel) + wxT("]{") + Escaped(p_sLevel) + wxT("}");
}

namespace {

// The columns of the chosen items on the element that decides the layout; p_bMetadata makes
// table attributes give one column per column of their active row.
std::vector<Column> Plan(const wxArrayString& p_asItems, KR_Data* p_pcLayout,
                         const std::map<wxString, wxString>& p_mAttributes, bool p_bMetadata,
                         KR_ReportTable& p_rTable) {
  // Two results must stay in step: the columns added to p_rTable and the plan returned. Both
  // follow the order of the chosen items, and CellsOf depends on this when it lines up its cells.
  std::vector<Column> l_vPlan;
  for (const wxString& l_sItem : p_asItems) {
    auto l_it = p_mAttributes.find(l_sItem);
    Column l_c{l_sItem, l_it == p_mAttributes.end() ? l_sItem : l_it->second, Kind::Value, 1};
    // The attribute is looked for first, so the option names tested further down, such as "Net
    // number", count only when the layout element has no attribute of that name. Without a layout
    // element, no item finds an attribute.
    KR_DS_Attribute* l_pcAttr = p_pcLayout ? p_pcLayout->GetAttribute(l_c.m_sAttribute) : nullptr;
    KR_ReportTable::Width l_eWidth = KR_ReportTable::Wide;
    wxString l_sTitle = KR_ReportTable::Title(l_sItem);
    if (l_sItem == kOrder) {
      // The item stays in the plan but takes no column, and CellsOf gives it no cell.
      l_c.m_eKind = Kind::None;
      l_c.m_nCount = 0;
    } else if (KR_DS_ColListAttribute* l_pcTable = AsTable(l_pcAttr)) {
      const std::vector<wxString> l_vTitles =
          p_bMetadata ? KR_ReportTable::ActiveRowTitles(l_pcTable) : KR_ReportTable::TableTitles(l_pcTable);
      l_c.m_eKind = p_bMetadata ? Kind::ActiveRow : Kind::Table;
      // The width of a table item is fixed by the layout element. CellsOf later asks for this many
      // cells from every element, whatever size its own table has.
      l_c.m_nCount = l_vTitles.size();
      for (const wxString& l_sTableTitle : l_vTitles) p_rTable.AddColumn(KR_ReportTable::Wide, l_sTableTitle);
    } else if (l_pcAttr) {
      // Metadata rows keep the plain value, since this kind also writes a link target into the
      // cell.
      if (l_sItem == wxT("Name") && !p_bMetadata) l_c.m_eKind = Kind::Name;
      if (l_sItem == wxT("Logic")) {
        l_c.m_eKind = Kind::Logic;
        l_sTitle = wxT("\\hspace{0pt}LOG.");
      } else if (l_sItem == wxT("Marking")) {
        l_sTitle = wxT("\\hspace{0pt}MAR.");
        // A coloured place keeps its tokens in its marking sets; its "Marking" is only what the
        // canvas last showed.
        if (!p_bMetadata && p_pcLayout->GetAttribute(KR_DS_CPN_MARKINGLIST)) l_c.m_eKind = Kind::ColouredMarking;
      } else if (l_sItem == wxT("Multiplicity")) {
        l_sTitle = wxT("\\hspace{0pt}MUL.");
      }
    } else if (l_sItem == wxT("Cross Refs.")) {
      // From here on the items have no attribute behind them. Their cells come from the function
      // the caller hands to CellsOf.
      l_c.m_eKind = Kind::CrossRefs;
    } else if (l_sItem == wxT("Net number")) {
      l_c.m_eKind = Kind::NetNumber;
      l_sTitle = wxT("\\hspace{0pt}NET.");
    } else if (l_sItem == wxT("Net reference")) {
      l_c.m_eKind = Kind::NetReference;
    } else if (l_sItem == wxT("Image reference")) {
      l_c.m_eKind = Kind::ImageReference;
    } else {
      // An unknown item, or one whose attribute the layout element lacks, keeps its titled column.
      l_c.m_eKind = Kind::Empty;
    }
    // Table items have already added their columns above and the order switch has none. The
    // remaining kinds add exactly one here, matching their m_nCount of 1.
    if (l_c.m_eKind != Kind::None && l_c.m_eKind != Kind::Table && l_c.m_eKind != Kind::ActiveRow) {
      // The narrow width depends on the item's text and not on its kind, so "Marking" is narrow
      // for plain and coloured places alike.
      for (const wxChar* l_pchNarrow :
           {wxT("ID"), wxT("Logic"), wxT("Marking"), wxT("Net number"), wxT("Multiplicity")})
        if (l_sItem == l_pchNarrow) l_eWidth = KR_ReportTable::Narrow;
      p_rTable.AddColumn(l_eWidth, l_sTitle);
    }
    l_vPlan.push_back(l_c);
  }
  return l_vPlan;
}

// The cells of one element by the plan of its table; p_fOption gives the cells of the option
// items.
std::vector<wxString> CellsOf(const std::vector<Column>& p_vPlan, KR_Data* p_pcElement,
                                     const std::function<wxString(const Column&)>& p_fOption) {
  // The cells are appended in plan order, which is also the column order.
  std::vector<wxString> l_vCells;
  for (const Column& l_c : p_vPlan) {
    // The attribute is read again from each element because the plan holds names alone. An element
    // without it gives null, and the branches below turn that into a cell or pass it on.
    KR_DS_Attribute* l_pcAttr = p_pcElement ? p_pcElement->GetAttribute(l_c.m_sAttribute) : nullptr;
    switch (l_c.m_eKind) {
      case Kind::None: break;
      case Kind::Table:
      case Kind::ActiveRow: {
        // The count planned from the layout element is passed along, so that an element with a
        // missing or differently sized table can still fit the columns.
        const std::vector<wxString> l_v = l_c.m_eKind == Kind::Table
                                              ? KR_ReportTable::TableCells(AsTable(l_pcAttr), l_c.m_nCount)
                                              : KR_ReportTable::ActiveRowCells(AsTable(l_pcAttr), l_c.m_nCount);
        l_vCells.insert(l_vCells.end(), l_v.begin(), l_v.end());
        break;
      }
      case Kind::Name: {
        wxString l_sName = l_pcAttr ? l_pcAttr->GetValueString() : wxString();
        // An empty name is replaced by the value of the element's first attribute of the name
        // type. This kind needs a non-null element, as does the label below.
        if (l_sName.empty())
          if (KR_DS_Attribute* l_pcFirst = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME))
            l_sName = l_pcFirst->GetValueString();
        // The link target is written with NodeLabel, and WriteEdgeTable builds its links with the
        // same function. Changing the label on one side alone would break the links from edge rows
        // to node rows.
        l_vCells.push_back(Escaped(l_sName) + wxT(" \\linkto{") + KR_ExportReport::NodeLabel(p_pcElement) + wxT("}"));
        break;
      }
      case Kind::Logic:
        // Exactly "0" gives the cross. A missing attribute or another value, an empty one
        // included, gives the tick.
        l_vCells.push_back(l_pcAttr && l_pcAttr->GetValueString() == wxT("0") ? wxT("\\xmark") : wxT("\\cmark"));
        break;
      case Kind::Value: l_vCells.push_back(l_pcAttr ? Escaped(l_pcAttr->GetValueString()) : wxString()); break;
      // Takes in the kinds without a case of their own: coloured markings, cross references, net
      // numbers, net and image references, and empty items. The caller's function must return a
      // string for each, if only an empty one.
      default: l_vCells.push_back(p_fOption(l_c)); break;
    }
  }
  return l_vCells;
}

}  // namespace

// Collects the checked nodes, plans the columns on the first of them, sorts if asked and then
// writes one row per node. The class pointer is used unchecked because WriteGraphClass has just
// found the same name.
void KR_ExportReport::WriteNodeTable(int p_nClass, const wxArrayString& p_asItems, FILE* p_pcOut) {
  const wxString l_sName = m_asGraphClassNames[p_nClass];
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclassByDisplayedName(l_sName);
  auto l_itList = m_mGraphElementList.find(p_nClass);
  std::vector<std::pair<wxString, KR_DS_Node*>> l_vRows;
  if (l_itList != m_mGraphElementList.end())
    l_vRows = Chosen<KR_DS_Node>(l_pcClass->GetElements(), l_itList->second, CheckedPositions(m_mGraphElementList, p_nClass));
  // This has to come before the plan, which takes the front of l_vRows.
  if (p_asItems.empty() || l_vRows.empty()) {
    KR_ReportPut(p_pcOut, KR_ReportTable::kNoElements);
    return;
  }
  KR_LOGMESSAGE_(wxString::Format(wxT("nodeclass found: %s->%u"), l_sName, unsigned(l_vRows.size())));
  KR_ReportTable l_cTable = Table(Plural(l_sName));
  // Planned before the sort, so the first checked node in class order sets the layout. The
  // subscript adds an empty map for a class without one, and items then serve as their own
  // attribute names.
  const std::vector<Column> l_vPlan = Plan(p_asItems, l_vRows.front().second, m_mGraphItemAttribute[l_sName], false, l_cTable);
  if (p_asItems.Index(kOrder) != wxNOT_FOUND)
    std::stable_sort(l_vRows.begin(), l_vRows.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
  // Lives as long as the table and is captured by reference, so all rows share one checker.
  MarkingReader l_cMarkings;
  for (const auto& l_rRow : l_vRows) {
    KR_DS_Node* l_pcNode = l_rRow.second;
    KR_LOGMESSAGE_(l_rRow.first);
    l_cTable.AddRow(CellsOf(l_vPlan, l_pcNode, [this, l_pcNode, &l_cMarkings](const Column& p_c) -> wxString {
      if (p_c.m_eKind == Kind::NetNumber) return wxString::Format(wxT("%u"), l_pcNode->GetNetnumber());
      if (p_c.m_eKind == Kind::ColouredMarking) return ColouredTotal(l_cMarkings, l_pcNode);
      if (p_c.m_eKind != Kind::CrossRefs) return wxString();
      // Every subnet in which the node is drawn, in ascending order.
      std::set<unsigned> l_setNets;
      // The set removes repeats and sorts: graphics in the nets 3, 1, 3 give links to the levels
      // of nets 1 and 3.
      for (KR_Graphic* l_pcGraphic : *l_pcNode->GetGraphics()) l_setNets.insert(l_pcGraphic->GetNetnumber());
      wxString l_sCell;
      // An empty cell marks the first link, which therefore gets no line break before it. This
      // works because LevelLink returns at least its markup, even for an empty level name.
      for (unsigned l_nNet : l_setNets) l_sCell << (l_sCell.empty() ? wxT("") : wxT(" \\linebreak\n")) << LevelLink(LevelOfNet(l_nNet));
      return l_sCell;
    }));
  }
  l_cTable.Write(p_pcOut);
}

// Edges are kept in two lists by direction, index 0 for place to transition and index 1 for
// transition to place. Each list is sorted by itself, then both go into one table, one after the
// other.
void KR_ExportReport::WriteEdgeTable(int p_nClass, const wxArrayString& p_asItems, FILE* p_pcOut) {
  const wxString l_sName = m_asGraphClassNames[p_nClass];
  KR_LOGMESSAGE_(wxT("Edgeclass found: ") + l_sName);
  struct Row {
    wxString m_sSource, m_sTarget;
    KR_DS_Edge* m_pcEdge;
  };
  std::vector<Row> l_avLists[2];
  // Cleared first because these are members: a class without an entry in the maps would otherwise
  // show the ends of the class written before it.
  m_vPlaceToTransition.clear();
  m_vTransitionToPlace.clear();
  auto l_itEnds = m_mEdgeEnds.find(l_sName);
  auto l_itEdges = m_mEdgeElements.find(l_sName);
  if (l_itEnds != m_mEdgeEnds.end() && l_itEdges != m_mEdgeElements.end()) {
    m_vPlaceToTransition = l_itEnds->second.first;
    m_vTransitionToPlace = l_itEnds->second.second;
    // The names of the ends and the edges are parallel lists matched by index. Stopping at the
    // shorter one keeps each row complete.
    for (size_t l_n = 0; l_n < m_vPlaceToTransition.size() && l_n < l_itEdges->second.first.size(); ++l_n)
      l_avLists[0].push_back({m_vPlaceToTransition[l_n].first, m_vPlaceToTransition[l_n].second, l_itEdges->second.first[l_n]});
    for (size_t l_n = 0; l_n < m_vTransitionToPlace.size() && l_n < l_itEdges->second.second.size(); ++l_n)
      l_avLists[1].push_back({m_vTransitionToPlace[l_n].first, m_vTransitionToPlace[l_n].second, l_itEdges->second.second[l_n]});
  }
  // An edge's row always names its two ends, so a class whose items are all unchecked (a reset
  // arc offers only its comment, unchecked at first) still lists every edge.
  if (l_avLists[0].empty() && l_avLists[1].empty()) {
    KR_ReportPut(p_pcOut, KR_ReportTable::kNoElements);
    return;
  }
  // By source, then target; or by target alone (stable, so edges into one node keep their order).
  auto l_itSource = m_mEdgeOrderBySource.find(p_nClass);
  // Sorting by source is the default: it applies when the class has no button, when the button is
  // null and when it is switched on.
  const bool l_bBySource = l_itSource == m_mEdgeOrderBySource.end() || !l_itSource->second || l_itSource->second->GetValue();
  for (std::vector<Row>& l_rList : l_avLists)
    std::stable_sort(l_rList.begin(), l_rList.end(), [l_bBySource](const Row& a, const Row& b) {
      if (!l_bBySource) return a.m_sTarget.compare(b.m_sTarget) < 0;
      // The edges p1 to t2, p2 to t1 and p1 to t1 come out by source as p1-t1, p1-t2, p2-t1. By
      // target alone they come out as p2-t1, p1-t1, p1-t2.
      const int l_n = a.m_sSource.compare(b.m_sSource);
      return l_n != 0 ? l_n < 0 : a.m_sTarget.compare(b.m_sTarget) < 0;
    });
  // At least one list is filled at this point, so front() is valid. Unlike in the node table, the
  // sort has already run, so the layout edge is the first one in sorted order.
  KR_DS_Edge* l_pcFirst = (l_avLists[0].empty() ? l_avLists[1] : l_avLists[0]).front().m_pcEdge;
  KR_ReportTable l_cTable = Table(Plural(l_sName));
  // These four columns must be added before Plan appends those of the items, since each row starts
  // with the four cells made by End.
  l_cTable.AddColumn(KR_ReportTable::Wide, wxT("NAME"));
  l_cTable.AddColumn(KR_ReportTable::Narrow, wxT("TYPE"));
  l_cTable.AddColumn(KR_ReportTable::Wide, wxT("NAME"));
  l_cTable.AddColumn(KR_ReportTable::Narrow, wxT("TYPE"));
  const std::vector<Column> l_vPlan = Plan(p_asItems, l_pcFirst, m_mGraphItemAttribute[l_sName], false, l_cTable);
  // The key columns and the two spans of the upper head both count the fixed columns, two for each
  // end. Adding or removing one means changing both, and End as well.
  l_cTable.SetKeyColumns(4);
  l_cTable.SetUpperHead(wxT("\\multicolumn{2}{|c|}{SOURCE} & \\multicolumn{2}{|c|}{TARGET} "));
  auto l_itGroup = m_mEdgeGroupPlaceToTransition.find(p_nClass);
  // The button changes the order of the two groups and drops neither; without a button, place to
  // transition comes first.
  const bool l_bPlacesFirst =
      l_itGroup == m_mEdgeGroupPlaceToTransition.end() || !l_itGroup->second || l_itGroup->second->GetValue();
  if (l_bPlacesFirst) KR_LOGMESSAGE_(wxT("Group By Place2Transition"));
  // Adds exactly two cells for one end of an edge, the linked name and the class abbreviation. It
  // also notes the abbreviation for the glossary, where emplace keeps the class name entered first
  // if the same abbreviation turns up again.
  auto End = [this](KR_Data* p_pcNode, const wxString& p_sName, std::vector<wxString>& p_rvCells) {
    KR_ElementClass* l_pcClass = p_pcNode ? p_pcNode->GetClassObject() : nullptr;
    const wxString l_sAbbreviation = l_pcClass ? l_pcClass->GetAbbreviation() : wxString();
    p_rvCells.push_back(wxT("\\hyperref[") + NodeLabel(p_pcNode) + wxT("]{") + Escaped(p_sName) + wxT("}"));
    p_rvCells.push_back(Escaped(l_sAbbreviation));
    if (p_pcNode && !l_sAbbreviation.empty()) m_mGlossary.emplace(l_sAbbreviation, p_pcNode->GetClassName());
  };
  for (int l_nList : {l_bPlacesFirst ? 0 : 1, l_bPlacesFirst ? 1 : 0}) {
    for (const Row& l_rRow : l_avLists[l_nList]) {
      std::vector<wxString> l_vCells;
      // Source goes before target to match the upper head.
      End(l_rRow.m_pcEdge->GetSource(), l_rRow.m_sSource, l_vCells);
      End(l_rRow.m_pcEdge->GetTarget(), l_rRow.m_sTarget, l_vCells);
      KR_LOGMESSAGE_(l_rRow.m_sSource + wxT("->") + l_rRow.m_sTarget);
      // Option items have no value for an edge, so their cells are empty strings that still fill
      // the column.
      const std::vector<wxString> l_vItems = CellsOf(l_vPlan, l_rRow.m_pcEdge, [](const Column&) { return wxString(); });
      l_vCells.insert(l_vCells.end(), l_vItems.begin(), l_vItems.end());
      l_cTable.AddRow(l_vCells);
    }
  }
  l_cTable.Write(p_pcOut);
}

// Rows appear in the order they are collected. The order switch does not sort here, although Plan
// still keeps it from getting a column.
void KR_ExportReport::WriteMetadataTable(int p_nClass, const wxArrayString& p_asItems, FILE* p_pcOut) {
  const wxString l_sName = m_asGraphClassNames[p_nClass];
  KR_LOGMESSAGE_(wxT("Metadataclass found: ") + l_sName);
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclassByDisplayedName(l_sName);
  const wxString l_sPlural = Plural(l_sName);
  const bool l_bComments = l_sPlural == wxT("Comments");
  std::vector<std::pair<wxString, KR_DS_Metadata*>> l_vRows;
  if (l_bComments) {
    // Every comment of the net; the page offers no element list for them.
    auto l_itLabels = m_mGraphElementNames.find(wxT("Comment"));
    size_t l_n = 0;
    for (KR_DS_Metadata* l_pcComment : *l_pcClass->GetElements()) {
      // Labels are matched to comments by position. Where the label list is missing or shorter,
      // the comment still gets its row, with an empty label.
      const bool l_bLabel = l_itLabels != m_mGraphElementNames.end() && l_n < l_itLabels->second.size();
      l_vRows.emplace_back(l_bLabel ? l_itLabels->second[l_n] : wxString(), l_pcComment);
      ++l_n;
    }
  } else {
    auto l_itList = m_mGraphElementList.find(p_nClass);
    if (l_itList != m_mGraphElementList.end())
      l_vRows = Chosen<KR_DS_Metadata>(l_pcClass->GetElements(), l_itList->second,
                                       CheckedPositions(m_mGraphElementList, p_nClass));
  }
  if (p_asItems.empty() || l_vRows.empty()) {
    KR_ReportPut(p_pcOut, KR_ReportTable::kNoElements);
    return;
  }
  KR_ReportTable l_cTable = Table(l_sPlural, l_bComments ? wxT("{ |") : wxT("{ | "));
  // The class's prototype sets the layout here, not the first chosen element. The true makes a
  // table attribute contribute the columns of its active row.
  const std::vector<Column> l_vPlan =
      Plan(p_asItems, l_pcClass->GetPrototype(), m_mGraphItemAttribute[l_sName], true, l_cTable);
  const bool l_bImages = l_sPlural == wxT("Images");
  unsigned l_nImage = 0;
  for (const auto& l_rRow : l_vRows) {
    KR_DS_Metadata* l_pcElement = l_rRow.second;
    if (!l_bComments) KR_LOGMESSAGE_(l_rRow.first);
    // The number goes up for each image row, even if its copy fails: when the second image cannot
    // be read, the third is still copied as number 3.
    const wxString l_sPath = l_bImages ? ImageCopy(l_pcElement, ++l_nImage) : wxString();
    // Set after at least one copy has succeeded and not reset here, so one readable image is
    // enough.
    if (!l_sPath.empty()) m_bFullSizeImages = true;
    l_cTable.AddRow(CellsOf(l_vPlan, l_pcElement, [this, l_pcElement, &l_sPath](const Column& p_c) -> wxString {
      if (p_c.m_eKind == Kind::NetReference) return LevelLink(LevelOfNet(l_pcElement->GetNetnumber()));
      // Without a copied file the cell stays empty, so the report does not refer to a picture that
      // is not in its folder.
      if (p_c.m_eKind == Kind::ImageReference && !l_sPath.empty())
        return wxT("\n\\linebreak \\ifx\\write\\realwrite\\thumbnailandappendix{") + Reference(l_sPath) +
               wxT("} \\fi \\medskip");
      return wxString();
    }));
  }
  l_cTable.Write(p_pcOut);
}

// Returns the name of the copy, or an empty string when there is no "Filename" value, the file is
// missing or copying fails. The caller reads the empty string as "no picture" and still writes the
// row.
wxString KR_ExportReport::ImageCopy(KR_DS_Metadata* p_pcImage, unsigned p_nImage) {
  KR_DS_Attribute* l_pcFile = p_pcImage->GetAttribute(wxT("Filename"));
  const wxString l_sSource = l_pcFile ? l_pcFile->GetValueString() : wxString();
  if (l_sSource.empty()) return wxEmptyString;
  // The compiler reads only files of the report's folder, so the image is copied beside the
  // report. Its name goes to the graphics package as it is: escaping it or dropping its blanks
  // would name another file.
  const wxString l_sCopy = wxString::Format(wxT("Image%u-"), p_nImage) + wxFileName(l_sSource).GetFullName();
  // The folder and the name are joined without a separator, so m_sOutputDir must already end in
  // one. A failure is logged as a warning and does not stop the report.
  if (!wxFileExists(l_sSource) || !wxCopyFile(l_sSource, m_sOutputDir + l_sCopy)) {
    KR_LOGWARNING_(wxT("The image ") + l_sSource + wxT(" cannot be read; the report shows no picture of it."));
    return wxEmptyString;
  }
  // The name goes back without its folder, because the report refers to the copy from within that
  // same folder.
  return l_sCopy;
}
