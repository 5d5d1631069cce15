/*
 * Binds a command to a trigger event, a target graph and a chain of processors, and settles who
 * deletes them. One flag carries the ownership: CopyBase sets it, InitializedCopy clears it again,
 * and the destructor and SetTriggerEvent delete only while it is clear. The net-class names have
 * to be in place before a target graph is set, because SetTargetGraph compares against them. At
 * run time the element list passes through the processors in the order they were added.
 */
#include "kr_gui/interaction/KR_IA_Command.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/interaction/KR_IA_Event.h"

namespace {
// Indexed by the value of KR_IA_CMD_T, so the order must follow the enum: KR_IA_CMD_DELETE is 3
// and gives "Delete".
const wxChar* const kCommandTypes[] = {wxT("General"), wxT("Colorize"),      wxT("Insert"),
                                       wxT("Delete"),  wxT("Set Attribute"), wxT("Hide"),
                                       wxT("UnHide")};
}

KR_IA_Command::KR_IA_Command()
    : wxCommand(false, wxT("<Default Name>")),
      m_eType(KR_IA_CMD_GENERAL),
      m_sDescription(wxT("<No Description>")),
      m_bConfigurable(false) {}

KR_IA_Command::KR_IA_Command(KR_IA_CMD_T p_eType, const wxString& p_sName, bool p_bConfigurable,
                             bool p_bCanUndo)
    : wxCommand(p_bCanUndo, p_sName),
      m_eType(p_eType),
      m_sDescription(wxT("<No Description>")),
      m_bConfigurable(p_bConfigurable) {}

KR_IA_Command::~KR_IA_Command() {
  // The event and the processor list of a copy made with p_bBind are the very objects of the
  // command it came from, which still uses them.
  if (m_bCopy) return;
  if (m_plProcessors)
    for (KR_IA_DataProcessor* l_pcProcessor : *m_plProcessors) delete l_pcProcessor;
  delete m_plProcessors;
  delete m_pcTriggerEvent;
}

bool KR_IA_Command::Equals(KR_IA_Command* p_pcOther) {
  if (!p_pcOther) return false;
  if (p_pcOther == this) return true;
  // Without a trigger event a command equals only itself.
  if (!m_pcTriggerEvent) return false;
  return m_eType == p_pcOther->m_eType && GetName() == p_pcOther->GetName() &&
         m_pcTargetGraph == p_pcOther->m_pcTargetGraph &&
         m_pcTriggerEvent->Equals(p_pcOther->m_pcTriggerEvent, true);
}

wxString KR_IA_Command::GetCommandTypeString() const {
  // As unsigned, a negative value also falls outside the table; 7, one past the last type, gives
  // an empty string.
  unsigned l_nType = unsigned(m_eType);
  return l_nType < sizeof(kCommandTypes) / sizeof(kCommandTypes[0]) ? wxString(kCommandTypes[l_nType])
                                                                    : wxString();
}

KR_IA_Command* KR_IA_Command::InitializedCopy(KR_DS_Graph* p_pcSourceGraph,
                                              KR_DS_Graph* p_pcTargetGraph) {
  KR_IA_Command* l_pcCopy = Copy(false);
  if (!l_pcCopy) return nullptr;
  // From here on the copy owns what it is given, so the delete on the failure path and its later
  // destructor run the full clean-up.
  l_pcCopy->m_bCopy = false;
  l_pcCopy->SetTargetGraph(p_pcTargetGraph);
  if (!m_pcTriggerEvent) {
    KR_LOGDEBUG_(wxT("ERROR in InitializedCopy(...): No trigger event available."));
    delete l_pcCopy;
    return nullptr;
  }
  l_pcCopy->m_pcTriggerEvent = m_pcTriggerEvent->InitializedCopy(p_pcSourceGraph);
  // A processor that returns null for its copy is left out of the chain. Passing false keeps each
  // one's own marked-only flag.
  if (m_plProcessors)
    for (KR_IA_DataProcessor* l_pcProcessor : *m_plProcessors)
      if (KR_IA_DataProcessor* l_pcOwn = l_pcProcessor->InitializedCopy(l_pcCopy))
        l_pcCopy->AddDataProcessor(l_pcOwn, false);
  return l_pcCopy;
}

void KR_IA_Command::SetTargetGraph(KR_DS_Graph* p_pcGraph) {
  // A null graph or one of another class leaves the previous target in place.
  if (p_pcGraph && p_pcGraph->GetNetclass() &&
      p_pcGraph->GetNetclass()->GetName() == m_sTargetNetclass) {
    m_pcTargetGraph = p_pcGraph;
    return;
  }
  KR_LOGDEBUG_(wxT("ERROR in SetTargetGraph(...): class of target graph doesn't match predefined class."));
}

void KR_IA_Command::AddDataProcessor(KR_IA_DataProcessor* p_pcProcessor, bool p_bInherit) {
  if (!p_pcProcessor) return;
  if (!m_plProcessors) m_plProcessors = new std::list<KR_IA_DataProcessor*>;
  // The flag is read before the append, while back() is still the preceding processor.
  if (p_bInherit && !m_plProcessors->empty())
    p_pcProcessor->SetMarkedOnly(m_plProcessors->back()->GetMarkedOnly());
  m_plProcessors->push_back(p_pcProcessor);
}

KR_IA_DataList* KR_IA_Command::DoDataProcessing(KR_IA_DataList* p_plElements) {
  if (!p_plElements || !m_plProcessors) return p_plElements;
  KR_IA_DataList* l_plList = p_plElements;
  for (KR_IA_DataProcessor* l_pcProcessor : *m_plProcessors)
    l_plList = l_pcProcessor->DoProcessing(l_plList);
  return l_plList;
}

KR_DS_Graph* KR_IA_Command::GetSourceGraph() const {
  return m_pcTriggerEvent ? m_pcTriggerEvent->GetSourceGraph() : nullptr;
}

void KR_IA_Command::SetNetclassNames(const wxString& p_sSource, const wxString& p_sTarget) {
  if (!p_sSource.IsEmpty()) m_sSourceNetclass = p_sSource;
  if (!p_sTarget.IsEmpty()) m_sTargetNetclass = p_sTarget;
}

void KR_IA_Command::SetTriggerEvent(KR_IA_Event* p_pcEvent) {
  // Setting the event already held must not delete it, since the pointer is stored again below.
  if (!m_bCopy && m_pcTriggerEvent != p_pcEvent) delete m_pcTriggerEvent;
  m_pcTriggerEvent = p_pcEvent;
}

KR_IA_Command* KR_IA_Command::CopyBase(KR_IA_Command* p_pcCopy, bool p_bBind) {
  p_pcCopy->m_sDescription = m_sDescription;
  p_pcCopy->SetNetclassNames(m_sSourceNetclass, m_sTargetNetclass);
  p_pcCopy->m_bCopy = true;
  if (p_bBind) {
    if (m_pcTargetGraph) p_pcCopy->SetTargetGraph(m_pcTargetGraph);
    p_pcCopy->m_pcTriggerEvent = m_pcTriggerEvent;
    // The list itself is shared, not its entries copied, so a bound copy must not be used after
    // its source is deleted.
    p_pcCopy->m_plProcessors = m_plProcessors;
  }
  return p_pcCopy;
}

void KR_IA_Command::ReleaseAll(KR_IA_DataList* p_plElements) {
  if (!p_plElements) return;
  for (KR_Data* l_pcElement : *p_plElements)
    KR_IA_DataProcessor::ReleaseData(l_pcElement, false, true);
}
