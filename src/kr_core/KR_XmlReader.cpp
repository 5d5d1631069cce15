#include "kr_core/KR_XmlReader.h"

#include <wx/brush.h>
#include <wx/gdicmn.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/pen.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include <string>

#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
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
#include "ogl/ogl.h"

namespace {

wxString GetAttributeChar(wxXmlNode* p_pcNode, const wxString& p_sName) {
  return p_pcNode ? p_pcNode->GetAttribute(p_sName, wxEmptyString) : wxString();
}

unsigned GetAttributeUInt(wxXmlNode* p_pcNode, const wxString& p_sName) {
  long l_nValue = 0;
  if (!GetAttributeChar(p_pcNode, p_sName).ToLong(&l_nValue)) return 0;
  return static_cast<unsigned>(l_nValue);
}

long long GetAttributeLong(wxXmlNode* p_pcNode, const wxString& p_sName) {
  wxLongLong_t l_nValue = 0;
  if (!GetAttributeChar(p_pcNode, p_sName).ToLongLong(&l_nValue)) return 0;
  return l_nValue;
}

double GetAttributeDouble(wxXmlNode* p_pcNode, const wxString& p_sName) {
  double l_nValue = 0;
  if (!GetAttributeChar(p_pcNode, p_sName).ToCDouble(&l_nValue)) return 0;
  return l_nValue;
}

// The element children of an XML element, in document order.
template <class VISIT>
void ForEachElement(wxXmlNode* p_pcNode, VISIT p_fnVisit) {
  if (!p_pcNode) return;
  for (wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext())
    if (l_pcChild->GetType() == wxXML_ELEMENT_NODE) p_fnVisit(l_pcChild);
}

wxXmlNode* FirstElement(wxXmlNode* p_pcNode, const wxString& p_sName = wxEmptyString) {
  if (!p_pcNode) return nullptr;
  for (wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext())
    if (l_pcChild->GetType() == wxXML_ELEMENT_NODE &&
        (p_sName.IsEmpty() || l_pcChild->GetName() == p_sName))
      return l_pcChild;
  return nullptr;
}

wxXmlNode* NextElement(wxXmlNode* p_pcNode) {
  for (wxXmlNode* l_pcNext = p_pcNode ? p_pcNode->GetNext() : nullptr; l_pcNext;
       l_pcNext = l_pcNext->GetNext())
    if (l_pcNext->GetType() == wxXML_ELEMENT_NODE) return l_pcNext;
  return nullptr;
}

// Sets a table cell to exactly the text. Setting a cell keeps the cell's own text wherever
// the new text holds the wildcard (meant for edits of several tables at once); read values
// must not be touched, so the cell is first made to hold the wildcard itself, which then
// stands for itself.
void SetCellLiteral(KR_DS_ColListAttribute* p_pcList, unsigned p_nRow, unsigned p_nCol,
                    const wxString& p_sText) {
  if (p_sText.Find(KR_WILDCARD) != wxNOT_FOUND && !KR_WILDCARD.IsEmpty()) {
    p_pcList->SetCell(p_nRow, p_nCol, KR_WILDCARD.Left(KR_WILDCARD.Length() - 1));
    p_pcList->SetCell(p_nRow, p_nCol, KR_WILDCARD + KR_WILDCARD.Last());
  }
  p_pcList->SetCell(p_nRow, p_nCol, p_sText);
}

bool ParseColour(const wxString& p_sText, wxColour* p_pcColour) {
  wxStringTokenizer l_cTokens(p_sText, wxT(","));
  long l_nRgb[3];
  for (long& l_nPart : l_nRgb)
    if (!l_cTokens.HasMoreTokens() || !l_cTokens.GetNextToken().ToLong(&l_nPart) || l_nPart < 0 ||
        l_nPart > 255)
      return false;
  if (l_cTokens.HasMoreTokens()) return false;
  p_pcColour->Set(l_nRgb[0], l_nRgb[1], l_nRgb[2]);
  return true;
}

}  // namespace

