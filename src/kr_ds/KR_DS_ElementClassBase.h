// What node, edge and metadata classes share: the owned prototype and element list, listing
// and unlisting, attributes of the prototype, renumbering of the id attributes, global show
// flags and the class-wide operations that visit every element. DERIVED is the concrete class
// (it supplies ClassOf and SetClassOf for its elements), ELEMENT its element kind.
#pragma once
#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

class KR_GUI_Canvas;
// The net number that the canvas shows (kept out of line so that this header needs no window).
unsigned CanvasNetnumber(KR_GUI_Canvas* p_pcCanvas);

template <class DERIVED, class ELEMENT>
class KR_DS_ElementClassBase : public KR_ElementClass {
 public:
  typedef std::list<ELEMENT*> ElementList;

  KR_DS_ElementClassBase(KR_ELEMENT_TYPE p_eType, KR_DS_Graph* p_pcGraph, const wxString& p_sName,
                         KR_IdCountPtr p_pnIdCount)
      : KR_ElementClass(p_eType, p_sName, p_pnIdCount) {
    SetParentGraph(p_pcGraph);
  }
  // Deletes the prototype, then every listed element in order.
  ~KR_DS_ElementClassBase() override {
    delete m_pcPrototype;
    m_pcPrototype = nullptr;
    ElementList l_lElements;
    l_lElements.swap(m_lElements);
    for (ELEMENT* l_pcElement : l_lElements) delete l_pcElement;
  }

  ELEMENT* GetPrototype() { return m_pcPrototype; }
  ElementList* GetElements() { return &m_lElements; }

  // Lists the element (taking it from another class of this kind first); true.
  bool AddElement(ELEMENT* p_pcVal) {
    KR_CHECK_POINTER(p_pcVal, return true);
    DERIVED* l_pcOld = DERIVED::ClassOf(p_pcVal);
    if (l_pcOld != static_cast<DERIVED*>(this)) {
      if (l_pcOld) l_pcOld->RemoveElement(p_pcVal);
      DERIVED::SetClassOf(p_pcVal, static_cast<DERIVED*>(this));
    }
    if (p_pcVal->GetListed() != 0) {
      KR_LOGDEBUG_(p_pcVal->GetClassName() + wxT(" with ID: ") +
                   wxString::Format(wxT("%lld"), static_cast<long long>(p_pcVal->GetId())) +
                   wxT(" was already in the list "));
      return true;
    }
    p_pcVal->SetListed(1);
    m_lElements.push_back(p_pcVal);
    return true;
  }

  // Unlists the element without deleting it; true.
  bool RemoveElement(ELEMENT* p_pcVal) {
    KR_CHECK_POINTER(p_pcVal, return true);
    if (p_pcVal->GetListed() == 0) return true;  // not in the list: no search
    p_pcVal->SetListed(p_pcVal->GetListed() - 1);
    // Listed at most once: the search stops where it stands.
    auto l_it = std::find(m_lElements.begin(), m_lElements.end(), p_pcVal);
    if (l_it != m_lElements.end()) m_lElements.erase(l_it);
    return true;
  }

  // Lists the elements at the end in the given order, taking them from their classes in one
  // pass over each class's list (adding many one by one searches the old list each time); true.
  bool TakeElements(const std::vector<ELEMENT*>& p_vElements) {
    std::map<DERIVED*, std::unordered_set<ELEMENT*>> l_mFrom;
    for (ELEMENT* l_pcElement : p_vElements) {
      DERIVED* l_pcOld = DERIVED::ClassOf(l_pcElement);
      if (l_pcOld && l_pcOld != static_cast<DERIVED*>(this) && l_pcElement->GetListed() != 0)
        l_mFrom[l_pcOld].insert(l_pcElement);
    }
    for (auto& l_rFrom : l_mFrom) l_rFrom.first->UnlistElements(l_rFrom.second);
    for (ELEMENT* l_pcElement : p_vElements) {
      if (DERIVED::ClassOf(l_pcElement) == static_cast<DERIVED*>(this) && l_pcElement->GetListed() != 0)
        continue;
      DERIVED::SetClassOf(l_pcElement, static_cast<DERIVED*>(this));
      l_pcElement->SetListed(1);
      m_lElements.push_back(l_pcElement);
    }
    return true;
  }

  // Unlists the given elements in one pass over the list (removing many one by one searches
  // the list each time); true.
  bool UnlistElements(const std::unordered_set<ELEMENT*>& p_sElements) {
    if (p_sElements.empty()) return true;
    m_lElements.remove_if([&p_sElements](ELEMENT* p_pcElement) {
      if (!p_sElements.count(p_pcElement)) return false;
      if (p_pcElement->GetListed() != 0) p_pcElement->SetListed(p_pcElement->GetListed() - 1);
      return true;
    });
    return true;
  }

