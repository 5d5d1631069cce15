// Natural-order comparison of texts: runs of decimal digits compare by numeric value, other
// characters one by one as signed bytes, so that p2 sorts before p10.
#pragma once
#include <cstddef>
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

// The sort key of a text (up to its first zero byte): keys compared byte by byte as unsigned,
// a key that is the beginning of the other first (memcmp, then the length), order texts as
// alphanum_impl does, and two keys are equal exactly where alphanum_impl gives 0. A key is a
// little longer than its text; made once per text, it spares the comparisons of a sort their
// walk through digit runs.
std::string alphanum_key(const char* p_text);
// The same in place: its length, and the key written from p_out on (that many bytes), which
// gives the end.
size_t alphanum_key_size(const char* p_text);
char* alphanum_write_key(const char* p_text, char* p_out);

// Strict "less than" in natural order, for ordered containers.
struct alphanum_less {
  template <typename L, typename R>
  bool operator()(const L& p_l, const R& p_r) const {
    return alphanum_comp(p_l, p_r) < 0;
  }
};

}  // namespace misc
}  // namespace zelkmc
