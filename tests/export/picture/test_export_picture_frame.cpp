// The picture exports as a whole: their places in the export list, the shapes of a net drawn
// once each in stacking order, what they do with a selection, the frame of an empty picture,
// the colour question, failures reported as failures, and the export as the user reaches it.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "TestPaths.h"
#include "GuiFixtures.h"
#include "ViewFixture.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "export/picture/KR_ExportPicture.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_core/KR_Error.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "ogl/ogl.h"

namespace {

using korvel_test::ReadFile;

// Without the creation date, which differs from run to run.
std::string WithoutDate(std::string p_sText) {
  // Erases from the label up to its line break, which stays. Without a line break after it, the
  // count runs past the end and erase cuts everything from the label on. Text without the label
  // comes back unchanged.
  const size_t l_nDate = p_sText.find("%%CreationDate: ");
  if (l_nDate != std::string::npos) p_sText.erase(l_nDate, p_sText.find('\n', l_nDate) - l_nDate);
  return p_sText;
}

// Counts how often each shape draws itself.
class CountingHandler : public wxShapeEvtHandler {
 public:
  // Takes the shape's current handler as its predecessor but does not install itself: the caller
  // sets it on the shape, and later puts the predecessor back. The map belongs to the caller and
  // must outlive the handler.
  CountingHandler(wxShape* p_pcShape, std::map<wxShape*, int>* p_pmCounts)
      : wxShapeEvtHandler(p_pcShape->GetEventHandler(), p_pcShape), m_pmCounts(p_pmCounts) {}
  void OnDraw(wxDC& p_rDC) override {
    // The first draw of a shape creates its entry at zero before the increment, so a shape that
    // was never drawn has no entry yet.
    ++(*m_pmCounts)[GetShape()];
    GetPreviousHandler()->OnDraw(p_rDC);
  }
  // Passed on without counting, so the tally is of OnDraw calls alone.
  void OnDrawContents(wxDC& p_rDC) override { GetPreviousHandler()->OnDrawContents(p_rDC); }

 private:
  std::map<wxShape*, int>* m_pmCounts;
};

// Draws the shape, then marks the picture as failed, as a write the context could not do would.
class FailingHandler : public wxShapeEvtHandler {
 public:
  explicit FailingHandler(wxShape* p_pcShape) : wxShapeEvtHandler(p_pcShape->GetEventHandler(), p_pcShape) {}
  void OnDraw(wxDC& p_rDC) override {
    GetPreviousHandler()->OnDraw(p_rDC);
    // The error is set on the device context's implementation, and only if that is also a
    // KR_Error. With any other context the cast gives null and the shape is simply drawn.
    if (auto* l_pcState = dynamic_cast<KR_Error*>(p_rDC.GetImpl())) l_pcState->SetLastError(wxT("forced fault"));
  }
  void OnDrawContents(wxDC& p_rDC) override { GetPreviousHandler()->OnDrawContents(p_rDC); }
};

// The names of the files in a folder, hidden ones too.
std::vector<std::string> FilesIn(const std::string& p_sFolder) {
  wxArrayString l_asFiles;
  // Without wxDIR_DIRS the search stays in the folder itself. Hidden files are asked for so that a
  // temporary file with a leading dot would show up too.
  wxDir::GetAllFiles(wxString::FromUTF8(p_sFolder), &l_asFiles, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
  std::vector<std::string> l_vNames;
  for (const wxString& l_sFile : l_asFiles) l_vNames.push_back(wxFileName(l_sFile).GetFullName().utf8_string());
  // The order in which a directory is read is not fixed; sorting makes the result comparable with
  // a literal list.
  std::sort(l_vNames.begin(), l_vNames.end());
  return l_vNames;
}

// Counts the selection handles. OGL puts the control points of a selected shape into the diagram's
// own shape list, next to the net's shapes, so a walk over that list finds them.
size_t Handles(wxDiagram* p_pcDiagram) {
  size_t l_nHandles = 0;
  for (auto l_node = p_pcDiagram->GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext())
    if (l_node->GetData()->IsKindOf(CLASSINFO(wxControlPoint))) ++l_nHandles;
  return l_nHandles;
}

// Runs on the net that the base fixture opens. The dialog record is taken after the base is set up
// and before it is torn down, so each test looks at its own dialogs.
class PictureExport : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    korvel_test::TakeShownDialogs();
  }
  void TearDown() override {
    korvel_test::TakeShownDialogs();
    ViewTest::TearDown();
  }
  // Three node shapes of the net, selected.
  std::vector<wxShape*> SelectThree() {
    // Places are taken first, then transitions, and nodes without a graphic are passed over. With
    // two drawn places the result is those two and one transition. A net with fewer than three
    // drawn nodes gives a shorter list, so a caller that needs three must check the size.
    std::list<KR_Graphic*> l_lGraphics;
    for (const wxChar* l_pchClass : {wxT("Place"), wxT("Transition")})
      for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(l_pchClass)->GetElements())
        if (l_lGraphics.size() < 3 && !l_pcNode->GetGraphics()->empty())
          l_lGraphics.push_back(l_pcNode->GetGraphics()->front());
    SelectOnly(l_lGraphics);
    std::vector<wxShape*> l_vShapes;
    for (KR_Graphic* l_pcGraphic : l_lGraphics) l_vShapes.push_back(l_pcGraphic->GetPrimitive());
    return l_vShapes;
  }
};

}  // namespace

