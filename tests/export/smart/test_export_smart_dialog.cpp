// The SMART configurator as a user works it: its pages and what OK stores, the query lists
// with their editors, checks and files, the partition modes and buttons, and the partition
// files with the errors of their reader; and a screenshot of the partition page.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "../SmartNets.h"
#include "TestPaths.h"
#include "export/smart/KR_CTL_SMART.h"
#include "export/smart/KR_ExportConfiguration.h"
#include "export/smart/KR_ExportSMART.h"
#include "export/smart/KR_IL_SMART.h"
#include "export/smart/KR_DLG_SMART.h"
#include "kr_gui/formats/KR_ExportManager.h"

namespace {

using namespace smart_test;

// tm_year counts from 1900 and tm_mon from 0, and filling the struct by hand does not derive the
// weekday, so tm_wday has to be kept in step with the day. The partition file test compares the
// header's time with this value letter by letter.
std::tm FixedTime() {
  std::tm l_cTime{};
  l_cTime.tm_year = 125, l_cTime.tm_mon = 11, l_cTime.tm_mday = 16, l_cTime.tm_wday = 2;
  l_cTime.tm_hour = 0, l_cTime.tm_min = 47, l_cTime.tm_sec = 3;
  return l_cTime;
}

// The '\0' switches off wxJoin's escaping, so the lines come out unchanged between the bars: a, b
// gives "a|b". An empty list and a list of one empty line both give "".
std::string Join(const wxArrayString& p_asLines) { return wxJoin(p_asLines, wxT('|'), wxT('\0')).utf8_string(); }

// The wxFFile closes as it goes out of scope, so the text is on disk before the caller presses a
// load button. Mode "w" replaces what an earlier case wrote under the same name.
void WriteFile(const std::string& p_sPath, const std::string& p_sText) {
  wxFFile l_cFile(wxString::FromUTF8(p_sPath), wxT("w"));
  l_cFile.Write(wxString::FromUTF8(p_sText));
}

// Each test gets a new routine and temporary directory. The dialog edits the record that the
// routine holds, so a test opens the dialog, acts on its controls by id, and then compares the
// controls, the record and the message boxes shown.
class SmartDialog : public ::testing::Test {
 protected:
  // Dialogs recorded before this test are dropped, so that the first call of Messages reports this
  // test's boxes alone. The fixed clock makes the written time headers comparable.
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    m_cRoutine.SetClock(&FixedTime);
  }
  // wx windows are destroyed with Destroy, not delete. The pointer is null if a test failed before
  // it opened a dialog.
  void TearDown() override {
    if (m_pcDialog) m_pcDialog->Destroy();
    korvel_test::TakeShownDialogs();
  }
  // The routine prepared for the net as the export prepares it before the configurator (the
  // test's configurator cancels, so nothing is written), and the configurator shown without a
  // modal loop.
  KR_DLG_SMART* Open(SmartNet& p_rNet) {
    m_cRoutine.SetConfigurator([](KR_ExportConfiguration&, KR_ExportSMART&) { return false; });
    // The result is not checked, because a cancelled export is what is wanted here. The base name
    // of the path comes back in the partition file test, which expects the net name SPN_cancelled
    // in the header, so the two change together.
    m_cRoutine.Write(KR_ExportManager::Context(&p_rNet.doc), wxString::FromUTF8(m_cDir.file("cancelled.smart")));
    return Reopen();
  }
  // Replaces the dialog without running the export again, so the record keeps what an earlier OK
  // stored and a test can tell the record's values from those the new pages show. The record and
  // the routine are set before the pages are built, since the pages show the net's places.
  KR_DLG_SMART* Reopen() {
    if (m_pcDialog) m_pcDialog->Destroy();
    m_pcDialog = new KR_DLG_SMART(nullptr);
    m_pcDialog->SetConfiguration(Record());
    m_pcDialog->SetExportSMART(&m_cRoutine);
    m_pcDialog->CreateNotebookPages();
    m_pcDialog->Show();
    return m_pcDialog;
  }
  // This is the pointer Reopen gives to the dialog, so tests read here exactly what the dialog's
  // handlers stored, with no copy between them.
  KR_ExportConfiguration* Record() { return m_cRoutine.GetConfiguration(); }
  // ProcessWindowEvent runs the handler before it returns, so the effects can be checked on the
  // next line. It serves wxID_OK and wxID_CANCEL as well as the numbered buttons.
  void Press(int p_nId) {
    wxCommandEvent l_cPress(wxEVT_BUTTON, p_nId);
    l_cPress.SetEventObject(m_pcDialog->FindWindow(p_nId));
    m_pcDialog->ProcessWindowEvent(l_cPress);
  }
  // A click on a check box: it toggles, then tells the dialog.
  void Click(int p_nId) {
    auto* l_pcBox = dynamic_cast<wxCheckBox*>(m_pcDialog->FindWindow(p_nId));
    ASSERT_NE(nullptr, l_pcBox);
    // SetValue changes the box but sends no event, so the click event is built by hand below and
    // carries the new state in SetInt.
    l_pcBox->SetValue(!l_pcBox->GetValue());
    wxCommandEvent l_cClick(wxEVT_CHECKBOX, p_nId);
    l_cClick.SetEventObject(l_pcBox);
    l_cClick.SetInt(l_pcBox->GetValue());
    m_pcDialog->ProcessWindowEvent(l_cClick);
  }
  // Gives null if the id is no list box, and the callers use the result unchecked. The ids used
  // with it are 12207 for the partitions, 12221 for the steady state conditions and 12222 for the
  // transient ones.
  wxListBox* List(int p_nId) { return dynamic_cast<wxListBox*>(m_pcDialog->FindWindow(p_nId)); }
  // Selects the line (-1: none) of the list with that id as a click would.
  void Choose(int p_nId, int p_nLine) {
    wxListBox* l_pcList = List(p_nId);
    // SetSelection sends no wxEVT_LISTBOX, so the event follows by hand. With -1 the selection is
    // cleared and the dialog is still told, with -1 as the line.
    l_pcList->SetSelection(p_nLine);
    wxCommandEvent l_cSelect(wxEVT_LISTBOX, p_nId);
    l_cSelect.SetEventObject(l_pcList);
    l_cSelect.SetInt(p_nLine);
    m_pcDialog->ProcessWindowEvent(l_cSelect);
  }
  bool Checked(int p_nId) { return dynamic_cast<wxCheckBox*>(m_pcDialog->FindWindow(p_nId))->GetValue(); }
  std::string Lines(int p_nId) { return Join(List(p_nId)->GetStrings()); }
  // Reads the record, while Lines(12207) reads the list on the page; tests compare both to see
  // that they agree. A partition of a and b appears as "{a,b}", an empty one as "{...}".
  std::string Partitions() { return Join(Record()->GetPartitions_aswxArrayString()); }
  // The places that belong to no partition, in the record's order. The order matters to the tests,
  // since a place given back goes to the end.
  std::string Pool() { return Join(Record()->GetALLusableElementsforPartition_aswxArrayString()); }
  // "caption: message" of every message box shown since the last call.
  std::vector<std::string> Messages() {
    // Taking the dialogs empties the store. A box with a message but no caption is kept and gives
    // a text that begins with ": ", as in ": IL conform!".
    std::vector<std::string> l_vShown;
    // File dialogs show neither a title nor a message here.
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (!l_rShown.title.empty() || !l_rShown.message.empty()) l_vShown.push_back(l_rShown.title + ": " + l_rShown.message);
    return l_vShown;
  }

