/*
 * Implements the counter by putting a storage flag in front of each GMP call. While the flag is
 * false, m_number is uninitialised and must not reach GMP, so the operations test the flag or
 * isNull on both operands first. The compound operators hold the arithmetic; the binary ones copy
 * their left operand and apply them, and the comparisons go through compare. Storage, once taken,
 * stays until the destructor, even if the value returns to zero.
 */
#include "zelk/longint/LongInt.h"

#include <ostream>

#include "zelk/auxi/Convert.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace aux {

// The sign is split off first so that it counts neither for the comma positions nor for the
// exponent.
std::string mkPretty(const std::string& p_digits) {
  if (!p_digits.empty() && p_digits[0] == '-') return "-" + mkPretty(p_digits.substr(1));
  if (p_digits.size() <= 3) return p_digits;
  std::string l_s = p_digits;
  // Positions descend, so an inserted comma never shifts a position still to come.
  for (size_t l_nPos = p_digits.size() - 3;; l_nPos -= 3) {
    l_s.insert(l_nPos, ",");
    // For 1234567 the commas go in at 4 and then at 1. Stopping at 3 or less avoids a leading
    // comma and keeps the unsigned position from wrapping.
    if (l_nPos <= 3) break;
  }
  return l_s + " (" + toString(unsigned(p_digits.size() - 1)) + ")";
}

LongInt::LongInt(unsigned p_nValue) {
  if (p_nValue != 0) {
    mpz_init_set_ui(m_number, p_nValue);
    m_bHasStorage = true;
  }
}

LongInt::LongInt(const std::string& p_text) {
  if (p_text.empty()) return;
  if (mpz_init_set_str(m_number, p_text.c_str(), 10) != 0) {
    // GMP initialises the number even when it refuses the text, and the destructor does not run
    // for a constructor that throws, so it is cleared here.
    mpz_clear(m_number);
    throw exc::ParseExc(ZELK_FILELINE, "can not convert to big integer: " + p_text);
  }
  m_bHasStorage = true;
}

LongInt::LongInt(const LongInt& p_other) {
  // Copying a zero that has storage gives a zero without it.
  if (!p_other.isNull()) {
    mpz_init_set(m_number, p_other.m_number);
    m_bHasStorage = true;
  }
}

LongInt::~LongInt() {
  if (m_bHasStorage) mpz_clear(m_number);
}

void LongInt::init() {
  if (!m_bHasStorage) {
    mpz_init(m_number);
    m_bHasStorage = true;
  }
}

// Zero has two forms, without storage and with a stored 0; both count as null.
bool LongInt::isNull() const { return !m_bHasStorage || mpz_sgn(m_number) == 0; }

LongInt& LongInt::operator=(const LongInt& p_other) {
  if (this == &p_other) return *this;
  if (p_other.m_bHasStorage) {
    init();
    mpz_set(m_number, p_other.m_number);
  } else if (m_bHasStorage) {
    // The storage is kept for later values; only the number is set to zero.
    mpz_set_ui(m_number, 0);
  }
  return *this;
}

LongInt& LongInt::operator=(unsigned p_nValue) {
  if (p_nValue == 0) {
    if (m_bHasStorage) mpz_set_ui(m_number, 0);
  } else {
    init();
    mpz_set_ui(m_number, p_nValue);
  }
  return *this;
}

LongInt& LongInt::operator+=(const LongInt& p_other) {
  // Returning early avoids taking storage for adding zero and keeps an uninitialised operand away
  // from GMP.
  if (p_other.isNull()) return *this;
  if (!m_bHasStorage) {
    init();
    mpz_set(m_number, p_other.m_number);
  } else {
    mpz_add(m_number, m_number, p_other.m_number);
  }
  return *this;
}

LongInt& LongInt::operator+=(unsigned p_nValue) {
  if (p_nValue == 0) return *this;
  init();
  mpz_add_ui(m_number, m_number, p_nValue);
  return *this;
}

