// Opening, showing, saving and closing nets through the running program: the command line,
// the windows and trees a net gets, the save round trips and what is refused.
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/statusbr.h>


#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Canvas.h"
#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/widgets/KR_WDG_CoarseTreectrl.h"
#include "kr_gui/widgets/KR_WDG_GraphTreectrl.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_DevbarContainer.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

using korvel_test::PushChoiceAnswer;
using korvel_test::PushDialogAnswer;
using korvel_test::ReadFile;
using korvel_test::TakeShownDialogs;

namespace {

// A zip archive begins with the letters PK. An empty or one-byte file compares unequal and counts
// as plain, without an exception.
bool IsZip(const std::string& p_sPath) { return ReadFile(p_sPath).compare(0, 2, "PK") == 0; }

// The reference: what the writer makes of the document's graph on its own.
std::string WriterText(KR_MDI_Doc* p_pcDoc, const std::string& p_sPath) {
  // The path is overwritten, so it must not be the file that the result is compared with. Writing
  // this way leaves the document's own name and modified flag out of play.
  KR_XmlWriter l_cWriter;
  EXPECT_TRUE(l_cWriter.Write(p_pcDoc->GetGraph(), wxString::FromUTF8(p_sPath)));
  return ReadFile(p_sPath);
}

// Joins the boxes as "title: message" lines and empties the record on the way, so a second call
// reports only what was shown in between. An empty string means that no box appeared.
std::string ShownTexts() {
  std::string l_s;
  for (const auto& l_shown : TakeShownDialogs()) l_s += l_shown.title + ": " + l_shown.message + "\n";
  return l_s;
}

}  // namespace

TEST_F(DocumentTest, CommandLineOpensEachReadableNetWithWindowTreesAndShapes) {
  std::string l_sPlain = CopyExample("mutual_exclusion.pn");
  std::string l_sZipped = ZipCopy(CopyExample("producer_consumer.pn"), "zipped.pn");
  // The vectors for titles and compression run in parallel, one entry per net expected to open,
  // not per argument: the last case passes two paths and expects one document and one message box.
  struct Case {
    const char* m_pchName;
    std::vector<std::string> m_vArgs;
    std::vector<std::string> m_vTitles;
    std::vector<bool> m_vCompress;
    size_t m_nErrors;  // message boxes shown
  } l_aCases[] = {
      {"plain", {l_sPlain}, {"mutual_exclusion.pn"}, {false}, 0},
      {"zipped", {l_sZipped}, {"zipped.pn"}, {true}, 0},
      {"missing then valid", {m_cDir.file("missing.pn"), l_sPlain}, {"mutual_exclusion.pn"}, {false}, 1},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchName);
    // The program is started afresh for each case and stopped at the end of the round, so no
    // document carries over to the next one.
    ASSERT_TRUE(Start(l_cCase.m_vArgs));
    Settle();
    EXPECT_EQ(TakeShownDialogs().size(), l_cCase.m_nErrors);
    std::vector<KR_MDI_Doc*> l_vDocs = Docs();
    // Must stop the test on a mismatch, because the loop below uses the document's index for the
    // expected values too.
    ASSERT_EQ(l_vDocs.size(), l_cCase.m_vTitles.size());
    for (size_t l_n = 0; l_n < l_vDocs.size(); ++l_n) {
      KR_MDI_Doc* l_pcDoc = l_vDocs[l_n];
      EXPECT_EQ(l_pcDoc->GetTitle().utf8_string(), l_cCase.m_vTitles[l_n]);
      // The document remembers whether its file was zipped; a later save depends on this.
      EXPECT_EQ(l_pcDoc->GetCompress(), l_cCase.m_vCompress[l_n]);
      EXPECT_FALSE(l_pcDoc->IsModified());
      KR_MDI_View* l_pcView = ViewOf(l_pcDoc);
      ASSERT_NE(l_pcView, nullptr);
      // Net number 1 is the top level; subnets have higher numbers.
      EXPECT_EQ(l_pcView->GetNetnumber(), 1u);
      ASSERT_NE(l_pcView->GetChildframe(), nullptr);
      EXPECT_TRUE(l_pcView->GetChildframe()->IsShown());
      EXPECT_NE(l_pcView->GetChildframe()->GetTitle().Find(wxString::FromUTF8(l_cCase.m_vTitles[l_n])),
                wxNOT_FOUND);
      // File, Edit, View, Elements, Hierarchy, Search, Extras and Help.
      ASSERT_NE(l_pcView->GetChildframe()->GetMenuBar(), nullptr);
      EXPECT_EQ(l_pcView->GetChildframe()->GetMenuBar()->GetMenuCount(), 8u);

      std::string l_sTree = gui_test::DumpTree(l_pcDoc->GetGraphTreectrl());
      for (const char* l_pchItem : {"Elements", "Edges", "Metadata", "Place", "Transition"})
        EXPECT_NE(l_sTree.find(l_pchItem), std::string::npos) << l_pchItem << " in\n" << l_sTree;
      KR_WDG_CoarseTreectrl* l_pcHierarchy = l_pcDoc->GetGraph()->CreateCoarseTree();
      ASSERT_NE(l_pcHierarchy, nullptr);
      ASSERT_TRUE(l_pcHierarchy->GetRootItem().IsOk());
      EXPECT_EQ(l_pcHierarchy->GetItemText(l_pcHierarchy->GetRootItem()), wxT("Top Level"));

      // Every element is shown: places, transitions, arcs and their labels are shapes.
      size_t l_nElements = 0;
      for (KR_DS_Nodeclass* l_pcClass : *l_pcDoc->GetGraph()->GetNodeclasses())
        l_nElements += l_pcClass->GetElements()->size();
      EXPECT_GT(l_nElements, 0u);
      // Only the node elements were counted, while arcs and labels add shapes of their own, so
      // this is a lower bound and not an exact number.
      EXPECT_GE(size_t(l_pcDoc->GetDiagram()->GetCount()), l_nElements);
    }
    // A net read without trouble leaves the greeting in place. A partly read one replaces it, as a
    // test further down checks.
    EXPECT_EQ(KR_GUI_Mainframe::GetMainframe()->GetStatusBar()->GetStatusText(0), wxT("Welcome."));
    Stop();
  }
}

