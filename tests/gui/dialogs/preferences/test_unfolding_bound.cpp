// The bound on the size of an unfolding as the user sets it: the Elements page of a coloured
// class in the preferences dialog, an export through File/Export that unfolds the net with the
// built-in and the library engine, and the configuration file the preferences are saved in.
#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../../export/ColExportFixture.h"
#include "../../../export/ConversionNets.h"
#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "TestPaths.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSet.h"
#include "kr_gui/dialogs/preferences/KR_DLG_GlobalPreferences.h"
#include "kr_toolkit/KR_WDG_Notebook.h"

namespace {

using conversion_test::NetBuilder;

class UnfoldingBound : public ColExportTest {
 protected:
  void TearDown() override {
    KR_GPR_Elements::Instance()->SetUnfoldingBound(KR_GPR_Elements::kDefaultUnfoldingBound);
    ColExportTest::TearDown();
  }

  // The preferences dialog opened and the class chosen; the value the spin control after the
  // label on its Elements page shows. A positive value is then set there and OK pressed.
  int BoundInTheDialog(const wxString& p_sNetclass, int p_nBound = 0) {
    int l_nShown = -1;
    BoundInTheDialog(p_sNetclass, p_nBound, l_nShown);
    return l_nShown;
  }
  void BoundInTheDialog(const wxString& p_sNetclass, int p_nBound, int& p_rnShown) {
    KR_DLG_GlobalPreferences l_cDialog(KR_GUI_Mainframe::GetMainframe());
    ASSERT_TRUE(l_cDialog.GetNetclassBox()->SetStringSelection(p_sNetclass));
    wxCommandEvent l_cChoose(wxEVT_RADIOBOX, 0);
    l_cDialog.OnUpdateNetClass(l_cChoose);
    KR_WDG_Notebook* l_pcBook = l_cDialog.GetNotebook();
    wxWindow* l_pcPage = nullptr;
    for (size_t l_n = 0; l_n < l_pcBook->GetPageCount(); ++l_n)
      if (l_pcBook->GetPageText(l_n) == wxT("Elements")) l_pcPage = l_pcBook->GetPage(l_n);
    ASSERT_NE(nullptr, l_pcPage);
    wxSpinCtrl* l_pcBound = nullptr;
    bool l_bAfterLabel = false;
    for (wxWindow* l_pcChild : l_pcPage->GetChildren()) {
      if (auto* l_pcText = dynamic_cast<wxStaticText*>(l_pcChild))
        l_bAfterLabel = l_pcText->GetLabel() == wxT("Most instances of an unfolding:");
      else if (auto* l_pcSpin = dynamic_cast<wxSpinCtrl*>(l_pcChild); l_pcSpin && l_bAfterLabel)
        l_pcBound = l_pcSpin;
    }
    ASSERT_NE(nullptr, l_pcBound);
    p_rnShown = l_pcBound->GetValue();
    if (p_nBound <= 0) return;
    l_pcBound->SetValue(p_nBound);
    wxCommandEvent l_cOk(wxEVT_BUTTON, wxID_OK);
    l_cDialog.OnDlgOk(l_cOk);
  }

  // P and Q of the three colours of I, P marked with all of them, t moving x from P to Q:
  // 6 place instances, 3 transition instances, 6 arcs.
  KR_MDI_Doc* SmallNet() {
    KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Colored Petri Net"));
    if (!l_pcDoc) return nullptr;
    EXPECT_TRUE(korvel_test::FillAllDeclarations(l_pcDoc->GetGraph(), wxT("colorset: I | int | 1-3\nvariable: x | I\n")));
    NetBuilder b(l_pcDoc->GetGraph());
    for (const wxChar* l_pchPlace : {wxT("P"), wxT("Q")}) {
      KR_DS_Node* l_pcPlace = b.Node(wxT("Place"), l_pchPlace);
      l_pcPlace->GetAttribute(wxT("Colorset"))->SetValueString(wxT("I"), false);
      if (wxString(l_pchPlace) == wxT("P")) {
        auto* l_pcMarking = dynamic_cast<KR_DS_ColListAttribute*>(l_pcPlace->GetAttribute(wxT("MarkingList")));
        l_pcMarking->SetCell(0, 0u, wxT("all()"));
        l_pcMarking->SetCell(0, 1u, wxT("1"));
      }
    }
    b.Node(wxT("Transition"), wxT("t"));
    for (KR_DS_Edge* l_pcEdge : {b.Edge(wxT("Edge"), wxT("P"), wxT("t")), b.Edge(wxT("Edge"), wxT("t"), wxT("Q"))})
      dynamic_cast<KR_DS_ColListAttribute*>(l_pcEdge->GetAttribute(wxT("ExpressionList")))->SetCell(0, 1u, wxT("x"));
    l_pcDoc->Modify(false);
    return l_pcDoc;
  }

