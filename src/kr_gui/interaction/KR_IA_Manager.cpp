/*
 * Turns events from one net into command runs on connected nets and remembers what has to be taken
 * back. A submitted event first undoes what the previous one did, then is matched by kind, element
 * classes and source graph against the active commands; copies of those on enabled connections
 * run, and the successful ones wait in the undo list. Activation copies a registered prototype for
 * two open graphs and files it under its trigger. Active commands refer to graphs, so a closing
 * net must be disconnected while its document can still be found by name. Executed copies are
 * deleted before their active command, active commands before the prototypes.
 */
#include "kr_gui/interaction/KR_IA_Manager.h"

#include <wx/docview.h>

#include <memory>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/interaction/KR_IA_Command.h"
#include "kr_gui/interaction/KR_IA_Event.h"
#include "kr_gui/interaction/KR_IA_PredefinedCommands.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

KR_IA_Manager* KR_IA_Manager::s_pcManager = nullptr;

namespace {

// A null graph or one without a net class gives an empty name, which finds no prototype because
// RegisterCommand refuses empty names.
wxString NetclassName(KR_DS_Graph* p_pcGraph) {
  return p_pcGraph && p_pcGraph->GetNetclass() ? p_pcGraph->GetNetclass()->GetName() : wxString();
}

}  // namespace

// A second manager gets its own set of prototypes but leaves the application's pointer alone.
KR_IA_Manager::KR_IA_Manager() {
  if (!s_pcManager) s_pcManager = this;
  KR_IA_PredefinedCommands::Register(this);
}

KR_IA_Manager::~KR_IA_Manager() {
  for (KR_IA_Command* l_pcCommand : m_lUndo) delete l_pcCommand;
  // The list must be empty before DeleteEntry runs: ForgetExecuted walks it and would otherwise
  // touch the commands just deleted.
  m_lUndo.clear();
  for (ActiveEntry& l_rEntry : m_vActive) DeleteEntry(l_rEntry);
  // Prototypes go last, because the keys of the active entries are non-owning events that share
  // the elements owned by the prototypes' trigger events.
  for (auto& l_rKey : m_mRegistry)
    for (KR_IA_Command* l_pcCommand : l_rKey.second) delete l_pcCommand;
  if (s_pcManager == this) s_pcManager = nullptr;
}

// Finds the copies by comparing trigger event pointers, not with Equals(), so the active command
// must still exist when this is called. The list runs newest first, hence later effects are undone
// before earlier ones.
void KR_IA_Manager::ForgetExecuted(KR_IA_Command* p_pcActive) {
  // An executed copy shares its active command's trigger event and processors: it cannot
  // outlive it.
  for (auto l_it = m_lUndo.begin(); l_it != m_lUndo.end();) {
    if ((*l_it)->GetTriggerEvent() != p_pcActive->GetTriggerEvent()) {
      ++l_it;
      continue;
    }
    if ((*l_it)->CanUndo()) (*l_it)->Undo();
    delete *l_it;
    l_it = m_lUndo.erase(l_it);
  }
}

// Leaves the entry itself in m_vActive with pointers to deleted objects, so a caller has to erase
// it straight after; the destructor need not, as the whole vector goes.
void KR_IA_Manager::DeleteEntry(ActiveEntry& p_rEntry) {
  for (KR_IA_Command* l_pcCommand : *p_rEntry.m_plCommands) {
    ForgetExecuted(l_pcCommand);
    delete l_pcCommand;
  }
  delete p_rEntry.m_plCommands;
  delete p_rEntry.m_pcKey;
}

wxString KR_IA_Manager::GetConnectionKey(const wxString& p_sSource, const wxString& p_sTarget) {
  return p_sSource + wxT("|") + p_sTarget;
}

// Two prototypes may share a name and a pair: both are stored in order of registration, and a
// lookup by name finds the earlier one.
bool KR_IA_Manager::RegisterCommand(KR_IA_Command* p_pcCommand) {
  if (!p_pcCommand) return false;
  if (p_pcCommand->GetSourceNetclassName().IsEmpty() ||
      p_pcCommand->GetTargetNetclassName().IsEmpty()) {
    KR_LOGDEBUG_(wxT("ERROR in RegisterCommand(...): couldn't register command, because either source or target netclass were not specified."));
    return false;
  }
  m_mRegistry[GetConnectionKey(p_pcCommand->GetSourceNetclassName(),
                               p_pcCommand->GetTargetNetclassName())]
      .push_back(p_pcCommand);
  return true;
}

