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

#include "import/KR_DS_NetCreater.h"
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
  // What tells the three target classes apart.
  struct Flavour {
    wxString m_sNetclass;
    // Continuous places and transitions: markings and multiplicities as exact number texts,
    // the concentration before the amount, the "Reversible" flag; else whole numbers rounded up
    // with the exact value in the comments, and the stoichiometries normalised on request.
    bool m_bContinuous;
    // Kinetic laws become rate functions (with the functions, parameters and local parameters
    // the laws read) and modifiers become modifier edges.
    bool m_bKinetics;
    // A species named "_void_" gets no place.
    bool m_bSkipVoid;
    // "Type" of the compartment constants.
    const wxChar* m_pchCompartmentType;
  };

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
  // operator "^") nor a unary minus (it becomes a subtraction from 0); the same node.
  ASTNode* getSBMLFormula(ASTNode* p_sbmlFormula);
  // Lists the read and Level 2 Version 4 problems of the document and asks whether to go on;
  // true without problems or after Yes.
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
  // The stoichiometry of a species reference; an unset one counts 1 (warned).
  static double StoichiometryOf(const Reaction* p_pcReaction, const SpeciesReference* p_pcRef);

 protected:
  // The run of a routine; true when the new document was built.
  bool Run(const wxString& p_sPath, const Flavour& p_cFlavour);

  void getModelDescription();
  void getModelCompartments();
  void getFunctionDefinitions();
  void getModelParameters();
  void getReactionParameters(Reaction* p_pcReaction, ASTNode* p_pcFormula);
  void getSpecies();
  void getReactions();

  bool m_bHighlightReversibleReactions = false;
  bool m_bCreateReverseReactions = false;
  bool m_bCreateBoundaryConditions = false;
  bool m_bNormalizeStoichiometries = false;
  KR_DS_Graph* m_pcGraph = nullptr;
  Model* m_sbmlModel = nullptr;
  std::map<wxString, KR_DS_Node*> m_mSpeciesNodes;
  int m_nPositionY = 40;
  unsigned long m_nReversibleReactions = 0;
  unsigned long m_nBoundaryConditions = 0;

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

  const Flavour* m_pcFlavour = nullptr;
};
