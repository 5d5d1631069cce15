// Every example through every conversion its class is offered (File/Export), the written net
// opened again by File/Open: each node of every class and each arc of the source is in the file,
// or named in the one warning of the export with its kind, its name or its ends. A node written
// as one of the other kind (continuous or discrete) is named too, and so is each value (value
// sets among them) of a node that does not come back as it was. Every declaration (constants,
// functions, colour sets and aliases, variables) comes back as it was, with its value sets, or
// is named. The kinds are the help book's words, listed here by hand for the classes of the
// examples.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../ColExportFixture.h"
#include "../ConversionNets.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/KR_ExportRoutine.h"
#include "export/coloured/KR_ExportColUnfolded.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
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
      {"Parameter", "parameter"},
      {"Coarse Parameter", "coarse parameter"},
      {"LookupTable", "look-up table"},
  };
  if (p_sClass == "Transition")
    return p_sNetclass.find("Stochastic") != std::string::npos || p_sNetclass.find("Hybrid") != std::string::npos
               ? "stochastic transition"
               : "transition";
  auto l_it = s_mKinds.find(p_sClass);
  if (l_it != s_mKinds.end()) return l_it->second;
  // Any other class by its name.
  std::string l_sKind = p_sClass + " node";
  std::transform(l_sKind.begin(), l_sKind.end(), l_sKind.begin(), [](unsigned char c) { return std::tolower(c); });
  return l_sKind;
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

// The word of a declaration of that metadata class; empty for metadata that declares nothing.
std::string DeclarationWord(const std::string& p_sClass) {
  static const std::map<std::string, std::string> s_mWords = {
      {"Constant Class", "constant"},          {"Function Class", "function"},
      {"Basic Colorset Class", "colour set"},  {"Structured Colorset Class", "colour set"},
      {"Alias Colorset Class", "alias colour set"}, {"Variable Class", "variable"},
      {"Auxiliary Variables Class", "variable"},
  };
  auto l_it = s_mWords.find(p_sClass);
  return l_it == s_mWords.end() ? std::string() : l_it->second;
}

// An attribute's text, a table by all its cells row by row.
std::string TextOf(KR_DS_Attribute* p_pcAttr) {
  std::string l_sValue = p_pcAttr->GetValueString().utf8_string();
  if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcAttr))
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
      l_sValue += "\n";
      for (unsigned l_nColumn = 0; l_nColumn < l_pcTable->GetColCount(); ++l_nColumn)
        l_sValue += "|" + l_pcTable->GetCell(l_nRow, l_nColumn).utf8_string();
    }
  return l_sValue;
}

// Every declaration of the net by its word and name ("constant beta"), with its values: a
// declaration of its own by all its attributes but its number; a row of a table of declarations
// (a coloured net's) by all its cells.
std::map<std::string, std::string> DeclarationsOf(KR_DS_Graph* p_pcGraph) {
  std::map<std::string, std::string> l_mDeclared;
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses()) {
    const std::string l_sWord = DeclarationWord(l_pcClass->GetName().utf8_string());
    if (l_sWord.empty()) continue;
    for (KR_DS_Metadata* l_pcDeclared : *l_pcClass->GetElements()) {
      const std::string l_sName = NameOf(l_pcDeclared);
      if (!l_sName.empty()) {
        std::string l_sValues;
        for (KR_DS_Attribute* l_pcAttr : *l_pcDeclared->GetAttributes())
          if (l_pcAttr->GetName() != wxT("ID")) l_sValues += l_pcAttr->GetName().utf8_string() + "=" + TextOf(l_pcAttr) + ";";
        l_mDeclared[l_sWord + " " + l_sName] = l_sValues;
        continue;
      }
      for (KR_DS_Attribute* l_pcAttr : *l_pcDeclared->GetAttributes())
        if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr))
          for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
            std::string l_sRow;
            for (unsigned l_nColumn = 0; l_nColumn < l_pcTable->GetColCount(); ++l_nColumn)
              l_sRow += "|" + l_pcTable->GetCell(l_nRow, l_nColumn).utf8_string();
            if (!l_pcTable->GetCell(l_nRow, 0).IsEmpty())
              l_mDeclared[l_sWord + " " + l_pcTable->GetCell(l_nRow, 0).utf8_string()] = l_sRow;
          }
    }
  }
  return l_mDeclared;
}

