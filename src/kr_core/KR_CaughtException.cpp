/*
 * Asks the C++ runtime for the type of the exception being handled and demangles its name; other
 * compilers get the plain text.
 */
#include "kr_core/KR_CaughtException.h"

#include <cstdlib>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

wxString KR_CaughtExceptionText() {
  wxString l_sText = wxT("unknown exception");
#if defined(__GNUG__)
  const std::type_info* l_pcType = abi::__cxa_current_exception_type();
  if (!l_pcType) return l_sText;
  int l_nStatus = 0;
  char* l_pchName = abi::__cxa_demangle(l_pcType->name(), nullptr, nullptr, &l_nStatus);
  l_sText << wxT(" of type ") << wxString::FromUTF8(l_nStatus == 0 && l_pchName ? l_pchName : l_pcType->name());
  // The demangler's buffer comes from malloc; free also accepts null.
  std::free(l_pchName);
#endif
  return l_sText;
}
