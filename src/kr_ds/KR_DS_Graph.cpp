/*
 * Fills the three class lists through the net class, finds classes in them by name and passes
 * graph-wide requests on to them. The fan-outs run mainly through ForAllClasses; where the classes
 * must agree on something, as in copying, renumbering or removing, one map or list is handed to
 * each in turn. Elements enter by class name rather than class pointer, which is why
 * CloneDefinition repeats the names. Copying, pasting and animation are passed to the KR_Core
 * singleton instead. Destruction raises m_bDestroying first, which turns RemoveElements into a
 * no-op while the lists are being torn down.
 */
#include "kr_ds/KR_DS_Graph.h"

#include <set>
#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_Graphic.h"

// The function registry receives this before the class lists are constructed, because they are
// declared after it in the class; its constructor must therefore not walk them.
KR_DS_Graph::KR_DS_Graph(KR_DS_Netclass* p_pcNetclass)
    : KR_Type(KR_ELEMENT_GRAPH),
      KR_Name(wxT("Graph"), wxEmptyString),
      m_pcNetclass(p_pcNetclass),
      m_pcFunctionRegistry(new KR_DS_FunctionRegistry(this)) {
  // Without a net class the graph keeps the name "Graph" and has no classes. CloneDefinition
  // depends on this to start from empty lists.
  if (!m_pcNetclass) return;
  SetName(m_pcNetclass->GetName());
  // The classes have to be listed before elements are made: AddElement refuses an element whose
  // class name it cannot find.
  m_pcNetclass->CreateGraph(this);
  m_pcNetclass->CreateInitialElements(this);
}

KR_DS_Graph::~KR_DS_Graph() {
  // Must come before the first delete. Until each loop has ended, its list still holds pointers to
  // classes already deleted, and a RemoveElements call arriving in that time would follow them.
  m_bDestroying = true;
  for (KR_DS_Nodeclass* l_pcClass : m_lNodeclasses) delete l_pcClass;
  m_lNodeclasses.clear();
  for (KR_DS_Edgeclass* l_pcClass : m_lEdgeclasses) delete l_pcClass;
  m_lEdgeclasses.clear();
  for (KR_DS_Metadataclass* l_pcClass : m_lMetadataclasses) delete l_pcClass;
  m_lMetadataclasses.clear();
  RemoveTrees();
  // The registry goes after the classes and trees, so code reached from their destructors can
  // still get it through GetFunctionRegistry.
  delete m_pcFunctionRegistry;
  m_pcFunctionRegistry = nullptr;
}

// The operation is a generic lambda because the three class types are different. It must not add
// or remove classes, since the loops hold iterators into the lists. A graph without classes
// answers true.
template <class OP>
bool KR_DS_Graph::ForAllClasses(OP p_op) {
  bool l_bOk = true;
  // The call stands left of the &&, so a failure does not cut the walk short. With answers true,
  // false, true the third class is still visited and the result is false; with the operands
  // swapped it would be skipped.
  for (KR_DS_Nodeclass* l_pcClass : m_lNodeclasses) l_bOk = p_op(l_pcClass) && l_bOk;
  for (KR_DS_Edgeclass* l_pcClass : m_lEdgeclasses) l_bOk = p_op(l_pcClass) && l_bOk;
  for (KR_DS_Metadataclass* l_pcClass : m_lMetadataclasses) l_bOk = p_op(l_pcClass) && l_bOk;
  return l_bOk;
}

// ---------------------------------------------------------------------------------------------
// classes

KR_DS_Nodeclass* KR_DS_Graph::AddNodeclass(KR_DS_Nodeclass* p_pcClass) {
  KR_CHECK_POINTER(p_pcClass, return nullptr);
  // From here the graph owns the class and deletes it in the destructor. Appending keeps the
  // creation order, which decides the order of the fan-outs and which class a lookup finds first.
  m_lNodeclasses.push_back(p_pcClass);
  return p_pcClass;
}

