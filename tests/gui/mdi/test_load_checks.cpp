// What the program does with a net file around opening and saving it: the name and
// transition-kind checks that follow the read (and how a converted transition is drawn), the
// signature written by Save As and Sign, and the verification when a signed net is opened.
#include <wx/filename.h>

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_DS_Transformer.h"
#include "kr_core/KR_Signer.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_ExpressionAttribute.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

using korvel_test::PushChoiceAnswer;
using korvel_test::PushDialogAnswer;
using korvel_test::ReadFile;
using korvel_test::TakeShownDialogs;
using korvel_test::WriteFile;

namespace {

std::string Replaced(std::string p_sText, const std::string& p_sFrom, const std::string& p_sTo) {
  size_t l_nAt = p_sText.find(p_sFrom);
  EXPECT_NE(l_nAt, std::string::npos) << p_sFrom;
  if (l_nAt != std::string::npos) p_sText.replace(l_nAt, p_sFrom.size(), p_sTo);
  return p_sText;
}

KR_DS_Node* NodeNamed(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sName) {
  KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(p_sClass);
  if (!l_pcClass) return nullptr;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
    if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == p_sName) return l_pcNode;
  return nullptr;
}

wxString Cell(KR_DS_Node* p_pcNode, const wxChar* p_pchList, unsigned p_nRow, unsigned p_nCol) {
  auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_pchList));
  return l_pcList && p_nRow < l_pcList->GetRowCount() ? l_pcList->GetCell(p_nRow, p_nCol) : wxString(wxT("-"));
}

std::vector<std::string> Titles(const std::vector<korvel_test::ShownDialog>& p_vShown) {
  std::vector<std::string> l_v;
  for (const auto& l_rShown : p_vShown) l_v.push_back(l_rShown.title);
  return l_v;
}

// The node's graphic is drawn on the view's canvas; its edges' lines run from and to it.
void ExpectDrawnWithItsEdges(KR_DS_Node* p_pcNode, KR_MDI_View* p_pcView) {
  ASSERT_EQ(p_pcNode->GetGraphics()->size(), 1u);
  KR_Graphic* l_pcGraphic = p_pcNode->GetGraphics()->front();
  ASSERT_NE(l_pcGraphic->GetPrimitive(), nullptr);
  EXPECT_EQ(l_pcGraphic->GetPrimitive()->GetCanvas(),
            static_cast<wxShapeCanvas*>(KR_GR_Canvas::FromWindow(p_pcView->GetCanvas())));
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetSourceEdges())
    EXPECT_EQ(static_cast<KR_GR_Edge*>(l_pcEdge->GetGraphics()->front())->GetSource(), l_pcGraphic);
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetTargetEdges())
    EXPECT_EQ(static_cast<KR_GR_Edge*>(l_pcEdge->GetGraphics()->front())->GetTarget(), l_pcGraphic);
}

// Every shape of the diagram still belongs to a graphic of the graph.
void ExpectNoStrayShapes(KR_MDI_Doc* p_pcDoc) {
  for (auto l_node = p_pcDoc->GetDiagram()->GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext())
    EXPECT_NE(KR_Core::Instance()->ResolveExtern(l_node->GetData()), nullptr);
}

}  // namespace

