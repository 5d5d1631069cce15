#include "kr_core/tools/KR_NetUnfolder.h"

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_ds/extensions/colpn/KR_DS_ColPN_Unfolding.h"
#include "zelk/andl/Net.h"
#include "zelk/auxi/Timer.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

namespace {

using zelkmc::andl::Net;

// The coloured node whose name is the longest prefix of the unfolded name; null when none is.
template <class Node>
std::shared_ptr<Node> FindColoredNode(const std::string& p_sName, const zelkmc::andl::List<Node>& p_lNodes) {
  std::shared_ptr<Node> l_pcFound;
  for (const auto& l_pcNode : p_lNodes) {
    if (!l_pcNode || l_pcNode->name_.empty() || l_pcNode->name_.size() > p_sName.size()) continue;
    if (p_sName.compare(0, l_pcNode->name_.size(), l_pcNode->name_) != 0) continue;
    if (!l_pcFound || l_pcNode->name_.size() > l_pcFound->name_.size()) l_pcFound = l_pcNode;
  }
  return l_pcFound;
}

wxString Wide(const std::string& p_sText) { return wxString::FromUTF8(p_sText); }

// The whole text as a base-10 integer or as a real; false when it is not one.
bool ReadInteger(const std::string& p_sText, int64_t& p_rnValue) {
  if (p_sText.empty()) return false;
  char* l_pchEnd = nullptr;
  errno = 0;
  const long long l_nValue = std::strtoll(p_sText.c_str(), &l_pchEnd, 10);
  if (errno != 0 || *l_pchEnd != '\0') return false;
  p_rnValue = l_nValue;
  return true;
}

bool ReadReal(const std::string& p_sText, double& p_rdValue) {
  if (p_sText.empty()) return false;
  char* l_pchEnd = nullptr;
  errno = 0;
  const double l_dValue = std::strtod(p_sText.c_str(), &l_pchEnd);
  if (errno != 0 || *l_pchEnd != '\0') return false;
  p_rdValue = l_dValue;
  return true;
}

// The name cut behind the coloured part and its separator.
std::string Suffix(const std::string& p_sName, size_t p_nLength) {
  return p_nLength + 1 <= p_sName.size() ? p_sName.substr(p_nLength + 1) : std::string();
}

// One condition or update as the holder's arc; false (logged) for a place without a coloured
// place before its name.
bool Arc(const Net& p_rcColored, const std::string& p_sPlace, const std::string& p_sValue, const wxString& p_sType,
         KR_CPN_UnfoldedArcInfo& p_rcArc) {
  const auto l_pcColored = FindColoredNode(p_sPlace, *p_rcColored.places_);
  if (!l_pcColored) {
    KR_LOGERROR_(KR_AT(wxT("unfolded place '") + Wide(p_sPlace) + wxT("' has no colored place; its arc is left out")));
    return false;
  }
  const bool l_bContinuous = l_pcColored->type_ == zelkmc::andl::PL_CONTINUOUS;
  p_rcArc.m_sColPlaceName = Wide(l_pcColored->name_);
  p_rcArc.m_sColor = Wide(Suffix(p_sPlace, l_pcColored->name_.size()));
  p_rcArc.m_sMultiplicity = Wide(p_sValue);
  p_rcArc.m_sArcType = p_sType;
  p_rcArc.m_sDiscContType = l_bContinuous ? KR_DS_CONTINUOUS_PLACE : KR_DS_DISCRETE_PLACE;
  p_rcArc.m_nMultiplicity = 0;
  p_rcArc.m_dMultiplicity = 0;
  if (l_bContinuous) ReadReal(p_sValue, p_rcArc.m_dMultiplicity);
  else ReadInteger(p_sValue, p_rcArc.m_nMultiplicity);
  return true;
}

}  // namespace

template <class Rep>
bool KR_AbstractNetUnfolder<Rep>::operator()(KR_DS_Graph* p_pcGraph, bool p_bMarkingFlag, bool p_bWeightFlag) {
  if (!p_pcGraph) return false;
  m_pcGraph = p_pcGraph;
  KR_ColoredNetBuilder l_cBuilder;
  if (!l_cBuilder(p_pcGraph)) {
    KR_LOGERROR_(KR_AT(wxT(" while building colored net!")));
    return false;
  }
  m_pcColoredNet = l_cBuilder.m_pcNet;
  try {
    zelkmc::functions::FunctionRegistry l_cRegistry;
    zelkmc::unfolding::net_unfolder<Rep> l_cUnfolder(m_pcColoredNet, l_cRegistry);
    zelkmc::aux::Timer l_cTimer;
    l_cUnfolder(p_bMarkingFlag, p_bWeightFlag);
    m_pcUnfoldedNet = l_cUnfolder.result();
    size_t l_nTransitions = 0;
    for (const auto& l_pcTransition : *m_pcUnfoldedNet->transitions_) l_nTransitions += l_pcTransition != nullptr;
    std::ostringstream l_cTime;
    l_cTimer.output(l_cTime);
    KR_LOGMESSAGE_(wxT("time for unfolding: ") + Wide(l_cTime.str()) + wxT("\n") +
                   wxString::Format(wxT("\nunfolding complete |P|=%zu|T|=%zu|A|=%u\n"),
                                    m_pcUnfoldedNet->places_->size(), l_nTransitions, m_pcUnfoldedNet->nrArcs()));
    return true;
  } catch (const std::exception& l_rcExc) {
    KR_LOGERROR_(KR_AT(Wide(l_rcExc.what())));
  } catch (...) {
    KR_LOGERROR_(KR_AT(wxT("unkown exception!")));
  }
  return false;
}

