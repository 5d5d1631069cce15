// State of one ANDL scan and parse, shared by the generated scanner and grammar. Every parse
// has its own, so that parses on different threads do not meet.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "zelk/andl/Net.h"

namespace zelkmc {
namespace andl {

class builder;

namespace detail {

struct AndlContext {
  builder* m_pBuilder = nullptr;  // receives the declarations; null when only tokens are wanted
  void* m_pScanner = nullptr;     // the scanner's own state
  NetType m_netType = PN;         // from the header, for the kind defaults
  int m_nPlaceType = PL_NONE;     // current kinds; 0 (2 for coarse nodes) while unset
  int m_nTransType = TR_NONE;
  int m_nCoarseType = 2;
  int m_nLine = 1;
  int m_nColumn = 0;
  int m_nDepth = 0;                // open brackets
  std::string m_sText;             // the text of the token matched last
  const char* m_pFormat = "ANDL";  // names the text in error messages

  // Throws exc::ParseExc "<format>: Parse error on the line L column C near "text"" with the
  // reason, if any, after a colon.
  [[noreturn]] void syntaxError(const std::string& p_sReason = std::string()) const;
  // Throws exc::ParseExc "<format>: the brackets nest more than <kMaxAndlDepth> deep on the
  // line L (column C); ...": the bracket just read is one too many.
  [[noreturn]] void depthError() const;
};

// The kinds a place or transition of a net of this type gets when the text names none and no
// kind is current yet.
int defaultPlaceType(NetType p_type);
int defaultTransType(NetType p_type);

// Bracket nesting beyond this is refused like a syntax error.
constexpr int kMaxAndlDepth = 5000;

// Owns a scanner for one context: reading an open file, or cutting texts into tokens.
class AndlScanner {
 public:
  explicit AndlScanner(AndlContext& p_ctx);
  ~AndlScanner();
  AndlScanner(const AndlScanner&) = delete;
  AndlScanner& operator=(const AndlScanner&) = delete;

  void setInput(FILE* p_file);
  // The kinds of the tokens of the text (grammar token codes, without the end). False when
  // the tokens do not cover the whole text (white space, comments, bytes no token takes) or
  // nest deeper than the reader allows.
  bool tokenize(const std::string& p_sText, std::vector<int>& p_kinds);

 private:
  AndlContext& m_ctx;
};

// Reads one ANDL text from the open file into the builder. Throws exc::ParseExc on the first
// syntax error, exc::Exc on a read error, and passes on what the builder throws.
void parseAndl(FILE* p_file, builder& p_builder);

}  // namespace detail
}  // namespace andl
}  // namespace zelkmc