class LoadChecks : public DocumentTest {
 protected:
  // The example under its name with the text changed, opened; null when it did not open.
  KR_MDI_Doc* OpenChanged(const std::string& p_sExample, const std::string& p_sFrom, const std::string& p_sTo) {
    std::string l_sPath = m_cDir.file(p_sExample);
    WriteFile(l_sPath, Replaced(ReadFile(korvel_test::SourceDir() + "/examples/" + p_sExample), p_sFrom, p_sTo));
    if (!Start({l_sPath}) || Docs().size() != 1) return nullptr;
    Settle();
    return Docs().front();
  }
  // The text written under the name and opened through File/Open beside another net, as a user
  // opens a second file; the boxes shown but the file dialog go to p_pvBoxes. The new document,
  // or null when it did not open.
  KR_MDI_Doc* OpenThroughMenu(const std::string& p_sName, const std::string& p_sText,
                              std::vector<korvel_test::ShownDialog>* p_pvBoxes) {
    const std::string l_sPath = m_cDir.file(p_sName);
    WriteFile(l_sPath, p_sText);
    if (!Start({CopyExample("mutual_exclusion.pn")})) return nullptr;
    Settle();
    TakeShownDialogs();
    korvel_test::PushFileAnswer(l_sPath);
    if (!gui_test::ChooseMenuEntry(ViewOf(Docs().back())->GetChildframe(), wxID_OPEN)) return nullptr;
    Settle();
    for (const korvel_test::ShownDialog& l_rShown : TakeShownDialogs())
      if (l_rShown.title != "Open File") p_pvBoxes->push_back(l_rShown);
    return Docs().size() == 2 ? Docs().back() : nullptr;
  }
};

TEST_F(LoadChecks, NamesAreRepairedAsChosenAndOnlyDuplicatesMakeTheNetChanged) {
  struct Case {
    const char* m_pchTrace;
    const char* m_pchFrom;
    const char* m_pchTo;
    const char* m_pchChoice;
    const char* m_pchCaption;
    const char* m_pchPlace;  // a place of that name after the checks
    const char* m_pchComment;
    bool m_bModified;
  } l_aCases[] = {
      {"not an identifier", "<![CDATA[ready]]>", "<![CDATA[2 ready]]>",
       "Convert all prohibited characters into underscore.", "Change name.", "_2_ready", "//old name:2 ready", false},
      {"duplicate", "<![CDATA[made]]>", "<![CDATA[ready]]>", "Make all names unique.", "Duplicate name.", "ready",
       "", true},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchTrace);
    PushChoiceAnswer(l_rCase.m_pchChoice);
    PushDialogAnswer(wxID_OK);
    KR_MDI_Doc* l_pcDoc = OpenChanged("producer_consumer.pn", l_rCase.m_pchFrom, l_rCase.m_pchTo);
    ASSERT_NE(l_pcDoc, nullptr);
    EXPECT_EQ(Titles(TakeShownDialogs()), std::vector<std::string>{l_rCase.m_pchCaption});
    KR_DS_Node* l_pcPlace = NodeNamed(l_pcDoc->GetGraph(), wxT("Place"), wxString::FromUTF8(l_rCase.m_pchPlace));
    ASSERT_NE(l_pcPlace, nullptr);
    EXPECT_EQ(l_pcPlace->GetAttribute(wxT("Comment"))->GetValueString(), wxString::FromUTF8(l_rCase.m_pchComment));
    EXPECT_EQ(l_pcDoc->IsModified(), l_rCase.m_bModified);
    // Of two places "ready", the one found first is renamed after its class, id and old name.
    size_t l_nRenamed = 0;
    for (KR_DS_Node* l_pcNode : *l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()) {
      const wxString l_sName = l_pcNode->GetAttribute(wxT("Name"))->GetValueString();
      if (!l_sName.StartsWith(wxT("_P_")) || !l_sName.EndsWith(wxT("_ready"))) continue;
      ++l_nRenamed;
      EXPECT_EQ(l_pcNode->GetAttribute(wxT("Comment"))->GetValueString(), wxT("//old name:ready"));
    }
    EXPECT_EQ(l_nRenamed, l_rCase.m_bModified ? 1u : 0u);
    l_pcDoc->Modify(false);
    Stop();
  }
}

