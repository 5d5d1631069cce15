/*
 * Walks a graph's node, edge and metadata classes in that order, then its animation, and appends
 * what it finds to one text stream. For each class the facts are read from the prototype element
 * and from the core, which is asked for the dialog widgets and animators. Small helpers turn
 * single objects into text, naming them by their run-time class. Widgets and the animation copy
 * are owned and freed here, while prototypes, graphics and animators are only read. Lists are
 * printed in their stored order, so a changed order changes the text.
 */
#include "NetclassInventory.h"

#include <cxxabi.h>
#include <wx/brush.h>
#include <wx/pen.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_CPN_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/animators/KR_DS_CPN_Animation.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_gr/KR_GR_Node.h"
#include "kr_gr/edges/KR_GR_ArrowEdge.h"
#include "kr_gr/attributes/KR_GR_CommentAttribute.h"
#include "kr_gr/attributes/KR_GR_LabelAttribute.h"
#include "kr_gr/metadata/KR_GR_Metadata.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"
#include "ogl/ogl.h"

namespace ds_test {
namespace {

// Dereferencing inside typeid yields the class of the object itself rather than that of the
// pointer, provided the class is polymorphic. The pointer must not be null, since typeid then
// throws.
template <class T>
std::string KindOf(T* p_pcObject) {
  int l_nStatus = 0;
  char* l_pchName = abi::__cxa_demangle(typeid(*p_pcObject).name(), nullptr, nullptr, &l_nStatus);
  // A status other than 0 means no readable name was made, and the raw one is used. The text is
  // copied before the buffer from malloc is released; freeing null does nothing.
  std::string l_sName = l_nStatus == 0 ? l_pchName : typeid(*p_pcObject).name();
  std::free(l_pchName);
  return l_sName;
}

std::string Text(const wxString& p_sText) { return std::string(p_sText.utf8_str()); }

// Takes ownership of the widget and deletes it on return, so callers can pass the result of a
// lookup straight in. Null is accepted and gives "none".
std::string Widget(KR_WDG_DialogBase* p_pcWidget) {
  if (!p_pcWidget) return "none";
  std::unique_ptr<KR_WDG_DialogBase> l_pcOwned(p_pcWidget);
  std::ostringstream l_out;
  l_out << KindOf(p_pcWidget) << " (" << Text(p_pcWidget->GetName());
  // With this one ordering the number is left out and only the name is printed.
  if (p_pcWidget->GetOrdering() != 4294967295u) l_out << ", " << p_pcWidget->GetOrdering();
  l_out << ")";
  return l_out.str();
}

// ID values are replaced by a fixed word, so the inventory does not depend on them. Tables print
// their column labels and then each row, for example [Guard set|Guard; Main|] for one row whose
// second cell is empty.
std::string Value(KR_DS_Attribute* p_pcAttr) {
  if (p_pcAttr->GetAttributeType() == KR_ATTRIBUTE_ID) return "unassigned";
  if (p_pcAttr->GetAttributeType() != KR_ATTRIBUTE_COLLIST)
    return "\"" + Text(p_pcAttr->GetValueString()) + "\"";
  // The cast is unchecked and relies on the type test above.
  auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(p_pcAttr);
  std::ostringstream l_out;
  l_out << "[";
  for (unsigned c = 0; c < l_pcList->GetColCount(); ++c)
    l_out << (c ? "|" : "") << Text(l_pcList->GetColLabel(c));
  for (unsigned r = 0; r < l_pcList->GetRowCount(); ++r) {
    l_out << "; ";
    for (unsigned c = 0; c < l_pcList->GetColCount(); ++c)
      l_out << (c ? "|" : "") << Text(l_pcList->GetCell(r, c));
  }
  l_out << "]";
  return l_out.str();
}

std::string Style(int p_nStyle) {
  if (p_nStyle == wxPENSTYLE_SOLID) return "solid";
  if (p_nStyle == wxPENSTYLE_TRANSPARENT) return "transparent";
  return std::to_string(p_nStyle);
}

// The channels are character-sized, so without the conversion to int the stream would write them
// as characters.
std::string Colour(const wxColour& p_cColour) {
  std::ostringstream l_out;
  l_out << int(p_cColour.Red()) << "," << int(p_cColour.Green()) << "," << int(p_cColour.Blue())
        << "," << int(p_cColour.Alpha());
  return l_out.str();
}

// The element's shape: kind, size, fixed flag, the pen and brush set on it, the outline design
// of extended shapes and whether it is drawn at all.
std::string Shape(KR_Graphic* p_pcGraphic) {
  // Width and height are read for node and metadata graphics only; the graphic type also decides
  // which unchecked cast gives the fixed flag.
  std::ostringstream l_out;
  l_out << KindOf(p_pcGraphic);
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE)
    l_out << " " << p_pcGraphic->GetWidth() << "x" << p_pcGraphic->GetHeight()
          << (static_cast<KR_GR_Node*>(p_pcGraphic)->GetFixedSize() ? " fixed" : "");
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_METADATA)
    l_out << " " << p_pcGraphic->GetWidth() << "x" << p_pcGraphic->GetHeight()
          << (static_cast<KR_GR_Metadata*>(p_pcGraphic)->GetFixedSize() ? " fixed" : "");
  // Arrow heads as (kind, end, size), in drawing order.
  if (auto* l_pcArrows = dynamic_cast<KR_GR_ArrowEdge*>(p_pcGraphic))
    if (auto* l_pcLine = dynamic_cast<wxLineShape*>(l_pcArrows->GetPrimitive())) {
      l_out << " heads";
      for (wxArrowHead* l_pcHead : l_pcLine->GetArrows())
        l_out << " (" << l_pcHead->GetArrowType() << "," << l_pcHead->GetArrowEnd() << ","
              << l_pcHead->GetArrowSize() << ")";
    }
  if (auto* l_pcExtended = dynamic_cast<KR_GR_ExtendedDrawnShape*>(p_pcGraphic))
    l_out << " design " << l_pcExtended->GetType();
  if (p_pcGraphic->GetPenSet())
    l_out << " pen " << Colour(p_pcGraphic->GetPen()->GetColour()) << " "
          << p_pcGraphic->GetPen()->GetWidth() << " " << Style(p_pcGraphic->GetPen()->GetStyle());
  if (p_pcGraphic->GetBrushSet())
    l_out << " brush " << Colour(p_pcGraphic->GetBrush()->GetColour()) << " "
          << Style(p_pcGraphic->GetBrush()->GetStyle());
  if (!p_pcGraphic->GetShow()) l_out << " hidden";
  return l_out.str();
}

