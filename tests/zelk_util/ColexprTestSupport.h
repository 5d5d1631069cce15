// Helpers of the colour-expression tests: parsing, and one environment with integer,
// enumeration, string and product colour sets.
#pragma once
#include <string>

#include "ExcMessage.h"
#include "zelk/colexpr/ColexprParser.h"
#include "zelk/colexpr/Environment.h"

namespace colexpr_test {

zelkmc::colexpr::colexpr_node parse(const std::string& p_text);

// I = {1..5} (x, y, z), C = {0..2} named red, green, blue (cyclic; c, d; the names registered as
// enumeration constants), S = {blue, green, red} (s, t), P = PROD(I, C) (p), the constant k = 2.9
// and the constant neg = -2.9.
zelkmc::colexpr::environment makeEnvironment();

using zelk_test::messageOf;

}  // namespace colexpr_test
