// The native net reader: fills a fresh graph of the file's net class from a net file written
// by KR_XmlWriter (plain or zipped), and from the older layouts of that file. Reading is
// tolerant of what the graph does not know, but a file that gives nothing usable (not
// well-formed, another root, a version no longer read, a refused revision) is refused and
// leaves the graph as it was (a fault found late in the text undoes what was read of it). The error flag, once raised, stays raised for the reader's life; the
// error text collects every reason, including another net class, classes that were not read
// and the count of edges whose ends could not be found.
#pragma once
#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <string>

#include "kr_core/KR_Reader.h"
#include "kr_core/KR_XmlReaderIds.h"
#include "kr_core/KR_XmlReaderParser.h"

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

// Checks the markings, weights and fault-tree rates of a net read from a file (a stored net or
// an imported one): one that the net refuses (not a number or an expression it knows, not whole
// where a whole number is needed, negative, not finite) takes the value it falls back to (a
// rate 0), and one box "Values not allowed" names each such element, the text refused and the
// value used. The number of values replaced.
unsigned KR_SettleRefusedValues(KR_DS_Graph* p_pcGraph);

class KR_XmlReader : public KR_Reader {
 public:
  // Elements and graphics by their id in the file.
  typedef KR_XmlReaderIds<KR_Data> DataById;
  typedef KR_XmlReaderIds<KR_Graphic> GraphicById;

  KR_XmlReader() = default;
  ~KR_XmlReader() override = default;

  void Init() override {}
  // Reads the file (a zip container holding "model.xml", or the XML text itself) and sets
  // the compress flag of the document holding the graph from it. False, with the reason in
  // the error text, when nothing usable was read; the graph is then as it was. True
  // otherwise; IsError() then tells whether something of the file was lost.
  bool Read(KR_DS_Graph* p_pcGraph, const wxString& p_sFile) override;

  virtual bool CheckRoot(wxXmlNode* p_pcRoot);
  // Whether the root is of a net file of this revision, which CheckRoot takes without a word.
  static bool IsCurrentRoot(wxXmlNode* p_pcRoot);
  // Reports a missing or another net class; true when the file names the graph's.
  virtual bool ReadNetclass(KR_DS_Netclass* p_pcNetclass, wxXmlNode* p_pcNode);
  // One class group; class names of older layouts are brought to the present ones first.
  virtual bool ReadClasses(KR_DS_Graph* p_pcGraph, wxXmlNode* p_pcGroup);
  virtual bool ReadNodeclass(KR_DS_Nodeclass* p_pcClass, wxXmlNode* p_pcNode);
  virtual bool ReadEdgeclass(KR_DS_Edgeclass* p_pcClass, wxXmlNode* p_pcNode);
  virtual bool ReadMetadataclass(KR_DS_Metadataclass* p_pcClass, wxXmlNode* p_pcNode);
  virtual bool ReadNode(KR_DS_Node* p_pcNode, wxXmlNode* p_pcXml);
  // False when the edge's ends are not among the nodes read so far (the edge is dropped).
  virtual bool ReadEdge(KR_DS_Edge* p_pcEdge, wxXmlNode* p_pcXml);
  virtual bool ReadMetadata(KR_DS_Metadata* p_pcMetadata, wxXmlNode* p_pcXml);
  // With p_bConvert the text is an old continuous value, turned into the table's rows.
  virtual bool ReadAttribute(KR_DS_Attribute* p_pcAttr, wxXmlNode* p_pcXml, bool p_bConvert);
  virtual bool ReadColListAttribute(KR_DS_ColListAttribute* p_pcAttr, wxXmlNode* p_pcXml);
  // Id, net, logic, coarse link (with a subnet kept in a graph of its own), the node id map
  // and the graphics.
  virtual bool ReadData(KR_Data* p_pcData, wxXmlNode* p_pcXml);
  virtual bool ReadGraphics(KR_Data* p_pcData, wxXmlNode* p_pcGraphics);
  virtual bool ReadGraphic(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml);
  virtual bool ReadEdgeGraphic(KR_GR_Edge* p_pcGraphic, wxXmlNode* p_pcXml);
  // Parameters of older files, which were nodes, as constants of the metadata class.
  virtual bool ReadOldNodeClass(KR_DS_Metadataclass* p_pcClass, wxXmlNode* p_pcNode);
  virtual bool ReadOldNode(KR_DS_Metadata* p_pcMetadata, wxXmlNode* p_pcXml);
  virtual bool ReadOldAttribute(KR_DS_Attribute* p_pcAttr, wxXmlNode* p_pcXml);
  // An older value table into a constant's "ValueList" (labels renamed, later rows sparse).
  virtual bool ReadValueList(KR_DS_ColListAttribute* p_pcList, wxXmlNode* p_pcXml);
  // An older uncoloured place's table of marking sets as a constant p_sName of the marking
  // group. True when the constant was made (the place's marking is to name it); false when
  // the sets agree, and the place's marking was set to their value instead.
  virtual bool ReadNewConstant(KR_DS_Node* p_pcPlace, const wxString& p_sName, wxXmlNode* p_pcXml);
  // Whether the attribute element is such a table of the element; ReadOldMarkingLists reads
  // them once the element's other attributes are read, so the marking they give wins.
  static bool IsOldMarkingList(KR_Data* p_pcData, const wxString& p_sNetclass, wxXmlNode* p_pcAttr);
  void ReadOldMarkingLists(KR_Data* p_pcData, const wxString& p_sNetclass, wxXmlNode* p_pcXml);
  // The XML document in a stream (read whole, within the container's size limit).
  virtual bool Read(KR_DS_Graph* p_pcGraph, wxInputStream& p_InputStream);

