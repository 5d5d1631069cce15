// Serves building a reachability graph from token-game steps: from the state element at the
// end of the list and the fired transitions before it, it works out the marking before the
// step, finds (or creates) that state in the target graph and makes it the edge source of the
// Insert command of the same name. The list itself is never changed.
#pragma once
#include <map>

#include "kr_gui/interaction/KR_IA_DataProcessor.h"

class KR_IA_DP_RGEdgeSourceSetter : public KR_IA_DataProcessor {
 public:
  KR_IA_DP_RGEdgeSourceSetter() = default;

  KR_IA_DataProcessor* Copy() override;
  KR_IA_DataList* DoProcessing(KR_IA_DataList* p_plElements) override;
  using KR_IA_DataProcessor::DoProcessing;

  // "(count) place" joined by "; ", in place-name order, of the last run.
  const wxString& GetStateText() const { return m_sState; }

 private:
  std::map<wxString, int> m_mTokens;
  wxString m_sState;
};