TEST_F(DocumentTest, UnreadableFileIsNotOpenedAndKeepsItsContents) {
  std::string l_sBroken = m_cDir.file("broken.pn");
  // The text breaks off inside a tag, so it is not well-formed XML and no part of a net can be
  // taken from it.
  korvel_test::WriteFile(l_sBroken, "<Korvel version=\"2\"><netclass name=\"Petri Net\"");
  ASSERT_TRUE(Start({l_sBroken}));
  EXPECT_TRUE(Docs().empty());
  auto l_vShown = TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Error while opening");
  EXPECT_EQ(ReadFile(l_sBroken), "<Korvel version=\"2\"><netclass name=\"Petri Net\"");
}

TEST_F(DocumentTest, SaveAsWritesTheWritersTextAndTakesTheNewName) {
  ASSERT_TRUE(Start({CopyExample("dining_philosophers.pn")}));
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  std::string l_sNew = m_cDir.file("renamed.pn");
  ASSERT_TRUE(l_pcDoc->SaveAsPath(wxString::FromUTF8(l_sNew)));
  // Both files come from the same graph, so any difference would be something the document's save
  // path added or dropped.
  EXPECT_EQ(ReadFile(l_sNew), WriterText(l_pcDoc, m_cDir.file("reference.pn")));
  EXPECT_EQ(l_pcDoc->GetTitle(), wxT("renamed.pn"));
  EXPECT_EQ(l_pcDoc->GetFilename(), wxString::FromUTF8(l_sNew));
  EXPECT_FALSE(IsZip(l_sNew));
  // Entry 0 of the history is the file used last; saving under a new name has to put that name
  // there.
  EXPECT_EQ(m_pcApp->GetDocmanager()->GetHistoryFile(0), wxString::FromUTF8(l_sNew));
  EXPECT_EQ(ShownTexts(), "");

  // A name without extension gets the class's.
  ASSERT_TRUE(l_pcDoc->SaveAsPath(wxString::FromUTF8(m_cDir.file("bare"))));
  EXPECT_EQ(l_pcDoc->GetFilename(), wxString::FromUTF8(m_cDir.file("bare.pn")));
  // The second save differs in name only, so its bytes must equal those of the first.
  EXPECT_EQ(ReadFile(m_cDir.file("bare.pn")), ReadFile(l_sNew));
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(m_cDir.file("bare"))));
}

