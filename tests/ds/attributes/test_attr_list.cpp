// List attributes: the value-string format in both directions, multiset comparison, the
// choice across edits, saves and clones, and the number list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "LogCapture.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"

namespace {
// Goes through GetCount and GetValue(i), so a text such as "(2) a" shows up here as two separate
// entries. Tests compare this expanded form when the grouping in the text must not matter.
std::vector<wxString> Entries(KR_DS_ListAttribute& p_cList) {
  std::vector<wxString> l_vEntries;
  for (long i = 0; i < p_cList.GetCount(); ++i) l_vEntries.push_back(p_cList.GetValue(i));
  return l_vEntries;
}

// The value string written the obvious way, by searching the text built so far; the list's
// own writer must agree with it for entries without ";".
wxString ObviousValueString(const std::vector<wxString>& p_vEntries, long p_nChosen, bool p_bMarked) {
  if (p_vEntries.empty()) return wxEmptyString;
  // The first entry is written without any search, so its mark has to be placed here; the loop
  // starts at 1. With the mark in front the first segment reads "# a", which no longer equals a
  // later "a". That is why a marked {a, a} with entry 0 chosen gives "# a; a" and not "# a".
  wxString l_sText = (p_nChosen == 0 && p_bMarked) ? wxT("# ") : wxT("");
  l_sText << p_vEntries[0];
  std::map<wxString, int> l_mCounts;
  for (size_t i = 1; i < p_vEntries.size(); ++i) {
    const wxString& l_sEntry = p_vEntries[i];
    // Comes before the search for repeats so that the chosen entry is written even if its text is
    // already there. Marked {0.1, 0.2, 0.2} with entry 2 chosen gives "0.1; 0.2;# 0.2"; tested the
    // other way round, the mark would be lost.
    if (p_bMarked && static_cast<long>(i) == p_nChosen) {
      l_sText << wxT(";# ") << l_sEntry;
      continue;
    }
    // Three places can hold the entry: the first segment, the last one, or one between two
    // separators. While the text has no ";", BeforeFirst and AfterLast both return all of it, so a
    // first entry " x" matches a following "x" through the second test.
    if (l_sText.BeforeFirst(';') == l_sEntry || l_sText.AfterLast(';') == wxT(" ") + l_sEntry ||
        l_sText.Contains(wxT("; ") + l_sEntry + wxT(";"))) {
      int& l_nCount = l_mCounts[l_sEntry];
      // The occurrence already written was never counted, so the first repeat makes 2. For {a, b,
      // a, c, a} the count of "a" goes 0, 2, 3 and the result is "(3) a; b; c".
      l_nCount = l_nCount == 0 ? 2 : l_nCount + 1;
    } else {
      l_sText << wxT("; ") << l_sEntry;
    }
  }
  // A marked list has no counts in its text: repeats other than the chosen one simply drop out, as
  // in {a, b, b} with entry 0 chosen, which gives "# a; b".
  if (p_bMarked) return l_sText;
  // Runs in the sort order of the entries, and each step searches the text the previous one left.
  // The order therefore shows in the result once a written count looks like another entry. Passing
  // false to Replace limits it to the first match.
  for (const auto& l_count : l_mCounts) {
    const wxString& l_sValue = l_count.first;
    wxString l_sCounted = wxString::Format(wxT("(%d) %s"), l_count.second, l_sValue);
    // The first occurrence of an empty entry is at the start.
    if (l_sText.BeforeFirst(';') == l_sValue && l_sValue.IsEmpty())
      l_sText.Prepend(l_sCounted);
    else if (l_sText.BeforeFirst(';') == l_sValue)
      l_sText.Replace(l_sValue, l_sCounted, false);
    else if (l_sText.AfterLast(';') == wxT(" ") + l_sValue)
      l_sText = l_sText.BeforeLast(';') + wxT("; ") + l_sCounted;
    else
      l_sText.Replace(wxT("; ") + l_sValue + wxT(";"), wxT("; ") + l_sCounted + wxT(";"), false);
  }
  return l_sText;
}

// The brackets keep empty entries and blanks visible and the borders clear: {"a", ""} becomes
// "[a][]", while {"a "} becomes "[a ]".
std::string Joined(const std::vector<wxString>& p_vEntries) {
  std::string l_s;
  for (const wxString& l_sEntry : p_vEntries) l_s += "[" + l_sEntry.utf8_string() + "]";
  return l_s;
}
}  // namespace

