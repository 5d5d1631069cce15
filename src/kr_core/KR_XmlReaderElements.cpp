// The native reader's part for the elements: the attributes of nodes, edges and metadata,
// their value tables (coloured markings among them) and the nets that coarse nodes keep in
// graphs of their own.
#include <wx/xml/xml.h>

#include <utility>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlReaderTools.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_LogicAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"

using namespace kr_xml;

namespace {

// Subnets kept in graphs of their own are not read deeper than this.
const unsigned g_nMaxNesting = 64;

// Older continuous files of the plain class kept parameter values and rate equations as texts.
bool IsPlainContinuous(const KR_DS_NetclassTraits& p_cFlags) {
  return !p_cFlags.m_bColored && p_cFlags.Simulates(KR_DS_SIMULATION_CONTINUOUS);
}

// Older coloured stochastic and continuous files kept one colour column before the markings.
bool IsColouredStochasticOrContinuous(const KR_DS_NetclassTraits& p_cFlags) {
  return p_cFlags.m_bColored &&
         p_cFlags.Simulates(KR_DS_SIMULATION_STOCHASTIC | KR_DS_SIMULATION_CONTINUOUS);
}

// The name of the net class of the graph that holds the element (an attribute: its owner's).
wxString NetclassNameOf(KR_Data* p_pcData) {
  if (auto* l_pcAttr = dynamic_cast<KR_DS_Attribute*>(p_pcData)) p_pcData = l_pcAttr->GetParent();
  KR_ElementClass* l_pcClass = p_pcData ? p_pcData->GetClassObject() : nullptr;
  KR_DS_Graph* l_pcGraph = l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
  return l_pcGraph && l_pcGraph->GetNetclass() ? l_pcGraph->GetNetclass()->GetName() : wxString();
}

}  // namespace

bool KR_XmlReader::ReadAttributes(KR_Data* p_pcData, wxXmlNode* p_pcXml) {
  const wxString l_sNet = NetclassNameOf(p_pcData);
  const wxString l_sClass = p_pcData->GetClassName();
  // Asked once per element, when a node's attribute is met.
  int l_nPlainContinuous = -1;
  auto l_fnPlainContinuous = [&] {
    if (l_nPlainContinuous < 0) l_nPlainContinuous = IsPlainContinuous(KR_DS_NetclassTraits::ForName(l_sNet));
    return l_nPlainContinuous == 1;
  };
  bool l_bOk = true;
  ForEachElement(p_pcXml, [&](wxXmlNode* p_pcChild) {
    if (p_pcChild->GetName() != wxT("attribute")) return;
    wxString l_sName = GetAttributeChar(p_pcChild, wxT("name"));
    if (IsAttribute(p_pcChild, wxT("type"), wxT("ColList"))) {
      if (IsOldMarkingList(p_pcData, l_sNet, p_pcChild)) return;
      auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcData->GetAttribute(l_sName));
      l_bOk = ReadColListAttribute(l_pcList, p_pcChild) && l_bOk;
      return;
    }
    bool l_bConvert = false;
    if (p_pcData->GetElementType() == KR_ELEMENT_EDGE && l_sName == wxT("Equation")) {
      // Older files call an edge's multiplicity its equation.
      l_sName = wxT("Multiplicity");
    } else if (p_pcData->GetElementType() == KR_ELEMENT_NODE && l_fnPlainContinuous()) {
      // Older continuous files kept parameter values and rate equations as single texts.
      if (l_sClass == wxT("Parameter") && l_sName == wxT("Marking")) {
        l_sName = wxT("ParameterList");
        l_bConvert = true;
      } else if (l_sClass == wxT("Transition, Continuous") && l_sName == wxT("Equation")) {
        l_sName = wxT("FunctionList");
        l_bConvert = true;
      }
    }
    l_bOk = ReadAttribute(p_pcData->GetAttribute(l_sName), p_pcChild, l_bConvert) && l_bOk;
  });
  ReadOldMarkingLists(p_pcData, l_sNet, p_pcXml);
  return l_bOk;
}

bool KR_XmlReader::ReadNode(KR_DS_Node* p_pcNode, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcNode, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  m_mId2OwnGraphic.Clear();
  bool l_bOk = ReadData(p_pcNode, p_pcXml);
  return ReadAttributes(p_pcNode, p_pcXml) && l_bOk;
}

bool KR_XmlReader::ReadMetadata(KR_DS_Metadata* p_pcMetadata, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcMetadata, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  m_mId2OwnGraphic.Clear();
  bool l_bOk = ReadData(p_pcMetadata, p_pcXml);
  return ReadAttributes(p_pcMetadata, p_pcXml) && l_bOk;
}

