// The SMART export's queries: CTL and interval-logic conditions checked against the net's
// places and translated into measures and print statements; generated queries leave no
// operator of the query language in a measure; and the configuration record that holds the
// options, the partitions and their pool.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "export/smart/KR_CTL_SMART.h"
#include "export/smart/KR_ExportConfiguration.h"
#include "export/smart/KR_IL_SMART.h"

namespace {

// The names keep their order. Both fixtures fill their place lists through this helper, and a
// query naming anything outside that list has to be refused.
wxArrayString Places(std::initializer_list<const wxChar*> p_lNames) {
  wxArrayString l_asNames;
  for (const wxChar* l_pchName : p_lNames) l_asNames.Add(l_pchName);
  return l_asNames;
}

// One expected text serves both outcomes. The loops that use it ask the check itself whether the
// query passed and then compare, so a query that passes although its row holds an error text still
// fails the test.
struct QueryCase {
  const char* m_pchQuery;
  const char* m_pchResult;  // the printout inside the measure, or the check's error
};

// The checker keeps state: the transforms get a number for the measure but no query, so they work
// on what the last CTL_Check left in m_cCTL. Each test gets a fresh fixture, so nothing carries
// over from one test to another.
class CtlQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    // Just these three names count as places, which is why the rows with z and t in the table
    // below expect "not in graph".
    m_cCTL.SetPlacenamelist(Places({wxT("p"), wxT("q"), wxT("r")}));
    // This name goes in front of the measure in the print statement, as in "net.CTL_1".
    m_cCTL.Set_netname_parameter_string(wxT("net"));
  }
  KR_CTL_SMART m_cCTL;
};

TEST_F(CtlQueries, EachQueryBecomesItsSetMeasureOrItsError) {
  // The rows also pin the order of the two sides. "->" and "<->" keep them as written, while "<-"
  // and "xor" put the right side first, inside its own printset: "p>0 <- q>1" gives includes(
  // printset( q's set ) , p's set ).
  const QueryCase l_aCases[] = {
      {"p > 0;", "printset( potential( tk(p) > 0 ) ) ;"},
      {"p>0 & q<=2;", "printset( intersection( potential( tk(p) > 0 ) , potential( tk(q) <= 2 ) ) ) ;"},
      {"p>0 q>1;", "printset( intersection( potential( tk(p) > 0 ) , potential( tk(q) > 1 ) ) ) ;"},
      {"p>0 OR q>1;", "printset( union( potential( tk(p) > 0 ) , potential( tk(q) > 1 ) ) ) ;"},
      {"p>0 + q>1;", "printset( union( potential( tk(p) > 0 ) , potential( tk(q) > 1 ) ) ) ;"},
      {"p>0 | q>1;", "Token_error unknown Token: '| ' at:line:1 position:4"},
      {"!p>0;", "printset( complement( potential( tk(p) > 0 ) ) ) ;"},
      // Every negation becomes a complement, a nested one too.
      {"!!p>0;", "printset( complement( complement( potential( tk(p) > 0 ) ) ) ) ;"},
      {"EF p > 0;", "printset( EF( potential( tk(p) > 0 ) ) ) ;"},
      {"AX EF p>0;", "printset( AX( EF( potential( tk(p) > 0 ) ) ) ) ;"},
      {"E[p>0 U q>1];", "printset( EU( potential( tk(p) > 0 ) , potential( tk(q) > 1 ) ) ) ;"},
      {"A(p>0 U q==1);", "printset( AU( potential( tk(p) > 0 ) , potential( tk(q) == 1 ) ) ) ;"},
      {"p>0 -> q>1;", "includes( potential( tk(p) > 0 ) , potential( tk(q) > 1 ) ) ;"},
      {"p>0 <-> q>1;", "equal( potential( tk(p) > 0 ) , potential( tk(q) > 1 ) ) ;"},
      {"p>0 <- q>1;", "includes( printset( potential( tk(q) > 1 ) ) , potential( tk(p) > 0 ) ) ;"},
      {"p>0 xor q>1;", "neq( printset( potential( tk(q) > 1 ) ) , potential( tk(p) > 0 ) ) ;"},
      // A comparison of sets inside a formula would be no set: refused.
      {"p>0 -> q>1 -> r>2;", "CTL: '->' may only join the two sides of a whole statement, not stand inside a formula"},
      {"(p>0 xor q>1) & r>2;", "CTL: 'xor' may only join the two sides of a whole statement, not stand inside a formula"},
      // A bracketed formula is a set already: no state property around it.
      {"(p > 0);", "printset(( potential( tk(p) > 0 ) ) ) ;"},
      {"tt;", "printset( potential( true ) ) ;"},
      {"TRUE;", "printset( potential( true ) ) ;"},
      {"p != 1;", "printset( potential( tk(p) != 1 ) ) ;"},
      {"A p>0;", "Parser error 1 \n wrong Token:'p' \n at line: 1position: 2"},
      {"p > 0 // note\n;", "printset( potential( tk(p) > 0 ) ) ;"},
      {"z > 1;", "Place 'z' not in graph"},
      {"t > 1;", "Place 't' not in graph"},
      {"U > 1;", "Parser error 5 \n more Token needed"},
      {"p > $x;", "Token_error unknown Token: '$x' at:line:1 position:4"},
      {"", " empty input!"},
      {" // only a note\n", "empty input!"},
  };
  for (const QueryCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchQuery);
    const wxString l_sError = m_cCTL.CTL_Check(wxString::FromUTF8(l_rCase.m_pchQuery));
    // The transform runs only after an empty error, because it needs the result of a check that
    // succeeded.
    const wxString l_sResult = l_sError.IsEmpty() ? m_cCTL.Transform_CTL_SMART_inner(wxT("1")) : l_sError;
    const wxString l_sExpected = wxString::FromUTF8(l_rCase.m_pchResult);
    // The table leaves out the frame that is the same for every accepted query. "tt;" is therefore
    // compared as "  bool CTL_1 := printset( potential( true ) ) ;" with a line end, the 1 being
    // the argument given to the transform. An error is compared bare.
    EXPECT_EQ(l_sError.IsEmpty() ? wxT("  bool CTL_1 := ") + l_sExpected + wxT("\n") : l_sExpected, l_sResult);
  }
}

