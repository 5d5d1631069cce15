// The species and reaction steps of the SBML imports: places, transitions and their edges,
// with the differences of the target classes taken from the routine's flavour.
#include <sbml/SBMLTypes.h>
#include <wx/brush.h>

#include <cmath>
#include <memory>

#include "import/KR_ImportAttributes.h"
#include "import/sbml/KR_ImportSBML.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_Graphic.h"
#include "zelk/auxi/Convert.h"

LIBSBML_CPP_NAMESPACE_USE

namespace {

// Rounds up, so a small positive amount never vanishes from a net with whole numbers: 0.2 gives
// "1", 2 stays "2".
wxString RoundedUp(double p_dValue) { return wxString::Format(wxT("%.0f"), std::ceil(p_dValue)); }

// Replaces the whole comment text, so a caller that wants to keep what is there must put it into
// p_sText first. The comment is then hidden, since these texts can be long.
void SetComment(KR_DS_Element* p_pcElement, const wxString& p_sText) {
  KR_SetAttributeText(p_pcElement, wxT("Comment"), p_sText);
  if (KR_DS_Attribute* l_pcComment = p_pcElement->GetAttribute(wxT("Comment"))) l_pcComment->SetShow(false);
}

wxString CommentText(KR_DS_Element* p_pcElement) {
  KR_DS_Attribute* l_pcComment = p_pcElement->GetAttribute(wxT("Comment"));
  return l_pcComment ? l_pcComment->GetValueString() : wxString();
}

}  // namespace

// Turns each species named in a law from an amount into a concentration, by the table getSpecies()
// fills: with S in compartment C of size 2, k * S becomes k * (S / C). The caller hands over the
// node and must go on with the one returned, which differs when the root itself is such a name. A
// new quotient is returned without being walked, so no species is divided twice.
ASTNode* KR_ImportSBML::ConcentrationsIn(ASTNode* p_sbmlFormula) const {
  if (!p_sbmlFormula || m_mConcentrations.empty()) return p_sbmlFormula;
  // Only plain names are looked up; a call of a function has another type, so its name is left
  // alone while its arguments are still visited below.
  if (p_sbmlFormula->getType() == AST_NAME && p_sbmlFormula->getName()) {
    const auto l_it = m_mConcentrations.find(wxString::FromUTF8(p_sbmlFormula->getName()));
    if (l_it == m_mConcentrations.end()) return p_sbmlFormula;
    auto* l_pcQuotient = new ASTNode(AST_DIVIDE);
    auto* l_pcSize = new ASTNode(AST_NAME);
    l_pcSize->setName(l_it->second.utf8_string().c_str());
    // The quotient owns its children from here on, so the old parent must not delete this node.
    l_pcQuotient->addChild(p_sbmlFormula);
    l_pcQuotient->addChild(l_pcSize);
    return l_pcQuotient;
  }
  for (unsigned l_n = 0; l_n < p_sbmlFormula->getNumChildren(); ++l_n) {
    ASTNode* l_pcChild = p_sbmlFormula->getChild(l_n);
    ASTNode* l_pcNew = ConcentrationsIn(l_pcChild);
    // The child now sits inside the quotient: the list lets go of it without deleting it.
    if (l_pcNew != l_pcChild) p_sbmlFormula->replaceChild(l_n, l_pcNew, false);
  }
  return p_sbmlFormula;
}

// Makes a node that is not yet on the canvas; Show() puts it there. Null when the net class lacks
// p_sClass, there is no canvas or the class makes no element, and callers then skip the node.
// p_bShowName can only switch the name on: false leaves the display as the class sets it.
KR_DS_Node* KR_ImportSBML::NewNode(const wxString& p_sClass, const wxString& p_sName, bool p_bShowName) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  KR_DS_Node* l_pcNode = l_pcClass && GetCanvas() ? l_pcClass->NewElement(GetNetnumber()) : nullptr;
  if (!l_pcNode) return nullptr;
  if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"))) {
    l_pcName->SetValueString(p_sName, false);
    if (p_bShowName) l_pcName->SetShow(true);
  }
  return l_pcNode;
}

