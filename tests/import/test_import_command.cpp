// File/Import as the user reaches it: the choice of routines, one file selector per routine in
// registration order, and what the command does to the documents the routines leave current.
#include <wx/filename.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "ImportFixture.h"
#include "LogCapture.h"
#include "import/KR_ImportRoutine.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_Error.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// A routine that makes a new place/transition net with two places named p (so that the check
// after the import has something to report) and answers as told.
class StubImport : public KR_ImportRoutine, public KR_Error {
 public:
  StubImport(const std::string& p_sName, bool p_bSucceeds, std::vector<std::string>* p_pvRead, bool p_bRunsOut = false)
      : m_sName(wxString::FromUTF8(p_sName)), m_bSucceeds(p_bSucceeds), m_bRunsOut(p_bRunsOut), m_pvRead(p_pvRead) {}
  bool ReadFile(const wxString& p_sPath) override {
    if (m_pvRead) m_pvRead->push_back(m_sName.utf8_string() + " " + p_sPath.utf8_string());
    auto* l_pcManager = dynamic_cast<KR_GM_Docmanager*>(wxDocManager::GetDocumentManager());
    KR_GM_DocTemplate* l_pcTemplate = l_pcManager->GetTemplate(KR_DS_PN_CLASS);
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(l_pcTemplate->CreateDocument(wxEmptyString, wxDOC_NEW));
    KR_DS_Graph* l_pcGraph = l_pcDoc->InitGraph(l_pcTemplate->GetNetclass());
    for (int l_n = 0; l_n < 2; ++l_n)
      l_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE)->NewElement(1)->GetAttribute(wxT("Name"))->SetValueString(wxT("p"), false);
    KR_Core::Instance()->ManageDocChange(l_pcDoc);
    if (m_bRunsOut) throw std::bad_alloc();
    if (!m_bSucceeds) SetLastError(wxT("The stub refuses ") + p_sPath + wxT("."));
    return m_bSucceeds;
  }
  wxString GetName() override { return m_sName; }
  wxString GetDescr() override { return wxT("Choose for ") + m_sName; }
  wxString GetExtension() override { return wxT("Stub files (*.stub)|*.stub"); }

 private:
  wxString m_sName;
  bool m_bSucceeds;
  bool m_bRunsOut;  // memory runs out once the document is made
  std::vector<std::string>* m_pvRead;
};

class ImportCommand : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    // The stubs alone, so that the choices are the test's.
    KR_ImportManager* l_pcManager = m_pcApp->GetImportManager();
    for (KR_ImportRoutine* l_pcRoutine : std::list<KR_ImportRoutine*>(l_pcManager->GetRoutines())) {
      l_pcManager->RemoveImportRoutine(l_pcRoutine);
      m_vRegistered.emplace_back(l_pcRoutine);
    }
  }
  void AddStub(const std::string& p_sName, bool p_bSucceeds) {
    ASSERT_TRUE(m_pcApp->GetImportManager()->AddImportRoutine(new StubImport(p_sName, p_bSucceeds, &m_vRead)));
  }
  static std::vector<std::string> Titles(const std::vector<korvel_test::ShownDialog>& p_vShown) {
    std::vector<std::string> l_vTitles;
    for (const auto& l_rShown : p_vShown) l_vTitles.push_back(l_rShown.title);
    return l_vTitles;
  }

  std::vector<std::unique_ptr<KR_ImportRoutine>> m_vRegistered;
  std::vector<std::string> m_vRead;
};

}  // namespace

TEST_F(ImportCommand, TheEntryIsEnabledWithoutAnyNetAndACancelledChoiceDoesNothing) {
  AddStub("Stub A", true);
  ASSERT_TRUE(ChooseImport());
  EXPECT_EQ(std::vector<std::string>{"Import"}, Titles(korvel_test::TakeShownDialogs()));
  EXPECT_TRUE(Docs().empty());
  EXPECT_TRUE(m_vRead.empty());
  EXPECT_TRUE(m_pcApp->GetImportManager()->DoImport());
}

TEST_F(ImportCommand, SelectorsComeInRegistrationOrderAndACancelledSecondEndsTheRun) {
  AddStub("Stub A", true);
  AddStub("Stub B", true);
  AddStub("Stub C", true);
  // Clicked C first, then A; A's selector comes first, C's is cancelled.
  korvel_test::PushMultiChoiceAnswer({"Stub C", "Stub A"});
  const std::string l_sFile = Write("a.andl", "");
  korvel_test::PushFileAnswer(l_sFile);
  EXPECT_FALSE(m_pcApp->GetImportManager()->DoImport());
  const std::vector<std::string> l_vTitles = Titles(korvel_test::TakeShownDialogs());
  ASSERT_GE(l_vTitles.size(), 3u);
  for (const std::string& l_sTitle : l_vTitles) std::cout << "shown: " << l_sTitle << "\n";
  EXPECT_EQ("Import", l_vTitles[0]);
  EXPECT_EQ("Choose for Stub A", l_vTitles[1]);
  // The check of the read net reports the two places named p.
  EXPECT_EQ("Duplicate name.", l_vTitles[2]);
  EXPECT_EQ("Choose for Stub C", l_vTitles.back());
  EXPECT_EQ(std::vector<std::string>{"Stub A " + l_sFile}, m_vRead);
  ASSERT_EQ(1u, Docs().size());
  EXPECT_EQ(l_sFile + ".pn", Docs()[0]->GetFilename().utf8_string());
  EXPECT_TRUE(Docs()[0]->IsModified());
}

