#include "zelk/auxi/Replace.h"

namespace zelkmc {
namespace aux {

void replaceAll(std::string& p_text, const std::string& p_pattern, const std::string& p_replacement) {
  // An empty pattern matches everywhere: step over one character after each insertion.
  const size_t l_nStep = p_replacement.size() + (p_pattern.empty() ? 1 : 0);
  size_t l_pos = 0;
  while (l_pos <= p_text.size()) {
    l_pos = p_text.find(p_pattern, l_pos);
    if (l_pos == std::string::npos) break;
    p_text.replace(l_pos, p_pattern.size(), p_replacement);
    l_pos += l_nStep;
  }
}

}  // namespace aux
}  // namespace zelkmc
