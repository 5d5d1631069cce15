// Rewrites the open coloured net, in place, into the master net of the T-invariants listed in a
// text file: one integer colour set numbering the invariants (subnets), one variable of it,
// every transition guarded by the subnets it belongs to, every place marked per subnet with the
// weights of its marked pre-places, and every arc inscribed with the variable. One generator
// serves one run; it keeps the graph (not owned) for that run only.
//
// The whole run with its settings dialog (GenerateMasterNet) needs a window and lives on the
// window floor; reading the file, the coverage check and the rewriting live here.
#pragma once
#include <wx/string.h>

#include <map>
#include <vector>

class KR_DS_ColListAttribute;
class KR_DS_Graph;
class KR_DS_Node;

class KR_CPN_GenMasterNet {
 public:
  // A text matrix of the rate-matrix listing: rows of entries, "0" the zero entry.
  typedef std::vector<std::vector<wxString>> Matrix;

  // What reading a T-invariant file found.
  enum ReadResult {
    READ_OK,           // a header and at least one T-invariant line
    READ_NO_FILE,      // the file cannot be opened
    READ_EMPTY,        // no line that is not empty
    READ_HEADER_ONLY,  // the header and nothing else
    READ_ILLEGAL,      // a line after the header with fewer than three tokens
  };

  explicit KR_CPN_GenMasterNet(KR_DS_Graph* p_pcGraph);

  // The whole run: settings dialog, file, checks and messages, rewriting (window floor). True
  // when the net was rewritten. HasChanged tells whether anything changed on a false result.
  bool GenerateMasterNet();

  // Whether the net has a place or a transition of the classes the generator rewrites.
  bool HasNet();
  void SetSettings(const wxString& p_sFile, const wxString& p_sColorSet, const wxString& p_sVariable);
  // Steps after the settings: reads and checks the file with its messages, marks the
  // transitions that no invariant covers, and rewrites the net. True when it was rewritten.
  bool GenerateFromFile();

  // Reads the file whole (byte-order mark, else UTF-8, else Latin-1) into the text; false when
  // it cannot be opened.
  static bool ReadFileText(const wxString& p_sPath, wxString* p_psText);
  // Reads the T-invariants of the text into the transition subnets and the subnet count. The
  // first line that is not empty is a header; a line whose first token is "@" ends the
  // invariants (the node-set writer's names and comments follow it).
  ReadResult ReadSubnets(const wxString& p_sText);
  // Colours every transition that no invariant lists red; true when every key of the file
  // names a transition of the net.
  bool CheckCoverage();

  // The rewriting: declarations, transitions, places, arcs. False, with nothing changed, when
  // the declaration tables are missing.
  bool Generate();
  bool GenerateDeclaration();
  void ProcessTransition();
  void GenerateInitialMarking(KR_DS_Node* p_pcTransition, const std::vector<wxString>& p_vLabels);
  void ProcessPlace();
  bool ProcessArc(const wxString& p_sEdgeClass);
  // Makes every graphic of the table visible and updates it.
  static void ShowArcExpression(KR_DS_ColListAttribute* p_pcAttribute);

  // "ID.name" of the transition, as T-invariant files list it.
  static wxString TransitionKey(KR_DS_Node* p_pcTransition);
  // The arc weight of an inscription: the integer before its last backquote, else 1.
  static long ArcWeight(const wxString& p_sInscription);

  // The fixed symbolic rate matrix R10, also written to the error log.
  Matrix compute();
  static Matrix CompMSum(const Matrix& p_rP, const Matrix& p_rQ, const wxString& p_sCoefficient);
  static Matrix CompMMlt(const Matrix& p_rP, const Matrix& p_rQ);
  static Matrix CompKMlt(const Matrix& p_rP, const Matrix& p_rQ);

  // Whether the run changed the net (red transitions, rewritten tables), also when it failed.
  bool HasChanged() const { return m_bChanged; }
  const std::map<wxString, std::vector<wxString>>& GetTransitionSubnets() const {
    return m_mTransitionSubnets;
  }
  const wxString& GetSubnetCount() const { return m_sSubnetCount; }
  KR_DS_Graph* GetGraph() const { return m_pcGraph; }
  const wxString& GetFile() const { return m_sSubnetFile; }
  const wxString& GetColorSetName() const { return m_sColorSetName; }
  const wxString& GetVariableName() const { return m_sVariableName; }

 private:
  // The declaration table on the first element of the metadata class; null when missing.
  KR_DS_ColListAttribute* DeclarationTable(const wxString& p_sClass, const wxString& p_sTable);

  wxString m_sSubnetFile;
  KR_DS_Graph* m_pcGraph;
  wxString m_sSubnetCount;
  wxString m_sColorSetName = wxT("CS");
  wxString m_sVariableName = wxT("x");
  std::map<wxString, std::vector<wxString>> m_mTransitionSubnets;
  std::map<wxString, std::map<wxString, long>> m_mPrePlaceWeights;
  wxString m_sTransitionClass;
  wxString m_sPlaceClass;
  wxString m_sEdgeClass = wxT("Edge");
  wxString m_sNetclass;
  bool m_bChanged = false;
};
