/*
 * Renders exceptions from one set of parts in two ways: what() builds and caches a string, while
 * output() streams the parts directly. Both go through the virtual getExcName() and getMsg(), so a
 * derived class changes its text by overriding one of these.
 */
#include "zelk/misc/Exception.h"

#include <ostream>

#include "zelk/auxi/Convert.h"

namespace zelkmc {
namespace exc {

Exc::Exc(const FileLine& p_where, const std::string& p_msg) : m_where(p_where), m_msg(p_msg) {}

Exc::Exc(const Exc& p_other)
    : std::exception(p_other), m_where(p_other.m_where), m_msg(p_other.m_msg) {}

Exc& Exc::operator=(const Exc& p_other) {
  m_where = p_other.m_where;
  m_msg = p_other.m_msg;
  // The cached text describes the old contents; once it is cleared, the next what() builds it from
  // the new ones.
  m_what.clear();
  return *this;
}

Exc::~Exc() = default;

const char* Exc::what() const noexcept {
  if (!m_what.empty()) return m_what.c_str();
  try {
    m_what = std::string(m_where.file) + ":" + aux::toString(int(m_where.line)) + ": " +
             getExcName() + ": " + getMsg();
    return m_what.c_str();
  } catch (...) {
    // Building the text can throw, for instance when memory runs out. A half-made cache must not
    // stay, and the raw message needs no new storage.
    m_what.clear();
    return m_msg.c_str();
  }
}

std::string Exc::getExcName() const { return "Exception"; }

std::string Exc::getMsg() const { return m_msg; }

void Exc::output(std::ostream& p_os) const {
  p_os << m_where.file << ":" << m_where.line << ": " << getExcName() << ": " << getMsg();
}

std::ostream& operator<<(std::ostream& p_os, const Exc& p_exc) {
  p_exc.output(p_os);
  return p_os;
}

std::string ParseExc::getExcName() const { return "Parse exception"; }
std::string ZeroDivisionExc::getExcName() const { return "Division by zero"; }
std::string WriteExc::getExcName() const { return "Write exception"; }
std::string InterruptExc::getExcName() const { return "Interrupted"; }

// With 30 seconds the message is "after 30 sec", and the rendered text ends in "Timeout: after 30
// sec".
TimeoutExc::TimeoutExc(const FileLine& p_where, int p_nSeconds)
    : Exc(p_where, "after " + aux::toString(p_nSeconds) + " sec") {}
std::string TimeoutExc::getExcName() const { return "Timeout"; }

std::string NoFreeExc::getExcName() const { return "DD Exception"; }

}  // namespace exc
}  // namespace zelkmc
