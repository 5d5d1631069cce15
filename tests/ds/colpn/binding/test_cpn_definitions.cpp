// The definition texts of colour sets, functions and names: one row per text with the result
// and the exact reports, the limits on the number of colours and on numbers, and the constants
// taken from the registry or from the net's declaration table.
#include "../CpnFixtures.h"
#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "TestNets.h"
#include "kr_core/KR_UserServices.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"

using cpn_test::Joined;

namespace {

// Feeds definition texts to KR_CPN_ColorProcessing and checks the verdict, the values and the
// exact report texts. In the table tests a Row names its operation, Run calls the matching parser
// method for the set or function S and turns the outcome into text, and Check compares it with the
// row. Parser, recorder and constants are shared by the rows of a test, and reading the reports
// empties the recorder, so a row sees just its own. Other tests call the decomposition helpers
// directly, generate ranges at the limits, or read constants from a net's table when no registry
// is set.
enum Op { INT, STRING, ENUM, INDEX, COMPONENT, PARAMETER, IDENTIFIER, BOOL };

// The texts are borrowed pointers. A row that uses c_str() needs its std::string to outlive the
// row list, which is why the tests declare those strings before the vector.
struct Row {
  Op op;
  const char* text;
  bool ok;
  const char* result;   // colours or values joined by ","; ints end in "|s" or "|n" (successive)
  const char* reports;  // the reports joined by " | "; for IDENTIFIER the message it returns
};

std::string Values(const std::vector<uint32_t>& p_vValues) {
  std::string l_s;
  for (size_t l_n = 0; l_n < p_vValues.size(); ++l_n)
    l_s += (l_n ? "," : "") + std::to_string(p_vValues[l_n]);
  return l_s;
}

// Declares m_cDecl before the parser, so the registry the parser is given is destroyed after it.
class CpnDefinitions : public ::testing::Test {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    // Four constants for the rows: N is a plain 4 and M is negative. C and D both hold 2 but
    // differ in type and set; when S is defined, C is accepted as the value 2 and D is refused
    // with a type error.
    m_cDecl.IntConstant(wxT("N"), 4);
    m_cDecl.IntConstant(wxT("C"), 2, wxT("S"), CPN_ENUM);
    m_cDecl.IntConstant(wxT("D"), 2, wxT("X"), CPN_STRING);
    m_cDecl.IntConstant(wxT("M"), -3);
    m_cParser.SetColorSetClass(&m_cDecl.Registry());
  }
  void TearDown() override { korvel_test::TakeShownDialogs(); }

