#include "kr_core/KR_XmlWriter.h"

#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/KR_UserServices.h"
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

#include <cstdio>
#include <unordered_map>
#include <utility>

namespace {

// The toolkit's AddChild walks all earlier siblings, which makes writing a large net quadratic.
// While a document is built, the last child of every parent is remembered, so appending is
// constant time; every child of the document goes through AppendChild.
thread_local std::unordered_map<wxXmlNode*, wxXmlNode*>* g_pmLastChild = nullptr;

void AppendChild(wxXmlNode* p_pcParent, wxXmlNode* p_pcChild) {
  if (!g_pmLastChild) {
    p_pcParent->AddChild(p_pcChild);
    return;
  }
  auto l_it = g_pmLastChild->find(p_pcParent);
  if (l_it == g_pmLastChild->end()) {
    p_pcParent->AddChild(p_pcChild);
    g_pmLastChild->emplace(p_pcParent, p_pcChild);
  } else {
    p_pcParent->InsertChildAfter(p_pcChild, l_it->second);
    l_it->second = p_pcChild;
  }
}

wxXmlNode* AddElement(wxXmlNode* p_pcParent, const wxString& p_sName) {
  auto* l_pcNode = new wxXmlNode(wxXML_ELEMENT_NODE, p_sName);
  AppendChild(p_pcParent, l_pcNode);
  return l_pcNode;
}

// Numbers are formatted narrow and taken over as ASCII: the toolkit's wide formatting goes
// through the C library's wide printf, which dominated the time of writing large nets.
wxString LongText(long long p_nValue) {
  char l_aText[32];
  snprintf(l_aText, sizeof(l_aText), "%lld", p_nValue);
  return wxString::FromAscii(l_aText);
}

// Fixed point with two decimals ("." in the "C" locale the program runs in).
wxString DoubleText(double p_nValue) {
  char l_aText[64];
  snprintf(l_aText, sizeof(l_aText), "%.2f", p_nValue);
  return wxString::FromAscii(l_aText);
}

void AddLong(wxXmlNode* p_pcNode, const wxString& p_sName, long long p_nValue) {
  p_pcNode->AddAttribute(p_sName, LongText(p_nValue));
}

void AddLongIfSet(wxXmlNode* p_pcNode, const wxString& p_sName, long long p_nValue) {
  if (p_nValue != 0) AddLong(p_pcNode, p_sName, p_nValue);
}

void AddDoubleIfSet(wxXmlNode* p_pcNode, const wxString& p_sName, double p_nValue) {
  if (p_nValue != 0) p_pcNode->AddAttribute(p_sName, DoubleText(p_nValue));
}

template <class CLASS, class WRITE>
bool WriteClassElements(wxXmlNode* p_pcRoot, const wxChar* p_pchName, CLASS* p_pcClass,
                        WRITE p_fnWrite) {
  wxXmlNode* l_pcNode = AddElement(p_pcRoot, p_pchName);
  l_pcNode->AddAttribute(wxT("count"),
                         LongText((long long)p_pcClass->GetElements()->size()));
  l_pcNode->AddAttribute(wxT("name"), p_pcClass->GetName());
  for (auto* l_pcElement : *p_pcClass->GetElements()) p_fnWrite(l_pcElement, l_pcNode);
  return true;
}

template <class LIST, class WRITE>
void WriteClassList(wxXmlNode* p_pcRoot, const wxChar* p_pchName, LIST* p_plClasses,
                    WRITE p_fnWrite) {
  wxXmlNode* l_pcNode = AddElement(p_pcRoot, p_pchName);
  l_pcNode->AddAttribute(wxT("count"),
                         LongText((long long)p_plClasses->size()));
  for (auto* l_pcClass : *p_plClasses) p_fnWrite(l_pcClass, l_pcNode);
}

}  // namespace

void KR_XmlWriter::AddCData(wxXmlNode* p_pcNode, const wxString& p_sText) {
  wxString l_sRest = p_sText;
  int l_nAt;
  while ((l_nAt = l_sRest.Find(wxT("]]>"))) != wxNOT_FOUND) {
    AppendChild(p_pcNode, new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxEmptyString, l_sRest.Left(l_nAt + 2)));
    l_sRest = l_sRest.Mid(l_nAt + 2);
  }
  AppendChild(p_pcNode, new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxEmptyString, l_sRest));
}

