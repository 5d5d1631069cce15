/*
 * Turns a net into the krsa::Model that the steering server runs. BuildPlain collects nodes, arcs
 * and constants from the graph, while BuildColoured takes positions, names and arcs from an
 * unfolded net and the parameters from the graph. Both pass the model to Finish, which checks that
 * its lists fit together and adds the views and the simulation interval. The lists are tied by
 * position, so names, types, markings and functions must be appended in the same order. A build
 * that fails returns null and leaves the reason in m_sProblem.
 */
#include "kr_gui/dialogs/steering/KR_GUI_SteeringModelBuilder.h"

#include <krsa/ds/ColoredModel.h>
#include <krsa/ds/Model.h>
#include <krsa/ds/modelviews/ModelView.h>
#include <krsa/helper/ResultMatrixInfo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"
#include "kr_ds/simulation/KR_DS_StNetLoader.h"

namespace {

// Joins a node class of the net with the server's type for it and with the attribute that holds
// its rates. BuildPlain passes the position in the table to LoadTransitionFunctions, which looks
// up the attribute by it.
struct TransitionClass {
  const wxChar* name;
  krsa::TransType type;
  const wxChar* rates;
};
// The order in which transitions take their positions.
const TransitionClass g_aTransitionClasses[] = {
    {wxT("Transition"), krsa::TRANS_STOCHASTIC, wxT("FunctionList")},
    {wxT("Transition, Continuous"), krsa::TRANS_CONTINUOUS, wxT("FunctionList")},
    // An immediate transition keeps its weights in its function list.
    {wxT("Immediate Transition"), krsa::TRANS_IMMEDIATE, wxT("FunctionList")},
    {wxT("Deterministic Transition"), krsa::TRANS_DETERMINISTIC, wxT("DelayList")},
    {wxT("Scheduled Transition"), krsa::TRANS_SCHEDULED, wxT("PeriodicList")}};

struct EdgeClass {
  const wxChar* name;
  krsa::ConnectionType type;
};
// BuildPlain and LoadConnection address this table by position, GetConnectionType by name.
const EdgeClass g_aEdgeClasses[] = {{wxT("Edge"), krsa::CONNECTION_STANDARD},
                                    {wxT("Inhibitor Edge"), krsa::CONNECTION_INHIBITOR},
                                    {wxT("Read Edge"), krsa::CONNECTION_READ},
                                    {wxT("Equal Edge"), krsa::CONNECTION_EQUAL},
                                    {wxT("Reset Edge"), krsa::CONNECTION_RESET},
                                    {wxT("Modifier Edge"), krsa::CONNECTION_MODIFIER}};

// The text read as a real number, or false.
bool ReadNumber(const wxString& p_sText, double& p_rdValue) {
  // Trim changes the string in place, so it works on a copy. ToCDouble expects a point as decimal
  // sign whatever the locale, and the whole text must be a number: " 1.5 " is read, "2*k" is not.
  wxString l_sText = p_sText;
  l_sText.Trim(true).Trim(false);
  return !l_sText.IsEmpty() && l_sText.ToCDouble(&p_rdValue);
}

}  // namespace

// The server's net types: 1 stochastic, 2 continuous, 3 hybrid, taken from the kind of
// simulation the class runs; 0 for a class that runs none of them.
unsigned KR_GUI_SteeringModelBuilder::GetNetType(const wxString& p_sNetclass) {
  switch (KR_DS_NetclassFlags::ForName(p_sNetclass).m_nSimulations) {
    case KR_DS_SIMULATION_STOCHASTIC: return 1;
    case KR_DS_SIMULATION_CONTINUOUS: return 2;
    case KR_DS_SIMULATION_HYBRID: return 3;
    default: return 0;
  }
}

// A coloured net class that runs none of the three simulations also gives false.
bool KR_GUI_SteeringModelBuilder::IsColoured(const wxString& p_sNetclass) {
  return GetNetType(p_sNetclass) != 0 && KR_DS_NetclassFlags::ForName(p_sNetclass).m_bColored;
}

