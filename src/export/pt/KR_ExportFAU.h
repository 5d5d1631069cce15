// A place/transition, extended or stochastic net as the XML model of a stochastic simulator:
// the species (places), one reaction class per transition with its reactants and products, and
// one parameter set with the initial marking and a rate constant per transition. The document
// is built in memory and written in one piece. A read arc is a reactant and a product alike;
// the arcs of other kinds than ordinary and read are left out and named in one warning.
#pragma once
#include <map>

#include "leftout/KR_ArcsLeftOut.h"
#include "export/KR_ExportPT.h"

class KR_ExportFAU : public KR_ExportPT {
 public:
  KR_ExportFAU();
  wxString GetName() override { return wxT("Export to FAU"); }
  wxString GetDescr() override { return wxT("Export a Petri Net into FAU Format"); }
  wxString GetExtension() override { return wxT("xml"); }
  wxString GetFileDescr() override { return wxT("FAU Files"); }

  // How many entries an arc of that multiplicity text lists: its leading whole number, 0
  // without one.
  static long ArcCount(const wxString& p_sMultiplicity);

 protected:
  bool DoWrite() override;

 private:
  void WriteGraph();
  void WritePlaces();
  void WriteTransitions();
  void WriteParameters();
  // The reactant (incoming) or product (outgoing) lines of a transition; the arcs of that side
  // that no line can hold are noted in m_cLeftOut.
  wxString ArcLines(const KR_Transition* p_pcTransition, bool p_bIncoming);
  // The transition's rate constant: a number, or the value of the parameter or constant that
  // its mass-action rate names; empty (with a warning) otherwise.
  wxString RateConstant(const KR_Transition* p_pcTransition);

  wxString m_sText;
  std::map<long, wxString> m_mPrintedPlaces;
  std::map<long, wxString> m_mPrintedTransitions;
  std::map<const KR_DS_Node*, long> m_mPlaceOfNode;
  KR_ArcsLeftOut m_cLeftOut;
};
