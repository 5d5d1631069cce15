// The native net writer: the graph as the program's XML document, into a stream or into a
// file (plain, or as the zip entry "model.xml"). Each hook creates its element as the last
// child of the element it is given and calls the hooks of the next level, so derived writers
// can change one level and keep the surrounding order.
#pragma once
#include <wx/stream.h>
#include <wx/string.h>

#include "kr_core/KR_Error.h"

class KR_Data;
class KR_DS_Attribute;
class KR_DS_ColListAttribute;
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
class wxXmlNode;

class KR_XmlWriter : public KR_Error {
 public:
  KR_XmlWriter() = default;
  virtual ~KR_XmlWriter() = default;

  // Writes the net file, zipped when asked. The previous file survives any failure, whose
  // reason is the error text.
  virtual bool Write(KR_DS_Graph* p_pcGraph, const wxString& p_sFile, bool p_bZip);

  virtual bool WriteNetclass(KR_DS_Netclass* p_pcNetclass, wxXmlNode* p_pcRoot);
  virtual bool WriteClasses(KR_DS_Graph* p_pcGraph, wxXmlNode* p_pcRoot);
  virtual bool WriteNodeclass(KR_DS_Nodeclass* p_pcClass, wxXmlNode* p_pcRoot);
  virtual bool WriteEdgeclass(KR_DS_Edgeclass* p_pcClass, wxXmlNode* p_pcRoot);
  virtual bool WriteMetadataclass(KR_DS_Metadataclass* p_pcClass, wxXmlNode* p_pcRoot);
  virtual bool WriteNode(KR_DS_Node* p_pcNode, wxXmlNode* p_pcRoot);
  virtual bool WriteEdge(KR_DS_Edge* p_pcEdge, wxXmlNode* p_pcRoot);
  virtual bool WriteMetadata(KR_DS_Metadata* p_pcMetadata, wxXmlNode* p_pcRoot);
  virtual bool WriteAttribute(KR_DS_Attribute* p_pcAttr, wxXmlNode* p_pcRoot);
  virtual bool WriteColListAttribute(KR_DS_ColListAttribute* p_pcAttr, wxXmlNode* p_pcRoot);
  virtual bool WriteData(KR_Data* p_pcData, wxXmlNode* p_pcNode);
  virtual bool WriteGraphic(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcRoot);
  virtual bool WriteEdgeGraphic(KR_GR_Edge* p_pcGraphic, wxXmlNode* p_pcRoot);
  virtual bool WriteColourInformation(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcNode);
  // The XML document into an open stream.
  virtual bool Write(KR_DS_Graph* p_pcGraph, wxOutputStream& p_OutputStream);

 protected:
  // Adds the text as CDATA; a "]]>" inside is split across two sections.
  static void AddCData(wxXmlNode* p_pcNode, const wxString& p_sText);

  KR_DS_Graph* m_pcGraph = nullptr;
  // Depth of foreign subnets being written; a chain that returns to itself is cut off.
  unsigned m_nNesting = 0;
};
