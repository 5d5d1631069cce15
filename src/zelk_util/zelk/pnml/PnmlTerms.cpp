// The sort, term and declaration elements of high-level PNML, as colour-set and
// colour-expression texts. Texts are joined as they are: no blanks, nothing quoted.
#include <map>
#include <string>

#include "zelk/misc/Exception.h"
#include "zelk/pnml/PnmlVisitor.h"

namespace zelkmc {
namespace pnml {
namespace detail {

namespace {

[[noreturn]] void refuse(const std::string& p_msg) { throw exc::ParseExc(ZELK_FILELINE, p_msg); }

const xml::midi_xml& operand(const xml::midi_xml& p_e, bool p_bLast) {
  const auto l_elements = elements(p_e);
  if (l_elements.empty()) refuse("PNML: the element \"" + p_e.name_ + "\" has no operand");
  return p_bLast ? *l_elements.back() : *l_elements.front();
}

std::string first(ReadState& p_state, const xml::midi_xml& p_e) {
  return visitChild(p_state, operand(p_e, false), "subterm");
}
std::string last(ReadState& p_state, const xml::midi_xml& p_e) {
  return visitChild(p_state, operand(p_e, true), "subterm");
}

// Sorts

std::string dot(ReadState&, const xml::midi_xml&) { return "DOT_T{dot}"; }
std::string boolSort(ReadState&, const xml::midi_xml&) { return "BOOL_T{false, true}"; }
std::string finiteEnumeration(ReadState& p_state, const xml::midi_xml& p_e) {
  return "FINITE_ENUM_T{" + children(p_state, p_e, "feconstant", ",") + "}";
}
std::string cyclicEnumeration(ReadState& p_state, const xml::midi_xml& p_e) {
  return "CYCLIC_ENUM_T{" + children(p_state, p_e, "feconstant", ",") + "}";
}
std::string id(ReadState&, const xml::midi_xml& p_e) { return normalized(p_e, "id"); }
std::string declaration(ReadState&, const xml::midi_xml& p_e) { return normalized(p_e, "declaration"); }
std::string productSort(ReadState& p_state, const xml::midi_xml& p_e) {
  return "PROD(" + children(p_state, p_e, "usersort", ",") + ")";
}

// Declarations

std::string namedSort(ReadState& p_state, const xml::midi_xml& p_e) {
  const std::string l_definition = children(p_state, p_e, "");
  struct Kind {
    const char* prefix;
    int type;
    bool cyclic;
  };
  static const Kind s_kinds[] = {{"DOT_T", andl::CS_DOT, false},
                                 {"INT_T", andl::CS_INT, false},
                                 {"CYCLIC_ENUM_T", andl::CS_ENUM, true},
                                 {"FINITE_ENUM_T", andl::CS_ENUM, false},
                                 {"STRING_T", andl::CS_STRING, false}};
  int l_type = andl::CS_INT;
  bool l_bCyclic = false;
  std::string l_kept = l_definition;
  for (const Kind& l_kind : s_kinds) {
    const std::string l_prefix = l_kind.prefix;
    if (l_definition.compare(0, l_prefix.size(), l_prefix) == 0) {
      l_type = l_kind.type;
      l_bCyclic = l_kind.cyclic;
      l_kept = l_definition.substr(l_prefix.size());
      break;
    }
  }
  // An empty definition would silently declare an empty integer set.
  if (l_kept.empty()) refuse("PNML: the sort of \"" + normalized(p_e, "id") + "\" is empty or not supported");
  p_state.builder.addColorset(std::make_shared<andl::Colorset>(normalized(p_e, "id"), l_kept, l_type, l_bCyclic));
  return std::string();
}

std::string variableDecl(ReadState& p_state, const xml::midi_xml& p_e) {
  p_state.builder.addVariable(std::make_shared<andl::Variable>(normalized(p_e, "id"), children(p_state, p_e, "")));
  return std::string();
}

// Terms

std::string dotConstant(ReadState&, const xml::midi_xml&) { return "dot"; }
std::string value(ReadState&, const xml::midi_xml& p_e) { return attribute(p_e, "value"); }
std::string variable(ReadState&, const xml::midi_xml& p_e) { return normalized(p_e, "refvariable"); }
std::string all(ReadState&, const xml::midi_xml&) { return "all"; }
std::string subterm(ReadState& p_state, const xml::midi_xml& p_e) { return "(" + children(p_state, p_e, "") + ")"; }
std::string tuple(ReadState& p_state, const xml::midi_xml& p_e) {
  return "(" + children(p_state, p_e, "subterm", ",") + ")";
}
std::string notTerm(ReadState& p_state, const xml::midi_xml& p_e) { return "!" + first(p_state, p_e); }
std::string successor(ReadState& p_state, const xml::midi_xml& p_e) { return "(+" + first(p_state, p_e) + ")"; }
std::string predecessor(ReadState& p_state, const xml::midi_xml& p_e) { return "(-" + first(p_state, p_e) + ")"; }
std::string add(ReadState& p_state, const xml::midi_xml& p_e) { return children(p_state, p_e, "subterm", "++"); }
std::string subtract(ReadState& p_state, const xml::midi_xml& p_e) { return children(p_state, p_e, "subterm", "--"); }

std::string numberOf(ReadState& p_state, const xml::midi_xml& p_e) {
  const auto l_elements = elements(p_e);
  if (l_elements.empty()) refuse("multiset numberof has no children !?");
  if (l_elements.size() == 1) return "1`" + visitChild(p_state, *l_elements[0], "subterm");
  const std::string l_count = visitChild(p_state, *l_elements[0], "subterm");
  std::string l_text = l_count + "`" + visitChild(p_state, *l_elements[1], "subterm");
  for (size_t i = 2; i < l_elements.size(); ++i)
    l_text += "++" + l_count + "`" + visitChild(p_state, *l_elements[i], "subterm");
  return l_text;
}

template <const char* Op>
std::string binary(ReadState& p_state, const xml::midi_xml& p_e) {
  return first(p_state, p_e) + Op + last(p_state, p_e);
}

template <const char* Msg>
std::string unsupported(ReadState&, const xml::midi_xml&) {
  refuse(Msg);
}

constexpr char kAnd[] = "&&", kOr[] = "||", kImply[] = "->", kEq[] = "==", kNeq[] = "!=", kLt[] = "<",
               kLeq[] = "<=", kGt[] = ">", kGeq[] = ">=", kAdd[] = "+", kSub[] = "-", kMult[] = "*",
               kDiv[] = "/", kMod[] = "%";
constexpr char kEmpty[] = "multiset empty !?", kScalar[] = "multiset scalarproduct !?",
               kCard[] = "multiset cardinality !?", kCardOf[] = "multiset cardinalityof !?",
               kContains[] = "multiset contains !?";

}  // namespace

void addTermRules(std::map<std::string, Rule>& p_rules) {
  const std::map<std::string, Rule> l_rules = {
      {"dot", dot},
      {"bool", boolSort},
      {"finiteenumeration", finiteEnumeration},
      {"cyclicenumeration", cyclicEnumeration},
      {"feconstant", id},
      {"usersort", declaration},
      {"productsort", productSort},
      {"namedsort", namedSort},
      {"variabledecl", variableDecl},
      {"dotconstant", dotConstant},
      {"booleanconstant", value},
      {"numberconstant", value},
      {"variable", variable},
      {"useroperator", declaration},
      {"all", all},
      {"subterm", subterm},
      {"tuple", tuple},
      {"not", notTerm},
      {"successor", successor},
      {"predecessor", predecessor},
      {"add", add},
      {"subtract", subtract},
      {"numberof", numberOf},
      {"and", binary<kAnd>},
      {"or", binary<kOr>},
      {"imply", binary<kImply>},
      {"equality", binary<kEq>},
      {"inequality", binary<kNeq>},
      {"lt", binary<kLt>},
      {"lessthan", binary<kLt>},
      {"leq", binary<kLeq>},
      {"lessthanorequal", binary<kLeq>},
      {"gt", binary<kGt>},
      {"greaterthan", binary<kGt>},
      {"geq", binary<kGeq>},
      {"greaterthanorequal", binary<kGeq>},
      {"addition", binary<kAdd>},
      {"subtraction", binary<kSub>},
      {"mult", binary<kMult>},
      {"div", binary<kDiv>},
      {"mod", binary<kMod>},
      {"empty", unsupported<kEmpty>},
      {"scalarproduct", unsupported<kScalar>},
      {"cardinality", unsupported<kCard>},
      {"cardinalityof", unsupported<kCardOf>},
      {"contains", unsupported<kContains>},
  };
  p_rules.insert(l_rules.begin(), l_rules.end());
}

}  // namespace detail
}  // namespace pnml
}  // namespace zelkmc
