/*
 * Writes a graph as XML to a stream or a net file. Control descends from the graph through its
 * netclass and class lists to the nodes, edges and metadata, then to their attributes and
 * graphics; WriteDataAs starts the same descent again for a graph held inside an element. An edge
 * form passed down the edge calls selects the plain, turned or red variant. Ids pass through
 * OutId, which replaces them while a list of fresh ids is in force. Failures gather in the last
 * error, from which the public calls take their result.
 */
#include "kr_core/KR_XmlWriter.h"

#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/stream.h>

#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/KR_XmlWriterElement.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_GR_Node.h"
#include "kr_gr/metadata/KR_GR_Metadata.h"
#include "ogl/ogl.h"

#include <charconv>
#include <cmath>
#include <map>
#include <cstdio>
#include <utility>

namespace {

// Numbers are formatted narrow, by the standard library's exact conversions, which give
// what printf gives ("%lld"; "%.2f" in the "C" locale) in a fraction of its time.
void AddLong(KR_XmlWriterElement* p_pcNode, const char* p_pchName, long long p_nValue) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room, and the size less one keeps a place for the terminator that to_chars does not write.
  char l_aText[32];
  *std::to_chars(l_aText, l_aText + sizeof(l_aText) - 1, p_nValue).ptr = '\0';
  p_pcNode->AddAttribute(p_pchName, l_aText);
}

// Fixed point with two decimals.
void AddDouble(KR_XmlWriterElement* p_pcNode, const char* p_pchName, double p_nValue) {
  // The largest finite double has 309 digits before the point; with sign, point and two decimals
  // that makes 313 characters, which fit.
  char l_aText[512];
  const std::to_chars_result l_cResult =
      std::to_chars(l_aText, l_aText + sizeof(l_aText) - 1, p_nValue, std::chars_format::fixed, 2);
  if (l_cResult.ec != std::errc()) {
    snprintf(l_aText, sizeof(l_aText), "%.2f", p_nValue);
  } else {
    *l_cResult.ptr = '\0';
  }
  p_pcNode->AddAttribute(p_pchName, l_aText);
}

// Leaves the attribute out for 0, so in the file a value of 0 and a missing attribute look the
// same.
void AddLongIfSet(KR_XmlWriterElement* p_pcNode, const char* p_pchName, long long p_nValue) {
  if (p_nValue != 0) AddLong(p_pcNode, p_pchName, p_nValue);
}

// Only an exact zero (or -0.0) is left out: 0.001 is still written, as "0.00". AddOffsetIfSet is
// the variant that drops such values too.
void AddDoubleIfSet(KR_XmlWriterElement* p_pcNode, const char* p_pchName, double p_nValue) {
  if (p_nValue != 0) AddDouble(p_pcNode, p_pchName, p_nValue);
}

// A label's offset, left out where it would read 0.00 (or -0.00): a reader takes the missing
// offset as 0 all the same, and a label whose line's ends were laid out anew a little off the
// rounded points read from the file has not moved.
void AddOffsetIfSet(KR_XmlWriterElement* p_pcNode, const char* p_pchName, double p_nValue) {
  // The comparison is negated so that a NaN, for which every comparison is false, is written and
  // not silently dropped. An offset of 0.004 is left out, 0.006 is written as "0.01".
  if (!(std::fabs(p_nValue) < 0.005)) AddDouble(p_pcNode, p_pchName, p_nValue);
}

// Class lists and classes stream: their attributes come before their elements.
template <class CLASS, class WRITE>
bool WriteClassElements(KR_XmlWriterElement* p_pcRoot, const char* p_pchName, CLASS* p_pcClass,
                        WRITE p_fnWrite) {
  KR_XmlWriterElement* l_pcNode = p_pcRoot->AddElement(p_pchName, true);
  // The count is the size of the list, known before the first element is written. It has to be set
  // here, as an attribute of a streamed element cannot follow its children.
  AddLong(l_pcNode, "count", (long long)p_pcClass->GetElements()->size());
  l_pcNode->AddAttribute("name", p_pcClass->GetName());
  for (auto* l_pcElement : *p_pcClass->GetElements()) p_fnWrite(l_pcElement, l_pcNode);
  return true;
}