TEST(ListAttribute, ValueStringRoundTrip) {
  // Each text is read, and entries and choice are compared. A count of 0 yields no entry, while
  // "(x)" and "(-1)" are no counts and stay part of the entry. An empty element in the middle is
  // kept, but nothing after a final ";" adds none. With marks on, "(2) a" is one literal entry,
  // chosen for lack of a mark and printed as "# (2) a".
  struct Case {
    bool marked;
    const char* text;
    const char* entries;
    long chosen;
    const char* printed;
  } l_aCases[] = {
      {false, "(3) a; b; c", "[a][a][a][b][c]", 0, "(3) a; b; c"},
      {false, "p; (2) q; r; s", "[p][q][q][r][s]", 0, "p; (2) q; r; s"},
      {true, "1; 2;# 3", "[1][2][3]", 2, "1; 2;# 3"},
      {true, "a;# b; c", "[a][b][c]", 1, "a;# b; c"},
      {false, "(2) a; b", "[a][a][b]", 0, "(2) a; b"},
      {false, "(0) a; b", "[b]", 0, "b"},
      {false, "(x) a", "[(x) a]", 0, "(x) a"},
      {false, "(-1) a", "[(-1) a]", 0, "(-1) a"},
      {false, "a;;b", "[a][][b]", 0, "a; ; b"},
      {false, "a;", "[a]", 0, "a"},
      {false, "", "", -1, ""},
      {false, "x", "[x]", 0, "x"},
      {true, "# x", "[x]", 0, "# x"},
      {false, "a; (2)  b  ", "[a][b][b]", 0, "a; (2) b"},
      {true, "(2) a", "[(2) a]", 0, "# (2) a"},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.text);
    KR_DS_ListAttribute l_cList(wxT("L"), wxString::FromUTF8(l_case.text), l_case.marked);
    EXPECT_EQ(Joined(Entries(l_cList)), l_case.entries);
    EXPECT_EQ(l_cList.GetChoosenValueIndex(), l_case.chosen);
    EXPECT_EQ(l_cList.GetValueString().utf8_string(), l_case.printed);
    // What was written must be stable when read and written again, even where the first text was
    // not in the writer's form: "a;;b" becomes "a; ; b" and then stays so.
    KR_DS_ListAttribute l_cAgain(wxT("L"), l_cList.GetValueString(), l_case.marked);
    EXPECT_EQ(l_cAgain.GetValueString(), l_cList.GetValueString());
  }
}

TEST(ListAttribute, PrintsBuiltLists) {
  struct Case {
    bool marked;
    std::vector<const char*> entries;
    long chosen;
    const char* printed;
  } l_aCases[] = {
      {false, {"a", "b", "a", "c", "a"}, 0, "(3) a; b; c"},
      {false, {"p", "q", "r", "q", "s"}, 0, "p; (2) q; r; s"},
      {false, {"b", "a", "b", "a"}, 0, "(2) b; (2) a"},
      {true, {"a", "a"}, 0, "# a; a"},
      {true, {"1", "2", "3"}, 2, "1; 2;# 3"},
      {true, {"a", "b", "b"}, 0, "# a; b"},
      // The chosen entry repeats an earlier one: its mark is written all the same.
      {true, {"0.1", "0.2", "0.2"}, 2, "0.1; 0.2;# 0.2"},
      {false, {"x"}, 0, "x"},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.printed);
    KR_DS_ListAttribute l_cList(wxT("L"), wxEmptyString, l_case.marked);
    for (const char* l_pchEntry : l_case.entries) l_cList.AddValue(l_pchEntry);
    // The entries have to be added first, since an index outside the list is refused.
    ASSERT_TRUE(l_cList.SetChoosenValueIndex(l_case.chosen));
    EXPECT_EQ(l_cList.GetValueString().utf8_string(), l_case.printed);
  }
}

