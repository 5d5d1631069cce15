// The SSC reaction file of coloured stochastic nets: written from a fake unfolding byte for byte
// (every arc kind, colours made name-safe, the value sets in use and the warning where a class
// has no table), refused without touching the previous file when the unfolding is cancelled,
// and written through File/Export with the real unfolding dialog from an example net.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/filepicker.h>
#include <wx/filefn.h>

#include <fstream>
#include <functional>
#include <string>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "../ExportNets.h"
#include "FakeUnfolding.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/KR_ExportClock.h"
#include "export/coloured/KR_ExportColPN2SSC.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_core/KR_UserServices.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

using export_test::Net;
using export_test::ReadFile;

namespace {

const wxString kColouredStochastic = wxT("Colored Stochastic Petri Net");

struct FixedClock {
  FixedClock() { KR_ExportClock::Set([] { return wxString(wxT("Fri Dec 18 04:00:00 2026")); }); }
  ~FixedClock() { KR_ExportClock::Set(nullptr); }
};

KR_CPN_UnfoldedArcInfo Arc(const wxString& p_sPlace, const wxString& p_sColor, int64_t p_nWeight,
                           const wxString& p_sClass = wxT("Edge")) {
  return FakeArc(p_sPlace, p_sColor, double(p_nWeight), p_sClass);
}

// A with the colour a (2 tokens in the first marking set, 5 in the second), B with b (none), P
// with the tuple colour (1,2) (one token, kept as the only set); t consumes two a and makes a b,
// u reads two (1,2) beside an inhibitor, an equal, a reset and a modifier arc, w consumes three
// b, x makes an a at a rate that is no mass action; x and the immediate transition i are left
// out, and so are the inhibitor, equal and reset arcs of u.
void FakeNet(KR_DS_ColPN_Unfolding& p_rHolder) {
  FakePlace(p_rHolder, wxT("A"), wxT("a"), {2, 5});
  FakePlace(p_rHolder, wxT("B"), wxT("b"), {0, 0});
  FakePlace(p_rHolder, wxT("P"), wxT("(1,2)"), {1});
  auto l_fTransition = FakeInstance;
  KR_DS_UnfoldedNet& l_rcNet = p_rHolder.EditUnfolded();
  KR_CPN_UnfoldedTransitions& l_rStochastic = l_rcNet.m_mmUnfoldedStochTransitions;
  l_fTransition(l_rStochastic, wxT("t"), wxT("1"), wxT("Transition"), {wxT("MassAction(k/2)"), wxT("MassAction(9)")},
                {Arc(wxT("A"), wxT("a"), 2)}, {Arc(wxT("B"), wxT("b"), 1)});
  l_fTransition(l_rStochastic, wxT("u"), wxT("(1,2)"), wxT("Transition"), {wxT("MassAction(k)")},
                {Arc(wxT("P"), wxT("(1,2)"), 2, wxT("Read Edge")), Arc(wxT("A"), wxT("a"), 1, wxT("Inhibitor Edge")),
                 Arc(wxT("B"), wxT("b"), 1, wxT("Equal Edge")), Arc(wxT("A"), wxT("a"), 1, wxT("Reset Edge")),
                 Arc(wxT("B"), wxT("b"), 1, wxT("Modifier Edge"))},
                {});
  l_fTransition(l_rStochastic, wxT("w"), wxT("2"), wxT("Transition"), {wxT("MassAction(1)"), wxT("MassAction(2)")},
                {Arc(wxT("B"), wxT("b"), 3), Arc(wxT("A"), wxT("a"), 0)}, {Arc(wxT("A"), wxT("a"), 2)});
  l_fTransition(l_rStochastic, wxT("x"), wxT("1"), wxT("Transition"), {wxT("k*B")}, {Arc(wxT("B"), wxT("b"), 1)},
                {Arc(wxT("A"), wxT("a"), 1)});
  l_fTransition(l_rcNet.m_mmUnfoldedImmTransitions, wxT("i"), wxT("1"), wxT("Immediate Transition"), {wxT("1")},
                {Arc(wxT("A"), wxT("a"), 1)}, {});
}

const char* const kHead =
    "--# SSC-file for model shop created by Korvel 2\n"
    "--# date: Fri Dec 18 04:00:00 2026\n\n"
    "region World\n"
    "  box width 1 height 1 depth 1\n"
    "subvolume edge 1\n"
    "\n";

// The file of the fake net with the value sets at the given marking and rate values.
std::string Expected(const std::string& p_sA, const std::string& p_sRateT, const std::string& p_sRateW) {
  return std::string(kHead) +
         "--# places:\n"
         "new A_a at " + p_sA + "\n"
         "record A_a\n"
         "record B_b\n"
         "new P__1_2_ at 1\n"
         "record P__1_2_\n"
         "\n"
         "--# transitions:\n"
         "--# t_1\n"
         "rxn A_a_0:A_a A_a_1:A_a at " + p_sRateT + " -> destroy A_a_0; destroy A_a_1; new B_b\n"
         "--# u__1_2_\n"
         "rxn P__1_2_ P__1_2_ at 0.25 -> \n"
         "--# w_2\n"
         "rxn B_b_0:B_b B_b_1:B_b B_b_2:B_b at " + p_sRateW +
         " -> destroy B_b_0; destroy B_b_1; destroy B_b_2; new A_a; new A_a\n"
         "\n"
         "\n";
}

// The one warning of what SSC cannot hold: the transitions left out, each with its reason.
const char* const kLeftOut =
    "SSC's reactions fire at a mass-action rate of constant value, and SSC has no inhibitor, equal or reset arcs; "
    "these transitions are left out: x_1 (the rate k*B is no mass action of constant value), i_1 (immediate); these "
    "arcs are left out: the inhibitor arc from A_a to u__1_2_, the equal arc from B_b to u__1_2_, the reset arc from "
    "A_a to u__1_2_";

class SscExport : public ::testing::Test {
 protected:
  // k, a parameter of the value 0.25, is the constant the rates are resolved with.
  SscExport() : m_cNet(kColouredStochastic) {
    m_cNet.SetNetName(wxT("shop"));
    KR_DS_Node* l_pcK = m_cNet.Node(wxT("Parameter"), 20, wxT("k"));
    Net::SetCell(l_pcK, wxT("ParameterList"), 1, wxT("0.25"));
  }
  std::string Write(KR_ExportColPN2SSC& p_rRoutine, bool p_bOk = true) {
    EXPECT_EQ(p_bOk, p_rRoutine.Write(KR_ExportManager::Context(&m_cNet.doc), wxString::FromUTF8(m_sFile))) << p_rRoutine.GetLastError();
    return ReadFile(m_sFile);
  }

