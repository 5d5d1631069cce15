// The sort, term and declaration elements of high-level PNML, as colour-set and
// colour-expression texts. Texts are joined as they are: no blanks, nothing quoted.
#include <cstdlib>
#include <map>
#include <vector>
#include <string>

#include "zelk/misc/Exception.h"
#include "zelk/pnml/PnmlVisitor.h"

namespace zelkmc {
namespace pnml {
namespace detail {

namespace {

[[noreturn]] void refuse(const std::string& p_msg) { throw exc::ParseExc(ZELK_FILELINE, p_msg); }

// Text between the child elements is passed over. With a single child, first and last are the same
// element.
const xml::midi_xml& operand(const xml::midi_xml& p_e, bool p_bLast) {
  const auto l_elements = elements(p_e);
  if (l_elements.empty()) refuse("PNML: the element \"" + p_e.name_ + "\" has no operand");
  return p_bLast ? *l_elements.back() : *l_elements.front();
}

// The filter lets only a "subterm" through; an operand of another name gives an empty text. The
// subterm rule puts brackets around the operand, so callers can write an operator next to it
// without regard to precedence.
std::string first(ReadState& p_state, const xml::midi_xml& p_e) {
  return visitChild(p_state, operand(p_e, false), "subterm");
}
std::string last(ReadState& p_state, const xml::midi_xml& p_e) {
  return visitChild(p_state, operand(p_e, true), "subterm");
}

// Sorts

// A sort is made of its elements alone: text between them (a stray character after an
// enumeration, say) is no part of it.
std::string sortElements(ReadState& p_state, const xml::midi_xml& p_e, const std::string& p_filter,
                         const std::string& p_separator) {
  std::string l_text;
  // A flag and not a test for empty text, so that an accepted element whose text is empty still
  // gets its separator. Elements dropped by the filter leave no separator behind: a and b with ","
  // give a,b.
  bool l_bFirst = true;
  for (const xml::midi_xml* l_child : elements(p_e)) {
    if (!p_filter.empty() && l_child->name_ != p_filter) continue;
    if (!l_bFirst) l_text += p_separator;
    l_bFirst = false;
    l_text += visitChild(p_state, *l_child, p_filter);
  }
  return l_text;
}

// The word before the brace is a tag for namedSort, which recognises DOT_T there, strips it and
// keeps {dot} as the definition.
std::string dot(ReadState&, const xml::midi_xml&) { return "DOT_T{dot}"; }
std::string boolSort(ReadState&, const xml::midi_xml&) { return "BOOL_T{false, true}"; }
// Constants a and b give FINITE_ENUM_T{a,b}. The cyclic variant below differs in its tag alone,
// from which namedSort sets the cyclic flag.
std::string finiteEnumeration(ReadState& p_state, const xml::midi_xml& p_e) {
  return "FINITE_ENUM_T{" + sortElements(p_state, p_e, "feconstant", ",") + "}";
}
std::string cyclicEnumeration(ReadState& p_state, const xml::midi_xml& p_e) {
  return "CYCLIC_ENUM_T{" + sortElements(p_state, p_e, "feconstant", ",") + "}";
}
// A range start..end of integers; a range with end below start declares no colours.
std::string finiteIntRange(ReadState&, const xml::midi_xml& p_e) {
  const std::string l_start = attribute(p_e, "start"), l_end = attribute(p_e, "end");
  char* l_stop = nullptr;
  const long l_nStart = std::strtol(l_start.c_str(), &l_stop, 10);
  // Has to be worked out before the second strtol, which overwrites l_stop. The test for an empty
  // text is needed as well, since strtol on "" also stops at the terminating zero.
  const bool l_bStartOk = !l_start.empty() && *l_stop == '\0';
  const long l_nEnd = std::strtol(l_end.c_str(), &l_stop, 10);
  // Start 1 and end 5 give INT_T{1..5}, and 3 to 3 is a range of one colour. An end of 5x stops at
  // the x and is refused, as are a negative start and an end below the start.
  if (!l_bStartOk || l_end.empty() || *l_stop != '\0' || l_nStart < 0 || l_nEnd < l_nStart)
    refuse("PNML: the range \"" + l_start + "\" .. \"" + l_end + "\" is no range of colours");
  return "INT_T{" + l_start + ".." + l_end + "}";
}
// A constant of a range sort: its value (the sort element inside is not needed).
std::string finiteIntRangeConstant(ReadState&, const xml::midi_xml& p_e) {
  const std::string l_value = attribute(p_e, "value");
  char* l_stop = nullptr;
  // The conversion serves as a check only: its number is dropped and the attribute's own text is
  // returned, so 7 gives 7 while 7a throws.
  std::strtol(l_value.c_str(), &l_stop, 10);
  if (l_value.empty() || *l_stop != '\0') refuse("PNML: the range constant \"" + l_value + "\" is no number");
  return l_value;
}
// Ids and the references to them go through the same normalization; otherwise a use would no
// longer match its declaration.
std::string id(ReadState&, const xml::midi_xml& p_e) { return normalized(p_e, "id"); }
std::string declaration(ReadState&, const xml::midi_xml& p_e) { return normalized(p_e, "declaration"); }

// Whether the text is one bracketed group.
bool enclosed(const std::string& p_s) {
  // An enclosed text has at least an opening and a closing bracket at its two ends, but those two
  // need not belong together, which the loop finds out.
  if (p_s.size() < 2 || p_s.front() != '(' || p_s.back() != ')') return false;
  int l_nDepth = 0;
  // The last character is left out, so depth 0 within the loop means that the first bracket closes
  // early. (a)++(b) reaches 0 at its third character and gives false, while ((a)++(b)) stays at 1
  // or more and gives true.
  for (size_t i = 0; i + 1 < p_s.size(); ++i) {
    l_nDepth += p_s[i] == '(' ? 1 : p_s[i] == ')' ? -1 : 0;
    if (l_nDepth == 0) return false;
  }
  return true;
}

// The summands of a multiset text, sums inside summands included; enclosing brackets go.
std::vector<std::string> summands(std::string p_text) {
  while (enclosed(p_text)) p_text = p_text.substr(1, p_text.size() - 2);
  std::vector<std::string> l_parts;
  int l_nDepth = 0;
  size_t l_start = 0;
  for (size_t i = 0; i < p_text.size(); ++i) {
    if (p_text[i] == '(') ++l_nDepth;
    if (p_text[i] == ')') --l_nDepth;
    // Only a ++ outside all brackets separates summands; one inside a bracketed part is found when
    // that part is split in its turn.
    if (l_nDepth == 0 && p_text.compare(i, 2, "++") == 0) {
      l_parts.push_back(p_text.substr(l_start, i - l_start));
      l_start = i + 2;
      // Together with the loop's own step this passes both plus signs, so the second is not taken
      // for the start of another operator.
      ++i;
    }
  }
  l_parts.push_back(p_text.substr(l_start));
  // A text without an outer ++ ends the recursion, by now without its enclosing brackets: (a)
  // gives a.
  if (l_parts.size() == 1) return l_parts;
  std::vector<std::string> l_flat;
  // Each part is shorter than the text it came from, so the recursion ends. For ((a++b))++c the
  // parts are ((a++b)) and c, and the flat result is a, b, c.
  for (const std::string& l_part : l_parts) {
    const std::vector<std::string> l_inner = summands(l_part);
    l_flat.insert(l_flat.end(), l_inner.begin(), l_inner.end());
  }
  return l_flat;
}

// A use of a partition element stands for the sum of its constants.
std::string userOperator(ReadState& p_state, const xml::midi_xml& p_e) {
  // Finds partition elements only if their partition was read before, which visitNet ensures by
  // reading declarations ahead of places, transitions and arcs. For an element made of a and b the
  // result is (a++b), bracketed to stay one operand; any other name stands for itself.
  const std::string l_name = normalized(p_e, "declaration");
  auto l_it = p_state.partitionElements.find(l_name);
  return l_it == p_state.partitionElements.end() ? l_name : "(" + l_it->second + ")";
}

// A partition declares no sort of its own; its elements name groups of constants.
std::string partition(ReadState& p_state, const xml::midi_xml& p_e) {
  for (const xml::midi_xml* l_element : elements(p_e)) {
    if (l_element->name_ != "partitionelement") continue;
    std::string l_constants;
    for (const xml::midi_xml* l_constant : elements(*l_element))
      l_constants += (l_constants.empty() ? "" : "++") + normalized(*l_constant, "declaration");
    if (l_constants.empty()) refuse("PNML: the partition element \"" + normalized(*l_element, "id") + "\" is empty");
    // A later partition element with the same id replaces the earlier one.
    p_state.partitionElements[normalized(*l_element, "id")] = l_constants;
  }
  // The result lies in the state; the empty text keeps the partition out of the text that its
  // parent joins together.
  return std::string();
}
// Two user sorts A and B give PROD(A,B); child elements of other names are skipped.
std::string productSort(ReadState& p_state, const xml::midi_xml& p_e) {
  return "PROD(" + sortElements(p_state, p_e, "usersort", ",") + ")";
}

// Declarations

std::string namedSort(ReadState& p_state, const xml::midi_xml& p_e) {
  // An empty filter admits every child element, and the texts are joined without a separator, so a
  // single sort element yields just its own tagged text.
  const std::string l_definition = sortElements(p_state, p_e, "", "");
  struct Kind {
    const char* prefix;
    int type;
    bool cyclic;
  };
  // The tags written by the sort rules above and what they mean to the colour set.
  // CYCLIC_ENUM_T{a,b} becomes the definition {a,b} of type CS_ENUM with the cyclic flag set.
  static const Kind s_kinds[] = {{"DOT_T", andl::CS_DOT, false},
                                 {"INT_T", andl::CS_INT, false},
                                 {"CYCLIC_ENUM_T", andl::CS_ENUM, true},
                                 {"FINITE_ENUM_T", andl::CS_ENUM, false},
                                 {"STRING_T", andl::CS_STRING, false}};
  // These defaults hold for a definition that starts with none of the listed tags: PROD(A,B), for
  // example, is kept whole and registered as CS_INT.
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
  // The colour set goes straight to the builder; the rule itself returns an empty text.
  p_state.builder.addColorset(std::make_shared<andl::Colorset>(normalized(p_e, "id"), l_kept, l_type, l_bCyclic));
  return std::string();
}

// A variable's second argument is the text of its sort, for a user sort simply that sort's name.
std::string variableDecl(ReadState& p_state, const xml::midi_xml& p_e) {
  p_state.builder.addVariable(
      std::make_shared<andl::Variable>(normalized(p_e, "id"), sortElements(p_state, p_e, "", "")));
  return std::string();
}

// Terms

std::string dotConstant(ReadState&, const xml::midi_xml&) { return "dot"; }
std::string value(ReadState&, const xml::midi_xml& p_e) { return attribute(p_e, "value"); }
// Gives the variable's name as variableDecl registered it, since both are normalized.
std::string variable(ReadState&, const xml::midi_xml& p_e) { return normalized(p_e, "refvariable"); }
// The sort named inside the element is not read. As the only operand of a numberof this ends up as
// 1`(all).
std::string all(ReadState&, const xml::midi_xml&) { return "all"; }
// The brackets keep the term together when a parent writes an operator beside it, so that (a)==(b)
// stays unambiguous whatever a and b contain. An empty filter admits every term.
std::string subterm(ReadState& p_state, const xml::midi_xml& p_e) { return "(" + children(p_state, p_e, "") + ")"; }
// A tuple whose components are sums (partition elements) is the sum of the tuples of all
// combinations of their summands.
std::string tuple(ReadState& p_state, const xml::midi_xml& p_e) {
  std::vector<std::vector<std::string>> l_components;
  bool l_bSum = false;
  for (const xml::midi_xml* l_child : elements(p_e)) {
    if (l_child->name_ != "subterm") continue;
    l_components.push_back(summands(visitChild(p_state, *l_child, "subterm")));
    // A single component with more than one summand is enough to send the whole tuple through the
    // expansion below.
    l_bSum = l_bSum || l_components.back().size() > 1;
  }
  // Without sums the tuple is rendered from the tree as it stands: x and y give ((x),(y)).
  if (!l_bSum) return "(" + children(p_state, p_e, "subterm", ",") + ")";
  // Starts with one empty prefix, so that the first component yields one entry per summand.
  // Components {a,b} and {c} grow from (a) and (b) to (a),(c) and (b),(c), and the text becomes
  // ((a),(c))++((b),(c)). The number of tuples is the product of the summand counts.
  std::vector<std::string> l_tuples{std::string()};
  for (const auto& l_component : l_components) {
    std::vector<std::string> l_longer;
    for (const std::string& l_prefix : l_tuples)
      for (const std::string& l_summand : l_component)
        l_longer.push_back(l_prefix + (l_prefix.empty() ? "" : ",") + "(" + l_summand + ")");
    l_tuples.swap(l_longer);
  }
  std::string l_text;
  for (const std::string& l_tuple : l_tuples) l_text += (l_text.empty() ? "(" : "++(") + l_tuple + ")";
  return l_text;
}
std::string notTerm(ReadState& p_state, const xml::midi_xml& p_e) { return "!" + first(p_state, p_e); }
// The outer brackets keep the sign apart from an operator written before it: x gives (+(x)).
std::string successor(ReadState& p_state, const xml::midi_xml& p_e) { return "(+" + first(p_state, p_e) + ")"; }
std::string predecessor(ReadState& p_state, const xml::midi_xml& p_e) { return "(-" + first(p_state, p_e) + ")"; }
// Unlike the binary operators below, a multiset sum or difference takes any number of subterms,
// joined in document order.
std::string add(ReadState& p_state, const xml::midi_xml& p_e) { return children(p_state, p_e, "subterm", "++"); }
std::string subtract(ReadState& p_state, const xml::midi_xml& p_e) { return children(p_state, p_e, "subterm", "--"); }

std::string numberOf(ReadState& p_state, const xml::midi_xml& p_e) {
  const auto l_elements = elements(p_e);
  if (l_elements.empty()) refuse("multiset numberof has no children !?");
  // With one operand that operand is the colour and the count is 1; with more, the first is the
  // count and the colours start at index 1, as the loop below has it.
  const std::string l_count = l_elements.size() == 1 ? "1" : visitChild(p_state, *l_elements[0], "subterm");
  // A count applies to each summand of a sum (a partition element, or tuples of them).
  std::string l_text;
  for (size_t i = l_elements.size() == 1 ? 0 : 1; i < l_elements.size(); ++i) {
    const std::string l_colour = visitChild(p_state, *l_elements[i], "subterm");
    const std::vector<std::string> l_summands = summands(l_colour);
    if (l_summands.size() == 1) {
      // A single summand keeps its text as rendered, brackets included: count 2 and colour a give
      // (2)`(a).
      l_text += (l_text.empty() ? "" : "++") + l_count + "`" + l_colour;
      continue;
    }
    // For a partition element of a and b with count 2 this writes (2)`(a)++(2)`(b); a count before
    // the whole sum would not be attached to each colour.
    for (const std::string& l_summand : l_summands) l_text += (l_text.empty() ? "" : "++") + l_count + "`(" + l_summand + ")";
  }
  return l_text;
}

// The multiset text with each of its counts multiplied by the scalar: sums and differences
// term by term, a term without count counted once.
std::string scaled(std::string p_text, const std::string& p_scalar) {
  while (enclosed(p_text)) p_text = p_text.substr(1, p_text.size() - 2);
  std::string l_result;
  int l_nDepth = 0;
  size_t l_start = 0, l_tick = std::string::npos;
  bool l_bSplit = false;
  // Runs one step past the end so that the last term is finished by the same code as the terms
  // before an operator.
  for (size_t i = 0; i <= p_text.size(); ++i) {
    const bool l_bEnd = i == p_text.size();
    if (!l_bEnd && p_text[i] == '(') ++l_nDepth;
    if (!l_bEnd && p_text[i] == ')') --l_nDepth;
    // Marks the first backtick outside brackets, which ends the term's count; one inside brackets
    // belongs to a nested multiset.
    if (!l_bEnd && l_nDepth == 0 && p_text[i] == '`' && l_tick == std::string::npos) l_tick = i;
    const bool l_bOperator =
        !l_bEnd && l_nDepth == 0 && (p_text.compare(i, 2, "++") == 0 || p_text.compare(i, 2, "--") == 0);
    if (!l_bOperator && !l_bEnd) continue;
    // The end was reached without any outer operator: the text is a single term, handled after the
    // loop.
    if (!l_bOperator && !l_bSplit) break;
    // Scalar 3 over 2`a++b gives (((3)*(2))`a)++((3)`b). Each term is shorter than the whole, so
    // the recursion ends, and its brackets keep it together beside the operator copied next.
    l_result += "(" + scaled(p_text.substr(l_start, i - l_start), p_scalar) + ")";
    if (l_bOperator) l_result += p_text.substr(i, 2);
    l_bSplit = true;
    l_start = i + 2;
    // The next term looks for its own count; a position left from the previous term would cut it
    // in the wrong place.
    l_tick = std::string::npos;
    ++i;
  }
  if (l_bSplit) return l_result;
  if (l_tick == std::string::npos) return "(" + p_scalar + ")`" + p_text;
  // Both factors are bracketed, so a count such as 1+1 is multiplied as a whole.
  return "((" + p_scalar + ")*(" + p_text.substr(0, l_tick) + "))" + p_text.substr(l_tick);
}

// A number times a multiset.
std::string scalarProduct(ReadState& p_state, const xml::midi_xml& p_e) {
  const auto l_elements = elements(p_e);
  // Exactly a scalar and a multiset are expected, in this order; scaled() takes them the other way
  // round.
  if (l_elements.size() != 2) refuse("multiset scalarproduct !?");
  return scaled(visitChild(p_state, *l_elements[1], "subterm"), visitChild(p_state, *l_elements[0], "subterm"));
}

// The operator is a template argument so that each instantiation is a plain function fitting the
// rule table; operands x and y with < give (x)<(y).
template <const char* Op>
std::string binary(ReadState& p_state, const xml::midi_xml& p_e) {
  return first(p_state, p_e) + Op + last(p_state, p_e);
}

// Listed in the table so that these elements are refused by their own message wherever they are
// met; without an entry walkThrough would refuse them only inside a structure. No return is
// needed, since refuse never comes back.
template <const char* Msg>
std::string unsupported(ReadState&, const xml::midi_xml&) {
  refuse(Msg);
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char kAnd[] = "&&", kOr[] = "||", kImply[] = "->", kEq[] = "==", kNeq[] = "!=", kLt[] = "<",
               kLeq[] = "<=", kGt[] = ">", kGeq[] = ">=", kAdd[] = "+", kSub[] = "-", kMult[] = "*",
               kDiv[] = "/", kMod[] = "%";
constexpr char kEmpty[] = "multiset empty !?", kCard[] = "multiset cardinality !?", kCardOf[] = "multiset cardinalityof !?",
               kContains[] = "multiset contains !?";

}  // namespace

void addTermRules(std::map<std::string, Rule>& p_rules) {
  const std::map<std::string, Rule> l_rules = {
      {"dot", dot},
      {"bool", boolSort},
      {"finiteenumeration", finiteEnumeration},
      {"cyclicenumeration", cyclicEnumeration},
      {"feconstant", id},
      {"finiteintrange", finiteIntRange},
      {"finiteintrangeconstant", finiteIntRangeConstant},
      {"usersort", declaration},
      {"productsort", productSort},
      {"namedsort", namedSort},
      {"variabledecl", variableDecl},
      {"dotconstant", dotConstant},
      {"booleanconstant", value},
      {"numberconstant", value},
      {"variable", variable},
      {"useroperator", userOperator},
      {"partition", partition},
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
      {"scalarproduct", scalarProduct},
      {"cardinality", unsupported<kCard>},
      {"cardinalityof", unsupported<kCardOf>},
      {"contains", unsupported<kContains>},
  };
  // insert leaves a name that already has a rule in the caller's map untouched.
  p_rules.insert(l_rules.begin(), l_rules.end());
}

}  // namespace detail
}  // namespace pnml
}  // namespace zelkmc
