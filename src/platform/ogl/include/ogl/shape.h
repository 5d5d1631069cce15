// wxShape: the base of everything drawn on a diagram.
#pragma once

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <memory>
#include <vector>

#include "ogl/evthandler.h"

// The one text region a shape carries: lines of text, font, colour name and format mode.
class wxShapeRegion {
 public:
  wxShapeRegion();

  void SetText(const wxString& text);
  wxString GetText() const;
  const std::vector<wxString>& GetLines() const;
  void SetFont(wxFont* font) { m_font = font; }
  wxFont* GetFont() const { return m_font; }
  void SetColour(const wxString& name);
  const wxString& GetColour() const;
  // The colour named by GetColour(); black when the colour database does not know it.
  wxColour GetActualColour() const;
  void SetFormatMode(int mode) { m_formatMode = mode; }
  int GetFormatMode() const { return m_formatMode; }

 private:
  // NULL while there is no text, as most shapes of a net have none.
  std::unique_ptr<std::vector<wxString>> m_lines;
  wxFont* m_font;  // from the toolkit's font list, not owned; NULL means the normal font
  // Black, the colour of nearly every text, is kept as no name at all.
  std::unique_ptr<wxString> m_colourName;
  int m_formatMode;
};

// A shape keeps its centre (x, y), a pen and brush (pointers into the toolkit's pen and
// brush lists, never freed here), visibility, selection, a sensitivity filter and the lines
// attached to it. It is its own last event handler; the chain installed with
// SetEventHandler is deleted with the shape, the shape itself never by the library.
// Geometry is in diagram (logical) units.
class wxShape : public wxShapeEvtHandler {
  wxDECLARE_ABSTRACT_CLASS(wxShape);

 public:
  wxShape(wxShapeCanvas* canvas = NULL);
  virtual ~wxShape();

  // --- position and size -------------------------------------------------------------
  // Plain stored centre: setting it moves no line and redraws nothing.
  double GetX() const { return m_xpos; }
  double GetY() const { return m_ypos; }
  void SetX(double x) { m_xpos = x; }
  void SetY(double y) { m_ypos = y; }
  // Moves the centre, lays out the attached lines again, repositions the handles and,
  // with display set, invalidates the canvas.
  virtual bool Move(wxDC& dc, double x, double y, bool display = true);
  virtual void SetSize(double w, double h, bool recursive = true);
  virtual void GetBoundingBoxMin(double* w, double* h);
  // The minimum box plus the shadow offset.
  virtual void GetBoundingBoxMax(double* w, double* h);
  void SetFixedSize(bool fixedWidth, bool fixedHeight);
  bool GetFixedWidth() const { return m_fixedWidth; }
  bool GetFixedHeight() const { return m_fixedHeight; }

  // --- drawing -----------------------------------------------------------------------
  // Draws the shape (body, then contents) through its handler chain, when shown.
  virtual void Draw(wxDC& dc);
  // Paints over the shape's box with the DC's background.
  virtual void Erase(wxDC& dc);
  void Show(bool show) { m_visible = show; }
  bool IsShown() const { return m_visible; }
  void SetPen(const wxPen* pen) { m_pen = pen; }
  const wxPen* GetPen() const { return m_pen; }
  void SetBrush(const wxBrush* brush) { m_brush = brush; }
  const wxBrush* GetBrush() const { return m_brush; }
  void SetShadowMode(int mode) { m_shadowMode = mode; }
  int GetShadowMode() const { return m_shadowMode; }
  // NULL draws the shadow in dark grey.
  void SetShadowBrush(const wxBrush* brush);
  void SetDisableLabel(bool flag) { m_disableLabel = flag; }
  // False only when nothing the shape draws on dc can reach into the area (logical units);
  // a paint leaves such shapes out. A shape that cannot bound its drawing says true.
  virtual bool MayDrawIn(const wxDC& dc, double left, double top, double right, double bottom);
  // The font drawing the shape leaves set on the DC (the text's), or NULL when it sets none;
  // a paint that leaves the shape out sets it for the shapes after it.
  virtual wxFont* FontLeftOnDC() const;
  bool GetDisableLabel() const { return m_disableLabel; }

  // Built-in behaviour at the end of the handler chain.
  void OnDraw(wxDC& dc) override;
  void OnDrawContents(wxDC& dc) override;
  void OnErase(wxDC& dc) override;
  void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
  void OnMoveLinks(wxDC& dc) override;

  // --- selection ---------------------------------------------------------------------
  // Sets the flag; selecting makes the handles (when on a canvas) and draws them on dc,
  // deselecting deletes them. Draws nothing when dc is NULL.
  virtual void Select(bool select = true, wxDC* dc = NULL);
  bool Selected() const { return m_selected; }
  // Handles are wxControlPoint shapes appended to the diagram's list; they are freed by
  // the canvas once the current mouse gesture is over.
  virtual void MakeControlPoints();
  virtual void DeleteControlPoints(wxDC* dc = NULL);
  virtual void ResetControlPoints();
  wxShapeList& GetControlPoints();

  // --- hit testing and events --------------------------------------------------------
  // True when (x, y) is on the shape; *attachment is always 0, *distance the distance
  // from the centre (or from a line).
  virtual bool HitTest(double x, double y, int* attachment, double* distance);
  void SetSensitivityFilter(int filter = OP_ALL, bool recursive = false);
  int GetSensitivityFilter() const { return m_sensitivity; }
  // Installs the head of the handler chain; the old head is not deleted.
  void SetEventHandler(wxShapeEvtHandler* handler) { m_eventHandler = handler; }
  wxShapeEvtHandler* GetEventHandler() const { return m_eventHandler; }