wxString KR_XmlReader::GetText(wxXmlNode* p_pcNode) {
  wxString l_sText;
  if (!p_pcNode) return l_sText;
  for (wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext())
    if (l_pcChild->GetType() == wxXML_CDATA_SECTION_NODE ||
        // Whitespace between sections is the writer's indentation, not part of the value.
        (l_pcChild->GetType() == wxXML_TEXT_NODE && !l_pcChild->GetContent().Strip(wxString::both).IsEmpty()))
      l_sText += l_pcChild->GetContent();
  return l_sText;
}

void KR_XmlReader::AddError(const wxString& p_sText) {
  wxString l_sText = GetLastError() + p_sText;
  SetLastError(l_sText);
}

bool KR_XmlReader::Read(KR_DS_Graph* p_pcGraph, const wxString& p_sFile) {
  KR_CHECK_POINTER(p_pcGraph, return false);
  std::string l_sText;
  wxString l_sReason;
  if (!KR_NetFileContainer::Load(p_sFile, &l_sText, &m_bZipped, &l_sReason)) {
    AddError(l_sReason);
    return false;
  }
  wxMemoryInputStream l_cIn(l_sText.data(), l_sText.size());
  return Read(p_pcGraph, l_cIn);
}

bool KR_XmlReader::Read(KR_DS_Graph* p_pcGraph, wxInputStream& p_InputStream) {
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_BOOL((p_InputStream.IsOk()), return false);
  wxXmlDocument l_cDoc;
  {
    wxLogNull l_cQuiet;
    if (!l_cDoc.Load(p_InputStream, wxT("UTF-8")) || !l_cDoc.GetRoot()) {
      AddError(wxT("The file is not a well-formed net file.\n"));
      return false;
    }
  }
  wxXmlNode* l_pcRoot = l_cDoc.GetRoot();
  // Everything that decides whether the file is usable is checked before the graph changes.
  if (!CheckRoot(l_pcRoot)) return false;
  wxXmlNode* l_pcNetclass = FirstElement(l_pcRoot);
  if (!ReadNetclass(p_pcGraph->GetNetclass(), l_pcNetclass)) return false;

  m_pcGraph = p_pcGraph;
  // The file brings its own metadata in place of the net class's initial elements.
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses()) l_pcClass->RemoveAll();
  for (wxXmlNode* l_pcGroup = NextElement(l_pcNetclass); l_pcGroup; l_pcGroup = NextElement(l_pcGroup))
    ReadClasses(p_pcGraph, l_pcGroup);
  p_pcGraph->ResetCoarseTree();
  m_pcGraph = nullptr;
  if (m_nUnconnectedEdges > 0)
    AddError(wxString::Format(wxT("%u edges could not be connected\n"), m_nUnconnectedEdges));
  return true;
}

bool KR_XmlReader::CheckRoot(wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcRoot, return false);
  if (p_pcRoot->GetName() != KR_APP_SHORT_NAME) {
    AddError(wxT("No Korvel net!"));
    return false;
  }
  unsigned l_nVersion = GetAttributeUInt(p_pcRoot, wxT("version"));
  if (l_nVersion < 2) {
    AddError(wxString::Format(wxT("Korvel version %u is not supported anymore!"), l_nVersion));
    return false;
  }
  double l_nRevision = GetAttributeDouble(p_pcRoot, wxT("revision"));
  double l_nOwn = 0;
  wxString(KR_APP_REVISION).ToCDouble(&l_nOwn);
  if (l_nRevision == l_nOwn) return true;
  wxString l_sMessage =
      l_nRevision > l_nOwn
          ? wxString(wxT("You are trying to load a file that is newer than your Korvel!\n\n"
                         "This is not supposed to work!\n\n"))
          : wxString(wxT("You are trying to load a file that is older than your Korvel!\n"
                         "This may result in some conversions.\n"
                         "Please check the loaded file and save it.\n\n"));
  l_sMessage << wxT("Tool: Korvel ") << KR_APP_VERSION << wxT(" Version: ") << KR_APP_REVISION
             << wxT("\n") << wxT("File: Korvel ") << l_nVersion << wxT(" Version: ")
             << wxString::Format(wxT("%g"), l_nRevision) << wxT("\n");
  if (KR_MESSAGEBOX(l_sMessage + wxT("\nDo you want to continue?"), wxT("Question..."),
                    wxYES_NO) == wxYES)
    return true;
  AddError(l_sMessage);
  return false;
}

