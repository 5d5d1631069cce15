// Something that happened in a net and may run commands in connected nets: the elements it is
// about and its kind. An event made with the copy flag owns its elements (clones of what it was
// given) and their element classes; any other event owns only its list.
#pragma once
#include <wx/string.h>

#include <list>

#include "kr_core/KR_UserServices.h"

class KR_Data;
class KR_DS_Graph;

class KR_IA_Event {
 public:
  // With the copy flag the node, edge or attribute is cloned with its graphics and the given
  // element deleted; elements of other kinds are skipped.
  KR_IA_Event(KR_Data* p_pcElement, KR_IA_EVENT_T p_eType, bool p_bCopy);
  // The elements are taken from the list (the caller keeps the list); a null list gives an
  // event about none.
  KR_IA_Event(const std::list<KR_Data*>* p_plElements, KR_IA_EVENT_T p_eType,
              bool p_bCopy = false);
  // With the copy flag deletes the elements, then each element class once.
  virtual ~KR_IA_Event();
  KR_IA_Event(const KR_IA_Event&) = delete;
  KR_IA_Event& operator=(const KR_IA_Event&) = delete;

  const std::list<KR_Data*>& GetSourceElements() const { return m_lElements; }
  KR_IA_EVENT_T GetTriggerType() const { return m_eType; }
  bool IsCopy() const { return m_bCopy; }
  // The graph the element class of the first element belongs to, or the graph given to
  // InitializedCopy; null without elements.
  KR_DS_Graph* GetSourceGraph() const;
  // A non-owning event with the same elements and kind whose source graph is the given one.
  KR_IA_Event* InitializedCopy(KR_DS_Graph* p_pcSourceGraph) const;
  // Same kind (and source graph when asked) and, but for general events, the same set of
  // element keys ("type|class name").
  bool Equals(const KR_IA_Event* p_pcOther, bool p_bWithSourceGraph) const;
  // The kind's display text.
  wxString GetTriggerTypeString() const;
  static wxString GetTriggerTypeString(KR_IA_EVENT_T p_eType);

 private:
  void Take(KR_Data* p_pcElement);

  std::list<KR_Data*> m_lElements;
  bool m_bCopy;
  KR_IA_EVENT_T m_eType;
  // Set by InitializedCopy: the event then stands for that graph, whatever its elements'
  // classes say (they are shared with a prototype's detached classes).
  bool m_bOwnGraph = false;
  KR_DS_Graph* m_pcSourceGraph = nullptr;
};
