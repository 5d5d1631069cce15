// Runs the generated grammar and scanner over the context's text (one scanner per parse).
#pragma once
#include "zelk/functions/parser/ParseContext.h"

namespace zelkmc {
namespace functions {
namespace detail {

void runFunctionParse(ParseContext& p_context);

}  // namespace detail
}  // namespace functions
}  // namespace zelkmc