template <class LIST, class WRITE>
void WriteClassList(KR_XmlWriterElement* p_pcRoot, const char* p_pchName, LIST* p_plClasses,
                    WRITE p_fnWrite) {
  // An empty list still gives its element, with a count of 0.
  KR_XmlWriterElement* l_pcNode = p_pcRoot->AddElement(p_pchName, true);
  AddLong(l_pcNode, "count", (long long)p_plClasses->size());
  for (auto* l_pcClass : *p_plClasses) p_fnWrite(l_pcClass, l_pcNode);
}

}  // namespace

bool KR_XmlWriter::Write(KR_DS_Graph* p_pcGraph, const wxString& p_sFile) {
  // The user services decide for this graph whether the file is compressed; the rest is the
  // overload below.
  return Write(p_pcGraph, p_sFile, KR_UserServices::Get()->GetCompress(p_pcGraph));
}

bool KR_XmlWriter::Write(KR_DS_Graph* p_pcGraph, const wxString& p_sFile, bool p_bZip) {
  // One writer serves many files: the result tells about this file only.
  ResetError();
  KR_CHECK_POINTER(p_pcGraph, return false);
  wxString l_sReason;
  bool l_bOk = KR_NetFileContainer::Save(
      p_sFile, p_bZip, [&](wxOutputStream& p_cOut) { return Write(p_pcGraph, p_cOut); },
      &l_sReason);
  // The container's reason goes after the one the stream overload left, so neither hides the
  // other.
  if (!l_bOk) SetLastError(GetLastError() + l_sReason);
  return l_bOk;
}

bool KR_XmlWriter::Write(KR_DS_Graph* p_pcGraph, wxOutputStream& p_OutputStream) {
  ResetError();
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_BOOL((p_OutputStream.IsOk()), return false);
  // Set only while the document is being written; it is cleared below on success and failure
  // alike, so no pointer to the graph outlives the call.
  m_pcXmlGraph = p_pcGraph;
  KR_XmlWriterDocument l_cDoc(p_OutputStream, KR_APP_SHORT_NAME, wxT("xml-stylesheet"),
                              wxT("type=\"text/xsl\" href=\"/xsl/krped2svg.xsl\""));
  KR_XmlWriterElement* l_pcRoot = l_cDoc.GetRoot();
  // Both attributes must be on the root before WriteNetclass and WriteClasses give it children.
  l_pcRoot->AddAttribute("version", KR_APP_VERSION);
  l_pcRoot->AddAttribute("revision", KR_APP_REVISION);
  Enter(p_pcGraph);
  WriteNetclass(p_pcGraph->GetNetclass(), l_pcRoot);
  WriteClasses(p_pcGraph, l_pcRoot);
  Leave();
  // The stream is asked after Finish, so that a failure while the document is being completed
  // counts as well.
  const bool l_bSaved = l_cDoc.Finish() && p_OutputStream.IsOk();
  m_pcXmlGraph = nullptr;
  if (!l_bSaved)
    SetLastError(GetLastError() + wxT("An error occurred creating the document") + wxT("\n"));
  // The results of the nested write calls are not looked at on the way up. Whatever recorded an
  // error during the descent makes the whole write fail here.
  return !IsError();
}

// Looks through the pairs of old and fresh id in order, in time linear in their number. The result
// -1 means not found, which works because fresh ids are taken to be 0 or more.
int64_t KR_XmlWriter::FreshIdOf(const FreshIds& p_vIds, int64_t p_nId) {
  for (const auto& l_rPair : p_vIds)
    if (l_rPair.first == p_nId) return l_rPair.second;
  return -1;
}