KR_DS_Edgeclass* KR_DS_Graph::AddEdgeclass(KR_DS_Edgeclass* p_pcClass) {
  KR_CHECK_POINTER(p_pcClass, return nullptr);
  m_lEdgeclasses.push_back(p_pcClass);
  return p_pcClass;
}

KR_DS_Metadataclass* KR_DS_Graph::AddMetadataclass(KR_DS_Metadataclass* p_pcClass) {
  KR_CHECK_POINTER(p_pcClass, return nullptr);
  m_lMetadataclasses.push_back(p_pcClass);
  return p_pcClass;
}

KR_DS_Nodeclass* KR_DS_Graph::RemoveNodeclass(KR_DS_Nodeclass* p_pcClass) {
  KR_CHECK_POINTER(p_pcClass, return nullptr);
  // Ownership goes back to the caller, as the destructor no longer sees the class. The pointer is
  // returned even if it was not in the list.
  m_lNodeclasses.remove(p_pcClass);
  return p_pcClass;
}

namespace {
// The first match in list order wins. The empty name is refused up front, so a class whose name or
// display name is empty cannot be found by it.
template <class CLASS>
CLASS* FindByName(std::list<CLASS*>& p_lClasses, const wxString& p_sName, bool p_bDisplay) {
  if (p_sName.IsEmpty()) return nullptr;
  for (CLASS* l_pcClass : p_lClasses)
    if ((p_bDisplay ? l_pcClass->GetDisplayName() : l_pcClass->GetName()) == p_sName)
      return l_pcClass;
  return nullptr;
}

template <class CLASS>
CLASS* Rename(std::list<CLASS*>& p_lClasses, const wxString& p_sOld, const wxString& p_sNew,
              bool p_bDisplay) {
  // The old name is matched against the internal name even when p_bDisplay is set; here that flag
  // only decides whether the display name is changed too.
  CLASS* l_pcClass = FindByName(p_lClasses, p_sOld, false);
  // An unknown class and an empty new name both give null and change nothing. A class with an
  // empty name would be out of reach of FindByName.
  if (!l_pcClass || p_sNew.IsEmpty()) return nullptr;
  // Renaming affects this graph alone. An element from another graph whose class still bears the
  // old name will no longer find its class in AddElement.
  l_pcClass->SetName(p_sNew);
  if (p_bDisplay) l_pcClass->SetDisplayName(p_sNew);
  return l_pcClass;
}
}  // namespace

KR_DS_Nodeclass* KR_DS_Graph::GetNodeclass(const wxString& p_sName) {
  return FindByName(m_lNodeclasses, p_sName, false);
}
KR_DS_Edgeclass* KR_DS_Graph::GetEdgeclass(const wxString& p_sName) {
  return FindByName(m_lEdgeclasses, p_sName, false);
}
KR_DS_Metadataclass* KR_DS_Graph::GetMetadataclass(const wxString& p_sName) {
  return FindByName(m_lMetadataclasses, p_sName, false);
}
KR_DS_Nodeclass* KR_DS_Graph::GetNodeclassByDisplayedName(const wxString& p_sName) {
  return FindByName(m_lNodeclasses, p_sName, true);
}
KR_DS_Edgeclass* KR_DS_Graph::GetEdgeclassByDisplayedName(const wxString& p_sName) {
  return FindByName(m_lEdgeclasses, p_sName, true);
}
KR_DS_Metadataclass* KR_DS_Graph::GetMetadataclassByDisplayedName(const wxString& p_sName) {
  return FindByName(m_lMetadataclasses, p_sName, true);
}
KR_DS_Nodeclass* KR_DS_Graph::RenameNodeclass(const wxString& p_sOld, const wxString& p_sNew,
                                              bool p_bDisplay) {
  return Rename(m_lNodeclasses, p_sOld, p_sNew, p_bDisplay);
}
KR_DS_Edgeclass* KR_DS_Graph::RenameEdgeclass(const wxString& p_sOld, const wxString& p_sNew,
                                              bool p_bDisplay) {
  return Rename(m_lEdgeclasses, p_sOld, p_sNew, p_bDisplay);
}
KR_DS_Metadataclass* KR_DS_Graph::RenameMetadataclass(const wxString& p_sOld,
                                                      const wxString& p_sNew, bool p_bDisplay) {
  return Rename(m_lMetadataclasses, p_sOld, p_sNew, p_bDisplay);
}

