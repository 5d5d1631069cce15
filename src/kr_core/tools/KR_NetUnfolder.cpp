#include "kr_core/tools/KR_NetUnfolder.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kr_core/KR_CaughtException.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_core/tools/KR_NetUnfolderFill.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "zelk/andl/Net.h"
#include "zelk/auxi/Timer.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

namespace {

using kr_unfolder::StraightFill;
using kr_unfolder::Wide;

// The names that a declaration's or an inscription's text holds.
std::vector<std::string> Identifiers(const std::string& p_sText) {
  std::vector<std::string> l_vNames;
  for (size_t l_nAt = 0; l_nAt < p_sText.size();) {
    const auto l_fWord = [&p_sText](size_t p_nAt, bool p_bFirst) {
      const unsigned char l_c = static_cast<unsigned char>(p_sText[p_nAt]);
      return std::isalpha(l_c) || l_c == '_' || (!p_bFirst && std::isdigit(l_c));
    };
    if (p_sText[l_nAt] == '"') {  // a string constant names nothing
      const size_t l_nEnd = p_sText.find('"', l_nAt + 1);
      l_nAt = l_nEnd == std::string::npos ? p_sText.size() : l_nEnd + 1;
    } else if (l_fWord(l_nAt, true) && (l_nAt == 0 || !std::isdigit(static_cast<unsigned char>(p_sText[l_nAt - 1])))) {
      size_t l_nEnd = l_nAt + 1;
      while (l_nEnd < p_sText.size() && l_fWord(l_nEnd, false)) ++l_nEnd;
      l_vNames.emplace_back(p_sText, l_nAt, l_nEnd - l_nAt);
      l_nAt = l_nEnd;
    } else {
      ++l_nAt;
    }
  }
  return l_vNames;
}

// Where the net has string colours in its instances' names: the first place over a colour set
// that is or holds a string set, or else the first transition whose guard or arcs read a
// variable of such a set; empty for none.
std::string StringColours(const zelkmc::andl::Net& p_rcNet) {
  std::unordered_map<std::string, const zelkmc::andl::Colorset*> l_mSets;
  if (p_rcNet.colorsets_)
    for (const auto& l_pcSet : *p_rcNet.colorsets_)
      if (l_pcSet) l_mSets.emplace(l_pcSet->name_, l_pcSet.get());
  std::unordered_map<std::string, bool> l_mHolds;
  std::function<bool(const std::string&)> l_fHolds = [&](const std::string& p_sSet) {
    const auto l_itKnown = l_mHolds.find(p_sSet);
    if (l_itKnown != l_mHolds.end()) return l_itKnown->second;
    const auto l_itSet = l_mSets.find(p_sSet);
    l_mHolds[p_sSet] = false;  // a set that names itself holds no strings by that
    bool l_bHolds = false;
    if (l_itSet != l_mSets.end()) {
      l_bHolds = l_itSet->second->type_ == zelkmc::andl::CS_STRING;
      for (const std::string& l_sName : Identifiers(l_itSet->second->definition_))
        if (!l_bHolds && l_sName != p_sSet && l_mSets.count(l_sName)) l_bHolds = l_fHolds(l_sName);
    }
    return l_mHolds[p_sSet] = l_bHolds;
  };
  if (p_rcNet.places_)
    for (const auto& l_pcPlace : *p_rcNet.places_)
      if (l_pcPlace && l_fHolds(l_pcPlace->colorset_))
        return "the place '" + l_pcPlace->name_ + "' is over the colour set '" + l_pcPlace->colorset_ +
               "', which holds strings";
  std::unordered_map<std::string, std::string> l_mVariables;
  if (p_rcNet.variables_)
    for (const auto& l_pcVariable : *p_rcNet.variables_)
      if (l_pcVariable && l_fHolds(l_pcVariable->colorset_)) l_mVariables.emplace(l_pcVariable->name_, l_pcVariable->colorset_);
  if (l_mVariables.empty() || !p_rcNet.transitions_) return std::string();
  for (const auto& l_pcTransition : *p_rcNet.transitions_) {
    if (!l_pcTransition) continue;
    std::vector<const std::string*> l_vTexts{&l_pcTransition->guard_};
    if (l_pcTransition->conditions_)
      for (const auto& l_pcCondition : *l_pcTransition->conditions_) if (l_pcCondition) l_vTexts.push_back(&l_pcCondition->value_);
    if (l_pcTransition->updates_)
      for (const auto& l_pcUpdate : *l_pcTransition->updates_) if (l_pcUpdate) l_vTexts.push_back(&l_pcUpdate->value_);
    for (const std::string* l_psText : l_vTexts)
      for (const std::string& l_sName : Identifiers(*l_psText)) {
        const auto l_itVariable = l_mVariables.find(l_sName);
        if (l_itVariable != l_mVariables.end())
          return "the transition '" + l_pcTransition->name_ + "' reads the variable '" + l_sName +
                 "' of the colour set '" + l_itVariable->second + "', which holds strings";
      }
  }
  return std::string();
}

// The library's refusal of a net it reads otherwise than the built-in engines or that no
// engine unfolds, taken from the text of its exception; empty for another failure.
std::string CannotUnfold(std::string_view p_sText) {
  const size_t l_nCannot = p_sText.find("The net cannot be unfolded: ");
  return l_nCannot == std::string_view::npos ? std::string() : std::string(p_sText.substr(l_nCannot));
}

// The number of marking sets of the graph's coloured places: the most any place's table holds
// (two columns a set).
unsigned MarkingSetCount(KR_DS_Graph* p_pcGraph) {
  unsigned l_nSets = 0;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(KR_DS_CPN_MARKINGLIST)))
        l_nSets = std::max(l_nSets, l_pcTable->GetColCount() / 2);
  return l_nSets;
}

}  // namespace