KR_IA_Command* KR_IA_Manager::GetRegisteredCommand(const wxString& p_sSourceClass,
                                                   const wxString& p_sTargetClass,
                                                   const wxString& p_sName) {
  auto l_it = m_mRegistry.find(GetConnectionKey(p_sSourceClass, p_sTargetClass));
  if (l_it == m_mRegistry.end()) {
    KR_LOGDEBUG_(wxT("ERROR in GetRegisteredCommand(...): No command registered for this pair of net classes."));
    return nullptr;
  }
  for (KR_IA_Command* l_pcCommand : l_it->second)
    if (l_pcCommand->GetName() == p_sName) return l_pcCommand;
  return nullptr;
}

wxArrayString KR_IA_Manager::GetRegisteredCommandNames(const wxString& p_sSourceClass,
                                                       const wxString& p_sTargetClass) const {
  wxArrayString l_asNames;
  const bool l_bAll = p_sSourceClass.IsEmpty() || p_sTargetClass.IsEmpty();
  const wxString l_sKey = GetConnectionKey(p_sSourceClass, p_sTargetClass);
  for (const auto& l_rKey : m_mRegistry)
    if (l_bAll || l_rKey.first == l_sKey)
      for (KR_IA_Command* l_pcCommand : l_rKey.second) l_asNames.Add(l_pcCommand->GetName());
  return l_asNames;
}

bool KR_IA_Manager::ActivateCommand(const wxString& p_sSource, const wxString& p_sTarget,
                                    const wxString& p_sName) {
  KR_DS_Graph* l_pcSource = GetGraphFromFilename(p_sSource);
  KR_DS_Graph* l_pcTarget = GetGraphFromFilename(p_sTarget);
  if (!l_pcSource || !l_pcTarget) return false;
  // The net classes, not the files, choose the prototype, so one prototype can be active between
  // many pairs of nets at once.
  KR_IA_Command* l_pcPrototype =
      GetRegisteredCommand(NetclassName(l_pcSource), NetclassName(l_pcTarget), p_sName);
  if (!l_pcPrototype) return false;
  KR_IA_Command* l_pcCopy = l_pcPrototype->InitializedCopy(l_pcSource, l_pcTarget);
  if (!l_pcCopy) return false;
  // With a null result list this finds or creates the entry for the trigger, and the push_back
  // below into the entry's own list is what activates the command. A refusal cannot leave a new
  // empty entry behind, as a fresh list has nothing to clash with.
  std::list<KR_IA_Command*>* l_plList = FindActiveCommands(l_pcCopy->GetTriggerEvent(), nullptr);
  // One command per trigger and target, whatever its name. With "PN->RG: Place to containing
  // state" active, "SAMPLE PN->RG: Delete State" is refused for the same two nets, since both
  // react to a single Place.
  for (KR_IA_Command* l_pcActive : *l_plList)
    if (l_pcActive->GetTargetGraph() == l_pcCopy->GetTargetGraph()) {
      KR_LOGDEBUG_(wxT("ERROR in ActivateCommand(...): There is already one command for this target triggered by the same event."));
      delete l_pcCopy;
      return false;
    }
  l_plList->push_back(l_pcCopy);
  return true;
}

