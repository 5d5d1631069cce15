// The texts for the analysis tools, byte for byte: one table over the writers and the small nets
// they are given (the worked example, names that are no identifiers or print alike, empty nets,
// time nets with untouched, edited and missing tables).
#include <gtest/gtest.h>

#include <unistd.h>
#include <wx/filefn.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "ConsumerControl.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/KR_ExportContext.h"
#include "export/pt/KR_ExportINA.h"
#include "export/pt/KR_ExportLLPEP.h"
#include "export/pt/KR_ExportLoLA.h"
#include "export/pt/KR_ExportMaria.h"
#include "export/pt/KR_ExportProd.h"
#include "export/pt/KR_ExportTINA.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_ds/netclasses/KR_DS_TimePT.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// A net in a document, built by the fixtures below.
struct Net {
  explicit Net(bool p_bTime) {
    netclass.reset(p_bTime ? static_cast<KR_DS_Netclass*>(new KR_DS_TimePT) : new KR_DS_SimplePed);
    graph = doc.SetGraph(new KR_DS_Graph(netclass.get()));
  }
  KR_DS_Node* Place(long p_nId, const char* p_pchName, const char* p_pchMarking) {
    KR_DS_Node* l_pcNode = Node(KR_DS_DISCRETE_PLACE, p_nId, p_pchName);
    l_pcNode->GetAttribute(wxT("Marking"))->SetValueString(wxString::FromUTF8(p_pchMarking), true);
    return l_pcNode;
  }
  KR_DS_Node* Transition(long p_nId, const char* p_pchName) { return Node(KR_DS_DISCRETE_TRANS, p_nId, p_pchName); }
  void Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const char* p_pchMultiplicity) {
    KR_DS_Edge* l_pcEdge = graph->GetEdgeclass(KR_DS_EDGE)->NewElement(1, nullptr, nullptr);
    l_pcEdge->SetNodes(p_pcFrom, p_pcTo);
    l_pcEdge->GetAttribute(wxT("Multiplicity"))->SetValueString(wxString::FromUTF8(p_pchMultiplicity), true);
  }
  KR_DS_Node* Node(const wxString& p_sClass, long p_nId, const char* p_pchName) {
    KR_DS_Node* l_pcNode = graph->GetNodeclass(p_sClass)->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(p_pchName), false);
    l_pcNode->GetAttribute(wxT("ID"))->SetValueString(wxString::Format(wxT("%ld"), p_nId), false);
    return l_pcNode;
  }
  static KR_DS_ColListAttribute* Table(KR_DS_Node* p_pcNode, const wxChar* p_pchName) {
    return static_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_pchName));
  }

  std::unique_ptr<KR_DS_Netclass> netclass;
  KR_MDI_Doc doc;
  KR_DS_Graph* graph;
};

// The worked example: p0 (2 tokens) -> t0 -> "p 1" with weight 3.
void Example(Net& p_rNet) {
  KR_DS_Node* l_pcP0 = p_rNet.Place(0, "p0", "2");
  KR_DS_Node* l_pcP1 = p_rNet.Place(1, "p 1", "0");
  KR_DS_Node* l_pcT0 = p_rNet.Transition(0, "t0");
  p_rNet.Arc(l_pcP0, l_pcT0, "1");
  p_rNet.Arc(l_pcT0, l_pcP1, "3");
}

// Names that are no identifiers and names that print alike; a place fed and feeding by weights.
void Names(Net& p_rNet) {
  KR_DS_Node* l_pcA = p_rNet.Place(1, "2nd place", "1");
  KR_DS_Node* l_pcB = p_rNet.Place(2, "a b", "0");
  p_rNet.Place(3, "a_b", "0");
  KR_DS_Node* l_pcT = p_rNet.Transition(4, "t-1");
  KR_DS_Node* l_pcU = p_rNet.Transition(5, "t_1");
  p_rNet.Arc(l_pcA, l_pcT, "2");
  p_rNet.Arc(l_pcT, l_pcB, "1");
  p_rNet.Arc(l_pcB, l_pcU, "1");
  p_rNet.Arc(l_pcU, l_pcB, "4");
}

void Empty(Net&) {}