// The answer is an "or", so the search may stop at the first hit; ForAllClasses would visit every
// class and combine with "and".
bool KR_DS_Graph::HasAttributeType(KR_ATTRIBUTE_TYPE p_eType) {
  for (KR_DS_Nodeclass* l_pcClass : m_lNodeclasses)
    if (l_pcClass->HasAttributeType(p_eType)) return true;
  for (KR_DS_Edgeclass* l_pcClass : m_lEdgeclasses)
    if (l_pcClass->HasAttributeType(p_eType)) return true;
  for (KR_DS_Metadataclass* l_pcClass : m_lMetadataclasses)
    if (l_pcClass->HasAttributeType(p_eType)) return true;
  return false;
}

KR_DS_ColListAttribute* KR_DS_Graph::GetFirstTable(const wxString& p_sClass, const wxString& p_sTable) {
  KR_Data* l_pcFirst = nullptr;
  // A node class of that name takes precedence: if it exists but has no elements, the metadata
  // class is not tried and the result is null.
  if (KR_DS_Nodeclass* l_pcNodes = GetNodeclass(p_sClass)) {
    if (!l_pcNodes->GetElements()->empty()) l_pcFirst = l_pcNodes->GetElements()->front();
  } else if (KR_DS_Metadataclass* l_pcMetadata = GetMetadataclass(p_sClass)) {
    if (!l_pcMetadata->GetElements()->empty()) l_pcFirst = l_pcMetadata->GetElements()->front();
  }
  // The cast also gives null when the attribute exists but is not a column list, so callers need
  // only one test.
  return l_pcFirst ? dynamic_cast<KR_DS_ColListAttribute*>(l_pcFirst->GetAttribute(p_sTable)) : nullptr;
}

