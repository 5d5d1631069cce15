/*
 * Provides what shapes have in common: position, links to canvas and diagram, text, handles,
 * attached lines and default drawing. Draw, Erase and Move go through the event handler, so a
 * handler installed on a shape can replace single steps. Handles, parent and shadow brush live in
 * an Extra block that is made on first need, as is the list of lines. LinkCanvas keeps the
 * canvas's set of shapes in step with m_canvas, while AddLine and wxLineShape::Unlink do the same
 * for lines and the shapes at their ends. The destructor undoes these links before the shape is
 * gone.
 */
#include "ogl/shape.h"

#include <wx/colour.h>
#include <wx/dcclient.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry.h"
#include "ogl/canvas.h"
#include "ogl/diagram.h"
#include "ogl/handles.h"
#include "ogl/lines.h"
#include "shape_extra.h"
#include "shape_text.h"

using ogl_geometry::Round;

wxIMPLEMENT_ABSTRACT_CLASS(wxShape, wxShapeEvtHandler);

// --- region ------------------------------------------------------------------------------

namespace {
const wxString& BlackName() {
  static const wxString name("BLACK");
  return name;
}
}  // namespace

wxShapeRegion::wxShapeRegion() : m_font(NULL), m_formatMode(0) {}

void wxShapeRegion::SetColour(const wxString& name) {
  // Black is the default and is stored as null, so a region that keeps it needs no string. The
  // comparison is exact: "black" in small letters is stored as a name.
  if (name == BlackName())
    m_colourName.reset();
  else if (m_colourName)
    *m_colourName = name;
  else
    m_colourName.reset(new wxString(name));
}

const wxString& wxShapeRegion::GetColour() const {
  return m_colourName ? *m_colourName : BlackName();
}