bool KR_IA_Manager::DeactivateCommand(const wxString& p_sSource, const wxString& p_sTarget,
                                      const wxString& p_sName) {
  KR_LOGDEBUG_(wxT("entered DeactivateCommand()...*") + p_sName + wxT("*"));
  KR_DS_Graph* l_pcSource = GetGraphFromFilename(p_sSource);
  KR_DS_Graph* l_pcTarget = GetGraphFromFilename(p_sTarget);
  // A target named but not open stands for no net, not for every net.
  if (!l_pcSource || (!p_sTarget.IsEmpty() && !l_pcTarget)) return false;
  bool l_bResult = false;
  // Erasing an entry moves the next one into its slot, so l_n advances only when the entry stays.
  // Without a target the name is not looked at.
  for (size_t l_n = 0; l_n < m_vActive.size();) {
    ActiveEntry& l_rEntry = m_vActive[l_n];
    if (l_rEntry.m_pcKey->GetSourceGraph() != l_pcSource) {
      ++l_n;
      continue;
    }
    if (l_pcTarget) {
      std::list<KR_IA_Command*>* l_plList = l_rEntry.m_plCommands;
      for (auto l_it = l_plList->begin(); l_it != l_plList->end(); ++l_it) {
        KR_IA_Command* l_pcCommand = *l_it;
        if (l_pcCommand->GetTargetGraph() != l_pcTarget) continue;
        if (!p_sName.IsEmpty() && l_pcCommand->GetName() != p_sName) continue;
        // The iterator is spent after erase(), so the loop has to be left by return or break. One
        // hit per entry is enough, as ActivateCommand admits one command per target in it.
        l_plList->erase(l_it);
        // Comes before the delete because it reads the command's trigger event.
        ForgetExecuted(l_pcCommand);
        delete l_pcCommand;
        // A named command goes alone, and its entry stays even when it is left empty.
        if (!p_sName.IsEmpty()) return true;
        l_bResult = true;
        break;
      }
    }
    // Also clears away entries of this source that an earlier named deactivation left empty; that
    // alone does not make the result true.
    if (!l_pcTarget || l_rEntry.m_plCommands->empty()) {
      if (!l_pcTarget) l_bResult = true;
      DeleteEntry(l_rEntry);
      m_vActive.erase(m_vActive.begin() + l_n);
      continue;
    }
    ++l_n;
  }
  return l_bResult;
}

KR_IA_Command* KR_IA_Manager::GetActiveCommand(const wxString& p_sSource, const wxString& p_sTarget,
                                               const wxString& p_sName) {
  KR_DS_Graph* l_pcSource = GetGraphFromFilename(p_sSource);
  KR_DS_Graph* l_pcTarget = GetGraphFromFilename(p_sTarget);
  if (!l_pcSource || !l_pcTarget) return nullptr;
  for (ActiveEntry& l_rEntry : m_vActive) {
    if (l_rEntry.m_pcKey->GetSourceGraph() != l_pcSource) continue;
    for (KR_IA_Command* l_pcCommand : *l_rEntry.m_plCommands)
      if (l_pcCommand->GetTargetGraph() == l_pcTarget && l_pcCommand->GetName() == p_sName)
        return l_pcCommand;
  }
  return nullptr;
}

wxArrayString KR_IA_Manager::GetActiveCommandNames(const wxString& p_sSource,
                                                   const wxString& p_sTarget) {
  wxArrayString l_asNames;
  KR_DS_Graph* l_pcSource = GetGraphFromFilename(p_sSource);
  KR_DS_Graph* l_pcTarget = GetGraphFromFilename(p_sTarget);
  if (!l_pcSource || !l_pcTarget) return l_asNames;
  for (ActiveEntry& l_rEntry : m_vActive) {
    if (l_rEntry.m_pcKey->GetSourceGraph() != l_pcSource) continue;
    for (KR_IA_Command* l_pcCommand : *l_rEntry.m_plCommands)
      if (l_pcCommand->GetTargetGraph() == l_pcTarget) l_asNames.Add(l_pcCommand->GetName());
  }
  return l_asNames;
}

std::list<KR_IA_Command*>* KR_IA_Manager::FindActiveCommands(
    KR_IA_Event* p_pcEvent, std::list<KR_IA_Command*>* p_plResult) {
  if (!p_pcEvent) return nullptr;
  for (ActiveEntry& l_rEntry : m_vActive) {
    // The source graph counts too, so two open nets of the same class have separate entries for
    // the same trigger. Entries are made only when none is equal, so at most one matches.
    if (!p_pcEvent->Equals(l_rEntry.m_pcKey, true)) continue;
    if (!p_plResult) return l_rEntry.m_plCommands;
    // Commands on a disabled connection stay active but are passed over here; enabling the
    // connection again brings them back without a new activation.
    for (KR_IA_Command* l_pcCommand : *l_rEntry.m_plCommands)
      if (IAModeEnabled(l_pcCommand->GetSourceGraph(), l_pcCommand->GetTargetGraph()))
        p_plResult->push_back(l_pcCommand);
    return nullptr;
  }
  if (p_plResult) return nullptr;
  auto* l_plList = new std::list<KR_IA_Command*>;
  // The key is an event of its own, since the entry can outlive the command whose trigger led to
  // it.
  m_vActive.push_back({p_pcEvent->InitializedCopy(p_pcEvent->GetSourceGraph()), l_plList});
  return l_plList;
}

