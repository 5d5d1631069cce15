#include "zelk/prism/PrismParser.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "zelk/auxi/PlainFile.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace prism {

parser::parser(andl::builder* p_builder) : m_pBuilder(p_builder) {}

parser::~parser() = default;

bool parser::parse(std::string p_fileName) {
  // Never waiting on a pipe or a device put where a file should be.
  std::unique_ptr<FILE, int (*)(FILE*)> l_file(aux::openNetText(p_fileName), &std::fclose);
  if (!l_file) return false;
  try {
    std::string l_text;
    char l_buffer[65536];
    for (size_t l_read; (l_read = std::fread(l_buffer, 1, sizeof l_buffer, l_file.get())) > 0;)
      l_text.append(l_buffer, l_read);
    // A failed read ends this import, never the program.
    if (std::ferror(l_file.get())) throw exc::Exc(ZELK_FILELINE, "PRISM: the input could not be read: " + p_fileName);
    detail::parsePrism(l_text, *m_pBuilder);
  } catch (const std::exception& l_e) {
    std::cerr << l_e.what() << '\n';
    return false;
  }
  return true;
}

}  // namespace prism
}  // namespace zelkmc
