// The records the text exporters collect from a net: names made unique within a kind, the
// firing-rate texts of every transition kind, the refusal of a repeated id, and the clearing of
// every map.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "export/KR_ExportPT.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_TimePT.h"

namespace {

// A text exporter that writes nothing: it opens the records to the test.
class RecordingExport : public KR_ExportPT {
 public:
  // Stores the caller's pointer in the inherited m_graph, so the exporter works on that very graph
  // and not on a copy.
  explicit RecordingExport(KR_DS_Graph* p_pcGraph) { m_graph = p_pcGraph; }
  // The overrides from here to DoWrite hold fixed answers only: the tests call InitNodes and
  // ClearMaps directly and never go through a document or a file.
  bool AcceptsDoc(const KR_ExportContext&) override { return false; }
  bool Write(const KR_ExportContext&, const wxString&) override { return false; }
  wxString GetName() override { return wxT("records"); }
  wxString GetDescr() override { return wxString(); }
  wxString GetExtension() override { return wxT("txt"); }
  wxString GetFileDescr() override { return wxString(); }
  bool DoWrite() override { return true; }

  using KR_ExportPT::m_mContPlaceIds;
  using KR_ExportPT::m_mPlaceIds;
  using KR_ExportPT::m_mPlaceNames;
  using KR_ExportPT::m_mTransitionIds;
  using KR_ExportPT::m_mTransitionNames;
  using KR_ExportPT::m_mPlaceOutArcs;
  // Changes the source graph only. Records already collected stay in the maps, so call ClearMaps
  // first if the next InitNodes is to start afresh.
  void SetGraph(KR_DS_Graph* p_pcGraph) { m_graph = p_pcGraph; }
  // A filled arc map, so that clearing meets lists too.
  void AddArc(long p_nAt, long p_nFar) {
    // The reference is to the map's own slot: a key met for the first time holds a null pointer,
    // and the list made on the next line is thereby stored in the map. AddArc(1, 1) followed by
    // AddArc(1, 2) gives one list with two arcs under key 1.
    auto*& l_plList = m_mPlaceOutArcs[p_nAt];
    if (!l_plList) l_plList = new KR_DiscrArcList;
    // List and arc are both allocated here and handed over to the map; the test never deletes
    // them, as that is the work of ClearMaps or the exporter's end.
    l_plList->push_back(new KR_DiscrArc(p_nFar, 1, wxT("1"), nullptr));
  }
};

// Makes one node in the graph and overwrites its name and id, which lets a test set up clashes on
// purpose. The class name must be one the graph's net class has, because the result of the lookup
// is used at once.
KR_DS_Node* AddNode(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sName, long p_nId) {
  KR_DS_Node* l_pcNode = p_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  l_pcNode->GetAttribute(wxT("ID"))->SetValueString(wxString::Format(wxT("%ld"), p_nId), false);
  return l_pcNode;
}

// The cast is unchecked, so the name must be that of a column list attribute of this node.
KR_DS_ColListAttribute* Table(KR_DS_Node* p_pcNode, const wxString& p_sName) {
  return static_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_sName));
}

}  // namespace

// Ids and names are kept apart by kind: place 1 and transition 1 live side by side, while the two
// transition classes share one set of maps.
TEST(ExportRecords, ASecondPlaceOfOneNameIsRenamedOnceWithOneWarning) {
  KR_DS_EventSPN l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  AddNode(&l_cGraph, wxT("Place"), wxT("p"), 1);
  AddNode(&l_cGraph, wxT("Place"), wxT("p"), 2);
  // A place and a transition may share a name; a transition and an immediate one may not.
  AddNode(&l_cGraph, wxT("Transition"), wxT("p"), 1);
  // The id must differ from 1 here: immediate transitions go into the same id map as the plain
  // ones, and a repeated id would end the collection before any renaming could be seen.
  AddNode(&l_cGraph, wxT("Immediate Transition"), wxT("p"), 5);
  RecordingExport l_cExport(&l_cGraph);
  // Has to exist before InitNodes runs, since the warnings are logged during the collection.
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(l_cExport.InitNodes());
  ASSERT_EQ(2u, l_cExport.m_mPlaceIds.size());
  EXPECT_EQ(wxT("p"), l_cExport.m_mPlaceIds.at(1)->m_sName);
  // The new name is built from the kind, the id and the old name: P, 2 and p give _P_2_p_.
  EXPECT_EQ(wxT("_P_2_p_"), l_cExport.m_mPlaceIds.at(2)->m_sName);
  // Both maps hold the same record, not two copies, and the name map is keyed by the new name.
  EXPECT_EQ(l_cExport.m_mPlaceIds.at(2), l_cExport.m_mPlaceNames.at(wxT("_P_2_p_")));
  EXPECT_EQ(wxT("p"), l_cExport.m_mTransitionIds.at(1)->m_sName);
  EXPECT_EQ(wxT("_T_5_p_"), l_cExport.m_mTransitionIds.at(5)->m_sName);
  int l_nWarnings = 0;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.level == wxLOG_Warning) {
      ++l_nWarnings;
      EXPECT_TRUE(l_rLine.text.find("places 1 and 2 have the same name p. place 2 got the name _P_2_p_") !=
                      std::string::npos ||
                  l_rLine.text.find("tr 1 and 5 have the same name p. tr 5 got the name _T_5_p_") !=
                      std::string::npos)
          << l_rLine.text;
    }
  EXPECT_EQ(2, l_nWarnings);
}

