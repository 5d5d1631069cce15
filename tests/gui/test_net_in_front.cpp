// The commands of the menus and keys act on the net whose window is in front: with a continuous
// and a place/transition net open, in either order, and either one's tab chosen, the token game
// (F5), the simulation (F6), Check Net and File/Export (Ctrl+Shift+E) reach that net only, and a
// simulation window greys the commands of its own net only.
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filepicker.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#include <set>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "KeyPress.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_CheckNet.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// Accepts every net and remembers which one it was asked to write; writes nothing.
class NetRecordingExport : public KR_ExportRoutine {
 public:
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override { return p_rContext.m_pcDoc != nullptr; }
  bool Write(const KR_ExportContext& p_rContext, const wxString&) override {
    written.push_back(p_rContext.m_pcDoc);
    return true;
  }
  wxString GetName() override { return wxT("Recording the net"); }
  wxString GetDescr() override { return wxString(); }
  wxString GetExtension() override { return wxT("rec"); }
  wxString GetFileDescr() override { return wxT("Records"); }
  std::vector<KR_MDI_Doc*> written;
};

void Press(wxDialog* p_pcDialog, int p_nId) {
  wxCommandEvent l_cPress(wxEVT_BUTTON, p_nId);
  l_cPress.SetEventObject(p_pcDialog);
  p_pcDialog->ProcessWindowEvent(l_cPress);
}

std::set<wxWindow*> TopWindows() {
  std::set<wxWindow*> l_setWindows;
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    if (l_pcWindow->IsShown()) l_setWindows.insert(l_pcWindow);
  return l_setWindows;
}

class NetInFront : public DocumentTest {
 protected:
  KR_GUI_Childframe* FrameOf(KR_MDI_Doc* p_pcDoc) const { return ViewOf(p_pcDoc)->GetChildframe(); }
  // The net's window brought in front as a click on its tab does it.
  void BringToFront(KR_MDI_Doc* p_pcDoc) {
    FrameOf(p_pcDoc)->Activate();
    Settle();
    ViewOf(p_pcDoc)->GetCanvas()->SetFocus();
    Settle();
  }
  void Key(KR_MDI_Doc* p_pcFront, int p_nKey, int p_nModifiers = 0) {
    korvel_test::PressKey(ViewOf(p_pcFront)->GetCanvas(), p_nKey, p_nModifiers);
    Settle();
  }
  // The id number of the net's last place.
  static KR_DS_Attribute* LastPlaceId(KR_MDI_Doc* p_pcDoc) {
    KR_DS_Nodeclass* l_pcPlaces = p_pcDoc->GetGraph()->GetNodeclass(wxT("Place"));
    if (!l_pcPlaces) l_pcPlaces = p_pcDoc->GetGraph()->GetNodeclass(KR_DS_CONTINUOUS_PLACE);
    return l_pcPlaces->GetElements()->back()->GetFirstAttributeByType(KR_ATTRIBUTE_ID);
  }
  // Check Net from the menu of the net's window, OK pressed on the options as they come.
  void CheckNetWithItsDefaults(KR_MDI_Doc* p_pcDoc) {
    korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
      ASSERT_NE(nullptr, dynamic_cast<KR_DLG_CheckNet*>(p_pcDialog));
      Press(p_pcDialog, wxID_OK);
    });
    EXPECT_TRUE(gui_test::ChooseMenuEntry(FrameOf(p_pcDoc), KR_ID_CHECK_NET));
    Settle();
    korvel_test::TakeShownDialogs();
  }
  static std::string StatusText() {
    wxStatusBar* l_pcBar = KR_GUI_Mainframe::GetMainframe()->GetStatusBar();
    return l_pcBar ? l_pcBar->GetStatusText().utf8_string() : "?";
  }
  bool MenuEnabled(KR_MDI_Doc* p_pcDoc, int p_nId) {
    wxMenuItem* l_pcItem = gui_test::OpenMenuAt(FrameOf(p_pcDoc), p_nId);
    return l_pcItem && l_pcItem->IsEnabled();
  }
};

}  // namespace

