// The table attribute: sparse cells, the placeholder, labels, rows, the shared choice of
// clones and twins, the alignment of a clone with its class, and value copies.
#include <gtest/gtest.h>

#include <memory>

#include "../test_attr_support.h"

using namespace attr_test;

namespace {
// A table of rows of texts, one string per row with cells separated by "|".
std::vector<std::string> Rows(KR_DS_ColListAttribute& p_cTable) {
  std::vector<std::string> l_vRows;
  for (unsigned r = 0; r < p_cTable.GetRowCount(); ++r) {
    std::string l_sRow;
    // The bar goes before each cell but the first, so empty cells still show: a row holding only
    // "b" in a two-column table reads "b|".
    for (unsigned c = 0; c < p_cTable.GetColCount(); ++c)
      l_sRow += (c ? "|" : "") + p_cTable.GetCell(r, c).utf8_string();
    l_vRows.push_back(l_sRow);
  }
  return l_vRows;
}

// Replaces the rows of the table; the columns and their labels stay. The result of SetCell is
// ignored, so a text past the column count is dropped without failing the test.
void Fill(KR_DS_ColListAttribute& p_cTable, const std::vector<std::vector<const char*>>& p_vRows) {
  p_cTable.Clear();
  for (const auto& l_vRow : p_vRows) {
    unsigned l_nRow = p_cTable.AppendEmptyRow();
    for (unsigned c = 0; c < l_vRow.size(); ++c) p_cTable.SetCell(l_nRow, c, l_vRow[c]);
  }
}
}  // namespace

// The numbers after the name are the list type and the column count. Rows start at none, and each
// write must fall inside both bounds at the time of the call.
TEST(TableAttribute, CellsAreSparseAndBounded) {
  KR_DS_ColListAttribute l_cTable(wxT("MarkingList"), 3, 2);
  EXPECT_EQ(l_cTable.GetAttributeType(), KR_ATTRIBUTE_COLLIST);
  EXPECT_EQ(l_cTable.GetColListType(), 3);
  EXPECT_EQ(l_cTable.GetRowCount(), 0u);
  EXPECT_EQ(l_cTable.GetCell(0, 0), wxT(""));
  // Writing does not create a row: with a row count of 0, even cell (0, 0) is refused until a row
  // is appended.
  EXPECT_FALSE(l_cTable.SetCell(0, 0, wxT("x")));
  EXPECT_EQ(l_cTable.AppendEmptyRow(), 0u);
  EXPECT_EQ(l_cTable.AppendEmptyRow(), 1u);
  EXPECT_EQ(l_cTable.GetCell(1, 1), wxT(""));
  EXPECT_TRUE(l_cTable.SetCell(1, 1, wxT("x")));
  // With two rows and two columns the highest valid index is 1 either way, so column 2 and row 2
  // are each the first one out of range.
  EXPECT_FALSE(l_cTable.SetCell(1, 2, wxT("y")));
  EXPECT_FALSE(l_cTable.SetCell(2, 0, wxT("y")));
  // The return value is the index of the new column. The write to (1, 2) that failed above now
  // succeeds.
  EXPECT_EQ(l_cTable.AppendEmptyColum(), 2u);
  EXPECT_TRUE(l_cTable.SetCell(1, 2, wxT("y")));
  // Row 0 was never written, yet it reads as three empty cells, which gives the two bars.
  EXPECT_EQ(Rows(l_cTable), (std::vector<std::string>{"||", "|x|y"}));
  // Cells beyond a lowered bound are kept but never read.
  l_cTable.RemoveAllColumns();
  // The column count is now 0, so (1, 1) is out of range and reads empty, while both rows stay.
  EXPECT_EQ(l_cTable.GetCell(1, 1), wxT(""));
  EXPECT_EQ(l_cTable.GetRowCount(), 2u);
  l_cTable.AppendEmptyColum();
  l_cTable.AppendEmptyColum();
  // Two appended columns bring (1, 1) back into range, so the stored "x" has to be removed for the
  // read below to be empty. Removing a cell that does not exist, such as (7, 7), also counts as
  // success.
  EXPECT_TRUE(l_cTable.RemoveCell(1, 1));
  EXPECT_TRUE(l_cTable.RemoveCell(7, 7));
  EXPECT_EQ(l_cTable.GetCell(1, 1), wxT(""));
  // Clear drops the rows only; the two columns stay. A table has no single value string, so
  // reading one gives an empty text, and setting one reports success.
  l_cTable.Clear();
  EXPECT_EQ(l_cTable.GetRowCount(), 0u);
  EXPECT_EQ(l_cTable.GetColCount(), 2u);
  EXPECT_EQ(l_cTable.GetValueString(), wxT(""));
  EXPECT_TRUE(l_cTable.SetValueString(wxT("ignored"), true));
}