template <class Rep>
void KR_AbstractNetUnfolder<Rep>::LogCounts(size_t p_nTransitions, size_t p_nArcs) const {
  KR_LOGMESSAGE_(wxT("time for unfolding: ") + Wide(m_sTime) + wxT("\n") +
                 wxString::Format(wxT("\nunfolding complete |P|=%zu|T|=%zu|A|=%zu\n"), m_pcUnfoldedNet->places_->size(),
                                  p_nTransitions, p_nArcs));
}

template <class Rep>
bool KR_AbstractNetUnfolder<Rep>::SetMarkings(KR_DS_Graph* p_pcGraph, bool p_bMarkingFlag,
                                               const zelkmc::unfolding::UnfoldOptions& p_cOptions) {
  m_vmSetMarkings.clear();
  const unsigned l_nSets = MarkingSetCount(p_pcGraph);
  if (l_nSets < 2) return true;
  // The instances known so far: the kept ones and the marked isolated ones.
  std::unordered_set<std::string> l_setKnown;
  for (const auto& l_pcPlace : *m_pcUnfoldedNet->places_)
    if (l_pcPlace) l_setKnown.insert(l_pcPlace->name_);
  for (const auto& l_pcPlace : m_lIsolated) l_setKnown.insert(l_pcPlace->name_);
  // The places alone, once per set: without transitions every instance is isolated, and the
  // marked ones are those the set puts tokens on.
  for (unsigned l_nSet = 0; l_nSet < l_nSets; ++l_nSet) {
    KR_ColoredNetBuilder l_cBuilder;
    l_cBuilder.SetMarkingSet(int(l_nSet));
    if (!l_cBuilder(p_pcGraph)) {
      KR_LOGERROR_(KR_AT(wxT(" while building colored net!")));
      return false;
    }
    if (l_cBuilder.m_pcNet->transitions_) l_cBuilder.m_pcNet->transitions_->clear();
    zelkmc::functions::FunctionRegistry l_cRegistry;
    zelkmc::unfolding::net_unfolder<Rep> l_cUnfolder(l_cBuilder.m_pcNet, l_cRegistry, p_cOptions);
    try {
      l_cUnfolder(p_bMarkingFlag, false);
      for (const std::string& l_sNote : l_cUnfolder.notes())
        KR_LOGWARNING_(wxString::Format(wxT("marking set %u: "), l_nSet + 1) + Wide(l_sNote));
    } catch (const std::exception& l_rcExc) {
      KR_LOGERROR_(KR_AT(wxString::Format(wxT("marking set %u: "), l_nSet + 1) + Wide(l_rcExc.what())));
      // A marking of this set that no engine unfolds is refused in a box, as the first set's.
      const std::string l_sRefusal = CannotUnfold(l_rcExc.what());
      if (!l_sRefusal.empty()) m_sStringRefusal = l_sRefusal;
      m_vmSetMarkings.clear();
      return false;
    }
    std::unordered_map<std::string, std::string>& l_rmMarkings = m_vmSetMarkings.emplace_back();
    size_t l_nAt = 0;
    for (const auto& l_pcPlace : l_cUnfolder.listedIsolatedPlaces()) {
      const std::string& l_sColour = l_cUnfolder.isolatedColours()[l_nAt++];
      l_rmMarkings[l_pcPlace->name_] = l_pcPlace->marking_;
      // Reached by no arc and not an instance of the run itself: an isolated instance too.
      if (l_setKnown.insert(l_pcPlace->name_).second) {
        m_lIsolated.push_back(l_pcPlace);
        m_vsIsolatedColours.push_back(l_sColour);
      }
    }
  }
  return true;
}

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
  m_sBoundRefusal.clear();
  m_sNameClash.clear();
  m_sStringRefusal.clear();
  m_bAborted = false;
  if (m_bRefuseStrings) {
    const std::string l_sWhere = StringColours(*m_pcColoredNet);
    if (!l_sWhere.empty()) {
      m_pcUnfoldedNet.reset();
      m_sStringRefusal = "The net cannot be unfolded: " + l_sWhere +
                         ", and the library engines name string colours otherwise than the built-in engines: "
                         "unfold this net with a built-in engine.";
      KR_LOGERROR_(KR_AT(Wide(m_sStringRefusal)));
      return false;
    }
  }
  try {
    zelkmc::functions::FunctionRegistry l_cRegistry;
    zelkmc::unfolding::UnfoldOptions l_cOptions;
    l_cOptions.maxInstances = size_t(KR_DS_ColPN_Unfolding::InstanceBound());
    l_cOptions.arcsPerInstance = KR_DS_ColPN_Unfolding::kArcsPerInstance;
    l_cOptions.stopEvery = KR_DS_ColPN_Unfolding::kLookEvery;
    // The holder keeps a record of every colour of a place, and writes tuples and bindings of
    // enumerations as its own engines do.
    l_cOptions.listIsolated = true;
    l_cOptions.tupleColours = true;
    l_cOptions.enumBindingNames = true;
    if (m_fGoOn)
      l_cOptions.stop = [this, l_nCounted = uint64_t(0)](uint64_t p_nWork) mutable {
        // A later run with a copy of the options (another marking set) counts from 0 again.
        if (p_nWork < l_nCounted) l_nCounted = 0;
        KR_DS_ColPN_Unfolding::CountWork(p_nWork - l_nCounted);
        l_nCounted = p_nWork;
        return !m_fGoOn();
      };
    zelkmc::unfolding::net_unfolder<Rep> l_cUnfolder(m_pcColoredNet, l_cRegistry, l_cOptions);
    zelkmc::aux::Timer l_cTimer;
    m_pcUnfoldedNet.reset();
    l_cUnfolder(p_bMarkingFlag, p_bWeightFlag);
    for (const std::string& l_sNote : l_cUnfolder.notes()) KR_LOGWARNING_(Wide(l_sNote));
    m_pcUnfoldedNet = l_cUnfolder.result();
    m_lIsolated = l_cUnfolder.listedIsolatedPlaces();
    m_lMarkedIsolated = l_cUnfolder.markedIsolatedPlaces();
    m_vsColours = l_cUnfolder.resultColours();
    m_vsIsolatedColours = l_cUnfolder.isolatedColours();
    if (!SetMarkings(p_pcGraph, p_bMarkingFlag, l_cOptions)) {
      m_pcUnfoldedNet.reset();
      return false;
    }
    std::ostringstream l_cTime;
    l_cTimer.output(l_cTime);
    m_sTime = l_cTime.str();
    if (!m_bCountWhenFilled) {
      size_t l_nTransitions = 0, l_nArcs = 0;
      for (const auto& l_pcTransition : *m_pcUnfoldedNet->transitions_) {
        if (!l_pcTransition) continue;
        ++l_nTransitions;
        if (l_pcTransition->conditions_) l_nArcs += l_pcTransition->conditions_->size();
        if (l_pcTransition->updates_) l_nArcs += l_pcTransition->updates_->size();
      }
      LogCounts(l_nTransitions, l_nArcs);
    }
    return true;
  } catch (const zelkmc::unfolding::place_name_clash& l_rcClash) {
    // Two colours of one place that the holder's names would give one name too: refused as the
    // built-in engine refuses them, in its names.
    const wxString l_sPlace = Wide(l_rcClash.place);
    m_sNameClash = (wxT("The place instances '") + l_sPlace + wxT("' of colour '") + Wide(l_rcClash.first) +
                    wxT("' and '") + l_sPlace + wxT("' of colour '") + Wide(l_rcClash.second) +
                    wxT("' would both be named '") +
                    KR_DS_UnfoldedNet::UnfoldedPlaceName(l_sPlace, Wide(l_rcClash.first)) + wxT("' in the unfolded net."))
                       .utf8_string();
    KR_LOGERROR_(KR_AT(Wide(m_sNameClash)));
  } catch (const std::exception& l_rcExc) {
    KR_LOGERROR_(KR_AT(Wide(l_rcExc.what())));
    const std::string_view l_sText = l_rcExc.what();
    const size_t l_nAt = l_sText.find("the unfolding is too large");
    if (l_nAt != std::string_view::npos) m_sBoundRefusal = l_sText.substr(l_nAt);
    for (const char* l_pchClash : {"Two transition instances would both be named", "The place instances '"}) {
      const size_t l_nClash = l_sText.find(l_pchClash);
      if (l_nClash != std::string_view::npos && l_sText.find(" would both be named '", l_nClash) != std::string_view::npos)
        m_sNameClash = l_sText.substr(l_nClash);
    }
    m_bAborted = l_sText.find("the unfolding was stopped") != std::string_view::npos;
    // A net the library reads otherwise than the built-in engines is refused in a box, as strings are.
    const std::string l_sRefusal = CannotUnfold(l_sText);
    if (!l_sRefusal.empty()) m_sStringRefusal = l_sRefusal;
  } catch (...) {
    KR_LOGERROR_(KR_AT(KR_CaughtExceptionText()));
  }
  return false;
}

