// The mouse behaviour of shapes on a net's canvas: selection (Shift adds), dragging every
// selected shape with snapping and an outline preview, double click into the graphic, and
// clicks handed to a running token game. The other handlers derive from it.
#pragma once
#include "ogl/ogl.h"

class KR_GR_Canvas;
class KR_GUI_Canvas;

class KR_GRM_EventHandler : public wxShapeEvtHandler {
 public:
  KR_GRM_EventHandler(wxShapeEvtHandler* p_pcPrevious, wxShape* p_pcShape)
      : wxShapeEvtHandler(p_pcPrevious, p_pcShape) {}
  // Ends the drag this handler began, if any.
  ~KR_GRM_EventHandler() override;

  void OnLeftClick(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnLeftDoubleClick(double p_nX, double p_nY, int p_nKeys = 0,
                         int p_nAttachment = 0) override;
  void OnRightClick(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnSize(double p_nWidth, double p_nHeight) override;
  void OnDragLeft(bool p_bDraw, double p_nX, double p_nY, int p_nKeys = 0,
                  int p_nAttachment = 0) override;
  void OnBeginDragLeft(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnEndDragLeft(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnDragRight(bool p_bDraw, double p_nX, double p_nY, int p_nKeys = 0,
                   int p_nAttachment = 0) override;
  void OnBeginDragRight(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnEndDragRight(double p_nX, double p_nY, int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnSizingDragLeft(wxControlPoint* p_pcPoint, bool p_bDraw, double p_nX, double p_nY,
                        int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnSizingBeginDragLeft(wxControlPoint* p_pcPoint, double p_nX, double p_nY,
                             int p_nKeys = 0, int p_nAttachment = 0) override;
  void OnSizingEndDragLeft(wxControlPoint* p_pcPoint, double p_nX, double p_nY, int p_nKeys = 0,
                           int p_nAttachment = 0) override;

  // Whether the shape takes part in every operation of the mask (OGL's OP_ bits).
  virtual bool CheckSensitivity(int p_nOperation);
  // Snaps to the grid of the shape's canvas.
  virtual void DoSnap(double* p_pnX, double* p_pnY, int p_nKeys);
  // Deselects everything on the canvas unless Shift alone is held or the shape is selected;
  // the shape's canvas (null without one).
  virtual KR_GUI_Canvas* UnSelectAll(int p_nKeys);

  // A token game runs (animation mode with an animation) or a simulation dialog exists: the
  // canvas is not edited.
  static bool AnimationGuard();
  // A simulation dialog exists: clicks are not taken.
  static bool SimulationGuard();

 protected:
  // The shape's canvas as the net's canvas, or null.
  KR_GR_Canvas* GetNetCanvas();

  // A left drag that this handler began (and did not leave to the canvas) is in progress.
  bool Dragging() const;
  // The drag is over (or was left to the canvas).
  void StopDragging();

 private:
  // The state of the left drag in progress. The pointer drags one shape at a time, so the
  // handlers of a net share one record instead of each carrying its own; a handler that
  // begins a drag takes the record over.
  struct Drag {
    const KR_GRM_EventHandler* m_pcOwner = nullptr;
    double m_nOffsetX = 0.0;
    double m_nOffsetY = 0.0;
    double m_nStartX = 0.0;
    double m_nStartY = 0.0;
  };
  static Drag s_cDrag;
};
