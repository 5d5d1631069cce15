/*
 * Turns a net text file into a document while the library's reader is still parsing it: each
 * parsed place or transition goes through the Builder straight into the graph. The first node, or
 * Finish() for a net without nodes, makes Begin() create the document, so the net type and the
 * declarations have to be read before it. Arcs are looked up by place name in m_mPlaces and drawn
 * once a transition's conditions and updates are gathered. An edge class missing from the graph
 * can throw out of the parse back to ReadFile(), which discards the document and starts again with
 * a wider net class. ReadFile() also turns failures into the message for the user and leaves no
 * half-built document behind.
 */
#include "import/andl/KR_ImportNetText.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "import/KR_ImportAttributes.h"
#include "kr_core/KR_TextFile.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "zelk/andl/Net.h"
#include "zelk/andl/Reader.h"
#include "zelk/auxi/Text.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc::andl;

namespace {
// A file is read only where about this many times its size is still free: what the net built
// from it costs, and the little that the reading holds beside it, in bytes a byte of the file
// (a ring of places and transitions measured; PNML is the more verbose text).
const unsigned kTextFactor = 320;
// ReadFile() picks the factor by the file's extension: 10 MB of .pnml ask for about 640 MB free,
// 10 MB of the other texts for about 3200 MB.
const unsigned kPnmlFactor = 64;
}  // namespace

std::string KR_Narrow(const wxString& p_sText) { return p_sText.utf8_string(); }
// wxString::FromUTF8 gives an empty string for bytes that are not valid UTF-8.
wxString KR_Wide(const std::string& p_sText) { return wxString::FromUTF8(p_sText); }

namespace {
// Why a text that was read gives no net: the user's words, and the log's.
struct NoNet {
  wxString m_sWhy;
  // May be empty: ReadFile() then writes no log line for it.
  wxString m_sLog;
};
// The net begun cannot hold an arc of the file that the net of this type can: the file is read
// again into a net of it.
struct Widen {
  int m_nNetType;
};
}  // namespace

// The extended types themselves give -1 too, so a file that already is XPN or COLXPN never asks to
// be read again.
int KR_ImportNetText::ExtendedTypeOf(int p_nNetType) {
  if (p_nNetType == PN) return XPN;
  if (p_nNetType == COLPN) return COLXPN;
  return -1;
}

// Keeps the declarations as the library's own builder does (they come first and are few) and
// hands every place and transition to the routine as it is read. A PNML file gives a
// transition before its arcs: its edges are made once the whole file is read.
class KR_ImportNetText::Builder : public simple_net_builder {
 public:
  Builder(KR_ImportNetText& p_rRoutine, bool p_bArcsLater) : m_rRoutine(p_rRoutine), m_bArcsLater(p_bArcsLater) {}

  // Begin() chooses the net class from m_nNetType, so the type must arrive here or in setType()
  // before the first node does.
  void announceType(NetType p_nType) override { m_rRoutine.m_nNetType = p_nType; }
  void setType(NetType p_nType) override {
    simple_net_builder::setType(p_nType);
    m_rRoutine.m_nNetType = p_nType;
  }
  // The base method is not called, so the place is not stored in the library's net; get() supplies
  // just the declarations gathered so far.
  void addPlace(std::shared_ptr<Place> p_pcPlace) override { m_rRoutine.AddPlace(*p_pcPlace, *get()); }
  void addTransition(std::shared_ptr<Transition> p_pcTransition) override {
    KR_DS_Node* l_pcNode = m_rRoutine.AddTransition(*p_pcTransition, *get());
    // A transition without a node has nothing to join, so its arcs are dropped with it; NewNode()
    // has noted that already.
    if (!l_pcNode) return;
    // The shared pointer is moved into the list to keep the transition's conditions and updates
    // alive until Finish(). When arcs are drawn at once instead, the places they name must have
    // been read before the transition.
    if (m_bArcsLater) m_vLater.emplace_back(std::move(p_pcTransition), l_pcNode);
    else m_rRoutine.CreateArcs(*p_pcTransition, l_pcNode);
  }
  // The net of a file without nodes, and the arcs left for the end.
  void Finish() {
    m_rRoutine.Begin(*get());
    // By now every place of the file is in m_mPlaces, so a transition that stood before its places
    // finds them. A Widen thrown from here is caught in ReadFile() just as one thrown during the
    // parse.
    for (const auto& l_rLater : m_vLater) m_rRoutine.CreateArcs(*l_rLater.first, l_rLater.second);
    m_vLater.clear();
  }

