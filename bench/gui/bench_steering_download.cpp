// The steering dialog's result download of 101 curves over 10,000 output time points (interval,
// matrix, the checks and the time points; drawing left out), next to a plain library client
// reading the same matrix with ReadResultMatrix from the same server and model. Both run against
// the project's steering server on 127.0.0.1. Run under xvfb-run; compare the two times.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/ds/Model.h>
#include <krsa/ds/ModelRuntimeState.h>
#include <krsa/helper/ResultMatrixInfo.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringDialog.h"

namespace {

constexpr unsigned kCurves = 101;
constexpr double kEnd = 9999;

// The server program on a free port, stopped at the end.
struct Server {
  Server() {
    int l_anPipe[2];
    if (::pipe(l_anPipe) != 0) return;
    m_nPid = ::fork();
    if (m_nPid == 0) {
      ::dup2(l_anPipe[1], 1);
      ::close(l_anPipe[0]);
      ::execl(KORVEL_STEERING_SERVER, KORVEL_STEERING_SERVER, "--port", "0",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(l_anPipe[1]);
    FILE* l_pOut = ::fdopen(l_anPipe[0], "r");
    char l_ach[200] = {0};
    if (l_pOut && std::fgets(l_ach, sizeof l_ach, l_pOut)) {
      const char* l_pchColon = std::strrchr(l_ach, ':');
      if (l_pchColon) m_nPort = static_cast<unsigned short>(std::atoi(l_pchColon + 1));
    }
    m_pOut = l_pOut;
  }
  ~Server() {
    if (m_nPid > 0) {
      ::kill(m_nPid, SIGTERM);
      ::waitpid(m_nPid, nullptr, 0);
    }
    if (m_pOut) std::fclose(m_pOut);
  }
  std::unique_ptr<krsa::SteeringClient> Connect() {
    std::unique_ptr<krsa::SteeringClient> l_pcClient(
        new krsa::SteeringClient(wxT("127.0.0.1"), wxString::Format(wxT("%u"), unsigned(m_nPort))));
    l_pcClient->SetTimeout(60);
    if (l_pcClient->ConnectToServer(false) != krsa::SUCCESS) return nullptr;
    return l_pcClient;
  }
  pid_t m_nPid = -1;
  unsigned short m_nPort = 0;
  FILE* m_pOut = nullptr;
};

// 101 continuous places with different markings and one slow flow from the first to the second,
// run from 0 to 9,999 in steps of 1.
krsa::Model* WideModel() {
  auto* l_pcModel = new krsa::Model(nullptr, wxT("wide"), 1, kCurves);
  std::vector<wxString> l_asNames;
  std::vector<double> l_adMarking;
  std::vector<krsa::PlaceType> l_anTypes;
  for (unsigned l_n = 0; l_n < kCurves; ++l_n) {
    l_asNames.push_back(wxString::Format(wxT("p%u"), l_n));
    l_adMarking.push_back(l_n + 1.0);
    l_anTypes.push_back(krsa::PLACE_CONTINUOUS);
  }
  l_pcModel->SetPlaceNames(l_asNames);
  l_pcModel->SetInitialMarking(l_adMarking);
  l_pcModel->SetPlaceTypes(l_anTypes);
  l_pcModel->SetTransitionNames({wxT("t")});
  l_pcModel->SetTransitionFunctions({wxT("MassAction(0.001)")});
  l_pcModel->SetTransitionTypes({krsa::TRANS_CONTINUOUS});
  l_pcModel->SetTransitionPreConnection(wxT("t"), wxT("p0"), krsa::CONNECTION_STANDARD, 1.0);
  l_pcModel->SetTransitionPostConnection(wxT("t"), wxT("p1"), 1.0);
  l_pcModel->SetNetType(2);
  l_pcModel->SetOutputStartPoint(0);
  l_pcModel->SetOutputEndPoint(kEnd);
  l_pcModel->SetOutputSamplingSize(1);
  return l_pcModel;
}

struct Setup {
  Setup() {
    std::unique_ptr<krsa::SteeringClient> l_pcClient = server.Connect();
    if (!l_pcClient || l_pcClient->Initialize(WideModel()) != krsa::SUCCESS) return;
    // The dialog shows the default view, one curve per place.
    dialog = new KR_GUI_SteeringDialog(nullptr, l_pcClient.release(), wxT("Steering GUI"));
    dialog->GetResultTimer()->Stop();
    dialog->GetRuntimeTimer()->Stop();
    if (dialog->GetClient()->CMD_Start(wxT("Euler"), 0, kEnd, 1) != krsa::SUCCESS) return;
    // The run advances on the server: the downloads are timed once it has reached its end.
    for (int l_nTry = 0;; ++l_nTry) {
      krsa::ModelRuntimeState l_cState;
      if (l_nTry > 6000 || dialog->GetClient()->ReadModelStatistics(l_cState) != krsa::SUCCESS) return;
      if (l_cState.GetAttributeValueDouble(wxT("SIMULATOR_PROGRESS")) >= 100.0) break;
      wxMilliSleep(10);
    }
    plain = server.Connect();
    if (!plain || plain->Initialize(0) != krsa::SUCCESS) return;
    krsa::ResultMatrixInfo l_cInfo(kCurves);
    for (unsigned l_n = 0; l_n < kCurves; ++l_n) l_cInfo.SetRowInfo(l_n, l_n, krsa::RM_UNFOLDED_PLACE);
    if (plain->UpdateResultMatrixInfo(&l_cInfo) != krsa::SUCCESS) return;
    ready = true;
  }
  ~Setup() {
    if (dialog) dialog->Destroy();
  }
  Server server;
  KR_GUI_SteeringDialog* dialog = nullptr;
  std::unique_ptr<krsa::SteeringClient> plain;
  bool ready = false;
};

Setup* g_pcSetup = nullptr;

Setup& Get() {
  if (!g_pcSetup) g_pcSetup = new Setup;
  return *g_pcSetup;
}

void SteeringDialogDownload(benchmark::State& p_rState) {
  Setup& l_rSetup = Get();
  if (!l_rSetup.ready) {
    p_rState.SkipWithError("the server or the model did not start");
    return;
  }
  krsa::ResultMatrixInfo& l_rInfo = *l_rSetup.dialog->GetRowInfo();
  std::vector<std::vector<double>> l_aaMatrix;
  std::vector<double> l_adX;
  for (auto _ : p_rState) {
    if (!l_rSetup.dialog->DownloadResults(l_rInfo, l_aaMatrix, l_adX) || l_aaMatrix.size() != 10000 ||
        l_aaMatrix[0].size() != kCurves) {
      p_rState.SkipWithError("the dialog's download failed");
      return;
    }
  }
}
BENCHMARK(SteeringDialogDownload)->Unit(benchmark::kMillisecond)->Repetitions(7)->MinTime(0.5);

void PlainClientRead(benchmark::State& p_rState) {
  Setup& l_rSetup = Get();
  if (!l_rSetup.ready) {
    p_rState.SkipWithError("the server or the model did not start");
    return;
  }
  krsa::DoubleMatrix l_aaMatrix;
  for (auto _ : p_rState) {
    if (l_rSetup.plain->ReadResultMatrix(l_aaMatrix) != krsa::SUCCESS || l_aaMatrix.size() != 10000) {
      p_rState.SkipWithError("the plain client's read failed");
      return;
    }
  }
}
BENCHMARK(PlainClientRead)->Unit(benchmark::kMillisecond)->Repetitions(7)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  return KR_BenchRunInProgram(argc, argv, [] {
    delete g_pcSetup;
    g_pcSetup = nullptr;
  });
}