void wxShapeRegion::SetText(const wxString& text) {
  // Empty text means no lines at all, not one empty line; other code tests GetLines().empty() to
  // see whether there is text.
  if (text.empty()) {
    m_lines.reset();
    return;
  }
  if (m_lines)
    m_lines->clear();
  else
    m_lines.reset(new std::vector<wxString>);
  // Every line feed ends a line, the last too (it leaves an empty line after it).
  size_t start = 0;
  // "a\nb\n" becomes "a", "b" and "", and GetText joins these with line feeds to the same text
  // again.
  for (;;) {
    const size_t end = text.find(wxT('\n'), start);
    if (end == wxString::npos) {
      m_lines->push_back(start == 0 ? text : text.substr(start));
      break;
    }
    m_lines->push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

const std::vector<wxString>& wxShapeRegion::GetLines() const {
  static const std::vector<wxString> none;
  return m_lines ? *m_lines : none;
}

wxString wxShapeRegion::GetText() const {
  const std::vector<wxString>& lines = GetLines();
  wxString text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\n";
    text += lines[i];
  }
  return text;
}

wxColour wxShapeRegion::GetActualColour() const {
  if (!m_colourName) return *wxBLACK;
  // The database pointer can be null, in which case only the parsing below applies. A name that
  // neither step understands ends as black, so callers get a valid colour.
  wxColour colour = wxTheColourDatabase ? wxTheColourDatabase->Find(*m_colourName) : wxColour();
  if (!colour.IsOk()) colour.Set(*m_colourName);  // "#rrggbb" and "rgb(...)" forms
  return colour.IsOk() ? colour : *wxBLACK;
}

// --- handles and drag state ---------------------------------------------------------------

wxShape::Extra& wxShape::ExtraState() {
  // Calling this allocates the block. Code that only wants to look tests m_extra first, as
  // HasHandles and GetParent do, so that plain shapes stay small.
  if (!m_extra) m_extra.reset(new Extra);
  return *m_extra;
}

bool wxShape::HasHandles() const { return m_extra && !m_extra->controlPoints.empty(); }

wxShapeList& wxShape::GetControlPoints() { return ExtraState().controlPoints; }

void wxShape::SetShadowBrush(const wxBrush* brush) {
  // Null is what a shape without the block reports anyway, so clearing the brush must not create
  // one.
  if (brush || m_extra) ExtraState().shadowBrush = brush;
}

wxShape* wxShape::GetParent() const { return m_extra ? m_extra->parent : NULL; }

void wxShape::SetParent(wxShape* parent) {
  if (parent || m_extra) ExtraState().parent = parent;
}

wxShapeList& wxShape::GetLines() {
  if (!m_lines) m_lines.reset(new wxShapeList);
  return *m_lines;
}

// --- construction ------------------------------------------------------------------------

wxShape::wxShape(wxShapeCanvas* canvas)
    : wxShapeEvtHandler(NULL, NULL),
      m_xpos(0.0),
      m_ypos(0.0),
      m_canvas(NULL),
      m_eventHandler(this),
      m_pen(wxBLACK_PEN),
      m_brush(wxWHITE_BRUSH),
      m_visible(true),
      m_selected(false),
      m_fixedWidth(false),
      m_fixedHeight(false),
      m_disableLabel(false),
      m_sensitivity(OP_ALL),
      m_shadowMode(SHADOW_NONE),
      m_diagram(NULL),
      m_diagramNode() {
  SetShape(this);
  // m_canvas has to be null by now: LinkCanvas compares it with the new canvas and would otherwise
  // try to leave the old one.
  LinkCanvas(canvas);
}

wxShape::~wxShape() {
  LinkCanvas(NULL);
  RemoveHandles();
  if (m_diagram) m_diagram->RemoveShape(this);
  // Attached lines lose this end; they stay alive (their owners free them).
  while (m_lines && !m_lines->empty()) {
    // Unlink removes the line from this list by way of its m_from or m_to, which is what lets the
    // loop end. A line that names this shape at neither end would stay at the front forever, so it
    // is taken out directly.
    wxLineShape* line = static_cast<wxLineShape*>(m_lines->GetFirst()->GetData());
    if (line->GetFrom() == this || line->GetTo() == this)
      line->Unlink();
    else
      m_lines->DeleteObject(line);
  }
  // The handler chain installed on the shape ends at the shape itself.
  wxShapeEvtHandler* handler = m_eventHandler;
  // The shape owns the handlers installed on it. The previous one is read before the delete, and
  // the loop stops at the shape, which must not delete itself here.
  while (handler && handler != this) {
    wxShapeEvtHandler* prev = handler->GetPreviousHandler();
    delete handler;
    handler = prev;
  }
}

// --- position and size -------------------------------------------------------------------

bool wxShape::Move(wxDC& dc, double x, double y, bool display) {
  m_xpos = x;
  m_ypos = y;
  // The position must be set by now, because the lines compute their ends from it. They redraw
  // themselves on dc here, even if display is false.
  GetEventHandler()->OnMoveLinks(dc);
  ResetControlPoints();
  if (display && m_canvas) m_canvas->Refresh(false);
  return true;
}

// The base class has no size to store. A class with dimensions has to override this together with
// GetBoundingBoxMin, from which handles, hit test, shadow and outline points are computed.
void wxShape::SetSize(double w, double h, bool recursive) {}

void wxShape::GetBoundingBoxMin(double* w, double* h) {
  if (w) *w = 0.0;
  if (h) *h = 0.0;
}

void wxShape::GetBoundingBoxMax(double* w, double* h) {
  double bw = 0.0, bh = 0.0;
  GetBoundingBoxMin(&bw, &bh);
  if (m_shadowMode != SHADOW_NONE) {
    bw += wxSHAPE_SHADOW_OFFSET;
    bh += wxSHAPE_SHADOW_OFFSET;
  }
  if (w) *w = bw;
  if (h) *h = bh;
}

void wxShape::SetFixedSize(bool fixedWidth, bool fixedHeight) {
  m_fixedWidth = fixedWidth;
  m_fixedHeight = fixedHeight;
}

// --- drawing -----------------------------------------------------------------------------

void wxShape::Draw(wxDC& dc) {
  if (!m_visible) return;
  wxShapeEvtHandler* handler = GetEventHandler();
  // The body comes before the contents, otherwise its fill would cover the text.
  handler->OnDraw(dc);
  handler->OnDrawContents(dc);
}

void wxShape::Erase(wxDC& dc) { GetEventHandler()->OnErase(dc); }

bool wxShape::MayDrawIn(const wxDC& dc, double left, double top, double right, double bottom) {
  // The extent is not known at this level, and true is the answer that cannot make a caller skip a
  // visible shape.
  return true;
}

wxFont* wxShape::FontLeftOnDC() const {
  wxFont* font = m_region.GetFont();
  return !m_region.GetLines().empty() && font && font->IsOk() ? font : NULL;
}

namespace {

// Pixels per inch of the screen's text, as the toolkit lays text out (at least 96).
double TextResolution() {
  // Asked once and then kept for the life of the process. A higher value only makes the bound in
  // TextReach larger, so the minimum of 96 errs on the generous side.
  static const double s_resolution = std::max(96.0, double(wxGetDisplayPPI().y));
  return s_resolution;
}

}  // namespace

bool wxShape::TextReach(const wxFont* font, const std::vector<wxString>& lines, double scaleX,
                        double scaleY, double* halfWidth, double* halfHeight) {
  if (!font || !font->IsOk() || scaleX <= 0.0 || scaleY <= 0.0) return false;
  const double points = font->GetFractionalPointSize();
  // Written as a negation so that a size that is not a number is refused too.
  if (!(points > 0.0)) return false;
  // A glyph of the scripts below U+1000 is narrower than three ems; each may round up by a
  // device pixel.
  const double em = points * TextResolution() / 72.0;
  // Example: 12 points at 96 pixels per inch make an em of 16, so at scale 1 a character counts 50
  // units. A single line of ten characters then gets a half width of 251 and a half height of 26.
  const double perChar = 3.0 * em + 2.0 / scaleX, perLine = 3.0 * em + 2.0 / scaleY;
  size_t longest = 0;
  for (const wxString& line : lines) {
    for (wxString::const_iterator it = line.begin(); it != line.end(); ++it) {
      const wxUniChar::value_type c = (*it).GetValue();
      // The bound does not hold for control characters such as tabs, nor for scripts from U+1000
      // on. False tells the caller that no bound is known.
      if (c < 0x20 || c >= 0x1000) return false;
    }
    longest = std::max(longest, line.length());
  }
  *halfWidth = (double(longest) * perChar) / 2.0 + 1.0;
  *halfHeight = (double(lines.size()) * perLine) / 2.0 + 1.0;
  return true;
}

bool wxShape::BoxMayDrawIn(const wxDC& dc, double w, double h, double left, double top,
                           double right, double bottom) const {
  double sx = 1.0, sy = 1.0;
  dc.GetUserScale(&sx, &sy);
  // Doubtful cases answer true: a needless drawing costs time, while a wrongly skipped one leaves
  // a hole in the picture.
  if (sx <= 0.0 || sy <= 0.0) return true;
  const double pen = m_pen && m_pen->IsOk() ? m_pen->GetWidth() : 1.0;
  const double shadow = m_shadowMode != SHADOW_NONE ? wxSHAPE_SHADOW_OFFSET : 0.0;
  // Allows for the pen, two device pixels of rounding, two spare units and the shadow. A shape 40
  // wide with a pen of 1, at scale 1 and without shadow, reaches 20 + 5 = 25 to each side.
  const double mx = pen + 2.0 / sx + 2.0 + shadow, my = pen + 2.0 / sy + 2.0 + shadow;
  double hw = w / 2.0 + mx, hh = h / 2.0 + my;
  const std::vector<wxString>& lines = m_region.GetLines();
  if (!lines.empty()) {
    double tw = 0.0, th = 0.0;
    // The text as the window drew it before, else a bound from its font and length. Without
    // a font of its own the text takes the DC's, which is not known here.
    if (ogl_text::KeptHalfExtent(dc, m_region, &tw, &th)) {
      tw += mx;
      th += my;
    } else if (!TextReach(m_region.GetFont(), lines, sx, sy, &tw, &th)) {
      return true;
    }
    // Text may stick out of the box, so the larger reach counts in each direction; both are taken
    // as centred on the position.
    hw = std::max(hw, tw);
    hh = std::max(hh, th);
  }
  return m_xpos + hw >= left && m_xpos - hw <= right && m_ypos + hh >= top &&
         m_ypos - hh <= bottom;
}

void wxShape::ApplyPenAndBrush(wxDC& dc) const {
  // A missing or invalid pen or brush becomes transparent. Skipping the call instead would let the
  // shape be drawn with whatever the previous one left in the DC.
  dc.SetPen(m_pen && m_pen->IsOk() ? *m_pen : *wxTRANSPARENT_PEN);
  dc.SetBrush(m_brush && m_brush->IsOk() ? *m_brush : *wxTRANSPARENT_BRUSH);
}

void wxShape::DrawShadow(wxDC& dc) {
  double w = 0.0, h = 0.0;
  GetBoundingBoxMin(&w, &h);
  // Read straight from m_extra, since ExtraState would allocate the block just to find no brush.
  // Without a valid brush of its own the shape gets a grey shadow.
  const wxBrush* own = m_extra ? m_extra->shadowBrush : nullptr;
  const wxBrush* shadow =
      own && own->IsOk() ? own : wxTheBrushList->FindOrCreateBrush(wxColour(96, 96, 96));
  dc.SetPen(*wxThePenList->FindOrCreatePen(shadow->GetColour(), 1, wxPENSTYLE_SOLID));
  dc.SetBrush(*shadow);
  DrawOutlineAt(dc, m_xpos + wxSHAPE_SHADOW_OFFSET, m_ypos + wxSHAPE_SHADOW_OFFSET, w, h);
}

void wxShape::OnDraw(wxDC& dc) {
  // The shadow goes first so that the body covers it, and the pen and brush are set afterwards
  // because DrawShadow changes both.
  if (m_shadowMode != SHADOW_NONE) DrawShadow(dc);
  ApplyPenAndBrush(dc);
  DrawBody(dc);
}

void wxShape::OnDrawContents(wxDC& dc) {
  ogl_text::DrawRegion(dc, m_region, m_xpos, m_ypos);
}

void wxShape::OnErase(wxDC& dc) {
  double w = 0.0, h = 0.0;
  GetBoundingBoxMax(&w, &h);
  const int penWidth = m_pen && m_pen->IsOk() ? m_pen->GetWidth() : 0;
  // The outline reaches past the box by part of the pen width, and rounding may add a little. A
  // width of 40 with a pen of 1 gives a margin of 2 and a rectangle 44 wide.
  const double margin = penWidth + 1.0;
  dc.SetPen(*wxTRANSPARENT_PEN);
  const wxBrush& bg = dc.GetBackground();
  dc.SetBrush(bg.IsOk() ? bg : *wxWHITE_BRUSH);
  dc.DrawRectangle(Round(m_xpos - w / 2.0 - margin), Round(m_ypos - h / 2.0 - margin),
                   Round(w + 2 * margin), Round(h + 2 * margin));
}

void wxShape::DrawOutlineAt(wxDC& dc, double x, double y, double w, double h) {
  // Shapes are placed by their centre but the DC wants the top left corner: x 100 with a width of
  // 40 starts at 80.
  dc.DrawRectangle(Round(x - w / 2.0), Round(y - h / 2.0), Round(w), Round(h));
}

void wxShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h) {
  DrawOutlineAt(dc, x, y, w, h);
}