// The names a and b differ, so the shared id 4 is the only clash. InitNodes then returns false,
// logs the id and sets the last error.
TEST(ExportRecords, ARepeatedTransitionIdStopsTheCollection) {
  KR_DS_EventSPN l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  AddNode(&l_cGraph, wxT("Immediate Transition"), wxT("a"), 4);
  AddNode(&l_cGraph, wxT("Immediate Transition"), wxT("b"), 4);
  RecordingExport l_cExport(&l_cGraph);
  korvel_test::LogCapture l_cLog;
  EXPECT_FALSE(l_cExport.InitNodes());
  EXPECT_TRUE(l_cLog.Contains("tr with duplicate id: 4"));
  EXPECT_TRUE(l_cExport.IsError());
  EXPECT_EQ(wxT("duplicate tr id 4"), l_cExport.GetLastError());
  // The first transition's record stays in the map after the failure; a failed collection is not
  // emptied by itself.
  EXPECT_EQ(1u, l_cExport.m_mTransitionIds.size());
  // Collecting again without clearing meets the first node's id.
  RecordingExport l_cTwice(&l_cGraph);
  // Clearing an exporter that has collected nothing must do no harm.
  l_cTwice.ClearMaps();
  KR_DS_EventSPN l_cOther;
  KR_DS_Graph l_cPlaces(&l_cOther);
  AddNode(&l_cPlaces, wxT("Place"), wxT("q"), 3);
  // The graph is exchanged before the first collection, so the repeated transition id of the old
  // graph is never met.
  l_cTwice.SetGraph(&l_cPlaces);
  ASSERT_TRUE(l_cTwice.InitNodes());
  // Place 3 is still in the id map from the call before, so the same node now counts as a
  // duplicate.
  EXPECT_FALSE(l_cTwice.InitNodes());
  EXPECT_EQ(wxT("duplicate place id 3"), l_cTwice.GetLastError());
}

TEST(ExportRecords, EveryTransitionKindGetsItsRateText) {
  KR_DS_EventSPN l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcDet = AddNode(&l_cGraph, wxT("Deterministic Transition"), wxT("d"), 1);
  // Row 0 is the main set; column 0 holds a set's name and the values begin at column 1.
  Table(l_pcDet, wxT("DelayList"))->SetCell(0, 1, wxT("5"));
  KR_DS_Node* l_pcSched = AddNode(&l_cGraph, wxT("Scheduled Transition"), wxT("s"), 2);
  KR_DS_ColListAttribute* l_pcSchedule = Table(l_pcSched, wxT("PeriodicList"));
  // Columns 1 to 3 become the three arguments in the same order: 0, 10 and 100.
  l_pcSchedule->SetCell(0, 1, wxT("0"));
  l_pcSchedule->SetCell(0, 2, wxT("10"));
  l_pcSchedule->SetCell(0, 3, wxT("100"));
  KR_DS_Node* l_pcImm = AddNode(&l_cGraph, wxT("Immediate Transition"), wxT("i"), 3);
  Table(l_pcImm, wxT("FunctionList"))->SetCell(0, 1, wxT("2"));
  KR_DS_Node* l_pcStoch = AddNode(&l_cGraph, wxT("Transition"), wxT("t"), 4);
  // An empty cell of the active set falls back to the main set.
  KR_DS_ColListAttribute* l_pcRates = Table(l_pcStoch, wxT("FunctionList"));
  // The new row gets a name but no rate, and is then made the active one. The expected
  // MassAction(1) therefore comes from row 0, which the test leaves as the new transition had it.
  const unsigned l_nRow = l_pcRates->AppendEmptyRow();
  l_pcRates->SetCell(l_nRow, 0, wxT("Second"));
  l_pcRates->SetActiveList(l_nRow);
  RecordingExport l_cExport(&l_cGraph);
  ASSERT_TRUE(l_cExport.InitNodes());
  EXPECT_EQ(wxT("TimedFiring(5)"), l_cExport.m_mTransitionIds.at(1)->m_sFunction);
  EXPECT_EQ(wxT("FixedTimedFiring_Periodic(0,10,100)"), l_cExport.m_mTransitionIds.at(2)->m_sFunction);
  EXPECT_EQ(wxT("ImmediateFiring(2)"), l_cExport.m_mTransitionIds.at(3)->m_sFunction);
  EXPECT_EQ(wxT("MassAction(1)"), l_cExport.m_mTransitionIds.at(4)->m_sFunction);
  l_pcRates->SetActiveList(0);

  // In a time net the text is just the two interval cells joined by a comma, with no function name
  // around them: 2 and 4 give "2,4".
  KR_DS_TimePT l_cTimeNetclass;
  KR_DS_Graph l_cTimeGraph(&l_cTimeNetclass);
  KR_DS_Node* l_pcTimed = AddNode(&l_cTimeGraph, wxT("Transition"), wxT("t"), 1);
  Table(l_pcTimed, wxT("Interval"))->SetCell(0, 1, wxT("2"));
  Table(l_pcTimed, wxT("Interval"))->SetCell(0, 2, wxT("4"));
  RecordingExport l_cTimeExport(&l_cTimeGraph);
  ASSERT_TRUE(l_cTimeExport.InitNodes());
  EXPECT_EQ(wxT("2,4"), l_cTimeExport.m_mTransitionIds.at(1)->m_sFunction);
}

