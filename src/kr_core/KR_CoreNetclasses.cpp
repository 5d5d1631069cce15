// The net classes the program starts with, in their fixed order.
#include "kr_core/KR_CoreNetclasses.h"

#include "kr_core/KR_Core.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "kr_ds/netclasses/KR_DS_ColSPN.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_ExtPT.h"
#include "kr_ds/netclasses/KR_DS_ExtendedFaultTree.h"
#include "kr_ds/netclasses/KR_DS_FaultTree.h"
#include "kr_ds/netclasses/KR_DS_Freestyle.h"
#include "kr_ds/netclasses/KR_DS_HybridPN.h"
#include "kr_ds/netclasses/KR_DS_MTBDD.h"
#include "kr_ds/netclasses/KR_DS_MTIDD.h"
#include "kr_ds/netclasses/KR_DS_ModuloNets.h"
#include "kr_ds/netclasses/KR_DS_MusicPed.h"
#include "kr_ds/netclasses/KR_DS_ReachabilityGraph.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_ds/netclasses/KR_DS_TimePT.h"

namespace {
// Wraps a constructor, whose address cannot be taken, in a plain function. Returning the base
// pointer gives every instantiation the same signature, so all of them fit into one list of
// KR_NetclassMaker.
template <class NETCLASS>
KR_DS_Netclass* Make() {
  return new NETCLASS;
}
}  // namespace

const std::vector<KR_NetclassMaker>& KR_NetclassMakers() {
  // The list is built on the first call and shared afterwards, so the returned reference stays
  // valid and does not depend on the order in which static objects are set up.
  static const std::vector<KR_NetclassMaker> s_vMakers = {
      Make<KR_DS_ColCPN>,
      Make<KR_DS_ColExtPT>,
      Make<KR_DS_ColHPN>,
      Make<KR_DS_ColPT>,
      Make<KR_DS_ColSPN>,
      Make<KR_DS_ContinuousPed>,
      Make<KR_DS_ExtPT>,
      Make<KR_DS_ExtendedFaultTree>,
      Make<KR_DS_FaultTree>,
      Make<KR_DS_Freestyle>,
      Make<KR_DS_HybridPN>,
      Make<KR_DS_ModuloNets>,
      Make<KR_DS_MusicPed>,
      Make<KR_DS_MTBDD>,
      Make<KR_DS_MTIDD>,
      Make<KR_DS_SimplePed>,
      Make<KR_DS_ReachabilityGraph>,
      Make<KR_DS_EventSPN>,
      Make<KR_DS_TimePT>,
  };
  return s_vMakers;
}

// Registers the classes in list order, so moving a line in the list changes the order of
// registration.
bool KR_Core::InitialiseNetclasses(KR_GM_Docmanager* p_pcDocmanager) {
  for (KR_NetclassMaker l_pfMake : KR_NetclassMakers()) {
    KR_DS_Netclass* l_pcNetclass = l_pfMake();
    // AddToGui decides what becomes of the new object: on true it is handed to AddNetclass, on
    // false it is deleted here. A refused class does not stop the others, and the result is true
    // either way.
    if (l_pcNetclass->AddToGui(p_pcDocmanager))
      AddNetclass(l_pcNetclass);
    else
      delete l_pcNetclass;
  }
  return true;
}
