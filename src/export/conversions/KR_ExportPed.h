// The conversions of place/transition nets into the classes that extend them, and back from
// time nets: the file differs from the net's own native file in the net-class name alone.
// And the conversions of place/transition nets into stochastic nets, whose transitions gain
// the stochastic class's default rate functions, and into continuous nets, whose places and
// transitions become continuous ones with their texts kept.
#pragma once
#include "export/conversions/KR_ExportConversion.h"

class KR_ExportPed2ExtPT : public KR_ExportConversion {
 public:
  KR_ExportPed2ExtPT();
};

class KR_ExportPed2ModuloNets : public KR_ExportConversion {
 public:
  KR_ExportPed2ModuloNets();
};

class KR_ExportPed2MusicPed : public KR_ExportConversion {
 public:
  KR_ExportPed2MusicPed();
};

class KR_ExportPed2TimePT : public KR_ExportConversion {
 public:
  KR_ExportPed2TimePT();
};

// The time net's durations and intervals stay in the file; a place/transition net reading it
// passes over them.
class KR_ExportTimePT2Ped : public KR_ExportConversion {
 public:
  KR_ExportTimePT2Ped();
};

class KR_ExportPed2StochPed : public KR_ExportConversion {
 public:
  KR_ExportPed2StochPed();

 protected:
  // The rate functions ("Main", "MassAction(1)") with their hidden label.
  void AddToTransition(KR_DS_Node* p_pcNode, KR_XmlWriterElement* p_pcElement) override;
};

class KR_ExportPed2ContPed : public KR_ExportConversion {
 public:
  KR_ExportPed2ContPed();
};