// A file whose markings and weights the net refuses opens through File/Open with one box that
// names each element, the text refused, why, and the value used instead; the net shows and
// plays with that value, counts as changed, and Check Net finds nothing left to refuse.
TEST_F(LoadChecks, RefusedValuesOfAStoredFileAreReplacedAndNamedInOneBox) {
  std::string l_sText = ReadFile(korvel_test::SourceDir() + "/examples/producer_consumer.pn");
  l_sText = Replaced(l_sText, "<attribute name=\"Marking\" id=\"529\" net=\"1\">\n          <![CDATA[3]]>",
                     "<attribute name=\"Marking\" id=\"529\" net=\"1\">\n          <![CDATA[-3]]>");
  l_sText = Replaced(l_sText, "<attribute name=\"Marking\" id=\"478\" net=\"1\">\n          <![CDATA[1]]>",
                     "<attribute name=\"Marking\" id=\"478\" net=\"1\">\n          <![CDATA[2-5]]>");
  l_sText = Replaced(l_sText, "<attribute name=\"Multiplicity\" id=\"556\" net=\"1\">\n          <![CDATA[1]]>",
                     "<attribute name=\"Multiplicity\" id=\"556\" net=\"1\">\n          <![CDATA[abc]]>");
  std::vector<korvel_test::ShownDialog> l_vBoxes;
  KR_MDI_Doc* l_pcDoc = OpenThroughMenu("refused.pn", l_sText, &l_vBoxes);
  ASSERT_NE(l_pcDoc, nullptr);
  ASSERT_EQ(l_vBoxes.size(), 1u);
  EXPECT_EQ(l_vBoxes[0].title, "Values not allowed");
  const std::string& l_sBox = l_vBoxes[0].message;
  for (const char* l_pchLine :
       {"Place ready, Marking \"2-5\": its value is -3, and a negative value is not allowed here; 0 is used",
        "Place free, Marking \"-3\": a negative value is not allowed here; 0 is used",
        "Edge from Place ready to Transition produce, Multiplicity \"abc\": it uses names that are not known here: "
        "abc; 1 is used"})
    EXPECT_NE(l_sBox.find(l_pchLine), std::string::npos) << l_pchLine << "\n" << l_sBox;
  EXPECT_EQ(l_sBox.find(".cpp"), std::string::npos) << l_sBox;

  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  KR_DS_Node* l_pcFree = NodeNamed(l_pcGraph, wxT("Place"), wxT("free"));
  KR_DS_Node* l_pcReady = NodeNamed(l_pcGraph, wxT("Place"), wxT("ready"));
  ASSERT_TRUE(l_pcFree && l_pcReady);
  EXPECT_EQ(l_pcFree->GetAttribute(wxT("Marking"))->GetValueString(), wxT("0"));
  EXPECT_EQ(l_pcReady->GetAttribute(wxT("Marking"))->GetValueString(), wxT("0"));
  EXPECT_EQ(dynamic_cast<KR_DS_ValueExpression<long>*>(l_pcFree->GetAttribute(wxT("Marking")))->GetValue(true), 0);
  ASSERT_FALSE(l_pcReady->GetSourceEdges()->empty());
  EXPECT_EQ(l_pcReady->GetSourceEdges()->front()->GetAttribute(wxT("Multiplicity"))->GetValueString(), wxT("1"));
  EXPECT_TRUE(l_pcDoc->IsModified());
  EXPECT_TRUE(l_pcGraph->CheckIntegrity());

  // A net that holds no refused value opens without a box.
  l_pcDoc->Modify(false);
  Stop();
  ASSERT_TRUE(Start({CopyExample("producer_consumer.pn")}));
  Settle();
  EXPECT_TRUE(TakeShownDialogs().empty());
  EXPECT_FALSE(Docs().front()->IsModified());
}

