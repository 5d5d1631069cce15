// The SMART model file of small nets, byte for byte where it matters: the model body of the
// worked example, the whole file with options, parameters and queries, the rates as SMART reads
// them, and the refusals that leave an existing file as it was. Every file written is also
// checked against itself: names declared, brackets closed, places counted, the model named
// with the parameters its head declares.
#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "../SmartNets.h"
#include "TestPaths.h"
#include "export/smart/KR_ExportConfiguration.h"
#include "export/smart/KR_ExportSMART.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_ExtPT.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_ds/netclasses/KR_DS_TimePT.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

using namespace smart_test;

// What the configurator stores, as its OK would.
typedef std::map<std::string, std::pair<bool, std::string>> Settings;

class SmartFile : public ::testing::Test {
 protected:
  // Writes the net through the routine with the settings; the file's text ("<missing>" when
  // there is none). Every file written is checked against itself.
  std::string Export(SmartNet& p_rNet, const Settings& p_mSettings = {}, bool p_bOk = true, const char* p_pchFile = "worked") {
    // The file's first line prints the export time, so a running clock would break the full-text
    // comparison. tm_year counts from 1900 and tm_mon from 0: 125 stands for 2025 and 11 for
    // December. tm_wday is set by hand and has to fit the other fields, with 0 for Sunday and so 2
    // for Tuesday.
    m_cRoutine.SetClock([] {
      std::tm l_cTime{};
      l_cTime.tm_year = 125, l_cTime.tm_mon = 11, l_cTime.tm_mday = 16, l_cTime.tm_wday = 2;
      l_cTime.tm_hour = 0, l_cTime.tm_min = 47, l_cTime.tm_sec = 3;
      return l_cTime;
    });
    // The lambda stays in the routine after Export has returned, so it holds its own copies of the
    // settings and the answer. m_fPartitions is reached through this instead and is read when the
    // configurator runs.
    m_cRoutine.SetConfigurator([this, p_mSettings, p_bOk](KR_ExportConfiguration& p_rRecord, KR_ExportSMART&) {
      // The pair is the enabled flag and the value. The flag does not silence every element:
      // num_arcs with false prints nothing, but the query texts and the partition depth are used
      // although the tests store them with false.
      for (const auto& l_rSetting : p_mSettings)
        p_rRecord.SetConfigurationElement(wxString::FromUTF8(l_rSetting.first), l_rSetting.second.first,
                                          wxString::FromUTF8(l_rSetting.second.second));
      // Calling an empty std::function throws, and most tests set no partitions, hence the check.
      // It runs after the settings, so hand-made partitions meet a record that already holds the
      // mode.
      if (m_fPartitions) m_fPartitions(p_rRecord);
      return p_bOk;
    });
    // The name depends on p_pchFile alone, so exports that keep the default share one path. The
    // refusal tests need this: a refused export must find the file of the one before.
    m_sPath = m_cDir.file(std::string(p_pchFile) + ".smart");
    m_bWritten = m_cRoutine.Write(KR_ExportManager::Context(&p_rNet.doc), wxString::FromUTF8(m_sPath));
    // The file is read whatever Write answered. After a refusal the caller therefore gets the text
    // of the earlier export, or "<missing>" if none was made.
    const std::string l_sText = ReadFile(m_sPath);
    // After a refusal the text belongs to an earlier export that was checked in its own turn. The
    // check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    if (m_bWritten) {
      EXPECT_EQ(Strings{}, Inconsistencies(l_sText)) << l_sText;
    }
    return l_sText;
  }
  // The lines of the model block, between its head and its end.
  static std::string Body(const std::string& p_sFile) {
    // The 5 skips the characters of ":= {\n", and the -4 keeps the newline with which the end mark
    // starts. For ":= {\n\n};\n" the start is 0 and the end 5, so one character from position 5 is
    // returned: "\n", which is the body of an empty net.
    const size_t l_nStart = p_sFile.find(":= {\n");
    const size_t l_nEnd = p_sFile.find("\n};\n");
    return l_nStart == std::string::npos || l_nEnd == std::string::npos ? "<no model>"
                                                                          : p_sFile.substr(l_nStart + 5, l_nEnd - l_nStart - 4);
  }

  korvel_test::TempDir m_cDir;
  KR_ExportSMART m_cRoutine;
  // Partitions the configurator builds by hand, from the pool of the export.
  std::function<void(KR_ExportConfiguration&)> m_fPartitions;
  std::string m_sPath;
  // The answer of the latest Write, overwritten by the next Export. Tests check it next to the
  // text, since the text alone may still be that of an earlier file.
  bool m_bWritten = false;
};

