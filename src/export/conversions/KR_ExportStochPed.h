// The conversions of stochastic nets into continuous, extended, place/transition and time
// nets. The four transition classes of a stochastic net become the target's one transition
// class (one class element counting them all); rate, delay and schedule sets go or stay as
// the target holds them. The place/transition and time targets have one edge class: a read
// edge is written as two opposite edges drawn in its class's colour, and the other kinds, which
// no plain edge means, are left out and named in one warning. The time target turns delays and
// schedules into its durations and intervals.
#pragma once
#include "export/conversions/KR_ExportConversion.h"

class KR_ExportStochPed2ContPed : public KR_ExportConversion {
 public:
  KR_ExportStochPed2ContPed();
};

class KR_ExportStochPed2ExtPT : public KR_ExportConversion {
 public:
  KR_ExportStochPed2ExtPT();
};

class KR_ExportStochPed2Ped : public KR_ExportConversion {
 public:
  KR_ExportStochPed2Ped();
};

class KR_ExportStochPed2TimePT : public KR_ExportConversion {
 public:
  KR_ExportStochPed2TimePT();

 protected:
  // "Duration" from a deterministic transition's delays, "Interval" (earliest and latest
  // firing) from a scheduled transition's begin and end; one default row for every other.
  void AddToTransition(KR_DS_Node* p_pcNode, KR_XmlWriterElement* p_pcElement) override;
};
