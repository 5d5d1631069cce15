// The master-net generator without windows: the symbolic rate-matrix listing, the reading of
// T-invariant files (".inv", also as the node-set writer writes them), the coverage check, and
// the rewriting of a small coloured net that must pass the whole-net check and survive a save.
#include <gtest/gtest.h>
#include <wx/brush.h>

#include <map>
#include <string>
#include <vector>

#include "../../ColCheckNets.h"
#include "DialogAnswers.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_core/vector/KR_VectorReader.h"
#include "kr_core/vector/KR_VectorWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_NodeVectorSystem.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/folding/KR_CPN_GenMasterNet.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "kr_gr/KR_Graphic.h"

namespace {

using Gen = KR_CPN_GenMasterNet;
using Matrix = KR_CPN_GenMasterNet::Matrix;

// --- a ten-line reference of the listing: which entries of R10 are not zero -----------------
typedef std::vector<std::vector<bool>> Pattern;
// Builds a 6x6 pattern that is false except at the listed cells, given as zero-based {row,
// column}. Both indices must lie in 0 to 5, since operator[] checks nothing. A cell listed twice
// does no harm.
Pattern Six(std::initializer_list<std::pair<int, int>> p_lCells) {
  Pattern l_v(6, std::vector<bool>(6, false));
  for (auto l_c : p_lCells) l_v[l_c.first][l_c.second] = true;
  return l_v;
}
// Both patterns must be square and of equal size: the column loop runs to the row count, and p_b
// is indexed with p_a's bounds.
Pattern Or(const Pattern& p_a, const Pattern& p_b) {
  Pattern l_v = p_a;
  for (size_t r = 0; r < l_v.size(); ++r)
    for (size_t c = 0; c < l_v.size(); ++c) l_v[r][c] = p_a[r][c] || p_b[r][c];
  return l_v;
}
// Cell (i, j) of p_a and cell (k, e) of p_b meet at row i*n+k, column j*n+e, so p_a picks the
// block and p_b the place inside it. With n = 6, (5,5) and (3,5) give row 33, column 35. Both
// operands must be n x n.
Pattern Kron(const Pattern& p_a, const Pattern& p_b) {
  const size_t n = p_a.size();
  Pattern l_v(n * n, std::vector<bool>(n * n, false));
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j)
      for (size_t k = 0; k < n; ++k)
        for (size_t e = 0; e < n; ++e) l_v[i * n + k][j * n + e] = p_a[i][j] && p_b[k][e];
  return l_v;
}

// Flattens the map to one comparable line such as "3.t1=[1] 4.t2=[1,2] ", in the map's key order
// and with a blank after each entry. An empty map gives an empty string. A single empty label
// prints as "[]", just like an empty list.
std::string Dump(const std::map<wxString, std::vector<wxString>>& p_mSubnets) {
  std::string l_s;
  for (const auto& l_rEntry : p_mSubnets) {
    l_s += l_rEntry.first.utf8_string() + "=[";
    for (size_t n = 0; n < l_rEntry.second.size(); ++n) l_s += (n ? "," : "") + l_rEntry.second[n].utf8_string();
    l_s += "] ";
  }
  return l_s;
}

}  // namespace

