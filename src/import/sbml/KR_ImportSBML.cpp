/*
 * Turns an SBML file into a new net. Run drives the work: it refuses unfit files, asks the
 * options, lets libSBML read and check, and then creates the document and fills it step by step.
 * The steps share m_sbmlModel, which belongs to the libSBML document held inside Run, and
 * m_pcGraph, the net being built; both must be set before a step runs. Compartment sizes,
 * concentration notes and delay counts gathered on the way feed later steps and the closing
 * notice. The formula helpers work on libSBML trees and can be used without a run.
 */
#include "import/sbml/KR_ImportSBML.h"

#include <sbml/SBMLTypes.h>
#include <sbml/math/FormulaFormatter.h>
#include <wx/brush.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "import/KR_ImportAttributes.h"
#include "import/sbml/KR_DLG_ImportSBMLOptions.h"
#include "import/sbml/KR_SbmlDepth.h"
#include "kr_core/KR_PlainFile.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_gr/KR_Graphic.h"
#include "zelk/auxi/Convert.h"

// libSBML can be built with its classes inside a namespace; this macro opens it, so that the types
// below can be named without a prefix in either build.
LIBSBML_CPP_NAMESPACE_USE

wxString KR_ImportSBML::NumberText(double p_dValue) { return wxString::FromUTF8(zelkmc::aux::toString(p_dValue)); }

wxString KR_ImportSBML::KeyedLine(const wxString& p_sKey, const wxString& p_sValue) {
  return p_sKey + wxT("=\"") + p_sValue + wxT("\"\n");
}

wxString KR_ImportSBML::formulaToString(const ASTNode* p_Math) {
  KR_CHECK_POINTER(p_Math, KR_LOGDEBUG_(GetLastError()); return wxString());
  char* l_pchText = SBML_formulaToString(p_Math);
  if (!l_pchText) return wxString();
  const wxString l_sText = wxString::FromUTF8(l_pchText);
  // SBML_formulaToString hands over a buffer from the C heap, so it is released with free and not
  // delete, after the text has been copied.
  std::free(l_pchText);
  return l_sText;
}

// Looks up with find, as operator[] would add a null entry for an unknown id.
KR_DS_Node* KR_ImportSBML::getSpeciesNode(const wxString& p_sId) {
  auto l_it = m_mSpeciesNodes.find(p_sId);
  return l_it == m_mSpeciesNodes.end() ? nullptr : l_it->second;
}

// Depth-first search that stops at the first hit. Whole names are compared, not parts of the text:
// "k" is found in k*S but not in k1*S.
bool KR_ImportSBML::existInReactionFormula(const wxString& p_sName, const ASTNode* p_sbmlFormula) {
  KR_CHECK_POINTER(p_sbmlFormula, KR_LOGDEBUG_(GetLastError()); return false);
  // A name node can lack a name, so the pointer is tested before a string is made from it.
  if (p_sbmlFormula->isName() && p_sbmlFormula->getName() && wxString::FromUTF8(p_sbmlFormula->getName()) == p_sName) return true;
  for (unsigned l_n = 0; l_n < p_sbmlFormula->getNumChildren(); ++l_n)
    if (existInReactionFormula(p_sName, p_sbmlFormula->getChild(l_n))) return true;
  return false;
}

// Changes the given tree in place, so a caller that needs the old names must pass a copy.
bool KR_ImportSBML::changeInReactionFormula(const wxString& p_sOld, const wxString& p_sNew, ASTNode* p_sbmlFormula) {
  KR_CHECK_POINTER(p_sbmlFormula, KR_LOGDEBUG_(GetLastError()); return false);
  bool l_bChanged = false;
  if (p_sbmlFormula->isName() && p_sbmlFormula->getName() && wxString::FromUTF8(p_sbmlFormula->getName()) == p_sOld) {
    p_sbmlFormula->setName(p_sNew.utf8_string().c_str());
    l_bChanged = true;
  }
  // The recursive call stands left of the || on purpose: the other way round, the first rename
  // would short-circuit the rest and leave later occurrences under the old name.
  for (unsigned l_n = 0; l_n < p_sbmlFormula->getNumChildren(); ++l_n)
    l_bChanged = changeInReactionFormula(p_sOld, p_sNew, p_sbmlFormula->getChild(l_n)) || l_bChanged;
  return l_bChanged;
}

