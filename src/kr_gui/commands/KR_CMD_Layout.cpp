/*
 * Runs a layout callback once between two snapshots of the graph's graphics and afterwards
 * switches between those snapshots. TakePlaces fills them through ForGraphics, and PutPlaces
 * writes one back, then refreshes the canvases and the document. Do and Undo both test m_pcDoc
 * before PutPlaces uses it unchecked, and m_bDone tells whether both snapshots are valid.
 */
#include "kr_gui/commands/KR_CMD_Layout.h"

#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

namespace {

// Visits an element's own graphics before those of its attributes, so a replayed snapshot places a
// label after the element it belongs to.
template <class CLASSES, class FUNCTION>
void ForGraphics(CLASSES* p_plClasses, FUNCTION p_fDo) {
  for (auto* l_pcClass : *p_plClasses)
    for (auto* l_pcElement : *l_pcClass->GetElements()) {
      for (KR_Graphic* l_pcGraphic : *l_pcElement->GetGraphics()) p_fDo(l_pcGraphic);
      for (KR_DS_Attribute* l_pcAttr : *l_pcElement->GetAttributes())
        for (KR_Graphic* l_pcGraphic : *l_pcAttr->GetGraphics()) p_fDo(l_pcGraphic);
    }
}

}  // namespace

KR_CMD_Layout::KR_CMD_Layout(KR_MDI_Doc* p_pcDoc, std::function<bool()> p_fLayout)
    : wxCommand(true, wxT("Layout")), m_pcDoc(p_pcDoc), m_fLayout(std::move(p_fLayout)) {}

std::vector<KR_CMD_Layout::Place> KR_CMD_Layout::TakePlaces() const {
  std::vector<Place> l_vPlaces;
  KR_DS_Graph* l_pcGraph = m_pcDoc ? m_pcDoc->GetGraph() : nullptr;
  if (!l_pcGraph) return l_vPlaces;
  auto l_fTake = [&l_vPlaces](KR_Graphic* p_pcGraphic) {
    Place l_cPlace{KR_CMD_GraphicRef(p_pcGraphic), 0, 0, p_pcGraphic->GetOffsetX(),
                   p_pcGraphic->GetOffsetY(), {}};
    p_pcGraphic->GetPosXY(&l_cPlace.x, &l_cPlace.y);
    auto* l_pcLine = dynamic_cast<wxLineShape*>(p_pcGraphic->GetPrimitive());
    if (l_pcLine && l_pcLine->GetLineControlPoints())
      for (auto l_node = l_pcLine->GetLineControlPoints()->GetFirst(); l_node; l_node = l_node->GetNext())
        l_cPlace.points.emplace_back(l_node->GetData()->x, l_node->GetData()->y);
    l_vPlaces.push_back(std::move(l_cPlace));
  };
  // Node classes come first, and PutPlaces keeps this order, so edges get their courses back when
  // the nodes already stand in place.
  ForGraphics(l_pcGraph->GetNodeclasses(), l_fTake);
  ForGraphics(l_pcGraph->GetEdgeclasses(), l_fTake);
  return l_vPlaces;
}

void KR_CMD_Layout::PutPlaces(const std::vector<Place>& p_vPlaces) {
  for (const Place& l_cPlace : p_vPlaces) {
    KR_Graphic* l_pcGraphic = l_cPlace.graphic.GetGraphic();
    if (!l_pcGraphic) continue;
    if (auto* l_pcEdge = dynamic_cast<KR_GR_Edge*>(l_pcGraphic)) {
      wxRealPointList l_lPoints;
      for (const auto& [l_nX, l_nY] : l_cPlace.points) l_lPoints.Append(new wxRealPoint(l_nX, l_nY));
      l_pcEdge->SetControlPoints(&l_lPoints, 0.0);
      // The list does not own its points, so they are freed here, after SetControlPoints has used
      // them.
      for (auto l_node = l_lPoints.GetFirst(); l_node; l_node = l_node->GetNext()) delete l_node->GetData();
      l_pcEdge->Update(false);
      continue;
    }
    // The position is set before the offsets, and Update runs once all of them are in.
    l_pcGraphic->SetPosXY(l_cPlace.x, l_cPlace.y);
    l_pcGraphic->SetOffsetX(l_cPlace.offsetX);
    l_pcGraphic->SetOffsetY(l_cPlace.offsetY);
    l_pcGraphic->Update(true);
  }
  for (wxView* l_pcView : m_pcDoc->GetViewsVector())
    if (auto* l_pcNetView = dynamic_cast<KR_MDI_View*>(l_pcView))
      if (KR_GUI_Canvas* l_pcCanvas = l_pcNetView->GetCanvas()) {
        // This selects everything, moves it by zero and deselects it again, so a selection the
        // user had is not kept through Undo or a repeated Do.
        l_pcCanvas->SelectAll(true);
        l_pcCanvas->MoveShapes(0, 0);
        l_pcCanvas->SelectAll(false);
      }
  m_pcDoc->Refresh();
}

bool KR_CMD_Layout::Do() {
  if (!m_pcDoc) return false;
  if (m_bDone) {
    PutPlaces(m_vAfter);
    m_pcDoc->Modify(true);
    return true;
  }
  m_vBefore = TakePlaces();
  // On failure m_bDone stays false: Undo refuses, and another Do would take a new snapshot and run
  // the layout again.
  if (!m_fLayout || !m_fLayout()) return false;
  m_vAfter = TakePlaces();
  m_bDone = true;
  m_pcDoc->Modify(true);
  return true;
}

bool KR_CMD_Layout::Undo() {
  if (!m_pcDoc || !m_bDone) return false;
  PutPlaces(m_vBefore);
  // The places saved last may be either; a step back counts as a change like the step.
  m_pcDoc->Modify(true);
  return true;
}
