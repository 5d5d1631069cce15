// The Spirit grammar of continuous rate formulas. Kept in this file alone: it is slow to compile.
#include "kr_ds/formulas/KR_DS_ContinuousGrammar.h"

#include "kr_ds/formulas/KR_DS_FormulaDepth.h"
#include "kr_ds/formulas/KR_DS_GrammarActions.h"

#include <boost/phoenix/bind/bind_function.hpp>
#include <boost/phoenix/core.hpp>
#include <boost/phoenix/object/construct.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

namespace clientContinuous {

namespace qi = boost::spirit::qi;
namespace phx = boost::phoenix;
using rfdag::RFDAG;
using rfdag::TType;

typedef qi::symbols<char, unsigned> Table;

namespace {

// Each table maps a spelling to the node type that the rules pass on through _a. Lookup takes the
// longest match, so "sqrt" is not read as "sqr" whatever the order of insertion.
struct Keywords {
  Table numunop, numbinop, add, mul, pow, UneryMinus, bracketop;
  Keywords() {
    numunop.add("sqr", rfdag::SQR)("sqrt", rfdag::SQRT)("sin", rfdag::SIN)("asin", rfdag::ASIN)(
        "abs", rfdag::ABS)("cos", rfdag::COS)("acos", rfdag::ACOS)("tan", rfdag::TAN)(
        "atan", rfdag::ATAN)("log", rfdag::LOG)("log10", rfdag::LOG10)("ceil", rfdag::CEIL)(
        "floor", rfdag::FLOOR)("MassAction", rfdag::MASSACTION);
    numbinop.add("pow", rfdag::POW)("MichaelisMenten", rfdag::MICHAELISMENTEN)(
        "Inhibit", rfdag::INHIBIT)("Read", rfdag::READ)("Equal", rfdag::EQUAL);
    add.add("+", rfdag::PLUS)("-", rfdag::MINUS);
    mul.add("*", rfdag::TIMES)("/", rfdag::DIVIDE);
    pow.add("^", rfdag::POW);
    UneryMinus.add("-", rfdag::UMINUS);
    // Brackets become a node of their own here, so the tree keeps the grouping as it was written.
    bracketop.add("(", rfdag::BRACKET);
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

// One rule for each level of precedence, loosest first: expr, term, term1, factor. In "2+3*4" expr
// reads the term 2, then "+", then the whole term 3*4. After an operator or keyword, ">" makes the
// next element compulsory: if it is missing, the error handler runs and no other alternative is
// tried.
struct il_formula_grammar : qi::grammar<It, RFDAG(), qi::locals<unsigned>, Skip> {
  explicit il_formula_grammar(std::ostream& p_rErrors) : il_formula_grammar::base_type(expr, "expr") {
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

    expr = term[_val = _1] >> *(w.add[_a = _1] > term[phx::bind(&Fold, _val, _a, _1)]);
    term = term1[_val = _1] >> *(w.mul[_a = _1] > term1[phx::bind(&Fold, _val, _a, _1)]);
    term1 = factor[_val = _1] >> *(w.pow[_a = _1] > factor[phx::bind(&Fold, _val, _a, _1)]);
    // The order of alternatives matters. Names come before numbers because double_ also accepts
    // "inf" and "nan", which may be names of places. A signed number such as "-3" is read by num;
    // the last alternative takes only a minus before a bracket, as in "-(3+4)".
    factor = (w.bracketop[_a = _1] > expr[_val = phx::bind(&Unary, _a, _1)] > lit(')')) |
             (w.numbinop[_a = _1] > lit('(') > expr[_b = _1] > lit(',') >
              expr[_val = phx::bind(&Binary, _a, _b, _1)] > lit(')')) |
             (w.numunop[_a = _1] > lit('(') > expr[_val = phx::bind(&Unary, _a, _1)] > lit(')')) |
             placename[_val = _1] | num[_val = _1] |
             (w.UneryMinus[_a = _1] > lit('(') > expr[_val = phx::bind(&Unary, _a, _1)] > lit(')'));
    num = qi::double_[_val = phx::bind(&Number, _1)];
    // lexeme stops blanks from being skipped inside, and the look-ahead refuses a name that is
    // only the start of a longer word: with A known but not A1, "A1" does not match. A name in
    // both tables is read as a place.
    placename =
        qi::lexeme[Places() >> !(qi::ascii::alnum | lit('_'))][_val = phx::bind(&Leaf, rfdag::PLACE, _1)] |
        qi::lexeme[Parameters() >> !(qi::ascii::alnum | lit('_'))]
                  [_val = phx::bind(&Leaf, rfdag::PARAMETER, _1)];

    expr.name("expr");
    term.name("term");
    term1.name("term1");
    factor.name("factor");
    num.name("num");
    placename.name("placename");

    // Only expr has a handler, so a failure inside term or factor surfaces at the nearest
    // enclosing expr, which then fails in turn. For "(2+" the inner expr reports <term> and the
    // outer one <expr>. The stream is held by reference and must outlive the grammar.
    qi::on_error<fail>(expr, phx::ref(p_rErrors) << phx::val("Error! Expecting ") << _4
                                                 << phx::val(" here: \"")
                                                 << phx::construct<std::string>(_3, _2)
                                                 << phx::val("\"\n"));
  }

  // Locals belong to one call of a rule, so a nested expression does not overwrite the operator in
  // _a or the first argument in _b of the rule around it.
  qi::rule<It, RFDAG(), qi::locals<unsigned>, Skip> expr, term, term1;
  qi::rule<It, RFDAG(), qi::locals<unsigned, RFDAG>, Skip> factor;
  qi::rule<It, RFDAG(), Skip> num, placename;
};

}  // namespace

// Needed before the names of another net are added: an entry left over would keep its old index,
// since adding does not replace it.
void ClearPlaces() { Places().clear(); }

void AddPlace(const std::string& p_sName, uint32_t p_nIndex) {
  if (!p_sName.empty()) Places().add(p_sName, p_nIndex);
}

void ClearParameters() { Parameters().clear(); }

void AddParameter(const std::string& p_sName, uint32_t p_nIndex) {
  if (!p_sName.empty()) Parameters().add(p_sName, p_nIndex);
}

bool ParseExpression(const std::string& p_sText, RFDAG& p_rTree, std::ostream& p_rErrors) {
  // A text that nests too deeply is refused before the grammar, which calls itself for each
  // bracket, and the walks over its tree could run out of stack.
  const std::string l_sRefusal = kr_formula::DepthRefusal(p_sText, "+-*/^");
  if (!l_sRefusal.empty()) {
    p_rErrors << l_sRefusal << '\n';
    return false;
  }
  il_formula_grammar l_cGrammar(p_rErrors);
  It l_itFirst = p_sText.begin();
  const bool l_bParsed =
      qi::phrase_parse(l_itFirst, p_sText.end(), l_cGrammar, qi::ascii::space, p_rTree);
  // phrase_parse also succeeds when only the beginning fits: "2 3" stops before the 3, and the
  // comparison with the end turns that into false, with nothing written to p_rErrors. Trailing
  // blanks are already skipped. The tree is meaningful only after true.
  return l_bParsed && l_itFirst == p_sText.end();
}

}  // namespace clientContinuous