TEST(ListAttribute, ChosenRepeatedEntrySurvivesSaveAndClone) {
  KR_DS_DoubleListAttribute l_cRates(wxT("Failure Rate"), wxT("0.1"));
  l_cRates.AddValueDouble(0.2L);
  l_cRates.AddValueDouble(0.2L);
  // Leaves 0.1, 0.3, 0.2 with the index given. The SetValueDouble call below has no index and so
  // writes to the chosen entry 2, which turns it into a repeat of entry 1 after it was chosen.
  l_cRates.SetValue(wxT("0.3"), 1);
  ASSERT_TRUE(l_cRates.SetChoosenValueIndex(2));
  l_cRates.SetValueDouble(0.3L);
  ASSERT_EQ(l_cRates.GetValueString(), wxT("0.1; 0.3;# 0.3"));

  // Reading has only the "#" to find the choice by. Both entries have the value 0.3, so the index
  // is checked as well as the number.
  KR_DS_DoubleListAttribute l_cRead(wxT("Failure Rate"), l_cRates.GetValueString());
  EXPECT_EQ(l_cRead.GetChoosenValueIndex(), 2);
  EXPECT_DOUBLE_EQ(static_cast<double>(l_cRead.GetValueDouble()), 0.3);

  // Clone hands over ownership, hence the unique_ptr. The dynamic_cast then proves that the copy
  // is a number list itself and not merely a plain list with the same text.
  std::unique_ptr<KR_DS_Attribute> l_pcClone(l_cRates.Clone(false));
  auto* l_pcList = dynamic_cast<KR_DS_DoubleListAttribute*>(l_pcClone.get());
  ASSERT_NE(l_pcList, nullptr);
  EXPECT_EQ(l_pcList->GetChoosenValueIndex(), 2);
  EXPECT_EQ(l_pcList->GetValue(), wxT("0.3"));
  EXPECT_EQ(l_pcList->GetListKind(), l_cRates.GetListKind());
}

// Oracle: printing and reading back keeps an unmarked list's multiset, and a marked list's
// chosen value, for random lists over a small alphabet.
TEST(ListAttribute, RandomListsKeepTheirContentsThroughTheirText) {
  // The fixed seed gives the same lists on every run, so a failing round can be repeated. Adding
  // or removing a draw changes the lists of later rounds.
  std::mt19937 l_rng(7);
  const wxString l_aAlphabet[] = {wxT("a"), wxT("b"), wxT("ab"), wxT("b a"), wxT("1.5")};
  for (int l_nRound = 0; l_nRound < 300; ++l_nRound) {
    bool l_bMarked = l_nRound % 2 == 1;
    KR_DS_ListAttribute l_cList(wxT("L"), wxEmptyString, l_bMarked);
    int l_nCount = 1 + static_cast<int>(l_rng() % 7);
    // The 5 is the size of l_aAlphabet and has to change with it. So few letters make repeats
    // frequent, and a list of six or seven entries must have one.
    for (int i = 0; i < l_nCount; ++i) l_cList.AddValue(l_aAlphabet[l_rng() % 5]);
    l_cList.SetChoosenValueIndex(static_cast<long>(l_rng() % l_nCount));
    SCOPED_TRACE(l_cList.GetValueString().utf8_string());
    KR_DS_ListAttribute l_cRead(wxT("L"), l_cList.GetValueString(), l_bMarked);
    if (l_bMarked) {
      // Only the chosen value can be compared here: a marked text leaves out other repeats, so the
      // count and the index may differ after reading.
      EXPECT_EQ(l_cRead.GetValue(), l_cList.GetValue());
    } else {
      // Sorted because grouping moves entries: {b, a, b} is written as "(2) b; a" and comes back
      // as b, b, a.
      std::vector<wxString> l_vBefore = Entries(l_cList), l_vAfter = Entries(l_cRead);
      std::sort(l_vBefore.begin(), l_vBefore.end());
      std::sort(l_vAfter.begin(), l_vAfter.end());
      EXPECT_EQ(Joined(l_vAfter), Joined(l_vBefore));
      EXPECT_TRUE(l_cRead.Equals(&l_cList, true, true, true));
    }
  }
}