  // Runs the row's operation on the colour set (or function) "S".
  bool Run(const Row& p_rcRow, std::string* p_psResult, std::string* p_psReports) {
    const wxString l_sText = wxString::FromUTF8(p_rcRow.text);
    const wxString l_sName = wxT("S");
    std::vector<wxString> l_vTexts;
    std::vector<uint32_t> l_vValues;
    bool l_bOk = false;
    // Branches whose method fills a list of texts leave the formatting to the common end. INT and
    // INDEX write their own result, since they return numbers together with a flag or an index
    // name.
    switch (p_rcRow.op) {
      case INT: {
        bool l_bSuccessive = false;
        // The suffix makes the successive flag part of the compared text: 1,3 becomes "1,3|n" and
        // 1-3 becomes "1,2,3|s".
        l_bOk = m_cParser.ProcessingInt(l_sName, l_sText, l_vValues, l_bSuccessive);
        *p_psResult = l_bOk ? Values(l_vValues) + (l_bSuccessive ? "|s" : "|n") : "";
        break;
      }
      case INDEX: {
        wxString l_sIndex;
        l_bOk = m_cParser.ProcessingIndex(l_sName, l_sText, l_sIndex, l_vValues);
        *p_psResult = l_bOk ? l_sIndex.utf8_string() + ":" + Values(l_vValues) : "";
        break;
      }
      case IDENTIFIER: {
        wxString l_sMessage;
        // The message comes back through the argument, not through the recorder, which must stay
        // empty. The early return matters: the common end would overwrite this message with the
        // recorder's empty text.
        l_bOk = m_cParser.ProcessingIdentifier(l_sText, l_sMessage);
        *p_psResult = "";
        *p_psReports = l_sMessage.utf8_string();
        EXPECT_TRUE(m_cRecorder.Take().empty());
        return l_bOk;
      }
      case STRING:
        l_bOk = m_cParser.ProcessingString(l_sName, l_sText, l_vTexts);
        break;
      case ENUM:
        l_bOk = m_cParser.ProcessingEnum(l_sName, l_sText, l_vTexts);
        break;
      case COMPONENT:
        l_bOk = m_cParser.ProcessingComponent(l_sName, l_sText, l_vTexts);
        break;
      case PARAMETER:
        l_bOk = m_cParser.ProcessingParameter(l_sName, l_sText, l_vTexts);
        break;
      case BOOL:
        l_bOk = m_cParser.ProcessingBool(l_sText, l_vTexts);
        break;
    }
    // A refused text gives an empty result here, so whatever the parser left in its output list is
    // not compared.
    if (p_rcRow.op != INT && p_rcRow.op != INDEX) *p_psResult = l_bOk ? Joined(l_vTexts) : "";
    *p_psReports = cpn_test::Reports(m_cRecorder);
    return l_bOk;
  }
  void Check(const std::vector<Row>& p_vRows) {
    for (const Row& l_rcRow : p_vRows) {
      SCOPED_TRACE(l_rcRow.text);
      std::string l_sResult, l_sReports;
      // Run comes first because it fills the two texts compared below. Non-fatal checks let the
      // remaining rows run after a mismatch.
      EXPECT_EQ(Run(l_rcRow, &l_sResult, &l_sReports), l_rcRow.ok);
      EXPECT_EQ(l_sResult, l_rcRow.result);
      EXPECT_EQ(l_sReports, l_rcRow.reports);
    }
  }

  cpn_test::Declarations m_cDecl;
  KR_CPN_ColorProcessing m_cParser;
  KR_CPN_ErrorSink::Recorder m_cRecorder;
};

const char* const TAIL = "when defining the colorset: S";

}  // namespace

