// Every grammar a user's text reaches bounds how deep the text may nest: the deepest text it
// takes is read, with the walks that follow it (copying, printing, freeing), within a third of
// the stack the program's threads have, under the address sanitizer too, whose frames are
// several times larger; the next deeper one is refused with the reason. The texts are the worst
// shapes of each language: brackets inside one another, and long chains of one operator, whose
// trees are as deep as the chain is long. Where the user types or loads these texts, the
// refusal's box is tested beside the command (state properties in the stochastic simulation
// dialog, continuous rates in the SBML export, coloured inscriptions, CTL queries, native and
// interaction files).
#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/regex.h>
#include <wx/xml/xml.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "DialogAnswers.h"
#include "StackUse.h"
#include "TestPaths.h"
#include "export/smart/KR_CTL_SMART.h"
#include "export/smart/KR_IL_SMART.h"
#include "export/smart/KR_Parser.h"
#include "kr_core/KR_XmlReaderParser.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/formulas/KR_DS_ApGrammar.h"
#include "kr_ds/formulas/KR_DS_ContinuousGrammar.h"
#include "kr_ds/formulas/KR_DS_EquationParser.h"
#include "kr_ds/formulas/KR_DS_FormulaDepth.h"
#include "krsim/engine/Expression.h"
#include "zelk/andl/AndlContext.h"
#include "zelk/andl/Reader.h"
#include "zelk/colexpr/ColexprParser.h"
#include "zelk/colexpr/ExpressionBuilder.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/functions/builder/SIMFunctionBuilder.h"
#include "zelk/functions/parser/FunctionParser.h"
#include "zelk/functions/repr/RfdagsUtil.h"
#include "zelk/functions/repr/SimulatorFunction.h"
#include "zelk/misc/Exception.h"
#include "zelk/xml/XmlContext.h"
#include "zelk/xml/XmlParser.h"

namespace {

using korvel_test::Repeated;

std::string Nested(const std::string& p_sOpen, const std::string& p_sInner, const std::string& p_sClose, size_t p_n) {
  return Repeated(p_sOpen, p_n) + p_sInner + Repeated(p_sClose, p_n);
}

// One language and one shape: the text of a depth, how it is read (empty when it was read,
// otherwise the reason given), the deepest depth taken and the words of the refusal beyond it.
struct Grammar {
  const char* m_pchName;
  size_t m_nDeepest;
  std::function<std::string(size_t p_nDepth)> m_fText;
  std::function<std::string(const std::string& p_sText)> m_fRead;
  const char* m_pchRefusal;
};

std::string ReadState(const std::string& p_sText) {
  client::ClearPlaces();
  client::AddPlace("P", 0);
  std::vector<rfdag::RFDAG> l_aTrees;
  client::ParseStop l_cStop;
  if (!client::ParseFormulas(p_sText, l_aTrees, &l_cStop)) return l_cStop.refusal.empty() ? "syntax" : l_cStop.refusal;
  // The walks the evaluators and the dialog make: a copy, the text, and the trees freed.
  std::vector<rfdag::RFDAG> l_aCopies = l_aTrees;
  return l_aCopies.front().toString().empty() ? "no text" : "";
}

std::string ReadContinuous(const std::string& p_sText) {
  clientContinuous::ClearPlaces();
  clientContinuous::AddPlace("P", 0);
  rfdag::RFDAG l_cTree;
  std::ostringstream l_cErrors;
  if (!clientContinuous::ParseExpression(p_sText, l_cTree, l_cErrors)) return l_cErrors.str().empty() ? "syntax" : l_cErrors.str();
  const rfdag::RFDAG l_cCopy = l_cTree;
  return l_cCopy.toString().empty() ? "no text" : "";
}

std::string ReadEquation(const std::string& p_sText) {
  korvel_test::TakeShownDialogs();
  KR_DS_EquationParser l_cParser(nullptr, wxString::FromUTF8(p_sText));
  std::string l_sShown;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) l_sShown += l_rShown.message;
  if (l_cParser.GetParseError()) return l_sShown.empty() ? "syntax" : l_sShown;
  return l_cParser.ToString().empty() || l_cParser.ToTexString(true, true, true).empty() ? "no text" : "";
}

std::string ReadRate(const std::string& p_sText) {
  using namespace zelkmc::functions;
  try {
    FunctionRegistry l_cRegistry;
    SIMFunctionBuilder l_cBuilder(l_cRegistry);
    BisonFunctionParser l_cParser(l_cBuilder);
    std::unique_ptr<Function> l_pcFunction(parseFunctionString(l_cParser, p_sText));
    std::unique_ptr<Function> l_pcCopy(l_pcFunction->copy());
    return l_pcCopy->toString().empty() ? "no text" : "";
  } catch (const zelkmc::functions::ParseException& l_e) {
    return "refused: " + l_e.toBeParsed();
  } catch (const zelkmc::exc::Exc& l_e) {
    return std::string("refused: ") + l_e.what();
  }
}

