// The METATOOL exports: the page of the export dialog driven as the user drives it (">>", "<<",
// the enzyme and metabolite views and back), the worked example byte for byte, a confirmation
// without touching the lists, a dialog whose controls do not validate, a picture of the page,
// and both routines through File/Export.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/filepicker.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "../ExportNets.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_core/KR_Core.h"
#include "export/sbml/KR_ExportMETATOOL.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

using export_test::Net;
using export_test::ReadFile;

namespace {

template <class T>
T* Find(wxWindow* p_pcWindow, int p_nId) {
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
    if (l_pcChild->GetId() == p_nId)
      if (auto* l_pcFound = dynamic_cast<T*>(l_pcChild)) return l_pcFound;
    if (T* l_pcFound = Find<T>(l_pcChild, p_nId)) return l_pcFound;
  }
  return nullptr;
}

wxNotebook* BookOf(wxWindow* p_pcWindow) {
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
    if (auto* l_pcBook = dynamic_cast<wxNotebook*>(l_pcChild)) return l_pcBook;
    if (wxNotebook* l_pcFound = BookOf(l_pcChild)) return l_pcFound;
  }
  return nullptr;
}

std::vector<std::string> Items(wxListBox* p_pcList) {
  std::vector<std::string> l_vItems;
  for (const wxString& l_sItem : p_pcList->GetStrings()) l_vItems.push_back(l_sItem.utf8_string());
  return l_vItems;
}

typedef std::vector<std::string> Names;

// The page of one export dialog with its controls, clicked as the user clicks.
class MetaToolPage {
 public:
  MetaToolPage(KR_ExportMETATOOL& p_rRoutine, KR_MDI_Doc* p_pcDoc, const std::string& p_sFile)
      : m_pcDialog(new KR_DLG_ExportProperties(&p_rRoutine, nullptr, KR_ExportManager::Context(p_pcDoc),
                                               wxString::FromUTF8(p_sFile), wxT("Export Properties"), wxDEFAULT_DIALOG_STYLE)) {
    m_pcEnzyme = Find<wxRadioButton>(m_pcDialog, 12262);
    m_pcMetabolite = Find<wxRadioButton>(m_pcDialog, 12261);
    m_pcLeft = Find<wxListBox>(m_pcDialog, 12267);
    m_pcRight = Find<wxListBox>(m_pcDialog, 12268);
    m_pcToRight = Find<wxButton>(m_pcDialog, 12263);
    m_pcToLeft = Find<wxButton>(m_pcDialog, 12264);
  }
  ~MetaToolPage() { m_pcDialog->Destroy(); }
  MetaToolPage(const MetaToolPage&) = delete;
  MetaToolPage& operator=(const MetaToolPage&) = delete;

  bool Complete() const { return m_pcEnzyme && m_pcMetabolite && m_pcLeft && m_pcRight && m_pcToRight && m_pcToLeft; }
  void Select(wxListBox* p_pcList, std::initializer_list<int> p_anItems) {
    p_pcList->DeselectAll();
    for (int l_n : p_anItems) p_pcList->SetSelection(l_n);
  }
  void Press(wxButton* p_pcButton) {
    wxCommandEvent l_cPress(wxEVT_BUTTON, p_pcButton->GetId());
    l_cPress.SetEventObject(p_pcButton);
    p_pcButton->ProcessWindowEvent(l_cPress);
  }
  void Choose(wxRadioButton* p_pcButton) {
    p_pcButton->SetValue(true);
    wxCommandEvent l_cClick(wxEVT_RADIOBUTTON, p_pcButton->GetId());
    l_cClick.SetEventObject(p_pcButton);
    l_cClick.SetInt(1);
    p_pcButton->ProcessWindowEvent(l_cClick);
  }

  KR_DLG_ExportProperties* m_pcDialog;
  wxRadioButton* m_pcEnzyme = nullptr;
  wxRadioButton* m_pcMetabolite = nullptr;
  wxListBox* m_pcLeft = nullptr;
  wxListBox* m_pcRight = nullptr;
  wxButton* m_pcToRight = nullptr;
  wxButton* m_pcToLeft = nullptr;
};

