#include "zelk/andl/AndlParser.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

#include "zelk/andl/AndlContext.h"
#include "zelk/auxi/PlainFile.h"

namespace zelkmc {
namespace andl {

andl_parser::andl_parser(builder* p_builder) : m_pBuilder(p_builder) {}

andl_parser::~andl_parser() = default;

bool andl_parser::parse(const std::string& p_fileName) {
  // Never waiting on a pipe or a device put where a file should be.
  std::unique_ptr<FILE, int (*)(FILE*)> l_file(aux::openNetText(p_fileName), &std::fclose);
  if (!l_file) return false;
  try {
    detail::parseAndl(l_file.get(), *m_pBuilder);
  } catch (const std::exception& l_e) {
    l_file.reset();
    std::cerr << l_e.what() << '\n';
    throw;
  }
  return true;
}

}  // namespace andl
}  // namespace zelkmc
