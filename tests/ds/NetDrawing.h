// Draws an example net the way a user would: named nodes at their places, arcs from node to
// node with their labels beside the arc's middle, the net's description in its "General"
// object.
#pragma once
#include <wx/arrstr.h>
#include <wx/gdicmn.h>

#include <memory>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_GR_Edge.h"
#include "ogl/ogl.h"

namespace ds_test {

// Draws one net: named nodes at their places, arcs between them.
class NetDrawing {
 public:
  NetDrawing(KR_DS_Netclass* p_pcNetclass, const wxString& p_sName, const wxString& p_sText)
      : m_pcGraph(std::make_unique<KR_DS_Graph>(p_pcNetclass)) {
    KR_DS_Metadata* l_pcGeneral =
        m_pcGraph->GetMetadataclass(wxT("General"))->GetElements()->front();
    l_pcGeneral->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    // A fixed creation time keeps the files the same each time they are made.
    l_pcGeneral->GetAttribute(wxT("Created"))->SetValueString(wxT("2026-12-16 12:00:00"), false);
    l_pcGeneral->GetAttribute(wxT("Authors"))->SetValueString(wxT("Korvel examples"), false);
    l_pcGeneral->GetAttribute(wxT("Description"))->SetValueString(Wrapped(p_sText), false);
  }

  // A node of the class at x, y of the net (its labels move with it); in the top net, y counts
  // from below the net's name and description.
  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName, double p_nX, double p_nY,
                   const wxString& p_sMarking = wxEmptyString, unsigned p_nNet = 1) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(p_nNet);
    if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name")))
      l_pcName->SetValueString(p_sName, false);
    if (!p_sMarking.IsEmpty())
      l_pcNode->GetAttribute(wxT("Marking"))->SetValueString(p_sMarking, false);
    MoveTo(l_pcNode->GetGraphics()->front(), p_nX, p_nY + Top(p_nNet));
    return l_pcNode;
  }

  // An arc drawn straight from the source node to the target node in the net; its labels
  // stand at their offsets from the arc's middle. An arc to or from a coarse node is drawn
  // inside its subnet too, from (to) a new inner node.
  KR_DS_Edge* Arc(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget,
                  const wxString& p_sMultiplicity = wxT("1"), unsigned p_nNet = 1,
                  const wxString& p_sClass = wxT("Edge")) {
    KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(p_sClass)
                               ->NewElement(p_nNet, p_pcSource->GetGraphicInSubnet(p_nNet),
                                            p_pcTarget->GetGraphicInSubnet(p_nNet));
    if (KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity")))
      l_pcWeight->SetValueString(p_sMultiplicity, false);
    Straighten(l_pcEdge);
    return l_pcEdge;
  }

  // Names the node and moves its graphic in the net; arcs that end there follow.
  void Place(KR_DS_Node* p_pcNode, unsigned p_nNet, double p_nX, double p_nY,
             const wxString& p_sName = wxEmptyString) {
    if (!p_sName.IsEmpty()) p_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    MoveTo(p_pcNode->GetGraphicInSubnet(p_nNet), p_nX, p_nY + Top(p_nNet));
    for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses())
      for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
        if (l_pcEdge->GetSource() == p_pcNode || l_pcEdge->GetTarget() == p_pcNode)
          Straighten(l_pcEdge);
  }

  KR_DS_Graph* Graph() { return m_pcGraph.get(); }
  std::unique_ptr<KR_DS_Graph> Take() { return std::move(m_pcGraph); }

 private:
  // The room the net's name, authors and description take at the top of the net.
  static double Top(unsigned p_nNet) { return p_nNet == 1 ? 110 : 0; }

  // The text in lines of at most about 64 characters, broken between words.
  static wxString Wrapped(const wxString& p_sText) {
    wxString l_sOut, l_sLine;
    for (const wxString& l_sWord : wxSplit(p_sText, wxT(' '), 0)) {
      if (!l_sLine.IsEmpty() && l_sLine.length() + 1 + l_sWord.length() > 64) {
        l_sOut += l_sLine + wxT("\n");
        l_sLine.clear();
      }
      l_sLine += (l_sLine.IsEmpty() ? wxString() : wxString(wxT(" "))) + l_sWord;
    }
    return l_sOut + l_sLine;
  }

  static void MoveTo(KR_Graphic* p_pcGraphic, double p_nX, double p_nY) {
    p_pcGraphic->Translate(p_nX - p_pcGraphic->GetPosX(), p_nY - p_pcGraphic->GetPosY());
  }

  // Every graphic of the edge runs straight between its two ends.
  static void Straighten(KR_DS_Edge* p_pcEdge) {
    for (KR_Graphic* l_pcGraphic : *p_pcEdge->GetGraphics()) {
      auto* l_pcLine = static_cast<KR_GR_Edge*>(l_pcGraphic);
      KR_Graphic* l_pcFrom = l_pcLine->GetSource();
      KR_Graphic* l_pcTo = l_pcLine->GetTarget();
      wxRealPointList l_lPoints;
      l_lPoints.DeleteContents(true);
      l_lPoints.Append(new wxRealPoint(l_pcFrom->GetPosX(), l_pcFrom->GetPosY()));
      l_lPoints.Append(new wxRealPoint(l_pcTo->GetPosX(), l_pcTo->GetPosY()));
      l_pcLine->SetControlPoints(&l_lPoints, 0);
      for (KR_Graphic* l_pcLabel : *l_pcLine->GetGraphicChildren())
        l_pcLabel->SetPosXY(l_pcLine->GetPosAttributesX() + l_pcLabel->GetOffsetX(),
                            l_pcLine->GetPosAttributesY() + l_pcLabel->GetOffsetY());
    }
  }

  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace ds_test