// Names that would break a quoted field; ids that are not numbers 1, 2, ...
void Quotes(Net& p_rNet) {
  KR_DS_Node* l_pcA = p_rNet.Place(3, "say \"hi\"", "0");
  KR_DS_Node* l_pcB = p_rNet.Place(7, "two\nlines", "1");
  p_rNet.Place(12, "back\\", "0");
  KR_DS_Node* l_pcT = p_rNet.Transition(9, "t\"");
  p_rNet.Arc(l_pcB, l_pcT, "2");
  p_rNet.Arc(l_pcT, l_pcA, "1");
}

// Three transitions of a time net: untouched, edited with a second set chosen, and without
// their tables.
void TimeTables(Net& p_rNet) {
  p_rNet.Transition(1, "t1");
  KR_DS_Node* l_pcEdited = p_rNet.Transition(2, "t2");
  KR_DS_ColListAttribute* l_pcInterval = Net::Table(l_pcEdited, wxT("Interval"));
  const unsigned l_nRow = l_pcInterval->AppendEmptyRow();
  l_pcInterval->SetCell(l_nRow, 0, wxT("B"));
  l_pcInterval->SetCell(l_nRow, 1, wxT("1"));
  l_pcInterval->SetCell(l_nRow, 2, wxT("5"));
  l_pcInterval->SetActiveList(l_nRow);
  Net::Table(l_pcEdited, wxT("Duration"))->SetCell(0, 1, wxT("2.5"));
  KR_DS_Node* l_pcBare = p_rNet.Transition(3, "t3");
  delete l_pcBare->RemoveAttribute(l_pcBare->GetAttribute(wxT("Interval")));
  delete l_pcBare->RemoveAttribute(l_pcBare->GetAttribute(wxT("Duration")));
}

// The worked example of the transition order: a1 is written before t0.
void TwoTransitions(Net& p_rNet) {
  KR_DS_Node* l_pcP0 = p_rNet.Place(0, "p0", "2");
  KR_DS_Node* l_pcP1 = p_rNet.Place(1, "p1", "0");
  KR_DS_Node* l_pcT0 = p_rNet.Transition(0, "t0");
  KR_DS_Node* l_pcA1 = p_rNet.Transition(1, "a1");
  p_rNet.Arc(l_pcP0, l_pcT0, "1");
  p_rNet.Arc(l_pcT0, l_pcP1, "3");
  p_rNet.Arc(l_pcP1, l_pcA1, "1");
}

// Twenty-five places, the odd ones marked: lists that break after every tenth entry.
void ManyPlaces(Net& p_rNet) {
  for (long l_nId = 1; l_nId <= 25; ++l_nId)
    p_rNet.Place(l_nId, wxString::Format(wxT("q%ld"), l_nId).utf8_string().c_str(), l_nId % 2 ? "1" : "0");
}

// Time-net transitions with an open interval, the class's default cells and no table.
void OpenIntervals(Net& p_rNet) {
  KR_DS_Node* l_pcOpen = p_rNet.Transition(1, "t1");
  Net::Table(l_pcOpen, wxT("Interval"))->SetCell(0, 1, wxT("2"));
  Net::Table(l_pcOpen, wxT("Interval"))->SetCell(0, 2, wxT("oo"));
  p_rNet.Transition(2, "t2");
  KR_DS_Node* l_pcBare = p_rNet.Transition(3, "t3");
  delete l_pcBare->RemoveAttribute(l_pcBare->GetAttribute(wxT("Interval")));
}

struct Case {
  const char* name;
  std::function<KR_ExportPT*()> routine;
  bool time;
  void (*fixture)(Net&);
  const char* golden;
};

