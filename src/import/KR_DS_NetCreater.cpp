/*
 * Builds a net from scratch: CreateDocument takes the document, graph, canvas and net number from
 * the import context, and both public draw calls then go through DrawEdge, which works on that
 * graph and canvas. A map from edge class, source and target to the drawn edge lets a repeated
 * draw add to the first edge. Until CreateDocument has yielded a graph and a canvas, drawing gives
 * null.
 */
#include "import/KR_DS_NetCreater.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

KR_DS_Graph* KR_DS_NetCreater::CreateDocument(const wxString& p_sNetclassName) {
  // The keys are raw pointers into the previous net; if kept, they could match a new element at a
  // reused address and return an old edge.
  m_mEdges.clear();
  const KR_ImportContext::Net l_cNet = m_cContext.NewNet(p_sNetclassName);
  m_pcDoc = l_cNet.m_pcDoc;
  m_pcGraph = l_cNet.m_pcGraph;
  m_pcCanvas = l_cNet.m_pcCanvas;
  m_nNet = l_cNet.m_nNetnumber;
  return m_pcGraph;
}

KR_DS_Edge* KR_DS_NetCreater::drawEdge(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget,
                                       const wxString& p_sEdgeclassName, const wxString& p_sMultiplicity) {
  return DrawEdge(p_pcSource, p_pcTarget, p_sEdgeclassName, p_sMultiplicity, false);
}

KR_DS_Edge* KR_DS_NetCreater::drawDpnEdge(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget,
                                          const wxString& p_sEdgeclassName, const wxString& p_sMultiplicity) {
  return DrawEdge(p_pcSource, p_pcTarget, p_sEdgeclassName, p_sMultiplicity, true);
}

KR_DS_Edge* KR_DS_NetCreater::DrawEdge(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget,
                                       const wxString& p_sEdgeclassName, const wxString& p_sMultiplicity,
                                       bool p_bDpn) {
  if (!m_pcGraph || !m_pcCanvas || !p_pcSource || !p_pcTarget) return nullptr;
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sEdgeclassName);
  if (!l_pcClass) return nullptr;
  // Direction counts: A to B and B to A are two edges. Only edges drawn through this object since
  // the last CreateDocument are found.
  const auto l_key = std::make_tuple(l_pcClass, p_pcSource, p_pcTarget);
  auto l_it = m_mEdges.find(l_key);
  if (l_it != m_mEdges.end()) {
    KR_DS_Edge* l_pcEdge = l_it->second;
    if (!p_bDpn && p_sMultiplicity == wxT("0")) return l_pcEdge;
    KR_DS_Attribute* l_pcAttribute = l_pcEdge->GetAttribute(wxT("Multiplicity"));
    if (l_pcAttribute) {
      const wxString l_sPresent = l_pcAttribute->GetValueString();
      double l_dPresent = 0, l_dAdded = 0;
      const bool l_bNumbers = l_sPresent.ToDouble(&l_dPresent) && p_sMultiplicity.ToDouble(&l_dAdded);
      // With "2" present, adding "3" writes "5" in either mode; adding "x" writes "2" for a Dpn
      // draw, while the plain draw warns and leaves the text alone.
      if (p_bDpn || l_bNumbers) {
        // A text that is no number counts as 0 here (only the plain draw tests it).
        if (!l_bNumbers) {
          // Both texts are read again because a failed first conversion skips the second, which
          // would leave the added value at 0.
          l_dPresent = wxAtof(l_sPresent);
          l_dAdded = wxAtof(p_sMultiplicity);
        }
        l_pcAttribute->SetValueString(wxString::Format(wxT("%g"), l_dPresent + l_dAdded), false);
      } else {
        KR_LOGWARNING_(KR_AT(wxT("\"") + p_sMultiplicity + wxT("\" is not combinable with \"") + l_sPresent +
                             wxT("\"")));
      }
    }
    l_pcEdge->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
    return l_pcEdge;
  }
  // The source decides the net; the target's graphic is looked up in that same net.
  const unsigned l_nNet = p_pcSource->GetNetnumber();
  KR_DS_Edge* l_pcEdge =
      l_pcClass->NewElement(l_nNet, p_pcSource->GetGraphicInSubnet(l_nNet), p_pcTarget->GetGraphicInSubnet(l_nNet));
  if (!l_pcEdge) return nullptr;
  if (p_bDpn || p_sMultiplicity != wxT("0"))
    if (KR_DS_Attribute* l_pcAttribute = l_pcEdge->GetAttribute(wxT("Multiplicity")))
      l_pcAttribute->SetValueString(p_sMultiplicity, false);
  l_pcEdge->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
  m_mEdges[l_key] = l_pcEdge;
  return l_pcEdge;
}

void KR_DS_NetCreater::RefreshFrame(KR_MDI_Doc* p_pcDoc) { m_cContext.RefreshFrame(p_pcDoc); }

void KR_DS_NetCreater::SetModified() {
  if (m_pcDoc) m_cContext.SetModified(m_pcDoc);
}

void KR_DS_NetCreater::DoVisualization() { m_cContext.OfferLayout(m_pcDoc); }