TEST_F(DocumentTest, ZippedNetStaysZippedOnSaveWithCompressionPreferenceOff) {
  std::string l_sZipped = ZipCopy(CopyExample("producer_consumer.pn"), "zipped.pn");
  ASSERT_TRUE(Start({l_sZipped}));
  // A precondition: with the preference on, the result would be zipped anyway and the test would
  // prove nothing.
  ASSERT_FALSE(KR_GPR_Canvas::Instance()->GetCompressFile());
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  // wxDocument::Save returns at once for a saved document without changes, so the flag is set to
  // get the file written.
  l_pcDoc->Modify(true);
  ASSERT_TRUE(l_pcDoc->Save());
  EXPECT_FALSE(l_pcDoc->IsModified());
  std::string l_sText;
  // Starts as false, so a true afterwards can only come from Load(), which also hands back the
  // unpacked text.
  bool l_bZipped = false;
  wxString l_sError;
  ASSERT_TRUE(KR_NetFileContainer::Load(wxString::FromUTF8(l_sZipped), &l_sText, &l_bZipped, &l_sError));
  EXPECT_TRUE(l_bZipped);
  EXPECT_NE(l_sText.find("<netclass name=\"Petri Net\"/>"), std::string::npos);
}

TEST_F(DocumentTest, CompressBoxFollowsThePreference) {
  ASSERT_TRUE(Start({}));
  wxFrame* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
  // The preference decides whether the box can be used, and the document's own state shows only
  // when it can: with the preference off, a compressed document still gets a disabled, empty box.
  struct Case {
    bool m_bPreference, m_bDocument, m_bEnabled, m_bChecked;
  } l_aCases[] = {{false, true, false, false}, {true, true, true, true}, {true, false, true, false}};
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(::testing::Message() << l_cCase.m_bPreference << l_cCase.m_bDocument);
    KR_GPR_Canvas::Instance()->SetCompressFile(l_cCase.m_bPreference);
    wxWindow* l_pcPanel = KR_MDI_Doc::CreateCompressPanel(l_pcFrame, l_cCase.m_bDocument);
    // The panel's first child has to be the check box; a control put before it would make the cast
    // return null.
    auto* l_pcBox = dynamic_cast<wxCheckBox*>(l_pcPanel->GetChildren().GetFirst()->GetData());
    ASSERT_NE(l_pcBox, nullptr);
    EXPECT_EQ(l_pcBox->GetLabel(), wxT("Compress File"));
    EXPECT_EQ(l_pcBox->IsEnabled(), l_cCase.m_bEnabled);
    // Starts as the opposite of the expected value, so a call that never fills it in cannot pass.
    bool l_bValue = !l_cCase.m_bChecked;
    EXPECT_TRUE(KR_MDI_Doc::GetCompressPanelValue(l_pcPanel, &l_bValue));
    EXPECT_EQ(l_bValue, l_cCase.m_bChecked);
    l_pcPanel->Destroy();
  }
  // The preference lives in a shared instance and outlasts this test, and the zipped-net test
  // above expects to find it off.
  KR_GPR_Canvas::Instance()->SetCompressFile(false);
}

// A save writes the hidden element as it writes a shown one, and leaves it hidden.
TEST_F(DocumentTest, SavingLeavesHiddenElementsHidden) {
  std::string l_sPath = CopyExample("mutual_exclusion.pn");
  ASSERT_TRUE(Start({l_sPath}));
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  KR_DS_Node* l_pcPlace = l_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->front();
  ASSERT_TRUE(l_pcGraph->SetHide(l_pcPlace, true, true));
  ASSERT_TRUE(l_pcPlace->GetHide());
  // Calls the writing step directly, whatever the modified flag says.
  ASSERT_TRUE(l_pcDoc->OnSaveDocument(wxString::FromUTF8(l_sPath)));
  EXPECT_TRUE(l_pcPlace->GetHide());
  // Compares where the first hidden graphic with a parent stands in the saved and in the untouched
  // copy. If neither file has one, both searches give npos and are equal. A place written as
  // hidden could create such a match or move it forward.
  EXPECT_EQ(ReadFile(l_sPath).find("show=\"0\" grparent"), ReadFile(CopyExample("mutual_exclusion.pn", "orig.pn")).find("show=\"0\" grparent"));
}

