#include "zelk/auxi/Log.h"

#include <cstdio>
#include <iostream>

#include "zelk/auxi/Text.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace aux {

loglevel_e& loglevel() {
  static loglevel_e s_level = logSilent;
  return s_level;
}

logIt::logIt(loglevel_e p_level, bool p_bHeader) : m_bHeader(p_bHeader) {
  if (m_bHeader) {
    int l_nLevel = int(p_level);
    *this << l_nLevel << " :" << std::string(l_nLevel < 4 ? 1 : size_t(4 * l_nLevel - 12), ' ');
  }
}

logIt::~logIt() {
  // A failed write of a diagnostic line is dropped: it must not take the host down, and the
  // stream that failed is the one a word about it would go to.
  try {
    if (m_bHeader) *this << '\n';
    std::cerr << str();
  } catch (...) {
  }
}

}  // namespace aux
}  // namespace zelkmc

void VERROR(const char* p_format, va_list p_args) {
  throw zelkmc::exc::Exc(ZELK_FILELINE, zelkmc::aux::vmkStr(p_format, p_args));
}

void ERROR(const char* p_format, ...) {
  va_list l_args;
  va_start(l_args, p_format);
  std::string l_text = zelkmc::aux::vmkStr(p_format, l_args);
  va_end(l_args);
  throw zelkmc::exc::Exc(ZELK_FILELINE, l_text);
}

void VWARNING(const char* p_format, va_list p_args) {
  std::string l_text = zelkmc::aux::vmkStr(p_format, p_args);
  std::fputs(l_text.c_str(), stderr);
}

void WARNING(const char* p_format, ...) {
  va_list l_args;
  va_start(l_args, p_format);
  VWARNING(p_format, l_args);
  va_end(l_args);
}

void VMESSAGE(const char* p_format, va_list p_args) {
  std::string l_text = zelkmc::aux::vmkStr(p_format, p_args);
  std::fputs(l_text.c_str(), stdout);
}

void MESSAGE(const char* p_format, ...) {
  va_list l_args;
  va_start(l_args, p_format);
  VMESSAGE(p_format, l_args);
  va_end(l_args);
}