bool KR_XmlReader::ReadEdge(KR_DS_Edge* p_pcEdge, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcEdge, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  auto l_fnLookup = [&](const wxChar* p_pchName) -> KR_Data* {
    return m_mId2Data.Find(GetAttributeLong(p_pcXml, p_pchName));
  };
  KR_Data* l_pcSource = l_fnLookup(wxT("source"));
  KR_Data* l_pcTarget = l_fnLookup(wxT("target"));
  if (!l_pcSource || !l_pcTarget) {
    KR_LOGDEBUG_(HasAttribute(p_pcXml, wxT("id"))
                     ? wxString::Format(wxT("ignored edge id %lld without %s"),
                                        GetAttributeLong(p_pcXml, wxT("id")),
                                        l_pcSource ? wxT("target") : wxT("source"))
                     : wxString::Format(wxT("ignored edge without %s"),
                                        l_pcSource ? wxT("target") : wxT("source")));
    return false;
  }

  unsigned l_nNet = GetAttributeUInt(p_pcXml, wxT("net"));
  p_pcEdge->SetNetnumber(l_nNet == 0 ? 1 : l_nNet, 0);
  if (HasAttribute(p_pcXml, wxT("id"))) p_pcEdge->SetId(GetAttributeLong(p_pcXml, wxT("id")));
  p_pcEdge->SetLogical(IsAttribute(p_pcXml, wxT("logic"), wxT("1")));

  // The file holds the finished connection: the edge's own ends and, for every graphic, the
  // graphics it joins (border copies and inner edges of coarse nodes included). Both are taken
  // as they are; connecting through the drawing path would complete coarse borders a second time.
  if (!p_pcEdge->SetNodes(l_pcSource, l_pcTarget)) return false;
  m_mId2OwnGraphic.Clear();
  wxXmlNode* l_pcXmlGraphics = FirstElement(p_pcXml, wxT("graphics"));
  KR_GraphicList::iterator l_it = p_pcEdge->GetGraphics()->begin();
  for (wxXmlNode* l_pcXmlGraphic = FirstElement(l_pcXmlGraphics, wxT("graphic")); l_pcXmlGraphic;
       l_pcXmlGraphic = NextElement(l_pcXmlGraphic)) {
    auto* l_pcEdgeGraphic = dynamic_cast<KR_GR_Edge*>(NextGraphic(p_pcEdge, &l_it));
    if (!l_pcEdgeGraphic) continue;
    // Joining the ends first: joining sets the line's state from its ends, and the state
    // the file holds must win.
    KR_Graphic* l_pcSourceGraphic = m_mId2Graphic.Find(GetAttributeLong(l_pcXmlGraphic, wxT("source")));
    KR_Graphic* l_pcTargetGraphic = m_mId2Graphic.Find(GetAttributeLong(l_pcXmlGraphic, wxT("target")));
    if (l_pcSourceGraphic) l_pcSourceGraphic->AddSourceEdge(l_pcEdgeGraphic, p_pcEdge->GetSource());
    if (l_pcTargetGraphic) l_pcTargetGraphic->AddTargetEdge(l_pcEdgeGraphic, p_pcEdge->GetTarget());
    ReadEdgeGraphic(l_pcEdgeGraphic, l_pcXmlGraphic);
  }
  // The attributes after the graphics, so that their labels find the line they hang on.
  ReadAttributes(p_pcEdge, p_pcXml);
  return true;
}

bool KR_XmlReader::ReadData(KR_Data* p_pcData, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcData, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  unsigned l_nNet = GetAttributeUInt(p_pcXml, wxT("net"));
  p_pcData->SetNetnumber(l_nNet == 0 ? 1 : l_nNet, 0);
  if (HasAttribute(p_pcXml, wxT("id"))) p_pcData->SetId(GetAttributeLong(p_pcXml, wxT("id")));
  p_pcData->SetLogical(IsAttribute(p_pcXml, wxT("logic"), wxT("1")));
  bool l_bOk = true;
  if (KR_DS_Coarse* l_pcCoarse = p_pcData->GetCoarse()) {
    unsigned l_nCoarse = GetAttributeUInt(p_pcXml, wxT("coarse"));
    if (l_nCoarse == 0) {
      AddError(wxT("Coarsed Data read with no attribute \"coarse\" or attribute \"coarse\" set to \"0\"!\n"));
      l_bOk = false;
    }
    if (FirstElement(p_pcXml, wxT("netclass")))
      l_bOk = ReadForeignGraph(p_pcData, p_pcXml) && l_bOk;
    else
      l_pcCoarse->SetNetnumber(l_nCoarse, 0, false);
  }
  if (p_pcData->GetElementType() == KR_ELEMENT_NODE &&
      !m_mId2Data.Insert(p_pcData->GetId(), p_pcData))
    AddError(wxString::Format(wxT("Node id %lld is used twice.\n"), (long long)p_pcData->GetId()));
  if (wxXmlNode* l_pcGraphics = FirstElement(p_pcXml, wxT("graphics")))
    l_bOk = ReadGraphics(p_pcData, l_pcGraphics) && l_bOk;
  return l_bOk;
}