// An arc class that is not in the table is logged and gives CONNECTION_UNKNOWN; it does not end
// the build by itself.
int KR_GUI_SteeringModelBuilder::GetConnectionType(const wxString& p_sArcClass) {
  for (const EdgeClass& l_rClass : g_aEdgeClasses)
    if (p_sArcClass == l_rClass.name) return l_rClass.type;
  KR_LOGERROR_(KR_AT(wxT("Unknown connection type,") + p_sArcClass));
  return krsa::CONNECTION_UNKNOWN;
}

// Returns false so that the bool loaders can end with "return Fail(...)". Methods that return a
// pointer call it and then return null themselves.
bool KR_GUI_SteeringModelBuilder::Fail(const wxString& p_sProblem) {
  m_sProblem = p_sProblem;
  SetLastError(p_sProblem);
  return false;
}

// Names and functions are gathered first, because the model's constructor needs the numbers of
// transitions and places. The caller owns the returned model.
krsa::Model* KR_GUI_SteeringModelBuilder::BuildPlain(const wxString& p_sName) {
  m_sProblem.Clear();
  ResetError();
  if (!m_pcGraph) {
    Fail(wxT("There is no net to send."));
    return nullptr;
  }
  std::vector<wxString> l_asPlaces, l_asTransitions, l_asFunctions, l_asParameters;
  std::vector<double> l_adMarking, l_adParameters;
  std::vector<krsa::PlaceType> l_aPlaceTypes;
  std::vector<krsa::TransType> l_aTransTypes;
  // Continuous places come before discrete ones, as BuildColoured also arranges them. With two
  // continuous and three discrete places, positions 0 and 1 are continuous and 2 to 4 discrete, in
  // the names, the types and the marking alike.
  for (const auto& l_rPlaces : {std::make_pair(wxT("Place, Continuous"), krsa::PLACE_CONTINUOUS),
                                std::make_pair(wxT("Place"), krsa::PLACE_DISCRETE)}) {
    const unsigned long long l_nCount = LoadNodeNames(l_rPlaces.first, l_asPlaces);
    l_aPlaceTypes.insert(l_aPlaceTypes.end(), l_nCount, l_rPlaces.second);
    if (!LoadInitialMarking(l_rPlaces.first, l_adMarking)) return nullptr;
  }
  unsigned l_nIndex = 0;
  // l_nIndex counts along with the loop, so that LoadTransitionFunctions finds the entry of the
  // same class. Names, types and functions grow by the same number of transitions in each round,
  // which keeps them parallel.
  for (const TransitionClass& l_rClass : g_aTransitionClasses) {
    const unsigned long long l_nCount = LoadNodeNames(l_rClass.name, l_asTransitions);
    l_aTransTypes.insert(l_aTransTypes.end(), l_nCount, l_rClass.type);
    if (!LoadTransitionFunctions(l_rClass.name, l_nIndex++, l_asFunctions)) return nullptr;
  }
  // From here on the model is held by the pointer, so an early return frees it.
  std::unique_ptr<krsa::Model> l_pcModel(new krsa::Model(nullptr, p_sName, l_asTransitions.size(), l_asPlaces.size()));
  // The constants must be loaded before the arcs: GetEdgeWeight looks up arc weights such as "k"
  // in m_mConstants.
  LoadConstants(l_asParameters, l_adParameters);
  // LoadConnection names the ends of an arc by text instead of position, so the node names are in
  // the model before the arcs are added.
  l_pcModel->SetPlaceNames(l_asPlaces);
  l_pcModel->SetTransitionNames(l_asTransitions);
  l_nIndex = 0;
  for (const EdgeClass& l_rClass : g_aEdgeClasses)
    if (!LoadConnection(l_rClass.name, l_nIndex++, l_pcModel.get())) return nullptr;
  l_pcModel->SetPlaceTypes(l_aPlaceTypes);
  l_pcModel->SetInitialMarking(l_adMarking);
  l_pcModel->SetTransitionTypes(l_aTransTypes);
  l_pcModel->SetTransitionFunctions(l_asFunctions);
  l_pcModel->SetParameterNames(l_asParameters);
  l_pcModel->SetInitialParameterValues(l_adParameters);
  // Finish takes over the model, and frees it if a check fails.
  return Finish(l_pcModel.release());
}