TEST_F(PictureExport, TheFourHeadTheExportListAtTheirPlaces) {
  Open();
  // The report stands third, the continuous net's equations fourth.
  std::vector<std::string> l_vNames;
  for (KR_ExportRoutine* l_pcRoutine : m_pcApp->GetExportManager()->GetRoutines())
    l_vNames.push_back(l_pcRoutine->GetName().utf8_string());
  // Must stop the test when it fails: the comparison below builds a range that reaches five
  // entries past the beginning.
  ASSERT_GE(l_vNames.size(), 5u);
  EXPECT_EQ((std::vector<std::string>{"Export to EPS", "Export to LaTex", "Export to Report", "Export ODEs to LaTeX",
                                      "Export to MIF"}),
            std::vector<std::string>(l_vNames.begin(), l_vNames.begin() + 5));
  for (KR_ExportRoutine* l_pcRoutine : m_pcApp->GetExportManager()->GetRoutines()) {
    // The list also holds routines that are not pictures; the two checks on the context apply to
    // the picture exports alone.
    if (!dynamic_cast<KR_ExportPicture*>(l_pcRoutine)) continue;
    SCOPED_TRACE(l_pcRoutine->GetName().utf8_string());
    EXPECT_TRUE(l_pcRoutine->AcceptsDoc(KR_ExportManager::Context(m_pcDoc)));
    // A default context carries no document, so there is nothing to draw and the routine has to
    // decline.
    EXPECT_FALSE(l_pcRoutine->AcceptsDoc(KR_ExportContext()));
  }
}

TEST_F(PictureExport, EpsDrawsEachShapeOnceLeavingHandlesOutAndTheShapesDeselected) {
  Open();
  wxDiagram* l_pcDiagram = m_pcDoc->GetDiagram();
  KR_ExportEPS l_cEps;
  // The reference picture, written before anything is selected, to be compared with the one
  // written from a selection.
  ASSERT_TRUE(l_cEps.Write(KR_ExportManager::Context(m_pcDoc), wxString::FromUTF8(m_cDir.file("plain.eps"))));

  const std::vector<wxShape*> l_vSelected = SelectThree();
  ASSERT_EQ(3u, l_vSelected.size());
  // Handles must exist before the export, otherwise their absence afterwards would prove nothing.
  ASSERT_GT(Handles(l_pcDiagram), 0u);
  std::map<wxShape*, int> l_mCounts;
  std::vector<CountingHandler*> l_vHandlers;
  for (auto l_node = l_pcDiagram->GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext()) {
    wxShape* l_pcShape = l_node->GetData();
    // Handles get no counter. The export clears the selection and the handles vanish from the
    // diagram with it, so a counter on one would be left pointing at a shape that is gone.
    if (l_pcShape->IsKindOf(CLASSINFO(wxControlPoint))) continue;
    l_vHandlers.push_back(new CountingHandler(l_pcShape, &l_mCounts));
    l_pcShape->SetEventHandler(l_vHandlers.back());
  }
  ASSERT_TRUE(l_cEps.Write(KR_ExportManager::Context(m_pcDoc), wxString::FromUTF8(m_cDir.file("selected.eps"))));
  for (CountingHandler* l_pcHandler : l_vHandlers) {
    wxShape* l_pcShape = l_pcHandler->GetShape();
    // A hidden shape must not be drawn at all, a shown one exactly once. Looking up a shape that
    // was never drawn yields zero.
    EXPECT_EQ(l_pcShape->IsShown() ? 1 : 0, l_mCounts[l_pcShape]);
    // The predecessor goes back on the shape before the counter is deleted, so the shape never
    // refers to a deleted handler.
    l_pcShape->SetEventHandler(l_pcHandler->GetPreviousHandler());
    delete l_pcHandler;
  }
  // Nothing in the test deselected the shapes; the EPS export did so itself, and does not restore
  // the selection.
  EXPECT_EQ(0u, Handles(l_pcDiagram));
  for (wxShape* l_pcShape : l_vSelected) EXPECT_FALSE(l_pcShape->Selected());
  // No handle reached the file: it is the picture of the net with nothing selected.
  EXPECT_EQ(WithoutDate(ReadFile(m_cDir.file("plain.eps"))), WithoutDate(ReadFile(m_cDir.file("selected.eps"))));
}