// A fault tree whose stored rates the analyses cannot use (a negative failure rate, with a
// repair rate of 0.5 the event showed at 200 %; an infinite repair rate) opens through File/Open
// with the one box that names each event, field, entry and why, and 0 for each; the other
// entries and the choice stay, and the net counts as changed.
TEST_F(LoadChecks, RefusedRatesOfAStoredFaultTreeAreReplacedAndNamedInOneBox) {
  std::string l_sText = ReadFile(korvel_test::SourceDir() + "/examples/pump_station.krft");
  l_sText = Replaced(l_sText, "<attribute name=\"Failure Rate\" id=\"6741\" net=\"1\">\n          <![CDATA[# 0.1]]>",
                     "<attribute name=\"Failure Rate\" id=\"6741\" net=\"1\">\n          <![CDATA[# -1]]>");
  l_sText = Replaced(l_sText, "<attribute name=\"Repair Rate\" id=\"6743\" net=\"1\">\n          <![CDATA[# 0.5]]>",
                     "<attribute name=\"Repair Rate\" id=\"6743\" net=\"1\">\n          <![CDATA[# 0.5; 1e999]]>");
  std::vector<korvel_test::ShownDialog> l_vBoxes;
  KR_MDI_Doc* l_pcDoc = OpenThroughMenu("refused.krft", l_sText, &l_vBoxes);
  ASSERT_NE(l_pcDoc, nullptr);
  ASSERT_EQ(l_vBoxes.size(), 1u);
  EXPECT_EQ(l_vBoxes[0].title, "Values not allowed");
  const std::string& l_sBox = l_vBoxes[0].message;
  for (const char* l_pchLine :
       {"Basic Event pump_a, Failure Rate \"-1\": a negative value is not allowed here; 0 is used",
        "Basic Event pump_a, Repair Rate \"1e999\": an infinite or undefined value is not allowed here; 0 is used"})
    EXPECT_NE(l_sBox.find(l_pchLine), std::string::npos) << l_pchLine << "\n" << l_sBox;

  KR_DS_Node* l_pcPump = NodeNamed(l_pcDoc->GetGraph(), wxT("Basic Event"), wxT("pump_a"));
  ASSERT_NE(l_pcPump, nullptr);
  EXPECT_EQ(l_pcPump->GetAttribute(wxT("Failure Rate"))->GetValueString(), wxT("# 0"));
  EXPECT_EQ(l_pcPump->GetAttribute(wxT("Repair Rate"))->GetValueString(), wxT("# 0.5; 0"));
  EXPECT_TRUE(l_pcDoc->IsModified());
  l_pcDoc->Modify(false);
  Stop();
}