// Reversed bounds are swapped, and a chain such as 1-3-6 covers 1 to 6 without a duplicate report.
// A blank ends a name, so "N -6" is the range 4 to 6 while "N-6" is refused; "1 2" is an error and
// not 12. Repeated values are reported but the definition is still accepted.
TEST_F(CpnDefinitions, IntegerDefinitions) {
  const std::string D = "There are duplicate elements in the colorset: S";
  // Begins with the colon because the report puts the definition text in front, and that text is
  // empty in the row using it.
  const std::string F = ": Input format errorwhen defining the colorset: S";
  // In the limit rows, 1-1000000 alone would just fit and the additional 5000000 exceeds the
  // limit. 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, so it must be refused as a
  // number; 2147483647 is the largest signed 32-bit value and is accepted.
  const std::vector<Row> l_vRows = {
      {INT, "", false, "", F.c_str()},
      {INT, "1-5,3", true, "1,2,3,4,5|s", D.c_str()},
      {INT, "1,2,1", true, "1,2|s", D.c_str()},
      {INT, "3,1,2", true, "1,2,3|s", ""},
      {INT, "1,3", true, "1,3|n", ""},
      {INT, "1-3", true, "1,2,3|s", ""},
      {INT, "5-1", true, "1,2,3,4,5|s", ""},
      {INT, "1-3,8", true, "1,2,3,8|n", ""},
      {INT, "1-3-6", true, "1,2,3,4,5,6|s", ""},
      {INT, " 007 ", true, "7|s", ""},
      {INT, "-3", false, "", "-3: Input format errorwhen defining the colorset: S"},
      {INT, "3-", false, "", "3-: Input format errorwhen defining the colorset: S"},
      {INT, "1,,3", false, "", "1,,3: Input format errorwhen defining the colorset: S"},
      {INT, "1 2", false, "", "1 2: Input format errorwhen defining the colorset: S"},
      {INT, "1-N", true, "1,2,3,4|s", ""},
      {INT, "N-6", false, "", "N-6: Invalid symbol: -when defining the colorset: S"},
      {INT, "N -6", true, "4,5,6|s", ""},
      {INT, "Q", false, "", "Q: Constant is not defined: Qwhen defining the colorset: S"},
      {INT, "C", true, "2|s", ""},
      {INT, "D", false, "", "D: Constant type error: Dwhen defining the colorset: S"},
      {INT, "12a", false, "", "12a: Constant is not defined: awhen defining the colorset: S"},
      {INT, "12a5", false, "", "12a5: Invalid symbol: awhen defining the colorset: S"},
      {INT, "1;2", false, "", "1;2: Invalid symbol: ;when defining the colorset: S"},
      // Numbers and ranges beyond the limits are refused before anything is generated.
      {INT, "1-4000000000", false, "",
       "1-4000000000: More than 1000000 colors when defining the colorset: S"},
      {INT, "1-1000000,5000000", false, "",
       "1-1000000,5000000: More than 1000000 colors when defining the colorset: S"},
      {INT, "99999999999", false, "",
       "99999999999: Invalid number: 99999999999 when defining the colorset: S"},
      {INT, "4294967297", false, "",
       "4294967297: Invalid number: 4294967297 when defining the colorset: S"},
      {INT, "2147483647", true, "2147483647|s", ""},
      {INT, "M", false, "", "M: Negative value of the constant: M when defining the colorset: S"},
      {INT, "1-M", false, "",
       "1-M: Negative value of the constant: M when defining the colorset: S"},
  };
  Check(l_vRows);
  // The failures were shown as errors, the repetitions as warnings, with the parser's caption.
  for (const korvel_test::ShownDialog& l_rcShown : korvel_test::TakeShownDialogs())
    EXPECT_EQ(l_rcShown.title, "Syntax checking of Colorset Definition");
}