// Gives the id to write for an id in memory. The first request under a fresh list assigns the new
// id and later ones get the same, so a reference and the thing it names agree whichever is written
// first. A label of an edge, for example, may name its line as "grparent" before the line itself
// is written.
int64_t KR_XmlWriter::OutId(int64_t p_nId) {
  if (!m_pmFreshIds) return p_nId;
  const int64_t l_nFresh = FreshIdOf(*m_pmFreshIds, p_nId);
  if (l_nFresh >= 0) return l_nFresh;
  // With a pattern base the ids run on from it by position: with a base of 100 and two pairs held,
  // the next is 102. The size is read before the pair is added. With a negative base the id comes
  // from the global counter, which moves on.
  m_pmFreshIds->emplace_back(
      p_nId, m_nPatternIds >= 0 ? m_nPatternIds + int64_t(m_pmFreshIds->size()) : g_nIdCounter++);
  return m_pmFreshIds->back().second;
}

// The end keeps its own id and does not go through OutId: a turned edge is a second edge between
// the same nodes, which stand in the file once, under their own ids.
int64_t KR_XmlWriter::EdgeEndId(KR_Data* p_pcEnd) { return p_pcEnd->GetId(); }

// The same holds for the graphics at the ends of a line, so the line and the graphics it joins
// need no common fresh list.
int64_t KR_XmlWriter::LineEndId(KR_Graphic* p_pcLine, KR_Graphic* p_pcEnd) { return p_pcEnd->GetId(); }

bool KR_XmlWriter::WriteNetclass(KR_DS_Netclass* p_pcNetclass, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcNetclass, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  p_pcRoot->AddElement("netclass")->AddAttribute("name", p_pcNetclass->GetName());
  return true;
}

// Writes the three class lists for the top graph and, called from WriteDataAs, for a graph nested
// in an element. Node classes come first, so the nodes an edge names by id already stand earlier
// in the file.
bool KR_XmlWriter::WriteClasses(KR_DS_Graph* p_pcGraph, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  WriteClassList(p_pcRoot, "nodeclasses", p_pcGraph->GetNodeclasses(),
                 [this](KR_DS_Nodeclass* p_pcClass, KR_XmlWriterElement* p_pcNode) {
                   return WriteNodeclass(p_pcClass, p_pcNode);
                 });
  WriteClassList(p_pcRoot, "edgeclasses", p_pcGraph->GetEdgeclasses(),
                 [this](KR_DS_Edgeclass* p_pcClass, KR_XmlWriterElement* p_pcNode) {
                   return WriteEdgeclass(p_pcClass, p_pcNode);
                 });
  WriteClassList(p_pcRoot, "metadataclasses", p_pcGraph->GetMetadataclasses(),
                 [this](KR_DS_Metadataclass* p_pcClass, KR_XmlWriterElement* p_pcNode) {
                   return WriteMetadataclass(p_pcClass, p_pcNode);
                 });
  return true;
}

bool KR_XmlWriter::WriteNodeclass(KR_DS_Nodeclass* p_pcClass, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  return WriteClassElements(p_pcRoot, "nodeclass", p_pcClass,
                            [this](KR_DS_Node* p_pcNode, KR_XmlWriterElement* p_pcXml) {
                              return WriteNode(p_pcNode, p_pcXml);
                            });
}

bool KR_XmlWriter::WriteEdgeclass(KR_DS_Edgeclass* p_pcClass, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  return WriteClassElements(p_pcRoot, "edgeclass", p_pcClass,
                            [this](KR_DS_Edge* p_pcEdge, KR_XmlWriterElement* p_pcXml) {
                              return WriteEdge(p_pcEdge, p_pcXml);
                            });
}

bool KR_XmlWriter::WriteMetadataclass(KR_DS_Metadataclass* p_pcClass, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  return WriteClassElements(p_pcRoot, "metadataclass", p_pcClass,
                            [this](KR_DS_Metadata* p_pcMetadata, KR_XmlWriterElement* p_pcXml) {
                              return WriteMetadata(p_pcMetadata, p_pcXml);
                            });
}

bool KR_XmlWriter::WriteNode(KR_DS_Node* p_pcNode, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcNode, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  KR_AttributeList* l_plAttributes = p_pcNode->GetAttributes();
  KR_CHECK_POINTER(l_plAttributes, return false);
  // Added without the streaming flag, since WriteData sets "id", "net" and further attributes on
  // this element after the attribute children are in it. Streaming it would need the order
  // changed.
  KR_XmlWriterElement* l_pcElement = p_pcRoot->AddElement("node");
  for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) WriteAttribute(l_pcAttr, l_pcElement);
  return WriteData(p_pcNode, l_pcElement);
}

