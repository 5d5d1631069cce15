/*
 * Adds the stochastic classes to an extended net graph and decides which arcs may be drawn in it.
 * CreateGraph lets the base build its classes first and then applies Table(), which joins the node
 * and edge classes defined here to the shared simulation metadata classes. The table holds
 * pointers to the functions that make shapes, attributes, animators and the token game. An arc
 * goes through EdgeRequirement, StochasticConnection and the extended net's rules, where each
 * level runs its own tests only once the level below has accepted. A refusal comes back as false,
 * in some cases after a message box.
 */
#include "kr_ds/netclasses/KR_DS_EventSPN.h"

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
#include "kr_ds/animators/KR_DS_StAnimation.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_EdgeParts.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_ds/netclasses/KR_DS_TransitionKinds.h"
#include "kr_gr/attributes/KR_GR_ColListAttribute.h"
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"

KR_DS_EventSPN::KR_DS_EventSPN() : KR_DS_EventSPN(KR_DS_SPN_CLASS) {}

KR_DS_EventSPN::KR_DS_EventSPN(const wxString& p_sName) : KR_DS_ExtPT(p_sName) {
  // The base constructor has already stored the extended net's extension and filter, so these
  // assignments replace them and have to stay in the body, which runs after it.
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
// Each pointer fixes the graphic type a label is made with, and that type has to suit the
// attribute it is given to: text for names, column lists for rate functions, weights, delays and
// schedules.
const auto TextLabel = &KR_DS_FormatLabel<KR_GR_TextAttribute>;
const auto ListLabel = &KR_DS_FormatLabel<KR_GR_ColListAttribute>;

// The transition kinds in the order the stochastic token game numbers their transitions.
const wxChar* const g_apchTransitionKinds[] = {wxT("Transition"), wxT("Immediate Transition"),
                                               wxT("Deterministic Transition"),
                                               wxT("Scheduled Transition")};

// Compares whole names, so "Immediate Transition" matches but a longer name that merely contains
// "Transition" does not. A further transition kind has to be entered in the array above, or
// StochasticConnection will not count it when it refuses arcs between two transitions.
bool IsTransitionKind(const wxString& p_sClass) {
  for (const wxChar* l_pchKind : g_apchTransitionKinds)
    if (p_sClass == l_pchKind) return true;
  return false;
}

// A look-up table's rows of x and F(x); none at first.
KR_DS_Attribute* Mapping(const wxString& p_sName, const wxString&) {
  auto* l_pcList = new KR_DS_ColListAttribute(p_sName, 3, 2);
  // Columns are counted from 0: x stands in column 0 and its F(x) in column 1.
  l_pcList->SetColLabel(0, wxT("x"));
  l_pcList->SetColLabel(1, wxT("F( x )"));
  return l_pcList;
}
KR_DS_Attribute* DefaultValue(const wxString& p_sName, const wxString&) {
  // Starts at 0. Table() gives this attribute neither an editor page nor a label, unlike the other
  // attributes of the look-up table.
  return new KR_DS_DoubleAttribute(p_sName, 0);
}

// A grey ellipse half as high as wide; the preferences' default width is doubled.
KR_Graphic* LookupTableShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  int l_nWidth = l_pcPrefs->GetNodeWidth(p_sNetclass, wxT("LookupTable"));
  // Only the exact value 20 is changed: 20 becomes 40, while a preference of 30 stays 30. The
  // height is passed on as the preferences hold it.
  if (l_nWidth == 20) l_nWidth = 40;
  auto* l_pcShape = new KR_GR_ExtendedEllipse(
      static_cast<KR_DS_Node*>(p_pcProto), l_nWidth,
      l_pcPrefs->GetNodeHeight(p_sNetclass, wxT("LookupTable")), true, KR_EXTENDED_TYPE_SOLID, 3,
      wxColour(128, 128, 128));
  // Whether the size is fixed is a preference of the net class too, read under the same key as the
  // width and height.
  l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(p_sNetclass, wxT("LookupTable")));
  return l_pcShape;
}

// Works on "Marking", as the extended net's place animator does, but through the stochastic
// animator class. The transitions below use the same animator class as in the extended net.
KR_DS_Animator* PlaceAnimator() {
  return new KR_DS_StPlaceAnimator(wxT("Marking"), nullptr, nullptr);
}
KR_DS_Animator* TransAnimator() { return new KR_DS_ExtPTTransAnimator(nullptr, nullptr); }