bool KR_XmlWriter::Write(KR_DS_Graph* p_pcGraph, const wxString& p_sFile) {
  return Write(p_pcGraph, p_sFile, KR_UserServices::Get()->GetCompress(p_pcGraph));
}

bool KR_XmlWriter::Write(KR_DS_Graph* p_pcGraph, const wxString& p_sFile, bool p_bZip) {
  KR_CHECK_POINTER(p_pcGraph, return false);
  wxString l_sReason;
  bool l_bOk = KR_NetFileContainer::Save(
      p_sFile, p_bZip, [&](wxOutputStream& p_cOut) { return Write(p_pcGraph, p_cOut); },
      &l_sReason);
  if (!l_bOk) SetLastError(GetLastError() + l_sReason);
  return l_bOk;
}

bool KR_XmlWriter::Write(KR_DS_Graph* p_pcGraph, wxOutputStream& p_OutputStream) {
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_BOOL((p_OutputStream.IsOk()), return false);
  m_pcXmlGraph = p_pcGraph;
  wxXmlDocument l_cDoc;
  l_cDoc.SetFileEncoding(wxT("UTF-8"));
  l_cDoc.AppendToProlog(new wxXmlNode(wxXML_PI_NODE, wxT("xml-stylesheet"),
                                      wxT("type=\"text/xsl\" href=\"/xsl/krped2svg.xsl\"")));
  auto* l_pcRoot = new wxXmlNode(wxXML_ELEMENT_NODE, KR_APP_SHORT_NAME);
  l_pcRoot->AddAttribute(wxT("version"), KR_APP_VERSION);
  l_pcRoot->AddAttribute(wxT("revision"), KR_APP_REVISION);
  l_cDoc.SetRoot(l_pcRoot);
  std::unordered_map<wxXmlNode*, wxXmlNode*> l_mLastChild;
  g_pmLastChild = &l_mLastChild;
  Enter(p_pcGraph);
  WriteNetclass(p_pcGraph->GetNetclass(), l_pcRoot);
  WriteClasses(p_pcGraph, l_pcRoot);
  Leave();
  g_pmLastChild = nullptr;
  // The document is written in many small pieces; they are gathered before they reach the
  // file or the zip entry.
  bool l_bSaved;
  {
    wxBufferedOutputStream l_cBuffered(p_OutputStream, 1 << 16);
    l_bSaved = l_cDoc.Save(l_cBuffered, 2);
    l_cBuffered.Sync();
    l_bSaved = l_bSaved && l_cBuffered.IsOk() && p_OutputStream.IsOk();
  }
  m_pcXmlGraph = nullptr;
  if (!l_bSaved)
    SetLastError(GetLastError() + wxT("An error occurred creating the document") + wxT("\n"));
  return !IsError();
}

bool KR_XmlWriter::WriteNetclass(KR_DS_Netclass* p_pcNetclass, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcNetclass, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  AddElement(p_pcRoot, wxT("netclass"))->AddAttribute(wxT("name"), p_pcNetclass->GetName());
  return true;
}

bool KR_XmlWriter::WriteClasses(KR_DS_Graph* p_pcGraph, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  WriteClassList(p_pcRoot, wxT("nodeclasses"), p_pcGraph->GetNodeclasses(),
                 [this](KR_DS_Nodeclass* p_pcClass, wxXmlNode* p_pcNode) {
                   return WriteNodeclass(p_pcClass, p_pcNode);
                 });
  WriteClassList(p_pcRoot, wxT("edgeclasses"), p_pcGraph->GetEdgeclasses(),
                 [this](KR_DS_Edgeclass* p_pcClass, wxXmlNode* p_pcNode) {
                   return WriteEdgeclass(p_pcClass, p_pcNode);
                 });
  WriteClassList(p_pcRoot, wxT("metadataclasses"), p_pcGraph->GetMetadataclasses(),
                 [this](KR_DS_Metadataclass* p_pcClass, wxXmlNode* p_pcNode) {
                   return WriteMetadataclass(p_pcClass, p_pcNode);
                 });
  return true;
}