bool KR_XmlReader::ReadNetclass(KR_DS_Netclass* p_pcNetclass, wxXmlNode* p_pcNode) {
  KR_CHECK_POINTER(p_pcNetclass, return false);
  if (!p_pcNode || p_pcNode->GetName() != wxT("netclass")) {
    AddError(wxT("No netclass."));
    return false;
  }
  if (GetAttributeChar(p_pcNode, wxT("name")) != p_pcNetclass->GetName()) {
    AddError(wxT("Wrong netclass."));
    return false;
  }
  return true;
}

bool KR_XmlReader::ReadClasses(KR_DS_Graph* p_pcGraph, wxXmlNode* p_pcGroup) {
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_POINTER(p_pcGroup, return false);
  ForEachElement(p_pcGroup, [&](wxXmlNode* p_pcClass) {
    wxString l_sName = GetAttributeChar(p_pcClass, wxT("name"));
    bool l_bKnown = true;
    if (p_pcClass->GetName() == wxT("nodeclass")) {
      KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(l_sName);
      l_bKnown = l_pcClass && ReadNodeclass(l_pcClass, p_pcClass);
    } else if (p_pcClass->GetName() == wxT("edgeclass")) {
      KR_DS_Edgeclass* l_pcClass = p_pcGraph->GetEdgeclass(l_sName);
      l_bKnown = l_pcClass && ReadEdgeclass(l_pcClass, p_pcClass);
    } else if (p_pcClass->GetName() == wxT("metadataclass")) {
      KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(l_sName);
      l_bKnown = l_pcClass && ReadMetadataclass(l_pcClass, p_pcClass);
    }
    // An unknown class loses data only when it holds elements.
    if (!l_bKnown && FirstElement(p_pcClass))
      AddError(wxT("Unknown class \"") + l_sName + wxT("\" was not read.\n"));
  });
  return true;
}

bool KR_XmlReader::ReadNodeclass(KR_DS_Nodeclass* p_pcClass, wxXmlNode* p_pcNode) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcClass->GetPrototype(), return false);
  ForEachElement(p_pcNode, [&](wxXmlNode* p_pcChild) {
    if (p_pcChild->GetName() != wxT("node")) return;
    KR_DS_Node* l_pcNode = p_pcClass->GetPrototype()->Clone(true);
    p_pcClass->AddElement(l_pcNode);
    ReadNode(l_pcNode, p_pcChild);
  });
  return true;
}

bool KR_XmlReader::ReadEdgeclass(KR_DS_Edgeclass* p_pcClass, wxXmlNode* p_pcNode) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcClass->GetPrototype(), return false);
  ForEachElement(p_pcNode, [&](wxXmlNode* p_pcChild) {
    if (p_pcChild->GetName() != wxT("edge")) return;
    KR_DS_Edge* l_pcEdge = p_pcClass->GetPrototype()->Clone(true);
    if (ReadEdge(l_pcEdge, p_pcChild)) {
      p_pcClass->AddElement(l_pcEdge);
    } else {
      ++m_nUnconnectedEdges;
      delete l_pcEdge;
    }
  });
  return true;
}

bool KR_XmlReader::ReadMetadataclass(KR_DS_Metadataclass* p_pcClass, wxXmlNode* p_pcNode) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcClass->GetPrototype(), return false);
  ForEachElement(p_pcNode, [&](wxXmlNode* p_pcChild) {
    if (p_pcChild->GetName() != wxT("metadata") && p_pcChild->GetName() != wxT("node")) return;
    KR_DS_Metadata* l_pcMetadata = p_pcClass->GetPrototype()->Clone(true);
    p_pcClass->AddElement(l_pcMetadata);
    ReadMetadata(l_pcMetadata, p_pcChild);
  });
  return true;
}

