/*
 * Extends the net class it derives from with continuous places and transitions, immediate,
 * deterministic and scheduled transitions, and real-valued arc weights. CreateGraph lets the base
 * build its classes, applies a shared table to them, sorts the node classes and finally admits
 * real declarations; the later steps depend on the earlier ones. The edge rules start from the
 * base's answer and only narrow it, going by class names and by words within those names.
 * Simulation objects are added and checked through helpers in the same way, after the base has had
 * its turn.
 */
#include "kr_ds/netclasses/KR_DS_HybridPN.h"

#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/animators/KR_DS_HybridAnimation.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_EdgeParts.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_ds/netclasses/KR_DS_TransitionKinds.h"
#include "kr_gr/attributes/KR_GR_ColListAttribute.h"
#include "kr_gr/attributes/KR_GR_MarkAttribute.h"
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"

KR_DS_HybridPN::KR_DS_HybridPN() : KR_DS_HybridPN(KR_DS_HYBRIDPN_CLASS) {}

KR_DS_HybridPN::KR_DS_HybridPN(const wxString& p_sName) : KR_DS_ExtPT(p_sName) {
  // The base constructor has already run, so these values replace any it has set. The filter lists
  // two patterns, so files ending in "krhybrid" match as well as "hpn".
  m_sExtension = wxT("hpn");
  m_sFilter = wxT("*.hpn;*.krhybrid");
  // The sizes the shapes read are kept under the node classes' own names.
  for (const wxString& l_sClass : {KR_DS_CONTINUOUS_PLACE, KR_DS_CONTINUOUS_TRANS,
                                   KR_DS_IMMEDIATE_TRANS, KR_DS_DETERMINISTIC_TRANS,
                                   KR_DS_SCHEDULED_TRANS})
    KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), l_sClass);
}

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
using Editor = KR_DS_EditorKind;
const auto TextLabel = &KR_DS_FormatLabel<KR_GR_TextAttribute>;
const auto ListLabel = &KR_DS_FormatLabel<KR_GR_ColListAttribute>;
// The multiplicity type that gives an edge a real-valued weight.
const auto RealWeight = &KR_DS_NewAttribute<KR_DS_DoubleMarkingDependentMultiplicity>;

KR_DS_Attribute* Unfixed(const wxString& p_sName, const wxString&) {
  return new KR_DS_BoolAttribute(p_sName, false);
}
// A real-valued marking, used by the continuous place; the row of the discrete place leaves its
// marking alone.
KR_DS_Attribute* NoMarking(const wxString& p_sName, const wxString&) {
  return new KR_DS_DoubleMarkingAttribute(p_sName, 0.0);
}

// The weight of the class becomes a real-valued expression, last among its attributes.
Class RealWeighted(const wxString& p_sName) {
  // The old multiplicity is removed and a new one made, because the attribute's type changes and
  // not just its value. The new weight starts as "1". Reset and modifier edges do not pass through
  // here.
  return Class::Edge(p_sName.wx_str()).Removes({wxT("Multiplicity")})
      .Attributes({KR_DS_EdgeMultiplicity(RealWeight, wxT("1"))});
}

// Ignores the net class name and passes the same four starting values for each graph.
KR_DS_Animation* NoTokenGame(const wxString&) { return new KR_DS_HybridAnimation(1, 2, 50, 1.0); }