// Bracket groups are combined with the first group varying slowest: [a,b][1-3] gives a1, a2, a3,
// b1, b2, b3. The colour limit applies to that product, so [1-1000][1-1001] with 1001000
// combinations is refused although either group alone would fit.
TEST_F(CpnDefinitions, StringDefinitions) {
  // Text ranges run through digits, capitals and small letters, so a8-b1 passes a9, aA to aZ and
  // aa to az before b0. "_" may stand in a bound but is not generated, which makes _-_ valid and
  // empty. A chain spans its lowest to its highest bound, and repeated colours are kept without a
  // report, unlike in integer definitions.
  const std::vector<Row> l_vRows = {
      {STRING, "[a,b][1-3]", true, "a1,a2,a3,b1,b2,b3", ""},
      {STRING, "[x][y][z]", true, "xyz", ""},
      {STRING, "[1-2]x", true, "1,2", ""},
      {STRING, "x[1-2]", false, "",
       "x[1-2]: Format error before the first '[' when defining the colorset: S"},
      {STRING, "[a]]", false, "", "[a]]: Lack of '[' when defining the colorset: S"},
      {STRING, "[[a]", false, "", "[[a]: Lack of ']' when defining the colorset: S"},
      {STRING, "[a[b]]", false, "",
       "[a[b]]: Format error before the first ']' when defining the colorset: S"},
      {STRING, "[ ]", false, "",
       "[ ]: It should not be empty between '[' and ']' when defining the colorset: S"},
      {STRING, "a1-a5", true, "a1,a2,a3,a4,a5", ""},
      {STRING, "a8-b1", true,
       "a8,a9,aA,aB,aC,aD,aE,aF,aG,aH,aI,aJ,aK,aL,aM,aN,aO,aP,aQ,aR,aS,aT,aU,aV,aW,aX,aY,aZ,aa,ab,"
       "ac,ad,ae,af,ag,ah,ai,aj,ak,al,am,an,ao,ap,aq,ar,as,at,au,av,aw,ax,ay,az,b0,b1",
       ""},
      {STRING, "x-z", true, "x,y,z", ""},
      {STRING, "z-x", true, "x,y,z", ""},
      {STRING, "a_-a7", true,
       "a7,a8,a9,aA,aB,aC,aD,aE,aF,aG,aH,aI,aJ,aK,aL,aM,aN,aO,aP,aQ,aR,aS,aT,aU,aV,aW,aX,aY,aZ",
       ""},
      {STRING, "_-_", true, "", ""},
      {STRING, "_8-_6-_7", true, "", ""},
      {STRING, "x,_8-_6-a1", true, "x,a0,a1", ""},
      {STRING, "a-c-e,b-a", true, "a,b,c,d,e,a,b", ""},
      {STRING, "Zz-a0", true, "Zz,a0", ""},
      {STRING, "a1-a10", false, "",
       "The size of a1anda10should be same.when defining the colorset: S"},
      {STRING, "a-c,b", true, "a,b,c,b", ""},
      {STRING, "01-03", true, "1,2,3", ""},
      {STRING, "1-N", true, "1,2,3,4", ""},
      {STRING, "a,b#", false, "", "a,b#: Invalid symbol: #when defining the colorset: S"},
      {STRING, "[a,b#]", false, "", "a,b#: Invalid symbol: #when defining the colorset: S"},
      {STRING, "a,,b", false, "", "Input format errorwhen defining the colorset: S"},
      {STRING, "aaaaaa-zzzzzz", false, "",
       "More than 1000000 colors when defining the colorset: S"},
      {STRING, "1-999999999", false, "", "More than 1000000 colors when defining the colorset: S"},
      {STRING, "1-99999999999", false, "",
       "Invalid number: 99999999999 when defining the colorset: S"},
      {STRING, "[1-1000][1-1001]", false, "",
       "[1-1000][1-1001]: More than 1000000 colors when defining the colorset: S"},
  };
  Check(l_vRows);
}

