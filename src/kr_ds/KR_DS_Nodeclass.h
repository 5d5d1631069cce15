// The element class of nodes ("Place", "Transition", "Coarse Place", ...): it owns a prototype
// node, from which new nodes are cloned, and the ordered list of its nodes.
#pragma once
#include "kr_ds/KR_DS_ElementClassBase.h"
#include "kr_ds/KR_DS_Node.h"

// What a class's nodes are to the arcs: places, transitions of any kind, or neither (parameters,
// events and gates, the nodes of graphs).
enum class KR_DS_NodeKind { Other, Place, Transition };

class KR_DS_Nodeclass : public KR_DS_PlacedClassBase<KR_DS_Nodeclass, KR_DS_Node> {
 public:
  KR_DS_Nodeclass(KR_DS_Graph* p_pcGraph, const wxString& p_sName,
                  KR_IdCountPtr p_pnIdCount = KR_IdCountPtr());

  // Another node of the class whose attribute of that name has the same value (and, when
  // asked, that is logical); null when there is none.
  KR_DS_Node* GetRelative(KR_DS_Node* p_pcNode, const wxString& p_pchRefAttribute, bool p_bLogical);

  // The kind, which the class tables give in the class's name: the classes of places and of
  // transitions are named so ("Place", "Place, Continuous", "Coarse Place"; "Transition",
  // "Immediate Transition", "Coarse Transition", ...). This class alone reads a node class's
  // name for what its nodes are.
  KR_DS_NodeKind GetKind() const;
  // The kind of the element's class: Other for an element that is no node or has no class.
  static KR_DS_NodeKind KindOf(KR_Data* p_pcElement);
  // The kind of the class of that name, for the tables that list a net class's node classes by
  // name (the element preferences).
  static KR_DS_NodeKind KindOfName(const wxString& p_sClass);
  // Coarse nodes stand for a subnet ("Coarse Place", "Coarse Transition", "Coarse Parameter").
  bool IsCoarse() const;
  // The nodes of continuous classes hold real numbers ("Place, Continuous",
  // "Transition, Continuous").
  bool IsContinuous() const;

  static KR_DS_Nodeclass* ClassOf(KR_DS_Node* p_pcNode) { return p_pcNode->GetNodeclass(); }
  static void SetClassOf(KR_DS_Node* p_pcNode, KR_DS_Nodeclass* p_pcClass) {
    p_pcNode->SetNodeclass(p_pcClass);
  }
  static bool Admit(KR_DS_Netclass* p_pcNetclass, KR_DS_Node* p_pcNode) {
    return p_pcNetclass->NodeRequirement(p_pcNode);
  }
  static bool UpdateAfterShowFlags() { return true; }
  static const wxChar* DebugHeader() { return wxT("\tNodeclass: %s (%p) of Graph %s (%p)"); }
};
