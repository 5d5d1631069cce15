// The tabbed book of the property and preferences dialogs: tabs stand in ascending order of
// their ordering keys, a shared tab takes the smallest key asked for, titles compare exactly.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <string>
#include <utility>
#include <vector>

#include "kr_gui/widgets/KR_WDG_Treebook.h"
#include "kr_toolkit/KR_WDG_Notebook.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace {

// Drives the tabbed book and the tree book through AddOrGetPage, which returns the page for a
// title and makes it when there is none. Each fixture puts an empty book into a frame and writes
// the page order as one string, so a test can compare the whole layout at once. The books read a
// title such as "General:Place" differently: the tabbed one drops the part after the colon and
// shares the General tab, while the tree one hangs General under a Place page.
class NotebookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("book"));
    m_pcBook = new KR_WDG_Notebook(m_pcFrame, wxT("Properties"), wxDefaultPosition,
                                   wxSize(400, 400));
  }
  // The book is a child of the frame and is destroyed with it, so it gets no delete of its own.
  void TearDown() override { m_pcFrame->Destroy(); }

  std::string Tabs() const {
    std::string l_s;
    for (size_t l_n = 0; l_n < m_pcBook->GetPageCount(); ++l_n)
      l_s += (l_n ? "," : "") + m_pcBook->GetPageText(l_n).utf8_string();
    return l_s;
  }

  wxFrame* m_pcFrame = nullptr;
  KR_WDG_Notebook* m_pcBook = nullptr;
};

TEST_F(NotebookTest, TabsFollowTheirOrderingKeys) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, unsigned int>> requests;
    const char* tabs;
  };
  // In the moving row the first four requests give Zero, Three, Four, General. The last asks for
  // General with 2, the smaller of 5 and 2 wins, and the tab moves between Zero and Three. As an
  // unsigned key -1 is the largest value, so it sorts behind 2000000, and equal keys keep the
  // order of the requests.
  const Case l_aCases[] = {
      {"smaller key first", {{"General:Place", 1}, {"Marking:Place", 0}}, "Marking,General"},
      {"equal keys keep their first order", {{"B", 3}, {"A", 3}, {"C", 3}}, "B,A,C"},
      {"key -1 last", {{"Last", unsigned(-1)}, {"One", 1}, {"Two", 2000000}}, "One,Two,Last"},
      {"shared tab takes the smaller key and moves",
       {{"General", 5}, {"Three", 3}, {"Four", 4}, {"Zero", 0}, {"General:Transition", 2}},
       "Zero,General,Three,Four"},
      {"a larger key later does not move it", {{"A", 1}, {"B", 2}, {"A", 9}}, "A,B"},
      {"titles compare with case", {{"general", 1}, {"General", 1}}, "general,General"},
      {"preferences pages",
       {{"Canvas", unsigned(-1)}, {"Animation", unsigned(-1)}, {"Elements", unsigned(-1)},
        {"Fonts", unsigned(-1)}},
       "Canvas,Animation,Elements,Fonts"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    // One book serves all rows, so the tabs of the row before have to go first.
    m_pcBook->DeleteAllPages();
    std::vector<KR_WDG_NotebookPage*> l_vPages;
    for (const auto& l_rRequest : l_rCase.requests) {
      KR_WDG_NotebookPage* l_pcPage =
          m_pcBook->AddOrGetPage(wxString::FromUTF8(l_rRequest.first), l_rRequest.second);
      ASSERT_NE(l_pcPage, nullptr);
      l_vPages.push_back(l_pcPage);
    }
    EXPECT_EQ(Tabs(), l_rCase.tabs);
    // The first tab is selected even if it was put in later, as Marking is in front of General in
    // the first row.
    EXPECT_EQ(m_pcBook->GetSelection(), 0);
  }
}

TEST_F(NotebookTest, SameTitleGivesTheSamePage) {
  KR_WDG_NotebookPage* l_pcFirst = m_pcBook->AddOrGetPage(wxT("General:Place"), 5);
  KR_WDG_NotebookPage* l_pcSecond = m_pcBook->AddOrGetPage(wxT("General:Transition"), 2);
  EXPECT_EQ(l_pcFirst, l_pcSecond);
  EXPECT_EQ(l_pcFirst->GetOrdering(), 2u);
  EXPECT_EQ(m_pcBook->GetPageCount(), 1u);
}

