#include "export/sbml/KR_ExportSBMLCheck.h"

#include <sbml/SBMLTypes.h>

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

LIBSBML_CPP_NAMESPACE_USE

namespace {

// Reactions per part document: small enough that the lookups inside a part cost little, large
// enough that the copies of the compartments, units and parameters in each part do not count.
constexpr unsigned kPartReactions = 64;

// The categories that relate an element only to elements it names (species references to
// their species, formulas to the names in them, units to their definitions): run per part.
const SBMLErrorCategory_t kPerPart[] = {LIBSBML_CAT_GENERAL_CONSISTENCY, LIBSBML_CAT_MATHML_CONSISTENCY};
// The categories that judge the model as a whole (unique ids and meta ids, the system of
// equations) or one element alone, each in linear time: run over the whole document.
const SBMLErrorCategory_t kWhole[] = {LIBSBML_CAT_IDENTIFIER_CONSISTENCY, LIBSBML_CAT_SBO_CONSISTENCY,
                                      LIBSBML_CAT_OVERDETERMINED_MODEL, LIBSBML_CAT_MODELING_PRACTICE};

void Select(SBMLDocument* p_pcDocument, bool p_bPerPart, bool p_bWhole) {
  // What the units' category finds never counts (Counts): it is not run at all.
  p_pcDocument->setConsistencyChecks(LIBSBML_CAT_UNITS_CONSISTENCY, false);
  for (SBMLErrorCategory_t l_eCategory : kPerPart) p_pcDocument->setConsistencyChecks(l_eCategory, p_bPerPart);
  for (SBMLErrorCategory_t l_eCategory : kWhole) p_pcDocument->setConsistencyChecks(l_eCategory, p_bWhole);
}

// A net gives its places and rates no units: the units the model's species and laws have are the
// export's, and where libSBML finds they do not match (a marking added to the cosine of one) that
// is no fault of the model's, which a simulator of SBML runs as the net's simulation does.
bool Counts(const SBMLError* p_pcError) {
  return (p_pcError->isError() || p_pcError->isFatal()) && p_pcError->getCategory() != LIBSBML_CAT_UNITS_CONSISTENCY;
}

void Check(SBMLDocument* p_pcDocument, std::set<std::string>* p_psSeen, std::vector<std::string>* p_pvErrors) {
  p_pcDocument->getErrorLog()->clearLog();
  p_pcDocument->checkConsistency();
  for (unsigned l_n = 0; l_n < p_pcDocument->getNumErrors(); ++l_n) {
    const SBMLError* l_pcError = p_pcDocument->getError(l_n);
    if (Counts(l_pcError) && p_psSeen->insert(l_pcError->getMessage()).second)
      p_pvErrors->push_back(l_pcError->getMessage());
  }
  p_pcDocument->getErrorLog()->clearLog();
}

// Whether the model holds only what a split check judges as the whole check does: species,
// reactions and what every element may name (compartments, units, parameters). Rules, events,
// function definitions, types, constraints and initial assignments relate elements across the
// model, and namespaces of the document's own would have to go into every part; a document
// holding any of them is checked whole.
bool Splittable(const SBMLDocument* p_pcDocument) {
  const Model* p_pcModel = p_pcDocument->getModel();
  return p_pcModel && p_pcDocument->getNamespaces() && p_pcDocument->getNamespaces()->getNumNamespaces() <= 1 &&
         p_pcModel->getNumFunctionDefinitions() == 0 && p_pcModel->getNumRules() == 0 &&
         p_pcModel->getNumEvents() == 0 && p_pcModel->getNumConstraints() == 0 &&
         p_pcModel->getNumInitialAssignments() == 0 && p_pcModel->getNumSpeciesTypes() == 0 &&
         p_pcModel->getNumCompartmentTypes() == 0 && p_pcModel->getNumReactions() > kPartReactions;
}

// The names that the formula's tree reads.
void NamesOf(const ASTNode* p_pcRoot, std::vector<std::string>* p_pvNames) {
  std::vector<const ASTNode*> l_vStack;
  if (p_pcRoot) l_vStack.push_back(p_pcRoot);
  while (!l_vStack.empty()) {
    const ASTNode* l_pcNode = l_vStack.back();
    l_vStack.pop_back();
    if (l_pcNode->getType() == AST_NAME && l_pcNode->getName()) p_pvNames->push_back(l_pcNode->getName());
    for (unsigned l_n = 0; l_n < l_pcNode->getNumChildren(); ++l_n) l_vStack.push_back(l_pcNode->getChild(l_n));
  }
}

// Indexes of the model's species and reactions by id (the first of equal ids, as libSBML's
// lookups find it).
struct Index {
  std::unordered_map<std::string, unsigned> m_mSpecies, m_mReactions;
  explicit Index(const Model* p_pcModel) {
    for (unsigned l_n = 0; l_n < p_pcModel->getNumSpecies(); ++l_n)
      m_mSpecies.emplace(p_pcModel->getSpecies(l_n)->getId(), l_n);
    for (unsigned l_n = 0; l_n < p_pcModel->getNumReactions(); ++l_n)
      m_mReactions.emplace(p_pcModel->getReaction(l_n)->getId(), l_n);
  }
};

// The species and reactions that a part holding the reactions given must hold besides them:
// every species and reaction their references and kinetic laws name, and so on for the
// reactions named.
void Closure(const Model* p_pcModel, const Index& p_rIndex, std::set<unsigned>* p_psReactions,
             std::set<unsigned>* p_psSpecies) {
  std::vector<unsigned> l_vWork(p_psReactions->begin(), p_psReactions->end());
  auto l_fName = [&](const std::string& p_sName, bool p_bReactionToo) {
    auto l_itSpecies = p_rIndex.m_mSpecies.find(p_sName);
    if (l_itSpecies != p_rIndex.m_mSpecies.end()) p_psSpecies->insert(l_itSpecies->second);
    if (!p_bReactionToo) return;
    auto l_itReaction = p_rIndex.m_mReactions.find(p_sName);
    if (l_itReaction != p_rIndex.m_mReactions.end() && p_psReactions->insert(l_itReaction->second).second)
      l_vWork.push_back(l_itReaction->second);
  };
  while (!l_vWork.empty()) {
    const Reaction* l_pcReaction = p_pcModel->getReaction(l_vWork.back());
    l_vWork.pop_back();
    for (unsigned l_n = 0; l_n < l_pcReaction->getNumReactants(); ++l_n)
      l_fName(l_pcReaction->getReactant(l_n)->getSpecies(), false);
    for (unsigned l_n = 0; l_n < l_pcReaction->getNumProducts(); ++l_n)
      l_fName(l_pcReaction->getProduct(l_n)->getSpecies(), false);
    for (unsigned l_n = 0; l_n < l_pcReaction->getNumModifiers(); ++l_n)
      l_fName(l_pcReaction->getModifier(l_n)->getSpecies(), false);
    if (!l_pcReaction->isSetKineticLaw() || !l_pcReaction->getKineticLaw()->isSetMath()) continue;
    std::vector<std::string> l_vNames;
    NamesOf(l_pcReaction->getKineticLaw()->getMath(), &l_vNames);
    for (const std::string& l_sName : l_vNames) l_fName(l_sName, true);
  }
}

// A document of the same level and version whose model has the model's texts, unit
// definitions, compartments and parameters, without its species and reactions; null when
// libSBML refuses to add one of them (an element that lacks what it requires). It is made
// afresh, not copied: a copy of a checked model would copy its table of units too, which
// libSBML copies in time that grows as the square of the model's size.
std::unique_ptr<SBMLDocument> FrameOf(const SBMLDocument* p_pcDocument) {
  auto l_pcFrame = std::make_unique<SBMLDocument>(p_pcDocument->getLevel(), p_pcDocument->getVersion());
  const Model* l_pcModel = p_pcDocument->getModel();
  Model* l_pcFrameModel = l_pcFrame->createModel(l_pcModel->getId());
  if (l_pcModel->isSetName()) l_pcFrameModel->setName(l_pcModel->getName());
  if (l_pcModel->isSetMetaId()) l_pcFrameModel->setMetaId(l_pcModel->getMetaId());
  if (l_pcModel->isSetSBOTerm()) l_pcFrameModel->setSBOTerm(l_pcModel->getSBOTerm());
  if (l_pcModel->isSetNotes()) l_pcFrameModel->setNotes(l_pcModel->getNotes());
  if (l_pcModel->isSetAnnotation()) l_pcFrameModel->setAnnotation(l_pcModel->getAnnotation());
  bool l_bAdded = true;
  for (unsigned l_n = 0; l_n < l_pcModel->getNumUnitDefinitions(); ++l_n)
    l_bAdded &= l_pcFrameModel->addUnitDefinition(l_pcModel->getUnitDefinition(l_n)) == LIBSBML_OPERATION_SUCCESS;
  for (unsigned l_n = 0; l_n < l_pcModel->getNumCompartments(); ++l_n)
    l_bAdded &= l_pcFrameModel->addCompartment(l_pcModel->getCompartment(l_n)) == LIBSBML_OPERATION_SUCCESS;
  for (unsigned l_n = 0; l_n < l_pcModel->getNumParameters(); ++l_n)
    l_bAdded &= l_pcFrameModel->addParameter(l_pcModel->getParameter(l_n)) == LIBSBML_OPERATION_SUCCESS;
  return l_bAdded ? std::move(l_pcFrame) : nullptr;
}

// Runs the check over parts of the document: each part holds the model's frame and
// kPartReactions reactions with the species and reactions they name; the species no reaction
// names follow in parts of their own. The function, when given, hears of each part done with
// the number of parts in all; its false stops the parts (*p_pbStopped set). False when a part
// could not take an element: that element went unchecked, and the whole document must be
// checked instead.
bool InParts(const SBMLDocument* p_pcDocument, const std::function<void(SBMLDocument*)>& p_fCheck,
             const std::function<bool(size_t)>& p_fPartDone, bool* p_pbStopped) {
  *p_pbStopped = false;
  const Model* l_pcModel = p_pcDocument->getModel();
  // The model without its species and reactions, copied into every part.
  std::unique_ptr<SBMLDocument> l_pcFrame = FrameOf(p_pcDocument);
  if (!l_pcFrame) return false;
  const Index l_cIndex(l_pcModel);
  bool l_bComplete = true;
  std::vector<bool> l_vSpeciesChecked(l_pcModel->getNumSpecies(), false);
  auto l_fPart = [&](const std::set<unsigned>& p_sReactions, const std::set<unsigned>& p_sSpecies) {
    std::unique_ptr<SBMLDocument> l_pcPart(l_pcFrame->clone());
    Model* l_pcPartModel = l_pcPart->getModel();
    for (unsigned l_n : p_sSpecies) {
      l_bComplete &= l_pcPartModel->addSpecies(l_pcModel->getSpecies(l_n)) == LIBSBML_OPERATION_SUCCESS;
      l_vSpeciesChecked[l_n] = true;
    }
    for (unsigned l_n : p_sReactions)
      l_bComplete &= l_pcPartModel->addReaction(l_pcModel->getReaction(l_n)) == LIBSBML_OPERATION_SUCCESS;
    p_fCheck(l_pcPart.get());
  };
  const unsigned l_nReactions = l_pcModel->getNumReactions();
  // The parts of the reactions and one more for the species no reaction names, as the progress
  // counts them.
  const size_t l_nParts = (l_nReactions + kPartReactions - 1) / kPartReactions + 1;
  for (unsigned l_nFirst = 0; l_nFirst < l_nReactions; l_nFirst += kPartReactions) {
    std::set<unsigned> l_sReactions, l_sSpecies;
    for (unsigned l_n = l_nFirst; l_n < std::min(l_nReactions, l_nFirst + kPartReactions); ++l_n)
      l_sReactions.insert(l_n);
    Closure(l_pcModel, l_cIndex, &l_sReactions, &l_sSpecies);
    l_fPart(l_sReactions, l_sSpecies);
    if (p_fPartDone && !p_fPartDone(l_nParts)) {
      *p_pbStopped = true;
      return l_bComplete;
    }
  }
  std::set<unsigned> l_sRest;
  for (unsigned l_n = 0; l_n <= l_vSpeciesChecked.size(); ++l_n) {
    if (l_n < l_vSpeciesChecked.size() && !l_vSpeciesChecked[l_n]) l_sRest.insert(l_n);
    if (!l_sRest.empty() && (l_sRest.size() == 2 * kPartReactions || l_n == l_vSpeciesChecked.size())) {
      l_fPart({}, l_sRest);
      l_sRest.clear();
    }
  }
  return l_bComplete;
}

}  // namespace