template <class Rep>
bool KR_AbstractNetUnfolder<Rep>::FillInResults(KR_DS_ColPN_Unfolding* p_pcUnfolding) {
  if (!p_pcUnfolding || !m_pcColoredNet || !m_pcUnfoldedNet) return false;
  const Net& l_rcColored = *m_pcColoredNet;
  std::shared_ptr<zelkmc::andl::Place> l_pcLast;
  for (const auto& l_pcPlace : *m_pcUnfoldedNet->places_) {
    if (!l_pcPlace) continue;
    const std::string& l_sName = l_pcPlace->name_;
    const size_t l_nLength = l_pcPlace->coloredNameLength_;
    // Instances of one coloured place follow each other; a longer name may still be a prefix.
    std::shared_ptr<zelkmc::andl::Place> l_pcColored = l_pcLast;
    if (!l_pcColored || l_pcColored->name_.size() != l_nLength || l_sName.compare(0, l_nLength, l_pcColored->name_) != 0)
      l_pcColored = FindColoredNode(l_sName.substr(0, l_nLength ? l_nLength : l_sName.size()), *l_rcColored.places_);
    if (!l_pcColored || l_pcColored->name_.size() != l_nLength) {
      KR_LOGERROR_(KR_AT(wxT("unfolded place '") + Wide(l_sName) + wxT("' has no colored place; it is left out")));
      continue;
    }
    l_pcLast = l_pcColored;
    const bool l_bContinuous = l_pcPlace->type_ == zelkmc::andl::PL_CONTINUOUS;
    KR_CPN_UnfoldedPlaces& l_rmPlaces =
        l_bContinuous ? p_pcUnfolding->m_mmUnfoldedContPlaces : p_pcUnfolding->m_mmUnfoldedDiscPlaces;
    KR_CPN_UnfoldedPlaceInfo& l_rcInfo = l_rmPlaces[Wide(l_pcColored->name_)][Wide(Suffix(l_sName, l_nLength))];
    l_rcInfo.m_bIsolated = false;
    l_rcInfo.m_bFixed = l_pcPlace->fixed_;
    l_rcInfo.m_sNodeType = l_bContinuous ? wxT("Place, Continuous") : wxT("Place");
    l_rcInfo.m_sColorSet = Wide(l_pcColored->colorset_);
    if (l_bContinuous) {
      double l_dMarking = 0;
      if (!ReadReal(l_pcPlace->marking_, l_dMarking))
        KR_LOGERROR_(Wide(l_sName) + wxT(" can't convert marking '") + Wide(l_pcPlace->marking_) +
                     wxT("' to double value!"));
      l_rcInfo.m_adNetMarkings.push_back(l_dMarking);
    } else {
      int64_t l_nMarking = 0;
      if (!ReadInteger(l_pcPlace->marking_, l_nMarking))
        KR_LOGERROR_(Wide(l_sName) + wxT(" can't convert marking '") + Wide(l_pcPlace->marking_) +
                     wxT("' to integer value!"));
      l_rcInfo.m_anNetMarkings.push_back(l_nMarking);
    }
  }
  for (const auto& l_pcTransition : *m_pcUnfoldedNet->transitions_) {
    if (!l_pcTransition) continue;
    const std::string& l_sName = l_pcTransition->name_;
    const size_t l_nLength = l_pcTransition->coloredNameLength_;
    if (l_nLength == 0 || l_nLength >= l_sName.size()) {
      KR_LOGERROR_(KR_AT(wxT("unfolded transition '") + Wide(l_sName) + wxT("' has no colored transition; it is left out")));
      continue;
    }
    static const struct {
      int m_nKind;
      KR_CPN_UnfoldedTransitions KR_DS_ColPN_Unfolding::*m_pmMap;
      const wxChar* m_pchType;
    } s_aKinds[] = {
        {zelkmc::andl::TR_IMMEDIATE, &KR_DS_ColPN_Unfolding::m_mmUnfoldedImmTransitions, wxT("Immediate Transition")},
        {zelkmc::andl::TR_SCHEDULED, &KR_DS_ColPN_Unfolding::m_mmUnfoldedSchedTransitions, wxT("Scheduled Transition")},
        {zelkmc::andl::TR_DETERMINISTIC, &KR_DS_ColPN_Unfolding::m_mmUnfoldedDetTransitions,
         wxT("Deterministic Transition")},
        {zelkmc::andl::TR_CONTINUOUS, &KR_DS_ColPN_Unfolding::m_mmUnfoldedContTransitions, wxT("Transition, Continuous")},
    };
    KR_CPN_UnfoldedTransitions* l_pmMap = &p_pcUnfolding->m_mmUnfoldedStochTransitions;
    wxString l_sType = wxT("Transition");
    for (const auto& l_rKind : s_aKinds)
      if (l_pcTransition->type_ == l_rKind.m_nKind) {
        l_pmMap = &(p_pcUnfolding->*l_rKind.m_pmMap);
        l_sType = l_rKind.m_pchType;
      }
    const wxString l_sBinding = Wide(Suffix(l_sName, l_nLength));
    KR_CPN_UnfoldedTransInfo& l_rcInfo = (*l_pmMap)[Wide(l_sName.substr(0, l_nLength))][l_sBinding];
    l_rcInfo.m_sNodeType = l_sType;
    l_rcInfo.m_sAnimationName = l_sBinding;
    l_rcInfo.m_vsRateFunctions.push_back(Wide(l_pcTransition->function_));
    l_rcInfo.m_bReversible = l_pcTransition->reversible_;
    for (const auto& l_pcCondition : *l_pcTransition->conditions_) {
      static const wxChar* const s_apchConditions[] = {wxT("Modifier Edge"), wxT("Equal Edge"), wxT("Inhibitor Edge"),
                                                       wxT("Edge"), wxT("Read Edge")};
      const int l_nType = l_pcCondition->type_;
      KR_CPN_UnfoldedArcInfo l_cArc;
      if (Arc(l_rcColored, l_pcCondition->place_, l_pcCondition->value_,
              l_nType >= 0 && l_nType <= 4 ? s_apchConditions[l_nType] : wxT("Edge"), l_cArc))
        l_rcInfo.m_vInputArcs.push_back(l_cArc);
    }
    for (const auto& l_pcUpdate : *l_pcTransition->updates_) {
      KR_CPN_UnfoldedArcInfo l_cArc;
      if (!Arc(l_rcColored, l_pcUpdate->place_, l_pcUpdate->value_, wxT("Edge"), l_cArc)) continue;
      switch (l_pcUpdate->type_) {
        case zelkmc::andl::UPD_INCREASE: l_rcInfo.m_vOutputArcs.push_back(l_cArc); break;
        case zelkmc::andl::UPD_DECREASE: l_rcInfo.m_vInputArcs.push_back(l_cArc); break;
        case zelkmc::andl::UPD_ASSIGN: {
          // A set is a reset arc, preceded by the tokens it puts back unless those are none.
          if (l_pcUpdate->value_ != "0" && l_pcUpdate->value_ != "0.0") l_rcInfo.m_vOutputArcs.push_back(l_cArc);
          l_cArc.m_sArcType = wxT("Reset Edge");
          l_cArc.m_nMultiplicity = 0;
          l_cArc.m_dMultiplicity = 0;
          l_rcInfo.m_vInputArcs.push_back(l_cArc);
          break;
        }
        default: break;
      }
    }
  }
  return true;
}

template <class Rep>
bool KR_RunLibraryUnfolding(KR_DS_ColPN_Unfolding& p_rcHolder) {
  KR_AbstractNetUnfolder<Rep> l_cUnfolder;
  return l_cUnfolder(p_rcHolder.GetGraph(), true, true) && l_cUnfolder.FillInResults(&p_rcHolder);
}

template class KR_AbstractNetUnfolder<zelkmc::unfolding::idd_guard_representation>;
template class KR_AbstractNetUnfolder<zelkmc::unfolding::gecode_guard_representation>;
template bool KR_RunLibraryUnfolding<zelkmc::unfolding::idd_guard_representation>(KR_DS_ColPN_Unfolding&);
template bool KR_RunLibraryUnfolding<zelkmc::unfolding::gecode_guard_representation>(KR_DS_ColPN_Unfolding&);

namespace {

// The two library engines join every holder when the program's library is loaded.
const bool g_bEnginesInstalled = [] {
  KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind::IDD,
                                       &KR_RunLibraryUnfolding<zelkmc::unfolding::idd_guard_representation>);
  KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind::Gecode,
                                       &KR_RunLibraryUnfolding<zelkmc::unfolding::gecode_guard_representation>);
  return true;
}();

}  // namespace