bool KR_IA_Manager::ExecuteMatchingCommands(KR_IA_Event* p_pcEvent) {
  if (!p_pcEvent) return false;
  const std::list<KR_Data*>& l_lElements = p_pcEvent->GetSourceElements();
  // Triggers compare by the whole set of element keys, so a single event about a Place and a
  // Transition would equal neither a Place trigger nor a Transition trigger. Split, it gives two
  // events of one element each, where the recursion ends.
  if (p_pcEvent->GetTriggerType() == KR_IA_EVENT_SINGLE && l_lElements.size() >= 2) {
    bool l_bAny = false;
    for (KR_Data* l_pcElement : l_lElements) {
      // Made without the copy flag, it owns only its list, so its end at the close of each pass
      // leaves the element alone.
      KR_IA_Event l_cOne(l_pcElement, KR_IA_EVENT_SINGLE, false);
      // The call stands first: with l_bAny on the left, || would skip the remaining elements after
      // the first success.
      l_bAny = ExecuteMatchingCommands(&l_cOne) || l_bAny;
    }
    return l_bAny;
  }
  std::list<KR_IA_Command*> l_lMatching;
  FindActiveCommands(p_pcEvent, &l_lMatching);
  bool l_bAny = false;
  for (KR_IA_Command* l_pcActive : l_lMatching) {
    // The copy goes to the undo list and is deleted from there, while the active command remains
    // for the next event.
    KR_IA_Command* l_pcCopy = l_pcActive->Copy(true);
    if (!l_pcCopy) continue;
    // Do() gets a list it may change, so each command starts from a fresh one with the event's own
    // elements.
    std::list<KR_Data*> l_lElementsCopy(l_lElements);
    if (l_pcCopy->Do(&l_lElementsCopy)) {
      // Commands run as A, then B stand in the list as B, A, so B is undone first.
      m_lUndo.push_front(l_pcCopy);
      l_bAny = true;
    } else {
      delete l_pcCopy;
    }
  }
  return l_bAny;
}

bool KR_IA_Manager::SubmitEvent(KR_IA_Event* p_pcEvent) {
  // Taken over before the first test, so that a refused event is deleted as well.
  std::unique_ptr<KR_IA_Event> l_pcEvent(p_pcEvent);
  if (!l_pcEvent || l_pcEvent->GetSourceElements().empty()) return false;
  // Has to precede the new commands: they enter the same list and would be undone along with the
  // old ones.
  UndoLastSubmit(nullptr, false);
  bool l_bDone = ExecuteMatchingCommands(l_pcEvent.get());
  KR_LOGDEBUG_(l_bDone ? wxT("Successfully executed one or more command(s).")
                       : wxT("Executed no command."));
  return l_bDone;
}

void KR_IA_Manager::UndoLastSubmit(KR_DS_Graph* p_pcTarget, bool p_bForce) {
  for (auto l_it = m_lUndo.begin(); l_it != m_lUndo.end();) {
    KR_IA_Command* l_pcCommand = *l_it;
    if (p_pcTarget && l_pcCommand->GetTargetGraph() != p_pcTarget) {
      ++l_it;
      continue;
    }
    // A command that cannot be undone, when not forced, is still dropped below, without Undo()
    // being called.
    if (l_pcCommand->CanUndo() || p_bForce) l_pcCommand->Undo();
    l_it = m_lUndo.erase(l_it);
    delete l_pcCommand;
  }
}

