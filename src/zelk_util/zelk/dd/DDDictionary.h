// Variable dictionaries of the decision diagrams: names for the variable numbers 0 .. varNr-1.
#pragma once
#include <map>
#include <string>

namespace zelkmc {
namespace dd {

// The interface the diagrams ask for names and numbers of their variables.
class DDDictionary {
 public:
  // The name of a variable; throws exc::Exc when it has none.
  virtual std::string getName(unsigned var) const = 0;
  // The number of a name; throws exc::Exc for an unknown name.
  virtual unsigned getVar(const std::string& name) const = 0;
  virtual bool checkName(const std::string& name) const = 0;
  virtual unsigned getVarNr() const = 0;
  virtual ~DDDictionary();
};

// A dictionary of a fixed variable count filled by setName. It must outlive every use of the
// diagrams it was handed to.
class BasicDictionary : public DDDictionary {
 public:
  explicit BasicDictionary(unsigned varNr);
  // Names var (replacing an old name) and points name at var; the number is not checked
  // against the count, and an old name of var still resolves to var.
  void setName(unsigned var, const std::string& name);
  std::string getName(unsigned var) const override;
  unsigned getVar(const std::string& name) const override;
  bool checkName(const std::string& name) const override;
  unsigned getVarNr() const override;

 private:
  unsigned varNr_;
  std::map<unsigned, std::string> names_;
  std::map<std::string, unsigned> vars_;
};

}  // namespace dd
}  // namespace zelkmc