  void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
  void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0) override;
  void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
  void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnDragRight(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnBeginDragRight(double x, double y, int keys = 0, int attachment = 0) override;
  void OnEndDragRight(double x, double y, int keys = 0, int attachment = 0) override;
  void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0,
                        int attachment = 0) override;
  void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                             int attachment = 0) override;
  void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                           int attachment = 0) override;
  void OnSize(double w, double h) override;
  void OnEndSize(double w, double h) override;

  // --- canvas, diagram, parent -------------------------------------------------------
  virtual void SetCanvas(wxShapeCanvas* canvas);
  wxShapeCanvas* GetCanvas() const { return m_canvas; }
  // Always NULL: this library makes no composite shapes.
  wxShape* GetParent() const;
  void SetParent(wxShape* parent);
  // The diagram whose list holds the shape, and its node there (NULL when in none).
  wxDiagram* GetDiagram() const { return m_diagram; }
  wxShapeList::compatibility_iterator GetDiagramNode() const { return m_diagramNode; }
  void SetDiagramNode(wxShapeList::compatibility_iterator node) { m_diagramNode = node; }

  // --- attached lines ----------------------------------------------------------------
  // Detaches line from its old ends, then attaches it from this shape to other.
  // positionFrom/positionTo place it in the two line lists (-1: at the end).
  void AddLine(wxLineShape* line, wxShape* other, int attachFrom = 0, int attachTo = 0,
               int positionFrom = -1, int positionTo = -1);
  // Detaches line from both its ends.
  void RemoveLine(wxLineShape* line);
  wxShapeList& GetLines();

  // --- attachments and outline -------------------------------------------------------
  // Without attachment points every attachment is the centre.
  virtual bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0,
                                     int no_arcs = 1, wxLineShape* line = NULL);
  // Where the ray from the centre towards (x1, y1) leaves the outline (the outline of the
  // shape centred at (x2, y2)). False, with the centre, when (x1, y1) is not outside.
  virtual bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                 double* y3);

  // --- text (region 0) ---------------------------------------------------------------
  // Replaces the region's text; '\n' starts a new line.
  void AddText(const wxString& text);
  void ClearText(int region = 0);
  // Splits and measures text with the region's font (else the DC's); in the
  // size-to-contents mode the shape takes the exact size of the text, which is returned
  // (else the text is not measured and the size is wxDefaultSize).
  wxSize FormatText(wxDC& dc, const wxString& text, int region = 0);
  // The same for the text the region holds.
  wxSize FormatText(wxDC& dc);
  void SetFormatMode(int mode, int region = 0);
  int GetFormatMode(int region = 0) const;
  void SetFont(wxFont* font, int region = 0);
  wxFont* GetFont(int region = 0) const;
  void SetTextColour(const wxString& colourName, int region = 0);
  wxString GetTextColour(int region = 0) const;
  wxShapeRegion* GetRegion(int region = 0);
  const wxShapeRegion* GetRegion(int region = 0) const;

 protected:
  friend class wxDiagram;
  friend class wxLineShape;
  friend class wxShapeCanvas;

  // Points the shape at canvas and keeps the canvas's list of its shapes up to date.
  void LinkCanvas(wxShapeCanvas* canvas);

  // Half the width and height that the lines can take at most when drawn in the font at that
  // scale, from the font's size alone (no measuring); false without a font of a known size
  // or when a character is one whose width is not bounded so (controls, tabs, wide scripts).
  static bool TextReach(const wxFont* font, const std::vector<wxString>& lines, double scaleX,
                        double scaleY, double* halfWidth, double* halfHeight);
  // Whether the box of w x h around the centre, grown by the pen, a pixel's rounding and the
  // shadow, or the text of the region drawn at the centre, may reach into the area.
  bool BoxMayDrawIn(const wxDC& dc, double w, double h, double left, double top, double right,
                    double bottom) const;
  // Draws the body with the pen and brush already set on dc.
  virtual void DrawBody(wxDC& dc) {}
  // Draws the shape's outline (a box here) centred at (x, y) with the DC's pen and brush.
  virtual void DrawOutlineAt(wxDC& dc, double x, double y, double w, double h);
  void DrawShadow(wxDC& dc);
  // Sets the shape's pen and brush (or transparent ones) on dc.
  void ApplyPenAndBrush(wxDC& dc) const;
  // Takes the handles out of the diagram and hands them to the canvas for freeing.
  void RemoveHandles();
  void AddHandle(wxControlPoint* handle);
  // Box handles (corners and edge middles) around a w x h box.
  void MakeBoxHandles();
  void ResetBoxHandles();
  // Built-in resizing with box handles.
  void SizingBox(wxControlPoint* pt, double x, double y, double* nx, double* ny, double* nw,
                 double* nh) const;

  double m_xpos, m_ypos;
  wxShapeCanvas* m_canvas;
  wxShapeEvtHandler* m_eventHandler;
  const wxPen* m_pen;
  const wxBrush* m_brush;
  bool m_visible;
  bool m_selected;
  bool m_fixedWidth, m_fixedHeight;
  bool m_disableLabel;
  int m_sensitivity;
  int m_shadowMode;
  wxDiagram* m_diagram;
  wxShapeList::compatibility_iterator m_diagramNode;
  wxShapeRegion m_region;

  // Handles and the state of a built-in drag (only a shape being edited has them), the
  // shadow brush and the parent live in a record made on first use rather than in every
  // shape of a large net.
  struct Extra;
  Extra& ExtraState();
  bool HasHandles() const;

 private:
  std::unique_ptr<Extra> m_extra;
  // Lines attached to the shape; labels and tokens never have any, so the list is made
  // when the first line is attached (or the list asked for).
  std::unique_ptr<wxShapeList> m_lines;
};
