// Importing a generated ANDL net of 20,000 places and 20,000 transitions (a ring: each
// transition takes a token from its place and puts one on the next), next to opening the same
// net from the native file that the import saved. The layout dialog that the import offers is
// answered with Cancel at once. Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/modalhook.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "BenchProgram.h"
#include "import/andl/KR_ImportANDL.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

constexpr long kNodes = 20000;

// Every modal dialog is cancelled as soon as it opens.
class CancelEveryDialog : public wxModalDialogHook {
 protected:
  int Enter(wxDialog*) override { return wxID_CANCEL; }
  void Exit(wxDialog*) override {}
};

std::string TempName(const char* p_pchExtension) {
  return (wxFileName::CreateTempFileName(wxT("korvel-bench-import")) + wxT(".") + p_pchExtension).utf8_string();
}

std::string WriteAndl() {
  const std::string l_sFile = TempName("andl");
  std::ofstream l_out(l_sFile);
  l_out << "pn [ring] {\nplaces:\n";
  for (long l_n = 0; l_n < kNodes; ++l_n) l_out << "  p" << l_n << " = " << (l_n % 7 == 0 ? 1 : 0) << ";\n";
  l_out << "transitions:\n";
  for (long l_n = 0; l_n < kNodes; ++l_n)
    l_out << "  t" << l_n << " : : [p" << l_n << " - 1] & [p" << (l_n + 1) % kNodes << " + 1];\n";
  l_out << "}\n";
  return l_out ? l_sFile : std::string();
}

const std::string& AndlFile() {
  static const std::string s_sFile = WriteAndl();
  return s_sFile;
}

void Close(KR_MDI_Doc* p_pcDoc) {
  p_pcDoc->Modify(false);
  p_pcDoc->DeleteAllViews();
  wxTheApp->ProcessIdle();
}

KR_MDI_Doc* Import() {
  KR_ImportANDL l_cRoutine(KR_ImportManager::Context());
  return l_cRoutine.ReadFile(wxString::FromUTF8(AndlFile())) ? l_cRoutine.GetDocument() : nullptr;
}

// The native file of the imported net.
std::string WriteNative() {
  KR_MDI_Doc* l_pcDoc = AndlFile().empty() ? nullptr : Import();
  if (!l_pcDoc) return std::string();
  const std::string l_sFile = TempName("pn");
  const bool l_bSaved = l_pcDoc->OnSaveDocument(wxString::FromUTF8(l_sFile));
  Close(l_pcDoc);
  return l_bSaved ? l_sFile : std::string();
}

const std::string& NativeFile() {
  static const std::string s_sFile = WriteNative();
  return s_sFile;
}

void BM_ImportAndl(benchmark::State& p_state) {
  if (AndlFile().empty()) return p_state.SkipWithError("the ANDL file could not be written");
  for (auto _ : p_state) {
    KR_MDI_Doc* l_pcDoc = Import();
    if (!l_pcDoc) {
      p_state.SkipWithError("the import failed");
      break;
    }
    p_state.PauseTiming();
    Close(l_pcDoc);
    p_state.ResumeTiming();
  }
}

void BM_OpenNative(benchmark::State& p_state) {
  if (NativeFile().empty()) return p_state.SkipWithError("the native file could not be written");
  for (auto _ : p_state) {
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(
        wxGetApp().GetDocmanager()->CreateDocument(wxString::FromUTF8(NativeFile()), wxDOC_SILENT));
    if (!l_pcDoc) {
      p_state.SkipWithError("the native file did not open");
      break;
    }
    p_state.PauseTiming();
    Close(l_pcDoc);
    p_state.ResumeTiming();
  }
}

BENCHMARK(BM_ImportAndl)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_OpenNative)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  CancelEveryDialog l_cHook;
  l_cHook.Register();
  const int l_nResult = KR_BenchRunInProgram(argc, argv, []() {
    if (!AndlFile().empty()) std::remove(AndlFile().c_str());
    if (!NativeFile().empty()) std::remove(NativeFile().c_str());
  });
  l_cHook.Unregister();
  return l_nResult;
}
