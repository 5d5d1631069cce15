// The fuzz target of the PED import: any bytes as a PED file, read into a place/transition net
// of its own (no document, no window; the toolkit is started for the graphics' pens and
// brushes, so it runs under an X server). The file is imported or refused; it must never
// crash or hang.
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "import/drawing/KR_ImportPED.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

namespace {

class FuzzPED : public KR_ImportPED {
 public:
  explicit FuzzPED(KR_DS_Netclass* p_pcNetclass) : KR_ImportPED(KR_ImportContext()), m_pcNetclass(p_pcNetclass) {}
  ~FuzzPED() override { delete m_pcGraph; }

 protected:
  bool CreateGraph() override {
    delete m_pcGraph;
    m_pcGraph = new KR_DS_Graph(m_pcNetclass);
    return true;
  }

 private:
  KR_DS_Netclass* m_pcNetclass;
};

class FuzzApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

const std::string& InputPath() {
  static const std::string s_sPath = (wxFileName::CreateTempFileName(wxT("korvel-fuzz-ped")) + wxT(".ped")).utf8_string();
  return s_sPath;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* p_pnArgs, char*** p_pppchArgs) {
  wxApp::SetInstance(new FuzzApp);
  if (!wxEntryStart(*p_pnArgs, *p_pppchArgs) || !wxTheApp || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "cannot start the toolkit (is there a display?)\n");
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize) {
  static KR_DS_SimplePed s_cNetclass;
  wxLogNull l_cQuiet;
  {
    std::unique_ptr<FILE, int (*)(FILE*)> l_pFile(std::fopen(InputPath().c_str(), "wb"), &std::fclose);
    if (!l_pFile || std::fwrite(p_pData, 1, p_nSize, l_pFile.get()) != p_nSize) return 0;
  }
  FuzzPED l_cImport(&s_cNetclass);
  l_cImport.ReadFile(wxString::FromUTF8(InputPath()));
  return 0;
}
