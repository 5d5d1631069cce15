// Something that happened in a net and may run commands in connected nets: the elements it is
// about and its kind. The event does not own the elements; it keeps its own list of them.
#pragma once
#include <list>

#include "kr_core/KR_UserServices.h"

class KR_Data;
class KR_DS_Graph;

class KR_IA_Event {
 public:
  // The elements are copied from the list as pointers; a null list gives an event about none.
  KR_IA_Event(const std::list<KR_Data*>* p_plElements, KR_IA_EVENT_T p_eType);
  virtual ~KR_IA_Event() = default;

  const std::list<KR_Data*>& GetSourceElements() const { return m_lElements; }
  KR_IA_EVENT_T GetTriggerType() const { return m_eType; }
  // The graph the element class of the first element belongs to; null without elements.
  KR_DS_Graph* GetSourceGraph() const;
  // The kind's display text.
  wxString GetTriggerTypeString() const;

 private:
  std::list<KR_Data*> m_lElements;
  KR_IA_EVENT_T m_eType;
};