TEST_F(LoadChecks, OldTransitionKindsAreConvertedAndDrawnInTheirNewShape) {
  struct Case {
    const char* m_pchTrace;
    const char* m_pchFunction;
    int m_nAnswer;  // of the transformation dialog; 0: no dialog expected
    const char* m_pchClass;  // where "recover" is afterwards
    const char* m_pchList;
    const char* m_pchValue;
  } l_aCases[] = {
      {"old function name", "BioMassAction(0.1)", 0, "Transition", "FunctionList", "MassAction(0.1)"},
      {"immediate firing", "ImmediateFiring( 3 )", wxID_OK, "Immediate Transition", "FunctionList", "3"},
      {"timed firing", "TimedFiring(4)", wxID_OK, "Deterministic Transition", "DelayList", "4"},
      {"cancelled", "ImmediateFiring( 3 )", wxID_CANCEL, "Transition", "FunctionList", "ImmediateFiring( 3 )"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchTrace);
    if (l_rCase.m_nAnswer) PushDialogAnswer(l_rCase.m_nAnswer);
    KR_MDI_Doc* l_pcDoc = OpenChanged("epidemic_vaccination.spn", "<![CDATA[MassAction(0.1)]]>",
                                      std::string("<![CDATA[") + l_rCase.m_pchFunction + "]]>");
    ASSERT_NE(l_pcDoc, nullptr);
    EXPECT_EQ(Titles(TakeShownDialogs()),
              l_rCase.m_nAnswer ? std::vector<std::string>{"Transformation between transitions"}
                                : std::vector<std::string>{});
    // Whatever was chosen, the file no longer holds what the net shows.
    EXPECT_TRUE(l_pcDoc->IsModified());
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    const wxString l_sClass = wxString::FromUTF8(l_rCase.m_pchClass);
    KR_DS_Node* l_pcRecover = NodeNamed(l_pcGraph, l_sClass, wxT("recover"));
    ASSERT_NE(l_pcRecover, nullptr);
    if (l_sClass != wxT("Transition")) { EXPECT_EQ(NodeNamed(l_pcGraph, wxT("Transition"), wxT("recover")), nullptr); }
    EXPECT_EQ(Cell(l_pcRecover, wxString::FromUTF8(l_rCase.m_pchList).wx_str(), 0, 1),
              wxString::FromUTF8(l_rCase.m_pchValue));
    EXPECT_EQ(l_pcRecover->GetSourceEdges()->size(), 1u);
    EXPECT_EQ(l_pcRecover->GetTargetEdges()->size(), 1u);
    ASSERT_EQ(l_pcRecover->GetGraphics()->size(), 1u);
    EXPECT_EQ(l_pcRecover->GetGraphics()->front()->GetPosX(), 400.0);
    ExpectDrawnWithItsEdges(l_pcRecover, ViewOf(l_pcDoc));
    // Drawn as the class's other node is: the same kind of shape and size.
    KR_DS_Node* l_pcOther = l_pcGraph->GetNodeclass(l_sClass)->GetElements()->front();
    if (l_pcOther != l_pcRecover) {
      wxShape* l_pcShape = l_pcRecover->GetGraphics()->front()->GetPrimitive();
      wxShape* l_pcOtherShape = l_pcOther->GetGraphics()->front()->GetPrimitive();
      EXPECT_EQ(typeid(*l_pcShape), typeid(*l_pcOtherShape));
      EXPECT_EQ(l_pcRecover->GetGraphics()->front()->GetWidth(), l_pcOther->GetGraphics()->front()->GetWidth());
      EXPECT_EQ(l_pcRecover->GetGraphics()->front()->GetHeight(), l_pcOther->GetGraphics()->front()->GetHeight());
    }
    ExpectNoStrayShapes(l_pcDoc);
    l_pcDoc->Modify(false);
    Stop();
  }
}

// A conversion on a net already drawn takes the old shapes off the canvas and draws the new
// node where the old one was.
TEST_F(LoadChecks, ConversionOnADrawnNetReplacesTheShapes) {
  ASSERT_TRUE(Start({CopyExample("epidemic_vaccination.spn")}));
  Settle();
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  KR_DS_Node* l_pcOld = NodeNamed(l_pcGraph, wxT("Transition"), wxT("recover"));
  ASSERT_NE(l_pcOld, nullptr);
  ASSERT_NE(l_pcOld->GetGraphics()->front()->GetPrimitive()->GetCanvas(), nullptr);
  wxShapeList* l_plShapes = l_pcDoc->GetDiagram()->GetShapeList();
  wxShape* l_pcOldShape = l_pcOld->GetGraphics()->front()->GetPrimitive();
  ASSERT_NE(l_plShapes->Find(l_pcOldShape), nullptr);

  KR_DS_Transformer l_cTransformer;
  ASSERT_TRUE(l_cTransformer.TransformTransition(l_pcGraph, {l_pcOld}, {wxT("Scheduled Transition")}));
  KR_DS_Node* l_pcNew = NodeNamed(l_pcGraph, wxT("Scheduled Transition"), wxT("recover"));
  ASSERT_NE(l_pcNew, nullptr);
  EXPECT_EQ(NodeNamed(l_pcGraph, wxT("Transition"), wxT("recover")), nullptr);
  ExpectDrawnWithItsEdges(l_pcNew, ViewOf(l_pcDoc));
  EXPECT_NE(l_plShapes->Find(l_pcNew->GetGraphics()->front()->GetPrimitive()), nullptr);
  ExpectNoStrayShapes(l_pcDoc);
  Settle();
}

