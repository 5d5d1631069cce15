#include "import/andl/KR_ImportNetText.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include <exception>
#include <new>
#include <string>

#include "import/KR_ImportDocument.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "zelk/andl/Net.h"
#include "zelk/andl/Reader.h"
#include "zelk/auxi/Text.h"

using namespace zelkmc::andl;

namespace {
// A file is read only where about this many times its size is still free: what the net built
// from it and the library's model of it cost, in bytes a byte of the file (a ring of places and
// transitions measured; PNML is the more verbose text).
const unsigned kTextFactor = 320;
const unsigned kPnmlFactor = 80;
}  // namespace

std::string KR_Narrow(const wxString& p_sText) { return p_sText.utf8_string(); }
wxString KR_Wide(const std::string& p_sText) { return wxString::FromUTF8(p_sText); }

bool KR_ImportNetText::ReadFile(const wxString& p_sPath) {
  ClearAll();
  bool l_bResult = false;
  bool l_bRead = false;
  // Why the file gave no net, for the import manager's message.
  wxString l_sWhy;
  // A file that is no text, or too large to be read here, is refused from its first part.
  std::string l_sHead;
  bool l_bWhole = false;
  const bool l_bPnml = wxFileName(p_sPath).GetExt() == wxT("pnml");
  if (!KR_ReadTextHead(p_sPath, l_bPnml ? kPnmlFactor : kTextFactor, &l_sHead, &l_bWhole, &l_sWhy)) {
    KR_LOGERROR_(KR_AT(l_sWhy));
    SetLastError(l_sWhy);
    return false;
  }
  // Markup begins a PNML file (after blanks; one of 16 or 32 bit units is left to the reader).
  const size_t l_nFirst = l_sHead.find_first_not_of(" \t\r\n");
  const bool l_bWide = l_sHead.compare(0, 2, "\xFF\xFE") == 0 || l_sHead.compare(0, 2, "\xFE\xFF") == 0 ||
                       l_sHead.compare(0, 4, std::string("\0\0\xFE\xFF", 4)) == 0;
  if (l_bPnml && !l_bWide && l_nFirst != std::string::npos && l_sHead[l_nFirst] != '<') {
    l_sWhy = wxT("The file ") + p_sPath + wxT(" is not read: it holds no XML, so no PNML net.");
    KR_LOGERROR_(KR_AT(l_sWhy));
    SetLastError(l_sWhy);
    return false;
  }
  try {
    reader l_cReader;
    l_bRead = l_cReader(KR_Narrow(p_sPath));
    if (!l_bRead) {
      l_sWhy = wxT("The file is no net text this routine reads (.andl, .candl or .pnml).");
    } else {
      std::shared_ptr<Net> l_pcNet = l_cReader.get();
      KR_LOGMESSAGE_(wxT("parse successful\n"));
      if (NetclassOf(l_pcNet->type_).IsEmpty()) {
        l_sWhy = wxT("The net type ") + KR_Wide(netTypeKeyword(l_pcNet->type_)) + wxT(" is not imported by ") + GetName() +
                 wxT(".");
        KR_LOGERROR_(KR_AT(wxT("While reading ") + p_sPath + wxT(": the net type ") +
                           KR_Wide(netTypeKeyword(l_pcNet->type_)) + wxT(" is not imported by ") + GetName()));
      } else if (CreateGraph(*l_pcNet)) {
        if (wxFileName(p_sPath).GetExt().Lower() == wxT("pnml")) CarryPnmlNames(p_sPath);
        doLayout();
        l_bResult = true;
      } else {
        l_sWhy = wxT("The net could not be built.");
      }
    }
  } catch (const std::bad_alloc&) {
    l_sWhy = wxT("The file ") + p_sPath + wxT(" is too large to be read here: the memory ran out while it was read.");
    KR_LOGERROR_(KR_AT(ParseErrorPrefix() + p_sPath + wxT(": ") + l_sWhy));
    l_bResult = false;
  } catch (const std::exception& l_rcExc) {
    // A read that failed leaves no document; a build that failed leaves its partial document
    // open, unnamed, and the import manager closes it.
    KR_LOGERROR_(KR_AT(ParseErrorPrefix() + p_sPath));
    KR_LOGERROR_(KR_AT(KR_Wide(l_rcExc.what())));
    l_sWhy = KR_Wide(l_rcExc.what());
    l_bResult = false;
  }
  if (!l_bResult) SetLastError(l_sWhy);
  ClearAll();
  return l_bResult;
}