  // Deletes the element graphics of the net; unlists (into collect) elements left without.
  bool RemoveElements(unsigned p_nNet, std::list<KR_Data*>* p_plCollect) {
    KR_CHECK_POINTER(p_plCollect, return false);
    std::list<ELEMENT*> l_lEmptied;
    ElementList l_lElements = m_lElements;
    for (ELEMENT* l_pcElement : l_lElements)
      if (l_pcElement->RemoveGraphic(p_nNet) == KR_NO_MORE_GRAPHICS) {
        p_plCollect->push_back(l_pcElement);
        l_lEmptied.push_back(l_pcElement);
      }
    for (ELEMENT* l_pcElement : l_lEmptied) RemoveElement(l_pcElement);
    return true;
  }

  // Adopts the attribute into the prototype unless it has one of that name.
  KR_DS_Attribute* AddAttribute(KR_DS_Attribute* p_pcAttr) {
    if (!m_pcPrototype) return nullptr;
    KR_CHECK_POINTER(p_pcAttr, return nullptr);
    if (m_pcPrototype->GetAttribute(p_pcAttr->GetName())) {
      SetLastError(wxString::Format(wxT("Attribute %s already exists"), p_pcAttr->GetName()));
      return nullptr;
    }
    return m_pcPrototype->AddAttribute(p_pcAttr);
  }

  bool HasAttributeType(KR_ATTRIBUTE_TYPE p_eType) override {
    return m_pcPrototype && m_pcPrototype->HasAttributeType(p_eType);
  }

  // The prototype registers its widgets under the new name first.
  const wxString& SetName(const wxString& p_sName) override {
    if (m_pcPrototype) m_pcPrototype->ClassNameChanged(p_sName);
    return KR_ElementClass::SetName(p_sName);
  }

  // Replaces the prototype's graphics by the graphic that new elements clone.
  KR_Graphic* SetGraphic(KR_Graphic* p_pcGraphic) {
    if (!m_pcPrototype) return nullptr;
    m_pcPrototype->RemoveAllGraphics(true);
    return m_pcPrototype->AddGraphic(p_pcGraphic);
  }

  bool OnGlobalOptions() {
    KR_CHECK_POINTER(m_pcPrototype, return false);
    for (KR_DS_Attribute* l_pcAttr : *m_pcPrototype->GetAttributes())
      if (l_pcAttr->GetGlobalShow()) SynchronizeShowFlags(l_pcAttr);
    return true;
  }

  // Gives the prototype attribute's show flag to the same-named attribute of every element.
  bool SynchronizeShowFlags(KR_DS_Attribute* p_pcAttr) {
    if (!p_pcAttr) return false;
    bool l_bShow = p_pcAttr->GetShowFlag();
    for (ELEMENT* l_pcElement : m_lElements) {
      if (KR_DS_Attribute* l_pcAttr = l_pcElement->GetAttribute(p_pcAttr->GetName()))
        l_pcAttr->SetShow(l_bShow);
      if (DERIVED::UpdateAfterShowFlags()) l_pcElement->Update(true);
    }
    return true;
  }

  // Numbers the id attributes of the elements from the counter (0, 1, ... when owned).
  bool SqueezeIdAttributes() {
    HasAttributeType(KR_ATTRIBUTE_ID);
    ResetIdCount();
    if (!m_pcPrototype || !m_pcPrototype->HasAttributeType(KR_ATTRIBUTE_ID)) return false;
    for (ELEMENT* l_pcElement : m_lElements)
      if (!l_pcElement->SqueezeIdAttribute() || !l_pcElement->Update(true)) return false;
    return true;
  }

  bool SetNetnumbers(unsigned p_nNew, unsigned p_nOld) {
    return ForAll([&](ELEMENT* p_pcElement) { return p_pcElement->SetNetnumber(p_nNew, p_nOld); });
  }
  bool ResetNetnumbers(KR_NetMap* p_pmNet2Net, KR_DS_Graph* p_pcToGraph) {
    KR_CHECK_POINTER(p_pmNet2Net, return false);
    KR_CHECK_POINTER(p_pcToGraph, return false);
    return ForAll([&](ELEMENT* p_pcElement) {
      return p_pcElement->ResetNetnumbers(p_pmNet2Net, p_pcToGraph);
    });
  }
  bool ShowOnCanvas(KR_GUI_Canvas* p_pcCanvas, bool p_bFlag) {
    KR_CHECK_POINTER(p_pcCanvas, return false);
    return ForAll([&](ELEMENT* p_pcElement) {
      return p_pcElement->ShowOnCanvas(p_pcCanvas, p_bFlag, -1, -1, 0);
    });
  }
  bool CheckIntegrity() {
    return ForAll([](ELEMENT* p_pcElement) { return p_pcElement->CheckIntegrity(); });
  }
  bool GetGraphicsInNet(KR_GraphicList* p_plGraphics, unsigned p_nNet, unsigned p_nMask) {
    KR_CHECK_POINTER(p_plGraphics, return false);
    return ForAll([&](ELEMENT* p_pcElement) {
      return p_pcElement->GetGraphicsInNet(p_plGraphics, p_nNet, p_nMask);
    });
  }
  bool OnFlatten(unsigned p_nNet, unsigned p_nParentNet, KR_GraphicList* p_plGraphics) {
    return ForAll([&](ELEMENT* p_pcElement) {
      return p_pcElement->OnFlatten(p_nNet, p_nParentNet, p_plGraphics);
    });
  }
  bool AddToCopyMap(KR_DS_Graph** p_ppcGraph, unsigned p_nNet, KR_GraphicMap* p_pmGraphic2Graphic,
                    KR_DataMap* p_pmData2Data) {
    return ForAll([&](ELEMENT* p_pcElement) {
      return p_pcElement->AddToCopyMap(p_ppcGraph, p_nNet, p_pmGraphic2Graphic, p_pmData2Data);
    });
  }
  bool ShowDebug() {
    KR_DS_Graph* l_pcGraph = GetParentGraph();
    KR_LOGDEBUG_(wxString::Format(DERIVED::DebugHeader(), GetName(), static_cast<void*>(this),
                                  l_pcGraph ? l_pcGraph->GetName() : wxString(),
                                  static_cast<void*>(l_pcGraph)));
    return ForAll([](ELEMENT* p_pcElement) { return p_pcElement->ShowDebug(); });
  }
  bool Update() {
    return ForAll([](ELEMENT* p_pcElement) { return p_pcElement->Update(false); });
  }

