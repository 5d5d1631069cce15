// Every example through every conversion its class is offered (File/Export), the written net
// opened again by File/Open: each node and arc of the source is in the file, or named in the one
// warning of the export with its kind, its name or its ends. A node written as one of the other
// kind (continuous or discrete) is named too, and so is each value of a place or transition that
// does not come back as it was. The kinds are the help book's words, listed here by hand for the
// classes of the examples.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../ColExportFixture.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/KR_ExportRoutine.h"
#include "export/coloured/KR_ExportColUnfolded.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/formats/KR_ExportManager.h"

namespace {

// The kind of a node of the class as the warnings say it; empty for a class of no such word.
std::string NodeKind(const std::string& p_sClass, const std::string& p_sNetclass) {
  static const std::map<std::string, std::string> s_mKinds = {
      {"Place", "place"},
      {"Place, Continuous", "continuous place"},
      {"Transition, Continuous", "continuous transition"},
      {"Immediate Transition", "immediate transition"},
      {"Deterministic Transition", "deterministic transition"},
      {"Scheduled Transition", "scheduled transition"},
      {"Coarse Place", "coarse place"},
      {"Coarse Transition", "coarse transition"},
      {"Modulo", "modulo node"},
  };
  if (p_sClass == "Transition")
    return p_sNetclass.find("Stochastic") != std::string::npos || p_sNetclass.find("Hybrid") != std::string::npos
               ? "stochastic transition"
               : "transition";
  auto l_it = s_mKinds.find(p_sClass);
  return l_it == s_mKinds.end() ? std::string() : l_it->second;
}

std::string ArcKind(const std::string& p_sClass) {
  static const std::map<std::string, std::string> s_mKinds = {
      {"Edge", "arc"},
      {"Read Edge", "read arc"},
      {"Inhibitor Edge", "inhibitor arc"},
      {"Equal Edge", "equal arc"},
      {"Reset Edge", "reset arc"},
      {"Modifier Edge", "modifier arc"},
      {"Undirected Edge", "undirected arc"},
  };
  auto l_it = s_mKinds.find(p_sClass);
  return l_it == s_mKinds.end() ? std::string() : l_it->second;
}

std::string NameOf(KR_Data* p_pcNode) {
  KR_DS_Attribute* l_pcName = p_pcNode ? p_pcNode->GetAttribute(wxT("Name")) : nullptr;
  return l_pcName ? l_pcName->GetValueString().utf8_string() : std::string();
}

bool IsContinuousClass(const std::string& p_sClass) { return p_sClass.find("Continuous") != std::string::npos; }

struct Node {
  std::string m_sClass, m_sName, m_sNamed;
};
struct Arc {
  std::string m_sClass, m_sFrom, m_sTo;
};

// The named nodes (with the class and the words that name them in a warning) and the arcs
// between named nodes, of places and transitions; the nodes of neither kind by their class and
// first value (a modulo node: "modulo node with modulo 3").
void Parts(KR_DS_Graph* p_pcGraph, std::vector<Node>* p_pvNodes, std::vector<Arc>* p_pvArcs) {
  const std::string l_sNet = p_pcGraph->GetNetclass()->GetName().utf8_string();
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) {
    const std::string l_sClass = l_pcClass->GetName().utf8_string();
    const std::string l_sKind = NodeKind(l_sClass, l_sNet);
    if (l_sKind.empty()) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      std::string l_sName = NameOf(l_pcNode), l_sNamed = l_sKind + " " + l_sName;
      if (l_sName.empty() && !l_pcNode->GetAttributes()->empty()) {
        KR_DS_Attribute* l_pcFirst = l_pcNode->GetAttributes()->front();
        l_sNamed = l_sKind + " with " + l_pcFirst->GetName().Lower().utf8_string() + " " +
                   l_pcFirst->GetValueString().utf8_string();
      }
      p_pvNodes->push_back({l_sClass, l_sName, l_sNamed});
    }
  }
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
      p_pvArcs->push_back({l_pcClass->GetName().utf8_string(), NameOf(l_pcEdge->GetSource()),
                           NameOf(l_pcEdge->GetTarget())});
}