// The values of each named node, by its name: each attribute's name and text.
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

class ConversionsNamed : public ColExportTest {
 protected:
  // The infection rate of the epidemic example made to call its look-up table contacts.
  static constexpr const char* kContactsRate = "beta*susceptible*infected*contacts(recovered)";
  // A copy of the epidemic example whose infection rate is kContactsRate, under that name.
  std::string EpidemicCallingContacts(const std::string& p_sName) {
    std::string l_sNet = conversion_test::ReadText(CopyExample("epidemic_vaccination.spn"));
    const std::string l_sOld = "beta*susceptible*infected/(1+recovered/50)";
    const size_t l_nAt = l_sNet.find(l_sOld);
    EXPECT_NE(std::string::npos, l_nAt);
    if (l_nAt != std::string::npos) l_sNet.replace(l_nAt, l_sOld.size(), kContactsRate);
    const std::string l_sPath = m_cDir.file(p_sName);
    std::ofstream(l_sPath, std::ios::binary) << l_sNet;
    return l_sPath;
  }
};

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
      const std::map<std::string, std::string> l_mDeclared = DeclarationsOf(l_pcDoc->GetGraph());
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
      // A node without a name (a fault tree's gate) comes back as one of its class with the same
      // first value.
      std::map<std::pair<std::string, std::string>, size_t> l_mUnnamedBack;
      for (const Node& l_rNode : l_vBackNodes)
        if (l_rNode.m_sName.empty()) ++l_mUnnamedBack[{l_rNode.m_sClass, l_rNode.m_sNamed}];
      for (const Node& l_rNode : l_vNodes) {
        if (l_rNode.m_sName.empty()) {
          size_t& l_rLeft = l_mUnnamedBack[{l_rNode.m_sClass, l_rNode.m_sNamed}];
          if (l_rLeft > 0) {
            --l_rLeft;
            continue;
          }
        }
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
      // Every declaration comes back with its values, or the warning names it.
      const std::map<std::string, std::string> l_mBackDeclared = DeclarationsOf(l_pcBack->GetGraph());
      for (const auto& l_rDeclared : l_mDeclared) {
        auto l_itBack = l_mBackDeclared.find(l_rDeclared.first);
        if (l_itBack != l_mBackDeclared.end() && l_itBack->second == l_rDeclared.second) continue;
        ++l_nNamed;
        EXPECT_TRUE(l_fNamed(l_rDeclared.first))
            << "the " << l_rDeclared.first << " = " << l_rDeclared.second
            << (l_itBack == l_mBackDeclared.end() ? " (not in the file)" : " (back as " + l_itBack->second + ")")
            << " in: " << l_sWarning;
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

// A continuous net of 25 places and 25 transitions, each place joined to its transition by an
// inhibitor arc, into a place/transition net that removes inhibitor arcs (File/Export): the one
// warning names the first 20 arcs left out and the first 20 nodes made discrete, in the net's
// order, and counts the rest; the log line carries no place in the program's sources.
TEST_F(ConversionsNamed, TheWarningNamesTheFirstTwentyOfEachKindAndCountsTheRest) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Continuous Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  conversion_test::NetBuilder l_cNet(l_pcDoc->GetGraph());
  const int kPairs = 25;
  for (int i = 1; i <= kPairs; ++i) {
    ASSERT_NE(nullptr, l_cNet.Node(wxT("Place, Continuous"), wxString::Format(wxT("p%d"), i)));
    ASSERT_NE(nullptr, l_cNet.Node(wxT("Transition, Continuous"), wxString::Format(wxT("t%d"), i)));
  }
  for (int i = 1; i <= kPairs; ++i)
    ASSERT_NE(nullptr, l_cNet.Edge(wxT("Inhibitor Edge"), wxString::Format(wxT("p%d"), i),
                                   wxString::Format(wxT("t%d"), i)));
  std::vector<std::string> l_vWarnings;
  {
    korvel_test::LogCapture l_cLog;
    ExportThroughMenu(l_pcDoc, "Export to Discrete Petri Net - remove inhibitor and test edges", m_cDir.file("wide"),
                      Unfolding::kNone);
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
      if (l_rLine.level == wxLOG_Warning && l_rLine.text.find("The class \"Petri Net\"") != std::string::npos)
        l_vWarnings.push_back(l_rLine.text);
  }
  l_pcDoc->Modify(false);
  Close(l_pcDoc);
  ASSERT_EQ(1u, l_vWarnings.size());
  const std::string& l_sWarning = l_vWarnings.front();
  EXPECT_FALSE(std::regex_search(l_sWarning, std::regex("[A-Za-z_]+\\.(cpp|h)(\\([0-9]+\\)|:[0-9]+)"))) << l_sWarning;
  EXPECT_GT(4000u, l_sWarning.size()) << l_sWarning;
  // The arcs' sentence and the nodes' sentence, each up to its stop.
  const std::string l_sArcsHead = "The class \"Petri Net\" has no arcs of these kinds: ";
  const std::string l_sNodesHead = "The class \"Petri Net\" has no continuous places or transitions; ";
  const size_t l_nArcs = l_sWarning.find(l_sArcsHead), l_nNodes = l_sWarning.find(l_sNodesHead);
  ASSERT_NE(std::string::npos, l_nArcs) << l_sWarning;
  ASSERT_NE(std::string::npos, l_nNodes) << l_sWarning;
  const std::string l_sArcs = l_sWarning.substr(l_nArcs, l_sWarning.find(". ", l_nArcs) - l_nArcs);
  const std::string l_sNodes = l_sWarning.substr(l_nNodes);
  for (int i = 1; i <= kPairs; ++i) {
    SCOPED_TRACE(i);
    const std::string l_sArc = "the inhibitor arc from p" + std::to_string(i) + " to t" + std::to_string(i) + " is";
    EXPECT_EQ(i <= 20, l_sArcs.find(l_sArc) != std::string::npos) << l_sArcs;
    const std::string l_sPlace = "the continuous place p" + std::to_string(i);
    EXPECT_EQ(i <= 20, std::regex_search(l_sNodes, std::regex(l_sPlace + "[;,.]"))) << l_sNodes;
    EXPECT_EQ(std::string::npos, l_sNodes.find("the continuous transition t" + std::to_string(i))) << l_sNodes;
  }
  EXPECT_NE(std::string::npos, l_sArcs.find("to t20 is left out; and 5 more")) << l_sArcs;
  EXPECT_TRUE(std::regex_search(l_sNodes, std::regex("the continuous place p20[^;]*; and 30 more\\.$"))) << l_sNodes;
}

// The epidemic example with its infection rate calling its look-up table contacts, through each
// conversion of its class (File/Export), the file opened again (File/Open): where the file
// holds no look-up table, the one warning names the table and the rate that calls it; the
// double constant beta is written only where the target reads it, else named; opening the file
// reports no declaration its reader refuses.
TEST_F(ConversionsNamed, ALookUpTableAndADoubleConstantAreWrittenOnlyWhereTheTargetReadsThem) {
  ASSERT_TRUE(Start({}));
  Settle();
  const std::string l_sRate = kContactsRate;
  const std::string l_sSource = EpidemicCallingContacts("epidemic_with_contacts.spn");
  struct Case {
    const char* m_pchRoutine;
    bool m_bTableKept;
    bool m_bDoubleKept;
  };
  for (const Case& l_rCase : {Case{"Export to Continuous Petri Net", false, true},
                              Case{"Export to Time Petri Net", false, false}, Case{"Export to Petri Net", false, false},
                              Case{"Export to Extended Petri Net", false, false}}) {
    SCOPED_TRACE(l_rCase.m_pchRoutine);
    KR_MDI_Doc* l_pcDoc = OpenDoc(l_sSource);
    ASSERT_NE(nullptr, l_pcDoc);
    KR_ExportRoutine* l_pcRoutine =
        m_pcApp->GetExportManager()->GetExportRoutine(wxString::FromUTF8(l_rCase.m_pchRoutine), l_pcDoc);
    ASSERT_NE(nullptr, l_pcRoutine);
    const std::string l_sStem = m_cDir.file(std::string("contacts-") + l_pcRoutine->GetExtension().utf8_string());
    const std::string l_sFile = l_sStem + "." + l_pcRoutine->GetExtension().utf8_string();
    std::string l_sWarning;
    {
      korvel_test::LogCapture l_cLog;
      ExportThroughMenu(l_pcDoc, l_rCase.m_pchRoutine, l_sStem, Unfolding::kNone);
      for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
        if (l_rLine.level == wxLOG_Warning && l_rLine.text.find("The class \"") != std::string::npos)
          l_sWarning += l_rLine.text;
    }
    Close(l_pcDoc);
    Settle();
    std::string l_sOpening;
    KR_MDI_Doc* l_pcBack = nullptr;
    {
      korvel_test::LogCapture l_cLog;
      l_pcBack = OpenDoc(l_sFile);
      for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
        if (l_rLine.level <= wxLOG_Warning) l_sOpening += l_rLine.text + "\n";
    }
    ASSERT_NE(nullptr, l_pcBack) << l_sFile;
    EXPECT_EQ(std::string::npos, l_sOpening.find("not allowed")) << l_sOpening;
    const std::map<std::string, std::string> l_mDeclared = DeclarationsOf(l_pcBack->GetGraph());
    EXPECT_EQ(l_rCase.m_bDoubleKept, l_mDeclared.count("constant beta") == 1);
    if (!l_rCase.m_bDoubleKept) {
      EXPECT_NE(std::string::npos, l_sWarning.find("the constant beta is left out, being of type double")) << l_sWarning;
    }
    KR_DS_Nodeclass* l_pcTables = l_pcBack->GetGraph()->GetNodeclass(wxT("LookupTable"));
    EXPECT_EQ(l_rCase.m_bTableKept, l_pcTables && !l_pcTables->GetElements()->empty());
    if (!l_rCase.m_bTableKept) {
      EXPECT_NE(std::string::npos, l_sWarning.find("the look-up table contacts is left out, though the rate of the "
                                                   "stochastic transition infect (" +
                                                   l_sRate + ") calls it"))
          << l_sWarning;
    }
    Close(l_pcBack);
    Settle();
  }
}

// The APNN text has no form for look-up tables or a place's "Fixed" switch (File/Export "Export
// to APNN "): its one warning names each look-up table with the rate that calls it, and each
// place whose switch is on, read off the example file, and no place whose switch is off.
TEST_F(ConversionsNamed, AnApnnTextNamesTheLookUpTablesAndFixedPlacesItLeavesOut) {
  ASSERT_TRUE(Start({}));
  Settle();
  auto l_fWarning = [this](const std::string& p_sNet, const std::string& p_sStem) {
    KR_MDI_Doc* l_pcDoc = OpenDoc(p_sNet);
    EXPECT_NE(nullptr, l_pcDoc);
    std::string l_sWarning;
    if (!l_pcDoc) return l_sWarning;
    {
      korvel_test::LogCapture l_cLog;
      ExportThroughMenu(l_pcDoc, "Export to APNN ", m_cDir.file(p_sStem), Unfolding::kNone);
      for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
        if (l_rLine.level == wxLOG_Warning && l_rLine.text.find("APNN has no form for these parts") != std::string::npos)
          l_sWarning += l_rLine.text;
    }
    Close(l_pcDoc);
    Settle();
    return l_sWarning;
  };
  // The places of the example with their "Fixed" switch, from the file's text.
  const std::string l_sArchive = CopyExample("archived_requests.xpn");
  const std::string l_sText = conversion_test::ReadText(l_sArchive);
  std::map<std::string, bool> l_mFixed;
  const std::regex l_cPlace("<attribute name=\"Name\"[^>]*>\\s*<!\\[CDATA\\[([^\\]]*)\\]\\]>");
  const std::regex l_cFixed("<attribute name=\"Fixed\"[^>]*>\\s*<!\\[CDATA\\[([01])\\]\\]>");
  std::smatch l_cMatch;
  for (std::string::const_iterator l_it = l_sText.begin();
       std::regex_search(l_it, l_sText.end(), l_cMatch, l_cPlace);) {
    const std::string l_sName = l_cMatch[1];
    l_it = l_cMatch[0].second;
    std::smatch l_cSwitch;
    // A name after the last node (a declaration's) has no node of its own to look in.
    const size_t l_nEnd = l_sText.find("</node>", l_it - l_sText.begin());
    if (l_nEnd == std::string::npos) break;
    if (std::regex_search(l_it, l_sText.begin() + l_nEnd, l_cSwitch, l_cFixed)) l_mFixed[l_sName] = l_cSwitch[1] == "1";
  }
  ASSERT_EQ(1u, l_mFixed.count("power"));
  ASSERT_TRUE(l_mFixed["power"]);
  const std::string l_sArchiveWarning = l_fWarning(l_sArchive, "archive");
  for (const auto& l_rPlace : l_mFixed)
    EXPECT_EQ(l_rPlace.second, l_sArchiveWarning.find("the place " + l_rPlace.first + ", its \"Fixed\" on left out") !=
                                   std::string::npos)
        << l_rPlace.first << " in: " << l_sArchiveWarning;

  const std::string l_sRate = kContactsRate;
  const std::string l_sEpidemicWarning = l_fWarning(EpidemicCallingContacts("epidemic_for_apnn.spn"), "epidemic");
  EXPECT_NE(std::string::npos,
            l_sEpidemicWarning.find("the look-up table contacts is left out, though the rate of the stochastic "
                                    "transition infect (" + l_sRate + ") calls it"))
      << l_sEpidemicWarning;
}

// ANDL has no form for look-up tables (File/Export "Export to ANDL (Tovrane & Pelund)"): the
// text read back by Import ANDL holds no table, the rate that calls contacts keeps its call,
// and the export's one warning names the table with that rate; the example as it is, whose
// rates call no table, gets the table named alone.
TEST_F(ConversionsNamed, AnAndlTextNamesTheLookUpTablesItLeavesOut) {
  ASSERT_TRUE(Start({}));
  Settle();
  const std::string l_sRate = kContactsRate;
  struct Case {
    std::string m_sNet;
    std::string m_sNamed;
  };
  const Case l_aCases[] = {
      {EpidemicCallingContacts("epidemic_for_andl.spn"),
       "ANDL has no form for look-up tables: the look-up table contacts is left out, though the rate of the "
       "stochastic transition infect (" + l_sRate + ") calls it."},
      {CopyExample("epidemic_vaccination.spn"),
       "ANDL has no form for look-up tables: the look-up table contacts is left out."},
  };
  int l_nFile = 0;
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_sNet);
    KR_MDI_Doc* l_pcDoc = OpenDoc(l_rCase.m_sNet);
    ASSERT_NE(nullptr, l_pcDoc);
    const std::string l_sStem = m_cDir.file("epidemic" + std::to_string(++l_nFile));
    std::vector<std::string> l_vWarnings;
    {
      korvel_test::LogCapture l_cLog;
      ExportThroughMenu(l_pcDoc, "Export to ANDL (Tovrane & Pelund)", l_sStem, Unfolding::kNone);
      for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
        if (l_rLine.level == wxLOG_Warning && l_rLine.text.find("look-up table") != std::string::npos)
          l_vWarnings.push_back(l_rLine.text);
    }
    Close(l_pcDoc);
    Settle();
    ASSERT_EQ(1u, l_vWarnings.size());
    EXPECT_EQ(l_rCase.m_sNamed, l_vWarnings[0]);
    const std::string l_sText = conversion_test::ReadText(l_sStem + ".andl");
    EXPECT_EQ(std::string::npos, l_sText.find("0.5")) << "a row of the table is in the text:\n" << l_sText;
    KR_MDI_Doc* l_pcBack = Import("Import ANDL", l_sStem + ".andl");
    ASSERT_NE(nullptr, l_pcBack) << l_sText;
    KR_DS_Nodeclass* l_pcTables = l_pcBack->GetGraph()->GetNodeclass(wxT("LookupTable"));
    EXPECT_TRUE(!l_pcTables || l_pcTables->GetElements()->empty());
    // The rate of infect comes back as the net holds it.
    std::string l_sInfect;
    for (KR_DS_Node* l_pcNode : *l_pcBack->GetGraph()->GetNodeclass(wxT("Transition"))->GetElements())
      if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == wxT("infect")) {
        auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("FunctionList")));
        ASSERT_NE(nullptr, l_pcRates);
        l_sInfect = l_pcRates->GetActiveCellValue(1).utf8_string();
      }
    EXPECT_EQ(l_rCase.m_sNet.find("for_andl") != std::string::npos, l_sInfect.find("contacts(") != std::string::npos)
        << l_sInfect;
    Close(l_pcBack);
    Settle();
  }
}
