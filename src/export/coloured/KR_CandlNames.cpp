#include "export/coloured/KR_CandlNames.h"

#include <set>

#include "zelk/andl/Net.h"

namespace {

// The reader's words: none of them can name a part of the net.
const std::set<std::string>& Keywords() {
  static const std::set<std::string> s_setWords = {
      "colpn",     "colxpn",      "colspn",   "colgspn",    "colxspn",    "colcpn",         "colhpn",
      "coltpn",    "colorsets",   "variables", "colorfunctions", "string", "enum",           "functions",
      "constants", "valuesets",   "places",   "observers",  "transitions", "coarse",         "discrete",
      "continuous", "stochastic", "immediate", "scheduled", "deterministic", "place",       "transition",
      "fix",       "rev",         "int",      "double",     "group"};
  return s_setWords;
}

bool IsLetter(char p_c) { return (p_c >= 'A' && p_c <= 'Z') || (p_c >= 'a' && p_c <= 'z') || p_c == '_'; }
bool IsDigit(char p_c) { return p_c >= '0' && p_c <= '9'; }

// The length of the word beginning at the position: a letter or "_", then letters, digits, "_".
size_t WordAt(const std::string& p_sText, size_t p_nAt) {
  size_t l_nEnd = p_nAt;
  if (l_nEnd < p_sText.size() && IsLetter(p_sText[l_nEnd]))
    while (++l_nEnd < p_sText.size() && (IsLetter(p_sText[l_nEnd]) || IsDigit(p_sText[l_nEnd]))) {
    }
  return l_nEnd - p_nAt;
}

bool IsIdentifier(const std::string& p_sText) {
  return !p_sText.empty() && WordAt(p_sText, 0) == p_sText.size() && !Keywords().count(p_sText);
}

size_t DigitsAt(const std::string& p_sText, size_t p_nAt) {
  size_t l_nEnd = p_nAt;
  while (l_nEnd < p_sText.size() && IsDigit(p_sText[l_nEnd])) ++l_nEnd;
  return l_nEnd - p_nAt;
}

// The length of the number beginning at the position, as the reader's scanner cuts it: digits,
// a point and digits, and an exponent only where digits follow it.
size_t NumberAt(const std::string& p_sText, size_t p_nAt) {
  size_t l_nEnd = p_nAt + DigitsAt(p_sText, p_nAt);
  if (l_nEnd < p_sText.size() && p_sText[l_nEnd] == '.') {
    const size_t l_nFraction = DigitsAt(p_sText, l_nEnd + 1);
    // A point after nothing but the point itself is no number.
    if (l_nFraction == 0 && l_nEnd == p_nAt) return 0;
    l_nEnd += 1 + l_nFraction;
  }
  if (l_nEnd == p_nAt) return 0;
  if (l_nEnd < p_sText.size() && (p_sText[l_nEnd] == 'e' || p_sText[l_nEnd] == 'E')) {
    size_t l_nSign = l_nEnd + 1;
    if (l_nSign < p_sText.size() && (p_sText[l_nSign] == '+' || p_sText[l_nSign] == '-')) ++l_nSign;
    const size_t l_nExponent = DigitsAt(p_sText, l_nSign);
    if (l_nExponent > 0) l_nEnd = l_nSign + l_nExponent;
  }
  return l_nEnd - p_nAt;
}

// The net's name is read as words, numbers, points and minus signs put together without
// blanks; a word of the reader's among them ends the name.
bool IsNetName(const std::string& p_sText) {
  if (p_sText.empty()) return false;
  for (size_t l_nAt = 0; l_nAt < p_sText.size();) {
    if (const size_t l_nWord = WordAt(p_sText, l_nAt)) {
      if (Keywords().count(p_sText.substr(l_nAt, l_nWord))) return false;
      l_nAt += l_nWord;
    } else if (const size_t l_nNumber = NumberAt(p_sText, l_nAt)) {
      l_nAt += l_nNumber;
    } else if (p_sText[l_nAt] == '.' || p_sText[l_nAt] == '-') {
      ++l_nAt;
    } else {
      return false;
    }
  }
  return true;
}

// The first name of the list that is no identifier, as the writer words it; empty for none.
template <class LIST, class NAME>
std::string FirstNonIdentifier(const LIST& p_rList, const char* p_pchPart, NAME p_fName) {
  if (!p_rList) return std::string();
  for (const auto& l_pcEntry : *p_rList)
    if (l_pcEntry && !IsIdentifier(p_fName(*l_pcEntry)))
      return std::string(p_pchPart) + " is not an identifier: " + p_fName(*l_pcEntry);
  return std::string();
}

}  // namespace