// The height comes from the shared m_nPositionY, so a caller must advance that before it shows a
// node on a new row.
void KR_ImportSBML::Show(KR_DS_Node* p_pcNode, double p_nX) {
  p_pcNode->ShowOnCanvas(GetCanvas(), false, p_nX, m_nPositionY, 0);
}

// Colours the first graphic only and keeps its brush style, or takes a solid one where no valid
// brush is set. The brush belongs to wxTheBrushList and must not be deleted here.
void KR_ImportSBML::Fill(KR_DS_Node* p_pcNode, const wxColour& p_cColour) {
  KR_GraphicList* l_plGraphics = p_pcNode->GetGraphics();
  if (!l_plGraphics || l_plGraphics->empty()) return;
  KR_Graphic* l_pcGraphic = l_plGraphics->front();
  const wxBrush* l_pcPresent = l_pcGraphic->GetBrush();
  const wxBrush* l_pcBrush = wxTheBrushList->FindOrCreateBrush(
      p_cColour, l_pcPresent && l_pcPresent->IsOk() ? l_pcPresent->GetStyle() : wxBRUSHSTYLE_SOLID);
  if (l_pcBrush) l_pcGraphic->SetBrush(l_pcBrush);
}

// Continuous nets keep the exact number; in the others 1.5 becomes "2".
wxString KR_ImportSBML::MultiplicityOf(double p_dStoichiometry) const {
  return m_pcFlavour->m_bContinuous ? NumberText(p_dStoichiometry) : RoundedUp(p_dStoichiometry);
}

void KR_ImportSBML::DrawReferenceEdge(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget, double p_dStoichiometry,
                                      std::map<KR_DS_Edge*, double>& p_rmNormalisation) {
  KR_DS_Edge* l_pcEdge = drawEdge(p_pcSource, p_pcTarget, KR_DS_EDGE, MultiplicityOf(p_dStoichiometry));
  // A continuous edge already carries the exact number, so it needs neither the comment nor the
  // normalisation that follow for rounded ones.
  if (!l_pcEdge || m_pcFlavour->m_bContinuous) return;
  KR_SetAttributeText(l_pcEdge, wxT("Comment"), KeyedLine(wxT("stoichiometry"), NumberText(p_dStoichiometry)));
  // A species listed twice gets one edge standing for both references.
  if (m_bNormalizeStoichiometries) p_rmNormalisation[l_pcEdge] += p_dStoichiometry;
}

void KR_ImportSBML::DrawModifierEdge(KR_DS_Node* p_pcPlace, KR_DS_Node* p_pcTransition) {
  if (m_pcGraph->GetEdgeclass(KR_DS_MODIFIER_EDGE)) {
    drawEdge(p_pcPlace, p_pcTransition, KR_DS_MODIFIER_EDGE, wxT("0"));
    return;
  }
  // The net class has no modifier edges: the arc is recorded with the names of both ends instead
  // of being dropped silently.
  m_cLeftOut.AddArc(KR_DS_MODIFIER_EDGE, KR_ArcsLeftOut::EndName(p_pcPlace), KR_ArcsLeftOut::EndName(p_pcTransition));
}