// The separators differ between the kinds of text. A parameter list splits at blanks as well as
// commas and drops empty items, so "x, y z,,w" gives four names. A component list keeps the empty
// item of "A,,B", and an enumeration refuses it. A Boolean text must hold true and false once
// each, and their order is kept.
TEST_F(CpnDefinitions, EnumerationIndexComponentParameterNameAndBoolTexts) {
  // The lower bound of an index must be written in digits; a constant is accepted as the upper
  // one, so Idx[1-N] works and Idx[N-3] does not.
  const std::string I = "Idx[N-3]: Index should be digital number when defining the colorset: S";
  // Unlike integer definitions, an index does not swap reversed bounds: Idx[5-1] is accepted and
  // has no values.
  const std::vector<Row> l_vRows = {
      {ENUM, "red, green,blue", true, "red,green,blue", ""},
      {ENUM, "red,,blue", false, "", "red,,blue: Input format error when defining the colorset: S"},
      {ENUM, "red,", false, "", "red,: Input format error when defining the colorset: S"},
      {ENUM, "red-blue", false, "", "red-blue: Invalid symbol: - when defining the colorset: S"},
      {ENUM, "  ", false, "", "Enum colors should not be null when defining the colorset: S"},
      {INDEX, "Idx[1-5]", true, "Idx:1,2,3,4,5", ""},
      {INDEX, "Idx [ 1 - 5 ]", true, "Idx:1,2,3,4,5", ""},
      {INDEX, "Idx[5-1]", true, "Idx:", ""},
      {INDEX, "Idx[1-N]", true, "Idx:1,2,3,4", ""},
      {INDEX, "Idx[N-3]", false, "", I.c_str()},
      {INDEX, "Idx[1-Q]", false, "",
       "Idx[1-Q]: Index should be digital number when defining the colorset: S"},
      {INDEX, "Idx[1-D]", false, "", ""},
      {INDEX, "Idx[1-C]", true, "Idx:1,2", ""},
      {INDEX, "Idx[1-M]", false, "",
       "Idx[1-M]: Negative value of the constant: M when defining the colorset: S"},
      {INDEX, "Idx[1-5", false, "", "Idx[1-5: Invalid symbol:  when defining the colorset: S"},
      {INDEX, "Idx(1-5)", false, "", "Idx(1-5): Invalid symbol: ( when defining the colorset: S"},
      {INDEX, "Idx[1,5]", false, "", "Idx[1,5]: Invalid symbol: , when defining the colorset: S"},
      {INDEX, "Idx[1-5]]", false, "",
       "Idx[1-5]]: Input format error when defining the colorset: S"},
      {INDEX, "[1-5]", false, "", "[1-5]: Input format error when defining the colorset: S"},
      {INDEX, " ", false, "", "Index colors should not be empty when defining the colorset: S"},
      {INDEX, "Idx[1-4000000000]", false, "",
       "Idx[1-4000000000]: More than 1000000 colors when defining the colorset: S"},
      {INDEX, "Idx[99999999999-1]", false, "",
       "Idx[99999999999-1]: Invalid number: 99999999999 when defining the colorset: S"},
      {COMPONENT, "A, B ,C", true, "A,B,C", ""},
      {COMPONENT, "A,,B", true, "A,,B", ""},
      {COMPONENT, " \t", false, "",
       "product colors should not be empty when defining the colorset: S"},
      {PARAMETER, "x, y z,,w", true, "x,y,z,w", ""},
      {PARAMETER, "", true, "", ""},
      {PARAMETER, "x;y", false, "", "x;y: Invalid symbol: ;when defining the function: S"},
      {IDENTIFIER, "Place_1", true, "", ""},
      {IDENTIFIER, "_p", true, "", ""},
      {IDENTIFIER, "two words", true, "", ""},
      {IDENTIFIER, "1p", false, "", "Invalid symbol: 1 in the 1p"},
      {IDENTIFIER, "a-b", false, "", "Invalid symbol: - in the a-b"},
      {IDENTIFIER, " \n", false, "", "Identifier should not be Null"},
      {BOOL, "false , true", true, "false,true", ""},
      {BOOL, "true,false", true, "true,false", ""},
      {BOOL, "true", false, "", "Format error:  in Boolean colorset definition:true"},
      {BOOL, "true,true", false, "", "Format error:  in Boolean colorset definition:true,true"},
      {BOOL, "true,false,true", false, "",
       "Format error:  in Boolean colorset definition:true,false,true"},
      {BOOL, "yes, no", false, "", "Format error:  in Boolean colorset definition:yes, no"},
  };
  Check(l_vRows);
  // A refused parameter text leaves the list as it was.
  std::vector<wxString> l_vParameters{wxT("keep")};
  // The name a is valid and comes before the "#", so the untouched list also shows that names read
  // before the error are not appended.
  EXPECT_FALSE(m_cParser.ProcessingParameter(wxT("f"), wxT("a#"), l_vParameters));
  EXPECT_EQ(Joined(l_vParameters), "keep");
}