bool KR_XmlReader::ReadForeignGraph(KR_Data* p_pcData, wxXmlNode* p_pcXml) {
  KR_DS_Coarse* l_pcOld = p_pcData->GetCoarse();
  wxXmlNode* l_pcNetclassXml = FirstElement(p_pcXml, wxT("netclass"));
  if (m_nNesting >= g_nMaxNesting) {
    AddError(wxT("Subnets are nested too deeply; the innermost were not read.\n"));
    return false;
  }
  wxString l_sNetclass = GetAttributeChar(l_pcNetclassXml, wxT("name"));
  KR_DS_Graph* l_pcOuter = l_pcOld->GetGraph();
  KR_DS_Netclass* l_pcNetclass =
      l_pcOuter && l_pcOuter->GetNetclass() && l_pcOuter->GetNetclass()->GetName() == l_sNetclass
          ? l_pcOuter->GetNetclass()
          : KR_Core::Instance()->GetNetclass(l_sNetclass);
  if (!l_pcNetclass) {
    AddError(wxT("The subnet of net class \"") + l_sNetclass + wxT("\" was not read.\n"));
    return false;
  }
  // The link made with the prototype opens a subnet of the graph that holds the element; it
  // goes (with no subnet of its own, so that it removes nothing) for one that owns the graph.
  auto* l_pcGraph = new KR_DS_Graph(l_pcNetclass);
  auto* l_pcLink = new KR_DS_Coarse(l_pcOld->GetName(), l_pcOld->GetNodeclassName(), l_pcGraph, true);
  l_pcLink->SetLabelAttributeName(l_pcOld->GetLabelAttributeName());
  l_pcOld->SetNetnumber(0, 0, false);
  p_pcData->SetCoarse(l_pcLink);
  l_pcLink->SetNetnumber(GetAttributeUInt(p_pcXml, wxT("coarse")), 0, false);

  // Ids are unique within a file, but the ends of the subnet's edges must lie in the subnet.
  DataById l_mOuterData;
  GraphicById l_mOuterGraphic;
  std::swap(l_mOuterData, m_mId2Data);
  std::swap(l_mOuterGraphic, m_mId2Graphic);
  ++m_nNesting;
  if (!ReadNetclass(l_pcNetclass, l_pcNetclassXml)) AddError(wxT("(in a subnet)\n"));
  ReadGroups(l_pcGraph, l_pcNetclassXml);
  --m_nNesting;
  std::swap(l_mOuterData, m_mId2Data);
  std::swap(l_mOuterGraphic, m_mId2Graphic);
  return true;
}

bool KR_XmlReader::ReadAttribute(KR_DS_Attribute* p_pcAttr, wxXmlNode* p_pcXml, bool p_bConvert) {
  if (!p_pcAttr) return true;
  KR_CHECK_POINTER(p_pcXml, return false);
  // A value of one section (as most are) is passed on as the tree holds it, not copied, and a
  // free text takes it over: a long text would be held once more.
  wxString* l_psOnly = OnlyText(p_pcXml);
  wxString l_sJoined = l_psOnly ? wxString() : GetText(p_pcXml);
  wxString& l_rValue = l_psOnly ? *l_psOnly : l_sJoined;
  if (p_pcAttr->GetAttributeType() == KR_ATTRIBUTE_LOGIC) {
    // Joining namesakes would remove the element being read: the flag is only kept here, and
    // the joins follow once the whole graph (with its edges) is read.
    static_cast<KR_DS_LogicAttribute*>(p_pcAttr)->KR_DS_BoolAttribute::SetValue(l_rValue == wxT("1"));
  } else if (p_bConvert) {
    p_pcAttr->SetValueString(l_rValue, false);
  } else if (typeid(*p_pcAttr) == typeid(KR_DS_TextAttribute)) {
    static_cast<KR_DS_TextAttribute*>(p_pcAttr)->TakeValue(l_rValue);
  } else if (typeid(*p_pcAttr) == typeid(KR_DS_NameAttribute)) {
    static_cast<KR_DS_NameAttribute*>(p_pcAttr)->TakeValue(l_rValue);
  } else {
    p_pcAttr->SetValueString(l_rValue, false);
  }
  if (p_bConvert) TransformOldCPN(p_pcAttr, l_rValue);
  return ReadData(p_pcAttr, p_pcXml);
}

