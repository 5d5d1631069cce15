// Shared texts: equal texts are kept once, yet every holder keeps its own value. Counted texts:
// copies share one text, which goes with the last of them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "kr_ds/KR_CountedText.h"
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

// Counted texts: copies share the characters, each holder keeps its own value, and copies may
// be made and dropped in several threads at once.
TEST(CountedText, CopiesShareTheTextAndReadAsIt) {
  KR_CountedText l_cFirst(wxString(wxT("Read Edge")));
  KR_CountedText l_cCopy = l_cFirst;
  EXPECT_EQ(&l_cFirst.Get(), &l_cCopy.Get());
  l_cFirst = wxT("Edge");
  EXPECT_EQ(wxT("Read Edge"), l_cCopy.Get());
  EXPECT_EQ(wxT("Edge"), l_cFirst.Get());

  // Equal texts made apart compare equal; comparisons with texts and literals either way.
  EXPECT_TRUE(l_cFirst == KR_CountedText(wxString(wxT("Edge"))));
  EXPECT_TRUE(l_cFirst != l_cCopy);
  EXPECT_TRUE(l_cFirst == wxT("Edge") && wxT("Edge") == l_cFirst && l_cFirst == wxString(wxT("Edge")));
  EXPECT_TRUE(l_cFirst != "Read Edge" && wxString(wxT("Read Edge")) != l_cFirst);
  // It reads as the text where one is taken: a map key, a sum, a choice against a wxString.
  const std::map<wxString, int> l_mKinds = {{wxT("Edge"), 1}};
  EXPECT_EQ(1, l_mKinds.find(l_cFirst)->second);
  EXPECT_EQ(wxT("Edge+1"), l_cFirst + wxT("+1"));
  const wxString l_sChoice = l_cCopy.IsEmpty() ? wxString(wxT("1")) : l_cCopy;
  EXPECT_EQ(wxT("Read Edge"), l_sChoice);

  // Empty, however it is made.
  EXPECT_TRUE(KR_CountedText().IsEmpty());
  EXPECT_TRUE(KR_CountedText(wxString()).empty());
  EXPECT_EQ(wxString(), KR_CountedText().Get());
  EXPECT_TRUE(KR_CountedText() == KR_CountedText(wxString()));
}

// A counted text and a lasting one (never freed, its copies count nothing) behave alike.
TEST(CountedText, ThreadsCopyAndDropOneText) {
  for (bool l_bLasting : {false, true}) {
    SCOPED_TRACE(l_bLasting ? "lasting" : "counted");
    // A lasting text is never freed: it belongs in a static.
    static const KR_CountedText s_cLasting = KR_CountedText::Lasting(wxT("P_1"));
    const KR_CountedText l_cText = l_bLasting ? s_cLasting : KR_CountedText(wxString(wxT("P_1")));
    std::vector<std::thread> l_vThreads;
    std::vector<int> l_vSame(8, 0);
    for (size_t t = 0; t < l_vSame.size(); ++t)
      l_vThreads.emplace_back([t, &l_cText, &l_vSame] {
        std::vector<KR_CountedText> l_vCopies;
        for (int i = 0; i < 2000; ++i) l_vCopies.push_back(l_cText);
        for (const KR_CountedText& l_rcCopy : l_vCopies) l_vSame[t] += &l_rcCopy.Get() == &l_cText.Get();
      });
    for (std::thread& l_rThread : l_vThreads) l_rThread.join();
    for (int l_nSame : l_vSame) EXPECT_EQ(2000, l_nSame);
    EXPECT_EQ(wxT("P_1"), l_cText.Get());
  }
}