  // File/Export to Petri Net with the engine chosen in the unfolding dialog; the texts of the
  // message boxes shown meanwhile.
  std::string Export(KR_MDI_Doc* p_pcDoc, const std::string& p_sFile, const wxString& p_sEngine) {
    korvel_test::TakeShownDialogs();
    EXPECT_EQ(1, ExportThroughMenu(p_pcDoc, "Export to Petri Net", p_sFile, Unfolding::kStart, p_sEngine));
    std::string l_sShown;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) l_sShown += l_rShown.message + " | ";
    return l_sShown;
  }
};

std::string FileText(const std::string& p_sFile) {
  std::ifstream l_cIn(p_sFile);
  std::stringstream l_cText;
  l_cText << l_cIn.rdbuf();
  return l_cText.str();
}

// Set low on the preferences' Elements page, the bound refuses the unfolding of a small net
// in both engines, with a message that names it and the setting that raises it; raised there,
// the same export writes the whole unfolding. The bound goes into the configuration file with
// the other preferences and comes back from it.
TEST_F(UnfoldingBound, ThePreferencesBoundRefusesAndThenAllowsAnUnfolding) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_MDI_Doc* l_pcDoc = SmallNet();
  ASSERT_NE(nullptr, l_pcDoc);
  EXPECT_EQ(2000000, BoundInTheDialog(wxT("Colored Petri Net"), 2));
  const std::string l_sHint = "\"Most instances of an unfolding\" (now 2)";
  {
    SCOPED_TRACE("built-in");
    const std::string l_sFile = m_cDir.file("builtin");
    const std::string l_sShown = Export(l_pcDoc, l_sFile, wxT("Gecode (intern)"));
    EXPECT_NE(std::string::npos, l_sShown.find("would make at least 9 instances, more than the bound of 2")) << l_sShown;
    EXPECT_NE(std::string::npos, l_sShown.find(l_sHint)) << l_sShown;
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFile + ".pn")));
  }
  {
    SCOPED_TRACE("library");
    const std::string l_sFile = m_cDir.file("library");
    const std::string l_sShown = Export(l_pcDoc, l_sFile, wxT("IDD (zelk_util)"));
    // The library refuses it up front in the built-in engine's words; the empty Q, over more
    // colours than the bound, makes its instances only as arcs name them and is not counted.
    EXPECT_NE(std::string::npos, l_sShown.find("The unfolding is too large: it would make at least 6 instances, more "
                                               "than the bound of 2, at place P (3 colours of colour set I)."))
        << l_sShown;
    EXPECT_NE(std::string::npos, l_sShown.find(l_sHint)) << l_sShown;
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFile + ".pn")));
  }
  // One bound for every coloured class.
  EXPECT_EQ(2, BoundInTheDialog(wxT("Colored Stochastic Petri Net"), 15));
  for (const wxChar* l_pchEngine : {wxT("Gecode (intern)"), wxT("IDD (zelk_util)")}) {
    SCOPED_TRACE(wxString(l_pchEngine).utf8_string());
    const std::string l_sFile = m_cDir.file(wxString(l_pchEngine).BeforeFirst(wxT(' ')).utf8_string());
    const std::string l_sShown = Export(l_pcDoc, l_sFile, l_pchEngine);
    EXPECT_EQ(std::string::npos, l_sShown.find("bound")) << l_sShown;
    conversion_test::TargetGraph l_cRead = Reopen(l_sFile + ".pn", wxT("Petri Net"));
    ASSERT_NE(nullptr, l_cRead.m_pcGraph);
    EXPECT_EQ(6u, l_cRead.m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->size());
    EXPECT_EQ(3u, l_cRead.m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements()->size());
    EXPECT_EQ(6u, l_cRead.m_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()->size());
  }
  // Saved and read back as the program does at exit and at start-up.
  const std::string l_sConfig = m_cDir.file("korvel.ini");
  {
    wxFileConfig l_cConfig(wxEmptyString, wxEmptyString, wxString::FromUTF8(l_sConfig), wxEmptyString,
                           wxCONFIG_USE_LOCAL_FILE);
    ASSERT_TRUE(KR_GPR_Elements::Instance()->WriteToConfig(l_cConfig));
    l_cConfig.Flush();
  }
  EXPECT_NE(std::string::npos, FileText(l_sConfig).find("UnfoldingBound=15")) << FileText(l_sConfig);
  KR_GPR_Elements::Instance()->SetUnfoldingBound(KR_GPR_Elements::kDefaultUnfoldingBound);
  {
    wxFileConfig l_cConfig(wxEmptyString, wxEmptyString, wxString::FromUTF8(l_sConfig), wxEmptyString,
                           wxCONFIG_USE_LOCAL_FILE);
    ASSERT_TRUE(KR_GPR_Elements::Instance()->UpdateFromConfig(l_cConfig));
  }
  EXPECT_EQ(15, BoundInTheDialog(wxT("Colored Petri Net")));
}