// Transitions R1 (the lower id) and R2, places A, B and C; A -> R1 -> B, B and C -> R2 -> A.
void ExampleNet(Net& p_rNet, const wxString& p_sPlace, const wxString& p_sTransition) {
  KR_DS_Node* R1 = p_rNet.Node(p_sTransition, 0, wxT("R1"));
  KR_DS_Node* R2 = p_rNet.Node(p_sTransition, 1, wxT("R2"));
  KR_DS_Node* A = p_rNet.Node(p_sPlace, 2, wxT("A"));
  KR_DS_Node* B = p_rNet.Node(p_sPlace, 3, wxT("B"));
  KR_DS_Node* C = p_rNet.Node(p_sPlace, 4, wxT("C"));
  p_rNet.Edge(wxT("Edge"), A, R1, wxT("1"));
  p_rNet.Edge(wxT("Edge"), R1, B, wxT("3"));
  p_rNet.Edge(wxT("Edge"), B, R2, wxT("1"));
  p_rNet.Edge(wxT("Edge"), C, R2, wxT("1"));
  p_rNet.Edge(wxT("Edge"), R2, A, wxT("1"));
}

class MetaToolExport : public ::testing::Test {
 protected:
  korvel_test::TempDir m_cDir;
  std::string m_sFile = m_cDir.file("model.dat");
};

}  // namespace

// The worked example: R1 moved to the reversible enzymes, then in the metabolite view A and B
// (selected together) moved out of the internal metabolites and back. Switching back shows the enzymes as they
// were left, a second switch event in the view shown changes nothing, and the file is the
// example's byte for byte, an arc of weight 3 giving its place the coefficient 3.
TEST_F(MetaToolExport, TheWorkedExampleIsWrittenByteForByte) {
  Net l_cNet(wxT("Petri Net"));
  ExampleNet(l_cNet, wxT("Place"), wxT("Transition"));
  KR_ExportMETATOOL l_cRoutine;
  {
    MetaToolPage l_cPage(l_cRoutine, &l_cNet.doc, m_sFile);
    ASSERT_TRUE(l_cPage.Complete());
    EXPECT_TRUE(l_cPage.m_pcEnzyme->GetValue());
    EXPECT_EQ((Names{"R1", "R2"}), Items(l_cPage.m_pcLeft));
    EXPECT_EQ(Names{}, Items(l_cPage.m_pcRight));
    l_cPage.Select(l_cPage.m_pcLeft, {0});
    l_cPage.Press(l_cPage.m_pcToRight);
    EXPECT_EQ((Names{"R2"}), Items(l_cPage.m_pcLeft));
    EXPECT_EQ((Names{"R1"}), Items(l_cPage.m_pcRight));
    // The metabolites open sorted as the net has them: A and B are made and used, C only used.
    l_cPage.Choose(l_cPage.m_pcMetabolite);
    EXPECT_EQ((Names{"C"}), Items(l_cPage.m_pcLeft));
    EXPECT_EQ((Names{"A", "B"}), Items(l_cPage.m_pcRight));
    l_cPage.Select(l_cPage.m_pcRight, {0, 1});
    l_cPage.Press(l_cPage.m_pcToLeft);
    EXPECT_EQ((Names{"C", "A", "B"}), Items(l_cPage.m_pcLeft));
    l_cPage.Select(l_cPage.m_pcLeft, {1, 2});
    l_cPage.Press(l_cPage.m_pcToRight);
    l_cPage.Choose(l_cPage.m_pcMetabolite);
    EXPECT_EQ((Names{"C"}), Items(l_cPage.m_pcLeft));
    EXPECT_EQ((Names{"A", "B"}), Items(l_cPage.m_pcRight));
    l_cPage.Choose(l_cPage.m_pcEnzyme);
    EXPECT_EQ((Names{"R2"}), Items(l_cPage.m_pcLeft));
    EXPECT_EQ((Names{"R1"}), Items(l_cPage.m_pcRight));
    l_cPage.Choose(l_cPage.m_pcEnzyme);
    EXPECT_EQ((Names{"R1"}), Items(l_cPage.m_pcRight));
    l_cPage.Choose(l_cPage.m_pcMetabolite);
    EXPECT_EQ((Names{"C"}), Items(l_cPage.m_pcLeft));
    EXPECT_EQ((Names{"A", "B"}), Items(l_cPage.m_pcRight));
    EXPECT_TRUE(l_cRoutine.OnDialogOk());
  }
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(m_sFile))) << l_cRoutine.GetLastError();
  EXPECT_EQ(
      "#\n# Created by Korvel 2\n# \n"
      "\n\n\n-ENZREV\nR1 \n\n-ENZIRREV\nR2 \n\n-METINT\nA B \n\n-METEXT\nC \n\n-CAT\n"
      "R1 : A = 3 B .\nR2 : B + C = A .\n",
      ReadFile(m_sFile));
}

