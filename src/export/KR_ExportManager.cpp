/*
 * Keeps a list of export routines and finds one by name, if wanted only among those that accept a
 * given document. The manager owns the routines in its list and deletes them in its destructor.
 */
#include "export/KR_ExportManager.h"

#include "export/KR_ExportRoutine.h"

KR_ExportManager::~KR_ExportManager() {
  for (KR_ExportRoutine* l_pcRoutine : m_lRoutines) delete l_pcRoutine;
  m_lRoutines.clear();
}

KR_ExportRoutine* KR_ExportManager::GetExportRoutine(const wxString& p_sName,
                                                     KR_MDI_Doc* p_pcDoc) {
  for (KR_ExportRoutine* l_pcRoutine : m_lRoutines) {
    // A null document switches this filter off, so the search goes by name alone.
    if (p_pcDoc && !l_pcRoutine->AcceptsDoc(p_pcDoc)) continue;
    if (l_pcRoutine->GetName() == p_sName) return l_pcRoutine;
  }
  return nullptr;
}

bool KR_ExportManager::AddExportRoutine(KR_ExportRoutine* p_pcRoutine) {
  KR_CHECK_POINTER(p_pcRoutine, return false);
  wxString l_sName = p_pcRoutine->GetName();
  if (GetExportRoutine(l_sName, nullptr))
    SetLastError(
        wxString::Format(wxT("Export routine with name '%s' is already added to the manager"),
                         l_sName));
  m_lRoutines.push_back(p_pcRoutine);
  return true;
}

// Takes the routine off the list without deleting it; the destructor no longer frees it, so that
// duty passes to the caller.
void KR_ExportManager::RemoveExportRoutine(KR_ExportRoutine* p_pcRoutine) {
  KR_CHECK_POINTER(p_pcRoutine, return);
  m_lRoutines.remove(p_pcRoutine);
}

const std::vector<KR_ExportRoutineMaker>& KR_ExportRoutines() {
  // Each routine takes its place in this list when it is built; the list's order is the
  // order the user sees.
  static const std::vector<KR_ExportRoutineMaker> s_vMakers;
  return s_vMakers;
}
