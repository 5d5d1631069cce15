// The ready-made shapes: rectangle, ellipse, circle, text and bitmap.
#pragma once

#include <wx/bitmap.h>

#include "ogl/shape.h"

// A box of w x h around the centre, optionally with rounded corners.
// Default look: black pen, white brush.
class wxRectangleShape : public wxShape {
  wxDECLARE_DYNAMIC_CLASS(wxRectangleShape);

 public:
  wxRectangleShape(double w = 0.0, double h = 0.0);

  void GetBoundingBoxMin(double* w, double* h) override;
  void SetSize(double w, double h, bool recursive = true) override;
  bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                         double* y3) override;
  bool MayDrawIn(const wxDC& dc, double left, double top, double right, double bottom) override;
  // Absolute corner radius; 0 draws square corners.
  void SetCornerRadius(double radius) { m_cornerRadius = radius < 0 ? 0 : radius; }
  double GetCornerRadius() const { return m_cornerRadius; }
  double GetWidth() const { return m_width; }
  double GetHeight() const { return m_height; }

 protected:
  void DrawBody(wxDC& dc) override;
  void DrawOutlineAt(wxDC& dc, double x, double y, double w, double h) override;

  double m_width, m_height;
  double m_cornerRadius;
};

// An ellipse inscribed in a w x h box; hit only inside the ellipse.
class wxEllipseShape : public wxShape {
  wxDECLARE_DYNAMIC_CLASS(wxEllipseShape);

 public:
  wxEllipseShape(double w = 0.0, double h = 0.0);

  void GetBoundingBoxMin(double* w, double* h) override;
  void SetSize(double w, double h, bool recursive = true) override;
  bool HitTest(double x, double y, int* attachment, double* distance) override;
  bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                         double* y3) override;
  bool MayDrawIn(const wxDC& dc, double left, double top, double right, double bottom) override;
  double GetWidth() const { return m_width; }
  double GetHeight() const { return m_height; }

 protected:
  void DrawBody(wxDC& dc) override;
  void DrawOutlineAt(wxDC& dc, double x, double y, double w, double h) override;

  double m_width, m_height;
};

// An ellipse with equal sides to begin with; SetSize may make it oval.
class wxCircleShape : public wxEllipseShape {
  wxDECLARE_DYNAMIC_CLASS(wxCircleShape);

 public:
  wxCircleShape(double diameter = 0.0);
};

// A box that shows only its text (transparent pen and brush by default).
class wxTextShape : public wxRectangleShape {
  wxDECLARE_DYNAMIC_CLASS(wxTextShape);

 public:
  wxTextShape(double w = 0.0, double h = 0.0);
};

// A bitmap drawn centred, without an outline; the shape takes the bitmap's size.
class wxBitmapShape : public wxRectangleShape {
  wxDECLARE_DYNAMIC_CLASS(wxBitmapShape);

 public:
  wxBitmapShape();

  void SetBitmap(const wxBitmap& bitmap);
  const wxBitmap& GetBitmap() const { return m_bitmap; }

 protected:
  void DrawBody(wxDC& dc) override;

 private:
  wxBitmap m_bitmap;
};
