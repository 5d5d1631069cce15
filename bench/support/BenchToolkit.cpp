/*
 * Starts wxWidgets by hand instead of through its main-loop entry point, so that the registered
 * benchmarks and the clean-up function run while wxTheApp exists.
 */
#include "BenchToolkit.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/log.h>

#include <cstdio>

namespace {
class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};
}  // namespace

int KR_BenchRunWithToolkit(int argc, char** argv, const std::function<void()>& p_fCleanUp) {
  // Comes first because it strips the benchmark flags from argv before wxEntryStart reads it.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "cannot start the toolkit (is there a display? run under xvfb-run)\n");
    return 1;
  }
  // SetActiveTarget hands back the previous log target, which is then the caller's to delete.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (p_fCleanUp) p_fCleanUp();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