// Each "<*>" in a new text is replaced by what the cell holds before the write: "x" with "<*>+<*>"
// becomes "x+x". A cell that was never set counts as empty, so "<*>a<*>" leaves just "a".
TEST(TableAttribute, PlaceholderKeepsThePresentCell) {
  KR_DS_ColListAttribute l_cTable(wxT("T"), 2, 2);
  l_cTable.AppendEmptyRow();
  l_cTable.SetCell(0, 0, wxT("x"));
  l_cTable.SetCell(0, 0, wxT("<*>+<*>"));
  EXPECT_EQ(l_cTable.GetCell(0, 0), wxT("x+x"));
  l_cTable.SetCell(0, 1, wxT("<*>a<*>"));
  EXPECT_EQ(l_cTable.GetCell(0, 1), wxT("a"));
}

// A label belongs to one column at most. Giving "Value" to column 1 takes it away from column 0,
// whose label is then empty.
TEST(TableAttribute, LabelsNameOneColumnEach) {
  KR_DS_ColListAttribute l_cTable(wxT("T"), 2, 3);
  l_cTable.AppendEmptyRow();
  EXPECT_TRUE(l_cTable.SetColLabel(0, wxT("Value")));
  EXPECT_TRUE(l_cTable.SetColLabel(1, wxT("Value")));
  EXPECT_FALSE(l_cTable.SetColLabel(3, wxT("Far")));
  EXPECT_EQ(l_cTable.GetColLabel(0), wxT(""));
  EXPECT_EQ(l_cTable.GetColLabel(1), wxT("Value"));
  EXPECT_EQ(l_cTable.GetColLabel(9), wxT(""));
  EXPECT_TRUE(l_cTable.SetColLabel(1, wxT("Rate")));
  // Relabelling column 1 left no column with "Value". A search that finds nothing answers the
  // column count, here 3, which is one past the last valid index, so callers must compare before
  // using it.
  EXPECT_EQ(l_cTable.GetColNumberOfColLabel(wxT("Value")), 3u);
  EXPECT_EQ(l_cTable.GetColNumberOfColLabel(wxT("Rate")), 1u);
  EXPECT_TRUE(l_cTable.SetCell(0, wxT("Rate"), wxT("5")));
  EXPECT_EQ(l_cTable.GetCell(0, 1), wxT("5"));
  EXPECT_EQ(l_cTable.GetCell(0, wxT("Rate")), wxT("5"));
  // The unknown label leads to no column, so the write by label is refused and the read gives an
  // empty text.
  EXPECT_FALSE(l_cTable.SetCell(0, wxT("Value"), wxT("6")));
  EXPECT_EQ(l_cTable.GetCell(0, wxT("Value")), wxT(""));
}

