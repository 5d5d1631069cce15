// The base of everything drawn on a canvas: node, edge, metadata, attribute and animator
// graphics. A graphic links one data element (which owns it) to one shape of the shape library
// (which the subclass creates, owns and returns from GetPrimitive). Attribute graphics hang
// under the graphic of their element as graphic children; the children are not owned.
#pragma once
#include <wx/string.h>

#include "kr_ds/KR_SharedText.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/KR_IdCounter.h"
#include "kr_ds/KR_NetElement.h"
#include "kr_ds/kr_ds_types.h"

class wxBrush;
class wxColour;
class wxDC;
class wxPen;
class wxShape;
class KR_GUI_Canvas;

class KR_Graphic : public KR_NetElement, public KR_IdCounter {
 public:
  explicit KR_Graphic(KR_GRAPHIC_TYPE p_eType);
  // Frees the children list only: neither the children, nor the shape, nor the element.
  ~KR_Graphic() override;

  // A queued graphic keeps its number; otherwise the children first, then this graphic.
  bool SetNetnumber(unsigned p_nNew, unsigned p_nOld) override;
  virtual bool ResetGraphicState() { return true; }
  // Compares the data elements; the mask decides whether types (only bit 4) and states
  // (only bit 2) are compared too.
  virtual bool Equals(KR_Graphic* p_pcOther, int p_nMask);
  virtual KR_Graphic* AddSourceEdge(KR_Graphic* p_pcEdge, KR_Data* p_pcElement) { return nullptr; }
  virtual KR_Graphic* AddTargetEdge(KR_Graphic* p_pcEdge, KR_Data* p_pcElement) { return nullptr; }
  virtual bool SetNewSource(KR_Graphic* p_pcGraphic) { return false; }
  virtual bool SetNewTarget(KR_Graphic* p_pcGraphic) { return false; }
  virtual bool RemoveSourceEdge(KR_Graphic* p_pcEdge, bool p_bFlag) { return false; }
  virtual bool RemoveTargetEdge(KR_Graphic* p_pcEdge, bool p_bFlag) { return false; }
  virtual bool ConsumeSourceEdge(KR_Graphic* p_pcEdge) { return false; }
  virtual bool ConsumeTargetEdge(KR_Graphic* p_pcEdge) { return false; }
  virtual bool EditProperties() { return true; }
  // Places an attribute graphic at its offset from this graphic and shows it.
  virtual bool AddChildToCanvas(KR_Graphic* p_pcChild);
  virtual bool Update(bool p_bFlag) { return true; }
  virtual bool ShowAttributeGraphic() { return true; }
  virtual bool OnDoubleClick(int p_nKeys) { return true; }
  virtual void Select(bool p_bSelect, wxDC* p_pcDC);
  virtual wxShape* GetPrimitive() = 0;
  virtual KR_Graphic* GetGraphicParent() { return m_pcGraphicParent; }
  virtual bool SetGraphicParent(KR_Graphic* p_pcParent) {
    m_pcGraphicParent = p_pcParent;
    return true;
  }
  virtual bool SetPosX(double p_nX);
  virtual double GetPosX();
  virtual bool SetPosY(double p_nY);
  virtual double GetPosY();
  virtual bool SetPosXY(double p_nX, double p_nY);
  virtual void GetPosXY(double* p_pnX, double* p_pnY);
  // The shape's minimum box centred on the position.
  virtual void GetBoundingBox(double* p_pnMinX, double* p_pnMinY, double* p_pnMaxX,
                              double* p_pnMaxY);
  virtual bool SetWidth(double p_nWidth) { return true; }
  virtual double GetWidth() { return 10.0; }
  virtual bool SetHeight(double p_nHeight) { return true; }
  virtual double GetHeight() { return 10.0; }
  virtual bool SetPosAttributesX(double p_nX) { return false; }
  virtual double GetPosAttributesX() { return GetPosX(); }
  virtual bool SetPosAttributesY(double p_nY) { return false; }
  virtual double GetPosAttributesY() { return GetPosY(); }
  virtual void GetPosAttributesXY(double* p_pnX, double* p_pnY) { GetPosXY(p_pnX, p_pnY); }
  virtual bool SetOffsetX(double p_nX) { return false; }
  virtual bool SetOffsetY(double p_nY) { return false; }
  virtual double GetOffsetX() { return 0.0; }
  virtual double GetOffsetY() { return 0.0; }
  virtual double GetLength() { return 0.0; }
  virtual wxColour GetBrushColour();
  // Own brush, else the default brush, else the shared white brush.
  virtual const wxBrush* GetBrush();
  virtual wxColour GetPenColour();
  virtual const wxPen* GetPen();
  virtual long SetDesignType(long p_nType) { return 0; }
  virtual long GetDesignType() { return 0; }
  virtual long SetDesignArrowTypeRight(long p_nType) { return 0; }
  virtual long GetDesignArrowTypeRight() { return 0; }
  virtual long SetDesignArrowTypeLeft(long p_nType) { return 0; }
  virtual long GetDesignArrowTypeLeft() { return 0; }
  // A value of 0 or below becomes 1.
  virtual bool SetThickness(int p_nThickness);
  virtual int GetThickness() { return m_nThickness; }
  virtual unsigned long SetArrowRightThickness(unsigned long p_nValue) { return 0; }
  virtual unsigned long GetArrowRightThickness() { return 0; }
  virtual unsigned long SetArrowLeftThickness(unsigned long p_nValue) { return 0; }
  virtual unsigned long GetArrowLeftThickness() { return 0; }
  virtual bool AddToCanvas(KR_GUI_Canvas* p_pcCanvas, double p_nX, double p_nY, int p_nKeys) {
    return true;
  }
  // Repairs the offsets and positions of the children (and a negative top-level position).
  virtual bool CheckIntegrity();
  // Takes the shape out of its canvas's diagram and clears the shape's canvas; true.
  virtual bool RemoveFromCanvas();
  virtual bool Flatten(unsigned p_nNet, KR_GraphicList* p_plGraphics);
  virtual bool OnFlatten(unsigned p_nTo, unsigned p_nFrom, KR_GraphicList* p_plGraphics);
  virtual bool Coarse(unsigned p_nNet, KR_Graphic* p_pcCoarse, KR_GraphicList* p_plGraphics);
  virtual bool OnCoarse(unsigned p_nNet, KR_Graphic* p_pcCoarse, KR_GraphicList* p_plGraphics);
  // Queues the children and this graphic in the core's delete queue.
  virtual bool AddToDeleteQueue(KR_GRAPHIC_STATE p_nMask);
  // Queues every graphic of the data element.
  virtual bool AddAllToDeleteQueue(KR_GRAPHIC_STATE p_nMask);
  virtual bool HasUndeletedEdges() { return true; }
  // Copies the common state into a clone made by Clone.
  virtual bool CloneBase(KR_Graphic* p_pcClone);
  // A new graphic of the same kind for the element; null for an element of another kind.
  virtual KR_Graphic* Clone(KR_Data* p_pcParent) = 0;
  virtual bool Rotate(double p_nX, double p_nY, double p_nDegrees);
  virtual bool Flip(double p_nX);
  virtual bool Mirror(double p_nY);
  // Keeps the other graphic and queues this one.
  virtual bool Merge(KR_Graphic* p_pcOther);
  virtual bool Translate(double p_nDX, double p_nDY);
  virtual bool AddToCopyMaps(KR_DS_Graph** p_ppcGraph, KR_GraphicMap* p_pmGraphic2Graphic,
                             KR_DataMap* p_pmData2Data);
  virtual bool ResetNetnumbers(KR_NetMap* p_pmNet2Net, KR_DS_Graph* p_pcToGraph);
  virtual bool ShowDebug(unsigned p_nIndent);
  // Derives the children's offsets from their positions; true when none changed.
  virtual bool UpdateChildrenOffsets();