// Oracle: the writer against the obvious text search, over random lists with entries that
// look like counts, marks and each other's parts.
TEST(ListAttribute, WriterAgreesWithTheObviousTextSearch) {
  std::mt19937 l_rng(11);
  const wxString l_aAlphabet[] = {wxT("a"),     wxT("b"),   wxT("ab"), wxT("b a"), wxT("(2) a"),
                                  wxT("# a"),   wxT(""),    wxT("a "), wxT("1.5"), wxT("(x)"),
                                  wxT("(3) b"), wxT("a#")};
  const size_t l_nLetters = sizeof(l_aAlphabet) / sizeof(l_aAlphabet[0]);
  for (int l_nRound = 0; l_nRound < 2000; ++l_nRound) {
    bool l_bMarked = l_nRound % 3 == 0;
    KR_DS_ListAttribute l_cList(wxT("L"), wxEmptyString, l_bMarked);
    std::vector<wxString> l_vEntries;
    int l_nCount = 1 + static_cast<int>(l_rng() % 9);
    for (int i = 0; i < l_nCount; ++i) l_vEntries.push_back(l_aAlphabet[l_rng() % l_nLetters]);
    // Entries are added one by one and not read from a text, so "(2) a", "# a" and "a " stay
    // literal entries. Parsing would turn the first into two entries "a".
    for (const wxString& l_sEntry : l_vEntries) l_cList.AddValue(l_sEntry);
    long l_nChosen = static_cast<long>(l_rng() % l_nCount);
    l_cList.SetChoosenValueIndex(l_nChosen);
    wxString l_sExpected = ObviousValueString(l_vEntries, l_nChosen, l_bMarked);
    // ASSERT ends the test at the first difference, with the entries and the choice in the
    // message, so one fault does not fill the log with the remaining rounds.
    ASSERT_EQ(l_cList.GetValueString(), l_sExpected) << Joined(l_vEntries) << " chosen " << l_nChosen;
  }
}

TEST(ListAttribute, LongListsRoundTrip) {
  wxString l_sText;
  for (int i = 0; i < 5000; ++i) l_sText << wxT("e") << i << wxT("; (2) d") << i << wxT("; ");
  KR_DS_ListAttribute l_cList(wxT("L"), l_sText, false);
  // Each of the 5000 steps adds one "e" entry and two "d" entries, which makes 15000. The text
  // ends in "; ", and the blank after the last separator is an element of its own, read as an
  // empty entry: the 15001st. The written text therefore ends in "; " too.
  ASSERT_EQ(l_cList.GetCount(), 15001);
  wxString l_sWritten = l_cList.GetValueString();
  EXPECT_TRUE(l_sWritten.StartsWith(wxT("e0; (2) d0; e1; (2) d1;")));
  EXPECT_TRUE(l_sWritten.EndsWith(wxT("; (2) d4999; ")));
  KR_DS_ListAttribute l_cRead(wxT("L"), l_sWritten, false);
  EXPECT_TRUE(l_cRead.Equals(&l_cList, true, true, true));
}

// The flags are told apart by switching them one at a time. Lists "L" and "M" with equal entries
// are equal only with the second flag off, so it brings in the name; the third brings in the
// contents. Order and grouping do not count, but numbers do: "a; b" differs from "a; (2) b".
TEST(ListAttribute, EqualityIsMultisetEquality) {
  KR_DS_ListAttribute l_cA(wxT("L"), wxT("a; b; a"), false);
  KR_DS_ListAttribute l_cB(wxT("L"), wxT("(2) a; b"), false);
  KR_DS_ListAttribute l_cC(wxT("L"), wxT("a; b"), false);
  KR_DS_ListAttribute l_cD(wxT("L"), wxT("a; (2) b"), false);
  KR_DS_ListAttribute l_cOther(wxT("M"), wxT("a; b; a"), false);
  KR_DS_DoubleListAttribute l_cNumbers(wxT("L"), wxT("a; b; a"));
  EXPECT_TRUE(l_cA.Equals(&l_cB, true, true, true));
  EXPECT_FALSE(l_cC.Equals(&l_cD, true, true, true));
  EXPECT_FALSE(l_cA.Equals(&l_cOther, true, true, true));
  EXPECT_TRUE(l_cA.Equals(&l_cOther, true, false, true));
  // The number list is a list of another kind; its repeated entries are marked away too.
  EXPECT_FALSE(l_cC.Equals(&l_cNumbers, false, true, true));
  EXPECT_TRUE(l_cC.Equals(&l_cNumbers, false, true, false));
  // The choice of a list takes no part in the comparison, so moving it to the last entry leaves
  // the two lists equal.
  l_cB.SetChoosenValueIndex(2);
  EXPECT_TRUE(l_cA.Equals(&l_cB, true, true, true));

  // The list holds a, a, b. Contains asks for at least as many of each entry, in whatever order:
  // two of "a" are there, three are not. An empty text asks for nothing and is always contained in
  // it.
  EXPECT_TRUE(l_cA.Contains(wxT("(2) a")));
  EXPECT_TRUE(l_cA.Contains(wxT("b; a")));
  EXPECT_FALSE(l_cA.Contains(wxT("(3) a")));
  EXPECT_FALSE(l_cA.Contains(wxT("c")));
  EXPECT_TRUE(l_cA.Contains(wxEmptyString));
}