  korvel_test::TempDir m_cDir;
  KR_ExportSMART m_cRoutine;
  // A raw pointer, as wx deletes its windows itself. It is null until Open, Reopen or a test's own
  // configurator sets it, and TearDown destroys the last one.
  KR_DLG_SMART* m_pcDialog = nullptr;
};

// Places a, b, c and p1 in a place/transition net.
void Places(SmartNet& p_rNet) {
  // The order of creation is the order the free list is expected in, "a|b|c|p1", and tests select
  // places by that index: 1 is b.
  for (const char* l_pchName : {"a", "b", "c", "p1"}) p_rNet.Place(l_pchName);
}

// One option of the dialog: its key in the record, the label of its check box, compared letter for
// letter, and the value the record holds after an OK with nothing touched.
struct OptionCase {
  const char* m_pchElement;
  const char* m_pchLabel;
  const char* m_pchDefault;
};

// In the order OK stores them.
const OptionCase kOptions[] = {
    {"GarbageCollection", "#GarbageCollection", "LAZY"},
    {"ParameterWarnings", "#ParamaterWarnings", "NEVER"},
    {"StateStorage", "#StateStorage", "HASHING"},
    {"MarkovStorage", "#MarkovStorage", "SPARSE"},
    {"RealFormat", "#RealFormat", "FIXED"},
    {"Report", "#Report", "TRUE"},
    {"Verbose", "#Verbose", "TRUE"},
    {"init_option", "Initial Token (multiply/set) with n", "multiply"},
    {"num_states", "num_states(TRUE/FALSE)", "FALSE"},
    {"num_arcs", "num_arcs(TRUE/FALSE)", "FALSE"},
    {"IgnoreWeightClasses", "#IgnoreWeightClasses", "false"},
    {"InfinityString", "#InfinityString", "infinity"},
    {"BFSTrace", "#BFSTrace", "JOIN"},
    {"WriteDotOutput", "#WriteDotOutput", "NONE"},
    {"DotOutputFile", "#DotOutputFile", "out.dot"},
    {"DotPrecision", "#DotPrecision", "3"},
    {"DotTitle", "#DotTitle", ""},
    {"EmbedWithElim", "#EmbedWithElim", "3"},
    {"EUStrategy", "#EUStrategy", "SATURATION"},
    {"GarbageUnit", "#GarbageUnit", "KBYTES"},
    {"GarbageSize", "#GarbageSize", "100"},
    {"MatrixByRows", "#MatrixByRows", "false"},
    {"MaxConvergeIters", "#MaxConvergeIters", "10000"},
    {"MaxNumericalIters", "#MaxNumericalIters", "10000"},
    {"MaxPrintedItems", "#MaxPrintedItems", "1000"},
};