TEST_F(DocumentTest, RefusalsLeaveTheOpenNetsAsTheyWere) {
  std::string l_sPath = CopyExample("mutual_exclusion.pn");
  ASSERT_TRUE(Start({l_sPath}));
  KR_GM_Docmanager* l_pcManager = m_pcApp->GetDocmanager();
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  // Drops boxes left from the start, because the comparisons below expect the exact text of one
  // box.
  TakeShownDialogs();

  // The same file again, also through another spelling of its path.
  std::string l_sOther = m_cDir.path() + "/./" + "mutual_exclusion.pn";
  for (const std::string& l_sAgain : {l_sPath, l_sOther}) {
    SCOPED_TRACE(l_sAgain);
    // wxDOC_SILENT only keeps wxWidgets from prompting for a file; the refusal still shows its
    // box.
    EXPECT_EQ(l_pcManager->CreateDocument(wxString::FromUTF8(l_sAgain), wxDOC_SILENT), nullptr);
    EXPECT_EQ(ShownTexts(), "Message: File already opened.\n");
  }
  EXPECT_EQ(Docs().size(), 1u);

  KR_Core::Instance()->SetSimulationMode(true);
  EXPECT_EQ(l_pcManager->CreateDocument(wxString::FromUTF8(CopyExample("producer_consumer.pn")),
                                        wxDOC_SILENT),
            nullptr);
  // Switched off straight after the attempt: the mode is global, and the steps below are to be
  // refused for their own reasons.
  KR_Core::Instance()->SetSimulationMode(false);
  EXPECT_EQ(ShownTexts(), "Warning: Currently running simulation!?\n");
  EXPECT_EQ(Docs().size(), 1u);

  // Save As under another net class's extension writes nothing and keeps the name.
  std::string l_sForeign = m_cDir.file("other.spn");
  // The extension belongs to another net class, so the name is turned down before a file is
  // created, and the document keeps its old path.
  EXPECT_FALSE(l_pcDoc->SaveAsPath(wxString::FromUTF8(l_sForeign)));
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sForeign)));
  EXPECT_EQ(l_pcDoc->GetFilename(), wxString::FromUTF8(l_sPath));
  EXPECT_NE(ShownTexts().find("Error while saving: The extension name should not be changed"),
            std::string::npos);
}

TEST_F(DocumentTest, DocumentWithoutGraphFailsToSave) {
  ASSERT_TRUE(Start({}));
  // The document stands alone on the stack, with no template, view or graph. The program is
  // started only so that the box has an application to run in.
  KR_MDI_Doc l_cDoc;
  std::string l_sPath = m_cDir.file("nothing.pn");
  EXPECT_FALSE(l_cDoc.OnSaveDocument(wxString::FromUTF8(l_sPath)));
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sPath)));
  EXPECT_EQ(ShownTexts(), "Error while saving: There is no net to save.\n");
}

// A save that cannot write its file says so in a box and in the log, which never calls it
// finished; the net stays changed.
TEST_F(DocumentTest, AFailedSaveIsLoggedAsFailedNotAsFinished) {
  ASSERT_TRUE(Start({CopyExample("mutual_exclusion.pn")}));
  Settle();
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  // A folder that is a file: nothing can be written below it.
  const std::string l_sBlocker = m_cDir.file("not-a-folder");
  korvel_test::WriteFile(l_sBlocker, "x");
  // The false keeps the views from being told about the name, so only the path of the next save
  // changes.
  l_pcDoc->SetFilename(wxString::FromUTF8(l_sBlocker + "/net.pn"), false);
  l_pcDoc->Modify(true);
  korvel_test::TakeShownDialogs();
  // The capture has to exist before the command runs, or the opening line of the log would be
  // missed.
  korvel_test::LogCapture l_cLog;
  // Goes through the entry in the child frame's menu, so the whole command is covered and not just
  // the document's method.
  gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), wxID_SAVE);
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_FALSE(l_vShown.empty());
  EXPECT_EQ("Error while saving", l_vShown[0].title);
  EXPECT_TRUE(l_cLog.Contains("Start saving file " + l_sBlocker + "/net.pn"));
  EXPECT_TRUE(l_cLog.Contains("Saving failed after"));
  EXPECT_FALSE(l_cLog.Contains("Finished saving in"));
  EXPECT_TRUE(l_pcDoc->IsModified());
  // Clears the flag again, so that closing the net at the end has no reason to ask about saving.
  l_pcDoc->Modify(false);
}

