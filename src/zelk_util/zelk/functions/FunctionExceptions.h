// Exceptions of the rate-function library; each reports its own name on the common base.
#pragma once
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace functions {

// An argument outside a function's domain (square root, logarithms, element access of sets).
class DomainErrorException : public exc::Exc {
 public:
  explicit DomainErrorException(const exc::Exc::FileLine& p_where);
  std::string getExcName() const override;
};

}  // namespace functions
}  // namespace zelkmc