// Checks the helper steps on their own, with reports that name the integer or string definition
// instead of the colour set S.
TEST_F(CpnDefinitions, TheDecompositionOfIntegerAndStringDefinitions) {
  const std::string I = " in integer colorset definition: ";
  std::vector<wxString> l_vOut;
  KR_CPN_ErrorSink::Recorder& l_rcRecorder = m_cRecorder;
  // Runs one helper on a text and compares verdict, output and report. The lambdas below bring the
  // different output arguments into the shared l_vOut, so a single comparison serves them all.
  const auto l_fCase = [&](const char* p_pchText, bool p_bOk, const char* p_pchResult,
                           const std::string& p_sReport,
                           const std::function<bool(const wxString&)>& p_fRun) {
    SCOPED_TRACE(p_pchText);
    l_vOut.clear();
    EXPECT_EQ(p_fRun(wxString::FromUTF8(p_pchText)), p_bOk);
    // The output is compared after success only, since some of the lambdas fill l_vOut after a
    // refusal too.
    if (p_bOk) { EXPECT_EQ(Joined(l_vOut), p_pchResult); }
    EXPECT_EQ(cpn_test::Reports(l_rcRecorder), p_sReport);
  };
  const auto l_fGroups = [&](const wxString& p_sText) {
    return m_cParser.DecomposeIntegerDef(p_sText, l_vOut);
  };
  const auto l_fComma = [&](const wxString& p_sText) {
    return m_cParser.GetIntegerToken_Comma(p_sText, l_vOut);
  };
  // The low bound comes back as a number and the high one as text, because the high one may name a
  // constant: "1 - N" gives 1 and N, while N-5 is refused.
  const auto l_fDash = [&](const wxString& p_sText) {
    int32_t l_nLow = 0;
    wxString l_sHigh;
    const bool l_bOk = m_cParser.GetIntegerToken_Dash(p_sText, l_nLow, l_sHigh);
    l_vOut = {wxString::Format(wxT("%d"), l_nLow), l_sHigh};
    return l_bOk;
  };
  // Appends the predicate as the last item, in braces added here. The helper returns it without
  // them, so "1-3 {x>1}" becomes 1,2,3,{x>1}, and a text without a predicate would end in {}.
  const auto l_fSubset = [&](const wxString& p_sText) {
    wxString l_sPredicate;
    const bool l_bOk = m_cParser.ProcessingIntegerSubset(p_sText, l_vOut, l_sPredicate);
    l_vOut.push_back(wxT("{") + l_sPredicate + wxT("}"));
    return l_bOk;
  };
  const auto l_fWords = [&](const wxString& p_sText) {
    return m_cParser.GetTokenforString_Comma(p_sText, l_vOut);
  };
  // Both bounds stay texts, and the blanks around the dash are removed.
  const auto l_fStringDash = [&](const wxString& p_sText) {
    wxString l_sLow, l_sHigh;
    const bool l_bOk = m_cParser.GetTokenforString_Dash(p_sText, l_sLow, l_sHigh);
    l_vOut = {l_sLow, l_sHigh};
    return l_bOk;
  };
  // A text without brackets is one group. With brackets, each pair gives a group; blanks may stand
  // between the groups, but a comma may not.
  l_fCase("1-5", true, "1-5", "", l_fGroups);
  l_fCase("[1-3] [7]", true, "1-3,7", "", l_fGroups);
  l_fCase("[1-3],[7]", false, "", "Format error before the first '[' " + I + "[1-3],[7]",
          l_fGroups);
  l_fCase("[ ]", false, "", "It should not be empty between '[' and ']' " + I + "[ ]", l_fGroups);
  l_fCase("[1-3", false, "", "Lack of ']' " + I + "[1-3", l_fGroups);
  l_fCase("[1[3]]", false, "", "Format error before the ']' " + I + "[1[3]]", l_fGroups);
  l_fCase("3, 10 ,7", true, "3,10,7", "", l_fComma);
  // The colour limit concerns how many values there are, not how large they are: 1234567 is a
  // single value and passes.
  l_fCase("1234567", true, "1234567", "", l_fComma);
  l_fCase("2a", false, "", "Invalid symbol: a" + I + "2a", l_fComma);
  l_fCase("-1", false, "", "Invalid symbol: -" + I + "-1", l_fComma);
  l_fCase("99999999999", false, "", "Invalid number: 99999999999" + I + "99999999999", l_fComma);
  l_fCase("1 - N", true, "1,N", "", l_fDash);
  l_fCase("N-5", false, "", "Format error:  in integer colorset definition:N-5", l_fDash);
  l_fCase("1-2-3", false, "", "Format error:  in integer colorset definition:1-2-3", l_fDash);
  l_fCase("1-2#", false, "", "Invalid symbol: #" + I + "1-2#", l_fDash);
  l_fCase("#1-2", false, "", "Invalid symbol: # in integer colorset definition:#1-2", l_fDash);
  l_fCase("1-3 {x>1}", true, "1,2,3,{x>1}", "", l_fSubset);
  l_fCase("{x>1}", true, "{x>1}", "", l_fSubset);
  // Reversed bounds are an error in a subset, while ProcessingInt swaps them.
  l_fCase("5-3", false, "", " Format error in integer colorset definition: 5-3", l_fSubset);
  l_fCase("1-3 }x{", false, "", " Format error in integer colorset definition: 1-3 }x{", l_fSubset);
  l_fCase("{a}{b}", false, "", "Lack of '{' " + I + "{a}{b}", l_fSubset);
  l_fCase("1-5000000 {x}", false, "", "More than 1000000 colors" + I + "1-5000000 {x}", l_fSubset);
  l_fCase("a, b c", true, "a,b,c", "", l_fWords);
  l_fCase("a;b", false, "", "Invalid symbol: ; in a;b", l_fWords);
  l_fCase("a1 - a5", true, "a1,a5", "", l_fStringDash);
  l_fCase("a-", false, "", "Format error:  in string colorset definition:a-", l_fStringDash);

  std::vector<wxString> l_vValues;
  std::map<int32_t, wxString> l_mRanges;
  bool l_bSuccessive = true;
  // Single values and ranges are returned separately. The map leads from the low bound to the text
  // of the high one, and N stays a name here although the registry holds it as 4.
  EXPECT_TRUE(m_cParser.ProcessingInteger(wxT("[1,2][3-N]"), l_vValues, l_mRanges, l_bSuccessive));
  EXPECT_EQ(Joined(l_vValues), "1,2");
  EXPECT_EQ(l_mRanges, (std::map<int32_t, wxString>{{3, wxT("N")}}));
  // A blank text counts as success, with the successive flag false.
  EXPECT_TRUE(m_cParser.ProcessingInteger(wxT(" "), l_vValues, l_mRanges, l_bSuccessive));
  EXPECT_FALSE(l_bSuccessive);
  // Their messages carry their own caption.
  for (const korvel_test::ShownDialog& l_rcShown : korvel_test::TakeShownDialogs())
    EXPECT_EQ(l_rcShown.title, "Colorset syntax checking");
}