TEST_F(NetInFront, EachCommandActsOnTheNetWhoseWindowIsInFront) {
  const std::string l_sContinuous = CopyExample("enzyme_reaction.cpn");
  const std::string l_sPlain = CopyExample("mutual_exclusion.pn");
  for (bool l_bContinuousFirst : {true, false}) {
    SCOPED_TRACE(l_bContinuousFirst ? "continuous net opened first" : "plain net opened first");
    ASSERT_TRUE(Start(l_bContinuousFirst ? std::vector<std::string>{l_sContinuous, l_sPlain}
                                         : std::vector<std::string>{l_sPlain, l_sContinuous}));
    Settle();
    ASSERT_EQ(2u, Docs().size());
    KR_MDI_Doc* l_pcContinuous = Docs()[l_bContinuousFirst ? 0 : 1];
    KR_MDI_Doc* l_pcPlain = Docs()[l_bContinuousFirst ? 1 : 0];
    auto* l_pcRoutine = new NetRecordingExport;
    m_pcApp->GetExportManager()->AddExportRoutine(l_pcRoutine);
    KR_Core* l_pcCore = KR_Core::Instance();
    // Each tab twice, so that the choice is not only the one of the start.
    for (KR_MDI_Doc* l_pcFront : {l_pcPlain, l_pcContinuous, l_pcPlain, l_pcContinuous}) {
      const bool l_bPlain = l_pcFront == l_pcPlain;
      KR_MDI_Doc* l_pcOther = l_bPlain ? l_pcContinuous : l_pcPlain;
      SCOPED_TRACE(l_bPlain ? "plain net in front" : "continuous net in front");
      BringToFront(l_pcFront);
      korvel_test::TakeShownDialogs();

      // F5: the plain net plays its game, without a word about the other net; the continuous
      // net has no game to start.
      Key(l_pcFront, WXK_F5);
      EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
      KR_DS_Animation* l_pcGame = l_pcCore->GetAnimMode() ? l_pcCore->GetCurrentAnimation() : nullptr;
      EXPECT_EQ(l_bPlain ? l_pcPlain->GetGraph() : nullptr, l_pcGame ? l_pcGame->GetGraph() : nullptr);
      if (l_pcGame) {
        Key(l_pcFront, WXK_F5);
        EXPECT_FALSE(l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation());
      }

      // F6: the continuous net's simulation dialog comes up over its window; the plain net has none.
      const std::set<wxWindow*> l_setBefore = TopWindows();
      Key(l_pcFront, WXK_F6);
      std::vector<wxWindow*> l_vNew;
      for (wxWindow* l_pcWindow : TopWindows())
        if (!l_setBefore.count(l_pcWindow)) l_vNew.push_back(l_pcWindow);
      ASSERT_EQ(l_bPlain ? 0u : 1u, l_vNew.size());
      for (wxWindow* l_pcWindow : l_vNew) {
        EXPECT_EQ(FrameOf(l_pcFront), l_pcWindow->GetParent());
        l_pcWindow->Destroy();
      }
      Settle();

      // Check Net with the squeeze only: both nets have a gap in their numbers; the net in front
      // is renumbered and changed, the other is not.
      for (KR_MDI_Doc* l_pcDoc : {l_pcFront, l_pcOther}) {
        LastPlaceId(l_pcDoc)->SetValueString(wxT("999"), false);
        l_pcDoc->Modify(false);
      }
      korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
        auto* l_pcCheck = dynamic_cast<KR_DLG_CheckNet*>(p_pcDialog);
        ASSERT_NE(nullptr, l_pcCheck);
        for (wxCheckBox* l_pcBox : {l_pcCheck->GetIntegrityBox(), l_pcCheck->GetDuplicatesBox(),
                                    l_pcCheck->GetSyntaxBox(), l_pcCheck->GetSqueezeBox()})
          if (l_pcBox) l_pcBox->SetValue(l_pcBox == l_pcCheck->GetSqueezeBox());
        Press(p_pcDialog, wxID_OK);
      });
      EXPECT_TRUE(gui_test::ChooseMenuEntry(FrameOf(l_pcFront), KR_ID_CHECK_NET));
      Settle();
      EXPECT_TRUE(l_pcFront->IsModified());
      EXPECT_FALSE(l_pcOther->IsModified());
      EXPECT_NE("999", LastPlaceId(l_pcFront)->GetValueString().utf8_string());
      EXPECT_EQ("999", LastPlaceId(l_pcOther)->GetValueString().utf8_string());
      l_pcFront->Modify(false);

      // File/Export by its key writes the net in front.
      l_pcRoutine->written.clear();
      korvel_test::PushMultiChoiceAnswer({"Recording the net"});
      const std::string l_sOut = m_cDir.file("out");
      korvel_test::PushDialogAction([l_sOut](wxDialog* p_pcDialog) {
        auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
        ASSERT_NE(nullptr, l_pcDialog);
        l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sOut));
        Press(l_pcDialog, wxID_OK);
      });
      Key(l_pcFront, 'E', wxMOD_CONTROL | wxMOD_SHIFT);
      EXPECT_EQ(std::vector<KR_MDI_Doc*>{l_pcFront}, l_pcRoutine->written);
      korvel_test::TakeShownDialogs();
    }
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    Stop();
    Drop();
  }
}