TEST_F(DocumentTest, ExitAsksForUnsavedWorkAndCancelKeepsEverything) {
  std::string l_sPath = CopyExample("mutual_exclusion.pn");
  std::string l_sBefore = ReadFile(l_sPath);
  ASSERT_TRUE(Start({l_sPath}));
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  l_pcDoc->Modify(true);
  KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();

  // During a simulation the frame refuses to close without asking anything; a box and its
  // status bar say why.
  wxCommandEvent l_cExit(wxEVT_MENU, wxID_EXIT);
  // The net is modified at this point as well. One box with the refusal text, and no save
  // question, shows that the simulation is checked first.
  KR_Core::Instance()->SetSimulationMode(true);
  l_pcFrame->ProcessWindowEvent(l_cExit);
  KR_Core::Instance()->SetSimulationMode(false);
  Settle();
  const std::vector<korvel_test::ShownDialog> l_vRefusal = TakeShownDialogs();
  ASSERT_EQ(l_vRefusal.size(), 1u);
  EXPECT_EQ("The program stays open while a simulation window is open: close it first.", l_vRefusal[0].message);
  // The same pointer means that the frame has survived the refused exit.
  ASSERT_EQ(KR_GUI_Mainframe::GetMainframe(), l_pcFrame);
  ASSERT_NE(l_pcFrame->GetStatusBar(), nullptr);
  EXPECT_EQ("The program stays open while a simulation window is open: close it first.",
            l_pcFrame->GetStatusBar()->GetStatusText().utf8_string());

  // Queued before the event, because the save question comes up while the exit is being processed.
  PushDialogAnswer(wxID_CANCEL);
  l_pcFrame->ProcessWindowEvent(l_cExit);
  Settle();
  EXPECT_EQ(TakeShownDialogs().size(), 1u);
  ASSERT_EQ(KR_GUI_Mainframe::GetMainframe(), l_pcFrame);
  ASSERT_EQ(Docs().size(), 1u);
  EXPECT_TRUE(l_pcDoc->IsModified());

  // No: the document closes unsaved and the program goes.
  PushDialogAnswer(wxID_NO);
  l_pcFrame->ProcessWindowEvent(l_cExit);
  Settle();
  EXPECT_EQ(TakeShownDialogs().size(), 1u);
  EXPECT_TRUE(Docs().empty());
  // The frame and the document are gone now, so l_pcFrame and l_pcDoc must not be used from here
  // on.
  EXPECT_EQ(KR_GUI_Mainframe::GetMainframe(), nullptr);
  EXPECT_EQ(ReadFile(l_sPath), l_sBefore);
}