// Place instances count against the bound in every engine: a place over a colour set as large
// as the built-in sets allow, marked with all of it, is refused by a low bound set in the
// preferences, with one message in every engine naming the bound, the figure and the place, and
// nothing is written. Empty and receiving a token, it is refused by the built-in engines, which
// make an instance of every colour, while the library engine makes the one instance the arc
// names and writes the unfolding.
TEST_F(UnfoldingBound, APlaceOverAHugeColourSetIsRefusedByTheBoundInEveryEngine) {
  ASSERT_TRUE(Start({}));
  Settle();
  const std::string l_sBig = std::to_string(KR_CPN_ColorSet::MAX_COLORS);
  struct Case {
    const char* m_pchWhat;
    bool m_bMarked;  // Big marked with all its colours; else empty, t putting a token on it
  };
  for (const Case& l_rCase : {Case{"marked all", true}, Case{"empty, receiving", false}}) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Colored Petri Net"));
    ASSERT_NE(nullptr, l_pcDoc);
    ASSERT_TRUE(korvel_test::FillAllDeclarations(
        l_pcDoc->GetGraph(),
        wxT("colorset: I | int | 1-3\ncolorset: Big | int | 1-") + wxString::FromUTF8(l_sBig) + wxT("\nvariable: x | I\n")));
    NetBuilder b(l_pcDoc->GetGraph());
    auto l_fMark = [](KR_DS_Node* p_pcPlace) {
      auto* l_pcMarking = dynamic_cast<KR_DS_ColListAttribute*>(p_pcPlace->GetAttribute(wxT("MarkingList")));
      l_pcMarking->SetCell(0, 0u, wxT("all()"));
      l_pcMarking->SetCell(0, 1u, wxT("1"));
    };
    KR_DS_Node* l_pcSmall = b.Node(wxT("Place"), wxT("S"));
    l_pcSmall->GetAttribute(wxT("Colorset"))->SetValueString(wxT("I"), false);
    l_fMark(l_pcSmall);
    KR_DS_Node* l_pcBig = b.Node(wxT("Place"), wxT("Big"));
    l_pcBig->GetAttribute(wxT("Colorset"))->SetValueString(wxT("Big"), false);
    if (l_rCase.m_bMarked) l_fMark(l_pcBig);
    b.Node(wxT("Transition"), wxT("t"));
    dynamic_cast<KR_DS_ColListAttribute*>(b.Edge(wxT("Edge"), wxT("S"), wxT("t"))->GetAttribute(wxT("ExpressionList")))
        ->SetCell(0, 1u, wxT("x"));
    dynamic_cast<KR_DS_ColListAttribute*>(b.Edge(wxT("Edge"), wxT("t"), wxT("Big"))->GetAttribute(wxT("ExpressionList")))
        ->SetCell(0, 1u, wxT("1"));
    l_pcDoc->Modify(false);
    BoundInTheDialog(wxT("Colored Petri Net"), 1000);
    const std::string l_sHint = "\"Most instances of an unfolding\" (now 1000)";
    for (const wxChar* l_pchEngine : {wxT("Gecode (intern)"), wxT("Generic (intern)"), wxT("IDD (zelk_util)")}) {
      SCOPED_TRACE(wxString(l_pchEngine).utf8_string());
      const std::string l_sFile = m_cDir.file(wxString(l_pchEngine).BeforeFirst(wxT(' ')).utf8_string() +
                                              (l_rCase.m_bMarked ? "marked" : "empty"));
      const std::string l_sShown = Export(l_pcDoc, l_sFile, l_pchEngine);
      const bool l_bBuiltIn = wxString(l_pchEngine).EndsWith(wxT("(intern)"));
      if (!l_bBuiltIn && !l_rCase.m_bMarked) {
        EXPECT_EQ(std::string::npos, l_sShown.find("too large")) << l_sShown;
        EXPECT_TRUE(wxFileExists(wxString::FromUTF8(l_sFile + ".pn")));
        continue;
      }
      // The instances of S and Big and the three bindings of t.
      const std::string l_sRefusal = "The unfolding is too large: it would make at least " +
                                     std::to_string(KR_CPN_ColorSet::MAX_COLORS + 6) +
                                     " instances, more than the bound of 1000, at place Big (" + l_sBig +
                                     " colours of colour set Big).";
      EXPECT_NE(std::string::npos, l_sShown.find(l_sRefusal)) << l_sShown;
      EXPECT_NE(std::string::npos, l_sShown.find(l_sHint)) << l_sShown;
      EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFile + ".pn")));
    }
  }
}

}  // namespace
