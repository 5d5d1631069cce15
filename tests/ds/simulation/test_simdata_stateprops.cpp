// State properties of stochastic runs: the formula text (loaded, entered, cancelled) and the
// check of its formulae against a result matrix, with the log lines it writes.
#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include "LogCapture.h"
#include "kr_ds/simulation/KR_DS_StateProperties.h"
#include "krsim/Gillespie.h"
#include "../test_attr_support.h"

namespace {

class StatePropertiesTest : public attr_test::ValueNetTest {
 protected:
  void SetUp() override {
    ValueNetTest::SetUp();
    Node(wxT("Place"), wxT("P1"));
    Node(wxT("Place"), wxT("P2"));
    Constant(wxT("k"), {{wxT("Main"), wxT("4")}});
  }
  // The lines the check wrote, in order.
  static std::vector<std::string> CheckLines(korvel_test::LogCapture& p_rLog) {
    std::vector<std::string> l_asLines;
    for (const korvel_test::LoggedLine& l_cLine : p_rLog.Lines())
      if (l_cLine.text.rfind("Result of formula ", 0) == 0 || l_cLine.text.rfind("Prop: ", 0) == 0)
        l_asLines.push_back(l_cLine.text);
    return l_asLines;
  }
  wxString WriteFile(const wxString& p_sContent) {
    const wxString l_sPath = wxFileName::CreateTempFileName(wxT("korvel-ap"));
    wxFFile l_cFile(l_sPath, wxT("wb"));
    l_cFile.Write(p_sContent);
    l_cFile.Close();
    m_asFiles.push_back(l_sPath);
    return l_sPath;
  }
  void TearDown() override {
    for (const wxString& l_sPath : m_asFiles) wxRemoveFile(l_sPath);
    ValueNetTest::TearDown();
  }
  std::vector<wxString> m_asFiles;
};

// Rows are output points; columns P1, P2 and one transition column that must not be read.
const std::vector<std::vector<double>> kResults = {
    {0, 1, 99}, {1, 1, 99}, {3, 0, 99}, {5, 0, 99}, {0, 7, 99}};

TEST_F(StatePropertiesTest, ReportsEachFormulaAtItsFirstPositivePoint) {
  KR_DS_StateProperties l_cProps(m_pcGraph);
  l_cProps.SetText(wxT("P1 > 2; P2 > 9; P1 + P2 >= k; P2 < 1"));
  korvel_test::LogCapture l_cLog;
  l_cProps.CheckApFormulae(kResults, 2);
  const std::vector<std::string> l_asExpected = {
      "Result of formula (P1>2)",      "Prop: 1", "Result of formula (P2>9)", "Prop: 0",
      "Result of formula ((P1+P2)>=k)", "Prop: 1", "Result of formula (P2<1)", "Prop: 1"};
  EXPECT_EQ(l_asExpected, CheckLines(l_cLog));
  EXPECT_EQ((std::vector<bool>{true, false, true, true}), l_cProps.GetReached());

  // A second check without new results builds the formulae again and says the same.
  l_cLog.Clear();
  l_cProps.CheckApFormulae(kResults, 2);
  EXPECT_EQ(l_asExpected, CheckLines(l_cLog));
}

TEST_F(StatePropertiesTest, ChecksTheSimulatorsAveragesNotItsSums) {
  // P1 holds 2 tokens in every run; nothing can fire. Three runs sum to 6 in every row.
  krsim::Gillespie l_cSim;
  l_cSim.SetPlaceNames(std::vector<wxString>{wxT("P1"), wxT("P2")});
  l_cSim.SetInitialMarking(std::vector<long>{2, 0});
  l_cSim.AddTransition(wxT("T"), wxT("MassAction(1)"), krsim::STOCHASTIC_TRANSITION);
  l_cSim.AddPreArcConstant(wxT("T"), wxT("P2"), krsim::STANDARD_ARC, 1.0);
  l_cSim.m_dOutputEnd = 2;
  l_cSim.GetSimulatorOptions()->GetOption(wxT("RunCount"))->SetValue(wxT("3"));
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.RunAllRuns();
  l_cSim.SetSimulationRunning(false);
  ASSERT_EQ(6.0, l_cSim.GetResultMatrix().front().front());

  KR_DS_StateProperties l_cProps(m_pcGraph);
  l_cProps.SetText(wxT("P1 > 5; P1 == 2"));
  korvel_test::LogCapture l_cLog;
  l_cProps.CheckApFormulae(l_cSim);
  EXPECT_EQ((std::vector<std::string>{"Result of formula (P1>5)", "Prop: 0", "Result of formula (P1=2)", "Prop: 1"}),
            CheckLines(l_cLog));
}

TEST_F(StatePropertiesTest, LogsNothingWithoutFormulaeOrResults) {
  struct Case {
    const char* text;
    bool rows;
  } l_aCases[] = {{"", true}, {"P1 >", true}, {"P1 > 0", false}};
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.text);
    KR_DS_StateProperties l_cProps(m_pcGraph);
    l_cProps.SetText(wxString::FromUTF8(l_cCase.text));
    korvel_test::LogCapture l_cLog;
    l_cProps.CheckApFormulae(l_cCase.rows ? kResults : std::vector<std::vector<double>>{}, 2);
    EXPECT_TRUE(CheckLines(l_cLog).empty());
    EXPECT_EQ(l_cCase.rows ? 0u : 1u, l_cProps.GetFormulaTexts().size());
  }
}

