// The structure export: a coloured net's places, transitions and arcs written as its plain
// class without unfolding. Its texts follow the net it was last asked about (empty before the
// first, and for a class it refuses); a stochastic place's colour rows become the plain one-row
// marking table in the file while the open net keeps them; a Petri net's places lose the
// table; the file follows the net given; a hybrid net is refused.
#include <wx/filefn.h>
#include <wx/xml/xml.h>

#include <string>
#include <vector>

#include "../ColExportFixture.h"
#include "../ConversionNets.h"
#include "export/coloured/KR_ExportColPT2Structure.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/formats/KR_ExportManager.h"

namespace {

using conversion_test::NetBuilder;
using conversion_test::ReadText;
using conversion_test::XmllintAccepts;

std::string Utf8(const wxString& p_sText) { return p_sText.utf8_string(); }

KR_DS_ColListAttribute* ListOf(KR_Data* p_pcElement, const wxChar* p_pchName) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_pchName));
}

std::string RowsOf(KR_DS_ColListAttribute* p_pcTable) {
  std::string l_sOut;
  for (unsigned r = 0; p_pcTable && r < p_pcTable->GetRowCount(); ++r) {
    if (r) l_sOut += ";";
    for (unsigned c = 0; c < p_pcTable->GetColCount(); ++c) l_sOut += (c ? "|" : "") + Utf8(p_pcTable->GetCell(r, c));
  }
  return l_sOut;
}

class StructureExport : public ColExportTest {
 protected:
  // A coloured net of the class with a place p (marking 5, three colour rows where the class
  // keeps its markings in sets), a transition t and an arc p -> t.
  KR_MDI_Doc* ColouredNet(const wxString& p_sClass) {
    KR_MDI_Doc* l_pcDoc = NewDoc(p_sClass);
    if (!l_pcDoc) return nullptr;
    NetBuilder b(l_pcDoc->GetGraph());
    const wxString l_sPlace = p_sClass == wxT("Colored Continuous Petri Net") ? wxT("Place, Continuous") : wxT("Place");
    KR_DS_Node* l_pcPlace = b.Node(l_sPlace, wxT("p"));
    if (KR_DS_Attribute* l_pcMarking = l_pcPlace->GetAttribute(wxT("Marking")))
      l_pcMarking->SetValueString(wxT("5"), false);
    if (KR_DS_ColListAttribute* l_pcRows = ListOf(l_pcPlace, wxT("MarkingList"))) {
      l_pcRows->Clear();
      for (const wxChar* l_pchColour : {wxT("a"), wxT("b"), wxT("c")}) {
        const unsigned l_nRow = l_pcRows->AppendEmptyRow();
        l_pcRows->SetCell(l_nRow, 0u, l_pchColour);
        l_pcRows->SetCell(l_nRow, 1u, wxT("2"));
      }
    }
    const wxString l_sTransition =
        p_sClass == wxT("Colored Continuous Petri Net") ? wxT("Transition, Continuous") : wxT("Transition");
    b.Node(l_sTransition, wxT("t"));
    b.Edge(wxT("Edge"), wxT("p"), wxT("t"));
    l_pcDoc->Modify(false);
    return l_pcDoc;
  }
};

struct TextCase {
  const char* m_pchClass;
  bool m_bAccepted;
  const char* m_pchName;
  const char* m_pchExtension;
  const char* m_pchFileDescr;
};

}  // namespace

// The texts before the first question and after a question about each class.
TEST_F(StructureExport, TheTextsFollowTheNetLastAskedAbout) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_ExportColPT2Structure l_cRoutine;
  EXPECT_EQ(wxString(), l_cRoutine.GetName());
  EXPECT_EQ(wxString(), l_cRoutine.GetDescr());
  EXPECT_EQ(wxString(), l_cRoutine.GetExtension());
  EXPECT_EQ(wxT("PT Net Files"), l_cRoutine.GetFileDescr());
  const TextCase l_aCases[] = {
      {"Colored Petri Net", true, "Export the structure of a colored Petri Net", "pn", "PT Net Files"},
      {"Colored Hybrid Petri Net", false, "", "", "PT Net Files"},
      {"Colored Extended Petri Net", true, "Export the structure of a colored extended Petri Net", "xpn",
       "Extended PT Net Files"},
      {"Petri Net", false, "", "", "PT Net Files"},
      {"Colored Stochastic Petri Net", true, "Export the structure of a colored stochastic Petri Net", "spn",
       "Stochastic PT Net Files"},
      {"Colored Continuous Petri Net", true, "Export the structure of a colored continuous Petri Net", "cpn",
       "Continuous PT Net Files"},
  };
  for (const TextCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchClass);
    KR_MDI_Doc* l_pcDoc = NewDoc(wxString::FromUTF8(l_rCase.m_pchClass));
    ASSERT_NE(nullptr, l_pcDoc);
    EXPECT_EQ(l_rCase.m_bAccepted, l_cRoutine.AcceptsDoc(KR_ExportManager::Context(l_pcDoc)));
    EXPECT_EQ(l_rCase.m_pchName, Utf8(l_cRoutine.GetName()));
    EXPECT_EQ(l_rCase.m_pchExtension, Utf8(l_cRoutine.GetExtension()));
    EXPECT_EQ(l_rCase.m_pchFileDescr, Utf8(l_cRoutine.GetFileDescr()));
    EXPECT_EQ(l_rCase.m_bAccepted, !l_cRoutine.GetDescr().IsEmpty());
  }
  EXPECT_FALSE(l_cRoutine.AcceptsDoc(KR_ExportContext()));
  EXPECT_EQ(wxT("Export the structure of a colored continuous Petri Net"), l_cRoutine.GetName());
}

