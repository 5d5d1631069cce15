#include "zelk/candl/CandlParser.h"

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
    l_file.reset();
    std::cerr << l_e.what() << '\n';
    throw;
  }
  return true;
}

namespace detail {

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

}  // namespace detail
}  // namespace candl
}  // namespace zelkmc