// Checks the pages as they open, builds them a second time and then presses OK, so the stored
// defaults come from the rebuilt controls.
TEST_F(SmartDialog, PagesShowTheNetAndOkUntouchedStoresEveryDefault) {
  SmartNet l_cNet(false);
  Places(l_cNet);
  Open(l_cNet);
  wxNotebook* l_pcBook = m_pcDialog->GetNotebook();
  std::vector<std::string> l_vTitles;
  for (size_t i = 0; i < l_pcBook->GetPageCount(); ++i) l_vTitles.push_back(l_pcBook->GetPageText(i).utf8_string());
  const std::vector<std::string> l_vExpected = {"net - info",
                                                "partition",
                                                "optimisation - options",
                                                "output of SMART file",
                                                "CTL",
                                                "stochhastische Analyse - Steady State",
                                                "stochastische Analyse - transiente Analyse"};
  EXPECT_EQ(l_vExpected, l_vTitles);
  // The partition page: its controls by id, label and state.
  const std::pair<int, const char*> l_aControls[] = {
      {12199, "none"},          {12200, "every place as Partition"}, {12201, "create auto Partition"},
      {12202, "userdefined Partition"}, {12203, "new Partition"},   {12204, "delete Partition"},
      {12205, "<<"},            {12206, ">>"},                       {12208, "Load Partition"},
      {12209, "Save Partition"}, {12210, "Load CTL File"},            {12211, "SAVE CTL File"},
      {12212, "CLEAR TextBox"}, {12213, "Check CTL "},
  };
  for (const auto& l_rControl : l_aControls) {
    wxWindow* l_pcControl = m_pcDialog->FindWindow(l_rControl.first);
    ASSERT_NE(nullptr, l_pcControl) << l_rControl.first;
    EXPECT_EQ(l_rControl.second, l_pcControl->GetLabel().utf8_string()) << l_rControl.first;
  }
  EXPECT_TRUE(Checked(12199));
  EXPECT_FALSE(Checked(12200) || Checked(12201) || Checked(12202));
  EXPECT_EQ(wxT("1"), m_pcDialog->GetPartitionDepth()->GetValue());
  EXPECT_EQ(wxT("3"), m_pcDialog->GetPartitionMinNumber()->GetValue());
  EXPECT_EQ("", Lines(12207));
  EXPECT_EQ("a|b|c|p1", Join(m_pcDialog->GetFreePlaces()->GetStrings()));
  EXPECT_EQ(wxT("none"), Record()->GetValue(wxT("partition")));
  for (const OptionCase& l_rCase : kOptions) {
    SCOPED_TRACE(l_rCase.m_pchElement);
    // An option is looked up by the same key as its record element. Its box starts unticked,
    // whatever its default value is.
    const KR_DLG_SMART::Option* l_pcOption = m_pcDialog->GetOption(wxString::FromUTF8(l_rCase.m_pchElement));
    ASSERT_NE(nullptr, l_pcOption);
    EXPECT_EQ(l_rCase.m_pchLabel, l_pcOption->m_pcCheckBox->GetLabel().utf8_string());
    EXPECT_FALSE(l_pcOption->m_pcCheckBox->GetValue());
  }
  // A second build replaces the pages.
  m_pcDialog->CreateNotebookPages();
  // Still seven: the second build must not add its pages behind the first ones.
  EXPECT_EQ(7u, m_pcDialog->GetNotebook()->GetPageCount());

  Press(wxID_OK);
  EXPECT_EQ(wxID_OK, m_pcDialog->GetReturnCode());
  // The dialog was shown without a modal loop, so besides the return code the test looks at
  // whether the window is hidden.
  EXPECT_FALSE(m_pcDialog->IsShown());
  for (const OptionCase& l_rCase : kOptions) {
    SCOPED_TRACE(l_rCase.m_pchElement);
    ConfigElement* l_pcElement = Record()->GetConfigurationElement(wxString::FromUTF8(l_rCase.m_pchElement));
    ASSERT_NE(nullptr, l_pcElement);
    // An unticked option is stored as disabled, yet with its default value, so the two fields are
    // checked apart.
    EXPECT_FALSE(l_pcElement->m_bEnabled);
    EXPECT_EQ(l_rCase.m_pchDefault, l_pcElement->m_sValue.utf8_string());
  }
  // Unlike the options, the query entries are enabled even when the user entered no query.
  for (const wxChar* l_pchQueries : {wxT("CTL_data"), wxT("SteadyState_data"), wxT("Transiente_data")}) {
    EXPECT_TRUE(Record()->IsEnabled(l_pchQueries));
    EXPECT_EQ(wxString(), Record()->GetValue(l_pchQueries));
  }
  EXPECT_EQ(wxT("1"), Record()->GetValue(wxT("partition_depth")));
  EXPECT_EQ(wxT("3"), Record()->GetValue(wxT("partition_min_number")));
  EXPECT_EQ(std::vector<std::string>{}, Messages());
}

TEST_F(SmartDialog, ASecondOpeningShowsTheDefaultsAndModeNone) {
  SmartNet l_cNet(false);
  Places(l_cNet);
  Open(l_cNet);
  const KR_DLG_SMART::Option* l_pcVerbose = m_pcDialog->GetOption(wxT("Verbose"));
  // Set without an event, which shows that OK reads the controls themselves and does not depend on
  // the clicks having been reported.
  l_pcVerbose->m_pcCheckBox->SetValue(true);
  l_pcVerbose->m_pcChoice->SetStringSelection(wxT("FALSE"));
  m_pcDialog->GetOption(wxT("DotTitle"))->m_pcTextCtrl->SetValue(wxT("net"));
  Click(12200);
  m_pcDialog->GetSteadyStateEditor()->SetValue(wxT("a > 0"));
  // No line is selected, so each Add appends one: the list ends with "a > 0" and "b > 0".
  Press(12215);
  m_pcDialog->GetSteadyStateEditor()->SetValue(wxT("b > 0"));
  Press(12215);
  m_pcDialog->GetTransientEditor()->SetValue(wxT("c == 1"));
  Press(12223);
  Press(wxID_OK);
  ASSERT_EQ(wxID_OK, m_pcDialog->GetReturnCode());
  EXPECT_TRUE(Record()->IsEnabled(wxT("Verbose")));
  EXPECT_EQ(wxT("FALSE"), Record()->GetValue(wxT("Verbose")));
  EXPECT_EQ(wxT("net"), Record()->GetValue(wxT("DotTitle")));
  EXPECT_EQ(wxT("place=partition"), Record()->GetValue(wxT("partition")));
  // Every stored line has a newline before it, including the first. In the next check the time was
  // left empty, so the line starts directly with " at ".
  EXPECT_EQ(wxT("\na > 0\nb > 0"), Record()->GetValue(wxT("SteadyState_data")));
  EXPECT_EQ(wxT("\n at c == 1"), Record()->GetValue(wxT("Transiente_data")));

  // The new dialog sets the partition mode in the record back to none at once, while the other
  // stored values stay until the next OK. That is why DotTitle is still "net" in the record at the
  // end although its editor is empty.
  Reopen();
  EXPECT_EQ(wxT("none"), Record()->GetValue(wxT("partition")));
  EXPECT_TRUE(Checked(12199));
  EXPECT_FALSE(m_pcDialog->GetOption(wxT("Verbose"))->m_pcCheckBox->GetValue());
  EXPECT_EQ(wxT("TRUE"), m_pcDialog->GetOption(wxT("Verbose"))->m_pcChoice->GetStringSelection());
  EXPECT_EQ(wxString(), m_pcDialog->GetOption(wxT("DotTitle"))->m_pcTextCtrl->GetValue());
  EXPECT_EQ("", Lines(12221));
  EXPECT_EQ("", Lines(12222));
  // Cancel stores nothing.
  m_pcDialog->GetOption(wxT("DotTitle"))->m_pcTextCtrl->SetValue(wxT("other"));
  Press(wxID_CANCEL);
  EXPECT_EQ(wxID_CANCEL, m_pcDialog->GetReturnCode());
  EXPECT_EQ(wxT("net"), Record()->GetValue(wxT("DotTitle")));
}

