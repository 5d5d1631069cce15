// The net classes the program starts with, in their fixed order. The other classes of that
// order (coloured, fault-tree, free-style, decision-diagram and
// reachability nets) join this list as they are built.
#include "kr_core/KR_Core.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_ExtPT.h"
#include "kr_ds/netclasses/KR_DS_HybridPN.h"
#include "kr_ds/netclasses/KR_DS_ModuloNets.h"
#include "kr_ds/netclasses/KR_DS_MusicPed.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_ds/netclasses/KR_DS_TimePT.h"

bool KR_Core::InitialiseNetclasses(KR_GM_Docmanager* p_pcDocmanager) {
  KR_DS_Netclass* l_apcNetclasses[] = {
      new KR_DS_ContinuousPed,
      new KR_DS_ExtPT,
      new KR_DS_HybridPN,
      new KR_DS_ModuloNets,
      new KR_DS_MusicPed,
      new KR_DS_SimplePed,
      new KR_DS_EventSPN,
      new KR_DS_TimePT,
  };
  for (KR_DS_Netclass* l_pcNetclass : l_apcNetclasses) {
    if (l_pcNetclass->AddToGui(p_pcDocmanager))
      AddNetclass(l_pcNetclass);
    else
      delete l_pcNetclass;
  }
  return true;
}