// Names in the file are the reader's words: a letter or "_" first, then letters, digits and
// "_"; a name with brackets, a quote and a blank stays one metabolite, two names that would be
// written alike stay apart, and the page's lists are written with the same names as the
// reactions. A transition without outputs still has both sides; one without any arc is no
// reaction and is left out.
TEST_F(MetaToolExport, NamesAreTheReadersWordsAndEveryLineHasBothSides) {
  Net l_cNet(wxT("Petri Net"));
  KR_DS_Node* l_pcHostile = l_cNet.Node(wxT("Place"), 0, wxT("x); system(\"id"));
  KR_DS_Node* l_pcBlank = l_cNet.Node(wxT("Place"), 1, wxT("a b"));
  KR_DS_Node* l_pcUnder = l_cNet.Node(wxT("Place"), 2, wxT("a_b"));
  KR_DS_Node* l_pcStep = l_cNet.Node(wxT("Transition"), 0, wxT("2nd step"));
  KR_DS_Node* l_pcSink = l_cNet.Node(wxT("Transition"), 1, wxT("sink"));
  l_cNet.Node(wxT("Transition"), 2, wxT("idle"));
  l_cNet.Edge(wxT("Edge"), l_pcHostile, l_pcStep, wxT("2"));
  l_cNet.Edge(wxT("Edge"), l_pcStep, l_pcBlank, wxT("1"));
  l_cNet.Edge(wxT("Edge"), l_pcStep, l_pcUnder, wxT("1"));
  l_cNet.Edge(wxT("Edge"), l_pcBlank, l_pcSink, wxT("1"));
  KR_ExportMETATOOL l_cRoutine;
  {
    MetaToolPage l_cPage(l_cRoutine, &l_cNet.doc, m_sFile);
    ASSERT_TRUE(l_cPage.Complete());
    l_cPage.Select(l_cPage.m_pcLeft, {0});
    l_cPage.Press(l_cPage.m_pcToRight);
    l_cPage.Choose(l_cPage.m_pcMetabolite);
    EXPECT_EQ((Names{"x); system(\"id", "a_b"}), Items(l_cPage.m_pcLeft));
    EXPECT_EQ((Names{"a b"}), Items(l_cPage.m_pcRight));
    EXPECT_TRUE(l_cRoutine.OnDialogOk());
  }
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(m_sFile))) << l_cRoutine.GetLastError();
  EXPECT_EQ(
      "#\n# Created by Korvel 2\n# \n"
      "\n\n\n-ENZREV\n_2nd_step \n\n-ENZIRREV\nsink \n\n-METINT\na_b \n\n-METEXT\nx___system__id a_b_2 \n\n"
      "-CAT\n"
      "_2nd_step : 2 x___system__id = a_b + a_b_2 .\nsink : a_b =  .\n",
      ReadFile(m_sFile));
}

// Confirming without touching the lists puts every transition under -ENZIRREV and the
// metabolites as the net has them (A and B made and used: internal; C only used: external);
// opening the page again starts over; ">>" with the first and third item
// selected moves both, in order, and "<<" moves them back behind the rest. The continuous
// routine writes the same from its records, with "#" alone as the third line.
TEST_F(MetaToolExport, ConfirmingWithoutTouchingListsEveryTransitionAsIrreversible) {
  Net l_cNet(wxT("Continuous Petri Net"));
  ExampleNet(l_cNet, wxT("Place, Continuous"), wxT("Transition, Continuous"));
  l_cNet.Node(wxT("Transition, Continuous"), 5, wxT("R3"));
  KR_ExportContPed2METATOOL l_cRoutine;
  {
    MetaToolPage l_cPage(l_cRoutine, &l_cNet.doc, m_sFile);
    ASSERT_TRUE(l_cPage.Complete());
    l_cPage.Select(l_cPage.m_pcLeft, {0, 2});
    l_cPage.Press(l_cPage.m_pcToRight);
    EXPECT_EQ((Names{"R2"}), Items(l_cPage.m_pcLeft));
    EXPECT_EQ((Names{"R1", "R3"}), Items(l_cPage.m_pcRight));
    l_cPage.Select(l_cPage.m_pcRight, {0, 1});
    l_cPage.Press(l_cPage.m_pcToLeft);
    EXPECT_EQ((Names{"R2", "R1", "R3"}), Items(l_cPage.m_pcLeft));
    // A cancelled dialog: nothing confirmed.
  }
  {
    MetaToolPage l_cPage(l_cRoutine, &l_cNet.doc, m_sFile);
    EXPECT_EQ((Names{"R1", "R2", "R3"}), Items(l_cPage.m_pcLeft));
    EXPECT_TRUE(l_cRoutine.OnDialogOk());
  }
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(m_sFile))) << l_cRoutine.GetLastError();
  EXPECT_EQ(
      "#\n# Created by Korvel 2\n#\n"
      "\n\n\n-ENZREV\n\n\n-ENZIRREV\nR1 R2 \n\n-METINT\nA B \n\n-METEXT\nC \n\n-CAT\n"
      "R1 : A = 3 B .\nR2 : B + C = A .\n",
      ReadFile(m_sFile));
}

