// Replacing text in place.
#pragma once
#include <string>

namespace zelkmc {
namespace aux {

// Replaces every occurrence of the pattern, left to right; inserted text is not searched
// again. An empty pattern inserts the replacement before every character and at the end.
void replaceAll(std::string& p_text, const std::string& p_pattern, const std::string& p_replacement);

}  // namespace aux
}  // namespace zelkmc