TEST_F(SmartDialog, AddReplacesTheSelectedLineAndTransientTimesAreWhole) {
  SmartNet l_cNet(false);
  Places(l_cNet);
  Open(l_cNet);
  wxTextCtrl* l_pcEditor = m_pcDialog->GetSteadyStateEditor();
  for (const wxChar* l_pchCondition : {wxT("a > 0"), wxT("b > 0")}) {
    l_pcEditor->SetValue(l_pchCondition);
    Press(12215);
  }
  Choose(12221, 0);
  EXPECT_EQ(wxT("a > 0"), l_pcEditor->GetValue());
  l_pcEditor->SetValue(wxT("c > 2"));
  Press(12215);
  EXPECT_EQ("c > 2|b > 0", Lines(12221));
  // An empty condition would write a broken measure: it is refused.
  l_pcEditor->SetValue(wxT("  "));
  Press(12215);
  EXPECT_EQ("c > 2|b > 0", Lines(12221));
  EXPECT_EQ(std::vector<std::string>{"Error: the condition is empty"}, Messages());
  Press(12216);
  EXPECT_EQ("b > 0", Lines(12221));

  // Pairs of typed time and the time kept. Blanks, sign and leading zeros go, so "-5" becomes "5"
  // and "007" becomes "7"; what is no whole number, such as "1.5", becomes empty.
  const std::pair<const wxChar*, const char*> l_aTimes[] = {
      {wxT(" 12 "), "12"}, {wxT("abc"), ""}, {wxT("-5"), "5"}, {wxT("007"), "7"}, {wxT("1.5"), ""}, {wxT("+3"), "3"},
  };
  for (const auto& l_rTime : l_aTimes) {
    SCOPED_TRACE(l_rTime.second);
    // Clears the transient list, so that each case finds exactly its own line there.
    Press(12225);
    m_pcDialog->GetTransientEditor()->SetValue(wxT("p1 > 0"));
    m_pcDialog->GetTransientTimeEditor()->SetValue(l_rTime.first);
    Press(12223);
    // The cleaned time is written back into the editor too, so the user sees what was taken.
    EXPECT_EQ(l_rTime.second, m_pcDialog->GetTransientTimeEditor()->GetValue().utf8_string());
    EXPECT_EQ(std::string(l_rTime.second) + " at p1 > 0", Lines(12222));
  }
  // The refused Add leaves the last case's line, "3 at p1 > 0", in the list; the click below
  // expects that time and condition.
  m_pcDialog->GetTransientEditor()->SetValue(wxEmptyString);
  Press(12223);
  EXPECT_EQ(std::vector<std::string>{"Error: the condition is empty"}, Messages());
  // A click on a line fills both editors; Add then overwrites it.
  m_pcDialog->GetTransientTimeEditor()->SetValue(wxEmptyString);
  Choose(12222, 0);
  EXPECT_EQ(wxT("3"), m_pcDialog->GetTransientTimeEditor()->GetValue());
  EXPECT_EQ(wxT("p1 > 0"), m_pcDialog->GetTransientEditor()->GetValue());
  m_pcDialog->GetTransientTimeEditor()->SetValue(wxT("4"));
  Press(12223);
  EXPECT_EQ("4 at p1 > 0", Lines(12222));
}