bool KR_XmlWriter::WriteNodeclass(KR_DS_Nodeclass* p_pcClass, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  return WriteClassElements(p_pcRoot, wxT("nodeclass"), p_pcClass,
                            [this](KR_DS_Node* p_pcNode, wxXmlNode* p_pcXml) {
                              return WriteNode(p_pcNode, p_pcXml);
                            });
}

bool KR_XmlWriter::WriteEdgeclass(KR_DS_Edgeclass* p_pcClass, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  return WriteClassElements(p_pcRoot, wxT("edgeclass"), p_pcClass,
                            [this](KR_DS_Edge* p_pcEdge, wxXmlNode* p_pcXml) {
                              return WriteEdge(p_pcEdge, p_pcXml);
                            });
}

bool KR_XmlWriter::WriteMetadataclass(KR_DS_Metadataclass* p_pcClass, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  return WriteClassElements(p_pcRoot, wxT("metadataclass"), p_pcClass,
                            [this](KR_DS_Metadata* p_pcMetadata, wxXmlNode* p_pcXml) {
                              return WriteMetadata(p_pcMetadata, p_pcXml);
                            });
}

bool KR_XmlWriter::WriteNode(KR_DS_Node* p_pcNode, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcNode, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  KR_AttributeList* l_plAttributes = p_pcNode->GetAttributes();
  KR_CHECK_POINTER(l_plAttributes, return false);
  wxXmlNode* l_pcElement = AddElement(p_pcRoot, wxT("node"));
  for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) WriteAttribute(l_pcAttr, l_pcElement);
  return WriteData(p_pcNode, l_pcElement);
}

bool KR_XmlWriter::WriteMetadata(KR_DS_Metadata* p_pcMetadata, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcMetadata, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  KR_AttributeList* l_plAttributes = p_pcMetadata->GetAttributes();
  KR_CHECK_POINTER(l_plAttributes, return false);
  wxXmlNode* l_pcElement = AddElement(p_pcRoot, wxT("metadata"));
  for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) WriteAttribute(l_pcAttr, l_pcElement);
  return WriteData(p_pcMetadata, l_pcElement);
}

bool KR_XmlWriter::WriteEdge(KR_DS_Edge* p_pcEdge, wxXmlNode* p_pcRoot) {
  return WriteEdgeAs(p_pcEdge, p_pcRoot, EdgeForm::Plain);
}

bool KR_XmlWriter::WriteOppositeEdge(KR_DS_Edge* p_pcEdge, wxXmlNode* p_pcRoot) {
  return WriteEdgeAs(p_pcEdge, p_pcRoot, EdgeForm::Opposite);
}

bool KR_XmlWriter::WriteRedEdge(KR_DS_Edge* p_pcEdge, wxXmlNode* p_pcRoot) {
  return WriteEdgeAs(p_pcEdge, p_pcRoot, EdgeForm::Red);
}

bool KR_XmlWriter::WriteEdgeAs(KR_DS_Edge* p_pcEdge, wxXmlNode* p_pcRoot, EdgeForm p_eForm) {
  KR_CHECK_POINTER(p_pcEdge, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  KR_AttributeList* l_plAttributes = p_pcEdge->GetAttributes();
  KR_CHECK_POINTER(l_plAttributes, return false);
  wxXmlNode* l_pcElement = AddElement(p_pcRoot, wxT("edge"));
  KR_Data* l_pcSource = p_pcEdge->GetSource();
  KR_Data* l_pcTarget = p_pcEdge->GetTarget();
  if (p_eForm == EdgeForm::Opposite) std::swap(l_pcSource, l_pcTarget);
  if (l_pcSource) AddLong(l_pcElement, wxT("source"), l_pcSource->GetId());
  if (l_pcTarget) AddLong(l_pcElement, wxT("target"), l_pcTarget->GetId());
  // The labels' offsets from their lines are brought up to date before the labels are
  // written, so that the file holds where they are now.
  if (p_eForm == EdgeForm::Plain && p_pcEdge->GetGraphics())
    for (KR_Graphic* l_pcGraphic : *p_pcEdge->GetGraphics())
      if (l_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE) l_pcGraphic->UpdateChildrenOffsets();
  for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) WriteAttribute(l_pcAttr, l_pcElement);
  return WriteDataAs(p_pcEdge, l_pcElement, p_eForm);
}