// The values of each named place and transition, by its name: each attribute's name and text.
using Values = std::map<std::string, std::map<std::string, std::string>>;
Values ValuesOf(KR_DS_Graph* p_pcGraph) {
  Values l_mValues;
  const std::string l_sNet = p_pcGraph->GetNetclass()->GetName().utf8_string();
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (!NodeKind(l_pcClass->GetName().utf8_string(), l_sNet).empty())
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
        if (!NameOf(l_pcNode).empty())
          for (KR_DS_Attribute* l_pcAttr : *l_pcNode->GetAttributes()) {
            // A switch that is off means what its absence means.
            auto* l_pcSwitch = dynamic_cast<KR_DS_BoolAttribute*>(l_pcAttr);
            if (l_pcSwitch && !l_pcSwitch->GetValue()) continue;
            std::string l_sValue = l_pcAttr->GetValueString().utf8_string();
            // A table by all its cells, row by row; the first column of a table of sets names
            // the set in a plain net and is the guard in a coloured one ("Main" becomes
            // "true"), so only a marking table's (its colours) counts.
            if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr)) {
              const unsigned l_nFirst = l_pcAttr->GetName() == wxT("MarkingList") ? 0 : 1;
              for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
                l_sValue += "\n";
                for (unsigned l_nColumn = l_nFirst; l_nColumn < l_pcTable->GetColCount(); ++l_nColumn)
                  l_sValue += "|" + l_pcTable->GetCell(l_nRow, l_nColumn).utf8_string();
              }
            }
            l_mValues[NameOf(l_pcNode)][l_pcAttr->GetName().utf8_string()] = l_sValue;
          }
  return l_mValues;
}

// The words that name a value of that attribute in a warning, the help book's: a table's own
// word, else the attribute's name in quotes.
std::vector<std::string> WordsOf(const std::string& p_sAttribute) {
  static const std::map<std::string, std::vector<std::string>> s_mWords = {
      {"FunctionList", {"its rate ", "its weight ", "without a rate"}},
      {"DelayList", {"its delay "}},
      {"PeriodicList", {"its schedule ("}},
      {"Sound", {"its sound "}},
      {"Marking", {"its marking "}},
      {"MarkingList", {"its marking ", "its \"MarkingList\" "}},
  };
  auto l_it = s_mWords.find(p_sAttribute);
  return l_it == s_mWords.end() ? std::vector<std::string>{"its \"" + p_sAttribute + "\" "} : l_it->second;
}

class ConversionsNamed : public ColExportTest {};

}  // namespace