 private:
  KR_ImportNetText& m_rRoutine;
  const bool m_bArcsLater;
  std::vector<std::pair<std::shared_ptr<Transition>, KR_DS_Node*>> m_vLater;
};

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
  // The byte order marks of the 16 and 32 bit encodings. The last one needs its explicit length of
  // 4, since it begins with zero bytes and a plain C string would end at the first.
  const bool l_bWide = l_sHead.compare(0, 2, "\xFF\xFE") == 0 || l_sHead.compare(0, 2, "\xFE\xFF") == 0 ||
                       l_sHead.compare(0, 4, std::string("\0\0\xFE\xFF", 4)) == 0;
  // A file of nothing but blanks has no first character to judge; it passes this test and is left
  // to the reader.
  if (l_bPnml && !l_bWide && l_nFirst != std::string::npos && l_sHead[l_nFirst] != '<') {
    l_sWhy = wxT("The file ") + p_sPath + wxT(" is not read: it holds no XML, so no PNML net.");
    KR_LOGERROR_(KR_AT(l_sWhy));
    SetLastError(l_sWhy);
    return false;
  }
  // A null graph is the sign for Begin() that no document exists yet; left over from an earlier
  // read, it would send the new nodes into the old net.
  m_pcGraph = nullptr;
  m_pcMyDoc = nullptr;
  m_nWidened = -1;
  m_mExtendedHolds.clear();
  m_cLeftOut.Clear();
  try {
    // Runs at most twice, because CreateEdge() throws Widen only while m_nWidened is negative. A
    // PN file with a read arc that just the extended class can hold stops at that arc, sets
    // m_nWidened to XPN, and is parsed again from its start with a new Builder.
    for (bool l_bAgain = true; l_bAgain;) {
      l_bAgain = false;
      try {
        Builder l_cBuilder(*this, l_bPnml);
        l_bRead = reader::read(KR_Narrow(p_sPath), l_cBuilder);
        if (!l_bRead) {
          l_sWhy = wxT("The file is no net text this routine reads (.andl, .candl or .pnml).");
        } else {
          KR_LOGMESSAGE_(wxT("parse successful\n"));
          l_cBuilder.Finish();
          doLayout();
          l_bResult = true;
        }
      } catch (const Widen& l_rcWiden) {
        // What was built of the narrower net goes; the file is read once more.
        const wxString l_sFrom = NetclassOf(m_nNetType);
        // The maps still point at nodes of the discarded document, so they are emptied along with
        // the graph pointers. The notes of parts left out go as well, or the second pass would add
        // the same ones again.
        if (m_pcMyDoc) m_cContext.Discard(m_pcMyDoc);
        m_pcMyDoc = nullptr;
        m_pcGraph = nullptr;
        ClearAll();
        m_cLeftOut.Clear();
        m_nWidened = l_rcWiden.m_nNetType;
        KR_LOGMESSAGE_(wxT("The file's net of the class ") + l_sFrom + wxT(" has arcs that only the class ") +
                       NetclassOf(m_nWidened) + wxT(" holds: it is read as a net of that class."));
        l_bAgain = true;
      }
    }
  } catch (const NoNet& l_rcNoNet) {
    l_sWhy = l_rcNoNet.m_sWhy;
    if (!l_rcNoNet.m_sLog.IsEmpty()) KR_LOGERROR_(KR_AT(wxT("While reading ") + p_sPath + wxT(": ") + l_rcNoNet.m_sLog));
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so its handler has to stand before the general
    // one to give this message.
    l_sWhy = wxT("The file ") + p_sPath + wxT(" is too large to be read here: the memory ran out while it was read.");
    KR_LOGERROR_(KR_AT(ParseErrorPrefix() + p_sPath + wxT(": ") + l_sWhy));
  } catch (const zelkmc::exc::Exc& l_rcExc) {
    // The reader's own words for the user; where in the reader it stopped only for the log.
    KR_LOGERROR_(KR_AT(ParseErrorPrefix() + p_sPath));
    KR_LOGERROR_(KR_AT(KR_Wide(l_rcExc.what())));
    l_sWhy = KR_Wide(l_rcExc.getMsg()).Strip(wxString::trailing);
  } catch (const std::exception& l_rcExc) {
    KR_LOGERROR_(KR_AT(ParseErrorPrefix() + p_sPath));
    KR_LOGERROR_(KR_AT(KR_Wide(l_rcExc.what())));
    l_sWhy = KR_Wide(l_rcExc.what());
  }
  // A read that failed leaves no document, though its net was begun while the file was read.
  if (!l_bResult && m_pcMyDoc) {
    // Reached after an exception and also when the reader returned false after nodes had already
    // been handed over.
    m_cContext.Discard(m_pcMyDoc);
    m_pcMyDoc = nullptr;
    m_pcGraph = nullptr;
  }
  if (!l_bResult) SetLastError(l_sWhy);
  ClearAll();
  // Told once, after any second pass, and under the name of the class the net finally got, which
  // may be the extended one.
  if (l_bResult && m_pcGraph) m_cLeftOut.Tell(m_pcGraph->GetNetclass()->GetName());
  m_cLeftOut.Clear();
  return l_bResult;
}