// The body when no init option, partition or query is set. p2 is missing from init because it
// holds no tokens, and t2 keeps an entry in guard although it has no condition. The blank line at
// the end is part of the body; queries, when there are any, follow after it.
const char* const kWorkedBody =
    "  place   p1 ,p2 ,p3;\n"
    "  init( p1:2, p3:1);\n"
    "  trans  t1 ,t2;\n"
    "  arcs( p1:t1:2, t1:p2:1, p2:t2:1, t2:p1:1);\n"
    "  guard( t1:&(tk(p3)>=1), t2:);\n"
    "  inhibitor( p3:t2:3);\n"
    "  firing ( t1:expo(2.0) ,t2:expo(0.5 * tk(p2)));\n"
    "\n";

TEST_F(SmartFile, TheWorkedExampleWritesOnlyConsumingArcsAndTheSameListsTwice) {
  SmartNet l_cNet;
  WorkedExample(l_cNet);
  const std::string l_sFirst = Export(l_cNet);
  ASSERT_TRUE(m_bWritten) << m_cRoutine.GetLastError().utf8_string();
  EXPECT_EQ(kWorkedBody, Body(l_sFirst));
  // The counts describe the net: every arc, whatever it became.
  KR_ExportConfiguration* l_pcRecord = m_cRoutine.GetConfiguration();
  // Six arcs are counted although the arcs section lists four: the other two appear as the
  // condition in guard and as the entry in inhibitor.
  EXPECT_EQ(wxT("3"), l_pcRecord->GetValue(wxT("place_count")));
  EXPECT_EQ(wxT("2"), l_pcRecord->GetValue(wxT("transitions_count")));
  EXPECT_EQ(wxT("6"), l_pcRecord->GetValue(wxT("arcs_count")));
  EXPECT_EQ(wxT("Stochastic Petri Net"), l_pcRecord->GetValue(wxT("nettype")));
  // The pool holds the places not yet given to a partition. With no partition mode set, all three
  // stay in it.
  EXPECT_EQ(3, l_pcRecord->GetfromAllusableElementsforPartition_Count());
  // A second export of the same routine starts from empty lists.
  l_pcRecord->newPartition();
  // The partition added by hand just before must be gone after this export, and the pool must hold
  // three places again, not six.
  EXPECT_EQ(l_sFirst, Export(l_cNet));
  EXPECT_EQ(0, l_pcRecord->GetPartition_count());
  EXPECT_EQ(3, l_pcRecord->GetfromAllusableElementsforPartition_Count());
}

TEST_F(SmartFile, TheFileCarriesTheOptionsTheParametersAndTheNumberedQueries) {
  SmartNet l_cNet;
  WorkedExample(l_cNet);
  // Empty lines in the query texts are skipped, and so are "zz > 1", which names no place of the
  // net, and "no time", which has no "at". A transient query without a time in front takes
  // time_prob_at_default. In the CTL text the note is dropped up to the line end together with its
  // semicolon, which leaves two queries.
  const std::string l_sFile = Export(l_cNet, {{"Verbose", {true, "TRUE"}},
                                              {"Report", {false, "TRUE"}},
                                              {"InfinityString", {true, "oo"}},
                                              {"MaxPrintedItems", {true, "100"}},
                                              {"init_option", {true, "multiply"}},
                                              {"num_states", {true, "TRUE"}},
                                              {"num_arcs", {false, "TRUE"}},
                                              {"SteadyState_data", {false, "\np1 > 0\n\nzz > 1"}},
                                              {"Transiente_data", {false, "\n at p2 == 0\n 5 at p3 > 0\nno time"}},
                                              {"CTL_data", {false, "p1 > 0; // note; here\n;EF p2 > 0"}}});
  ASSERT_TRUE(m_bWritten) << m_cRoutine.GetLastError().utf8_string();
  // Outside the model block each result is addressed through the model with its arguments. n comes
  // from the enabled init option; time_prob_at_default is not among the settings and is there
  // because the query " at p2 == 0" needs it.
  const std::string l_sModel = "SPN_worked( n, time_prob_at_default)";
  // The init line differs from the worked body because of "multiply", so that body is joined in
  // only from its trans line on. The il numbers run on from the steady-state query to the
  // transient ones, while CTL queries count from 1 again.
  EXPECT_EQ(std::string("// export time Tue Dec 16 00:47:03 2025\n"
                        "# Verbose true\n"
                        "# InfinityString \"oo\"\n"
                        "# MaxPrintedItems 100\n"
                        "// function for Bionominalformal\n"
                        "bigint bfact(int n) := cond(n==0,1,bfact(n-1)*n);\n"
                        "real bbinom(int n, int k):=(bfact(n))/(bfact(k)*bfact(n-k));\n"
                        "\n"
                        "spn SPN_worked( int n, int time_prob_at_default) := {\n"
                        "  place   p1 ,p2 ,p3;\n"
                        "  init( p1:n*2, p3:n*1);\n") +
                std::string(kWorkedBody).substr(std::string(kWorkedBody).find("  trans")) +
                "  bigint numstates := num_states(true);\n"
                "  real il_1 := prob_ss(tk(p1) > 0);\n"
                "  real il_2 := prob_at(tk(p2) == 0,time_prob_at_default);\n"
                "  real il_3 := prob_at(tk(p3) > 0,5);\n"
                "  bool CTL_1 := printset( potential( tk(p1) > 0 ) ) ;\n"
                "  bool CTL_2 := printset( EF( potential( tk(p2) > 0 ) ) ) ;\n"
                "};\n"
                "int n := read_int(\"n\");\n"
                "int time_prob_at_default := read_real(\"time_prob_at_default\");\n"
                "print(\"\\t Number of embedded MC states.. = \"," + l_sModel + ".numstates, \"\\n\");\n"
                "print(\"\\t il_1(p1 > 0) = \"," + l_sModel + ".il_1, \"\\n\");\n"
                "print(\"\\t il_2(p2 == 0) = \"," + l_sModel + ".il_2, \"\\n\");\n"
                "print(\"\\t il_3(p3 > 0) = \"," + l_sModel + ".il_3, \"\\n\");\n"
                "print(\"\\t CTL_1(p1 > 0 ;) = \"," + l_sModel + ".CTL_1, \"\\n\");\n"
                "print(\"\\t CTL_2(EF p2 > 0 ;) = \"," + l_sModel + ".CTL_2, \"\\n\");\n"
                "\n",
            l_sFile);
}

