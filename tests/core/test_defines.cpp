/*
 * Pins the program's shared constants to literal texts, so that changing one by accident fails
 * here.
 */
#include <gtest/gtest.h>

#include <wx/datetime.h>

#include "kr_core/kr_defines.h"

// The description is compared character by character, including its double blank, line break and
// indentation, so even a correction of its wording has to be made here too.
TEST(Defines, ProductConstants) {
  EXPECT_EQ(KR_APP_SHORT_NAME, wxT("Korvel"));
  EXPECT_EQ(KR_APP_VERSION, wxT("2"));
  EXPECT_EQ(KR_APP_LONG_NAME, wxT("Korvel 2"));
  EXPECT_EQ(KR_APP_REVISION, wxT("1.21"));
  EXPECT_EQ(KR_APP_RELEASE, wxT("stable"));
  EXPECT_EQ(KR_APP_DESCRIPTION,
            wxT("Korvel, a extensible, adaptive  and plattform independent Editor \n"
                "            to design and animate/simulate hierarchical graphs."));
  EXPECT_TRUE(KR_APP_EMAIL.StartsWith(wxT("mailto:")));
  EXPECT_EQ(KR_APP_VENDOR.Freq('\n'), 1);
}

// The length is 3 + 1 + 2 + 1 + 4 = 11 characters; a wrong length ends the test before parsing.
TEST(Defines, BuildDateHasCompilerDateForm) {
  // "Mmm dd yyyy" with the day padded by a blank.
  ASSERT_EQ(KR_APP_BUILD.length(), 11u);
  wxDateTime l_date;
  wxString::const_iterator l_end;
  EXPECT_TRUE(l_date.ParseFormat(KR_APP_BUILD, wxT("%b %d %Y"), &l_end)) << KR_APP_BUILD;
}

// Each pair is two names for one text, so a lookup by either name gives the same class.
TEST(Defines, SharedTextsFindTheSameClass) {
  EXPECT_EQ(KR_DS_STOCHASTIC_TRANS, KR_DS_DISCRETE_TRANS);
  EXPECT_EQ(KR_DS_CPN_CONSTANTCLASS, KR_DS_META_CONSTANT);
  EXPECT_EQ(KR_DS_CPN_FUNCTIONCLASS, KR_DS_META_FUNCTION);
}

TEST(Defines, SelectedNameTexts) {
  // The table holds pointers, so the constants themselves are compared, not copies.
  const std::pair<const wxString*, const char*> l_cases[] = {
      {&KR_WILDCARD, "<*>"},
      {&KR_DS_PN_CLASS, "Petri Net"},
      {&KR_DS_CONTINUOUS_PLACE, "Place, Continuous"},
      {&KR_DS_CPN_INSCRIPTION, "ExpressionList"},
      {&KR_DS_CPN_AUXILIARVARIABLESCLASS, "Auxiliary Variables Class"},
      {&KR_DS_FREESTYLE_CLASS, "Freestyle Net"},
      {&KR_DS_HYBRIDPN_EXT, "hpn"},
      {&KR_DS_MODIFIER_EDGE, "Modifier Edge"},
  };
  for (const auto& l_c : l_cases) EXPECT_EQ(*l_c.first, wxString(l_c.second));
}
