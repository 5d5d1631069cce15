// The Maria export read back. Debian's maria crashes once it has read a model and so only says
// whether the text parses (the consumer check runs it on every export, ExportConsumers); a reader
// of the Maria text written here is the oracle of what the text says: it takes the language as the export uses it (the prologue
// declaring the type t and its item, a line per place with its count of t, a block per transition
// with its "in" and "out" arcs) and refuses anything else, an arc to a place not declared before
// and a place declared twice. It first refuses broken texts of its own, and then every example
// net the export takes, written through File/Export, must read back with the net's own places,
// markings, transitions and arcs, taken from the net in memory.
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "../ColExportFixture.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/formats/KR_ExportManager.h"

namespace {

// A place/transition net as Maria holds it: the places with their counts of t, the transitions
// with the counts each takes from and puts on its places.
struct MariaNet {
  struct Transition {
    std::map<std::string, unsigned long> m_mIn, m_mOut;
    bool operator==(const Transition& p_rOther) const { return m_mIn == p_rOther.m_mIn && m_mOut == p_rOther.m_mOut; }
  };
  std::map<std::string, unsigned long> m_mPlaces;
  std::map<std::string, Transition> m_mTransitions;
  bool operator==(const MariaNet& p_rOther) const {
    return m_mPlaces == p_rOther.m_mPlaces && m_mTransitions == p_rOther.m_mTransitions;
  }
};

std::ostream& operator<<(std::ostream& p_rOut, const MariaNet& p_rNet) {
  for (const auto& l_rPlace : p_rNet.m_mPlaces) p_rOut << "place " << l_rPlace.first << " " << l_rPlace.second << "; ";
  for (const auto& l_rTransition : p_rNet.m_mTransitions) {
    p_rOut << "trans " << l_rTransition.first << " in";
    for (const auto& l_rArc : l_rTransition.second.m_mIn) p_rOut << " " << l_rArc.first << ":" << l_rArc.second;
    p_rOut << " out";
    for (const auto& l_rArc : l_rTransition.second.m_mOut) p_rOut << " " << l_rArc.first << ":" << l_rArc.second;
    p_rOut << "; ";
  }
  return p_rOut;
}

// Reads the text; false with the reason when it is not Maria as the export writes it.
class MariaReader {
 public:
  bool Read(const std::string& p_sText, MariaNet* p_pcNet, std::string* p_psRefusal) {
    m_sText = p_sText;
    m_nAt = 0;
    m_sRefusal.clear();
    *p_pcNet = MariaNet();
    const bool l_bRead = Prologue() && Declarations(p_pcNet);
    *p_psRefusal = m_sRefusal;
    return l_bRead;
  }