bool KR_XmlWriter::WriteMetadata(KR_DS_Metadata* p_pcMetadata, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcMetadata, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  KR_AttributeList* l_plAttributes = p_pcMetadata->GetAttributes();
  KR_CHECK_POINTER(l_plAttributes, return false);
  KR_XmlWriterElement* l_pcElement = p_pcRoot->AddElement("metadata");
  for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) WriteAttribute(l_pcAttr, l_pcElement);
  // As for a node, the id and the graphics follow the attribute children.
  return WriteData(p_pcMetadata, l_pcElement);
}

bool KR_XmlWriter::WriteEdge(KR_DS_Edge* p_pcEdge, KR_XmlWriterElement* p_pcRoot) {
  return WriteEdgeAs(p_pcEdge, p_pcRoot, EdgeForm::Plain);
}

bool KR_XmlWriter::WriteOppositeEdge(KR_DS_Edge* p_pcEdge, KR_XmlWriterElement* p_pcRoot) {
  return WriteEdgeAs(p_pcEdge, p_pcRoot, EdgeForm::Opposite);
}

bool KR_XmlWriter::WriteRedEdge(KR_DS_Edge* p_pcEdge, KR_XmlWriterElement* p_pcRoot) {
  return WriteEdgeAs(p_pcEdge, p_pcRoot, EdgeForm::Red);
}

// The common path of the three edge forms. Opposite swaps the ends, reverses the points and takes
// fresh ids; Red changes only the colours and leaves out the design attributes of the line. An
// edge 7 from node 3 to node 4 is written turned with source 4, target 3 and a new id.
bool KR_XmlWriter::WriteEdgeAs(KR_DS_Edge* p_pcEdge, KR_XmlWriterElement* p_pcRoot, EdgeForm p_eForm) {
  KR_CHECK_POINTER(p_pcEdge, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  KR_AttributeList* l_plAttributes = p_pcEdge->GetAttributes();
  KR_CHECK_POINTER(l_plAttributes, return false);
  // The turned edge stands beside the edge itself in the file, so it and its attributes and
  // graphics take ids of their own.
  FreshIds l_mFresh;
  // Puts the fresh list in force for this call and restores the former one on every return. It is
  // declared after the list, so it is destroyed first and the member never points to a list that
  // is gone.
  struct FreshScope {
    FreshIds*& m_rpmIds;
    FreshIds* m_pmSaved;
    FreshScope(FreshIds*& p_rpmIds, FreshIds* p_pmIds)
        : m_rpmIds(p_rpmIds), m_pmSaved(p_rpmIds) {
      // A null list changes nothing: a plain or red edge goes on using whatever list was in force
      // around it.
      if (p_pmIds) m_rpmIds = p_pmIds;
    }
    ~FreshScope() { m_rpmIds = m_pmSaved; }
  } l_cScope(m_pmFreshIds, p_eForm == EdgeForm::Opposite ? &l_mFresh : nullptr);
  KR_XmlWriterElement* l_pcElement = p_pcRoot->AddElement("edge");
  KR_Data* l_pcSource = p_pcEdge->GetSource();
  KR_Data* l_pcTarget = p_pcEdge->GetTarget();
  if (p_eForm == EdgeForm::Opposite) std::swap(l_pcSource, l_pcTarget);
  // An end that is missing or has a negative id gives no attribute, so a reader has to expect
  // edges without "source" or "target".
  if (l_pcSource && EdgeEndId(l_pcSource) >= 0) AddLong(l_pcElement, "source", EdgeEndId(l_pcSource));
  if (l_pcTarget && EdgeEndId(l_pcTarget) >= 0) AddLong(l_pcElement, "target", EdgeEndId(l_pcTarget));
  // The labels' offsets from their lines are brought up to date before the labels are
  // written, so that the file holds where they are now.
  if (p_eForm == EdgeForm::Plain && p_pcEdge->GetGraphics())
    for (KR_Graphic* l_pcGraphic : *p_pcEdge->GetGraphics())
      if (l_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE) l_pcGraphic->UpdateChildrenOffsets();
  // Attributes go through the plain path in every form. For a turned edge their ids still come out
  // fresh, because OutId looks at the list in force and not at the form.
  for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) WriteAttribute(l_pcAttr, l_pcElement);
  return WriteDataAs(p_pcEdge, l_pcElement, p_eForm);
}

