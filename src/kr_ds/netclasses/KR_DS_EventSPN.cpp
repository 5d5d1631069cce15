#include "kr_ds/netclasses/KR_DS_EventSPN.h"

#include <wx/brush.h>
#include <wx/msgdlg.h>

#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_StPlaceAnimator.h"
#include "kr_ds/animators/KR_DS_ExtPTTransAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_DoubleAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/KR_DS_StAnimation.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_EdgeParts.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_ds/netclasses/KR_DS_ValueSets.h"
#include "kr_gr/attributes/KR_GR_ColListAttribute.h"
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/edges/KR_GR_ExtendedEdge.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"
#include "kr_gr/shapes/KR_GR_Rectangle.h"

KR_DS_EventSPN::KR_DS_EventSPN() : KR_DS_EventSPN(KR_DS_SPN_CLASS) {}

KR_DS_EventSPN::KR_DS_EventSPN(const wxString& p_sName) : KR_DS_ExtPT(p_sName) {
  m_sExtension = wxT("spn");
  m_sFilter = wxT("*.spn;*.krstochpn");
  // "Parameter" has no class here; derived classes that have one find its sizes offered.
  for (const wxChar* l_pchClass :
       {wxT("Place"), wxT("Transition"), wxT("Immediate Transition"),
        wxT("Deterministic Transition"),
        wxT("Scheduled Transition"), wxT("Parameter"), wxT("LookupTable")})
    KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), l_pchClass);
}

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
using Editor = KR_DS_EditorKind;
const auto TextLabel = &KR_DS_FormatLabel<KR_GR_TextAttribute>;
const auto ListLabel = &KR_DS_FormatLabel<KR_GR_ColListAttribute>;

// The transition kinds in the order the stochastic token game numbers their transitions.
const wxChar* const g_apchTransitionKinds[] = {wxT("Transition"), wxT("Immediate Transition"),
                                               wxT("Deterministic Transition"),
                                               wxT("Scheduled Transition")};

bool IsTransitionKind(const wxString& p_sClass) {
  for (const wxChar* l_pchKind : g_apchTransitionKinds)
    if (p_sClass == l_pchKind) return true;
  return false;
}

// The value sets of a transition kind under the title the property dialog shows for them.
KR_DS_Attribute* Sets(const wxString& p_sName, int p_eListType, const wxChar* p_pchTitle,
                      std::initializer_list<const wxChar*> p_lLabels,
                      std::initializer_list<const wxChar*> p_lMain) {
  KR_DS_Attribute* l_pcList = KR_DS_NewValueSets(p_sName, p_eListType, p_lLabels, p_lMain);
  l_pcList->SetDisplayName(p_pchTitle);
  return l_pcList;
}
KR_DS_Attribute* RateFunctions(const wxString& p_sName, const wxString&) {
  return Sets(p_sName, 5, wxT("Function set"), {wxT("Function set"), wxT("Function")},
              {wxT("Main"), wxT("MassAction(1)")});
}
KR_DS_Attribute* Weights(const wxString& p_sName, const wxString&) {
  return Sets(p_sName, 5, wxT("Weight set"), {wxT("Weight set"), wxT("Weight")},
              {wxT("Main"), wxT("1")});
}
KR_DS_Attribute* Delays(const wxString& p_sName, const wxString&) {
  return Sets(p_sName, 3, wxT("Delay set"), {wxT("Delay set"), wxT("Delay")},
              {wxT("Main"), wxT("1")});
}
KR_DS_Attribute* Schedules(const wxString& p_sName, const wxString&) {
  return Sets(p_sName, 5, wxT("Schedule set"),
              {wxT("Periodic List"), wxT("Begin"), wxT("Repetition"), wxT("End")},
              {wxT("Main"), wxT("_SimStart"), wxT("1"), wxT("_SimEnd")});
}
// A look-up table's rows of x and F(x); none at first.
KR_DS_Attribute* Mapping(const wxString& p_sName, const wxString&) {
  auto* l_pcList = new KR_DS_ColListAttribute(p_sName, 3, 2);
  l_pcList->SetColLabel(0, wxT("x"));
  l_pcList->SetColLabel(1, wxT("F( x )"));
  return l_pcList;
}
KR_DS_Attribute* DefaultValue(const wxString& p_sName, const wxString&) {
  return new KR_DS_DoubleAttribute(p_sName, 0);
}