bool KR_XmlReader::ReadAttributes(KR_Data* p_pcData, wxXmlNode* p_pcXml) {
  bool l_bOk = true;
  ForEachElement(p_pcXml, [&](wxXmlNode* p_pcChild) {
    if (p_pcChild->GetName() != wxT("attribute")) return;
    wxString l_sName = GetAttributeChar(p_pcChild, wxT("name"));
    KR_DS_Attribute* l_pcAttr = p_pcData->GetAttribute(l_sName);
    if (GetAttributeChar(p_pcChild, wxT("type")) == wxT("ColList")) {
      l_bOk = ReadColListAttribute(dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr), p_pcChild) && l_bOk;
      return;
    }
    // Older files call an edge's multiplicity its equation.
    if (p_pcData->GetElementType() == KR_ELEMENT_EDGE && l_sName == wxT("Equation"))
      l_pcAttr = p_pcData->GetAttribute(wxT("Multiplicity"));
    l_bOk = ReadAttribute(l_pcAttr, p_pcChild) && l_bOk;
  });
  return l_bOk;
}

bool KR_XmlReader::ReadNode(KR_DS_Node* p_pcNode, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcNode, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  bool l_bOk = ReadData(p_pcNode, p_pcXml);
  return ReadAttributes(p_pcNode, p_pcXml) && l_bOk;
}

bool KR_XmlReader::ReadMetadata(KR_DS_Metadata* p_pcMetadata, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcMetadata, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  bool l_bOk = ReadData(p_pcMetadata, p_pcXml);
  return ReadAttributes(p_pcMetadata, p_pcXml) && l_bOk;
}

bool KR_XmlReader::ReadEdge(KR_DS_Edge* p_pcEdge, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcEdge, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  auto l_fnLookup = [&](const wxChar* p_pchName) -> KR_Data* {
    auto l_it = m_mId2Data.find(GetAttributeLong(p_pcXml, p_pchName));
    return l_it == m_mId2Data.end() ? nullptr : l_it->second;
  };
  KR_Data* l_pcSource = l_fnLookup(wxT("source"));
  KR_Data* l_pcTarget = l_fnLookup(wxT("target"));
  if (!l_pcSource || !l_pcTarget) return false;

  unsigned l_nNet = GetAttributeUInt(p_pcXml, wxT("net"));
  p_pcEdge->SetNetnumber(l_nNet == 0 ? 1 : l_nNet, 0);
  if (p_pcXml->HasAttribute(wxT("id"))) p_pcEdge->SetId(GetAttributeLong(p_pcXml, wxT("id")));
  p_pcEdge->SetLogical(GetAttributeChar(p_pcXml, wxT("logic")) == wxT("1"));
  ReadAttributes(p_pcEdge, p_pcXml);

  // The edge's graphics connect the graphics of its ends; without any, only the elements.
  KR_GraphicList* l_plGraphics = p_pcEdge->GetGraphics();
  wxXmlNode* l_pcXmlGraphics = FirstElement(p_pcXml, wxT("graphics"));
  bool l_bConnected = false;
  KR_GraphicList::iterator l_it = l_plGraphics->begin();
  for (wxXmlNode* l_pcXmlGraphic = FirstElement(l_pcXmlGraphics, wxT("graphic")); l_pcXmlGraphic;
       l_pcXmlGraphic = NextElement(l_pcXmlGraphic)) {
    KR_Graphic* l_pcGraphic = nullptr;
    if (l_it != l_plGraphics->end()) {
      l_pcGraphic = *l_it++;
    } else if (!l_plGraphics->empty()) {
      l_pcGraphic = p_pcEdge->AddGraphic(l_plGraphics->front()->Clone(p_pcEdge));
      l_it = l_plGraphics->end();
    }
    auto* l_pcEdgeGraphic = dynamic_cast<KR_GR_Edge*>(l_pcGraphic);
    if (!l_pcEdgeGraphic) continue;
    ReadEdgeGraphic(l_pcEdgeGraphic, l_pcXmlGraphic);
    auto l_itSource = m_mId2Graphic.find(GetAttributeLong(l_pcXmlGraphic, wxT("source")));
    auto l_itTarget = m_mId2Graphic.find(GetAttributeLong(l_pcXmlGraphic, wxT("target")));
    if (l_itSource == m_mId2Graphic.end() || l_itTarget == m_mId2Graphic.end()) continue;
    if (!l_bConnected) {
      if (!p_pcEdge->SetNodes(l_itSource->second, l_itTarget->second, l_pcEdgeGraphic)) return false;
      l_bConnected = true;
    } else {
      l_itSource->second->AddSourceEdge(l_pcEdgeGraphic, p_pcEdge->GetSource());
      l_itTarget->second->AddTargetEdge(l_pcEdgeGraphic, p_pcEdge->GetTarget());
    }
  }
  if (!l_bConnected && !p_pcEdge->SetNodes(l_pcSource, l_pcTarget)) return false;
  return true;
}