void wxShape::OnMoveLinks(wxDC& dc) {
  // Take the next node first: a line handler may change the list.
  if (!m_lines) return;
  wxShapeList::compatibility_iterator node = m_lines->GetFirst();
  while (node) {
    wxShapeList::compatibility_iterator next = node->GetNext();
    // The cast relies on the list holding line shapes only, which is what AddLine puts in.
    wxLineShape* line = static_cast<wxLineShape*>(node->GetData());
    line->GetEventHandler()->OnMoveLink(dc, true);
    node = next;
  }
}

// --- selection and handles ---------------------------------------------------------------

void wxShape::Select(bool select, wxDC* dc) {
  m_selected = select;
  if (select) {
    // Without a canvas the shape is marked as selected but gets no handles, hence the HasHandles
    // test before drawing them.
    if (m_canvas) MakeControlPoints();
    if (dc && HasHandles()) {
      for (wxShapeList::compatibility_iterator node = GetControlPoints().GetFirst(); node;
           node = node->GetNext())
        node->GetData()->Draw(*dc);
    }
  } else {
    DeleteControlPoints(dc);
  }
}

// Takes over the handle: it goes into the handle list and, if the shape is in a diagram, into that
// as well. RemoveHandles undoes both.
void wxShape::AddHandle(wxControlPoint* handle) {
  // Freed when memory runs out before the list holds it.
  std::unique_ptr<wxControlPoint> owned(handle);
  GetControlPoints().Append(handle);
  owned.release();
  if (m_diagram) m_diagram->AddShape(handle);
}