  // The application-wide layout values of the check: an offset or distance at or beyond the
  // maximum counts as too far; a child moved back to its parent gets the default offset.
  static double GetMaxChildDistance() { return s_nMaxChildDistance; }
  static void SetMaxChildDistance(double p_nValue) { s_nMaxChildDistance = p_nValue; }
  static double GetDefaultChildOffset() { return s_nDefaultChildOffset; }
  static void SetDefaultChildOffset(double p_nValue) { s_nDefaultChildOffset = p_nValue; }

  // Ignores null.
  KR_Data* SetDataParent(KR_Data* p_pcParent);
  // Used by the element when it lets the graphic go.
  void ClearDataParent() { m_pcDataParent = nullptr; }
  KR_Data* GetParent() const { return m_pcDataParent; }
  KR_GRAPHIC_TYPE GetGraphicType() const { return m_eGraphicType; }
  KR_GRAPHIC_STATE GetGraphicState() const { return m_nGraphicState; }
  bool SetGraphicState(KR_GRAPHIC_STATE p_nState) {
    m_nGraphicState = p_nState;
    return true;
  }
  bool GetShow() const { return m_bShow; }
  bool SetShow(bool p_bShow);
  // Draws the shape faintly (alpha 50) while hidden.
  void ToggleHide(bool p_bHide);
  bool AddGraphicChildren(KR_Graphic* p_pcChild);
  bool RemoveGraphicChildren(KR_Graphic* p_pcChild);
  KR_GraphicList* GetGraphicChildren() { return &m_lGraphicChildren; }
  bool SynchronizeChildren(KR_GraphicMap* p_pmGraphic2Graphic);
  bool CollectDialogAttributes(KR_DialogAttributeMap* p_pmAttributes);