// The counterpart of the EPS case: these three routines leave the selection alone, so the handles
// are drawn as part of the picture.
TEST_F(PictureExport, TheTextPicturesKeepTheSelectionAndDrawItsHandles) {
  Open();
  struct Routine {
    std::unique_ptr<KR_ExportPicture> routine;
    const char* file;
  };
  Routine l_aRoutines[] = {{std::make_unique<KR_ExportLatex>(), "p.tex"},
                           {std::make_unique<KR_ExportMIF>(), "p.mif"},
                           {std::make_unique<KR_ExportXfig>(), "p.fig"}};
  for (Routine& l_rRoutine : l_aRoutines) {
    SCOPED_TRACE(l_rRoutine.file);
    // Of the three, the MIF export asks about colour while writing. An answer is queued before
    // each of its writes and for no other routine.
    const bool l_bAsks = dynamic_cast<KR_ExportMIF*>(l_rRoutine.routine.get()) != nullptr;
    // The selection made for the previous routine is still there, since these exports keep it. It
    // has to go before the plain picture is written.
    m_pcView->SelectAll(false);
    if (l_bAsks) korvel_test::PushDialogAnswer(wxID_NO);
    ASSERT_TRUE(l_rRoutine.routine->Write(KR_ExportManager::Context(m_pcDoc), wxString::FromUTF8(m_cDir.file(std::string("plain-") + l_rRoutine.file))));
    const std::vector<wxShape*> l_vSelected = SelectThree();
    const size_t l_nHandles = Handles(m_pcDoc->GetDiagram());
    if (l_bAsks) korvel_test::PushDialogAnswer(wxID_NO);
    ASSERT_TRUE(l_rRoutine.routine->Write(KR_ExportManager::Context(m_pcDoc), wxString::FromUTF8(m_cDir.file(l_rRoutine.file))));
    for (wxShape* l_pcShape : l_vSelected) EXPECT_TRUE(l_pcShape->Selected());
    EXPECT_EQ(l_nHandles, Handles(m_pcDoc->GetDiagram()));
    // Both files show the same net, so the extra length stands for the handles. Sizes are compared
    // because the three formats share no common text to search for.
    EXPECT_GT(ReadFile(m_cDir.file(l_rRoutine.file)).size(),
              ReadFile(m_cDir.file(std::string("plain-") + l_rRoutine.file)).size());
  }
  m_pcView->SelectAll(false);
}