// Checks that a definition exactly at the colour limit is still accepted, and that the limit for
// text ranges counts the colours between the bounds and not the candidates of that length.
TEST_F(CpnDefinitions, RangesUpToTheLimitAreGeneratedInOrder) {
  std::vector<uint32_t> l_vValues;
  bool l_bSuccessive = false;
  ASSERT_TRUE(
      m_cParser.ProcessingInt(wxT("S"), wxT("2147483647-2146483648"), l_vValues, l_bSuccessive));
  // 2147483647 - 2146483648 + 1 is 1000000, exactly the limit. The bounds are reversed, and the
  // range ends at the largest signed 32-bit value, where a signed counter stepping past the end
  // would overflow.
  EXPECT_EQ(l_vValues.size(), KR_CPN_ColorSet::MAX_COLORS);
  EXPECT_EQ(l_vValues.back(), 2147483647u);
  EXPECT_TRUE(l_bSuccessive);
  // Four characters: 62^4 candidates that the bounds narrow to 62 * 62 * 62 + 1 texts.
  std::vector<wxString> l_vColors;
  // 62^4 is 14776336, far above the limit, but the range holds a000 to azzz, which is 62^3 texts,
  // plus b000: 238329 in total.
  ASSERT_TRUE(m_cParser.ProcessingString(wxT("S"), wxT("a000-b000"), l_vColors));
  ASSERT_EQ(l_vColors.size(), 62u * 62u * 62u + 1u);
  // The last character changes fastest, so a001 follows a000 and the list is sorted as generated.
  EXPECT_TRUE(std::is_sorted(l_vColors.begin(), l_vColors.end()));
  EXPECT_EQ(l_vColors[1], wxT("a001"));
  EXPECT_EQ(l_vColors.back(), wxT("b000"));
  EXPECT_TRUE(m_cRecorder.Take().empty());
}