TEST_F(ConversionsNamed, EveryNodeAndArcOfEveryExampleIsInTheFileOrNamedInTheWarning) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_ExportManager* l_pcManager = m_pcApp->GetExportManager();
  size_t l_nFile = 0, l_nNamed = 0;
  std::string l_sMusic;
  std::set<std::string> l_setRoutines;
  for (const std::string& l_sExample : Examples()) {
    std::vector<std::string> l_vRoutines;
    {
      KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample(l_sExample));
      ASSERT_NE(nullptr, l_pcDoc) << l_sExample;
      for (KR_ExportRoutine* l_pcRoutine : l_pcManager->GetRoutines())
        // The conversions: the program's own nets of another class, node for node (the
        // unfolding ones make a node of each colour instead).
        if (l_pcRoutine->WritesNativeNet() && !dynamic_cast<KR_ExportColUnfolded*>(l_pcRoutine) &&
            l_pcRoutine->AcceptsDoc(KR_ExportManager::Context(l_pcDoc)) &&
            l_pcManager->GetExportRoutine(l_pcRoutine->GetName(), l_pcDoc) == l_pcRoutine)
          l_vRoutines.push_back(l_pcRoutine->GetName().utf8_string());
      Close(l_pcDoc);
      Settle();
    }
    for (const std::string& l_sRoutine : l_vRoutines) {
      SCOPED_TRACE(l_sExample + " by " + l_sRoutine);
      l_setRoutines.insert(l_sRoutine);
      KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample(l_sExample));
      ASSERT_NE(nullptr, l_pcDoc);
      std::vector<Node> l_vNodes;
      std::vector<Arc> l_vArcs;
      Parts(l_pcDoc->GetGraph(), &l_vNodes, &l_vArcs);
      const Values l_mValues = ValuesOf(l_pcDoc->GetGraph());
      KR_ExportRoutine* l_pcRoutine =
          l_pcManager->GetExportRoutine(wxString::FromUTF8(l_sRoutine), l_pcDoc);
      const std::string l_sStem = m_cDir.file("named-" + std::to_string(++l_nFile));
      const std::string l_sFile = l_sStem + "." + l_pcRoutine->GetExtension().utf8_string();
      std::vector<std::string> l_vWarnings;
      {
        korvel_test::LogCapture l_cLog;
        ExportThroughMenu(l_pcDoc, l_sRoutine, l_sStem, Unfolding::kNone);
        for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
          if (l_rLine.level == wxLOG_Warning && l_rLine.text.find("The class \"") != std::string::npos)
            l_vWarnings.push_back(l_rLine.text);
      }
      Close(l_pcDoc);
      Settle();
      // At most one warning names what the target class has no form for.
      ASSERT_GE(1u, l_vWarnings.size()) << l_vWarnings.front() << "\n" << l_vWarnings.back();
      const std::string l_sWarning = l_vWarnings.empty() ? std::string() : l_vWarnings.front();
      if (l_sExample == "three_notes.krm") l_sMusic += l_sWarning;
      auto l_fNamed = [&l_sWarning](const std::string& p_sWords) {
        for (const char* l_pchAfter : {" ", ",", ";", "."})
          if (l_sWarning.find("the " + p_sWords + l_pchAfter) != std::string::npos) return true;
        return false;
      };
      KR_MDI_Doc* l_pcBack = OpenDoc(l_sFile);
      ASSERT_NE(nullptr, l_pcBack) << l_sFile;
      std::vector<Node> l_vBackNodes;
      std::vector<Arc> l_vBackArcs;
      Parts(l_pcBack->GetGraph(), &l_vBackNodes, &l_vBackArcs);
      std::map<std::string, std::string> l_mBackClass;
      for (const Node& l_rNode : l_vBackNodes)
        if (!l_rNode.m_sName.empty()) l_mBackClass[l_rNode.m_sName] = l_rNode.m_sClass;
      for (const Node& l_rNode : l_vNodes) {
        auto l_itBack = l_rNode.m_sName.empty() ? l_mBackClass.end() : l_mBackClass.find(l_rNode.m_sName);
        const bool l_bKindKept = l_itBack != l_mBackClass.end() &&
                                 IsContinuousClass(l_itBack->second) == IsContinuousClass(l_rNode.m_sClass);
        if (l_bKindKept) continue;
        ++l_nNamed;
        EXPECT_TRUE(l_fNamed(l_rNode.m_sNamed))
            << "the " << l_rNode.m_sNamed << (l_itBack == l_mBackClass.end() ? " (not in the file)" : " (made ")
            << (l_itBack == l_mBackClass.end() ? "" : l_itBack->second + ")") << " in: " << l_sWarning;
      }
      for (const Arc& l_rArc : l_vArcs) {
        bool l_bWritten = false, l_bBack = false;
        for (const Arc& l_rBack : l_vBackArcs) {
          if (l_rBack.m_sFrom == l_rArc.m_sFrom && l_rBack.m_sTo == l_rArc.m_sTo)
            l_bWritten = l_bWritten || l_rBack.m_sClass == l_rArc.m_sClass ||
                         (l_rArc.m_sClass == "Read Edge" && l_rBack.m_sClass == "Edge");
          l_bBack = l_bBack || (l_rBack.m_sFrom == l_rArc.m_sTo && l_rBack.m_sTo == l_rArc.m_sFrom &&
                                l_rBack.m_sClass == "Edge");
        }
        // A read arc kept as an arc there and one back.
        if (l_bWritten && (l_rArc.m_sClass != "Read Edge" || l_bBack ||
                           std::any_of(l_vBackArcs.begin(), l_vBackArcs.end(), [&](const Arc& p_rBack) {
                             return p_rBack.m_sClass == "Read Edge" && p_rBack.m_sFrom == l_rArc.m_sFrom &&
                                    p_rBack.m_sTo == l_rArc.m_sTo;
                           })))
          continue;
        ++l_nNamed;
        const std::string l_sNamed = ArcKind(l_rArc.m_sClass) + " from " + l_rArc.m_sFrom + " to " + l_rArc.m_sTo;
        EXPECT_TRUE(l_fNamed(l_sNamed)) << "the " << l_sNamed << " in: " << l_sWarning;
      }
      // Every value of a place or transition kept in the file comes back as it was, or the
      // node's entry of the warning names it.
      const Values l_mBackValues = ValuesOf(l_pcBack->GetGraph());
      for (const Node& l_rNode : l_vNodes) {
        auto l_itBack = l_mBackValues.find(l_rNode.m_sName);
        auto l_itSource = l_mValues.find(l_rNode.m_sName);
        if (l_itBack == l_mBackValues.end() || l_itSource == l_mValues.end()) continue;
        const std::string l_sHead = "the " + l_rNode.m_sNamed + ", ";
        const size_t l_nEntry = l_sWarning.find(l_sHead);
        const size_t l_nEnd = l_nEntry == std::string::npos
                                  ? l_nEntry
                                  : std::min(l_sWarning.find("; the ", l_nEntry), l_sWarning.find(". The class", l_nEntry));
        const std::string l_sEntry =
            l_nEntry == std::string::npos ? std::string() : l_sWarning.substr(l_nEntry, l_nEnd - l_nEntry);
        for (const auto& l_rValue : l_itSource->second) {
          if (l_rValue.first == "ID") continue;  // numbered afresh by the reader
          // A coloured place's count of tokens is its marking table's sum, made afresh.
          if (l_rValue.first == "Marking" && l_itSource->second.count("MarkingList")) continue;
          auto l_itValue = l_itBack->second.find(l_rValue.first);
          if (l_itValue != l_itBack->second.end() && l_itValue->second == l_rValue.second) continue;
          ++l_nNamed;
          const std::vector<std::string> l_vWords = WordsOf(l_rValue.first);
          EXPECT_TRUE(std::any_of(l_vWords.begin(), l_vWords.end(), [&](const std::string& p_sWords) {
            return l_sEntry.find(p_sWords) != std::string::npos;
          })) << "the " << l_rNode.m_sNamed << ": " << l_rValue.first << " = " << l_rValue.second
              << (l_itValue == l_itBack->second.end() ? " (not in the file)" : " (back as " + l_itValue->second + ")")
              << " in: " << l_sWarning;
        }
      }
      Close(l_pcBack);
      Settle();
    }
  }
  // The music net's transitions lose their sounds and the switch that plays them, each named with
  // it (read off the example).
  EXPECT_NE(std::string::npos, l_sMusic.find("the transition do, its sound notes/do.wav left out, its \"Play Sound when "
                                              "Transition fires\" on left out;"))
      << l_sMusic;
  EXPECT_NE(std::string::npos, l_sMusic.find("the transition mi, its sound notes/mi.wav left out, its \"Play Sound when "
                                              "Transition fires\" on left out."))
      << l_sMusic;
  // The conversions of the examples' classes were all run, and some left out or changed parts.
  EXPECT_TRUE(l_setRoutines.count("Export to Discrete Petri Net"));
  EXPECT_TRUE(l_setRoutines.count("Export to Continuous Petri Net"));
  EXPECT_LT(0u, l_nNamed);
}