// "P1 > 1 P3 > 2" lacks its ";": read as "P1 > 1" alone it was counted as if it were the
// property meant. It is refused with the reason, and the check counts nothing.
TEST_F(StatePropertiesTest, ATextWithLeftOverWordsIsRefusedWithTheReasonAndCountsNothing) {
  KR_DS_StateProperties l_cProps(m_pcGraph);
  l_cProps.EnterApFormulae(wxT("P1 > 2 P2 > 0"), true);
  EXPECT_EQ(wxT("P1 > 2 P2 > 0"), l_cProps.GetText());
  EXPECT_EQ("The state property \"P1 > 2 P2 > 0\" cannot be read. Reading stopped at character 8, before \"P2 > "
            "0\": \";\" between two formulas is expected there.",
            l_cProps.GetSyntaxError().utf8_string());
  korvel_test::LogCapture l_cLog;
  l_cProps.CheckApFormulae(kResults, 2);
  EXPECT_TRUE(CheckLines(l_cLog).empty());
  EXPECT_TRUE(l_cProps.GetFormulaTexts().empty());
  EXPECT_FALSE(l_cProps.GetSyntaxError().IsEmpty());
  // Mended, it reads and both properties are counted.
  l_cProps.EnterApFormulae(wxT("P1 > 2; P2 > 0"), true);
  EXPECT_TRUE(l_cProps.GetSyntaxError().IsEmpty());
  l_cLog.Clear();
  l_cProps.CheckApFormulae(kResults, 2);
  EXPECT_EQ((std::vector<std::string>{"Result of formula (P1>2)", "Prop: 1", "Result of formula (P2>0)", "Prop: 1"}),
            CheckLines(l_cLog));
}

TEST_F(StatePropertiesTest, CancelledEntryKeepsTheText) {
  KR_DS_StateProperties l_cProps(m_pcGraph);
  l_cProps.EnterApFormulae(wxT("P1 > 0"), true);
  EXPECT_EQ(wxT("P1 > 0"), l_cProps.GetText());
  l_cProps.EnterApFormulae(wxEmptyString, false);
  EXPECT_EQ(wxT("P1 > 0"), l_cProps.GetText());
  // A rejected text is still taken: the user corrects it in the next entry.
  korvel_test::LogCapture l_cLog;
  l_cProps.EnterApFormulae(wxT("P1 >"), true);
  EXPECT_EQ(wxT("P1 >"), l_cProps.GetText());
  EXPECT_TRUE(l_cLog.Contains("Parsing formula: "));
}

TEST_F(StatePropertiesTest, LoadsTheFileLinesJoinedAndKeepsTheTextOnFailure) {
  KR_DS_StateProperties l_cProps(m_pcGraph);
  ASSERT_TRUE(l_cProps.LoadApFormulae(WriteFile(wxT("P1 >\n 2;\r\nP2 > 0\n"))));
  EXPECT_EQ(wxT("P1 > 2;P2 > 0"), l_cProps.GetText());
  korvel_test::LogCapture l_cLog;
  l_cProps.CheckApFormulae(kResults, 2);
  EXPECT_EQ(2u, l_cProps.GetFormulaTexts().size());

  EXPECT_FALSE(l_cProps.LoadApFormulae(wxT("/nonexistent/korvel/formulae.txt")));
  EXPECT_EQ(wxT("P1 > 2;P2 > 0"), l_cProps.GetText());
  EXPECT_NE(wxNOT_FOUND, l_cProps.GetLastError().Find(wxT("formulae.txt")));
}

}  // namespace