// A label or symbol of an attribute: kind, format text of labels, offset, shown or hidden.
std::string AttributeGraphic(KR_Graphic* p_pcGraphic) {
  std::ostringstream l_out;
  l_out << KindOf(p_pcGraphic);
  // Comment labels show the bare value; they take no format.
  auto* l_pcLabel = dynamic_cast<KR_GR_LabelAttribute*>(p_pcGraphic);
  if (l_pcLabel && !dynamic_cast<KR_GR_CommentAttribute*>(p_pcGraphic))
    l_out << " \"" << Text(l_pcLabel->GetFormat()) << "\"";
  l_out << " at " << p_pcGraphic->GetOffsetX() << "," << p_pcGraphic->GetOffsetY()
        << (p_pcGraphic->GetShow() ? " shown" : " hidden");
  return l_out.str();
}

// As a template it serves node, edge and metadata classes, which need only offer the same getter
// names. The three listing flags print as digits in the order element, declaration and colour-set
// tree, so "lists 011" means hidden in the first and listed in the other two.
template <class CLASS>
void DumpClass(std::ostringstream& p_out, const char* p_pchSort, CLASS* p_pcClass) {
  p_out << p_pchSort << " \"" << Text(p_pcClass->GetName()) << "\" display \""
        << Text(p_pcClass->GetDisplayName()) << "\" abbr \"" << Text(p_pcClass->GetAbbreviation())
        << "\" shortcut \"" << Text(p_pcClass->GetShortcut()) << "\" lists "
        << p_pcClass->GetShowInElementTree() << p_pcClass->GetShowInDeclarationTree()
        << p_pcClass->GetShowInColorsetTree();
  if (KR_DS_Coarse* l_pcCoarse = p_pcClass->GetPrototype()->GetCoarse())
    p_out << " coarse \"" << Text(l_pcCoarse->GetName()) << "\" inner \""
          << Text(l_pcCoarse->GetNodeclassName()) << "\"";
  p_out << "\n";
  KR_Core* l_pcCore = KR_Core::Instance();
  // A class's own widget is looked up by the net class name, a bar and the class name, such as
  // "Table Net|Place".
  p_out << "  graphic widget "
        << Widget(l_pcCore->GetDialogWidget(p_pcClass->GetParentGraph()->GetNetclass()->GetName() +
                                            wxT("|") + p_pcClass->GetName()))
        << "\n";
  KR_GraphicList* l_plGraphics = p_pcClass->GetPrototype()->GetGraphics();
  if (l_plGraphics->empty()) p_out << "  shape none\n";
  for (KR_Graphic* l_pcGraphic : *l_plGraphics) p_out << "  shape " << Shape(l_pcGraphic) << "\n";
  // The core may return null instead of a list, in which case no animator lines are printed.
  if (KR_AnimatorList* l_plAnimators = l_pcCore->GetAnimators(p_pcClass))
    for (KR_DS_Animator* l_pcAnimator : *l_plAnimators) {
      p_out << "  animator " << KindOf(l_pcAnimator) << " type " << l_pcAnimator->GetAnimatorType();
      if (auto* l_pcPlace = dynamic_cast<KR_DS_PlaceAnimator*>(l_pcAnimator))
        p_out << " marking \"" << Text(l_pcPlace->GetAttributeName()) << "\"";
      if (auto* l_pcPlace = dynamic_cast<KR_DS_CPN_PlaceAnimator*>(l_pcAnimator))
        p_out << " marking \"" << Text(l_pcPlace->GetAttributeName()) << "\"";
      p_out << "\n";
    }
  for (KR_DS_Attribute* l_pcAttr : *p_pcClass->GetPrototype()->GetAttributes()) {
    p_out << "  \"" << Text(l_pcAttr->GetName()) << "\" " << KindOf(l_pcAttr) << " "
          << Value(l_pcAttr) << (l_pcAttr->GetGlobalShow() ? " global" : "") << " widget "
          << Widget(l_pcCore->GetDialogWidget(l_pcAttr)) << "\n";
    for (KR_Graphic* l_pcGraphic : *l_pcAttr->GetGraphics())
      p_out << "    graphic " << AttributeGraphic(l_pcGraphic) << "\n";
  }
}

}  // namespace

