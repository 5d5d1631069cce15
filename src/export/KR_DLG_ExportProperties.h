// The dialog every export runs through: the output file, the active value set of each table
// of the net's visible node classes and of each constant group, and the option pages the
// export routine adds. OK settles the file name (the routine's extension appended when the
// name lacks it; the file of an open net refused; one question, whose default is No, before any
// existing file that the routine would write is replaced), writes the chosen value
// sets into the net (a table whose sets are columns keeps its choice in its active column, the
// others in their active list), lets the routine check its options and runs its writer; the dialog ends
// with OK only when the file was written. Cancel puts back the value sets the net had when the
// dialog opened, whatever an OK refused or failed since had written into it.
#pragma once
#include <wx/dialog.h>

#include <map>
#include <set>

#include "export/KR_ExportContext.h"

class KR_DS_ColListAttribute;
class KR_ExportRoutine;
class KR_WDG_Notebook;
class KR_WDG_NotebookPage;
class wxBoxSizer;
class wxChoice;
class wxDocument;
class wxFilePickerCtrl;
class wxGridBagSizer;

class KR_DLG_ExportProperties : public wxDialog {
 public:
  // p_sFileName is the output path without extension; the routine is given the net as the
  // context.
  KR_DLG_ExportProperties(KR_ExportRoutine* p_pcRoutine, wxWindow* p_pcParent,
                          const KR_ExportContext& p_rContext, const wxString& p_sFileName,
                          const wxString& p_sTitle, long p_nStyle);
  ~KR_DLG_ExportProperties() override = default;

  // The notebook page of that title, made when absent; null without a notebook.
  KR_WDG_NotebookPage* AddPage(const wxString& p_sTitle);
  void SetNotebookSize(int p_nWidth, int p_nHeight);

  wxFilePickerCtrl* GetFilePicker() const { return m_pcFilePickerCtrl; }
  // The value-set choices, by the table attribute each governs.
  const std::map<KR_DS_ColListAttribute*, wxChoice*>& GetAttributeChoices() const {
    return m_mAttributeChoice;
  }

  // The open document whose file that path names; null when none.
  static wxDocument* OpenNetOfFile(const wxString& p_sPath);

  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

 private:
  // The rows of the node classes' tables and of the constant groups.
  void AddValueSetRows(wxGridBagSizer* p_pcGrid, KR_WDG_NotebookPage* p_pcPage);
  void AddChoiceRow(wxGridBagSizer* p_pcGrid, KR_WDG_NotebookPage* p_pcPage, const wxString& p_sLabel,
                    const wxArrayString& p_asItems, unsigned p_nSelection, KR_DS_ColListAttribute* p_pcAttr);
  void Finish(int p_nCode);
  // Makes the set the table's chosen one.
  void ChooseSet(KR_DS_ColListAttribute* p_pcTable, unsigned p_nSet);
  // Whether the files may be written: none of them is the file of an open net (else the user is
  // told which net), and the user agreed to replace those that exist.
  bool MayWrite(const wxArrayString& p_asFiles);

  wxBoxSizer* m_pcSizer = nullptr;
  KR_WDG_Notebook* m_pcNotebook = nullptr;
  KR_ExportRoutine* m_pcExportRoutine;
  wxFilePickerCtrl* m_pcFilePickerCtrl = nullptr;
  std::map<KR_DS_ColListAttribute*, wxChoice*> m_mAttributeChoice;
  // The tables among them whose sets are columns.
  std::set<KR_DS_ColListAttribute*> m_setColumnShaped;
  // Their sets when the dialog opened.
  std::map<KR_DS_ColListAttribute*, unsigned> m_mOpeningSet;
  KR_ExportContext m_cContext;
  int m_nRows = 0;
};
