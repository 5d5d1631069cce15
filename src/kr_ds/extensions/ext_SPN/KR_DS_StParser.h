// Reads a transition's rate function into a tree of nodes and collects every term it cannot
// read. A recursive splitter without a tokenizer: each step splits the remaining text at the
// loosest top-level operator, or recognises a call by the name at its start.
// This form works on the name, parameter, look-up-table and pre-place maps it is given; the
// members are public so that the checks and the simulators can fill and read them.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <set>
#include <vector>

#include "kr_ds/extensions/ext_SPN/KR_DS_StSimTransition.h"
#include "kr_ds/extensions/ext_SPN/KR_Matrix.h"

class KR_DS_StParser;
class KR_DS_Graph;
class KR_DS_Node;
class KR_DS_Nodeclass;
class KR_DS_ColListAttribute;
typedef double (KR_DS_StParser::*KR_StParserFunc0)();
typedef double (KR_DS_StParser::*KR_StParserFunc1)(double);
typedef double (KR_DS_StParser::*KR_StParserFunc2)(double, double);
typedef double (KR_DS_StParser::*KR_StParserFunc3)(double, double, double);

enum KR_StParserNodeType {
  KR_ST_PARSER_OPERATOR = 0,
  KR_ST_PARSER_PREFIX = 1,
  KR_ST_PARSER_FUNCTION0 = 2,
  KR_ST_PARSER_FUNCTION2 = 3,
  KR_ST_PARSER_FUNCTION3 = 4,
  KR_ST_PARSER_MASSACTION_CONSTANT = 5,
  KR_ST_PARSER_MASSACTION_DYNAMIC = 6,
  KR_ST_PARSER_LEVELINTERPRETATION = 7,
  KR_ST_PARSER_MICHAELISMENTEN = 8,
  KR_ST_PARSER_DTF_SINGLE = 9,
  KR_ST_PARSER_DTF_PERIODIC = 10,
  KR_ST_PARSER_IMMEDIATE = 11,
  KR_ST_PARSER_TIMED = 12,
  KR_ST_PARSER_LOOKUPTABLE = 13,
  KR_ST_PARSER_NUMBER = 14,
  KR_ST_PARSER_PLACE = 15,
  KR_ST_PARSER_SIMTIME = 16,
  KR_ST_PARSER_SIMSTART = 17,
  KR_ST_PARSER_SIMEND = 18,
  KR_ST_PARSER_UNKNOWN = 19
};

// One value per node; which member holds it depends on the kind. The look-up key is held by
// value so that a tree stays valid when the parser's tables are reloaded.
struct _KR_DS_StParserNode {
  KR_StParserNodeType p_nType = KR_ST_PARSER_UNKNOWN;
  KR_StParserFunc0 p_pfFunc0 = nullptr;
  KR_StParserFunc1 p_pfFunc1 = nullptr;
  KR_StParserFunc2 p_pfFunc2 = nullptr;
  KR_StParserFunc3 p_pfFunc3 = nullptr;
  double p_dNumber = 0;
  long p_nPlace = 0;
  double* p_pdTime = nullptr;
  wxString p_sKey;
  _KR_DS_StParserNode* p_pcFirst = nullptr;
  _KR_DS_StParserNode* p_pcSecond = nullptr;
  _KR_DS_StParserNode* p_pcThird = nullptr;
};

struct KR_StParserOperator {
  wxChar p_cChar;
  KR_StParserFunc2 p_pfFunc;
  int p_nCategory;
};

struct KR_StParserFunction {
  wxString p_sName;
  wxString p_sCall;  // the name followed by "("
  KR_StParserFunc1 p_pfFunc1;
  KR_StParserFunc2 p_pfFunc2;
  KR_StParserFunc3 p_pfFunc3;
  bool p_bFirstOnly;
  int p_nCategory;
};

class KR_DS_StParser {
 public:
  KR_DS_StParser();
  // Reads the net's places, constants, look-up tables and pre-places; the graph is not owned.
  explicit KR_DS_StParser(KR_DS_Graph* p_pcGraph);
  virtual ~KR_DS_StParser();
  KR_DS_StParser(const KR_DS_StParser&) = delete;
  KR_DS_StParser& operator=(const KR_DS_StParser&) = delete;

  // A returned tree is new and owned by the caller (FreeTree); null means failure, recorded
  // in m_asErrors and m_bSyntaxError, which only a check resets.
  _KR_DS_StParserNode* CreateTree(const wxString& p_sText);
  _KR_DS_StParserNode* Parse(const wxString& p_sText);
  // Position of the first (or last) top-level occurrence of the character after position 0,
  // or wxNOT_FOUND.
  static int Scan(const wxString& p_sText, wxChar p_cChar, bool p_bFirst);
  static _KR_DS_StParserNode* CreateParserNode(KR_StParserNodeType p_nType);
  static void FreeTree(_KR_DS_StParserNode* p_pcNode);

