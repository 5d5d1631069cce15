// The labels of table attributes: markings, inscriptions, value sets and rate functions.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../ds/DsFixtures.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gr/attributes/KR_GR_ColListAttribute.h"

namespace {

using Rows = std::vector<std::vector<const char*>>;

// A table of the given name whose rows hold the given cells.
std::unique_ptr<KR_DS_ColListAttribute> Table(const wxString& p_sName, unsigned p_nColumns,
                                              const Rows& p_vRows) {
  auto l_pcTable = std::make_unique<KR_DS_ColListAttribute>(p_sName, 0, p_nColumns);
  for (const auto& l_vRow : p_vRows) {
    // Cells beyond the end of a short row are not written and stay as AppendEmptyRow made them.
    unsigned l_nRow = l_pcTable->AppendEmptyRow();
    for (unsigned l_nCol = 0; l_nCol < l_vRow.size(); ++l_nCol)
      l_pcTable->SetCell(l_nRow, l_nCol, wxString::FromUTF8(l_vRow[l_nCol]));
  }
  return l_pcTable;
}

class ColListLabelTest : public ds_test::CoreTest {};

TEST_F(ColListLabelTest, LabelPerTableKind) {
  // activeRow is the index given to SetActiveList. Markings drop entries with a zero or empty
  // count or an empty colour, so blue with 0 vanishes between red and green. If the first set is
  // named Main, only the active row is shown, and its empty cells are filled from Main: row Other
  // with "5" and "" gives "5,2". Other names list every row. In a plain table, two columns join
  // the second cells of all rows as "5:7", while three show the active row, "7,8".
  struct Case {
    const char* name;
    const char* table;
    unsigned columns;
    Rows rows;
    unsigned activeRow;
    const char* want;
  } l_aCases[] = {
      {"marking", "MarkingList", 2, {{"red", "3"}, {"blue", "0"}, {"green", "2"}}, 0,
       "3`red++\n2`green"},
      {"marking starts at the first shown entry", "MarkingList", 2,
       {{"red", "0"}, {"blue", ""}, {"", "4"}, {"green", "2"}}, 0, "2`green"},
      {"inscription summands on lines", "ExpressionList", 2, {{"", "2`a++b++c"}}, 0,
       "2`a++\nb++\nc"},
      {"inscription of one summand", "ExpressionList", 2, {{"", "x"}}, 0, "x"},
      {"function sets named Main", "FunctionList", 3, {{"Main", "1", "2"}, {"Other", "5", ""}},
       1, "5,2"},
      {"function sets named otherwise", "FunctionList", 2, {{"A", "1"}, {"B", "2"}}, 0,
       "A : 1\nB : 2"},
      {"delay sets named otherwise", "DelayList", 2, {{"A", "k"}}, 0, "A : k"},
      {"periodic", "PeriodicList", 4, {{"S", "1", "2", "3"}, {"T", "4", "5", "6"}}, 0,
       "S : 1,2,3\nT : 4,5,6"},
      {"periodic Main", "PeriodicList", 4, {{"Main", "1", "2", "3"}}, 0, "1,2,3"},
      {"two columns", "Values", 2, {{"a", "5"}, {"b", "7"}}, 0, "5:7"},
      {"more columns", "Values", 3, {{"a", "5", "6"}, {"b", "7", "8"}}, 1, "7,8"},
      {"no rows", "FunctionList", 2, {}, 0, ""},
      {"no rows, marking", "MarkingList", 2, {}, 0, ""},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    auto l_pcTable = Table(wxString::FromUTF8(l_case.table), l_case.columns, l_case.rows);
    l_pcTable->SetActiveList(l_case.activeRow);
    KR_GR_ColListAttribute l_cLabel(l_pcTable.get(), wxT("%"), 20, 10);
    wxString l_sWant = wxString::FromUTF8(l_case.want);
    EXPECT_EQ(l_cLabel.FormatText(), l_sWant);
    // An empty text must also hide the shape.
    EXPECT_EQ(l_cLabel.GetPrimitive()->IsShown(), !l_sWant.IsEmpty());
  }
}

TEST_F(ColListLabelTest, MarkingOfTheActiveColumnPair) {
  // Four columns hold two pairs of colour and count. Column pair 1 is the third and fourth cell,
  // so red with 1 is ignored.
  auto l_pcTable = Table(wxT("MarkingList"), 4, {{"red", "1", "blue", "9"}});
  l_pcTable->SetActiveColumn(1);
  KR_GR_ColListAttribute l_cLabel(l_pcTable.get(), wxT("%"), 20, 10);
  EXPECT_EQ(l_cLabel.FormatText(), wxT("9`blue"));
}

TEST_F(ColListLabelTest, LongMarkingIsCutAfter100) {
  // Entries "1`cNN" have 5 characters and are joined by "++" and a line break: twelve of them
  // and a last one of the given colour.
  auto Marking = [](const std::string& p_sLastColour) {
    std::vector<std::string> l_vColours;
    for (unsigned l_n = 0; l_n < 12; ++l_n)
      l_vColours.push_back(wxString::Format("c%02u", l_n).ToStdString());
    l_vColours.push_back(p_sLastColour);
    Rows l_vRows;
    // Rows keeps bare pointers into the strings, so they are taken only once the colour vector is
    // complete. Table copies the cells before the strings go out of scope.
    for (const std::string& l_s : l_vColours) l_vRows.push_back({l_s.c_str(), "1"});
    return Table(wxT("MarkingList"), 2, l_vRows);
  };
  auto l_pcHundred = Marking("c1");   // 12*5 + 4 + 12*3 = 100 characters
  auto l_pcLonger = Marking("c12");   // 101 characters
  KR_GR_ColListAttribute l_cHundred(l_pcHundred.get(), wxT("%"), 20, 10);
  KR_GR_ColListAttribute l_cLonger(l_pcLonger.get(), wxT("%"), 20, 10);
  wxString l_sHundred = l_cHundred.FormatText(), l_sLonger = l_cLonger.FormatText();
  // Exactly 100 characters pass uncut. At 101 the text keeps its first 99 and gains "...", which
  // makes 102: the last entry "1`c12" loses its "12".
  EXPECT_EQ(l_sHundred.length(), 100u);
  EXPECT_TRUE(l_sHundred.EndsWith(wxT("++\n1`c1")));
  EXPECT_EQ(l_sLonger.length(), 102u);
  EXPECT_TRUE(l_sLonger.EndsWith(wxT("++\n1`c...")));
}

TEST_F(ColListLabelTest, RateFunctionLabel) {
  auto l_pcMain = Table(wxT("FunctionList"), 2, {{"Main", "k*p1"}, {"Fast", "2*k*p1"}});
  KR_GR_StFunctionAttribute l_cMain(l_pcMain.get(), wxT("%"), 20, 10);
  EXPECT_EQ(l_cMain.FormatText(), wxT("k*p1"));
  // The label already exists when the active row changes, so this checks that FormatText reads the
  // table anew instead of keeping its first result.
  l_pcMain->SetActiveList(1);
  EXPECT_EQ(l_cMain.FormatText(), wxT("2*k*p1"));
  // Named sets: every line ends in a line break, the last one too.
  auto l_pcSets = Table(wxT("FunctionList"), 2, {{"A", "1"}, {"B", "2"}});
  KR_GR_StFunctionAttribute l_cSets(l_pcSets.get(), wxT("%"), 20, 10);
  EXPECT_EQ(l_cSets.FormatText(), wxT("A : 1\nB : 2\n"));
  // The temporary string lives until the end of this statement, long enough for Table to copy it
  // into the cell.
  auto l_pcLong = Table(wxT("FunctionList"), 2, {{"Main", std::string(250, 'k').c_str()}});
  KR_GR_StFunctionAttribute l_cLong(l_pcLong.get(), wxT("%"), 20, 10);
  // The limit differs from that of markings: 250 characters become 196 plus a blank and three
  // dots, 200 in all.
  EXPECT_EQ(l_cLong.FormatText(), wxString(wxT('k'), 196) + wxT(" ..."));
  auto l_pcEmpty = Table(wxT("FunctionList"), 2, {});
  KR_GR_StFunctionAttribute l_cEmpty(l_pcEmpty.get(), wxT("%"), 20, 10);
  EXPECT_EQ(l_cEmpty.FormatText(), wxEmptyString);
  EXPECT_FALSE(l_cEmpty.GetPrimitive()->IsShown());
}

// Markings, guards and inscriptions of the coloured classes take the configured colours.
TEST_F(ColListLabelTest, ColoursOfColouredNets) {
  // The first three rows expect a colour of their own, and the upper-case net name shows that case
  // does not matter. The last two keep the label's colour: one net is not coloured, and in the
  // other the attribute is none of the three special lists.
  struct Case {
    const char* netclass;
    const char* attribute;
    const char* want;
  } l_aCases[] = {
      {"Colored Stochastic Petri Net", "MarkingList", "RED"},
      {"Colored Continuous Petri Net", "GuardList", "PURPLE"},
      {"COLORED PETRI NET", "ExpressionList", "BLUE"},
      {"Colored Hybrid Petri Net", "MarkingList", "GREEN"},
      {"Test Net", "MarkingList", "GREEN"},
      {"Colored Petri Net", "Values", "GREEN"},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.netclass);
    SCOPED_TRACE(l_case.attribute);
    auto* l_pcNetclass = new ds_test::TestNetclass(wxString::FromUTF8(l_case.netclass));
    KR_Core::Instance()->AddNetclass(l_pcNetclass);
    KR_DS_Graph l_cGraph(l_pcNetclass);
    // The label receives nothing but the attribute, so the attribute has to sit in a graph of the
    // net class under test for that class to influence the colour.
    KR_DS_Attribute* l_pcAttr = l_cGraph.GetNodeclass(wxT("Place"))->GetPrototype()->AddAttribute(
        new KR_DS_ColListAttribute(wxString::FromUTF8(l_case.attribute), 0, 2));
    KR_GR_ColListAttribute l_cLabel(l_pcAttr, wxT("%"), 10, 10);
    // Sets a known colour as the fallback, so GREEN in the result means the label's own colour was
    // kept, except in the hybrid case, where that cannot be told apart from a chosen GREEN.
    l_cLabel.SetTextColour(wxT("GREEN"));
    EXPECT_EQ(l_cLabel.ChooseColour(), wxString::FromUTF8(l_case.want));
  }
}

}  // namespace