// Removing a row moves the later ones up: without row 0, "b" and "c" become rows 0 and 1. An index
// equal to the row count is refused.
TEST(TableAttribute, RemovingRows) {
  KR_DS_ColListAttribute l_cTable(wxT("T"), 2, 2);
  Fill(l_cTable, {{"a", "1"}, {"b"}, {"c", "3"}});
  EXPECT_FALSE(l_cTable.RemoveRow(3));
  EXPECT_TRUE(l_cTable.RemoveRow(0));
  EXPECT_EQ(Rows(l_cTable), (std::vector<std::string>{"b|", "c|3"}));
  EXPECT_TRUE(l_cTable.RemoveRow(1));
  EXPECT_EQ(Rows(l_cTable), (std::vector<std::string>{"b|"}));
  // A row appended again starts empty.
  l_cTable.AppendEmptyRow();
  // Row 1 held "c" and "3" before it was removed. Its cells must be gone for good, or they would
  // show up again in the new row.
  EXPECT_EQ(l_cTable.GetCell(1, 1), wxT(""));

  Fill(l_cTable, {{"a"}, {"b"}, {"c"}, {"d"}});
  EXPECT_FALSE(l_cTable.RemoveRemainingRows(4));
  // The argument is the first row to go, so 1 keeps row 0 alone. The index 4 equals the row count
  // and is refused.
  EXPECT_TRUE(l_cTable.RemoveRemainingRows(1));
  EXPECT_EQ(Rows(l_cTable), (std::vector<std::string>{"a|"}));
  l_cTable.AppendEmptyRow();
  // "b" stood in row 1 before the cut and must not come back with the appended row.
  EXPECT_EQ(l_cTable.GetCell(1, 0), wxT(""));
}

// Clones start with the original's labels and cells; afterwards each table's labels and cells
// are its own. Labels and cells past the column count are not cloned.
TEST(TableAttribute, ClonesTakeLabelsAndCellsAsTheirOwn) {
  KR_DS_ColListAttribute l_cTable(wxT("T"), 2, 2);
  l_cTable.SetColLabel(0, wxT("Set"));
  l_cTable.SetColLabel(1, wxT("Value"));
  Fill(l_cTable, {{"Main", "1"}, {"Fast", "2"}});
  // The caller owns what Clone returns, hence the smart pointers. Two clones are made so that one
  // can be changed while the other shows whether a change leaks between siblings.
  std::unique_ptr<KR_DS_ColListAttribute> l_pcClone(static_cast<KR_DS_ColListAttribute*>(l_cTable.Clone(false)));
  std::unique_ptr<KR_DS_ColListAttribute> l_pcSecond(static_cast<KR_DS_ColListAttribute*>(l_cTable.Clone(false)));
  EXPECT_EQ(Rows(*l_pcClone), (std::vector<std::string>{"Main|1", "Fast|2"}));
  EXPECT_EQ(l_pcClone->GetColNumberOfColLabel(wxT("Value")), 1u);
  // The same labels set again change nothing.
  EXPECT_TRUE(l_pcSecond->SetColLabel(1, wxT("Value")));
  // From here only the first clone changes: column 1 becomes "Rate", cell (1, 1) becomes "9", and
  // removing row 0 leaves "Fast|9". The original and the second clone must show none of it.
  EXPECT_TRUE(l_pcClone->SetColLabel(1, wxT("Rate")));
  l_pcClone->SetCell(1, 1, wxT("9"));
  l_pcClone->RemoveRow(0);
  EXPECT_EQ(l_cTable.GetColLabel(1), wxT("Value"));
  EXPECT_EQ(l_pcSecond->GetColLabel(1), wxT("Value"));
  // The 2 is the column count, meaning that the original has no column "Rate"; the clone finds it
  // in column 1.
  EXPECT_EQ(l_cTable.GetColNumberOfColLabel(wxT("Rate")), 2u);
  EXPECT_EQ(l_pcClone->GetColNumberOfColLabel(wxT("Rate")), 1u);
  EXPECT_EQ(l_pcClone->GetColNumberOfColLabel(wxT("Value")), 2u);
  EXPECT_EQ(Rows(*l_pcClone), (std::vector<std::string>{"Fast|9"}));
  EXPECT_EQ(Rows(l_cTable), (std::vector<std::string>{"Main|1", "Fast|2"}));
  // The other direction: a label changed in the original after cloning must not reach either
  // clone.
  l_cTable.SetColLabel(0, wxT("Name"));
  EXPECT_EQ(l_pcSecond->GetColLabel(0), wxT("Set"));
  EXPECT_EQ(l_pcClone->GetColLabel(0), wxT("Set"));
  EXPECT_EQ(Rows(*l_pcSecond), (std::vector<std::string>{"Main|1", "Fast|2"}));

  // With the column count lowered, the original keeps its cells and labels past it, a clone
  // does not.
  l_cTable.RemoveAllColumns();
  // The count is 1 while the clone is made, so column 1 with its label "Value" and the cells "1"
  // and "2" lies past the bound.
  l_cTable.AppendEmptyColum();
  std::unique_ptr<KR_DS_ColListAttribute> l_pcNarrow(static_cast<KR_DS_ColListAttribute*>(l_cTable.Clone(false)));
  // Raising both tables to two columns again shows what each one kept: the original reads
  // "Main|1", the clone "Main|".
  l_cTable.AppendEmptyColum();
  l_pcNarrow->AppendEmptyColum();
  EXPECT_EQ(Rows(l_cTable), (std::vector<std::string>{"Main|1", "Fast|2"}));
  EXPECT_EQ(Rows(*l_pcNarrow), (std::vector<std::string>{"Main|", "Fast|"}));
  EXPECT_EQ(l_cTable.GetColNumberOfColLabel(wxT("Value")), 1u);
  // Here 2 means not found, since the label was past the bound when cloning. "Name" in column 0
  // was inside it and came along.
  EXPECT_EQ(l_pcNarrow->GetColNumberOfColLabel(wxT("Value")), 2u);
  EXPECT_EQ(l_pcNarrow->GetColNumberOfColLabel(wxT("Name")), 0u);
}

