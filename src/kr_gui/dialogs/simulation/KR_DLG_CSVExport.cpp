/*
 * Adds a zero-replacement row, a check box and a threshold field, to the base export dialog and
 * carries its values in and out. The constructor appends the row to the base's sizer and then
 * calls LoadData, which copies the members into the controls. SaveData goes the other way, with
 * the base storing its own settings in between.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_CSVExport.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <cmath>

#include "kr_core/kr_utilities.h"

KR_DLG_CSVExport::KR_DLG_CSVExport(KR_DS_StExportCSVEditDlgType p_nType, wxDialog* p_pcParent, wxString* p_psFileName,
                                   int* p_pnSpacer, bool* p_pbCompress, const bool& p_bReplaceWithZero,
                                   const double& p_dZeroThreshold, const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_StDirectExportProperties(p_nType, p_pcParent, p_psFileName, p_pnSpacer, p_pbCompress, p_sTitle, p_nStyle),
      m_bReplaceWithZero(p_bReplaceWithZero),
      m_dZeroThreshold(p_dZeroThreshold) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcReplaceWithZeroCheckBox = new wxCheckBox(this, wxID_ANY, wxT("Replace with zero values less than"));
  l_pcRow->Add(m_pcReplaceWithZeroCheckBox, 1, wxLEFT | wxRIGHT | wxTOP, 5);
  m_pcZeroThresholdTextCtrl = new wxTextCtrl(this, wxID_ANY, wxT("0"));
  l_pcRow->Add(m_pcZeroThresholdTextCtrl, 0, wxLEFT | wxRIGHT | wxTOP, 5);
  m_pcPropertiesSizer->Add(l_pcRow, 0, wxALL, 5);
  SetSizerAndFit(m_pcMainSizer, false);
  Fit();
  // A call made in a base constructor does not reach this override, so the new controls are filled
  // here, once they exist.
  LoadData();
}

void KR_DLG_CSVExport::LoadData() {
  KR_DLG_StDirectExportProperties::LoadData();
  // The base's constructor runs this before the row exists.
  if (!m_pcReplaceWithZeroCheckBox) return;
  m_pcReplaceWithZeroCheckBox->SetValue(m_bReplaceWithZero);
  m_pcZeroThresholdTextCtrl->SetValue(wxString::Format(wxT("%g"), m_dZeroThreshold));
}

bool KR_DLG_CSVExport::SaveData() {
  double l_dThreshold = 0;
  const wxString l_sThreshold = m_pcZeroThresholdTextCtrl->GetValue().Strip(wxString::both);
  // ToCDouble must consume the whole text and expects a decimal point, so an empty field, "0,5"
  // and "3x" are refused. The isfinite test also refuses infinities and NaN; negative numbers
  // pass.
  if (!l_sThreshold.ToCDouble(&l_dThreshold) || !std::isfinite(l_dThreshold)) {
    KR_MESSAGEBOX(wxT("The threshold \"") + l_sThreshold + wxT("\" is not a number."), wxT("Export properties"),
                  wxOK | wxICON_ERROR, this);
    return false;
  }
  if (!KR_DLG_StDirectExportProperties::SaveData()) return false;
  m_bReplaceWithZero = m_pcReplaceWithZeroCheckBox->GetValue();
  m_dZeroThreshold = l_dThreshold;
  return true;
}
