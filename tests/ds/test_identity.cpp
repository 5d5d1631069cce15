#include <gtest/gtest.h>

#include "kr_ds/KR_IdCounter.h"
#include "kr_ds/KR_Name.h"
#include "kr_ds/KR_NetElement.h"

TEST(Identity, IdsAreConsecutiveAndStayAboveRestoredIds) {
  KR_IdCounter l_cA, l_cB;
  EXPECT_EQ(l_cB.GetId(), l_cA.GetId() + 1);

  // A restored id equal to the counter: the next object gets that id plus one.
  KR_IdCounter l_cRestored;
  int64_t l_nNext = g_nIdCounter;
  l_cRestored.SetId(l_nNext);
  KR_IdCounter l_cAfter;
  EXPECT_EQ(l_cAfter.GetId(), l_nNext + 1);

  // A restored id below the counter leaves the counter alone.
  l_cRestored.SetId(0);
  KR_IdCounter l_cLater;
  EXPECT_EQ(l_cLater.GetId(), l_cAfter.GetId() + 1);
}

TEST(Identity, NetNumberRules) {
  struct Case {
    unsigned current, newNet, oldNet, expected;
  } l_aCases[] = {
      {4, 5, 3, 4},  // old names another net: unchanged
      {4, 5, 0, 5},  // old 0 forces
      {4, 5, 4, 5},  // old is the current net
      {0, 2, 0, 2},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_case.current << " -> (" << l_case.newNet << ", "
                                    << l_case.oldNet << ")");
    KR_NetElement l_cElement;
    l_cElement.SetNetnumber(l_case.current, 0);
    EXPECT_TRUE(l_cElement.SetNetnumber(l_case.newNet, l_case.oldNet));
    EXPECT_EQ(l_cElement.GetNetnumber(), l_case.expected);
  }
}

TEST(Identity, NameDisplayNameAndAbbreviation) {
  KR_Name l_cName(wxT("Place"), wxEmptyString);
  EXPECT_EQ(l_cName.GetAbbreviation(), wxT("P"));
  EXPECT_EQ(l_cName.GetDisplayName(), wxT("Place"));
  l_cName.SetName(wxT("Stelle"));
  EXPECT_EQ(l_cName.GetDisplayName(), wxT("Place"));
  EXPECT_EQ(l_cName.GetAbbreviation(), wxT("S"));
  l_cName.SetAbbreviation(wxT("Pl"));
  EXPECT_EQ(l_cName.GetAbbreviation(), wxT("Pl"));
  EXPECT_EQ(KR_Name(wxEmptyString, wxEmptyString).GetAbbreviation(), wxT(""));
}