TEST_F(PictureExport, AnEmptyDiagramGivesTheFrameOnly) {
  ASSERT_TRUE(Start({}));
  Settle();
  // Both answers are queued before the document is created, because the dialogs come up inside
  // CreateDocument: first the choice of net class, then one closed with OK.
  korvel_test::PushChoiceAnswer("Petri Net");
  korvel_test::PushDialogAnswer(wxID_OK);
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
  ASSERT_NE(nullptr, l_pcDoc);
  Settle();
  // A new net shows its "General" box: hidden, nothing is left to draw.
  std::vector<wxShape*> l_vShown;
  // Remembers just the shapes that are visible now, so that showing them again at the end does not
  // reveal one that was hidden from the start.
  for (auto l_node = l_pcDoc->GetDiagram()->GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext())
    if (l_node->GetData()->IsShown()) l_vShown.push_back(l_node->GetData());
  for (wxShape* l_pcShape : l_vShown) l_pcShape->Show(false);
  KR_ExportEPS l_cEps;
  KR_ExportLatex l_cLatex;
  KR_ExportMIF l_cMif;
  KR_ExportXfig l_cXfig;
  ASSERT_TRUE(l_cEps.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(m_cDir.file("e.eps"))));
  ASSERT_TRUE(l_cLatex.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(m_cDir.file("e.tex"))));
  korvel_test::PushDialogAnswer(wxID_NO);
  ASSERT_TRUE(l_cMif.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(m_cDir.file("e.mif"))));
  ASSERT_TRUE(l_cXfig.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(m_cDir.file("e.fig"))));
  // With nothing drawn there is no extent, and the box collapses to zeros.
  EXPECT_NE(std::string::npos, ReadFile(m_cDir.file("e.eps")).find("%%BoundingBox: 0 0 0 0\n"));
  const std::string l_sTex = ReadFile(m_cDir.file("e.tex"));
  EXPECT_NE(std::string::npos, l_sTex.find("\\begin{tikzpicture}[x=1pt,y=-1pt]\n\n\\end{tikzpicture}\n\n\\end{document}\n\n"));
  // Compared as a whole, so any stray output fails. As colour was declined, no colour catalogue
  // stands between the first line and the end mark.
  EXPECT_EQ("<MIFFile 6.00> # Created by KORVEL\n# End of MIFFile.", ReadFile(m_cDir.file("e.mif")));
  EXPECT_EQ("#FIG 3.2\nLandscape\nFlush Left\nMetric\nA4\n100.00\nSingle\n-2\n1200 2\n", ReadFile(m_cDir.file("e.fig")));
  for (wxShape* l_pcShape : l_vShown) l_pcShape->Show(true);
  // Clears the modified mark, so that closing the new document does not bring up the question
  // whether to save it.
  l_pcDoc->Modify(false);
}

TEST_F(PictureExport, FailuresAreReportedWithThePathAndLeaveNoTemporaryFile) {
  Open();
  const wxString l_sTemp = wxFileName::GetTempDir();
  const auto l_fCount = [&l_sTemp](const wxString& p_sPattern) {
    wxArrayString l_asFiles;
    wxDir::GetAllFiles(l_sTemp, &l_asFiles, p_sPattern, wxDIR_FILES);
    return l_asFiles.size();
  };
  // The system's temporary folder may already hold matching files from elsewhere, so the count
  // before and after is compared instead of expecting zero.
  const size_t l_nBefore = l_fCount(wxT("eps*"));
  // The parent folders do not exist, so no file can be created at this path.
  const std::string l_sMissing = m_cDir.file("missing/folder/p");
  KR_ExportEPS l_cEps;
  KR_ExportLatex l_cLatex;
  KR_ExportMIF l_cMif;
  KR_ExportXfig l_cXfig;
  for (KR_ExportPicture* l_pcRoutine : std::initializer_list<KR_ExportPicture*>{&l_cEps, &l_cLatex, &l_cMif, &l_cXfig}) {
    SCOPED_TRACE(l_pcRoutine->GetName().utf8_string());
    const bool l_bAsks = l_pcRoutine == &l_cMif;
    if (l_bAsks) korvel_test::PushDialogAnswer(wxID_NO);
    const std::string l_sPath = l_sMissing + "." + l_pcRoutine->GetExtension().utf8_string();
    EXPECT_FALSE(l_pcRoutine->Write(KR_ExportManager::Context(m_pcDoc), wxString::FromUTF8(l_sPath)));
    // The message must name the full path, extension included, so that the user can tell which
    // file failed.
    EXPECT_NE(std::string::npos, l_pcRoutine->GetLastError().utf8_string().find(l_sPath)) << l_pcRoutine->GetLastError();
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sPath)));
    // A refused call does not spoil the next good one.
    EXPECT_FALSE(l_pcRoutine->Write(KR_ExportContext(), wxT("x")));
    // An empty path is refused even with a valid document, just as a context without a document is
    // refused even with a path. No answer is queued for either call, MIF included.
    EXPECT_FALSE(l_pcRoutine->Write(KR_ExportManager::Context(m_pcDoc), wxEmptyString));
    if (l_bAsks) korvel_test::PushDialogAnswer(wxID_NO);
    EXPECT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(m_pcDoc), wxString::FromUTF8(m_cDir.file("good." + l_pcRoutine->GetExtension().utf8_string()))));
    // The error left by the refused calls must be gone after a successful write.
    EXPECT_FALSE(l_pcRoutine->IsError());
  }
  korvel_test::TakeShownDialogs();
  EXPECT_EQ(l_nBefore, l_fCount(wxT("eps*")));
}

