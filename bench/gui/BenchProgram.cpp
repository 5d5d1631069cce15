/*
 * Runs the registered benchmarks inside the started program, with no main event loop: it parses
 * the flags, points the options at a temporary file, starts the toolkit and application, measures,
 * then tears everything down in reverse.
 */
#include "BenchProgram.h"

#include <benchmark/benchmark.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

#include "kr_core/KR_GPR_Base.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

int KR_BenchRunInProgram(int argc, char** argv, const std::function<void()>& p_fCleanUp) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows, so anything left but the program name ends the run
  // here.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  wxString l_sOptions = wxFileName::CreateTempFileName(wxT("korvel-bench-options"));
  KR_GPR_Base::SetConfigFile(l_sOptions);
  // A benchmark runs unattended: no update check at start-up, which would wait for the
  // network and could show its answer.
  KR_GPR_Base::OpenConfig()->Write(wxT("UpdateAllowed"), false);
  auto* l_pcApp = new Korvel;
  wxApp::SetInstance(l_pcApp);
  int l_nArgc = 1;
  char l_achName[] = "Korvel";
  char* l_apchArgv[] = {l_achName, nullptr};
  // CallOnInit runs only if the toolkit started.
  if (!wxEntryStart(l_nArgc, l_apchArgv) || !l_pcApp->CallOnInit()) {
    std::fprintf(stderr, "cannot start the program (is there a display? run under xvfb-run)\n");
    return 1;
  }
  wxLog::SetLogLevel(wxLOG_Warning);
  wxGetApp().GetMainframe()->SetSize(0, 0, 1024, 768);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Runs while the documents and main window still exist.
  if (p_fCleanUp) p_fCleanUp();
  wxGetApp().GetDocmanager()->CloseDocuments(true);
  wxGetApp().GetMainframe()->Destroy();
  // Destroy only queues a top-level window; this idle pass deletes it before OnExit.
  wxTheApp->ProcessIdle();
  wxTheApp->OnExit();
  wxEntryCleanup();
  wxRemoveFile(l_sOptions);
  return 0;
}
