// The native net writer: the graph as the program's XML document, into a stream or into a
// file (plain, or as the zip entry "model.xml", as the document's compress flag says). Each
// hook creates its element as the last child of the element it is given and calls the hooks
// of the next level, so derived writers can change one level and keep the surrounding order.
// The document is written out while it grows (see KR_XmlWriterElement), so a hook changes only
// the element it was given and the elements it adds.
// The opposite and red variants write an edge turned around or drawn in red; conversion
// writers call them from their own edge-class hooks.
#pragma once
#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "kr_core/KR_Writer.h"

class KR_DS_ColListAttribute;
class KR_XmlWriterElement;

class KR_XmlWriter : public KR_Writer {
 public:
  // The fresh ids of the elements of one copy being written, by their own ids: a few per
  // element, found by a short search.
  typedef std::vector<std::pair<int64_t, int64_t>> FreshIds;
  // The fresh id given for the element's own id, or -1.
  static int64_t FreshIdOf(const FreshIds& p_vIds, int64_t p_nId);

  KR_XmlWriter() = default;
  ~KR_XmlWriter() override = default;

  void Init() override {}
  // Writes the net file, zipped when the document holding the graph has its compress flag
  // set (plain when no open document holds it). The previous file survives any failure,
  // whose reason is the error text. Each write starts with a clear error state, so the result
  // tells about this file only.
  bool Write(KR_DS_Graph* p_pcGraph, const wxString& p_sFile) override;

  using KR_Writer::WriteAttribute;
  using KR_Writer::WriteClasses;
  using KR_Writer::WriteColourInformation;
  using KR_Writer::WriteData;
  using KR_Writer::WriteEdge;
  using KR_Writer::WriteEdgeGraphic;
  using KR_Writer::WriteEdgeclass;
  using KR_Writer::WriteGraphic;
  using KR_Writer::WriteMetadata;
  using KR_Writer::WriteMetadataclass;
  using KR_Writer::WriteNetclass;
  using KR_Writer::WriteNode;
  using KR_Writer::WriteNodeclass;

  virtual bool WriteNetclass(KR_DS_Netclass* p_pcNetclass, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteClasses(KR_DS_Graph* p_pcGraph, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteNodeclass(KR_DS_Nodeclass* p_pcClass, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteEdgeclass(KR_DS_Edgeclass* p_pcClass, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteMetadataclass(KR_DS_Metadataclass* p_pcClass, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteNode(KR_DS_Node* p_pcNode, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteEdge(KR_DS_Edge* p_pcEdge, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteMetadata(KR_DS_Metadata* p_pcMetadata, KR_XmlWriterElement* p_pcRoot);
  // The edge from its target to its source, without design and arrows. It, its attributes and
  // its graphics are written under ids of their own (fresh for each write), so that a file
  // holding the edge and its turned copy holds two edges.
  virtual bool WriteOppositeEdge(KR_DS_Edge* p_pcEdge, KR_XmlWriterElement* p_pcRoot);
  // The edge with its lines drawn in red, without design and arrows.
  virtual bool WriteRedEdge(KR_DS_Edge* p_pcEdge, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteAttribute(KR_DS_Attribute* p_pcAttr, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteColListAttribute(KR_DS_ColListAttribute* p_pcAttr, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteData(KR_Data* p_pcData, KR_XmlWriterElement* p_pcNode);
  virtual bool WriteGraphic(KR_Graphic* p_pcGraphic, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteOppositeData(KR_Data* p_pcData, KR_XmlWriterElement* p_pcNode);
  virtual bool WriteOppositeGraphic(KR_Graphic* p_pcGraphic, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteOppositeEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteRedData(KR_Data* p_pcData, KR_XmlWriterElement* p_pcNode);
  virtual bool WriteRedGraphic(KR_Graphic* p_pcGraphic, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteRedEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot);
  virtual bool WriteColourInformation(KR_Graphic* p_pcGraphic, KR_XmlWriterElement* p_pcNode);
  // The XML document into an open stream.
  virtual bool Write(KR_DS_Graph* p_pcGraph, wxOutputStream& p_OutputStream);

  // "pen" and "brush" pure red, whatever the graphic's own colours.
  bool WriteRedColourInformation(KR_Graphic* p_pcGraphic, KR_XmlWriterElement* p_pcNode);
  // Writes the file plain or zipped as asked, whatever the document says.
  bool Write(KR_DS_Graph* p_pcGraph, const wxString& p_sFile, bool p_bZip);

 protected:
  // Adds the text as CDATA; a "]]>" inside is split across two sections.
  static void AddCData(KR_XmlWriterElement* p_pcNode, const wxString& p_sText);
  // The table's columns and rows as the attribute element of p_pcAttr (its name, id and
  // graphics): a routine writes a table made for the file in place of an attribute's own.
  bool WriteColListAs(KR_DS_ColListAttribute* p_pcAttr, KR_DS_ColListAttribute* p_pcTable, KR_XmlWriterElement* p_pcRoot);
  // The ids an edge gives for the nodes at its ends and its lines for the drawings at their
  // ends; below 0, the end is not written. A routine that writes copies of elements names the
  // copies' ends here.
  virtual int64_t EdgeEndId(KR_Data* p_pcEnd);
  virtual int64_t LineEndId(KR_Graphic* p_pcLine, KR_Graphic* p_pcEnd);
  // While set, everything written gets a fresh id, the same for the same element (the map
  // holds them), as the turned edges do: a routine writes an element again as a copy.
  void SetFreshIds(FreshIds* p_pmIds) { m_pmFreshIds = p_pmIds; }
  // Moved this far to the right, drawings other than lines are written where a copy of their
  // node and its labels stands.
  double m_dShiftX = 0;
  // While a routine renders the pattern of many alike copies: fresh ids are numbered from
  // m_nPatternIds on instead of being drawn from the id counter, and the "x" of each drawing
  // is written as m_nPatternX plus its number, its own x kept in m_pvPatternX.
  int64_t m_nPatternIds = -1;
  int64_t m_nPatternX = 0;
  std::vector<double>* m_pvPatternX = nullptr;
  // While set, graphics are written hidden ("show" 0) whatever their own flag: a routine hides
  // labels in the file without touching the net.
  bool m_bWriteHidden = false;

 private:
  enum class EdgeForm { Plain, Opposite, Red };
  bool WriteEdgeAs(KR_DS_Edge* p_pcEdge, KR_XmlWriterElement* p_pcRoot, EdgeForm p_eForm);
  bool WriteDataAs(KR_Data* p_pcData, KR_XmlWriterElement* p_pcNode, EdgeForm p_eForm);
  bool WriteEdgeGraphicAs(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot, EdgeForm p_eForm);

  // The id written for an element or graphic: its own, or while a turned edge is written a
  // fresh one, the same for the same element.
  int64_t OutId(int64_t p_nId);

  // The graph being written by the XML path, null outside Write(graph, stream).
  KR_DS_Graph* m_pcXmlGraph = nullptr;
  // The fresh ids of the turned edge being written, null otherwise.
  FreshIds* m_pmFreshIds = nullptr;
};
