// The one interface through which every producer fills a net model, and its concrete
// implementation that assembles a Net with duplicate and coarse-membership checks.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "zelk/andl/Net.h"
#include "zelk/misc/Environment.h"

namespace zelkmc {
namespace andl {

// Receives a net declaration by declaration. Besides the element operations it keeps the
// bookkeeping that the texts need: value sets and their positions, constant groups, and an
// environment that selects a value set per group.
class builder {
 public:
  builder();
  virtual ~builder();
  builder(const builder&) = delete;
  builder& operator=(const builder&) = delete;

  virtual void reset() = 0;
  virtual void setName(std::string p_name) = 0;
  virtual void setType(NetType p_type) = 0;
  // The net type as soon as a text's header names it, before its declarations; setType still
  // follows once the whole text is read. Nothing by default.
  virtual void announceType(NetType) {}
  virtual void addFunction(std::shared_ptr<Function> p_function) = 0;
  virtual void addConstant(std::shared_ptr<Constant> p_constant) = 0;
  virtual void addObserver(std::shared_ptr<Observer> p_observer) = 0;
  virtual void addPlace(std::shared_ptr<Place> p_place) = 0;
  virtual void addTransition(std::shared_ptr<Transition> p_transition) = 0;
  virtual void addCoarse(std::shared_ptr<Coarse> p_coarse) = 0;
  // Gives the name the next position unless it has one already; repeats are listed again.
  virtual void registerValueSet(std::string p_name);
  // The registered position of the name; 0 for a name that is not registered.
  virtual uint32_t getValueSetPosition(std::string p_name);
  virtual void registerGroup(std::string p_name);
  virtual std::string lastRegisteredGroup();
  virtual void addColorset(std::shared_ptr<Colorset> p_colorset) = 0;
  virtual void addVariable(std::shared_ptr<Variable> p_variable) = 0;
  virtual void addColorFunction(std::shared_ptr<ColorFunction> p_function) = 0;
  virtual void registerEnvironmentValue(std::string p_name, std::string p_value);
  virtual void setEnvironment(misc::environment& p_environment);

  // The position of the value set that the environment selects for the group ("" counts as
  // "all"); 0 when none is selected or the selected set is not registered.
  uint32_t groupIndex(const std::string& p_group) const;
  // The constant's value for the set selected for its group; its first value when that one is
  // missing or empty; "" for a constant without values.
  std::string constantValue(std::shared_ptr<Constant> p_constant) const;

 protected:
  std::map<std::string, uint32_t> valueSetPositions_;
  std::vector<std::string> valueSetNames_;
  misc::environment environment_;
  std::set<std::string> groups_;
  std::string lastGroup_;
};

// Appends every element to its list of a new Net, refuses duplicate place, transition and
// coarse names and elements grouped under two coarse nodes (exc::ParseExc), and hands the Net
// out as a shared pointer.
class simple_net_builder : public builder {
 public:
  simple_net_builder();
  ~simple_net_builder() override;

  void reset() override;
  void setName(std::string p_name) override;
  void setType(NetType p_type) override;
  void addFunction(std::shared_ptr<Function> p_function) override;
  void addConstant(std::shared_ptr<Constant> p_constant) override;
  void addObserver(std::shared_ptr<Observer> p_observer) override;
  void addPlace(std::shared_ptr<Place> p_place) override;
  void addTransition(std::shared_ptr<Transition> p_transition) override;
  void addCoarse(std::shared_ptr<Coarse> p_coarse) override;
  void registerValueSet(std::string p_name) override;
  void addColorset(std::shared_ptr<Colorset> p_colorset) override;
  void addVariable(std::shared_ptr<Variable> p_variable) override;
  void addColorFunction(std::shared_ptr<ColorFunction> p_function) override;

  // The builder's net; the caller becomes a further owner.
  std::shared_ptr<Net> get() const;

 private:
  // Member name to the coarse node that groups it, one map per kind of member, so that a
  // place and a transition of the same name can each be grouped.
  using Assignment = std::unordered_map<std::string, std::string>;

  std::shared_ptr<Net> net_;
  std::unordered_map<std::string, std::shared_ptr<Place>> places_;
  std::unordered_map<std::string, std::shared_ptr<Transition>> transitions_;
  std::unordered_map<std::string, std::shared_ptr<Coarse>> coarse_;
  Assignment placeOwner_;
  Assignment transitionOwner_;
  Assignment coarseOwner_;
};

}  // namespace andl
}  // namespace zelkmc