// Here the positions come from the unfolded net, whose arcs already name their ends by position.
// Marking and functions must have one entry for each unfolded place and transition, otherwise the
// build stops before a model is made.
krsa::Model* KR_GUI_SteeringModelBuilder::BuildColoured(const wxString& p_sName, const KR_DS_UnfoldedNet& p_rcNet) {
  m_sProblem.Clear();
  ResetError();
  m_mConstants.clear();
  if (!m_pcGraph) {
    Fail(wxT("There is no net to send."));
    return nullptr;
  }
  const KR_DS_UnfoldedNet& l_rc = p_rcNet;
  const std::vector<wxString>& l_asPlaces = l_rc.m_msPlaceNames;
  const std::vector<wxString>& l_asTransitions = l_rc.m_msTransitionNames;
  const std::vector<double>* l_padMarking = p_rcNet.GetCurHybPNMarking();
  const std::vector<wxString>* l_pasFunctions = p_rcNet.GetCurRateFunction();
  if (!l_padMarking || l_padMarking->size() != l_asPlaces.size()) {
    Fail(wxT("The unfolded net has no marking for every place."));
    return nullptr;
  }
  if (!l_pasFunctions || l_pasFunctions->size() != l_asTransitions.size()) {
    Fail(wxT("The unfolded net has no rate function for every transition."));
    return nullptr;
  }
  const std::vector<wxString>& l_asColPlaces = l_rc.m_msColoredPlaceNames;
  const std::vector<wxString>& l_asColTransitions = l_rc.m_msColoredTransNames;
  auto* l_pcModel = new krsa::ColoredModel(nullptr, p_sName, l_asTransitions.size(), l_asPlaces.size(),
                                           l_asColPlaces.size(), l_asColTransitions.size());
  // l_pcOwner frees the model on an early return, while l_pcModel keeps the derived type that the
  // calls for coloured places and transitions need.
  std::unique_ptr<krsa::Model> l_pcOwner(l_pcModel);
  l_pcModel->SetPlaceNames(l_asPlaces);
  l_pcModel->SetInitialMarking(*l_padMarking);
  // The continuous places take the first positions. With three continuous markings and five places
  // the types are three continuous, then two discrete. The minimum keeps the fill inside the list
  // if there are more markings than places.
  const size_t l_nContinuous = std::min(l_rc.m_vvdContMarkings.size(), l_asPlaces.size());
  std::vector<krsa::PlaceType> l_aPlaceTypes(l_asPlaces.size(), krsa::PLACE_DISCRETE);
  std::fill(l_aPlaceTypes.begin(), l_aPlaceTypes.begin() + long(l_nContinuous), krsa::PLACE_CONTINUOUS);
  l_pcModel->SetPlaceTypes(l_aPlaceTypes);
  l_pcModel->SetTransitionNames(l_asTransitions);
  l_pcModel->SetTransitionFunctions(*l_pasFunctions);
  // The first pass adds the input arcs as connections with a type, the second the output arcs,
  // which carry just a weight.
  for (int l_nPass = 0; l_nPass < 2; ++l_nPass) {
    for (const KR_CPN_ContinuousArc& l_rArc : l_nPass == 0 ? l_rc.m_vInputArcs : l_rc.m_vOutputArcs) {
      // The positions are tested while they are still signed, before the casts below. One arc
      // outside the net ends the whole build, as the model would otherwise lack a connection.
      if (l_rArc.m_nTransPos < 0 || size_t(l_rArc.m_nTransPos) >= l_asTransitions.size() || l_rArc.m_nPlacePos < 0 ||
          size_t(l_rArc.m_nPlacePos) >= l_asPlaces.size()) {
        Fail(wxString::Format(wxT("An unfolded arc joins positions %ld and %ld, which the unfolded net does not have."),
                              l_rArc.m_nTransPos, l_rArc.m_nPlacePos));
        return nullptr;
      }
      double l_dWeight = 0;
      // The weight is set back to 0 because ToCDouble can store the leading number of a text it
      // rejects, such as the 2 of "2*k".
      if (!ReadNumber(l_rArc.Weight(), l_dWeight)) l_dWeight = 0;
      if (l_nPass == 0)
        l_pcModel->SetTransitionPreConnection(
            (unsigned long long)l_rArc.m_nTransPos, (unsigned long long)l_rArc.m_nPlacePos,
            krsa::ConnectionType(GetConnectionType(l_rArc.m_sArcType)), l_dWeight);
      else
        l_pcModel->SetTransitionPostConnection((unsigned long long)l_rArc.m_nTransPos,
                                               (unsigned long long)l_rArc.m_nPlacePos, l_dWeight);
    }
  }
  // A transition keeps the type continuous if its class name is not in the table or the list of
  // class names is too short. An entry "Immediate Transition" at position 4 makes transition 4
  // immediate.
  std::vector<krsa::TransType> l_aTransTypes(l_asTransitions.size(), krsa::TRANS_CONTINUOUS);
  for (size_t l_n = 0; l_n < l_aTransTypes.size() && l_n < l_rc.m_msTransNodeTypes.size(); ++l_n)
    for (const TransitionClass& l_rClass : g_aTransitionClasses)
      if (l_rc.m_msTransNodeTypes[l_n] == l_rClass.name) l_aTransTypes[l_n] = l_rClass.type;
  l_pcModel->SetTransitionTypes(l_aTransTypes);
  std::vector<wxString> l_asParameters;
  std::vector<double> l_adParameters;
  // The parameters are nodes of the graph, not of the unfolded net.
  if (!LoadParameters(l_asParameters, l_adParameters)) return nullptr;
  l_pcModel->SetParameterNames(l_asParameters);
  l_pcModel->SetInitialParameterValues(l_adParameters);
  l_pcModel->SetColoredPlaceCount(l_asColPlaces.size());
  l_pcModel->SetColoredPlaceNames(l_asColPlaces);
  // The intervals are keyed by the position of the coloured place, and tie it to positions among
  // the unfolded places. A place without an entry gets the range 0 to 0.
  for (size_t l_n = 0; l_n < l_asColPlaces.size(); ++l_n) {
    auto l_it = l_rc.m_mnColPlaceIntervals.find(long(l_n));
    if (l_it == l_rc.m_mnColPlaceIntervals.end())
      l_pcModel->SetColorPlaceRange(l_n, 0, 0);
    else
      l_pcModel->SetColorPlaceRange(l_n, (unsigned long long)l_it->second.m_nLow, (unsigned long long)l_it->second.m_nHigh);
  }
  l_pcModel->SetColoredTransitionCount(l_asColTransitions.size());
  l_pcModel->SetColoredTransitionNames(l_asColTransitions);
  // The transitions get their ranges in the same way, from their own map of intervals.
  for (size_t l_n = 0; l_n < l_asColTransitions.size(); ++l_n) {
    auto l_it = l_rc.m_mnColTransIntervals.find(long(l_n));
    if (l_it == l_rc.m_mnColTransIntervals.end())
      l_pcModel->SetColorTransitionRange(l_n, 0, 0);
    else
      l_pcModel->SetColorTransitionRange(l_n, (unsigned long long)l_it->second.m_nLow,
                                         (unsigned long long)l_it->second.m_nHigh);
  }
  return Finish(l_pcOwner.release());
}