void wxShape::RemoveHandles() {
  while (HasHandles()) {
    wxShape* handle = GetControlPoints().GetFirst()->GetData();
    // The node is taken out before the handle is disposed of, so the list does not hold a dead
    // pointer and the loop comes to an end.
    GetControlPoints().DeleteNode(GetControlPoints().GetFirst());
    if (handle->m_diagram) handle->m_diagram->RemoveShape(handle);
    // This may run inside the handle's own drag event, as when a line rebuilds its handles at the
    // end of a drag, so a handle on a canvas is handed to that canvas for disposal.
    if (handle->GetCanvas())
      handle->GetCanvas()->DisposeShape(handle);
    else
      delete handle;
  }
}

void wxShape::MakeControlPoints() {
  if (!m_canvas) return;
  // Handles are matched to their places by index, so the list must be empty before new ones are
  // added.
  RemoveHandles();
  MakeBoxHandles();
}

void wxShape::DeleteControlPoints(wxDC* dc) {
  // Erasing needs the handles' positions, so it has to happen before they are removed.
  if (dc && HasHandles()) {
    for (wxShapeList::compatibility_iterator node = GetControlPoints().GetFirst(); node;
         node = node->GetNext())
      node->GetData()->Erase(*dc);
  }
  RemoveHandles();
}

