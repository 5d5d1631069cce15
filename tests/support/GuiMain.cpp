// Test main for binaries that use the whole toolkit: pens, fonts, bitmaps and windows work
// because a real application object runs (under Xvfb when there is no display).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/checklst.h>
#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/timer.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/socket.h>
#include <wx/cmndata.h>
#include <wx/colour.h>
#include <wx/filename.h>
#include <wx/printdlg.h>
#include <wx/gtk/print.h>

#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>

#include "DialogAnswers.h"
#include "RealInput.h"
#include "TestPaths.h"
#include "WindowsSettled.h"

namespace korvel_test {
namespace {

std::deque<int>& Answers() {
  static std::deque<int> s_answers;
  return s_answers;
}
std::deque<std::string>& Choices() {
  static std::deque<std::string> s_choices;
  return s_choices;
}
std::deque<std::vector<std::string>>& MultiChoices() {
  static std::deque<std::vector<std::string>> s_choices;
  return s_choices;
}
std::deque<std::function<void(wxDialog*)>>& Actions() {
  static std::deque<std::function<void(wxDialog*)>> s_actions;
  return s_actions;
}
std::deque<std::function<void(wxDialog*)>>& ListActions() {
  static std::deque<std::function<void(wxDialog*)>> s_actions;
  return s_actions;
}
std::deque<std::string>& Files() {
  static std::deque<std::string> s_files;
  return s_files;
}
std::deque<std::function<void(wxFileDialog*)>>& FileActions() {
  static std::deque<std::function<void(wxFileDialog*)>> s_actions;
  return s_actions;
}
std::deque<int>& PrintAnswers() {
  static std::deque<int> s_answers;
  return s_answers;
}
std::vector<ShownDialog>& Shown() {
  static std::vector<ShownDialog> s_shown;
  return s_shown;
}
int g_nDefaultAnswer = wxID_CANCEL;
std::function<void(const ShownDialog&)>& Watcher() {
  static std::function<void(const ShownDialog&)> s_fWatch;
  return s_fWatch;
}

// The ways the program's dialogs offer entries to choose: each tells whether the dialog offers
// them, finds an entry's index by its text and selects an index.
struct Chooser {
  std::function<bool(wxDialog*)> offers;
  std::function<int(wxDialog*, const wxString&)> find;
  std::function<void(wxDialog*, int)> select;
};

template <class CONTROL>
CONTROL* ChildOf(wxDialog* p_pcDialog) {
  for (wxWindow* l_pcChild : p_pcDialog->GetChildren())
    if (auto* l_pcControl = dynamic_cast<CONTROL*>(l_pcChild)) return l_pcControl;
  return nullptr;
}

const Chooser kChoosers[] = {
    // The toolkit's single-choice dialog: a list box; the dialog keeps the selection.
    {[](wxDialog* p_pcDialog) { return dynamic_cast<wxSingleChoiceDialog*>(p_pcDialog) != nullptr; },
     [](wxDialog* p_pcDialog, const wxString& p_sItem) {
       wxListBox* l_pcList = ChildOf<wxListBox>(p_pcDialog);
       return l_pcList ? l_pcList->FindString(p_sItem, true) : wxNOT_FOUND;
     },
     [](wxDialog* p_pcDialog, int p_nIndex) {
       static_cast<wxSingleChoiceDialog*>(p_pcDialog)->SetSelection(p_nIndex);
     }},
    // The program's own choice dialogs: a radio box.
    {[](wxDialog* p_pcDialog) { return ChildOf<wxRadioBox>(p_pcDialog) != nullptr; },
     [](wxDialog* p_pcDialog, const wxString& p_sItem) {
       return ChildOf<wxRadioBox>(p_pcDialog)->FindString(p_sItem, true);
     },
     [](wxDialog* p_pcDialog, int p_nIndex) { ChildOf<wxRadioBox>(p_pcDialog)->SetSelection(p_nIndex); }},
};

class TestModalHook : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* p_pcDialog) override {
    ShownDialog l_shown;
    l_shown.title = p_pcDialog->GetTitle().utf8_string();
    if (auto* l_msg = dynamic_cast<wxMessageDialogBase*>(p_pcDialog))
      l_shown.message = l_msg->GetMessage().utf8_string();
    if (Watcher() && p_pcDialog != s_pcChoosing) Watcher()(l_shown);
    // The native file dialog's ShowModal runs the dialog's own, which asks the hook again.
    if (p_pcDialog == s_pcChoosing) return wxID_NONE;
    auto* l_pcFiles = dynamic_cast<wxFileDialog*>(p_pcDialog);
    // The native file dialog shows its message as its title.
    if (l_pcFiles) l_shown.title = l_pcFiles->GetMessage().utf8_string();
    if (dynamic_cast<wxPrintDialogBase*>(p_pcDialog) && !PrintAnswers().empty()) {
      Shown().push_back(l_shown);
      return AnswerPrintDialog();
    }
    if (l_pcFiles && !FileActions().empty()) {
      Shown().push_back(l_shown);
      std::function<void(wxFileDialog*)> l_fAction = FileActions().front();
      FileActions().pop_front();
      s_pcChoosing = l_pcFiles;
      l_pcFiles->CallAfter([l_pcFiles, l_fAction]() {
        if (l_pcFiles == s_pcChoosing) l_fAction(l_pcFiles);
      });
      return wxID_NONE;
    }
    if (l_pcFiles && !Files().empty()) {
      Shown().push_back(l_shown);
      return ChooseFile(l_pcFiles);
    }
    if (dynamic_cast<wxAnyChoiceDialog*>(p_pcDialog) && !ListActions().empty()) {
      Shown().push_back(l_shown);
      std::function<void(wxDialog*)> l_fAction = ListActions().front();
      ListActions().pop_front();
      p_pcDialog->CallAfter([p_pcDialog, l_fAction]() { l_fAction(p_pcDialog); });
      return wxID_NONE;
    }
    if (auto* l_pcMulti = dynamic_cast<wxMultiChoiceDialog*>(p_pcDialog))
      if (!MultiChoices().empty()) {
        Shown().push_back(l_shown);
        return ChooseSeveral(l_pcMulti, wxID_OK);
      }
    if (!Actions().empty() && !dynamic_cast<wxMultiChoiceDialog*>(p_pcDialog) && !l_pcFiles &&
        !dynamic_cast<wxPrintDialogBase*>(p_pcDialog)) {
      Shown().push_back(l_shown);
      std::function<void(wxDialog*)> l_fAction = Actions().front();
      Actions().pop_front();
      p_pcDialog->CallAfter([p_pcDialog, l_fAction]() {
        l_fAction(p_pcDialog);
        // A failed export keeps its dialog ("Export Properties") open for the user to change a
        // choice; an action that pressed OK and is done stands for the user who then cancels.
        if (p_pcDialog->GetTitle() == wxT("Export Properties") && p_pcDialog->IsModal())
          p_pcDialog->EndModal(wxID_CANCEL);
        // An assertion that failed inside the action left it before it closed the dialog: the
        // dialog goes, so that the test fails with what failed rather than waiting for its time
        // limit.
        if (::testing::Test::HasFatalFailure() && p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
      });
      return wxID_NONE;
    }
    if (!Choices().empty())
      for (const Chooser& l_rChooser : kChoosers)
        if (l_rChooser.offers(p_pcDialog))
          return ChooseAndClose(p_pcDialog, l_rChooser, AnswerDialog(l_shown));
    return AnswerDialog(l_shown);
  }
  void Exit(wxDialog* p_pcDialog) override {
    if (p_pcDialog != s_pcChoosing) return;
    s_pcChoosing = nullptr;
    // The chooser's timer ends with its dialog, whichever way the dialog was closed.
    delete s_pcChooserTimer;
    s_pcChooserTimer = nullptr;
  }

