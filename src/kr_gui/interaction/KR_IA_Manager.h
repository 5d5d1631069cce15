// The interaction manager: the registry of command prototypes filed by the pair of net classes
// they connect, the commands active between pairs of open nets (filed by their trigger event),
// the directed connections between files with their enabled state, and the undo list of the
// commands the last event executed. It maps open graphs to their file names and back by
// looking at the open documents each time, so a closed document's graph is never answered.
// The application has at most one manager; GetApplicationManager() is null when none was made.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <list>
#include <map>
#include <utility>
#include <vector>

#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class KR_IA_Command;
class KR_IA_Event;

class KR_IA_Manager : public KR_Error {
 public:
  // The first manager made becomes the application's manager. The program's own commands
  // are registered at once.
  KR_IA_Manager();
  // Deletes the undo list, the registered and the active commands; forgets the application's
  // manager when it is this one.
  virtual ~KR_IA_Manager();
  KR_IA_Manager(const KR_IA_Manager&) = delete;
  KR_IA_Manager& operator=(const KR_IA_Manager&) = delete;

  static KR_IA_Manager* GetApplicationManager() { return s_pcManager; }

  // "source|target", the name under which a connection is known.
  static wxString GetConnectionKey(const wxString& p_sSource, const wxString& p_sTarget);

  // Files a command prototype under its two net-class names and takes it over; false (the
  // caller keeps it) when a name is missing.
  bool RegisterCommand(KR_IA_Command* p_pcCommand);
  // The first prototype of that name under the pair; null when there is none.
  KR_IA_Command* GetRegisteredCommand(const wxString& p_sSourceClass, const wxString& p_sTargetClass,
                                      const wxString& p_sName);
  // The names under the pair; with either class empty the names of all prototypes.
  wxArrayString GetRegisteredCommandNames(const wxString& p_sSourceClass,
                                          const wxString& p_sTargetClass) const;

  // Makes the prototype of that name active between the two open nets; false when a net or
  // the prototype is missing or when the target already has a command for an equal trigger.
  bool ActivateCommand(const wxString& p_sSource, const wxString& p_sTarget,
                       const wxString& p_sName);
  // An empty name: every command of the pair; an empty target: every command of the source.
  bool DeactivateCommand(const wxString& p_sSource, const wxString& p_sTarget,
                         const wxString& p_sName);
  KR_IA_Command* GetActiveCommand(const wxString& p_sSource, const wxString& p_sTarget,
                                  const wxString& p_sName);
  wxArrayString GetActiveCommandNames(const wxString& p_sSource, const wxString& p_sTarget);
  // Without a result list: the list of the entry whose trigger equals the event, made when
  // missing. With one: appends the enabled commands of that entry and answers null.
  std::list<KR_IA_Command*>* FindActiveCommands(KR_IA_Event* p_pcEvent,
                                                std::list<KR_IA_Command*>* p_plResult);
  // Runs copies of the matching commands (a single event element by element); true when one
  // of them did something.
  bool ExecuteMatchingCommands(KR_IA_Event* p_pcEvent);
  // Takes the event over and deletes it in every case. An event about no elements is refused
  // (false, nothing undone). Otherwise the previous event's commands are undone (those that
  // cannot be are dropped), then the event's commands run.
  virtual bool SubmitEvent(KR_IA_Event* p_pcEvent);
  // Undoes (where possible, or with force) and drops the executed commands, only those aimed
  // at the target graph when one is given.
  void UndoLastSubmit(KR_DS_Graph* p_pcTarget, bool p_bForce);

  // A new, enabled connection; false for an empty name or when it exists already.
  bool AddConnection(const wxString& p_sSource, const wxString& p_sTarget, bool p_bEnabled = true);
  // The same, with the log line of a connection that exists already.
  bool ConnectNet(const wxString& p_sSource, const wxString& p_sTarget);
  // False when there is no such connection.
  bool RemoveConnection(const wxString& p_sSource, const wxString& p_sTarget);
  bool HasConnection(const wxString& p_sSource, const wxString& p_sTarget) const;
  // Drops the connection, undoes the target's last commands and deactivates the pair's
  // commands; false when the source has no connection at all.
  bool DisconnectNet(const wxString& p_sSource, const wxString& p_sTarget);
  // Drops every connection from the file (and, with p_bAlsoAsTarget, to it) with its
  // commands; true when there was one. With p_bAlsoAsTarget (a net closing) every command
  // active from or to the file goes too, connected or not.
  bool DisconnectNet(const wxString& p_sFile, bool p_bAlsoAsTarget);

  // The targets of the connections of the source, ordered by name.
  wxArrayString GetConnectedNets(const wxString& p_sFile) const;
  // Whether the connection is enabled; with an empty target, whether any connection of the
  // source is; with both empty, whether any connection is. Names compare exactly.
  bool IAModeEnabled(const wxString& p_sSource, const wxString& p_sTarget) const;
  // The same for the files of the graphs; a null second graph stands for any target. False
  // for a first graph that no open document holds.
  bool IAModeEnabled(KR_DS_Graph* p_pcGraph, KR_DS_Graph* p_pcOther) const;
  // Switches connections on or off: an empty target stands for every target of the source,
  // an empty source (switching off) for every source of the target, both empty for all.
  // False when no connection was concerned.
  bool EnableConnection(bool p_bEnable, const wxString& p_sSource, const wxString& p_sTarget);

  // The file name of the open document that holds the graph; empty when none does.
  wxString GetFilenameFromGraph(KR_DS_Graph* p_pcGraph) const;
  // The graph of the open document with that file name, or null.
  KR_DS_Graph* GetGraphFromFilename(const wxString& p_sFile) const;

 private:
  struct ActiveEntry {
    KR_IA_Event* m_pcKey;
    std::list<KR_IA_Command*>* m_plCommands;
  };
  // Deletes the entry's commands (and their executed copies), list and key.
  void DeleteEntry(ActiveEntry& p_rEntry);
  // Deactivates every command aimed at the graph, and drops its executed copies.
  void DropCommandsTargeting(KR_DS_Graph* p_pcGraph);
  // Undoes where possible and drops the executed copies of the active command.
  void ForgetExecuted(KR_IA_Command* p_pcActive);

  static KR_IA_Manager* s_pcManager;
  std::map<wxString, std::list<KR_IA_Command*>> m_mRegistry;
  // In the order the triggers were first activated.
  std::vector<ActiveEntry> m_vActive;
  // Keyed by the pair of names rather than the joined text, so that a file name holding "|"
  // or ending in another's name cannot be taken for another connection.
  std::map<std::pair<wxString, wxString>, bool> m_mConnections;
  // Newest first.
  std::list<KR_IA_Command*> m_lUndo;
};