// A transition kind drawn as a filled rectangle of the preferences' size (immediate ones as a
// thin bar whatever the preferences say).
template <int RED, int GREEN, int BLUE, bool BAR>
KR_Graphic* TransitionKindShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  KR_DS_Node* l_pcNode = static_cast<KR_DS_Node*>(p_pcProto);
  const wxString& l_sClass = l_pcNode->GetClassName();
  auto* l_pcShape =
      new KR_GR_Rectangle(l_pcNode, BAR ? 10 : l_pcPrefs->GetNodeWidth(p_sNetclass, l_sClass),
                          BAR ? 20 : l_pcPrefs->GetNodeHeight(p_sNetclass, l_sClass), 0);
  const wxBrush* l_pcBrush =
      wxTheBrushList->FindOrCreateBrush(wxColour(RED, GREEN, BLUE), wxBRUSHSTYLE_SOLID);
  l_pcShape->SetDefaultBrush(l_pcBrush);
  l_pcShape->SetBrush(l_pcBrush);
  l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(p_sNetclass, l_sClass));
  return l_pcShape;
}

// A grey ellipse half as high as wide; the preferences' default width is doubled.
KR_Graphic* LookupTableShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  int l_nWidth = l_pcPrefs->GetNodeWidth(p_sNetclass, wxT("LookupTable"));
  if (l_nWidth == 20) l_nWidth = 40;
  auto* l_pcShape = new KR_GR_ExtendedEllipse(
      static_cast<KR_DS_Node*>(p_pcProto), l_nWidth,
      l_pcPrefs->GetNodeHeight(p_sNetclass, wxT("LookupTable")), true, KR_EXTENDED_TYPE_SOLID, 3,
      wxColour(128, 128, 128));
  l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(p_sNetclass, wxT("LookupTable")));
  return l_pcShape;
}

// A dashed black line with an arrow at the target.
KR_Graphic* ModifierShape(KR_Data* p_pcProto, const wxString&) {
  return new KR_GR_ExtendedEdge(static_cast<KR_DS_Edge*>(p_pcProto),
                                KR_EXTENDED_TYPE_EDGE_DASHED, 1,
                                KR_EXTENDED_ARROW_TYPE_EDGE_NONE, 10,
                                KR_EXTENDED_ARROW_TYPE_EDGE_ARROW, 10, wxColour(0, 0, 0));
}

KR_DS_Animator* PlaceAnimator() {
  return new KR_DS_StPlaceAnimator(wxT("Marking"), nullptr, nullptr);
}
KR_DS_Animator* TransAnimator() { return new KR_DS_ExtPTTransAnimator(nullptr, nullptr); }

// Stepped one firing at a time, whatever the stepping preference says.
KR_DS_Animation* TokenGame(const wxString& p_sNetclass) {
  KR_GPR_Animation* l_pcPrefs = KR_GPR_Animation::Instance();
  return new KR_DS_StAnimation(l_pcPrefs->GetRefresh(p_sNetclass),
                               l_pcPrefs->GetDuration(p_sNetclass), KR_ANIM_STEP_SINGLE);
}


// A further transition kind sharing the transitions' id counter, with its set attribute.
Class TransitionKind(const wxChar* p_pchName, const wxChar* p_pchAbbr, const wxChar* p_pchShortcut,
                     const wxChar* p_pchIdFormat, Attr p_cSet,
                     KR_DS_ClassDesc::ShapeMaker p_fShape) {
  return Class::Node(p_pchName)
      .Abbreviation(p_pchAbbr)
      .Shortcut(p_pchShortcut)
      .SharesCounterOf(wxT("Transition"))
      .Shape(p_fShape)
      .Attributes({
          Attr(wxT("Name"), &KR_DS_NewAttribute<KR_DS_NameAttribute>)
              .Editor(Editor::Text, wxT("General"), 1).Global().Label(TextLabel, 25, 20, true),
          Attr(wxT("ID"), &KR_DS_NewIdAttribute).Editor(Editor::ShowOnly, wxT("General")).Global()
              .Label(&KR_DS_FormatLabel<KR_GR_NumberAttribute>, 25, 20, false, p_pchIdFormat),
          Attr(wxT("Logic"), &KR_DS_NewLogicAttribute).Editor(Editor::Bool, wxT("General")),
          KR_DS_EdgeComment(),
          p_cSet,
      })
      .GraphicEditor()
      .Animator(&TransAnimator);
}

