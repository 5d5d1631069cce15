/*
 * Opens a net file, runs the CANDL grammar over it into the caller's builder, and supplies two
 * checks of the parse context. One check runs a colour expression through the colour-expression
 * parser just for its verdict. The other looks through a colour set's definition for names that
 * cannot be integers, using the constants and sets noted so far, so declarations must be checked
 * in text order.
 */
#include "zelk/candl/CandlParser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

#include "zelk/auxi/PlainFile.h"
#include "zelk/candl/CandlContext.h"
#include "zelk/candl/CandlSyntaxChecker.h"

namespace zelkmc {
namespace candl {

candl_parser::candl_parser(andl::builder& p_builder) : m_builder(p_builder) {}

candl_parser::~candl_parser() = default;

bool candl_parser::parse(std::string p_fileName) {
  // Never waiting on a pipe or a device put where a file should be.
  std::unique_ptr<FILE, int (*)(FILE*)> l_file(aux::openNetText(p_fileName), &std::fclose);
  if (!l_file) return false;
  try {
    detail::parseCandl(l_file.get(), m_builder);
  } catch (const std::exception& l_e) {
    // The file is closed before the message is written; the bare throw then passes on the same
    // exception object with its dynamic type.
    l_file.reset();
    std::cerr << l_e.what() << '\n';
    throw;
  }
  return true;
}

namespace detail {

// The checker is declared before the parser that points to it, and the tree it builds goes away
// with it on return or on a throw.
void CandlContext::checkColourExpression(const std::string& p_sText) const {
  colexpr::syntax_checker l_checker;
  colexpr::parser l_parser(&l_checker);
  try {
    l_parser.parse(p_sText);
  } catch (...) {
    std::cerr << "in line : " << m_nLine << " at color expression: " << p_sText << '\n';
    throw;
  }
}

// Kinds other than -1 and CS_INT skip the item check and are only noted. The name is inserted
// last, so a definition cannot justify an item by naming the set being declared.
void CandlContext::checkColorset(int p_nKind, const std::string& p_sName, const std::string& p_sDefinition) {
  if (p_nKind == -1 || p_nKind == andl::CS_INT) {
    // The items of the set, without one pair of braces around them all.
    std::string l_sItems = p_sDefinition;
    if (l_sItems.size() >= 2 && l_sItems.front() == '{' && l_sItems.back() == '}')
      l_sItems = l_sItems.substr(1, l_sItems.size() - 2);
    int l_nDepth = 0;
    size_t l_nStart = 0;
    // Runs one position past the end, where a made-up comma closes the last item. Only commas at
    // bracket depth 0 separate items: "{r,g,b}" becomes "r,g,b" and is cut at positions 1, 3 and
    // 5, while the comma in "f(a,b)" is passed over.
    for (size_t l_n = 0; l_n <= l_sItems.size(); ++l_n) {
      const char l_c = l_n < l_sItems.size() ? l_sItems[l_n] : ',';
      if (l_c == '(' || l_c == '{' || l_c == '[') ++l_nDepth;
      if (l_c == ')' || l_c == '}' || l_c == ']') --l_nDepth;
      if (l_c != ',' || l_nDepth != 0) continue;
      const std::string l_sItem = l_sItems.substr(l_nStart, l_n - l_nStart);
      l_nStart = l_n + 1;
      // Only an item that is wholly one identifier can be refused; a number, a range such as
      // "1-10" or a compound expression goes through. The casts keep negative char values out of
      // the ctype functions.
      const bool l_bName = !l_sItem.empty() && (std::isalpha(static_cast<unsigned char>(l_sItem[0])) || l_sItem[0] == '_') &&
                           std::all_of(l_sItem.begin(), l_sItem.end(), [](char p_c) {
                             return std::isalnum(static_cast<unsigned char>(p_c)) || p_c == '_';
                           });
      if (!l_bName || m_intConstants.count(l_sItem) || m_colorsets.count(l_sItem) || l_sItem == "dot" ||
          l_sItem == "false" || l_sItem == "true")
        continue;
      syntaxError("the colour set " + p_sName + " is " +
                  (p_nKind == -1 ? "of integers, as its declaration gives no kind" : "declared int") + ", but " + l_sItem +
                  " is no integer constant; a set of named colours is declared as \"enum " + p_sName + " = " +
                  (p_sDefinition.size() <= 60 ? p_sDefinition : std::string("...")) + ";\"");
    }
  }
  m_colorsets.insert(p_sName);
}

}  // namespace detail
}  // namespace candl
}  // namespace zelkmc