TEST_F(SmartFile, TheParameterListsFollowTheEnabledElements) {
  struct Case {
    std::vector<const wxChar*> m_vEnabled;
    const wxChar* m_pchHead;
    const wxChar* m_pchArguments;
  };
  // The head declares each parameter with its type, the argument list gives the bare names, and
  // both must keep the same order. With nothing enabled both are empty, without even the brackets.
  const Case l_aCases[] = {
      {{}, wxT(""), wxT("")},
      {{wxT("init_option")}, wxT("( int n)"), wxT("( n)")},
      {{wxT("init_option"), wxT("scaling_factor")}, wxT("( int n, real scaling_factor)"), wxT("( n, scaling_factor)")},
      {{wxT("init_option"), wxT("scaling_factor"), wxT("time_prob_at_default")},
       wxT("( int n, real scaling_factor, int time_prob_at_default)"), wxT("( n, scaling_factor, time_prob_at_default)")},
  };
  for (const Case& l_rCase : l_aCases) {
    KR_ExportConfiguration* l_pcRecord = m_cRoutine.GetConfiguration();
    // The same record serves all rows, so the three elements are switched off first; otherwise a
    // row would inherit what the row before had enabled.
    for (const wxChar* l_pchKey : {wxT("init_option"), wxT("scaling_factor"), wxT("time_prob_at_default")})
      l_pcRecord->SetConfigurationElement(l_pchKey, false, wxString());
    for (const wxChar* l_pchKey : l_rCase.m_vEnabled) l_pcRecord->SetConfigurationElement(l_pchKey, true, wxT("set"));
    EXPECT_EQ(l_rCase.m_pchHead, m_cRoutine.Get_parameterhead_string());
    EXPECT_EQ(l_rCase.m_pchArguments, m_cRoutine.Get_parameter_string());
  }
  EXPECT_EQ((wxArrayString{}), KR_ExportSMART::DeleteDublicate(wxArrayString{}));
  // The first occurrence of a name stays in its position and case counts, so p1, p2, p1, P1, p2
  // becomes p1, p2, P1.
  wxArrayString l_asList;
  for (const wxChar* l_pchName : {wxT("p1"), wxT("p2"), wxT("p1"), wxT("P1"), wxT("p2")}) l_asList.Add(l_pchName);
  EXPECT_EQ(wxT("p1,p2,P1"), wxJoin(KR_ExportSMART::DeleteDublicate(l_asList), wxT(',')));
}