namespace {

// The text of the element's first child of that name, trimmed; empty without one.
wxString ChildText(const wxXmlNode* p_pcNode, const wxString& p_sChild) {
  for (const wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext())
    if (l_pcChild->GetType() == wxXML_ELEMENT_NODE && l_pcChild->GetName() == p_sChild)
      return l_pcChild->GetNodeContent().Strip(wxString::both);
  return wxString();
}

// The "name" texts of the places and transitions below the node by their ids as the reader
// turns them into identifiers; the first element of an id wins.
void CollectPnmlNames(const wxXmlNode* p_pcNode, std::map<std::string, wxString>& p_rmNames) {
  for (const wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext()) {
    if (l_pcChild->GetType() != wxXML_ELEMENT_NODE) continue;
    if (l_pcChild->GetName() == wxT("place") || l_pcChild->GetName() == wxT("transition")) {
      const wxXmlNode* l_pcName = nullptr;
      for (const wxXmlNode* l_pcLabel = l_pcChild->GetChildren(); l_pcLabel && !l_pcName; l_pcLabel = l_pcLabel->GetNext())
        if (l_pcLabel->GetType() == wxXML_ELEMENT_NODE && l_pcLabel->GetName() == wxT("name")) l_pcName = l_pcLabel;
      const wxString l_sName = l_pcName ? ChildText(l_pcName, wxT("text")) : wxString();
      if (l_sName.IsEmpty()) continue;
      std::string l_sId = KR_Narrow(l_pcChild->GetAttribute(wxT("id")).Strip(wxString::both));
      zelkmc::aux::normalizeString(l_sId);
      p_rmNames.emplace(l_sId, l_sName);
    } else {
      CollectPnmlNames(l_pcChild, p_rmNames);
    }
  }
}

}  // namespace

void KR_ImportNetText::CarryPnmlNames(const wxString& p_sPath) {
  wxXmlDocument l_cDocument;
  {
    wxLogNull l_cQuiet;  // the reader has read the file already; a second failure changes nothing
    if (!l_cDocument.Load(p_sPath) || !l_cDocument.GetRoot()) {
      KR_LOGWARNING_(KR_AT(wxT("the names of ") + p_sPath + wxT(" could not be read; the nodes keep their ids")));
      return;
    }
  }
  std::map<std::string, wxString> l_mNames;
  CollectPnmlNames(l_cDocument.GetRoot(), l_mNames);
  for (const std::map<std::string, KR_DS_Node*>* l_pmNodes : {&m_mPlaces, &m_mTransitions})
    for (const auto& l_rNode : *l_pmNodes) {
      const auto l_it = l_mNames.find(l_rNode.first);
      if (l_it != l_mNames.end()) SetText(l_rNode.second, wxT("Name"), l_it->second);
    }
}

void KR_ImportNetText::ClearAll() {
  m_mPlaces.clear();
  m_mTransitions.clear();
  m_mArcs.clear();
}

KR_DS_Graph* KR_ImportNetText::CreateDocument() {
  KR_ImportDocument l_cDocument;
  KR_DS_Graph* l_pcGraph = l_cDocument.Create(NetclassOf(m_nNetType));
  m_pcMyDoc = l_cDocument.m_pcDoc;
  m_pcView = l_cDocument.m_pcView;
  m_pcCanvas = l_cDocument.m_pcCanvas;
  m_nNet = l_cDocument.m_nNetnumber;
  return l_pcGraph;
}

bool KR_ImportNetText::CreateGraph(const Net& p_cNet) {
  m_nX = 350;
  m_nY = 250;
  KR_LOGDEBUG_(wxT("Creating Graph"));
  m_nNetType = p_cNet.type_;
  m_pcGraph = CreateDocument();
  if (!m_pcGraph) return false;
  CreateDeclarations(p_cNet);
  if (p_cNet.places_) CreatePlaces(p_cNet);
  if (p_cNet.transitions_) CreateTransitions(p_cNet);
  CreateArcs();
  return true;
}

KR_DS_Node* KR_ImportNetText::NewNode(const wxString& p_sClass, const std::string& p_sName) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  KR_DS_Node* l_pcNode = l_pcClass ? l_pcClass->NewElement(m_nNet) : nullptr;
  if (!l_pcNode) {
    KR_LOGWARNING_(KR_AT(wxT("the class ") + m_pcGraph->GetNetclass()->GetName() + wxT(" has no '") + p_sClass +
                         wxT("': ") + KR_Wide(p_sName) + wxT(" is left out")));
    return nullptr;
  }
  if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"))) {
    l_pcName->SetValueString(KR_Wide(p_sName), false);
    l_pcName->SetShow(true);
  }
  return l_pcNode;
}

