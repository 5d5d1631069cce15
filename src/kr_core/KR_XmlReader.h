// The native net reader: fills a fresh graph of the file's net class from a net file written
// by KR_XmlWriter (plain or zipped). Reading is tolerant of what the graph does not know, but
// a file that gives nothing usable (not well-formed, another root, a version no longer read,
// another net class, a refused revision) is refused before the graph is touched. The error
// flag, once raised, stays raised for the reader's life; the error text collects every
// reason, including the count of edges whose ends could not be found.
#pragma once
#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <map>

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

class KR_XmlReader : public KR_Error {
 public:
  KR_XmlReader() = default;
  virtual ~KR_XmlReader() = default;

  // Reads the file (a zip container holding "model.xml", or the XML text itself). False,
  // with the reason in the error text, when nothing usable was read; the graph is then as
  // it was. True otherwise; IsError() then tells whether something of the file was lost.
  virtual bool Read(KR_DS_Graph* p_pcGraph, const wxString& p_sFile);
  // The same for an XML document in a stream.
  virtual bool Read(KR_DS_Graph* p_pcGraph, wxInputStream& p_InputStream);

  // Whether the last file read was a zip container (the next save writes one again).
  bool WasZipped() const { return m_bZipped; }

  virtual bool CheckRoot(wxXmlNode* p_pcRoot);
  virtual bool ReadNetclass(KR_DS_Netclass* p_pcNetclass, wxXmlNode* p_pcNode);
  virtual bool ReadClasses(KR_DS_Graph* p_pcGraph, wxXmlNode* p_pcGroup);
  virtual bool ReadNodeclass(KR_DS_Nodeclass* p_pcClass, wxXmlNode* p_pcNode);
  virtual bool ReadEdgeclass(KR_DS_Edgeclass* p_pcClass, wxXmlNode* p_pcNode);
  virtual bool ReadMetadataclass(KR_DS_Metadataclass* p_pcClass, wxXmlNode* p_pcNode);
  virtual bool ReadNode(KR_DS_Node* p_pcNode, wxXmlNode* p_pcXml);
  virtual bool ReadEdge(KR_DS_Edge* p_pcEdge, wxXmlNode* p_pcXml);
  virtual bool ReadMetadata(KR_DS_Metadata* p_pcMetadata, wxXmlNode* p_pcXml);
  // Every "attribute" child of an element's XML element into the element's attributes.
  virtual bool ReadAttributes(KR_Data* p_pcData, wxXmlNode* p_pcXml);
  virtual bool ReadData(KR_Data* p_pcData, wxXmlNode* p_pcXml);
  virtual bool ReadAttribute(KR_DS_Attribute* p_pcAttr, wxXmlNode* p_pcXml);
  virtual bool ReadColListAttribute(KR_DS_ColListAttribute* p_pcAttr, wxXmlNode* p_pcXml);
  virtual bool ReadGraphics(KR_Data* p_pcData, wxXmlNode* p_pcGraphics);
  virtual bool ReadGraphic(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml);
  virtual bool ReadEdgeGraphic(KR_GR_Edge* p_pcGraphic, wxXmlNode* p_pcXml);
  virtual bool ReadColourInformation(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml);

  // The text of an XML element: all its CDATA and text children joined.
  static wxString GetText(wxXmlNode* p_pcNode);

 protected:
  // Appends a reason and raises the (sticky) error flag.
  void AddError(const wxString& p_sText);

  KR_DS_Graph* m_pcGraph = nullptr;
  // Nodes and node graphics read so far, by the id they had in the file.
  std::map<int64_t, KR_Data*> m_mId2Data;
  std::map<int64_t, KR_Graphic*> m_mId2Graphic;
  unsigned m_nUnconnectedEdges = 0;
  bool m_bZipped = false;
};
