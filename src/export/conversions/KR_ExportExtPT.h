// The conversions of extended nets: into continuous nets (reset and equal arcs, which the class
// lacks, are left out), into place/transition nets (a read edge is doubled into a loop drawn in
// its class's colour; inhibitor, reset and equal arcs are left out) and into stochastic nets
// (every transition gets the default rate function). Arcs left out are named in one warning.
#pragma once
#include "export/conversions/KR_ExportConversion.h"

class KR_ExportExtPT2ContPed : public KR_ExportConversion {
 public:
  KR_ExportExtPT2ContPed();
  bool WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
};

class KR_ExportExtPT2Ped : public KR_ExportConversion {
 public:
  KR_ExportExtPT2Ped();
  bool WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  // Leaves out "Fixed".
  bool WriteAttribute(KR_DS_Attribute* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
};

class KR_ExportExtPT2StochPed : public KR_ExportConversion {
 public:
  KR_ExportExtPT2StochPed();

 protected:
  // After the transition's own attributes, the rate-function set "Main" with "MassAction(1)".
  void AddToTransition(KR_DS_Node* p_pcNode, KR_XmlWriterElement* p_pcElement) override;
};
