// The table-driven tokenizer and parser of the SMART export: tokens with their kinds, texts and
// places, the parser's error texts, the printer's spacing, the tree helpers, and a deeply
// nested query that is translated within the step budget or refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/smart/KR_CTL_SMART.h"
#include "export/smart/KR_ExportSMART.h"
#include "export/smart/KR_IL_SMART.h"
#include "export/smart/KR_Parser.h"

namespace {

typedef std::vector<std::string> Strings;

// "kind|text|place" per token, the place being the last node of its child chain.
Strings Dump(TreeNode* p_pcList) {
  Strings l_vTokens;
  for (TreeNode* l_pcToken = p_pcList; l_pcToken; l_pcToken = l_pcToken->m_pcNext) {
    TreeNode* l_pcLast = l_pcToken;
    while (l_pcLast->m_pcChild) l_pcLast = l_pcLast->m_pcChild;
    l_vTokens.push_back((l_pcToken->m_sTokentype + wxT("|") + l_pcToken->m_sTokendata + wxT("|") + l_pcLast->m_sTokendata)
                            .utf8_string());
  }
  return l_vTokens;
}

wxArrayString Rules(std::initializer_list<const wxChar*> p_lRules) {
  wxArrayString l_asRules;
  for (const wxChar* l_pchRule : p_lRules) l_asRules.Add(l_pchRule);
  return l_asRules;
}

struct TokenCase {
  const char* m_pchText;
  bool m_bFunctionTable;  // the rate table instead of the query table
  Strings m_vTokens;
};

TEST(SmartTokenizer, CutsTheLongestMatchOfTheFirstRuleAndTellsWhereItStopped) {
  const TokenCase l_aCases[] = {
      {"<", false, {"Token_L|<|line: 1position: 0"}},
      {"<=", false, {"Token_LE|<=|line: 1position: 0"}},
      {"<-", false, {"Token_Implies_by|<-|line: 1position: 0"}},
      {"<= ", false, {"Token_LE|<=|line: 1position: 0", "Token_Trenner| |line: 1position: 2"}},
      {"&", false, {"Token_AND|&|line: 1position: 0"}},
      {"&&", false, {"Token_AND|&&|line: 1position: 0"}},
      {"= 1", false, {"Token_error|unknown Token: '= 1'|line:1 position:1"}},
      {"|", false, {"Token_error|unknown Token: '|'|line:1 position:0"}},
      {"Or", false, {"Token_OR|Or|line: 1position: 0"}},
      {"+", false, {"Token_OR|+|line: 1position: 0"}},
      {"[ot", false, {"Token_NOT|[ot|line: 1position: 0"}},
      {"NoT", false, {"Token_NOT|NoT|line: 1position: 0"}},
      {"~", false, {"Token_NOT|~|line: 1position: 0"}},
      {"equv", false, {"Token_IFF|equv|line: 1position: 0"}},
      {"<->", false, {"Token_IFF|<->|line: 1position: 0"}},
      {"iff", false, {"Token_Identifier|iff|line: 1position: 0"}},
      {"AX", false, {"Token_AX|AX|line: 1position: 0"}},
      {"x_2", false, {"Token_Identifier|x_2|line: 1position: 0"}},
      {"2x", false, {"Token_Number|2|line: 1position: 0", "Token_Identifier|x|line: 1position: 1"}},
      {"//abc\n p", false,
       {"Token_Comment|//abc\n|line: 1position: 0", "Token_Trenner| |line: 2position: 0",
        "Token_Identifier|p|line: 2position: 1"}},
      {"p > 0;", false,
       {"Token_Identifier|p|line: 1position: 0", "Token_Trenner| |line: 1position: 1", "Token_G|>|line: 1position: 2",
        "Token_Trenner| |line: 1position: 3", "Token_Number|0|line: 1position: 4",
        "Token_Semikolon|;|line: 1position: 5"}},
      // The error goes in front of the tokens cut before it.
      {"12.", true, {"Token_error|unknown Token: '.'|line:1 position:2", "Token_Number|12|line: 1position: 0"}},
      {"12.5", true, {"Token_Number|12.5|line: 1position: 0"}},
      {"sinus", true, {"Token_Identifier|sinus|line: 1position: 0"}},
      {"MassAction", true, {"Token_FBioMassAction|MassAction|line: 1position: 0"}},
  };
  for (const TokenCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    KR_Parser l_cParser;
    TreeNode* l_pcList = l_cParser.Tokenlist_generate(
        wxString::FromUTF8(l_rCase.m_pchText),
        l_rCase.m_bFunctionTable ? KR_ExportSMART::Get_Function_Tokendef() : KR_CTL_SMART::Get_CTL_Tokendef());
    EXPECT_EQ(l_rCase.m_vTokens, Dump(l_pcList));
    KR_Parser::TreeNode_delete(l_pcList);
  }
}

TEST(SmartTokenizer, ATokenOfSeveralKindsCarriesThemAllAndTheTablesHelpersCutAsTold) {
  KR_Parser l_cParser;
  TreeNode* l_pcList = l_cParser.Tokenlist_generate(wxT("tt x"), KR_CTL_SMART::Get_CTL_Tokendef());
  // "tt" is true and an identifier: both kinds and its place hang below it.
  EXPECT_EQ(3, KR_Parser::Tokenlist_GetCountElementatPos(l_pcList, 1));
  EXPECT_EQ(wxT("Token_Identifier"), KR_Parser::Tokenlist_GetElementatPos(l_pcList, 1, 2)->m_sTokentype);
  EXPECT_EQ(nullptr, KR_Parser::Tokenlist_GetElementatPos(l_pcList, 4, 1));
  EXPECT_EQ(0, KR_Parser::Tokenlist_GetCountElementatPos(l_pcList, 4));
  l_pcList = KR_Parser::Tokenlist_RemoveTokentype(l_pcList, wxT("Token_Trenner"));
  EXPECT_EQ((Strings{"Token_TRUE|tt|line: 1position: 0", "Token_Identifier|x|line: 1position: 3"}), Dump(l_pcList));
  // A copy up to a token ends with that token alone.
  TreeNode* l_pcCopy = KR_Parser::Tokenlist_copy(l_pcList, l_pcList);
  EXPECT_EQ(nullptr, l_pcCopy->m_pcChild);
  EXPECT_EQ(nullptr, l_pcCopy->m_pcNext);
  EXPECT_EQ(1, KR_Parser::GetTreeNode_Count(l_pcCopy, false));
  KR_Parser::TreeNode_delete(l_pcCopy);
  KR_Parser::TreeNode_delete(l_pcList);
  EXPECT_EQ(nullptr, KR_Parser::TreeNode_delete(nullptr));

  const std::pair<const char*, const char*> l_aClasses[] = {{"[]]", "]"}, {"[[]", "["}, {"[[nN]", "[nN"}, {"x", ""}};
  for (const auto& l_rClass : l_aClasses) {
    wxString l_sDefinition = wxString::FromUTF8(l_rClass.first);
    EXPECT_EQ(wxString::FromUTF8(l_rClass.second), KR_Parser::Tokendefbereich(l_sDefinition)) << l_rClass.first;
  }
  EXPECT_EQ(1, KR_Parser::CheckToken(wxT("12.5"), wxT("[0123456789]+[.][0123456789]+")));
  EXPECT_EQ(0, KR_Parser::CheckToken(wxT("12."), wxT("[0123456789]+[.][0123456789]+")));
  EXPECT_EQ(0, KR_Parser::CheckToken(wxT("t"), wxT("[t][t]")));
  EXPECT_EQ(-1, KR_Parser::CheckToken(wxT("//a\nb"), wxT("[/][/]-[\n]")));
  EXPECT_EQ((Strings{"a", "", "b"}), [] {
    Strings l_v;
    for (const wxString& l_s : KR_Parser::SplitwxString(wxT("a||b"), wxT("|"))) l_v.push_back(l_s.utf8_string());
    return l_v;
  }());
  EXPECT_EQ(2u, KR_Parser::SplitwxString(wxT("a|b|"), wxT("|")).size());
}

struct ParseCase {
  wxArrayString m_asGrammar;
  const char* m_pchTokens;
  bool m_bOk;
  const char* m_pchError;
};

TEST(SmartParser, RecordsTheFirstErrorAtTheFurthestToken) {
  const wxArrayString l_asTokens = Rules({wxT("Token_A|[a]"), wxT("Token_B|[b]"), wxT("Token_C|[c]"), wxT("Token_Trenner|[ ]")});
  const ParseCase l_aCases[] = {
      {Rules({wxT("start|Token_A Token_B")}), "a c", false, "Parser error 1 \n wrong Token:'c' \n at line: 1position: 2"},
      {Rules({wxT("start|Token_A X"), wxT("X|Token_B")}), "a c", false,
       "Parser error 2 \n no longer convertible at:'c' \n at line: 1position: 2"},
      {Rules({wxT("start|Token_A Token_A")}), "a", false, "Parser error 3 \n sufficient Token after:'a' \n at line: 1position: 0"},
      {Rules({wxT("start|X Token_C"), wxT("X|Token_A Token_B")}), "a b", false, "Parser error 4 \n more Token needed"},
      {Rules({wxT("start|Token_A")}), "", false, "Parser error 5 \n more Token needed"},
      {Rules({wxT("start|Token_A")}), "a a", false, " no Token leftover"},
      {Rules({wxT("start|missing")}), "a", false, "no correct rule found, to come from 'missing' to 'a'"},
      // Ordered choice: the first alternative that fits is kept.
      {Rules({wxT("start|Token_A Token_B|Token_A")}), "a", true, ""},
  };
  for (const ParseCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchTokens);
    KR_Parser l_cParser;
    TreeNode* l_pcTokens = l_cParser.Tokenlist_generate(wxString::FromUTF8(l_rCase.m_pchTokens), l_asTokens);
    l_pcTokens = KR_Parser::Tokenlist_RemoveTokentype(l_pcTokens, wxT("Token_Trenner"));
    TreeNode* l_pcRoot = KR_Parser::GetnewTreeNode();
    l_pcRoot->m_sTokentype = wxT("start");
    long l_nPosition = 1;
    EXPECT_EQ(l_rCase.m_bOk, l_cParser.Parse(l_pcRoot, l_pcRoot, l_rCase.m_asGrammar, l_pcTokens, l_nPosition));
    if (!l_rCase.m_bOk) {
      EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchError), l_cParser.GetParse_error());
    }
    KR_Parser::TreeNode_delete(l_pcRoot);
    KR_Parser::TreeNode_delete(l_pcTokens);
  }
}