bool KR_XmlWriter::WriteAttribute(KR_DS_Attribute* p_pcAttr, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcAttr, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  if (p_pcAttr->GetAttributeType() == KR_ATTRIBUTE_COLLIST)
    return WriteColListAttribute(static_cast<KR_DS_ColListAttribute*>(p_pcAttr), p_pcRoot);
  wxXmlNode* l_pcElement = AddElement(p_pcRoot, wxT("attribute"));
  l_pcElement->AddAttribute(wxT("name"), p_pcAttr->GetName());
  AddCData(l_pcElement, p_pcAttr->GetValueString());
  return WriteData(p_pcAttr, l_pcElement);
}

bool KR_XmlWriter::WriteColListAttribute(KR_DS_ColListAttribute* p_pcAttr, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcAttr, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  wxXmlNode* l_pcElement = AddElement(p_pcRoot, wxT("attribute"));
  l_pcElement->AddAttribute(wxT("name"), p_pcAttr->GetName());
  l_pcElement->AddAttribute(wxT("type"), wxT("ColList"));
  wxXmlNode* l_pcList = AddElement(l_pcElement, wxT("colList"));
  unsigned l_nRows = p_pcAttr->GetRowCount();
  unsigned l_nCols = p_pcAttr->GetColCount();
  AddLong(l_pcList, wxT("row_count"), l_nRows);
  AddLong(l_pcList, wxT("col_count"), l_nCols);
  AddLong(l_pcList, wxT("active_row"), p_pcAttr->GetActiveList());
  AddLong(l_pcList, wxT("active_col"), p_pcAttr->GetActiveColumn());
  wxXmlNode* l_pcHead = AddElement(l_pcList, wxT("colList_head"));
  for (unsigned c = 0; c < l_nCols; ++c)
    AddCData(AddElement(l_pcHead, wxT("colList_colLabel")), p_pcAttr->GetColLabel(c));
  wxXmlNode* l_pcBody = AddElement(l_pcList, wxT("colList_body"));
  for (unsigned r = 0; r < l_nRows; ++r) {
    wxXmlNode* l_pcRow = AddElement(l_pcBody, wxT("colList_row"));
    AddLong(l_pcRow, wxT("nr"), r);
    for (unsigned c = 0; c < l_nCols; ++c) {
      wxXmlNode* l_pcCol = AddElement(l_pcRow, wxT("colList_col"));
      AddLong(l_pcCol, wxT("nr"), c);
      AddCData(l_pcCol, p_pcAttr->GetCell(r, c));
    }
  }
  return WriteData(p_pcAttr, l_pcElement);
}

bool KR_XmlWriter::WriteData(KR_Data* p_pcData, wxXmlNode* p_pcNode) {
  return WriteDataAs(p_pcData, p_pcNode, EdgeForm::Plain);
}

bool KR_XmlWriter::WriteOppositeData(KR_Data* p_pcData, wxXmlNode* p_pcNode) {
  return WriteDataAs(p_pcData, p_pcNode, EdgeForm::Opposite);
}

bool KR_XmlWriter::WriteRedData(KR_Data* p_pcData, wxXmlNode* p_pcNode) {
  return WriteDataAs(p_pcData, p_pcNode, EdgeForm::Red);
}