std::string ReadColourExpression(const std::string& p_sText) {
  try {
    zelkmc::colexpr::col_expr_parser l_cParser;
    const auto l_cTree = l_cParser(p_sText);
    return "";
  } catch (const zelkmc::exc::Exc& l_e) {
    return std::string("refused: ") + l_e.what();
  }
}

std::string ReadInscription(const std::string& p_sText) {
  KR_CPN_Parse_Context l_cContext;
  auto l_pcDriver = make_CPN_Driver(l_cContext);
  if (l_pcDriver->parse_string(p_sText, "input")) return "";
  return l_pcDriver->m_sErrorMessage.utf8_string();
}

std::string ReadQuery(const std::string& p_sText) {
  KR_CTL_SMART l_cCTL;
  l_cCTL.SetPlacenamelist(wxArrayString(1, wxT("p")));
  return l_cCTL.CTL_Check(wxString::FromUTF8(p_sText)).utf8_string();
}

std::string ReadCondition(const std::string& p_sText) {
  KR_IL_SMART l_cIL;
  l_cIL.SetPlacenamelist(wxArrayString(1, wxT("p")));
  return l_cIL.IL_Check(wxString::FromUTF8(p_sText)).utf8_string();
}

std::string ReadSimulatorRate(const std::string& p_sText) {
  krsim::engine::ExprNode l_cRoot;
  std::string l_sError;
  if (!krsim::engine::ParseExpression(p_sText, l_cRoot, l_sError)) return l_sError;
  return krsim::engine::ToText(l_cRoot).empty() ? "no text" : "";
}

std::string ReadPattern(const std::string& p_sText) {
  wxLogNull l_cQuiet;
  wxRegEx l_cPattern;
  if (!l_cPattern.Compile(wxString::FromUTF8(p_sText), wxRE_EXTENDED)) return "refused by the toolkit";
  return l_cPattern.Matches(wxT("a")) ? "" : "no match";
}

std::string ReadNetXml(const std::string& p_sText) {
  wxString l_sReason;
  bool l_bBeyond = false;
  std::unique_ptr<wxXmlNode> l_pcRoot = KR_XmlReaderParser::Parse(p_sText.data(), p_sText.size(), &l_sReason, &l_bBeyond);
  return l_pcRoot ? "" : l_sReason.utf8_string();
}

// The library's readers read files.
std::string ReadFileWith(const std::string& p_sText, const std::string& p_sName,
                         const std::function<void(const std::string&)>& p_fRead) {
  korvel_test::TempDir l_cDir;
  const std::string l_sPath = l_cDir.file(p_sName);
  korvel_test::WriteFile(l_sPath, p_sText);
  try {
    p_fRead(l_sPath);
    return "";
  } catch (const zelkmc::exc::Exc& l_e) {
    return std::string("refused: ") + l_e.what();
  }
}