TEST_F(CtlQueries, ThePrintStatementShowsTheQueryAsWrittenAndAStatementIsCheckedAlone) {
  ASSERT_EQ(wxString(), m_cCTL.CTL_Check(wxT("p > 0;")));
  // The query is printed from its tokens, joined by blanks, so "p > 0;" comes out as "p > 0 ;".
  // The doubled backslashes leave \t and \n as two characters each in the SMART text, not as a
  // real tab or line end.
  EXPECT_EQ(wxT("print(\"\\t CTL_1(p > 0 ;) = \",net.CTL_1, \"\\n\");\n"), m_cCTL.Transform_CTL_SMART_outer(wxT("1")));
  // The closing semicolon is required: the same query without it is refused.
  EXPECT_NE(wxString(), m_cCTL.CTL_Check(wxT("p > 0")));
  ASSERT_EQ(wxString(), m_cCTL.CTL_Check(wxT("p>0; q>1;")));
  // Given two statements, this returns the second one in the printer's spacing, not a measure.
  EXPECT_EQ(wxT("q > 1 ;"), m_cCTL.Transform_to_SMART(wxT("p>0; q>1;")));
  // An unknown place yields the bare word "error" here, not the message that CTL_Check gives.
  EXPECT_EQ(wxT("error"), m_cCTL.Transform_to_SMART(wxT("z>0;")));
  // Statements are cut after tokenising: a ";" in a note cuts nothing.
  wxArrayString l_asStatements = m_cCTL.Statements(wxT("p>0 // a; b\n; ;q>1"));
  // The semicolon inside the note cuts nothing, the lone one gives an empty statement ";", and the
  // last statement gains the semicolon it lacked. The size is asserted because the lines below
  // index into the array.
  ASSERT_EQ(3u, l_asStatements.size());
  EXPECT_EQ(wxT("p > 0 ;"), l_asStatements[0]);
  EXPECT_EQ(wxT(";"), l_asStatements[1]);
  EXPECT_EQ(wxT("q > 1 ;"), l_asStatements[2]);
}