TEST_F(SmartFile, TheInitialMarkingFollowsTheInitOption) {
  // "multiply" writes n times the marking and "set" writes n in its place. In both, b stays out
  // because its marking is 0. The last row shows that the value "multiply" has no effect while its
  // element is disabled.
  const std::pair<Settings, const char*> l_aCases[] = {
      {{}, "  init( a:2, c:5);\n"},
      {{{"init_option", {true, "multiply"}}}, "  init( a:n*2, c:n*5);\n"},
      {{{"init_option", {true, "set"}}}, "  init( a:n, c:n);\n"},
      {{{"init_option", {false, "multiply"}}}, "  init( a:2, c:5);\n"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.second);
    SmartNet l_cNet(false);
    l_cNet.Place("a", "2");
    l_cNet.Place("b", "0");
    l_cNet.Place("c", "5");
    const std::string l_sBody = Body(Export(l_cNet, l_rCase.first));
    // A net without transitions and arcs gets no trans or arcs line at all, so only the place and
    // init lines and the closing blank line remain.
    EXPECT_EQ(std::string("  place   a ,b ,c;\n") + l_rCase.second + "\n", l_sBody);
  }
  // A place/transition net has no firing section.
  SmartNet l_cNet(false);
  // The only place is empty, so the whole init statement is left out, not written with an empty
  // list.
  l_cNet.Arc(l_cNet.Place("p", "0"), l_cNet.Transition("t"));
  EXPECT_EQ("  place   p;\n  trans  t;\n  arcs( p:t:1);\n\n", Body(Export(l_cNet)));
}

TEST_F(SmartFile, NamesAreMadeIdentifiersOncePerExportAndKeptApart) {
  SmartNet l_cNet(false);
  // A leading digit gets an underscore in front, and characters that cannot stand in an identifier
  // become underscores. a-b comes first and takes a_b, so the place really named a_b has to give
  // way and becomes a_b_2.
  KR_DS_Node* l_pcA = l_cNet.Place("3a", "1");
  l_cNet.Place("a-b", "0");
  l_cNet.Place("a_b", "0");
  l_cNet.Arc(l_pcA, l_cNet.Transition("t 1"));
  // Must exist before the export, since the renaming messages are logged while the file is
  // written.
  korvel_test::LogCapture l_cLog;
  const std::string l_sFile = Export(l_cNet);
  ASSERT_TRUE(m_bWritten) << m_cRoutine.GetLastError().utf8_string();
  EXPECT_EQ("  place   _3a ,a_b ,a_b_2;\n  init( _3a:1);\n  trans  t_1;\n  arcs( _3a:t_1:1);\n\n", Body(l_sFile));
  EXPECT_TRUE(l_cLog.Contains("place name a-b was changed to a_b"));
  EXPECT_TRUE(l_cLog.Contains("tr name t 1 was changed to t_1"));
  EXPECT_EQ(wxT("_3a,a_b,a_b_2"), wxJoin(m_cRoutine.GetPlaceNames(), wxT(',')));
}

// One row of the rate table. A refusal reason is searched for directly behind the fixed error
// text, so it may be just the beginning of the message. Rows that are accepted leave it out and
// get the empty default.
struct RateCase {
  const char* m_pchRate;
  const char* m_pchInputs;  // places with consuming arcs into t, "P1" for P with weight 1
  const char* m_pchFiring;  // the rate as written, or null for a refusal
  const char* m_pchReason = "";
};

