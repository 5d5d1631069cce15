// The drawing canvas of a view: a shape canvas showing the document's diagram for one net
// number. It records the logical extent of the drawing, which grows as shapes are placed.
#pragma once
#include "kr_gr/KR_GR_Canvas.h"
#include "ogl/defs.h"

#include <functional>
#include <list>
#include <vector>

class KR_Graphic;
class KR_MDI_View;
class KR_Type;

class KR_GUI_Canvas : public KR_GR_Canvas {
 public:
  KR_GUI_Canvas(KR_MDI_View* p_pcView, wxWindow* p_pcFrame, int p_nId = 1000,
                const wxPoint& p_cPos = wxDefaultPosition, const wxSize& p_cSize = wxDefaultSize,
                long p_nStyle = wxHSCROLL | wxVSCROLL);
  ~KR_GUI_Canvas() override;

  KR_MDI_View* GetView() const { return m_pcView; }
  // The net number shown by the view; 0 without a view.
  unsigned GetNetnumber() const override;
  // Marks the view's document modified; nothing without view or document.
  void Modify(bool p_bModified) override;

  // Puts the shape after addAfter (appended when it is null, last or absent), gives it this
  // canvas and grows the extent to the shape's centre plus 20.
  void AddShape(wxShape* p_pcShape, wxShape* p_pcAfter) override;
  void AddShape(wxShape* p_pcShape) { AddShape(p_pcShape, nullptr); }
  // Puts the shape at the front of the diagram (drawn beneath all others).
  void InsertShape(wxShape* p_pcShape) override;
  void RemoveShape(wxShape* p_pcShape) override;

  long GetVirtualWidth() const override { return m_nSizeX; }
  long GetVirtualHeight() const override { return m_nSizeY; }
  // Set directly by graphics placed beyond the extent.
  void SetVirtualWidth(long p_nWidth) override;
  void SetVirtualHeight(long p_nHeight) override;
  // A width (height) beyond the extent makes it that value plus 20.
  void UpdateVirtualSize(long p_nWidth, long p_nHeight);
  bool GetRedraw() const { return m_bRedraw; }

  // The zoom factor, kept within [kMinZoom, kMaxZoom]; a value that is no number changes
  // nothing. Returns the factor in use.
  double SetZoom(double p_nZoom);
  double GetZoom() const { return m_nZoom; }
  // What a paint draws: the background and the diagram at the scroll position and zoom, on a
  // DC of this window's size.
  void PaintOn(wxDC& p_rDC);
  // The part of the screen (in screen pixels) on which the window shows the net's drawing: the
  // bounding box of the shapes it draws, cut to the window; empty when it shows none.
  wxRect GetShownDrawing();
  static constexpr double kMinZoom = 0.05;
  static constexpr double kMaxZoom = 20.0;

  // --- drawing a new edge --------------------------------------------------------------
  // The element class that clicks on the canvas create. Replacing an edge class abandons a
  // half-drawn edge of it: its bend points and start graphic are dropped.
  KR_Type* SetEditElement(KR_Type* p_pcElement);
  KR_Type* GetEditElement() const { return m_pcEditElement; }
  // The bend points collected for the edge being drawn (owned); null when none is drawn.
  wxRealPointList* GetControlPoints() const override { return m_plControlPoints; }
  void AddControlPoint(double p_nX, double p_nY) override;
  void ClearControlPoints();
  // An edge starts at the shape: marks the document modified; false for no shape.
  bool OnStartLine(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                   int p_nAttachment) override;
  // The rubber line from the shape (or the last bend point) to (x, y), on the overlay.
  bool OnDrawLine(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                  int p_nAttachment) override;
  // The polyline through the bend points to (x, y), on the overlay.
  bool DrawTempEdge(double p_nX, double p_nY) override;
  // Moves the shape by the offset (0, 0 redraws it with its lines); false without diagram
  // and for a line.
  bool MoveShape(wxShape* p_pcShape, double p_nDX, double p_nDY) override;