KR_DS_Node* KR_DS_Graph::GetCoarseNode(unsigned p_nNet) {
  for (KR_DS_Nodeclass* l_pcClass : m_lNodeclasses)
    if (KR_DS_Node* l_pcNode = l_pcClass->GetCoarseNode(p_nNet)) return l_pcNode;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// fan-outs

// Node and edge classes only: the ids of declarations (constants, functions) keep their numbers.
bool KR_DS_Graph::SqueezeIdAttributes() {
  bool l_bOk = true;
  for (KR_DS_Nodeclass* l_pcClass : m_lNodeclasses) l_bOk = l_pcClass->SqueezeIdAttributes() && l_bOk;
  for (KR_DS_Edgeclass* l_pcClass : m_lEdgeclasses) l_bOk = l_pcClass->SqueezeIdAttributes() && l_bOk;
  return l_bOk;
}

bool KR_DS_Graph::CheckIntegrity() {
  return ForAllClasses([](auto* p_pcClass) { return p_pcClass->CheckIntegrity(); });
}

bool KR_DS_Graph::Update() {
  return ForAllClasses([](auto* p_pcClass) { return p_pcClass->Update(); });
}

bool KR_DS_Graph::ShowOnCanvas(KR_GUI_Canvas* p_pcCanvas, bool p_bFlag) {
  KR_CHECK_POINTER(p_pcCanvas, return false);
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(p_pcCanvas);
  // Freeze and Thaw must stay paired, so nothing between them may return early; a class that fails
  // only lowers l_bOk. The refresh is requested before Thaw so that the changes appear together.
  l_pcCanvas->Freeze();
  bool l_bOk = ForAllClasses(
      [&](auto* p_pcClass) { return p_pcClass->ShowOnCanvas(p_pcCanvas, p_bFlag); });
  l_pcCanvas->Refresh(true);
  l_pcCanvas->Thaw();
  return l_bOk;
}

bool KR_DS_Graph::GetGraphicsInNet(KR_GraphicList* p_plGraphics, unsigned p_nNet,
                                   unsigned p_nMask) {
  KR_CHECK_POINTER(p_plGraphics, return false);
  return ForAllClasses([&](auto* p_pcClass) {
    return p_pcClass->GetGraphicsInNet(p_plGraphics, p_nNet, p_nMask);
  });
}

bool KR_DS_Graph::OnFlatten(unsigned p_nInto, unsigned p_nFrom, KR_GraphicList* p_plGraphics) {
  return ForAllClasses(
      [&](auto* p_pcClass) { return p_pcClass->OnFlatten(p_nInto, p_nFrom, p_plGraphics); });
}

// The new number comes first here, while ResetNetnumbers takes the old one first. Both are
// unsigned, so swapped arguments compile without a warning.
bool KR_DS_Graph::SetNetnumbers(unsigned p_nNew, unsigned p_nOld) {
  return ForAllClasses([&](auto* p_pcClass) { return p_pcClass->SetNetnumbers(p_nNew, p_nOld); });
}

bool KR_DS_Graph::AddToCopyMap(KR_DS_Graph** p_ppcGraph, unsigned p_nNet,
                               KR_GraphicMap* p_pmGraphic2Graphic, KR_DataMap* p_pmData2Data) {
  // The graph pointer and both maps are the same for each class, so copies recorded by one class
  // are visible to those visited later.
  return ForAllClasses([&](auto* p_pcClass) {
    return p_pcClass->AddToCopyMap(p_ppcGraph, p_nNet, p_pmGraphic2Graphic, p_pmData2Data);
  });
}

bool KR_DS_Graph::ResetNetnumbers(unsigned p_nOld, unsigned p_nNew, KR_DS_Graph* p_pcToGraph) {
  KR_CHECK_POINTER(p_pcToGraph, return false);
  // One map serves all classes, so a net gets the same new number everywhere. For old 1 and new 7
  // it starts as 1 to 7; if a node in net 3 is then given 12, edges in net 3 must also get 12. A
  // map per class would tear the subnet apart.
  KR_NetMap l_mNets;
  l_mNets[p_nOld] = p_nNew;
  return ForAllClasses(
      [&](auto* p_pcClass) { return p_pcClass->ResetNetnumbers(&l_mNets, p_pcToGraph); });
}

bool KR_DS_Graph::RemoveElements(unsigned p_nNet) {
  if (m_bDestroying) return true;
  // The classes only report into this list; deleting waits until all of them have been asked.
  std::list<KR_Data*> l_lCollected;
  bool l_bOk = ForAllClasses(
      [&](auto* p_pcClass) { return p_pcClass->RemoveElements(p_nNet, &l_lCollected); });
  // Detach everything first, so that no edge keeps an end that is deleted here.
  for (KR_Data* l_pcElement : l_lCollected) l_pcElement->Remove();
  for (KR_Data* l_pcElement : l_lCollected) delete l_pcElement;
  return l_bOk;
}

bool KR_DS_Graph::OnGlobalOptions() {
  // False here means that no class was asked, not that one failed.
  if (!m_bGlobalShow) return false;
  return ForAllClasses([](auto* p_pcClass) { return p_pcClass->OnGlobalOptions(); });
}

bool KR_DS_Graph::ShowDebug() {
  KR_LOGDEBUG_(wxString::Format(wxT("Graph: %s (%p) of Netclass %s (%p)"), GetName(),
                                static_cast<void*>(this),
                                m_pcNetclass ? m_pcNetclass->GetName() : wxString(),
                                static_cast<void*>(m_pcNetclass)));
  return ForAllClasses([](auto* p_pcClass) { return p_pcClass->ShowDebug(); });
}

bool KR_DS_Graph::ResetCoarseTree() {
  // A coarse node can enter the hierarchy only below the net that holds it, so the nodes are
  // entered level by level from the top-level net. A net number that no coarse node owns
  // (a damaged file) or a cycle would otherwise be retried for ever.
  std::vector<KR_DS_Node*> l_vPending;
  for (KR_DS_Nodeclass* l_pcClass : m_lNodeclasses)
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (l_pcNode->GetCoarse()) l_vPending.push_back(l_pcNode);
  // Net 1 is the top level. Suppose A lies in net 2 and owns net 3, and B lies in net 1 and owns
  // net 2. In the order A, B the first pass enters B and adds 2, and the second enters A. In the
  // order B, A one pass is enough, because the set grows during the pass.
  std::set<unsigned> l_sEntered = {1};
  while (!l_vPending.empty()) {
    std::vector<KR_DS_Node*> l_vLeft;
    for (KR_DS_Node* l_pcNode : l_vPending) {
      // The set is tested first, so a node is not entered before its enclosing net. A node whose
      // own ResetCoarseTree fails also stays pending and is tried again in the next pass.
      if (l_sEntered.count(l_pcNode->GetNetnumber()) && l_pcNode->ResetCoarseTree())
        l_sEntered.insert(l_pcNode->GetCoarse()->GetNetnumber());
      else
        l_vLeft.push_back(l_pcNode);
    }
    // A pass that enters nothing leaves the set unchanged, so stopping here bounds the loop. Two
    // nodes that lie in each other's subnets, one in net 4 owning 5 and one in net 5 owning 4, end
    // here with two left of two.
    if (l_vLeft.size() == l_vPending.size()) {
      wxString l_sNets;
      // These are the nets in which the nodes lie, not the subnets they own; a number appears once
      // per node and so may repeat.
      for (KR_DS_Node* l_pcNode : l_vLeft)
        l_sNets << wxT(" ") << l_pcNode->GetNetnumber();
      SetLastError(wxString::Format(
          wxT("%u coarse node(s) lie in nets that the top-level net does not reach:"),
          unsigned(l_vLeft.size())) + l_sNets);
      KR_LOGERROR_(KR_AT(GetLastError()));
      return false;
    }
    l_vPending.swap(l_vLeft);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// elements

bool KR_DS_Graph::AddElement(KR_Data* p_pcElement) {
  KR_CHECK_POINTER(p_pcElement, return false);
  // The name is the link between graphs, whose class objects differ. An element without a class
  // yields an empty name and is refused; the refusals in this method leave the element undeleted
  // with the caller.
  wxString l_sClass = p_pcElement->GetClassName();
  if (l_sClass.IsEmpty()) return false;
  // The element type selects the list and makes the static_cast valid, so a node class and an edge
  // class may share a name without being confused.
  switch (p_pcElement->GetElementType()) {
    case KR_ELEMENT_METADATA:
      if (KR_DS_Metadataclass* l_pcClass = GetMetadataclass(l_sClass))
        return l_pcClass->AddElement(static_cast<KR_DS_Metadata*>(p_pcElement));
      return false;
    case KR_ELEMENT_EDGE:
      if (KR_DS_Edgeclass* l_pcClass = GetEdgeclass(l_sClass))
        return l_pcClass->AddElement(static_cast<KR_DS_Edge*>(p_pcElement));
      return false;
    case KR_ELEMENT_NODE:
      if (KR_DS_Nodeclass* l_pcClass = GetNodeclass(l_sClass))
        return l_pcClass->AddElement(static_cast<KR_DS_Node*>(p_pcElement));
      return false;
    default:
      return false;
  }
}

bool KR_DS_Graph::JoinElements(KR_Data* p_pcRefElem, const wxString& p_sAttributeName) {
  KR_CHECK_POINTER(p_pcRefElem, return false);
  if (p_sAttributeName.IsEmpty()) return false;
  // No sibling means the element is the first of its group: it stays alive and becomes the one
  // that later elements merge into.
  KR_Data* l_pcSibling = p_pcRefElem->GetSibling(p_sAttributeName);
  if (!l_pcSibling) {
    p_pcRefElem->SetLogical(true);
    return true;
  }
  // After a successful merge the pointer is dead, whereas in the branch above it stays valid, and
  // both return true. Callers must not use the element afterwards on the strength of the result
  // alone.
  bool l_bOk = l_pcSibling->MergeData(p_pcRefElem);
  // A merge that got under way has taken the element out of its class; it belongs to no one.
  if (l_bOk || p_pcRefElem->GetListed() == 0) delete p_pcRefElem;
  return l_bOk;
}

bool KR_DS_Graph::SetHide(KR_Data* p_pcElement, bool p_bHide, bool p_bWithGraphics) {
  if (!p_pcElement) return false;
  p_pcElement->SetHide(p_bHide);
  // Attributes go through this same method, with their graphics included whatever p_bWithGraphics
  // says; that flag covers only the element's own graphics. Their results are dropped.
  if (KR_AttributeList* l_plAttributes = p_pcElement->GetAttributes())
    for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) SetHide(l_pcAttr, p_bHide, true);
  if (p_bWithGraphics) {
    for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics()) {
      l_pcGraphic->SetHide(p_bHide);
      for (KR_Graphic* l_pcChild : *l_pcGraphic->GetGraphicChildren()) l_pcChild->SetHide(p_bHide);
    }
  }
  // Updating comes last, once the flags of the attributes and graphics are set.
  return p_pcElement->Update(false);
}

bool KR_DS_Graph::Copy(unsigned p_nNet, KR_GraphicList* p_plGraphics) {
  return KR_Core::Instance()->Copy(this, p_nNet, p_plGraphics);
}

bool KR_DS_Graph::Paste(KR_GUI_Canvas* p_pcCanvas) {
  return KR_Core::Instance()->Paste(this, p_pcCanvas);
}

KR_DS_Graph* KR_DS_Graph::CloneDefinition() {
  KR_CHECK_POINTER(m_pcNetclass, return nullptr);
  // The null net class keeps the constructor from creating classes and initial elements. The
  // pointer is filled in at the end, so the clone still reports the same net class, and its
  // function registry is its own.
  auto* l_pcClone = new KR_DS_Graph(nullptr);
  l_pcClone->SetName(GetName());
  for (KR_DS_Nodeclass* l_pcClass : m_lNodeclasses)
    l_pcClone->AddNodeclass(new KR_DS_Nodeclass(l_pcClone, l_pcClass->GetName()));
  for (KR_DS_Edgeclass* l_pcClass : m_lEdgeclasses)
    l_pcClone->AddEdgeclass(new KR_DS_Edgeclass(l_pcClone, l_pcClass->GetName()));
  for (KR_DS_Metadataclass* l_pcClass : m_lMetadataclasses)
    l_pcClone->AddMetadataclass(new KR_DS_Metadataclass(l_pcClone, l_pcClass->GetName()));
  l_pcClone->m_pcNetclass = m_pcNetclass;
  return l_pcClone;
}

bool KR_DS_Graph::OnToggleAnim(bool p_bOn) {
  KR_Core* l_pcCore = KR_Core::Instance();
  // Running takes both the mode and a current animation, so a mode that is on without an animation
  // counts as not running, and a request to switch on still goes through.
  const bool l_bRunning = l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation();
  if (l_bRunning == p_bOn) return p_bOn;
  if (!l_pcCore->GetAnimMode() && !p_bOn) return false;
  l_pcCore->SetAnimMode(p_bOn, this);
  // The state is read again rather than assumed, because the core may not have done what was
  // asked.
  return l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation();
}

bool KR_DS_Graph::SetAnimation(KR_DS_Animation* p_pcAnimation) {
  // The animation is registered for the net class, not for this graph. The caller gives it up in
  // either case and must not use the pointer after false.
  if (KR_Core::Instance()->RegisterAnimation(m_pcNetclass, p_pcAnimation)) return true;
  delete p_pcAnimation;
  return false;
}
