/*
 * Hands the held net to the shared andl output code with the Candl dialect. The file form passes
 * its stream to the stream form, so both produce the same text.
 */
#include "zelk/candl/CandlWriter.h"

#include "zelk/andl/NetPrinter.h"
#include "zelk/andl/Writer.h"

namespace zelkmc {
namespace candl {

writer::writer(std::shared_ptr<const andl::Net> p_net) : m_net(std::move(p_net)) {}

bool writer::operator()(const std::string& p_fileName) {
  if (!m_net) return false;
  return andl::detail::writeFile(p_fileName, [this](std::ostream& p_os) { return (*this)(p_os); });
}

bool writer::operator()(std::ostream& p_os) {
  if (!m_net) return false;
  return andl::detail::writeStream(p_os, *m_net, andl::detail::Dialect::Candl);
}

}  // namespace candl
}  // namespace zelkmc
