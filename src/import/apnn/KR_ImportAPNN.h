// "Import APNN": a net in the APNN notation (backslash keywords, braces as separators) becomes
// a new place/transition, extended, stochastic or time net. The whole file is read into records
// first; only a file that parsed builds a document.
#pragma once
#include <wx/string.h>

#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "import/KR_ImportContext.h"
#include "leftout/KR_ImportLeftOut.h"
#include "import/KR_ImportRoutine.h"
#include "leftout/KR_ImportSkipped.h"
#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class KR_DS_Node;
class KR_GUI_Canvas;
class KR_MDI_Doc;

class KR_ImportAPNN : public KR_ImportRoutine, public KR_Error {
 public:
  // A place, transition or constant record: running number, name, value text (marking, rate
  // function, constant value) and position.
  struct NodeRecord {
    unsigned long m_nId = 0;
    wxString m_sName;
    wxString m_sValue;
    KR_DS_Node* m_pcNode = nullptr;
    double m_nX = 0;
    double m_nY = 0;
  };
  struct ArcRecord {
    wxString m_sFrom, m_sTo, m_sWeight, m_sEdgeclass;
  };

  // Builds its nets through the context.
  explicit KR_ImportAPNN(KR_ImportContext p_cContext) : m_cContext(std::move(p_cContext)) {}

  // True when the file parsed and the document was built; false after a parse failure, which
  // a message box has reported (no document is made).
  bool ReadFile(const wxString& p_sPath) override;
  wxString GetName() override { return wxT("Import APNN"); }
  wxString GetDescr() override { return wxT("Import a apnn."); }
  wxString GetExtension() override { return wxT("APNN files (*.apnn)|*.apnn"); }

  // The parse alone, on a text: true when it parsed. The records and the chosen class stay
  // until the next parse; the failure's text is GetParseError.
  bool ParseText(const wxString& p_sText);
  const wxString& GetParseError() const { return m_sParseError; }
  // The class the parsed records ask for: "Petri Net", "Extended Petri Net", "Stochastic
  // Petri Net", or "Time Petri Net" when every function is an interval "earliest,latest" (as
  // the export writes a time net's) and every arc a standard one.
  wxString GetNetclassName() const;
  KR_MDI_Doc* GetDocument() const { return m_pcMyDoc; }

  // What a net costs while it is read and built, in bytes a byte of its file (a ring of places,
  // transitions and arcs measured: the net about 87, the reading beyond it 3.5), and besides
  // for each node and arc its records ask for, however short their text (measured beyond the
  // bytes of the shortest records: a place about 3,950, a transition 2,400, an arc of 30 bytes
  // 320). The records are counted by the parse, before the net is made.
  static const unsigned READ_FACTOR = 96;
  static const unsigned NODE_COST = 6144;
  static const unsigned ARC_COST = 2048;
  // The bytes an import of a file of that many bytes whose records ask for that many nodes and
  // arcs needs at the most.
  static unsigned long long Needed(unsigned long long p_nBytes, unsigned long long p_nNodes, unsigned long long p_nArcs);

 private:
  // Why a text without the header is no net of this notation.
  static wxString NotANet();
  // The failure of a file cut off inside the record ("place P_1").
  static wxString EndsIn(const wxString& p_sRecord);
  // The file's text, read through the bound of net texts once its first part shows the header;
  // false with the reason otherwise.
  static bool ReadNetText(const wxString& p_sPath, wxString* p_psText, wxString* p_psReason);

  // What tells a place, constant and transition record apart: the word in the failure texts,
  // the prefix of the default name (constants have none and no identifier token), the default
  // value, the keyword of the value, a keyword read and not kept, whether every token is
  // logged, and the running number and store of the records.
  struct RecordKind {
    const wxChar* m_pchWord;
    const wxChar* m_pchPrefix;
    const wxChar* m_pchValue;
    const wxChar* m_pchValueKey;
    const wxChar* m_pchIgnoredKey;
    bool m_bLogTokens;
    unsigned long* m_pnCount;
    std::map<wxString, std::unique_ptr<NodeRecord>>* m_pmRecords;
  };

  bool parse();
  // Whether the parsed records are a time net's (see GetNetclassName).
  bool HoldsIntervals() const;
  // A time net's intervals are two firing times, at least 0, the earliest not after the latest:
  // false, with the parse error naming the transition, for the first that is not.
  bool CheckIntervals();
  bool parseRecord(const RecordKind& p_rKind);
  bool parsePlace();
  bool parseConst();
  bool parseTransition();
  bool parseArc();
  bool CheckValue();
  bool NextToken();
  // The current token as a decimal number in the C locale; 0 when it is none, the line noted
  // for the one summary of such coordinates.
  double Coordinate();

  bool CreateGraph();
  KR_DS_Graph* CreateDocument();
  void CreateConst();
  void CreatePlaces();
  void CreateTransitions();
  void CreateArcs();
  // Draws the arc; one the class lacks or refuses between the two nodes is noted as left out.
  void CreateEdge(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget, const wxString& p_sWeight,
                  const wxString& p_sEdgeclass);
  void doLayout();
  void ClearAll();

  wxString m_sParseError;
  // The text being parsed, read a token at a time from m_nAt.
  const wxString* m_psText = nullptr;
  size_t m_nAt = 0;
  // The line (from 1) of m_nAt, and that of the current token.
  unsigned long long m_nLine = 1;
  unsigned long long m_nTokenLine = 0;
  // The coordinates that are no numbers, told once the file has parsed.
  KR_ImportSkipped m_cBadCoordinates;
  wxString m_sNetName;
  wxString m_sCurrentToken;
  std::map<wxString, std::unique_ptr<NodeRecord>> m_mPlaceIds;
  std::map<wxString, std::unique_ptr<NodeRecord>> m_mConstIds;
  std::map<wxString, std::unique_ptr<NodeRecord>> m_mTransitionIds;
  std::list<ArcRecord> m_lArcList;
  unsigned long m_nPlaceCount = 0;
  unsigned long m_nTransitionCount = 0;
  unsigned long m_nConstCount = 0;
  int m_nNetType = 0;
  KR_ImportContext m_cContext;
  KR_MDI_Doc* m_pcMyDoc = nullptr;
  KR_GUI_Canvas* m_pcCanvas = nullptr;
  unsigned m_nNet = 0;  // the canvas's net
  KR_DS_Graph* m_pcGraph = nullptr;
  // The arcs the net could not take, told when the net is built.
  KR_ImportLeftOut m_cLeftOut;
};