bool KR_IA_Manager::AddConnection(const wxString& p_sSource, const wxString& p_sTarget,
                                  bool p_bEnabled) {
  if (p_sSource.IsEmpty() || p_sTarget.IsEmpty()) return false;
  // emplace() leaves an existing connection as it is, flag included: adding a disabled pair again
  // returns false and it stays disabled. Pairs are directed, so (a, b) and (b, a) are two
  // connections.
  return m_mConnections.emplace(std::make_pair(p_sSource, p_sTarget), p_bEnabled).second;
}

bool KR_IA_Manager::ConnectNet(const wxString& p_sSource, const wxString& p_sTarget) {
  if (HasConnection(p_sSource, p_sTarget)) {
    KR_LOGDEBUG_(wxT("ERROR in ConnectNet(...): This net is already connected."));
    return false;
  }
  return AddConnection(p_sSource, p_sTarget, true);
}

bool KR_IA_Manager::RemoveConnection(const wxString& p_sSource, const wxString& p_sTarget) {
  return m_mConnections.erase(std::make_pair(p_sSource, p_sTarget)) > 0;
}

bool KR_IA_Manager::HasConnection(const wxString& p_sSource, const wxString& p_sTarget) const {
  return m_mConnections.count(std::make_pair(p_sSource, p_sTarget)) > 0;
}

bool KR_IA_Manager::DisconnectNet(const wxString& p_sSource, const wxString& p_sTarget) {
  KR_LOGDEBUG_(wxT("entered double disconnect"));
  if (GetConnectedNets(p_sSource).empty()) return false;
  // The source has connections, but not this one: the answer is true although nothing changes.
  if (!RemoveConnection(p_sSource, p_sTarget)) return true;
  if (KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(GetGraphFromFilename(p_sSource)))
    for (wxView* l_pcView : l_pcDoc->GetViewsVector())
      if (auto* l_pcFrame = dynamic_cast<KR_GUI_Childframe*>(l_pcView->GetFrame()))
        l_pcFrame->UpdateIASubMenu();
  // Covers what any source executed on the target, not only this one.
  if (KR_DS_Graph* l_pcTarget = GetGraphFromFilename(p_sTarget)) UndoLastSubmit(l_pcTarget, false);
  DeactivateCommand(p_sSource, p_sTarget, wxEmptyString);
  return true;
}

bool KR_IA_Manager::DisconnectNet(const wxString& p_sFile, bool p_bAlsoAsTarget) {
  bool l_bResult = false;
  const wxArrayString l_asTargets = GetConnectedNets(p_sFile);
  if (!l_asTargets.empty()) {
    for (const wxString& l_sTarget : l_asTargets) RemoveConnection(p_sFile, l_sTarget);
    DeactivateCommand(p_sFile, wxEmptyString, wxEmptyString);
    l_bResult = true;
  }
  if (p_bAlsoAsTarget) {
    // Collected first, because DisconnectNet erases from the map that the loop below walks.
    std::vector<wxString> l_vSources;
    for (const auto& l_rConnection : m_mConnections)
      if (l_rConnection.first.second == p_sFile) l_vSources.push_back(l_rConnection.first.first);
    for (const wxString& l_sSource : l_vSources)
      l_bResult = DisconnectNet(l_sSource, p_sFile) || l_bResult;
    // Commands may be active between nets that were never connected: none of them may keep
    // the graph of a net that goes.
    KR_DS_Graph* l_pcGraph = m_vActive.empty() ? nullptr : GetGraphFromFilename(p_sFile);
    if (l_pcGraph) {
      DeactivateCommand(p_sFile, wxEmptyString, wxEmptyString);
      DropCommandsTargeting(l_pcGraph);
    }
  }
  return l_bResult;
}

void KR_IA_Manager::DropCommandsTargeting(KR_DS_Graph* p_pcGraph) {
  for (size_t l_n = 0; l_n < m_vActive.size();) {
    std::list<KR_IA_Command*>* l_plList = m_vActive[l_n].m_plCommands;
    for (auto l_it = l_plList->begin(); l_it != l_plList->end();) {
      if ((*l_it)->GetTargetGraph() != p_pcGraph) {
        ++l_it;
        continue;
      }
      // As in DeactivateCommand, the executed copies go while the active command can still be
      // asked for its trigger event.
      ForgetExecuted(*l_it);
      delete *l_it;
      l_it = l_plList->erase(l_it);
    }
    if (l_plList->empty()) {
      DeleteEntry(m_vActive[l_n]);
      m_vActive.erase(m_vActive.begin() + l_n);
    } else {
      ++l_n;
    }
  }
  UndoLastSubmit(p_pcGraph, false);
}