class Signing : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    m_sNet = CopyExample("producer_consumer.pn", "net.pn");
  }
  KR_MDI_Doc* Open() {
    wxDocument* l_pcDoc = m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(m_sNet), wxDOC_SILENT);
    Settle();
    return dynamic_cast<KR_MDI_Doc*>(l_pcDoc);
  }
  void Close() { EXPECT_TRUE(m_pcApp->GetDocmanager()->CloseDocuments(false)); }
  std::string Sgn() const { return m_sNet + ".sgn"; }
  // The one message shown since the last call, as "caption: message".
  std::string Shown() {
    std::string l_s;
    for (const auto& l_rShown : TakeShownDialogs()) l_s += l_rShown.title + ": " + l_rShown.message + "\n";
    return l_s;
  }
  std::string Stamp() const {
    std::string l_sText = ReadFile(Sgn());
    size_t l_nFrom = l_sText.find('\n') + 1;
    return l_sText.substr(l_nFrom, l_sText.find('\n', l_nFrom) - l_nFrom);
  }

  std::string m_sNet;
};

TEST_F(Signing, SignedNetIsVerifiedOnEachOpen) {
  ASSERT_TRUE(Start({}));
  KR_MDI_Doc* l_pcDoc = Open();
  ASSERT_NE(l_pcDoc, nullptr);
  EXPECT_EQ(Shown(), "");
  ASSERT_TRUE(l_pcDoc->Sign());
  EXPECT_EQ(Shown(),
            "Message...: The graph has been successfully signed.\nThe signature file has been written to the file's "
            "directory.\n");
  const std::string l_sSignature = ReadFile(Sgn());
  EXPECT_EQ(l_sSignature.substr(0, 7), "net.pn\n");
  EXPECT_EQ(std::count(l_sSignature.begin(), l_sSignature.end(), '\n'), 3);
  Close();

  struct Step {
    const char* m_pchTrace;
    std::function<void(KR_MDI_Doc*)> m_fnChange;  // then saved
    const char* m_pchResult;
  } l_aSteps[] = {
      {"unchanged", nullptr, "The graph has not been changed."},
      {"a node moved",
       [](KR_MDI_Doc* p_pcDoc) {
         KR_Graphic* l_pcGraphic = NodeNamed(p_pcDoc->GetGraph(), wxT("Place"), wxT("ready"))->GetGraphics()->front();
         l_pcGraphic->SetPosXY(l_pcGraphic->GetPosX() + 40, l_pcGraphic->GetPosY());
       },
       "The graph's layout has been changed,\nbut the structure is still unchanged."},
      {"a place renamed",
       [](KR_MDI_Doc* p_pcDoc) {
         NodeNamed(p_pcDoc->GetGraph(), wxT("Place"), wxT("ready"))->GetAttribute(wxT("Name"))->SetValueString(
             wxT("idle"), true);
       },
       "The graph has been changed."},
  };
  for (const Step& l_rStep : l_aSteps) {
    SCOPED_TRACE(l_rStep.m_pchTrace);
    if (l_rStep.m_fnChange) {
      l_pcDoc = Open();
      ASSERT_NE(l_pcDoc, nullptr);
      TakeShownDialogs();
      l_rStep.m_fnChange(l_pcDoc);
      ASSERT_TRUE(l_pcDoc->OnSaveDocument(l_pcDoc->GetFilename()));
      Close();
    }
    l_pcDoc = Open();
    ASSERT_NE(l_pcDoc, nullptr);
    EXPECT_EQ(Shown(), "Verification result...: " + std::string(l_rStep.m_pchResult) +
                           "\n\nDate of signature: " + Stamp() + "\n");
    EXPECT_FALSE(l_pcDoc->IsModified());
    Close();
  }
  // Saving never signs again.
  EXPECT_EQ(ReadFile(Sgn()), l_sSignature);
}