TEST(ListAttribute, TheChoiceFollowsItsEntry) {
  KR_DS_ListAttribute l_cList(wxT("L"), wxT("a; b; c"), false);
  ASSERT_TRUE(l_cList.SetChoosenValueIndex(2));
  EXPECT_FALSE(l_cList.SetChoosenValueIndex(3));
  EXPECT_FALSE(l_cList.RemoveValue(3));
  EXPECT_FALSE(l_cList.RemoveValue(-1));
  // Removing an entry in front of the choice must lower the index, here from 2 to 1, or the choice
  // would slip from "c" to a position past the end.
  ASSERT_TRUE(l_cList.RemoveValue(0));
  EXPECT_EQ(l_cList.GetValue(), wxT("c"));
  EXPECT_EQ(l_cList.GetChoosenValueIndex(), 1);
  // Removing the chosen last entry chooses the new last one.
  ASSERT_TRUE(l_cList.RemoveValue(1));
  EXPECT_EQ(l_cList.GetValue(), wxT("b"));
  EXPECT_EQ(l_cList.GetChoosenValueIndex(), 0);
  // With the last entry gone the index is -1. GetValue then gives an empty text, and SetValue
  // without an index has no entry to write to and reports false.
  ASSERT_TRUE(l_cList.RemoveValue(0));
  EXPECT_EQ(l_cList.GetChoosenValueIndex(), -1);
  EXPECT_EQ(l_cList.GetValue(), wxT(""));
  EXPECT_FALSE(l_cList.SetValue(wxT("x")));
  EXPECT_FALSE(l_cList.RemoveValue(0));

  // Shorter new contents keep the chosen index; both getters then read entry 0.
  KR_DS_ListAttribute l_cLong(wxT("L"), wxT("a; b; c;# d"), true);
  ASSERT_TRUE(l_cLong.SetValueString(wxT("x; y"), true));
  EXPECT_EQ(l_cLong.GetValue(), wxT("x"));
  EXPECT_EQ(l_cLong.GetChoosenValueIndex(), 0);
  // Writing without an index follows the same rule as the getters: the kept index 3 lies outside
  // the two new entries, so entry 0 is the one replaced.
  EXPECT_TRUE(l_cLong.SetValue(wxT("z")));
  EXPECT_EQ(l_cLong.GetValue(0), wxT("z"));
  EXPECT_EQ(l_cLong.IndexOf(wxT("y")), 1);
  EXPECT_EQ(l_cLong.IndexOf(wxT("Y")), -1);
}

TEST(ListAttribute, CloneGroupsAnUnmarkedListAndChoosesItsFirstEntry) {
  // The copy has the contents of the value string "(2) b; a" read back, so the entries come
  // grouped. That form cannot say that "a" was chosen, hence index 0 afterwards.
  KR_DS_ListAttribute l_cList(wxT("Places"), wxT("b; a; b"), false);
  l_cList.SetChoosenValueIndex(1);
  std::unique_ptr<KR_DS_Attribute> l_pcClone(l_cList.Clone(false));
  auto* l_pcList = static_cast<KR_DS_ListAttribute*>(l_pcClone.get());
  EXPECT_EQ(Joined(Entries(*l_pcList)), "[b][b][a]");
  EXPECT_EQ(l_pcList->GetChoosenValueIndex(), 0);
  EXPECT_EQ(l_pcList->GetName(), wxT("Places"));
  EXPECT_EQ(l_pcList->GetAttributeType(), KR_ATTRIBUTE_LIST);
}

