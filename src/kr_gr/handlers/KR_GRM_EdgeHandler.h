// The handler of edge lines: Ctrl+click inserts a bend point, bends are dragged with a dotted
// preview (dropping one onto another bend of the same line removes one of the two), and a
// dragged end point springs back: an edge is not reconnected by dragging its end. Inserting,
// moving and removing a bend are steps of the document's history.
#pragma once
#include <wx/gdicmn.h>

#include <vector>

#include "kr_gr/handlers/KR_GRM_EventHandler.h"

class KR_GRM_EdgeHandler : public KR_GRM_EventHandler {
 public:
  KR_GRM_EdgeHandler(wxShapeEvtHandler* p_pcPrevious, wxShape* p_pcShape)
      : KR_GRM_EventHandler(p_pcPrevious, p_pcShape) {}
  // Forgets the bend drag this handler began, if any.
  ~KR_GRM_EdgeHandler() override;

  void OnLeftClick(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnSizingDragLeft(wxControlPoint* p_pcPoint, bool p_bDraw, double p_nX, double p_nY,
                        int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnSizingBeginDragLeft(wxControlPoint* p_pcPoint, double p_nX, double p_nY,
                             int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnSizingEndDragLeft(wxControlPoint* p_pcPoint, double p_nX, double p_nY, int p_nKeys = 0,
                           int p_nAttachment = 0) override;

  // Marks the canvas modified and looks at what lies under the dropped end; false, the end
  // stays with its node.
  bool OnMoveLineEndPoint(wxLineControlPoint* p_pcPoint, double p_nX, double p_nY);
  // A bend dropped onto another bend of the same line: one of the two is removed; true then.
  bool OnMoveMiddleControlPoint(wxLineControlPoint* p_pcPoint, double p_nX, double p_nY);

 private:
  // The line shape, its canvas and the dragged line point when all exist and the canvas is
  // not blocked by a token game or a simulation.
  bool Usable(wxControlPoint* p_pcPoint, wxLineShape** p_ppcLine, KR_GR_Canvas** p_ppcCanvas,
              wxLineControlPoint** p_ppcLinePoint);
  // Sets the handle and its line point to (x, y) and draws the dotted preview on the overlay.
  void DrawPreview(wxLineShape* p_pcLine, KR_GR_Canvas* p_pcCanvas,
                   wxLineControlPoint* p_pcPoint, double p_nX, double p_nY);

  // The line's points when the drag of a bend began, for the handler that began it; one
  // record for all edges, as the pointer drags one bend at a time.
  struct BendDrag {
    const KR_GRM_EdgeHandler* m_pcOwner = nullptr;
    std::vector<wxRealPoint> m_vStart;
  };
  static BendDrag s_cBendDrag;
};