const Case kCases[] = {
    {"INA example", [] { return new KR_ExportINA; }, false, Example,
     "P   M   PRE,POST  NETZ 0:t\n"
     "0 2 , 0\n"
     "1 0 0:3\n"
     "@\n"
     "place nr.             name capacity time\n"
     "     0: p0                  65535    0\n"
     "     1: p_1                  65535    0\n"
     "@\n"
     "trans nr.             name priority time\n"
     "    0: t0                      0    0\n"
     "@\n"
     "\n"},
    {"INA names", [] { return new KR_ExportINA; }, false, Names,
     "P   M   PRE,POST  NETZ 0:t\n"
     "1 1 , 4:2\n"
     "2 0 4 5:4 , 5\n"
     "3 0\n"
     "@\n"
     "place nr.             name capacity time\n"
     "     1: _2nd_place                  65535    0\n"
     "     2: a_b                  65535    0\n"
     "     3: a_b_3                  65535    0\n"
     "@\n"
     "trans nr.             name priority time\n"
     "    4: t_1                      0    0\n"
     "    5: t_1_5                      0    0\n"
     "@\n"
     "\n"},
    {"INA empty", [] { return new KR_ExportINA; }, false, Empty,
     "P   M   PRE,POST  NETZ 0:t\n@\nplace nr.             name capacity time\n@\n"
     "trans nr.             name priority time\n@\n\n"},
    {"PEP example", [] { return new KR_ExportLLPEP; }, false, Example,
     "PEP\nPTNet\nFORMAT_N\n%c Generated by Korvel 2%\n"
     "PL\n1\"p0\"10@10n15@15M2m2k-1\n2\"p 1\"10@10n15@15k-1\n"
     "TR\n1\"t0\"10@10n15@15\n"
     "TP\n1<2w3\nPT\n1>1\n"},
    {"PEP quotes", [] { return new KR_ExportLLPEP; }, false, Quotes,
     "PEP\nPTNet\nFORMAT_N\n%c Generated by Korvel 2%\n"
     "PL\n1\"say 'hi'\"10@10n15@15k-1\n2\"two lines\"10@10n15@15M1m1k-1\n3\"back\\\\\"10@10n15@15k-1\n"
     "TR\n1\"t'\"10@10n15@15\n"
     "TP\n1<1\nPT\n2>1w2\n"},
    {"PEP empty", [] { return new KR_ExportLLPEP; }, false, Empty,
     "PEP\nPTNet\nFORMAT_N\n%c Generated by Korvel 2%\nPL\nTR\nTP\nPT\n"},
    {"LoLA example", [] { return new KR_ExportLoLA; }, false, TwoTransitions,
     "PLACE P0.p0, P1.p1;\n\nMARKING P0.p0:2;\n\n"
     "TRANSITION T1.a1\nCONSUME P1.p1:1;\nPRODUCE ;\n\n"
     "TRANSITION T0.t0\nCONSUME P0.p0:1;\nPRODUCE P1.p1:3;\n\n\n"},
    {"LoLA names", [] { return new KR_ExportLoLA; }, false, Names,
     "PLACE P1._2nd_place, P2.a_b, P3.a_b_3;\n\nMARKING P1._2nd_place:1;\n\n"
     "TRANSITION T4.t_1\nCONSUME P1._2nd_place:2;\nPRODUCE P2.a_b:1;\n\n"
     "TRANSITION T5.t_1_5\nCONSUME P2.a_b:1;\nPRODUCE P2.a_b:4;\n\n\n"},
    {"LoLA breaks", [] { return new KR_ExportLoLA; }, false, ManyPlaces,
     "PLACE P1.q1, P2.q2, P3.q3, P4.q4, P5.q5, P6.q6, P7.q7, P8.q8, P9.q9, P10.q10\n"
     ", P11.q11, P12.q12, P13.q13, P14.q14, P15.q15, P16.q16, P17.q17, P18.q18, P19.q19, P20.q20\n"
     ", P21.q21, P22.q22, P23.q23, P24.q24, P25.q25;\n\n"
     "MARKING P1.q1:1, P3.q3:1, P5.q5:1, P7.q7:1, P9.q9:1, P11.q11:1, P13.q13:1, P15.q15:1, P17.q17:1, P19.q19:1\n"
     ", P21.q21:1, P23.q23:1, P25.q25:1;\n\n\n"},
    {"LoLA empty", [] { return new KR_ExportLoLA; }, false, Empty, "PLACE ;\n\nMARKING ;\n\n\n"},
    {"Maria example", [] { return new KR_ExportMaria; }, false, Example,
     "typedef struct {} t;\nt t = <t;\n\nplace \"p0\" t:2#t;\nplace \"p 1\" t;\n\n"
     "trans \"t0\"\nin {\n    place \"p0\":1#t;\n}\nout {\n    place \"p 1\":3#t;\n}\n;\n\n\n"},
    {"Maria quotes", [] { return new KR_ExportMaria; }, false, Quotes,
     "typedef struct {} t;\nt t = <t;\n\nplace \"say 'hi'\" t;\nplace \"two lines\" t:1#t;\nplace \"back\\\\\" t;\n\n"
     "trans \"t'\"\nin {\n    place \"two lines\":2#t;\n}\nout {\n    place \"say 'hi'\":1#t;\n}\n;\n\n\n"},
    {"Maria empty", [] { return new KR_ExportMaria; }, false, Empty, "typedef struct {} t;\nt t = <t;\n\n\n\n\n"},
    {"Prod example", [] { return new KR_ExportProd; }, false, Example,
     "#place p0    lo(<.1.>) hi(<.1.>) mk(2<.1.>)\n#place p_1    lo(<.1.>) hi(<.1.>)\n\n"
     "#trans t0\nin {\n    p0: 1 <.d.>;\n}\nout {\n    p_1: 3 <.d.>;\n}\n#endtr\n\n"},
    {"Prod names", [] { return new KR_ExportProd; }, false, Names,
     "#place _2nd_place    lo(<.1.>) hi(<.1.>) mk(1<.1.>)\n#place a_b    lo(<.1.>) hi(<.1.>)\n"
     "#place a_b_3    lo(<.1.>) hi(<.1.>)\n\n"
     "#trans t_1\nin {\n    _2nd_place: 2 <.d.>;\n}\nout {\n    a_b: 1 <.d.>;\n}\n#endtr\n"
     "#trans t_1_5\nin {\n    a_b: 1 <.d.>;\n}\nout {\n    a_b: 4 <.d.>;\n}\n#endtr\n\n"},
    {"Prod empty", [] { return new KR_ExportProd; }, false, Empty, "\n\n"},
    {"TINA example", [] { return new KR_ExportTINA; }, false, Example,
     "net net\ntr t0 [0,0] p0 -> p_1*3 \n\npl p0 (2)\npl p_1 (0)\n\n"},
    {"TINA names", [] { return new KR_ExportTINA; }, false, Names,
     "net net\ntr t_1 [0,0] _2nd_place*2 -> a_b \ntr t_1_5 [0,0] a_b -> a_b*4 \n\n"
     "pl _2nd_place (1)\npl a_b (0)\npl a_b_3 (0)\n\n"},
    {"TINA intervals", [] { return new KR_ExportTINA; }, true, OpenIntervals,
     "net net\ntr t1 [2,w[ -> \ntr t2 [0,w[ -> \ntr t3 [0,0] -> \n\n\n"},
    {"TIM tables", [] { return new KR_ExportTIM; }, true, TimeTables, "  1:?,?\n  2:1,5\n  3:?,?\n"},
    {"TIM empty", [] { return new KR_ExportTIM; }, true, Empty, ""},
    {"TMD tables", [] { return new KR_ExportTMD; }, true, TimeTables, "   1:  0;\n   2:  2.5;\n   3:  0;\n@\n"},
    {"TMD empty", [] { return new KR_ExportTMD; }, true, Empty, "@\n"},
};

