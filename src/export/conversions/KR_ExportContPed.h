// The conversions of continuous nets into discrete classes: place/transition nets in four
// ways of treating test (read) and inhibitor edges, extended nets and stochastic nets.
// Continuous places and transitions become discrete ones, real markings and multiplicities
// are rounded up to whole numbers, and what the target class lacks is left out; every arc left
// out is named in one warning.
#pragma once
#include "export/conversions/KR_ExportConversion.h"

class KR_ExportContPedBase : public KR_ExportConversion {
 public:
  // What the routine does with the edges of each class. An inhibitor arc has no form in a
  // place/transition net: the routines whose names promise it drawn red leave it out as the
  // others do (and name it), since a plain arc in its place would take tokens.
  enum class Edges {
    kPedConvert,       // read edges doubled, others left out
    kPedConvertOnly,   // read edges doubled, others left out
    kPedRed,           // read edges doubled and drawn red, others left out
    kPedConservative,  // only plain edges
    kExtPT,            // plain, inhibitor and read edges; others left out
    kStochPed,         // every class under its own name
  };

  bool WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteMetadata(KR_DS_Metadata* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteAttribute(KR_DS_Attribute* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;

 protected:
  KR_ExportContPedBase(const wxString& p_sTarget, const Texts& p_rTexts, Edges p_eEdges);
  // Warns that values are rounded up.
  void Prepare() override;

 private:
  Edges m_eEdges;
};

class KR_ExportContPed2Ped : public KR_ExportContPedBase {
 public:
  KR_ExportContPed2Ped();
};

class KR_ExportContPed2PedConvert : public KR_ExportContPedBase {
 public:
  KR_ExportContPed2PedConvert();
};

class KR_ExportContPed2PedRed : public KR_ExportContPedBase {
 public:
  KR_ExportContPed2PedRed();
};

class KR_ExportContPed2PedConservative : public KR_ExportContPedBase {
 public:
  KR_ExportContPed2PedConservative();
};

class KR_ExportContPed2ExtPT : public KR_ExportContPedBase {
 public:
  KR_ExportContPed2ExtPT();
};

class KR_ExportContPed2StochPed : public KR_ExportContPedBase {
 public:
  KR_ExportContPed2StochPed();
};