// The active row is held through a shared pointer and may hold an index that this table does not
// have. The stored 5 lies past the three rows, so GetActiveList answers 0.
TEST(TableAttribute, ActiveRowAndColumn) {
  KR_DS_ColListAttribute l_cTable(wxT("T"), 2, 2, wxEmptyString, std::make_shared<unsigned>(5));
  Fill(l_cTable, {{"Main", "1"}, {"Second", "2"}, {"Third"}});
  EXPECT_EQ(l_cTable.GetActiveList(), 0u);
  // The stored row 5 has no cell: row 0 answers.
  EXPECT_EQ(l_cTable.GetActiveCellValue(1), wxT("1"));
  l_cTable.SetActiveList(2);
  EXPECT_EQ(l_cTable.GetActiveList(), 2u);
  // Row 2 exists and stays active, but "Third" has no cell in column 1, so the value comes from
  // row 0. The fallback works per cell and leaves the active row alone.
  EXPECT_EQ(l_cTable.GetActiveCellValue(1), wxT("1"));
  l_cTable.SetActiveList(1);
  EXPECT_EQ(l_cTable.GetActiveCellValue(1), wxT("2"));
  EXPECT_EQ(l_cTable.GetActiveCellValueDouble(1), 2.0L);
  // Row 3 is one past the last, so the call changes nothing and row 1 stays active.
  l_cTable.SetActiveList(3);
  EXPECT_EQ(l_cTable.GetActiveList(), 1u);
  // The number is stored as short text: 0.1L must read "0.1", without the trailing digits of its
  // binary form.
  l_cTable.SetActiveCellValueDouble(1, 0.1L);
  EXPECT_EQ(l_cTable.GetCell(1, 1), wxT("0.1"));
  // Only the leading number counts: "2.5e1 tokens" gives 25, and a text without a number gives 0.
  l_cTable.SetCell(1, 1, wxT("2.5e1 tokens"));
  EXPECT_EQ(l_cTable.GetActiveCellValueDouble(1), 25.0L);
  l_cTable.SetCell(1, 1, wxT("many"));
  EXPECT_EQ(l_cTable.GetActiveCellValueDouble(1), 0.0L);

  l_cTable.SetActiveColumn(1);
  EXPECT_EQ(l_cTable.GetActiveColumn(), 1u);
  // Column 2 does not exist, so column 1 stays active. Once all columns are removed, the answer is
  // 0.
  l_cTable.SetActiveColumn(2);
  EXPECT_EQ(l_cTable.GetActiveColumn(), 1u);
  l_cTable.RemoveAllColumns();
  EXPECT_EQ(l_cTable.GetActiveColumn(), 0u);
}