TEST(SmartParser, PrintsTokensJoinedByBlanksButNoneBeforeAnOpeningBracket) {
  KR_Parser l_cParser;
  TreeNode* l_pcList = l_cParser.Tokenlist_generate(wxT("EF (p>0)"), KR_CTL_SMART::Get_CTL_Tokendef());
  l_pcList = KR_Parser::Tokenlist_RemoveTokentype(l_pcList, wxT("Token_Trenner"));
  EXPECT_EQ(wxT("EF( p > 0 )"), KR_Parser::Tokentree_tostring(l_pcList));
  KR_Parser::TreeNode_delete(l_pcList);
  // An empty first terminal still gives its blank; an inner node that prints nothing gives none.
  TreeNode* l_pcChain = KR_Parser::Chain({KR_Parser::NewTerminal(wxT("")), KR_Parser::GetnewTreeNode(),
                                          KR_Parser::NewTerminal(wxT("a")), KR_Parser::NewTerminal(wxT("[x]"))});
  EXPECT_EQ(wxT(" a[x]"), KR_Parser::Tokentree_tostring(l_pcChain));
  KR_Parser::Replace_Tokendata(l_pcChain, wxT("Token_SMART"), wxT("b"));
  EXPECT_EQ(wxT("b b b"), KR_Parser::Tokentree_tostring(l_pcChain));
  KR_Parser::TreeNode_delete(l_pcChain);
}