bool KR_XmlWriter::WriteDataAs(KR_Data* p_pcData, wxXmlNode* p_pcNode, EdgeForm p_eForm) {
  KR_CHECK_POINTER(p_pcData, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  AddLong(p_pcNode, wxT("id"), p_pcData->GetId());
  AddLong(p_pcNode, wxT("net"), p_pcData->GetNetnumber());
  if (p_pcData->GetLogical()) p_pcNode->AddAttribute(wxT("logic"), wxT("1"));
  if (KR_DS_Coarse* l_pcCoarse = p_pcData->GetCoarse())
    AddLong(p_pcNode, wxT("coarse"), l_pcCoarse->GetNetnumber());
  if (KR_DS_Graph* l_pcForeign = GetForeignGraph(p_pcData)) {
    Enter(l_pcForeign);
    WriteNetclass(l_pcForeign->GetNetclass(), p_pcNode);
    WriteClasses(l_pcForeign, p_pcNode);
    Leave();
  }
  wxXmlNode* l_pcGraphics = AddElement(p_pcNode, wxT("graphics"));
  KR_GraphicList* l_plGraphics = p_pcData->GetGraphics();
  l_pcGraphics->AddAttribute(
      wxT("count"), LongText((long long)(l_plGraphics ? l_plGraphics->size() : 0)));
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

bool KR_XmlWriter::WriteGraphic(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE)
    return WriteEdgeGraphic(static_cast<KR_GR_Edge*>(p_pcGraphic), p_pcRoot);
  wxXmlNode* l_pcElement = AddElement(p_pcRoot, wxT("graphic"));
  AddDoubleIfSet(l_pcElement, wxT("xoff"), p_pcGraphic->GetOffsetX());
  AddDoubleIfSet(l_pcElement, wxT("yoff"), p_pcGraphic->GetOffsetY());
  AddDoubleIfSet(l_pcElement, wxT("x"), p_pcGraphic->GetPosX());
  AddDoubleIfSet(l_pcElement, wxT("y"), p_pcGraphic->GetPosY());
  AddLong(l_pcElement, wxT("id"), p_pcGraphic->GetId());
  AddLong(l_pcElement, wxT("net"), p_pcGraphic->GetNetnumber());
  l_pcElement->AddAttribute(wxT("show"), p_pcGraphic->GetShow() ? wxT("1") : wxT("0"));
  const bool l_bSized =
      (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE &&
       !static_cast<KR_GR_Node*>(p_pcGraphic)->GetFixedSize()) ||
      (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_METADATA &&
       !static_cast<KR_GR_Metadata*>(p_pcGraphic)->GetFixedSize());
  if (l_bSized) {
    l_pcElement->AddAttribute(wxT("w"), DoubleText(p_pcGraphic->GetWidth()));
    l_pcElement->AddAttribute(wxT("h"), DoubleText(p_pcGraphic->GetHeight()));
  }
  if (p_pcGraphic->GetGraphicParent() && p_pcGraphic->GetGraphicParent() != p_pcGraphic)
    AddLong(l_pcElement, wxT("grparent"), p_pcGraphic->GetGraphicParent()->GetId());
  AddLong(l_pcElement, wxT("state"), p_pcGraphic->GetGraphicState());
  WriteColourInformation(p_pcGraphic, l_pcElement);
  AddLongIfSet(l_pcElement, wxT("designtype"), p_pcGraphic->GetDesignType());
  AddLongIfSet(l_pcElement, wxT("thickness"), p_pcGraphic->GetThickness());
  return true;
}

bool KR_XmlWriter::WriteOppositeGraphic(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE)
    return WriteOppositeEdgeGraphic(static_cast<KR_GR_Edge*>(p_pcGraphic), p_pcRoot);
  return WriteGraphic(p_pcGraphic, p_pcRoot);
}

bool KR_XmlWriter::WriteRedGraphic(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE)
    return WriteRedEdgeGraphic(static_cast<KR_GR_Edge*>(p_pcGraphic), p_pcRoot);
  return WriteGraphic(p_pcGraphic, p_pcRoot);
}

bool KR_XmlWriter::WriteEdgeGraphic(KR_GR_Edge* p_pcGraphic, wxXmlNode* p_pcRoot) {
  return WriteEdgeGraphicAs(p_pcGraphic, p_pcRoot, EdgeForm::Plain);
}

bool KR_XmlWriter::WriteOppositeEdgeGraphic(KR_GR_Edge* p_pcGraphic, wxXmlNode* p_pcRoot) {
  return WriteEdgeGraphicAs(p_pcGraphic, p_pcRoot, EdgeForm::Opposite);
}

bool KR_XmlWriter::WriteRedEdgeGraphic(KR_GR_Edge* p_pcGraphic, wxXmlNode* p_pcRoot) {
  return WriteEdgeGraphicAs(p_pcGraphic, p_pcRoot, EdgeForm::Red);
}

