// The report's selection model over three nets: a place/transition net with coarse nodes, a
// comment and an image; a coloured net with one declaration of each kind; a plain net with
// constants in two groups.
#include <algorithm>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ReportFixture.h"
#include "export/report/KR_ExportReport.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// Checks what KR_ExportReport offers for selection once Prepare has read a document's context.
// Each test opens a net, makes its changes to the document or graph if it needs some, then calls
// Prepare and compares the report's public lists and maps. A class's position in a names array is
// its key in the matching items map, while labels, entries and edge ends are keyed by the class's
// display name. U8 turns wx arrays into UTF-8 strings, so whole lists compare at once, order
// included.
std::vector<std::string> U8(const wxArrayString& p_a) {
  std::vector<std::string> l_v;
  for (const wxString& l_s : p_a) l_v.push_back(l_s.utf8_string());
  return l_v;
}

// Looks up in two steps, name to index and index to items. An unknown class gives wxNOT_FOUND,
// which is no key of the map, so it yields an empty list just like a class without items. Using
// find leaves the report's map unchanged.
std::vector<std::string> ItemsOf(const KR_ExportReport& p_rReport, const wxString& p_sClass) {
  const int l_nIndex = p_rReport.m_asGraphClassNames.Index(p_sClass);
  auto l_it = p_rReport.m_mGraphClassItems.find(l_nIndex);
  return l_it == p_rReport.m_mGraphClassItems.end() ? std::vector<std::string>{} : U8(l_it->second);
}

class ReportModel : public ReportTest {};