bool KR_XmlReader::ReadData(KR_Data* p_pcData, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcData, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  unsigned l_nNet = GetAttributeUInt(p_pcXml, wxT("net"));
  p_pcData->SetNetnumber(l_nNet == 0 ? 1 : l_nNet, 0);
  if (p_pcXml->HasAttribute(wxT("id"))) p_pcData->SetId(GetAttributeLong(p_pcXml, wxT("id")));
  p_pcData->SetLogical(GetAttributeChar(p_pcXml, wxT("logic")) == wxT("1"));
  bool l_bOk = true;
  if (KR_DS_Coarse* l_pcCoarse = p_pcData->GetCoarse()) {
    unsigned l_nCoarse = GetAttributeUInt(p_pcXml, wxT("coarse"));
    if (l_nCoarse == 0) {
      AddError(wxT("Coarsed Data read with no attribute \"coarse\" or attribute \"coarse\" set to \"0\"!\n"));
      l_bOk = false;
    }
    l_pcCoarse->SetNetnumber(l_nCoarse, 0, false);
  }
  if (p_pcData->GetElementType() == KR_ELEMENT_NODE &&
      !m_mId2Data.emplace(p_pcData->GetId(), p_pcData).second)
    AddError(wxString::Format(wxT("Node id %lld is used twice.\n"), (long long)p_pcData->GetId()));
  if (wxXmlNode* l_pcGraphics = FirstElement(p_pcXml, wxT("graphics")))
    l_bOk = ReadGraphics(p_pcData, l_pcGraphics) && l_bOk;
  return l_bOk;
}

bool KR_XmlReader::ReadAttribute(KR_DS_Attribute* p_pcAttr, wxXmlNode* p_pcXml) {
  if (!p_pcAttr) return true;
  KR_CHECK_POINTER(p_pcXml, return false);
  p_pcAttr->SetValueString(GetText(p_pcXml), false);
  return ReadData(p_pcAttr, p_pcXml);
}

