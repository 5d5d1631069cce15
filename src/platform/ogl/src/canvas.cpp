/*
 * Turns the window's mouse events into clicks and drags in diagram units and sends them to the
 * event handler of the frontmost sensitive shape, or to the canvas's own hooks when a click or
 * drag finds none. m_dragState carries a gesture from button down to button up, and m_draggedShape
 * keeps its target. Since handlers may drop shapes while they run, DisposeShape queues them and
 * FlushDisposed frees them once no dispatch or gesture is left. Painting and snapping are passed
 * on to the diagram.
 */
#include "ogl/canvas.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cstdlib>

#include "ogl/diagram.h"
#include "ogl/handles.h"
#include "ogl/lines.h"
#include "ogl/shape.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxShapeCanvas, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(wxShapeCanvas, wxScrolledWindow)
  EVT_PAINT(wxShapeCanvas::OnPaint)
  EVT_MOUSE_EVENTS(wxShapeCanvas::OnMouseEvent)
wxEND_EVENT_TABLE()

wxShapeCanvas::wxShapeCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : m_shapeDiagram(NULL),
      m_dragState(NoDragging),
      m_downX(0.0),
      m_downY(0.0),
      m_draggedShape(NULL),
      m_draggedAttachment(0),
      m_ignoreNextUp(false),
      m_dispatchDepth(0) {
  // Without a parent the canvas is made for dynamic creation and gets no window yet.
  if (parent) {
    Create(parent, id, pos, size, style, name);
    SetBackgroundColour(*wxWHITE);
  }
}

wxShapeCanvas::~wxShapeCanvas() {
  // With the state and depth cleared, a DisposeShape call made during the flush deletes at once
  // instead of queueing on a canvas that is going away.
  m_dragState = NoDragging;
  m_dispatchDepth = 0;
  FlushDisposed();
  // Shapes and diagrams often outlive the window that showed them.
  for (wxShape* shape : m_shapes) shape->m_canvas = NULL;
  for (wxDiagram* diagram : m_diagrams) diagram->m_canvas = NULL;
}

// --- hooks -------------------------------------------------------------------------------

void wxShapeCanvas::OnLeftClick(double x, double y, int keys) {}
void wxShapeCanvas::OnRightClick(double x, double y, int keys) {}
// The drag hooks receive a whole gesture that began over no sensitive shape; shapes the pointer
// crosses later do not take it over.
void wxShapeCanvas::OnDragLeft(bool draw, double x, double y, int keys) {}
void wxShapeCanvas::OnBeginDragLeft(double x, double y, int keys) {}
void wxShapeCanvas::OnEndDragLeft(double x, double y, int keys) {}
void wxShapeCanvas::OnDragRight(bool draw, double x, double y, int keys) {}
void wxShapeCanvas::OnBeginDragRight(double x, double y, int keys) {}
void wxShapeCanvas::OnEndDragRight(double x, double y, int keys) {}

// --- shapes ------------------------------------------------------------------------------

void wxShapeCanvas::AddShape(wxShape* shape, wxShape* addAfter) {
  // Without a diagram nothing happens, and the shape's canvas pointer stays as it was.
  if (!shape || !m_shapeDiagram) return;
  shape->SetCanvas(this);
  m_shapeDiagram->AddShape(shape, addAfter);
}

void wxShapeCanvas::InsertShape(wxShape* shape) {
  if (!shape || !m_shapeDiagram) return;
  shape->SetCanvas(this);
  m_shapeDiagram->InsertShape(shape);
}

void wxShapeCanvas::RemoveShape(wxShape* shape) {
  if (!shape || !m_shapeDiagram) return;
  m_shapeDiagram->RemoveShape(shape);
  // The shape is only detached here, not deleted.
  shape->SetCanvas(NULL);
}

wxShape* wxShapeCanvas::FindTopmost(double x, double y, int* attachment, wxClassInfo* info,
                                    wxShape* notImage, int op) {
  if (attachment) *attachment = 0;
  if (!m_shapeDiagram) return NULL;
  wxShapeList* list = m_shapeDiagram->GetShapeList();
  // Handles win over everything, other shapes over lines.
  for (int pass = 0; pass < 3; ++pass) {
    // Walks the list from its end, so of two overlapping shapes of the same kind the later one
    // wins. Kind comes first, though: a box is found before a line that follows it in the list.
    for (wxShapeList::compatibility_iterator node = list->GetLast(); node;
         node = node->GetPrevious()) {
      wxShape* shape = node->GetData();
      const bool isHandle = shape->IsKindOf(CLASSINFO(wxControlPoint));
      const bool isLine = shape->IsKindOf(CLASSINFO(wxLineShape));
      const int kind = isHandle ? 0 : (isLine ? 2 : 1);
      if (kind != pass || !shape->IsShown() || shape == notImage) continue;
      if (isHandle) {
        wxShape* owner = static_cast<wxControlPoint*>(shape)->GetShape();
        // Handles are separate shapes in the list, so hiding their owner does not hide them; they
        // are skipped here instead.
        if (owner && !owner->IsShown()) continue;
      }
      if (info && !shape->IsKindOf(info)) continue;
      // Every bit of op must be in the filter, and op 0 turns the check off. A shape that fails
      // lets the search go on to those beneath it.
      if (op && (shape->GetSensitivityFilter() & op) != op) continue;
      // HitTest may write its outputs even on a miss, so they go to locals and the caller's
      // *attachment stays 0 until a real hit.
      int att = 0;
      double distance = 0.0;
      if (shape->HitTest(x, y, &att, &distance)) {
        if (attachment) *attachment = att;
        return shape;
      }
    }
  }
  return NULL;
}