// Random queries over the grammar's operators, in their various spellings.
std::string RandomQuery(std::mt19937& p_rRandom, int p_nDepth) {
  // The comparisons name only places the fixture knows, so no generated query is refused for a
  // missing place. The numbers 6, 7 and 14 used with % below are the lengths of these three tables
  // and must change with them.
  static const char* const s_apchAtoms[] = {"p>0", "q<=2", "p!=1", "tt", "ff", "r==3"};
  // The single blank is an operator too: two formulas side by side are joined as by "and".
  static const char* const s_apchBinary[] = {" & ", " ", " and ", " * ", " or ", " + ", " -> ", " <- ",
                                             " <-> ", " xor ", " % ", " implies ", " ifi ", " || "};
  static const char* const s_apchUnary[] = {"!", "~", "not ", "EF ", "AG ", "EX ", "AF "};
  std::uniform_int_distribution<int> l_cPick(0, 99);
  // Every recursive call lowers the depth by one, so the recursion ends here with a plain atom.
  if (p_nDepth == 0) return s_apchAtoms[l_cPick(p_rRandom) % 6];
  // Negations and path operators, brackets, and until formulas each get one draw in five.
  // Remainders 3 and 4 both fall to the default, so binary operators get two in five.
  switch (l_cPick(p_rRandom) % 5) {
    case 0:
      return s_apchUnary[l_cPick(p_rRandom) % 7] + RandomQuery(p_rRandom, p_nDepth - 1);
    case 1:
      return "(" + RandomQuery(p_rRandom, p_nDepth - 1) + ")";
    case 2:
      // The opening and the closing bracket are drawn separately, so "E[" may end with ")". The
      // caller skips whatever the check refuses.
      return (l_cPick(p_rRandom) % 2 ? "E[" : "A(") + RandomQuery(p_rRandom, p_nDepth - 1) + " U " +
             RandomQuery(p_rRandom, p_nDepth - 1) + (l_cPick(p_rRandom) % 2 ? "]" : ")");
    default:
      return RandomQuery(p_rRandom, p_nDepth - 1) + s_apchBinary[l_cPick(p_rRandom) % 14] +
             RandomQuery(p_rRandom, p_nDepth - 1);
  }
}

TEST_F(CtlQueries, NoOperatorOfTheQueryLanguageSurvivesInAMeasure) {
  // The fixed seed makes a run repeatable with the same build. The standard leaves the
  // distribution's mapping and the evaluation order of + open, so another toolchain may draw other
  // queries; the expectations below therefore fit any query.
  std::mt19937 l_cRandom(20261217);
  int l_nTranslated = 0;
  for (int i = 0; i < 400; ++i) {
    // The depth runs through 1 to 4, a hundred queries each.
    const std::string l_sQuery = RandomQuery(l_cRandom, 1 + i % 4) + ";";
    // Refusal is a legal outcome here, for instance for a "->" inside a formula; only translated
    // queries are examined.
    if (!m_cCTL.CTL_Check(wxString::FromUTF8(l_sQuery)).IsEmpty()) continue;
    ++l_nTranslated;
    std::string l_sInner = m_cCTL.Transform_CTL_SMART_inner(wxT("1")).utf8_string();
    SCOPED_TRACE(l_sQuery + " -> " + l_sInner);
    // The words "and" and "or" are searched with blanks around them, so letters inside a longer
    // word do not count as a hit.
    for (const char* l_pchOperator : {"->", "<-", "~", "xor", "XOR", "%", "||", " and ", " or ", "implies", "ifi"})
      EXPECT_EQ(std::string::npos, l_sInner.find(l_pchOperator)) << l_pchOperator;
    // The one legal "!" is the first half of "!=", as in "tk(p) != 1". For a "!" at the very end
    // the index equals the string's size, where std::string gives a null character, so the
    // comparison fails as it should.
    for (size_t l_nAt = l_sInner.find('!'); l_nAt != std::string::npos; l_nAt = l_sInner.find('!', l_nAt + 1))
      EXPECT_EQ('=', l_sInner[l_nAt + 1]) << "a negation left as '!'";
    EXPECT_EQ(std::count(l_sInner.begin(), l_sInner.end(), '('), std::count(l_sInner.begin(), l_sInner.end(), ')'));
  }
  // Without this the test would pass even if every query were refused and nothing had been
  // examined.
  EXPECT_GT(l_nTranslated, 0);
}