// The hybrid example into a continuous net: every place and transition there (the merge into
// the continuous classes stays), and the one warning names each discrete place and transition
// made continuous with what its kind loses or turns into a rate, and the reset arc, which the
// continuous class lacks. The values are the example's: close weighs 1, reopen waits 5, flush
// is scheduled from 50.
TEST_F(ConversionsNamed, AHybridNetIntoAContinuousOneNamesEveryKindItChanges) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("tank_with_valve.hpn"));
  ASSERT_NE(nullptr, l_pcDoc);
  korvel_test::LogCapture l_cLog;
  ExportThroughMenu(l_pcDoc, "Export to Continuous Petri Net", m_cDir.file("tank"), Unfolding::kNone);
  std::vector<std::string> l_vWarnings;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.level == wxLOG_Warning) l_vWarnings.push_back(l_rLine.text);
  ASSERT_EQ(1u, l_vWarnings.size());
  const std::string& l_sWarning = l_vWarnings.front();
  for (const char* l_pchNamed :
       {"The class \"Continuous Petri Net\" has no arcs of these kinds: the reset arc from level to flush is left out.",
        "The class \"Continuous Petri Net\" has no discrete places or transitions; these are written as continuous "
        "ones: ",
        "the place open;", "the place shut;", "the immediate transition close, its weight 1 taken as its rate;",
        "the deterministic transition reopen, its delay 5 left out, without a rate, so it does not flow;",
        "the scheduled transition flush, its schedule (begin 50, "})
    EXPECT_NE(std::string::npos, l_sWarning.find(l_pchNamed)) << l_pchNamed << " in: " << l_sWarning;
  // Nothing continuous is named as changed.
  for (const char* l_pchKept : {"level", "fill", "drain"})
    EXPECT_EQ(std::string::npos, l_sWarning.find(std::string(" ") + l_pchKept + ";")) << l_sWarning;
  Close(l_pcDoc);
}

