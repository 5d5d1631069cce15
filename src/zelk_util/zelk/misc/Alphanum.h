// Natural-order comparison of texts: runs of decimal digits compare by numeric value, other
// characters one by one as signed bytes, so that p2 sorts before p10.
#pragma once
#include <string>

namespace zelkmc {
namespace misc {

bool alphanum_isdigit(char p_c);
// Negative when l sorts first, 0 when both compare equal, positive when r sorts first.
// Leading zeros do not count: a01 and a1 compare equal.
int alphanum_impl(const char* p_l, const char* p_r);

inline int alphanum_comp(const std::string& p_l, const std::string& p_r) { return alphanum_impl(p_l.c_str(), p_r.c_str()); }
inline int alphanum_comp(char* p_l, char* p_r) { return alphanum_impl(p_l, p_r); }
inline int alphanum_comp(const char* p_l, const char* p_r) { return alphanum_impl(p_l, p_r); }
inline int alphanum_comp(char* p_l, const char* p_r) { return alphanum_impl(p_l, p_r); }
inline int alphanum_comp(const char* p_l, char* p_r) { return alphanum_impl(p_l, p_r); }
inline int alphanum_comp(const std::string& p_l, char* p_r) { return alphanum_impl(p_l.c_str(), p_r); }
inline int alphanum_comp(char* p_l, const std::string& p_r) { return alphanum_impl(p_l, p_r.c_str()); }
inline int alphanum_comp(const std::string& p_l, const char* p_r) { return alphanum_impl(p_l.c_str(), p_r); }
inline int alphanum_comp(const char* p_l, const std::string& p_r) { return alphanum_impl(p_l, p_r.c_str()); }

// Strict "less than" in natural order, for ordered containers.
struct alphanum_less {
  template <typename L, typename R>
  bool operator()(const L& p_l, const R& p_r) const {
    return alphanum_comp(p_l, p_r) < 0;
  }
};

}  // namespace misc
}  // namespace zelkmc
