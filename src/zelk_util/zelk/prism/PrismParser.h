// Entry of the PRISM reader: reads a continuous-time Markov chain written in a subset of the
// PRISM modelling language into a builder as a stochastic net named "prism".
#pragma once
#include <iosfwd>
#include <string>

namespace zelkmc {
namespace andl {
class builder;
}
namespace prism {

class parser {
 public:
  // The builder is not owned and must outlive the parser.
  explicit parser(andl::builder* p_builder);
  virtual ~parser();

  // False when the file cannot be opened (nothing reported). A syntax error, an unsupported
  // construct, a read error or a refusal of the builder writes the exception's text and a line
  // feed to standard error and gives false; what the builder received before stays in it.
  bool parse(std::string p_fileName);

 private:
  andl::builder* m_pBuilder;
};

namespace detail {

// Reads one PRISM text into the builder. Throws exc::ParseExc "PRISM: Parse error on the line
// L column C near "token"\n<reason>\n" at the first error and passes on what the builder throws.
void parsePrism(const std::string& p_text, andl::builder& p_builder);

}  // namespace detail
}  // namespace prism
}  // namespace zelkmc
