// State of one CANDL scan and parse, shared by the generated scanner and grammar. Every parse
// has its own, so that parses on different threads do not meet.
#pragma once
#include <cstdio>
#include <string>

#include "zelk/andl/Net.h"

namespace zelkmc {
namespace andl {
class builder;
}
namespace candl {
namespace detail {

struct CandlContext {
  andl::builder* m_pBuilder = nullptr;     // receives the declarations
  void* m_pScanner = nullptr;              // the scanner's own state
  andl::NetType m_netType = andl::COLPN;  // from the header, for the kind defaults
  int m_nPlaceType = andl::PL_NONE;       // current kinds; 0 (2 for coarse nodes) while unset
  int m_nTransType = andl::TR_NONE;
  int m_nCoarseType = 2;
  int m_nLine = 1;
  int m_nColumn = 0;
  int m_nDepth = 0;     // open brackets
  std::string m_sText;  // the text of the token matched last

  // Throws exc::ParseExc "CANDL: Parse error on the line L column C near "text"" with the
  // reason, if any, after a colon.
  [[noreturn]] void syntaxError(const std::string& p_sReason = std::string()) const;
  // Parses the text as a colour expression. A refused text writes "in line : L at color
  // expression: <text>" to standard error and passes the colour-expression parser's exception on.
  void checkColourExpression(const std::string& p_sText) const;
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