TEST(SmartParser, ADeeplyNestedQueryIsTranslatedAndAnOverlongSearchRefused) {
  KR_CTL_SMART l_cCTL;
  l_cCTL.SetPlacenamelist(wxArrayString(1, wxT("p")));
  const wxString l_sDeep = wxString(wxT('('), 15) + wxT("p > 0 & EF p > 1") + wxString(wxT(')'), 15) + wxT(";");
  ASSERT_EQ(wxString(), l_cCTL.CTL_Check(l_sDeep));
  const wxString l_sInner = l_cCTL.Transform_CTL_SMART_inner(wxT("1"));
  EXPECT_TRUE(l_sInner.Contains(wxT("intersection( potential( tk(p) > 0 ) , EF( potential( tk(p) > 1 ) ) )"))) << l_sInner;
  EXPECT_EQ(l_sInner.Freq(wxT('(')), l_sInner.Freq(wxT(')')));
  // A search that would run too long ends with its own message.
  l_cCTL.GetParser()->SetStepBudget(50);
  EXPECT_EQ(wxT("formula too deeply nested"), l_cCTL.CTL_Check(l_sDeep));
  EXPECT_LE(l_cCTL.GetParser()->GetStepsTaken(), 51);
}

// Brackets opened again and again and never closed, each with a comparison, after the comment
// of a query file: every open bracket may start any of the formula's forms, so the search
// grows with the square of the depth and copies ever larger remembered derivations.
TEST(SmartParser, AHostileQueryEndsWithinTheBudgetWithItsError) {
  wxString l_sHostile = wxString::FromUTF8("// for& (q =\x01\n");
  for (int i = 0; i < 400; ++i) l_sHostile += wxT("(q == 1 ");
  l_sHostile += wxT(";");
  KR_CTL_SMART l_cCTL;
  l_cCTL.SetPlacenamelist(wxArrayString(1, wxT("q")));
  EXPECT_EQ(wxT("formula too deeply nested"), l_cCTL.CTL_Check(l_sHostile));
  // A copied derivation counts as work: the budget ends the search at most one copy late.
  const int64_t l_nBound = KR_Parser::kDefaultStepBudget + int64_t(l_sHostile.length());
  EXPECT_LE(l_cCTL.GetParser()->GetStepsTaken(), l_nBound);
  // The fuzzer's own finding is refused at once by the tokenizer, without a parse.
  const char l_achFound[] = "// for& (q =\x01\n | !(p1(q =))\n";
  EXPECT_TRUE(l_cCTL.CTL_Check(wxString::FromUTF8(l_achFound)).StartsWith(wxT("Token_error")));
  // As deep a query written well still passes under the same budget and is translated.
  const wxString l_sDeep = wxString(wxT('('), 100) + wxT("q == 1") + wxString(wxT(')'), 100) + wxT(";");
  ASSERT_EQ(wxString(), l_cCTL.CTL_Check(l_sDeep));
  EXPECT_TRUE(l_cCTL.Transform_CTL_SMART_inner(wxT("1")).Contains(wxT("potential( tk(q) == 1 )")));
}

}  // namespace
