// The Spirit grammar of atomic propositions. Kept in this file alone: it is slow to compile.
#include "kr_ds/formulas/KR_DS_ApGrammar.h"

#include "kr_ds/formulas/KR_DS_FormulaDepth.h"
#include "kr_ds/formulas/KR_DS_GrammarActions.h"

#include <boost/phoenix/bind/bind_function.hpp>
#include <boost/phoenix/core.hpp>
#include <boost/phoenix/object/construct.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/phoenix/stl/container.hpp>
#include <boost/spirit/include/qi.hpp>
#include <cctype>
#include <iostream>
#include <sstream>

namespace client {

namespace qi = boost::spirit::qi;
namespace phx = boost::phoenix;
using rfdag::RFDAG;
using rfdag::TType;

typedef qi::symbols<char, unsigned> Table;

namespace {

// Static tables, filled once; the order of insertion is that of the keyword lists.
struct Keywords {
  Table numunop, numbinop, add, mul, cmp, logicunop, logicbinop;
  Keywords() {
    numunop.name("symbols");
    numbinop.name("symbols");
    add.name("symbols");
    mul.name("symbols");
    cmp.name("symbols");
    logicunop.name("symbols");
    logicbinop.name("symbols");
    numunop.add("sqr", rfdag::SQR)("sqrt", rfdag::SQRT)("sin", rfdag::SIN)("asin", rfdag::ASIN)(
        "abs", rfdag::ABS)("cos", rfdag::COS)("acos", rfdag::ACOS)("tan", rfdag::TAN)(
        "atan", rfdag::ATAN)("log", rfdag::LOG)("log10", rfdag::LOG10)("ceil", rfdag::CEIL)(
        "floor", rfdag::FLOOR);
    numbinop.add("pow", rfdag::POW);
    add.add("+", rfdag::PLUS)("-", rfdag::MINUS);
    mul.add("*", rfdag::TIMES)("/", rfdag::DIVIDE);
    cmp.add("=", rfdag::EQ)("==", rfdag::EQ)("!=", rfdag::NEQ)("<", rfdag::LT)(">", rfdag::GT)(
        "<=", rfdag::LEQ)(">=", rfdag::GEQ);
    logicunop.add("!", rfdag::NOT);
    logicbinop.add("&", rfdag::AND)("&&", rfdag::AND)("|", rfdag::OR)("||", rfdag::OR)(
        "->", rfdag::IMPLIES)("<-", rfdag::IMPLIEDBY)("<->", rfdag::EQUIV);
  }
};

Keywords& Words() {
  static Keywords s_cWords;
  return s_cWords;
}

Table& Places() {
  static Table s_cPlaces;
  return s_cPlaces;
}

Table& Parameters() {
  static Table s_cParameters;
  return s_cParameters;
}

using kr_formula::Binary;
using kr_formula::Fold;
using kr_formula::Leaf;
using kr_formula::Number;
using kr_formula::Unary;

typedef std::string::const_iterator It;
typedef qi::ascii::space_type Skip;

// Keeps where an expected element was missing and what it was, in the grammar's own words.
void NoteExpected(ParseStop* p_pStop, It p_itFirst, It p_itWhere, const boost::spirit::info& p_rWhat) {
  if (!p_pStop) return;
  std::ostringstream l_os;
  l_os << p_rWhat;
  p_pStop->position = static_cast<size_t>(p_itWhere - p_itFirst);
  p_pStop->expected = l_os.str();
}

struct il_formula_grammar : qi::grammar<It, std::vector<RFDAG>(), Skip> {
  il_formula_grammar(ParseStop* p_pStop, It p_itFirst) : il_formula_grammar::base_type(start, "START") {
    using qi::_1;
    using qi::_2;
    using qi::_3;
    using qi::_4;
    using qi::_a;
    using qi::_b;
    using qi::_val;
    using qi::fail;
    using qi::lit;
    Keywords& w = Words();

    start = formula[phx::push_back(_val, _1)] % lit(';');
    formula = U[_val = _1] >> *(w.logicbinop[_a = _1] > U[phx::bind(&Fold, _val, _a, _1)]);
    U = (w.logicunop[_a = _1] > ap[_val = phx::bind(&Unary, _a, _1)]) | ap[_val = _1];
    ap = (lit('(') > formula[_val = _1] > lit(')')) |
         (expr[_b = _1] >> w.cmp[_a = _1] >> expr[_val = phx::bind(&Binary, _a, _b, _1)]);
    // The "-" that begins an implication arrow is no subtraction.
    expr = term[_val = _1] >>
           *((w.add[_a = _1] - lit("->")) > term[phx::bind(&Fold, _val, _a, _1)]);
    term = factor[_val = _1] >> *(w.mul[_a = _1] > factor[phx::bind(&Fold, _val, _a, _1)]);
    factor = (lit('(') > expr[_val = _1] > lit(')')) |
             (w.numbinop[_a = _1] > lit('(') > expr[_b = _1] > lit(',') >
              expr[_val = phx::bind(&Binary, _a, _b, _1)] > lit(')')) |
             (w.numunop[_a = _1] > lit('(') > expr[_val = phx::bind(&Unary, _a, _1)] > lit(')')) |
             placename[_val = _1] | num[_val = _1];
    num = qi::double_[_val = phx::bind(&Number, _1)];
    placename =
        qi::lexeme[Places() >> !(qi::ascii::alnum | lit('_'))][_val = phx::bind(&Leaf, rfdag::PLACE, _1)] |
        qi::lexeme[Parameters() >> !(qi::ascii::alnum | lit('_'))]
                  [_val = phx::bind(&Leaf, rfdag::PARAMETER, _1)];

    formula.name("formula");
    ap.name("ap");
    expr.name("expr");
    term.name("term");
    factor.name("factor");
    num.name("num");
    placename.name("placename");

    qi::on_error<fail>(start, (std::cout << phx::val("Error! Expecting ") << _4
                                         << phx::val(" here: \"") << phx::construct<std::string>(_3, _2)
                                         << phx::val("\"") << std::endl,
                               phx::bind(&NoteExpected, p_pStop, p_itFirst, _3, _4)));
  }

