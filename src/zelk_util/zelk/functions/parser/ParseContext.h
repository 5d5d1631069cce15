// State of one rate-function parse, shared by the generated grammar and scanner. Every parse
// has its own, so parses on different threads do not meet.
#pragma once
#include <string>

namespace zelkmc {
namespace functions {

class AbstractFunctionBuilder;

namespace detail {

struct ParseContext {
  const std::string* text = nullptr;  // the whole text, for error messages
  unsigned charNr = 0;                // length of the tokens read so far
  unsigned lineNr = 0;
  AbstractFunctionBuilder* builder = nullptr;
};

}  // namespace detail
}  // namespace functions
}  // namespace zelkmc

// The scanner's handle (an opaque pointer of the generated reentrant scanner).
#ifndef YY_TYPEDEF_YY_SCANNER_T
#define YY_TYPEDEF_YY_SCANNER_T
typedef void* yyscan_t;
#endif
