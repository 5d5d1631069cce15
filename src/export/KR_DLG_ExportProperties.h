// The dialog every export runs through: the output file, the active value set of each table
// of the net's visible node classes and of each constant group, and the option pages the
// export routine adds. OK settles the file name (the routine's extension appended when the
// name lacks it), writes the chosen value sets into the net (a table whose sets are columns
// keeps its choice in its active column, the others in their active list), each choice in the
// table of every element of its class or every constant of its group, lets the routine
// check its options, then refuses the file of an open net and asks one question, whose default
// is No, before any existing file that the routine would write is replaced, and runs the
// writer. The dialog ends with OK only when the file was written; the sets it was written with
// stay the net's choice then, marking the net modified where they changed it. Cancel puts back
// the value sets the net had when the dialog opened, whatever an OK refused or failed since had
// written into it.
#pragma once
#include <wx/dialog.h>

#include <map>
#include <set>
#include <vector>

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
  // Makes the set the table's chosen one, in the index of the choice's shape; true when that
  // changed the table's choice.
  bool ChooseSet(KR_DS_ColListAttribute* p_pcChoice, KR_DS_ColListAttribute* p_pcTable, unsigned p_nSet);
  // The tables the choice recorded under the table governs.
  std::vector<KR_DS_ColListAttribute*> Governed(KR_DS_ColListAttribute* p_pcChoice) const;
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
  // Every table a choice governs, by the one it is recorded under: the tables of that name of
  // every element of the class, or the value lists of every constant of the group.
  std::map<KR_DS_ColListAttribute*, std::vector<KR_DS_ColListAttribute*>> m_mGoverned;
  KR_ExportContext m_cContext;
  int m_nRows = 0;
};
