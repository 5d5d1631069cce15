// The names of the instances in the unfolded net: coloured nodes whose instances the
// linearised names could give one name, the tuple colours of a place written in brackets beside
// a longer-named place, and the refusal of a result that would still name two instances alike.
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "zelk/auxi/Log.h"
#include "zelk/misc/Alphanum.h"
#include "zelk/misc/Exception.h"
#include "zelk/unfolding/NetUnfolder.h"

namespace zelkmc {
namespace unfolding {

namespace {

// The nodes whose instances may be named as another's are (p_meeting): a name that with "_"
// begins another's, the one it begins, and a name that two nodes have. p_begins, if given, gets
// the names that with "_" begin another's.
template <class Node>
void findMeeting(std::vector<std::pair<std::string, const Node*>> p_nodes, std::set<const Node*>& p_meeting,
                 std::set<std::string>* p_begins) {
  // Results of an earlier run are dropped first, so the sets describe just the nodes passed in
  // now.
  p_meeting.clear();
  if (p_begins) p_begins->clear();
  // Compares names alone. The search below can therefore probe with a null node, and the stable
  // sort leaves nodes of equal name in the order they came.
  auto l_byName = [](const std::pair<std::string, const Node*>& p_a, const std::pair<std::string, const Node*>& p_b) {
    return p_a.first < p_b.first;
  };
  std::stable_sort(p_nodes.begin(), p_nodes.end(), l_byName);
  for (size_t i = 0; i < p_nodes.size(); ++i) {
    const std::string& l_name = p_nodes[i].first;
    // Equal names are neighbours after sorting, so comparing with the next entry is enough: three
    // nodes of one name are caught as pairs 0-1 and 1-2.
    if (i + 1 < p_nodes.size() && p_nodes[i + 1].first == l_name) {
      p_meeting.insert(p_nodes[i].second);
      p_meeting.insert(p_nodes[i + 1].second);
    }
    // The names that begin with this one and "_" lie together in the order.
    const std::pair<std::string, const Node*> l_prefix(l_name + "_", nullptr);
    // The matches need not follow directly. Sorted "P", "P1", "P_a", "P_b" puts "P1" between "P"
    // and its matches, because '1' sorts before '_', so the search jumps to the first name not
    // below "P_".
    for (auto l_it = std::lower_bound(p_nodes.begin(), p_nodes.end(), l_prefix, l_byName);
         l_it != p_nodes.end() && l_it->first.compare(0, l_prefix.first.size(), l_prefix.first) == 0; ++l_it) {
      p_meeting.insert(p_nodes[i].second);
      p_meeting.insert(l_it->second);
      if (p_begins) p_begins->insert(l_name);
    }
  }
}

}  // namespace

// Fills the sets that the methods below consult. They must be filled before instances are named or
// checked, since an empty set makes resultPlaceName add no brackets and the clash checks return at
// once. Nodes are remembered by address.
void net_unfolder_base::findMeetingNames() {
  std::vector<std::pair<std::string, const andl::Place*>> l_places;
  if (net_->places_)
    for (const auto& l_place : *net_->places_)
      if (l_place) l_places.emplace_back(l_place->name_, l_place.get());
  findMeeting(std::move(l_places), meetingPlaces_, &bracketedPlaces_);
  std::vector<std::pair<std::string, const andl::Transition*>> l_transitions;
  if (net_->transitions_)
    for (const auto& l_transition : *net_->transitions_)
      if (l_transition) l_transitions.emplace_back(l_transition->name_, l_transition.get());
  findMeeting(std::move(l_transitions), meetingTransitions_, nullptr);
  for (const std::string& l_place : bracketedPlaces_) log(l_place + ": its tuple colours are named in brackets");
}

// The brackets are underscores: for a bracketed place "P" and colour "_1_2" of two components the
// result is "P__1_2_", otherwise "P_1_2". A colour of fewer than two components is never
// bracketed.
std::string net_unfolder_base::resultPlaceName(const std::string& p_place, const std::string& p_colour,
                                               size_t p_components) const {
  if (p_components >= 2 && !bracketedPlaces_.empty() && bracketedPlaces_.count(p_place))
    return p_place + "_" + p_colour + "_";
  return p_place + p_colour;
}

void net_unfolder_base::refuseTransitionClashes() const {
  if (meetingTransitions_.empty()) return;
  std::unordered_set<const andl::Transition*> l_kept;
  // An instance counts only if it is in added_, matched by address; others in transitions_ cannot
  // cause a refusal.
  for (const auto& l_instance : added_) l_kept.insert(l_instance.get());
  // The keys are views into the instances' own names, so those strings must stay unchanged while
  // the map is in use.
  std::unordered_map<std::string_view, const MadeTransition*> l_named;
  for (const MadeTransition& l_made : transitions_) {
    if (!meetingTransitions_.count(l_made.coloured) || !l_kept.count(l_made.instance.get())) continue;
    const auto l_at = l_named.emplace(l_made.instance->name_, &l_made);
    // Instances of the same coloured transition may share a name here; only a different coloured
    // node, compared by address, is a clash.
    if (l_at.second || l_at.first->second->coloured == l_made.coloured) continue;
    // The greater coloured name is reported as the second, whichever was met first. With "t" and
    // "t_1" both giving "t_1_2", that is "t_1", and its binding is "2" after the separator is
    // skipped.
    const MadeTransition* l_second = l_made.coloured->name_ < l_at.first->second->coloured->name_ ? l_at.first->second : &l_made;
    const std::string& l_name = l_made.instance->name_;
    const std::string& l_coloured = l_second->coloured->name_;
    throw exc::Exc(ZELK_FILELINE, "Two transition instances would both be named '" + l_name +
                                      "' in the unfolded net; the second is the binding '" +
                                      l_name.substr(std::min(l_name.size(), l_coloured.size() + 1)) + "' of '" +
                                      l_coloured + "'.");
  }
}

void net_unfolder_base::refusePlaceClashes(const std::vector<UnfoldedPlace*>& p_kept,
                                          const std::vector<UnfoldedPlace*>& p_marked) const {
  if (meetingPlaces_.empty()) return;
  // One map serves both lists, so a kept instance also clashes with a marked one. An instance
  // present in both lists passes, as its coloured place is the same.
  std::unordered_map<std::string_view, const UnfoldedPlace*> l_named;
  for (const std::vector<UnfoldedPlace*>* l_list : {&p_kept, &p_marked})
    for (const UnfoldedPlace* l_instance : *l_list) {
      if (!meetingPlaces_.count(l_instance->coloured)) continue;
      const auto l_at = l_named.emplace(l_instance->name, l_instance);
      if (l_at.second || l_at.first->second->coloured == l_instance->coloured) continue;
      const UnfoldedPlace* l_first = l_at.first->second;
      const UnfoldedPlace* l_second = l_instance;
      if (l_second->coloured->name_ < l_first->coloured->name_) std::swap(l_first, l_second);
      // Cuts off the coloured name and the one separator after it. The limit keeps substr from
      // throwing when the name ends before that point, and the colour is then empty.
      auto l_colour = [](const UnfoldedPlace* p_instance) {
        return p_instance->name.substr(std::min(p_instance->name.size(), p_instance->colouredLength() + 1));
      };
      throw exc::Exc(ZELK_FILELINE, "The place instances '" + l_first->coloured->name_ + "' of colour '" +
                                        l_colour(l_first) + "' and '" + l_second->coloured->name_ + "' of colour '" +
                                        l_colour(l_second) + "' would both be named '" + l_instance->name +
                                        "' in the unfolded net.");
    }
}

// Both instances belong to one place and differ only in colour. The parts are also kept as fields,
// so a handler need not parse the message.
place_name_clash::place_name_clash(const FileLine& p_where, const std::string& p_place, const std::string& p_first,
                                   const std::string& p_second, const std::string& p_name)
    : exc::Exc(p_where, "The place instances '" + p_place + "' of colour '" + p_first + "' and '" + p_place +
                            "' of colour '" + p_second + "' would both be named '" + p_name +
                            "' in the unfolded net."),
      place(p_place),
      first(p_first),
      second(p_second),
      name(p_name) {}

// p_ends holds each component's end as an offset into the whole name, place name included. For
// place "P" and name "P_1_2_3", ends 3 and 7 give "(1,2_3)", while ends 5 and 7 give "(1_2,3)".
std::string net_unfolder_base::tupleText(const andl::Place& p_coloured, const std::string& p_name,
                                         const uint16_t* p_ends, size_t p_count) const {
  // Each component's part of the linearised name starts with the "_" that linearising puts
  // before every value. A component that is a tuple itself keeps its values joined by "_".
  std::string l_text = "(";
  size_t l_nFrom = p_coloured.name_.size();
  for (size_t l_n = 0; l_n < p_count; ++l_n) {
    const size_t l_nEnd = std::min<size_t>(p_ends[l_n], p_name.size());
    // The "_" is skipped only inside this component, so an empty one does not take the next one's
    // separator; it adds no text but keeps its comma.
    const size_t l_nStart = l_nFrom < l_nEnd && p_name[l_nFrom] == '_' ? l_nFrom + 1 : l_nFrom;
    if (l_n) l_text += ",";
    if (l_nStart < l_nEnd) l_text.append(p_name, l_nStart, l_nEnd - l_nStart);
    l_nFrom = l_nEnd;
  }
  return l_text + ")";
}

void net_unfolder_base::refuseSharedNames() const {
  // A null coloured place means that no shared name was recorded.
  if (!sharedName_.coloured) return;
  const andl::Place& l_place = *sharedName_.coloured;
  const std::string& l_name = sharedName_.name;
  std::string l_first = tupleText(l_place, l_name, sharedName_.first.data(), sharedName_.first.size());
  std::string l_second = tupleText(l_place, l_name, sharedName_.second.data(), sharedName_.second.size());
  // Ordering the two texts keeps the message the same whichever tuple was recorded first.
  if (misc::alphanum_comp(l_second.c_str(), l_first.c_str()) < 0) std::swap(l_first, l_second);
  throw place_name_clash(ZELK_FILELINE, l_place.name_, l_first, l_second,
                         resultPlaceName(l_place.name_, l_name.substr(std::min(l_name.size(), l_place.name_.size())),
                                         sharedName_.first.size()));
}

}  // namespace unfolding
}  // namespace zelkmc