TEST_F(NotebookTest, AddControlAppendsRowsAndRefusesNull) {
  KR_WDG_NotebookPage* l_pcPage = m_pcBook->AddOrGetPage(wxT("Canvas"), 0);
  EXPECT_FALSE(l_pcPage->AddControl(nullptr, 0, wxEXPAND, 0));
  EXPECT_EQ(l_pcPage->GetSizer()->GetItemCount(), 0u);
  // Once added, the row belongs to the page's sizer, so the test does not delete it.
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  EXPECT_TRUE(l_pcPage->AddControl(l_pcRow, 0, wxEXPAND, 0));
  ASSERT_EQ(l_pcPage->GetSizer()->GetItemCount(), 1u);
  // A plain 0 would be ambiguous, since GetItem also takes window and sizer pointers; the cast
  // picks the index version.
  EXPECT_EQ(l_pcPage->GetSizer()->GetItem(size_t(0))->GetSizer(), l_pcRow);
  EXPECT_TRUE(l_pcPage->SetOrdering(7));
  EXPECT_EQ(l_pcPage->GetOrdering(), 7u);
}

}  // namespace

namespace {

class TreebookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("tree"));
    m_pcBook = new KR_WDG_Treebook(m_pcFrame, wxT("Properties"), wxDefaultPosition,
                                   wxSize(600, 500));
  }
  void TearDown() override { m_pcFrame->Destroy(); }

  // "text(parent index)" per page, in page order.
  std::string Pages() const {
    std::string l_s;
    for (size_t l_n = 0; l_n < m_pcBook->GetPageCount(); ++l_n)
      l_s += (l_n ? "," : "") + m_pcBook->GetPageText(l_n).utf8_string() + "(" +
             std::to_string(m_pcBook->GetPageParent(l_n)) + ")";
    return l_s;
  }

  wxFrame* m_pcFrame = nullptr;
  KR_WDG_Treebook* m_pcBook = nullptr;
};

TEST_F(TreebookTest, PagesHangUnderTheirElementClass) {
  KR_WDG_NotebookPage* l_pcPlaceGeneral = m_pcBook->AddOrGetPage(wxT("General:Place"), 1);
  m_pcBook->AddOrGetPage(wxT("General:Transition"), 1);
  // Place's subtree ends before index 2, so Marking goes in there and pushes Transition from 2 to
  // 3, which is why the last General reads (3). Its key 0 does not bring it in front of General
  // with 1.
  KR_WDG_NotebookPage* l_pcMarking = m_pcBook->AddOrGetPage(wxT("Marking:Place"), 0);
  EXPECT_EQ(Pages(), "Place(-1),General(0),Marking(0),Transition(-1),General(3)");
  // Index 0 is the Place page that only groups others; the selection rests on the first page asked
  // for.
  EXPECT_EQ(m_pcBook->GetSelection(), 1);
  EXPECT_EQ(m_pcBook->GetPage(1), l_pcPlaceGeneral);
  // Asking again adds nothing; the parent decides between pages of one text.
  EXPECT_EQ(m_pcBook->AddOrGetPage(wxT("General:Place"), 5), l_pcPlaceGeneral);
  EXPECT_EQ(m_pcBook->AddOrGetPage(wxT("Marking:Place"), 0), l_pcMarking);
  EXPECT_NE(m_pcBook->AddOrGetPage(wxT("General:Transition"), 1), l_pcPlaceGeneral);
  // Without a colon there is no class to hang under, so this is a third page with the text
  // General, and the count goes from 5 to 6.
  KR_WDG_NotebookPage* l_pcTop = m_pcBook->AddOrGetPage(wxT("General"), 2);
  EXPECT_NE(l_pcTop, l_pcPlaceGeneral);
  EXPECT_EQ(m_pcBook->AddOrGetPage(wxT("General"), 2), l_pcTop);
  EXPECT_EQ(m_pcBook->GetPageCount(), 6u);
  EXPECT_EQ(m_pcBook->GetWindowStyleFlag() & 0x2804, 0x2804);
}

}  // namespace
