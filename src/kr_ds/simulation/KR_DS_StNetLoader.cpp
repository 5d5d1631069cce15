/*
 * Copies a net held in a graph into a simulator through m_pcTarget, one kind of element at a time:
 * places, transitions, arcs and look-up tables. A name list and its map are filled in the same
 * pass, so the number in the map is the name's position in the list, and the target gets the
 * elements in that order too. Arcs name their ends by text and look their weights up in
 * m_mParameters, which LoadParameters or SetParameters must therefore have filled before
 * LoadConnections. The constants take another path: ConstantValues works them out with the
 * function registry, and LoadParameters gives them straight to m_pcSimulator.
 */
#include "kr_ds/simulation/KR_DS_StNetLoader.h"

#include <cmath>
#include <cstdio>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionEvaluator.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "krsim/Simulator.h"
#include "zelk/functions/Function.h"

namespace {

// Leaves a line in the debug log only. Whether loading goes on is decided by the caller, which
// returns, breaks off or marks the net incomplete.
void Missing(const wxString& p_sWhat) { KR_LOGDEBUG_(KR_AT(p_sWhat)); }

}  // namespace

// m_pcTarget points at this object's own m_cLibraryLoad, so the address is good only while the
// loader itself stays where it is.
KR_DS_StNetLoader::KR_DS_StNetLoader(KR_DS_Graph* p_pcGraph, krsim::Simulator* p_pcSimulator)
    : m_pcGraph(p_pcGraph), m_pcSimulator(p_pcSimulator), m_cLibraryLoad(p_pcSimulator), m_pcTarget(&m_cLibraryLoad) {}

// m_cLibraryLoad stays idle here, as m_pcTarget leads past it to the given target.
KR_DS_StNetLoader::KR_DS_StNetLoader(KR_DS_Graph* p_pcGraph, KR_DS_SimulatorLoad& p_rcTarget)
    : m_pcGraph(p_pcGraph), m_pcSimulator(nullptr), m_cLibraryLoad(nullptr), m_pcTarget(&p_rcTarget) {}

std::vector<KR_DS_StNetLoader::EdgeClass> KR_DS_StNetLoader::EdgeClasses() const {
  return {{wxT("Edge"), krsim::STANDARD_ARC},         {wxT("Read Edge"), krsim::READ_ARC},
          {wxT("Inhibitor Edge"), krsim::INHIBITOR_ARC}, {wxT("Equal Edge"), krsim::EQUAL_ARC},
          {wxT("Reset Edge"), krsim::RESET_ARC},       {wxT("Modifier Edge"), krsim::MODIFIER_ARC}};
}

void KR_DS_StNetLoader::LoadNetInformation() { CollectNames(wxT("Place"), wxT("Transition")); }

// Reads names only and tells the target nothing. A class the net does not have leaves its list and
// map empty. Where two nodes share a name, the list holds both and the map the position of the
// later one.
void KR_DS_StNetLoader::CollectNames(const wxString& p_sPlaceClass, const wxString& p_sTransitionClass) {
  m_asPlaceNames.clear();
  m_mPlaces.clear();
  m_asTransitionNames.clear();
  m_mTransitions.clear();
  if (KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(p_sPlaceClass)) {
    for (KR_DS_Node* l_pcNode : *l_pcPlaces->GetElements()) {
      m_mPlaces[kr_formula::NameOf(l_pcNode)] = m_asPlaceNames.size();
      m_asPlaceNames.push_back(kr_formula::NameOf(l_pcNode));
    }
  }
  if (KR_DS_Nodeclass* l_pcTransitions = m_pcGraph->GetNodeclass(p_sTransitionClass)) {
    for (KR_DS_Node* l_pcNode : *l_pcTransitions->GetElements()) {
      m_mTransitions[kr_formula::NameOf(l_pcNode)] = m_asTransitionNames.size();
      m_asTransitionNames.push_back(kr_formula::NameOf(l_pcNode));
    }
  }
}

