// The base of the graphics that show an attribute value beside its element: the offset from
// the parent's attribute anchor, the size of the attribute's shape, and the answers to double
// clicks, flattening and cloning. The kinds supply the shape, Update and Clone.
#pragma once
#include "kr_core/KR_Error.h"
#include "kr_gr/KR_Graphic.h"

class KR_DS_Attribute;

class KR_GR_Attribute : public KR_Error, public KR_Graphic {
 public:
  explicit KR_GR_Attribute(KR_DS_Attribute* p_pcAttribute);
  ~KR_GR_Attribute() override;

  bool Update(bool p_bFlag) override = 0;
  bool OnDoubleClick(int p_nKeys) override;
  bool SetWidth(double p_nWidth) override;
  double GetWidth() override;
  bool SetHeight(double p_nHeight) override;
  double GetHeight() override;
  bool SetOffsetX(double p_nX) override;
  bool SetOffsetY(double p_nY) override;
  double GetOffsetX() override { return m_nOffsetX; }
  double GetOffsetY() override { return m_nOffsetY; }
  bool OnFlatten(unsigned p_nTo, unsigned p_nFrom, KR_GraphicList* p_plGraphics) override;
  bool CloneBase(KR_Graphic* p_pcClone) override;

  // The attribute shown, or null when the data parent is missing or no attribute.
  KR_DS_Attribute* GetAttribute();

 protected:
  // The graphic parent takes this graphic's size (a box around a picture or a text).
  void FitParent();
  // A label of net metadata (the net's name, authors, description; comments) is drawn centred
  // on its place, so a text that grew may reach past the canvas's left or top edge: it then
  // moves in to a small margin and keeps its new distance from its element, or, for a label
  // that sizes its element (p_bWithParent), the element moves in with all its labels. Other
  // labels stay where they are.
  void KeepMetadataLabelOnCanvas(bool p_bWithParent);
  // Registers the shape as this graphic's in the core's shape map.
  void RegisterShape(wxShape* p_pcShape);
  // Removes the shape from the shape map and destroys it.
  void DestroyShape(wxShape* p_pcShape);

 private:
  double m_nOffsetX = 0.0;
  double m_nOffsetY = 0.0;
};