bool KR_XmlReader::ReadColListAttribute(KR_DS_ColListAttribute* p_pcList, wxXmlNode* p_pcXml) {
  if (!p_pcList) return true;
  KR_CHECK_POINTER(p_pcXml, return false);
  wxXmlNode* l_pcList = FirstElement(p_pcXml);
  wxXmlNode* l_pcHead = FirstElement(l_pcList);
  wxXmlNode* l_pcBody = NextElement(l_pcHead);
  unsigned l_nLabel = 0;
  ForEachElement(l_pcHead, [&](wxXmlNode* p_pcLabel) {
    if (l_nLabel >= p_pcList->GetColCount()) p_pcList->AppendEmptyColum();
    if (p_pcLabel->GetName() != wxT("colList_colLabel")) return;
    p_pcList->SetColLabel(l_nLabel++, GetText(p_pcLabel));
  });
  p_pcList->Clear();
  if (l_pcList) {
    unsigned l_nCols = p_pcList->GetColCount();
    ForEachElement(l_pcBody, [&](wxXmlNode* p_pcRow) {
      unsigned l_nRow = p_pcList->AppendEmptyRow();
      unsigned l_nCol = 0;
      ForEachElement(p_pcRow, [&](wxXmlNode* p_pcCell) {
        if (l_nCol < l_nCols) SetCellLiteral(p_pcList, l_nRow, l_nCol, GetText(p_pcCell));
        ++l_nCol;
      });
    });
  }
  p_pcList->UpdateActiveListColumnPtr();
  if (l_pcList) {
    if (l_pcList->HasAttribute(wxT("active_row")))
      p_pcList->SetActiveList(GetAttributeUInt(l_pcList, wxT("active_row")));
    if (l_pcList->HasAttribute(wxT("active_col"))) p_pcList->SetActiveColumn(0);
  }
  return ReadData(p_pcList, p_pcXml);
}

bool KR_XmlReader::ReadGraphics(KR_Data* p_pcData, wxXmlNode* p_pcGraphics) {
  KR_CHECK_POINTER(p_pcData, return false);
  KR_GraphicList* l_plGraphics = p_pcData->GetGraphics();
  if (!l_plGraphics) return true;
  KR_GraphicList::iterator l_it = l_plGraphics->begin();
  bool l_bOk = true;
  ForEachElement(p_pcGraphics, [&](wxXmlNode* p_pcXml) {
    if (p_pcXml->GetName() != wxT("graphic")) return;
    KR_Graphic* l_pcGraphic = nullptr;
    if (l_it != l_plGraphics->end()) {
      l_pcGraphic = *l_it++;
    } else if (!l_plGraphics->empty()) {
      l_pcGraphic = p_pcData->AddGraphic(l_plGraphics->front()->Clone(p_pcData));
      l_it = l_plGraphics->end();
    }
    if (l_pcGraphic) l_bOk = ReadGraphic(l_pcGraphic, p_pcXml) && l_bOk;
  });
  return l_bOk;
}

bool KR_XmlReader::ReadGraphic(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  if (p_pcXml->HasAttribute(wxT("id"))) p_pcGraphic->SetId(GetAttributeLong(p_pcXml, wxT("id")));
  unsigned l_nNet = GetAttributeUInt(p_pcXml, wxT("net"));
  p_pcGraphic->SetNetnumber(l_nNet == 0 ? 1 : l_nNet, 0);
  p_pcGraphic->SetPosXY(GetAttributeDouble(p_pcXml, wxT("x")), GetAttributeDouble(p_pcXml, wxT("y")));
  p_pcGraphic->SetOffsetX(GetAttributeDouble(p_pcXml, wxT("xoff")));
  p_pcGraphic->SetOffsetY(GetAttributeDouble(p_pcXml, wxT("yoff")));
  if (p_pcXml->HasAttribute(wxT("w"))) p_pcGraphic->SetWidth(GetAttributeDouble(p_pcXml, wxT("w")));
  if (p_pcXml->HasAttribute(wxT("h"))) p_pcGraphic->SetHeight(GetAttributeDouble(p_pcXml, wxT("h")));
  p_pcGraphic->SetShow(GetAttributeChar(p_pcXml, wxT("show")) == wxT("1"));
  if (p_pcXml->HasAttribute(wxT("state")))
    p_pcGraphic->SetGraphicState(KR_GRAPHIC_STATE(GetAttributeUInt(p_pcXml, wxT("state"))));
  ReadColourInformation(p_pcGraphic, p_pcXml);
  if (p_pcXml->HasAttribute(wxT("designtype")))
    p_pcGraphic->SetDesignType(GetAttributeLong(p_pcXml, wxT("designtype")));
  if (p_pcXml->HasAttribute(wxT("thickness")))
    p_pcGraphic->SetThickness(int(GetAttributeLong(p_pcXml, wxT("thickness"))));
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE &&
      !m_mId2Graphic.emplace(p_pcGraphic->GetId(), p_pcGraphic).second)
    AddError(wxString::Format(wxT("Graphic id %lld is used twice.\n"), (long long)p_pcGraphic->GetId()));
  return true;
}

