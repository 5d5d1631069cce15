// Entry of the ANDL reader: reads one ANDL file into a builder.
#pragma once
#include <string>

namespace zelkmc {
namespace andl {

class builder;

class andl_parser {
 public:
  explicit andl_parser(builder* p_builder);
  virtual ~andl_parser();

  // False when the file cannot be opened (nothing reported), true when it held one complete
  // net. A syntax error (exc::ParseExc), a read error or a refusal of the builder is written
  // to standard error and passed on; the file is closed either way.
  bool parse(const std::string& p_fileName);

 private:
  builder* m_pBuilder;
};

}  // namespace andl
}  // namespace zelkmc
