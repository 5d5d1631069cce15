// What the value-set editors share: where and how they open, how they end (also when shown
// without a modal loop), their message boxes, and the notice that tells every open window of a
// net that its value sets were rewritten, so that none keeps attributes an editor removed.
#pragma once
#include <wx/dialog.h>
#include <wx/event.h>

class KR_DS_Graph;
class wxPopupWindow;

// Sent to every top-level window (and the handlers pushed onto it) after an editor wrote a
// net's value sets; the event's client data is the graph. Handlers look their attributes up
// again and skip the event.
wxDECLARE_EVENT(KR_EVT_VALUE_SETS_CHANGED, wxCommandEvent);

class KR_DLG_ValueSetEditor : public wxDialog {
 public:
  // At 120, 120, with the caller's style plus stay-on-top, a maximise box and a resizable border.
  KR_DLG_ValueSetEditor(wxWindow* p_pcParent, const wxString& p_sTitle, const wxSize& p_cSize,
                        long p_nStyle);
  // Closes a tip still shown: it must not outlive the dialog.
  ~KR_DLG_ValueSetEditor() override;

  // Sends KR_EVT_VALUE_SETS_CHANGED for the graph to every top-level window.
  static void NotifyValueSetsChanged(KR_DS_Graph* p_pcGraph);
  // A message box without a parent window at the default position.
  static void ShowMessage(const wxString& p_sText, const wxString& p_sCaption,
                          long p_nIcon = wxICON_ERROR);

 protected:
  // A tip over the dialog (lines of at most 1000 pixels), closed by a click on it, by the
  // next tip or with the dialog. It takes no mouse capture, which a dialog shown modally over
  // other windows could not give back safely.
  void ShowTip(const wxString& p_sText);
  void CloseTip();
  // Ends the modal loop with the result; shown without one, keeps the result and hides.
  void Close(int p_nResult);
  // The checks read the net's declarations as they stand now: a net just read has not filled
  // its registry yet, and another editor may have changed them.
  static void RefreshRegistry(KR_DS_Graph* p_pcGraph);
  // The graph of the core registry's current document, or null.
  static KR_DS_Graph* CurrentGraph();

 private:
  wxPopupWindow* m_pcTip = nullptr;
};