  // --- selecting, moving and the mouse on shapes (KR_GUI_CanvasEditing.cpp) ---------------
  // Every top-level shape (no label, no handle) is selected or deselected; no refresh.
  void SelectAll(bool p_bSelect) override;
  void SelectAllShapes(const std::list<wxShape*>& p_lShapes, bool p_bSelect);
  // The undoable move of the selection: a move command on the document's command processor
  // for a non-zero offset, run once outside the history for (0, 0); false without diagram.
  bool MoveShapes(double p_nDX, double p_nDY) override;
  // Moves the selected non-line shapes of the list; false without diagram.
  bool MoveShapes(const std::list<wxShape*>& p_lShapes, double p_nDX, double p_nDY);
  // Shifts every point of each bent line whose two end shapes are selected.
  bool MoveLinePoints(double p_nDX, double p_nDY);
  // The outlines of the selected shapes displaced by the offset, on the overlay.
  bool DrawOutlineShapes(double p_nDX, double p_nDY) override;
  // Ends an edge being drawn at the clicked shape; whether an edge was made.
  bool OnClickOnShape(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                      int p_nAttachment) override;
  // A drag from a shape draws an edge while an edge class is chosen; true when the edge
  // tool took the drag (the shape is then not moved).
  bool OnBeginDragLeftShape(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                            int p_nAttachment) override;
  bool OnDragLeftShape(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                       int p_nAttachment) override;
  // Without an edge class, a drop onto an unselected node merges the selected nodes of its
  // kind into it after a question (true: nothing moves); false lets the ordinary move follow.
  bool OnEndDragLeftShape(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                          int p_nAttachment) override;
  bool OnEndDragLeftMerge(KR_Graphic* p_pcTarget);
  // Asks, then merges each graphic into the target; not a step of the history. True.
  bool MergeAll(const std::list<KR_Graphic*>& p_lGraphics, KR_Graphic* p_pcTarget);
  // A click on empty canvas: deselects (unless Shift alone), or lets the chosen element
  // class create an element or add a bend to the edge being drawn.
  void OnLeftClick(double p_nX, double p_nY, int p_nKeys = 0) override;
  // A change of a line's points as a step of the document's history (see KR_GR_Canvas).
  void RecordLinePoints(wxLineShape* p_pcLine, const std::vector<wxRealPoint>& p_vBefore,
                        const wxString& p_sName) override;
  // --- gestures on empty canvas and keys (KR_GUI_CanvasGestures.cpp) --------------------
  // Selects, besides the selection, every shape whose element is of the class.
  void SelectAllClass(const wxString& p_sClassName);
  // The rubber band: it starts a fresh selection (Shift alone adds to the old one) and selects
  // the shapes whose centre, and the lines whose every point, lie inside it. While a polyline
  // is drawn, a drag on empty canvas adds its end point instead.
  void OnBeginDragLeft(double p_nX, double p_nY, int p_nKeys = 0) override;
  void OnDragLeft(bool p_bDraw, double p_nX, double p_nY, int p_nKeys = 0) override;
  void OnEndDragLeft(double p_nX, double p_nY, int p_nKeys = 0) override;
  void SelectInRectangle(double p_nX1, double p_nY1, double p_nX2, double p_nY2);
  // The dotted rectangle between the corners, on the overlay.
  bool DrawOutline(double p_nX1, double p_nY1, double p_nX2, double p_nY2);
  // Shift+arrow moves the selection by the grid spacing as one undoable step.
  void OnKeyEvent(wxKeyEvent& p_cEvent);
  // Alt and the mouse pan; the edge being drawn follows the pointer.
  void OnMotion(wxMouseEvent& p_cEvent);

  // Temporary drawings on the overlay go with every refresh.
  void Refresh(bool p_bEraseBackground = true, const wxRect* p_pcRect = nullptr) override;

  // The drawing area (the client area) in the client pixels of a window that holds the canvas.
  // The offset between the two is asked of the X server only when the layout of the windows
  // between them changed (a position or size, their client sizes, the holder's client area),
  // not on every call: a paint of the frame beneath asks it every time.
  wxRect GetDrawingIn(wxWindow* p_pcHolder);

 private:
  // The edge class chosen as edit element, when editing is not blocked; else null.
  class KR_DS_Edgeclass* DrawingEdgeclass();

  void Grow(wxShape* p_pcShape);
  void BindGestures();
  // The grid step of an arrow key; false for any other key.
  bool ArrowOffset(int p_nKeyCode, double* p_pnDX, double* p_pnDY) const;
  // Paints the visible part only, through a buffer of the window's size: no zoom level asks
  // for a bitmap of the whole drawing.
  void OnPaint(wxPaintEvent& p_cEvent);
  // Ctrl alone and the wheel zoom by 1.1; the plain wheel scrolls by one unit per event; any
  // other modifiers leave the wheel alone.
  void OnMouseWheel(wxMouseEvent& p_cEvent);
  // The scrolled area: the extent at the zoom.
  void ApplyVirtualSize();

  // Clears the overlay and lets the function draw on it with the dotted outline pen.
  void DrawOutlineOverlay(const std::function<void(wxDC&)>& p_fnDraw);
  // Draws the lines of points on the overlay.
  void DrawOnOverlay(const std::vector<wxRealPoint>& p_vPoints);

  KR_MDI_View* m_pcView;
  KR_Type* m_pcEditElement = nullptr;
  wxRealPointList* m_plControlPoints = nullptr;
  double m_nLastX = -10;
  double m_nLastY = -10;
  bool m_bRedraw = true;
  // The box of the paint being handled (window pixels), empty outside a paint.
  wxRect m_cPaintBox;
  // The last answer of GetDrawingIn: the holder, the layout it was found for, the offset.
  wxWindow* m_pcPlacedIn = nullptr;
  std::vector<long> m_vPlacedLayout;
  wxPoint m_cPlacedOffset;
  long m_nSizeX = 2000;
  long m_nSizeY = 2000;
  double m_nZoom = 1.0;
  double m_nPanX = 0;
  double m_nPanY = 0;
};