template <class Rep>
bool KR_AbstractNetUnfolder<Rep>::FillInResults(KR_DS_ColPN_Unfolding* p_pcUnfolding) {
  if (!p_pcUnfolding || !m_pcColoredNet || !m_pcUnfoldedNet) return false;
  KR_DS_UnfoldedNet& l_rcNet = p_pcUnfolding->EditUnfolded();
  const KR_DS_UnfoldingSettings& l_rcSettings = p_pcUnfolding->GetSettings();
  const long l_anCounts[] = {l_rcNet.m_nPlaceCount, l_rcNet.m_nTransitionCount};
  if (!FillStraight(l_rcNet)) {
    l_rcNet.DropStraight();
    return false;
  }
  l_rcNet.SetNumberedStraight(true);
  // A holder that does not run a library engine numbers the records in its own order.
  if (!l_rcSettings.m_bIDDEngine && !l_rcSettings.m_bGecodeEngine) {
    p_pcUnfolding->EditUnfolded();
    l_rcNet.ClearPlacePositions();
    l_rcNet.ClearTransitionPositions();
    l_rcNet.m_nPlaceCount = l_anCounts[0];
    l_rcNet.m_nTransitionCount = l_anCounts[1];
  }
  return true;
}


template <class Rep>
bool KR_AbstractNetUnfolder<Rep>::FillStraight(KR_DS_UnfoldedNet& p_rcNet) {
  p_rcNet.ClearPlacePositions();
  p_rcNet.ClearTransitionPositions();
  StraightFill l_cFill(p_rcNet, p_rcNet.StartStraight(), *m_pcColoredNet, *m_pcUnfoldedNet, m_lIsolated,
                       {m_vsColours, m_vsIsolatedColours}, m_vmSetMarkings, m_fGoOn, m_bAborted);
  if (!l_cFill.ReadPlaces()) return false;
  l_cFill.OrderPlaces();
  if (!l_cFill.NumberPlaces() || !l_cFill.ReadTransitions()) return false;
  if (m_bCountWhenFilled) LogCounts(l_cFill.LibraryTransitions(), l_cFill.LibraryArcs());
  l_cFill.OrderTransitions();
  if (!l_cFill.NumberTransitions()) return false;
  l_cFill.CountInputArcs();
  return true;
}

