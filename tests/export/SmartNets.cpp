/*
 * Builds nets and partition records for an exporter and checks the model text written from them.
 * In SmartNet, Node gives an element its name and id, and Place, Transition and Subnet add what is
 * particular to them. Inconsistencies first collects the declared names and the section bodies
 * line by line, then holds the names used against the declarations; Items splits the lists for
 * both steps. An empty result means that none of its checks found a mismatch.
 */
#include "SmartNets.h"

#include <wx/ffile.h>

#include <cctype>
#include <set>
#include <sstream>

#include "export/smart/KR_ExportConfiguration.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

namespace smart_test {

// The two new expressions have different pointer types, so one is cast to the base class to give
// the conditional a common type.
SmartNet::SmartNet(bool p_bStochastic)
    : SmartNet(p_bStochastic ? static_cast<KR_DS_Netclass*>(new KR_DS_EventSPN) : new KR_DS_SimplePed) {}

SmartNet::SmartNet(KR_DS_Netclass* p_pcClass) : netclass(p_pcClass) { graph = doc.SetGraph(new KR_DS_Graph(netclass.get())); }

// Ids run separately for each class name, in the order the nodes are made.
KR_DS_Node* SmartNet::Node(const wxString& p_sClass, const char* p_pchName, unsigned p_nNet) {
  KR_DS_Node* l_pcNode = graph->GetNodeclass(p_sClass)->NewElement(p_nNet);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(p_pchName), false);
  // Coarse nodes carry no id.
  if (KR_DS_Attribute* l_pcId = l_pcNode->GetAttribute(wxT("ID")))
    l_pcId->SetValueString(wxString::Format(wxT("%ld"), m_nIds[p_sClass]++), false);
  return l_pcNode;
}

KR_DS_Node* SmartNet::Place(const char* p_pchName, const char* p_pchMarking, unsigned p_nNet) {
  KR_DS_Node* l_pcNode = Node(KR_DS_DISCRETE_PLACE, p_pchName, p_nNet);
  l_pcNode->GetAttribute(wxT("Marking"))->SetValueString(wxString::FromUTF8(p_pchMarking), true);
  return l_pcNode;
}

KR_DS_Node* SmartNet::Transition(const char* p_pchName, const char* p_pchRate, unsigned p_nNet) {
  KR_DS_Node* l_pcNode = Node(KR_DS_DISCRETE_TRANS, p_pchName, p_nNet);
  if (auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("FunctionList"))))
    l_pcRates->SetCell(0, 1, wxString::FromUTF8(p_pchRate));
  return l_pcNode;
}

KR_DS_Node* SmartNet::Subnet(unsigned p_nNet, unsigned p_nSubnet) {
  const std::string l_sName = "sub" + std::to_string(p_nSubnet);
  KR_DS_Node* l_pcNode = Node(KR_DS_COARSE_TRANSITION, l_sName.c_str(), p_nNet);
  // p_nNet is the net that holds the coarse node, p_nSubnet the one it stands for: Subnet(1, 2)
  // puts a node "sub2" into net 1 and links it to net 2.
  if (l_pcNode->GetCoarse()) l_pcNode->GetCoarse()->SetNetnumber(p_nSubnet, 0, false);
  return l_pcNode;
}

void SmartNet::Constant(const char* p_pchName, const char* p_pchValue, const wxChar* p_pchType) {
  KR_DS_Metadata* l_pcConstant = graph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(p_pchName), false);
  l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(wxT("all"), false);
  l_pcConstant->GetAttribute(wxT("Type"))->SetValueString(p_pchType, true);
  l_pcConstant->GetAttribute(wxT("ID"))->SetValueString(wxString::Format(wxT("%ld"), m_nIds[KR_DS_META_CONSTANT]++), false);
  auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  // Emptying the list first makes the appended row number 0, which the value's line relies on: k =
  // 0.5 ends as the single row "Main", "0.5".
  l_pcList->Clear();
  l_pcList->SetCell(l_pcList->AppendEmptyRow(), 0, wxT("Main"));
  l_pcList->SetCell(0, 1, wxString::FromUTF8(p_pchValue));
}