// The value lists of both constants and of the prototype use one index: setting row 1 through b is
// seen by a and by the prototype. The cells stay separate, so a answers "2" from its own row 1.
TEST_F(ValueNetTest, ClonesShareTheActiveRow) {
  KR_DS_Metadata* l_pcA = Constant(wxT("a"), {{wxT("Main"), wxT("1")}, {wxT("Other"), wxT("2")}});
  KR_DS_Metadata* l_pcB = Constant(wxT("b"), {{wxT("Main"), wxT("3")}, {wxT("Other"), wxT("4")}});
  auto* l_pcProto =
      static_cast<KR_DS_ColListAttribute*>(m_pcGraph->GetMetadataclass(wxT("Constant Class"))
                                               ->GetPrototype()
                                               ->GetAttribute(wxT("ValueList")));
  auto* l_pcValuesA = static_cast<KR_DS_ColListAttribute*>(l_pcA->GetAttribute(wxT("ValueList")));
  auto* l_pcValuesB = static_cast<KR_DS_ColListAttribute*>(l_pcB->GetAttribute(wxT("ValueList")));
  l_pcValuesB->SetActiveList(1);
  EXPECT_EQ(l_pcValuesA->GetActiveList(), 1u);
  EXPECT_EQ(*l_pcProto->GetActiveListPtr(), 1u);
  EXPECT_EQ(l_pcValuesA->GetActiveCellValue(1), wxT("2"));
  l_pcValuesA->SetActiveColumn(1);
  EXPECT_EQ(l_pcValuesB->GetActiveColumn(), 1u);
}

TEST_F(ValueNetTest, TwinsShareTheActiveRowByGroup) {
  // One listed constant is no twin for the prototype, whose group is the same.
  KR_DS_Metadata* l_pcOnly = Constant(wxT("o"), {{wxT("Main"), wxT("0")}});
  auto* l_pcProto =
      static_cast<KR_DS_ColListAttribute*>(m_pcGraph->GetMetadataclass(wxT("Constant Class"))
                                               ->GetPrototype()
                                               ->GetAttribute(wxT("ValueList")));
  // After the call the prototype and the single constant must hold different indexes. The pointers
  // are compared because the values could be equal by chance.
  l_pcProto->UpdateActiveListColumnPtr();
  EXPECT_NE(l_pcProto->GetActiveListPtr(),
            static_cast<KR_DS_ColListAttribute*>(l_pcOnly->GetAttribute(wxT("ValueList")))
                ->GetActiveListPtr());
  // The constant leaves the graph before it is deleted, so it cannot count as a twin of the
  // constants made next.
  l_pcOnly->Remove();
  delete l_pcOnly;
  KR_DS_Metadata* l_pcA =
      Constant(wxT("a"), {{wxT("Main"), wxT("1")}, {wxT("Other"), wxT("2")}}, wxT("g1"));
  KR_DS_Metadata* l_pcB =
      Constant(wxT("b"), {{wxT("Main"), wxT("3")}, {wxT("Other"), wxT("4")}}, wxT("g2"));
  KR_DS_Metadata* l_pcC =
      Constant(wxT("c"), {{wxT("Main"), wxT("5")}, {wxT("Other"), wxT("6")}}, wxT("g1"));
  auto l_values = [](KR_DS_Metadata* p_pcConstant) {
    return static_cast<KR_DS_ColListAttribute*>(p_pcConstant->GetAttribute(wxT("ValueList")));
  };
  // Each table looks up its own twins, so the call is made for every constant. Afterwards a and c
  // share the index of "g1", while b in "g2" has another.
  for (KR_DS_Metadata* l_pcConstant : {l_pcA, l_pcB, l_pcC})
    l_values(l_pcConstant)->UpdateActiveListColumnPtr();
  EXPECT_EQ(l_values(l_pcA)->GetActiveListPtr(), l_values(l_pcC)->GetActiveListPtr());
  EXPECT_NE(l_values(l_pcA)->GetActiveListPtr(), l_values(l_pcB)->GetActiveListPtr());
  l_values(l_pcC)->SetActiveList(1);
  EXPECT_EQ(l_values(l_pcA)->GetActiveList(), 1u);
  EXPECT_EQ(l_values(l_pcB)->GetActiveList(), 0u);

  // Alone in its group, a table gets a choice of its own, starting at 0.
  l_pcA->GetAttribute(wxT("Group"))->SetValueString(wxT("g3"), false);
  // The table of a is linked anew after its group has changed to "g3". It leaves the index shared
  // with c, which keeps row 1.
  l_values(l_pcA)->UpdateActiveListColumnPtr();
  EXPECT_EQ(l_values(l_pcA)->GetActiveList(), 0u);
  EXPECT_EQ(l_values(l_pcC)->GetActiveList(), 1u);
  // Without a reference attribute nothing is re-linked.
  KR_DS_ColListAttribute l_cLoose(wxT("ValueList"), 2, 2);
  // This table has no owner and so no group to read; the call must leave the pointer as it was.
  KR_ActiveIndexPtr l_pnBefore = l_cLoose.GetActiveListPtr();
  l_cLoose.UpdateActiveListColumnPtr();
  EXPECT_EQ(l_cLoose.GetActiveListPtr(), l_pnBefore);
}

