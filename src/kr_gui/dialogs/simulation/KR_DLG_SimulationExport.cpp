// Result export and loading of the simulation dialog: the export settings, the CSV file with its
// header line, the fast data-line writer the concrete dialogs share, the closing report, and
// showing results read from a file.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include <cstdio>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/simulation/KR_DS_CsvTableReader.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StDirectExportProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "krsim/Simulator.h"

namespace {

// A file name without its extension: everything before the last "." of the name itself (a "."
// in a folder name is no extension); the whole name when it has none.
wxString Stem(const wxString& p_sName) {
  wxFileName l_cName(p_sName);
  if (!l_cName.HasExt()) return p_sName;
  l_cName.ClearExt();
  return l_cName.GetFullPath();
}

}  // namespace

void KR_DLG_Simulation::OnDirectExportProperties(wxCommandEvent&) {
  KR_DLG_StDirectExportProperties l_cDialog(KR_DS_EXPORT_CSV_DIRECT_EXPORT, this, &m_sExportFilename,
                                            &m_nExportSpacer, &m_bCompressExactOutput,
                                            wxT("Direct export properties"), wxDEFAULT_DIALOG_STYLE);
  l_cDialog.ShowModal();
}

void KR_DLG_Simulation::OnExportToCSV() {
  wxString l_sName = m_sExportFilename;
  bool l_bCompress = false;
  KR_DLG_StDirectExportProperties l_cDialog(KR_DS_EXPORT_CSV_EXPORT, this, &l_sName, &m_nExportSpacer, &l_bCompress,
                                            wxT("Direct export properties"), wxDEFAULT_DIALOG_STYLE);
  if (l_cDialog.ShowModal() != wxID_OK) return;
  const wxString l_sKept = m_sExportFilename;
  m_sExportFilename = l_sName;
  if (OpenExportFile()) DirectExportToCSV();
  CloseExportFile();
  m_sExportFilename = l_sKept;
}

wxString KR_DLG_Simulation::ExportFileForWriting(const wxString& p_sNetFile, const wxDateTime& p_cNow) const {
  wxString l_sStem = Stem(m_sExportFilename);
  // Exporting next to the net under the net's own name would overwrite the last export of
  // every run; the time stamp keeps them apart.
  if (!p_sNetFile.IsEmpty() && l_sStem == Stem(p_sNetFile))
    l_sStem += wxT("(") + p_cNow.Format(wxT("%Y-%m-%dT%H:%M:%S%Z")) + wxT(")");
  return l_sStem + wxT(".csv");
}

std::vector<KR_DS_CsvCurve> KR_DLG_Simulation::SelectExportCurves(unsigned* p_pnSkipped) {
  if (p_pnSkipped) *p_pnSkipped = 0;
  if (!m_pcCurrentTablePlot) return {};
  // The header takes each column's name from its row: the row must name the column it reads.
  AlignCurveRows(m_pcCurrentTablePlot);
  auto* l_pcCurveInfoList =
      dynamic_cast<KR_DS_ColListAttribute*>(m_pcCurrentTablePlot->GetAttribute(wxT("CurveInfo")));
  if (!l_pcCurveInfoList) return {};
  std::vector<std::vector<wxString>> l_aasRows(l_pcCurveInfoList->GetRowCount());
  for (unsigned l_nRow = 0; l_nRow < l_aasRows.size(); ++l_nRow)
    for (unsigned l_nCol = 0; l_nCol < 3; ++l_nCol) l_aasRows[l_nRow].push_back(l_pcCurveInfoList->GetCell(l_nRow, l_nCol));
  return KR_DS_CsvLineWriter::SelectCurves(l_aasRows, GetViewAttributeValue(m_pcCurrentTablePlot, wxT("Nodeclass")),
                                           p_pnSkipped);
}

wxString KR_DLG_Simulation::ExportHeader() {
  wxString l_sHeader = wxT("Time");
  m_nExportedCurves = 0;
  if (!m_pcCurrentTablePlot) return l_sHeader;
  auto* l_pcCurveInfoList =
      dynamic_cast<KR_DS_ColListAttribute*>(m_pcCurrentTablePlot->GetAttribute(wxT("CurveInfo")));
  if (!l_pcCurveInfoList) return l_sHeader;
  const wxString l_sSpacer = GetSpacer(m_nExportSpacer);
  // A curve the data lines leave out (its position is no number) gets no column here either.
  for (const KR_DS_CsvCurve& l_cCurve : SelectExportCurves()) {
    l_sHeader << l_sSpacer << l_pcCurveInfoList->GetCell(l_cCurve.m_nRow, 6);
    ++m_nExportedCurves;
  }
  return l_sHeader;
}