TEST_F(SmartFile, RatesAreWrittenAsSmartReadsThemOrRefusedWithTheirReason) {
  // Whole numbers in a rate become reals (2 gives 2.0, N gives 3.0), but the second argument of
  // BinomialCoefficient stays 2. A mass action gets one bbinom per input with the arc weight, so
  // "P1Q2" gives bbinom(tk(P),1)*bbinom(tk(Q),2). A level interpretation multiplies by
  // scaling_factor once less than it has inputs: none for A1, two for P1Q1R1. Without inputs the
  // mass action shrinks to its constant.
  const RateCase l_aCases[] = {
      {"k*A", "", "0.5 * tk(A)"},
      {"2", "", "2.0"},
      {"2.5", "", "2.5"},
      {"-3", "", "- 3.0"},
      {"kk", "", "0.1234567"},
      {"tiny", "", "1e-05"},
      {"BioMassAction(k)", "P1Q2", "( 0.5 )*bbinom(tk(P),1)*bbinom(tk(Q),2)"},
      {"BioMassAction(k)", "", "( 0.5 )"},
      {"MassAction(k)", "P1", "( 0.5 )*bbinom(tk(P),1)"},
      {"2*BioMassAction(k)", "P1", "2.0 *( 0.5 )*bbinom(tk(P),1)"},
      {"BioLevelInterpretation(k, 3)", "A1", "(( 0.5 )* tk(A)  )"},
      {"BioLevelInterpretation(k, 3)", "P1Q1R1", "(( 0.5 )* tk(P)*tk(Q)*tk(R)  * scaling_factor*scaling_factor )"},
      {"BioLevelInterpretation(k, 3)", "", "BioLevelInterpretation( 0.5 , 3.0 )"},
      {"BinomialCoefficient(A, 2)", "", "bbinom( tk(A) , 2 )"},
      {"Multiplicity(P)*k", "P2", "2.0 * 0.5"},
      {"N*k", "", "3.0 * 0.5"},
      {"Summation(_PrePlaces)", "", "Summation( _PrePlaces )"},
      {"pow(A)", "", "pow( tk(A) )"},
      {"k^2", "", nullptr, "SMART cannot read the rate from '^2' on"},
      {"pow(A, 2)", "", nullptr, "the rate is no formula SMART can read: '"},
      {"sinus", "", nullptr, "'sinus' names no place, parameter or constant of the net"},
      {"ImmediateFiring(1)", "", nullptr,
       "ImmediateFiring is an immediate, deterministic or scheduled firing, and a SMART stochastic net fires at "
       "exponential rates only"},
      {"2*TimedFiring(30)", "", nullptr, "TimedFiring is an immediate"},
      {"Multiplicity(A)", "", nullptr, "Multiplicity names no place"},
      {"", "", nullptr, "the rate is empty"},
  };
  for (const RateCase& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchRate) + " over " + l_rCase.m_pchInputs);
    SmartNet l_cNet;
    l_cNet.Constant("k", "0.5");
    l_cNet.Constant("kk", "0.1234567");
    l_cNet.Constant("tiny", "1e-05");
    l_cNet.Constant("N", "3", wxT("int"));
    std::map<char, KR_DS_Node*> l_mPlaces;
    // The places exist in every row whether or not t consumes from them, so a rate may name A
    // without an arc. That is also how Multiplicity(A) comes to be refused: A is there, but it is
    // no input of t.
    for (char l_cName : std::string("APQR")) l_mPlaces[l_cName] = l_cNet.Place(std::string(1, l_cName).c_str(), "1");
    KR_DS_Node* l_pcT = l_cNet.Transition("t", l_rCase.m_pchRate);
    // Each step reads a letter and a one-digit weight, so "P1Q2" gives arcs of weight 1 from P and
    // 2 from Q. The string must have an even length, or the step of two would jump over its
    // terminating zero.
    for (const char* l_pch = l_rCase.m_pchInputs; *l_pch; l_pch += 2)
      l_cNet.Arc(l_mPlaces[l_pch[0]], l_pcT, std::string(1, l_pch[1]).c_str());
    // A read arc guards, and is no factor of a mass action.
    l_cNet.Arc(l_mPlaces['R'], l_cNet.Transition("u", "BioMassAction(k)"), "1", KR_DS_READ_EDGE);
    // Read before the export, because Export overwrites the file when it succeeds.
    const std::string l_sBefore = ReadFile(m_cDir.file("worked.smart"));
    const std::string l_sFile = Export(l_cNet);
    if (l_rCase.m_pchFiring) {
      ASSERT_TRUE(m_bWritten) << m_cRoutine.GetLastError().utf8_string();
      // The entry of u is the same in every accepted row: its only arc is the read arc from R, so
      // its mass action has no factor besides the constant.
      EXPECT_NE(std::string::npos, l_sFile.find("  firing ( t:expo(" + std::string(l_rCase.m_pchFiring) + ") ,u:expo(( 0.5 )));"))
          << l_sFile;
      // A rate that scales declares and computes the factor.
      const bool l_bScaled = std::string(l_rCase.m_pchFiring).find("scaling_factor") != std::string::npos;
      // The comparison works both ways: the parameter must be in the head when the rate uses the
      // factor and must be absent otherwise. No setting asks for it; the rate alone brings it in.
      EXPECT_EQ(l_bScaled, l_sFile.find("spn SPN_worked( real scaling_factor) := {\n") != std::string::npos);
      // Starting the search text with the closing bracket of the model pins these lines directly
      // behind the block.
      EXPECT_EQ(l_bScaled, l_sFile.find("};\n"
                                        "print(\" scaling_factor := sf_mass/sf_n \\n\");\n"
                                        "int sf_n := read_int(\"sf_n\");\n"
                                        "real sf_mass := read_real(\"scalingfactor_mass\");\n"
                                        "real scaling_factor := sf_mass/sf_n;\n") != std::string::npos);
    } else {
      // The file of the case before stays as it was.
      EXPECT_FALSE(m_bWritten);
      EXPECT_EQ(l_sBefore, l_sFile);
      // Two missing files would compare equal as well. This makes sure there was a file to
      // preserve, which means that an accepted row has to stand before the first refusal in the
      // table.
      EXPECT_NE("<missing>", l_sFile);
      const std::string l_sError = m_cRoutine.GetLastError().utf8_string();
      EXPECT_NE(std::string::npos, l_sError.find("of transition 't' cannot be translated: " + std::string(l_rCase.m_pchReason)))
          << l_sError;
    }
  }
}

