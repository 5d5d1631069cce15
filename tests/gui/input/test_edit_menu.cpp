// The Edit menu's commands on the selection and the clipboard, as the user finds them: with
// nothing selected and nothing copied they are greyed in the opened menu and their keys do
// nothing; a click on a node gives them something to work on; Copy gives Paste something to
// paste, into a net of the same class only. What the net holds is counted in the net file that
// File/Save As... writes afterwards.
#include <wx/docview.h>
#include <wx/menu.h>

#include <regex>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

class EditMenuTest : public InputTest {
 protected:
  void TearDown() override {
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    InputTest::TearDown();
  }

  // Whether the entry is enabled in the Edit menu as the user opens it.
  bool Offered(int p_nId) {
    wxMenuItem* l_pcItem = gui_test::OpenMenuAt(m_pcView->GetChildframe(), p_nId);
    return l_pcItem && l_pcItem->IsEnabled();
  }

  // The key typed into the net's canvas, which has the keyboard.
  void Type(int p_nKey, int p_nModifiers) {
    korvel_test::TypeKey(p_nKey, p_nModifiers);
    korvel_test::SettleInput();
  }

  // The number of places in the net file that File/Save As... writes under that name now.
  int PlacesSavedAs(const std::string& p_sName) {
    const std::string l_sPath = m_cDir.file(p_sName);
    korvel_test::PushFileAnswer(l_sPath);
    EXPECT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), wxID_SAVEAS));
    Settle();
    std::smatch l_cMatch;
    const std::string l_sText = korvel_test::ReadFile(l_sPath);
    if (!std::regex_search(l_sText, l_cMatch, std::regex("<nodeclass count=\"(\\d+)\" name=\"Place\">"))) return -1;
    return std::stoi(l_cMatch[1].str());
  }
};

struct EditCommand {
  int m_nId;
  const char* m_pchName;
  int m_nKey;
  int m_nModifiers;
};

const EditCommand kOnTheSelection[] = {
    {KR_ID_CUT, "Cut", 'X', wxMOD_CONTROL},
    {KR_ID_COPY, "Copy", 'C', wxMOD_CONTROL},
    {KR_ID_COPY_NEW_NET, "Copy in new net", 'C', wxMOD_CONTROL | wxMOD_SHIFT},
    {KR_ID_DELETE, "Delete", WXK_DELETE, 0},
    {KR_ID_HIDE, "Hide", 'H', wxMOD_CONTROL},
};

}  // namespace

TEST_F(EditMenuTest, EachCommandIsGreyedWhileItHasNothingToWorkOn) {
  ASSERT_NO_FATAL_FAILURE(OpenOnScreen("producer_consumer.pn"));
  const int l_nPlaces = int(m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->size());
  // A click on an empty spot: nothing is selected, and nothing was copied in this run.
  korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.9, 0.9));
  korvel_test::SettleInput();
  for (const EditCommand& l_rCommand : kOnTheSelection) {
    SCOPED_TRACE(l_rCommand.m_pchName);
    EXPECT_FALSE(Offered(l_rCommand.m_nId));
  }
  EXPECT_FALSE(Offered(KR_ID_PASTE));
  // Their keys do nothing: no net opens, nothing is asked, the net keeps what it had.
  korvel_test::TakeShownDialogs();
  for (const EditCommand& l_rCommand : kOnTheSelection) Type(l_rCommand.m_nKey, l_rCommand.m_nModifiers);
  Type('V', wxMOD_CONTROL);
  EXPECT_EQ(1u, Docs().size());
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_FALSE(m_pcDoc->IsModified());

  // A click on a place selects it: each command on the selection is offered; Paste waits for a copy.
  KR_Graphic* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->front()->GetGraphics()->front();
  korvel_test::ClickAt(m_pcCanvas, DrawnAt(l_pcPlace));
  korvel_test::SettleInput();
  ASSERT_TRUE(l_pcPlace->GetPrimitive()->Selected());
  for (const EditCommand& l_rCommand : kOnTheSelection) {
    SCOPED_TRACE(l_rCommand.m_pchName);
    EXPECT_TRUE(Offered(l_rCommand.m_nId));
  }
  EXPECT_FALSE(Offered(KR_ID_PASTE));
  // Ctrl+C: Paste is offered, and Ctrl+V pastes the place.
  Type('C', wxMOD_CONTROL);
  EXPECT_TRUE(Offered(KR_ID_PASTE));
  Type('V', wxMOD_CONTROL);
  EXPECT_EQ(l_nPlaces + 1, PlacesSavedAs("pasted.pn"));

  // A net of another class has nothing it could paste.
  m_pcDoc = dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(
      wxString::FromUTF8(CopyExample("epidemic_vaccination.spn")), wxDOC_SILENT));
  ASSERT_NE(nullptr, m_pcDoc);
  m_pcView = ViewOf(m_pcDoc);
  ASSERT_NE(nullptr, m_pcView);
  m_pcCanvas = m_pcView->GetCanvas();
  ASSERT_TRUE(WaitUntilViewable(m_pcView->GetChildframe()));
  korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.9, 0.9));
  korvel_test::SettleInput();
  EXPECT_FALSE(Offered(KR_ID_PASTE));
}