TEST_F(DocumentTest, FileNewMakesAnEmptyPetriNet) {
  ASSERT_TRUE(Start({}));
  KR_GM_Docmanager* l_pcManager = m_pcApp->GetDocmanager();
  // The visible templates are what File/New offers.
  wxArrayString l_aOffered;
  for (wxDocTemplate* l_pcTemplate : l_pcManager->GetTemplatesVector())
    if (l_pcTemplate->IsVisible()) l_aOffered.Add(l_pcTemplate->GetDescription());
  EXPECT_NE(l_aOffered.Index(wxT("Petri Net")), wxNOT_FOUND);
  EXPECT_NE(l_pcManager->GetOpenFilter().Find(wxT("All known Netclasses (*.*)|")), wxNOT_FOUND);

  // Several classes are offered: the user picks "Petri Net" in the chooser.
  ASSERT_GT(l_aOffered.GetCount(), 1u);
  PushChoiceAnswer("Petri Net");
  PushDialogAnswer(wxID_OK);
  // The empty path together with wxDOC_NEW asks for a new document instead of a file to open.
  wxDocument* l_pcNew = l_pcManager->CreateDocument(wxEmptyString, wxDOC_NEW);
  // The manager returns the general wxDocument, so the cast also proves that the template made a
  // net document.
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(l_pcNew);
  ASSERT_NE(l_pcDoc, nullptr);
  ASSERT_NE(l_pcDoc->GetGraph(), nullptr);
  EXPECT_EQ(l_pcDoc->GetGraph()->GetNetclass()->GetName(), wxT("Petri Net"));
  EXPECT_FALSE(l_pcDoc->GetGraph()->GetNodeclasses()->empty());
  EXPECT_EQ(ViewOf(l_pcDoc)->GetNetnumber(), 1u);
  EXPECT_TRUE(ViewOf(l_pcDoc)->GetChildframe()->IsShown());
}

// File/New through the main frame's menu offers the decision diagrams, the reachability graph
// and the free-style graph: each picked in the chooser opens an empty net of its class with
// its own node classes.
TEST_F(DocumentTest, FileNewOffersTheDiagramStateFreestyleAndFaultTreeClasses) {
  ASSERT_TRUE(Start({}));
  struct Case {
    const char* m_pchNetclass;
    const char* m_pchFirstNodeclass;
  } const l_aCases[] = {
      {"MTBDD", "Inner Node"}, {"MTIDD", "Inner Node"}, {"Reachability Graph", "Node"},
      {"Freestyle Net", "Circle"}, {"Fault Tree", "Basic Event"},
      {"Extended Fault Tree", "Basic Event"}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchNetclass);
    // The nets of earlier rounds stay open, so the check is for one more document than before and
    // not for a fixed number.
    const size_t l_nBefore = Docs().size();
    PushChoiceAnswer(l_rCase.m_pchNetclass);
    PushDialogAnswer(wxID_OK);
    wxCommandEvent l_cNew(wxEVT_MENU, wxID_NEW);
    KR_GUI_Mainframe::GetMainframe()->ProcessWindowEvent(l_cNew);
    Settle();
    ASSERT_EQ(Docs().size(), l_nBefore + 1);
    // The newest document stands at the end of the list.
    KR_MDI_Doc* l_pcDoc = Docs().back();
    ASSERT_NE(l_pcDoc->GetGraph(), nullptr);
    EXPECT_EQ(l_pcDoc->GetGraph()->GetNetclass()->GetName(),
              wxString::FromUTF8(l_rCase.m_pchNetclass));
    // The classes keep a fixed order, and the first node class tells the kinds of net apart, such
    // as "Circle" for the free-style graph. MTBDD and MTIDD share theirs, so for them the name of
    // the net class decides.
    EXPECT_EQ(l_pcDoc->GetGraph()->GetNodeclasses()->front()->GetName(),
              wxString::FromUTF8(l_rCase.m_pchFirstNodeclass));
    EXPECT_TRUE(ViewOf(l_pcDoc)->GetChildframe()->IsShown());
  }
}

// Runs once per example net; the parameter is the file name.
class ExampleNetTest : public DocumentTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ExampleNetTest, OpensShowsSavesUnchangedAndClosesWithoutQuestion) {
  std::string l_sPath = CopyExample(GetParam());
  std::string l_sBefore = ReadFile(l_sPath);
  ASSERT_TRUE(Start({l_sPath}));
  Settle();
  ASSERT_EQ(Docs().size(), 1u);
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  EXPECT_GT(l_pcDoc->GetDiagram()->GetCount(), 0);
  EXPECT_FALSE(l_pcDoc->IsModified());
  ASSERT_TRUE(l_pcDoc->OnSaveDocument(wxString::FromUTF8(l_sPath)));
  // Reading and writing must give back the file byte for byte, so an example saved without changes
  // stays identical.
  EXPECT_EQ(ReadFile(l_sPath), l_sBefore);
  // The false means not forced: a modified document could still ask and stop the closing. The
  // empty list of boxes below shows that no question came up.
  EXPECT_TRUE(m_pcApp->GetDocmanager()->CloseDocuments(false));
  EXPECT_TRUE(Docs().empty());
  EXPECT_EQ(ShownTexts(), "");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleNetTest, ::testing::ValuesIn(DocumentTest::Examples()),
                         [](const auto& p_info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the text is cut at the first dot: mutual_exclusion.pn
                           // becomes mutual_exclusion. Two examples that differ only after the dot
                           // would clash.
                           std::string l_s = p_info.param.substr(0, p_info.param.find('.'));
                           return l_s;
                         });

