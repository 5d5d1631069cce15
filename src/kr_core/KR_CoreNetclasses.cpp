// The net classes the program starts with. The other classes of the fixed order (coloured,
// continuous, stochastic, hybrid, fault-tree, free-style, decision-diagram and reachability
// nets) join this list as they are built.
#include "kr_core/KR_Core.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

bool KR_Core::InitialiseNetclasses(KR_GM_Docmanager* p_pcDocmanager) {
  KR_DS_Netclass* l_apcNetclasses[] = {
      new KR_DS_SimplePed,
      new KR_DS_EventSPN,
  };
  for (KR_DS_Netclass* l_pcNetclass : l_apcNetclasses) {
    if (l_pcNetclass->AddToGui(p_pcDocmanager))
      AddNetclass(l_pcNetclass);
    else
      delete l_pcNetclass;
  }
  return true;
}