// The registry turns invalid only when the active row really changes. Row 0 is already active, row
// 5 does not exist and the active column does not matter here, so it stays valid until row 1 is
// chosen.
TEST_F(ValueNetTest, ActiveRowChangeInvalidatesTheRegistry) {
  KR_DS_Metadata* l_pcK = Constant(wxT("k"), {{wxT("Main"), wxT("1")}, {wxT("Other"), wxT("2")}});
  auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(l_pcK->GetAttribute(wxT("ValueList")));
  // Loading the registry after the constant is made gives a valid starting point; otherwise the
  // later checks would prove nothing.
  ReloadRegistry();
  ASSERT_TRUE(Registry()->isValid());
  l_pcValues->SetActiveList(0);
  EXPECT_TRUE(Registry()->isValid());
  l_pcValues->SetActiveList(5);
  EXPECT_TRUE(Registry()->isValid());
  l_pcValues->SetActiveColumn(1);
  EXPECT_TRUE(Registry()->isValid());
  l_pcValues->SetActiveList(1);
  EXPECT_FALSE(Registry()->isValid());
}

// A new node's table is matched with the one a node of its class already has. The names of the
// value sets come from there, the values from the prototype: t1 holds 1, 2 and 3, yet t2 shows 0
// in each row.
TEST_F(ValueNetTest, CloneTakesTheValueSetsOfItsClass) {
  struct Case {
    const char* name;
    const char* protoSet;
    // With "Other" as the prototype's set, DelayList keeps that one row, while MarkingList keeps
    // it and still adds "Fast" and "Slow". CurveInfo takes no further sets even when the first
    // names agree.
    std::vector<std::string> expected;
  } l_aCases[] = {
      {"DelayList", "Main", {"Main|0", "Fast|0", "Slow|0"}},
      {"PeriodicList", "Main", {"Main|0", "Fast|0", "Slow|0"}},
      {"DelayList", "Other", {"Other|0"}},
      {"CurveInfo", "Main", {"Main|0"}},
      {"MarkingList", "Other", {"Other|0", "Fast|0", "Slow|0"}},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(std::string(l_case.name) + " " + l_case.protoSet);
    KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(wxT("Transition"));
    auto* l_pcProtoTable = new KR_DS_ColListAttribute(wxString::FromUTF8(l_case.name), 5, 2);
    l_pcProtoTable->AppendEmptyRow();
    l_pcProtoTable->SetCell(0, 0, wxString::FromUTF8(l_case.protoSet));
    l_pcProtoTable->SetCell(0, 1, wxT("0"));
    // The table joins the class before any node is made, so that t1 and t2 both get a clone of it.
    ASSERT_TRUE(l_pcClass->AddAttribute(l_pcProtoTable));
    KR_DS_Node* l_pcFirst = Node(wxT("Transition"), wxT("t1"));
    auto* l_pcFirstTable =
        static_cast<KR_DS_ColListAttribute*>(l_pcFirst->GetAttribute(l_pcProtoTable->GetName()));
    // The table still has two columns, so the "x" is refused and column 2 is empty when it is
    // appended below.
    Fill(*l_pcFirstTable, {{"Main", "1", "x"}, {"Fast", "2"}, {"Slow", "3"}});
    // The column has to exist before it gets a label, as a label past the count is refused.
    // Neither this column nor the labels are in the prototype, so t2 can only have them from t1.
    l_pcFirstTable->AppendEmptyColum();
    l_pcFirstTable->SetColLabel(2, wxT("Note"));
    l_pcFirstTable->SetColLabel(1, wxT("Delay"));

    KR_DS_Node* l_pcSecond = Node(wxT("Transition"), wxT("t2"));
    auto* l_pcSecondTable =
        static_cast<KR_DS_ColListAttribute*>(l_pcSecond->GetAttribute(l_pcProtoTable->GetName()));
    EXPECT_EQ(l_pcSecondTable->GetColCount(), 3u);
    // Column 0 has no label, but a search for the empty label does not find it and answers the
    // column count 3.
    EXPECT_EQ(l_pcSecondTable->GetColNumberOfColLabel(wxEmptyString), 3u);
    EXPECT_EQ(l_pcSecondTable->GetColLabel(1), wxT("Delay"));
    EXPECT_EQ(l_pcSecondTable->GetColLabel(2), wxT("Note"));
    std::vector<std::string> l_vExpected;
    // The appended third column is empty in each row, so "Main|0" is expected as "Main|0|".
    for (const std::string& l_sRow : l_case.expected) l_vExpected.push_back(l_sRow + "|");
    EXPECT_EQ(Rows(*l_pcSecondTable), l_vExpected);

    // Each case needs a class without the table and nodes of the case before. MakeGraph must
    // follow the delete, because the fixture goes on using m_pcGraph.
    delete m_pcGraph;
    MakeGraph(wxT("Value Net"));
  }
}

