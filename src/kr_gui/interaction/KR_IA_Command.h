// The base of the interaction commands: what an event in a source net runs in a connected
// target net. A command comes in three generations: the registered prototype (owns its trigger
// event and its processors), the active command of one pair of nets made by InitializedCopy
// (owns its own event copy and processor copies) and the executed copy made by Copy(true),
// which shares the active command's event and processors and deletes neither.
#pragma once
#include <wx/cmdproc.h>
#include <wx/event.h>

#include <list>

#include "kr_gui/interaction/KR_IA_DataProcessor.h"

class KR_DS_Graph;
class KR_IA_Event;
class wxSizer;
class wxWindow;

enum KR_IA_CMD_T {
  KR_IA_CMD_GENERAL = 0,
  KR_IA_CMD_COLORIZE = 1,
  KR_IA_CMD_INSERT = 2,
  KR_IA_CMD_DELETE = 3,
  KR_IA_CMD_SETATTRIBUTE = 4,
  KR_IA_CMD_HIDE = 5,
  KR_IA_CMD_UNHIDE = 6
};

class KR_IA_Command : public wxCommand, public wxEvtHandler {
 public:
  KR_IA_Command();
  KR_IA_Command(KR_IA_CMD_T p_eType, const wxString& p_sName, bool p_bConfigurable,
                bool p_bCanUndo);
  // Without the copy flag deletes the processors and the trigger event.
  ~KR_IA_Command() override;

  // The argument-less forms are not used by the manager.
  bool Do() override { return true; }
  bool Undo() override { return true; }
  // A new command of the same class and settings; with p_bBind it shares the trigger event,
  // the processors and the target graph of this one.
  virtual KR_IA_Command* Copy(bool p_bBind) = 0;
  // Runs the chain over the elements (the caller's list, changed in place) and acts on the
  // result; false when nothing was done.
  virtual bool Do(KR_IA_DataList* p_plElements) = 0;
  // The command's own controls in the command configuration dialog, and taking their values.
  virtual void AddToConfigDialog(wxWindow* p_pcDialog, wxSizer* p_pcSizer) = 0;
  virtual void OnConfigDialogOk() = 0;
  // Same type, name, target graph and trigger event (with source graph).
  virtual bool Equals(KR_IA_Command* p_pcOther);

  wxString GetCommandTypeString() const;
  // The active command for the pair of graphs; null when there is no trigger event.
  KR_IA_Command* InitializedCopy(KR_DS_Graph* p_pcSourceGraph, KR_DS_Graph* p_pcTargetGraph);
  // Taken only when the graph's net class is the command's target net class.
  void SetTargetGraph(KR_DS_Graph* p_pcGraph);
  KR_DS_Graph* GetTargetGraph() const { return m_pcTargetGraph; }
  // Appends (owned unless this is a copy); with p_bInherit the processor takes over the
  // marked-only flag of the chain's last processor.
  void AddDataProcessor(KR_IA_DataProcessor* p_pcProcessor, bool p_bInherit);
  // Runs the chain; each processor works on the list the one before returned.
  KR_IA_DataList* DoDataProcessing(KR_IA_DataList* p_plElements);
  const std::list<KR_IA_DataProcessor*>* GetDataProcessors() const { return m_plProcessors; }
  // The source graph of the trigger event; null without one.
  KR_DS_Graph* GetSourceGraph() const;
  // Each non-empty name replaces the stored one.
  void SetNetclassNames(const wxString& p_sSource, const wxString& p_sTarget);
  const wxString& GetSourceNetclassName() const { return m_sSourceNetclass; }
  const wxString& GetTargetNetclassName() const { return m_sTargetNetclass; }

  KR_IA_CMD_T GetType() const { return m_eType; }
  const wxString& GetDescription() const { return m_sDescription; }
  void SetDescription(const wxString& p_sDescription) { m_sDescription = p_sDescription; }
  KR_IA_Event* GetTriggerEvent() const { return m_pcTriggerEvent; }
  // Takes the event over (unless this is a copy), deleting an owned previous one.
  void SetTriggerEvent(KR_IA_Event* p_pcEvent);
  bool GetConfigurable() const { return m_bConfigurable; }
  void SetConfigurable(bool p_bConfigurable) { m_bConfigurable = p_bConfigurable; }
  bool IsCopy() const { return m_bCopy; }
  void SetCanUndo(bool p_bCanUndo) { m_canUndo = p_bCanUndo; }

 protected:
  // The common part of Copy: description, net-class names and copy flag, and with p_bBind
  // the target graph, trigger event and processors shared.
  KR_IA_Command* CopyBase(KR_IA_Command* p_pcCopy, bool p_bBind);
  // ReleaseData(element, false, true) of every entry: no marker and state 0 afterwards.
  static void ReleaseAll(KR_IA_DataList* p_plElements);

 private:
  KR_IA_CMD_T m_eType;
  wxString m_sDescription;
  wxString m_sSourceNetclass;
  wxString m_sTargetNetclass;
  KR_DS_Graph* m_pcTargetGraph = nullptr;
  KR_IA_Event* m_pcTriggerEvent = nullptr;
  std::list<KR_IA_DataProcessor*>* m_plProcessors = nullptr;
  bool m_bConfigurable;
  bool m_bCopy = false;
};