// Makes a place for each species and enters it by id in m_mSpeciesNodes. It also fills
// m_mConcentrations, which the laws are rewritten with, so it must run before getReactions() and
// after the compartment sizes are known. The model's species list is emptied at the end, so a
// second run on the same model would find nothing.
void KR_ImportSBML::getSpecies() {
  const bool l_bContinuous = m_pcFlavour->m_bContinuous;
  const wxString l_sPlaceClass = l_bContinuous ? KR_DS_CONTINUOUS_PLACE : KR_DS_DISCRETE_PLACE;
  const wxString l_sTransitionClass = l_bContinuous ? KR_DS_CONTINUOUS_TRANS : KR_DS_DISCRETE_TRANS;
  for (unsigned l_n = 0; l_n < m_sbmlModel->getNumSpecies(); ++l_n) {
    const Species* l_pcSpecies = m_sbmlModel->getSpecies(l_n);
    wxString l_sId, l_sName;
    getSBMLName(l_pcSpecies, l_sId, l_sName);
    // The test is on the name, not the id. Such a species gets no place and no entry in
    // m_mSpeciesNodes.
    if (m_pcFlavour->m_bSkipVoid && l_sName == wxT("_void_")) continue;
    KR_DS_Node* l_pcPlace = NewNode(l_sPlaceClass, l_sId, true);
    if (!l_pcPlace) continue;
    ++m_nPositionY;
    // Starts from the text the new place already has, because SetComment() below overwrites it.
    wxString l_sComment = CommentText(l_pcPlace);
    if (l_pcSpecies->isSetCompartment()) l_sComment << KeyedLine(wxT("compartment"), wxString::FromUTF8(l_pcSpecies->getCompartment()));
    if (!l_sName.IsEmpty()) l_sComment << KeyedLine(wxT("name"), l_sName);
    if (l_pcSpecies->isSetMetaId()) l_sComment << KeyedLine(wxT("metaid"), wxString::FromUTF8(l_pcSpecies->getMetaId()));
    const bool l_bAmount = l_pcSpecies->isSetInitialAmount();
    const bool l_bConcentration = l_pcSpecies->isSetInitialConcentration();
    // A place holds the species' amount: a concentration times the size of its compartment.
    const wxString l_sCompartment = wxString::FromUTF8(l_pcSpecies->getCompartment());
    const auto l_itSize = m_mCompartmentSizes.find(l_sCompartment);
    // A compartment without a known size counts as 1, which leaves concentrations as they are.
    const double l_dSize = l_itSize == m_mCompartmentSizes.end() ? 1 : l_itSize->second;
    // In SBML a law reads a species as a concentration unless it has only substance units, while
    // the place holds an amount. Such species are noted for ConcentrationsIn(); with size 1 both
    // numbers agree and no division is needed.
    if (l_dSize != 1 && !l_pcSpecies->getHasOnlySubstanceUnits()) {
      m_mConcentrations[l_sId] = l_sCompartment;
      // The blank before the name and the " = " after it make the search match whole names: "cell"
      // is not taken as listed because "subcell" is.
      if (!m_sConcentrationNote.Contains(wxT(" ") + l_sCompartment + wxT(" = ")))
        m_sConcentrationNote << wxT("\t - ") << l_sCompartment << wxT(" = ") << NumberText(l_dSize) << wxT("\n");
    }
    // Without any initial value a continuous place keeps the marking its class gives it, while a
    // discrete one is set to 0 below.
    if (l_bContinuous) {
      if (l_bConcentration)
        KR_SetAttributeText(l_pcPlace, wxT("Marking"), NumberText(l_pcSpecies->getInitialConcentration() * l_dSize));
      else if (l_bAmount) KR_SetAttributeText(l_pcPlace, wxT("Marking"), NumberText(l_pcSpecies->getInitialAmount()));
    } else {
      // The marking is rounded up, so the comment keeps the file's own number: a concentration of
      // 0.5 in a compartment of size 3 is 1.5, which gives the marking "2" and the comment 0.5.
      double l_dValue = 0;
      if (l_bAmount) {
        l_dValue = l_pcSpecies->getInitialAmount();
        l_sComment << KeyedLine(wxT("initialAmount"), NumberText(l_dValue));
      } else if (l_bConcentration) {
        l_sComment << KeyedLine(wxT("initialConcentration"), NumberText(l_pcSpecies->getInitialConcentration()));
        l_dValue = l_pcSpecies->getInitialConcentration() * l_dSize;
      }
      KR_SetAttributeText(l_pcPlace, wxT("Marking"), RoundedUp(l_dValue));
    }
    const bool l_bBoundary = l_pcSpecies->getBoundaryCondition();
    // Counted whether or not the option below turns boundary conditions into transitions.
    if (l_bBoundary) ++m_nBoundaryConditions;
    // With the option on, a boundary species gets a source "in_" and a sink "out_" transition, and
    // its Fixed attribute is left untouched. Otherwise the place is fixed, as reactions do not
    // change a boundary or constant species.
    if (m_bCreateBoundaryConditions && l_bBoundary) {
      if (KR_DS_Node* l_pcIn = NewNode(l_sTransitionClass, wxT("in_") + l_sId, false)) {
        Fill(l_pcIn, *wxGREEN);
        Show(l_pcIn, 100);
        drawEdge(l_pcIn, l_pcPlace, KR_DS_EDGE, wxT("1"));
      }
      if (KR_DS_Node* l_pcOut = NewNode(l_sTransitionClass, wxT("out_") + l_sId, false)) {
        Fill(l_pcOut, *wxGREEN);
        Show(l_pcOut, 100);
        drawEdge(l_pcPlace, l_pcOut, KR_DS_EDGE, wxT("1"));
      }
    } else {
      KR_SetAttributeText(l_pcPlace, wxT("Fixed"), wxString::Format(wxT("%d"), static_cast<int>(l_bBoundary || l_pcSpecies->getConstant())));
    }
    // Fixed does not tell a boundary species from a constant one, so the comment of a discrete
    // place records which of them the file states.
    if (!l_bContinuous) {
      if (l_bBoundary) l_sComment << wxT("boundaryCondition=\"true\"\n");
      if (l_pcSpecies->getConstant()) l_sComment << wxT("constant=\"true\"\n");
    }
    if (l_pcSpecies->isSetNotes()) l_sComment << wxString::FromUTF8(const_cast<Species*>(l_pcSpecies)->getNotesString()) << wxT("\n");
    if (l_pcSpecies->isSetAnnotation())
      l_sComment << wxString::FromUTF8(const_cast<Species*>(l_pcSpecies)->getAnnotationString()) << wxT("\n");
    SetComment(l_pcPlace, l_sComment);
    Show(l_pcPlace, 50);
    // Should an id come twice, emplace keeps the first place.
    m_mSpeciesNodes.emplace(l_sId, l_pcPlace);
  }
  // The reactions find their species by the places.
  m_sbmlModel->getListOfSpecies()->clear();
}