// The source has three columns, the target two: the rows are taken over, the cells "a" and "b" of
// column 2 are not. The active row follows the source, and the target keeps its own label.
TEST_F(ValueNetTest, CopyValueFrom) {
  KR_DS_ColListAttribute l_cSource(wxT("ValueList"), 2, 3);
  Fill(l_cSource, {{"Main", "1", "a"}, {"Other", "2", "b"}});
  l_cSource.SetActiveList(1);
  l_cSource.SetActiveColumn(2);
  KR_DS_Metadata* l_pcK = Constant(wxT("k"), {{wxT("Main"), wxT("7")}});
  auto* l_pcTarget = static_cast<KR_DS_ColListAttribute*>(l_pcK->GetAttribute(wxT("ValueList")));
  l_pcTarget->SetColLabel(1, wxT("Value"));
  ReloadRegistry();
  ASSERT_TRUE(Registry()->isValid());
  ASSERT_TRUE(l_pcTarget->CopyValueFrom(&l_cSource));
  EXPECT_EQ(Rows(*l_pcTarget), (std::vector<std::string>{"Main|1", "Other|2"}));
  EXPECT_EQ(l_pcTarget->GetActiveList(), 1u);
  // The registry was valid just before the copy, so the copy alone has made it invalid.
  EXPECT_FALSE(Registry()->isValid());
  // The column 2 of the source does not exist here: the active column stays.
  EXPECT_EQ(l_pcTarget->GetActiveColumn(), 0u);
  EXPECT_EQ(l_pcTarget->GetColLabel(1), wxT("Value"));

  KR_DS_ColListAttribute l_cOtherName(wxT("MarkingList"), 2, 2);
  Fill(l_cOtherName, {{"x", "9"}});
  // Another attribute name is refused before anything is changed: the target still has its two
  // rows.
  EXPECT_FALSE(l_pcTarget->CopyValueFrom(&l_cOtherName));
  EXPECT_EQ(l_pcTarget->GetRowCount(), 2u);
  // The name matches this time, but a marking attribute is no table, so the copy is refused as
  // well.
  KR_DS_MarkingAttribute l_cNoTable(wxT("ValueList"), wxT("3"));
  EXPECT_FALSE(l_pcTarget->CopyValueFrom(&l_cNoTable));
}
