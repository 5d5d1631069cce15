// wxShapeCanvas: the scrolled window that shows a diagram and turns the mouse into
// shape events.
#pragma once

#include <wx/overlay.h>
#include <wx/scrolwin.h>

#include <set>
#include <vector>

#include "ogl/defs.h"

// Mouse events are converted to diagram coordinates (scroll position and user scale
// applied) and sent to the handler chain of the topmost shape that takes the operation,
// or to the canvas's own hooks when none does. The canvas never captures the mouse.
// It owns the one overlay used for temporary drawings and frees selection handles
// after the gesture that might still use them.
class wxShapeCanvas : public wxScrolledWindow {
  wxDECLARE_DYNAMIC_CLASS(wxShapeCanvas);

 public:
  wxShapeCanvas(wxWindow* parent = NULL, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxBORDER_NONE, const wxString& name = wxShapeCanvasNameStr);
  ~wxShapeCanvas() override;

  void SetDiagram(wxDiagram* diagram) { m_shapeDiagram = diagram; }
  wxDiagram* GetDiagram() const { return m_shapeDiagram; }

  // Hooks for gestures on empty canvas (or on shapes that do not take them); empty here.
  virtual void OnLeftClick(double x, double y, int keys = 0);
  virtual void OnRightClick(double x, double y, int keys = 0);
  virtual void OnDragLeft(bool draw, double x, double y, int keys = 0);
  virtual void OnBeginDragLeft(double x, double y, int keys = 0);
  virtual void OnEndDragLeft(double x, double y, int keys = 0);
  virtual void OnDragRight(bool draw, double x, double y, int keys = 0);
  virtual void OnBeginDragRight(double x, double y, int keys = 0);
  virtual void OnEndDragRight(double x, double y, int keys = 0);

  // Delegate to the diagram; AddShape and InsertShape give the shape this canvas.
  virtual void AddShape(wxShape* shape, wxShape* addAfter = NULL);
  virtual void InsertShape(wxShape* shape);
  virtual void RemoveShape(wxShape* shape);

  // The topmost shown shape hit at (x, y): handles first, then other shapes, then lines.
  // info keeps only shapes of that class; notImage is skipped.
  wxShape* FindShape(double x, double y, int* attachment, wxClassInfo* info = NULL,
                     wxShape* notImage = NULL);
  // The same, keeping only shapes whose sensitivity filter holds every bit of op.
  wxShape* FindFirstSensitiveShape(double x, double y, int* attachment, int op);
  void Snap(double* x, double* y);
  // How far from a line a point still hits it, in diagram units (4 pixels at the zoom).
  double GetLineTolerance() const;
  // The diagram coordinates of a point of the window.
  wxRealPoint DeviceToLogical(const wxPoint& p) const;

  void OnMouseEvent(wxMouseEvent& event);
  void OnPaint(wxPaintEvent& event);
  virtual void Redraw(wxDC& dc);

  wxOverlay& GetOverlay() { return m_overlay; }

  // Frees shape now, or after the mouse gesture in progress when one is under way.
  void DisposeShape(wxShape* shape);
  // Called when a shape leaves the diagram or dies: a gesture aimed at it stops.
  void ForgetShape(wxShape* shape);

 private:
  friend class wxShape;
  friend class wxDiagram;
  // Shapes and diagrams that point at this canvas; they forget it when it goes.
  std::set<wxShape*> m_shapes;
  std::set<wxDiagram*> m_diagrams;

  enum DragState { NoDragging, StartDraggingLeft, ContinueDraggingLeft, StartDraggingRight,
                   ContinueDraggingRight, Cancelled };
  void FlushDisposed();
  wxShape* FindTopmost(double x, double y, int* attachment, wxClassInfo* info,
                       wxShape* notImage, int op);

  wxDiagram* m_shapeDiagram;
  wxOverlay m_overlay;
  DragState m_dragState;
  wxPoint m_downDevice;
  double m_downX, m_downY;
  wxShape* m_draggedShape;
  int m_draggedAttachment;
  bool m_ignoreNextUp;
  int m_dispatchDepth;
  std::vector<wxShape*> m_disposed;

  wxDECLARE_EVENT_TABLE();
};
