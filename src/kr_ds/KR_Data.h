// The base of every model element: nodes, edges, metadata, attributes, data animators and node
// vectors. An element lists its graphics (one per place where it is drawn) without owning them;
// the derived destructors delete them. It owns its coarse link, which makes it a coarse node.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <list>
#include <map>
#include <unordered_set>

#include "kr_ds/KR_IdCounter.h"
#include "kr_ds/KR_NetElement.h"
#include "kr_ds/KR_Type.h"
#include "kr_ds/kr_ds_types.h"

class KR_Data;
class KR_Graphic;
class KR_DS_Attribute;
class KR_DS_Coarse;
class KR_DS_Edge;
class KR_DS_Graph;
class KR_ElementClass;

typedef std::list<KR_Graphic*> KR_GraphicList;
typedef std::list<KR_DS_Attribute*> KR_AttributeList;
typedef std::map<KR_Graphic*, KR_Graphic*> KR_GraphicMap;
typedef std::map<KR_Data*, KR_Data*> KR_DataMap;
typedef std::map<unsigned, unsigned> KR_NetMap;
// The attributes edited together by one widget of the property dialog, in the order collected.
// AddOnce keeps each listed once in constant time, so collecting a large selection stays linear.
class KR_DialogAttributeGroup : public KR_AttributeList {
 public:
  KR_DialogAttributeGroup() = default;
  KR_DialogAttributeGroup(const KR_AttributeList& p_lAttributes) : KR_AttributeList(p_lAttributes) {}
  KR_DialogAttributeGroup(std::initializer_list<KR_DS_Attribute*> p_lAttributes)
      : KR_AttributeList(p_lAttributes) {}
  // Appends the attribute unless listed; true when appended.
  bool AddOnce(KR_DS_Attribute* p_pcAttr) {
    // Attributes appended as to a plain list are looked up from the list first.
    if (m_sListed.size() != size()) m_sListed = std::unordered_set<KR_DS_Attribute*>(begin(), end());
    if (!m_sListed.insert(p_pcAttr).second) return false;
    push_back(p_pcAttr);
    return true;
  }

 private:
  std::unordered_set<KR_DS_Attribute*> m_sListed;
};
// Dialog pages: widget key to the attributes edited together.
typedef std::map<wxString, KR_DialogAttributeGroup> KR_DialogAttributeMap;

class KR_Data : public KR_NetElement, public KR_Type, public KR_IdCounter {
 public:
  explicit KR_Data(KR_ELEMENT_TYPE p_eType);
  // Deletes the coarse link and empties (does not delete) the graphics list.
  ~KR_Data() override;