bool KR_XmlReader::ReadEdgeGraphic(KR_GR_Edge* p_pcGraphic, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  if (p_pcXml->HasAttribute(wxT("id"))) p_pcGraphic->SetId(GetAttributeLong(p_pcXml, wxT("id")));
  unsigned l_nNet = GetAttributeUInt(p_pcXml, wxT("net"));
  p_pcGraphic->SetNetnumber(l_nNet == 0 ? 1 : l_nNet, 0);
  if (p_pcXml->HasAttribute(wxT("state")))
    p_pcGraphic->SetGraphicState(KR_GRAPHIC_STATE(GetAttributeUInt(p_pcXml, wxT("state"))));
  p_pcGraphic->SetShow(GetAttributeChar(p_pcXml, wxT("show")) == wxT("1"));
  ReadColourInformation(p_pcGraphic, p_pcXml);
  wxRealPointList l_lPoints;
  l_lPoints.DeleteContents(true);
  ForEachElement(FirstElement(p_pcXml, wxT("points")), [&](wxXmlNode* p_pcPoint) {
    if (p_pcPoint->GetName() != wxT("point")) return;
    l_lPoints.Append(new wxRealPoint(GetAttributeDouble(p_pcPoint, wxT("x")),
                                     GetAttributeDouble(p_pcPoint, wxT("y"))));
  });
  p_pcGraphic->SetControlPoints(&l_lPoints, 0);
  if (p_pcXml->HasAttribute(wxT("edge_designtype")))
    p_pcGraphic->SetDesignType(GetAttributeLong(p_pcXml, wxT("edge_designtype")));
  if (p_pcXml->HasAttribute(wxT("thickness")))
    p_pcGraphic->SetThickness(int(GetAttributeLong(p_pcXml, wxT("thickness"))));
  if (p_pcXml->HasAttribute(wxT("ArrowLeft")))
    p_pcGraphic->SetDesignArrowTypeLeft(GetAttributeLong(p_pcXml, wxT("ArrowLeft")));
  if (p_pcXml->HasAttribute(wxT("ArrowRight")))
    p_pcGraphic->SetDesignArrowTypeRight(GetAttributeLong(p_pcXml, wxT("ArrowRight")));
  if (p_pcXml->HasAttribute(wxT("ArrowLeftThickness")))
    p_pcGraphic->SetArrowLeftThickness(GetAttributeUInt(p_pcXml, wxT("ArrowLeftThickness")));
  if (p_pcXml->HasAttribute(wxT("ArrowRightThickness")))
    p_pcGraphic->SetArrowRightThickness(GetAttributeUInt(p_pcXml, wxT("ArrowRightThickness")));
  return true;
}

bool KR_XmlReader::ReadColourInformation(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml) {
  wxColour l_cColour;
  if (ParseColour(GetAttributeChar(p_pcXml, wxT("pen")), &l_cColour)) {
    wxPen l_cPen = p_pcGraphic->GetDefaultPen() ? *p_pcGraphic->GetDefaultPen() : *wxBLACK_PEN;
    l_cPen.SetColour(l_cColour);
    p_pcGraphic->SetPen(wxThePenList->FindOrCreatePen(l_cColour, l_cPen.GetWidth(), l_cPen.GetStyle()));
  }
  if (ParseColour(GetAttributeChar(p_pcXml, wxT("brush")), &l_cColour)) {
    wxBrush l_cBrush = p_pcGraphic->GetDefaultBrush() ? *p_pcGraphic->GetDefaultBrush() : *wxWHITE_BRUSH;
    p_pcGraphic->SetBrush(wxTheBrushList->FindOrCreateBrush(l_cColour, l_cBrush.GetStyle()));
  }
  return true;
}