// Rewrites a node first and its children after it. For -(pow(x, 2)) the root becomes a subtraction
// with 0 in front, then the child becomes the operator, and the text reads 0 - x^2.
ASTNode* KR_ImportSBML::getSBMLFormula(ASTNode* p_sbmlFormula) {
  KR_CHECK_POINTER(p_sbmlFormula, KR_LOGDEBUG_(GetLastError()); return nullptr);
  if (p_sbmlFormula->getType() == AST_FUNCTION_POWER) {
    // Only the type changes; base and exponent stay as the two children.
    p_sbmlFormula->setType(AST_POWER);
  } else if (p_sbmlFormula->isUMinus()) {
    // A minus node with one child is the unary form; a second child in front makes the same node a
    // subtraction. The tree owns the new node from prependChild on, so it is not deleted here.
    auto* l_pcZero = new ASTNode(AST_INTEGER);
    l_pcZero->setValue(0);
    p_sbmlFormula->prependChild(l_pcZero);
  }
  ReplaceConstants(p_sbmlFormula);
  // The child count is read after the zero was put in, so the loop visits it too; an integer node
  // passes through unchanged.
  for (unsigned l_n = 0; l_n < p_sbmlFormula->getNumChildren(); ++l_n) getSBMLFormula(p_sbmlFormula->getChild(l_n));
  return p_sbmlFormula;
}

void KR_ImportSBML::ReplaceConstants(ASTNode* p_sbmlFormula) {
  switch (p_sbmlFormula->getType()) {
    // setValue also changes the node's type to a number, which is why the text then shows digits
    // instead of the constant's name. The literals 1 and 0 below are ints and give integer nodes.
    case AST_CONSTANT_PI: p_sbmlFormula->setValue(M_PI); break;
    case AST_CONSTANT_E: p_sbmlFormula->setValue(M_E); break;
    case AST_CONSTANT_TRUE: p_sbmlFormula->setValue(1); break;
    case AST_CONSTANT_FALSE: p_sbmlFormula->setValue(0); break;
    // infinity and notanumber are real nodes already; their texts "INF" and "NaN" are known names
    // of the rate functions.
    default: break;
  }
}

// Accepts null, unlike ReplaceConstants, because a function definition may have no body.
void KR_ImportSBML::ReplaceConstantsEverywhere(ASTNode* p_sbmlFormula) {
  if (!p_sbmlFormula) return;
  ReplaceConstants(p_sbmlFormula);
  for (unsigned l_n = 0; l_n < p_sbmlFormula->getNumChildren(); ++l_n) ReplaceConstantsEverywhere(p_sbmlFormula->getChild(l_n));
}

