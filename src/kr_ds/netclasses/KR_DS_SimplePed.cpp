#include "kr_ds/netclasses/KR_DS_SimplePed.h"

#include <wx/msgdlg.h>

#include <functional>

#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_CoarseTransAnimator.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_LogicAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/extensions/KR_DS_PedAnimation.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/kr_netclass_build.h"
#include "kr_gr/attributes/KR_GR_MarkAttribute.h"
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/shapes/KR_GR_Ellipse.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"
#include "kr_gr/shapes/KR_GR_Rectangle.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBool.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogMultiline.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogShowOnly.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogText.h"

KR_DS_SimplePed::KR_DS_SimplePed() : KR_DS_SimplePed(KR_DS_PN_CLASS) {}

KR_DS_SimplePed::KR_DS_SimplePed(const wxString& p_sName) : KR_DS_BipartGraph(p_sName) {
  m_sExtension = wxT("pn");
  m_sFilter = wxT("*.pn;*.krped");
  KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), wxT("Place"));
  KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), wxT("Transition"));
}

namespace {

// The node shape's size and fixed flag from the element preferences of the net class.
template <class SHAPE, class... ARGS>
void SetPreferredShape(KR_DS_Nodeclass* p_pcClass, const wxString& p_sNetclass, ARGS... p_args) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  auto* l_pcShape = new SHAPE(p_pcClass->GetPrototype(),
                              l_pcPrefs->GetNodeWidth(p_sNetclass, p_pcClass->GetName()),
                              l_pcPrefs->GetNodeHeight(p_sNetclass, p_pcClass->GetName()), p_args...);
  l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(p_sNetclass, p_pcClass->GetName()));
  p_pcClass->SetGraphic(l_pcShape);
}

// The comment label, set off from the node by the given offset.
void AddComment(KR_DS_Nodeclass* p_pcClass, double p_nX, double p_nY) {
  KR_AddAttributeGraphic<KR_GR_TextAttribute>(
      KR_AddClassAttribute(p_pcClass, new KR_DS_TextAttribute(wxT("Comment"), wxEmptyString),
                           new KR_WDG_DialogMultiline(wxT("General")), true),
      p_nX, p_nY, true, wxString(wxT("%")), 0.0, 0.0);
}

// "Name" marked global, "ID" with its hidden label in the given format, the tokens for places,
// then the logic flag and the comment at the given offset.
void AddNodeAttributes(KR_DS_Nodeclass* p_pcClass, const wxString& p_sIdFormat, bool p_bMarking,
                       double p_nCommentX, double p_nCommentY) {
  if (!p_pcClass) return;
  if (KR_DS_Attribute* l_pcName = p_pcClass->GetPrototype()->GetAttribute(wxT("Name")))
    l_pcName->SetGlobalShow(true);
  KR_AddAttributeGraphic<KR_GR_NumberAttribute>(
      KR_AddClassAttribute(p_pcClass, new KR_DS_IdAttribute(wxT("ID")),
                           new KR_WDG_DialogShowOnly(wxT("General")), true),
      25, 20, false, p_sIdFormat, 0.0, 0.0);
  if (p_bMarking)
    KR_AddAttributeGraphic<KR_GR_MarkAttribute>(
        KR_AddClassAttribute(p_pcClass, new KR_DS_MarkingAttribute(wxT("Marking"), wxT("0")),
                             new KR_WDG_DialogText(wxT("General")), false),
        0, 0, true, 0.0, 0.0);
  KR_AddClassAttribute(p_pcClass, new KR_DS_LogicAttribute(wxT("Logic"), wxT("Name"), false),
                       new KR_WDG_DialogBool(wxT("General")), false);
  AddComment(p_pcClass, p_nCommentX, p_nCommentY);
  KR_AddGraphicWidget(p_pcClass);
}