 private:
  static wxDialog* s_pcChoosing;
  static wxTimer* s_pcChooserTimer;
  // A choice dialog hands out what its OK handler stored, so a queued choice lets the dialog run
  // for real: the entry is selected and the answer's button pressed once its modal loop runs.
  // The native file dialog reports a path only once its chooser has selected it, which happens
  // after the folder was read: the path is set when its modal loop runs, and the dialog is
  // accepted as soon as it hands the path back (cancelled, and the test failed, after 30 s).
  // The first filter of the dialog's wildcard that shows the file, as the user picks "All files"
  // for a file of another ending; the dialog's own when none does.
  static int FilterShowing(wxFileDialog* p_pcDialog, const wxString& p_sPath) {
    const wxArrayString l_asParts = wxSplit(p_pcDialog->GetWildcard(), wxT('|'), wxT('\0'));
    const wxString l_sName = wxFileName(p_sPath).GetFullName();
    for (size_t l_n = 1; l_n < l_asParts.size(); l_n += 2)
      for (const wxString& l_sPattern : wxSplit(l_asParts[l_n], wxT(';'), wxT('\0')))
        if (wxMatchWild(l_sPattern, l_sName, false)) return int(l_n / 2);
    return p_pcDialog->GetFilterIndex();
  }
  static int ChooseFile(wxFileDialog* p_pcDialog) {
    const wxString l_sPath = wxString::FromUTF8(Files().front());
    Files().pop_front();
    s_pcChoosing = p_pcDialog;
    p_pcDialog->CallAfter([p_pcDialog, l_sPath]() {
      if (p_pcDialog != s_pcChoosing) return;
      p_pcDialog->SetFilterIndex(FilterShowing(p_pcDialog, l_sPath));
      p_pcDialog->SetPath(l_sPath);
      delete s_pcChooserTimer;
      auto* l_pcTimer = s_pcChooserTimer = new wxTimer;
      auto l_nStart = wxGetLocalTimeMillis();
      auto l_pnTries = std::make_shared<long>(0);
      l_pcTimer->Bind(wxEVT_TIMER, [p_pcDialog, l_sPath, l_pcTimer, l_nStart, l_pnTries](wxTimerEvent&) {
        const bool l_bTaken = p_pcDialog->GetPath() == l_sPath;
        if (!l_bTaken && wxGetLocalTimeMillis() - l_nStart < 30000) {
          // The chooser may read its folder again after the path was set and lose the
          // selection: set it again once a second until it is taken.
          if (++*l_pnTries % 50 == 0) p_pcDialog->SetPath(l_sPath);
          return;
        }
        l_pcTimer->Stop();
        if (l_bTaken) {
          gtk_dialog_response(GTK_DIALOG(p_pcDialog->m_widget), GTK_RESPONSE_ACCEPT);
        } else {
          ADD_FAILURE() << "the file dialog did not take the path " << l_sPath.utf8_string();
          p_pcDialog->EndModal(wxID_CANCEL);
        }
      });
      l_pcTimer->Start(20);
    });
    return wxID_NONE;
  }
  // The system's print dialog is a window of its own inside the toolkit's print dialog; it lists
  // its printers after it opened. Once one is selected, the dialog gets the queued button
  // (cancelled, and the test failed, after 10 s).
  static GtkWidget* SystemPrintDialog() {
    GList* l_plWindows = gtk_window_list_toplevels();
    GtkWidget* l_pcFound = nullptr;
    for (GList* l_pl = l_plWindows; l_pl && !l_pcFound; l_pl = l_pl->next)
      if (g_strcmp0(G_OBJECT_TYPE_NAME(l_pl->data), "GtkPrintUnixDialog") == 0 &&
          gtk_widget_get_visible(GTK_WIDGET(l_pl->data)))
        l_pcFound = GTK_WIDGET(l_pl->data);
    g_list_free(l_plWindows);
    return l_pcFound;
  }
  static int AnswerPrintDialog() {
    const int l_nAnswer = PrintAnswers().front();
    PrintAnswers().pop_front();
    auto* l_pcTimer = new wxTimer;
    const auto l_nStart = wxGetLocalTimeMillis();
    l_pcTimer->Bind(wxEVT_TIMER, [l_pcTimer, l_nStart, l_nAnswer](wxTimerEvent&) {
      GtkWidget* l_pcDialog = SystemPrintDialog();
      GObject* l_pcPrinter = nullptr;
      if (l_pcDialog) g_object_get(l_pcDialog, "selected-printer", &l_pcPrinter, NULL);
      const bool l_bReady = l_pcPrinter != nullptr;
      if (l_pcPrinter) g_object_unref(l_pcPrinter);
      const bool l_bLate = wxGetLocalTimeMillis() - l_nStart >= 10000;
      if (!l_bReady && !l_bLate) return;
      l_pcTimer->Stop();
      if (!l_bReady) ADD_FAILURE() << "the print dialog did not show a printer";
      if (l_pcDialog)
        gtk_dialog_response(GTK_DIALOG(l_pcDialog), l_bReady && l_nAnswer == wxID_OK
                                                        ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
      wxTheApp->CallAfter([l_pcTimer]() { delete l_pcTimer; });
    });
    l_pcTimer->Start(20);
    return wxID_NONE;
  }
  // The multiple-choice dialog runs for real too: the entries are selected and the answer's
  // button pressed once its modal loop runs.
  static int ChooseSeveral(wxMultiChoiceDialog* p_pcDialog, int p_nAnswer) {
    const std::vector<std::string> l_vItems = MultiChoices().front();
    MultiChoices().pop_front();
    wxArrayInt l_anIndices;
    wxCheckListBox* l_pcList = ChildOf<wxCheckListBox>(p_pcDialog);
    for (const std::string& l_sItem : l_vItems) {
      const int l_nIndex = l_pcList ? l_pcList->FindString(wxString::FromUTF8(l_sItem), true) : wxNOT_FOUND;
      if (l_nIndex == wxNOT_FOUND) {
        ADD_FAILURE() << "the multiple-choice dialog offers no entry \"" << l_sItem << "\"";
        return wxID_CANCEL;
      }
      l_anIndices.Add(l_nIndex);
    }
    p_pcDialog->CallAfter([p_pcDialog, l_anIndices, p_nAnswer]() {
      p_pcDialog->SetSelections(l_anIndices);
      wxCommandEvent l_cPress(wxEVT_BUTTON, p_nAnswer);
      l_cPress.SetEventObject(p_pcDialog);
      p_pcDialog->ProcessWindowEvent(l_cPress);
    });
    return wxID_NONE;
  }
  static int ChooseAndClose(wxDialog* p_pcDialog, const Chooser& p_rChooser, int p_nAnswer) {
    const wxString l_sItem = wxString::FromUTF8(Choices().front());
    Choices().pop_front();
    const int l_nIndex = p_rChooser.find(p_pcDialog, l_sItem);
    if (l_nIndex == wxNOT_FOUND) {
      ADD_FAILURE() << "the choice dialog offers no entry \"" << l_sItem.utf8_string() << "\"";
      return wxID_CANCEL;
    }
    p_pcDialog->CallAfter([p_pcDialog, &p_rChooser, l_nIndex, p_nAnswer]() {
      p_rChooser.select(p_pcDialog, l_nIndex);
      wxCommandEvent l_cPress(wxEVT_BUTTON, p_nAnswer);
      l_cPress.SetEventObject(p_pcDialog);
      p_pcDialog->ProcessWindowEvent(l_cPress);
    });
    return wxID_NONE;
  }
};

wxDialog* TestModalHook::s_pcChoosing = nullptr;
wxTimer* TestModalHook::s_pcChooserTimer = nullptr;

class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

void PushDialogAnswer(int p_nAnswer) { Answers().push_back(p_nAnswer); }
void PushChoiceAnswer(const std::string& p_item) { Choices().push_back(p_item); }
void PushListAction(const std::function<void(wxDialog*)>& p_fAction) { ListActions().push_back(p_fAction); }
void PushMultiChoiceAnswer(const std::vector<std::string>& p_vItems) {
  MultiChoices().push_back(p_vItems);
}
void PushDialogAction(const std::function<void(wxDialog*)>& p_fAction) { Actions().push_back(p_fAction); }
void PushFileAnswer(const std::string& p_sPath) { Files().push_back(p_sPath); }
void PushFileAction(const std::function<void(wxFileDialog*)>& p_fAction) { FileActions().push_back(p_fAction); }
void PushPrintAnswer(int p_nAnswer) { PrintAnswers().push_back(p_nAnswer); }
bool PrintAnswersPending() { return !PrintAnswers().empty(); }
void PrintToPdfFile(wxPrintData& p_rData, const std::string& p_sPath) {
  p_rData.SetPrinterName(wxT("Print to File"));
  GtkPrintSettings* l_pcSettings =
      static_cast<wxGtkPrintNativeData*>(p_rData.GetNativeData())->GetPrintConfig();
  gtk_print_settings_set_printer(l_pcSettings, "Print to File");
  const std::string l_sUri =
      wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(p_sPath))).utf8_string();
  gtk_print_settings_set(l_pcSettings, GTK_PRINT_SETTINGS_OUTPUT_URI, l_sUri.c_str());
  gtk_print_settings_set(l_pcSettings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
}
void AnswerColourDialog(wxDialog* p_pcDialog, const wxColour& p_rColour, int p_nAnswer) {
  const GdkRGBA l_cColour{p_rColour.Red() / 255.0, p_rColour.Green() / 255.0, p_rColour.Blue() / 255.0, 1.0};
  // The toolkit's colour dialog is the older colour-selection dialog of GTK.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkWidget* l_pcSelection =
      gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(p_pcDialog->m_widget));
  gtk_color_selection_set_current_rgba(GTK_COLOR_SELECTION(l_pcSelection), &l_cColour);
  G_GNUC_END_IGNORE_DEPRECATIONS
  gtk_dialog_response(GTK_DIALOG(p_pcDialog->m_widget), p_nAnswer == wxID_OK ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
}
void AnswerMessageDialog(wxDialog* p_pcDialog, int p_nAnswer) {
  gtk_dialog_response(GTK_DIALOG(p_pcDialog->m_widget), p_nAnswer == wxID_OK    ? GTK_RESPONSE_OK
                                                        : p_nAnswer == wxID_YES ? GTK_RESPONSE_YES
                                                        : p_nAnswer == wxID_NO  ? GTK_RESPONSE_NO
                                                                                : GTK_RESPONSE_CANCEL);
}
std::vector<ShownDialog> TakeShownDialogs() {
  std::vector<ShownDialog> l_r;
  l_r.swap(Shown());
  return l_r;
}
void SetDefaultDialogAnswer(int p_nAnswer) { g_nDefaultAnswer = p_nAnswer; }
void WatchShownDialogs(const std::function<void(const ShownDialog&)>& p_fWatch) { Watcher() = p_fWatch; }
void NoteShowing(const ShownDialog& p_shown) {
  if (Watcher()) Watcher()(p_shown);
}
int AnswerDialog(const ShownDialog& p_shown) {
  Shown().push_back(p_shown);
  if (Answers().empty()) return g_nDefaultAnswer;
  int l_n = Answers().front();
  Answers().pop_front();
  return l_n;
}

}  // namespace korvel_test

