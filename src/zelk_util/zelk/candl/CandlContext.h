// State of one CANDL scan and parse, shared by the generated scanner and grammar. Every parse
// has its own, so that parses on different threads do not meet.
#pragma once
#include <cstdio>
#include <set>
#include <string>

#include "zelk/andl/AndlContext.h"

namespace zelkmc {
namespace candl {
namespace detail {

// The ANDL reader's state, with "CANDL" in its error messages and the colour-expression check.
struct CandlContext : andl::detail::AndlContext {
  CandlContext() {
    m_netType = andl::COLPN;
    m_pFormat = "CANDL";
  }
  // Parses the text as a colour expression. A refused text writes "in line : L at color
  // expression: <text>" to standard error and passes the colour-expression parser's exception on.
  void checkColourExpression(const std::string& p_sText) const;
  // A colour set of the integer kind (p_nKind CS_INT, or -1 when the text gives no kind) whose
  // definition names a colour that is no integer constant, no colour set and neither dot, false
  // nor true (as "{r,g,b}" does) is refused as a syntax error on its line: the text means a set
  // of named colours, which is declared "enum". Notes the set's name otherwise.
  void checkColorset(int p_nKind, const std::string& p_sName, const std::string& p_sDefinition);

  // The integer constants and the colour sets declared so far.
  std::set<std::string> m_intConstants;
  std::set<std::string> m_colorsets;
};

// Owns a scanner for one context.
class CandlScanner {
 public:
  explicit CandlScanner(CandlContext& p_ctx);
  ~CandlScanner();
  CandlScanner(const CandlScanner&) = delete;
  CandlScanner& operator=(const CandlScanner&) = delete;

  void setInput(FILE* p_file);

 private:
  CandlContext& m_ctx;
};

// Reads one CANDL text from the open file into the builder. Throws exc::ParseExc on the first
// syntax error or refused colour expression, exc::Exc on a read error, and passes on what the
// builder throws.
void parseCandl(FILE* p_file, andl::builder& p_builder);

}  // namespace detail
}  // namespace candl
}  // namespace zelkmc