bool KR_XmlWriter::WriteEdgeGraphicAs(KR_GR_Edge* p_pcGraphic, wxXmlNode* p_pcRoot,
                                      EdgeForm p_eForm) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  if (p_eForm == EdgeForm::Plain) p_pcGraphic->UpdateChildrenOffsets();
  wxXmlNode* l_pcElement = AddElement(p_pcRoot, wxT("graphic"));
  AddLong(l_pcElement, wxT("id"), p_pcGraphic->GetId());
  AddLong(l_pcElement, wxT("net"), p_pcGraphic->GetNetnumber());
  if (p_pcGraphic->GetGraphicParent() && p_pcGraphic->GetGraphicParent() != p_pcGraphic)
    AddLong(l_pcElement, wxT("grparent"), p_pcGraphic->GetGraphicParent()->GetId());
  KR_Graphic* l_pcSource = p_pcGraphic->GetSource();
  KR_Graphic* l_pcTarget = p_pcGraphic->GetTarget();
  if (p_eForm == EdgeForm::Opposite) std::swap(l_pcSource, l_pcTarget);
  if (l_pcSource) AddLong(l_pcElement, wxT("source"), l_pcSource->GetId());
  if (l_pcTarget) AddLong(l_pcElement, wxT("target"), l_pcTarget->GetId());
  AddLong(l_pcElement, wxT("state"), p_pcGraphic->GetGraphicState());
  l_pcElement->AddAttribute(wxT("show"), p_pcGraphic->GetShow() ? wxT("1") : wxT("0"));
  if (p_eForm == EdgeForm::Red)
    WriteRedColourInformation(p_pcGraphic, l_pcElement);
  else
    WriteColourInformation(p_pcGraphic, l_pcElement);
  wxXmlNode* l_pcPoints = AddElement(l_pcElement, wxT("points"));
  auto* l_pcLine = dynamic_cast<wxLineShape*>(p_pcGraphic->GetPrimitive());
  wxRealPointList* l_plPoints = l_pcLine ? l_pcLine->GetLineControlPoints() : nullptr;
  l_pcPoints->AddAttribute(
      wxT("count"), LongText((long long)(l_plPoints ? l_plPoints->GetCount() : 0)));
  if (l_plPoints) {
    bool l_bBackwards = p_eForm == EdgeForm::Opposite;
    for (wxRealPointList::compatibility_iterator l_it =
             l_bBackwards ? l_plPoints->GetLast() : l_plPoints->GetFirst();
         l_it; l_it = l_bBackwards ? l_it->GetPrevious() : l_it->GetNext()) {
      wxXmlNode* l_pcPoint = AddElement(l_pcPoints, wxT("point"));
      l_pcPoint->AddAttribute(wxT("x"), DoubleText(l_it->GetData()->x));
      l_pcPoint->AddAttribute(wxT("y"), DoubleText(l_it->GetData()->y));
    }
  }
  if (p_eForm != EdgeForm::Plain) return true;
  AddLongIfSet(l_pcElement, wxT("edge_designtype"), p_pcGraphic->GetDesignType());
  AddLongIfSet(l_pcElement, wxT("thickness"), p_pcGraphic->GetThickness());
  AddLongIfSet(l_pcElement, wxT("ArrowLeft"), p_pcGraphic->GetDesignArrowTypeLeft());
  AddLongIfSet(l_pcElement, wxT("ArrowRight"), p_pcGraphic->GetDesignArrowTypeRight());
  AddLongIfSet(l_pcElement, wxT("ArrowLeftThickness"), p_pcGraphic->GetArrowLeftThickness());
  AddLongIfSet(l_pcElement, wxT("ArrowRightThickness"), p_pcGraphic->GetArrowRightThickness());
  return true;
}

bool KR_XmlWriter::WriteColourInformation(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcNode) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  wxString l_sPen, l_sBrush;
  ColourTexts(p_pcGraphic, &l_sPen, &l_sBrush);
  if (!l_sPen.IsEmpty()) p_pcNode->AddAttribute(wxT("pen"), l_sPen);
  if (!l_sBrush.IsEmpty()) p_pcNode->AddAttribute(wxT("brush"), l_sBrush);
  return true;
}

bool KR_XmlWriter::WriteRedColourInformation(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcNode) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  p_pcNode->AddAttribute(wxT("pen"), wxT("255,0,0"));
  p_pcNode->AddAttribute(wxT("brush"), wxT("255,0,0"));
  return true;
}