TEST_F(DocumentTest, PartlyReadNetOpensWithTheReasonAndCountsAsChanged) {
  std::string l_sText = ReadFile(korvel_test::SourceDir() + "/examples/mutual_exclusion.pn");
  const std::string l_sEdge = "<edge source=\"166\"";
  size_t l_nAt = l_sText.find(l_sEdge);
  // Stops here if the example no longer holds this edge, since replace() with npos would throw.
  ASSERT_NE(l_nAt, std::string::npos);
  // No node has the new source id, so this one edge cannot be connected while the rest of the net
  // stays readable.
  l_sText.replace(l_nAt, l_sEdge.size(), "<edge source=\"999999\"");
  std::string l_sPath = m_cDir.file("dangling.pn");
  korvel_test::WriteFile(l_sPath, l_sText);

  ASSERT_TRUE(Start({l_sPath}));
  ASSERT_EQ(Docs().size(), 1u);
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  wxString l_sStatus = KR_GUI_Mainframe::GetMainframe()->GetStatusBar()->GetStatusText(0);
  EXPECT_NE(l_sStatus, wxT("Welcome."));
  EXPECT_FALSE(l_sStatus.IsEmpty());
  // Saving over the file would lose the edge: closing asks first.
  EXPECT_TRUE(l_pcDoc->IsModified());
  PushDialogAnswer(wxID_CANCEL);
  // Cancel in the save question makes the whole closing fail, so the document stays open and the
  // file keeps the edge.
  EXPECT_FALSE(m_pcApp->GetDocmanager()->CloseDocuments(false));
  EXPECT_EQ(TakeShownDialogs().size(), 1u);
  EXPECT_EQ(ReadFile(l_sPath), l_sText);
}

TEST_F(DocumentTest, TheSidePaneShowsTheTreesOfTheActiveNet) {
  ASSERT_TRUE(Start({CopyExample("mutual_exclusion.pn"), CopyExample("producer_consumer.pn")}));
  Settle();
  std::vector<KR_MDI_Doc*> l_vDocs = Docs();
  ASSERT_EQ(l_vDocs.size(), 2u);
  KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
  // The first net comes round again at the end, which shows that trees hidden once can be brought
  // back.
  for (KR_MDI_Doc* l_pcActive : {l_vDocs[0], l_vDocs[1], l_vDocs[0]}) {
    SCOPED_TRACE(l_pcActive->GetTitle());
    l_pcFrame->ShowTreesOf(l_pcActive);
    for (KR_MDI_Doc* l_pcDoc : l_vDocs) {
      bool l_bActive = l_pcDoc == l_pcActive;
      // The trees of both nets exist side by side; switching only shows one pair and hides the
      // other.
      EXPECT_EQ(l_pcDoc->GetGraphTreectrl()->IsShown(), l_bActive);
      EXPECT_EQ(l_pcDoc->GetGraph()->CreateCoarseTree()->IsShown(), l_bActive);
    }
  }
  // Closing a net takes its trees out of the side pane.
  ASSERT_TRUE(l_vDocs[1]->Close());
  // Close() only settles whether the document may go. A wxDocument deletes itself along with its
  // last view, so l_vDocs[1] must not be used after this.
  l_vDocs[1]->DeleteAllViews();
  Settle();
  ASSERT_EQ(Docs().size(), 1u);
  EXPECT_EQ(l_pcFrame->GetElementContainer()->GetTreeCount(), 1u);
  EXPECT_EQ(l_pcFrame->GetHierarchyContainer()->GetTreeCount(), 1u);
}
