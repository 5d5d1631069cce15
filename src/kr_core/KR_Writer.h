// The base of the writers that walk one graph level by level: the net class, the element
// classes, the elements, their attributes, the data part of every element and its graphics.
// Each level is a hook whose default walks on to the next level and writes nothing; a derived
// writer overrides Write and the hooks whose output it needs. The order of the hooks is kept
// stable, since writers elsewhere override them.
#pragma once
#include <wx/string.h>

#include <vector>

#include "kr_core/KR_Error.h"

class KR_Data;
class KR_DS_Attribute;
class KR_DS_Edge;
class KR_DS_Edgeclass;
class KR_DS_Graph;
class KR_DS_Metadata;
class KR_DS_Metadataclass;
class KR_DS_Netclass;
class KR_DS_Node;
class KR_DS_Nodeclass;
class KR_GR_Edge;
class KR_Graphic;

class KR_Writer : public KR_Error {
 public:
  KR_Writer() = default;
  virtual ~KR_Writer() = default;

  virtual void Init() {}
  virtual bool WriteNetclass(KR_DS_Netclass* p_pcNetclass);
  virtual bool WriteClasses(KR_DS_Graph* p_pcGraph);
  virtual bool WriteNodeclass(KR_DS_Nodeclass* p_pcClass);
  virtual bool WriteEdgeclass(KR_DS_Edgeclass* p_pcClass);
  virtual bool WriteMetadataclass(KR_DS_Metadataclass* p_pcClass);
  virtual bool WriteNode(KR_DS_Node* p_pcNode);
  virtual bool WriteEdge(KR_DS_Edge* p_pcEdge);
  virtual bool WriteMetadata(KR_DS_Metadata* p_pcMetadata);
  virtual bool WriteAttribute(KR_DS_Attribute* p_pcAttr);
  virtual bool WriteData(KR_Data* p_pcData);
  virtual bool WriteGraphic(KR_Graphic* p_pcGraphic);
  virtual bool WriteEdgeGraphic(KR_GR_Edge* p_pcGraphic);
  // Walks the graph; writes no file. True when no check failed on this writer so far.
  virtual bool Write(KR_DS_Graph* p_pcGraph, const wxString& p_sFile);

  // The pen and brush colours of a graphic as "r,g,b", each empty when the graphic uses the
  // colour of its class.
  static void ColourTexts(KR_Graphic* p_pcGraphic, wxString* p_psPen, wxString* p_psBrush);
  void WriteColourInformation(KR_Graphic* p_pcGraphic);

 protected:
  // The graph of the element's coarse link when its subnet lives in another graph that is
  // to be written inside the element, else null. A graph already being written further out
  // is never nested again, so graphs that link back to themselves end.
  KR_DS_Graph* GetForeignGraph(KR_Data* p_pcData) const;
  // The attributes of a node, edge or metadata element, then its data.
  bool WriteElement(KR_Data* p_pcElement);
  // Marks the graph as being written (inside the element's data) until the matching Leave.
  void Enter(KR_DS_Graph* p_pcGraph) { m_vWriting.push_back(p_pcGraph); }
  void Leave() { m_vWriting.pop_back(); }

  // The graph being walked by the base walk, null outside it.
  KR_DS_Graph* m_pcGraph = nullptr;

 private:
  // The top graph and the foreign graphs nested in it, outermost first.
  std::vector<KR_DS_Graph*> m_vWriting;
};
