// The message of the library exception a call throws, for the utility-library tests.
#pragma once
#include <string>

#include "zelk/misc/Exception.h"

namespace zelk_test {

// The message of the exception the call throws, "" when it throws none.
template <class F>
std::string messageOf(F p_call) {
  try {
    p_call();
  } catch (const zelkmc::exc::Exc& l_e) {
    return l_e.getMsg();
  }
  return std::string();
}

}  // namespace zelk_test