 private:
  // The next token: a quoted name (its text, escapes undone, in p_psName), a word or number, or
  // one character of punctuation; empty at the end. "#" and ":" stand alone.
  std::string Next(std::string* p_psName = nullptr) {
    while (m_nAt < m_sText.size() && std::isspace(static_cast<unsigned char>(m_sText[m_nAt]))) ++m_nAt;
    if (m_nAt >= m_sText.size()) return std::string();
    const char c = m_sText[m_nAt];
    if (c == '"') {
      std::string l_sName;
      for (++m_nAt; m_nAt < m_sText.size() && m_sText[m_nAt] != '"'; ++m_nAt) {
        if (m_sText[m_nAt] == '\n') return Refuse("a line end inside a name");
        if (m_sText[m_nAt] == '\\' && ++m_nAt >= m_sText.size()) break;
        l_sName += m_sText[m_nAt];
      }
      if (m_nAt >= m_sText.size()) return Refuse("a name without its closing quote");
      ++m_nAt;
      if (p_psName) *p_psName = l_sName;
      return "\"";
    }
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      const size_t l_nStart = m_nAt;
      while (m_nAt < m_sText.size() &&
             (std::isalnum(static_cast<unsigned char>(m_sText[m_nAt])) || m_sText[m_nAt] == '_'))
        ++m_nAt;
      return m_sText.substr(l_nStart, m_nAt - l_nStart);
    }
    ++m_nAt;
    return std::string(1, c);
  }
  std::string Refuse(const std::string& p_sWhy) {
    if (m_sRefusal.empty()) m_sRefusal = p_sWhy + " at byte " + std::to_string(m_nAt);
    m_nAt = m_sText.size();
    return "\x01";
  }
  bool Fail(const std::string& p_sWhy) {
    Refuse(p_sWhy);
    return false;
  }
  bool Expect(const std::string& p_sToken) {
    const std::string l_sToken = Next();
    if (l_sToken == p_sToken) return true;
    Refuse("\"" + p_sToken + "\" expected, \"" + l_sToken + "\" found");
    return false;
  }
  bool Count(unsigned long* p_pnCount) {
    const std::string l_sToken = Next();
    if (l_sToken.empty() || l_sToken.find_first_not_of("0123456789") != std::string::npos) {
      Refuse("a count expected, \"" + l_sToken + "\" found");
      return false;
    }
    *p_pnCount = std::stoul(l_sToken);
    return true;
  }
  bool Prologue() {
    for (const char* l_pchToken : {"typedef", "struct", "{", "}", "t", ";", "t", "t", "=", "<", "t", ";"})
      if (!Expect(l_pchToken)) return false;
    return true;
  }
  // "{ place "p":n#t; ... }" into the arcs, each place declared before.
  bool Arcs(const MariaNet& p_rNet, std::map<std::string, unsigned long>* p_pmArcs) {
    if (!Expect("{")) return false;
    for (;;) {
      const std::string l_sToken = Next();
      if (l_sToken == "}") return true;
      std::string l_sPlace;
      unsigned long l_nCount = 0;
      if (l_sToken != "place") return Fail("\"place\" or \"}\" expected, \"" + l_sToken + "\" found");
      if (Next(&l_sPlace) != "\"") return Fail("a place name expected");
      if (!p_rNet.m_mPlaces.count(l_sPlace)) return Fail("the place \"" + l_sPlace + "\" is not declared");
      if (!Expect(":") || !Count(&l_nCount) || !Expect("#") || !Expect("t") || !Expect(";")) return false;
      (*p_pmArcs)[l_sPlace] += l_nCount;
    }
  }
  bool Declarations(MariaNet* p_pcNet) {
    for (;;) {
      const std::string l_sToken = Next();
      if (l_sToken.empty()) return m_sRefusal.empty();
      std::string l_sName;
      if (l_sToken == "place") {
        if (Next(&l_sName) != "\"") return Fail("a place name expected");
        if (p_pcNet->m_mPlaces.count(l_sName)) return Fail("the place \"" + l_sName + "\" is declared twice");
        if (!Expect("t")) return false;
        unsigned long l_nMarking = 0;
        std::string l_sAfter = Next();
        if (l_sAfter == ":") {
          if (!Count(&l_nMarking) || !Expect("#") || !Expect("t")) return false;
          l_sAfter = Next();
        }
        if (l_sAfter != ";") return Fail("\";\" expected after the place \"" + l_sName + "\"");
        p_pcNet->m_mPlaces[l_sName] = l_nMarking;
      } else if (l_sToken == "trans") {
        if (Next(&l_sName) != "\"") return Fail("a transition name expected");
        if (p_pcNet->m_mTransitions.count(l_sName))
          return Fail("the transition \"" + l_sName + "\" is declared twice");
        MariaNet::Transition& l_rTransition = p_pcNet->m_mTransitions[l_sName];
        std::string l_sPart = Next();
        if (l_sPart == "in") {
          if (!Arcs(*p_pcNet, &l_rTransition.m_mIn)) return false;
          l_sPart = Next();
        }
        if (l_sPart == "out") {
          if (!Arcs(*p_pcNet, &l_rTransition.m_mOut)) return false;
          l_sPart = Next();
        }
        if (l_sPart != ";") return Fail("\";\" expected after the transition \"" + l_sName + "\"");
      } else {
        return Fail("\"place\" or \"trans\" expected, \"" + l_sToken + "\" found");
      }
    }
  }

  std::string m_sText;
  size_t m_nAt = 0;
  std::string m_sRefusal;
};

// The net in memory as Maria would hold it, from its own elements: every place and transition
// that is no coarse node, by name, and the weights of its ordinary arcs summed per place.
MariaNet NetOf(KR_DS_Graph* p_pcGraph) {
  MariaNet l_cNet;
  auto l_fName = [](KR_Data* p_pcNode) {
    return p_pcNode->GetAttribute(wxT("Name"))->GetValueString().utf8_string();
  };
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) {
    if (l_pcClass->IsCoarse()) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      if (l_pcClass->GetKind() == KR_DS_NodeKind::Place)
        l_cNet.m_mPlaces[l_fName(l_pcNode)] =
            std::stoul(l_pcNode->GetAttribute(wxT("Marking"))->GetValueString().utf8_string());
      else if (l_pcClass->GetKind() == KR_DS_NodeKind::Transition)
        l_cNet.m_mTransitions[l_fName(l_pcNode)];
    }
  }
  for (KR_DS_Edge* l_pcEdge : *p_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()) {
    KR_Data* l_pcSource = l_pcEdge->GetSource();
    KR_Data* l_pcTarget = l_pcEdge->GetTarget();
    const unsigned long l_nWeight = std::stoul(l_pcEdge->GetAttribute(wxT("Multiplicity"))->GetValueString().utf8_string());
    if (KR_DS_Nodeclass::KindOf(l_pcSource) == KR_DS_NodeKind::Place)
      l_cNet.m_mTransitions[l_fName(l_pcTarget)].m_mIn[l_fName(l_pcSource)] += l_nWeight;
    else
      l_cNet.m_mTransitions[l_fName(l_pcSource)].m_mOut[l_fName(l_pcTarget)] += l_nWeight;
  }
  return l_cNet;
}