std::string KR_CandlNameProblem(const zelkmc::andl::Net& p_rNet) {
  using namespace zelkmc::andl;
  if (!IsNetName(p_rNet.name_)) return "Net::output - name_ is not a net name: " + p_rNet.name_;
  std::string l_sProblem;
  auto l_fFirst = [&l_sProblem](const std::string& p_sFound) {
    if (l_sProblem.empty()) l_sProblem = p_sFound;
  };
  if (p_rNet.valuesets_)
    for (const std::string& l_sSet : *p_rNet.valuesets_)
      if (!IsIdentifier(l_sSet)) l_fFirst("Net::output - valuesets_ is not an identifier: " + l_sSet);
  l_fFirst(FirstNonIdentifier(p_rNet.functions_, "Function::output - name_",
                              [](const Function& p_r) { return p_r.name_; }));
  l_fFirst(FirstNonIdentifier(p_rNet.constants_, "Constant::output - name_",
                              [](const Constant& p_r) { return p_r.name_; }));
  // An empty group is read as "all".
  l_fFirst(FirstNonIdentifier(p_rNet.constants_, "Constant::output - group_", [](const Constant& p_r) {
    return p_r.group_.empty() ? std::string("all") : p_r.group_;
  }));
  l_fFirst(FirstNonIdentifier(p_rNet.colorsets_, "Colorset::output - name_",
                              [](const Colorset& p_r) { return p_r.name_; }));
  l_fFirst(FirstNonIdentifier(p_rNet.variables_, "Variable::output - name_",
                              [](const Variable& p_r) { return p_r.name_; }));
  l_fFirst(FirstNonIdentifier(p_rNet.colorfunctions_, "ColorFunction::output - name_",
                              [](const ColorFunction& p_r) { return p_r.name_; }));
  if (p_rNet.colorfunctions_)
    for (const auto& l_pcFunction : *p_rNet.colorfunctions_)
      if (l_pcFunction)
        for (const auto& l_rParameter : l_pcFunction->params_)
          if (!IsIdentifier(l_rParameter.second))
            l_fFirst("ColorFunction::output - params_ is not an identifier: " + l_rParameter.second);
  l_fFirst(FirstNonIdentifier(p_rNet.places_, "Place::output - name_", [](const Place& p_r) { return p_r.name_; }));
  l_fFirst(FirstNonIdentifier(p_rNet.observers_, "Observer::output - name_",
                              [](const Observer& p_r) { return p_r.name_; }));
  l_fFirst(FirstNonIdentifier(p_rNet.transitions_, "Transition::output - name_",
                              [](const Transition& p_r) { return p_r.name_; }));
  l_fFirst(FirstNonIdentifier(p_rNet.coarse_, "Coarse::output - name_", [](const Coarse& p_r) { return p_r.name_; }));
  if (p_rNet.coarse_)
    for (const auto& l_pcCoarse : *p_rNet.coarse_)
      if (l_pcCoarse)
        for (const std::string& l_sMember : l_pcCoarse->elements_)
          if (!IsIdentifier(l_sMember)) l_fFirst("Coarse::output - elements_ is not an identifier: " + l_sMember);
  return l_sProblem;
}
