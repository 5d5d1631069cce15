// What the three SBML imports share: the run (options, reading and checking the file with
// libSBML, the new document, the steps, the declarations, the layout dialog and the notice),
// the model-level steps (description, compartments, function definitions, global parameters
// and the reaction-local parameters made constants), the species and reaction steps with the
// differences of the target classes given by a flavour, and the helpers on libSBML's formula
// trees. libSBML reads and checks; nothing of the file is parsed here.
#pragma once
#include <wx/colour.h>
#include <wx/string.h>

#include <map>
#include <utility>

#include "import/KR_DS_NetCreater.h"
#include "leftout/KR_ImportLeftOut.h"
#include "leftout/KR_ImportSkipped.h"
#include "import/KR_ImportRoutine.h"
#include "kr_core/KR_Error.h"

#include <sbml/common/libsbml-namespace.h>

LIBSBML_CPP_NAMESPACE_BEGIN
class ASTNode;
class Model;
class Reaction;
class SBMLDocument;
class SBase;
class SpeciesReference;
LIBSBML_CPP_NAMESPACE_END

class KR_DS_Edge;
class KR_DS_Graph;
class KR_DS_Node;

class KR_ImportSBML : public KR_ImportRoutine, public KR_Error, public KR_DS_NetCreater {
 public:
  // How deep the elements of a file may nest: libSBML's reader, and the walks over a law's
  // formula, call themselves for each level (MathML nests an element for each operation).
  static const unsigned MAX_DEPTH = 1000;

  // What tells the three target classes apart.
  struct Flavour {
    wxString m_sNetclass;
    // Continuous places and transitions: markings and multiplicities as exact number texts,
    // the concentration before the amount, the "Reversible" flag; else whole numbers rounded up
    // with the exact value in the comments, and the stoichiometries normalised on request.
    bool m_bContinuous;
    // Kinetic laws become rate functions (with the functions, parameters and local parameters
    // the laws read) and modifiers become modifier edges; without, each modifier arc is named
    // as left out.
    bool m_bKinetics;
    // A species named "_void_" gets no place.
    bool m_bSkipVoid;
    // "Type" of the compartment constants.
    const wxChar* m_pchCompartmentType;
  };

  // Builds its nets through the context.
  explicit KR_ImportSBML(KR_ImportContext p_cContext) : KR_DS_NetCreater(std::move(p_cContext)) {}

  wxString GetDescr() override { return wxT("Choose a SBML File"); }
  wxString GetExtension() override { return wxT("SBML files (*.xml;*.sbml)|*.xml;*.sbml"); }

  // libSBML's infix text of the tree; empty for none.
  wxString formulaToString(const ASTNode* p_Math);
  // The place of the species id, or null.
  KR_DS_Node* getSpeciesNode(const wxString& p_sId);
  // Whether a name node of exactly that name occurs in the tree.
  bool existInReactionFormula(const wxString& p_sName, const ASTNode* p_sbmlFormula);
  // Renames every name node of the first name to the second; true when one was renamed.
  bool changeInReactionFormula(const wxString& p_sOld, const wxString& p_sNew, ASTNode* p_sbmlFormula);
  // Rewrites the tree in place so that its text has neither the power function (it becomes the
  // operator "^") nor a unary minus (it becomes a subtraction from 0), and the MathML constants
  // become numbers (see ReplaceConstants); the same node.
  ASTNode* getSBMLFormula(ASTNode* p_sbmlFormula);
  // pi and exponentiale become their values, true 1 and false 0, in this node only; infinity and
  // notanumber already print as names the rate functions know.
  static void ReplaceConstants(ASTNode* p_sbmlFormula);
  // Whether the tree calls the delay function.
  static bool UsesDelay(const ASTNode* p_pcNode);
  // The same in the whole tree (for function bodies, which are not rewritten otherwise).
  static void ReplaceConstantsEverywhere(ASTNode* p_sbmlFormula);
  // A kinetic law reads a species as its concentration; a place holds the amount. Each name of a
  // species in a compartment of a size other than 1 (and not of substance units only) becomes
  // the quotient of the name and its compartment's id. Takes the tree and gives the tree to use:
  // the same node, or a new quotient when the root itself was such a name.
  ASTNode* ConcentrationsIn(ASTNode* p_sbmlFormula) const;
  // Lists the read problems of the document and those of libSBML's check against the document's
  // own level and version, and asks whether to go on; true without problems or after Yes.
  bool ValidateSBML(SBMLDocument* p_sbmlDoc);
  // Rescales the multiplicities of one reaction's edges, each standing for the summed
  // stoichiometry given, so that the smallest becomes 1 when it is below 1. A reaction whose
  // smallest stoichiometry is 0 or less is left as it is. True.
  bool NormalizeStoichiometries(const std::map<KR_DS_Edge*, double>& p_mStoichiometries);
  // Id and name of the element into the outputs where set; true when either is set.
  bool getSBMLName(const SBase* p_Elem, wxString& p_sId, wxString& p_sName);