// The modulo example with the hybrid example's constant inflow declared (its declaration copied
// into the file as the program writes it) into a place/transition net: no metadata is written,
// and the warning names the constant with the modulo node, the place counter and its arcs.
TEST_F(ConversionsNamed, AModuloNetsConstantsAreNamedWhenTheyAreLeftOut) {
  ASSERT_TRUE(Start({}));
  Settle();
  auto l_fText = [](const std::string& p_sPath) {
    std::ifstream l_cIn(p_sPath, std::ios::binary);
    std::stringstream l_cText;
    l_cText << l_cIn.rdbuf();
    return l_cText.str();
  };
  const std::string l_sHybrid = l_fText(CopyExample("tank_with_valve.hpn"));
  const size_t l_nFrom = l_sHybrid.find("<metadataclass count=\"1\" name=\"Constant Class\">");
  ASSERT_NE(std::string::npos, l_nFrom);
  const size_t l_nTo = l_sHybrid.find("</metadataclass>", l_nFrom);
  ASSERT_NE(std::string::npos, l_nTo);
  const std::string l_sConstants = l_sHybrid.substr(l_nFrom, l_nTo + 16 - l_nFrom);
  std::string l_sModulo = l_fText(CopyExample("counter_modulo_three.mpn"));
  const std::string l_sEmpty = "<metadataclass count=\"0\" name=\"Constant Class\"/>";
  const size_t l_nAt = l_sModulo.find(l_sEmpty);
  ASSERT_NE(std::string::npos, l_nAt);
  l_sModulo.replace(l_nAt, l_sEmpty.size(), l_sConstants);
  const std::string l_sNet = m_cDir.file("counter_with_constant.mpn");
  std::ofstream(l_sNet, std::ios::binary) << l_sModulo;
  KR_MDI_Doc* l_pcDoc = OpenDoc(l_sNet);
  ASSERT_NE(nullptr, l_pcDoc);
  korvel_test::LogCapture l_cLog;
  ExportThroughMenu(l_pcDoc, "Export to Discrete Petri Net", m_cDir.file("counter"), Unfolding::kNone);
  std::string l_sWarning;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.level == wxLOG_Warning) l_sWarning += l_rLine.text;
  for (const char* l_pchNamed :
       {"The class \"Petri Net\" has no form for these parts: ", "the modulo node with modulo 3 is left out;",
        "the place counter is left out with its undirected arcs;", "the constant inflow is left out;"})
    EXPECT_NE(std::string::npos, l_sWarning.find(l_pchNamed)) << l_pchNamed << " in: " << l_sWarning;
  EXPECT_EQ(std::string::npos, l_fText(m_cDir.file("counter.pn")).find("inflow"));
  Close(l_pcDoc);
}