bool KR_ImportSBML::ValidateSBML(SBMLDocument* p_sbmlDoc) {
  KR_CHECK_POINTER(p_sbmlDoc, KR_LOGDEBUG_(GetLastError()); return false);
  // Against the file's own level and version: a valid Level 3 file is no Level 2 one.
  const unsigned l_nLevel = p_sbmlDoc->getLevel(), l_nVersion = p_sbmlDoc->getVersion();
  // Each check adds its findings to the log the reader has already filled. Level 2 versions
  // without a branch of their own are checked as version 5, and whatever is left over as Level 3
  // version 2.
  if (l_nLevel == 1) p_sbmlDoc->checkL1Compatibility();
  else if (l_nLevel == 2 && l_nVersion == 1) p_sbmlDoc->checkL2v1Compatibility();
  else if (l_nLevel == 2 && l_nVersion == 2) p_sbmlDoc->checkL2v2Compatibility();
  else if (l_nLevel == 2 && l_nVersion == 3) p_sbmlDoc->checkL2v3Compatibility();
  else if (l_nLevel == 2 && l_nVersion == 4) p_sbmlDoc->checkL2v4Compatibility();
  else if (l_nLevel == 2) p_sbmlDoc->checkL2v5Compatibility();
  else if (l_nLevel == 3 && l_nVersion == 1) p_sbmlDoc->checkL3v1Compatibility();
  else p_sbmlDoc->checkL3v2Compatibility();
  // Counts every entry of the log, warnings included, so a single warning is enough to bring up
  // the question below.
  const unsigned l_nCount = p_sbmlDoc->getNumErrors();
  if (l_nCount == 0) return true;
  // A file of a million faults gives the log a handful of them, and their count.
  for (unsigned l_n = 0; l_n < l_nCount && l_n < LOGGED_ERRORS; ++l_n)
    KR_LOGERROR_(wxString::Format(wxT("Error %u (line %u): "), l_n + 1, p_sbmlDoc->getError(l_n)->getLine()) +
                 wxString::FromUTF8(p_sbmlDoc->getError(l_n)->getMessage()));
  // With 25 entries this gives "Encountered 25 errors in this file. The first 20 are logged."
  KR_LOGERROR_(wxString::Format(wxT("Encountered %u error"), l_nCount) + (l_nCount == 1 ? wxT("") : wxT("s")) +
               wxT(" in this file.") +
               (l_nCount > LOGGED_ERRORS ? wxString::Format(wxT(" The first %u are logged."), LOGGED_ERRORS) : wxString()));
  const bool l_bYes =
      KR_MESSAGEBOX(wxT("Several errors are encountered while reading an SBML file.\nDo you really want to continue?"),
                    wxT("Error"), wxYES_NO | wxCENTRE) == wxYES;
  // No is the user's decision: the import is cancelled, not failed.
  if (!l_bYes) SetCancelled();
  return l_bYes;
}

// Takes the edges of one reaction, since the factor comes from the smallest value in the map. With
// 0.25 and 1.5 the factor is 4, and the multiplicities become 1 and 6.
bool KR_ImportSBML::NormalizeStoichiometries(const std::map<KR_DS_Edge*, double>& p_mStoichiometries) {
  if (p_mStoichiometries.empty()) return true;
  // Starting at 1 means that a reaction whose values are all 1 or more ends the loop with 1 and is
  // left alone below.
  double l_dSmallest = 1;
  for (const auto& l_rEntry : p_mStoichiometries) l_dSmallest = std::min(l_dSmallest, l_rEntry.second);
  // Nothing below 1, or a zero or negative stoichiometry that no factor could make 1.
  if (!(l_dSmallest < 1) || !(l_dSmallest > 0)) return true;
  const double l_dFactor = 1 / l_dSmallest;
  // Multiplicities are written as whole numbers here, so a product that is not whole is rounded to
  // the nearest one, halves away from zero.
  for (const auto& l_rEntry : p_mStoichiometries)
    KR_SetAttributeText(l_rEntry.first, wxT("Multiplicity"),
                        wxString::Format(wxT("%li"), std::lround(l_rEntry.second * l_dFactor)));
  return true;
}

// Leaves an output untouched when its attribute is not set, so callers pass in empty strings to
// tell the cases apart.
bool KR_ImportSBML::getSBMLName(const SBase* p_Elem, wxString& p_sId, wxString& p_sName) {
  KR_CHECK_POINTER(p_Elem, KR_LOGDEBUG_(GetLastError()); return false);
  if (p_Elem->isSetId()) p_sId = wxString::FromUTF8(p_Elem->getId());
  if (p_Elem->isSetName()) p_sName = wxString::FromUTF8(p_Elem->getName());
  return p_Elem->isSetName() || p_Elem->isSetId();
}