std::string ReadAll(const std::string& p_sPath) {
  std::ifstream l_cIn(p_sPath, std::ios::binary);
  std::stringstream l_cText;
  l_cText << l_cIn.rdbuf();
  return l_cText.str();
}

}  // namespace

TEST(ExportWriters, GoldenTexts) {
  for (const Case& l_rCase : kCases) {
    SCOPED_TRACE(l_rCase.name);
    korvel_test::TempDir l_cDir;
    Net l_cNet(l_rCase.time);
    l_rCase.fixture(l_cNet);
    std::unique_ptr<KR_ExportPT> l_pcRoutine(l_rCase.routine());
    const std::string l_sFile = l_cDir.file("net." + l_pcRoutine->GetExtension().utf8_string());
    ASSERT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_sFile))) << l_pcRoutine->GetLastError();
    EXPECT_EQ(l_rCase.golden, ReadAll(l_sFile));
  }
}

// A writer needs only what the export context holds: given the graph and the class's name, and
// no document, it writes the same bytes; given nothing, it refuses without writing.
TEST(ExportWriters, GoldenTextsFromAContextWithoutDocument) {
  for (const Case& l_rCase : kCases) {
    SCOPED_TRACE(l_rCase.name);
    korvel_test::TempDir l_cDir;
    Net l_cNet(l_rCase.time);
    l_rCase.fixture(l_cNet);
    KR_ExportContext l_cContext;
    l_cContext.m_pcGraph = l_cNet.graph;
    l_cContext.m_sNetclassName = l_cNet.netclass->GetName();
    std::unique_ptr<KR_ExportPT> l_pcRoutine(l_rCase.routine());
    ASSERT_TRUE(l_pcRoutine->AcceptsDoc(l_cContext));
    const std::string l_sFile = l_cDir.file("net." + l_pcRoutine->GetExtension().utf8_string());
    ASSERT_TRUE(l_pcRoutine->Write(l_cContext, wxString::FromUTF8(l_sFile))) << l_pcRoutine->GetLastError();
    EXPECT_EQ(l_rCase.golden, ReadAll(l_sFile));

    const std::string l_sNone = l_cDir.file("none." + l_pcRoutine->GetExtension().utf8_string());
    korvel_test::LogCapture l_cLog;
    EXPECT_FALSE(l_pcRoutine->AcceptsDoc(KR_ExportContext()));
    EXPECT_FALSE(l_pcRoutine->Write(KR_ExportContext(), wxString::FromUTF8(l_sNone)));
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sNone)));
  }
}