// One way to make an export fail: either a change to a fresh worked example or a cancelled
// configurator. Unlike the reasons in the rate table, the error here is compared as a whole.
struct RefusalCase {
  const char* m_pchWhat;
  std::function<void(SmartNet&)> m_fChange;
  bool m_bOk;  // the configurator's answer
  const char* m_pchError;
};

TEST_F(SmartFile, RefusalsLeaveThePreviousFileAsItWas) {
  const RefusalCase l_aCases[] = {
      {"cancel in the configurator", [](SmartNet&) {}, false, "the SMART configurator was cancelled, so nothing was written"},
      {"a reset arc", [](SmartNet& p_rNet) { p_rNet.Arc(p_rNet.Place("x"), p_rNet.Transition("r"), "1", KR_DS_RESET_EDGE); },
       true, "SMART has no reset arcs: the reset arc from place 'x' to transition 'r' cannot be written"},
      {"a rate SMART cannot read", [](SmartNet& p_rNet) { p_rNet.Transition("s", "sinus"); }, true,
       "the rate 'sinus' of transition 's' cannot be translated: 'sinus' names no place, parameter or constant of the net"},
  };
  SmartNet l_cFirst;
  WorkedExample(l_cFirst);
  // This is the file that all refused exports below must leave alone; they use the same default
  // name and so aim at the same path.
  const std::string l_sPrevious = Export(l_cFirst);
  ASSERT_TRUE(m_bWritten);
  for (const RefusalCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    SmartNet l_cNet;
    WorkedExample(l_cNet);
    l_rCase.m_fChange(l_cNet);
    // A new capture for each row, opened after the net is built, so the counts below cover exactly
    // one export.
    korvel_test::LogCapture l_cLog;
    EXPECT_EQ(l_sPrevious, Export(l_cNet, {}, l_rCase.m_bOk));
    EXPECT_FALSE(m_bWritten);
    // The error text is set for a cancel too, even though a cancel is not logged as an error.
    EXPECT_EQ(l_rCase.m_pchError, m_cRoutine.GetLastError().utf8_string());
    // A refusal is said once; a cancel is the user's decision, no failure: the log tells of the
    // cancelled settings only.
    EXPECT_EQ(l_rCase.m_bOk ? 1u : 0u, l_cLog.Count(l_rCase.m_pchError, wxLOG_Error));
    EXPECT_EQ(l_rCase.m_bOk ? 0u : 1u, l_cLog.Count("abort settings-menue", wxLOG_Warning));
  }
  // Names that only begin like a command are names; the error state of a refusal is gone
  // at the next export.
  SmartNet l_cNet;
  WorkedExample(l_cNet);
  l_cNet.Place("places");
  l_cNet.Place("init2");
  Export(l_cNet);
  EXPECT_TRUE(m_bWritten) << m_cRoutine.GetLastError().utf8_string();
}