// Builds the comment line by line and skips what is not set: an element with the name Glucose and
// the metaid m1 gives name="Glucose" and metaid="m1" on two lines. The id is read along with the
// name but not written, as the callers here use it as the name of the net element. p_Elem must not
// be null.
wxString KR_ImportSBML::CommentOf(const SBase* p_Elem, bool p_bLevelVersion) {
  wxString l_sId, l_sName, l_sComment;
  getSBMLName(p_Elem, l_sId, l_sName);
  if (!l_sName.IsEmpty()) l_sComment << KeyedLine(wxT("name"), l_sName);
  if (p_Elem->isSetMetaId()) l_sComment << KeyedLine(wxT("metaid"), wxString::FromUTF8(p_Elem->getMetaId()));
  if (p_bLevelVersion)
    l_sComment << KeyedLine(wxT("level"), wxString::Format(wxT("%u"), p_Elem->getLevel()))
               << KeyedLine(wxT("version"), wxString::Format(wxT("%u"), p_Elem->getVersion()));
  // Notes and annotation go in as the XML text libSBML returns, not as keyed lines.
  if (p_Elem->isSetNotes()) l_sComment << wxString::FromUTF8(const_cast<SBase*>(p_Elem)->getNotesString()) << wxT("\n");
  if (p_Elem->isSetAnnotation()) l_sComment << wxString::FromUTF8(const_cast<SBase*>(p_Elem)->getAnnotationString()) << wxT("\n");
  return l_sComment;
}

double KR_ImportSBML::StoichiometryOf(const Reaction* p_pcReaction, const SpeciesReference* p_pcRef) {
  const double l_dValue = p_pcRef->getStoichiometry();
  // libSBML reports a stoichiometry that was never set in a Level 3 file as NaN, which would
  // otherwise spread into the multiplicities and the normalisation.
  if (std::isnan(l_dValue)) {
    m_cNoStoichiometry.Add(p_pcRef->getLine(), wxString::FromUTF8(p_pcRef->getSpecies()) + wxT(" in the reaction ") +
                                                   wxString::FromUTF8(p_pcReaction->getId()));
    return 1;
  }
  return l_dValue;
}

