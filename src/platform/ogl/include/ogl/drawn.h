// wxPseudoMetaFile, a recorded figure, and wxDrawnShape, the shape that draws one.
#pragma once

#include <wx/font.h>

#include <vector>

#include "ogl/basicshapes.h"

// A list of drawing operations recorded relative to a shape's centre (x right, y down).
// It owns no pen, brush or font (they come from the toolkit's lists).
class wxPseudoMetaFile : public wxObject {
  wxDECLARE_DYNAMIC_CLASS(wxPseudoMetaFile);

 public:
  enum OpKind { Pen, Brush, Font, TextColour, Line, Rectangle, RoundedRectangle, Ellipse,
                Polygon, Text };
  struct Op {
    OpKind kind;
    std::vector<wxRealPoint> points;  // Line: 2; boxes: 2 opposite corners; Polygon: n; Text: 1
    double radius = 0.0;
    bool replaced = false;  // a pen used as the outline or a brush used as the fill
    const wxPen* pen = NULL;
    const wxBrush* brush = NULL;
    wxFont* font = NULL;
    wxColour colour;
    wxString text;
    wxSize extent;  // text extent at record time
    int flags = 0;
  };

  wxPseudoMetaFile();

  void Clear();
  bool IsEmpty() const { return m_ops.empty(); }
  // Multiplies every recorded coordinate (pen widths and fonts stay as they are).
  void Scale(double sx, double sy);
  // Rotates the figure by theta radians (counter-clockwise on screen) about (x, y).
  // Boxes and ellipses stay axis-aligned: exact for multiples of 90 degrees; other angles
  // turn boxes into polygons.
  void Rotate(double x, double y, double theta);
  // Bounds of the figure relative to the centre; all 0 when empty.
  void GetBounds(double* minX, double* minY, double* maxX, double* maxY) const;
  // Plays the figure at (xOffset, yOffset); outline pens and fill brushes are replaced by
  // the given ones (NULL keeps the recorded ones).
  void Draw(wxDC& dc, double xOffset, double yOffset, const wxPen* outlinePen = NULL,
            const wxBrush* fillBrush = NULL) const;
  // The first filled figure (box, rounded box, ellipse or polygon), or NULL.
  const Op* GetOutlineOp() const;

  void AddOp(const Op& op) { m_ops.push_back(op); }
  const std::vector<Op>& GetOps() const { return m_ops; }

 private:
  std::vector<Op> m_ops;
};

// A box shape whose look is a recorded figure. Resizing scales the figure.
class wxDrawnShape : public wxRectangleShape {
  wxDECLARE_DYNAMIC_CLASS(wxDrawnShape);

 public:
  wxDrawnShape();

  wxPseudoMetaFile& GetMetaFile(int which = 0) { return m_metafile; }

  // Recording. With isOutline / isFill the shape's own pen / brush is used at paint time.
  void SetDrawnPen(const wxPen* pen, bool isOutline = false);
  void SetDrawnBrush(const wxBrush* brush, bool isFill = false);
  void SetDrawnFont(wxFont* font);
  void SetDrawnTextColour(const wxColour& colour);
  void DrawLine(const wxPoint& p1, const wxPoint& p2);
  void DrawRectangle(const wxRect& rect);
  void DrawRoundedRectangle(const wxRect& rect, double radius);
  void DrawEllipse(const wxRect& rect);
  void DrawPolygon(int n, wxPoint pts[], int flags = 0);
  // Records the text with its top left corner at pt, measured now.
  void DrawText(const wxString& text, const wxPoint& pt);
  // The size becomes the bounds of the recorded figure.
  void CalculateSize();

  void SetSize(double w, double h, bool recursive = true) override;
  bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                         double* y3) override;
  // The figure's bounds with its pens, its texts as far as their fonts bound them, and the
  // region's text.
  bool MayDrawIn(const wxDC& dc, double left, double top, double right, double bottom) override;
  wxFont* FontLeftOnDC() const override;

 protected:
  void DrawBody(wxDC& dc) override;

 private:
  wxPseudoMetaFile m_metafile;
  wxFont* m_drawnFont;
};