// A copy outlives the text it was taken from, a lasting one as a counted one; a lasting text
// compares and reads as any other, and an empty one is the empty text.
TEST(CountedText, CopiesOutliveTheirOriginal) {
  for (bool l_bLasting : {false, true}) {
    SCOPED_TRACE(l_bLasting ? "lasting" : "counted");
    std::vector<KR_CountedText> l_vKept;
    {
      static const KR_CountedText s_cLasting = KR_CountedText::Lasting(wxT("Read Edge"));
      KR_CountedText l_cMade = l_bLasting ? s_cLasting : KR_CountedText(wxString(wxT("Read Edge")));
      l_vKept.assign(3, l_cMade);
      KR_CountedText l_cMoved = std::move(l_cMade);
      l_vKept.push_back(l_cMoved);
    }
    for (const KR_CountedText& l_rcKept : l_vKept) {
      EXPECT_EQ(wxT("Read Edge"), l_rcKept.Get());
      EXPECT_EQ(&l_vKept.front().Get(), &l_rcKept.Get());
    }
    EXPECT_TRUE(l_vKept.front() == KR_CountedText(wxString(wxT("Read Edge"))));
    l_vKept.front() = wxT("Edge");
    EXPECT_EQ(wxT("Read Edge"), l_vKept.back().Get());
  }
  EXPECT_TRUE(KR_CountedText::Lasting(wxString()).IsEmpty());
}

// A change to a list of texts never reaches the copies that shared it, whichever way it is
// made; copies that nobody changes keep sharing one list.
TEST(CountedTexts, AChangeTakesAListOfItsOwn) {
  const std::vector<wxString> l_vRates = {wxT("MassAction(1)"), wxT("2*p_1")};
  struct Case {
    const char* m_pchName;
    std::function<void(KR_CountedTexts&)> m_fChange;
    std::vector<wxString> m_vAfter;
  };
  const Case l_aCases[] = {
      {"push_back", [](KR_CountedTexts& p_r) { p_r.push_back(wxT("3")); }, {wxT("MassAction(1)"), wxT("2*p_1"), wxT("3")}},
      {"emplace_back", [](KR_CountedTexts& p_r) { p_r.emplace_back() = wxT("x"); }, {wxT("MassAction(1)"), wxT("2*p_1"), wxT("x")}},
      {"assign", [](KR_CountedTexts& p_r) { p_r.assign(1, wxT("0")); }, {wxT("0")}},
      {"clear", [](KR_CountedTexts& p_r) { p_r.clear(); }, {}},
      {"Edit", [](KR_CountedTexts& p_r) { p_r.Edit()[1] = wxT("y"); }, {wxT("MassAction(1)"), wxT("y")}},
      {"assignment", [](KR_CountedTexts& p_r) { p_r = {wxT("z")}; }, {wxT("z")}},
  };
  for (const Case& l_rcCase : l_aCases) {
    SCOPED_TRACE(l_rcCase.m_pchName);
    KR_CountedTexts l_cOriginal(l_vRates);
    KR_CountedTexts l_cCopy = l_cOriginal;
    std::vector<KR_CountedTexts> l_vByPosition(3, l_cOriginal);
    EXPECT_TRUE(l_cCopy.SharesWith(l_cOriginal));
    l_rcCase.m_fChange(l_cCopy);
    EXPECT_EQ(l_cCopy.Get(), l_rcCase.m_vAfter);
    EXPECT_EQ(l_cOriginal.Get(), l_vRates);
    for (const KR_CountedTexts& l_rcKept : l_vByPosition) {
      EXPECT_EQ(l_rcKept.Get(), l_vRates);
      EXPECT_TRUE(l_rcKept.SharesWith(l_cOriginal));
    }
    // The one holder of a list changes it in place and still reads its change.
    KR_CountedTexts l_cAlone(l_vRates);
    l_rcCase.m_fChange(l_cAlone);
    EXPECT_EQ(l_cAlone.Get(), l_rcCase.m_vAfter);
  }
  EXPECT_TRUE(KR_CountedTexts().empty());
  EXPECT_TRUE(KR_CountedTexts() == KR_CountedTexts(std::vector<wxString>()));
  EXPECT_TRUE(KR_CountedTexts({wxT("a")}) == std::vector<wxString>{wxT("a")});
}