std::string NetclassInventory(KR_DS_Graph* p_pcGraph) {
  std::ostringstream l_out;
  l_out << "graph \"" << Text(p_pcGraph->GetName()) << "\"\n";
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) DumpClass(l_out, "node", l_pcClass);
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses()) DumpClass(l_out, "edge", l_pcClass);
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses())
    DumpClass(l_out, "metadata", l_pcClass);
  // The registered animation, seen through the copy the core makes for the graph.
  std::unique_ptr<KR_DS_Animation> l_pcAnimation(KR_Core::Instance()->GetAnimation(p_pcGraph));
  // Unlike the copy, the prototype is not freed here.
  KR_DS_Animation* l_pcPrototype = KR_Core::Instance()->GetAnimationPrototype(p_pcGraph);
  // A missing copy has two meanings. If a prototype exists but says it is not playable, its data
  // are printed with "not playable"; without a prototype, or with one that claims to be playable,
  // the line reads "animation none".
  if (!l_pcAnimation && l_pcPrototype && !l_pcPrototype->IsPlayable()) {
    l_out << "animation " << KindOf(l_pcPrototype) << " refresh " << l_pcPrototype->GetRefresh()
          << " duration " << l_pcPrototype->GetDuration();
    if (auto* l_pcColoured = dynamic_cast<KR_DS_CPN_Animation*>(l_pcPrototype))
      l_out << " stepping " << l_pcColoured->GetStepping();
    l_out << " not playable\n";
  } else if (!l_pcAnimation) {
    l_out << "animation none\n";
  } else {
    l_out << "animation " << KindOf(l_pcAnimation.get()) << " refresh "
          << l_pcAnimation->GetRefresh() << " duration " << l_pcAnimation->GetDuration();
    if (auto* l_pcPed = dynamic_cast<KR_DS_PedAnimation*>(l_pcAnimation.get()))
      l_out << " stepping " << l_pcPed->GetStepping();
    if (auto* l_pcColoured = dynamic_cast<KR_DS_CPN_Animation*>(l_pcAnimation.get()))
      l_out << " stepping " << l_pcColoured->GetStepping();
    l_out << "\n";
  }
  return l_out.str();
}

}  // namespace ds_test
