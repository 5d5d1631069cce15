#include "zelk/prism/PrismParser.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace prism {

parser::parser(andl::builder* p_builder) : m_pBuilder(p_builder) {}

parser::~parser() = default;

bool parser::parse(std::string p_fileName) {
  std::ifstream l_file(p_fileName, std::ios::in | std::ios::binary);
  if (!l_file.is_open()) return false;
  try {
    std::ostringstream l_text;
    l_text << l_file.rdbuf();
    // A failed read ends this import, never the program.
    if (l_file.bad()) throw exc::Exc(ZELK_FILELINE, "PRISM: the input could not be read: " + p_fileName);
    detail::parsePrism(l_text.str(), *m_pBuilder);
  } catch (const std::exception& l_e) {
    std::cerr << l_e.what() << '\n';
    return false;
  }
  return true;
}

}  // namespace prism
}  // namespace zelkmc