  korvel_test::TempDir m_cDir;
  std::string m_sFile = m_cDir.file("shop.rxn");
  FixedClock m_cClock;
  Net m_cNet;
};

}  // namespace

// The places and stochastic transition instances in the unfolding's order: a place without
// tokens only recorded, colours made name-safe after the unchanged coloured name, a standard
// input arc of weight k as k numbered pattern variables and destructions, a read arc as its
// place name per token, a modifier arc and a weight 0 as nothing, output arcs as creations, the
// rate as the value of its mass action's constant. An instance of another rate and every
// immediate one are left out, and so are inhibitor, equal and reset arcs, named in one warning. Without places or transitions of the graph's classes, the first value set is
// written, with a warning each.
TEST_F(SscExport, AFakeUnfoldingIsWrittenByteForByte) {
  FakeUnfolding l_cUnfolding(FakeNet);
  KR_ExportColPN2SSC l_cRoutine;
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(Expected("2", "0.125", "1"), Write(l_cRoutine));
  EXPECT_EQ(1, l_cUnfolding.m_nShown);
  EXPECT_TRUE(l_cLog.Contains(kLeftOut));
  EXPECT_TRUE(l_cLog.Contains("The node class 'Place' has no node with a table 'MarkingList'; the first value set is "
                              "written."));
  EXPECT_TRUE(l_cLog.Contains("The node class 'Transition' has no node with a table 'FunctionList'; the first value "
                              "set is written."));
}

// The value sets in use are those the first place and the first stochastic transition have
// active.
TEST_F(SscExport, TheActiveValueSetsAreWritten) {
  KR_DS_Node* l_pcPlace = m_cNet.Node(wxT("Place"), 0, wxT("A"));
  KR_DS_Node* l_pcTransition = m_cNet.Node(wxT("Transition"), 1, wxT("t"));
  FakeUnfolding l_cUnfolding(FakeNet);
  KR_ExportColPN2SSC l_cRoutine;
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(Expected("2", "0.125", "1"), Write(l_cRoutine));
  EXPECT_FALSE(l_cLog.Contains("the first value set is written"));
  for (KR_DS_Node* l_pcNode : {l_pcPlace, l_pcTransition}) {
    auto* l_pcTable = Net::Table(l_pcNode, l_pcNode == l_pcPlace ? wxT("MarkingList") : wxT("FunctionList"));
    ASSERT_NE(nullptr, l_pcTable);
    while (l_pcTable->GetColCount() < 2) l_pcTable->AppendEmptyColum();
    l_pcTable->SetActiveColumn(1);
  }
  EXPECT_EQ(Expected("5", "9", "2"), Write(l_cRoutine));
}

// Cancelling the unfolding answers false, as a cancel and not as an error, and leaves the
// earlier file; the next export is not held back by it.
TEST_F(SscExport, ACancelledUnfoldingKeepsThePreviousFile) {
  {
    std::ofstream l_cOld(m_sFile);
    l_cOld << "earlier\n";
  }
  KR_ExportColPN2SSC l_cRoutine;
  {
    FakeUnfolding l_cCancel(nullptr);
    EXPECT_EQ("earlier\n", Write(l_cRoutine, false));
    EXPECT_EQ(1, l_cCancel.m_nShown);
    EXPECT_TRUE(l_cRoutine.IsCancelled());
    EXPECT_FALSE(l_cRoutine.IsError());
  }
  FakeUnfolding l_cUnfolding(FakeNet);
  EXPECT_EQ(Expected("2", "0.125", "1"), Write(l_cRoutine));
  EXPECT_FALSE(l_cRoutine.IsError());
}