TEST_F(SmartDialog, ChecksReportTheLineAndKeepOkFromClosing) {
  SmartNet l_cNet(false);
  Places(l_cNet);
  Open(l_cNet);
  // Without a selected line a check only says so.
  Press(12218);
  Press(12226);
  EXPECT_EQ((std::vector<std::string>{"Information: no line is choose", "Information: no line is choose"}), Messages());
  // An empty CTL text is not checked.
  Press(12213);
  EXPECT_EQ(std::vector<std::string>{}, Messages());

  KR_IL_SMART* l_pcIL = m_cRoutine.GetIL();
  // The expected wording is taken from the checker itself, so the test fixes how the dialog frames
  // a message and not the checker's own text. The assertion after it makes sure that this
  // condition really is an error.
  const std::string l_sUnknown = l_pcIL->IL_Check(wxT("zz > 1")).utf8_string();
  ASSERT_NE("", l_sUnknown);
  // Appended straight to the list, past the Add button, so that wrong lines get in for the checks
  // to find.
  for (const wxChar* l_pchLine : {wxT("a > 0"), wxT("zz > 1"), wxT("qq > 2")}) List(12221)->Append(l_pchLine);
  Choose(12221, 0);
  Press(12218);
  Choose(12221, 1);
  Press(12218);
  EXPECT_EQ((std::vector<std::string>{": IL conform!", "Error: " + l_sUnknown}), Messages());
  Press(wxID_OK);
  EXPECT_NE(wxID_OK, m_pcDialog->GetReturnCode());
  EXPECT_TRUE(m_pcDialog->IsShown());
  // The third line is not looked at.
  EXPECT_EQ(std::vector<std::string>{"Error: SteadyState Analyse line:2\n" + l_sUnknown}, Messages());

  // Index 1 is deleted twice because "qq > 2" moves up after the first deletion; only the correct
  // "a > 0" stays.
  List(12221)->Delete(1);
  List(12221)->Delete(1);
  struct Case {
    const wxChar* m_pchLine;
    std::string m_sMessage;
  };
  // An unknown place, a blank condition and a missing separator. In the second line the text after
  // " at " is a single blank, hence the comparison with the checker's answer to " ".
  const Case l_aCases[] = {
      {wxT("2 at zz > 1"), "Error: Tansiente Analyse line:2\n" + l_sUnknown},
      {wxT("2 at  "), "Error: Tansiente Analyse line:2\n" + l_pcIL->IL_Check(wxT(" ")).utf8_string()},
      {wxT("no time"), "Error: Tansiente Analyse line:2\nthe line has no \" at \" between time and condition"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_sMessage);
    Press(12225);
    List(12222)->Append(wxT("1 at b > 0"));
    List(12222)->Append(l_rCase.m_pchLine);
    Press(wxID_OK);
    EXPECT_TRUE(m_pcDialog->IsShown());
    EXPECT_EQ(std::vector<std::string>{l_rCase.m_sMessage}, Messages());
  }
  // Both lists are correct from here on, so the CTL text alone keeps OK from closing.
  Press(12225);
  List(12222)->Append(wxT("1 at b > 0"));
  m_pcDialog->GetCTLText()->SetValue(wxT("EF zz > 0;"));
  const std::string l_sCTLError = m_cRoutine.GetCTL()->CTL_Check(wxT("EF zz > 0;")).utf8_string();
  Press(12213);
  // The check button and OK report the same error text, OK with the name of the analysis before
  // it.
  Press(wxID_OK);
  EXPECT_EQ((std::vector<std::string>{"Error: " + l_sCTLError, "Error: CTL Analyse error\n" + l_sCTLError}), Messages());
  // A query nested deeper than the parser's stack could take is refused in the box.
  m_pcDialog->GetCTLText()->SetValue(wxString(wxT('('), 20000) + wxT("EF a > 0") + wxString(wxT(')'), 20000) + wxT(";"));
  Press(12213);
  EXPECT_EQ(std::vector<std::string>{"Error: formula too deeply nested"}, Messages());
  // A ";" inside a comment ends no query.
  m_pcDialog->GetCTLText()->SetValue(wxT("EF a > 0; // a note; here\nEF b > 0;"));
  Press(12213);
  EXPECT_EQ(std::vector<std::string>{": CTL conform!"}, Messages());
  Press(wxID_OK);
  EXPECT_EQ(wxID_OK, m_pcDialog->GetReturnCode());
  // After several refused attempts the record holds the lists as they stood at the OK that
  // succeeded.
  EXPECT_EQ(wxT("\n1 at b > 0"), Record()->GetValue(wxT("Transiente_data")));
  EXPECT_EQ(wxT("\na > 0"), Record()->GetValue(wxT("SteadyState_data")));
}

TEST_F(SmartDialog, QueryFilesAreWrittenAndReadBack) {
  SmartNet l_cNet(false);
  Places(l_cNet);
  Open(l_cNet);
  // CTL: loading appends the file's text directly.
  const std::string l_sCTL = m_cDir.file("queries.ctl");
  WriteFile(l_sCTL, "AG a >= 0;\n");
  m_pcDialog->GetCTLText()->SetValue(wxT("EF b > 0;"));
  // The answer has to be queued before the press, since the file dialog opens inside the button's
  // handler. A press with no answer queued acts as a cancelled dialog.
  korvel_test::PushFileAnswer(l_sCTL);
  Press(12210);
  // The text is appended with nothing put between: the old query's ";" is followed at once by the
  // file's "AG".
  EXPECT_EQ(wxT("EF b > 0;AG a >= 0;\n"), m_pcDialog->GetCTLText()->GetValue());
  const std::string l_sSaved = m_cDir.file("saved.ctl");
  korvel_test::PushFileAnswer(l_sSaved);
  Press(12211);
  EXPECT_EQ("EF b > 0;AG a >= 0;\n", ReadFile(l_sSaved));
  // Cancel in the file dialog changes nothing.
  Press(12210);
  EXPECT_EQ(wxT("EF b > 0;AG a >= 0;\n"), m_pcDialog->GetCTLText()->GetValue());
  Press(12212);
  EXPECT_EQ(wxString(), m_pcDialog->GetCTLText()->GetValue());

  // IL: comments and blank lines before the condition are skipped.
  struct Case {
    const char* m_pchFile;
    const char* m_pchLines;
  };
  // Only the first condition of a file is loaded, with its outer blanks trimmed: "c > 9" in the
  // first case is left out. A file that holds just comments, or nothing, adds no line.
  const Case l_aCases[] = {
      {"// a note\n\n   \n  a > 0 & b < 2  \nc > 9\n", "a > 0 & b < 2"},
      {"// only\n//notes\n\n", ""},
      {"", ""},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchFile);
    // Empties the steady state list, so a line from the case before cannot pass for a loaded one.
    Press(12217);
    const std::string l_sPath = m_cDir.file("one.il");
    WriteFile(l_sPath, l_rCase.m_pchFile);
    korvel_test::PushFileAnswer(l_sPath);
    Press(12219);
    EXPECT_EQ(l_rCase.m_pchLines, Lines(12221));
  }
  // Saved from the transient list without its time, loaded back with time 1.
  m_pcDialog->GetTransientEditor()->SetValue(wxT("c >= 2"));
  m_pcDialog->GetTransientTimeEditor()->SetValue(wxT("8"));
  Press(12223);
  Press(12228);  // nothing selected: nothing asked
  Choose(12222, 0);
  const std::string l_sIL = m_cDir.file("cond.il");
  korvel_test::PushFileAnswer(l_sIL);
  Press(12228);
  EXPECT_EQ("c >= 2", ReadFile(l_sIL));
  // The saved line is deselected first, and the loaded condition is then expected as a second line
  // beside it.
  Choose(12222, -1);
  korvel_test::PushFileAnswer(l_sIL);
  Press(12227);
  EXPECT_EQ("8 at c >= 2|1 at c >= 2", Lines(12222));
  EXPECT_EQ(std::vector<std::string>{}, Messages());
}