bool KR_XmlWriter::WriteAttribute(KR_DS_Attribute* p_pcAttr, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcAttr, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // Column lists hold a table and not a single value; the type tested here is what makes the cast
  // valid.
  if (p_pcAttr->GetAttributeType() == KR_ATTRIBUTE_COLLIST)
    return WriteColListAttribute(static_cast<KR_DS_ColListAttribute*>(p_pcAttr), p_pcRoot);
  KR_XmlWriterElement* l_pcElement = p_pcRoot->AddElement("attribute");
  l_pcElement->AddAttribute("name", p_pcAttr->GetName());
  l_pcElement->AddCData(p_pcAttr->GetValueString());
  return WriteData(p_pcAttr, l_pcElement);
}

bool KR_XmlWriter::WriteColListAttribute(KR_DS_ColListAttribute* p_pcAttr, KR_XmlWriterElement* p_pcRoot) {
  // The attribute serves as its own table, and the null check is left to WriteColListAs.
  return WriteColListAs(p_pcAttr, p_pcAttr, p_pcRoot);
}

// Name, id and graphics come from p_pcAttr, but size, active cell, labels and cells from
// p_pcTable, so an attribute can be written with the contents of another table.
bool KR_XmlWriter::WriteColListAs(KR_DS_ColListAttribute* p_pcAttr, KR_DS_ColListAttribute* p_pcTable,
                                  KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcAttr, return false);
  KR_CHECK_POINTER(p_pcTable, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  KR_XmlWriterElement* l_pcElement = p_pcRoot->AddElement("attribute");
  l_pcElement->AddAttribute("name", p_pcAttr->GetName());
  l_pcElement->AddAttribute("type", "ColList");
  KR_XmlWriterElement* l_pcList = l_pcElement->AddElement("colList");
  unsigned l_nRows = p_pcTable->GetRowCount();
  unsigned l_nCols = p_pcTable->GetColCount();
  AddLong(l_pcList, "row_count", l_nRows);
  AddLong(l_pcList, "col_count", l_nCols);
  AddLong(l_pcList, "active_row", p_pcTable->GetActiveList());
  AddLong(l_pcList, "active_col", p_pcTable->GetActiveColumn());
  KR_XmlWriterElement* l_pcHead = l_pcList->AddElement("colList_head");
  for (unsigned c = 0; c < l_nCols; ++c)
    l_pcHead->AddElement("colList_colLabel")->AddCData(p_pcTable->GetColLabel(c));
  KR_XmlWriterElement* l_pcBody = l_pcList->AddElement("colList_body");
  // Rows and columns are numbered from 0, and every cell is written, row by row. A table of 2 rows
  // and 3 columns gives 3 labels in the head and 6 cells in the body.
  for (unsigned r = 0; r < l_nRows; ++r) {
    KR_XmlWriterElement* l_pcRow = l_pcBody->AddElement("colList_row");
    AddLong(l_pcRow, "nr", r);
    for (unsigned c = 0; c < l_nCols; ++c) {
      KR_XmlWriterElement* l_pcCol = l_pcRow->AddElement("colList_col");
      AddLong(l_pcCol, "nr", c);
      l_pcCol->AddCData(p_pcTable->GetCell(r, c));
    }
  }
  return WriteData(p_pcAttr, l_pcElement);
}

bool KR_XmlWriter::WriteData(KR_Data* p_pcData, KR_XmlWriterElement* p_pcNode) {
  return WriteDataAs(p_pcData, p_pcNode, EdgeForm::Plain);
}