LongInt& LongInt::operator-=(const LongInt& p_other) {
  if (p_other.isNull()) return *this;
  if (!m_bHasStorage) {
    // The number stays 0 here but has storage from now on.
    init();
  } else {
    mpz_sub(m_number, m_number, p_other.m_number);
  }
  return *this;
}

LongInt& LongInt::operator-=(unsigned p_nValue) {
  if (p_nValue == 0) return *this;
  if (!m_bHasStorage) {
    init();
  } else {
    mpz_sub_ui(m_number, m_number, p_nValue);
  }
  return *this;
}

LongInt& LongInt::operator*=(const LongInt& p_other) {
  if (!m_bHasStorage) return *this;
  // Covers an operand without storage too, whose m_number must not be read.
  if (p_other.isNull()) {
    mpz_set_ui(m_number, 0);
  } else {
    mpz_mul(m_number, m_number, p_other.m_number);
  }
  return *this;
}

LongInt& LongInt::operator*=(unsigned p_nValue) {
  if (!m_bHasStorage) return *this;
  mpz_mul_ui(m_number, m_number, p_nValue);
  return *this;
}

LongInt& LongInt::operator/=(const LongInt& p_other) {
  if (!m_bHasStorage) return *this;
  if (p_other.isNull()) throw exc::ZeroDivisionExc(ZELK_FILELINE, "");
  // Rounds towards plus infinity, so 7 / 2 gives 4.
  mpz_cdiv_q(m_number, m_number, p_other.m_number);
  return *this;
}

LongInt& LongInt::operator/=(unsigned p_nValue) {
  if (!m_bHasStorage) return *this;
  if (p_nValue == 0) throw exc::ZeroDivisionExc(ZELK_FILELINE, "");
  mpz_cdiv_q_ui(m_number, m_number, p_nValue);
  return *this;
}

int LongInt::compare(const LongInt& p_other) const {
  if (!m_bHasStorage && !p_other.m_bHasStorage) return 0;
  // A missing number counts as 0, so the result is the opposite of the other one's sign: against 5
  // it is -1. A zero with storage and one without compare equal.
  if (!m_bHasStorage) return -mpz_sgn(p_other.m_number);
  if (!p_other.m_bHasStorage) return mpz_sgn(m_number);
  return mpz_cmp(m_number, p_other.m_number);
}

bool LongInt::operator>(const LongInt& p_other) const { return compare(p_other) > 0; }
bool LongInt::operator==(const LongInt& p_other) const { return compare(p_other) == 0; }

std::string LongInt::toString(bool p_bPretty) const {
  if (!m_bHasStorage) return "0";
  // Two extra characters leave room for a minus sign and the terminating NUL. The size in base 10
  // can be one too large, so the text is cut to its real length afterwards.
  std::string l_digits(mpz_sizeinbase(m_number, 10) + 2, '\0');
  mpz_get_str(&l_digits[0], 10, m_number);
  l_digits.resize(std::char_traits<char>::length(l_digits.c_str()));
  return p_bPretty ? mkPretty(l_digits) : l_digits;
}

LongInt operator+(const LongInt& p_a, const LongInt& p_b) {
  LongInt l_r(p_a);
  l_r += p_b;
  return l_r;
}

// Inherits the rule of -=: if p_a has no storage, the result is 0 whatever p_b is.
LongInt operator-(const LongInt& p_a, const LongInt& p_b) {
  LongInt l_r(p_a);
  l_r -= p_b;
  return l_r;
}

LongInt operator*(const LongInt& p_a, const LongInt& p_b) {
  LongInt l_r(p_a);
  l_r *= p_b;
  return l_r;
}

LongInt operator/(const LongInt& p_a, const LongInt& p_b) {
  LongInt l_r(p_a);
  l_r /= p_b;
  return l_r;
}

std::ostream& operator<<(std::ostream& p_os, const LongInt& p_n) { return p_os << p_n.toString(true); }

}  // namespace aux
}  // namespace zelkmc
