// The application's document manager: the toolkit's manager with the templates of the net
// classes, found by their description, the rules for opening a net, and signing a saved net.
#pragma once
#include <wx/cmndata.h>
#include <wx/docview.h>

#include <memory>

class KR_GM_DocTemplate;

class KR_GM_Docmanager : public wxDocManager {
 public:
  KR_GM_Docmanager();
  ~KR_GM_Docmanager() override;

  // The template whose description equals the text, ignoring case; null for an empty text or
  // when none matches.
  KR_GM_DocTemplate* GetTemplate(const wxString& p_sDescription);
  bool HasTemplate(const wxString& p_sDescription) { return GetTemplate(p_sDescription) != nullptr; }

  // Refuses a file that is open already ("File already opened."), any document while a
  // simulation runs, and asks before a running token game is ended. Otherwise the toolkit
  // creates the document; a net document then gets its graph and its windows are shown.
  // Null when refused or when the file could not be read.
  wxDocument* CreateDocument(const wxString& p_sPath, long p_nFlags) override;
  // Before the program closes: asks about each net with unsaved changes, in turn (subnets go
  // with their nets), and saves those answered Yes. False, with every net open and those
  // answered No still unsaved, at the first Cancel or a save that did not happen; true when
  // every net is decided, the ones answered No then counted as saved so that closing them asks
  // nothing more.
  bool DecideClosing();
  // The net class is chosen by the file's extension, whatever filter the dialog showed.
  wxDocTemplate* SelectDocumentPath(wxDocTemplate** p_ppcTemplates, int p_nCount,
                                    wxString& p_rsPath, long p_nFlags, bool p_bSave) override;
  // File/New's list of the net classes (the visible templates, each once) shows every class
  // without scrolling, where the screen is tall enough. Null when cancelled.
  wxDocTemplate* SelectDocumentType(wxDocTemplate** p_ppcTemplates, int p_nCount, bool p_bSort = false) override;
  // The open dialog's filter: all known net classes first, then one entry per class.
  wxString GetOpenFilter();

  // The open document of that file; paths are compared after making them absolute.
  wxDocument* FindOpenDocument(const wxString& p_sPath);

  // Save As and Sign: the net (not a subnet) is saved under a chosen name, then signed. A
  // cancelled file dialog or a failed save writes no signature.
  void OnSaveSign(wxCommandEvent& p_cEvent);
  void OnUpdateSaveSign(wxUpdateUIEvent& p_cEvent);

  // Page Setup, Print and Print Preview of the current view's net. The print data and the
  // page setup are kept for the program's run (not stored).
  void OnPageSetup(wxCommandEvent& p_cEvent);
  void OnPrint(wxCommandEvent& p_cEvent);
  void OnPreview(wxCommandEvent& p_cEvent);
  wxPrintData& GetPrintData() { return *m_pcPrintData; }
  wxPageSetupDialogData& GetPageSetupData() { return *m_pcPageSetupData; }

  // A net window that is going again before it was ever shown must not be taken, at the next
  // idle time, for a window just added: the toolkit would attach the menu bar of the current
  // net window once more (and assert). Called before a failed open shows its message, whose
  // own event loop runs idle time, and after the window is gone.
  static void ForgetInsertedWindow();

  // Why the last file failed to open, as its message said; TakeLastOpenError empties it.
  // While a file named on the command line opens (SetCommandLineName with the name as the
  // user typed it), the reason is also written to the terminal at once: before the message
  // box waits for the user.
  void SetLastOpenError(const wxString& p_sText);
  void SetCommandLineName(const wxString& p_sName) { m_sCommandLineName = p_sName; }
  wxString TakeLastOpenError() {
    wxString l_sText;
    l_sText.swap(m_sLastOpenError);
    return l_sText;
  }

 private:
  wxString m_sLastOpenError;
  wxString m_sCommandLineName;
  std::unique_ptr<wxPrintData> m_pcPrintData;
  std::unique_ptr<wxPageSetupDialogData> m_pcPageSetupData;
};