// Runs after NewNode() has written the identifier as the name, so a label replaces it: id "p1"
// with label " Buffer " shows "Buffer". A label of blanks leaves "p1". The key in m_mPlaces stays
// "p1", which is what arcs refer to.
void KR_ImportNetText::SetLabel(KR_DS_Node* p_pcNode, const std::string& p_sLabel) {
  const wxString l_sLabel = KR_Wide(p_sLabel).Strip(wxString::both);
  if (!l_sLabel.IsEmpty()) SetText(p_pcNode, wxT("Name"), l_sLabel);
}

// An override has to empty these two as well: names left from a first pass would make AddPlace()
// and AddTransition() refuse the same nodes as duplicates in the second.
void KR_ImportNetText::ClearAll() {
  m_mPlaces.clear();
  m_sTransitions.clear();
}

KR_DS_Graph* KR_ImportNetText::CreateDocument() {
  // A widened type takes precedence over the file's own, which the reader sets in m_nNetType again
  // on the second pass.
  const KR_ImportContext::Net l_cNet = m_cContext.NewNet(NetclassOf(m_nWidened >= 0 ? m_nWidened : m_nNetType));
  m_pcMyDoc = l_cNet.m_pcDoc;
  m_pcCanvas = l_cNet.m_pcCanvas;
  m_nNet = l_cNet.m_nNetnumber;
  return l_cNet.m_pcGraph;
}

void KR_ImportNetText::Begin(const Net& p_cDeclarations) {
  // Called for each node, but only the first call does the work. Declarations that the reader
  // delivers after that call would not reach the graph.
  if (m_pcGraph) return;
  const wxString l_sType = KR_Wide(netTypeKeyword(m_nNetType));
  // Checked before a document is made, so a net type of another routine leaves nothing to discard.
  if (NetclassOf(m_nNetType).IsEmpty())
    throw NoNet{wxT("The net type ") + l_sType + wxT(" is not imported by ") + GetName() + wxT("."),
                wxT("the net type ") + l_sType + wxT(" is not imported by ") + GetName()};
  // Nodes are shown at this one point, on top of each other, until the layout offered at the end
  // spreads them.
  m_nX = 350;
  m_nY = 250;
  KR_LOGDEBUG_(wxT("Creating Graph"));
  m_pcGraph = CreateDocument();
  if (!m_pcGraph) throw NoNet{wxT("The net could not be built."), wxString()};
  // Starting kinds for nodes whose type the text leaves open; AddPlace() and AddTransition()
  // change them as soon as a node states its own.
  const bool l_bContinuous = m_nNetType == CPN || m_nNetType == COLCPN;
  m_sPlaceClass = l_bContinuous ? KR_DS_CONTINUOUS_PLACE : KR_DS_DISCRETE_PLACE;
  m_sTransitionClass = l_bContinuous ? KR_DS_CONTINUOUS_TRANS : KR_DS_STOCHASTIC_TRANS;
  // Needs m_pcGraph set, and comes before the first node is created, so FillPlace() and
  // FillTransition() can count on the declarations being there.
  CreateDeclarations(p_cDeclarations);
}