// Takes ownership of a model that must not be null, and gives it back once everything is added. A
// failed check or loader frees it and returns null.
krsa::Model* KR_GUI_SteeringModelBuilder::Finish(krsa::Model* p_pcModel) {
  std::unique_ptr<krsa::Model> l_pcModel(p_pcModel);
  // The numbers of names are the measure: places are compared by type and marking, transitions by
  // type and function, and parameter names against parameter values.
  const size_t l_nPlaces = l_pcModel->GetPlaceNames()->size();
  const size_t l_nTransitions = l_pcModel->GetTransitionNames()->size();
  // A model whose lists are out of step would run another net on the server.
  if (l_pcModel->GetPlaceType().size() != l_nPlaces || l_pcModel->GetInitialMarking().size() != l_nPlaces ||
      l_pcModel->GetTransitionTypes().size() != l_nTransitions ||
      l_pcModel->GetAttributeValueVectorString(wxT("TRANSITION_FUNCTIONS"))->size() != l_nTransitions ||
      l_pcModel->GetParameterNames()->size() != l_pcModel->GetCurrentParameterValues().size()) {
    Fail(wxT("The model's lists do not fit together; it is not sent."));
    return nullptr;
  }
  l_pcModel->SetNetType(GetNetType(m_pcGraph->GetNetclass() ? m_pcGraph->GetNetclass()->GetName() : wxString()));
  if (!LoadModelViews(l_pcModel.get())) return nullptr;
  if (!LoadSimulationProperties(l_pcModel.get())) return nullptr;
  return l_pcModel.release();
}

