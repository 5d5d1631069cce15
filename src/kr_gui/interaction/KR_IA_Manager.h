// The interaction manager: it keeps the connections between open nets, each from a source
// file to a target file with an enabled state, and maps open graphs to their file names and
// back. The application has at most one manager; GetApplicationManager() is null when none
// was created.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <utility>

#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class KR_IA_Event;

class KR_IA_Manager : public KR_Error {
 public:
  // The first manager made becomes the application's manager.
  KR_IA_Manager();
  // Forgets the application's manager when it is this one.
  virtual ~KR_IA_Manager();
  KR_IA_Manager(const KR_IA_Manager&) = delete;
  KR_IA_Manager& operator=(const KR_IA_Manager&) = delete;

  static KR_IA_Manager* GetApplicationManager() { return s_pcManager; }

  // "source|target", the name under which a connection is known.
  static wxString GetConnectionKey(const wxString& p_sSource, const wxString& p_sTarget);

  // A new, enabled connection; false for an empty name or when it exists already.
  bool AddConnection(const wxString& p_sSource, const wxString& p_sTarget, bool p_bEnabled = true);
  // False when there is no such connection.
  bool RemoveConnection(const wxString& p_sSource, const wxString& p_sTarget);
  bool HasConnection(const wxString& p_sSource, const wxString& p_sTarget) const;

  // The targets of the connections of the source, ordered by name.
  wxArrayString GetConnectedNets(const wxString& p_sFile) const;
  // Whether the connection is enabled; with an empty target, whether any connection of the
  // source is. False for an unknown connection.
  bool IAModeEnabled(const wxString& p_sSource, const wxString& p_sTarget) const;
  // The same for the files of the graphs; a null second graph stands for any target.
  bool IAModeEnabled(KR_DS_Graph* p_pcGraph, KR_DS_Graph* p_pcOther) const;
  // Switches an existing connection on or off; false when there is no such connection.
  bool EnableConnection(bool p_bEnable, const wxString& p_sSource, const wxString& p_sTarget);

  // The file name of the open document that holds the graph; empty when none does.
  wxString GetFilenameFromGraph(KR_DS_Graph* p_pcGraph) const;
  // The graph of the open document with that file name, or null.
  KR_DS_Graph* GetGraphFromFilename(const wxString& p_sFile) const;

  // Takes the event over and deletes it in every case. An event about no elements is refused
  // (false). No command can be configured yet, so an event runs nothing: logged, false.
  virtual bool SubmitEvent(KR_IA_Event* p_pcEvent);

 private:
  static KR_IA_Manager* s_pcManager;
  // Keyed by the pair of names rather than the joined text, so that a file name holding "|"
  // cannot be taken for another connection.
  std::map<std::pair<wxString, wxString>, bool> m_mConnections;
};