// Returns false both for a failure, with the reason as last error, and for a cancelled import,
// which is marked by SetCancelled. The new document is not created until the file has passed every
// check, so a refused file leaves no empty net behind.
bool KR_ImportSBML::Run(const wxString& p_sPath, const Flavour& p_cFlavour) {
  // The flavour is kept by address and not copied, so it must outlive the run.
  m_pcFlavour = &p_cFlavour;
  // One object can run more than once, so the results of an earlier run are dropped before
  // anything can return early.
  m_mSpeciesNodes.clear();
  m_mCompartmentSizes.clear();
  m_mConcentrations.clear();
  m_sConcentrationNote.Clear();
  m_nReversibleReactions = 0;
  m_nBoundaryConditions = 0;
  m_nDelays = 0;
  m_pcGraph = nullptr;
  m_sbmlModel = nullptr;
  // A named pipe, a device or a socket is refused before anything opens it (or any question is
  // asked): the reader would wait on it for ever.
  wxString l_sNotPlain;
  if (!KR_CheckPlainFile(p_sPath, &l_sNotPlain)) {
    SetLastError(l_sNotPlain);
    return false;
  }
  // A file nested deeper than the reader can take is refused before it reads it.
  wxString l_sTooDeep;
  if (!KR_SbmlDepthFits(p_sPath, MAX_DEPTH, &l_sTooDeep)) {
    SetLastError(l_sTooDeep);
    return false;
  }
  {
    KR_ImportSBMLOptions l_cOptions;
    if (!KR_DLG_AskImportSBMLOptions(l_cOptions)) {
      SetCancelled();
      return false;
    }
    m_bCreateReverseReactions = l_cOptions.m_bCreateReverseReactions;
    m_bHighlightReversibleReactions = l_cOptions.m_bHighlightReversibleReactions;
    m_bCreateBoundaryConditions = l_cOptions.m_bCreateBoundaryConditions;
    m_bNormalizeStoichiometries = l_cOptions.m_bNormalizeStoichiometries;
  }
  // libSBML opens the name as the file system's bytes, which are UTF-8 whatever the locale.
  const wxScopedCharBuffer l_cPath = p_sPath.utf8_str();
  // The unique_ptr owns the whole libSBML tree until Run returns, and everything reached through
  // m_sbmlModel lives in it.
  std::unique_ptr<SBMLDocument> l_pcDocument(readSBML(l_cPath.data() ? l_cPath.data() : ""));
  KR_CHECK_POINTER(l_pcDocument, KR_LOGDEBUG_(GetLastError()); return false);
  // A file that holds no model (not SBML, not XML, not there) fails with libSBML's reason; there
  // is nothing to go on with, so nothing is asked.
  if (!l_pcDocument->getModel()) {
    wxString l_sReason = wxT("no SBML model");
    // The log may start with warnings, which do not explain a missing model, so the first entry of
    // error severity or above supplies the reason. Without one the general text stays.
    for (unsigned l_n = 0; l_n < l_pcDocument->getNumErrors(); ++l_n)
      if (l_pcDocument->getError(l_n)->getSeverity() >= LIBSBML_SEV_ERROR) {
        l_sReason = wxString::FromUTF8(l_pcDocument->getError(l_n)->getMessage()).Trim();
        break;
      }
    SetLastError(wxT("The file ") + p_sPath + wxT(" cannot be imported as SBML: ") + l_sReason);
    KR_LOGERROR_(GetLastError());
    return false;
  }
  if (!ValidateSBML(l_pcDocument.get())) {
    SetLastError(wxT("The import of ") + p_sPath + wxT(" was stopped because of the errors in the file."));
    return false;
  }
  // A borrowed pointer into l_pcDocument; each return from here on sets it back to null, because
  // the document is destroyed with this scope.
  m_sbmlModel = l_pcDocument->getModel();
  m_cLeftOut.Clear();
  m_pcGraph = CreateDocument(p_cFlavour.m_sNetclass);
  if (!m_pcGraph) {
    m_sbmlModel = nullptr;
    return false;
  }
  getModelDescription();
  // Has to precede the species step, since it fills m_mCompartmentSizes, from which the difference
  // between amount and concentration is judged.
  getModelCompartments();
  // Without kinetics no rate function is written that could refer to a function or parameter, so
  // neither is created.
  if (p_cFlavour.m_bKinetics) {
    getFunctionDefinitions();
    getModelParameters();
  }
  // Species come before reactions, because the arcs of a reaction need the places that
  // getSpeciesNode finds.
  getSpecies();
  // Cleared right before the reactions and told right after them, so that the summary covers just
  // this run and appears once rather than once per reference.
  m_cNoStoichiometry.Clear();
  getReactions();
  m_cNoStoichiometry.Tell(wxT("Species references taken as 1"), wxT("their stoichiometry is not set"));
  // Waits until the function definitions are in the net, as the registry is loaded from there.
  if (KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph->GetFunctionRegistry()) l_pcRegistry->LoadFromNet(m_pcGraph);
  GetContext().RefreshTrees(m_pcGraph);
  KR_LOGMESSAGE_(wxString::Format(wxT("The imported SBML contains:\n\t - %lu boundary condition(s),\n\t - %lu reversible "
                                      "reaction(s)."),
                                  m_nBoundaryConditions, m_nReversibleReactions));
  DoVisualization();
  // The notice still reads rules and events from the model, so it has to come before m_sbmlModel
  // is reset.
  ShowNotice();
  m_cLeftOut.Tell(m_pcGraph->GetNetclass()->GetName());
  SetModified();
  m_sbmlModel = nullptr;
  return true;
}

// Stops at the first delay found, so a formula with several delays gives the same answer as one
// with a single delay. A null tree has none.
bool KR_ImportSBML::UsesDelay(const ASTNode* p_pcNode) {
  if (!p_pcNode) return false;
  if (p_pcNode->getType() == AST_FUNCTION_DELAY) return true;
  for (unsigned l_n = 0; l_n < p_pcNode->getNumChildren(); ++l_n)
    if (UsesDelay(p_pcNode->getChild(l_n))) return true;
  return false;
}