namespace {
// A failed toolkit assertion fails the running test instead of opening a dialog that would block.
void TestAssertHandler(const wxString& p_file, int p_line, const wxString& p_func, const wxString& p_cond,
                       const wxString& p_msg) {
  ADD_FAILURE() << "toolkit assertion failed at " << p_file.utf8_string() << ":" << p_line << " in "
                << p_func.utf8_string() << ": " << p_cond.utf8_string() << " " << p_msg.utf8_string();
}
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (ctest's discovery at build time) needs no display.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  // Before the toolkit reads where the user's files are (it keeps the first answer).
  korvel_test::PrivateHome l_cHome;
  // Every test runs in a process of its own, so starting one counts: opening the display would
  // otherwise load the system's OpenGL driver (and its compiler), and no test draws with it.
  setenv("GDK_GL", "disable", 0);
  // A test binary that sends keys and clicks through the X server runs on a display of its own.
  if (!korvel_test::StartOwnDisplayIfAsked()) {
    fprintf(stderr, "cannot start the test program's own display\n");
    return 1;
  }
  // Under load the X server can refuse a connection now and then; GTK keeps the display once
  // it is open, so the toolkit's own start below then finds it.
  bool l_bDisplay = false;
  const auto l_cUntil = std::chrono::steady_clock::now() + korvel_test::WAIT_BOUND;
  while (!(l_bDisplay = gtk_init_check(&argc, &argv)) && std::chrono::steady_clock::now() < l_cUntil)
    usleep(200000);
  if (!l_bDisplay) {
    fprintf(stderr, "cannot open the display (is there one? run under xvfb-run)\n");
    return 1;
  }
  // The toolkit's fades (a button's label as it becomes enabled, a hover) run for a while after
  // a window has settled and been painted; without them, a window once painted shows its final
  // state, which is what a test waits for and looks at.
  g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
  wxApp::SetInstance(new korvel_test::TestApp);
  if (!wxEntryStart(argc, argv)) {
    fprintf(stderr, "cannot start the toolkit (is there a display? run under xvfb-run)\n");
    return 1;
  }
  if (!wxTheApp || !wxTheApp->CallOnInit()) {
    fprintf(stderr, "the test application did not initialise\n");
    return 1;
  }
  wxInitAllImageHandlers();
  wxSetAssertHandler(TestAssertHandler);
  wxSocketBase::Initialize();
  korvel_test::SetWaitRound(korvel_test::ToolkitRound);
  // The GUI log target would pop up message boxes; tests log to stderr instead.
  // The log window chains to whatever target it finds and may forget it when it goes, so this
  // one lives as long as the process.
  static wxLogStderr s_cStderrLog;
  delete wxLog::SetActiveTarget(&s_cStderrLog);
  korvel_test::TestModalHook l_hook;
  l_hook.Register();
  int l_nResult = RUN_ALL_TESTS();
  l_hook.Unregister();
  // The toolkit deletes the active target when it cleans up; this one is not its to delete.
  if (wxLog::GetActiveTarget() == &s_cStderrLog) wxLog::SetActiveTarget(nullptr);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return l_nResult;
}
