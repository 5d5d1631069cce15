// "Import SBML to stochastic Petri Net": an SBML model into a new stochastic net; species become
// places with whole markings, reactions stochastic transitions with their kinetic laws as rates.
#pragma once
#include "import/sbml/KR_ImportSBML.h"
#include "kr_ds/netclasses/KR_DS_NetclassNetModel.h"
#include "zelk/andl/Net.h"

class KR_ImportSBML2sPn : public KR_ImportSBML {
 public:
  using KR_ImportSBML::KR_ImportSBML;
  bool ReadFile(const wxString& p_sPath) override {
    static const Flavour s_cFlavour{KR_DS_NetclassOfNetModel(zelkmc::andl::SPN), false, true, false, wxT("double")};
    return Run(p_sPath, s_cFlavour);
  }
  wxString GetName() override { return wxT("Import SBML to stochastic Petri Net"); }
};