// Checks the symbolic matrix twice over: which cells are non-zero, against an independently built
// boolean pattern, and that the log lists the very texts that compute() returns.
TEST(MasterNetListing, R10IsLoggedAsItsFixedRateTerms) {
  // The capture has to exist before compute() runs, because the listing is logged during that
  // call.
  korvel_test::LogCapture l_cLog;
  Gen l_cGenerator(nullptr);
  const Matrix l_vR10 = l_cGenerator.compute();

  // The lines: a heading, then per row its number and its 36 entries, all errors in the
  // program's "file(line):  text" form.
  std::vector<std::string> l_vErrors;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.level == wxLOG_Error) l_vErrors.push_back(l_rLine.text);
  // One heading plus 36 rows of 37 lines (a row line and 36 entries) makes 1 + 36*37 = 1333. This
  // is an ASSERT because the fixed indices below would otherwise run past the end.
  ASSERT_EQ(1333u, l_vErrors.size());
  EXPECT_NE(std::string::npos, l_vErrors[0].find("KR_CPN_GenMasterNetMatrix.cpp("));
  // The text proper starts four characters after the first "):  ", which skips the source
  // position. A changed separator would therefore break each of these text comparisons.
  EXPECT_EQ(" R10 \n", l_vErrors[0].substr(l_vErrors[0].find("):  ") + 4));
  EXPECT_EQ("0 New row \n", l_vErrors[1].substr(l_vErrors[1].find("):  ") + 4));
  // Row r is announced at index 1 + r*37, so the last row line sits at 1296. Its entries follow
  // from 2 + r*37 on.
  EXPECT_EQ("35 New row \n", l_vErrors[1 + 35 * 37].substr(l_vErrors[1 + 35 * 37].find("):  ") + 4));

  // Entries against the reference pattern of X (x) I + I (x) X + EB (x) I + E (x) B + B (x) E
  // + I (x) EB.
  const Pattern l_cA = Six({{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {3, 5}, {4, 3}, {4, 4}, {5, 1}, {5, 5}});
  const Pattern l_cB = Six({{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 5}, {2, 2}, {2, 3}, {3, 3}, {3, 4}, {5, 3}, {5, 5}});
  const Pattern l_cI = Six({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
  const Pattern l_cE = Six({{5, 5}});
  const Pattern l_cEB = Six({{5, 3}, {5, 5}});
  // X joins both one-sided patterns and has 18 cells: the 6 on the diagonal and 12 off it.
  const Pattern l_cX = Or(l_cA, l_cB);
  Pattern l_cExpected = Or(Kron(l_cX, l_cI), Kron(l_cI, l_cX));
  for (const Pattern& l_rTerm : {Kron(l_cEB, l_cI), Kron(l_cE, l_cB), Kron(l_cB, l_cE), Kron(l_cI, l_cEB)})
    l_cExpected = Or(l_cExpected, l_rTerm);
  ASSERT_EQ(36u, l_vR10.size());
  size_t l_nNonZero = 0;
  for (size_t r = 0; r < 36; ++r) {
    ASSERT_EQ(36u, l_vR10[r].size());
    for (size_t c = 0; c < 36; ++c) {
      // An entry counts as zero only when its text is exactly "0". Any other text, however it is
      // bracketed, counts as a term.
      EXPECT_EQ(l_cExpected[r][c], l_vR10[r][c] != wxT("0")) << r << "," << c;
      if (l_vR10[r][c] != wxT("0")) ++l_nNonZero;
      EXPECT_EQ(l_vR10[r][c].utf8_string(), l_vErrors[2 + r * 37 + c].substr(l_vErrors[2 + r * 37 + c].find("):  ") + 4));
    }
  }
  EXPECT_EQ(180u, l_nNonZero);
  // Row 34, column 35 is block (5,5), inner cell (4,5), which X does not have. Row 33 in the next
  // check is inner cell (3,5), which X has from l_cA, and no other term reaches it, so a single
  // rate stands there.
  EXPECT_EQ(wxT("0"), l_vR10[34][35]);
  EXPECT_EQ(wxT("((((((1*((kd-))))))))"), l_vR10[33][35]);
}

// Pins how the text operations simplify: a "0" operand vanishes, a result without terms stays a
// bare "0" without brackets, and the factor "1" is not written out. The zero test on the big
// listing depends on that bare "0".
TEST(MasterNetListing, SumProductAndKroneckerProductOfTexts) {
  const Matrix l_vP = {{wxT("a"), wxT("0")}, {wxT("0"), wxT("b")}};
  const Matrix l_vQ = {{wxT("c"), wxT("d")}, {wxT("0"), wxT("0")}};
  EXPECT_EQ((Matrix{{wxT("(a+k*c)"), wxT("(k*d)")}, {wxT("0"), wxT("(b)")}}), Gen::CompMSum(l_vP, l_vQ, wxT("k")));
  EXPECT_EQ((Matrix{{wxT("(a+c)"), wxT("(d)")}, {wxT("0"), wxT("(b)")}}), Gen::CompMSum(l_vP, l_vQ, wxT("1")));
  EXPECT_EQ((Matrix{{wxT("(a*c)"), wxT("(a*d)")}, {wxT("0"), wxT("0")}}), Gen::CompMMlt(l_vP, l_vQ));
  // Row 2 is block row 1, inner row 0: P's "0" blanks the left block and its "b" multiplies Q's
  // first row on the right. Row 3 is all "0" because Q's second row is.
  const Matrix l_vK = Gen::CompKMlt(l_vP, l_vQ);
  ASSERT_EQ(4u, l_vK.size());
  EXPECT_EQ((std::vector<wxString>{wxT("(a*c)"), wxT("(a*d)"), wxT("0"), wxT("0")}), l_vK[0]);
  EXPECT_EQ((std::vector<wxString>{wxT("0"), wxT("0"), wxT("(b*c)"), wxT("(b*d)")}), l_vK[2]);
  EXPECT_EQ((std::vector<wxString>(4, wxT("0"))), l_vK[3]);
  // The operands stay as they were.
  EXPECT_EQ(wxT("a"), l_vP[0][0]);
}

// Each case gives the file text, the result code, the subnets gathered and the subnet count. The
// count is the label text of the last opened invariant, not a tally: a lone invariant labelled 7
// gives "7". It stays empty unless the result is READ_OK, while subnets read before an illegal
// line remain in the map.
TEST(MasterNetFile, LinesReadIntoTheSubnetsOfTheirTransitions) {
  struct Case {
    const char* m_pchText;
    Gen::ReadResult m_eResult;
    const char* m_pchSubnets;
    const char* m_pchCount;
  } const l_aCases[] = {
      {"", Gen::READ_EMPTY, "", ""},
      {"\n\n", Gen::READ_EMPTY, "", ""},
      {"transition invariants =\n\n", Gen::READ_HEADER_ONLY, "", ""},
      {"h\n1 | 3.t1 : 1,\n  | 4.t2 : 1\n2 | 4.t2 : 1\n", Gen::READ_OK, "3.t1=[1] 4.t2=[1,2] ", "2"},
      // A continuation before any opening line files under the empty label.
      {"h\n  | 3.t1 : 1\n7 x 4.t2\n", Gen::READ_OK, "3.t1=[] 4.t2=[7] ", "7"},
      // Listed twice in one invariant: the label twice.
      {"h\n1 | 3.t1 : 1,\n  | 3.t1 : 2\n", Gen::READ_OK, "3.t1=[1,1] ", "1"},
      // Blanks and tabs in runs, tokens after the key ignored.
      {"h\n\t1\t|\t3.t1\t\t\t:\t1,\n\t  |\t4.t2\t\t\t:\t1\n", Gen::READ_OK, "3.t1=[1] 4.t2=[1] ", "1"},
      // An end marker of one token, or a line of blanks, is no line of an invariant.
      {"h\n1 | 3.t1 : 1\nend\n", Gen::READ_ILLEGAL, "3.t1=[1] ", ""},
      {"h\n1 | 3.t1 : 1\n   \n", Gen::READ_ILLEGAL, "3.t1=[1] ", ""},
      // The node-set writer's "@" ends the invariants; its names and comments are not read.
      {"h =\n\n\t1 |\t3.t1\t:\t1\n\n@\n\n\t1 |first|a comment|\n", Gen::READ_OK, "3.t1=[1] ", "1"},
      {"h\n@\n\t1 |first||\n", Gen::READ_HEADER_ONLY, "", ""},
      // Without a blank before the colon the colon belongs to the key.
      {"h\n1 | 3.t1: 1\n", Gen::READ_OK, "3.t1:=[1] ", "1"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    // A new generator per case keeps subnets of one text from showing up in the next.
    Gen l_cGenerator(nullptr);
    EXPECT_EQ(l_rCase.m_eResult, l_cGenerator.ReadSubnets(wxString::FromUTF8(l_rCase.m_pchText)));
    EXPECT_EQ(l_rCase.m_pchSubnets, Dump(l_cGenerator.GetTransitionSubnets()));
    EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchCount), l_cGenerator.GetSubnetCount());
  }
}

// The same five lines, in different line ends and encodings, must give the same subnets. The
// heading carries a non-ASCII letter so that a wrong decoding shows.
TEST(MasterNetFile, LineEndsAndByteOrderMarksReadAlike) {
  korvel_test::TempDir l_cDir;
  const std::string l_sLines[] = {"h\xC3\xA4", "1 | 3.t1 : 1,", "  | 4.t2 : 1", "", "2 | 4.t2 : 1"};
  auto Join = [&](const std::string& p_sEnd) {
    std::string l_s;
    for (const std::string& l_sLine : l_sLines) l_s += l_sLine + p_sEnd;
    return l_s;
  };
  // Little-endian byte order mark, then each byte widened with a zero high byte. That is correct
  // for ASCII alone, so the two UTF-8 bytes of the umlaut come out as two units and have to be
  // replaced by one below.
  std::string l_sUtf16 = "\xFF\xFE";
  for (char l_ch : Join("\r\n")) {
    l_sUtf16 += l_ch;
    l_sUtf16 += '\0';
  }
  // The UTF-8 "ä" written as UTF-16 units.
  const std::string l_sUmlaut16 = std::string("\xC3\0\xA4\0", 4);
  const size_t l_nAt = l_sUtf16.find(l_sUmlaut16);
  ASSERT_NE(std::string::npos, l_nAt);
  // The explicit length 2 keeps the zero byte, at which a plain C string would end. Four bytes
  // shrink to two here.
  l_sUtf16.replace(l_nAt, 4, std::string("\xE4\0", 2));
  // In the Latin-1 file, substr(4) cuts off the UTF-8 heading (one letter, two umlaut bytes and
  // the line end), and a heading with the single byte E4 takes its place.
  const std::pair<const char*, std::string> l_aFiles[] = {{"lf.inv", Join("\n")},
                                                          {"crlf.inv", Join("\r\n")},
                                                          {"cr.inv", Join("\r")},
                                                          {"bom8.inv", "\xEF\xBB\xBF" + Join("\n")},
                                                          {"latin1.inv", "h\xE4\n" + Join("\n").substr(4)},
                                                          {"bom16.inv", l_sUtf16}};
  for (const auto& l_rFile : l_aFiles) {
    SCOPED_TRACE(l_rFile.first);
    korvel_test::WriteFile(l_cDir.file(l_rFile.first), l_rFile.second);
    wxString l_sText;
    ASSERT_TRUE(Gen::ReadFileText(wxString::FromUTF8(l_cDir.file(l_rFile.first)), &l_sText));
    // Starting directly with the heading also proves that no byte order mark is left at the front
    // of the text.
    EXPECT_TRUE(l_sText.StartsWith(wxString::FromUTF8("h\xC3\xA4"))) << l_sText;
    Gen l_cGenerator(nullptr);
    EXPECT_EQ(Gen::READ_OK, l_cGenerator.ReadSubnets(l_sText));
    EXPECT_EQ("3.t1=[1] 4.t2=[1,2] ", Dump(l_cGenerator.GetTransitionSubnets()));
    EXPECT_EQ(wxT("2"), l_cGenerator.GetSubnetCount());
  }
  // A missing file and an empty name both come back as false, so callers can tell them from a file
  // that is merely empty.
  wxString l_sText;
  EXPECT_FALSE(Gen::ReadFileText(wxString::FromUTF8(l_cDir.file("missing.inv")), &l_sText));
  EXPECT_FALSE(Gen::ReadFileText(wxEmptyString, &l_sText));
}

TEST(MasterNetFile, ArcWeightIsTheNumberBeforeTheLastBackquote) {
  // Without a backquote the weight is 1, even for a bare "2". In "1`a++2`b" the text before the
  // last backquote is "1`a++2", which is no number, so it falls back to 1 as well. Zero and
  // negative numbers pass unchanged.
  const std::pair<const char*, long> l_aCases[] = {{"3`a", 3},   {"1`a", 1},       {"a++b", 1}, {"2", 1},
                                                   {"0`a", 0},   {"-2`a", -2},     {"1`a++2`b", 1},
                                                   {"12`x", 12}, {"x`a", 1},       {"", 1}};
  for (const auto& l_rCase : l_aCases) EXPECT_EQ(l_rCase.second, Gen::ArcWeight(l_rCase.first)) << l_rCase.first;
}

namespace {

const wxChar* const kDeclarations =
    wxT("colorset: C | enum | a,b\n")
    wxT("colorset: D | int | 1-4\n")
    wxT("variable: y | C\n");

// Three places, three transitions, two T-invariants: t1 in subnet 1, t2 in subnets 1 and 2,
// t3 in none. p1 (marked) feeds t1 with 3`a and t3 with 2`b; p2 (unmarked) feeds t2 with 2;
// p3 (marked) feeds t2 with a.
class MasterNet : public ::testing::Test {
 protected:
  void SetUp() override {
    // Dialogs recorded by earlier tests are discarded here; otherwise the checks for none or
    // exactly one dialog would count them.
    korvel_test::TakeShownDialogs();
    m_pcP1 = m_cNet.Place(wxT("p1"), wxT("C"), {{wxT("all()"), wxT("2")}});
    m_pcP2 = m_cNet.Place(wxT("p2"), wxT("C"), {{wxT("all()"), wxT("0")}});
    m_pcP3 = m_cNet.Place(wxT("p3"), wxT("C"), {{wxT("a"), wxT("1")}});
    m_pcT1 = m_cNet.Transition(wxT("t1"), wxT("y=a"));
    m_pcT2 = m_cNet.Transition(wxT("t2"), wxT(""));
    m_pcT3 = m_cNet.Transition(wxT("t3"), wxT("y<>b"));
    // The order is relied on: the expected inscriptions are listed in it, and index 0 (p1 to t1,
    // weight 3) serves as the sample arc in other tests.
    m_vArcs = {m_cNet.Arc(m_pcP1, m_pcT1, wxT("3`a")), m_cNet.Arc(m_pcT1, m_pcP2, wxT("a++b")),
               m_cNet.Arc(m_pcP2, m_pcT2, wxT("2")),   m_cNet.Arc(m_pcP3, m_pcT2, wxT("a")),
               m_cNet.Arc(m_pcT2, m_pcP1, wxT("1`a")), m_cNet.Arc(m_pcP1, m_pcT3, wxT("2`b")),
               m_cNet.Arc(m_pcT3, m_pcP3, wxT("b"))};
  }

  // The invariants in the node-set writer's layout: t1 and t2 in subnet 1, t2 in subnet 2.
  std::string InvariantText() {
    // The keys come from the generator itself, so the text matches the net whatever numbers its
    // nodes have.
    return "transition invariants =\n\n\t1 |\t" + Key(m_pcT1) + "\t\t\t:\t1,\n\t  |\t" + Key(m_pcT2) +
           "\t\t\t:\t1\n\n\t2 |\t" + Key(m_pcT2) + "\t\t\t:\t1\n\n";
  }
  std::string File(const std::string& p_sName, const std::string& p_sText) {
    korvel_test::WriteFile(m_cDir.file(p_sName), p_sText);
    return m_cDir.file(p_sName);
  }
  // A generator on the net with the file and the dialog's default names.
  bool Run(const std::string& p_sPath, Gen* p_pcGenerator = nullptr) {
    // The local generator serves callers that need only the result. Passing one in lets a test ask
    // it afterwards, for instance with HasChanged().
    Gen l_cGenerator(Graph());
    Gen* l_pcGenerator = p_pcGenerator ? p_pcGenerator : &l_cGenerator;
    l_pcGenerator->SetSettings(wxString::FromUTF8(p_sPath), wxT("CS"), wxT("x"));
    return l_pcGenerator->GenerateFromFile();
  }
  static std::string Key(KR_DS_Node* p_pcTransition) { return Gen::TransitionKey(p_pcTransition).utf8_string(); }
  KR_DS_Graph* Graph() { return m_cNet.Graph(); }
  // Joins each row's cells with "|". A missing table yields the single row "no table", so it
  // cannot be mistaken for a table without rows, which yields an empty list.
  static std::vector<std::string> Rows(KR_DS_ColListAttribute* p_pcTable) {
    std::vector<std::string> l_v;
    if (!p_pcTable) return {"no table"};
    for (unsigned r = 0; r < p_pcTable->GetRowCount(); ++r) {
      std::string l_s;
      for (unsigned c = 0; c < p_pcTable->GetColCount(); ++c) l_s += (c ? "|" : "") + p_pcTable->GetCell(r, c).utf8_string();
      l_v.push_back(l_s);
    }
    return l_v;
  }
  // The cast gives null for an attribute of another kind, which then also reads as "no table".
  static std::vector<std::string> Rows(KR_Data* p_pcElement, const wxString& p_sTable) {
    return Rows(dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sTable)));
  }
  // Reads the first element of the metadata class. The class must exist and hold at least one
  // element, as front() needs a non-empty list.
  std::vector<std::string> Declarations(const wxString& p_sClass, const wxString& p_sTable) {
    return Rows(Graph()->GetMetadataclass(p_sClass)->GetElements()->front(), p_sTable);
  }
  // Reads the first row's second cell, where guard and inscription tables keep their text. The
  // table must have a row.
  static wxString Cell(KR_Data* p_pcElement, const wxString& p_sTable) {
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sTable));
    return l_pcTable ? l_pcTable->GetCell(0, 1) : wxT("no table");
  }
  static wxString Value(KR_Data* p_pcElement, const wxString& p_sAttribute) {
    return p_pcElement->GetAttribute(p_sAttribute)->GetValueString();
  }
  // Looks at the brush set on the node's first graphic itself. A node without a brush of its own
  // counts as not red.
  static bool IsRed(KR_DS_Node* p_pcNode) {
    const wxBrush* l_pcBrush = p_pcNode->GetGraphics()->front()->GetOwnBrush();
    return l_pcBrush && l_pcBrush->GetColour() == wxColour(255, 0, 0);
  }
  std::vector<std::string> Guards() {
    return {Cell(m_pcT1, wxT("GuardList")).utf8_string(), Cell(m_pcT2, wxT("GuardList")).utf8_string(),
            Cell(m_pcT3, wxT("GuardList")).utf8_string()};
  }

  // Net class for the graph read back from disk. That graph is local to its test and so is gone
  // before this member is destroyed.
  KR_DS_ColPT m_cNetclass;
  ds_test::ColNet m_cNet{new KR_DS_ColPT, kDeclarations};
  KR_DS_Node *m_pcP1 = nullptr, *m_pcP2 = nullptr, *m_pcP3 = nullptr;
  KR_DS_Node *m_pcT1 = nullptr, *m_pcT2 = nullptr, *m_pcT3 = nullptr;
  std::vector<KR_DS_Edge*> m_vArcs;
  korvel_test::TempDir m_cDir;
};

}  // namespace

