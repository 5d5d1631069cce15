/*
 * Opens the options file and answers questions about net-class names for the preference objects.
 * The path is one static value for the whole process, so SetConfigFile affects later calls of
 * OpenConfig, not a config that is already open.
 */
#include "kr_core/KR_GPR_Base.h"

#include <wx/fileconf.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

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

// Adds to the set without clearing it; a name already there stays single when this runs again.
void KR_GPR_Base::ReadNetclassNames() {
  KR_Core* l_pcCore = KR_Core::Instance();
  for (unsigned l_n = 0; l_n < l_pcCore->GetNetclassCount(); ++l_n)
    m_sNetclasses.insert(l_pcCore->GetNetclassName(int(l_n)));
}

// The pointers in the list are dereferenced unchecked, so none may be null.
bool KR_GPR_Base::IsOneOf(const wxString& p_sNetclass,
                          std::initializer_list<const wxString*> p_lNames) {
  for (const wxString* l_psName : p_lNames)
    if (p_sNetclass.IsSameAs(*l_psName, false)) return true;
  return false;
}

bool KR_GPR_Base::IsEditableNetclass(const wxString& p_sNetclass) {
  return KR_DS_NetclassTraits::ForNameIgnoringCase(p_sNetclass).m_bPreferences;
}