// The fixed flags go to the target from within LoadPlacesOfType; marking and names follow once the
// lists are complete. The result of that call is not looked at, so without the class "Place" the
// target is given empty lists.
void KR_DS_StNetLoader::LoadPlaces() {
  m_anInitialMarking.clear();
  m_asPlaceNames.clear();
  m_mPlaces.clear();
  unsigned long l_nCount = 0;
  LoadPlacesOfType(wxT("Place"), l_nCount);
  m_pcTarget->SetInitialMarking(m_anInitialMarking);
  m_pcTarget->SetPlaceNames(m_asPlaceNames);
}

bool KR_DS_StNetLoader::LoadPlacesOfType(const wxString& p_sClass, unsigned long& p_rnCount) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  if (!l_pcClass) {
    Missing(wxT("l_pcNodeclass"));
    return false;
  }
  // The lists grow to their final size first and are then filled by index. With p_rnCount at 3 and
  // two nodes in the class, l_nEnd is 5, the nodes take the positions 3 and 4, and p_rnCount
  // leaves as 5, ready for a further class.
  const std::size_t l_nEnd = p_rnCount + l_pcClass->GetElements()->size();
  m_asPlaceNames.resize(l_nEnd);
  m_anInitialMarking.resize(l_nEnd);
  std::vector<bool> l_abFixed(l_nEnd, false);
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    const wxString l_sName = kr_formula::NameOf(l_pcNode);
    m_asPlaceNames[p_rnCount] = l_sName;
    m_mPlaces[l_sName] = p_rnCount;
    auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcNode->GetAttribute(wxT("Marking")));
    if (!l_pcMarking) {
      Missing(wxT("l_pcAttribute"));
      break;
    }
    m_anInitialMarking[p_rnCount] = l_pcMarking->GetValue(true);
    // The flag is optional: a place without a "Fixed" attribute keeps the false the vector was
    // made with.
    if (auto* l_pcFixed = dynamic_cast<KR_DS_BoolAttribute*>(l_pcNode->GetAttribute(wxT("Fixed"))))
      l_abFixed[p_rnCount] = l_pcFixed->GetValue();
    ++p_rnCount;
  }
  // Every stochastic simulator holds fixed places, the one of the hybrid dialog's stochastic
  // time synchronisation included; without them a fixed place would drain.
  m_pcTarget->SetFixedPlaces(l_abFixed);
  return true;
}

wxString KR_DS_StNetLoader::FunctionText(KR_DS_Node* p_pcNode, const wxString& p_sClass) {
  // Reads one cell in the active row of the named list, or gives an empty text when the node has
  // no such list.
  auto l_fCell = [p_pcNode](const wxChar* p_pchList, unsigned p_nColumn) {
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_pchList));
    return l_pcList ? l_pcList->GetCell(l_pcList->GetActiveList(), p_nColumn) : wxString();
  };
  if (p_sClass == wxT("Deterministic Transition")) return l_fCell(wxT("DelayList"), 1);
  // The three cells become the arguments of one function call in text form: 0, 5 and 100 give
  // "FixedTimedFiring_Periodic(0,5,100)". The text is put together without checking the cells.
  if (p_sClass == wxT("Scheduled Transition"))
    return wxT("FixedTimedFiring_Periodic(") + l_fCell(wxT("PeriodicList"), 1) + wxT(",") +
           l_fCell(wxT("PeriodicList"), 2) + wxT(",") + l_fCell(wxT("PeriodicList"), 3) + wxT(")");
  return l_fCell(wxT("FunctionList"), 1);
}

wxString KR_DS_StNetLoader::ExpandFunction(KR_DS_Graph* p_pcGraph, const wxString& p_sText) {
  // Without a graph or a registry there is nothing to expand with, and the text comes back as it
  // was.
  KR_DS_FunctionRegistry* l_pcRegistry = p_pcGraph ? p_pcGraph->GetFunctionRegistry() : nullptr;
  return l_pcRegistry ? l_pcRegistry->ExpandedText(p_sText) : p_sText;
}

