// Small stochastic and place/transition nets for the SMART export, built in code, and the
// checks that every SMART file written must pass against itself.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

class KR_DS_Node;
class KR_ExportConfiguration;

namespace smart_test {

typedef std::vector<std::string> Strings;

// A net of one class with a document; places, transitions, constants and arcs by name. Nodes
// lie in net 1 unless a net number is given.
struct SmartNet {
  explicit SmartNet(bool p_bStochastic = true);
  explicit SmartNet(KR_DS_Netclass* p_pcClass);
  KR_DS_Node* Node(const wxString& p_sClass, const char* p_pchName, unsigned p_nNet = 1);
  KR_DS_Node* Place(const char* p_pchName, const char* p_pchMarking = "0", unsigned p_nNet = 1);
  KR_DS_Node* Transition(const char* p_pchName, const char* p_pchRate = "1", unsigned p_nNet = 1);
  // A coarse transition in net p_nNet whose subnet is net p_nSubnet.
  KR_DS_Node* Subnet(unsigned p_nNet, unsigned p_nSubnet);
  // The rate constants of a stochastic net.
  void Constant(const char* p_pchName, const char* p_pchValue, const wxChar* p_pchType = wxT("double"));
  void Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const char* p_pchWeight = "1", const wxString& p_sClass = KR_DS_EDGE);

  std::unique_ptr<KR_DS_Netclass> netclass;
  KR_MDI_Doc doc;
  KR_DS_Graph* graph;
  std::map<wxString, long> m_nIds;
};

// The worked example: p1 (2), p2, p3 (1); t1 with a read arc from p3, t2 inhibited by p3.
void WorkedExample(SmartNet& p_rNet, const char* p_pchRate1 = "2", const char* p_pchRate2 = "k*p2");

// Appends the partitions, each place taken out of the pool, as the configurator's buttons do.
void AddPartitions(KR_ExportConfiguration& p_rRecord, const std::vector<std::vector<const wxChar*>>& p_vPartitions);

// Items of a bracketed list, cut at the commas outside inner brackets.
Strings Items(const std::string& p_sList);

// What does not fit together in a written SMART file: undeclared names in any section (the
// partition statement included), unbalanced brackets, empty rates, references to the model
// without the parameters its head declares.
Strings Inconsistencies(const std::string& p_sFile);

// The file's text, or "<missing>".
std::string ReadFile(const std::string& p_sPath);

}  // namespace smart_test