KR_SbmlChecks KR_CheckSbml(SBMLDocument* p_pcDocument, const std::function<bool(size_t)>& p_fPartDone) {
  KR_SbmlChecks l_cChecks;
  std::set<std::string> l_sSeenEntries, l_sSeenErrors;
  const bool l_bLevel1 = p_pcDocument->getLevel() == 1;
  // Every entry of the compatibility check; over parts, each message once, as every part
  // repeats the frame's.
  auto l_fCompatibility = [&](SBMLDocument* p_pcChecked, bool p_bOnce) {
    p_pcChecked->getErrorLog()->clearLog();
    if (l_bLevel1)
      p_pcChecked->checkL1Compatibility();
    else
      p_pcChecked->checkL2v3Compatibility();
    for (unsigned l_n = 0; l_n < p_pcChecked->getNumErrors(); ++l_n) {
      const SBMLError* l_pcEntry = p_pcChecked->getError(l_n);
      if (p_bOnce && !l_sSeenEntries.insert(l_pcEntry->getMessage()).second) continue;
      l_cChecks.m_vCompatibility.push_back(
          {l_pcEntry->getMessage(), l_pcEntry->isError() || l_pcEntry->isFatal(), l_pcEntry->isWarning()});
    }
    p_pcChecked->getErrorLog()->clearLog();
  };
  auto l_fWhole = [&] {
    l_cChecks = KR_SbmlChecks();
    l_sSeenErrors.clear();
    l_fCompatibility(p_pcDocument, false);
    Select(p_pcDocument, true, true);
    Check(p_pcDocument, &l_sSeenErrors, &l_cChecks.m_vErrors);
    return l_cChecks;
  };
  if (!Splittable(p_pcDocument)) return l_fWhole();
  // As libSBML's own check, which stops after the identifiers when they are at fault; such a
  // model is refused, so its compatibility does not matter.
  Select(p_pcDocument, false, true);
  Check(p_pcDocument, &l_sSeenErrors, &l_cChecks.m_vErrors);
  Select(p_pcDocument, true, true);
  if (!l_cChecks.m_vErrors.empty()) return l_cChecks;
  bool l_bStopped = false;
  const bool l_bComplete = InParts(
      p_pcDocument,
      [&](SBMLDocument* p_pcPart) {
        l_fCompatibility(p_pcPart, true);
        Select(p_pcPart, true, false);
        Check(p_pcPart, &l_sSeenErrors, &l_cChecks.m_vErrors);
      },
      p_fPartDone, &l_bStopped);
  return l_bComplete || l_bStopped ? l_cChecks : l_fWhole();
}