bool KR_XmlWriter::WriteOppositeData(KR_Data* p_pcData, KR_XmlWriterElement* p_pcNode) {
  return WriteDataAs(p_pcData, p_pcNode, EdgeForm::Opposite);
}

bool KR_XmlWriter::WriteRedData(KR_Data* p_pcData, KR_XmlWriterElement* p_pcNode) {
  return WriteDataAs(p_pcData, p_pcNode, EdgeForm::Red);
}

// Completes an element for a node, edge, metadata or attribute: ids first, then a nested graph if
// there is one, then the graphics. The form matters only for the graphics.
bool KR_XmlWriter::WriteDataAs(KR_Data* p_pcData, KR_XmlWriterElement* p_pcNode, EdgeForm p_eForm) {
  KR_CHECK_POINTER(p_pcData, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  AddLong(p_pcNode, "id", OutId(p_pcData->GetId()));
  AddLong(p_pcNode, "net", p_pcData->GetNetnumber());
  if (p_pcData->GetLogical()) p_pcNode->AddAttribute("logic", "1");
  // Only the net number of the coarse part is noted here; whether its graph is written inside this
  // element is decided separately below.
  if (KR_DS_Coarse* l_pcCoarse = p_pcData->GetCoarse())
    AddLong(p_pcNode, "coarse", l_pcCoarse->GetNetnumber());
  if (KR_DS_Graph* l_pcForeign = GetForeignGraph(p_pcData)) {
    // The nested graph is written whole inside this element, and its nodes may hold graphs in
    // turn. Enter and Leave bracket it as in the top Write, so each Enter needs its Leave before
    // the graphics follow.
    Enter(l_pcForeign);
    WriteNetclass(l_pcForeign->GetNetclass(), p_pcNode);
    WriteClasses(l_pcForeign, p_pcNode);
    Leave();
  }
  KR_XmlWriterElement* l_pcGraphics = p_pcNode->AddElement("graphics");
  KR_GraphicList* l_plGraphics = p_pcData->GetGraphics();
  // The "graphics" element is there even without a list, with a count of 0.
  AddLong(l_pcGraphics, "count", (long long)(l_plGraphics ? l_plGraphics->size() : 0));
  if (!l_plGraphics) return true;
  for (KR_Graphic* l_pcGraphic : *l_plGraphics) {
    switch (p_eForm) {
      case EdgeForm::Plain: WriteGraphic(l_pcGraphic, l_pcGraphics); break;
      case EdgeForm::Opposite: WriteOppositeGraphic(l_pcGraphic, l_pcGraphics); break;
      case EdgeForm::Red: WriteRedGraphic(l_pcGraphic, l_pcGraphics); break;
    }
  }
  return true;
}

bool KR_XmlWriter::WriteGraphic(KR_Graphic* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE)
    return WriteEdgeGraphic(static_cast<KR_GR_Edge*>(p_pcGraphic), p_pcRoot);
  KR_XmlWriterElement* l_pcElement = p_pcRoot->AddElement("graphic");
  AddOffsetIfSet(l_pcElement, "xoff", p_pcGraphic->GetOffsetX());
  AddOffsetIfSet(l_pcElement, "yoff", p_pcGraphic->GetOffsetY());
  // While positions are being collected, "x" holds a number that stands for the position and not
  // the position itself: the base plus the index it gets in the vector. With a base of 1000 and
  // two positions held, 1002 is written and the real x becomes entry 2. The size must be read
  // before the push, or number and entry would differ by one.
  if (m_pvPatternX) {
    AddLong(l_pcElement, "x", m_nPatternX + int64_t(m_pvPatternX->size()));
    m_pvPatternX->push_back(p_pcGraphic->GetPosX());
  } else {
    // The shift is added before the test for zero, so a graphic at 50 shifted by -50 has no "x".
    // The collecting branch above always writes one and applies no shift.
    AddDoubleIfSet(l_pcElement, "x", p_pcGraphic->GetPosX() + m_dShiftX);
  }
  AddDoubleIfSet(l_pcElement, "y", p_pcGraphic->GetPosY());
  AddLong(l_pcElement, "id", OutId(p_pcGraphic->GetId()));
  AddLong(l_pcElement, "net", p_pcGraphic->GetNetnumber());
  // The conditional covers the whole "and": a graphic is shown only if it is visible itself and
  // the writer is not set to write hidden ones.
  l_pcElement->AddAttribute("show", p_pcGraphic->GetShow() && !m_bWriteHidden ? "1" : "0");
  // Only nodes and metadata whose size is not fixed carry a width and height. The type is tested
  // before each cast, and the order within each pair must stay so.
  const bool l_bSized =
      (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE &&
       !static_cast<KR_GR_Node*>(p_pcGraphic)->GetFixedSize()) ||
      (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_METADATA &&
       !static_cast<KR_GR_Metadata*>(p_pcGraphic)->GetFixedSize());
  if (l_bSized) {
    AddDouble(l_pcElement, "w", p_pcGraphic->GetWidth());
    AddDouble(l_pcElement, "h", p_pcGraphic->GetHeight());
  }
  // A graphic that is its own parent is treated as having none, so the file holds no reference
  // from a graphic to itself.
  if (p_pcGraphic->GetGraphicParent() && p_pcGraphic->GetGraphicParent() != p_pcGraphic)
    AddLong(l_pcElement, "grparent", OutId(p_pcGraphic->GetGraphicParent()->GetId()));
  AddLong(l_pcElement, "state", p_pcGraphic->GetGraphicState());
  WriteColourInformation(p_pcGraphic, l_pcElement);
  AddLongIfSet(l_pcElement, "designtype", p_pcGraphic->GetDesignType());
  AddLongIfSet(l_pcElement, "thickness", p_pcGraphic->GetThickness());
  return true;
}