// The order here fixes the transition numbers, since LoadTransitions counts on through the
// classes. CollectNames numbers the class "Transition" alone from 0, which agrees with this list
// as long as that class stands first.
std::vector<KR_DS_StNetLoader::TransitionClass> KR_DS_StNetLoader::TransitionClasses() const {
  return {{wxT("Transition"), krsim::STOCHASTIC_TRANSITION, wxT("l_pcNodeclass")},
          {wxT("Immediate Transition"), krsim::IMMEDIATE_TRANSITION, wxT("l_pcNodeclassforImmediateTrans")},
          {wxT("Deterministic Transition"), krsim::DETERMINISTIC_TRANSITION, wxT("l_pcNodeclassforDeterminTrans")},
          {wxT("Scheduled Transition"), krsim::SCHEDULED_TRANSITION, wxT("l_pcNodeclassforScheduedTrans")}};
}

void KR_DS_StNetLoader::LoadTransitions() {
  const std::vector<TransitionClass> l_acClasses = TransitionClasses();
  std::vector<KR_DS_Nodeclass*> l_apcClasses;
  // All classes are looked up before anything is cleared. If one is missing, the method returns
  // here and both the target's transitions and the name lists stay as they were.
  for (const TransitionClass& l_cClass : l_acClasses) {
    l_apcClasses.push_back(m_pcGraph->GetNodeclass(l_cClass.m_sName));
    if (!l_apcClasses.back()) {
      Missing(l_cClass.m_sMissing);
      return;
    }
  }
  m_pcTarget->ClearTransitions();
  m_asTransitionNames.clear();
  m_mTransitions.clear();
  unsigned long l_nIndex = 0;
  std::vector<bool> l_abReversible;
  for (std::size_t i = 0; i < l_acClasses.size(); ++i) {
    for (KR_DS_Node* l_pcNode : *l_apcClasses[i]->GetElements()) {
      const wxString l_sName = kr_formula::NameOf(l_pcNode);
      const wxString l_sFunction = ExpandFunction(FunctionText(l_pcNode, l_acClasses[i].m_sName));
      m_asTransitionNames.push_back(l_sName);
      // The number runs on across the classes: after three nodes of the first class, the first
      // node of the second gets 3. It must rise once for each AddTransition, or the map would
      // point at another transition's column.
      m_mTransitions[l_sName] = l_nIndex++;
      m_pcTarget->AddTransition(l_sName, l_sFunction, l_acClasses[i].m_nKind);
      // The flag counts for continuous transitions only. None of the classes listed in
      // TransitionClasses above is of that kind, so the entries are all false unless an override
      // adds one. An entry is pushed for every transition to keep the vector parallel to the
      // names.
      l_abReversible.push_back(l_acClasses[i].m_nKind == krsim::CONTINUOUS_TRANSITION && IsReversible(l_pcNode));
    }
  }
  m_pcTarget->SetReversibleTransitions(l_abReversible);
}

bool KR_DS_StNetLoader::IsReversible(KR_DS_Node* p_pcNode) {
  auto* l_pcFlag = dynamic_cast<KR_DS_BoolAttribute*>(p_pcNode->GetAttribute(wxT("Reversible")));
  return l_pcFlag && l_pcFlag->GetValue();
}

void KR_DS_StNetLoader::LoadConnections() {
  // Set back before the loop because LoadConnectionOfType only ever clears it. A bad arc in one
  // class thus stays on record while the later classes are still loaded.
  m_bComplete = true;
  m_pcTarget->ClearPreArcs();
  m_pcTarget->ClearPostArcs();
  for (const EdgeClass& l_cClass : EdgeClasses()) LoadConnectionOfType(l_cClass.m_sName, l_cClass.m_eType);
}

void KR_DS_StNetLoader::LoadLookupTables() {
  // Clearing comes before the class is looked up, so a net without look-up tables does not keep
  // those of the net loaded before.
  m_pcTarget->ClearLookupTables();
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(wxT("LookupTable"));
  if (!l_pcClass) return;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    std::vector<double> l_adX;
    std::vector<double> l_adY;
    // A node without this list is still handed over, with two empty columns and its default value.
    if (auto* l_pcRows = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("MapList")))) {
      for (unsigned l_nRow = 0; l_nRow < l_pcRows->GetRowCount(); ++l_nRow) {
        double l_dX = 0;
        double l_dY = 0;
        // A row that is not two numbers would become a silent 0 -> 0 entry; it is left out.
        if (!l_pcRows->GetCell(l_nRow, 0).ToCDouble(&l_dX) || !l_pcRows->GetCell(l_nRow, 1).ToCDouble(&l_dY)) {
          KR_LOGWARNING_(wxString::Format(wxT("Row %u of the look-up table %s is not two numbers and is left out"),
                                          l_nRow + 1, kr_formula::NameOf(l_pcNode)));
          continue;
        }
        l_adX.push_back(l_dX);
        l_adY.push_back(l_dY);
      }
    }
    double l_dDefault = 0;
    if (KR_DS_Attribute* l_pcDefault = l_pcNode->GetAttribute(wxT("DefaultValue")))
      if (!l_pcDefault->GetValueString().ToCDouble(&l_dDefault)) l_dDefault = 0;
    m_pcTarget->AddLookupTable(kr_formula::NameOf(l_pcNode), l_adX, l_adY, l_dDefault);
  }
}