// The parser is given no registry here, so constant names must be resolved from the ConstantList
// table of the current document's graph, which NetServices supplies.
TEST(CpnDefinitionConstants, WithoutARegistryTheNetsIntConstantsAreRead) {
  korvel_test::TableNetclass l_cNetclass(wxT("Bare Net"));
  KR_DS_Graph l_cGraph(&l_cNetclass);
  // Cells are separated by "|", so commas stay inside a cell, as the checks of column 2 below
  // confirm.
  ASSERT_TRUE(korvel_test::FillDeclarations(&l_cGraph, wxT(R"(
      # the five tables of a small net
      colorset: A | int | 1-N
      compound: P | product | A,A
      variable: x | A
      constant: N | int | 4
      constant: K | double | 2
      constant: N 2 | int | 7
      constant: L | int | 9999999999
      function: int | f | int a, int b | a+b
  )")));
  KR_DS_ColListAttribute* l_pcFunctions =
      korvel_test::DeclarationTable(&l_cGraph, wxT("FunctionList"));
  ASSERT_NE(l_pcFunctions, nullptr);
  EXPECT_EQ(l_pcFunctions->GetCell(0, 2), wxT("int a, int b"));
  EXPECT_EQ(korvel_test::DeclarationTable(&l_cGraph, wxT("StructuredColorsetList"))->GetCell(0, 2),
            wxT("A,A"));
  // The table keeps all four rows, unusable ones included; the selection happens in GetConstant.
  EXPECT_EQ(korvel_test::DeclarationTable(&l_cGraph, wxT("ConstantList"))->GetRowCount(), 4u);

  // Installs itself as the user services for the rest of the test and puts the previous ones back
  // when destroyed. Message boxes are passed on to the services it replaced.
  cpn_test::NetServices l_cServices(&l_cGraph);
  KR_CPN_ColorProcessing l_cParser;
  KR_CPN_VariableMap l_mConstants;
  EXPECT_TRUE(l_cParser.GetConstant(l_mConstants));
  // N and "N 2" remain, the latter under the name N2 without its blank. K is left out because its
  // type is double, and L because 9999999999 does not fit in 32 bits.
  ASSERT_EQ(l_mConstants.size(), 2u);
  EXPECT_EQ(l_mConstants.at(wxT("N")).m_nIntValue, 4);
  EXPECT_EQ(l_mConstants.at(wxT("N2")).m_nIntValue, 7);

  KR_CPN_ErrorSink::Recorder l_cRecorder;
  std::vector<uint32_t> l_vValues;
  bool l_bSuccessive = false;
  EXPECT_TRUE(l_cParser.ProcessingInt(wxT("A"), wxT("1-N"), l_vValues, l_bSuccessive));
  EXPECT_EQ(Values(l_vValues), "1,2,3,4");
  // K was left out while reading the table, so it is reported as not defined, not as a constant of
  // the wrong type.
  EXPECT_FALSE(l_cParser.ProcessingInt(wxT("A"), wxT("1-K"), l_vValues, l_bSuccessive));
  EXPECT_EQ(cpn_test::Reports(l_cRecorder),
            "1-K: Constant is not defined: Kwhen defining the colorset: A");
  korvel_test::TakeShownDialogs();

  // A net without declarations has no constants, and no failure either.
  korvel_test::TableNetclass l_cOther(wxT("Other Net"));
  KR_DS_Graph l_cEmpty(&l_cOther);
  // Stacks on the first services object and remembers it as the previous one. Locals are destroyed
  // in reverse order, so this one restores the first before the first restores its own
  // predecessor; another order would leave a destroyed object installed.
  cpn_test::NetServices l_cEmptyServices(&l_cEmpty);
  // The map still holds N and N2 from above, so without clearing it the check for emptiness would
  // depend on GetConstant removing old entries.
  l_mConstants.clear();
  EXPECT_TRUE(l_cParser.GetConstant(l_mConstants));
  EXPECT_TRUE(l_mConstants.empty());
}
