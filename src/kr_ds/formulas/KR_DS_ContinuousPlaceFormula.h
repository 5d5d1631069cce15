// The rate formula of one continuous transition: binds the net's places and constants to the
// continuous grammar's name tables, parses the text into a tree, evaluates it over place
// values and prints it back with the MassAction and MichaelisMenten patterns expanded by the
// transition's pre-places and arc weights. Used on the GUI thread only: the grammar's name
// tables are process-wide, so an object parses before another one loads a different net.
#pragma once
#include <wx/string.h>

#include <map>
#include <vector>

#include "kr_ds/formulas/RFDAG.h"

class KR_DS_Graph;
class KR_DS_Node;

class KR_DS_ContinuousPlaceFormula {
 public:
  // The graph is borrowed; the place-class text is kept for subclasses and not read here.
  KR_DS_ContinuousPlaceFormula(KR_DS_Graph* p_pcGraph, const wxString& p_sFormula,
                               const wxString& p_sPlaceClass);
  virtual ~KR_DS_ContinuousPlaceFormula() = default;
  KR_DS_ContinuousPlaceFormula(const KR_DS_ContinuousPlaceFormula&) = delete;
  KR_DS_ContinuousPlaceFormula& operator=(const KR_DS_ContinuousPlaceFormula&) = delete;

  // Loads the place tables (continuous places first, then discrete ones) and the constants.
  virtual bool Initialise();
  // Parses the text into the own tree and names its leaves; a failure logs "Parsing formula: "
  // with the text and then the grammar's error lines.
  virtual bool Parse();
  bool ParseforColCPN();

  // Value of the own tree over the marking (place values by place index), remembered.
  virtual double Evaluate(const std::vector<double>* p_pdMarking);
  // Value of the tree over the marking remembered last.
  virtual double Evaluate(const rfdag::RFDAG* p_pcTree);
  // Value of the tree over the raw array set by SetPlaceValues; 0 with a log line without it.
  virtual double EvaluateA(const rfdag::RFDAG* p_pcTree);
  virtual double Evaluate(const rfdag::RFDAG* p_pcTree, const std::vector<double>* p_pdMarking);
  // The raw place values read by EvaluateA (borrowed; null unsets them).
  void SetPlaceValues(const double* p_pdValues) { m_pdPlaceValues = p_pdValues; }

  virtual wxString GetFormulaInString() { return m_sFormula; }
  // The formula text with the patterns expanded for the transition, or "0" when the text does
  // not parse. The flag appends ".t" to every place name.
  virtual wxString ReplacePatternInTransitionFormula(KR_DS_Node* p_pcTransition,
                                                     const bool& p_bPlaceSuffix);
  // False when the last ReplacePatternInTransitionFormula found a text that does not parse:
  // its "0" is no rate, and a writer must not pass it off as one.
  bool WasRead() const { return m_bRead; }
  // What the grammar said of the last text that did not parse; empty after one that did.
  const wxString& ParseError() const { return m_sParseError; }
  // The names a program text gives the places and constants, by their own names, used where
  // the formula is printed back (borrowed; null prints the own names). A name the map does not
  // hold is printed as an identifier.
  void SetPrintedNames(const std::map<wxString, wxString>* p_pmNames) { m_pmPrinted = p_pmNames; }
  // Empty here; coloured formulas replace it.
  virtual wxString ReplacePatternInTransitionFormula(long p_nTransition);
  // Replaces the text; the tree is not parsed again.
  virtual void SetODEString(const wxString& p_sFormula) { m_sFormula = p_sFormula; }

  void LoadPlaces();
  void LoadParameters();
  void LoadPlacesOfType(const wxString& p_sClass, unsigned& p_rnNext);
  static void ClearclientContinuousPlaces();
  static void AddclientContinuousPlaces(const char* p_pchName, unsigned p_nIndex);
  void SetNames(rfdag::RFDAG& p_rNode);
  double Eval(const rfdag::RFDAG& p_cNode);
  double EvalA(const rfdag::RFDAG& p_cNode);
  // The node's text with the patterns expanded, bracketing an operand wherever it binds
  // looser than the operator it is printed under.
  wxString EliminatePattern(const rfdag::RFDAG& p_cNode, const bool& p_bPlaceSuffix);

  const rfdag::RFDAG& GetTree() const { return m_cTree; }
  // The shortest text that reads back as the same double; what "%g" prints exactly stays.
  static wxString FormatNumber(double p_dValue);

 protected:
  bool ParseText(bool p_bSetNames);
  double EvalNode(const rfdag::RFDAG& p_cNode, bool p_bRaw);
  // The expanded text and how loosely it binds (1 sum, 2 product, 3 power, 4 atom).
  wxString Expand(const rfdag::RFDAG& p_cNode, bool p_bSuffix, int* p_pnLevel);

  wxString m_sFormula;
  rfdag::RFDAG m_cTree;
  wxString m_sPlaceClass;
  const std::vector<double>* m_pdMarking = nullptr;
  const double* m_pdPlaceValues = nullptr;
  bool m_bRead = true;
  wxString m_sParseError;
  std::vector<double> m_adParameterValues;
  KR_DS_Graph* m_pcGraph;
  std::map<wxString, long> m_mPlace2Index;
  std::vector<wxString> m_asPlaceNames;
  std::map<wxString, long> m_mParameter2Index;
  std::vector<wxString> m_asParameterNames;
  // The own name as printed back: through the printed names where they are set.
  wxString PrintedAs(const wxString& p_sName) const;
  const std::map<wxString, wxString>* m_pmPrinted = nullptr;
  std::vector<wxString> m_asPrePlaces;
  std::map<wxString, wxString> m_mPreWeights;
};