void KR_ImportNetText::CreatePlaces(const Net& p_cNet) {
  const bool l_bContinuous = m_nNetType == CPN || m_nNetType == COLCPN;
  wxString l_sClass = l_bContinuous ? KR_DS_CONTINUOUS_PLACE : KR_DS_DISCRETE_PLACE;
  for (const auto& l_pcPlace : *p_cNet.places_) {
    if (m_mPlaces.count(l_pcPlace->name_)) continue;
    if (l_pcPlace->type_ == PL_CONTINUOUS) l_sClass = KR_DS_CONTINUOUS_PLACE;
    else if (l_pcPlace->type_ == PL_DISCRETE) l_sClass = KR_DS_DISCRETE_PLACE;
    KR_DS_Node* l_pcNode = NewNode(l_sClass, l_pcPlace->name_);
    if (!l_pcNode) continue;
    FillPlace(l_pcNode, *l_pcPlace);
    if (l_pcPlace->fixed_) SetText(l_pcNode, wxT("Fixed"), wxT("1"));
    l_pcNode->ShowOnCanvas(m_pcCanvas, false, m_nX, m_nY, 0);
    m_mPlaces[l_pcPlace->name_] = l_pcNode;
  }
}

void KR_ImportNetText::CreateTransitions(const Net& p_cNet) {
  const bool l_bContinuous = m_nNetType == CPN || m_nNetType == COLCPN;
  wxString l_sClass = l_bContinuous ? KR_DS_CONTINUOUS_TRANS : KR_DS_STOCHASTIC_TRANS;
  for (const auto& l_pcTransition : *p_cNet.transitions_) {
    const std::string& l_sName = l_pcTransition->name_;
    if (m_mTransitions.count(l_sName)) continue;
    switch (l_pcTransition->type_) {
      case TR_STOCHASTIC: l_sClass = KR_DS_STOCHASTIC_TRANS; break;
      case TR_IMMEDIATE: l_sClass = KR_DS_IMMEDIATE_TRANS; break;
      case TR_SCHEDULED: l_sClass = KR_DS_SCHEDULED_TRANS; break;
      case TR_DETERMINISTIC: l_sClass = KR_DS_DETERMINISTIC_TRANS; break;
      case TR_CONTINUOUS: l_sClass = KR_DS_CONTINUOUS_TRANS; break;
      default: break;
    }
    KR_DS_Node* l_pcNode = NewNode(l_sClass, l_sName);
    if (!l_pcNode) continue;
    if (l_pcTransition->reversible_) SetText(l_pcNode, wxT("Reversible"), wxT("1"));
    FillTransition(l_pcNode, *l_pcTransition);
    l_pcNode->ShowOnCanvas(m_pcCanvas, false, m_nX, m_nY, 0);
    auto l_fRecord = [this, l_pcNode, &l_sName](const std::string& p_sPlace) -> Weights* {
      Weights& l_rWeights = m_mArcs[std::make_pair(p_sPlace, l_sName)];
      auto l_it = m_mPlaces.find(p_sPlace);
      l_rWeights.m_pcPlace = l_it == m_mPlaces.end() ? nullptr : l_it->second;
      if (!l_rWeights.m_pcPlace) {
        KR_LOGERROR_(KR_AT(wxT("unknown place: ") + KR_Wide(p_sPlace)));
        return nullptr;
      }
      l_rWeights.m_pcTransition = l_pcNode;
      return &l_rWeights;
    };
    const wxString l_sBetween = wxT("' and '") + KR_Wide(l_sName) + wxT("'");
    if (l_pcTransition->conditions_)
      for (const auto& l_pcCondition : *l_pcTransition->conditions_)
        if (Weights* l_pWeights = l_fRecord(l_pcCondition->place_))
          if (!ApplyCondition(*l_pWeights, *l_pcCondition))
            KR_LOGWARNING_(KR_AT(wxT("unknown condition of '") + KR_Wide(l_pcCondition->place_) + l_sBetween));
    if (l_pcTransition->updates_)
      for (const auto& l_pcUpdate : *l_pcTransition->updates_)
        if (Weights* l_pWeights = l_fRecord(l_pcUpdate->place_))
          if (!ApplyUpdate(*l_pWeights, *l_pcUpdate))
            KR_LOGWARNING_(KR_AT(wxT("unknown update of '") + KR_Wide(l_pcUpdate->place_) + l_sBetween));
    m_mTransitions[l_sName] = l_pcNode;
  }
}

