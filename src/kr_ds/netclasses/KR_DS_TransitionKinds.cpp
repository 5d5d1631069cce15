/*
 * Supplies the parts from which stochastic and hybrid nets assemble their transition kinds. The
 * makers build value sets with a "Main" row, the shape template draws a filled rectangle, and
 * KR_DS_TransitionKind joins one set attribute, a shape maker and an optional animator maker into
 * a class description. The net's class table then holds that description.
 */
#include "kr_ds/netclasses/KR_DS_TransitionKinds.h"

#include <wx/brush.h>

#include "kr_core/KR_GPR_Elements.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/netclasses/KR_DS_EdgeParts.h"
#include "kr_ds/netclasses/KR_DS_ValueSets.h"
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/shapes/KR_GR_Rectangle.h"

namespace {

KR_DS_Attribute* Sets(const wxString& p_sName, int p_eListType, const wxChar* p_pchTitle,
                      std::initializer_list<const wxChar*> p_lLabels,
                      std::initializer_list<const wxChar*> p_lMain) {
  KR_DS_Attribute* l_pcList = KR_DS_NewValueSets(p_sName, p_eListType, p_lLabels, p_lMain);
  // The title is only for display; the attribute keeps p_sName as its name.
  l_pcList->SetDisplayName(p_pchTitle);
  return l_pcList;
}

}  // namespace

KR_DS_Attribute* KR_DS_NewRateFunctions(const wxString& p_sName, const wxString&) {
  return Sets(p_sName, 5, wxT("Function set"), {wxT("Function set"), wxT("Function")},
              {wxT("Main"), wxT("MassAction(1)")});
}
KR_DS_Attribute* KR_DS_NewWeights(const wxString& p_sName, const wxString&) {
  return Sets(p_sName, 5, wxT("Weight set"), {wxT("Weight set"), wxT("Weight")},
              {wxT("Main"), wxT("1")});
}
KR_DS_Attribute* KR_DS_NewDelays(const wxString& p_sName, const wxString&) {
  return Sets(p_sName, 3, wxT("Delay set"), {wxT("Delay set"), wxT("Delay")},
              {wxT("Main"), wxT("1")});
}
KR_DS_Attribute* KR_DS_NewSchedules(const wxString& p_sName, const wxString&) {
  // Begin and end are stored as the names _SimStart and _SimEnd rather than as numbers, so the
  // default schedule is not tied to one simulation interval.
  return Sets(p_sName, 5, wxT("Schedule set"),
              {wxT("Periodic List"), wxT("Begin"), wxT("Repetition"), wxT("End")},
              {wxT("Main"), wxT("_SimStart"), wxT("1"), wxT("_SimEnd")});
}

template <int RED, int GREEN, int BLUE, bool BAR>
KR_Graphic* KR_DS_FilledTransitionShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  // The cast is unchecked, so this maker may be used for node classes only.
  KR_DS_Node* l_pcNode = static_cast<KR_DS_Node*>(p_pcProto);
  const wxString& l_sClass = l_pcNode->GetClassName();
  // A BAR ignores the preferences for its size alone: the fixed-size flag below is still read from
  // them under the net class and node class.
  auto* l_pcShape =
      new KR_GR_Rectangle(l_pcNode, BAR ? 10 : l_pcPrefs->GetNodeWidth(p_sNetclass, l_sClass),
                          BAR ? 20 : l_pcPrefs->GetNodeHeight(p_sNetclass, l_sClass), 0);
  // The brush list owns the brush and hands out the same one for the same colour and style, so the
  // shape must not delete it.
  const wxBrush* l_pcBrush =
      wxTheBrushList->FindOrCreateBrush(wxColour(RED, GREEN, BLUE), wxBRUSHSTYLE_SOLID);
  // Default and current brush are both set, so the new shape starts with its fill equal to its
  // default.
  l_pcShape->SetDefaultBrush(l_pcBrush);
  l_pcShape->SetBrush(l_pcBrush);
  l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(p_sNetclass, l_sClass));
  return l_pcShape;
}
// The template's body is visible in this file only. A new combination of colour and BAR needs an
// instantiation here, or its users fail to link, and an extern declaration in the header to match
// these.
template KR_Graphic* KR_DS_FilledTransitionShape<0, 0, 0, true>(KR_Data*, const wxString&);
template KR_Graphic* KR_DS_FilledTransitionShape<0, 0, 0, false>(KR_Data*, const wxString&);
template KR_Graphic* KR_DS_FilledTransitionShape<125, 125, 125, false>(KR_Data*, const wxString&);

KR_DS_ClassDesc KR_DS_TransitionKind(const wxChar* p_pchName, const wxChar* p_pchAbbr,
                                     const wxChar* p_pchShortcut, const wxChar* p_pchIdFormat,
                                     KR_DS_AttributeDesc p_cSet,
                                     KR_DS_ClassDesc::ShapeMaker p_fShape,
                                     KR_DS_ClassDesc::AnimatorMaker p_fAnimator) {
  using Attr = KR_DS_AttributeDesc;
  using Editor = KR_DS_EditorKind;
  KR_DS_ClassDesc l_cClass = KR_DS_ClassDesc::Node(p_pchName);
  if (p_pchAbbr) l_cClass.Abbreviation(p_pchAbbr);
  // The shared counter keeps ids distinct across the kinds. "Name" and "ID" have the same label
  // offset, 25 and 20, so showing both puts one on top of the other.
  l_cClass.Shortcut(p_pchShortcut)
      .SharesCounterOf(wxT("Transition"))
      .Shape(p_fShape)
      .Attributes({
          Attr(wxT("Name"), &KR_DS_NewAttribute<KR_DS_NameAttribute>)
              .Editor(Editor::Text, wxT("General"), 1).Global()
              .Label(&KR_DS_FormatLabel<KR_GR_TextAttribute>, 25, 20, true),
          Attr(wxT("ID"), &KR_DS_NewIdAttribute).Editor(Editor::ShowOnly, wxT("General")).Global()
              .Label(&KR_DS_FormatLabel<KR_GR_NumberAttribute>, 25, 20, false, p_pchIdFormat),
          Attr(wxT("Logic"), &KR_DS_NewLogicAttribute).Editor(Editor::Bool, wxT("General")),
          KR_DS_EdgeComment(),
          p_cSet,
      })
      .GraphicEditor();
  if (p_fAnimator) l_cClass.Animator(p_fAnimator);
  return l_cClass;
}
