// The steering dialog's exports of what its result area shows: the shown curves of the current
// view as CSV text, and the view as a picture.
#include <krsa/ds/modelviews/ModelView.h>
#include <wx/choice.h>
#include <wx/filedlg.h>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StDirectExportProperties.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringDialog.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringViews.h"
#include "kr_gui/viewers/KR_DS_PlotViewer.h"

// The three export steps share m_sExportText, so their order is fixed: OpenExportFile starts it
// with the header, DirectExportToCSV appends the rows, and CloseExportFile writes it out and
// empties it. A name is suggested only while m_sExportFilename is empty, so one left from an
// earlier export stays.
void KR_GUI_SteeringDialog::OnExport2CSVSelected(wxCommandEvent&) {
  // The suggested name is the view's, made a bare file name.
  if (m_sExportFilename.IsEmpty())
    if (krsa::ModelView* l_pcView = CurrentView()) m_sExportFilename = KR_SteeringSafeFileName(l_pcView->GetName()) + wxT(".csv");
  bool l_bCompress = false;
  auto* l_pcDialog = new KR_DLG_StDirectExportProperties(KR_DS_EXPORT_CSV_EXPORT, this, &m_sExportFilename,
                                                         &m_nExportSpacer, &l_bCompress,
                                                         wxT("Direct export properties"));
  if (l_pcDialog->ShowModal() == wxID_OK) {
    std::vector<long> l_anColumns;
    std::vector<wxString> l_asTypes;
    if (OpenExportFile(l_anColumns, l_asTypes)) {
      DirectExportToCSV(l_anColumns, l_asTypes);
      CloseExportFile();
    }
  }
  // A dialog made with new is released through Destroy, after OK and after Cancel alike.
  l_pcDialog->Destroy();
}

// Columns are positions in the full curve list, hidden curves counted, because DirectExportToCSV
// uses them as matrix columns. With A shown, B hidden and C shown, the header is Time, A, C and
// p_anColumns gets 0 and 2. Both vectors are appended to, so the caller passes them empty.
bool KR_GUI_SteeringDialog::OpenExportFile(std::vector<long>& p_anColumns, std::vector<wxString>& p_asTypes) {
  krsa::ModelView* l_pcCurrentView = CurrentView();
  KR_CHECK_POINTER(l_pcCurrentView, return false);
  std::vector<KR_SteeringCurve> l_aCurves;
  if (!KR_ReadSteeringCurves(l_pcCurrentView, l_aCurves)) {
    KR_LOGERROR_(KR_AT(wxT("The curves of the view ") + l_pcCurrentView->GetName() + wxT(" can not be read.")));
    return false;
  }
  const wxString l_sSpacer = GetSpacer(m_nExportSpacer);
  m_sExportText = wxT("Time");
  for (size_t l_n = 0; l_n < l_aCurves.size(); ++l_n) {
    if (!l_aCurves[l_n].m_bShow) continue;
    m_sExportText += l_sSpacer + l_aCurves[l_n].m_sName;
    p_anColumns.push_back(long(l_n));
    p_asTypes.push_back(wxString::Format(wxT("%u"), l_aCurves[l_n].m_nType));
  }
  m_sExportText += wxT("\n");
  return true;
}

void KR_GUI_SteeringDialog::DirectExportToCSV(const std::vector<long>& p_anColumns, const std::vector<wxString>&) {
  const wxString l_sSpacer = GetSpacer(m_nExportSpacer);
  if (!RefreshResultMatrix()) return;
  for (size_t l_nRow = 0; l_nRow < m_anResultMatrix.size(); ++l_nRow) {
    // The time comes from the row number, so no rounding error adds up from row to row: a start of
    // 10 and a step of 0.5 give 11.5 for row 3.
    wxString l_sLine = wxString::Format(wxT("%g"), m_dOutputStartPoint + double(l_nRow) * m_dOutputSamplingStep);
    const std::vector<double>& l_adRow = m_anResultMatrix[l_nRow];
    // A row too short for a column gets 0 there, which keeps as many fields in each line as in the
    // header.
    for (long l_nColumn : p_anColumns)
      l_sLine += l_sSpacer + wxString::Format(wxT("%g"), size_t(l_nColumn) < l_adRow.size() ? l_adRow[l_nColumn] : 0.0);
    m_sExportText += l_sLine + wxT("\n");
  }
}

bool KR_GUI_SteeringDialog::CloseExportFile() {
  // The length handed to the stream must count UTF-8 bytes, not characters, so the text is
  // converted once and measured afterwards.
  const std::string l_sText = m_sExportText.utf8_string();
  m_sExportText.Clear();
  wxString l_sReason;
  const bool l_bWritten = KR_AtomicFile::Write(
      m_sExportFilename,
      [&](wxOutputStream& p_cOut, wxString* p_psReason) {
        p_cOut.WriteAll(l_sText.data(), l_sText.size());
        if (p_cOut.IsOk()) return true;
        *p_psReason = wxT("the text could not be written");
        return false;
      },
      &l_sReason);
  if (!l_bWritten)
    KR_MESSAGEBOX(wxT("The results could not be written to \"") + m_sExportFilename + wxT("\": ") + l_sReason,
                  wxT("Export"), wxOK | wxICON_ERROR, this);
  return l_bWritten;
}

void KR_GUI_SteeringDialog::OnImageExport(wxCommandEvent&) {
  // Neither a missing selection (-1) nor the first entry (0) leads to a picture; the cast below
  // also turns away a viewer that is not a plot.
  if (m_pcViewerTypeChoice->GetSelection() <= 0) return;
  krsa::ModelView* l_pcView = CurrentView();
  KR_CHECK_POINTER(l_pcView, return);
  auto* l_pcPlot = dynamic_cast<KR_DS_PlotViewer*>(m_apcResultViewers[m_nCurrentViewer]);
  if (!l_pcPlot) return;
  wxFileDialog l_cDialog(this, wxT("Export file name"), wxEmptyString, KR_SteeringSafeFileName(l_pcView->GetName()),
                         l_pcPlot->m_sExportFileFilter,
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (l_cDialog.ShowModal() != wxID_OK) return;
  // The viewer replaces the file name's own extension by its format's; a "." in a folder name
  // stays.
  wxString l_sFile = l_cDialog.GetPath();
  // The position of the chosen filter is the picture type, so the entries of m_sExportFileFilter
  // must keep the order of the types ExportToImageFile takes.
  const int l_nType = l_cDialog.GetFilterIndex();
  if (!l_pcPlot->ExportToImageFile(l_sFile, l_nType))
    KR_MESSAGEBOX(wxT("The picture could not be written to \"") + l_sFile + wxT("\": ") + l_pcPlot->GetLastError(),
                  wxT("Export"), wxOK | wxICON_ERROR, this);
}