TEST_F(PictureExport, TheFourThroughFileExportWithTheColourQuestionAnswered) {
  Open();
  const std::string l_sPath = m_cDir.file("net");
  // Runs while the export dialog is open. The path has no extension: from "net" the routines make
  // net.eps, net.tex and so on.
  const auto l_fAnswer = [l_sPath](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog);
    l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sPath));
    wxCommandEvent l_cOk(wxEVT_BUTTON, wxID_OK);
    l_cOk.SetEventObject(l_pcDialog);
    l_pcDialog->ProcessWindowEvent(l_cOk);
    // If OK was not accepted the dialog would stay open and block the test. Cancelling it lets the
    // run go on, and the checks on the files then fail.
    if (l_pcDialog->IsModal()) l_pcDialog->EndModal(wxID_CANCEL);
  };
  korvel_test::PushMultiChoiceAnswer({"Export to EPS", "Export to LaTex", "Export to Xfig"});
  // Each chosen routine shows its own properties dialog, so three routines need three queued
  // actions.
  for (int i = 0; i < 3; ++i) korvel_test::PushDialogAction(l_fAnswer);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_EXPORT));
  // The colour question comes while the MIF file is written, from inside the export dialog.
  korvel_test::TakeShownDialogs();
  korvel_test::PushMultiChoiceAnswer({"Export to MIF"});
  korvel_test::PushDialogAction(l_fAnswer);
  // Queued after the dialog action, as the question appears while that action is still running.
  korvel_test::PushDialogAnswer(wxID_YES);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_EXPORT));
  bool l_bAsked = false;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    l_bAsked = l_bAsked || (l_rShown.title == "Question" && l_rShown.message == "Do you want color export?");
  EXPECT_TRUE(l_bAsked);
  EXPECT_EQ(0u, ReadFile(m_cDir.file("net.eps")).find("%!PS-Adobe-2.0 EPSF-2.0\n"));
  EXPECT_EQ(0u, ReadFile(m_cDir.file("net.tex")).find("\\documentclass{article}\n"));
  EXPECT_EQ(0u, ReadFile(m_cDir.file("net.fig")).find("#FIG 3.2\nLandscape\n"));
  const std::string l_sMif = ReadFile(m_cDir.file("net.mif"));
  // With colour accepted, the catalogue follows the first line directly. Position zero means the
  // file begins with this text.
  EXPECT_EQ(0u, l_sMif.find("<MIFFile 6.00> # Created by KORVEL\n <ColorCatalog\n"));
  // Every place name is a label in every picture.
  for (KR_DS_Node* l_pcPlace : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
    // Each format wraps a label differently. A place named P1 is looked for as <String `P1'> in
    // MIF, as P1 followed by \001 in Xfig, and as (P1) before strsplit in EPS.
    const std::string l_sName = l_pcPlace->GetAttribute(wxT("Name"))->GetValueString().utf8_string();
    SCOPED_TRACE(l_sName);
    EXPECT_NE(std::string::npos, l_sMif.find("<String `" + l_sName + "'>"));
    EXPECT_NE(std::string::npos, ReadFile(m_cDir.file("net.fig")).find(" " + l_sName + "\\001\n"));
    EXPECT_NE(std::string::npos, ReadFile(m_cDir.file("net.eps")).find("(" + l_sName + ") (\\n) strsplit"));
  }
}