// Continuous places have an id map of their own and keep the marking both as text and as a double;
// discrete places keep it as a whole number.
TEST(ExportRecords, PlacesOfBothKindsCarryTheirMarkings) {
  KR_DS_ContinuousPed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcPlace = AddNode(&l_cGraph, wxT("Place, Continuous"), wxT("c"), 7);
  l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxT("2.5"), false);
  RecordingExport l_cExport(&l_cGraph);
  ASSERT_TRUE(l_cExport.InitNodes());
  ASSERT_EQ(1u, l_cExport.m_mContPlaceIds.size());
  EXPECT_EQ(wxT("2.5"), l_cExport.m_mContPlaceIds.at(7)->m_sMarking);
  EXPECT_DOUBLE_EQ(2.5, l_cExport.m_mContPlaceIds.at(7)->m_dMarking);

  KR_DS_EventSPN l_cDiscrete;
  KR_DS_Graph l_cDiscreteGraph(&l_cDiscrete);
  AddNode(&l_cDiscreteGraph, wxT("Place"), wxT("p"), 1)->GetAttribute(wxT("Marking"))->SetValueString(wxT("3"), false);
  RecordingExport l_cDiscreteExport(&l_cDiscreteGraph);
  ASSERT_TRUE(l_cDiscreteExport.InitNodes());
  EXPECT_EQ(3u, l_cDiscreteExport.m_mPlaceIds.at(1)->m_nMarking);
}

TEST(ExportRecords, ClearingDeletesEachRecordOnceAndMayRepeat) {
  KR_DS_EventSPN l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  AddNode(&l_cGraph, wxT("Place"), wxT("p"), 1);
  // The second p is renamed during collection, so the clearing also meets a record whose name is
  // no longer the node's.
  AddNode(&l_cGraph, wxT("Place"), wxT("p"), 2);
  AddNode(&l_cGraph, wxT("Transition"), wxT("t"), 1);
  RecordingExport l_cExport(&l_cGraph);
  l_cExport.ClearMaps();
  ASSERT_TRUE(l_cExport.InitNodes());
  // Two arcs under one key, so that clearing has to go through a list and not just drop a single
  // entry.
  l_cExport.AddArc(1, 1);
  l_cExport.AddArc(1, 2);
  l_cExport.ClearMaps();
  EXPECT_TRUE(l_cExport.m_mPlaceIds.empty());
  EXPECT_TRUE(l_cExport.m_mPlaceNames.empty());
  EXPECT_TRUE(l_cExport.m_mTransitionNames.empty());
  EXPECT_TRUE(l_cExport.m_mPlaceOutArcs.empty());
  // Works only if the first clearing emptied the maps as well as deleting the records; pointers
  // left behind would be deleted twice.
  l_cExport.ClearMaps();
  // Records left in the maps go with the exporter (the sanitizer run sees any double delete).
  ASSERT_TRUE(l_cExport.InitNodes());
  // No ClearMaps follows, so the exporter's destructor has to free the records and this arc list.
  l_cExport.AddArc(2, 1);
}