// As with the CTL fixture, the transforms rely on the condition last given to IL_Check. Conditions
// here carry no closing semicolon.
class IlQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    m_cIL.SetPlacenamelist(Places({wxT("P1"), wxT("P2")}));
    m_cIL.Set_netname_parameter_string(wxT("net"));
  }
  KR_IL_SMART m_cIL;
};

TEST_F(IlQueries, EachConditionBecomesItsProbabilityOrItsError) {
  const QueryCase l_aCases[] = {
      {"P1>3 and P2==0", "tk(P1) > 3 & tk(P2) == 0"},
      {"not (P1<=2)", "!( tk(P1) <= 2 )"},
      {"tt", "true"},
      {"FALSE", "false"},
      {"P1 > 3 or P2 != 1", "tk(P1) > 3 | tk(P2) != 1"},
      {"P1 > 3 || P2 != 1", "Token_error unknown Token: '||' at:line:1 position:7"},
      {"P1 > 3 // a note", "tk(P1) > 3"},
      {"P1 > P2", "Parser error 1 \n wrong Token:'P2' \n at line: 1position: 5"},
      {"3 < P1", "Parser error 5 \n more Token needed"},
      {"P1 > -1", "Token_error unknown Token: '-1' at:line:1 position:5"},
      {"P3 > 0", "Place 'P3' not in graph"},
      {"P3 > 0 and P4 < 1", "Place 'P3' not in graph"},
      // Nothing to measure is no condition.
      {"", " empty input!"},
      {"  ", "empty input!"},
  };
  for (const QueryCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchQuery);
    const wxString l_sError = m_cIL.IL_Check(wxString::FromUTF8(l_rCase.m_pchQuery));
    const wxString l_sExpected = wxString::FromUTF8(l_rCase.m_pchResult);
    if (!l_sError.IsEmpty()) {
      EXPECT_EQ(l_sExpected, l_sError);
      // After a refusal there is no checked condition to translate.
      continue;
    }
    // "P1>3 and P2==0" must become "  real il_1 := prob_ss(tk(P1) > 3 & tk(P2) == 0);" with a line
    // end.
    EXPECT_EQ(wxT("  real il_1 := prob_ss(") + l_sExpected + wxT(");\n"), m_cIL.Transform_IL_prob_inner(wxT("1")));
  }
}

TEST_F(IlQueries, TransientMeasuresTakeTheirTimeAndPrintLikeSteadyOnes) {
  // A single check feeds the three transforms that follow, so none of them may use up or alter its
  // result.
  ASSERT_EQ(wxString(), m_cIL.IL_Check(wxT("P1>3 and P2==0")));
  const wxString l_sOuter = wxT("print(\"\\t il_1(P1 > 3 and P2 == 0) = \",net.il_1, \"\\n\");\n");
  EXPECT_EQ(l_sOuter, m_cIL.Transform_IL_prob_outer(wxT("1")));
  // The time leaves no trace in the print statement; it appears only in the measure itself.
  EXPECT_EQ(l_sOuter, m_cIL.Transform_IL_probat_outer(wxT("1"), wxT("10")));
  EXPECT_EQ(wxT("  real il_1 := prob_at(tk(P1) > 3 & tk(P2) == 0,10);\n"), m_cIL.Transform_IL_probat_inner(wxT("1"), wxT("10")));
  ASSERT_EQ(wxString(), m_cIL.IL_Check(wxT("P1 > 0")));
  // An empty time is replaced by the name time_prob_at_default, written into the measure as text.
  EXPECT_EQ(wxT("  real il_2 := prob_at(tk(P1) > 0,time_prob_at_default);\n"),
            m_cIL.Transform_IL_probat_inner(wxT("2"), wxString()));
}

