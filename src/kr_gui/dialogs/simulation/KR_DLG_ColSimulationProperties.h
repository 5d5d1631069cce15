// The options editor of the direct coloured simulation: the simulation options editor with the
// bounds of its range message written with 15 significant digits and OK and Cancel right-aligned
// in a row of their own.
#pragma once
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"

class KR_DLG_ColSimulationProperties : public KR_DLG_SimulationProperties {
 public:
  // The simulator is not owned and may be null (then only the buttons are shown).
  KR_DLG_ColSimulationProperties(krsim::Simulator* p_pcSimulator, wxWindow* p_pcParent, const wxString& p_sTitle,
                                 long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // A bound as the range message writes it: 15 significant digits, no trailing zeros.
  static wxString FormatBound(double p_dValue);

 protected:
  BoundFormatter BoundFormat() const override { return &FormatBound; }

 private:
  wxDECLARE_CLASS(KR_DLG_ColSimulationProperties);
};
