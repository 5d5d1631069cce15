#include "zelk/andl/Reader.h"

#include "zelk/andl/AndlParser.h"
#include "zelk/candl/CandlParser.h"
#include "zelk/pnml/PnmlParser.h"
#include "zelk/prism/PrismParser.h"

namespace zelkmc {
namespace andl {

namespace {
bool endsWith(const std::string& p_s, const std::string& p_suffix) {
  return p_s.size() >= p_suffix.size() && p_s.compare(p_s.size() - p_suffix.size(), p_suffix.size(), p_suffix) == 0;
}
}  // namespace

bool reader::operator()(const std::string& p_fileName) { return read(p_fileName, m_builder); }

bool reader::read(const std::string& p_fileName, builder& p_builder) {
  if (endsWith(p_fileName, ".andl")) return andl_parser(&p_builder).parse(p_fileName);
  if (endsWith(p_fileName, ".candl")) return candl::candl_parser(p_builder).parse(p_fileName);
  if (endsWith(p_fileName, ".pnml")) return pnml::parser(p_builder).parse(p_fileName);
  if (endsWith(p_fileName, ".prism")) return prism::parser(&p_builder).parse(p_fileName);
  return false;
}

std::shared_ptr<Net> reader::get() const { return m_builder.get(); }

}  // namespace andl
}  // namespace zelkmc
