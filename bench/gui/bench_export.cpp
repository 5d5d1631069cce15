// The direct export of 100 curves over 100,000 result rows through the simulation dialog's
// export file (header, data lines, temporary file renamed into place), next to a plain loop
// that prints the same numbers to a buffered C file. Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchToolkit.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"

namespace {

constexpr unsigned kCurves = 100;
constexpr unsigned kRows = 100000;
constexpr double kStep = 0.01;

std::vector<std::vector<double>>& Matrix() {
  static std::vector<std::vector<double>> s_matrix = [] {
    std::vector<std::vector<double>> l_matrix(kRows, std::vector<double>(kCurves));
    for (unsigned r = 0; r < kRows; ++r)
      for (unsigned c = 0; c < kCurves; ++c) l_matrix[r][c] = 100.0 * std::sin(r * kStep + c) + c / 3.0;
    return l_matrix;
  }();
  return s_matrix;
}

wxString OutFile(const char* p_pchName) {
  return wxFileName::GetTempDir() + wxFILE_SEP_PATH + wxString::FromUTF8(p_pchName);
}

// A simulation dialog whose direct export writes every shown curve of the current view, as the
// concrete dialogs do.
class ExportDialog : public KR_DLG_Simulation {
 public:
  explicit ExportDialog(KR_DS_Graph* p_pcGraph)
      : KR_DLG_Simulation(p_pcGraph, nullptr, wxEmptyString, wxT("bench"), wxDEFAULT_DIALOG_STYLE) {}
  void DirectExportToCSV() override {
    auto* l_pcCurves = dynamic_cast<KR_DS_ColListAttribute*>(GetCurrentView()->GetAttribute(wxT("CurveInfo")));
    std::vector<unsigned long> l_anColumns;
    for (unsigned l_nRow = 0; l_nRow < l_pcCurves->GetRowCount(); ++l_nRow)
      if (l_pcCurves->GetCell(l_nRow, 2) == wxT("1")) l_anColumns.push_back(l_nRow);
    const std::vector<std::vector<double>>& l_matrix = Matrix();
    for (size_t r = 0; r < l_matrix.size(); ++r)
      if (!WriteExportRow(r * kStep, l_matrix[r], l_anColumns)) return;
  }
  void DoStartSimulation() override {}
  void UpdateViewer(KR_DS_Metadata*) override {}
  void UpdateXAxisValues() override {}
  bool InitializeSimulator() override { return false; }
  void OnStartAbortSimulation(wxCommandEvent&) override {}
  void UpdateSimulationMatrix(KR_DS_Metadata*) override {}
  void LoadNetInformation() override {}
  void InitializeEmptyView(KR_DS_Metadata*) override {}
  int GetCureentSelectedSimulator() override { return 0; }
  krsim::Simulator* CreateSimulator(const int&) override { return nullptr; }
  void CalculateXAxisValues(KR_DS_Metadata*, std::vector<double>&) override {}
};

void BM_DirectExport(benchmark::State& state) {
  KR_DS_ContinuousPed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  auto* l_pcDialog = new ExportDialog(&l_cGraph);
  l_pcDialog->InitializeViews();
  auto* l_pcCurves =
      dynamic_cast<KR_DS_ColListAttribute*>(l_pcDialog->GetCurrentView()->GetAttribute(wxT("CurveInfo")));
  for (unsigned c = 0; c < kCurves; ++c) {
    const unsigned l_nRow = l_pcCurves->AppendEmptyRow();
    const wxString l_asCells[] = {wxString::Format(wxT("%u"), c), wxT("Unfolded"), wxT("1"), wxT(""),
                                  wxT("-1"), wxT("-1"), wxString::Format(wxT("P%u"), c)};
    for (unsigned l_nCol = 0; l_nCol < 7; ++l_nCol) l_pcCurves->SetCell(l_nRow, l_nCol, l_asCells[l_nCol]);
  }
  l_pcDialog->SetDirectExportFilename(OutFile("korvel_bench_export.csv"));
  Matrix();
  for (auto _ : state) {
    if (!l_pcDialog->OpenExportFile()) state.SkipWithError("cannot open the export file");
    l_pcDialog->DirectExportToCSV();
    // No user services are installed here: the closing report only goes to the (quiet) log.
    if (!l_pcDialog->CloseExportFile()) state.SkipWithError("the export failed");
  }
  wxRemoveFile(OutFile("korvel_bench_export.csv"));
  // The dialog goes before the graph it reads in its destructor.
  l_pcDialog->Destroy();
  wxTheApp->ProcessIdle();
}
BENCHMARK(BM_DirectExport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: the same header and numbers printed by a plain loop into a buffered file.
void BM_PlainLoop(benchmark::State& state) {
  const std::vector<std::vector<double>>& l_matrix = Matrix();
  const std::string l_sPath = OutFile("korvel_bench_plain.csv").utf8_string();
  for (auto _ : state) {
    FILE* l_pFile = std::fopen(l_sPath.c_str(), "w");
    if (!l_pFile) {
      state.SkipWithError("cannot open the file");
      break;
    }
    std::fputs("Time", l_pFile);
    for (unsigned c = 0; c < kCurves; ++c) std::fprintf(l_pFile, ",P%u", c);
    std::fputc('\n', l_pFile);
    for (size_t r = 0; r < l_matrix.size(); ++r) {
      std::fprintf(l_pFile, "%.15g", r * kStep);
      for (unsigned c = 0; c < kCurves; ++c) std::fprintf(l_pFile, ",%.16g", l_matrix[r][c]);
      std::fputc('\n', l_pFile);
    }
    std::fclose(l_pFile);
  }
  std::remove(l_sPath.c_str());
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