// A coarse node class whose subnets hold nodes of the inner class, drawn by the given shape.
KR_DS_Nodeclass* AddCoarseClass(KR_DS_Graph* p_pcGraph, const wxString& p_sName,
                                const wxString& p_sAbbr, const wxString& p_sShortcut,
                                const wxString& p_sInner,
                                const std::function<KR_GR_Node*(KR_DS_Node*)>& p_fShape) {
  auto* l_pcClass = p_pcGraph->AddNodeclass(new KR_DS_Nodeclass(p_pcGraph, p_sName));
  if (!l_pcClass) return nullptr;
  l_pcClass->SetAbbreviation(p_sAbbr);
  l_pcClass->SetShortcut(p_sShortcut);
  KR_AddAttributeGraphic<KR_GR_TextAttribute>(
      KR_AddClassAttribute(l_pcClass, new KR_DS_NameAttribute(wxT("Name"), wxEmptyString),
                           new KR_WDG_DialogText(wxT("General")), true),
      0, 20, true, wxString(wxT("%")), 0.0, 0.0);
  AddComment(l_pcClass, 40, 0);
  auto* l_pcCoarse = new KR_DS_Coarse(wxT("Subnet"), p_sInner, p_pcGraph, false);
  l_pcCoarse->SetLabelAttributeName(wxT("Name"));
  if (!l_pcClass->SetCoarse(l_pcCoarse)) delete l_pcCoarse;
  l_pcClass->SetGraphic(p_fShape(l_pcClass->GetPrototype()));
  KR_AddGraphicWidget(l_pcClass);
  return l_pcClass;
}

}  // namespace

KR_DS_Graph* KR_DS_SimplePed::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_BipartGraph::CreateGraph(p_pcGraph)) return nullptr;

  KR_DS_Nodeclass* l_pcPlace = p_pcGraph->RenameNodeclass(wxT("Circle"), wxT("Place"), true);
  if (l_pcPlace) {
    l_pcPlace->SetShortcut(wxT("P"));
    SetPreferredShape<KR_GR_Ellipse>(l_pcPlace, GetName());
  }
  AddNodeAttributes(l_pcPlace, wxT("_p%_"), true, 0, 40);
  if (l_pcPlace) l_pcPlace->AddAnimator(new KR_DS_PlaceAnimator(wxT("Marking"), nullptr, nullptr));

  KR_DS_Nodeclass* l_pcTrans = p_pcGraph->RenameNodeclass(wxT("Rectangle"), wxT("Transition"), true);
  if (l_pcTrans) {
    l_pcTrans->SetShortcut(wxT("T"));
    SetPreferredShape<KR_GR_Rectangle>(l_pcTrans, GetName(), 0.0);
  }
  AddNodeAttributes(l_pcTrans, wxT("_t%_"), false, 40, 0);
  if (l_pcTrans) l_pcTrans->AddAnimator(new KR_DS_TransAnimator(nullptr, nullptr));

  // Coarse nodes: the inner node's size and fixed flag, outlined by a double black line.
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  const wxString l_sNet = GetName();
  AddCoarseClass(p_pcGraph, wxT("Coarse Place"), wxT("CP"), wxT("Shift+P"), wxT("Place"),
                 [&](KR_DS_Node* p_pcProto) -> KR_GR_Node* {
                   auto* l_pcShape = new KR_GR_ExtendedCircle(
                       p_pcProto, l_pcPrefs->GetNodeWidth(l_sNet, wxT("Place")),
                       KR_EXTENDED_TYPE_DOUBLE, 1, wxColour(0, 0, 0, 255));
                   l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(l_sNet, wxT("Place")));
                   return l_pcShape;
                 });
  KR_DS_Nodeclass* l_pcCoarseTrans = AddCoarseClass(
      p_pcGraph, wxT("Coarse Transition"), wxT("CT"), wxT("Shift+T"), wxT("Transition"),
      [&](KR_DS_Node* p_pcProto) -> KR_GR_Node* {
        auto* l_pcShape = new KR_GR_ExtendedRectangle(
            p_pcProto, l_pcPrefs->GetNodeWidth(l_sNet, wxT("Transition")),
            l_pcPrefs->GetNodeHeight(l_sNet, wxT("Transition")), true, KR_EXTENDED_TYPE_DOUBLE,
            1, wxColour(0, 0, 0, 255));
        l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(l_sNet, wxT("Transition")));
        return l_pcShape;
      });
  if (l_pcCoarseTrans) l_pcCoarseTrans->AddAnimator(new KR_DS_CoarseTransAnimator(nullptr, nullptr));

  if (KR_DS_Edgeclass* l_pcEdge = p_pcGraph->GetEdgeclass(wxT("Edge"))) {
    l_pcEdge->SetDisplayName(wxT("Arc"));
    l_pcEdge->SetAbbreviation(wxT("A"));
    l_pcEdge->SetShortcut(wxT("A"));
    KR_DS_Edge* l_pcProto = l_pcEdge->GetPrototype();
    if (KR_DS_Attribute* l_pcName = l_pcProto->GetAttribute(wxT("Name")))
      delete l_pcProto->RemoveAttribute(l_pcName);
    KR_AddAttributeGraphic<KR_GR_MultiplicityAttribute>(
        KR_AddClassAttribute(l_pcEdge,
                             new KR_DS_MultiplicityAttribute(wxT("Multiplicity"), wxT("1")),
                             new KR_WDG_DialogText(wxT("General")), true),
        20, 0, true, wxString(wxT("%")), 0.0, 0.0);
    KR_AddAttributeGraphic<KR_GR_TextAttribute>(
        KR_AddClassAttribute(l_pcEdge, new KR_DS_TextAttribute(wxT("Comment"), wxEmptyString),
                             new KR_WDG_DialogMultiline(wxT("General")), true),
        40, 0, true, wxString(wxT("%")), 0.0, 0.0);
    KR_AddGraphicWidget(l_pcEdge);
  }

  KR_AddDeclarationClasses(p_pcGraph);

  // The token game, timed and stepped as the animation preferences say for this net class.
  KR_GPR_Animation* l_pcAnimPrefs = KR_GPR_Animation::Instance();
  p_pcGraph->SetAnimation(new KR_DS_PedAnimation(
      l_pcAnimPrefs->GetRefresh(l_sNet), l_pcAnimPrefs->GetDuration(l_sNet),
      static_cast<KR_ANIM_STEP_T>(l_pcAnimPrefs->GetStepping(l_sNet))));
  return p_pcGraph;
}