class MariaExport : public ColExportTest {};

const char* const kPrologue = "typedef struct {} t;\nt t = <t;\n\n";

}  // namespace

// The reader's own control: a text of each fault it must refuse, beside one it must take.
TEST(MariaText, TheReaderRefusesBrokenTextsAndTakesAGoodOne) {
  const std::string l_sGood = std::string(kPrologue) +
                              "place \"p0\" t:2#t;\nplace \"a \\\\ b\" t;\n\ntrans \"t0\"\nin {\n    place \"p0\":1#t;\n}\n"
                              "out {\n    place \"a \\\\ b\":3#t;\n}\n;\ntrans \"idle\"\n;\n\n";
  MariaReader l_cReader;
  MariaNet l_cNet;
  std::string l_sRefusal;
  ASSERT_TRUE(l_cReader.Read(l_sGood, &l_cNet, &l_sRefusal)) << l_sRefusal;
  MariaNet l_cExpected;
  l_cExpected.m_mPlaces = {{"p0", 2}, {"a \\ b", 0}};
  l_cExpected.m_mTransitions["t0"].m_mIn = {{"p0", 1}};
  l_cExpected.m_mTransitions["t0"].m_mOut = {{"a \\ b", 3}};
  l_cExpected.m_mTransitions["idle"];
  EXPECT_EQ(l_cExpected, l_cNet);
  const std::pair<const char*, std::string> l_aBroken[] = {
      {"undeclared place", std::string(kPrologue) + "place \"p0\" t;\nplace \"p1\" t;\ntrans \"t\"\nin {\n    place \"p2\":1#t;\n}\n;\n"},
      {"place declared twice", std::string(kPrologue) + "place \"p0\" t;\nplace \"p0\" t:1#t;\n"},
      {"no semicolon after a transition", std::string(kPrologue) + "place \"p0\" t;\ntrans \"t\"\nin {\n    place \"p0\":1#t;\n}\n"},
      {"no prologue", "place \"p0\" t;\n"},
      {"open name", std::string(kPrologue) + "place \"p0 t;\n"},
      {"a count that is no number", std::string(kPrologue) + "place \"p0\" t:two#t;\n"},
      {"unknown word", std::string(kPrologue) + "place \"p0\" t;\narc \"p0\";\n"},
  };
  for (const auto& l_rBroken : l_aBroken) {
    SCOPED_TRACE(l_rBroken.first);
    EXPECT_FALSE(l_cReader.Read(l_rBroken.second, &l_cNet, &l_sRefusal));
    EXPECT_FALSE(l_sRefusal.empty());
  }
}

// Every example the export takes, through File/Export, reads back as the net in memory.
TEST_F(MariaExport, EveryExampleReadsBackWithItsPlacesMarkingsTransitionsAndArcs) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_ExportManager* l_pcManager = m_pcApp->GetExportManager();
  size_t l_nRead = 0;
  for (const std::string& l_sExample : Examples()) {
    KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample(l_sExample));
    ASSERT_NE(nullptr, l_pcDoc) << l_sExample;
    if (!l_pcManager->GetExportRoutine(wxT("Export to Maria"), l_pcDoc)) {
      Close(l_pcDoc);
      continue;
    }
    SCOPED_TRACE(l_sExample);
    const std::string l_sStem = m_cDir.file("maria-" + std::to_string(++l_nRead));
    ExportThroughMenu(l_pcDoc, "Export to Maria", l_sStem, Unfolding::kNone);
    const std::string l_sText = korvel_test::ReadFile(l_sStem + ".pn");
    MariaReader l_cReader;
    MariaNet l_cRead;
    std::string l_sRefusal;
    EXPECT_TRUE(l_cReader.Read(l_sText, &l_cRead, &l_sRefusal)) << l_sRefusal << "\n" << l_sText;
    EXPECT_EQ(NetOf(l_pcDoc->GetGraph()), l_cRead) << l_sText;
    EXPECT_LT(0u, l_cRead.m_mPlaces.size());
    Close(l_pcDoc);
  }
  // The place/transition and time nets among the examples.
  EXPECT_LE(4u, l_nRead);
}
