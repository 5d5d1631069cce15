/*
 * Extends the place/transition net with a modulus node and undirected arcs, and guards both by
 * rules. CreateGraph adds the classes to those of the base; NodeRequirement and EdgeRequirement
 * then judge single elements against what the graph already holds. The direction of an undirected
 * arc is decided in TurnsDrawnEdge alone, which EdgeRequirement also consults, so that judging and
 * drawing agree on which end is the source.
 */
#include "kr_ds/netclasses/KR_DS_ModuloNets.h"

#include <wx/msgdlg.h>
#include <wx/pen.h>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_ModNetPlaceAnimator.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_EdgeParts.h"
#include "kr_gr/attributes/KR_GR_MarkAttribute.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"

KR_DS_ModuloNets::KR_DS_ModuloNets() : KR_DS_ModuloNets(KR_DS_MODULOPN_CLASS) {}

// New files get the first extension; the filter, whose patterns are separated by a semicolon, also
// lists files ending in "krmnet".
KR_DS_ModuloNets::KR_DS_ModuloNets(const wxString& p_sName) : KR_DS_SimplePed(p_sName) {
  m_sExtension = wxT("mpn");
  m_sFilter = wxT("*.mpn;*.krmnet");
}

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
using Editor = KR_DS_EditorKind;

const wxChar* const g_pchModulo = wxT("Modulo");
const wxChar* const g_pchUndirected = wxT("Undirected Edge");

// A new "Modulo" node starts with modulus 2.
KR_DS_Attribute* Modulus(const wxString& p_sName, const wxString&) {
  return new KR_DS_NumberAttribute(p_sName, 2);
}

// Size and colour are fixed here, not read from the element preferences: 40 by 20 in grey, which
// the user may then resize.
KR_Graphic* ModuloShape(KR_Data* p_pcProto, const wxString&) {
  const wxColour l_cGrey(128, 128, 128, 255);
  auto* l_pcShape = new KR_GR_ExtendedEllipse(static_cast<KR_DS_Node*>(p_pcProto), 40, 20, true,
                                              KR_EXTENDED_TYPE_SOLID, 1, l_cGrey);
  l_pcShape->SetPen(wxThePenList->FindOrCreatePen(l_cGrey, 1, wxPENSTYLE_SOLID));
  l_pcShape->SetFixedSize(false);
  return l_pcShape;
}

KR_DS_Animator* PlaceAnimator() {
  return new KR_DS_ModNetPlaceAnimator(wxT("Marking"), nullptr, nullptr);
}

const KR_DS_ClassTable& Table() {
  // Built once and shared by later graphs. An undirected arc starts with multiplicity "1", and its
  // editor's range begins at 1, so 0 is not offered.
  static const KR_DS_ClassTable s_cTable{{
      Class::Node(wxT("Place")).Animator(&PlaceAnimator),
      // No arrow heads: the shape library draws no head of kind 0.
      Class::Edge(g_pchUndirected).Shape(&KR_DS_ArrowShape<0, 0, 0, 1>).Shortcut(wxT("U"))
          .GraphicEditor()
          .Attributes({
              KR_DS_EdgeComment(),
              KR_DS_EdgeMultiplicity(&KR_DS_NewAttribute<KR_DS_MultiplicityAttribute>, wxT("1"))
                  .Editor(Editor::Unsigned, wxT("General")).Range(1, 2147483647u),
          }),
      Class::Node(g_pchModulo).Shortcut(wxT("m"))
          .Attributes({
              Attr(g_pchModulo, &Modulus).Editor(Editor::Unsigned, wxT("General"))
                  .Range(0, 2147483647u).Global()
                  .Label(&KR_DS_SizedLabel<KR_GR_MarkNumberAttribute>, 0, 0, true),
          })
          .Shape(&ModuloShape).GraphicEditor(),
  }};
  return s_cTable;
}

// Whether an edge other than those marked deleted, of another class than the named one, enters
// or leaves the node.
bool HasEdgeOfOtherClass(KR_DS_Node* p_pcNode, const wxString& p_sClass) {
  // Both lists are searched because an arc may enter or leave a place. Edges of the named class
  // never count, so the answer is the same whether or not the edge being judged is already listed.
  for (KR_EdgeList* l_plEdges : {p_pcNode->GetSourceEdges(), p_pcNode->GetTargetEdges()})
    for (KR_DS_Edge* l_pcEdge : *l_plEdges)
      if (!l_pcEdge->GetDelete() && l_pcEdge->GetClassName() != p_sClass) return true;
  return false;
}

}  // namespace

KR_DS_Graph* KR_DS_ModuloNets::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_SimplePed::CreateGraph(p_pcGraph)) return nullptr;
  KR_DS_BuildClasses(p_pcGraph, Table());
  return p_pcGraph;
}

bool KR_DS_ModuloNets::NodeRequirement(KR_DS_Node* p_pcNode) {
  // A null node skips the search and is left to the base rule, as is a node without a class, which
  // has no element list to search.
  if (p_pcNode && p_pcNode->GetClassName() == g_pchModulo && p_pcNode->GetNodeclass()) {
    for (KR_DS_Node* l_pcOther : *p_pcNode->GetNodeclass()->GetElements()) {
      // The node itself is skipped, so the check also holds when it is already in its class's
      // list.
      if (l_pcOther != p_pcNode && !l_pcOther->GetDelete()) {
        KR_MESSAGEBOX(wxT("There is only one Modulo-Node!"), wxT("Error"), wxOK | wxICON_ERROR);
        return false;
      }
    }
  }
  return KR_DS_SimplePed::NodeRequirement(p_pcNode);
}

bool KR_DS_ModuloNets::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                       KR_Data* p_pcTrg) {
  // The swap must precede the base rules, which then see place to transition. For an undirected
  // edge given from transition t to place p, they judge p to t. Only the local pointers change;
  // the caller's ends stay as they were.
  if (TurnsDrawnEdge(p_pcClass, p_pcSrc, p_pcTrg)) std::swap(p_pcSrc, p_pcTrg);
  if (!KR_DS_SimplePed::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  // The base admits only nodes here.
  auto* l_pcSrc = static_cast<KR_DS_Node*>(p_pcSrc);
  auto* l_pcTrg = static_cast<KR_DS_Node*>(p_pcTrg);
  // Refused without a message, unlike the mixed classes below.
  if (l_pcSrc->GetClassName() == g_pchModulo || l_pcTrg->GetClassName() == g_pchModulo) return false;
  for (KR_DS_Node* l_pcNode : {l_pcSrc, l_pcTrg}) {
    // Only places are held to one edge class; a transition may have undirected and other arcs side
    // by side.
    if (l_pcNode->GetClassName() == wxT("Place") &&
        HasEdgeOfOtherClass(l_pcNode, p_pcClass->GetName())) {
      KR_MESSAGEBOX(wxT("Only one edge type at place allowed"), wxT("Error"), wxOK | wxICON_ERROR);
      return false;
    }
  }
  return true;
}

// Null arguments give false, so EdgeRequirement may call this before the base has checked its
// pointers.
bool KR_DS_ModuloNets::TurnsDrawnEdge(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) {
  return p_pcClass && p_pcSrc && p_pcTrg && p_pcClass->GetName() == g_pchUndirected &&
         p_pcSrc->GetClassName() == wxT("Transition");
}