  // Sets the graphic's own pen or brush from "pen" or "brush"; false when absent or unusable.
  bool ReadPenColour(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml);
  bool ReadBrushColour(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml);
  // Old continuous texts "#f1;f2;..." into a "ParameterList" or "FunctionList" table.
  void TransformOldCPN(KR_DS_Attribute* p_pcAttr, wxString p_sText);

  // Whether the last file read was a zip container (the next save writes one again).
  bool WasZipped() const { return m_bZipped; }
  // The text of an XML element: all its CDATA and text children joined.
  static wxString GetText(wxXmlNode* p_pcNode);
  // The same text when exactly one child holds it (that child's own, which a reader may take
  // over), else null.
  static wxString* OnlyText(wxXmlNode* p_pcNode);
  // Reads "r,g,b" (each a whole number, kept to its low 8 bits); false otherwise.
  static bool ParseColour(const wxString& p_sText, unsigned char* p_pnRed,
                          unsigned char* p_pnGreen, unsigned char* p_pnBlue);

 protected:
  // Parses the XML text and reads it into the graph as it is parsed, in one pass; a text that
  // is not well-formed or goes beyond the parser's limits is refused, and what was read of it
  // undone, so that the graph is as it was.
  bool ReadDocument(KR_DS_Graph* p_pcGraph, KR_XmlReaderParser::Source& p_rText);
  // The design number in the XML attribute through the graphic's setter; one that a graphic
  // with designs (p_bRanged) refuses as out of range is counted.
  void ReadDesign(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml, const wxChar* p_pchName,
                  long (KR_Graphic::*p_fnSet)(long), bool p_bRanged);
  // Appends a reason and raises the (sticky) error flag.
  void AddError(const wxString& p_sText);
  // KR_SettleRefusedValues for the net read, with the count among the reasons.
  void SettleRefusedValues(KR_DS_Graph* p_pcGraph);
  // The coarse element's subnet lives in another graph: that graph is made and read from the
  // class groups nested in the element.
  bool ReadForeignGraph(KR_Data* p_pcData, wxXmlNode* p_pcXml);
  // Every "attribute" child of an element's XML element into the element's attributes.
  bool ReadAttributes(KR_Data* p_pcData, wxXmlNode* p_pcXml);
  // The older marking table of coloured nets: colour and marking columns in pairs.
  void ReadColouredMarkingList(KR_DS_ColListAttribute* p_pcList, wxXmlNode* p_pcHead,
                               wxXmlNode* p_pcBody, bool p_bWithList);
  // Reads the groups that follow the first element into the graph (the graph's metadata
  // elements are replaced by the file's).
  void ReadGroups(KR_DS_Graph* p_pcGraph, wxXmlNode* p_pcFirst);
  // The graph's metadata elements go: the file's replace them.
  static void BeginGroups(KR_DS_Graph* p_pcGraph);
  // Once a graph is read whole: its elements marked logical join their logical namesakes.
  static void JoinLogicalElements(KR_DS_Graph* p_pcGraph);
  // "attribute" and "graphics", where a nested graph's groups end.
  static bool IsElementPart(wxXmlNode* p_pcNode);

  // What the classes of one group read so far tell about the ones that follow.
  struct GroupState {
    bool m_bOldContinuous = false;  // classes of the older continuous layout were seen
    bool m_bReported = false;       // the current class was reported unknown
  };
  // One class of a group with the elements it holds; class names of older layouts are brought
  // to the present ones first.
  void ReadClass(KR_DS_Graph* p_pcGraph, wxXmlNode* p_pcClass, GroupState* p_pState);

  // Nodes and node graphics read so far (of the graph being read).
  DataById m_mId2Data;
  GraphicById m_mId2Graphic;
  // The edge or metadata graphics of the element being read: its attribute graphics hang
  // on them (an edge shown in a subnet carries its labels there too).
  GraphicById m_mId2OwnGraphic;
  unsigned m_nUnconnectedEdges = 0;
  // Line designs and arrow types that were out of range (the graphics kept their own).
  unsigned m_nRefusedDesigns = 0;
  // Depth of subnets kept in graphs of their own being read.
  unsigned m_nNesting = 0;
  bool m_bZipped = false;
};
