// The conversions of extended nets: into continuous nets (reset edges become red plain edges,
// equal edges are left out), into place/transition nets (every special edge becomes a plain
// edge drawn in its class's colour, a read edge is doubled into a loop) and into stochastic
// nets (every transition gets the default rate function).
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
  // The edge, and after a read edge its turned copy.
  bool WriteEdge(KR_DS_Edge* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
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
