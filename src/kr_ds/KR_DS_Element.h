// What nodes, edges and metadata elements share: the owned attribute list and the operations
// that walk the attributes before the data-element part (net numbers, updates, flattening,
// copies, integrity). Not an element kind of its own.
#pragma once
#include "kr_core/KR_Error.h"
#include "kr_ds/KR_Data.h"

class KR_GUI_Canvas;

class KR_DS_Element : public KR_Error, public KR_Data {
 public:
  KR_DS_Element(KR_ELEMENT_TYPE p_eType, unsigned p_nNet);
  // Deletes the attributes, then the graphics.
  ~KR_DS_Element() override;

  using KR_Data::RemoveGraphic;
  // The attributes first; a refusing attribute leaves the element part alone.
  bool SetNetnumber(unsigned p_nNew, unsigned p_nOld) override;
  bool Update(bool p_bFlag) override;
  bool ResetNetnumbers(KR_NetMap* p_pmNet2Net, KR_DS_Graph* p_pcToGraph) override;
  bool OnFlatten(unsigned p_nInto, unsigned p_nFrom, KR_GraphicList* p_plGraphics) override;
  // Collects only when the mask holds this element's type.
  bool GetGraphicsInNet(KR_GraphicList* p_plGraphics, unsigned p_nNet, unsigned p_nMask) override;
  KR_DELETE_STATE RemoveGraphic(unsigned p_nNet) override;
  bool AddDialogAttributes(KR_DialogAttributeMap* p_ptmAttributes) override;
  bool HasAttributeType(KR_ATTRIBUTE_TYPE p_eType) override;
  KR_DS_Attribute* GetFirstAttributeByType(KR_ATTRIBUTE_TYPE p_eType) override;
  KR_DS_Attribute* GetAttribute(const wxString& p_sName) override;
  KR_AttributeList* GetAttributes() override { return &m_lAttributes; }
  // Refuses an attribute that has an owner, and (silently) one equal to a held attribute.
  KR_DS_Attribute* AddAttribute(KR_DS_Attribute* p_pcAttr) override;
  KR_DS_Attribute* RemoveAttribute(KR_DS_Attribute* p_pcAttr) override;

  // Whether this element's attribute of the same name has the same value text.
  bool HasEqualAttribute(KR_DS_Attribute* p_pcAttribute);
  // Draws a fresh value for the first id attribute; false without one.
  bool SqueezeIdAttribute();
  // Registers the attribute widgets again under the new class name.
  bool ClassNameChanged(const wxString& p_sName);
  // Shows every attribute's graphic under the owner graphic.
  bool ShowAttributeGraphic(KR_Graphic* p_pcGraphic);
  // Adds every graphic to the canvas (x, y of -1 keep positions), then updates.
  bool ShowOnCanvas(KR_GUI_Canvas* p_pcCanvas, bool p_bUpdate, double p_nX, double p_nY,
                    int p_nKeys);
  // Attribute checks, then the net-number repair: a net that no coarse node owns becomes 1,
  // and a net that none of the graphics lies in becomes the smallest of theirs.
  bool CheckIntegrity();
  // Keeps an attribute that a merge took out of this element, so that it is deleted with
  // the element instead of being lost.
  void KeepMergedAttribute(KR_DS_Attribute* p_pcAttr);

 protected:
  // Whether every attribute of this element has a counterpart (same name) in the other one;
  // a merge that could not take them all would leave a half-merged element behind.
  bool CanAbsorbAttributes(KR_DS_Element* p_pcOther);
  // Each attribute takes over its counterpart's graphics; the other element keeps the
  // emptied counterparts until it is deleted. AND of the attribute merges.
  bool AbsorbAttributes(KR_DS_Element* p_pcOther);
  // A logical element joins its logical sibling again through its logic attribute; false,
  // and still logical, without one.
  bool SynchronizeLogical();
  // Gives the copy a clone of every graphic; null (copy deleted, error text set) when a
  // graphic is not of the element's graphic type. The error is a literal: a text made for the
  // call could run out of memory after the copy was handed over, and the copy be lost.
  KR_DS_Element* CloneGraphicsInto(KR_DS_Element* p_pcCopy, KR_GRAPHIC_TYPE p_eType,
                                   const wxChar* p_sError);
  // The copy of this element that the data map already holds (null when it holds another
  // kind), or a new copy made by p_fMake and added to *p_ppcGraph (null when no class of
  // its name is there). p_bNew tells which.
  template <class MAKE>
  KR_DS_Element* FindOrMakeCopy(KR_DS_Graph** p_ppcGraph, KR_DataMap* p_pmData2Data,
                                MAKE p_fMake, bool& p_bNew);

  // Clones the attribute graphics under the graphic for the copy's attributes of the same
  // name and maps them; p_sMissingParentLog, when not empty, is logged for a child without
  // element.
  void CopyChildGraphics(KR_DS_Element* p_pcCopy, KR_Graphic* p_pcGraphic,
                         KR_GraphicMap* p_pmGraphic2Graphic, const wxString& p_sMissingParentLog);
  // Adopts each attribute's graphic of the net under the owner graphic: a new one
  // (NewGraphicInSubnet) or the present one when there is one (AddGraphicInSubnet).
  void AdoptAttributeGraphics(KR_Graphic* p_pcOwn, unsigned p_nNet, bool p_bNew);
  // Split of a graphic: true (and the element no longer logical) when there is nothing to
  // split off: no graphics, or at most one in the normal state.
  bool NothingToSplit();
  // Hands the graphic, and the attribute graphics under it, to the split-off element.
  void HandOverGraphic(KR_DS_Element* p_pcNew, KR_Graphic* p_pcGraphic);
  // Adds a clone of every attribute to the copy, in order.
  void CloneAttributesInto(KR_DS_Element* p_pcCopy, bool p_bWithGraphics);
  // The graph of the element's class, or null.
  KR_DS_Graph* GetClassGraph();

 private:
  KR_AttributeList m_lAttributes;
  KR_AttributeList m_lMergedAttributes;
};

// The graph's AddElement; false for no graph (keeps the graph out of this header).
bool KR_AddToGraph(KR_DS_Graph* p_pcGraph, KR_Data* p_pcCopy);

template <class MAKE>
KR_DS_Element* KR_DS_Element::FindOrMakeCopy(KR_DS_Graph** p_ppcGraph, KR_DataMap* p_pmData2Data,
                                             MAKE p_fMake, bool& p_bNew) {
  p_bNew = false;
  auto l_it = p_pmData2Data->find(this);
  if (l_it != p_pmData2Data->end()) {
    KR_Data* l_pcCopy = l_it->second;
    if (!l_pcCopy || l_pcCopy->GetElementType() != GetElementType()) return nullptr;
    return static_cast<KR_DS_Element*>(l_pcCopy);
  }
  KR_DS_Element* l_pcCopy = p_fMake();
  if (!KR_AddToGraph(*p_ppcGraph, l_pcCopy)) {
    // No class of this name in the target: nothing would own the copy.
    delete l_pcCopy;
    return nullptr;
  }
  (*p_pmData2Data)[this] = l_pcCopy;
  p_bNew = true;
  return l_pcCopy;
}