// Makes a transition for each reaction, with a second one "re_" for the way back if asked, then
// joins them to the places of getSpecies(), which must have run. Each reaction is emptied once it
// is done, so this too works only once on a model.
void KR_ImportSBML::getReactions() {
  const bool l_bContinuous = m_pcFlavour->m_bContinuous;
  const bool l_bKinetics = m_pcFlavour->m_bKinetics;
  const wxString l_sClass = l_bContinuous ? KR_DS_CONTINUOUS_TRANS : KR_DS_DISCRETE_TRANS;
  // The transitions start at a height of their own, however many species came before.
  m_nPositionY = 40;
  for (unsigned l_n = 0; l_n < m_sbmlModel->getNumReactions(); ++l_n) {
    Reaction* l_pcReaction = m_sbmlModel->getReaction(l_n);
    if (l_bKinetics && l_pcReaction->isSetKineticLaw() && UsesDelay(l_pcReaction->getKineticLaw()->getMath()))
      ++m_nDelays;
    // Once made, the reaction's part of the net needs nothing more of the reaction.
    struct LetGo {
      Reaction* m_pcReaction;
      // Being a destructor, this also runs when the loop goes on early because no node was made.
      // Pointers to the law or the references must not be kept beyond the iteration.
      ~LetGo() {
        m_pcReaction->unsetKineticLaw();
        m_pcReaction->getListOfReactants()->clear();
        m_pcReaction->getListOfProducts()->clear();
        m_pcReaction->getListOfModifiers()->clear();
      }
    } l_cLetGo{l_pcReaction};
    wxString l_sId, l_sName;
    getSBMLName(l_pcReaction, l_sId, l_sName);
    KR_DS_Node* l_pcT = NewNode(l_sClass, l_sId, true);
    if (!l_pcT) continue;
    ++m_nPositionY;
    // The file's law, which names the products it reads even where the net takes no law.
    KineticLaw* l_pcFileLaw = l_pcReaction->isSetKineticLaw() ? l_pcReaction->getKineticLaw() : nullptr;
    KineticLaw* l_pcLaw = l_bKinetics ? l_pcFileLaw : nullptr;
    wxString l_sRate, l_sReverseRate;
    if (l_pcLaw) {
      // The rewriting works on a copy, since the file's law is searched for product names further
      // down and must still be as it was read.
      std::unique_ptr<ASTNode> l_pcCopy(l_pcLaw->getMath() ? l_pcLaw->getMath()->deepCopy() : nullptr);
      getReactionParameters(l_pcReaction, l_pcCopy.get());
      // The root may be replaced: a law that is just S comes back as S / C. Hence the copy is
      // released and the result taken back.
      l_pcCopy.reset(ConcentrationsIn(l_pcCopy.release()));
      l_sRate = formulaToString(getSBMLFormula(l_pcCopy.get()));
      if (!l_sRate.IsEmpty()) KR_SetFirstCell(l_pcT, wxT("FunctionList"), l_sRate);
      // The reverse transition flows while the law is negative: its rate is the negated law.
      if (l_pcCopy && l_pcReaction->getReversible() && m_bCreateReverseReactions) {
        // Builds 0 - law: if the law is k1 * A - k2 * B and yields -2, the reverse rate is 2. The
        // node on the stack owns both children and deletes them, so the law is released into it
        // and l_pcCopy is empty afterwards.
        ASTNode l_cNegated(AST_MINUS);
        auto* l_pcZero = new ASTNode(AST_INTEGER);
        l_pcZero->setValue(0);
        l_cNegated.addChild(l_pcZero);
        l_cNegated.addChild(l_pcCopy.release());
        l_sReverseRate = formulaToString(&l_cNegated);
      }
    }
    const bool l_bReversible = l_pcReaction->getReversible();
    wxString l_sReversible = wxT("reversible=\"false\"\n");
    if (l_bReversible) {
      ++m_nReversibleReactions;
      l_sReversible = wxT("reversible=\"true\"\n");
      if (m_bHighlightReversibleReactions) Fill(l_pcT, *wxBLUE);
    }
    // A continuous transition shares its y with its reverse one.
    if (!l_bContinuous) Show(l_pcT, 100);
    KR_DS_Node* l_pcR = nullptr;
    if (l_bReversible && m_bCreateReverseReactions) {
      // A discrete transition is already shown by now, a continuous one is not. For the first
      // reaction the discrete pair stands at 41 and 42, the continuous pair both at 42.
      ++m_nPositionY;
      l_pcR = NewNode(l_sClass, wxT("re_") + l_sId, l_bKinetics);
      if (l_pcR) {
        // Both directions are now transitions of their own.
        if (!l_bContinuous) l_sReversible = wxT("reversible=\"false\"\n");
        if (!l_sReverseRate.IsEmpty()) KR_SetFirstCell(l_pcR, wxT("FunctionList"), l_sReverseRate);
        Fill(l_pcR, *wxRED);
        SetComment(l_pcR, l_sReversible);
        Show(l_pcR, 100);
      }
    }
    // With no reverse transition made, the attribute alone tells that a continuous reaction runs
    // both ways.
    if (l_bContinuous && !l_pcR) KR_SetAttributeText(l_pcT, wxT("Reversible"), wxString::Format(wxT("%d"), static_cast<int>(l_bReversible)));
    wxString l_sComment;
    if (!l_sName.IsEmpty()) l_sComment << KeyedLine(wxT("name"), l_sName);
    if (l_pcReaction->isSetMetaId()) l_sComment << KeyedLine(wxT("metaid"), wxString::FromUTF8(l_pcReaction->getMetaId()));
    l_sComment << l_sReversible;
    if (l_pcReaction->isSetNotes()) l_sComment << wxString::FromUTF8(l_pcReaction->getNotesString()) << wxT("\n");
    if (l_pcReaction->isSetAnnotation()) l_sComment << wxString::FromUTF8(l_pcReaction->getAnnotationString()) << wxT("\n");
    SetComment(l_pcT, l_sComment);
    if (l_bContinuous) Show(l_pcT, 100);

    // Starts empty for each reaction, so stoichiometries are normalised within one reaction and
    // not across the net.
    std::map<KR_DS_Edge*, double> l_mNormalisation;
    for (unsigned l_nRef = 0; l_nRef < l_pcReaction->getNumReactants(); ++l_nRef) {
      const SpeciesReference* l_pcRef = l_pcReaction->getReactant(l_nRef);
      KR_DS_Node* l_pcP = getSpeciesNode(wxString::FromUTF8(l_pcRef->getSpecies()));
      if (!l_pcP) continue;
      const double l_dStoichiometry = StoichiometryOf(l_pcReaction, l_pcRef);
      DrawReferenceEdge(l_pcP, l_pcT, l_dStoichiometry, l_mNormalisation);
      if (l_pcR) {
        DrawReferenceEdge(l_pcR, l_pcP, l_dStoichiometry, l_mNormalisation);
        // The reverse transition only feeds the reactants, yet its rate is the negated law, which
        // may read them; the modifier edge connects them for that.
        if (l_bKinetics) drawEdge(l_pcP, l_pcR, KR_DS_MODIFIER_EDGE, wxT("0"));
      }
    }
    // Must follow the reactants, whose edges the IsTargetOf test below relies on: in A + B -> A +
    // C the place A already leads into the transition and gets no modifier edge, even if the law
    // reads it.
    for (unsigned l_nRef = 0; l_nRef < l_pcReaction->getNumProducts(); ++l_nRef) {
      const SpeciesReference* l_pcRef = l_pcReaction->getProduct(l_nRef);
      const wxString l_sSpecies = wxString::FromUTF8(l_pcRef->getSpecies());
      KR_DS_Node* l_pcP = getSpeciesNode(l_sSpecies);
      if (!l_pcP) continue;
      const double l_dStoichiometry = StoichiometryOf(l_pcReaction, l_pcRef);
      DrawReferenceEdge(l_pcT, l_pcP, l_dStoichiometry, l_mNormalisation);
      if (l_pcR) DrawReferenceEdge(l_pcP, l_pcR, l_dStoichiometry, l_mNormalisation);
      // A product the law reads (an inhibition, say) is read through a modifier edge; a net
      // without laws says the arc is left out.
      if (l_pcFileLaw && l_pcFileLaw->getMath() && existInReactionFormula(l_sSpecies, l_pcFileLaw->getMath()) &&
          !l_pcT->IsTargetOf(l_pcP))
        DrawModifierEdge(l_pcP, l_pcT);
    }
    // Waits until the edges of reactants and products, of both directions, are in the map, as they
    // are scaled together. Modifier edges are not in it.
    if (!l_bContinuous && m_bNormalizeStoichiometries) NormalizeStoichiometries(l_mNormalisation);
    for (unsigned l_nRef = 0; l_nRef < l_pcReaction->getNumModifiers(); ++l_nRef) {
      KR_DS_Node* l_pcP = getSpeciesNode(wxString::FromUTF8(l_pcReaction->getModifier(l_nRef)->getSpecies()));
      // Skips a modifier whose place already leads into the transition, as a reactant or by a
      // modifier edge drawn before.
      if (!l_pcP || l_pcT->IsTargetOf(l_pcP)) continue;
      DrawModifierEdge(l_pcP, l_pcT);
      if (l_pcR) DrawModifierEdge(l_pcP, l_pcR);
    }
  }
}