bool KR_XmlReader::ReadColListAttribute(KR_DS_ColListAttribute* p_pcList, wxXmlNode* p_pcXml) {
  if (!p_pcList) return true;
  KR_CHECK_POINTER(p_pcXml, return false);
  wxXmlNode* l_pcList = FirstElement(p_pcXml);
  wxXmlNode* l_pcHead = FirstElement(l_pcList);
  wxXmlNode* l_pcBody = NextElement(l_pcHead);
  // Older coloured nets kept one colour column before all marking columns.
  wxXmlNode* l_pcFirstLabel = FirstElement(l_pcHead);
  const wxString l_sNet = NetclassNameOf(p_pcList);
  const wxString l_sFirstLabel = GetText(l_pcFirstLabel);
  auto* l_pcOwner = p_pcList->GetParent();
  if (p_pcList->GetName() == wxT("MarkingList") && l_pcFirstLabel &&
      l_pcFirstLabel->GetName() == wxT("colList_colLabel") &&
      (l_sFirstLabel == wxT("Color/Predicate/Function") || l_sFirstLabel == wxT("Color")) &&
      l_pcOwner && l_pcOwner->GetElementType() == KR_ELEMENT_NODE &&
      IsColouredStochasticOrContinuous(KR_DS_NetclassTraits::ForName(l_sNet))) {
    ReadColouredMarkingList(p_pcList, l_pcHead, l_pcBody, l_pcList != nullptr);
  } else {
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
  }
  p_pcList->UpdateActiveListColumnPtr();
  if (l_pcList) {
    if (HasAttribute(l_pcList, wxT("active_row")))
      p_pcList->SetActiveList(GetAttributeUInt(l_pcList, wxT("active_row")));
    // The chosen column is the chosen set of a coloured table, kept as the writer stored it.
    if (HasAttribute(l_pcList, wxT("active_col")))
      p_pcList->SetActiveColumn(GetAttributeUInt(l_pcList, wxT("active_col")));
  }
  return ReadData(p_pcList, p_pcXml);
}

void KR_XmlReader::ReadColouredMarkingList(KR_DS_ColListAttribute* p_pcList, wxXmlNode* p_pcHead,
                                           wxXmlNode* p_pcBody, bool p_bWithList) {
  // The labels: the colour label becomes "Main: Color(s)"; every later marking column gets a
  // colour column of its own in front of it.
  unsigned l_nLabel = 0;
  ForEachElement(p_pcHead, [&](wxXmlNode* p_pcLabel) {
    if (p_pcLabel->GetName() != wxT("colList_colLabel")) return;
    wxString l_sText = GetText(p_pcLabel);
    while (p_pcList->GetColCount() < l_nLabel + (l_nLabel >= 2 ? 2 : 1)) p_pcList->AppendEmptyColum();
    if (l_nLabel >= 2) p_pcList->SetColLabel(l_nLabel++, l_sText.BeforeFirst(wxT(':')) + wxT(": Color(s)"));
    p_pcList->SetColLabel(l_nLabel, l_nLabel == 0 ? wxString(wxT("Main: Color(s)")) : l_sText);
    ++l_nLabel;
  });
  p_pcList->Clear();
  if (!p_bWithList) return;
  unsigned l_nCols = p_pcList->GetColCount();
  ForEachElement(p_pcBody, [&](wxXmlNode* p_pcRow) {
    unsigned l_nRow = p_pcList->AppendEmptyRow();
    wxString l_sColour = GetText(FirstElement(p_pcRow));
    unsigned l_nCol = 0;
    ForEachElement(p_pcRow, [&](wxXmlNode* p_pcCell) {
      if (l_nCol >= l_nCols) return;
      if (l_nCol >= 2) SetCellLiteral(p_pcList, l_nRow, l_nCol++, l_sColour);
      if (l_nCol < l_nCols) SetCellLiteral(p_pcList, l_nRow, l_nCol, GetText(p_pcCell));
      ++l_nCol;
    });
  });
}