const KR_DS_ClassTable& Table() {
  static const KR_DS_ClassTable s_cTable = [] {
    KR_DS_ClassTable l_cTable{{
        Class::Node(wxT("Place")).Animator(&PlaceAnimator),
        Class::Node(wxT("Transition")).Attributes({
            Attr(wxT("FunctionList"), &RateFunctions).Editor(Editor::FunctionList, wxT("Function"))
                .Global().Label(ListLabel, 45, -25, false),
        }),
        TransitionKind(wxT("Immediate Transition"), wxT("IT"), wxT("Shift+I"), wxT("_it%_"),
                       Attr(wxT("FunctionList"), &Weights)
                           .Editor(Editor::FunctionList, wxT("Weight"))
                           .Global().Label(ListLabel, 25, 30, false),
                       &TransitionKindShape<0, 0, 0, true>),
        TransitionKind(wxT("Deterministic Transition"), wxT("DT"), wxT("Shift+D"), wxT("_dt%_"),
                       Attr(wxT("DelayList"), &Delays).Editor(Editor::ColList, wxT("Delay"))
                           .Global().Label(ListLabel, 0, 40, true, wxT("<%>")),
                       &TransitionKindShape<0, 0, 0, false>),
        TransitionKind(wxT("Scheduled Transition"), wxT("ST"), wxT("Shift+S"), wxT("_st%_"),
                       Attr(wxT("PeriodicList"), &Schedules)
                           .Editor(Editor::ColList, wxT("Periodic"))
                           .Global().Label(ListLabel, 0, 40, true, wxT("[%]")),
                       &TransitionKindShape<125, 125, 125, false>),
        Class::Node(wxT("LookupTable"))
            .Abbreviation(wxT("L"))
            .Shortcut(wxT("L"))
            .Shape(&LookupTableShape)
            .Attributes({
                Attr(wxT("Name"), &KR_DS_NewAttribute<KR_DS_NameAttribute>)
                    .Editor(Editor::LookupTableName, wxT("General"), 1).Global()
                    .Label(TextLabel, 0, 20, true),
                Attr(wxT("ID"), &KR_DS_NewIdAttribute).Editor(Editor::ShowOnly, wxT("General"))
                    .Global()
                    .Label(&KR_DS_FormatLabel<KR_GR_NumberAttribute>, 20, 0, false, wxT("_pa%_")),
                Attr(wxT("DefaultValue"), &DefaultValue),
                Attr(wxT("MapList"), &Mapping).Editor(Editor::LookupTable, wxT("General")),
            })
            .GraphicEditor(),
        Class::Edge(wxT("Modifier Edge"))
            .Display(wxT("Modifier Arc"))
            .Abbreviation(wxT("MA"))
            .Shortcut(wxT("M"))
            .Shape(&ModifierShape)
            .Attributes({KR_DS_EdgeComment()})
            .GraphicEditor(),
    }};
    const KR_DS_ClassTable& l_cMetadata = KR_DS_StochasticMetadataClasses();
    l_cTable.m_vClasses.insert(l_cTable.m_vClasses.end(), l_cMetadata.m_vClasses.begin(),
                               l_cMetadata.m_vClasses.end());
    l_cTable.m_fAnimation = &TokenGame;
    return l_cTable;
  }();
  return s_cTable;
}