namespace {

class SscExportMenu : public DocumentTest {};

}  // namespace

// File/Export in the window of the example net: "Export to SSC" is offered there (and not for a
// plain stochastic net), the file is named in the export dialog, the unfolding started in its
// dialog, and the real unfolding of the two job colours and two printers is written: the
// arrivals without pre-places, the finishing jobs with their printers at the values of the
// parameters lambda and mu, the immediate and deterministic transitions and the inhibitor arcs
// of finish named as left out.
TEST_F(SscExportMenu, TheExampleNetIsUnfoldedAndWrittenThroughTheExportCommand) {
  ASSERT_TRUE(Start({CopyExample("epidemic_vaccination.spn"), CopyExample("print_shop.colspn")}));
  Settle();
  ASSERT_EQ(2u, Docs().size());
  KR_MDI_Doc* l_pcDoc = Docs()[1];
  KR_ExportManager* l_pcManager = m_pcApp->GetExportManager();
  KR_ExportRoutine* l_pcRoutine = l_pcManager->GetExportRoutine(wxT("Export to SSC"), l_pcDoc);
  ASSERT_NE(nullptr, dynamic_cast<KR_ExportColPN2SSC*>(l_pcRoutine));
  EXPECT_EQ(wxT("rxn"), l_pcRoutine->GetExtension());
  EXPECT_EQ(wxT("SSC Files"), l_pcRoutine->GetFileDescr());
  EXPECT_EQ(wxT("Export a Colored Petri Net in SSC Format"), l_pcRoutine->GetDescr());
  EXPECT_EQ(nullptr, l_pcManager->GetExportRoutine(wxT("Export to SSC"), Docs()[0]));
  FixedClock l_cClock;
  const std::string l_sFile = m_cDir.file("shop");
  int l_nUnfoldings = 0;
  korvel_test::PushMultiChoiceAnswer({"Export to SSC"});
  korvel_test::PushDialogAction([l_sFile](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog);
    l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sFile));
    wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
    l_cPress.SetEventObject(l_pcDialog);
    l_pcDialog->ProcessWindowEvent(l_cPress);
  });
  korvel_test::PushDialogAction([&l_nUnfoldings](wxDialog* p_pcDialog) {
    ASSERT_TRUE(StartUnfolding(p_pcDialog));
    ++l_nUnfoldings;
  });
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
  EXPECT_EQ(1, l_nUnfoldings);
  // The 6 instances of the immediate and deterministic transitions are named as left out: with
  // the 5 written, the 11 of the unfolding.
  std::string l_sWarning;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.text.find("these transitions are left out: ") != std::string::npos) l_sWarning += l_rLine.text;
  auto l_fCount = [&l_sWarning](const std::string& p_sText) {
    size_t l_nCount = 0;
    for (size_t l_nAt = l_sWarning.find(p_sText); l_nAt != std::string::npos; l_nAt = l_sWarning.find(p_sText, l_nAt + 1))
      ++l_nCount;
    return l_nCount;
  };
  EXPECT_EQ(4u, l_fCount(" (immediate)")) << l_sWarning;
  EXPECT_EQ(2u, l_fCount(" (deterministic)")) << l_sWarning;
  // finish has an inhibitor arc from jammed: written without it, which is named.
  EXPECT_EQ(4u, l_fCount("the inhibitor arc from jammed_")) << l_sWarning;
  EXPECT_EQ(
      "--# SSC-file for model Print_shop created by Korvel 2\n"
      "--# date: Fri Dec 18 04:00:00 2026\n\n"
      "region World\n"
      "  box width 1 height 1 depth 1\n"
      "subvolume edge 1\n"
      "\n"
      "--# places:\n"
      "record busy__large_1_\n"
      "record busy__large_2_\n"
      "record busy__small_1_\n"
      "record busy__small_2_\n"
      "new free_1 at 1\n"
      "record free_1\n"
      "new free_2 at 1\n"
      "record free_2\n"
      "record jammed_1\n"
      "record jammed_2\n"
      "new queue_large at 1\n"
      "record queue_large\n"
      "new queue_small at 2\n"
      "record queue_small\n"
      "\n"
      "--# transitions:\n"
      "--# arrive_constant\n"
      "rxn at 0.5 -> new queue_small; new queue_large\n"
      "--# finish_large_1\n"
      "rxn busy__large_1__0:busy__large_1_ at 0.2 -> destroy busy__large_1__0; new free_1\n"
      "--# finish_large_2\n"
      "rxn busy__large_2__0:busy__large_2_ at 0.2 -> destroy busy__large_2__0; new free_2\n"
      "--# finish_small_1\n"
      "rxn busy__small_1__0:busy__small_1_ at 0.4 -> destroy busy__small_1__0; new free_1\n"
      "--# finish_small_2\n"
      "rxn busy__small_2__0:busy__small_2_ at 0.4 -> destroy busy__small_2__0; new free_2\n"
      "\n"
      "\n",
      ReadFile(l_sFile + ".rxn"));
  for (KR_MDI_Doc* l_pcOpen : Docs()) l_pcOpen->Modify(false);
}
