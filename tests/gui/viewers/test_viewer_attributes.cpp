// Viewer attributes build their controls on a page and read them back.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "kr_gui/viewers/KR_DS_ViewerAttribute.h"
#include "test_viewer_fixture.h"

namespace {

// The page's windows in the order the attribute made them, found through the row it added.
std::vector<wxWindow*> RowWindows(wxSizer* p_pcPage, size_t p_nRow) {
  // A row that is a plain window instead of a sizer gives an empty list, so the size checks in the
  // tests fail before an element is read. The row itself must exist, since the item is used
  // without a check.
  std::vector<wxWindow*> l_apcWindows;
  wxSizer* l_pcRow = p_pcPage->GetItem(p_nRow)->GetSizer();
  if (!l_pcRow) return l_apcWindows;
  // An item that holds a spacer or a nested sizer would put a null pointer in the list; the
  // dynamic casts of the callers turn that into null as well.
  for (size_t i = 0; i < l_pcRow->GetItemCount(); ++i) l_apcWindows.push_back(l_pcRow->GetItem(i)->GetWindow());
  return l_apcWindows;
}

}  // namespace

// The frame is declared first and so goes last: the attributes are destroyed while the controls
// they made still belong to the frame.
TEST(ViewerAttributes, ControlsShowAndReturnTheirValues) {
  viewer_test::ViewerFrame l_cFrame;
  auto* l_pcPage = new wxPanel(l_cFrame.Frame());
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  l_pcPage->SetSizer(l_pcSizer);

  KR_DS_ViewerAttributeCheckBox l_cCheck(wxT("SHOW"), wxT("General"), wxT("Show it"));
  // A new check box attribute is on by default, and its value string is empty until one is set.
  EXPECT_TRUE(l_cCheck.GetValue());
  EXPECT_EQ(wxEmptyString, l_cCheck.GetValueString());
  l_cCheck.Update();  // no control yet: nothing changes
  EXPECT_TRUE(l_cCheck.GetValue());

  KR_DS_ViewerAttributeList l_cList(wxT("POS"), wxT("Legend"), wxT("Position"));
  for (const wxChar* l_pchItem : {wxT("Left"), wxT("Center"), wxT("Right")}) l_cList.AddItem(l_pchItem);
  // Index 2 of Left, Center, Right is Right, which the choice must show once it is created.
  l_cList.SetSelection(2);
  KR_DS_ViewerAttributeText l_cText(wxT("WIDTH"), wxT("General"), wxT("Width"));
  l_cText.SetValueString(wxT("600"));

  // False differs from the default of true, so the unticked box below proves that Create copies
  // the attribute's value into the control.
  l_cCheck.SetValue(false);
  l_cCheck.Create(l_pcPage, l_pcSizer);
  l_cList.Create(l_pcPage, l_pcSizer);
  l_cText.Create(l_pcPage, l_pcSizer);
  l_cText.SetDisplayName(wxT("Changed later"));
  // Each Create adds exactly one item to the page, so the row numbers below follow the order of
  // the Create calls.
  ASSERT_EQ(3u, l_pcSizer->GetItemCount());

  const std::vector<wxWindow*> l_apcCheck = RowWindows(l_pcSizer, 0);
  // A check box carries its own label, so its row holds one window; the list and the text rows
  // hold a label and then the control.
  ASSERT_EQ(1u, l_apcCheck.size());
  auto* l_pcCheckBox = dynamic_cast<wxCheckBox*>(l_apcCheck[0]);
  ASSERT_NE(nullptr, l_pcCheckBox);
  EXPECT_EQ(wxT("Show it"), l_pcCheckBox->GetLabel());
  EXPECT_FALSE(l_pcCheckBox->GetValue());

  const std::vector<wxWindow*> l_apcList = RowWindows(l_pcSizer, 1);
  ASSERT_EQ(2u, l_apcList.size());
  EXPECT_EQ(wxT("Position"), dynamic_cast<wxStaticText*>(l_apcList[0])->GetLabel()) << "the label comes first";
  auto* l_pcChoice = dynamic_cast<wxChoice*>(l_apcList[1]);
  ASSERT_NE(nullptr, l_pcChoice);
  EXPECT_EQ(wxT("Right"), l_pcChoice->GetStringSelection());

  const std::vector<wxWindow*> l_apcText = RowWindows(l_pcSizer, 2);
  ASSERT_EQ(2u, l_apcText.size());
  EXPECT_EQ(wxT("Width"), dynamic_cast<wxStaticText*>(l_apcText[0])->GetLabel()) << "a later name leaves the page alone";
  auto* l_pcTextCtrl = dynamic_cast<wxTextCtrl*>(l_apcText[1]);
  ASSERT_NE(nullptr, l_pcTextCtrl);
  EXPECT_EQ(wxT("600"), l_pcTextCtrl->GetValue());

  // The user edits, then the dialog reads every control back.
  l_pcCheckBox->SetValue(true);
  l_pcChoice->SetSelection(1);
  l_pcTextCtrl->SetValue(wxT("800"));
  // Setting a control from code changes the control alone. Update is what carries its state back
  // into the attribute, here false to true, index 2 to 1 and 600 to 800.
  l_cCheck.Update();
  l_cList.Update();
  l_cText.Update();
  EXPECT_TRUE(l_cCheck.GetValue());
  EXPECT_EQ(1, l_cList.GetSelection());
  EXPECT_EQ(wxT("Center"), l_cList.GetValueString());
  EXPECT_EQ(wxT("800"), l_cText.GetValueString());
}

TEST(ViewerAttributes, ListWithASelectionOutsideItsItemsSelectsNothing) {
  viewer_test::ViewerFrame l_cFrame;
  auto* l_pcPage = new wxPanel(l_cFrame.Frame());
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  l_pcPage->SetSizer(l_pcSizer);
  KR_DS_ViewerAttributeList l_cList(wxT("LINE_WIDTH"), wxT("Curves"), wxT("Line width"));
  l_cList.AddItem(wxT("1"));
  l_cList.AddItem(wxT("2"));
  l_cList.SetSelection(41);  // a width of 42 from a stored view
  l_cList.Create(l_pcPage, l_pcSizer);
  // Window 0 of the row is the label, window 1 the choice.
  auto* l_pcChoice = dynamic_cast<wxChoice*>(RowWindows(l_pcSizer, 0)[1]);
  EXPECT_EQ(wxNOT_FOUND, l_pcChoice->GetSelection());
  // The choice reports wxNOT_FOUND here. Copying that into the attribute would lose the stored 41
  // merely because the dialog was opened and confirmed.
  l_cList.Update();
  EXPECT_EQ(41, l_cList.GetSelection()) << "nothing picked keeps the stored selection";
}