KR_DS_Node* KR_ImportNetText::NewNode(const wxString& p_sClass, const std::string& p_sName) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  KR_DS_Node* l_pcNode = l_pcClass ? l_pcClass->NewElement(m_nNet) : nullptr;
  // A missing node class and a class that gives no new element end alike: the caller gets null and
  // goes on with the next node.
  if (!l_pcNode) {
    m_cLeftOut.Add(wxT("the class has no '") + p_sClass + wxT("': ") + KR_Wide(p_sName) +
                   wxT(" is left out, and so is every arc of it"));
    return nullptr;
  }
  if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"))) {
    l_pcName->SetValueString(KR_Wide(p_sName), false);
    l_pcName->SetShow(true);
  }
  return l_pcNode;
}

void KR_ImportNetText::AddPlace(const Place& p_cPlace, const Net& p_cDeclarations) {
  Begin(p_cDeclarations);
  // The name is entered with a null node first. If the place is then left out, a second one of
  // that name is still refused, and arcs naming it find null and are noted as left out.
  const auto l_it = m_mPlaces.emplace(p_cPlace.name_, nullptr);
  if (!l_it.second) throw zelkmc::exc::ParseExc(ZELK_FILELINE, "non unique identifier: " + p_cPlace.name_);
  // The kind carries over: after a continuous place, one without a stated type becomes continuous
  // too.
  if (p_cPlace.type_ == PL_CONTINUOUS) m_sPlaceClass = KR_DS_CONTINUOUS_PLACE;
  else if (p_cPlace.type_ == PL_DISCRETE) m_sPlaceClass = KR_DS_DISCRETE_PLACE;
  KR_DS_Node* l_pcNode = NewNode(m_sPlaceClass, p_cPlace.name_);
  if (!l_pcNode) return;
  SetLabel(l_pcNode, p_cPlace.label_);
  FillPlace(l_pcNode, p_cPlace);
  if (p_cPlace.fixed_) SetText(l_pcNode, wxT("Fixed"), wxT("1"));
  l_pcNode->ShowOnCanvas(m_pcCanvas, false, m_nX, m_nY, 0);
  // The iterator is still the one from emplace(), so FillPlace() must not insert into m_mPlaces: a
  // rehash would invalidate it.
  l_it.first->second = l_pcNode;
}

KR_DS_Node* KR_ImportNetText::AddTransition(const Transition& p_cTransition, const Net& p_cDeclarations) {
  Begin(p_cDeclarations);
  const std::string& l_sName = p_cTransition.name_;
  // Entered before the node is made, so a duplicate is refused even when the first transition of
  // that name was left out.
  if (!m_sTransitions.insert(l_sName).second) throw zelkmc::exc::ParseExc(ZELK_FILELINE, "non unique identifier: " + l_sName);
  switch (p_cTransition.type_) {
    case TR_STOCHASTIC: m_sTransitionClass = KR_DS_STOCHASTIC_TRANS; break;
    case TR_IMMEDIATE: m_sTransitionClass = KR_DS_IMMEDIATE_TRANS; break;
    case TR_SCHEDULED: m_sTransitionClass = KR_DS_SCHEDULED_TRANS; break;
    case TR_DETERMINISTIC: m_sTransitionClass = KR_DS_DETERMINISTIC_TRANS; break;
    case TR_CONTINUOUS: m_sTransitionClass = KR_DS_CONTINUOUS_TRANS; break;
    default: break;
  }
  KR_DS_Node* l_pcNode = NewNode(m_sTransitionClass, l_sName);
  if (!l_pcNode) return nullptr;
  SetLabel(l_pcNode, p_cTransition.label_);
  if (p_cTransition.reversible_) SetText(l_pcNode, wxT("Reversible"), wxT("1"));
  FillTransition(l_pcNode, p_cTransition);
  l_pcNode->ShowOnCanvas(m_pcCanvas, false, m_nX, m_nY, 0);
  return l_pcNode;
}