// Appends to the list and returns how many names it added, so that BuildPlain can add the same
// number of types. A net class without this node class adds none.
unsigned long long KR_GUI_SteeringModelBuilder::LoadNodeNames(const wxString& p_sClass, std::vector<wxString>& p_asNames) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  if (!l_pcClass) return 0;
  unsigned long long l_nCount = 0;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    p_asNames.push_back(kr_formula::NameOf(l_pcNode));
    ++l_nCount;
  }
  return l_nCount;
}

// Goes through the same elements in the same order as LoadNodeNames, so that marking n belongs to
// place n. A missing node class is no failure, but a place without a marking is, since skipping it
// would shift the markings behind it.
bool KR_GUI_SteeringModelBuilder::LoadInitialMarking(const wxString& p_sClass, std::vector<double>& p_adMarking) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  if (!l_pcClass) return true;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    KR_DS_Attribute* l_pcAttribute = l_pcNode->GetAttribute(wxT("Marking"));
    if (auto* l_pcReal = dynamic_cast<KR_DS_DoubleMarkingAttribute*>(l_pcAttribute))
      p_adMarking.push_back(l_pcReal->GetValue(true));
    else if (auto* l_pcWhole = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcAttribute))
      p_adMarking.push_back(double(l_pcWhole->GetValue(true)));
    else
      return Fail(wxT("The place ") + kr_formula::NameOf(l_pcNode) + wxT(" has no marking; the model is not sent."));
  }
  return true;
}

// The index must be that of p_sClass in the table, because the name of the rate attribute is taken
// from there.
bool KR_GUI_SteeringModelBuilder::LoadTransitionFunctions(const wxString& p_sClass, unsigned p_nClassIndex,
                                                          std::vector<wxString>& p_asFunctions) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  if (!l_pcClass) return true;
  const wxString l_sList = g_aTransitionClasses[p_nClassIndex].rates;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(l_sList));
    if (!l_pcRates)
      return Fail(wxT("The transition ") + kr_formula::NameOf(l_pcNode) + wxT(" has no ") + l_sList +
                  wxT("; the model is not sent."));
    // A scheduled transition needs three values, which are joined into one function text: cells 1,
    // 2 and 3 holding 0, 10 and 100 give FixedTimedFiring_Periodic(0,10,100). The other classes
    // use cell 1 as it stands.
    if (l_sList == wxT("PeriodicList"))
      p_asFunctions.push_back(wxT("FixedTimedFiring_Periodic(") + l_pcRates->GetActiveCellValue(1) + wxT(",") +
                              l_pcRates->GetActiveCellValue(2) + wxT(",") + l_pcRates->GetActiveCellValue(3) +
                              wxT(")"));
    else
      p_asFunctions.push_back(l_pcRates->GetActiveCellValue(1));
  }
  return true;
}

void KR_GUI_SteeringModelBuilder::LoadConstants(std::vector<wxString>& p_asNames, std::vector<double>& p_adValues) {
  // Every build starts from this net's constants only; an unknown constant is left out with a
  // warning, so that names and values stay parallel.
  m_mConstants.clear();
  // The two lists go on to the model as its parameters, while the map filled below serves
  // GetEdgeWeight: with a constant k of 3, an arc with the multiplicity "k" weighs 3.
  KR_DS_StNetLoader::ConstantValues(m_pcGraph, &p_asNames, &p_adValues);
  for (size_t l_n = 0; l_n < p_asNames.size() && l_n < p_adValues.size(); ++l_n)
    m_mConstants[p_asNames[l_n]] = p_adValues[l_n];
}