TEST_F(ImportCommand, AFailedReadIsShownOnceAndLeavesNothingBehind) {
  AddStub("Stub A", false);
  AddStub("Stub B", true);
  korvel_test::PushMultiChoiceAnswer({"Stub A", "Stub B"});
  const std::string l_sFirst = Write("first.stub", ""), l_sSecond = Write("second.stub", "");
  korvel_test::PushFileAnswer(l_sFirst);
  korvel_test::PushFileAnswer(l_sSecond);
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(ChooseImport());
  EXPECT_EQ((std::vector<std::string>{"Stub A " + l_sFirst, "Stub B " + l_sSecond}), m_vRead);
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  // One message for the failed read, before the next selector; the good read is checked (the
  // two places named p).
  EXPECT_EQ((std::vector<std::string>{"Import", "Choose for Stub A", "Error while importing", "Choose for Stub B",
                                      "Duplicate name."}),
            Titles(l_vShown));
  ASSERT_GE(l_vShown.size(), 3u);
  EXPECT_EQ(l_vShown[2].message, "Stub A could not import the file " + l_sFirst + ":\nThe stub refuses " + l_sFirst + ".");
  // The failed read's net is gone; the good one is named after its file.
  ASSERT_EQ(1u, Docs().size());
  EXPECT_EQ(l_sSecond + ".pn", Docs()[0]->GetFilename().utf8_string());
  EXPECT_TRUE(Docs()[0]->IsModified());
  // Both reads are logged; only the good one as finished.
  EXPECT_TRUE(l_cLog.Contains("Doing Stub A: " + l_sFirst));
  EXPECT_TRUE(l_cLog.Contains("Doing Stub B: " + l_sSecond));
  size_t l_nFinished = 0;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.text.find("Finished import in") != std::string::npos) ++l_nFinished;
  EXPECT_EQ(l_nFinished, 1u);
}

TEST_F(ImportCommand, ASecondRoutineOfTheSameNameIsRefused) {
  AddStub("Stub A", true);
  KR_ImportManager* l_pcManager = m_pcApp->GetImportManager();
  auto l_pcTwin = std::make_unique<StubImport>("Stub A", false, nullptr);
  EXPECT_FALSE(l_pcManager->AddImportRoutine(l_pcTwin.get()));
  EXPECT_EQ("Import routine with name 'Stub A' is already added to the manager", l_pcManager->GetLastError());
  ASSERT_EQ(1u, l_pcManager->GetRoutines().size());
  EXPECT_NE(l_pcTwin.get(), l_pcManager->GetImportRoutine(wxT("Stub A")));
}

TEST(ImportRoutines, TheListHoldsTheBuiltRoutinesInTheirPlaces) {
  std::vector<std::string> l_vNames;
  for (const KR_ImportRoutineMaker& l_fMake : KR_ImportRoutines()) {
    std::unique_ptr<KR_ImportRoutine> l_pcRoutine(l_fMake());
    l_vNames.push_back(l_pcRoutine->GetName().utf8_string() + " | " + l_pcRoutine->GetDescr().utf8_string() + " | " +
                       l_pcRoutine->GetExtension().utf8_string());
  }
  const std::vector<std::string> l_vExpected = {
      "Import ANDL | Import a andl. | ANDL files (*.andl)|*.andl",
      "Import CANDL | Import a candl. | CANDL files (*.candl)|*.candl",
      "Import APNN | Import a apnn. | APNN files (*.apnn)|*.apnn",
  };
  // Routines of later places (the fault-tree terms first) may stand around these three.
  std::vector<std::string> l_vOurs;
  for (const std::string& l_sName : l_vNames)
    if (l_sName.rfind("Import ANDL", 0) == 0 || l_sName.rfind("Import CANDL", 0) == 0 || l_sName.rfind("Import APNN", 0) == 0)
      l_vOurs.push_back(l_sName);
  EXPECT_EQ(l_vExpected, l_vOurs);
  if (!l_vNames.empty() && l_vNames.front().rfind("Import DNF", 0) == 0) l_vNames.erase(l_vNames.begin());
  ASSERT_GE(l_vNames.size(), 3u);
  EXPECT_EQ(l_vExpected, std::vector<std::string>(l_vNames.begin(), l_vNames.begin() + 3));
}

