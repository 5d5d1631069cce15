// A stochastic net as a continuous-time Markov chain for a probabilistic model checker: one
// module with a bounded integer variable per place (in the order chosen on the option page)
// and one guarded, rated command per transition. Without a boundedness file every variable
// ranges up to the model constant Max; with one, up to the place's bound times N. Initial
// markings are scaled by N. Immediate, deterministic and scheduled transitions, and those whose
// rates call functions the checker's language lacks, are left out with a warning naming them.
#pragma once
#include <map>
#include <set>
#include <vector>

#include "export/pt/KR_ExportStochasticModel.h"

class KR_ExportPRISM : public KR_ExportStochasticModel {
 public:
  KR_ExportPRISM();
  wxString GetName() override { return wxT("Export to PRISM "); }
  wxString GetDescr() override { return wxT("Export a Petri Net in PRISM Format"); }
  wxString GetExtension() override { return wxT("sm"); }
  wxString GetFileDescr() override { return wxT("PRISM Files"); }

  // How the rate patterns are written out: factors joined by " * ", the scaling term
  // "func(pow, SF,n-1) ".
  static const KR_KineticRate::Form& RateForm();

 protected:
  bool DoWrite() override;

 private:
  void WritePlaces(const std::vector<long>& p_vOrder);
  void WriteTransitions();
  // The command of one transition.
  wxString Command(const KR_Transition* p_pcTransition);
  // The rate part " -> rate : " of the transition.
  wxString Rate(const KR_Transition* p_pcTransition);
  // The expression with every parameter's and constant's name replaced by its value and every
  // place's name by its printed name.
  wxString Translate(const wxString& p_sExpression) const;

  // 1 without a boundedness file, 2 with one.
  int m_nWriteMode = 0;
  // A place's name in the net to its printed name (the first place of a name).
  std::map<wxString, wxString> m_mPlaceWords;
};
