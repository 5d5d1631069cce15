// wxDiagram: the ordered list of shapes shown on a canvas.
#pragma once

#include <wx/dc.h>

#include "ogl/defs.h"

// The list order is the drawing order: the first shape lies beneath all others.
// The diagram owns no shape (DeleteAllShapes exists for standalone use); selection
// handles are appended to and removed from the live list while callers walk it.
class wxDiagram : public wxObject {
  wxDECLARE_DYNAMIC_CLASS(wxDiagram);

 public:
  wxDiagram();
  virtual ~wxDiagram();

  // Puts shape directly after addAfter (appends when addAfter is NULL, last or absent),
  // gives it the diagram's canvas and remembers its node. A shape already in the list
  // stays where it is. A selected shape gets its handles here.
  virtual void AddShape(wxShape* shape, wxShape* addAfter = NULL);
  // Puts shape at the front, beneath all others.
  virtual void InsertShape(wxShape* shape);
  // Takes shape (and its handles) out of the list; the shape keeps its canvas.
  virtual void RemoveShape(wxShape* shape);
  void RemoveAllShapes();
  // Deletes every shape in the list (not for shapes owned elsewhere).
  void DeleteAllShapes();
  wxShapeList* GetShapeList() const { return m_shapeList; }
  int GetCount() const { return int(m_shapeList->GetCount()); }

  // NULL unbinds; the diagram forgets a canvas that is destroyed.
  void SetCanvas(wxShapeCanvas* canvas);
  wxShapeCanvas* GetCanvas() const { return m_canvas; }

  // Draws every shown shape in list order; while a paint area is set, only those that may
  // reach into it.
  virtual void Redraw(wxDC& dc);
  // The area (logical units) a paint covers; the shapes wholly outside it are not drawn.
  void SetPaintArea(double left, double top, double right, double bottom);
  void ClearPaintArea() { m_hasPaintArea = false; }
  // Fills the DC with its background.
  virtual void Clear(wxDC& dc);

  void SetGridSpacing(double spacing) { m_gridSpacing = spacing; }
  double GetGridSpacing() const { return m_gridSpacing; }
  void SetSnapToGrid(bool snap) { m_snapToGrid = snap; }
  bool GetSnapToGrid() const { return m_snapToGrid; }
  // Rounds to the nearest multiple of the grid spacing while snapping is on.
  void Snap(double* x, double* y) const;

 protected:
  friend class wxShapeCanvas;

  wxShapeList* m_shapeList;
  wxShapeCanvas* m_canvas;
  double m_gridSpacing;
  bool m_snapToGrid;
  bool m_hasPaintArea = false;
  double m_paintArea[4] = {0.0, 0.0, 0.0, 0.0};
};
