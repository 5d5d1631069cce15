#include "kr_core/KR_GPR_Base.h"

#include <wx/fileconf.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"

namespace {
wxString& ConfigFile() {
  static wxString s_sPath;
  return s_sPath;
}
}  // namespace

std::unique_ptr<wxFileConfig> KR_GPR_Base::OpenConfig() {
  return std::make_unique<wxFileConfig>(KR_APP_SHORT_NAME, KR_APP_VENDOR, ConfigFile(),
                                        wxEmptyString,
                                        wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
}

void KR_GPR_Base::SetConfigFile(const wxString& p_sPath) { ConfigFile() = p_sPath; }

void KR_GPR_Base::ReadNetclassNames() {
  KR_Core* l_pcCore = KR_Core::Instance();
  for (unsigned l_n = 0; l_n < l_pcCore->GetNetclassCount(); ++l_n)
    m_sNetclasses.insert(l_pcCore->GetNetclassName(int(l_n)));
}