  const wxString& GetTextColour() const { return m_sTextColour.Get(); }
  void SetTextColour(const wxString& p_sColour) { m_sTextColour = p_sColour; }
  const wxBrush* GetDefaultBrush() const { return m_pcDefaultBrush; }
  const wxPen* GetDefaultPen() const { return m_pcDefaultPen; }
  void SetDefaultBrush(const wxBrush* p_pcBrush) { m_pcDefaultBrush = p_pcBrush; }
  void SetDefaultPen(const wxPen* p_pcPen) { m_pcDefaultPen = p_pcPen; }
  // An own brush or pen raises its set flag (the writer stores only flagged colours).
  void SetBrush(const wxBrush* p_pcBrush);
  void SetPen(const wxPen* p_pcPen);
  const wxBrush* GetOwnBrush() const { return m_pcBrush; }
  const wxPen* GetOwnPen() const { return m_pcPen; }
  bool GetBrushSet() const { return m_bBrushSet; }
  bool GetPenSet() const { return m_bPenSet; }
  void SetBrushSet(bool p_bSet) { m_bBrushSet = p_bSet; }
  void SetPenSet(bool p_bSet) { m_bPenSet = p_bSet; }

 private:
  // The refusal test shared by AddGraphicChildren and RemoveGraphicChildren.
  bool HangsElsewhere(KR_Graphic* p_pcChild);

  static double s_nMaxChildDistance;
  static double s_nDefaultChildOffset;

  // The small members sit together: every node, edge and label of a net has a graphic.
  KR_GraphicList m_lGraphicChildren;
  KR_GRAPHIC_TYPE m_eGraphicType;
  KR_GRAPHIC_STATE m_nGraphicState = KR_STATE_NORMAL;
  const wxBrush* m_pcDefaultBrush;
  const wxPen* m_pcDefaultPen;
  const wxBrush* m_pcBrush = nullptr;
  const wxPen* m_pcPen = nullptr;
  int m_nThickness = 1;
  bool m_bShow = true;
  bool m_bBrushSet = false;
  bool m_bPenSet = false;
  KR_Data* m_pcDataParent = nullptr;
  KR_Graphic* m_pcGraphicParent;
  KR_SharedText m_sTextColour;  // one of a few colour names
};
