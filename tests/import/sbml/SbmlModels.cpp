/*
 * Turns a plain model description into an SBML document in memory and writes it to a file. Parts
 * are created through their parent, which owns them, while each formula is parsed into a tree held
 * here and copied into the model by setMath. Level 3 dropped many attribute defaults of level 2,
 * hence the level checks that set some attributes explicitly. The result tells whether the file
 * was written, not whether the model is valid, so a test can also describe questionable models.
 */
#include "SbmlModels.h"

#include <sbml/SBMLTypes.h>
#include <sbml/math/FormulaParser.h>
#include <sbml/math/L3Parser.h>

#include <cmath>
#include <memory>

namespace sbml_test {

LIBSBML_CPP_NAMESPACE_USE

bool WriteModel(const ModelSpec& p_cSpec, const std::string& p_sPath) {
  // Level and version are fixed here, and the parts created below take them over from the
  // document.
  SBMLDocument l_cDocument(p_cSpec.m_nLevel, p_cSpec.m_nVersion);
  Model* l_pcModel = l_cDocument.createModel();
  l_pcModel->setId("model");
  Compartment* l_pcCompartment = l_pcModel->createCompartment();
  l_pcCompartment->setId("cell");
  l_pcCompartment->setSize(p_cSpec.m_dSize);
  l_pcCompartment->setConstant(true);
  for (const ModelSpec::Function& l_rFunction : p_cSpec.m_vFunctions) {
    FunctionDefinition* l_pcDefinition = l_pcModel->createFunctionDefinition();
    l_pcDefinition->setId(l_rFunction.m_sId);
    // SBML's lambda takes the arguments first and the body last: arguments x and y with body x*y
    // give "lambda(x, y, x*y)", and no arguments give "lambda(x*y)".
    std::string l_sLambda = "lambda(";
    for (const std::string& l_sArgument : l_rFunction.m_vArguments) l_sLambda += l_sArgument + ", ";
    std::unique_ptr<ASTNode> l_pcMath(SBML_parseFormula((l_sLambda + l_rFunction.m_sBody + ")").c_str()));
    // setMath stores a copy, so the parsed tree stays owned by the unique_ptr and is freed at the
    // end of the round.
    l_pcDefinition->setMath(l_pcMath.get());
  }
  for (const auto& l_rParameter : p_cSpec.m_vParameters) {
    Parameter* l_pcParameter = l_pcModel->createParameter();
    l_pcParameter->setId(l_rParameter.first);
    l_pcParameter->setConstant(true);
    // NaN leaves the parameter declared but without a value.
    if (!std::isnan(l_rParameter.second)) l_pcParameter->setValue(l_rParameter.second);
  }
  for (const SpeciesSpec& l_rSpecies : p_cSpec.m_vSpecies) {
    Species* l_pcSpecies = l_pcModel->createSpecies();
    l_pcSpecies->setId(l_rSpecies.m_sId);
    if (!l_rSpecies.m_sName.empty()) l_pcSpecies->setName(l_rSpecies.m_sName);
    l_pcSpecies->setCompartment("cell");
    // Zero is a real initial value; negative numbers mean unset.
    if (l_rSpecies.m_dAmount >= 0) l_pcSpecies->setInitialAmount(l_rSpecies.m_dAmount);
    // libSBML keeps amount and concentration mutually exclusive, so if both are given the
    // concentration set last wins.
    if (l_rSpecies.m_dConcentration >= 0) l_pcSpecies->setInitialConcentration(l_rSpecies.m_dConcentration);
    l_pcSpecies->setBoundaryCondition(l_rSpecies.m_bBoundary);
    l_pcSpecies->setConstant(l_rSpecies.m_bConstant);
    // Required at level 3. At level 2 the default is false, so the attribute is set there just
    // when it is true.
    if (p_cSpec.m_nLevel >= 3 || l_rSpecies.m_bOnlySubstance) l_pcSpecies->setHasOnlySubstanceUnits(l_rSpecies.m_bOnlySubstance);
  }
  for (const ReactionSpec& l_rReaction : p_cSpec.m_vReactions) {
    Reaction* l_pcReaction = l_pcModel->createReaction();
    l_pcReaction->setId(l_rReaction.m_sId);
    l_pcReaction->setReversible(l_rReaction.m_bReversible);
    if (p_cSpec.m_nLevel >= 3) l_pcReaction->setFast(false);
    auto l_fReference = [&](SpeciesReference* p_pcRef, const SpeciesRef& p_rSpec) {
      p_pcRef->setSpecies(p_rSpec.m_sSpecies);
      // An unset stoichiometry means 1 at level 2, but has no default at level 3.
      if (!std::isnan(p_rSpec.m_dStoichiometry)) p_pcRef->setStoichiometry(p_rSpec.m_dStoichiometry);
      if (p_cSpec.m_nLevel >= 3) p_pcRef->setConstant(true);
    };
    for (const SpeciesRef& l_rRef : l_rReaction.m_vReactants) l_fReference(l_pcReaction->createReactant(), l_rRef);
    for (const SpeciesRef& l_rRef : l_rReaction.m_vProducts) l_fReference(l_pcReaction->createProduct(), l_rRef);
    for (const std::string& l_sModifier : l_rReaction.m_vModifiers)
      l_pcReaction->createModifier()->setSpecies(l_sModifier);
    // Without a law the local parameters are skipped too, as they live inside it.
    if (l_rReaction.m_sLaw.empty()) continue;
    KineticLaw* l_pcLaw = l_pcReaction->createKineticLaw();
    std::unique_ptr<ASTNode> l_pcMath(SBML_parseFormula(l_rReaction.m_sLaw.c_str()));
    l_pcLaw->setMath(l_pcMath.get());
    for (const auto& l_rLocal : l_rReaction.m_vLocal) {
      // Level 3 has a separate element type for parameters local to a law; earlier levels use the
      // ordinary one.
      Parameter* l_pcParameter =
          p_cSpec.m_nLevel >= 3 ? l_pcLaw->createLocalParameter() : l_pcLaw->createParameter();
      l_pcParameter->setId(l_rLocal.first);
      l_pcParameter->setValue(l_rLocal.second);
    }
  }
  for (const auto& l_rRule : p_cSpec.m_vAssignmentRules) {
    AssignmentRule* l_pcRule = l_pcModel->createAssignmentRule();
    l_pcRule->setVariable(l_rRule.first);
    std::unique_ptr<ASTNode> l_pcMath(SBML_parseFormula(l_rRule.second.c_str()));
    l_pcRule->setMath(l_pcMath.get());
  }
  for (const auto& l_rRule : p_cSpec.m_vRateRules) {
    RateRule* l_pcRule = l_pcModel->createRateRule();
    l_pcRule->setVariable(l_rRule.first);
    std::unique_ptr<ASTNode> l_pcMath(SBML_parseFormula(l_rRule.second.c_str()));
    l_pcRule->setMath(l_pcMath.get());
  }
  // Unlike the rules above, these formulas set a value at the start of the simulation and do not
  // hold afterwards.
  for (const auto& l_rAssignment : p_cSpec.m_vInitialAssignments) {
    InitialAssignment* l_pcAssignment = l_pcModel->createInitialAssignment();
    l_pcAssignment->setSymbol(l_rAssignment.first);
    std::unique_ptr<ASTNode> l_pcMath(SBML_parseFormula(l_rAssignment.second.c_str()));
    l_pcAssignment->setMath(l_pcMath.get());
  }
  for (const std::string& l_sVariable : p_cSpec.m_vEvents) {
    Event* l_pcEvent = l_pcModel->createEvent();
    if (p_cSpec.m_nLevel >= 3) l_pcEvent->setUseValuesFromTriggerTime(true);
    Trigger* l_pcTrigger = l_pcEvent->createTrigger();
    if (p_cSpec.m_nLevel >= 3) {
      // The trigger counts as false before the start. As "time > 1" is also false at time 0, the
      // event fires once, when time passes 1.
      l_pcTrigger->setInitialValue(false);
      l_pcTrigger->setPersistent(true);
    }
    // The level 3 parser is needed here: it reads the infix ">", which the older formula syntax
    // lacks, and takes "time" as the simulation time.
    std::unique_ptr<ASTNode> l_pcCondition(SBML_parseL3Formula("time > 1"));
    l_pcTrigger->setMath(l_pcCondition.get());
    EventAssignment* l_pcAssignment = l_pcEvent->createEventAssignment();
    l_pcAssignment->setVariable(l_sVariable);
    std::unique_ptr<ASTNode> l_pcZero(SBML_parseFormula("0"));
    l_pcAssignment->setMath(l_pcZero.get());
  }
  // libSBML returns 1 on success and 0 when the file could not be written.
  return writeSBMLToFile(&l_cDocument, p_sPath.c_str()) != 0;
}

}  // namespace sbml_test
