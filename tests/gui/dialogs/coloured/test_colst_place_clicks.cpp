// Clicks on a place of a coloured stochastic net ask for the colour and number of tokens in
// the colour and token choice dialog: OK with a count adds or removes that many, a count below
// one is refused and changes nothing.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

#include "DialogAnswers.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStPlaceAnimator.h"
#include "kr_ds/netclasses/KR_DS_ColSPN.h"
#include "kr_gui/dialogs/coloured/KR_DLG_RandomColor.h"

namespace {

// Answers the next colour dialog with the number typed and the button pressed; the titles of
// the dialogs seen are collected.
void Answer(const wxString& p_sNumber, int p_nButton, std::string* p_psTitle) {
  korvel_test::PushDialogAction([p_sNumber, p_nButton, p_psTitle](wxDialog* p_pcShown) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_RandomColor*>(p_pcShown);
    ASSERT_NE(nullptr, l_pcDialog);
    *p_psTitle = l_pcDialog->GetTitle().utf8_string();
    EXPECT_EQ(wxT("dot"), l_pcDialog->GetChoice()->GetStringSelection());
    l_pcDialog->GetNumberField()->SetValue(p_sNumber);
    wxCommandEvent l_cPress(wxEVT_BUTTON, p_nButton);
    l_cPress.SetEventObject(p_pcShown);
    p_pcShown->ProcessWindowEvent(l_cPress);
    if (p_pcShown->IsModal()) p_pcShown->EndModal(wxID_CANCEL);
  });
}

}  // namespace

TEST(ColStPlaceClicks, TheColourDialogChoosesTheTokens) {
  KR_DS_ColSPN l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(KR_DS_DISCRETE_PLACE)->NewElement(1);
  auto l_pcGame = std::make_unique<KR_DS_ColStAnimation>(50, 1000, KR_ANIM_STEP_SINGLE);
  // "Choose a random token." off: the dialog asks.
  l_pcGame->SetRandomToken(false);
  auto l_pcAnimator = std::make_unique<KR_DS_ColStPlaceAnimator>(wxT("Marking"), l_pcGame.get(), l_pcPlace);
  korvel_test::TakeShownDialogs();
  std::string l_sTitle;
  Answer(wxT("3"), wxID_OK, &l_sTitle);
  EXPECT_TRUE(l_pcAnimator->OnLeftClick());
  EXPECT_EQ("Increase tokens", l_sTitle);
  EXPECT_EQ((KR_CPN_MultiSetMap{{wxT("dot"), 3}}), l_pcAnimator->GetMultiSet().GetMultiSetMap());
  Answer(wxT("-2"), wxID_OK, &l_sTitle);
  EXPECT_FALSE(l_pcAnimator->OnRightClick());
  EXPECT_EQ("Decrease tokens", l_sTitle);
  EXPECT_EQ((KR_CPN_MultiSetMap{{wxT("dot"), 3}}), l_pcAnimator->GetMultiSet().GetMultiSetMap());
  Answer(wxT("2"), wxID_CANCEL, &l_sTitle);
  EXPECT_FALSE(l_pcAnimator->OnRightClick());
  Answer(wxT("2"), wxID_OK, &l_sTitle);
  EXPECT_TRUE(l_pcAnimator->OnRightClick());
  EXPECT_EQ((KR_CPN_MultiSetMap{{wxT("dot"), 1}}), l_pcAnimator->GetMultiSet().GetMultiSetMap());
  std::string l_sShown;
  for (const auto& l_rShown : korvel_test::TakeShownDialogs())
    if (!l_rShown.message.empty()) l_sShown += l_rShown.title + ": " + l_rShown.message + "\n";
  EXPECT_EQ("Notification: The number of tokens must be a whole number from 1 to 2147483647.\n", l_sShown);
}