// Used for coloured nets in place of LoadConstants. A net without a parameter class simply has
// none, but a parameter without a value list ends the build.
bool KR_GUI_SteeringModelBuilder::LoadParameters(std::vector<wxString>& p_asNames, std::vector<double>& p_adValues) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(wxT("Parameter"));
  if (!l_pcClass) return true;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("ParameterList")));
    if (!l_pcList)
      return Fail(wxT("The parameter ") + kr_formula::NameOf(l_pcNode) + wxT(" has no value; the model is not sent."));
    double l_dValue = 0;
    ReadNumber(l_pcList->GetActiveCellValue(1), l_dValue);
    p_asNames.push_back(kr_formula::NameOf(l_pcNode));
    p_adValues.push_back(l_dValue);
  }
  return true;
}

// Adds the arcs of one class to the model. The index must be that of p_sClass in the table, since
// it decides the connection type.
bool KR_GUI_SteeringModelBuilder::LoadConnection(const wxString& p_sClass, unsigned p_nClassIndex,
                                                 krsa::Model* p_pcModel) {
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sClass);
  if (!l_pcClass) return true;
  const krsa::ConnectionType l_eType = g_aEdgeClasses[p_nClassIndex].type;
  for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
    // The ends are cast because an arc's end need not be a node; an arc without a node at both
    // ends stops the build.
    auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget());
    if (!l_pcSource || !l_pcTarget) return Fail(wxT("An arc of the net has no node at one end; the model is not sent."));
    const wxString l_sSource = kr_formula::NameOf(l_pcSource);
    const wxString l_sTarget = kr_formula::NameOf(l_pcTarget);
    const double l_dWeight = GetEdgeWeight(l_pcEdge);
    // The direction decides the call. An arc from transition t to place p is a post connection (t,
    // p) and carries no type. An inhibitor arc from p to t is a pre connection, and as the model
    // wants the transition first, target and source change places: (t, p, inhibitor, weight).
    if (KR_DS_Nodeclass::KindOf(l_pcSource) == KR_DS_NodeKind::Transition)
      p_pcModel->SetTransitionPostConnection(l_sSource, l_sTarget, l_dWeight);
    else
      p_pcModel->SetTransitionPreConnection(l_sTarget, l_sSource, l_eType, l_dWeight);
  }
  return true;
}

// Tries the text as a number, then as the name of a constant. "3" gives 3 and "k" the value of k,
// while "2*k" gives 0 with a warning. An arc without a multiplicity weighs 0. The names are found
// just after LoadConstants has run.
double KR_GUI_SteeringModelBuilder::GetEdgeWeight(KR_DS_Edge* p_pcEdge) {
  KR_DS_Attribute* l_pcMultiplicity = p_pcEdge->GetAttribute(wxT("Multiplicity"));
  if (!l_pcMultiplicity) return 0;
  const wxString l_sText = l_pcMultiplicity->GetValueString();
  double l_dWeight = 0;
  if (ReadNumber(l_sText, l_dWeight)) return l_dWeight;
  auto l_it = m_mConstants.find(l_sText.Strip(wxString::both));
  if (l_it != m_mConstants.end()) return l_it->second;
  KR_LOGWARNING_(KR_AT(wxT("Marking dependent arc weights are not supported in the steering mode.")));
  return 0;
}

bool KR_GUI_SteeringModelBuilder::LoadModelViews(krsa::Model* p_pcModel) {
  if (!p_pcModel || !m_pcGraph) return Fail(wxT("There is no model to add views to."));
  KR_DS_Metadataclass* l_pcPlots = m_pcGraph->GetMetadataclass(wxT("Plot"));
  // A net without plots has no views to send.
  if (!l_pcPlots) return true;
  // Views that a caller left in the list belong to it.
  p_pcModel->GetModelViews()->clear();
  unsigned l_nIndex = 0;
  for (KR_DS_Metadata* l_pcPlot : *l_pcPlots->GetElements()) {
    krsa::ModelView* l_pcView = LoadView(l_pcPlot);
    if (!l_pcView) return false;
    p_pcModel->GetModelViews()->push_back(l_pcView);
    // l_nIndex is the position the view has just taken in the list. If several plots are marked as
    // current, the last one wins.
    if (GetViewAttributeValue(l_pcPlot, wxT("IsCurrent")) == wxT("1")) p_pcModel->SetActiveView(l_nIndex);
    ++l_nIndex;
  }
  return true;
}