wxString KR_DS_StNetLoader::GetEdgeWeight(KR_DS_Edge* p_pcEdge) {
  KR_DS_Attribute* l_pcWeight = p_pcEdge->GetAttribute(wxT("Multiplicity"));
  return l_pcWeight ? l_pcWeight->GetValueString() : wxString(wxT("0.0"));
}

bool KR_DS_StNetLoader::IsConstantArcWeight(const wxString& p_sWeight, double& p_rdValue) const {
  // A number is tried first, then a name that matches exactly. With k loaded as 2, "1.5" gives 1.5
  // and "k" gives 2, while "2*k" is neither and returns false, so that the arc is passed on as a
  // function.
  if (p_sWeight.ToCDouble(&p_rdValue)) return true;
  auto l_it = m_mParameters.find(p_sWeight);
  if (l_it == m_mParameters.end()) return false;
  p_rdValue = l_it->second;
  return true;
}

void KR_DS_StNetLoader::LoadConnectionOfType(const wxString& p_sClass, int p_nArcType) {
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sClass);
  // An edge class the net does not have is no error: m_bComplete is left alone and the other
  // classes can still make up a whole net.
  if (!l_pcClass) {
    Missing(wxT("m_pcGraph->GetEdgeclass(p_sArcType)"));
    return;
  }
  const auto l_eType = krsim::ArcTypes(p_nArcType);
  for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
    auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget());
    if (!l_pcSource || !l_pcTarget) {
      Missing(l_pcSource ? wxT("l_pcTargetNode") : wxT("l_pcSourceNode"));
      // The simulator now lacks this arc and the rest of the class: no run may use it.
      m_bComplete = false;
      SetLastError(wxT("An arc of the class \"") + p_sClass + wxT("\" does not join two nodes; the net was not loaded"));
      KR_LOGERROR_(GetLastError());
      return;
    }
    const wxString l_sSource = kr_formula::NameOf(l_pcSource);
    const wxString l_sTarget = kr_formula::NameOf(l_pcTarget);
    const wxString l_sWeight = GetEdgeWeight(l_pcEdge);
    double l_dWeight = 0;
    const bool l_bConstant = IsConstantArcWeight(l_sWeight, l_dWeight);
    // The direction of the arc decides the call. The add methods take the transition first and the
    // place second, so the names are swapped when the arc starts at a place. A post arc is passed
    // without l_eType; the arc kind matters only on the way into a transition.
    if (KR_DS_Nodeclass::KindOf(l_pcSource) == KR_DS_NodeKind::Transition) {
      if (l_bConstant)
        m_pcTarget->AddPostArcConstant(l_sSource, l_sTarget, l_dWeight);
      else
        m_pcTarget->AddPostArcFunction(l_sSource, l_sTarget, l_sWeight);
    } else if (l_bConstant) {
      m_pcTarget->AddPreArcConstant(l_sTarget, l_sSource, l_eType, l_dWeight);
    } else {
      m_pcTarget->AddPreArcFunction(l_sTarget, l_sSource, l_eType, l_sWeight);
    }
  }
}