void KR_ImportNetText::CreateArcs(const Transition& p_cTransition, KR_DS_Node* p_pcNode) {
  // One record per place, filled completely before any edge is drawn. Conditions go first, so
  // ApplyUpdate() sees what ApplyCondition() wrote for the same place. References into a std::map
  // stay valid while further places are added.
  std::map<std::string, Weights> l_mArcs;
  auto l_fRecord = [this, &l_mArcs, p_pcNode, &p_cTransition](const std::string& p_sPlace) -> Weights* {
    // Must be asked before operator[] below inserts the record. It keeps the note to one per
    // place: an unknown place named in one condition and two updates is reported once, not three
    // times.
    const bool l_bFirst = l_mArcs.count(p_sPlace) == 0;
    Weights& l_rWeights = l_mArcs[p_sPlace];
    auto l_it = m_mPlaces.find(p_sPlace);
    l_rWeights.m_pcPlace = l_it == m_mPlaces.end() ? nullptr : l_it->second;
    if (!l_rWeights.m_pcPlace) {
      if (l_bFirst)
        m_cLeftOut.Add(wxT("unknown place: ") + KR_Wide(p_sPlace) + wxT(" (its arcs with ") +
                       KR_Wide(p_cTransition.name_) + wxT(" are left out)"));
      return nullptr;
    }
    l_rWeights.m_pcTransition = p_pcNode;
    return &l_rWeights;
  };
  const wxString l_sBetween = wxT("' and '") + KR_Wide(p_cTransition.name_) + wxT("'");
  if (p_cTransition.conditions_)
    for (const auto& l_pcCondition : *p_cTransition.conditions_)
      if (Weights* l_pWeights = l_fRecord(l_pcCondition->place_))
        if (!ApplyCondition(*l_pWeights, *l_pcCondition))
          m_cLeftOut.Add(wxT("the condition of '") + KR_Wide(l_pcCondition->place_) + l_sBetween +
                         wxT(" is of a kind no arc has: it is left out"));
  if (p_cTransition.updates_)
    for (const auto& l_pcUpdate : *p_cTransition.updates_)
      if (Weights* l_pWeights = l_fRecord(l_pcUpdate->place_))
        if (!ApplyUpdate(*l_pWeights, *l_pcUpdate))
          m_cLeftOut.Add(wxT("the update of '") + KR_Wide(l_pcUpdate->place_) + l_sBetween +
                         wxT(" is of a kind no arc has: it is left out"));
  for (auto& l_rArc : l_mArcs) {
    Weights& l_rW = l_rArc.second;
    // Records of unknown places stay in the map with null nodes and are passed over here.
    if (!l_rW.m_pcPlace || !l_rW.m_pcTransition) continue;
    KR_DS_Node* l_pcP = l_rW.m_pcPlace;
    KR_DS_Node* l_pcT = l_rW.m_pcTransition;
    // One record can give several edges: m_sPre "2" and m_sPost "1" draw an edge of weight 2 into
    // the transition and one of weight 1 back to the place. Reset and modifier edges go by flags,
    // since their text may be empty.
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
    // In a second pass this is -1, so an edge class still missing is noted as left out instead of
    // starting a third read.
    const int l_nExtended = m_nWidened < 0 ? ExtendedTypeOf(m_nNetType) : -1;
    if (l_nExtended >= 0) {
      // Asked once a read for each edge class: many arcs of a class neither net has are common.
      auto l_it = m_mExtendedHolds.find(p_sEdgeclass);
      if (l_it == m_mExtendedHolds.end())
        l_it = m_mExtendedHolds.emplace(p_sEdgeclass, KR_ImportLeftOut::ClassHolds(NetclassOf(l_nExtended), p_sEdgeclass)).first;
      // Leaves the parse altogether, and only when the wider class really has the edge class;
      // otherwise a second read would cost time and lose the same arc again.
      if (l_it->second) throw Widen{l_nExtended};
    }
    m_cLeftOut.AddArc(p_sEdgeclass, KR_ArcsLeftOut::EndName(p_pcSource), KR_ArcsLeftOut::EndName(p_pcTarget));
    return nullptr;
  }
  const unsigned l_nNet = m_nNet;
  // The edge is made between the graphics of both nodes in this net; AddPlace() and
  // AddTransition() have shown them on the canvas by then.
  KR_DS_Edge* l_pcEdge = l_pcClass->NewElement(l_nNet, p_pcSource->GetGraphicInSubnet(l_nNet),
                                               p_pcTarget->GetGraphicInSubnet(l_nNet));
  if (!l_pcEdge) {
    // Here the edge class exists but does not accept this pair of nodes, which is noted apart from
    // a class that is missing.
    m_cLeftOut.AddRefused(p_sEdgeclass, p_pcSource, p_pcTarget);
    return nullptr;
  }
  SetEdgeText(l_pcEdge, p_sText);
  l_pcEdge->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
  KR_CHECK_POINTER(l_pcEdge->GetGraphics(), KR_LOGDEBUG_(wxT("no graphics")));
  return l_pcEdge;
}