TEST_F(MasterNet, TwoInvariantsGiveDeclarationsGuardsMarkingsAndInscriptions) {
  Gen l_cGenerator(Graph());
  ASSERT_TRUE(Run(File("net.inv", InvariantText()), &l_cGenerator));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());

  // The whole table is compared, so the old sets are shown to be gone and not merely joined by CS.
  // Two invariants give the range 1-2.
  EXPECT_EQ((std::vector<std::string>{"CS|int|1-2||"}), Declarations(wxT("Basic Colorset Class"), wxT("ColorsetList")));
  EXPECT_EQ((std::vector<std::string>{"x|CS|"}), Declarations(wxT("Variable Class"), wxT("VariableList")));
  // The guard is one "x=label" per subnet holding the transition, joined by "|"; t3 is in none and
  // its former guard is emptied.
  EXPECT_EQ((std::vector<std::string>{"x=1", "x=1|x=2", ""}), Guards());
  std::vector<std::string> l_vInscriptions;
  for (KR_DS_Edge* l_pcArc : m_vArcs) l_vInscriptions.push_back(Cell(l_pcArc, wxT("ExpressionList")).utf8_string());
  // Each inscription keeps its weight and nothing else: "3`a" becomes "3`x", while "a++b", "2" and
  // "1`a" all weigh 1 and become a plain "x".
  EXPECT_EQ((std::vector<std::string>{"3`x", "x", "x", "x", "x", "2`x", "x"}), l_vInscriptions);
  // One main row per subnet: the subnet's colour and the weight with which the place feeds it.
  EXPECT_EQ((std::vector<std::string>{"1|3"}), Rows(m_pcP1, wxT("MarkingList")));
  EXPECT_EQ((std::vector<std::string>{}), Rows(m_pcP2, wxT("MarkingList")));
  EXPECT_EQ((std::vector<std::string>{"1|1", "2|1"}), Rows(m_pcP3, wxT("MarkingList")));
  for (KR_DS_Node* l_pcPlace : {m_pcP1, m_pcP2, m_pcP3}) EXPECT_EQ(wxT("CS"), Value(l_pcPlace, wxT("Colorset")));
  // The totals are the sums of the rows. p1 gets 3 from t1 in subnet 1, and its arc to t3 adds
  // nothing because t3 is in no subnet. p3 feeds t2 with 1 in both subnets, giving 2. p2 was
  // unmarked and stays at 0.
  EXPECT_EQ((std::vector<wxString>{wxT("3"), wxT("0"), wxT("2")}),
            (std::vector<wxString>{Value(m_pcP1, wxT("Marking")), Value(m_pcP2, wxT("Marking")),
                                   Value(m_pcP3, wxT("Marking"))}));
  // t3 is in no invariant: red, and generated all the same.
  EXPECT_FALSE(IsRed(m_pcT1));
  EXPECT_TRUE(IsRed(m_pcT3));

  // The master net passes the whole-net check, and its markings evaluate to the totals.
  {
    KR_CPN_SyntaxChecking l_cCheck;
    l_cCheck.SetGraph(Graph());
    ASSERT_TRUE(l_cCheck.Initialize());
    EXPECT_TRUE(l_cCheck.SyntaxChecking());
    // Recomputes the totals from the marking tables, so the two checks that follow show that the
    // values the generator wrote agree with its rows.
    l_cCheck.UpdateNetMarking();
    EXPECT_EQ(wxT("3"), Value(m_pcP1, wxT("Marking")));
    EXPECT_EQ(wxT("2"), Value(m_pcP3, wxT("Marking")));
  }

  // Saved and opened again, it is the same net.
  KR_XmlWriter l_cWriter;
  ASSERT_TRUE(l_cWriter.Write(Graph(), wxString::FromUTF8(m_cDir.file("master.colpn"))));
  KR_DS_Graph l_cReopened(&m_cNetclass);
  KR_XmlReader l_cReader;
  ASSERT_TRUE(l_cReader.Read(&l_cReopened, wxString::FromUTF8(m_cDir.file("master.colpn"))));
  KR_XmlWriter l_cAgain;
  ASSERT_TRUE(l_cAgain.Write(&l_cReopened, wxString::FromUTF8(m_cDir.file("again.colpn"))));
  // Equal bytes show that reading and writing back lose nothing the first file held. What the
  // first save itself might have dropped would go unseen, hence the guards and the syntax check on
  // the reopened net.
  EXPECT_EQ(korvel_test::ReadFile(m_cDir.file("master.colpn")), korvel_test::ReadFile(m_cDir.file("again.colpn")));
  // Collected by name, so the comparison does not depend on the order in which the reader creates
  // the transitions.
  std::map<std::string, std::string> l_mGuards;
  for (KR_DS_Node* l_pcTransition : *l_cReopened.GetNodeclass(wxT("Transition"))->GetElements())
    l_mGuards[Value(l_pcTransition, wxT("Name")).utf8_string()] = Cell(l_pcTransition, wxT("GuardList")).utf8_string();
  EXPECT_EQ((std::map<std::string, std::string>{{"t1", "x=1"}, {"t2", "x=1|x=2"}, {"t3", ""}}), l_mGuards);
  KR_CPN_SyntaxChecking l_cCheck;
  l_cCheck.SetGraph(&l_cReopened);
  ASSERT_TRUE(l_cCheck.Initialize());
  EXPECT_TRUE(l_cCheck.SyntaxChecking());
}

