// The SMART export's configurator: a modal dialog with seven pages (the net's facts, the place
// partitions, two pages of SMART options, the CTL queries and the steady-state and transient
// interval-logic queries). It edits the export's configuration record and checks the queries
// with the export's own checkers; on OK it writes the pages into the record. Neither the record
// nor the export is owned; the controls belong to the window tree.
#pragma once
#include <wx/dialog.h>

#include <vector>

class KR_ExportConfiguration;
class KR_ExportSMART;
class wxBoxSizer;
class wxCheckBox;
class wxChoice;
class wxGridSizer;
class wxListBox;
class wxNotebook;
class wxScrolledWindow;
class wxTextCtrl;

class KR_DLG_SMART : public wxDialog {
 public:
  explicit KR_DLG_SMART(wxWindow* p_pcParent);
  ~KR_DLG_SMART() override;

  void SetConfiguration(KR_ExportConfiguration* p_pcConfiguration) { m_pcConfiguration = p_pcConfiguration; }
  void SetExportSMART(KR_ExportSMART* p_pcExport) { m_pcExportSMART = p_pcExport; }
  // Builds the seven pages anew (old pages are deleted first) from the record's net facts,
  // partition numbers and partitions; the options show their defaults, the queries are empty.
  // Nothing without a record.
  void CreateNotebookPages();
  // Writes every page into the record; the OK handler calls it after the checks passed.
  void savesettings();

  // Checks the CTL text and every query line; shows the first error and returns false.
  bool PreCheck();
  // The condition of an IL file the user chooses (the first line that is neither empty nor a
  // "//" comment), or an empty text.
  wxString IL_LOAD();
  void IL_SAVE(const wxString& p_sCondition);
  // Refills the three partition lists from the record, keeping the selections where they fit.
  void UpdateListboxes();
  // Redraws the current net on the active window's canvas.
  void UpdateCanvas();

  // The next token of the partition text at the position, which it moves behind the token.
  wxString getnextToken(const wxString& p_sText, long p_nLength, long& p_nPosition);
  // Replaces the record's partitions by those of the partition statement in the text; reports
  // what it cannot read and keeps what it read up to there.
  void Load_Partition_fromDATA(const wxString& p_sText, long p_nLength);

  // Controls that the tests drive as a user would.
  wxNotebook* GetNotebook() const { return m_pcNotebook; }
  wxTextCtrl* GetCTLText() const { return m_pcTextCtrlCTL; }
  wxTextCtrl* GetSteadyStateEditor() const { return m_pcTextCtrlSteadyState; }
  wxTextCtrl* GetTransientEditor() const { return m_pcTextCtrlTransiente; }
  wxTextCtrl* GetTransientTimeEditor() const { return m_pcTextCtrlTransienteTime; }
  wxTextCtrl* GetPartitionDepth() const { return m_pcTextCtrlPartitionDepth; }
  wxTextCtrl* GetPartitionMinNumber() const { return m_pcTextCtrlPartitionMinNumber; }
  wxListBox* GetPartitionPlaces() const { return m_pcListBoxPartitionPlaces; }
  wxListBox* GetFreePlaces() const { return m_pcListBoxFreePlaces; }