// Called after Finish(), when the nodes and all arcs are in the document.
void KR_ImportNetText::doLayout() { m_cContext.OfferLayout(m_pcMyDoc); }

KR_DS_ColListAttribute* KR_ImportNetText::Table(KR_Data* p_pcElement, const wxString& p_sName) {
  // Null for a null element, a missing attribute and an attribute that is no column list alike.
  return p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName)) : nullptr;
}

bool KR_ImportNetText::SetText(KR_Data* p_pcElement, const wxString& p_sName, const wxString& p_sText) {
  return KR_SetAttributeText(p_pcElement, p_sName, p_sText);
}

KR_DS_ColListAttribute* KR_ImportNetText::FunctionTable(KR_DS_Node* p_pcNode, bool& p_rbPeriodic) {
  const wxString l_sClass = p_pcNode->GetClassName();
  // Set before any return, so the caller can rely on it for each node class. Immediate, stochastic
  // and continuous transitions share the last table; the result is null where the node lacks the
  // table.
  p_rbPeriodic = l_sClass == KR_DS_SCHEDULED_TRANS;
  if (l_sClass == KR_DS_DETERMINISTIC_TRANS) return Table(p_pcNode, wxT("DelayList"));
  if (p_rbPeriodic) return Table(p_pcNode, wxT("PeriodicList"));
  return Table(p_pcNode, wxT("FunctionList"));
}

int KR_ImportNetText::SplitSchedule(const wxString& p_sText, wxString p_asParts[3]) {
  // Empty parts in the middle are kept so that later ones hold their position: "5,,20" gives "5",
  // "" and "20", count 3. Trailing commas add nothing, so "5," counts 1, and an empty text counts
  // 0. Blanks are not trimmed, and parts after the third are ignored.
  wxStringTokenizer l_cParts(p_sText, wxT(","), wxTOKEN_RET_EMPTY);
  int l_nCount = 0;
  while (l_nCount < 3 && l_cParts.HasMoreTokens()) p_asParts[l_nCount++] = l_cParts.GetNextToken();
  return l_nCount;
}

void KR_ImportNetText::WriteSchedule(KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow, const wxString& p_sText) {
  wxString l_asParts[3];
  const int l_nCount = SplitSchedule(p_sText, l_asParts);
  // Part 0 goes to column 1, so column 0 is left alone. "5" writes column 1 only and keeps the
  // defaults in 2 and 3, while "5,,20" overwrites column 2 with an empty text. The table must not
  // be null.
  for (int l_n = 0; l_n < l_nCount; ++l_n) p_pcTable->SetCell(p_nRow, unsigned(l_n + 1), l_asParts[l_n]);
}