namespace {

// A plain net in the file format of the contest models, its nodes named by the file.
std::string PnmlNet(const std::string& p_sPlace, const std::string& p_sTransition) {
  return "<?xml version=\"1.0\"?>\n<pnml xmlns=\"http://www.pnml.org/version-2009/grammar/pnml\">\n"
         "<net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\"><page id=\"pg\">\n"
         "<place id=\"p1\"><name><text>" + p_sPlace + "</text></name><initialMarking><text>2</text></initialMarking></place>\n"
         "<transition id=\"t1\"><name><text>" + p_sTransition + "</text></name></transition>\n"
         "<arc id=\"a1\" source=\"p1\" target=\"t1\"/>\n"
         "</page></net></pnml>\n";
}

// Imports one after another in one session, through the program's own routines.
class ImportSession : public ImportTest {};

}  // namespace

// With another net open, an import whose names the closing check repairs leaves the menus as
// they were: the next File/Import, and the one after, is handled and reads its file, and the
// toolkit's checks of the windows' menu bars hold throughout.
TEST_F(ImportSession, AnImportWhoseNamesAreRepairedLeavesTheNextImportWorking) {
  ASSERT_NE(nullptr, Import("Import ANDL", Write("first.pnml", PnmlNet("first_p", "first_t"))));
  korvel_test::TakeShownDialogs();

  const std::string l_sBad = Write("dotted.pnml", PnmlNet("p10.2", "t10.2"));
  // The layout is not run; the names are converted as the question about them comes.
  const ConvertNamesWhenAsked l_cConvert;
  KR_MDI_Doc* l_pcRepaired = Import("Import ANDL", l_sBad);
  std::vector<std::string> l_vTitles;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) l_vTitles.push_back(l_rShown.title);
  ASSERT_NE(nullptr, l_pcRepaired);
  EXPECT_NE(l_vTitles.end(), std::find(l_vTitles.begin(), l_vTitles.end(), "Change name."));
  EXPECT_NE(nullptr, NodeOf(l_pcRepaired->GetGraph(), "Place", "p10_2"));
  EXPECT_NE(nullptr, NodeOf(l_pcRepaired->GetGraph(), "Transition", "t10_2"));
  EXPECT_EQ("Edge p10_2->t10_2 1\n", EdgesOf(l_pcRepaired->GetGraph()));
  EXPECT_EQ("//old name:p10.2", Text(NodeOf(l_pcRepaired->GetGraph(), "Place", "p10_2"), "Comment"));

  // The user goes on with File/Import, twice, as from a fresh start.
  for (const std::string& l_sName : {"second", "third"}) {
    SCOPED_TRACE(l_sName);
    const std::string l_sGood = Write(l_sName + ".pnml", PnmlNet(l_sName + "_p", l_sName + "_t"));
    KR_MDI_Doc* l_pcNext = Import("Import ANDL", l_sGood);
    korvel_test::TakeShownDialogs();
    ASSERT_NE(nullptr, l_pcNext);
    EXPECT_EQ("Edge " + l_sName + "_p->" + l_sName + "_t 1\n", EdgesOf(l_pcNext->GetGraph()));
    EXPECT_EQ(l_sGood + ".pn", l_pcNext->GetFilename().utf8_string());
    Settle();
  }
  EXPECT_EQ(4u, Docs().size());
}

TEST_F(ImportCommand, MemoryRunningOutWhileANetIsReadIsARefusalThatLeavesNoDocument) {
  ASSERT_TRUE(m_pcApp->GetImportManager()->AddImportRoutine(new StubImport("Stub A", true, &m_vRead, true)));
  AddStub("Stub B", true);
  const std::string l_sFile = Write("big.stub", "");
  korvel_test::PushMultiChoiceAnswer({"Stub A", "Stub B"});
  korvel_test::PushFileAnswer(l_sFile);
  korvel_test::PushFileAnswer(l_sFile);
  EXPECT_FALSE(m_pcApp->GetImportManager()->DoImport());
  std::vector<std::string> l_vErrors;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    if (l_rShown.title == "Error while importing") l_vErrors.push_back(l_rShown.message);
  ASSERT_EQ(1u, l_vErrors.size());
  EXPECT_EQ("Stub A could not import the file " + l_sFile + ":\nThe file " + l_sFile +
                " is too large to be read here: the memory ran out while it was read.",
            l_vErrors[0]);
  // The half-made document went; the next routine's import goes on as ever.
  EXPECT_EQ((std::vector<std::string>{"Stub A " + l_sFile, "Stub B " + l_sFile}), m_vRead);
  ASSERT_EQ(1u, Docs().size());
  EXPECT_EQ(l_sFile + ".pn", Docs()[0]->GetFilename().utf8_string());
}