  // Splits the text at the position into the node's two operands.
  _KR_DS_StParserNode* CreateParserNodeForInfixOperator(const wxString& p_sText,
                                                        KR_StParserFunc2 p_pfFunc, int p_nPos);
  _KR_DS_StParserNode* CreateParserNodeForPrefixOperator(const wxString& p_sText,
                                                         const KR_StParserFunction& p_rEntry);
  _KR_DS_StParserNode* CreateParserNodeForMassActionOperator(const wxString& p_sText,
                                                             KR_StParserFunc1 p_pfFunc);
  _KR_DS_StParserNode* CreateParserNodeForLookupTable(const wxString& p_sText,
                                                      const wxString& p_sKey);
  _KR_DS_StParserNode* CreateParserNodeForCommaFunction(const wxString& p_sArgs,
                                                        const KR_StParserFunction& p_rEntry);
  _KR_DS_StParserNode* CreateParserNodeForVariable(const wxString& p_sName);
  void AssignNodeToVariable(const wxString& p_sName, _KR_DS_StParserNode* p_pcNode);

  // Loading from the net; each may be called again and starts afresh.
  void LoadLookupTables();
  void LoadParameter();
  std::map<wxString, double> ConvertToLookupTable(KR_DS_ColListAttribute* p_pcAttribute);
  KR_DS_Nodeclass* LoadPlaceOfType(const wxString& p_sClass);
  KR_DS_Nodeclass* LoadPlaces();
  void LoadPrePlacesOfTransitionOfType(const wxString& p_sClass, long& p_rnCounter);
  void LoadPrePlaces();

  // True when the text, with the net's functions and constants expanded, reads without error
  // against the transition's pre-places; then logs the pre-places the formula ignores or
  // misuses.
  bool CheckFormulaFunction(const wxString& p_sText, KR_DS_Node* p_pcTransition,
                            bool p_bColoredPrePlaces);
  bool CheckConsistence(KR_DS_Node* p_pcTransition, const wxString& p_sText);

  // For a simulator: parses the rate function of the transition at the index and stores its
  // hazard kind; false (and a null tree) when it does not read.
  bool ParseFormulaFunction(const wxString& p_sText, long p_nTransition,
                            _KR_DS_StParserNode*& p_rpcTree, KR_DS_StSimHazardFunctionType* p_peType);
  void SetHazardFunctionType(const _KR_DS_StParserNode* p_pcTree,
                             KR_DS_StSimHazardFunctionType* p_peType);
  double Evaluate(const _KR_DS_StParserNode* p_pcTree, KR_DS_StSimTransition* p_pcTransition);
  // The places read so far together with the current transition's pre-places, ascending.
  std::vector<long> GetBasedPlaces();
  // The simulator's place positions replace the parser's own until the next LoadPlaces; the
  // map is not owned and must outlive its use here.
  void SetPlaceArrayPos(const std::map<wxString, long>* p_pmPlaces);
  // Stored for the simulator; the parser does not read it.
  void SetTransitionArrayPos(const std::map<wxString, long>* p_pmTransitions);
  // Places read from the real marking from now on; not owned.
  void SetCurrentConcentration(const std::vector<double>* p_pcConcentration);

  // Value of a tree over the marking, time and interval that the caller set; what the caller
  // has not set reads as 0 with a log line.
  double Eval(const _KR_DS_StParserNode* p_pcNode);
  // Looks x up at six decimals; without a row, the table's default.
  double EvalLookupTable(const wxString& p_sKey, double p_dX);
  double PlaceValue(long p_nPosition);
  // Whether every branch ends in a MassAction, place or time node; folds constant MassAction
  // arguments into numbers on the way.
  bool PreProcess(_KR_DS_StParserNode* p_pcNode);
  // A bracketed prefix form for debugging.
  wxString GetFormulaString(const _KR_DS_StParserNode* p_pcNode);

