// The checks of the net check tool, run on one graph: unique names across node and declaration
// classes, renumbering of IDs, integrity with optional repositioning of labels, the syntax of
// the rate functions and firing texts of stochastic, continuous and hybrid nets, and the whole
// coloured syntax check (markings, arcs, guards, rate-function tables) of coloured nets. Everything
// is reported in the log; it opens no window itself (the name transformer asks its questions
// through the user services).
#pragma once
#include <wx/string.h>

#include <memory>
#include <set>
#include <vector>

class KR_DS_Graph;
class KR_DS_Node;

// The elements that the simulators and the net texts cannot tell apart, among those the name
// check scans: each one without a name ("Place with ID=0") and each name that more than one
// bears, with their classes ("p (Place, Transition)").
struct KR_DS_NameFaults {
  std::vector<wxString> m_vUnnamed;
  std::vector<wxString> m_vRepeated;
  bool Empty() const { return m_vUnnamed.empty() && m_vRepeated.empty(); }
  // The faults in the user's words, after the text that says what could not be done, and what
  // to do about them; empty when there are none.
  wxString Describe(const wxString& p_sFailure) const;
  // The net check's verdict line on them ("Names missing or repeated: ..."); empty when none.
  wxString Verdict() const;
};

// The parser the syntax check hands each text to. The simulator library's parser is the one
// the program uses; tests put a recorder in its place.
class KR_DS_RateTextParser {
 public:
  virtual ~KR_DS_RateTextParser() = default;
  virtual void SetParameterNames(const std::vector<wxString>& p_vNames) = 0;
  virtual void SetPlaceNames(const std::vector<wxString>& p_vNames) = 0;
  // The net's look-up tables, which a text may call with one argument.
  virtual void SetLookupNames(const std::vector<wxString>&) {}
  virtual bool Parse(const wxString& p_sText) = 0;
  // Why the last Parse refused its text, in the parser's words; empty when it gives none.
  virtual wxString Problem() const { return wxString(); }
  // The simulator library's parser.
  static std::unique_ptr<KR_DS_RateTextParser> CreateSimulatorParser();
};

class KR_DS_NetCheck {
 public:
  struct Options {
    bool m_bDuplicates = true;
    bool m_bSqueeze = true;
    bool m_bIntegrity = true;
    bool m_bRepositioning = false;
    bool m_bSyntax = true;
  };

  explicit KR_DS_NetCheck(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}

  // Whether the net's classes carry IDs (the squeeze is offered then).
  bool CanSqueeze() const;
  // Whether the net class has a syntax check.
  bool CanCheckSyntax() const;
  // Whether that check is the coloured one.
  bool IsColoured() const;

  // The chosen steps in order, then the summary: " Errors found. " when an integrity or syntax
  // step failed; else " No errors found. " unless the name check left names missing or
  // repeated in a net of places, which its own verdict line says instead. Without a parser the simulator
  // library's is used. True always.
  bool Check(const Options& p_cOptions, KR_DS_RateTextParser* p_pcParser = nullptr);
  // Warns about each unnamed element and each repeated name (one name table for nodes and
  // declarations); on a repeat the name transformer is offered. True when names are unique.
  bool CheckDuplicateNodes();
  // The repeat rule of the name checks: a name already in the table logs the warning
  // "<class> <name> is not unique!" and gives false; a new one enters the table. Names compare
  // exactly (case counts, nothing is trimmed).
  static bool NoteName(const wxString& p_sClass, const wxString& p_sName, std::set<wxString>* p_psSeen);
  // The unnamed elements and the repeated names of the classes the name check scans, in the
  // graph's order; nothing is logged.
  static KR_DS_NameFaults FindNameFaults(KR_DS_Graph* p_pcGraph);
  // Renumbers the IDs without gaps; false without graph.
  bool Squeeze();
  // True when every row of every transition's rate, weight, delay or schedule reads. The
  // net's own functions are expanded first, so texts that call them are checked as the
  // simulators read them.
  bool CheckSPN(KR_DS_RateTextParser& p_rParser);
  // Hands the transition's pre-place names (each once, in arc order) to the parser, then
  // parses the text.
  bool CheckRateFunction(KR_DS_RateTextParser& p_rParser, const wxString& p_sText,
                         KR_DS_Node* p_pcTransition);
  // How the simulators refuse a transition's rate text, in the words they use when a simulation
  // starts: "transition 'T': the function 'F' cannot be used: <problem>" (without the problem
  // when there is none).
  static wxString RateRefusal(const wxString& p_sTransition, const wxString& p_sText, const wxString& p_sProblem);
  // Why the simulator library's parser refuses the transition's text of the net, as RateRefusal
  // words it; empty when the text reads. The text is read as given (functions not expanded).
  static wxString RateProblem(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcTransition, const wxString& p_sText);

 private:
  // The net's constants and look-up tables as the names a text may read.
  void SetNetNames(KR_DS_RateTextParser& p_rParser) const;

  KR_DS_Graph* m_pcGraph;
};