wxShape* wxShapeCanvas::FindShape(double x, double y, int* attachment, wxClassInfo* info,
                                  wxShape* notImage) {
  return FindTopmost(x, y, attachment, info, notImage, 0);
}

wxShape* wxShapeCanvas::FindFirstSensitiveShape(double x, double y, int* attachment, int op) {
  return FindTopmost(x, y, attachment, NULL, NULL, op);
}

void wxShapeCanvas::Snap(double* x, double* y) {
  if (m_shapeDiagram) m_shapeDiagram->Snap(x, y);
}

double wxShapeCanvas::GetLineTolerance() const {
  const double scale = GetScaleX();
  // Dividing by the scale keeps the tolerance constant in screen pixels: at scale 2 it is half as
  // many diagram units.
  return scale > 0.0 ? wxLINE_HIT_TOLERANCE / scale : wxLINE_HIT_TOLERANCE;
}

wxRealPoint wxShapeCanvas::DeviceToLogical(const wxPoint& p) const {
  // Scrolling is undone first, in pixels, and only then the scale. With the view scrolled 100
  // pixels right at scale 2, the device point (50, 20) gives (75, 10).
  const wxPoint u = CalcUnscrolledPosition(p);
  const double sx = GetScaleX() > 0.0 ? GetScaleX() : 1.0;
  const double sy = GetScaleY() > 0.0 ? GetScaleY() : 1.0;
  return wxRealPoint(u.x / sx, u.y / sy);
}

// --- drawing -----------------------------------------------------------------------------

void wxShapeCanvas::OnPaint(wxPaintEvent& event) {
  // A paint handler must create a wxPaintDC even when there is nothing to draw, or some platforms
  // keep sending paint events.
  wxPaintDC dc(this);
  PrepareDC(dc);
  Redraw(dc);
}

void wxShapeCanvas::Redraw(wxDC& dc) {
  if (m_shapeDiagram) m_shapeDiagram->Redraw(dc);
}

// --- deferred freeing --------------------------------------------------------------------

void wxShapeCanvas::DisposeShape(wxShape* shape) {
  if (!shape) return;
  // A handler still on the call stack, or a later event of the gesture, may use the shape. It is
  // queued once only, since a second entry would be deleted twice.
  if (m_dispatchDepth > 0 || m_dragState != NoDragging) {
    if (std::find(m_disposed.begin(), m_disposed.end(), shape) == m_disposed.end())
      m_disposed.push_back(shape);
  } else {
    delete shape;
  }
}

void wxShapeCanvas::ForgetShape(wxShape* shape) {
  if (shape && shape == m_draggedShape) {
    m_draggedShape = NULL;
    // Clearing the target alone would send the rest of the drag to the canvas hooks, because NULL
    // there means a drag on empty canvas. Cancelled makes later motions do nothing until the
    // button up resets the state.
    if (m_dragState != NoDragging) m_dragState = Cancelled;
  }
  // Handles waiting to be freed must not reach a dead owner.
  for (wxShape* pending : m_disposed) {
    wxControlPoint* handle = wxDynamicCast(pending, wxControlPoint);
    if (handle && handle->GetShape() == shape) handle->SetShape(NULL);
  }
}

void wxShapeCanvas::FlushDisposed() {
  while (!m_disposed.empty()) {
    std::vector<wxShape*> batch;
    // Swapping the queue out keeps this walk valid if a delete changes m_disposed; the outer loop
    // picks up whatever was added.
    batch.swap(m_disposed);
    for (wxShape* shape : batch) delete shape;
  }
}

// --- mouse dispatch ----------------------------------------------------------------------