bool KR_XmlWriter::WriteOppositeGraphic(KR_Graphic* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE)
    return WriteOppositeEdgeGraphic(static_cast<KR_GR_Edge*>(p_pcGraphic), p_pcRoot);
  // Graphics that are not lines have no direction, so they are written as in a plain edge.
  return WriteGraphic(p_pcGraphic, p_pcRoot);
}

bool KR_XmlWriter::WriteRedGraphic(KR_Graphic* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE)
    return WriteRedEdgeGraphic(static_cast<KR_GR_Edge*>(p_pcGraphic), p_pcRoot);
  // Only the line turns red; other graphics keep their own colours.
  return WriteGraphic(p_pcGraphic, p_pcRoot);
}

bool KR_XmlWriter::WriteEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) {
  return WriteEdgeGraphicAs(p_pcGraphic, p_pcRoot, EdgeForm::Plain);
}

bool KR_XmlWriter::WriteOppositeEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) {
  return WriteEdgeGraphicAs(p_pcGraphic, p_pcRoot, EdgeForm::Opposite);
}

bool KR_XmlWriter::WriteRedEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) {
  return WriteEdgeGraphicAs(p_pcGraphic, p_pcRoot, EdgeForm::Red);
}

bool KR_XmlWriter::WriteEdgeGraphicAs(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot,
                                      EdgeForm p_eForm) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // A line's labels keep their offsets relative to it, and only the plain form refreshes them.
  if (p_eForm == EdgeForm::Plain) p_pcGraphic->UpdateChildrenOffsets();
  KR_XmlWriterElement* l_pcElement = p_pcRoot->AddElement("graphic");
  AddLong(l_pcElement, "id", OutId(p_pcGraphic->GetId()));
  AddLong(l_pcElement, "net", p_pcGraphic->GetNetnumber());
  if (p_pcGraphic->GetGraphicParent() && p_pcGraphic->GetGraphicParent() != p_pcGraphic)
    AddLong(l_pcElement, "grparent", OutId(p_pcGraphic->GetGraphicParent()->GetId()));
  KR_Graphic* l_pcSource = p_pcGraphic->GetSource();
  KR_Graphic* l_pcTarget = p_pcGraphic->GetTarget();
  if (p_eForm == EdgeForm::Opposite) std::swap(l_pcSource, l_pcTarget);
  // A missing end becomes -1, so the tests below drop it in the same way as an end whose id is
  // negative.
  const int64_t l_nSource = l_pcSource ? LineEndId(p_pcGraphic, l_pcSource) : -1;
  const int64_t l_nTarget = l_pcTarget ? LineEndId(p_pcGraphic, l_pcTarget) : -1;
  if (l_nSource >= 0) AddLong(l_pcElement, "source", l_nSource);
  if (l_nTarget >= 0) AddLong(l_pcElement, "target", l_nTarget);
  AddLong(l_pcElement, "state", p_pcGraphic->GetGraphicState());
  l_pcElement->AddAttribute("show", p_pcGraphic->GetShow() ? "1" : "0");
  if (p_eForm == EdgeForm::Red)
    WriteRedColourInformation(p_pcGraphic, l_pcElement);
  else
    WriteColourInformation(p_pcGraphic, l_pcElement);
  KR_XmlWriterElement* l_pcPoints = l_pcElement->AddElement("points");
  // The cast gives null for a missing primitive or one that is not a line; "points" is then
  // written empty, with a count of 0.
  auto* l_pcLine = dynamic_cast<wxLineShape*>(p_pcGraphic->GetPrimitive());
  wxRealPointList* l_plPoints = l_pcLine ? l_pcLine->GetLineControlPoints() : nullptr;
  AddLong(l_pcPoints, "count", (long long)(l_plPoints ? l_plPoints->GetCount() : 0));
  if (l_plPoints) {
    // The points have to run from source to target, so with the ends swapped the list is walked
    // from its tail: (0,0), (10,0), (10,20) is written as (10,20), (10,0), (0,0).
    bool l_bBackwards = p_eForm == EdgeForm::Opposite;
    for (wxRealPointList::compatibility_iterator l_it =
             l_bBackwards ? l_plPoints->GetLast() : l_plPoints->GetFirst();
         l_it; l_it = l_bBackwards ? l_it->GetPrevious() : l_it->GetNext()) {
      KR_XmlWriterElement* l_pcPoint = l_pcPoints->AddElement("point");
      AddDouble(l_pcPoint, "x", l_it->GetData()->x);
      AddDouble(l_pcPoint, "y", l_it->GetData()->y);
    }
  }
  // The attributes below belong to the plain form alone. They are set after the "points" child,
  // which again relies on this element not being streamed.
  if (p_eForm != EdgeForm::Plain) return true;
  AddLongIfSet(l_pcElement, "edge_designtype", p_pcGraphic->GetDesignType());
  AddLongIfSet(l_pcElement, "thickness", p_pcGraphic->GetThickness());
  AddLongIfSet(l_pcElement, "ArrowLeft", p_pcGraphic->GetDesignArrowTypeLeft());
  AddLongIfSet(l_pcElement, "ArrowRight", p_pcGraphic->GetDesignArrowTypeRight());
  AddLongIfSet(l_pcElement, "ArrowLeftThickness", p_pcGraphic->GetArrowLeftThickness());
  AddLongIfSet(l_pcElement, "ArrowRightThickness", p_pcGraphic->GetArrowRightThickness());
  return true;
}

bool KR_XmlWriter::WriteColourInformation(KR_Graphic* p_pcGraphic, KR_XmlWriterElement* p_pcNode) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  wxString l_sPen, l_sBrush;
  ColourTexts(p_pcGraphic, &l_sPen, &l_sBrush);
  // An empty text means there is no colour to note, and the attribute is left out.
  if (!l_sPen.IsEmpty()) p_pcNode->AddAttribute("pen", l_sPen);
  if (!l_sBrush.IsEmpty()) p_pcNode->AddAttribute("brush", l_sBrush);
  return true;
}

// Ignores the graphic's own colours: pen and brush are both written as full red, whatever the line
// looks like in memory, and the graphic is not changed.
bool KR_XmlWriter::WriteRedColourInformation(KR_Graphic* p_pcGraphic, KR_XmlWriterElement* p_pcNode) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  p_pcNode->AddAttribute("pen", "255,0,0");
  p_pcNode->AddAttribute("brush", "255,0,0");
  return true;
}