TEST(ListAttribute, NumberList) {
  KR_DS_DoubleListAttribute l_cRates(wxT("Repair Rate"), wxT("0.0"));
  EXPECT_EQ(l_cRates.GetValueString(), wxT("# 0.0"));
  // Entry 0 is the chosen one, so this replaces "0.0". The additions below fill entries 1 to 4,
  // which makes 5 the first index outside the list.
  EXPECT_TRUE(l_cRates.SetValueDouble(0.1L));
  EXPECT_EQ(l_cRates.GetValue(), wxT("0.1"));
  l_cRates.AddValueDouble(1e-5L);
  l_cRates.AddValueDouble(2.0L / 3.0L);
  l_cRates.AddValue(wxT("abc"));
  l_cRates.AddValue(wxT("2.5 per hour"));
  EXPECT_EQ(l_cRates.GetValue(1), wxT("1E-05"));
  // The nearest double to 2/3 is about 0.66666666666666663, so its 16 digits end in 6. Rounding
  // the exact fraction to 16 digits would end in 7.
  EXPECT_EQ(l_cRates.GetValue(2), wxT("0.6666666666666666"));
  // Reading never fails: a text without a leading number gives 0, "2.5 per hour" gives its leading
  // 2.5, and an index past the end gives 0. Only writing past the end is reported, through the
  // return value.
  EXPECT_EQ(l_cRates.GetValueDouble(3), 0.0L);
  EXPECT_DOUBLE_EQ(static_cast<double>(l_cRates.GetValueDouble(4)), 2.5);
  EXPECT_EQ(l_cRates.GetValueDouble(5), 0.0L);
  EXPECT_FALSE(l_cRates.SetValueDouble(1.0L, 5));
  EXPECT_TRUE(l_cRates.SetValueDouble(1e20L, 3));
  EXPECT_EQ(l_cRates.GetValue(3), wxT("1E+20"));

  KR_DS_DoubleListAttribute l_cEmpty(wxT("R"), wxEmptyString);
  EXPECT_EQ(l_cEmpty.GetValueDouble(), 0.0L);
  EXPECT_FALSE(l_cEmpty.SetValueDouble(1.0L));
}

TEST(ListAttribute, HugeCountsAreRefused) {
  korvel_test::LogCapture l_cLog;
  KR_DS_ListAttribute l_cList(wxT("L"), wxT("a; b"), false);
  EXPECT_FALSE(l_cList.SetValueString(wxT("(99999999999) x; c"), false));
  // Each count is below the limit of 1000000, but together they ask for 1200000 entries, so the
  // limit has to hold for the sum. It also holds with the second argument false, and the old
  // contents stay in place after a refusal.
  EXPECT_FALSE(l_cList.SetValueString(wxT("(600000) x; (600000) y"), false));
  EXPECT_EQ(l_cList.GetValueString(), wxT("a; b"));
  EXPECT_TRUE(l_cLog.Contains("more than 1000000 entries not allowed"));
  EXPECT_TRUE(l_cList.SetValueString(wxT("(1000) x"), false));
  EXPECT_EQ(l_cList.GetCount(), 1000);
}

// An entry that is the first entry without its leading blank counts as present while the
// first segment is the only one; its count then goes to the segment that shows it later.
// Entries beginning with "(" take the general way of rewriting counts.
TEST(ListAttribute, PrintsEntriesWithLeadingBlanks) {
  // In the first case "x" matches the lone segment " x" and gets count 2 without being written.
  // After "y" it is no longer found and is appended, and the last "x" raises the count to 3. In
  // the fourth case the empty entry is counted first, which makes the last segment " (2) "; the
  // entry "(2) " then matches that segment and puts its own count there.
  struct Case {
    std::vector<const char*> entries;
    const char* printed;
  } l_aCases[] = {
      {{" x", "x", "y", "x", "x"}, " x; y; (3) x"},
      {{" x", "y", "x", "x"}, " x; y; (2) x"},
      {{" x", "x", "y"}, " x; y"},
      {{" (2) ", "(2) ", "b", "", ""}, " (2) ; b; (2) (2) "},
      {{" (2) ", "(2) ", "(2) ", "b", "", ""}, " (2) ; b; (3) (2) "},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.printed);
    KR_DS_ListAttribute l_cList(wxT("L"), wxEmptyString, false);
    for (const char* l_pchEntry : l_case.entries) l_cList.AddValue(l_pchEntry);
    EXPECT_EQ(l_cList.GetValueString().utf8_string(), l_case.printed);
  }
}