// Made on first use, then shared by all graphs of this net class. A row states just what it sets:
// that of the discrete place gives a display name and nothing else, while that of the continuous
// place brings its shape and all its attributes.
const KR_DS_ClassTable& Table() {
  // Filled inside a lambda because the table still has to be extended after its list is written,
  // and is constant once it has been returned.
  static const KR_DS_ClassTable s_cTable = [] {
    KR_DS_ClassTable l_cTable{{
        Class::Node(KR_DS_DISCRETE_PLACE.wx_str()).Display(wxT("Discrete Place")),
        Class::Node(KR_DS_CONTINUOUS_PLACE.wx_str())
            .SharesCounterOf(KR_DS_DISCRETE_PLACE.wx_str())
            .Display(wxT("Continuous Place")).Shortcut(wxT("Shift+P"))
            .Shape(&KR_DS_ContinuousPlaceShape<false>)
            .Attributes({
                Attr(wxT("Fixed"), &Unfixed).Editor(Editor::Bool, wxT("General"), 1),
                Attr(wxT("Name"), &KR_DS_NewAttribute<KR_DS_NameAttribute>)
                    .Editor(Editor::Text, wxT("General")).Global().Label(TextLabel, 0, 20, true),
                Attr(wxT("ID"), &KR_DS_NewIdAttribute).Editor(Editor::ShowOnly, wxT("General"))
                    .Global()
                    .Label(&KR_DS_FormatLabel<KR_GR_NumberAttribute>, 20, 0, false, wxT("_pa%_")),
                Attr(wxT("Marking"), &NoMarking).Editor(Editor::Text, wxT("General"))
                    .Label(&KR_DS_SizedLabel<KR_GR_MarkNumberAttribute>, 0, 0, true),
                Attr(wxT("Logic"), &KR_DS_NewLogicAttribute).Editor(Editor::Bool, wxT("General")),
                Attr(wxT("Comment"), &KR_DS_NewAttribute<KR_DS_TextAttribute>)
                    .Editor(Editor::Multiline, wxT("General")).Global()
                    .Label(TextLabel, 0, 40, true),
            })
            .GraphicEditor(),
        Class::Node(KR_DS_STOCHASTIC_TRANS.wx_str()).Display(wxT("Stochastic Transition"))
            .Attributes({
                Attr(wxT("FunctionList"), &KR_DS_NewRateFunctions)
                    .Editor(Editor::FunctionList, wxT("Function")).Global()
                    .Label(ListLabel, 45, -25, false),
            }),
        KR_DS_TransitionKind(KR_DS_CONTINUOUS_TRANS.wx_str(), nullptr, wxT("Shift+T"),
                             wxT("_it%_"),
                             Attr(wxT("FunctionList"), &KR_DS_NewRateFunctions)
                                 .Editor(Editor::FunctionList, wxT("Functions")).Global()
                                 .Label(ListLabel, 25, 30, false),
                             &KR_DS_ContinuousTransitionShape<false>, nullptr)
            .Display(wxT("Continuous Transition")),
        KR_DS_TransitionKind(KR_DS_IMMEDIATE_TRANS.wx_str(), nullptr, wxT("Shift+I"),
                             wxT("_it%_"),
                             Attr(wxT("FunctionList"), &KR_DS_NewWeights)
                                 .Editor(Editor::FunctionList, wxT("Weight")).Global()
                                 .Label(ListLabel, 25, 30, false),
                             &KR_DS_FilledTransitionShape<0, 0, 0, true>, nullptr),
        KR_DS_TransitionKind(KR_DS_DETERMINISTIC_TRANS.wx_str(), nullptr, wxT("Shift+D"),
                             wxT("_dt%_"),
                             Attr(wxT("DelayList"), &KR_DS_NewDelays)
                                 .Editor(Editor::ColList, wxT("Delay")).Global()
                                 .Label(ListLabel, 0, 40, true, wxT("<%>")),
                             &KR_DS_FilledTransitionShape<0, 0, 0, false>, nullptr),
        KR_DS_TransitionKind(KR_DS_SCHEDULED_TRANS.wx_str(), nullptr, wxT("Shift+S"),
                             wxT("_st%_"),
                             Attr(wxT("PeriodicList"), &KR_DS_NewSchedules)
                                 .Editor(Editor::ColList, wxT("Periodic")).Global()
                                 .Label(ListLabel, 0, 40, true, wxT("[%]")),
                             &KR_DS_FilledTransitionShape<125, 125, 125, false>, nullptr),
        Class::Node(KR_DS_COARSE_PLACE.wx_str()).Shortcut(wxT("Alt+P")),
        Class::Node(KR_DS_COARSE_TRANSITION.wx_str()).Shortcut(wxT("Alt+T")),
        RealWeighted(KR_DS_EDGE),
        RealWeighted(KR_DS_INHIBITOR_EDGE),
        RealWeighted(KR_DS_READ_EDGE),
        RealWeighted(KR_DS_EQUAL_EDGE),
        Class::Edge(KR_DS_MODIFIER_EDGE.wx_str()).Shortcut(wxT("M")).Shape(&KR_DS_ModifierShape)
            .GraphicEditor().Attributes({KR_DS_EdgeComment()}),
    }};
    // The metadata classes are copied to the end, behind the node and edge classes; the table they
    // come from stays unchanged.
    const KR_DS_ClassTable& l_cMetadata = KR_DS_HybridMetadataClasses();
    l_cTable.m_vClasses.insert(l_cTable.m_vClasses.end(), l_cMetadata.m_vClasses.begin(),
                               l_cMetadata.m_vClasses.end());
    l_cTable.m_fAnimation = &NoTokenGame;
    return l_cTable;
  }();
  return s_cTable;
}

