// "Import SBML to discrete Petri Net": an SBML model into a new extended net; species become places
// with whole markings, reactions plain transitions. Kinetic laws and modifiers are left out.
#pragma once
#include "import/sbml/KR_ImportSBML.h"
#include "kr_ds/netclasses/KR_DS_NetclassNetModel.h"
#include "zelk/andl/Net.h"

class KR_ImportSBML2extPN : public KR_ImportSBML {
 public:
  using KR_ImportSBML::KR_ImportSBML;
  bool ReadFile(const wxString& p_sPath) override {
    static const Flavour s_cFlavour{KR_DS_NetclassOfNetModel(zelkmc::andl::XPN), false, false, true, wxT("int")};
    return Run(p_sPath, s_cFlavour);
  }
  wxString GetName() override { return wxT("Import SBML to discrete Petri Net"); }
};