// Collects up to three parts: what was left out, the warning on an empty net, and the
// concentration note. It reads the model, the flavour and the finished net, so it works only
// inside a run and after the species and reaction steps. p_pbWarning is always written and must
// not be null.
wxString KR_ImportSBML::NoticeText(bool* p_pbWarning) const {
  unsigned l_nAssignment = 0, l_nRate = 0, l_nAlgebraic = 0, l_nDelays = 0;
  for (unsigned l_n = 0; l_n < m_sbmlModel->getNumRules(); ++l_n) {
    const Rule* l_pcRule = m_sbmlModel->getRule(l_n);
    if (l_pcRule->isAssignment()) ++l_nAssignment;
    else if (l_pcRule->isRate()) ++l_nRate;
    else ++l_nAlgebraic;
  }
  // The laws themselves are no longer at hand by now, so the count taken while the reactions were
  // read is used. Without kinetics the count stays 0 and gets no line.
  if (m_pcFlavour->m_bKinetics) l_nDelays = m_nDelays;
  wxString l_sLeftOut;
  // Writes nothing for a count of 0, so l_sLeftOut stays empty for a model that loses nothing, and
  // the heading is then dropped as well. Two events give the line "2 event(s)".
  const auto l_fCount = [&l_sLeftOut](unsigned p_nCount, const wxChar* p_pchWhat) {
    if (p_nCount) l_sLeftOut << wxString::Format(wxT("\t - %u %s\n"), p_nCount, p_pchWhat);
  };
  l_fCount(l_nAssignment, wxT("assignment rule(s)"));
  l_fCount(l_nRate, wxT("rate rule(s)"));
  l_fCount(l_nAlgebraic, wxT("algebraic rule(s)"));
  l_fCount(m_sbmlModel->getNumEvents(), wxT("event(s)"));
  l_fCount(m_sbmlModel->getNumInitialAssignments(), wxT("initial assignment(s)"));
  l_fCount(l_nDelays, wxT("kinetic law(s) with a delay"));
  wxString l_sText;
  if (!l_sLeftOut.IsEmpty()) l_sText << wxT("The net does not carry what this model also has:\n") << l_sLeftOut;
  // The flavour decides which node classes are counted: a continuous net is judged by its
  // continuous places and transitions, a discrete one by its discrete ones.
  const bool l_bNoPlaces = CountNodes(m_pcFlavour->m_bContinuous ? KR_DS_CONTINUOUS_PLACE : KR_DS_DISCRETE_PLACE) == 0;
  const bool l_bNoTransitions = CountNodes(m_pcFlavour->m_bContinuous ? KR_DS_CONTINUOUS_TRANS : KR_DS_DISCRETE_TRANS) == 0;
  *p_pbWarning = l_bNoPlaces || l_bNoTransitions;
  if (*p_pbWarning)
    l_sText << wxT("Warning: the net has ")
            << (l_bNoPlaces && l_bNoTransitions ? wxT("no places and no transitions")
                                                : l_bNoPlaces ? wxT("no places") : wxT("no transitions"))
            << wxT(".\n");
  if (!m_sConcentrationNote.IsEmpty())
    l_sText << wxT("The places hold amounts: the concentration of a species is its marking divided by the size of its "
                   "compartment:\n")
            << m_sConcentrationNote;
  return l_sText;
}

// A class the net does not have counts as 0, just like a class without nodes, so both lead to the
// warning in NoticeText.
size_t KR_ImportSBML::CountNodes(const wxString& p_sClass) const {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(p_sClass) : nullptr;
  return l_pcClass ? l_pcClass->GetElements()->size() : 0;
}

