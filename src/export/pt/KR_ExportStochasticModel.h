// The common part of the model-language exports of stochastic nets that write the places in a
// chosen order (PRISM, GCM): the option page with the place ordering and the boundedness file,
// the printed names of places and transitions, and the pre-places that the rate patterns are
// written out over.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "export/KR_ExportPT.h"
#include "export/KR_KineticRate.h"
#include "export/pt/KR_PlaceOrdering.h"

class KR_ExportStochasticModel : public KR_ExportPT {
 public:
  // The page carries the tool's name.
  explicit KR_ExportStochasticModel(const wxString& p_sTool);

  // The page: the boundedness file and the place ordering.
  bool AddToDialog(KR_DLG_ExportProperties* p_pcDialog, const KR_ExportContext& p_rContext) override;
  bool OnDialogOk() override;
  KR_PlaceOrdering& GetOrdering() { return m_cOrdering; }

 protected:
  // Makes the printed names of the records (unique identifiers) and answers the place ids in
  // the chosen order.
  std::vector<long> Prepare();
  // The transition's pre-places of ordinary and read arcs, which a mass action is over, in the
  // order of its arc list, each with the arc's multiplicity.
  std::vector<KR_KineticRate::Factor> Preplaces(long p_nTransition);
  // The rate pattern of the transition's rate (blanks removed); a pattern named inside a
  // longer expression is warned about, with the words of the format for what happens then.
  KR_KineticRate Pattern(const KR_Transition* p_pcTransition, const wxString& p_sInstead);
  // Fills the transitions the model language cannot say: every immediate, deterministic and
  // scheduled transition (the languages have exponential rates only) and every one the test
  // refuses. One warning, beginning with the reason given, names each with its rate.
  void LeaveOut(const wxString& p_sReason, const std::function<bool(const KR_Transition*)>& p_fAlsoRefused);
  bool LeftOut(long p_nTransition) const { return m_setLeftOut.count(p_nTransition) > 0; }

  KR_PlaceOrdering m_cOrdering;
  std::map<long, wxString> m_mPrintedPlaces;
  std::map<long, wxString> m_mPrintedTransitions;
  // The transitions left out of the model, by id.
  std::set<long> m_setLeftOut;
};