void wxShape::ResetControlPoints() { ResetBoxHandles(); }

namespace {
// The eight box handles: corners, then the middles of the top, bottom, left and right side.
struct BoxHandleSpec {
  // sx and sy are -1, 0 or 1 and count half widths and half heights from the centre: in a box of
  // 60 by 40, the pair 1, -1 means an offset of 30, -20.
  int sx, sy, type;
};
const BoxHandleSpec kBoxHandles[] = {
    {-1, -1, CONTROL_POINT_DIAGONAL}, {1, -1, CONTROL_POINT_DIAGONAL},
    {1, 1, CONTROL_POINT_DIAGONAL},   {-1, 1, CONTROL_POINT_DIAGONAL},
    {0, -1, CONTROL_POINT_VERTICAL},  {0, 1, CONTROL_POINT_VERTICAL},
    {-1, 0, CONTROL_POINT_HORIZONTAL}, {1, 0, CONTROL_POINT_HORIZONTAL}};
}  // namespace

void wxShape::MakeBoxHandles() {
  double w = 0.0, h = 0.0;
  GetBoundingBoxMin(&w, &h);
  for (const BoxHandleSpec& handle : kBoxHandles) {
    AddHandle(new wxControlPoint(m_canvas, this, wxCONTROL_POINT_SIZE, handle.sx * w / 2.0,
                                 handle.sy * h / 2.0, handle.type));
  }
}

void wxShape::ResetBoxHandles() {
  if (!HasHandles()) return;
  double w = 0.0, h = 0.0;
  GetBoundingBoxMin(&w, &h);
  // Handle i was made from kBoxHandles[i], so the same index finds its place again. The loop ends
  // with the shorter of the two, and further handles stay where they are.
  size_t i = 0;
  for (wxShapeList::compatibility_iterator node = GetControlPoints().GetFirst();
       node && i < WXSIZEOF(kBoxHandles); node = node->GetNext(), ++i) {
    wxControlPoint* handle = static_cast<wxControlPoint*>(node->GetData());
    handle->SetOffsets(kBoxHandles[i].sx * w / 2.0, kBoxHandles[i].sy * h / 2.0);
    handle->SetX(m_xpos + handle->GetXOffset());
    handle->SetY(m_ypos + handle->GetYOffset());
  }
}

// --- hit testing -------------------------------------------------------------------------

bool wxShape::HitTest(double x, double y, int* attachment, double* distance) {
  double w = 0.0, h = 0.0;
  GetBoundingBoxMin(&w, &h);
  if (attachment) *attachment = 0;
  if (!ogl_geometry::InsideBox(x, y, m_xpos, m_ypos, w, h)) return false;
  // Measured to the centre of the shape, not to its edge, and written only on a hit.
  if (distance) *distance = ogl_geometry::Distance(x, y, m_xpos, m_ypos);
  return true;
}

void wxShape::SetSensitivityFilter(int filter, bool recursive) { m_sensitivity = filter; }

