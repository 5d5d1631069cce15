// An arbitrary-precision counter on GMP that takes no storage while it is zero.
#pragma once
#include <gmp.h>

#include <iosfwd>
#include <string>

namespace zelkmc {
namespace aux {

// "1,234,567 (6)": thousands separators, then the power of ten of the leading digit. Texts of
// at most 3 characters come back unchanged; a leading '-' stays in front of the digits.
std::string mkPretty(const std::string& p_digits);

// A number gets GMP storage only when it first becomes non-zero, and keeps it afterwards.
// Meant for non-negative counts; subtraction from a number with storage can go negative.
// Zero without storage is special: it stays zero under * and /, and - leaves it at 0.
class LongInt {
 public:
  LongInt(unsigned p_nValue = 0);
  // Reads a decimal text ("" is zero without storage); throws exc::ParseExc when GMP refuses it.
  explicit LongInt(const std::string& p_text);
  LongInt(const LongInt& p_other);
  ~LongInt();

  // Gives the number storage (value 0) when it has none.
  void init();
  bool isNull() const;
  bool hasStorage() const { return m_bHasStorage; }

  LongInt& operator=(const LongInt& p_other);
  LongInt& operator=(unsigned p_nValue);

  LongInt& operator+=(const LongInt& p_other);
  LongInt& operator+=(unsigned p_nValue);
  LongInt& operator-=(const LongInt& p_other);
  LongInt& operator-=(unsigned p_nValue);
  LongInt& operator*=(const LongInt& p_other);
  LongInt& operator*=(unsigned p_nValue);
  // Rounds the quotient up; throws exc::ZeroDivisionExc for a zero divisor (unless this number
  // is zero without storage, which stays as it is).
  LongInt& operator/=(const LongInt& p_other);
  LongInt& operator/=(unsigned p_nValue);

  bool operator>(const LongInt& p_other) const;
  bool operator==(const LongInt& p_other) const;

  // Decimal digits ("0" without storage), through mkPretty when asked.
  std::string toString(bool p_bPretty) const;

 private:
  int compare(const LongInt& p_other) const;

  mpz_t m_number;
  bool m_bHasStorage = false;
};

LongInt operator+(const LongInt& p_a, const LongInt& p_b);
LongInt operator-(const LongInt& p_a, const LongInt& p_b);
LongInt operator*(const LongInt& p_a, const LongInt& p_b);
LongInt operator/(const LongInt& p_a, const LongInt& p_b);
// Writes toString(true).
std::ostream& operator<<(std::ostream& p_os, const LongInt& p_n);

}  // namespace aux
}  // namespace zelkmc