// A place or transition named by a command word of SMART, in any case, is printed with its id
// in every section, with a warning naming both; a rate that names the place by its own name
// reads the printed one; a name already ending like the new one stays apart.
TEST_F(SmartFile, CommandWordsArePrintedWithTheirIds) {
  SmartNet l_cNet;
  WorkedExample(l_cNet);
  // Ids count from 0 separately for places and transitions. The worked example uses places 0 to 2
  // and transitions 0 and 1, so buffer is place 3, INIT place 4 and the transition init number 2.
  KR_DS_Node* l_pcBuffer = l_cNet.Place("buffer", "1");
  l_cNet.Place("INIT");
  // This place, number 5, already has the name that bigint, number 6, would be given. The later
  // one therefore gets another underscore and is printed as bigint_6_.
  l_cNet.Place("bigint_6");
  l_cNet.Place("bigint");
  KR_DS_Node* l_pcInit = l_cNet.Transition("init", "k*buffer");
  l_cNet.Arc(l_pcBuffer, l_pcInit);
  korvel_test::LogCapture l_cLog;
  const std::string l_sBody = Body(Export(l_cNet));
  ASSERT_TRUE(m_bWritten) << m_cRoutine.GetLastError().utf8_string();
  EXPECT_NE(std::string::npos, l_sBody.find("  place   p1 ,p2 ,p3 ,buffer_3 ,INIT_4 ,bigint_6 ,bigint_6_;\n")) << l_sBody;
  EXPECT_NE(std::string::npos, l_sBody.find("  init( p1:2, p3:1, buffer_3:1);\n")) << l_sBody;
  EXPECT_NE(std::string::npos, l_sBody.find("  trans  t1 ,t2 ,init_2;\n")) << l_sBody;
  EXPECT_NE(std::string::npos, l_sBody.find(", buffer_3:init_2:1);\n")) << l_sBody;
  // The rate was entered as k*buffer. Names in a rate are looked up by the net's own names and
  // only then printed in their changed form.
  EXPECT_NE(std::string::npos, l_sBody.find(",init_2:expo(0.5 * tk(buffer_3)));\n")) << l_sBody;
  EXPECT_TRUE(l_cLog.Contains("place name buffer is a reserved or taken word; place 3 is printed as buffer_3"));
  EXPECT_TRUE(l_cLog.Contains("tr name init is a reserved or taken word; tr 2 is printed as init_2"));
}

TEST_F(SmartFile, TheFourClassesAreAcceptedAndOnlyStochasticNetsGetRates) {
  // Each row makes its class when its turn comes and says whether a document of that class is
  // accepted; the continuous class is the one turned down.
  const std::pair<std::function<KR_DS_Netclass*()>, bool> l_aClasses[] = {
      {[] { return new KR_DS_SimplePed; }, true}, {[] { return new KR_DS_ExtPT; }, true},
      {[] { return new KR_DS_TimePT; }, true},    {[] { return new KR_DS_EventSPN; }, true},
      {[] { return new KR_DS_ContinuousPed; }, false},
  };
  for (const auto& l_rClass : l_aClasses) {
    // Declared before the document, so it is destroyed after it; the document was given only the
    // bare pointer.
    std::unique_ptr<KR_DS_Netclass> l_pcClass(l_rClass.first());
    SCOPED_TRACE(l_pcClass->GetName().utf8_string());
    KR_MDI_Doc l_cDoc;
    ASSERT_NE(nullptr, l_cDoc.InitGraph(l_pcClass.get()));
    EXPECT_EQ(l_rClass.second, m_cRoutine.AcceptsDoc(KR_ExportManager::Context(&l_cDoc)));
  }
  // A context made without a document must be turned down as well.
  EXPECT_FALSE(m_cRoutine.AcceptsDoc(KR_ExportContext()));
  // A time net is written without a firing section.
  SmartNet l_cTime(new KR_DS_TimePT);
  l_cTime.Arc(l_cTime.Place("p", "1"), l_cTime.Transition("t"));
  EXPECT_EQ("  place   p;\n  init( p:1);\n  trans  t;\n  arcs( p:t:1);\n\n", Body(Export(l_cTime)));
}

// A top net with places a and b, a subnet of four places c to f and one of two places g and h.
void Hierarchy(SmartNet& p_rNet) {
  p_rNet.Place("a", "1");
  p_rNet.Place("b");
  // The third argument is the number of the net the place goes into. The Subnet calls then hang
  // nets 2 and 3 below net 1, which holds a and b.
  for (const char* l_pchName : {"c", "d", "e", "f"}) p_rNet.Place(l_pchName, "0", 2);
  for (const char* l_pchName : {"g", "h"}) p_rNet.Place(l_pchName, "0", 3);
  p_rNet.Subnet(1, 2);
  p_rNet.Subnet(1, 3);
}