// An extended net's arcs without a coefficient: the reset arc of "empty" from X, which takes
// what there is, and the read and inhibitor arcs of "test", which only test, are left out, as is
// "test", left with neither substrate nor product, from the reactions and the enzymes; "empty"
// keeps its product. One warning names each arc with its kind and ends, and the reaction.
TEST_F(MetaToolExport, ArcsWithoutACoefficientAndAReactionLeftWithNoSideAreLeftOutAndNamed) {
  Net l_cNet(wxT("Extended Petri Net"));
  KR_DS_Node* l_pcEmpty = l_cNet.Node(wxT("Transition"), 0, wxT("empty"));
  KR_DS_Node* l_pcTest = l_cNet.Node(wxT("Transition"), 1, wxT("test"));
  KR_DS_Node* X = l_cNet.Node(wxT("Place"), 2, wxT("X"));
  KR_DS_Node* W = l_cNet.Node(wxT("Place"), 3, wxT("W"));
  l_cNet.Edge(wxT("Reset Edge"), X, l_pcEmpty, wxT(""));
  l_cNet.Edge(wxT("Edge"), l_pcEmpty, W, wxT("1"));
  l_cNet.Edge(wxT("Read Edge"), W, l_pcTest, wxT("1"));
  l_cNet.Edge(wxT("Inhibitor Edge"), X, l_pcTest, wxT("2"));
  KR_ExportMETATOOL l_cRoutine;
  {
    MetaToolPage l_cPage(l_cRoutine, &l_cNet.doc, m_sFile);
    ASSERT_TRUE(l_cPage.Complete());
    EXPECT_TRUE(l_cRoutine.OnDialogOk());
  }
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(m_sFile))) << l_cRoutine.GetLastError();
  EXPECT_EQ("#\n# Created by Korvel 2\n# \n"
            "\n\n\n-ENZREV\n\n\n-ENZIRREV\nempty \n\n-METINT\n\n\n-METEXT\nW \n\n-CAT\n"
            "empty :  = W .\n",
            ReadFile(m_sFile));
  size_t l_nWarnings = 0;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.text.find("METATOOL's reactions") != std::string::npos) {
      ++l_nWarnings;
      EXPECT_NE(std::string::npos,
                l_rLine.text.find(": the reset arc from X to empty is left out; the read arc from W to test is left "
                                  "out; the inhibitor arc from X to test is left out; the reaction test is left out: "
                                  "it has no substrate and no product."))
          << l_rLine.text;
    }
  EXPECT_EQ(1u, l_nWarnings);
}

// A dialog whose controls do not validate keeps the routine from running: OnDialogOk answers
// false and the lists are not taken.
TEST_F(MetaToolExport, ADialogThatDoesNotValidateIsNotConfirmed) {
  Net l_cNet(wxT("Petri Net"));
  ExampleNet(l_cNet, wxT("Place"), wxT("Transition"));
  KR_ExportMETATOOL l_cRoutine;
  MetaToolPage l_cPage(l_cRoutine, &l_cNet.doc, m_sFile);
  auto* l_pcDigits = new wxTextCtrl(l_cPage.m_pcDialog, wxID_ANY, wxT("x"));
  l_pcDigits->SetValidator(wxTextValidator(wxFILTER_DIGITS));
  l_cPage.Select(l_cPage.m_pcLeft, {0});
  l_cPage.Press(l_cPage.m_pcToRight);
  korvel_test::SetDefaultDialogAnswer(wxID_OK);
  EXPECT_FALSE(l_cRoutine.OnDialogOk());
  korvel_test::SetDefaultDialogAnswer(wxID_CANCEL);
  korvel_test::TakeShownDialogs();
  EXPECT_TRUE(l_cRoutine.GetReversibleEnzymes().IsEmpty());
  l_pcDigits->SetValue(wxT("12"));
  EXPECT_TRUE(l_cRoutine.OnDialogOk());
  EXPECT_EQ(1u, l_cRoutine.GetReversibleEnzymes().size());
}