TEST_F(PictureExport, AFailedExportLeavesThePreviousFileAndNoTemporaryOne) {
  Open();
  KR_ExportEPS l_cEps;
  KR_ExportLatex l_cLatex;
  KR_ExportMIF l_cMif;
  KR_ExportXfig l_cXfig;
  // One failing shape is enough to mark the whole picture as failed, so the fault is put on the
  // first in the list.
  wxShape* l_pcFirst = m_pcDoc->GetDiagram()->GetShapeList()->GetFirst()->GetData();
  enum Fault { CONTEXT_ERROR, RENAME_REFUSED, FILE_SYNC_FAILS };
  const std::string l_sOld = "previous picture\n";
  for (KR_ExportPicture* l_pcRoutine : std::initializer_list<KR_ExportPicture*>{&l_cEps, &l_cLatex, &l_cMif, &l_cXfig}) {
    for (Fault l_eFault : {CONTEXT_ERROR, RENAME_REFUSED, FILE_SYNC_FAILS}) {
      SCOPED_TRACE(l_pcRoutine->GetName().utf8_string() + " fault " + std::to_string(int(l_eFault)));
      // A new folder for each combination, so that the listing further down can be compared with
      // the one expected name.
      korvel_test::TempDir l_cFolder;
      const std::string l_sName = "net." + l_pcRoutine->GetExtension().utf8_string();
      const std::string l_sTarget = l_cFolder.file(l_sName);
      { std::ofstream(l_sTarget, std::ios::binary) << l_sOld; }
      const bool l_bAsks = l_pcRoutine == &l_cMif;
      if (l_bAsks) korvel_test::PushDialogAnswer(wxID_NO);
      FailingHandler* l_pcFailing = nullptr;
      if (l_eFault == CONTEXT_ERROR) {
        l_pcFailing = new FailingHandler(l_pcFirst);
        l_pcFirst->SetEventHandler(l_pcFailing);
      } else {
        const KR_AtomicFile::Step l_eStep = l_eFault == RENAME_REFUSED ? KR_AtomicFile::SAVE_RENAME : KR_AtomicFile::SAVE_SYNC_FILE;
        // The hook is asked at each step and returns an error number, zero meaning go on. For
        // RENAME_REFUSED it gives EIO at SAVE_RENAME and zero at SAVE_SYNC_FILE, so the save gets
        // as far as the rename.
        KR_AtomicFile::SetFault([l_eStep](KR_AtomicFile::Step p_eStep) { return p_eStep == l_eStep ? EIO : 0; });
      }
      const bool l_bWritten = l_pcRoutine->Write(KR_ExportManager::Context(m_pcDoc), wxString::FromUTF8(l_sTarget));
      // The hook is static and would also hit later saves, so it is removed right after the one
      // write it is meant for.
      KR_AtomicFile::SetFault(nullptr);
      if (l_pcFailing) {
        l_pcFirst->SetEventHandler(l_pcFailing->GetPreviousHandler());
        delete l_pcFailing;
      }
      EXPECT_FALSE(l_bWritten);
      EXPECT_NE(std::string::npos, l_pcRoutine->GetLastError().utf8_string().find(l_sTarget)) << l_pcRoutine->GetLastError();
      // The old content must survive byte for byte, whether the drawing failed or the saving did.
      EXPECT_EQ(l_sOld, ReadFile(l_sTarget));
      EXPECT_EQ(std::vector<std::string>{l_sName}, FilesIn(l_cFolder.path()));

      // The next good export replaces the file, with nothing left beside it.
      if (l_bAsks) korvel_test::PushDialogAnswer(wxID_NO);
      EXPECT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(m_pcDoc), wxString::FromUTF8(l_sTarget))) << l_pcRoutine->GetLastError();
      const std::string l_sNew = ReadFile(l_sTarget);
      const std::map<std::string, std::string> l_mHeads = {
          {"eps", "%!PS-Adobe-2.0 EPSF-2.0\n"}, {"tex", "\\documentclass{article}\n"}, {"mif", "<MIFFile 6.00>"}, {"fig", "#FIG 3.2\n"}};
      // Checks that the new picture really took the old text's place. The table is keyed by
      // extension, and at() throws for one that is not listed.
      EXPECT_EQ(0u, l_sNew.find(l_mHeads.at(l_pcRoutine->GetExtension().utf8_string()))) << l_sNew.substr(0, 80);
      EXPECT_EQ(std::vector<std::string>{l_sName}, FilesIn(l_cFolder.path()));
    }
  }
  korvel_test::TakeShownDialogs();
}
