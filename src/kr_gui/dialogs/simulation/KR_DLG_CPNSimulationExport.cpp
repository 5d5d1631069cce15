// The exports of the continuous simulation dialog: the CSV data lines of the current view's
// shown curves (with the zero replacement), the export command with its options dialog, and the
// file of the place equations.
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/simulation/KR_DS_CsvLineWriter.h"
#include "kr_gui/dialogs/simulation/KR_DLG_CPNSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_CSVExport.h"
#include "krsim/ContinuousSimulator.h"

void KR_DLG_CPNSimulationResults::DirectExportToCSV() {
  if (!GetExportStream()) return;
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  KR_CHECK_POINTER(m_pcCurrentTablePlot, return);
  unsigned l_nSkipped = 0;
  // A row with a broken position is left out, the other curves are still written.
  const std::vector<KR_DS_CsvCurve> l_acCurves = SelectExportCurves(&l_nSkipped);
  if (l_nSkipped > 0)
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("%u curve rows have no valid position and are not exported"), l_nSkipped)));

  const krsim::ResultMatrix l_aadPlaces = m_pcMainSimulator->GetResultMatrix();
  const krsim::ResultMatrix l_aadTransitions = m_pcMainSimulator->GetRateResultMatrix();
  const std::vector<double> l_adNone;
  std::vector<unsigned long> l_anColumns(l_acCurves.size());
  for (size_t l_n = 0; l_n < l_anColumns.size(); ++l_n) l_anColumns[l_n] = l_n;
  std::vector<double> l_adValues(l_acCurves.size());
  const unsigned long l_nRows = m_pcMainSimulator->GetGeneratedResultPointsCount();
  for (unsigned long l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    const std::vector<double>& l_adPlaces = l_nRow < l_aadPlaces.size() ? l_aadPlaces[l_nRow] : l_adNone;
    const std::vector<double>& l_adTransitions = l_nRow < l_aadTransitions.size() ? l_aadTransitions[l_nRow] : l_adNone;
    for (size_t l_n = 0; l_n < l_acCurves.size(); ++l_n) {
      const double l_dValue = KR_DS_CsvLineWriter::CurveValue(l_acCurves[l_n], l_adPlaces, l_adTransitions, l_adNone, l_adNone);
      l_adValues[l_n] = m_bReplaceWithZero && !(l_dValue > m_dZeroThreshold) ? 0.0 : l_dValue;
    }
    // The times of the rows: the output start is where the first row lies.
    const double l_dTime = m_pcMainSimulator->m_dOutputStart + double(l_nRow) * m_pcMainSimulator->m_dOutputStep;
    if (!WriteExportRow(l_dTime, l_adValues, l_anColumns)) {
      // CloseExportFile finds the stream broken and reports that nothing was exported.
      KR_LOGERROR_(KR_AT(wxString::Format(wxT("Writing row %lu of the export failed"), l_nRow)));
      return;
    }
  }
}

void KR_DLG_CPNSimulationResults::OnExportToCSV() {
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) return;
  wxString l_sName = m_sExportFilename;
  bool l_bCompress = false;
  KR_DLG_CSVExport l_cDialog(KR_DS_EXPORT_CSV_EXPORT, this, &l_sName, &m_nExportSpacer, &l_bCompress, m_bReplaceWithZero,
                             m_dZeroThreshold, wxT("Direct export properties"), wxDEFAULT_DIALOG_STYLE);
  if (l_cDialog.ShowModal() != wxID_OK) return;
  // Taken before the export: the zero replacement just chosen is meant for this file too.
  m_bReplaceWithZero = l_cDialog.m_bReplaceWithZero;
  m_dZeroThreshold = l_cDialog.m_dZeroThreshold;
  const wxString l_sKept = m_sExportFilename;
  m_sExportFilename = l_sName;
  if (OpenExportFile()) DirectExportToCSV();
  CloseExportFile();
  m_sExportFilename = l_sKept;
}

wxString KR_DLG_CPNSimulationResults::BuildODEText() {
  wxString l_sText;
  const krsim::ContinuousSimulator* l_pcSimulator = GetContinuousSimulator();
  KR_CHECK_POINTER(l_pcSimulator, return l_sText);
  for (size_t l_n = 0; l_n < m_asPlaceNames.size(); ++l_n)
    l_sText << wxT("d") << m_asPlaceNames[l_n] << wxT("/dt = ") << l_pcSimulator->GetPlaceODE((unsigned long)l_n)
            << wxT("\n\n");
  return l_sText;
}

bool KR_DLG_CPNSimulationResults::WriteODE(const wxString& p_sPath) {
  KR_CHECK_POINTER(m_pcMainSimulator, return false);
  if (m_pcMainSimulator->IsSimulationRunning()) return false;
  if (!InitializeSimulator()) {
    m_pcMainSimulator->AbortSimulation();
    KR_MESSAGEBOX(wxT("Error: Can not Initialize Place ODE"), wxT("Default caption"), wxOK | wxCENTRE, this);
    return false;
  }
  const wxString l_sText = BuildODEText();
  // The equations were all that was wanted of the prepared solver.
  m_pcMainSimulator->AbortSimulation();
  // Written whole or not at all: an earlier file of that name stays when writing fails.
  wxString l_sReason;
  if (KR_AtomicFile::WriteText(p_sPath, l_sText, &l_sReason)) return true;
  SetLastError(wxT("The equations could not be written to \"") + p_sPath + wxT("\": ") + l_sReason);
  KR_LOGERROR_(KR_AT(GetLastError()));
  KR_MESSAGEBOX(GetLastError(), wxT("Save ODE"), wxOK | wxICON_ERROR, this);
  return false;
}

void KR_DLG_CPNSimulationResults::SaveODE(wxCommandEvent&) {
  if (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning()) return;
  // The equations name places as the simulator reads them: asked before a file is chosen.
  if (!NamesServe(wxT("The equations can not be written"), wxT("Save ODE"))) return;
  wxString l_sDirectory;
  wxString l_sFile = wxT("parsed-ode.txt");
  wxString l_sPath;
  for (;;) {
    l_sPath = wxFileSelector(wxT("Simulation result file"), l_sDirectory, l_sFile, wxT("txt"),
                             wxT("Text file (*.txt)|*.txt"), wxFD_SAVE, nullptr);
    if (l_sPath.IsEmpty() || !wxFileExists(l_sPath) ||
        KR_MESSAGEBOX(wxT("File ") + l_sPath + wxT(" exists. Overwrite?"), wxT("Overwrite?"),
                      wxYES_NO | wxICON_QUESTION, this) != wxNO)
      break;
    const wxFileName l_cChosen(l_sPath);
    l_sDirectory = l_cChosen.GetPath();
    l_sFile = l_cChosen.GetFullName();
  }
  // Cancelling the selector is no error: nothing is prepared or written.
  if (l_sPath.IsEmpty()) return;
  WriteODE(l_sPath);
}