// The page as the screen shows it: the kind box with its two buttons, both lists with their
// captions and the two move buttons.
TEST_F(MetaToolExport, ScreenshotOfThePage) {
  Net l_cNet(wxT("Petri Net"));
  ExampleNet(l_cNet, wxT("Place"), wxT("Transition"));
  KR_ExportMETATOOL l_cRoutine;
  MetaToolPage l_cPage(l_cRoutine, &l_cNet.doc, m_sFile);
  ASSERT_TRUE(l_cPage.Complete());
  wxNotebook* l_pcBook = BookOf(l_cPage.m_pcDialog);
  ASSERT_NE(nullptr, l_pcBook);
  for (size_t l_n = 0; l_n < l_pcBook->GetPageCount(); ++l_n)
    if (l_pcBook->GetPageText(l_n) == wxT("MetaTool")) l_pcBook->SetSelection(l_n);
  l_cPage.m_pcDialog->Show();
  const char* l_pchKeep = std::getenv("KORVEL_KEEP_SCREENSHOTS");
  const std::string l_sPng = l_pchKeep ? std::string(l_pchKeep) + "/metatool-page.png" : m_cDir.file("page.png");
  wxWindow* l_pcTop = l_cPage.m_pcDialog;
  EXPECT_EQ(std::vector<std::string>{}, gui_test::GrabAndProbe(l_pcTop, l_sPng, [&]() {
              return std::vector<gui_test::ScreenProbe>{
                  {"Enzyme", gui_test::RectIn(l_pcTop, l_cPage.m_pcEnzyme), true},
                  {"Metabolite", gui_test::RectIn(l_pcTop, l_cPage.m_pcMetabolite), true},
                  {"left list with the transitions", gui_test::RectIn(l_pcTop, l_cPage.m_pcLeft).Deflate(3, 3), true},
                  {">>", gui_test::RectIn(l_pcTop, l_cPage.m_pcToRight), true},
              };
            }));
}

namespace {

class MetaToolExportMenu : public DocumentTest {
 protected:
  // File/Export with "Export to METATOOL" in the document's window, the page confirmed
  // untouched: the text of the file written.
  std::string ExportUntouched(KR_MDI_Doc* p_pcDoc, const std::string& p_sFile) {
    korvel_test::PushMultiChoiceAnswer({"Export to METATOOL"});
    korvel_test::PushDialogAction([p_sFile](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      ASSERT_NE(nullptr, Find<wxListBox>(l_pcDialog, 12267));
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sFile));
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(l_pcDialog);
      l_pcDialog->ProcessWindowEvent(l_cPress);
    });
    // The export works on the active window's net.
    ViewOf(p_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(p_pcDoc);
    Settle();
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    return ReadFile(p_sFile + ".dat");
  }
};

}  // namespace