  qi::rule<It, std::vector<RFDAG>(), Skip> start;
  qi::rule<It, RFDAG(), qi::locals<unsigned>, Skip> formula, U, expr, term;
  qi::rule<It, RFDAG(), qi::locals<unsigned, RFDAG>, Skip> ap, factor;
  qi::rule<It, RFDAG(), Skip> num, placename;
};

}  // namespace

void ClearPlaces() { Places().clear(); }

void AddPlace(const std::string& p_sName, uint32_t p_nPosition) {
  if (!p_sName.empty()) Places().add(p_sName, p_nPosition);
}

void ClearParameters() { Parameters().clear(); }

void AddParameter(const std::string& p_sName, uint32_t p_nPosition) {
  if (!p_sName.empty()) Parameters().add(p_sName, p_nPosition);
}

bool ParseFormulas(const std::string& p_sText, std::vector<RFDAG>& p_rTrees, ParseStop* p_pStop) {
  ParseStop l_cStop;
  // A text that nests too deeply is refused before the grammar, which calls itself for each
  // bracket, and the walks over its trees could run out of stack.
  l_cStop.refusal = kr_formula::DepthRefusal(p_sText, "+-*/&|!<>=");
  if (!l_cStop.refusal.empty()) {
    if (p_pStop) *p_pStop = l_cStop;
    return false;
  }
  il_formula_grammar l_cGrammar(&l_cStop, p_sText.begin());
  It l_itAt = p_sText.begin();
  const bool l_bRead = qi::phrase_parse(l_itAt, p_sText.end(), l_cGrammar, qi::ascii::space, p_rTrees);
  const auto l_fBlanks = [&p_sText](It p_it) {
    while (p_it != p_sText.end() && std::isspace(static_cast<unsigned char>(*p_it))) ++p_it;
    return p_it;
  };
  It l_itStop = l_fBlanks(l_itAt);
  if (l_bRead) {
    if (l_itStop == p_sText.end()) return true;
    // The list of formulas gives back a ";" that no formula follows: one ending the last
    // formula is taken (a file of one formula per line), any other is where a formula is missing.
    if (*l_itStop == ';') {
      It l_itNext = l_fBlanks(l_itStop + 1);
      if (l_itNext == p_sText.end()) return true;
      l_cStop.expected = "<formula>";
      l_itStop = l_itNext;
    } else {
      l_cStop.expected = "\";\"";
    }
    l_cStop.position = static_cast<size_t>(l_itStop - p_sText.begin());
  } else if (l_cStop.expected.empty()) {
    // No element was missing: the text does not begin with a formula.
    l_cStop.expected = "<formula>";
    l_cStop.position = static_cast<size_t>(l_itStop - p_sText.begin());
  }
  if (p_pStop) *p_pStop = l_cStop;
  return false;
}

}  // namespace client
