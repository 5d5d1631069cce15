// Modal dialogs and message boxes never block a test: every ShowModal goes through a hook, and
// the program's message boxes and prompts through its user services, both handing out the
// answers a test queued, in order, and recording what was shown.
#pragma once
#include <functional>
#include <string>
#include <vector>

class wxColour;
class wxDialog;
class wxFileDialog;
class wxPrintData;

namespace korvel_test {

struct ShownDialog {
  std::string title;
  std::string message;  // message boxes and text prompts only
};

// Queue the button code (wxID_OK, wxID_YES, ...) that the next modal dialog returns.
void PushDialogAnswer(int p_nAnswer);
// Queue the entry (by its text) that the next single-choice dialog, or dialog choosing in a
// radio box, selects before it answers.
void PushChoiceAnswer(const std::string& p_item);
// Queue the entries (by their texts) that the next multiple-choice dialog selects before OK is
// pressed in it; no entry presses OK with nothing selected.
void PushMultiChoiceAnswer(const std::vector<std::string>& p_vItems);
// Queue what to do with the next list of choices (the toolkit's single- or multiple-choice
// dialog): it runs for real, and once its modal loop runs the action gets it, to click in it as
// a user would. It goes before the queued choice answers.
void PushListAction(const std::function<void(wxDialog*)>& p_fAction);
// Queue what to do with the next other modal dialog: it runs for real, and once its modal loop
// runs the action gets it (to fill in its controls and press its buttons as a user would).
void PushDialogAction(const std::function<void(wxDialog*)>& p_fAction);
// Queue the path that the next file dialog chooses: the toolkit's own dialog runs, the path is
// set in it and, once the dialog has taken it, accepted as the user's OK would.
void PushFileAnswer(const std::string& p_sPath);
// Queue what to do with the next file dialog: the toolkit's own dialog runs, and once its modal
// loop runs the action gets it, to type into it and press its keys as a user would. It goes
// before the queued paths.
void PushFileAction(const std::function<void(wxFileDialog*)>& p_fAction);
// Queue the button (wxID_OK or wxID_CANCEL) that the next print dialog is answered with: the
// system's own print dialog runs and, once it has chosen its printer, is answered as the user's
// button would.
void PushPrintAnswer(int p_nAnswer);
// Whether print answers are still queued.
bool PrintAnswersPending();
// Dialogs shown since the last call; clears the record.
std::vector<ShownDialog> TakeShownDialogs();
// Answer given when nothing is queued (default wxID_CANCEL).
void SetDefaultDialogAnswer(int p_nAnswer);
// Records a dialog as shown and hands out its answer: the next queued one, else the default.
int AnswerDialog(const ShownDialog& p_shown);
// Called with each dialog and message box as it is about to be shown (before it is answered);
// an empty function stops the calls.
void WatchShownDialogs(const std::function<void(const ShownDialog&)>& p_fWatch);
// Tells the watcher that a message box or prompt without a dialog of the toolkit is shown.
void NoteShowing(const ShownDialog& p_shown);

// Chooses the colour in the toolkit's colour dialog (handed to a dialog action) and answers it
// with the button (wxID_OK or wxID_CANCEL) as the user's click would.
void AnswerColourDialog(wxDialog* p_pcDialog, const wxColour& p_rColour, int p_nAnswer);

// Answers the toolkit's message box (handed to a dialog action) with the button (wxID_OK,
// wxID_YES, wxID_NO or wxID_CANCEL) as the user's click would.
void AnswerMessageDialog(wxDialog* p_pcDialog, int p_nAnswer);

// Sets the print data to print on the system's "Print to File" printer into that PDF file.
void PrintToPdfFile(wxPrintData& p_rData, const std::string& p_sPath);

}  // namespace korvel_test