// The generator must accept its own output as input: "3`x" still weighs 3, and marked places are
// still marked.
TEST_F(MasterNet, ASecondRunGivesTheSameNet) {
  const std::string l_sPath = File("net.inv", InvariantText());
  ASSERT_TRUE(Run(l_sPath));
  const auto l_vMarkings = Rows(m_pcP3, wxT("MarkingList"));
  const auto l_vGuards = Guards();
  const wxString l_sFirst = Cell(m_vArcs[0], wxT("ExpressionList"));
  ASSERT_TRUE(Run(l_sPath));
  EXPECT_EQ(l_vMarkings, Rows(m_pcP3, wxT("MarkingList")));
  // The marking table is rewritten, not widened: a second run must not add another marking column.
  EXPECT_EQ(2u, ds_test::ColNet::Table(m_pcP3, wxT("MarkingList"))->GetColCount());
  EXPECT_EQ(l_vGuards, Guards());
  EXPECT_EQ(l_sFirst, Cell(m_vArcs[0], wxT("ExpressionList")));
}

TEST_F(MasterNet, RefusedFilesLeaveTheDeclarationsAndTellWhy) {
  struct Case {
    const char* m_pchName;
    std::string m_sText;  // empty name: no file at all
    const char* m_pchMessage;
    bool m_bRed;  // uncovered transitions turned red
  };
  // The first four cases are refused before the coverage check, so nothing turns red. The last one
  // is well formed, but its key 99.t2 matches no transition. That leaves t2 uncovered and coloured
  // although the run is refused.
  const Case l_aCases[] = {
      {"", "", "Failed to open a file specifying subnets", false},
      {"empty.inv", "\n\n", "Illegal file. Please reinput.", false},
      {"header.inv", "transition invariants =\n",
       "The net is not covered by any T-invariant, or the file contains no T-invariant.", false},
      {"end.inv", InvariantText() + "end\n", "Illegal T-invariant file. Please reinput.", false},
      {"wrongkey.inv", "h\n1 | " + Key(m_pcT1) + " : 1\n  | 99.t2 : 1\n", "Illegal T-invariant file. Please reinput.",
       true},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchMessage);
    korvel_test::LogCapture l_cLog;
    // The empty name stands for a path in the temporary directory that is never written. The log
    // check at the end expects this very path.
    const std::string l_sPath =
        *l_rCase.m_pchName ? File(l_rCase.m_pchName, l_rCase.m_sText) : m_cDir.file("missing.inv");
    Gen l_cGenerator(Graph());
    EXPECT_FALSE(Run(l_sPath, &l_cGenerator));
    const auto l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ("Generate a master net", l_vShown[0].title);
    EXPECT_EQ(l_rCase.m_pchMessage, l_vShown[0].message);
    EXPECT_EQ((std::vector<std::string>{"Dot|dot|dot||", "C|enum|a,b||", "D|int|1-4||"}),
              Declarations(wxT("Basic Colorset Class"), wxT("ColorsetList")));
    EXPECT_EQ((std::vector<std::string>{"y=a", "", "y<>b"}), Guards());
    // Colouring alone already counts as a change of the net, even though declarations and guards
    // stay as they were.
    EXPECT_EQ(l_rCase.m_bRed, l_cGenerator.HasChanged());
    EXPECT_EQ(l_rCase.m_bRed, IsRed(m_pcT2));
    EXPECT_FALSE(IsRed(m_pcT1));
    size_t l_nErrors = 0;
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
      if (l_rLine.level == wxLOG_Error) ++l_nErrors;
    // A refused run logs its one reason, never the fixed rate listing.
    EXPECT_EQ(0u, l_nErrors);
    if (!*l_rCase.m_pchName) {
      ASSERT_EQ(1u, l_cLog.Lines().size());
      EXPECT_EQ("Failed to open a file specifying subnets: " + l_sPath, l_cLog.Lines()[0].text);
    }
  }
}

