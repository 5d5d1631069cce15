// A stochastic net as a GCM text model: the initial marking of every place (in the order chosen
// on the option page), the parameters as constants, and one guarded, rated action per
// transition. A boundedness file named on the page is checked but not written. Read, inhibitor
// and equal arcs become guards; a reset arc, which no update can say, is left out and named in
// one warning.
#pragma once
#include <map>
#include <vector>

#include "leftout/KR_ArcsLeftOut.h"
#include "export/pt/KR_ExportStochasticModel.h"

class KR_ExportGCM : public KR_ExportStochasticModel {
 public:
  KR_ExportGCM();
  wxString GetName() override { return wxT("Export to GCM "); }
  wxString GetDescr() override { return wxT("Export a Petri Net in GCM Format"); }
  wxString GetExtension() override { return wxT("gcm"); }
  wxString GetFileDescr() override { return wxT("GCM Files"); }

  // How the rate patterns are written out: factors joined by "*", the scaling term
  // "func(pow, SF,n-1)".
  static const KR_KineticRate::Form& RateForm();

 protected:
  bool DoWrite() override;

 private:
  void WritePlaces(const std::vector<long>& p_vOrder);
  void WriteParameters();
  void WriteTransitions();
  wxString Action(const KR_Transition* p_pcTransition);
  wxString Rate(const KR_Transition* p_pcTransition);

  // The arcs of the write under way that the file leaves out.
  KR_ArcsLeftOut m_cLeftOut;
};
