// Shared texts: equal texts are kept once, yet every holder keeps its own value.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "kr_ds/KR_Name.h"
#include "kr_ds/KR_SharedText.h"

TEST(SharedText, EqualTextsAreKeptOnceAndHoldersStayIndependent) {
  KR_SharedText l_cFirst(wxString(wxT("Marking")));
  KR_SharedText l_cSecond(wxString(wxT("Mark")) + wxT("ing"));
  EXPECT_EQ(&l_cFirst.Get(), &l_cSecond.Get());
  EXPECT_EQ(wxT("Marking"), l_cSecond.Get());
  l_cSecond = wxString(wxT("Name"));
  EXPECT_EQ(wxT("Marking"), l_cFirst.Get());
  EXPECT_EQ(wxT("Name"), l_cSecond.Get());
  EXPECT_TRUE(KR_SharedText().IsEmpty());
  EXPECT_EQ(&KR_SharedText().Get(), &KR_SharedText(wxString()).Get());

  // Names keep their own values and the references they hand out stay valid.
  KR_Name l_cA(wxT("Place"), wxEmptyString);
  KR_Name l_cB(wxT("Place"), wxT("P"));
  const wxString& l_rDisplay = l_cA.SetDisplayName(wxT("Stelle"));
  l_cB.SetName(wxT("Transition"));
  EXPECT_EQ(wxT("Place"), l_cA.GetName());
  EXPECT_EQ(wxT("Stelle"), l_rDisplay);
  EXPECT_EQ(wxT("Place"), l_cB.GetDisplayName());
  EXPECT_EQ(wxT("P"), l_cB.GetAbbreviation());
  EXPECT_EQ(wxT("P"), l_cA.GetAbbreviation());  // the first letter of the name
}

// Texts may be made from several threads at once.
TEST(SharedText, ThreadsGetTheSameText) {
  std::vector<const wxString*> l_vSeen(8);
  std::vector<std::thread> l_vThreads;
  for (size_t t = 0; t < l_vSeen.size(); ++t)
    l_vThreads.emplace_back([t, &l_vSeen] {
      for (int i = 0; i < 2000; ++i) KR_SharedText(wxString::Format(wxT("text %d"), i));
      l_vSeen[t] = &KR_SharedText(wxString(wxT("text 7"))).Get();
    });
  for (std::thread& l_rThread : l_vThreads) l_rThread.join();
  for (const wxString* l_psSeen : l_vSeen) EXPECT_EQ(l_vSeen.front(), l_psSeen);
}