// Reading trims an element's blanks exactly as the toolkit's own trimming does, in lists and
// in the texts that Contains reads.
TEST(ListAttribute, ElementsAreTrimmedAsTheToolkitTrims) {
  for (wxChar l_chBlank = 1; l_chBlank < 0x3100; ++l_chBlank) {
    // These two are the format's own mark and separator, so they would change how the text is
    // split instead of being trimmed or kept.
    if (l_chBlank == '#' || l_chBlank == ';') continue;
    const wxString l_sBlank(l_chBlank);
    SCOPED_TRACE(static_cast<int>(l_chBlank));
    const wxString l_sCounted = l_sBlank + wxT("v") + l_sBlank;
    const wxString l_sPlain = l_sBlank + wxT("w") + l_sBlank;
    KR_DS_ListAttribute l_cList(wxT("L"), wxT("(2)") + l_sCounted + wxT(";") + l_sPlain, false);
    // A counted element loses blanks on both sides, a plain one only on the left, since Trim(true)
    // works from the right and Trim(false) from the left. With a space, "(2) v ; w " gives "v",
    // "v" and "w ". Trim changes its string in place, hence the copies.
    const wxString l_sV = wxString(l_sCounted).Trim(true).Trim(false);
    const wxString l_sW = wxString(l_sPlain).Trim(false);
    ASSERT_EQ(Joined(Entries(l_cList)), Joined({l_sV, l_sV, l_sW}));
    KR_DS_ListAttribute l_cBuilt(wxT("L"), wxEmptyString, false);
    for (const wxString& l_sEntry : {l_sW, l_sV, l_sV}) l_cBuilt.AddValue(l_sEntry);
    ASSERT_TRUE(l_cBuilt.Contains(wxT("(2)") + l_sCounted + wxT(";") + l_sPlain));
    ASSERT_FALSE(l_cBuilt.Contains(wxT("(3)") + l_sCounted));
  }
}

// Oracle: Contains reads its text as a list reads it and asks for a sub-multiset, over random
// texts with counts, marks, blanks and empty elements.
TEST(ListAttribute, ContainsAgreesWithTheListReadFromTheText) {
  std::mt19937 l_rng(17);
  const wxString l_aPieces[] = {wxT("a"),     wxT(" b"),    wxT("(2) a"), wxT("( 3)b"), wxT("(0) a"),
                                wxT("#"),     wxT("# a"),   wxT("\t"),    wxT(";"),     wxT("(x)"),
                                wxT("(2 ) a"), wxT("(+1)b "), wxT(""),     wxT("ab")};
  const size_t l_nPieces = sizeof(l_aPieces) / sizeof(l_aPieces[0]);
  // Joins 0 to p_nMost - 1 pieces, with a ";" after about one in three. Pieces without one run
  // together, so "(2) a" and "ab" make "(2) aab". Both texts of a round draw from the same
  // generator.
  auto l_text = [&](int p_nMost) {
    wxString l_sText;
    for (int i = static_cast<int>(l_rng() % p_nMost); i > 0; --i) {
      l_sText << l_aPieces[l_rng() % l_nPieces];
      if (l_rng() % 3 == 0) l_sText << wxT(";");
    }
    return l_sText;
  };
  auto l_counts = [](KR_DS_ListAttribute& p_cList) {
    std::map<wxString, int> l_mCounts;
    for (const wxString& l_sEntry : Entries(p_cList)) ++l_mCounts[l_sEntry];
    return l_mCounts;
  };
  for (int l_nRound = 0; l_nRound < 3000; ++l_nRound) {
    KR_DS_ListAttribute l_cList(wxT("L"), l_text(10), l_nRound % 2 == 0);
    const wxString l_sAsked = l_text(6);
    SCOPED_TRACE((l_cList.GetValueString() + wxT(" | ") + l_sAsked).utf8_string());
    // The asked text is read as an unmarked list even when l_cList is marked, because Contains
    // understands counts in either case.
    KR_DS_ListAttribute l_cAsked(wxT("L"), l_sAsked, false);
    std::map<wxString, int> l_mHave = l_counts(l_cList);
    // Covers a text that yields no entries, such as "(0) a". It asks for nothing, so a list with
    // entries contains it, but an empty list contains it only if the text itself is empty.
    bool l_bContained = l_cAsked.GetCount() > 0 || l_cList.GetCount() > 0 || l_sAsked.IsEmpty();
    for (const auto& l_wanted : l_counts(l_cAsked))
      l_bContained = l_bContained && l_mHave[l_wanted.first] >= l_wanted.second;
    ASSERT_EQ(l_cList.Contains(l_sAsked), l_bContained);
  }
}