// Through File/Export: a coloured stochastic place's colour rows become the one-row plain
// marking table "Main" with its marking, the open net keeps its rows, and the file opens as a
// stochastic net; a coloured Petri net's places lose the table while transitions, arcs and
// declarations keep theirs; the file follows the net given; a hybrid net is refused.
TEST_F(StructureExport, EachPlaceGetsThePlainFormOfItsMarking) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_MDI_Doc* l_pcStochastic = ColouredNet(wxT("Colored Stochastic Petri Net"));
  ASSERT_NE(nullptr, l_pcStochastic);
  KR_Core::Instance()->ManageDocChange(l_pcStochastic);
  const Kept l_cBefore = KeptOf(l_pcStochastic);
  const std::string l_sFile = m_cDir.file("structure");
  EXPECT_EQ(0, ExportThroughMenu(l_pcStochastic, "Export the structure of a colored stochastic Petri Net", l_sFile,
                                 Unfolding::kNone));
  EXPECT_TRUE(KeptOf(l_pcStochastic) == l_cBefore);
  KR_DS_Node* l_pcOwn = l_pcStochastic->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()->front();
  EXPECT_EQ("a|2;b|2;c|2", RowsOf(ListOf(l_pcOwn, wxT("MarkingList"))).substr(0, 11));
  ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sFile + ".spn")));
  EXPECT_TRUE(XmllintAccepts(l_sFile + ".spn"));
  EXPECT_NE(std::string::npos, ReadText(l_sFile + ".spn").find("<netclass name=\"Stochastic Petri Net\""));
  conversion_test::TargetGraph l_cRead = Reopen(l_sFile + ".spn", wxT("Stochastic Petri Net"));
  ASSERT_NE(nullptr, l_cRead.m_pcGraph);
  KR_DS_Node* l_pcPlace = l_cRead.m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->front();
  EXPECT_EQ(wxT("5"), l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString());
  // In the file: one marking table of one row, "Main" and the marking.
  wxXmlDocument l_cXml;
  ASSERT_TRUE(l_cXml.Load(wxString::FromUTF8(l_sFile + ".spn")));
  std::vector<std::string> l_vTables;
  conversion_test::Walk(l_cXml.GetRoot(), [&](wxXmlNode* p_pcNode) {
    if (p_pcNode->GetName() != "attribute" || p_pcNode->GetAttribute(wxT("name")) != wxT("MarkingList")) return;
    std::string l_sTable;
    conversion_test::Walk(p_pcNode, [&](wxXmlNode* p_pcCell) {
      if (p_pcCell->GetName() == "colList_colLabel" || p_pcCell->GetName() == "colList_col")
        l_sTable += Utf8(p_pcCell->GetNodeContent()) + "|";
    });
    l_vTables.push_back(l_sTable);
  });
  ASSERT_EQ(1u, l_vTables.size());
  EXPECT_EQ(0u, l_vTables[0].find("Marking set|Marking|")) << l_vTables[0];
  EXPECT_NE(std::string::npos, l_vTables[0].find("|Main|5|")) << l_vTables[0];
  EXPECT_EQ(std::string::npos, l_vTables[0].find("|a|")) << l_vTables[0];
  EXPECT_EQ(1u, conversion_test::EdgesOf(l_cRead.m_pcGraph.get(), wxT("Edge")));

  KR_MDI_Doc* l_pcPetri = ColouredNet(wxT("Colored Petri Net"));
  KR_MDI_Doc* l_pcHybrid = NewDoc(wxT("Colored Hybrid Petri Net"));
  ASSERT_NE(nullptr, l_pcPetri);
  ASSERT_NE(nullptr, l_pcHybrid);
  KR_ExportColPT2Structure l_cRoutine;
  // Asked about the stochastic net, given the Petri net: the file is the Petri net's.
  ASSERT_TRUE(l_cRoutine.AcceptsDoc(KR_ExportManager::Context(l_pcStochastic)));
  const std::string l_sPetri = m_cDir.file("petri.pn");
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(l_pcPetri), wxString::FromUTF8(l_sPetri)));
  EXPECT_EQ(wxT("spn"), l_cRoutine.GetExtension());
  const std::string l_sText = ReadText(l_sPetri);
  EXPECT_NE(std::string::npos, l_sText.find("<netclass name=\"Petri Net\""));
  EXPECT_EQ(std::string::npos, l_sText.find("\"MarkingList\""));
  EXPECT_NE(std::string::npos, l_sText.find("\"GuardList\""));
  EXPECT_NE(std::string::npos, l_sText.find("\"ExpressionList\""));
  EXPECT_NE(std::string::npos, l_sText.find("\"Basic Colorset Class\""));
  EXPECT_TRUE(XmllintAccepts(l_sPetri));
  EXPECT_EQ(1u, conversion_test::NodesOf(Reopen(l_sPetri, wxT("Petri Net")).m_pcGraph.get(), wxT("Place")));
  // A hybrid net has no plain structure here: nothing is written.
  const std::string l_sHybrid = m_cDir.file("hybrid.hpn");
  EXPECT_FALSE(l_cRoutine.Write(KR_ExportManager::Context(l_pcHybrid), wxString::FromUTF8(l_sHybrid)));
  EXPECT_NE(wxNOT_FOUND, l_cRoutine.GetLastError().Find(wxT("Colored Hybrid Petri Net")));
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sHybrid)));
}
