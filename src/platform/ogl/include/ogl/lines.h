// wxLineShape with its arrow heads, and the label shape type.
#pragma once

#include <memory>

#include "ogl/basicshapes.h"

class wxPseudoMetaFile;

// One arrow head of a line: kind, end, size (length and base), offset, name and id.
class wxArrowHead : public wxObject {
  wxDECLARE_DYNAMIC_CLASS(wxArrowHead);

 public:
  wxArrowHead(int kind = ARROW_ARROW, int end = ARROW_POSITION_END, double size = 10.0,
              double xOffset = 0.0, const wxString& name = wxEmptyString, long id = -1);

  int GetArrowType() const { return m_arrowType; }
  int GetArrowEnd() const { return m_arrowEnd; }
  double GetArrowSize() const { return m_arrowSize; }
  double GetXOffset() const { return m_xOffset; }
  const wxString& GetName() const;
  long GetId() const { return m_id; }
  void SetArrowSize(double size) { m_arrowSize = size; }

 private:
  int m_arrowType;
  int m_arrowEnd;
  double m_arrowSize;
  double m_xOffset;
  // Heads are nearly always unnamed: a name is held only when there is one.
  std::unique_ptr<wxString> m_name;
  long m_id;
};

// A polyline (or spline) between two shapes. Its control points run from the "from" end
// to the "to" end, ends included, and belong to the line; callers may change them in
// place. The ends are laid out on the end shapes' outlines only when a shape moves
// (OnMoveLink). Default look: black pen, black brush (arrow fill).
// The line's own x/y are not used for drawing or hit testing.
class wxLineShape : public wxShape {
  wxDECLARE_DYNAMIC_CLASS(wxLineShape);

 public:
  wxLineShape();
  ~wxLineShape() override;

  // Gives a line without points two points.
  void Initialise();
  // Replaces the points with n new ones at (0, 0).
  void MakeLineControlPoints(int n);
  wxRealPointList* GetLineControlPoints() { return m_lineControlPoints; }
  // Sets the first and the last point.
  void SetEnds(double x1, double y1, double x2, double y2);
  void GetEnds(double* x1, double* y1, double* x2, double* y2) const;
  // Lays out the two ends on the end shapes' outlines, heading for the neighbouring
  // point; bends are left alone.
  void RecomputeEnds();

  wxShape* GetFrom() const { return m_from; }
  wxShape* GetTo() const { return m_to; }
  void SetFrom(wxShape* shape) { m_from = shape; }
  void SetTo(wxShape* shape) { m_to = shape; }
  void SetAttachments(int from, int to);
  void SetAttachmentFrom(int attachment) { m_attachmentFrom = attachment; }
  void SetAttachmentTo(int attachment) { m_attachmentTo = attachment; }
  int GetAttachmentFrom() const { return m_attachmentFrom; }
  int GetAttachmentTo() const { return m_attachmentTo; }
  // Detaches the line from both end shapes.
  void Unlink();

  void SetSpline(bool spline) { m_isSpline = spline; }
  bool IsSpline() const { return m_isSpline; }
  // With offsets ignored the line runs to its end point beneath the arrow heads.
  void SetIgnoreOffsets(bool ignore) { m_ignoreArrowOffsets = ignore; }
  bool GetIgnoreOffsets() const { return m_ignoreArrowOffsets; }

  // Arrow heads, drawn in the order added; several at one end stand one behind the other.
  wxArrowHead* AddArrow(int kind, int end = ARROW_POSITION_END, double size = 10.0,
                        double xOffset = 0.0, const wxString& name = wxEmptyString,
                        wxPseudoMetaFile* mf = NULL, long id = -1);
  // Deletes the heads at one end, or at both with -1.
  void ClearArrowsAtPosition(int end = -1);
  const wxArrowHeadList& GetArrows() const { return m_arcArrows; }

  void GetBoundingBoxMin(double* w, double* h) override;
  bool HitTest(double x, double y, int* attachment, double* distance) override;
  // The bounds of the line's points; false, nothing set, without points.
  bool GetPointsBox(double* left, double* top, double* right, double* bottom) const;
  // The points' bounds grown by the arrow heads and the pen.
  bool MayDrawIn(const wxDC& dc, double left, double top, double right, double bottom) override;
  void Select(bool select = true, wxDC* dc = NULL) override;
  void MakeControlPoints() override;
  void ResetControlPoints() override;

  void OnDraw(wxDC& dc) override;
  void OnDrawContents(wxDC& dc) override;
  void OnErase(wxDC& dc) override;
  void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
  void OnMoveLinks(wxDC& dc) override;
  void OnMoveLink(wxDC& dc, bool moveControlPoints = true) override;
  void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0,
                        int attachment = 0) override;
  void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                             int attachment = 0) override;
  void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                           int attachment = 0) override;

  // True when p is one of this line's control points (not a copy).
  bool HasLinePoint(const wxRealPoint* p) const;

 protected:
  void DrawArrows(wxDC& dc, const std::vector<wxRealPoint>& pts);
  void ClearPoints();

  wxRealPointList* m_lineControlPoints;
  wxShape* m_from;
  wxShape* m_to;
  int m_attachmentFrom, m_attachmentTo;
  bool m_isSpline;
  bool m_ignoreArrowOffsets;
  wxArrowHeadList m_arcArrows;
};

// A text label belonging to another shape. Only its type is used: walks that visit the
// diagram skip it; this library never makes one.
class wxLabelShape : public wxRectangleShape {
  wxDECLARE_DYNAMIC_CLASS(wxLabelShape);

 public:
  wxLabelShape(wxShape* parent = NULL, double w = 0.0, double h = 0.0);
};
