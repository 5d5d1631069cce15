/*
 * Keeps an ordered list of shapes and paints them in that order, so a later shape covers an
 * earlier one. The list, a shape's m_diagram and its m_diagramNode change together, which lets a
 * shape be unlinked without a search. Joining a diagram first takes the shape out of the one it
 * was in. SetCanvas and the destructor keep the canvas's own set of diagrams in step.
 */
#include "ogl/diagram.h"

#include <cmath>

#include "ogl/canvas.h"
#include "ogl/handles.h"
#include "ogl/shape.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxDiagram, wxObject);

wxDiagram::wxDiagram()
    : m_shapeList(new wxShapeList), m_canvas(NULL), m_gridSpacing(10.0), m_snapToGrid(false) {}

wxDiagram::~wxDiagram() {
  // The shapes outlive the diagram; they only forget it.
  for (wxShapeList::compatibility_iterator node = m_shapeList->GetFirst(); node;
       node = node->GetNext()) {
    node->GetData()->m_diagram = NULL;
    node->GetData()->m_diagramNode = wxShapeList::compatibility_iterator();
  }
  delete m_shapeList;
  if (m_canvas) m_canvas->m_diagrams.erase(this);
}

void wxDiagram::SetCanvas(wxShapeCanvas* canvas) {
  if (m_canvas) m_canvas->m_diagrams.erase(this);
  m_canvas = canvas;
  if (m_canvas) m_canvas->m_diagrams.insert(this);
}

void wxDiagram::AddShape(wxShape* shape, wxShape* addAfter) {
  if (!shape) return;
  // Adding a shape that is already here changes nothing, not even its place in the drawing order;
  // InsertShape does move it.
  if (shape->m_diagram == this) return;
  if (shape->m_diagram) shape->m_diagram->RemoveShape(shape);
  wxShapeList::compatibility_iterator node;
  wxShapeList::compatibility_iterator after =
      addAfter && addAfter->m_diagram == this ? addAfter->m_diagramNode
                                              : wxShapeList::compatibility_iterator();
  // Insert puts the shape before the given node, so "after A" means before A's successor: A, B, C
  // with addAfter A becomes A, S, B, C. A last node, or an addAfter from elsewhere, leads to an
  // append.
  if (after && after->GetNext())
    node = m_shapeList->Insert(after->GetNext(), shape);
  else
    node = m_shapeList->Append(shape);
  shape->m_diagram = this;
  shape->m_diagramNode = node;
  // Comes before the handle check below, which asks the shape for its canvas.
  if (m_canvas) shape->SetCanvas(m_canvas);
  // A shape that joins while selected gets its handles now.
  if (shape->Selected() && shape->GetCanvas() && !shape->IsKindOf(CLASSINFO(wxControlPoint)))
    shape->MakeControlPoints();
}

void wxDiagram::InsertShape(wxShape* shape) {
  if (!shape) return;
  if (shape->m_diagram) shape->m_diagram->RemoveShape(shape);
  shape->m_diagram = this;
  // Insert without a position puts the shape at the head, so it is drawn first and lies beneath
  // the others.
  shape->m_diagramNode = m_shapeList->Insert(shape);
  if (m_canvas) shape->SetCanvas(m_canvas);
  if (shape->Selected() && shape->GetCanvas() && !shape->IsKindOf(CLASSINFO(wxControlPoint)))
    shape->MakeControlPoints();
}

void wxDiagram::RemoveShape(wxShape* shape) {
  if (!shape || shape->m_diagram != this) return;
  m_shapeList->DeleteNode(shape->m_diagramNode);
  shape->m_diagram = NULL;
  shape->m_diagramNode = wxShapeList::compatibility_iterator();
  if (shape->GetCanvas()) shape->GetCanvas()->ForgetShape(shape);
  // Handles go with their shape; a selected shape gets new ones when it comes back.
  shape->RemoveHandles();
}

void wxDiagram::RemoveAllShapes() {
  while (!m_shapeList->empty()) RemoveShape(m_shapeList->GetFirst()->GetData());
}

void wxDiagram::DeleteAllShapes() {
  // Handles are freed by their owners; deleting one of them first would free it twice.
  while (!m_shapeList->empty()) {
    wxShapeList::compatibility_iterator node = m_shapeList->GetFirst();
    while (node && node->GetData()->IsKindOf(CLASSINFO(wxControlPoint))) node = node->GetNext();
    // Just handles are left, so there is no owner here to free them; they are unlinked, not
    // deleted.
    if (!node) {
      RemoveAllShapes();
      break;
    }
    // The loop ends only if the deletion takes the shape off the list. The search restarts from
    // the head because handles may leave along with it.
    delete node->GetData();
  }
}

void wxDiagram::Redraw(wxDC& dc) {
  wxFont* skippedFont = NULL;
  for (wxShapeList::compatibility_iterator node = m_shapeList->GetFirst(); node;
       node = node->GetNext()) {
    wxShape* shape = node->GetData();
    if (!shape->IsShown()) continue;
    if (shape->IsKindOf(CLASSINFO(wxControlPoint))) {
      wxShape* owner = static_cast<wxControlPoint*>(shape)->GetShape();
      if (owner && !owner->IsShown()) continue;
    }
    if (m_hasPaintArea &&
        !shape->MayDrawIn(dc, m_paintArea[0], m_paintArea[1], m_paintArea[2], m_paintArea[3])) {
      // Of several skipped shapes in a row the last font counts, as it would have if all had been
      // drawn.
      if (wxFont* font = shape->FontLeftOnDC()) skippedFont = font;
      continue;
    }
    // A shape drawing text without a font of its own takes the one the last shape left.
    if (skippedFont) {
      dc.SetFont(*skippedFont);
      skippedFont = NULL;
    }
    shape->Draw(dc);
  }
}

void wxDiagram::SetPaintArea(double left, double top, double right, double bottom) {
  m_paintArea[0] = left;
  m_paintArea[1] = top;
  m_paintArea[2] = right;
  m_paintArea[3] = bottom;
  m_hasPaintArea = true;
}

void wxDiagram::Clear(wxDC& dc) { dc.Clear(); }

void wxDiagram::Snap(double* x, double* y) const {
  if (!m_snapToGrid || m_gridSpacing <= 0.0) return;
  // Halves go up: with a spacing of 10, 14 becomes 10, 15 becomes 20 and -15 becomes -10.
  if (x) *x = m_gridSpacing * std::floor(*x / m_gridSpacing + 0.5);
  if (y) *y = m_gridSpacing * std::floor(*y / m_gridSpacing + 0.5);
}