void KR_ImportNetText::CreateArcs() {
  for (auto& l_rArc : m_mArcs) {
    Weights& l_rW = l_rArc.second;
    if (!l_rW.m_pcPlace || !l_rW.m_pcTransition) continue;
    KR_DS_Node* l_pcP = l_rW.m_pcPlace;
    KR_DS_Node* l_pcT = l_rW.m_pcTransition;
    if (!l_rW.m_sPre.IsEmpty()) CreateEdge(l_pcP, l_pcT, l_rW.m_sPre, KR_DS_EDGE);
    if (!l_rW.m_sEqual.IsEmpty()) CreateEdge(l_pcP, l_pcT, l_rW.m_sEqual, KR_DS_EQUAL_EDGE);
    if (!l_rW.m_sRead.IsEmpty()) CreateEdge(l_pcP, l_pcT, l_rW.m_sRead, KR_DS_READ_EDGE);
    if (!l_rW.m_sInhibitor.IsEmpty()) CreateEdge(l_pcP, l_pcT, l_rW.m_sInhibitor, KR_DS_INHIBITOR_EDGE);
    if (l_rW.m_bModifier) CreateEdge(l_pcP, l_pcT, l_rW.m_sModifier, KR_DS_MODIFIER_EDGE);
    if (l_rW.m_bReset) CreateEdge(l_pcP, l_pcT, l_rW.m_sReset, KR_DS_RESET_EDGE);
    if (!l_rW.m_sPost.IsEmpty()) CreateEdge(l_pcT, l_pcP, l_rW.m_sPost, KR_DS_EDGE);
  }
}

KR_DS_Edge* KR_ImportNetText::CreateEdge(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget, const wxString& p_sText,
                                         const wxString& p_sEdgeclass) {
  KR_CHECK_POINTER(p_pcSource, return nullptr);
  KR_CHECK_POINTER(p_pcTarget, return nullptr);
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sEdgeclass);
  if (!l_pcClass) {
    KR_LOGWARNING_(KR_AT(wxT("the class ") + m_pcGraph->GetNetclass()->GetName() + wxT(" has no '") + p_sEdgeclass +
                         wxT("': the arc between ") + p_pcSource->GetAttribute(wxT("Name"))->GetValueString() +
                         wxT(" and ") + p_pcTarget->GetAttribute(wxT("Name"))->GetValueString() +
                         wxT(" is left out")));
    return nullptr;
  }
  const unsigned l_nNet = m_nNet;
  KR_DS_Edge* l_pcEdge = l_pcClass->NewElement(l_nNet, p_pcSource->GetGraphicInSubnet(l_nNet),
                                               p_pcTarget->GetGraphicInSubnet(l_nNet));
  if (!l_pcEdge) {
    KR_LOGWARNING_(KR_AT(wxT("the class ") + m_pcGraph->GetNetclass()->GetName() + wxT(" refused a '") +
                         p_sEdgeclass + wxT("' between ") + p_pcSource->GetAttribute(wxT("Name"))->GetValueString() +
                         wxT(" and ") + p_pcTarget->GetAttribute(wxT("Name"))->GetValueString()));
    return nullptr;
  }
  SetEdgeText(l_pcEdge, p_sText);
  l_pcEdge->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
  KR_CHECK_POINTER(l_pcEdge->GetGraphics(), KR_LOGDEBUG_(wxT("no graphics")));
  return l_pcEdge;
}

void KR_ImportNetText::doLayout() {
  KR_ImportDocument l_cDocument;
  l_cDocument.m_pcDoc = m_pcMyDoc;
  l_cDocument.OfferLayout();
}

KR_DS_ColListAttribute* KR_ImportNetText::Table(KR_Data* p_pcElement, const wxString& p_sName) {
  return p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName)) : nullptr;
}

bool KR_ImportNetText::SetText(KR_Data* p_pcElement, const wxString& p_sName, const wxString& p_sText) {
  return KR_SetAttributeText(p_pcElement, p_sName, p_sText);
}

KR_DS_ColListAttribute* KR_ImportNetText::FunctionTable(KR_DS_Node* p_pcNode, bool& p_rbPeriodic) {
  const wxString l_sClass = p_pcNode->GetClassName();
  p_rbPeriodic = l_sClass == KR_DS_SCHEDULED_TRANS;
  if (l_sClass == KR_DS_DETERMINISTIC_TRANS) return Table(p_pcNode, wxT("DelayList"));
  if (p_rbPeriodic) return Table(p_pcNode, wxT("PeriodicList"));
  return Table(p_pcNode, wxT("FunctionList"));
}

int KR_ImportNetText::SplitSchedule(const wxString& p_sText, wxString p_asParts[3]) {
  wxStringTokenizer l_cParts(p_sText, wxT(","), wxTOKEN_RET_EMPTY);
  int l_nCount = 0;
  while (l_nCount < 3 && l_cParts.HasMoreTokens()) p_asParts[l_nCount++] = l_cParts.GetNextToken();
  return l_nCount;
}

void KR_ImportNetText::WriteSchedule(KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow, const wxString& p_sText) {
  wxString l_asParts[3];
  const int l_nCount = SplitSchedule(p_sText, l_asParts);
  for (int l_n = 0; l_n < l_nCount; ++l_n) p_pcTable->SetCell(p_nRow, unsigned(l_n + 1), l_asParts[l_n]);
}