TEST_F(Signing, UnusableSignatureFilesAreReportedAndTheNetStillOpens) {
  ASSERT_TRUE(Start({}));
  KR_MDI_Doc* l_pcDoc = Open();
  ASSERT_NE(l_pcDoc, nullptr);
  ASSERT_TRUE(l_pcDoc->Sign());
  Close();
  TakeShownDialogs();
  // Signed under another name: the first line no longer fits.
  WriteFile(Sgn(), "other.pn" + ReadFile(Sgn()).substr(6));
  l_pcDoc = Open();
  ASSERT_NE(l_pcDoc, nullptr);
  EXPECT_EQ(Shown(), "Error...: The signature file seems to be corrupted.\n");
  EXPECT_FALSE(l_pcDoc->IsModified());

  // A signature that cannot be written is reported; the net file stays as it was.
  const std::string l_sNet = ReadFile(m_sNet);
  ASSERT_TRUE(wxRemoveFile(wxString::FromUTF8(Sgn())));
  ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(Sgn())));
  EXPECT_FALSE(l_pcDoc->Sign());
  EXPECT_EQ(Shown(), "Error...: Error while opening file for writing the signature.\n");
  EXPECT_EQ(ReadFile(m_sNet), l_sNet);
  EXPECT_TRUE(wxDirExists(wxString::FromUTF8(Sgn())));
}

TEST_F(Signing, SaveAsAndSignCancelledWritesNothing) {
  ASSERT_TRUE(Start({m_sNet}));
  Settle();
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  l_pcDoc->GetFirstView()->Activate(true);
  ASSERT_EQ(m_pcApp->GetDocmanager()->GetCurrentDocument(), l_pcDoc);
  wxUpdateUIEvent l_cUpdate(KR_ID_SAVE_SIGN);
  ASSERT_TRUE(m_pcApp->GetDocmanager()->ProcessEvent(l_cUpdate));
  EXPECT_TRUE(l_cUpdate.GetEnabled());

  const std::string l_sNet = ReadFile(m_sNet);
  l_pcDoc->Modify(true);
  wxCommandEvent l_cCommand(wxEVT_MENU, KR_ID_SAVE_SIGN);
  ASSERT_TRUE(m_pcApp->GetDocmanager()->ProcessEvent(l_cCommand));
  // Only the file dialog (whose title the toolkit keeps to itself).
  EXPECT_EQ(TakeShownDialogs().size(), 1u);
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(Sgn())));
  EXPECT_EQ(ReadFile(m_sNet), l_sNet);
  EXPECT_TRUE(l_pcDoc->IsModified());
}

// Signature files of earlier versions digested a text with every character outside ASCII
// folded to "_": still accepted, and the result says what that digest cannot see.
TEST_F(Signing, FoldedSignatureOfEarlierVersionsIsAcceptedAndSaidSo) {
  WriteFile(m_sNet, Replaced(ReadFile(m_sNet), "<![CDATA[Producer and consumer]]>",
                             "<![CDATA[Producer and consumer, Z\xc3\xa4hler]]>"));
  {
    KR_Signer l_cSigner(wxString::FromUTF8(m_sNet));
    const std::string l_sFile = KR_Signer::MD5Hasher(KR_Signer::FoldedBytes(l_cSigner.serialize(false))).hash();
    const std::string l_sStructure = KR_Signer::MD5Hasher(KR_Signer::FoldedBytes(l_cSigner.serialize(true))).hash();
    WriteFile(Sgn(), "net.pn\nThu Mar  5 07:03:09 2026\n" + l_sFile + "\n" + l_sStructure);
  }
  ASSERT_TRUE(Start({}));
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Shown(),
            "Verification result...: The graph has not been changed.\n\nDate of signature: Thu Mar  5 07:03:09 2026"
            "\n\nThe signature was made by an earlier version, which does not tell characters outside ASCII "
            "apart: changes between them are not seen.\n");
}