// The view is held by a unique_ptr until it is complete, so that one unreadable curve row frees it
// and ends the build.
krsa::ModelView* KR_GUI_SteeringModelBuilder::LoadView(KR_DS_Metadata* p_pcPlot) {
  const wxString l_sName = GetViewAttributeValue(p_pcPlot, wxT("Name"));
  auto* l_pcCurves = dynamic_cast<KR_DS_ColListAttribute*>(p_pcPlot->GetAttribute(wxT("CurveInfo")));
  if (!l_pcCurves) {
    Fail(wxT("The view ") + l_sName + wxT(" has no curve table; the model is not sent."));
    return nullptr;
  }
  std::unique_ptr<krsa::ModelView> l_pcView(new krsa::ModelView(l_sName, nullptr));
  for (unsigned l_nRow = 0; l_nRow < l_pcCurves->GetRowCount(); ++l_nRow)
    if (!LoadCurveInfo(l_nRow, l_pcView.get(), p_pcPlot, l_pcCurves)) return nullptr;
  LoadViewAttributes(l_pcView.get(), p_pcPlot);
  return l_pcView.release();
}

// Cell 0 holds the node's position, 1 the output type, 2 whether the curve is shown, 4 and 5 its
// width and style, and 6 its name. A row that can not be read stops the build instead of being
// skipped.
bool KR_GUI_SteeringModelBuilder::LoadCurveInfo(unsigned p_nRow, krsa::ModelView* p_pcView, KR_DS_Metadata* p_pcPlot,
                                                KR_DS_ColListAttribute* p_pcCurves) {
  unsigned long long l_nPosition = 0;
  long l_nShown = 0, l_nWidth = 0, l_nStyle = 0;
  const wxString l_sOutput = p_pcCurves->GetCell(p_nRow, 1u);
  KR_DS_OutputType l_eOutput = KR_DS_OutputType::Unfolded;
  const bool l_bPlace = GetViewAttributeValue(p_pcPlot, wxT("Nodeclass")) == wxT("Place");
  const wxString l_sView = GetViewAttributeValue(p_pcPlot, wxT("Name"));
  // Auxiliary output is refused along with unreadable cells, because none of the four row types
  // below fits it.
  if (!p_pcCurves->GetCell(p_nRow, 0u).ToULongLong(&l_nPosition) || !p_pcCurves->GetCell(p_nRow, 2u).ToLong(&l_nShown) ||
      !p_pcCurves->GetCell(p_nRow, 4u).ToLong(&l_nWidth) || !p_pcCurves->GetCell(p_nRow, 5u).ToLong(&l_nStyle) ||
      !KR_DS_OutputTypeFromText(l_sOutput, &l_eOutput) || l_eOutput == KR_DS_OutputType::Auxiliary)
    return Fail(wxString::Format(wxT("Row %u of the curves of the view "), p_nRow + 1) + l_sView +
                wxT(" cannot be read; the model is not sent."));
  // The row type follows from two questions. An unfolded output of a place plot gives
  // RM_UNFOLDED_PLACE; any other accepted output of a plot whose node class is not "Place" gives
  // RM_COLORED_TRANSITION.
  krsa::RM_ROW_TYPE l_eType = l_eOutput == KR_DS_OutputType::Unfolded
                                  ? (l_bPlace ? krsa::RM_UNFOLDED_PLACE : krsa::RM_UNFOLDED_TRANSITION)
                                  : (l_bPlace ? krsa::RM_COLORED_PLACE : krsa::RM_COLORED_TRANSITION);
  wxString l_sName = p_pcCurves->GetCell(p_nRow, 6u);
  p_pcView->AddNewCurve(l_nPosition, l_sName, int(l_nWidth), int(l_nStyle), l_eType, p_pcCurves->GetCell(p_nRow, 3u),
                        l_nShown != 0);
  return true;
}

