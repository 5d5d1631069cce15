// The diagram of a net document: the shapes its canvases draw, on the dot grid of the net
// class's canvas preferences.
#pragma once
#include <wx/gdicmn.h>

#include <vector>

#include "ogl/ogl.h"

class KR_MDI_Doc;

class KR_MDI_Diagram : public wxDiagram {
 public:
  // The document is not owned.
  explicit KR_MDI_Diagram(KR_MDI_Doc* p_pcDoc) : m_pcDoc(p_pcDoc) {}

  // Takes spacing, snapping and grid visibility from the canvas preferences of the net class
  // (a subnet document's net's), draws the grid points when visible, then the shapes. Nothing
  // without a usable DC or a canvas.
  void Redraw(wxDC& p_rDC) override;
  void SetGridVisible(bool p_bVisible) { m_bGridVisible = p_bVisible; }
  bool GetGridVisible() const { return m_bGridVisible; }

  // The grid points over a virtual size of p_nW x p_nH whose logical origin lies at device
  // (p_nOX, p_nOY); none for a spacing below 1.
  static std::vector<wxPoint> GridPoints(int p_nW, int p_nH, int p_nOX, int p_nOY,
                                         double p_nSpacing);

 private:
  KR_MDI_Doc* m_pcDoc;
  bool m_bGridVisible = true;
};