wxArrayString KR_IA_Manager::GetConnectedNets(const wxString& p_sFile) const {
  wxArrayString l_asNets;
  // Pairs sort by source, then target, so the targets of one source are neighbours. With (a, b),
  // (a, c) and (b, a), the walk for a starts at (a, b) and stops at (b, a).
  for (auto l_it = m_mConnections.lower_bound(std::make_pair(p_sFile, wxString()));
       l_it != m_mConnections.end() && l_it->first.first == p_sFile; ++l_it)
    l_asNets.Add(l_it->first.second);
  return l_asNets;
}

bool KR_IA_Manager::IAModeEnabled(const wxString& p_sSource, const wxString& p_sTarget) const {
  if (p_sSource.IsEmpty() && p_sTarget.IsEmpty()) {
    for (const auto& l_rConnection : m_mConnections)
      if (l_rConnection.second) return true;
    return false;
  }
  if (!p_sTarget.IsEmpty()) {
    // A named target with an empty source finds nothing, as AddConnection stores no empty names.
    auto l_it = m_mConnections.find(std::make_pair(p_sSource, p_sTarget));
    return l_it != m_mConnections.end() && l_it->second;
  }
  for (auto l_it = m_mConnections.lower_bound(std::make_pair(p_sSource, wxString()));
       l_it != m_mConnections.end() && l_it->first.first == p_sSource; ++l_it)
    if (l_it->second) return true;
  return false;
}

bool KR_IA_Manager::IAModeEnabled(KR_DS_Graph* p_pcGraph, KR_DS_Graph* p_pcOther) const {
  wxString l_sSource = GetFilenameFromGraph(p_pcGraph);
  if (l_sSource.IsEmpty()) return false;
  wxString l_sTarget;
  if (p_pcOther) {
    l_sTarget = GetFilenameFromGraph(p_pcOther);
    // Must stop here: passed on as an empty name, a graph without a document would stand for any
    // target.
    if (l_sTarget.IsEmpty()) return false;
  }
  return IAModeEnabled(l_sSource, l_sTarget);
}

bool KR_IA_Manager::EnableConnection(bool p_bEnable, const wxString& p_sSource,
                                     const wxString& p_sTarget) {
  // Switching on for every source of a target is not offered.
  if (p_bEnable && p_sSource.IsEmpty() && !p_sTarget.IsEmpty()) return false;
  // Only flags change: active commands stay filed, and executed ones are not undone. A connection
  // already in the wanted state still counts for the result.
  bool l_bAny = false;
  for (auto& l_rConnection : m_mConnections) {
    if (!p_sSource.IsEmpty() && l_rConnection.first.first != p_sSource) continue;
    if (!p_sTarget.IsEmpty() && l_rConnection.first.second != p_sTarget) continue;
    l_rConnection.second = p_bEnable;
    l_bAny = true;
  }
  return l_bAny;
}

wxString KR_IA_Manager::GetFilenameFromGraph(KR_DS_Graph* p_pcGraph) const {
  KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(p_pcGraph);
  return l_pcDoc ? l_pcDoc->GetFilename() : wxString();
}

KR_DS_Graph* KR_IA_Manager::GetGraphFromFilename(const wxString& p_sFile) const {
  wxDocManager* l_pcManager = wxDocManager::GetDocumentManager();
  if (p_sFile.IsEmpty() || !l_pcManager) return nullptr;
  // The first open document with exactly this name answers; documents of other types are skipped.
  for (wxDocument* l_pcDoc : l_pcManager->GetDocumentsVector())
    if (auto* l_pcNetDoc = dynamic_cast<KR_MDI_Doc*>(l_pcDoc))
      if (l_pcNetDoc->GetFilename() == p_sFile) return l_pcNetDoc->GetGraph();
  return nullptr;
}