// Stepped one firing at a time, whatever the stepping preference says.
KR_DS_Animation* TokenGame(const wxString& p_sNetclass) {
  // Refresh and duration are looked up under the name of the net class passed in, so a derived net
  // class can have times of its own.
  KR_GPR_Animation* l_pcPrefs = KR_GPR_Animation::Instance();
  return new KR_DS_StAnimation(l_pcPrefs->GetRefresh(p_sNetclass),
                               l_pcPrefs->GetDuration(p_sNetclass), KR_ANIM_STEP_SINGLE);
}

const KR_DS_ClassTable& Table() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid. The lambda is needed because the table is still extended after its initial list,
  // while the finished object is const.
  static const KR_DS_ClassTable s_cTable = [] {
    // "Place" and "Transition" are also in the extended net's table, so their entries here give
    // only what the stochastic net adds: an animator for places and the rate functions for
    // transitions. The three other transition kinds share KR_DS_TransitionKind and differ in name,
    // shortcut, ID label, timing attribute and fill. Their timing attributes are weights for
    // immediate, delays for deterministic and periodic schedules for scheduled transitions.
    KR_DS_ClassTable l_cTable{{
        Class::Node(wxT("Place")).Animator(&PlaceAnimator),
        Class::Node(wxT("Transition")).Attributes({
            Attr(wxT("FunctionList"), &KR_DS_NewRateFunctions)
                .Editor(Editor::FunctionList, wxT("Function")).Global().Label(ListLabel, 45, -25, false),
        }),
        KR_DS_TransitionKind(wxT("Immediate Transition"), wxT("IT"), wxT("Shift+I"),
                             wxT("_it%_"),
                             Attr(wxT("FunctionList"), &KR_DS_NewWeights)
                                 .Editor(Editor::FunctionList, wxT("Weight"))
                                 .Global().Label(ListLabel, 25, 30, false),
                             &KR_DS_FilledTransitionShape<0, 0, 0, true>, &TransAnimator),
        KR_DS_TransitionKind(wxT("Deterministic Transition"), wxT("DT"), wxT("Shift+D"),
                             wxT("_dt%_"),
                             Attr(wxT("DelayList"), &KR_DS_NewDelays)
                                 .Editor(Editor::ColList, wxT("Delay"))
                                 .Global().Label(ListLabel, 0, 40, true, wxT("<%>")),
                             &KR_DS_FilledTransitionShape<0, 0, 0, false>, &TransAnimator),
        KR_DS_TransitionKind(wxT("Scheduled Transition"), wxT("ST"), wxT("Shift+S"),
                             wxT("_st%_"),
                             Attr(wxT("PeriodicList"), &KR_DS_NewSchedules)
                                 .Editor(Editor::ColList, wxT("Periodic"))
                                 .Global().Label(ListLabel, 0, 40, true, wxT("[%]")),
                             &KR_DS_FilledTransitionShape<125, 125, 125, false>,
                             &TransAnimator),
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
            .Shape(&KR_DS_ModifierShape)
            .Attributes({KR_DS_EdgeComment()})
            .GraphicEditor(),
    }};
    // The simulation classes live in a table of their own. Inserting from a const reference copies
    // the entries, so the shared table keeps its contents for its other users.
    const KR_DS_ClassTable& l_cMetadata = KR_DS_StochasticMetadataClasses();
    l_cTable.m_vClasses.insert(l_cTable.m_vClasses.end(), l_cMetadata.m_vClasses.begin(),
                               l_cMetadata.m_vClasses.end());
    // Set by name on the finished table, since the initial list above holds only the classes.
    l_cTable.m_fAnimation = &TokenGame;
    return l_cTable;
  }();
  return s_cTable;
}

wxString NameOf(KR_DS_Node* p_pcNode) {
  // A node without a name attribute gives an empty string, so the messages can be put together for
  // unnamed nodes too.
  KR_DS_Attribute* l_pcName = p_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

void ShowError(const wxString& p_sMessage) {
  KR_MESSAGEBOX(p_sMessage, wxT("Error"), wxOK | wxICON_ERROR);
}

}  // namespace