TEST_F(SmartDialog, ModeBoxesAreOneChoiceAndTheButtonsMovePlaces) {
  SmartNet l_cNet(false);
  Places(l_cNet);
  Open(l_cNet);
  // Box and mode share an index in the two arrays: 12200 at index 1 belongs to "place=partition".
  const int l_aBoxes[] = {12199, 12200, 12201, 12202};
  const char* const l_aModes[] = {"none", "place=partition", "autopartition", "userdefinedpartition"};
  // Index 2 is left out because the automatic box shows another box as ticked; it has its own
  // test. None comes last so that it is reached by a real change.
  for (int l_nBox : {1, 3, 0}) {
    SCOPED_TRACE(l_aModes[l_nBox]);
    Click(l_aBoxes[l_nBox]);
    // A second click on the chosen box leaves it chosen.
    Click(l_aBoxes[l_nBox]);
    // Click has already unticked the box on the second round, so the dialog must tick it again and
    // leave the other boxes clear.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(i == l_nBox, Checked(l_aBoxes[i])) << i;
    EXPECT_EQ(l_aModes[l_nBox], Record()->GetValue(wxT("partition")).utf8_string());
  }
  // "<<" with no partition makes one and selects it.
  EXPECT_EQ("", Partitions());
  m_pcDialog->GetFreePlaces()->SetSelection(1);
  Press(12205);
  EXPECT_EQ("{b}", Partitions());
  EXPECT_EQ(0, List(12207)->GetSelection());
  EXPECT_EQ("b", Join(m_pcDialog->GetPartitionPlaces()->GetStrings()));
  EXPECT_EQ("a|c|p1", Pool());
  // After a move the first free place is selected, so the button can be pressed repeatedly: the
  // next press takes a without a new choice.
  EXPECT_EQ(0, m_pcDialog->GetFreePlaces()->GetSelection());
  Press(12205);
  EXPECT_EQ("{b,a}", Partitions());
  Press(12203);
  EXPECT_EQ("{b,a}|{...}", Partitions());
  EXPECT_EQ(1, List(12207)->GetSelection());
  // The new, empty partition is the selected one, so c goes there and not into "{b,a}".
  Press(12205);
  EXPECT_EQ("{b,a}|{c}", Partitions());
  // ">>" takes the selected place back to the end of the pool.
  Choose(12207, 0);
  EXPECT_EQ("b|a", Join(m_pcDialog->GetPartitionPlaces()->GetStrings()));
  // The list shows the places in the order they were added, so index 0 is b and not a.
  m_pcDialog->GetPartitionPlaces()->SetSelection(0);
  Press(12206);
  EXPECT_EQ("{a}|{c}", Partitions());
  EXPECT_EQ("p1|b", Pool());
  // Deleting returns the places to the end of the pool; choosing the line again shows its places.
  Choose(12207, 1);
  Press(12204);
  EXPECT_EQ("{a}", Partitions());
  EXPECT_EQ("p1|b|c", Pool());
  // A deletion leaves no partition selected, so the line must be chosen again before its places
  // are shown.
  EXPECT_EQ(wxNOT_FOUND, List(12207)->GetSelection());
  Choose(12207, 0);
  EXPECT_EQ("a", Join(m_pcDialog->GetPartitionPlaces()->GetStrings()));
  // Buttons with nothing to work on do nothing.
  Choose(12207, -1);
  Press(12204);
  Press(12206);
  EXPECT_EQ("{a}", Partitions());
  EXPECT_EQ(std::vector<std::string>{}, Messages());
}