  // One option of pages 3 and 4: its check box gives the element's flag, its choice or text
  // field the value.
  struct Option {
    wxCheckBox* m_pcCheckBox = nullptr;
    wxChoice* m_pcChoice = nullptr;
    wxTextCtrl* m_pcTextCtrl = nullptr;
  };
  // The options in the order they are saved, by element name; null for an unknown name.
  const Option* GetOption(const wxString& p_sElement) const;

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnKlick_checkbox_partition1(wxCommandEvent& p_cEvent);
  void OnKlick_checkbox_partition2(wxCommandEvent& p_cEvent);
  void OnKlick_checkbox_partition3(wxCommandEvent& p_cEvent);
  void OnKlick_checkbox_partition4(wxCommandEvent& p_cEvent);
  void Partition_Button1(wxCommandEvent& p_cEvent);
  void Partition_Button2(wxCommandEvent& p_cEvent);
  void Partition_Button3(wxCommandEvent& p_cEvent);
  void Partition_Button4(wxCommandEvent& p_cEvent);
  void PartitionList_Click(wxCommandEvent& p_cEvent);
  void Partition_Load(wxCommandEvent& p_cEvent);
  void Partition_Save(wxCommandEvent& p_cEvent);
  void CTL_LOAD(wxCommandEvent& p_cEvent);
  void CTL_SAVE(wxCommandEvent& p_cEvent);
  void CTL_CLEAR(wxCommandEvent& p_cEvent);
  void CTL_CHECK(wxCommandEvent& p_cEvent);
  void SteadyState_ADD(wxCommandEvent& p_cEvent);
  void SteadyState_REMOVE(wxCommandEvent& p_cEvent);
  void SteadyState_CLEAR(wxCommandEvent& p_cEvent);
  void SteadyState_CHECK(wxCommandEvent& p_cEvent);
  void SteadyState_LOAD(wxCommandEvent& p_cEvent);
  void SteadyState_SAVE(wxCommandEvent& p_cEvent);
  void SteadyStateList_Click(wxCommandEvent& p_cEvent);
  void Transiente_ADD(wxCommandEvent& p_cEvent);
  void Transiente_REMOVE(wxCommandEvent& p_cEvent);
  void Transiente_CLEAR(wxCommandEvent& p_cEvent);
  void Transiente_CHECK(wxCommandEvent& p_cEvent);
  void Transiente_LOAD(wxCommandEvent& p_cEvent);
  void Transiente_SAVE(wxCommandEvent& p_cEvent);
  void TransienteList_Click(wxCommandEvent& p_cEvent);

  // Page building.
  void BeginPage(const wxString& p_sTitle, int p_nOrient);
  void EndPage();
  void CreateNetInfoPage();
  void CreatePartitionPage();
  void CreateOptionsPage(const wxString& p_sTitle, int p_nPage);
  void CreateCTLPage();
  void CreateQueryPage(const wxString& p_sTitle, bool p_bTransient);
  wxTextCtrl* NumericField(const wxString& p_sValue);
  // Validate and, when that passes, transfer the dialog's data; whether both passed.
  bool ValidateAndTransfer();
  // Switches to partition mode k (1 to 4) as a click on its box does.
  void ClickModeBox(int p_nBox);
  // A checker's answer: its error, or the success text.
  static void ShowCheck(const wxString& p_sError, const wxString& p_sSuccess);
  // Writes the text as UTF-8 beside the file and renames it over the file, so a failed write
  // keeps the old one; a failure is shown.
  static void WriteText(const wxString& p_sPath, const wxString& p_sText);
  // The list's selected line replaced by the text, or the text appended.
  static void ReplaceOrAppend(wxListBox* p_pcList, const wxString& p_sLine);

  KR_ExportSMART* m_pcExportSMART = nullptr;
  wxCheckBox* m_pcCheckBoxPartition1 = nullptr;
  wxCheckBox* m_pcCheckBoxPartition2 = nullptr;
  wxCheckBox* m_pcCheckBoxPartition3 = nullptr;
  wxCheckBox* m_pcCheckBoxPartition4 = nullptr;
  wxListBox* m_pcListBoxPartitions = nullptr;
  wxListBox* m_pcListBoxPartitionPlaces = nullptr;
  wxListBox* m_pcListBoxFreePlaces = nullptr;
  // The 25 option pairs in the order of savesettings.
  std::vector<Option> m_vOptions;
  wxTextCtrl* m_pcTextCtrlPartitionDepth = nullptr;
  wxTextCtrl* m_pcTextCtrlPartitionMinNumber = nullptr;
  wxTextCtrl* m_pcTextCtrlCTL = nullptr;
  wxListBox* m_pcListBoxSteadyState = nullptr;
  wxTextCtrl* m_pcTextCtrlSteadyState = nullptr;
  wxListBox* m_pcListBoxTransiente = nullptr;
  wxTextCtrl* m_pcTextCtrlTransiente = nullptr;
  wxTextCtrl* m_pcTextCtrlTransienteTime = nullptr;
  wxGridSizer* m_pcGridSizer = nullptr;
  wxBoxSizer* m_pcMainSizer = nullptr;
  wxBoxSizer* m_pcNotebookSizer = nullptr;
  wxBoxSizer* m_pcPageSizer = nullptr;
  wxNotebook* m_pcNotebook = nullptr;
  wxScrolledWindow* m_pcPage = nullptr;
  int m_nSelectedPartition = -1;
  KR_ExportConfiguration* m_pcConfiguration = nullptr;

  wxDECLARE_CLASS(KR_DLG_SMART);
  wxDECLARE_EVENT_TABLE();
};