bool KR_DLG_Simulation::OpenExportFile() {
  CloseExportStreams(false);
  KR_MDI_Doc* l_pcDoc = GetOwnDocument();
  const wxString l_sNetFile = l_pcDoc ? l_pcDoc->GetFilename() : wxString();
  // The file is written under a temporary name and renamed into place when it is complete, so
  // a failed export never leaves a half-written file over an earlier one.
  for (const wxString& l_sPath : {ExportFileForWriting(l_sNetFile, wxDateTime::Now()), m_sExportFilename}) {
    if (l_sPath.IsEmpty()) continue;
    auto* l_pcFile = new KR_AtomicFile::Session;
    wxString l_sReason;
    if (l_pcFile->Open(l_sPath, &l_sReason)) {
      m_pcExportFileStream = l_pcFile;
      m_sExportPath = l_sPath;
      break;
    }
    KR_LOGWARNING_(KR_AT(wxT("cannot write ") + l_sPath + wxT(": ") + l_sReason));
    delete l_pcFile;
  }
  if (!m_pcExportFileStream) {
    SetLastError(wxT("The export file \"") + m_sExportFilename + wxT("\" cannot be created."));
    KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  }
  m_cExportLines.SetSpacer(GetSpacer(m_nExportSpacer).utf8_string());
  // The file below writes unbuffered; the toolkit's default buffer of 1 KiB would make a system
  // call every few lines of a large export.
  m_pcExportBufferedStream = new wxBufferedOutputStream(*m_pcExportFileStream->GetOutputStream(), 1 << 18);
  m_pcExportTextStream = new wxTextOutputStream(*m_pcExportBufferedStream, wxEOL_NATIVE);
  m_pcExportTextStream->WriteString(ExportHeader());
  m_pcExportTextStream->WriteString(wxT("\n"));
  return true;
}

bool KR_DLG_Simulation::WriteExportRow(double p_dTime, const std::vector<double>& p_adRow,
                                       const std::vector<unsigned long>& p_anColumns) {
  if (!m_pcExportBufferedStream) return false;
  m_cExportLines.FormatLine(p_dTime, p_adRow, p_anColumns);
  const std::string& l_sLine = m_cExportLines.GetLine();
  m_pcExportBufferedStream->Write(l_sLine.data(), l_sLine.size());
  return m_pcExportBufferedStream->LastWrite() == l_sLine.size();
}

bool KR_DLG_Simulation::CloseExportStreams(bool p_bKeep) {
  if (!m_pcExportFileStream) return false;
  delete m_pcExportTextStream;
  m_pcExportTextStream = nullptr;
  bool l_bWritten = m_pcExportBufferedStream->Close() && m_pcExportBufferedStream->IsOk();
  delete m_pcExportBufferedStream;
  m_pcExportBufferedStream = nullptr;
  if (l_bWritten && p_bKeep) {
    wxString l_sReason;
    l_bWritten = m_pcExportFileStream->Commit(&l_sReason);
    if (!l_bWritten) KR_LOGERROR_(KR_AT(m_sExportPath + wxT(": ") + l_sReason));
  } else {
    m_pcExportFileStream->Discard();
  }
  delete m_pcExportFileStream;
  m_pcExportFileStream = nullptr;
  return l_bWritten && p_bKeep;
}