KR_DS_Graph* KR_DS_EventSPN::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // The base has to succeed first: the entries for "Place" and "Transition" in Table() rely on
  // what the extended net has defined for them. If it fails, nothing is added and the caller gets
  // null.
  if (!KR_DS_ExtPT::CreateGraph(p_pcGraph)) return nullptr;
  KR_DS_AllowRealDeclarations(p_pcGraph);
  KR_DS_BuildClasses(p_pcGraph, Table());
  return p_pcGraph;
}

bool KR_DS_EventSPN::CreateInitialElements(KR_DS_Graph* p_pcGraph) {
  KR_DS_SimplePed::CreateInitialElements(p_pcGraph);
  KR_DS_AddSimulationObjects(p_pcGraph);
  return true;
}

bool KR_DS_EventSPN::MetadataRequirement(KR_DS_Metadata* p_pcMetadata) {
  // The base's test comes first, and if it refuses, the simulation objects are not counted at all.
  return KR_DS_SimplePed::MetadataRequirement(p_pcMetadata) &&
         KR_DS_SimulationObjectAllowed(p_pcMetadata);
}

// Kept apart from EdgeRequirement so that a derived class can use these rules without the one on
// parallel arcs. After it returns true, the caller may cast both ends to nodes.
bool KR_DS_EventSPN::StochasticConnection(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                          KR_Data* p_pcTrg) {
  KR_LOGDEBUG_(wxString::Format(wxT("EdgeRequirement %p->%p %s"), static_cast<void*>(p_pcSrc),
                                static_cast<void*>(p_pcTrg),
                                p_pcClass ? p_pcClass->GetName() : wxString()));
  // The base refuses anything but two nodes.
  if (!KR_DS_ExtPT::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  // These casts hold only because the base has accepted both ends as nodes, so they must stay
  // below that call.
  const wxString l_sSrc = static_cast<KR_DS_Node*>(p_pcSrc)->GetClassName();
  const wxString l_sTrg = static_cast<KR_DS_Node*>(p_pcTrg)->GetClassName();
  // Both ends are tested in one loop, so a parameter is refused as source and as target alike.
  // This refusal shows no message.
  for (const wxString& l_sEnd : {l_sSrc, l_sTrg})
    if (l_sEnd == wxT("Parameter") || l_sEnd == wxT("Coarse Parameter")) return false;
  // Covers mixed pairs as well: "Transition" to "Immediate Transition" is refused just like two
  // nodes of the same kind. No message is shown here either.
  if (IsTransitionKind(l_sSrc) && IsTransitionKind(l_sTrg)) return false;

  if (p_pcClass->GetName() == wxT("Modifier Edge") && !l_sSrc.Contains(wxT("Place")) &&
      !l_sTrg.Contains(wxT("Transition"))) {
    ShowError(p_pcClass->GetName() + wxT(" must connect places and transitions"));
    return false;
  }
  return true;
}

bool KR_DS_EventSPN::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                     KR_Data* p_pcTrg) {
  if (!StochasticConnection(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  auto* l_pcSrc = static_cast<KR_DS_Node*>(p_pcSrc);
  auto* l_pcTrg = static_cast<KR_DS_Node*>(p_pcTrg);
  const bool l_bModifier = p_pcClass->GetName() == wxT("Modifier Edge");
  // Looks through the arcs leaving the source for those that end at the same target. An arc in the
  // opposite direction is not in this list and does not count.
  for (KR_DS_Edge* l_pcEdge : *l_pcSrc->GetSourceEdges()) {
    if (l_pcEdge->GetTarget() != p_pcTrg) continue;
    // The rule works both ways round. With an "Edge" in place a new "Modifier Edge" is refused,
    // and with a "Modifier Edge" in place so is a new arc of any class. Two arcs that are both of
    // other classes pass here, as the base's rules have already judged them.
    if (l_bModifier || l_pcEdge->GetClassName() == wxT("Modifier Edge")) {
      // The message names the class of the arc already there, not of the one being drawn.
      ShowError(wxT("The nodes ") + NameOf(l_pcSrc) + wxT(" and ") + NameOf(l_pcTrg) +
                wxT(" are already connected via a ") + l_pcEdge->GetClassName() + wxT("."));
      return false;
    }
  }
  return true;
}
