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
  return detail::writeFile(p_fileName, [this](std::ostream& p_os) { return (*this)(p_os); });
}

bool writer::operator()(std::ostream& p_os) {
  if (!m_net) return false;
  return detail::writeStream(p_os, *m_net, detail::Dialect::Andl);
}

namespace detail {

bool writeFile(const std::string& p_fileName, const std::function<bool(std::ostream&)>& p_write) {
  aux::ReplacingFile l_file(p_fileName);
  if (!l_file.is_open()) {
    std::cout << "Error opening file " << p_fileName << (l_file.refusal().empty() ? "" : ": " + l_file.refusal()) << '\n';
    return false;
  }
  if (!p_write(l_file.stream())) return false;
  if (!l_file.commit()) {
    std::cout << "Error writing file " << p_fileName << '\n';
    return false;
  }
  return true;
}

bool writeStream(std::ostream& p_os, const Net& p_net, Dialect p_dialect) {
  try {
    NetPrinter(p_os, p_dialect).net(p_net);
  } catch (const std::exception& l_e) {
    std::cerr << l_e.what() << '\n';
    throw;
  }
  return !p_os.fail();
}

}  // namespace detail

std::ostream& write(std::ostream& p_os, const Net& p_net) {
  detail::NetPrinter(p_os, detail::Dialect::Andl).net(p_net);
  return p_os;
}

}  // namespace andl
}  // namespace zelkmc