bool KR_DLG_Simulation::CloseExportFile() {
  const bool l_bOpen = m_pcExportFileStream != nullptr;
  const bool l_bWritten = CloseExportStreams(true);
  if (!l_bWritten) {
    const wxString l_sPath = l_bOpen ? m_sExportPath : m_sExportFilename;
    SetLastError(wxT("The results could not be written to \"") + l_sPath + wxT("\"; nothing was exported."));
    KR_LOGERROR_(KR_AT(GetLastError()));
    KR_MESSAGEBOX(GetLastError(), wxT("Export Information"), wxOK | wxICON_ERROR, ExportParent());
    return false;
  }
  if (m_pcCurrentTablePlot) {
    auto* l_pcCurveInfoList =
        dynamic_cast<KR_DS_ColListAttribute*>(m_pcCurrentTablePlot->GetAttribute(wxT("CurveInfo")));
    const unsigned l_nRows = l_pcCurveInfoList ? l_pcCurveInfoList->GetRowCount() : 0;
    // The file written is named: a name that was the net's own has got a time stamp.
    KR_MESSAGEBOX(wxString::Format(wxT("\n        You exported %u/%u "), m_nExportedCurves, l_nRows) +
                      GetViewAttributeValue(m_pcCurrentTablePlot, wxT("Nodeclass")) + wxT("s.        \n") +
                      wxT("        File: ") + m_sExportPath + wxT("        \n"),
                  wxT("Export Information"), wxOK, ExportParent());
  }
  return true;
}

bool KR_DLG_Simulation::ApplyLoadedResults(const KR_LoadedResults& p_cResults) {
  auto l_fnRefuse = [this](const wxString& p_sWhy) {
    // The simulator was prepared for the load; a running flag left on would keep the dialog
    // from closing.
    if (m_pcMainSimulator) m_pcMainSimulator->SetSimulationRunning(false);
    SetLastError(p_sWhy);
    KR_LOGERROR_(KR_AT(p_sWhy));
    KR_MESSAGEBOX(p_sWhy, wxT("Load Data"), wxOK | wxICON_ERROR);
    return false;
  };
  KR_CHECK_POINTER(m_pcMainSimulator, return false);
  if (p_cResults.m_nRowCount == 0 || p_cResults.m_aResults.size() != p_cResults.m_nRowCount)
    return l_fnRefuse(wxT("The file holds no result rows; nothing was loaded."));
  m_pcIntervalStartTextCtrl->SetValue(wxString::Format(wxT("%g"), p_cResults.m_dMinTime));
  m_pcIntervalEndTextCtrl->SetValue(wxString::Format(wxT("%g"), p_cResults.m_dMaxTime));
  m_pcIntervalSplittingTextCtrl->SetValue(wxString::Format(wxT("%lu"), p_cResults.m_nRowCount - 1));
  InitializeSimulator();
  m_pcMainSimulator->SetSimulationRunning(false);
  const bool l_bSized = m_pcMainSimulator->SetOutputIntervalCount(p_cResults.m_nRowCount - 1);
  const bool l_bPlaces = p_cResults.m_sNodeType == wxT("Place");
  if (!l_bSized || !(l_bPlaces ? m_pcMainSimulator->SetResultMatrix(p_cResults.m_aResults)
                               : m_pcMainSimulator->SetRateResultMatrix(p_cResults.m_aResults)))
    return l_fnRefuse(wxT("The simulator does not take the loaded results."));
  LoadResults();
  return true;
}

void KR_DLG_Simulation::OnLoadData(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  if (m_pcMainSimulator->IsSimulationRunning()) return;
  const wxString l_sPath = wxFileSelector(wxT("Choose a file to open"), wxEmptyString, wxEmptyString, wxEmptyString,
                                          wxFileSelectorDefaultWildcardStr, wxFD_OPEN, nullptr);
  if (l_sPath.IsEmpty()) return;
  // Preparing the simulator clears the results it holds; it is needed before the read only
  // when the table is matched against the simulator's place names and none are loaded yet.
  if (m_pcMainSimulator->GetPlaceNames().empty()) InitializeSimulator();
  KR_DS_CsvTableReader l_cReader;
  if (!l_cReader.ReadFile(l_sPath, m_pcMainSimulator, m_pcGraph)) return;
  KR_LoadedResults l_cResults;
  l_cResults.m_dMinTime = l_cReader.m_dMinTime;
  l_cResults.m_dMaxTime = l_cReader.m_dMaxTime;
  l_cResults.m_nRowCount = l_cReader.m_nRowCount;
  l_cResults.m_sNodeType = l_cReader.m_sNodeType;
  l_cResults.m_aResults = std::move(l_cReader.m_aResults);
  ApplyLoadedResults(l_cResults);
}
