// Small SBML models made with libSBML in the test, written into the test's folder.
#pragma once
#include <string>
#include <vector>

namespace sbml_test {

struct SpeciesRef {
  std::string m_sSpecies;
  double m_dStoichiometry = 1;
};

struct ReactionSpec {
  std::string m_sId;
  bool m_bReversible = false;
  std::vector<SpeciesRef> m_vReactants;
  std::vector<SpeciesRef> m_vProducts;
  std::vector<std::string> m_vModifiers;
  // Infix formula (libSBML's syntax); empty: no kinetic law.
  std::string m_sLaw;
  // Local parameters of the law: id and value.
  std::vector<std::pair<std::string, double>> m_vLocal;
};

struct SpeciesSpec {
  std::string m_sId;
  std::string m_sName;
  // Negative: not set.
  double m_dAmount = -1;
  double m_dConcentration = -1;
  bool m_bBoundary = false;
  bool m_bConstant = false;
  bool m_bOnlySubstance = false;
};

struct ModelSpec {
  unsigned m_nLevel = 2;
  unsigned m_nVersion = 4;
  std::vector<SpeciesSpec> m_vSpecies;
  // Global parameters: id and value (NaN: no value).
  std::vector<std::pair<std::string, double>> m_vParameters;
  // Function definitions: id, argument names, body formula.
  struct Function {
    std::string m_sId;
    std::vector<std::string> m_vArguments;
    std::string m_sBody;
  };
  std::vector<Function> m_vFunctions;
  std::vector<ReactionSpec> m_vReactions;
  // The size of the one compartment "cell".
  double m_dSize = 1;
  // Variable and formula of each rule of its kind; each event sets its variable to 0 after time 1.
  std::vector<std::pair<std::string, std::string>> m_vAssignmentRules, m_vRateRules, m_vInitialAssignments;
  std::vector<std::string> m_vEvents;
};

// Writes the model (one compartment "cell") as an SBML file; true when libSBML wrote it.
bool WriteModel(const ModelSpec& p_cSpec, const std::string& p_sPath);

}  // namespace sbml_test