void KR_DS_StNetLoader::LoadParameters() {
  std::vector<wxString> l_asNames;
  std::vector<double> l_adValues;
  // This goes to m_pcSimulator and not to m_pcTarget, so it needs a loader made with a simulator.
  // The map is rebuilt from the same two vectors the simulator gets, so constant arc weights agree
  // with the simulator's parameters.
  ConstantValues(m_pcGraph, &l_asNames, &l_adValues);
  m_mParameters.clear();
  for (size_t l_n = 0; l_n < l_asNames.size(); ++l_n) m_mParameters[l_asNames[l_n]] = l_adValues[l_n];
  m_pcSimulator->SetParameterNames(l_asNames);
  m_pcSimulator->SetParameterValues(l_adValues);
}

namespace {

// The text of the number as the function parser reads it back to the same double.
wxString RoundTripText(double p_dValue) {
  // Seventeen significant digits are enough to bring back any double exactly: 1/3 is written as
  // 0.33333333333333331. The longest such text, with sign and a three-digit exponent, has 24
  // characters and fits the buffer.
  char l_achText[32];
  snprintf(l_achText, sizeof l_achText, "%.17g", p_dValue);
  return wxString::FromAscii(l_achText);
}

}  // namespace

// Appends to both vectors without clearing them, always one name together with one value, so the
// caller passes them in empty or with equal lengths. Without a registry or a constant class
// nothing is added.
void KR_DS_StNetLoader::ConstantValues(KR_DS_Graph* p_pcGraph, std::vector<wxString>* p_pasNames,
                                       std::vector<double>* p_padValues, bool p_bEveryConstant) {
  KR_DS_FunctionRegistry* l_pcRegistry = p_pcGraph ? p_pcGraph->GetFunctionRegistry() : nullptr;
  KR_DS_Metadataclass* l_pcConstants = p_pcGraph ? p_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT) : nullptr;
  if (!l_pcRegistry || !l_pcConstants) return;
  // From the net as it stands, with the sets chosen now: a net just read has not filled the
  // registry yet, and values registered by the last run must not outlive a changed set.
  l_pcRegistry->invalidate();
  for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements()) {
    const wxString l_sName = kr_formula::NameOf(l_pcConstant);
    // No formula can read a constant without a name; a coloured net's one element of this
    // class has none, as its constants stand in its table.
    if (l_sName.IsEmpty()) continue;
    KR_FunctionPtr l_pcFunction = KR_DS_FunctionRegistryEntry(l_pcRegistry->lookUpFunction(l_sName)).getFunction();
    if (!l_pcFunction && p_bEveryConstant) {
      auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
      double l_dValue = 0;
      // The finite test is needed besides the parse, because texts such as "inf" and "nan" also
      // read as doubles.
      if (!l_pcSets || !l_pcSets->GetActiveCellValue(1).ToCDouble(&l_dValue) || !std::isfinite(l_dValue)) {
        l_dValue = 0;
        KR_LOGERROR_(KR_AT(wxT("The constant ") + l_sName + wxT(" has no value; 0 is passed on")));
      }
      p_pasNames->push_back(l_sName);
      p_padValues->push_back(l_dValue);
      continue;
    }
    if (!l_pcFunction) {
      KR_LOGWARNING_(KR_AT(wxT("The constant ") + l_sName + wxT(" has no definition and is not passed on")));
      continue;
    }
    double l_dValue = 0;
    // A plain value is taken over directly. Anything else is evaluated by the constant's "Type",
    // and the number replaces the function in the registry. A result that is not finite is not
    // registered, but it is still passed to the caller below, which keeps the constant in the
    // list.
    if (l_pcFunction->isValue()) {
      l_dValue = l_pcFunction->getValue();
    } else {
      KR_DS_Attribute* l_pcType = l_pcConstant->GetAttribute(wxT("Type"));
      const wxString l_sType = l_pcType ? l_pcType->GetValueString() : wxString();
      if (l_sType == wxT("int"))
        l_dValue = double(KR_DS_FunctionEvaluator<long>(l_pcRegistry, l_pcFunction, 0)());
      else if (l_sType == wxT("double"))
        l_dValue = KR_DS_FunctionEvaluator<double>(l_pcRegistry, l_pcFunction, 0.0)();
      // Six decimals made 1/3000000 a zero.
      if (std::isfinite(l_dValue)) l_pcRegistry->registerFunction(l_sName, RoundTripText(l_dValue));
    }
    p_pasNames->push_back(l_sName);
    p_padValues->push_back(l_dValue);
  }
}
