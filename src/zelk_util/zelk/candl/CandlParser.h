// Entry of the CANDL reader: reads one coloured net text into a builder.
#pragma once
#include <string>

namespace zelkmc {
namespace andl {
class builder;
}
namespace candl {

class candl_parser {
 public:
  // The builder is not owned and must outlive the parser.
  explicit candl_parser(andl::builder& p_builder);
  virtual ~candl_parser();

  // False when the file cannot be opened (nothing reported, the builder untouched); true when
  // it held one complete coloured net. A syntax error or a refused colour expression
  // (exc::ParseExc), a read error or a refusal of the builder is written to standard error and
  // passed on; the file is closed either way.
  bool parse(std::string p_fileName);

 private:
  andl::builder& m_builder;
};

}  // namespace candl
}  // namespace zelkmc