void wxShapeCanvas::OnMouseEvent(wxMouseEvent& event) {
  // Counts nested dispatches: a handler that opens a modal dialog can let another mouse event in
  // before it returns. Only the outermost call may free queued shapes.
  ++m_dispatchDepth;
  const wxRealPoint p = DeviceToLogical(event.GetPosition());
  const double x = p.x, y = p.y;
  int keys = 0;
  if (event.ShiftDown()) keys |= KEY_SHIFT;
  if (event.ControlDown()) keys |= KEY_CTRL;

  if (event.LeftDClick()) {
    // The Up that follows a double click is not a click.
    m_ignoreNextUp = true;
    // Not being NoDragging, this state also holds back freeing until the button up, while
    // m_ignoreNextUp keeps motion from starting a drag.
    m_dragState = StartDraggingLeft;
    int attachment = 0;
    wxShape* shape = FindFirstSensitiveShape(x, y, &attachment, OP_CLICK_LEFT);
    if (shape) shape->GetEventHandler()->OnLeftDoubleClick(x, y, keys, attachment);
  } else if (event.LeftDown() || event.RightDown()) {
    // A button down sends nothing yet; later motion or the button up decides between drag and
    // click.
    m_dragState = event.LeftDown() ? StartDraggingLeft : StartDraggingRight;
    m_downDevice = event.GetPosition();
    m_downX = x;
    m_downY = y;
    m_draggedShape = NULL;
    m_draggedAttachment = 0;
    m_ignoreNextUp = false;
  } else if (event.Dragging()) {
    const bool left = m_dragState == StartDraggingLeft || m_dragState == ContinueDraggingLeft;
    if ((m_dragState == StartDraggingLeft || m_dragState == StartDraggingRight) &&
        !m_ignoreNextUp) {
      const wxPoint d = event.GetPosition() - m_downDevice;
      // Measured in device pixels, so zooming does not change it. Moving by exactly the threshold
      // is still a click.
      if (std::abs(d.x) > wxSHAPE_DRAG_THRESHOLD || std::abs(d.y) > wxSHAPE_DRAG_THRESHOLD) {
        // The target is fixed for the whole gesture: the shape under the down point.
        m_dragState = left ? ContinueDraggingLeft : ContinueDraggingRight;
        // The motion that crosses the threshold sends only the begin event, with the down
        // position; OnDragLeft or OnDragRight follows from the next motion on.
        m_draggedShape = FindFirstSensitiveShape(m_downX, m_downY, &m_draggedAttachment,
                                                 left ? OP_DRAG_LEFT : OP_DRAG_RIGHT);
        if (m_draggedShape) {
          wxShapeEvtHandler* handler = m_draggedShape->GetEventHandler();
          if (left)
            handler->OnBeginDragLeft(m_downX, m_downY, keys, m_draggedAttachment);
          else
            handler->OnBeginDragRight(m_downX, m_downY, keys, m_draggedAttachment);
        } else if (left) {
          OnBeginDragLeft(m_downX, m_downY, keys);
        } else {
          OnBeginDragRight(m_downX, m_downY, keys);
        }
      }
    } else if (m_dragState == ContinueDraggingLeft || m_dragState == ContinueDraggingRight) {
      if (m_draggedShape) {
        wxShapeEvtHandler* handler = m_draggedShape->GetEventHandler();
        if (left)
          handler->OnDragLeft(true, x, y, keys, m_draggedAttachment);
        else
          handler->OnDragRight(true, x, y, keys, m_draggedAttachment);
      } else if (left) {
        OnDragLeft(true, x, y, keys);
      } else {
        OnDragRight(true, x, y, keys);
      }
    }
  } else if (event.LeftUp() || event.RightUp()) {
    const bool left = event.LeftUp();
    // Only the button that began the gesture ends it: a right up during a left drag matches
    // neither state, and the drag goes on.
    const DragState start = left ? StartDraggingLeft : StartDraggingRight;
    const DragState cont = left ? ContinueDraggingLeft : ContinueDraggingRight;
    if (m_dragState == cont) {
      wxShape* target = m_draggedShape;
      const int attachment = m_draggedAttachment;
      // The gesture is over before the end event runs, so handles freed there wait only
      // for this dispatch to return.
      m_dragState = NoDragging;
      m_draggedShape = NULL;
      if (target) {
        if (left)
          target->GetEventHandler()->OnEndDragLeft(x, y, keys, attachment);
        else
          target->GetEventHandler()->OnEndDragRight(x, y, keys, attachment);
      } else if (left) {
        OnEndDragLeft(x, y, keys);
      } else {
        OnEndDragRight(x, y, keys);
      }
    } else if (m_dragState == start && !m_ignoreNextUp) {
      // Cleared before the handler runs, so a nested event loop started by the click does not find
      // a gesture in progress. The target is looked up at the up position, unlike a drag's.
      m_dragState = NoDragging;
      int attachment = 0;
      wxShape* shape =
          FindFirstSensitiveShape(x, y, &attachment, left ? OP_CLICK_LEFT : OP_CLICK_RIGHT);
      if (shape) {
        if (left)
          shape->GetEventHandler()->OnLeftClick(x, y, keys, attachment);
        else
          shape->GetEventHandler()->OnRightClick(x, y, keys, attachment);
      } else if (left) {
        OnLeftClick(x, y, keys);
      } else {
        OnRightClick(x, y, keys);
      }
    }
    // A finished drag or click has already reset the state; this ends cancelled gestures and the
    // button up after a double click.
    if (m_dragState == start || m_dragState == cont || m_dragState == Cancelled ||
        m_ignoreNextUp) {
      m_dragState = NoDragging;
      m_draggedShape = NULL;
    }
    m_ignoreNextUp = false;
  }

  --m_dispatchDepth;
  if (m_dispatchDepth == 0 && m_dragState == NoDragging) FlushDisposed();
}
