#include "zelk/andl/Writer.h"

#include <exception>
#include <iostream>

#include "zelk/andl/NetPrinter.h"
#include "zelk/auxi/ReplacingFile.h"

namespace zelkmc {
namespace andl {

writer::writer(std::shared_ptr<const Net> p_net) : m_net(std::move(p_net)) {}

bool writer::operator()(const std::string& p_fileName) {
  if (!m_net) return false;
  aux::ReplacingFile l_file(p_fileName);
  if (!l_file.is_open()) {
    std::cout << "Error opening file " << p_fileName << '\n';
    return false;
  }
  if (!(*this)(l_file.stream())) return false;
  if (!l_file.commit()) {
    std::cout << "Error writing file " << p_fileName << '\n';
    return false;
  }
  return true;
}

bool writer::operator()(std::ostream& p_os) {
  if (!m_net) return false;
  try {
    write(p_os, *m_net);
  } catch (const std::exception& l_e) {
    std::cerr << l_e.what() << '\n';
    throw;
  }
  return !p_os.fail();
}

std::ostream& write(std::ostream& p_os, const Net& p_net) {
  detail::NetPrinter(p_os, detail::Dialect::Andl).net(p_net);
  return p_os;
}

}  // namespace andl
}  // namespace zelkmc