void KR_ImportSBML::ShowNotice() {
  bool l_bWarning = false;
  const wxString l_sText = NoticeText(&l_bWarning);
  // A model that is carried over completely, into a net with nodes and without a concentration
  // note, gets no box at all.
  if (l_sText.IsEmpty()) return;
  KR_MESSAGEBOX(wxT("The SBML import is experimental!\n") + l_sText + wxT("Please check the result!"), wxT("Notice"),
                wxOK | (l_bWarning ? wxICON_WARNING : wxICON_INFORMATION));
}

// Fills the first "General" metadata element the new net already has, and does nothing when there
// is none. The model's id becomes the name; its own name goes into the description through
// CommentOf.
void KR_ImportSBML::getModelDescription() {
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(wxT("General"));
  if (!l_pcClass || l_pcClass->GetElements()->empty()) return;
  KR_DS_Metadata* l_pcGeneral = l_pcClass->GetElements()->front();
  KR_SetAttributeText(l_pcGeneral, wxT("Name"), wxString::FromUTF8(m_sbmlModel->getId()));
  KR_SetAttributeText(l_pcGeneral, wxT("Description"), CommentOf(m_sbmlModel, true));
  if (KR_DS_Attribute* l_pcAttribute = l_pcGeneral->GetAttribute(wxT("Description"))) l_pcAttribute->SetShow(false);
}

// Shared by compartments, global parameters and reaction parameters; the group tells them apart in
// the net. When the net class has no constants or gives no new element, the constant is dropped
// without a message.
void KR_ImportSBML::NewConstant(const wxString& p_sName, const wxString& p_sGroup, const wxString& p_sType,
                                const wxString& p_sComment, const wxString& p_sValue) {
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
  KR_DS_Metadata* l_pcConstant = l_pcClass ? l_pcClass->NewElement(1) : nullptr;
  if (!l_pcConstant) return;
  KR_SetAttributeText(l_pcConstant, wxT("Name"), p_sName);
  KR_SetAttributeText(l_pcConstant, wxT("Group"), p_sGroup);
  KR_SetAttributeText(l_pcConstant, wxT("Type"), p_sType);
  KR_SetAttributeText(l_pcConstant, wxT("Comment"), p_sComment);
  if (KR_DS_Attribute* l_pcAttribute = l_pcConstant->GetAttribute(wxT("Comment"))) l_pcAttribute->SetShow(false);
  // A constant keeps its values in a list, and the imported value goes into the first cell.
  KR_SetFirstCell(l_pcConstant, wxT("ValueList"), p_sValue);
}

void KR_ImportSBML::getModelCompartments() {
  for (unsigned l_n = 0; l_n < m_sbmlModel->getNumCompartments(); ++l_n) {
    const Compartment* l_pcCompartment = m_sbmlModel->getCompartment(l_n);
    // Sizes serve as divisors when amounts are turned into concentrations, so zero, negative,
    // infinite and NaN sizes stay out of the map. The constant below is created regardless: a size
    // of 2.5 gives a map entry and "2.5", an unset size no entry and "0".
    if (l_pcCompartment->isSetSize() && std::isfinite(l_pcCompartment->getSize()) && l_pcCompartment->getSize() > 0)
      m_mCompartmentSizes[wxString::FromUTF8(l_pcCompartment->getId())] = l_pcCompartment->getSize();
    NewConstant(wxString::FromUTF8(l_pcCompartment->getId()), wxT("compartment"), m_pcFlavour->m_pchCompartmentType,
                CommentOf(l_pcCompartment),
                l_pcCompartment->isSetSize() ? NumberText(l_pcCompartment->getSize()) : wxString(wxT("0")));
  }
}

void KR_ImportSBML::getModelParameters() {
  for (unsigned l_n = 0; l_n < m_sbmlModel->getNumParameters(); ++l_n) {
    const Parameter* l_pcParameter = m_sbmlModel->getParameter(l_n);
    // The id, not the name, becomes the constant's name, because formulas refer to parameters by
    // id. An unset value is written as "0".
    NewConstant(wxString::FromUTF8(l_pcParameter->getId()), wxT("parameter"), wxT("double"), CommentOf(l_pcParameter),
                l_pcParameter->isSetValue() ? NumberText(l_pcParameter->getValue()) : wxString(wxT("0")));
  }
}