// File/Export in the windows of a place/transition and a continuous example: "Export to
// METATOOL" is offered for each by its own routine, the page is confirmed untouched, and each
// file lists every transition as irreversible and a reaction line per transition.
TEST_F(MetaToolExportMenu, BothRoutinesThroughTheExportCommand) {
  ASSERT_TRUE(Start({CopyExample("dining_philosophers.pn"), CopyExample("enzyme_reaction.cpn")}));
  Settle();
  ASSERT_EQ(2u, Docs().size());
  KR_ExportManager* l_pcManager = m_pcApp->GetExportManager();
  EXPECT_EQ(nullptr, dynamic_cast<KR_ExportContPed2METATOOL*>(
                         l_pcManager->GetExportRoutine(wxT("Export to METATOOL"), Docs()[0])));
  EXPECT_NE(nullptr, dynamic_cast<KR_ExportContPed2METATOOL*>(
                         l_pcManager->GetExportRoutine(wxT("Export to METATOOL"), Docs()[1])));
  for (size_t l_n = 0; l_n < 2; ++l_n) {
    KR_MDI_Doc* l_pcDoc = Docs()[l_n];
    const std::string l_sText = ExportUntouched(l_pcDoc, m_cDir.file(l_n ? "enzyme" : "philosophers"));
    EXPECT_EQ(0u, l_sText.find(l_n ? "#\n# Created by Korvel 2\n#\n" : "#\n# Created by Korvel 2\n# \n"));
    const size_t l_nCat = l_sText.find("\n-CAT\n");
    ASSERT_NE(std::string::npos, l_nCat);
    const size_t l_nLines = size_t(std::count(l_sText.begin() + long(l_nCat) + 6, l_sText.end(), '\n'));
    const wxString l_sClass = l_n ? wxT("Transition, Continuous") : wxT("Transition");
    EXPECT_EQ(l_pcDoc->GetGraph()->GetNodeclass(l_sClass)->GetElements()->size(), l_nLines);
    EXPECT_NE(std::string::npos, l_sText.find("-ENZREV\n\n\n-ENZIRREV\n"));
    // The enzyme example as a pathway model: the enzyme steers "convert" on a modifier arc and
    // is no substrate of it, nor a metabolite; substrate and product are made and used, so
    // internal.
    if (l_n == 1)
      EXPECT_EQ(korvel_test::ReadFile(korvel_test::SourceDir() + "/tests/data/metatool/enzyme_reaction.dat"), l_sText);
  }
  EXPECT_TRUE(korvel_test::TakeShownDialogs().size() >= 2u);
  for (KR_MDI_Doc* l_pcOpen : Docs()) l_pcOpen->Modify(false);
}

// The arcs' weights are the reactions' coefficients, against files written by hand: "deliver"
// takes 2 free and gives 2 buffer; "infect" gives 2 infected for the one it takes, so
// infected is a substrate and, twice, a product; the modifier arc of "infect" names no
// substrate; "deliver" of the epidemic, which only gives, has an empty left side.
TEST_F(MetaToolExportMenu, TheExamplesReactionsCarryTheirArcWeights) {
  const std::vector<std::string> l_vExamples = {"producer_consumer.pn", "epidemic_vaccination.spn"};
  std::vector<std::string> l_vFiles;
  for (const std::string& l_sExample : l_vExamples) l_vFiles.push_back(CopyExample(l_sExample));
  ASSERT_TRUE(Start(l_vFiles));
  Settle();
  ASSERT_EQ(l_vExamples.size(), Docs().size());
  for (size_t l_n = 0; l_n < l_vExamples.size(); ++l_n) {
    const std::string l_sStem = l_vExamples[l_n].substr(0, l_vExamples[l_n].find('.'));
    SCOPED_TRACE(l_sStem);
    EXPECT_EQ(korvel_test::ReadFile(korvel_test::SourceDir() + "/tests/data/metatool/" + l_sStem + ".dat"),
              ExportUntouched(Docs()[l_n], m_cDir.file(l_sStem)));
  }
  korvel_test::TakeShownDialogs();
  for (KR_MDI_Doc* l_pcOpen : Docs()) l_pcOpen->Modify(false);
}

// archived_requests through File/Export, against a file written by hand: "serve" takes a request
// and makes a served one, its read arc from power left out; "archive" keeps only its product
// archived, its inhibitor arc from requests and its reset and equal arcs from served left out
// (a reset once stood as a substrate taking one token). No metabolite is both made and used, so
// all three are external; power, only read, is none. One warning names the four arcs.
TEST_F(MetaToolExportMenu, TheArchivedRequestsLeaveOutTheirTestAndResetArcsAndNameThem) {
  ASSERT_TRUE(Start({CopyExample("archived_requests.xpn")}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(korvel_test::ReadFile(korvel_test::SourceDir() + "/tests/data/metatool/archived_requests.dat"),
            ExportUntouched(Docs()[0], m_cDir.file("archived")));
  std::vector<std::string> l_vWarnings;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.text.find("METATOOL's reactions") != std::string::npos) l_vWarnings.push_back(l_rLine.text);
  ASSERT_EQ(1u, l_vWarnings.size());
  EXPECT_NE(std::string::npos,
            l_vWarnings[0].find("the read arc from power to serve is left out; the inhibitor arc from requests to "
                                "archive is left out; the reset arc from served to archive is left out; the equal "
                                "arc from served to archive is left out."))
      << l_vWarnings[0];
  korvel_test::TakeShownDialogs();
  Docs()[0]->Modify(false);
}