// Standard strings let whole lists be compared at once and printed readably when they differ.
std::vector<std::string> Names(const wxArrayString& p_asNames) {
  std::vector<std::string> l_vNames;
  for (const wxString& l_sName : p_asNames) l_vNames.push_back(l_sName.utf8_string());
  return l_vNames;
}

TEST(SmartConfiguration, OptionsKeepTheirPlaceAndPartitionsGiveTheirPlacesBack) {
  KR_ExportConfiguration l_cRecord;
  EXPECT_TRUE(l_cRecord.AddConfigurationElement(wxT("a"), true, wxT("1")));
  // Adding refuses a name that is already there, whereas setting creates a missing option, as with
  // "b", or overwrites both the flag and the value, as with "a".
  EXPECT_FALSE(l_cRecord.AddConfigurationElement(wxT("a"), false, wxT("2")));
  EXPECT_TRUE(l_cRecord.SetConfigurationElement(wxT("b"), false, wxT("x")));
  EXPECT_TRUE(l_cRecord.SetConfigurationElement(wxT("a"), false, wxT("3")));
  EXPECT_EQ(wxT("3"), l_cRecord.GetConfigurationElement(wxT("a"))->m_sValue);
  EXPECT_FALSE(l_cRecord.IsEnabled(wxT("a")));
  // Option names are case-sensitive, and an unknown one gives a null pointer.
  EXPECT_EQ(nullptr, l_cRecord.GetConfigurationElement(wxT("A")));

  for (const wxChar* l_pchPlace : {wxT("x"), wxT("y"), wxT("z")}) EXPECT_TRUE(l_cRecord.AddtoAllusableElementsforPartition(l_pchPlace));
  EXPECT_FALSE(l_cRecord.AddtoAllusableElementsforPartition(wxT("x")));
  EXPECT_EQ(3, l_cRecord.GetfromAllusableElementsforPartition_Count());
  // Positions in the pool count from 1, and so do partition numbers; position 0 gives an empty
  // string.
  EXPECT_EQ(wxString(), l_cRecord.GetItemAllusableElementsforPartition(0));
  EXPECT_EQ(wxT("x"), l_cRecord.GetItemAllusableElementsforPartition(1));
  l_cRecord.newPartition();
  l_cRecord.newPartition();
  for (const wxChar* l_pchPlace : {wxT("x"), wxT("y")}) {
    // A move takes two calls, out of the pool and into the partition. Leaving out the first would
    // list the place twice.
    l_cRecord.DeletefromAllusableElementsforPartition(l_pchPlace);
    l_cRecord.AddElementtoPartition(1, l_pchPlace);
  }
  // An empty partition is shown as "{...}" in this list.
  EXPECT_EQ((std::vector<std::string>{"{x,y}", "{...}"}), Names(l_cRecord.GetPartitions_aswxArrayString()));
  // With two partitions the valid numbers are 1 and 2, so 0 and 3 are refused. The place z is
  // still in the pool, so it cannot be removed from partition 1 either.
  EXPECT_FALSE(l_cRecord.deletePartition(0));
  EXPECT_FALSE(l_cRecord.deletePartition(3));
  EXPECT_FALSE(l_cRecord.AddElementtoPartition(3, wxT("z")));
  EXPECT_FALSE(l_cRecord.DeleteElementfromPartition(1, wxT("z")));
  EXPECT_TRUE(l_cRecord.deletePartition(1));
  // The deleted partition's x and y join the pool behind z, so the original order x, y, z is not
  // restored.
  EXPECT_EQ((std::vector<std::string>{"z", "x", "y"}), Names(l_cRecord.GetALLusableElementsforPartition_aswxArrayString()));
  EXPECT_EQ(1, l_cRecord.GetPartition_count());
  // The former second partition has moved up to number 1. Read singly, an empty partition gives an
  // empty string, not "{...}".
  EXPECT_EQ(wxString(), l_cRecord.GetPartition_aswxString(1));
}

