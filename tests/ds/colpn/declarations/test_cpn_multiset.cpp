// Place multisets: adding and removing tokens of one colour, the three arc tests against a
// demand, taking a whole demand out, and the text order of the colours.
#include <gtest/gtest.h>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_PlaceMultiSet.h"

namespace {

KR_CPN_PlaceMultiSet Place(const KR_CPN_MultiSetMap& p_mTokens) {
  KR_CPN_PlaceMultiSet l_cPlace;
  l_cPlace.SetMultiSet(p_mTokens);
  return l_cPlace;
}

}  // namespace

// The standard test wants at least the demanded count of each colour, the equal test exactly that
// count, and the inhibitor test fewer. Only demanded colours matter: a:2 passes the equal test
// although b is also there. A demand of 0 holds in all three, as does an empty demand.
TEST(CpnMultiSet, ArcTestsAgainstAPlaceHoldingTwoAAndOneB) {
  const KR_CPN_PlaceMultiSet l_cPlace = Place({{wxT("a"), 2}, {wxT("b"), 1}});
  const struct {
    KR_CPN_MultiSetMap demand;
    bool standard, equal, inhibitor;
  } l_acCases[] = {
      {{{wxT("a"), 2}}, true, true, false},
      {{{wxT("a"), 1}}, true, false, false},
      {{{wxT("a"), 3}}, false, false, true},
      {{{wxT("c"), 1}}, false, false, true},
      {{{wxT("c"), 0}}, true, true, true},
      {{}, true, true, true},
      {{{wxT("a"), 2}, {wxT("b"), 1}}, true, true, false},
      {{{wxT("a"), 2}, {wxT("b"), 2}}, false, false, false},
      {{{wxT("a"), 3}, {wxT("b"), 2}}, false, false, true},
  };
  for (const auto& l_rcCase : l_acCases) {
    std::string l_sTrace;
    for (const auto& l_rcEntry : l_rcCase.demand)
      l_sTrace += l_rcEntry.first.utf8_string() + ":" + std::to_string(l_rcEntry.second) + " ";
    SCOPED_TRACE(l_sTrace);
    EXPECT_EQ(l_cPlace.IsMarking(l_rcCase.demand), l_rcCase.standard);
    EXPECT_EQ(l_cPlace.EqualArcTest(l_rcCase.demand), l_rcCase.equal);
    EXPECT_EQ(l_cPlace.InhibitorArcTest(l_rcCase.demand), l_rcCase.inhibitor);
  }
  // Size adds up the counts, 2 + 1, and not the number of colours.
  EXPECT_EQ(l_cPlace.Size(), 3);
  EXPECT_TRUE(KR_CPN_PlaceMultiSet().IsMarking(KR_CPN_MultiSetMap{{wxT("x"), 0}}));
}

// One place goes through all the steps, so each expectation depends on the state the steps before
// it left.
TEST(CpnMultiSet, AddingAndRemovingOneColour) {
  KR_CPN_PlaceMultiSet l_cPlace;
  EXPECT_TRUE(l_cPlace.IsEmpty());
  EXPECT_EQ(l_cPlace.Size(), 0);
  EXPECT_EQ(l_cPlace.GetColorSetName(), wxString());
  EXPECT_TRUE(l_cPlace.IsMarking(wxT("x"), 0));
  EXPECT_FALSE(l_cPlace.IsMarking(wxT("x"), 1));

  // An amount of 0 or below creates no entry for a colour that is absent, so the place still
  // counts as empty.
  l_cPlace.AddMultiSet(wxT("a"), 0);
  l_cPlace.AddMultiSet(wxT("a"), -2);
  EXPECT_TRUE(l_cPlace.IsEmpty());
  l_cPlace.AddMultiSet(wxT("a"), 3);
  EXPECT_TRUE(l_cPlace.IsMarking(wxT("a"), 3));
  EXPECT_FALSE(l_cPlace.IsMarking(wxT("a"), 4));
  // A removal that asks for more than there is returns false and takes nothing: after asking for 4
  // of 3, the size is still 3.
  EXPECT_FALSE(l_cPlace.RemoveMultiSet(wxT("a"), 4));
  EXPECT_FALSE(l_cPlace.RemoveMultiSet(wxT("b"), 1));
  EXPECT_EQ(l_cPlace.Size(), 3);
  // Taking the last token by RemoveMultiSet drops the entry too, unlike lowering it through
  // AddMultiSet with a negative amount.
  EXPECT_TRUE(l_cPlace.RemoveMultiSet(wxT("a"), 3));
  EXPECT_TRUE(l_cPlace.IsEmpty());

  // Lowering an existing entry to 0 keeps it.
  l_cPlace.AddMultiSet(wxT("a"), 3);
  l_cPlace.AddMultiSet(wxT("a"), -3);
  // IsEmpty asks for entries, not tokens: a colour kept with count 0 makes the place non-empty.
  EXPECT_FALSE(l_cPlace.IsEmpty());
  EXPECT_EQ(l_cPlace.GetMultiSetMap().at(wxT("a")), 0);
  l_cPlace.SetColorSetName(wxT("C"));
  // Clearing drops the entries, including one with count 0, but keeps the colour set name.
  l_cPlace.clear();
  EXPECT_TRUE(l_cPlace.IsEmpty());
  EXPECT_EQ(l_cPlace.GetColorSetName(), wxT("C"));
  // Counts stop at the ends of their range instead of wrapping.
  l_cPlace.AddMultiSet(wxT("a"), INT32_MAX);
  l_cPlace.AddMultiSet(wxT("a"), 5);
  EXPECT_EQ(l_cPlace.Size(), INT32_MAX);
}

TEST(CpnMultiSet, FiringTakesTheWholeDemandAndWalksInTextOrder) {
  KR_CPN_PlaceMultiSet l_cPlace = Place({{wxT("a"), 2}, {wxT("b"), 1}});
  EXPECT_TRUE(l_cPlace.RemoveMultiSet(KR_CPN_MultiSetMap{{wxT("a"), 2}, {wxT("b"), 1}}));
  EXPECT_TRUE(l_cPlace.IsEmpty());

  l_cPlace = Place({{wxT("a"), 2}, {wxT("b"), 1}});
  // The 0 asked of the absent colour c neither refuses the removal nor leaves an entry for c
  // behind.
  EXPECT_TRUE(l_cPlace.RemoveMultiSet(KR_CPN_MultiSetMap{{wxT("a"), 1}, {wxT("c"), 0}}));
  EXPECT_EQ(l_cPlace.GetMultiSetMap(), (KR_CPN_MultiSetMap{{wxT("a"), 1}, {wxT("b"), 1}}));

  KR_CPN_PlaceMultiSet l_cOrder;
  // The colours go in unsorted, so the walk below shows the order of the map and not that of
  // insertion.
  for (const wxChar* l_pchColor : {wxT("a"), wxT("2"), wxT("10"), wxT("B")})
    l_cOrder.AddMultiSet(l_pchColor, 1);
  std::vector<wxString> l_vWalk;
  for (const auto& l_rcEntry : l_cOrder.GetMultiSetMap()) l_vWalk.push_back(l_rcEntry.first);
  // Colours compare as text, character by character: "10" comes before "2" because 1 sorts before
  // 2, and capital B comes before small a.
  EXPECT_EQ(l_vWalk, (std::vector<wxString>{wxT("10"), wxT("2"), wxT("B"), wxT("a")}));
}
