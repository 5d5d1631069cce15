// A line diff of two texts for failure messages: lines only in the first marked "-", only in
// the second "+", with up to two unchanged lines around each change and "..." between parts.
#pragma once
#include <string>

namespace ds_test {
std::string TextDiff(const std::string& p_sExpected, const std::string& p_sActual);
}
