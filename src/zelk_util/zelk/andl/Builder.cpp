/*
 * Collects a net one declaration at a time and refuses clashing place, transition and coarse
 * names. The base class resolves constants: a group leads through the environment to a value set's
 * name, that name to a position, and the position to one of the constant's values. The derived
 * class appends the records to the lists of one shared Net. Places and transitions have to arrive
 * before the coarse nodes that group them, because a member is classified by what is known at that
 * moment.
 */
#include "zelk/andl/Builder.h"

#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace andl {

builder::builder() : groups_{"all"}, lastGroup_("all") {}

builder::~builder() = default;

void builder::registerValueSet(std::string p_name) {
  // The position is the list's length before the push, so a repeated name keeps its first position
  // but still uses up a slot: registering a, a, b puts a at 0 and b at 2.
  valueSetPositions_.emplace(p_name, static_cast<uint32_t>(valueSetNames_.size()));
  valueSetNames_.push_back(std::move(p_name));
}

uint32_t builder::getValueSetPosition(std::string p_name) {
  auto l_it = valueSetPositions_.find(p_name);
  return l_it == valueSetPositions_.end() ? 0 : l_it->second;
}

void builder::registerGroup(std::string p_name) {
  groups_.insert(p_name);
  lastGroup_ = std::move(p_name);
}

std::string builder::lastRegisteredGroup() { return lastGroup_; }

void builder::registerEnvironmentValue(std::string p_name, std::string p_value) {
  environment_[p_name] = std::move(p_value);
}

void builder::setEnvironment(misc::environment& p_environment) {
  if (&p_environment != &environment_) environment_ = p_environment;
}

uint32_t builder::groupIndex(const std::string& p_group) const {
  const std::string l_group = p_group.empty() ? std::string("all") : p_group;
  if (!environment_.definesValue(l_group)) return 0;
  auto l_it = valueSetPositions_.find(environment_.at(l_group));
  return l_it == valueSetPositions_.end() ? 0 : l_it->second;
}

std::string builder::constantValue(std::shared_ptr<Constant> p_constant) const {
  const auto& l_values = p_constant->values_;
  if (l_values.empty()) return std::string();
  uint32_t l_index = groupIndex(p_constant->group_);
  // With the values 10 and 20 and a selected set at position 1 the result is 20; with 10 alone, or
  // an empty second value, it is 10.
  if (l_index < l_values.size() && !l_values[l_index].empty()) return l_values[l_index];
  return l_values.front();
}

simple_net_builder::simple_net_builder() : net_(std::make_shared<Net>()) {}

simple_net_builder::~simple_net_builder() = default;

void simple_net_builder::reset() {}

void simple_net_builder::setName(std::string p_name) { net_->name_ = std::move(p_name); }

void simple_net_builder::setType(NetType p_type) { net_->type_ = p_type; }

void simple_net_builder::addFunction(std::shared_ptr<Function> p_function) {
  net_->functions_->push_back(std::move(p_function));
}

void simple_net_builder::addConstant(std::shared_ptr<Constant> p_constant) {
  net_->constants_->push_back(std::move(p_constant));
}

void simple_net_builder::addObserver(std::shared_ptr<Observer> p_observer) {
  net_->observers_->push_back(std::move(p_observer));
}

void simple_net_builder::addPlace(std::shared_ptr<Place> p_place) {
  // The name is claimed before the list grows, so a refused duplicate leaves the net unchanged.
  // Transitions have their own map and may share a place's name.
  if (!places_.emplace(p_place->name_, p_place).second)
    throw exc::ParseExc(ZELK_FILELINE, "non unique identifier: " + p_place->name_);
  net_->places_->push_back(std::move(p_place));
}

void simple_net_builder::addTransition(std::shared_ptr<Transition> p_transition) {
  if (!transitions_.emplace(p_transition->name_, p_transition).second)
    throw exc::ParseExc(ZELK_FILELINE, "non unique identifier: " + p_transition->name_);
  net_->transitions_->push_back(std::move(p_transition));
}

void simple_net_builder::addCoarse(std::shared_ptr<Coarse> p_coarse) {
  const std::string& l_name = p_coarse->name_;
  if (coarse_.count(l_name)) throw exc::ParseExc(ZELK_FILELINE, "non unique identifier: " + l_name);
  // Members that name no place or transition of the node's kind are taken as nested coarse
  // nodes, which need not be added yet.
  std::vector<std::pair<Assignment*, std::string>> l_done;
  try {
    for (const std::string& l_member : p_coarse->elements_) {
      // This default also holds for a node whose type is neither place nor transition.
      Assignment* l_owner = &coarseOwner_;
      const char* l_kind = "': coarse '";
      if (p_coarse->type_ == COARSE_TRANSITION && transitions_.count(l_member)) {
        l_owner = &transitionOwner_;
        l_kind = "': transition '";
      } else if (p_coarse->type_ == COARSE_PLACE && places_.count(l_member)) {
        l_owner = &placeOwner_;
        l_kind = "': place '";
      }
      auto l_it = l_owner->find(l_member);
      // A member listed twice in one node is refused too, since its first mention is already
      // entered. If c1 holds p1 and c2 lists p3 and p1, then p1 throws, p3 is released again and
      // p1 stays with c1.
      if (l_it != l_owner->end())
        throw exc::ParseExc(ZELK_FILELINE, "coarse '" + l_name + l_kind + l_member +
                                               "' is already assigned to coarse '" + l_it->second + "'");
      l_owner->emplace(l_member, l_name);
      l_done.emplace_back(l_owner, l_member);
    }
  } catch (...) {
    // A refused node leaves no assignment behind.
    for (auto& l_d : l_done) l_d.first->erase(l_d.second);
    throw;
  }
  coarse_.emplace(l_name, p_coarse);
  net_->coarse_->push_back(std::move(p_coarse));
}

void simple_net_builder::registerValueSet(std::string p_name) {
  // The base gets a copy because the name is moved away afterwards. Both lists grow in step,
  // repeats included, so a registered position is also an index into the net's list.
  builder::registerValueSet(p_name);
  net_->valuesets_->push_back(std::move(p_name));
}

void simple_net_builder::addColorset(std::shared_ptr<Colorset> p_colorset) {
  net_->colorsets_->push_back(std::move(p_colorset));
}

void simple_net_builder::addVariable(std::shared_ptr<Variable> p_variable) {
  net_->variables_->push_back(std::move(p_variable));
}

void simple_net_builder::addColorFunction(std::shared_ptr<ColorFunction> p_function) {
  net_->colorfunctions_->push_back(std::move(p_function));
}

std::shared_ptr<Net> simple_net_builder::get() const { return net_; }

}  // namespace andl
}  // namespace zelkmc