// Thirty runs of sixty random moves check one invariant after every step: each place is in the
// pool or in one partition, exactly once.
TEST(SmartConfiguration, LegalMovesKeepEveryPlaceOnceInThePoolOrAPartition) {
  const std::vector<std::string> l_vPlaces{"a", "b", "c", "d", "e", "f", "g"};
  std::mt19937 l_cRandom(7);
  for (int l_nRun = 0; l_nRun < 30; ++l_nRun) {
    KR_ExportConfiguration l_cRecord;
    for (const std::string& l_sPlace : l_vPlaces) l_cRecord.AddtoAllusableElementsforPartition(wxString::FromUTF8(l_sPlace));
    for (int l_nMove = 0; l_nMove < 60; ++l_nMove) {
      // A kind whose condition is not met, such as deleting when no partition exists, changes
      // nothing, but the invariant is still checked.
      const int l_nKind = int(l_cRandom() % 4);
      const int l_nPartitions = l_cRecord.GetPartition_count();
      const std::vector<std::string> l_vBefore = Names(l_cRecord.GetALLusableElementsforPartition_aswxArrayString());
      wxString l_sReturned;
      if (l_nKind == 0) {
        l_cRecord.newPartition();
      } else if (l_nKind == 1 && l_nPartitions > 0 && l_cRecord.GetfromAllusableElementsforPartition_Count() > 0) {
        // From the pool into a partition, as the partition buttons do.
        const wxString l_sPlace = l_cRecord.GetItemAllusableElementsforPartition(
            1 + int(l_cRandom() % l_cRecord.GetfromAllusableElementsforPartition_Count()));
        l_cRecord.DeletefromAllusableElementsforPartition(l_sPlace);
        l_cRecord.AddElementtoPartition(1 + int(l_cRandom() % l_nPartitions), l_sPlace);
      } else if (l_nKind == 2 && l_nPartitions > 0) {
        const int l_nPartition = 1 + int(l_cRandom() % l_nPartitions);
        // The places are read before the deletion, since the partition can no longer be asked for
        // them afterwards.
        const std::vector<std::string> l_vReturned = Names(l_cRecord.GetPartition_aswxArrayString(l_nPartition));
        l_cRecord.deletePartition(l_nPartition);
        // The pool keeps its order and gains the partition's places at its end.
        std::vector<std::string> l_vExpected = l_vBefore;
        l_vExpected.insert(l_vExpected.end(), l_vReturned.begin(), l_vReturned.end());
        EXPECT_EQ(l_vExpected, Names(l_cRecord.GetALLusableElementsforPartition_aswxArrayString()));
      } else if (l_nKind == 3 && l_nPartitions > 0) {
        const int l_nPartition = 1 + int(l_cRandom() % l_nPartitions);
        const wxArrayString l_asIn = l_cRecord.GetPartition_aswxArrayString(l_nPartition);
        // The test adds nothing to the pool itself, so the invariant holds only if this call
        // returns the place there. The emptiness test also prevents a remainder by zero.
        if (!l_asIn.IsEmpty()) l_cRecord.DeleteElementfromPartition(l_nPartition, l_asIn[l_cRandom() % l_asIn.size()]);
      }
      // A multiset keeps repeats, so a place held twice shows up as well as a lost one.
      std::multiset<std::string> l_setAll;
      for (const std::string& l_sName : Names(l_cRecord.GetALLusableElementsforPartition_aswxArrayString())) l_setAll.insert(l_sName);
      for (int i = 1; i <= l_cRecord.GetPartition_count(); ++i)
        for (const std::string& l_sName : Names(l_cRecord.GetPartition_aswxArrayString(i))) l_setAll.insert(l_sName);
      // An assertion stops at the first breach, because later moves would only build on a broken
      // record.
      ASSERT_EQ(std::multiset<std::string>(l_vPlaces.begin(), l_vPlaces.end()), l_setAll) << "run " << l_nRun;
    }
  }
}

}  // namespace