TEST_F(SmartDialog, TheAutoBoxFillsTheListsShowsUserDefinedAndStaysAutomatic) {
  SmartNet l_cNet(false);
  for (const char* l_pchName : {"a", "b"}) l_cNet.Place(l_pchName);
  // The last argument puts c, d and e on another net level than a and b, which gives the automatic
  // partition two groups to find.
  for (const char* l_pchName : {"c", "d", "e"}) l_cNet.Place(l_pchName, "0", 2);
  l_cNet.Subnet(1, 2);
  // The configurator is the user: the automatic partition, then a hand edit, then OK.
  m_cRoutine.SetConfigurator([this](KR_ExportConfiguration& p_rRecord, KR_ExportSMART& p_rExport) {
    // This runs inside Write, on the record that the export is about to use, and the value
    // returned at the end decides whether the file is written.
    m_pcDialog = new KR_DLG_SMART(nullptr);
    m_pcDialog->SetConfiguration(&p_rRecord);
    m_pcDialog->SetExportSMART(&p_rExport);
    m_pcDialog->CreateNotebookPages();
    m_pcDialog->Show();
    // Set before the click, since the click builds the partitions at once from it. The default of
    // 3 is more than the two places of the group {a,b}.
    m_pcDialog->GetPartitionMinNumber()->SetValue(wxT("2"));
    Click(12201);
    // The boxes show the user defined mode so that the result can be looked at and edited, but the
    // record keeps "autopartition".
    EXPECT_FALSE(Checked(12201));
    EXPECT_TRUE(Checked(12202));
    EXPECT_EQ(wxT("autopartition"), p_rRecord.GetValue(wxT("partition")));
    EXPECT_EQ("{c,d,e}|{a,b}", Lines(12207));
    EXPECT_EQ("", Join(m_pcDialog->GetFreePlaces()->GetStrings()));
    Choose(12207, 1);
    // Index 0 of {a,b} is a, so the list afterwards shows {b}.
    m_pcDialog->GetPartitionPlaces()->SetSelection(0);
    Press(12206);
    EXPECT_EQ("{c,d,e}|{b}", Lines(12207));
    Press(wxID_OK);
    return m_pcDialog->GetReturnCode() == wxID_OK;
  });
  const std::string l_sPath = m_cDir.file("auto.smart");
  ASSERT_TRUE(m_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_sPath))) << m_cRoutine.GetLastError().utf8_string();
  const std::string l_sFile = ReadFile(l_sPath);
  // The file has a:b although the list showed {b}: in automatic mode the hand edit does not reach
  // the written statement.
  EXPECT_NE(std::string::npos, l_sFile.find("  partition(   c:d:e ,a:b);\n")) << l_sFile;
  EXPECT_EQ(Strings{}, Inconsistencies(l_sFile));
}

TEST_F(SmartDialog, PartitionFilesAreSavedAndLoadedBack) {
  SmartNet l_cNet(false);
  Places(l_cNet);
  Open(l_cNet);
  // Sets the record to exactly the given partitions. They are numbered from 1 and move up after a
  // deletion, so deleting number 1 until none is left clears them. The record is changed behind
  // the dialog's back, hence the refresh of the lists.
  auto l_fBuild = [this](const std::vector<std::vector<const wxChar*>>& p_vPartitions) {
    while (Record()->GetPartition_count() > 0) Record()->deletePartition(1);
    AddPartitions(*Record(), p_vPartitions);
    m_pcDialog->UpdateListboxes();
  };
  struct Case {
    std::vector<std::vector<const wxChar*>> m_vPartitions;
    const char* m_pchLine;
    const char* m_pchShown;
  };
  // An empty partition is written as a blank between commas and must come back as "{...}"; without
  // any partition the statement still has its brackets.
  const Case l_aCases[] = {
      {{{wxT("a"), wxT("b")}, {}, {wxT("c")}}, "partition(a:b, , c)\n", "{a,b}|{...}|{c}"},
      {{{wxT("a"), wxT("b")}, {wxT("c")}}, "partition(a:b, c)\n", "{a,b}|{c}"},
      {{}, "partition()\n", ""},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchLine);
    l_fBuild(l_rCase.m_vPartitions);
    const std::string l_sPath = m_cDir.file("places.partition");
    korvel_test::PushFileAnswer(l_sPath);
    Press(12209);
    EXPECT_EQ(std::string("// netname SPN_cancelled\n// export time Tue Dec 16 00:47:03 2025\n") + l_rCase.m_pchLine,
              ReadFile(l_sPath));
    // Puts a different partition in place before loading, so the check passes only if the file's
    // content really replaces it.
    l_fBuild({{wxT("p1")}});
    korvel_test::PushFileAnswer(l_sPath);
    Press(12208);
    EXPECT_EQ(l_rCase.m_pchShown, Lines(12207));
    EXPECT_EQ(std::vector<std::string>{}, Messages());
  }
  // The statement of a SMART file written with user partitions reads back as they were.
  m_cRoutine.SetConfigurator([](KR_ExportConfiguration& p_rRecord, KR_ExportSMART&) {
    // With this mode the export takes the partitions as given, so the order c before a has to
    // survive both the writing and the reading.
    p_rRecord.SetConfigurationElement(wxT("partition"), true, wxT("userdefinedpartition"));
    AddPartitions(p_rRecord, {{wxT("c"), wxT("a")}, {wxT("p1")}});
    return true;
  });
  const std::string l_sSmart = m_cDir.file("model.smart");
  ASSERT_TRUE(m_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_sSmart)));
  ASSERT_NE(std::string::npos, ReadFile(l_sSmart).find("  partition(   c:a ,p1);\n"));
  Reopen();
  korvel_test::PushFileAnswer(l_sSmart);
  // The file is a whole SMART model, so the reader must find the indented statement among the
  // other lines.
  Press(12208);
  EXPECT_EQ("{c,a}|{p1}", Lines(12207));
  EXPECT_EQ("b", Pool());
  // The mode is not the file's business.
  EXPECT_EQ(wxT("none"), Record()->GetValue(wxT("partition")));
  EXPECT_EQ(std::vector<std::string>{}, Messages());
}

// A text for the reader, the messages it must show in order, and the partitions that are left
// afterwards, including those read before an error.
struct ReadCase {
  const char* m_pchText;
  std::vector<std::string> m_vMessages;
  const char* m_pchPartitions;
};

