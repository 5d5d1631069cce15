#include "zelk/functions/FunctionExceptions.h"

namespace zelkmc {
namespace functions {

DomainErrorException::DomainErrorException(const exc::Exc::FileLine& p_where)
    : exc::Exc(p_where, "Error: argument out of function's domain") {}

std::string DomainErrorException::getExcName() const { return "DomainErrorException"; }

}  // namespace functions
}  // namespace zelkmc