template <class Rep>
bool KR_RunLibraryUnfolding(KR_DS_ColPN_Unfolding& p_rcHolder) {
  KR_AbstractNetUnfolder<Rep> l_cUnfolder;
  l_cUnfolder.SetGoOn([&p_rcHolder]() { return p_rcHolder.PlacesGoOn(); });
  l_cUnfolder.CountWhenFilled();
  l_cUnfolder.RefuseStrings();
  if (l_cUnfolder(p_rcHolder.GetGraph(), true, true) && l_cUnfolder.FillInResults(&p_rcHolder)) return true;
  if (l_cUnfolder.Aborted()) {
    KR_CPN_LOGERROR(wxT("The unfolding was aborted."));
    return false;
  }
  if (l_cUnfolder.BeyondBound())
    KR_CPN_ERROR(KR_DS_ColPN_Unfolding::BoundRefusal(l_cUnfolder.GetBoundRefusal()), wxT("Error"));
  // Refused as the built-in engine's numbering refuses such names.
  if (!l_cUnfolder.GetNameClash().empty()) KR_CPN_ERROR(Wide(l_cUnfolder.GetNameClash()), wxT("Error"));
  // Refused before the library ran, in a box of its own as the refusals above.
  else if (!l_cUnfolder.GetStringRefusal().empty())
    KR_CPN_ERROR(Wide(l_cUnfolder.GetStringRefusal()), wxT("Error"));
  return false;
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