  // Up to 15 significant digits: 1 is "1", one half "0.5".
  static wxString NumberText(double p_dValue);
  // The keyed line of the comments: key="value" and a line feed.
  static wxString KeyedLine(const wxString& p_sKey, const wxString& p_sValue);
  // The element's name, metaid, notes and annotation lines, as far as set; the model's level
  // and version come after its metaid.
  wxString CommentOf(const SBase* p_Elem, bool p_bLevelVersion = false);
  // The stoichiometry of a species reference; an unset one counts 1, noted for the one summary
  // of them all.
  double StoichiometryOf(const Reaction* p_pcReaction, const SpeciesReference* p_pcRef);
  // The most errors of libSBML's check that the log gives one by one; it counts them all.
  static const unsigned LOGGED_ERRORS = 20;

 protected:
  // The run of a routine; true when the new document was built.
  bool Run(const wxString& p_sPath, const Flavour& p_cFlavour);

  void getModelDescription();
  void getModelCompartments();
  void getFunctionDefinitions();
  void getModelParameters();
  void getReactionParameters(Reaction* p_pcReaction, ASTNode* p_pcFormula);
  // Each step lets go of what it has read of the document (the species, each reaction's
  // references and law), which nothing after it reads, so that the document and the net do not
  // both stay whole.
  void getSpecies();
  void getReactions();
  // The notice of the end of a run: what the model has that the net does not carry, a warning on
  // a net without places or transitions, and how the markings relate to concentrations; nothing
  // when there is nothing to say.
  void ShowNotice();
  // Its text without the opening and closing lines; empty when there is nothing to say.
  // p_pbWarning: whether the net has no places or no transitions.
  wxString NoticeText(bool* p_pbWarning) const;
  size_t CountNodes(const wxString& p_sClass) const;

  bool m_bHighlightReversibleReactions = false;
  bool m_bCreateReverseReactions = false;
  bool m_bCreateBoundaryConditions = false;
  bool m_bNormalizeStoichiometries = false;
  KR_DS_Graph* m_pcGraph = nullptr;
  Model* m_sbmlModel = nullptr;
  std::map<wxString, KR_DS_Node*> m_mSpeciesNodes;
  // Compartment id to its size, for the compartments whose size is set and positive.
  std::map<wxString, double> m_mCompartmentSizes;
  // Species id to its compartment's id, for the species whose law symbol is a concentration that
  // differs from the amount.
  std::map<wxString, wxString> m_mConcentrations;
  // One line per compartment of those species: "\t - id = size".
  wxString m_sConcentrationNote;
  int m_nPositionY = 40;
  unsigned long m_nReversibleReactions = 0;
  unsigned long m_nBoundaryConditions = 0;
  // The species references whose stoichiometry is not set.
  KR_ImportSkipped m_cNoStoichiometry;
  // Kinetic laws with a delay, counted as the reactions are read (the notice names them).
  unsigned m_nDelays = 0;
  // The modifier arcs of a class without modifier edges, named in one box at the end.
  KR_ImportLeftOut m_cLeftOut;

 private:
  // A constant of the group with the element's comment and value.
  void NewConstant(const wxString& p_sName, const wxString& p_sGroup, const wxString& p_sType,
                   const wxString& p_sComment, const wxString& p_sValue);
  // A named node of the class at (x, m_nPositionY) on the canvas; null when the class gives none.
  KR_DS_Node* NewNode(const wxString& p_sClass, const wxString& p_sName, bool p_bShowName);
  void Show(KR_DS_Node* p_pcNode, double p_nX);
  static void Fill(KR_DS_Node* p_pcNode, const wxColour& p_cColour);
  // The multiplicity text of a stoichiometry in this flavour.
  wxString MultiplicityOf(double p_dStoichiometry) const;
  // Draws an "Edge" for a reactant or product; in the discrete flavours it carries the exact
  // value in its comment and enters the normalisation map.
  void DrawReferenceEdge(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget, double p_dStoichiometry,
                         std::map<KR_DS_Edge*, double>& p_rmNormalisation);
  // Draws a "Modifier Edge" from the place to the transition; a class without them notes the
  // arc as left out instead.
  void DrawModifierEdge(KR_DS_Node* p_pcPlace, KR_DS_Node* p_pcTransition);

  const Flavour* m_pcFlavour = nullptr;
};