  // Every graphic first; a refusing graphic leaves the element unchanged and answers false.
  bool SetNetnumber(unsigned p_nNew, unsigned p_nOld) override;
  virtual bool Equals(KR_Data* p_pcOther);
  // Appends the graphic unless listed and makes this element its data parent.
  virtual KR_Graphic* AddGraphic(KR_Graphic* p_pcGraphic);
  // The graphic in that net, or a new one cloned from the first graphic; null without graphics.
  virtual KR_Graphic* AddGraphicInSubnet(unsigned p_nNet);
  virtual KR_Graphic* NewGraphicInSubnet(unsigned p_nNet);
  // The first undeleted graphic of that net, or null.
  virtual KR_Graphic* GetGraphicInSubnet(unsigned p_nNet);
  virtual bool OnFlatten(unsigned p_nInto, unsigned p_nFrom, KR_GraphicList* p_plGraphics);
  // Removes the listed graphics (the caller's list, emptied); whether graphics remain.
  virtual KR_DELETE_STATE RemoveGraphic(KR_GraphicList* p_plGraphics, bool p_bDelete);
  // Removes and deletes every graphic of that net.
  virtual KR_DELETE_STATE RemoveGraphic(unsigned p_nNet);
  virtual bool RemoveGraphic(KR_Graphic* p_pcGraphic, bool p_bDelete);
  virtual bool RemoveAllGraphics(bool p_bDelete);
  virtual KR_GraphicList* GetGraphics() { return &m_lGraphics; }
  virtual bool GetGraphicsInNet(KR_GraphicList* p_plGraphics, unsigned p_nNet, unsigned p_nMask);
  virtual bool AddDialogAttributes(KR_DialogAttributeMap* p_pmAttributes) { return true; }
  // Removes the element from its class (not deleted).
  virtual bool Remove() = 0;
  virtual bool Flatten(unsigned p_nNet, KR_GraphicList* p_plGraphics);
  virtual bool Coarse(unsigned p_nNet, KR_Graphic* p_pcGraphic, KR_Graphic* p_pcCoarse,
                      KR_GraphicList* p_plGraphics);
  virtual wxString GetClassName() = 0;
  virtual KR_ElementClass* GetClassObject() { return nullptr; }
  // Copies the element for the graphic into *p_ppcGraph; the copy, or null.
  virtual KR_Data* AddToCopyMap(KR_DS_Graph** p_ppcGraph, KR_Graphic* p_pcGraphic,
                                KR_GraphicMap* p_pmGraphic2Graphic, KR_DataMap* p_pmData2Data) {
    return nullptr;
  }
  // Lets every graphic of that net (all for 0) copy itself and its element.
  virtual bool AddToCopyMap(KR_DS_Graph** p_ppcGraph, unsigned p_nNet,
                            KR_GraphicMap* p_pmGraphic2Graphic, KR_DataMap* p_pmData2Data);
  virtual bool ResetNetnumbers(KR_NetMap* p_pmNet2Net, KR_DS_Graph* p_pcToGraph);
  virtual bool SynchronizeAttributes() { return false; }
  virtual KR_Data* GetSibling(const wxString& p_sAttributeName) { return nullptr; }
  virtual bool MergeData(KR_Data* p_pcElement);
  // The element that took the edge, or null.
  virtual KR_Data* AddSourceEdge(KR_DS_Edge* p_pcEdge) { return nullptr; }
  virtual KR_Data* AddTargetEdge(KR_DS_Edge* p_pcEdge) { return nullptr; }
  virtual bool RemoveSourceEdge(KR_DS_Edge* p_pcEdge) { return true; }
  virtual bool RemoveTargetEdge(KR_DS_Edge* p_pcEdge) { return true; }
  virtual bool SetShow(bool p_bShow);
  virtual bool GetShow();
  // True when no property dialog may open (Shift opens the subnet of a coarse node).
  virtual bool OnDoubleClick(KR_Graphic* p_pcGraphic, int p_nKeys);
  virtual bool Update(bool p_bFlag);
  virtual bool ResetCoarseTree();
  virtual bool ShowDebug();
  virtual bool HasAttributeType(KR_ATTRIBUTE_TYPE p_eType) { return false; }
  virtual KR_DS_Attribute* GetFirstAttributeByType(KR_ATTRIBUTE_TYPE p_eType) { return nullptr; }
  virtual KR_DS_Attribute* GetAttribute(const wxString& p_sName) { return nullptr; }
  virtual KR_AttributeList* GetAttributes() { return nullptr; }
  virtual KR_DS_Attribute* AddAttribute(KR_DS_Attribute* p_pcAttr) { return nullptr; }
  virtual KR_DS_Attribute* RemoveAttribute(KR_DS_Attribute* p_pcAttr) { return nullptr; }

  // Takes over the link and becomes its parent; null is refused.
  KR_DS_Coarse* SetCoarse(KR_DS_Coarse* p_pcCoarse);
  KR_DS_Coarse* GetCoarse() const { return m_pcCoarse; }
  bool HasUndeletedGraphics();
  bool GetLogical() const { return m_bLogical; }
  void SetLogical(bool p_bLogical) { m_bLogical = p_bLogical; }
  // The mark the interaction between nets leaves on the element while a command runs (0 none,
  // 1 selected, 2 marked); no one else reads or writes it.
  uint32_t GetIAState() const { return m_nIAState; }
  void SetIAState(uint32_t p_nState) { m_nIAState = p_nState; }

 protected:
  // Collects the graphics of that net for the list form of RemoveGraphic.
  KR_GraphicList CollectGraphicsInNet(unsigned p_nNet);

 private:
  KR_GraphicList m_lGraphics;
  bool m_bLogical = false;
  uint32_t m_nIAState = 0;
  KR_DS_Coarse* m_pcCoarse = nullptr;
};