// Constants and functions of stochastic nets may be real-valued.
void AllowDouble(KR_DS_Graph* p_pcGraph, const wxChar* p_pchClass, const wxChar* p_pchAttribute) {
  KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(p_pchClass);
  auto* l_pcType = l_pcClass ? dynamic_cast<KR_DS_TypeAttribute*>(
                                   l_pcClass->GetPrototype()->GetAttribute(p_pchAttribute))
                             : nullptr;
  if (l_pcType) l_pcType->AddPossibleValue(wxT("double"));
}

wxString NameOf(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcName = p_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

void ShowError(const wxString& p_sMessage) {
  KR_MESSAGEBOX(p_sMessage, wxT("Error"), wxOK | wxICON_ERROR);
}

}  // namespace

KR_DS_Graph* KR_DS_EventSPN::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_ExtPT::CreateGraph(p_pcGraph)) return nullptr;
  AllowDouble(p_pcGraph, KR_DS_META_CONSTANT, wxT("Type"));
  AllowDouble(p_pcGraph, KR_DS_META_FUNCTION, wxT("Return"));
  KR_DS_BuildClasses(p_pcGraph, Table());
  return p_pcGraph;
}

bool KR_DS_EventSPN::CreateInitialElements(KR_DS_Graph* p_pcGraph) {
  KR_DS_SimplePed::CreateInitialElements(p_pcGraph);
  if (!p_pcGraph) return true;
  // The metadata rule keeps these at one: a net read from a file that held them gets none.
  for (const wxChar* l_pchClass : {KR_DS_META_SIMPROPERTIES, KR_DS_META_SIMRESULTS})
    if (KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(l_pchClass))
      l_pcClass->NewElement(1);
  return true;
}

bool KR_DS_EventSPN::MetadataRequirement(KR_DS_Metadata* p_pcMetadata) {
  if (!KR_DS_SimplePed::MetadataRequirement(p_pcMetadata)) return false;
  const wxString& l_sClass = p_pcMetadata->GetClassName();
  if (l_sClass != KR_DS_META_SIMPROPERTIES && l_sClass != KR_DS_META_SIMRESULTS) return true;
  KR_DS_Metadataclass* l_pcClass = p_pcMetadata->GetMetadataclass();
  return !(l_pcClass && !l_pcClass->GetElements()->empty());
}

bool KR_DS_EventSPN::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                     KR_Data* p_pcTrg) {
  KR_LOGDEBUG_(wxString::Format(wxT("EdgeRequirement %p->%p %s"), static_cast<void*>(p_pcSrc),
                                static_cast<void*>(p_pcTrg),
                                p_pcClass ? p_pcClass->GetName() : wxString()));
  // The base refuses anything but two nodes.
  if (!KR_DS_ExtPT::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  auto* l_pcSrc = static_cast<KR_DS_Node*>(p_pcSrc);
  auto* l_pcTrg = static_cast<KR_DS_Node*>(p_pcTrg);
  const wxString l_sSrc = l_pcSrc->GetClassName();
  const wxString l_sTrg = l_pcTrg->GetClassName();
  for (const wxString& l_sEnd : {l_sSrc, l_sTrg})
    if (l_sEnd == wxT("Parameter") || l_sEnd == wxT("Coarse Parameter")) return false;
  if (IsTransitionKind(l_sSrc) && IsTransitionKind(l_sTrg)) return false;

  const bool l_bModifier = p_pcClass->GetName() == wxT("Modifier Edge");
  if (l_bModifier && !l_sSrc.Contains(wxT("Place")) && !l_sTrg.Contains(wxT("Transition"))) {
    ShowError(p_pcClass->GetName() + wxT(" must connect places and transitions"));
    return false;
  }
  for (KR_DS_Edge* l_pcEdge : *l_pcSrc->GetSourceEdges()) {
    if (l_pcEdge->GetTarget() != p_pcTrg) continue;
    if (l_bModifier || l_pcEdge->GetClassName() == wxT("Modifier Edge")) {
      ShowError(wxT("The nodes ") + NameOf(l_pcSrc) + wxT(" and ") + NameOf(l_pcTrg) +
                wxT(" are already connected via a ") + l_pcEdge->GetClassName() + wxT("."));
      return false;
    }
  }
  return true;
}