TEST_F(ReportModel, APlaceTransitionNetOffersItsClassesItemsAndLabels) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  // Both elements must exist before Prepare runs, since the label checks further down expect them
  // in the lists it builds.
  ASSERT_NE(nullptr, AddMetadata(l_pcDoc, wxT("Comment"), {{wxT("Comment"), wxT("first note")}}));
  ASSERT_NE(nullptr, AddMetadata(l_pcDoc, wxT("Image"), {{wxT("Filename"), wxT("/pics/a b.png")}}));
  KR_ExportReport l_cReport;
  l_cReport.Prepare(KR_ExportManager::Context(l_pcDoc));
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();

  // Node classes, edge classes, then the metadata classes of the element tree, numbered in turn.
  std::vector<std::string> l_vExpected;
  // The expected names come from the graph itself, so the comparison fixes the order of the three
  // groups and of the classes within each, without repeating the net's class list here.
  for (auto* l_pcClass : *l_pcGraph->GetNodeclasses()) l_vExpected.push_back(l_pcClass->GetDisplayName().utf8_string());
  for (auto* l_pcClass : *l_pcGraph->GetEdgeclasses()) l_vExpected.push_back(l_pcClass->GetDisplayName().utf8_string());
  for (auto* l_pcClass : *l_pcGraph->GetMetadataclasses())
    if (l_pcClass->GetShowInElementTree()) l_vExpected.push_back(l_pcClass->GetDisplayName().utf8_string());
  EXPECT_EQ(l_vExpected, U8(l_cReport.m_asGraphClassNames));
  for (size_t l_n = 0; l_n < l_cReport.m_anGraphClassOrder.size(); ++l_n) EXPECT_EQ(int(l_n), l_cReport.m_anGraphClassOrder[l_n]);
  // Because the expected list is computed, these two literal checks pin down what it holds:
  // comments count as graph classes, constants do not. The last test finds constants among the
  // declaration classes.
  EXPECT_NE(l_vExpected.end(), std::find(l_vExpected.begin(), l_vExpected.end(), "Comment"));
  EXPECT_EQ(l_vExpected.end(), std::find(l_vExpected.begin(), l_vExpected.end(), "Constants"));

  EXPECT_EQ((std::vector<std::string>{"Name", "ID", "Marking", "Logic", "Comment", "Cross Refs.", "Order Lexicographically"}),
            ItemsOf(l_cReport, wxT("Place")));
  for (const wxChar* l_pchCoarse : {wxT("Coarse Place"), wxT("Coarse Transition")}) {
    SCOPED_TRACE(wxString(l_pchCoarse).utf8_string());
    // A copy held in a local, so that the iterators below point into one living vector; two
    // separate ItemsOf calls would give iterators of different vectors.
    const std::vector<std::string> l_vItems = ItemsOf(l_cReport, l_pchCoarse);
    auto l_itNet = std::find(l_vItems.begin(), l_vItems.end(), "Net number");
    ASSERT_NE(l_vItems.end(), l_itNet);
    EXPECT_EQ("Cross Refs.", *(l_itNet + 1));
  }
  for (const std::string& l_sClass : l_vExpected) {
    const std::vector<std::string> l_vItems = ItemsOf(l_cReport, wxString::FromUTF8(l_sClass));
    // The counterpart of the loop above: a class whose name lacks "Coarse" must not offer a net
    // number. A class with an empty item list passes too.
    if (l_sClass.find("Coarse") == std::string::npos) {
      EXPECT_EQ(l_vItems.end(), std::find(l_vItems.begin(), l_vItems.end(), "Net number")) << l_sClass;
    }
  }
  // The graph finds the class by "Edge", but the report's maps go by display name, so that name is
  // fetched instead of assumed.
  const wxString l_sEdge = l_pcGraph->GetEdgeclass(wxT("Edge"))->GetDisplayName();
  const std::vector<std::string> l_vEdge = ItemsOf(l_cReport, l_sEdge);
  EXPECT_EQ(l_vEdge.end(), std::find(l_vEdge.begin(), l_vEdge.end(), "Cross Refs."));
  EXPECT_EQ(l_vEdge.end(), std::find(l_vEdge.begin(), l_vEdge.end(), "Order Lexicographically"));  // no name attribute
  EXPECT_EQ((std::vector<std::string>{"Net reference", "Comment"}), ItemsOf(l_cReport, wxT("Comment")));
  EXPECT_EQ((std::vector<std::string>{"Filename", "Comment", "Image reference"}), ItemsOf(l_cReport, wxT("Image")));
  // The outer key is the class, the inner one the item. A missing key would make operator[] create
  // an empty value, so the check fails on the text and does not throw.
  EXPECT_EQ("Marking", l_cReport.m_mGraphItemAttribute[wxT("Place")][wxT("Marking")].utf8_string());
  EXPECT_EQ("Cross Refs.", l_cReport.m_mGraphItemAttribute[wxT("Place")][wxT("Cross Refs.")].utf8_string());

  // Labels in element order; the maps lead back to the elements.
  std::vector<std::string> l_vPlaces;
  for (KR_DS_Node* l_pcNode : *l_pcGraph->GetNodeclass(wxT("Place"))->GetElements())
    l_vPlaces.push_back(l_pcNode->GetAttribute(wxT("Name"))->GetValueString().utf8_string());
  EXPECT_EQ(l_vPlaces, U8(l_cReport.m_mGraphElementNames[wxT("Place")]));
  EXPECT_EQ(l_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->front(),
            l_cReport.m_mNodeByName[wxString::FromUTF8(l_vPlaces.front())]);
  // The label comes from a different attribute for each class: a comment shows its text, an image
  // its file name with the full path.
  EXPECT_EQ((std::vector<std::string>{"first note"}), U8(l_cReport.m_mGraphElementNames[wxT("Comment")]));
  EXPECT_EQ((std::vector<std::string>{"/pics/a b.png"}), U8(l_cReport.m_mGraphElementNames[wxT("Image")]));

  // Edges split by the class of their source: places first, then the others.
  const auto& l_rEnds = l_cReport.m_mEdgeEnds[l_sEdge];
  // Counts independently of the report, from each edge's real source. Coarse places count as
  // places, so an edge leaving one belongs in the first list.
  size_t l_nFromPlace = 0;
  for (KR_DS_Edge* l_pcEdge : *l_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()) {
    const wxString l_sClass = l_pcEdge->GetSource()->GetClassName();
    if (l_sClass == wxT("Place") || l_sClass == wxT("Coarse Place")) ++l_nFromPlace;
  }
  EXPECT_EQ(l_nFromPlace, l_rEnds.first.size());
  EXPECT_EQ(l_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()->size() - l_nFromPlace, l_rEnds.second.size());
  // Both halves must hold something, or the size checks could agree on zero and the loop below
  // would test nothing.
  EXPECT_GT(l_rEnds.first.size(), 0u);
  EXPECT_GT(l_rEnds.second.size(), 0u);
  for (const auto& l_rEnd : l_rEnds.first) {
    SCOPED_TRACE(l_rEnd.first.utf8_string());
    KR_DS_Node* l_pcSource = l_cReport.m_mNodeByName[l_rEnd.first];
    // operator[] yields a null pointer for a label the map lacks, so this must stop the test
    // before the source is used.
    ASSERT_NE(nullptr, l_pcSource);
    EXPECT_NE(std::string::npos, l_pcSource->GetClassName().utf8_string().find("Place"));
    // An edge's key joins its two end labels: the pair "p1" and "t1" is looked up as "p1->t1".
    EXPECT_EQ(1u, l_cReport.m_mEdgeByName.count(l_rEnd.first + wxT("->") + l_rEnd.second));
  }
}