// The colour set table is still present here, so finding it untouched shows that Generate() gives
// up before its first write instead of leaving a half-converted net.
TEST_F(MasterNet, ANetWithoutVariableTableIsLeftWhole) {
  KR_DS_Metadata* l_pcVariables = Graph()->GetMetadataclass(wxT("Variable Class"))->GetElements()->front();
  // RemoveAttribute only detaches the table and hands it back, so it is deleted here.
  delete l_pcVariables->RemoveAttribute(l_pcVariables->GetAttribute(wxT("VariableList")));
  Gen l_cGenerator(Graph());
  ASSERT_EQ(Gen::READ_OK, l_cGenerator.ReadSubnets(wxString::FromUTF8(InvariantText())));
  EXPECT_FALSE(l_cGenerator.Generate());
  EXPECT_FALSE(l_cGenerator.HasChanged());
  EXPECT_EQ((std::vector<std::string>{"Dot|dot|dot||", "C|enum|a,b||", "D|int|1-4||"}),
            Declarations(wxT("Basic Colorset Class"), wxT("ColorsetList")));
  EXPECT_EQ((std::vector<std::string>{"y=a", "", "y<>b"}), Guards());
  EXPECT_EQ(wxT("3`a"), Cell(m_vArcs[0], wxT("ExpressionList")));
}

// The node-set browser's file of the same invariants, names and comments after its "@".
TEST_F(MasterNet, TheNodeSetWritersFileIsRead) {
  KR_DS_NodeVectorSystem l_cSystem(Graph());
  KR_VectorReader l_cReader(Graph());
  ASSERT_TRUE(l_cReader.Read(&l_cSystem, wxString::FromUTF8(File("in.inv", InvariantText()))))
      << l_cReader.GetLastError();
  KR_VectorWriter l_cWriter;
  ASSERT_TRUE(l_cWriter.Write(&l_cSystem, wxString::FromUTF8(m_cDir.file("written.inv"))));
  const std::string l_sWritten = korvel_test::ReadFile(m_cDir.file("written.inv"));
  // Makes sure the written file really has the part after "@". Without it, the run below would
  // pass without testing that reading stops there.
  ASSERT_NE(std::string::npos, l_sWritten.find("\n@\n")) << l_sWritten;
  ASSERT_TRUE(Run(m_cDir.file("written.inv"))) << l_sWritten;
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  // The same guards as from the hand-written text, so the detour through reader and writer changes
  // nothing for the generator.
  EXPECT_EQ((std::vector<std::string>{"x=1", "x=1|x=2", ""}), Guards());
}