TEST(ExportWriters, ChangedAndClashingNamesAreLoggedAsWarnings) {
  korvel_test::TempDir l_cDir;
  Net l_cNet(false);
  Names(l_cNet);
  KR_ExportINA l_cRoutine;
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_cDir.file("net.pnt"))));
  EXPECT_TRUE(l_cLog.Contains("place name 2nd place was changed to _2nd_place"));
  EXPECT_TRUE(l_cLog.Contains("place name a_b is printed already; place 3 is printed as a_b_3"));
  EXPECT_TRUE(l_cLog.Contains("tr name t-1 was changed to t_1"));

  // A time-net transition without its tables gets the class's default, with a warning.
  Net l_cTime(true);
  TimeTables(l_cTime);
  KR_ExportTIM l_cTim;
  ASSERT_TRUE(l_cTim.Write(KR_ExportManager::Context(&l_cTime.doc), wxString::FromUTF8(l_cDir.file("net.tim"))));
  EXPECT_TRUE(l_cLog.Contains("transition 3 has no Interval; the default is written"));
}

// maria's standard error on a Maria file in a folder of its own: maria reports syntax errors
// there as "file:line:message" and may crash after loading any model, so only its standard error
// counts. (Of a net without places it prints a bare line end there.)
std::string MariaErrors(const std::string& p_sFile) {
  const std::string l_sFolder = p_sFile.substr(0, p_sFile.rfind('/'));
  const std::string l_sName = p_sFile.substr(p_sFile.rfind('/') + 1);
  const std::string l_sErrors = l_sFolder + "/errors.txt";
  // The shell's own report of the crash goes nowhere.
  const std::string l_sCommand = "exec 2>/dev/null; (cd '" + l_sFolder + "' && /usr/bin/maria -e 'model \"" +
                                 l_sName + "\"' >/dev/null 2>'" + l_sErrors + "') 2>/dev/null";
  (void)std::system(l_sCommand.c_str());
  return ReadAll(l_sErrors);
}

// The Maria tool itself reads every Maria file of the fixtures, once it has refused a broken
// model of two places; Debian's maria crashes on such models before it reads a line, so then the
// check is skipped and the reader of the Maria text (MariaText) is the oracle.
TEST(ExportWriters, MariaReadsTheMariaFiles) {
  const char* const l_pchMaria = "/usr/bin/maria";
  if (access(l_pchMaria, X_OK) != 0) GTEST_SKIP() << "maria is not installed";
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("maria", korvel_test::kBadMaria, MariaErrors);
  const std::pair<const char*, void (*)(Net&)> l_aFixtures[] = {
      {"example", Example}, {"names", Names}, {"quotes", Quotes}, {"two", TwoTransitions}, {"many", ManyPlaces}};
  for (const auto& l_rFixture : l_aFixtures) {
    SCOPED_TRACE(l_rFixture.first);
    korvel_test::TempDir l_cDir;
    Net l_cNet(false);
    l_rFixture.second(l_cNet);
    KR_ExportMaria l_cRoutine;
    const std::string l_sFile = l_cDir.file("net.pn");
    ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_sFile)));
    EXPECT_EQ("", MariaErrors(l_sFile));
  }
}