// F5 on a plain net plays its game whichever other net is open beside it and in whatever order.
TEST_F(NetInFront, TheGameKeyPlaysThePlainNetBesideAnyOtherNet) {
  const std::string l_sPlain = CopyExample("mutual_exclusion.pn");
  for (const char* l_sOtherName : {"tank_with_valve.hpn", "species_decay.colcpn", "pump_station.krft"}) {
    const std::string l_sOther = CopyExample(l_sOtherName);
    for (bool l_bOtherFirst : {true, false}) {
      SCOPED_TRACE(std::string(l_sOtherName) + (l_bOtherFirst ? " opened first" : " opened second"));
      ASSERT_TRUE(Start(l_bOtherFirst ? std::vector<std::string>{l_sOther, l_sPlain}
                                      : std::vector<std::string>{l_sPlain, l_sOther}));
      Settle();
      ASSERT_EQ(2u, Docs().size());
      KR_MDI_Doc* l_pcPlain = Docs()[l_bOtherFirst ? 1 : 0];
      KR_MDI_Doc* l_pcOther = Docs()[l_bOtherFirst ? 0 : 1];
      KR_Core* l_pcCore = KR_Core::Instance();
      for (KR_MDI_Doc* l_pcFront : {l_pcOther, l_pcPlain}) {
        BringToFront(l_pcFront);
        korvel_test::TakeShownDialogs();
        Key(l_pcFront, WXK_F5);
        korvel_test::TakeShownDialogs();
        KR_DS_Animation* l_pcGame = l_pcCore->GetAnimMode() ? l_pcCore->GetCurrentAnimation() : nullptr;
        if (l_pcFront == l_pcPlain) {
          EXPECT_EQ(l_pcPlain->GetGraph(), l_pcGame ? l_pcGame->GetGraph() : nullptr);
        } else {
          EXPECT_NE(l_pcPlain->GetGraph(), l_pcGame ? l_pcGame->GetGraph() : nullptr);
        }
        if (l_pcGame) Key(l_pcFront, WXK_F5);
        EXPECT_FALSE(l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation());
      }
      for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
      Stop();
      Drop();
    }
  }
}

// Check Net with the options it comes with changes a net only where its numbers had gaps; the
// mark on the tab follows.
TEST_F(NetInFront, CheckNetWithItsDefaultsMarksANetModifiedOnlyWhenItRenumbersIt) {
  ASSERT_TRUE(Start({CopyExample("mutual_exclusion.pn"), CopyExample("enzyme_reaction.cpn")}));
  Settle();
  ASSERT_EQ(2u, Docs().size());
  for (KR_MDI_Doc* l_pcDoc : Docs()) {
    SCOPED_TRACE(l_pcDoc->GetFilename().utf8_string());
    BringToFront(l_pcDoc);
    const std::string l_sTab = FrameOf(l_pcDoc)->GetTitle().utf8_string();
    ASSERT_FALSE(l_pcDoc->IsModified());
    const std::string l_sSavedId = LastPlaceId(l_pcDoc)->GetValueString().utf8_string();
    CheckNetWithItsDefaults(l_pcDoc);
    EXPECT_FALSE(l_pcDoc->IsModified()) << "the numbers of the file are without gaps";
    EXPECT_EQ(l_sTab, FrameOf(l_pcDoc)->GetTitle().utf8_string());
    // A gap: the check closes it, and the net is one to save.
    LastPlaceId(l_pcDoc)->SetValueString(wxT("999"), false);
    CheckNetWithItsDefaults(l_pcDoc);
    EXPECT_EQ(l_sSavedId, LastPlaceId(l_pcDoc)->GetValueString().utf8_string());
    EXPECT_TRUE(l_pcDoc->IsModified());
    EXPECT_EQ(l_sTab + "*", FrameOf(l_pcDoc)->GetTitle().utf8_string());
    l_pcDoc->Modify(false);
    EXPECT_EQ(l_sTab, FrameOf(l_pcDoc)->GetTitle().utf8_string());
  }
}