void KR_ImportSBML::getFunctionDefinitions() {
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION);
  if (!l_pcClass) return;
  for (unsigned l_n = 0; l_n < m_sbmlModel->getNumFunctionDefinitions(); ++l_n) {
    const FunctionDefinition* l_pcDefinition = m_sbmlModel->getFunctionDefinition(l_n);
    KR_DS_Metadata* l_pcFunction = l_pcClass->NewElement(1);
    if (!l_pcFunction) continue;
    KR_SetAttributeText(l_pcFunction, wxT("Name"), wxString::FromUTF8(l_pcDefinition->getId()));
    KR_SetAttributeText(l_pcFunction, wxT("Comment"), CommentOf(l_pcDefinition));
    if (KR_DS_Attribute* l_pcAttribute = l_pcFunction->GetAttribute(wxT("Comment"))) l_pcAttribute->SetShow(false);
    wxString l_sArguments;
    // The comma goes in front of every argument but the first, so the arguments x and y give "x,y"
    // and a function without arguments gives an empty text.
    for (unsigned l_nArg = 0; l_nArg < l_pcDefinition->getNumArguments(); ++l_nArg)
      l_sArguments << (l_nArg ? wxT(",") : wxT("")) << formulaToString(l_pcDefinition->getArgument(l_nArg));
    KR_SetAttributeText(l_pcFunction, wxT("Parameter"), l_sArguments);
    // The definition is const and stays part of the document, so the constants are replaced in a
    // copy, which the unique_ptr frees at the end of each pass.
    std::unique_ptr<ASTNode> l_pcBody(l_pcDefinition->getBody() ? l_pcDefinition->getBody()->deepCopy() : nullptr);
    ReplaceConstantsEverywhere(l_pcBody.get());
    KR_SetAttributeText(l_pcFunction, wxT("Body"), l_pcBody ? formulaToString(l_pcBody.get()) : wxString());
  }
}

// Puts the reaction's id in front of each parameter, because local ids are unique only within
// their law: k in the reactions r1 and r2 becomes the constants r1_k and r2_k. With a null formula
// the constants are still created and nothing is renamed.
void KR_ImportSBML::getReactionParameters(Reaction* p_pcReaction, ASTNode* p_pcFormula) {
  KineticLaw* l_pcLaw = p_pcReaction->getKineticLaw();
  if (!l_pcLaw) return;
  // Level 3 keeps a law's own parameters as local parameters; they are promoted alike.
  const bool l_bLocal = l_pcLaw->getLevel() >= 3;
  const unsigned l_nCount = l_bLocal ? l_pcLaw->getNumLocalParameters() : l_pcLaw->getNumParameters();
  for (unsigned l_n = 0; l_n < l_nCount; ++l_n) {
    const Parameter* l_pcParameter =
        l_bLocal ? static_cast<const Parameter*>(l_pcLaw->getLocalParameter(l_n)) : l_pcLaw->getParameter(l_n);
    if (!l_pcParameter) continue;
    wxString l_sId, l_sName;
    getSBMLName(l_pcParameter, l_sId, l_sName);
    const wxString l_sNetName = wxString::FromUTF8(p_pcReaction->getId()) + wxT("_") + l_sId;
    // In SBML a local parameter hides a global one of the same id. The rename ties the law to the
    // local value, while a global k keeps its own constant. It changes the caller's tree, so the
    // formula's text has to be taken after this call.
    if (p_pcFormula) changeInReactionFormula(l_sId, l_sNetName, p_pcFormula);
    NewConstant(l_sNetName, wxT("parameter"), wxT("double"), CommentOf(l_pcParameter),
                l_pcParameter->isSetValue() ? NumberText(l_pcParameter->getValue()) : wxString(wxT("0")));
  }
}