std::vector<Grammar> Grammars() {
  using kr_formula::MAX_BRACKETS;
  using kr_formula::MAX_OPERATIONS;
  const size_t l_nRate = zelkmc::functions::kMaxTreeDepth;
  const size_t l_nColour = size_t(zelkmc::misc::expression_builder<zelkmc::colexpr::colexpr_node>::kMaxDepth);
  return {
      {"state property, brackets", MAX_BRACKETS, [](size_t n) { return Nested("(", "P > 0", ")", n); }, ReadState,
       "nests more than 100 brackets"},
      // Each term counts its comparison and its joining sign.
      {"state property, a chain", MAX_OPERATIONS, [](size_t n) { return "P" + Repeated("+P", n - 1) + " > 0"; },
       ReadState, "more than 2000 operations inside one another"},
      {"continuous rate, brackets", MAX_BRACKETS, [](size_t n) { return Nested("(", "P", ")", n); }, ReadContinuous,
       "nests more than 100 brackets"},
      {"continuous rate, a chain", MAX_OPERATIONS, [](size_t n) { return "P" + Repeated("+P", n); }, ReadContinuous,
       "more than 2000 operations inside one another"},
      // The parser's calls: three below each term of a sum, four for each bracket.
      {"place equation, a sum", KR_DS_EquationParser::MAX_DEPTH - 3, [](size_t n) { return "P" + Repeated("+P", n - 1); },
       ReadEquation, "the equation is nested too deeply"},
      {"place equation, brackets", KR_DS_EquationParser::MAX_DEPTH / 4 - 1, [](size_t n) { return Nested("(", "P", ")", n); },
       ReadEquation, "the equation is nested too deeply"},
      {"rate function, a chain", l_nRate, [](size_t n) { return "x" + Repeated("+x", n - 1); }, ReadRate,
       "nested deeper than 2000 levels"},
      {"rate function, negations", l_nRate, [](size_t n) { return std::string(n - 1, '-') + "x"; }, ReadRate,
       "nested deeper than 2000 levels"},
      {"colour expression, a chain", l_nColour - 1, [](size_t n) { return "1" + Repeated("+1", n); }, ReadColourExpression,
       "nested too deeply"},
      {"coloured inscription, calls", KR_CPN_MAX_TREE_DEPTH - 1, [](size_t n) { return Nested("f(", "1", ")", n); },
       ReadInscription, "more than 400 operations or calls inside one another"},
      {"coloured inscription, a chain", KR_CPN_MAX_TREE_DEPTH - 1, [](size_t n) { return "1" + Repeated("+1", n); },
       ReadInscription, "more than 400 terms joined in a row"},
      // Brackets are bounded; a chain is ended by the bound of derivations inside one another.
      {"CTL query, brackets", size_t(KR_Parser::kMaxBrackets), [](size_t n) { return Nested("(", "p > 0 & EF p > 1", ")", n) + ";"; }, ReadQuery,
       "formula too deeply nested"},
      {"CTL query, a chain", 198, [](size_t n) { return "p > 0" + Repeated(" & p > 0", n) + ";"; }, ReadQuery,
       "formula too deeply nested"},
      {"interval-logic condition, brackets", size_t(KR_Parser::kMaxBrackets), [](size_t n) { return Nested("(", "p > 0 and p == 1", ")", n); },
       ReadCondition, "formula too deeply nested"},
      {"simulator rate, brackets", 499, [](size_t n) { return Nested("(", "1", ")", n); }, ReadSimulatorRate,
       "nested too deeply"},
      {"simulator rate, signs", 499, [](size_t n) { return std::string(n, '-') + "1"; }, ReadSimulatorRate,
       "nested too deeply"},
      // The toolkit's own bound.
      {"regular expression, groups", 250, [](size_t n) { return Nested("(", "a", ")", n); }, ReadPattern,
       "refused by the toolkit"},
      {"net file, elements", KR_XmlReaderParser::MAX_DEPTH, [](size_t n) { return Nested("<a>", "", "</a>", n); },
       ReadNetXml, "elements are nested more than 2048 deep"},
      // The net's own brace is one of them.
      {"ANDL text, brackets", size_t(zelkmc::andl::detail::kMaxAndlDepth) - 1,
       [](size_t n) { return "pn [n] {\nplaces:\n  p = " + Nested("(", "1", ")", n) + ";\n}\n"; },
       [](const std::string& p_sText) {
         return ReadFileWith(p_sText, "n.andl", [](const std::string& p_sPath) { zelkmc::andl::reader()(p_sPath); });
       },
       "the brackets nest more than 5000 deep"},
      {"XML text (PNML), elements", size_t(zelkmc::xml::detail::kMaxXmlDepth),
       [](size_t n) { return Nested("<e>", "", "</e>", n); },
       [](const std::string& p_sText) {
         return ReadFileWith(p_sText, "n.xml", [](const std::string& p_sPath) { zelkmc::xml::xml_parser().parse(p_sPath); });
       },
       "the elements nest more than 1000 deep"},
  };
}

TEST(FormulaDepth, EveryGrammarTakesItsDeepestTextWithinAThirdOfTheStackAndRefusesDeeper) {
  for (const Grammar& l_rGrammar : Grammars()) {
    SCOPED_TRACE(l_rGrammar.m_pchName);
    const size_t l_nDeepest = l_rGrammar.m_nDeepest;
    std::string l_sRead = "not run";
    const std::string l_sDeepest = l_rGrammar.m_fText(l_nDeepest);
    const size_t l_nUsed = korvel_test::StackUsed([&] { l_sRead = l_rGrammar.m_fRead(l_sDeepest); });
    EXPECT_EQ("", l_sRead);
    EXPECT_GT(l_nUsed, 0u);
    EXPECT_LT(l_nUsed, korvel_test::PROGRAM_STACK / 3) << l_nUsed / l_nDeepest << " bytes a level";
    const std::string l_sRefused = l_rGrammar.m_fRead(l_rGrammar.m_fText(l_nDeepest + 1));
    EXPECT_NE(std::string::npos, l_sRefused.find(l_rGrammar.m_pchRefusal)) << l_sRefused.substr(0, 200);
  }
}

// Far beyond the bounds (ten times as deep) the texts are refused at once, whatever the depth:
// nothing is read into a tree that a walk could not take.
TEST(FormulaDepth, TextsFarBeyondTheBoundsAreRefusedWithoutRunningOutOfStack) {
  for (const Grammar& l_rGrammar : Grammars()) {
    SCOPED_TRACE(l_rGrammar.m_pchName);
    std::string l_sRead;
    const std::string l_sText = l_rGrammar.m_fText(10 * l_rGrammar.m_nDeepest);
    const size_t l_nUsed = korvel_test::StackUsed([&] { l_sRead = l_rGrammar.m_fRead(l_sText); });
    EXPECT_NE(std::string::npos, l_sRead.find(l_rGrammar.m_pchRefusal)) << l_sRead.substr(0, 200);
    EXPECT_LT(l_nUsed, korvel_test::PROGRAM_STACK / 3);
  }
}

}  // namespace