// --- canvas, lines, attachments ----------------------------------------------------------

void wxShape::SetCanvas(wxShapeCanvas* canvas) { LinkCanvas(canvas); }

void wxShape::LinkCanvas(wxShapeCanvas* canvas) {
  if (m_canvas == canvas) return;
  // Leaves the old canvas completely before joining the new one, so no canvas keeps a shape that
  // has moved on. Null just detaches the shape.
  if (m_canvas) {
    m_canvas->ForgetShape(this);
    m_canvas->m_shapes.erase(this);
  }
  m_canvas = canvas;
  if (m_canvas) m_canvas->m_shapes.insert(this);
}

namespace {
void InsertAt(wxShapeList& list, wxShape* shape, int position) {
  // A negative position or one past the last entry appends. In a list of three, -1 and 3 both
  // append, while 1 inserts before the second entry.
  if (position < 0 || size_t(position) >= list.GetCount())
    list.Append(shape);
  else
    list.Insert(size_t(position), shape);
}
}  // namespace

void wxShape::AddLine(wxLineShape* line, wxShape* other, int attachFrom, int attachTo,
                      int positionFrom, int positionTo) {
  if (!line) return;
  // Frees the line from its former shapes first; otherwise their lists would still hold it, and
  // adding it again would list it twice.
  line->Unlink();
  InsertAt(GetLines(), line, positionFrom);
  // A line from a shape to itself is listed once, so that OnMoveLinks updates it once and Unlink
  // leaves no entry behind. Without another shape only the start is attached.
  if (other && other != this) InsertAt(other->GetLines(), line, positionTo);
  line->SetFrom(this);
  line->SetTo(other);
  line->SetAttachments(attachFrom, attachTo);
}

void wxShape::RemoveLine(wxLineShape* line) {
  if (!line) return;
  // A line attached to this shape is released at both ends, not only at this one.
  if (line->GetFrom() == this || line->GetTo() == this)
    line->Unlink();
  else if (m_lines)
    m_lines->DeleteObject(line);
}

// Each attachment number, known or not, gives the centre of the shape.
bool wxShape::GetAttachmentPosition(int attachment, double* x, double* y, int nth,
                                    int no_arcs, wxLineShape* line) {
  *x = m_xpos;
  *y = m_ypos;
  return true;
}

bool wxShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                double* y3) {
  double w = 0.0, h = 0.0;
  GetBoundingBoxMin(&w, &h);
  // x2, y2 is taken as the centre of the box, not m_xpos, m_ypos, and x1, y1 is the point the line
  // heads for. BoxExit wants the centre first, hence the changed order.
  return ogl_geometry::BoxExit(x2, y2, w, h, x1, y1, x3, y3);
}

// --- text --------------------------------------------------------------------------------

void wxShape::AddText(const wxString& text) { m_region.SetText(text); }

void wxShape::ClearText(int region) { m_region.SetText(wxEmptyString); }

wxSize wxShape::FormatText(wxDC& dc, const wxString& text, int region) {
  m_region.SetText(text);
  return FormatText(dc);
}

wxSize wxShape::FormatText(wxDC& dc) {
  // The mode is a set of flags, so one bit is tested. Without it the size stays as it is and
  // wxDefaultSize says that nothing was measured.
  if (!(m_region.GetFormatMode() & FORMAT_SIZE_TO_CONTENTS)) return wxDefaultSize;
  const wxSize extent = ogl_text::MeasureRegion(dc, m_region);
  SetSize(extent.x, extent.y);
  return extent;
}

// A shape has a single text region, so the region number makes no difference in the methods below.
void wxShape::SetFormatMode(int mode, int region) { m_region.SetFormatMode(mode); }
int wxShape::GetFormatMode(int region) const { return m_region.GetFormatMode(); }
void wxShape::SetFont(wxFont* font, int region) { m_region.SetFont(font); }
wxFont* wxShape::GetFont(int region) const { return m_region.GetFont(); }
void wxShape::SetTextColour(const wxString& colourName, int region) {
  m_region.SetColour(colourName);
}
wxString wxShape::GetTextColour(int region) const { return m_region.GetColour(); }
wxShapeRegion* wxShape::GetRegion(int region) { return &m_region; }
const wxShapeRegion* wxShape::GetRegion(int region) const { return &m_region; }
