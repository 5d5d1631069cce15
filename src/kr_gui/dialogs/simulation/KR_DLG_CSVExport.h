// The export options of the continuous simulation: the shared file and separator settings plus a
// zero replacement, which writes 0 for every value not greater than a threshold. The caller reads
// the two public members after OK.
#pragma once
#include "kr_gui/dialogs/simulation/KR_DLG_StDirectExportProperties.h"

class wxCheckBox;
class wxTextCtrl;

class KR_DLG_CSVExport : public KR_DLG_StDirectExportProperties {
 public:
  // The pointers belong to the caller and must outlive the dialog; the flag and threshold are copied.
  KR_DLG_CSVExport(KR_DS_StExportCSVEditDlgType p_nType, wxDialog* p_pcParent, wxString* p_psFileName,
                   int* p_pnSpacer, bool* p_pbCompress, const bool& p_bReplaceWithZero, const double& p_dZeroThreshold,
                   const wxString& p_sTitle, long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  void LoadData() override;
  // The threshold is checked before anything is written back: a threshold that is no number
  // keeps the dialog open with a message and leaves the caller's file name and separator alone.
  bool SaveData() override;

  wxCheckBox* GetReplaceWithZeroCheckBox() { return m_pcReplaceWithZeroCheckBox; }
  wxTextCtrl* GetZeroThresholdTextCtrl() { return m_pcZeroThresholdTextCtrl; }

  bool m_bReplaceWithZero;
  double m_dZeroThreshold;

 private:
  wxCheckBox* m_pcReplaceWithZeroCheckBox = nullptr;
  wxTextCtrl* m_pcZeroThresholdTextCtrl = nullptr;
};