// A rate is written as one number of 0 or more that is finite; anything else would be read by
// the analyses as another value without a word (a text without a leading number as 0, "2.5 per
// hour" as 2.5, -1 as a probability above 100 %). A refused text leaves the list as it was and
// says which entry and why; a stored text, taken without the check, is settled afterwards.
TEST(ListAttribute, TheNumberListRefusesRatesTheAnalysesCannotUse) {
  // A single refused entry gives the bare reason; in a longer list the entry's number, counted
  // from 1, and its text come first. Blanks around a number are fine, and "1e-400", too small for
  // a double, is taken, while "1e999" is infinite. An empty text is accepted as a whole, but an
  // empty entry between others is not.
  struct Case {
    const char* m_pchText;
    const char* m_pchWhy;  // nullptr: taken
  };
  const Case l_aCases[] = {
      {"0.5", nullptr},
      {"0", nullptr},
      {" 1E-05 ", nullptr},
      {"0.1; 2.5e3", nullptr},
      {"1e-400", nullptr},
      {"", nullptr},
      {"-1", "a negative value is not allowed here"},
      {"-0.001", "a negative value is not allowed here"},
      {"1e999", "an infinite or undefined value is not allowed here"},
      {"nan", "it is not a number"},
      {"inf", "it is not a number"},
      {"abc", "it is not a number"},
      {"2.5 per hour", "it is not a number"},
      {"0,5", "it is not a number"},
      {"0x10", "it is not a number"},
      {"0.1; -1; 0.2", "entry 2, \"-1\": a negative value is not allowed here"},
      {"0.1; ; 0.2", "entry 2, \"\": it is not a number"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    // Built anew for each case with the second entry chosen, so that a refusal can be seen to keep
    // the choice as well as the entries: "0.3;# 0.4".
    KR_DS_DoubleListAttribute l_cRates(wxT("Failure Rate"), wxT("0.3; 0.4"));
    ASSERT_TRUE(l_cRates.SetChoosenValueIndex(1));
    korvel_test::LogCapture l_cLog;
    const bool l_bTaken = l_cRates.SetValueString(wxString::FromUTF8(l_rCase.m_pchText), true);
    EXPECT_EQ(l_bTaken, l_rCase.m_pchWhy == nullptr);
    if (l_bTaken) continue;
    EXPECT_EQ(l_cRates.GetLastError().utf8_string(), l_rCase.m_pchWhy);
    EXPECT_TRUE(l_cLog.Contains("Failure Rate"));
    EXPECT_EQ(l_cRates.GetValueString(), wxT("0.3;# 0.4"));
    EXPECT_DOUBLE_EQ(static_cast<double>(l_cRates.GetValueDouble()), 0.4);

    // The same text from a file: taken as it is, then each refused entry becomes 0 and is named.
    KR_DS_DoubleListAttribute l_cStored(wxT("Failure Rate"), wxT("0.0"));
    ASSERT_TRUE(l_cStored.SetValueString(wxString::FromUTF8(l_rCase.m_pchText), false));
    const long l_nCount = l_cStored.GetCount();
    std::vector<std::pair<wxString, wxString>> l_vRefused;
    // False means that something had to be replaced. Each refused text in the table has exactly
    // one bad entry, so one pair is expected, and the number of entries stays the same because the
    // replacement happens in place.
    EXPECT_FALSE(l_cStored.SettleEntries(&l_vRefused));
    ASSERT_EQ(l_vRefused.size(), 1u);
    // A search and not a comparison: the table's text may begin with "entry 2, ...", while the
    // pair holds the reason alone.
    EXPECT_NE(std::string(l_rCase.m_pchWhy).find(l_vRefused[0].second.utf8_string()), std::string::npos);
    EXPECT_EQ(l_cStored.GetCount(), l_nCount);
    for (long l_n = 0; l_n < l_cStored.GetCount(); ++l_n)
      EXPECT_TRUE(KR_DS_DoubleListAttribute::RefusalOf(l_cStored.GetValue(l_n)).IsEmpty()) << l_n;
    // The list of refusals is optional. The second run finds nothing left to replace and so
    // returns true.
    EXPECT_TRUE(l_cStored.SettleEntries(nullptr));
  }
}