void SmartNet::Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const char* p_pchWeight, const wxString& p_sClass) {
  KR_DS_Edge* l_pcEdge = graph->GetEdgeclass(p_sClass)->NewElement(1, nullptr, nullptr);
  l_pcEdge->SetNodes(p_pcFrom, p_pcTo);
  if (KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity")))
    l_pcWeight->SetValueString(wxString::FromUTF8(p_pchWeight), true);
}

// The constant is made first, so it exists when the rates are set. At the start p1 holds the 2
// tokens that t1 takes. p3 has only a read and an inhibitor arc, so it stays at 1: enough for t1's
// read arc of weight 1, and below the 3 at which the inhibitor arc would block t2.
void WorkedExample(SmartNet& p_rNet, const char* p_pchRate1, const char* p_pchRate2) {
  p_rNet.Constant("k", "0.5");
  KR_DS_Node* l_pcP1 = p_rNet.Place("p1", "2");
  KR_DS_Node* l_pcP2 = p_rNet.Place("p2");
  KR_DS_Node* l_pcP3 = p_rNet.Place("p3", "1");
  KR_DS_Node* l_pcT1 = p_rNet.Transition("t1", p_pchRate1);
  KR_DS_Node* l_pcT2 = p_rNet.Transition("t2", p_pchRate2);
  p_rNet.Arc(l_pcP1, l_pcT1, "2");
  p_rNet.Arc(l_pcT1, l_pcP2);
  p_rNet.Arc(l_pcP3, l_pcT1, "1", KR_DS_READ_EDGE);
  p_rNet.Arc(l_pcP2, l_pcT2);
  p_rNet.Arc(l_pcT2, l_pcP1);
  p_rNet.Arc(l_pcP3, l_pcT2, "3", KR_DS_INHIBITOR_EDGE);
}

void AddPartitions(KR_ExportConfiguration& p_rRecord, const std::vector<std::vector<const wxChar*>>& p_vPartitions) {
  for (const auto& l_rPlaces : p_vPartitions) {
    // The partition has to be opened before its places are added, as the count read afterwards is
    // the number they are added under.
    p_rRecord.newPartition();
    for (const wxChar* l_pchPlace : l_rPlaces) {
      p_rRecord.DeletefromAllusableElementsforPartition(l_pchPlace);
      p_rRecord.AddElementtoPartition(p_rRecord.GetPartition_count(), l_pchPlace);
    }
  }
}

Strings Items(const std::string& p_sList) {
  Strings l_vItems;
  std::string l_sItem;
  int l_nDepth = 0;
  for (char l_c : p_sList) {
    if (l_c == '(') ++l_nDepth;
    if (l_c == ')') --l_nDepth;
    // Commas split and spaces are dropped only outside brackets: "a:f(x, y), b" gives "a:f(x, y)"
    // and "b". An empty list gives no items.
    if (l_c == ',' && l_nDepth == 0) {
      l_vItems.push_back(l_sItem);
      l_sItem.clear();
    } else if (l_c != ' ' || l_nDepth > 0) {
      l_sItem += l_c;
    }
  }
  if (!l_sItem.empty()) l_vItems.push_back(l_sItem);
  return l_vItems;
}

Strings Inconsistencies(const std::string& p_sFile) {
  Strings l_vWrong;
  std::set<std::string> l_setPlaces, l_setTransitions;
  std::map<std::string, std::string> l_mSections;
  std::string l_sModel, l_sHeadParameters;
  std::istringstream l_cLines(p_sFile);
  std::string l_sLine;
  int l_nDepth = 0;
  while (std::getline(l_cLines, l_sLine)) {
    for (char l_c : l_sLine) {
      // The depth runs on across lines, so a bracket may close on a later line than it opens.
      l_nDepth += l_c == '(' ? 1 : l_c == ')' ? -1 : 0;
      if (l_nDepth < 0) l_vWrong.push_back("a bracket closes before it opens: " + l_sLine);
    }
    if (l_sLine.rfind("spn ", 0) == 0) {
      const size_t l_nEnd = l_sLine.find(" := {");
      // The name ends at the bracket or, without parameters, at " := {". From "spn net(int k) :=
      // {" come the name "net" and the head parameters "(int k)".
      l_sModel = l_sLine.substr(4, std::min(l_sLine.find('('), l_nEnd) - 4);
      if (l_sLine.find('(') < l_nEnd) l_sHeadParameters = l_sLine.substr(l_sLine.find('('), l_nEnd - l_sLine.find('('));
    }
    for (const char* l_pchSection : {"place", "trans"})
      if (l_sLine.rfind(std::string("  ") + l_pchSection + " ", 0) == 0) {
        std::string l_sNames = l_sLine.substr(std::string(l_pchSection).size() + 2);
        l_sNames.pop_back();  // ";"
        for (const std::string& l_sName : Items(l_sNames))
          (l_pchSection[0] == 'p' ? l_setPlaces : l_setTransitions).insert(l_sName);
      }
    for (const char* l_pchSection : {"init(", "arcs(", "guard(", "inhibitor(", "firing (", "partition("})
      if (l_sLine.rfind(std::string("  ") + l_pchSection, 0) == 0) {
        const size_t l_nOpen = l_sLine.find('(');
        // Cut from the first opening bracket to the last closing one, so brackets inside the items
        // stay. A section that is absent reads as empty below and brings no complaint.
        l_mSections[l_pchSection] = l_sLine.substr(l_nOpen + 1, l_sLine.rfind(')') - l_nOpen - 1);
      }
  }
  if (l_nDepth != 0) l_vWrong.push_back("brackets do not balance");
  auto l_fNeed = [&](const std::set<std::string>& p_rSet, const std::string& p_sName, const std::string& p_sWhere) {
    if (!p_rSet.count(p_sName)) l_vWrong.push_back(p_sWhere + " names undeclared " + p_sName);
  };
  for (const std::string& l_sItem : Items(l_mSections["init("])) l_fNeed(l_setPlaces, l_sItem.substr(0, l_sItem.find(':')), "init");
  for (const char* l_pchSection : {"arcs(", "inhibitor("})
    for (const std::string& l_sItem : Items(l_mSections[l_pchSection])) {
      const std::string l_sFrom = l_sItem.substr(0, l_sItem.find(':'));
      // The text between the first and the last colon: "t1" in "p1:t1:2". In "p1:t1" both are the
      // same colon, the length wraps round to npos and the rest, again "t1", is taken.
      const std::string l_sTo = l_sItem.substr(l_sFrom.size() + 1, l_sItem.rfind(':') - l_sFrom.size() - 1);
      // The source decides the direction: a declared place must lead to a transition, and anything
      // else must be a transition leading to a place. An undeclared source in front of a
      // transition therefore gives two complaints.
      const bool l_bInput = l_setPlaces.count(l_sFrom) > 0;
      l_fNeed(l_bInput ? l_setPlaces : l_setTransitions, l_sFrom, l_pchSection);
      l_fNeed(l_bInput ? l_setTransitions : l_setPlaces, l_sTo, l_pchSection);
    }
  for (const char* l_pchSection : {"guard(", "firing ("})
    for (const std::string& l_sItem : Items(l_mSections[l_pchSection]))
      l_fNeed(l_setTransitions, l_sItem.substr(0, l_sItem.find(':')), l_pchSection);
  // Each place stands in at most one partition.
  std::set<std::string> l_setPartitioned;
  for (const std::string& l_sItem : Items(l_mSections["partition("])) {
    std::istringstream l_cNames(l_sItem);
    // Colons join the places of one partition: "p1:p2, p3" holds two partitions.
    for (std::string l_sName; std::getline(l_cNames, l_sName, ':');) {
      l_fNeed(l_setPlaces, l_sName, "partition");
      if (!l_setPartitioned.insert(l_sName).second) l_vWrong.push_back("partition names twice " + l_sName);
    }
  }
  if (p_sFile.find("expo()") != std::string::npos) l_vWrong.push_back("an empty rate");
  for (size_t l_nAt = p_sFile.find("tk("); l_nAt != std::string::npos; l_nAt = p_sFile.find("tk(", l_nAt + 1)) {
    // Passes over longer words that merely end in tk, such as "stk(".
    if (l_nAt > 0 && isalnum(static_cast<unsigned char>(p_sFile[l_nAt - 1]))) continue;
    l_fNeed(l_setPlaces, p_sFile.substr(l_nAt + 3, p_sFile.find(')', l_nAt) - l_nAt - 3), "tk");
  }
  // Each reference to the model names the parameters its head declares.
  std::string l_sArguments;
  // The type is cut off after its first t or l. Items has already dropped the blank, so "int k"
  // arrives as "intk" and leaves "k", and the arguments become "( k)".
  for (const std::string& l_sDeclared : Items(l_sHeadParameters.empty() ? "" : l_sHeadParameters.substr(1, l_sHeadParameters.size() - 2)))
    l_sArguments += (l_sArguments.empty() ? "( " : ", ") + l_sDeclared.substr(l_sDeclared.find_first_of("tl") + 1);
  if (!l_sArguments.empty()) l_sArguments += ")";
  // With the model "net" and the arguments "( k)", each ",net" must go on with "( k)."; without
  // parameters the point must follow the name at once.
  for (size_t l_nAt = p_sFile.find("," + l_sModel); l_nAt != std::string::npos; l_nAt = p_sFile.find("," + l_sModel, l_nAt + 1))
    if (p_sFile.compare(l_nAt + 1 + l_sModel.size(), l_sArguments.size() + 1, l_sArguments + ".") != 0)
      l_vWrong.push_back("a reference to the model without its parameters " + l_sArguments);
  return l_vWrong;
}

std::string ReadFile(const std::string& p_sPath) {
  wxFFile l_cFile(wxString::FromUTF8(p_sPath), wxT("r"));
  wxString l_sText;
  // The marker keeps a missing or unreadable file apart from an empty one.
  if (!l_cFile.IsOpened() || !l_cFile.ReadAll(&l_sText)) return "<missing>";
  return l_sText.utf8_string();
}

}  // namespace smart_test