TEST_F(ReportModel, SameNamesKeepEveryLabelAndMapToTheFirstElement) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  auto* l_plPlaces = l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements();
  auto l_it = l_plPlaces->begin();
  // Takes the first place and steps on, so the next line reads the second; the net must have at
  // least two places.
  KR_DS_Node* l_pcFirst = *l_it++;
  KR_DS_Node* l_pcSecond = *l_it;
  l_pcFirst->GetAttribute(wxT("Name"))->SetValueString(wxT("twin"), false);
  l_pcSecond->GetAttribute(wxT("Name"))->SetValueString(wxT("twin"), false);
  KR_ExportReport l_cReport;
  l_cReport.Prepare(KR_ExportManager::Context(l_pcDoc));
  const std::vector<std::string> l_vLabels = U8(l_cReport.m_mGraphElementNames[wxT("Place")]);
  // The label list keeps duplicates, but the name map has room for one element per name. With two
  // places called "twin" the list holds two entries, and the map must keep the first place instead
  // of letting the second overwrite it.
  EXPECT_EQ(2, std::count(l_vLabels.begin(), l_vLabels.end(), "twin"));
  EXPECT_EQ(l_pcFirst, l_cReport.m_mNodeByName[wxT("twin")]);
}

TEST_F(ReportModel, AColouredNetOffersItsDeclarationsWithFixedColumns) {
  KR_MDI_Doc* l_pcDoc = OpenNet("shared_printers.colpn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_ExportReport l_cReport;
  l_cReport.Prepare(KR_ExportManager::Context(l_pcDoc));
  std::vector<std::string> l_vNames = U8(l_cReport.m_asDeclarationClassNames);
  // Sorting a copy leaves the order of the declaration classes open; only the set of names is
  // fixed.
  std::vector<std::string> l_vSorted = l_vNames;
  std::sort(l_vSorted.begin(), l_vSorted.end());
  EXPECT_EQ((std::vector<std::string>{"Alias Color Sets", "Compound Color Sets", "Constants", "Functions",
                                      "Simple Color Sets", "Variables"}),
            l_vSorted);
  // Like ItemsOf, but for declarations and through operator[]: an unknown class adds an empty list
  // under wxNOT_FOUND, and the comparison then fails.
  auto Items = [&](const char* p_pchClass) {
    const int l_nIndex = l_cReport.m_asDeclarationClassNames.Index(p_pchClass);
    return U8(l_cReport.m_mDeclarationClassItems[l_nIndex]);
  };
  EXPECT_EQ((std::vector<std::string>{"Return Type", "Function Name", "Parameter List", "Function Body", "Comment"}),
            Items("Functions"));
  EXPECT_EQ((std::vector<std::string>{"Alias name", "Original color set"}), Items("Alias Color Sets"));
  EXPECT_EQ((std::vector<std::string>{"Name", "Color Set", "Comment"}), Items("Variables"));
  EXPECT_EQ("Function Body", l_cReport.m_mDeclarationItemColumn[wxT("Functions")][wxT("Function Body")].utf8_string());
  // The functions' entries are their names, the second column of the table.
  EXPECT_EQ((std::vector<std::string>{"other"}), U8(l_cReport.m_mDeclarationEntryNames[wxT("Functions")]));
  EXPECT_EQ(1u, l_cReport.m_mDeclarationEntryNames[wxT("Constants")].size());
  EXPECT_NE(nullptr, l_cReport.m_mMetadataByName[wxT("other")]);
}

TEST_F(ReportModel, AColouredClassWithoutItsTableSaysSoAndOneWithoutElementsIsSilent) {
  KR_MDI_Doc* l_pcDoc = OpenNet("shared_printers.colpn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  KR_DS_Metadataclass* l_pcVariables = l_pcGraph->GetMetadataclass(wxT("Variable Class"));
  KR_DS_Metadataclass* l_pcAliases = l_pcGraph->GetMetadataclass(wxT("Alias Colorset Class"));
  ASSERT_TRUE(l_pcVariables && l_pcAliases);
  // A class under a name the report has no table for, and a class emptied of its element.
  const wxString l_sOldName = l_pcVariables->GetDisplayName();
  l_pcVariables->SetDisplayName(wxT("Old Variables"));
  l_pcAliases->RemoveAll();
  // The capture has to be in place before Prepare, which is where the message is logged.
  korvel_test::LogCapture l_cLog;
  KR_ExportReport l_cReport;
  l_cReport.Prepare(KR_ExportManager::Context(l_pcDoc));
  // Put back before the first check, so a failing assertion cannot leave the class renamed.
  l_pcVariables->SetDisplayName(l_sOldName);
  // The class name runs straight into the message text. The negative check below means something
  // only while its string has the same form as this one.
  EXPECT_TRUE(l_cLog.Contains("Old Variableshas no COLLIST attribute"));
  EXPECT_FALSE(l_cLog.Contains("Alias Color Setshas no COLLIST attribute"));
  // count is used because operator[] would create the very entry whose absence is being tested.
  EXPECT_EQ(0u, l_cReport.m_mDeclarationEntryNames.count(wxT("Old Variables")));
  EXPECT_EQ(0u, l_cReport.m_mDeclarationEntryNames.count(wxT("Alias Color Sets")));
  // The report still knows the class by the name it had during Prepare, although the class itself
  // has its old name again. It stays listed, with no items and no entries.
  const int l_nOld = l_cReport.m_asDeclarationClassNames.Index(wxT("Old Variables"));
  ASSERT_NE(wxNOT_FOUND, l_nOld);
  EXPECT_TRUE(l_cReport.m_mDeclarationClassItems[l_nOld].empty());
}

TEST_F(ReportModel, APlainNetOffersItsConstantsOfBothGroups) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  // The element is added under the class name "Constant Class", while the report lists that class
  // as "Constants".
  ASSERT_NE(nullptr, AddMetadata(l_pcDoc, wxT("Constant Class"), {{wxT("Name"), wxT("cA")}, {wxT("Group"), wxT("one")}}));
  ASSERT_NE(nullptr, AddMetadata(l_pcDoc, wxT("Constant Class"), {{wxT("Name"), wxT("cB")}, {wxT("Group"), wxT("two")}}));
  KR_ExportReport l_cReport;
  l_cReport.Prepare(KR_ExportManager::Context(l_pcDoc));
  const int l_nConstants = l_cReport.m_asDeclarationClassNames.Index(wxT("Constants"));
  ASSERT_NE(wxNOT_FOUND, l_nConstants);
  const std::vector<std::string> l_vItems = U8(l_cReport.m_mDeclarationClassItems[l_nConstants]);
  // back() on an empty vector is undefined, so this has to stop the test first.
  ASSERT_FALSE(l_vItems.empty());
  EXPECT_EQ("Order Lexicographically", l_vItems.back());
  EXPECT_NE(l_vItems.end(), std::find(l_vItems.begin(), l_vItems.end(), "Group"));
  // One list covers both groups in the order the constants were added; the exact match also
  // requires that the net brings none of its own.
  EXPECT_EQ((std::vector<std::string>{"cA", "cB"}), U8(l_cReport.m_mDeclarationEntryNames[wxT("Constants")]));
  EXPECT_NE(nullptr, l_cReport.m_mMetadataByName[wxT("cB")]);
}

}  // namespace
