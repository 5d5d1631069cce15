/*
 * Keeps the import routines in a list it owns, finds them by name and deletes those still listed
 * at its end. Adding looks the name up first, so a second routine of the same name is refused.
 */
#include "import/KR_ImportManager.h"

#include "import/KR_ImportRoutine.h"

KR_ImportManager::~KR_ImportManager() {
  for (KR_ImportRoutine* l_pcRoutine : m_lRoutines) delete l_pcRoutine;
  m_lRoutines.clear();
}

KR_ImportRoutine* KR_ImportManager::GetImportRoutine(const wxString& p_sName) {
  for (KR_ImportRoutine* l_pcRoutine : m_lRoutines)
    if (l_pcRoutine->GetName() == p_sName) return l_pcRoutine;
  return nullptr;
}

bool KR_ImportManager::AddImportRoutine(KR_ImportRoutine* p_pcRoutine) {
  KR_CHECK_POINTER(p_pcRoutine, return false);
  wxString l_sName = p_pcRoutine->GetName();
  if (GetImportRoutine(l_sName)) {
    SetLastError(wxString::Format(
        wxT("Import routine with name '%s' is already added to the manager"), l_sName));
    return false;
  }
  m_lRoutines.push_back(p_pcRoutine);
  return true;
}

// Takes the routine off the list without deleting it; the destructor no longer reaches it, so the
// caller has to free it.
void KR_ImportManager::RemoveImportRoutine(KR_ImportRoutine* p_pcRoutine) {
  KR_CHECK_POINTER(p_pcRoutine, return);
  m_lRoutines.remove(p_pcRoutine);
}

const std::vector<KR_ImportRoutineMaker>& KR_ImportRoutines() {
  // Each routine takes its place in this list when it is built; the list's order is the
  // order the user sees.
  static const std::vector<KR_ImportRoutineMaker> s_vMakers;
  return s_vMakers;
}