  // The evaluation functions of the tables.
  double CalcInfixPlus(double a, double b) { return a + b; }
  double CalcInfixMinus(double a, double b) { return a - b; }
  double CalcInfixTimes(double a, double b) { return a * b; }
  double CalcInfixDivide(double a, double b) { return a / b; }
  double CalcInfixPower(double a, double b);
  double CalcBinaryPower(double a, double b);
  double CalcBinaryMin(double a, double b) { return b < a ? b : a; }
  double CalcBinaryMax(double a, double b) { return b > a ? b : a; }
  double EvalOpnGt(double a, double b) { return a > b ? 1 : 0; }
  double EvalOpnLt(double a, double b) { return a < b ? 1 : 0; }
  double EvalOpnGeq(double a, double b) { return a >= b ? 1 : 0; }
  double EvalOpnLeq(double a, double b) { return a <= b ? 1 : 0; }
  double EvalOpnEq(double a, double b) { return a == b ? 1 : 0; }
  double EvalOpnNeq(double a, double b) { return a == b ? 0 : 1; }
  double EvalOpnAnd(double a, double b) { return (a != 0 && b != 0) ? 1 : 0; }
  double EvalOpnOr(double a, double b) { return (a != 0 || b != 0) ? 1 : 0; }
  double CalcPrefixAcos(double x);
  double CalcPrefixAsin(double x);
  double CalcPrefixAtan(double x);
  double CalcPrefixCeil(double x);
  double CalcPrefixCos(double x);
  double CalcPrefixExp(double x);
  double CalcPrefixFloor(double x);
  double CalcPrefixLog(double x);
  double CalcPrefixLog10(double x);
  double CalcPrefixSin(double x);
  double CalcPrefixSqr(double x) { return x * x; }
  double CalcPrefixSqrt(double x);
  double CalcPrefixTan(double x);
  double CalcPrefixAbs(double x) { return x < 0 ? -x : x; }
  double CalcPrefixMinus(double x) { return -x; }
  double CalcPrefixNot(double x) { return x == 0 ? 1 : 0; }
  double DummyFunction1Param(double x) { return x; }
  double DummyFunction3Param(double, double, double) { return 0; }
  double CalcMassAction(double x);
  double CalcLevelInterpretation(double a, double b);
  double CalcMichaelisMenten(double a, double b);
  double CalcBinomialCoefficient(double a, double b);
  double CalcLigandBindingPotential(double a, double b);

  KR_DS_Graph* m_pcGraph = nullptr;
  KR_DS_Node* m_pcTransitionNode = nullptr;
  long m_nPlaceCount = 0;
  wxArrayString m_asUnusedModifierPlaces;
  wxArrayString m_asUnusedPrePlaces;
  bool m_bSyntaxError = false;
  bool m_bNoValues = false;
  bool m_bCheckMode = false;
  bool m_bFunctionSeen = false;
  long m_nTransition = 0;
  // Coloured nets whose check may read any place of the net.
  bool m_bColoredNet = false;
  bool m_bColoredPrePlaces = false;
  double m_dSimStart = 0;
  double m_dSimEnd = 0;
  double* m_pdSimTime = nullptr;
  std::vector<long>* m_pcMarking = nullptr;
  const std::vector<double>* m_pcConcentration = nullptr;
  bool m_bConcentration = false;
  KR_DS_StSimTransition* m_pcSimTransition = nullptr;
  const KR_Matrix<double>* m_pcPreWeights = nullptr;
  std::map<wxString, double> m_mParameters;
  std::map<wxString, long> m_mPlaces;
  // The place positions names resolve against: m_mPlaces or a simulator's map.
  const std::map<wxString, long>* m_pmPlaces = &m_mPlaces;
  const std::map<wxString, long>* m_pmTransitions = nullptr;
  std::map<long, std::map<wxString, long>> m_mPrePlaces;
  std::map<wxString, std::map<wxString, double>> m_mLookupTables;
  std::map<wxString, double> m_mLookupDefaults;
  wxArrayString m_asErrors;
  std::set<long> m_snUsedPlaces;
  std::vector<wxString> m_vsUsedPrePlaceNames;
  std::vector<KR_StParserOperator> m_aOperators;
  std::vector<KR_StParserFunction> m_aPrefixFunctions;
  std::vector<KR_StParserFunction> m_aBinaryFunctions;
  std::vector<KR_StParserFunction> m_aFunctions2;
  std::vector<KR_StParserFunction> m_aFunctions3;

 private:
  void FillTables();
  // Appends the text when a first-only entry comes after another function, then marks a
  // function as seen.
  void NoteFunction(const KR_StParserFunction& p_rEntry, const wxString& p_sText);
  std::map<wxString, long>& CurrentPrePlaces() {
    return m_bReadingCheckedTransition ? m_mCheckedPrePlaces : m_mPrePlaces[m_nTransition];
  }
  void AddPrePlacesToUsed();
  // The pre-places of the transition whose positions the current place map knows.
  void LoadPrePlacesOfTransition(KR_DS_Node* p_pcTransition, std::map<wxString, long>& p_rPre);
  bool IsTransitionOfNet(KR_DS_Node* p_pcNode) const;
  // While a check reads its formula, the pre-places are the checked transition's rather than
  // those of the position m_nTransition.
  bool m_bReadingCheckedTransition = false;
  std::map<wxString, long> m_mCheckedPrePlaces;
  // Makes the node the place of that name when the current mode may read it.
  bool ResolvePlace(const wxString& p_sName, _KR_DS_StParserNode* p_pcNode);
  // The name of the place whose position a printed "p_<id>" gives, or an empty text.
  wxString PlaceNameOfPrintedId(const wxString& p_sName) const;
};
