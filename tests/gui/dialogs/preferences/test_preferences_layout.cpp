// The preferences dialog as it shows on the screen: every label of the Canvas and Animation
// pages sits beside its own field, and every page fits the dialog without being cut off.
#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "ScreenGrab.h"
#include "kr_gui/dialogs/preferences/KR_DLG_GlobalPreferences.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "kr_toolkit/KR_WDG_Notebook.h"

namespace {

// Measures the Canvas and Animation pages of one preferences dialog for three net classes in turn,
// using the rectangles wxWidgets gives the children once the dialog is on the screen. Show selects
// the class, Page then brings a page to the front and returns it, and ExpectLaidOut compares label
// with field and child with page. The fixture keeps the dialog from the first Show to TearDown, so
// Show has to run before Page, and a page is looked up again after the class changes.
struct LabelledField {
  const char* m_pchLabel;  // the label's text up to its first "("
  int m_nId;               // the field's id on the page
};

// rfind with start position 0 can match only at position 0, so this is a prefix test. Only direct
// children are searched and the first match wins; null means no label starts that way.
wxStaticText* LabelStarting(wxWindow* p_pcPage, const std::string& p_sStart) {
  for (wxWindow* l_pcChild : p_pcPage->GetChildren())
    if (auto* l_pcText = dynamic_cast<wxStaticText*>(l_pcChild))
      if (l_pcText->GetLabel().utf8_string().rfind(p_sStart, 0) == 0) return l_pcText;
  return nullptr;
}

class PreferencesLayoutTest : public DocumentTest {
 protected:
  // Selecting an entry of a wxRadioBox from code sends no event, so the handler is called by hand;
  // without that the pages would stay those of the class chosen before.
  void Show(const wxString& p_sNetclass) {
    if (!m_pcDialog) {
      m_pcDialog = std::make_unique<KR_DLG_GlobalPreferences>(KR_GUI_Mainframe::GetMainframe());
      m_pcDialog->Show();
    }
    ASSERT_TRUE(m_pcDialog->GetNetclassBox()->SetStringSelection(p_sNetclass));
    wxCommandEvent l_cEvent(wxEVT_RADIOBOX, 0);
    m_pcDialog->OnUpdateNetClass(l_cEvent);
    Settle();
  }
  // Returns null when no page bears exactly this title. The repaint and Settle come before the
  // return so that positions and screenshots are taken from the page now in front.
  wxWindow* Page(const wxString& p_sTitle) {
    KR_WDG_Notebook* l_pcBook = m_pcDialog->GetNotebook();
    for (size_t l_n = 0; l_n < l_pcBook->GetPageCount(); ++l_n)
      if (l_pcBook->GetPageText(l_n) == p_sTitle) {
        l_pcBook->SetSelection(l_n);
        m_pcDialog->Raise();
        m_pcDialog->Refresh();
        m_pcDialog->Update();
        Settle();
        return l_pcBook->GetPage(l_n);
      }
    return nullptr;
  }
  // The page's fields lie beside their labels, and nothing on it lies below or right of what
  // the page shows.
  void ExpectLaidOut(wxWindow* p_pcPage, const std::vector<LabelledField>& p_vFields) {
    for (const LabelledField& l_rField : p_vFields) {
      SCOPED_TRACE(l_rField.m_pchLabel);
      wxStaticText* l_pcLabel = LabelStarting(p_pcPage, l_rField.m_pchLabel);
      // The search starts at the page because ids repeat between pages: 0 is the grid spacing on
      // Canvas and the refresh frequency on Animation.
      wxWindow* l_pcField = p_pcPage->FindWindow(l_rField.m_nId);
      ASSERT_NE(l_pcLabel, nullptr);
      ASSERT_NE(l_pcField, nullptr);
      const wxRect l_cLabel = l_pcLabel->GetRect(), l_cField = l_pcField->GetRect();
      const int l_nLabelMiddle = l_cLabel.y + l_cLabel.height / 2;
      const int l_nFieldMiddle = l_cField.y + l_cField.height / 2;
      // Middles are compared because a label and its field differ in height. A label at y 10 of
      // height 16 has its middle at 18, a field at y 6 of height 26 at 19, so they differ by 1 and
      // pass.
      EXPECT_LE(std::abs(l_nLabelMiddle - l_nFieldMiddle), 3)
          << "label at y " << l_cLabel.y << "+" << l_cLabel.height << ", field at y " << l_cField.y
          << "+" << l_cField.height;
      EXPECT_LE(l_cLabel.GetRight(), l_cField.x);
    }
    const wxSize l_cShown = p_pcPage->GetClientSize();
    for (wxWindow* l_pcChild : p_pcPage->GetChildren()) {
      if (!l_pcChild->IsShown()) continue;
      const wxRect l_cRect = l_pcChild->GetRect();
      EXPECT_LE(l_cRect.GetBottom(), l_cShown.y) << l_pcChild->GetLabel().utf8_string() << " is cut off";
      EXPECT_LE(l_cRect.GetRight(), l_cShown.x) << l_pcChild->GetLabel().utf8_string() << " is cut off";
    }
    if (const char* l_pchShots = std::getenv("KORVEL_PREFERENCE_SHOTS"))
      korvel_test::GrabClient(m_pcDialog.get())
          .SaveFile(wxString::FromUTF8(std::string(l_pchShots) + "/" +
                                       m_pcDialog->GetCurrentNetclass().utf8_string() + "-" +
                                       p_pcPage->GetName().utf8_string() + ".png"),
                    wxBITMAP_TYPE_PNG);
  }
  void TearDown() override {
    // Off the screen before it goes, so that no later screenshot finds it in front.
    if (m_pcDialog) m_pcDialog->Hide();
    Settle();
    // The main frame is the dialog's parent and would delete it as a child, so this pointer has to
    // let go while the frame still lives.
    m_pcDialog.reset();
    Settle();
    DocumentTest::TearDown();
  }

  std::unique_ptr<KR_DLG_GlobalPreferences> m_pcDialog;
};

TEST_F(PreferencesLayoutTest, LabelsSitBesideTheirFieldsAndEveryPageFits) {
  ASSERT_TRUE(Start({}));
  const std::vector<LabelledField> l_vCanvas = {{"Grid spacing", 0}, {"Window size X", 3}, {"Window size Y", 4}};
  struct Case {
    const char* m_pchNetclass;
    std::vector<LabelledField> m_vAnimation;
  };
  const Case l_aCases[] = {
      {"Petri Net", {{"Refresh Frequency", 0}, {"Step Duration", 1}, {"Size of Step History", 3}}},
      {"Music Petri Net", {{"Refresh Frequency", 0}, {"Step Duration", 1}, {"Size of Step History", 3}}},
      {"Continuous Petri Net",
       {{"Step Size", 4}, {"Round Number", 5}, {"Rel. Tolerance", 6}, {"Simulation Speed", 7}}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchNetclass);
    Show(wxString::FromUTF8(l_rCase.m_pchNetclass));
    wxWindow* l_pcCanvas = Page(wxT("Canvas"));
    ASSERT_NE(l_pcCanvas, nullptr);
    // The window name serves as part of the screenshot's file name in ExpectLaidOut, so it is set
    // before that call.
    l_pcCanvas->SetName(wxT("Canvas"));
    ExpectLaidOut(l_pcCanvas, l_vCanvas);
    wxWindow* l_pcAnimation = Page(wxT("Animation"));
    ASSERT_NE(l_pcAnimation, nullptr);
    l_pcAnimation->SetName(wxT("Animation"));
    ExpectLaidOut(l_pcAnimation, l_rCase.m_vAnimation);
  }
}

}  // namespace
