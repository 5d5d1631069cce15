// The conversions of the remaining plain classes: a fault tree written as an extended fault
// tree (only the class's name changes), a modulo net as a place/transition net (without the
// modulo node, the undirected edges, the places they touch with their arcs and the metadata,
// each node, arc, constant and function named in the one warning) and a music net as a
// place/transition net (without the transitions' sounds, each named).
#pragma once
#include <unordered_set>

#include "export/conversions/KR_ExportConversion.h"

class KR_ExportFTree2ExtFTree : public KR_ExportConversion {
 public:
  KR_ExportFTree2ExtFTree();
};

class KR_ExportModuloNets2Ped : public KR_ExportConversion {
 public:
  KR_ExportModuloNets2Ped();
  // The node and edge classes but "Modulo" and "Undirected Edge"; no metadata.
  bool WriteClasses(KR_DS_Graph* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  // The class's nodes, but for the places that an undirected edge touches.
  bool WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  // The class's edges whose both ends are written.
  bool WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;

 protected:
  void Prepare() override;

 private:
  bool IsWritten(KR_DS_Node* p_pcNode) const;
  // The nodes left out: the modulo nodes and the places an undirected edge touches.
  std::unordered_set<const KR_Data*> m_setLeftOut;
};

class KR_ExportMusicPed2Ped : public KR_ExportConversion {
 public:
  KR_ExportMusicPed2Ped();
  // The node without "Sound" and "Play Sound when Transition fires".
  bool WriteNode(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
};