TEST_F(SmartDialog, ThePartitionReaderNamesLineAndPositionAndKeepsWhatItRead) {
  SmartNet l_cNet(false);
  Places(l_cNet);
  Open(l_cNet);
  // Lines count from 1 and positions from 0: in "Partition(a)" the 9 is the index of the bracket.
  // An error keeps what was read, as {a,b} before the missing bracket shows. A place can be used
  // once, so the second a in "a:x, y:b:a" is reported just like the unknown x and y.
  const ReadCase l_aCases[] = {
      {"partition( a : b ,c )\n", {}, "{a,b}|{c}"},
      {"\n", {"Error: Error in structure no correct Partition found, at line 1 at position 0"}, ""},
      {"Partition(a)\n", {"Error: Error in structure, at line 1 at position 9"}, ""},
      {"partition(a:b\n", {"Error: Error in structure no correct Partition found, at line 2 at position 0"}, "{a,b}"},
      {"partition:a)\n", {"Error: Error in structure,after 'Partition must come'(' at line 1 at position 10"}, ""},
      {"partition a)\n", {"Error: Error in structure, at line 1 at position 11"}, ""},
      {"partition(:a)\n", {"Error: Error in structure, at line 1 at position 11"}, ""},
      {"partition(a, ,c)\n", {}, "{a}|{...}|{c}"},
      {"partition(a,,c)\n", {}, "{a}|{...}|{c}"},
      {"partition(a:x, y:b:a, c)\n",
       {"Information: Place:x not in this Graph!", "Information: Place:y not in this Graph!",
        "Information: Place:a not in this Graph!"},
       "{a}|{b}|{c}"},
      {"partition(a\n:b\n,c)\n", {}, "{a,b}|{c}"},
      {"partition(a b)\n", {"Information: Place:a b not in this Graph!"}, "{...}"},
      {"partition(a)c d e\n", {}, "{a}"},
      {"partition(a) (b\n", {}, "{a}"},
      {"partition(a;b)\n", {"Information: Place:a;b not in this Graph!"}, "{...}"},
  };
  for (const ReadCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    // An empty partition is added before every case; as no expected result has it in front, the
    // reader is shown to discard the old partitions first.
    Record()->newPartition();
    const wxString l_sText = wxString::FromUTF8(l_rCase.m_pchText);
    m_pcDialog->Load_Partition_fromDATA(l_sText, long(l_sText.length()));
    EXPECT_EQ(l_rCase.m_vMessages, Messages());
    EXPECT_EQ(l_rCase.m_pchPartitions, Partitions());
    EXPECT_EQ(l_rCase.m_pchPartitions, Lines(12207));
  }
  // An empty text says so, then finds no statement.
  m_pcDialog->Load_Partition_fromDATA(wxString(), 0);
  EXPECT_EQ((std::vector<std::string>{"Error: Error: file empty",
                                      "Error: Error in structure no correct Partition found, at line 1 at position 0"}),
            Messages());
  // Through the button: a file whose statement begins with a capital P is not found.
  const std::string l_sPath = m_cDir.file("capital.partition");
  WriteFile(l_sPath, "// netname x\nPartition(a:b)\n");
  korvel_test::PushFileAnswer(l_sPath);
  Press(12208);
  EXPECT_EQ(std::vector<std::string>{"Error: Error in structure no correct Partition found, at line 1 at position 0"},
            Messages());
  // The failed load has still removed the earlier partitions, and all four places are free again.
  EXPECT_EQ("", Partitions());
  EXPECT_EQ(4u, m_pcDialog->GetFreePlaces()->GetCount());
}

TEST_F(SmartDialog, ScreenshotOfThePartitionPage) {
  SmartNet l_cNet(false);
  Places(l_cNet);
  Open(l_cNet);
  // Moves a into a new partition, so that both place lists have something to draw: a on one side,
  // b, c and p1 on the other.
  m_pcDialog->GetFreePlaces()->SetSelection(0);
  Press(12205);
  // Page 1 is the partition page. It must be in front before the grab, or its controls would not
  // be on the screen.
  m_pcDialog->GetNotebook()->SetSelection(1);
  const std::string l_sPng = m_cDir.file("smart-partition-page.png");
  const std::vector<std::string> l_vWrong = gui_test::GrabAndProbe(m_pcDialog, l_sPng, [&]() {
    const wxRect l_cNone = gui_test::RectIn(m_pcDialog, m_pcDialog->FindWindow(12199));
    const wxRect l_cInPartition = gui_test::RectIn(m_pcDialog, m_pcDialog->GetPartitionPlaces());
    const wxRect l_cFree = gui_test::RectIn(m_pcDialog, m_pcDialog->GetFreePlaces());
    const wxRect l_cLoad = gui_test::RectIn(m_pcDialog, m_pcDialog->FindWindow(12208));
    // Each probe names an area and says whether something must be drawn there. The last one is a
    // strip near the lower edge of the free list, which three short names do not reach, so it must
    // be blank.
    return std::vector<gui_test::ScreenProbe>{
        {"the none box and its label", l_cNone, true},
        {"the place of the partition", wxRect(l_cInPartition.x + 2, l_cInPartition.y + 2, 30, 18), true},
        {"the free places", wxRect(l_cFree.x + 2, l_cFree.y + 2, l_cFree.width - 4, 40), true},
        {"Load Partition", l_cLoad.Deflate(4, 4), true},
        {"below the free places", wxRect(l_cFree.x + 2, l_cFree.y + l_cFree.height - 30, l_cFree.width - 4, 20), false},
    };
  });
  EXPECT_EQ(std::vector<std::string>{}, l_vWrong);
  // With the variable set, a copy is left outside the test's temporary directory for someone to
  // look at.
  if (getenv("KORVEL_KEEP_SCREENSHOTS")) wxCopyFile(wxString::FromUTF8(l_sPng), wxT("/tmp/smart-partition-page.png"));
}

}  // namespace