// The discrete transitions first, then the other kinds, the coarse classes last.
void OrderNodeclasses(KR_DS_Graph* p_pcGraph) {
  // Taking a class out and adding it again moves it to the end, so after the loop the listed
  // classes stand last, in this order, and the others keep their places in front. For example
  // discrete place, stochastic, coarse place, continuous place becomes discrete place, continuous
  // place, stochastic, coarse place. A class the graph does not have is skipped.
  for (const wxString& l_sClass :
       {KR_DS_STOCHASTIC_TRANS, KR_DS_CONTINUOUS_TRANS, KR_DS_IMMEDIATE_TRANS,
        KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS, KR_DS_COARSE_PLACE,
        KR_DS_COARSE_TRANSITION})
    if (KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(l_sClass))
      p_pcGraph->AddNodeclass(p_pcGraph->RemoveNodeclass(l_pcClass));
}

// Covers both the plain and the coarse parameter, so folding parameters into a subnet does not get
// round the edge rule below.
bool IsParameter(const wxString& p_sClass) {
  return p_sClass == KR_DS_PARAM || p_sClass == KR_DS_COARSE_PARAMETER;
}

}  // namespace

KR_DS_Graph* KR_DS_HybridPN::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // Has to come first: the table changes classes that the base creates, such as the edges whose
  // multiplicity it replaces.
  if (!KR_DS_ExtPT::CreateGraph(p_pcGraph)) return nullptr;
  KR_DS_BuildClasses(p_pcGraph, Table());
  // Must follow the table. Before it, the new transition classes would not be found and would be
  // silently left out of the sorting.
  OrderNodeclasses(p_pcGraph);
  KR_DS_AllowRealDeclarations(p_pcGraph);
  return p_pcGraph;
}

// The base's elements are created before the simulation objects.
bool KR_DS_HybridPN::CreateInitialElements(KR_DS_Graph* p_pcGraph) {
  KR_DS_ExtPT::CreateInitialElements(p_pcGraph);
  KR_DS_AddSimulationObjects(p_pcGraph);
  return true;
}

// The simulation rule is asked only once the base has allowed the object.
bool KR_DS_HybridPN::MetadataRequirement(KR_DS_Metadata* p_pcMetadata) {
  return KR_DS_ExtPT::MetadataRequirement(p_pcMetadata) &&
         KR_DS_SimulationObjectAllowed(p_pcMetadata);
}

bool KR_DS_HybridPN::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                     KR_Data* p_pcTrg) {
  // Logged ahead of the checks, so refused connections show up too. A null class is logged as an
  // empty name.
  KR_LOGDEBUG_(wxString::Format(wxT("EdgeRequirement %p->%p %s"), static_cast<void*>(p_pcSrc),
                                static_cast<void*>(p_pcTrg),
                                p_pcClass ? p_pcClass->GetName() : wxString()));
  // What the base refuses stays refused; the tests below can only take away more.
  if (!KR_DS_ExtPT::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  const wxString l_sClass = p_pcClass->GetName();
  const wxString l_sSrc = p_pcSrc->GetClassName();
  const wxString l_sTrg = p_pcTrg->GetClassName();
  // Parameters take no edges of any class, whether as source or as target.
  if (IsParameter(l_sSrc) || IsParameter(l_sTrg)) return false;
  // Refuses transition to transition and place to place for every edge class. The test looks for
  // the word within the name, so a new node class falls under it through its name alone.
  for (const wxChar* l_pchKind : {wxT("Transition"), wxT("Place")})
    if (l_sSrc.Contains(l_pchKind) && l_sTrg.Contains(l_pchKind)) return false;
  // A plain arc would move discrete tokens at a continuous rate.
  auto IsDiscretePlaceOrContinuousTransition = [](const wxString& p_sEnd) {
    return p_sEnd == KR_DS_DISCRETE_PLACE || p_sEnd == KR_DS_CONTINUOUS_TRANS;
  };
  // Asking the same question of both ends covers discrete place to continuous transition and the
  // way back in one test. A discrete place joined to a stochastic transition passes, since just
  // one end is in the pair. Other edge classes are not affected.
  if (l_sClass == KR_DS_EDGE && IsDiscretePlaceOrContinuousTransition(l_sSrc) &&
      IsDiscretePlaceOrContinuousTransition(l_sTrg))
    return false;
  // Equal edges are judged by their source and reset edges by their target; the opposite end is
  // not looked at.
  if (l_sClass == KR_DS_EQUAL_EDGE && l_sSrc.Contains(wxT("Continuous"))) return false;
  if (l_sClass == KR_DS_RESET_EDGE && l_sTrg.Contains(wxT("Continuous"))) return false;
  // A modifier edge may not start at a transition. As place to place is already refused, between
  // these two kinds it can only run from a place to a transition.
  return !(l_sClass == KR_DS_MODIFIER_EDGE && l_sSrc.Contains(wxT("Transition")));
}