TEST_F(SmartFile, TheAutomaticPartitionFollowsTheSubnetsToTheDepthAndDropsSmallOnes) {
  struct Case {
    const char* m_pchDepth;
    const char* m_pchMin;
    const char* m_pchLine;
  };
  // Depth 0 gives one partition, with the subnets' places before the top net's own. Depth 1 gives
  // partitions of 4, 2 and 2 places. With a minimum of 3 the two small ones are dropped and their
  // places gathered in a last partition, a:b:g:h; with 5 all three are dropped and one partition
  // holds everything. That last partition is not measured against the minimum: with 9 it is
  // written with 8 places. " 2x" is read as 2.
  const Case l_aCases[] = {
      {"0", "3", "  partition(   c:d:e:f:g:h:a:b);\n"},
      {"1", "3", "  partition(   c:d:e:f ,a:b:g:h);\n"},
      {"2", "3", "  partition(   c:d:e:f ,a:b:g:h);\n"},
      {"1", "0", "  partition(   c:d:e:f ,g:h ,a:b);\n"},
      {"1", "5", "  partition(   a:b:c:d:e:f:g:h);\n"},
      // A dropped partition's places go back to the pool in its order.
      {"0", "9", "  partition(   c:d:e:f:g:h:a:b);\n"},
      // No number is depth 0; a depth far beyond the hierarchy ends at its leaves.
      {"x", "3", "  partition(   c:d:e:f:g:h:a:b);\n"},
      {"1000000000000", "3", "  partition(   c:d:e:f ,a:b:g:h);\n"},
      {" 2x", "3", "  partition(   c:d:e:f ,a:b:g:h);\n"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string("depth ") + l_rCase.m_pchDepth + ", min " + l_rCase.m_pchMin);
    SmartNet l_cNet(false);
    Hierarchy(l_cNet);
    const std::string l_sBody = Body(Export(l_cNet, {{"partition", {true, "autopartition"}},
                                                     {"partition_depth", {false, l_rCase.m_pchDepth}},
                                                     {"partition_min_number", {false, l_rCase.m_pchMin}}}));
    ASSERT_TRUE(m_bWritten) << m_cRoutine.GetLastError().utf8_string();
    EXPECT_EQ(std::string("  place   a ,b ,c ,d ,e ,f ,g ,h;\n  init( a:1);\n") + l_rCase.m_pchLine + "\n", l_sBody);
    // Every place has ended up in some partition, so nothing is left in the pool.
    EXPECT_EQ(0, m_cRoutine.GetConfiguration()->GetfromAllusableElementsforPartition_Count());
  }
  // A net without places has no partition at all.
  SmartNet l_cEmpty(false);
  EXPECT_EQ("\n", Body(Export(l_cEmpty, {{"partition", {true, "autopartition"}},
                                         {"partition_depth", {false, "0"}},
                                         {"partition_min_number", {false, "1"}}})));
  EXPECT_EQ(0, m_cRoutine.GetConfiguration()->GetPartition_count());
}

TEST_F(SmartFile, ThePartitionStatementFollowsTheMode) {
  // Turns a list of name lists into a function for m_fPartitions. The list is captured by value
  // because the function runs later, inside the export, when the argument no longer exists.
  auto l_fHand = [](std::vector<std::vector<const wxChar*>> p_vPartitions) {
    return [p_vPartitions](KR_ExportConfiguration& p_rRecord) { AddPartitions(p_rRecord, p_vPartitions); };
  };
  struct Case {
    const char* m_pchMode;
    std::function<void(KR_ExportConfiguration&)> m_fPartitions;
    const char* m_pchLine;
  };
  // "none" ignores partitions made by hand, and place=partition gives each place its own in net
  // order, whatever was built from c and a. The automatic row has a single net of three places,
  // which just reaches the minimum of 3, so it yields a:b:c.
  const Case l_aCases[] = {
      {"none", l_fHand({{wxT("a"), wxT("b")}}), ""},
      {"place=partition", l_fHand({{wxT("c"), wxT("a")}}), "  partition(   a ,b ,c);\n"},
      {"userdefinedpartition", l_fHand({{wxT("a"), wxT("b")}, {wxT("c")}}), "  partition(   a:b ,c);\n"},
      {"userdefinedpartition", l_fHand({{wxT("a")}, {}}), "  partition(   a ,);\n"},
      {"userdefinedpartition", l_fHand({}), ""},
      // Hand edits after the automatic partition do not count while the mode is automatic.
      {"autopartition", l_fHand({{wxT("a")}}), "  partition(   a:b:c);\n"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchMode);
    SmartNet l_cNet(false);
    for (const char* l_pchName : {"a", "b", "c"}) l_cNet.Place(l_pchName);
    // Has to be set before Export, whose configurator calls it. Each row replaces it, so no row
    // builds the partitions of the one before.
    m_fPartitions = l_rCase.m_fPartitions;
    const std::string l_sBody = Body(Export(l_cNet, {{"partition", {true, l_rCase.m_pchMode}},
                                                     {"partition_depth", {false, "1"}},
                                                     {"partition_min_number", {false, "3"}}}));
    ASSERT_TRUE(m_bWritten) << m_cRoutine.GetLastError().utf8_string();
    EXPECT_EQ(std::string("  place   a ,b ,c;\n") + l_rCase.m_pchLine + "\n", l_sBody);
  }
}

}  // namespace