// A simulation window of one net greys the commands of that net only: the other nets' windows
// start their own simulation, show their attributes and informations as before. Only the token
// game waits for every simulation window, and the status bar says why.
TEST_F(NetInFront, ASimulationWindowGreysTheCommandsOfItsOwnNetOnly) {
  ASSERT_TRUE(Start({CopyExample("enzyme_reaction.cpn"), CopyExample("enzyme_reaction.cpn", "second.cpn"),
                     CopyExample("mutual_exclusion.pn")}));
  Settle();
  ASSERT_EQ(3u, Docs().size());
  KR_MDI_Doc* l_pcSimulated = Docs()[0];
  const std::vector<int> l_vCommands{KR_ID_SHOW_ATTRIBUTES, KR_ID_NET_INFO};
  BringToFront(l_pcSimulated);
  const std::set<wxWindow*> l_setBefore = TopWindows();
  Key(l_pcSimulated, WXK_F6);
  std::vector<wxWindow*> l_vNew;
  for (wxWindow* l_pcWindow : TopWindows())
    if (!l_setBefore.count(l_pcWindow)) l_vNew.push_back(l_pcWindow);
  ASSERT_EQ(1u, l_vNew.size());
  ASSERT_NE(nullptr, dynamic_cast<KR_DLG_Simulation*>(l_vNew[0]));
  for (KR_MDI_Doc* l_pcDoc : Docs()) {
    SCOPED_TRACE(l_pcDoc->GetFilename().utf8_string());
    BringToFront(l_pcDoc);
    const bool l_bOwn = l_pcDoc == l_pcSimulated;
    // Show Attributes is in the menus of the classes that have it.
    for (int l_nId : l_vCommands) {
      if (l_nId != KR_ID_SHOW_ATTRIBUTES || gui_test::OpenMenuAt(FrameOf(l_pcDoc), l_nId)) {
        EXPECT_EQ(!l_bOwn, MenuEnabled(l_pcDoc, l_nId)) << l_nId;
      }
    }
    if (l_pcDoc != Docs()[2]) {
      EXPECT_EQ(!l_bOwn, MenuEnabled(l_pcDoc, KR_ID_SIMULATION));
    }
  }
  // The token game waits for every simulation window, as clicks on the nets are off meanwhile;
  // the status bar says so.
  EXPECT_FALSE(MenuEnabled(Docs()[2], KR_ID_ANIM_MODE));
  EXPECT_EQ(StatusText(), "Start Anim-Mode waits until every simulation window is closed: clicks on the nets are off meanwhile.");
  // The second continuous net opens a simulation window of its own beside the first.
  korvel_test::TakeShownDialogs();
  BringToFront(Docs()[1]);
  const std::set<wxWindow*> l_setOne = TopWindows();
  Key(Docs()[1], WXK_F6);
  std::vector<wxWindow*> l_vSecond;
  for (wxWindow* l_pcWindow : TopWindows())
    if (!l_setOne.count(l_pcWindow)) l_vSecond.push_back(l_pcWindow);
  ASSERT_EQ(1u, l_vSecond.size());
  EXPECT_EQ(FrameOf(Docs()[1]), l_vSecond[0]->GetParent());
  // Closed, each window gives its net's commands back.
  l_vNew[0]->Destroy();
  Settle();
  BringToFront(l_pcSimulated);
  EXPECT_TRUE(MenuEnabled(l_pcSimulated, KR_ID_NET_INFO));
  EXPECT_TRUE(MenuEnabled(l_pcSimulated, KR_ID_SIMULATION));
  BringToFront(Docs()[1]);
  EXPECT_FALSE(MenuEnabled(Docs()[1], KR_ID_NET_INFO));
  l_vSecond[0]->Destroy();
  Settle();
  EXPECT_TRUE(MenuEnabled(Docs()[1], KR_ID_NET_INFO));
  BringToFront(Docs()[2]);
  EXPECT_TRUE(MenuEnabled(Docs()[2], KR_ID_ANIM_MODE));
  EXPECT_EQ(StatusText(), "");
  for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
}