 protected:
  // Called by the concrete class's constructor, once it is one.
  void MakePrototype(DERIVED* p_pcSelf) { m_pcPrototype = new ELEMENT(p_pcSelf, 0); }

  // Visits every element in order (over a copy: an operation may unlist one) and ANDs.
  template <class OP>
  bool ForAll(OP p_op) {
    bool l_bOk = true;
    ElementList l_lElements = m_lElements;
    for (ELEMENT* l_pcElement : l_lElements) l_bOk = p_op(l_pcElement) && l_bOk;
    return l_bOk;
  }

  ELEMENT* m_pcPrototype = nullptr;
  ElementList m_lElements;
};

// The operations that node and metadata classes share beyond that: making a new element with
// the net class's consent, the prototype's coarse link, coarse lookups and placing on a click.
template <class DERIVED, class ELEMENT>
class KR_DS_PlacedClassBase : public KR_DS_ElementClassBase<DERIVED, ELEMENT> {
  typedef KR_DS_ElementClassBase<DERIVED, ELEMENT> Base;

 public:
  using Base::Base;

  // Clones the template (or the prototype) with its graphics into the net; the net class may
  // refuse the clone, which is then deleted. The listed element, or null.
  ELEMENT* NewElement(unsigned p_nNet, ELEMENT* p_pcTemplate = nullptr) {
    if (!this->m_pcPrototype) return nullptr;
    KR_DS_Graph* l_pcGraph = this->GetParentGraph();
    KR_CHECK_POINTER(l_pcGraph, return nullptr);
    KR_DS_Netclass* l_pcNetclass = l_pcGraph->GetNetclass();
    KR_CHECK_POINTER(l_pcNetclass, return nullptr);
    // Held until it is listed: memory running out while the net class looks at it frees it.
    std::unique_ptr<ELEMENT> l_pcClone(
        (p_pcTemplate ? p_pcTemplate : this->m_pcPrototype)->Clone(true));
    if (!l_pcClone) return nullptr;
    l_pcClone->SetNetnumber(p_nNet, 0);
    if (!DERIVED::Admit(l_pcNetclass, l_pcClone.get())) return nullptr;
    this->AddElement(l_pcClone.get());
    return l_pcClone.release();
  }

  // The prototype carries the link without a parent element.
  KR_DS_Coarse* SetCoarse(KR_DS_Coarse* p_pcCoarse) {
    if (!this->m_pcPrototype || !p_pcCoarse) return nullptr;
    this->m_pcPrototype->SetCoarse(p_pcCoarse);
    p_pcCoarse->SetParent(nullptr);
    return p_pcCoarse;
  }

  // The element whose coarse link's subnet has that net number.
  ELEMENT* GetCoarseNode(unsigned p_nNet) {
    KR_CHECK_POINTER(m_pcPrototype, return nullptr);
    if (!this->m_pcPrototype->GetCoarse()) return nullptr;
    for (ELEMENT* l_pcElement : this->m_lElements)
      if (l_pcElement->GetCoarse() && l_pcElement->GetCoarse()->GetNetnumber() == p_nNet)
        return l_pcElement;
    return nullptr;
  }

  bool ResetCoarseTree() {
    KR_CHECK_POINTER(m_pcPrototype, return false);
    if (!this->m_pcPrototype->GetCoarse()) return true;
    return this->ForAll([](ELEMENT* p_pcElement) { return p_pcElement->ResetCoarseTree(); });
  }

  // A new element in the canvas's net, shown where the user clicked.
  bool OnLeftClickOnCanvas(KR_GUI_Canvas* p_pcCanvas, double p_nX, double p_nY, int p_nKeys) {
    if (!this->m_pcPrototype) return false;
    if (!p_pcCanvas) return true;
    ELEMENT* l_pcElement = NewElement(CanvasNetnumber(p_pcCanvas));
    if (!l_pcElement) return false;
    return l_pcElement->ShowOnCanvas(p_pcCanvas, false, p_nX, p_nY, p_nKeys);
  }

 protected:
  using Base::m_pcPrototype;
};