void KR_GUI_SteeringModelBuilder::LoadViewAttributes(krsa::ModelView* p_pcView, KR_DS_Metadata* p_pcPlot) {
  const wxString l_sViewer = GetViewAttributeValue(p_pcPlot, wxT("ViewerType"));
  // The numbers are the positions of the viewers in the steering dialog: 0 table, 1 xy plot, 2
  // histogram. A text other than the first two also gives 2.
  const unsigned l_nViewer = l_sViewer == wxT("Tabular") ? 0u : l_sViewer == wxT("xyPlot") ? 1u : 2u;
  p_pcView->SetAttributeValue(wxT("VIEWER_TYPE"), l_nViewer);
  // The same test as in LoadCurveInfo, so that the matrix type of a view agrees with the row types
  // of its curves.
  const unsigned l_nMatrix = GetViewAttributeValue(p_pcPlot, wxT("Nodeclass")) == wxT("Place") ? 0u : 1u;
  p_pcView->SetAttributeValue(wxT("VIEW_MATRIX_TYPE"), l_nMatrix);
  p_pcView->SetAttributeValue(wxT("VIEW_TITLE"), GetViewAttributeValue(p_pcPlot, wxT("ViewTitle")));
  p_pcView->SetAttributeValue(wxT("X_AXIS_LABEL"), GetViewAttributeValue(p_pcPlot, wxT("XAxisTitle")));
  p_pcView->SetAttributeValue(wxT("Y_AXIS_LABEL"), GetViewAttributeValue(p_pcPlot, wxT("YAxisTitle")));
}

// A missing plot or attribute gives an empty text instead of a failure, so LoadView and
// LoadModelViews need no test of their own for optional attributes.
wxString KR_GUI_SteeringModelBuilder::GetViewAttributeValue(KR_DS_Metadata* p_pcPlot, const wxString& p_sName) {
  KR_DS_Attribute* l_pcAttribute = p_pcPlot ? p_pcPlot->GetAttribute(p_sName) : nullptr;
  return l_pcAttribute ? l_pcAttribute->GetValueString() : wxString();
}

bool KR_GUI_SteeringModelBuilder::LoadSimulationProperties(krsa::Model* p_pcModel) {
  if (!p_pcModel || !m_pcGraph) return Fail(wxT("There is no model to set the interval of."));
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(wxT("Simulation Properties"));
  // Without settings the model keeps its default interval.
  if (!l_pcClass || l_pcClass->GetElements()->empty()) return true;
  // Just the first settings entry is used.
  KR_DS_Metadata* l_pcSettings = l_pcClass->GetElements()->front();
  double l_adValues[3] = {0, 0, 0};
  const wxChar* l_apchKeys[3] = {wxT("interval start"), wxT("interval end"), wxT("output step")};
  // All three settings must be there and be numbers; the first one that is not ends the build with
  // its key in the message.
  for (int l_n = 0; l_n < 3; ++l_n) {
    KR_DS_Attribute* l_pcAttribute = l_pcSettings->GetAttribute(l_apchKeys[l_n]);
    if (!l_pcAttribute || !ReadNumber(l_pcAttribute->GetValueString(), l_adValues[l_n]))
      return Fail(wxString(wxT("The simulation setting \"")) + l_apchKeys[l_n] +
                  wxT("\" is missing or no number; the model is not sent."));
  }
  // Written as a negation so that a value that is not a number is refused too. The step is a
  // divisor below, so 0 must not pass. The next test works alike, but lets start and end be equal.
  if (!(l_adValues[2] > 0))
    return Fail(wxT("The \"output step\" of the simulation settings must be above 0; the model is not sent."));
  if (!(l_adValues[1] >= l_adValues[0]))
    return Fail(wxT("The interval of the simulation settings ends before it starts; the model is not sent."));
  p_pcModel->SetOutputStartPoint(l_adValues[0]);
  p_pcModel->SetOutputEndPoint(l_adValues[1]);
  // What is set here is the number of steps in the interval, not their width: from 0 to 100 with
  // an output step of 0.5 it is 200. It is not rounded, so 0 to 1 in steps of 0.3 gives about
  // 3.33.
  p_pcModel->SetOutputSamplingSize((l_adValues[1] - l_adValues[0]) / l_adValues[2]);
  return true;
}
