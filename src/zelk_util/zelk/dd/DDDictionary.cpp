/*
 * Keeps names and numbers in two separate maps, which setName writes together and the lookups read
 * one at a time.
 */
#include "zelk/dd/DDDictionary.h"

#include "zelk/auxi/Convert.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace dd {

DDDictionary::~DDDictionary() = default;

BasicDictionary::BasicDictionary(unsigned varNr) : varNr_(varNr) {}

// Each map keeps the latest entry of its key: naming 0 and then 1 "a" makes getVar("a") answer 1,
// while getName(0) still answers "a".
void BasicDictionary::setName(unsigned var, const std::string& name) {
  names_[var] = name;
  vars_[name] = var;
}

std::string BasicDictionary::getName(unsigned var) const {
  auto it = names_.find(var);
  if (it == names_.end())
    throw exc::Exc(ZELK_FILELINE, "No name was set for the variable " + aux::toString(var));
  return it->second;
}

unsigned BasicDictionary::getVar(const std::string& name) const {
  auto it = vars_.find(name);
  if (it == vars_.end()) throw exc::Exc(ZELK_FILELINE, "There exist no variable with the name '" + name + "'");
  return it->second;
}

bool BasicDictionary::checkName(const std::string& name) const { return vars_.count(name) != 0; }

unsigned BasicDictionary::getVarNr() const { return varNr_; }

}  // namespace dd
}  // namespace zelkmc