bool KR_DS_SimplePed::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                      KR_Data* p_pcTrg) {
  if (!KR_DS_Netclass::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  if (p_pcSrc->GetElementType() != KR_ELEMENT_NODE || p_pcTrg->GetElementType() != KR_ELEMENT_NODE)
    return false;
  auto* l_pcSrc = static_cast<KR_DS_Node*>(p_pcSrc);
  auto* l_pcTrg = static_cast<KR_DS_Node*>(p_pcTrg);
  if (l_pcSrc->GetClassName() == wxT("Comment") || l_pcTrg->GetClassName() == wxT("Comment"))
    return false;
  if (l_pcSrc->GetNodeclass() == l_pcTrg->GetNodeclass()) return false;

  KR_DS_Coarse* l_pcSrcCoarse = l_pcSrc->GetCoarse();
  KR_DS_Coarse* l_pcTrgCoarse = l_pcTrg->GetCoarse();
  if (l_pcSrcCoarse && l_pcTrgCoarse) return false;
  if (l_pcSrcCoarse) return l_pcSrcCoarse->GetNodeclassName() != l_pcTrg->GetClassName();
  if (l_pcTrgCoarse) return l_pcTrgCoarse->GetNodeclassName() != l_pcSrc->GetClassName();

  for (KR_DS_Edge* l_pcEdge : *l_pcSrc->GetSourceEdges()) {
    KR_LOGDEBUG_(wxString::Format(wxT("%p->%p (%p), %s"), static_cast<void*>(l_pcEdge->GetSource()),
                                  static_cast<void*>(l_pcEdge->GetTarget()),
                                  static_cast<void*>(p_pcTrg), l_pcEdge->GetClassName()));
    if (l_pcEdge->GetTarget() == p_pcTrg && l_pcEdge->GetClassName() == p_pcClass->GetName()) {
      KR_MESSAGEBOX(wxString::Format(wxT("Only one edge of the type \"%s\" is allowed between these nodes"),
                                     p_pcClass->GetName()),
                    wxT("Error"), wxOK | wxICON_ERROR);
      return false;
    }
  }
  return true;
}
