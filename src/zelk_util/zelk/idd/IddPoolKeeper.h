// Keeps the diagram pool between universes: while a keeper lives, Idd::done empties the pool
// instead of freeing it, and the next Idd::init of the same sizes takes it back. A run that
// makes many short-lived universes one after the other (one per guard list) then pays for the
// nodes it used, not for the whole pool each time. When the last keeper goes, a kept pool that
// no universe uses is freed.
#pragma once

namespace zelkmc {
namespace idd {

class IddPoolKeeper {
 public:
  IddPoolKeeper();
  ~IddPoolKeeper();
  IddPoolKeeper(const IddPoolKeeper&) = delete;
  IddPoolKeeper& operator=(const IddPoolKeeper&) = delete;
};

}  // namespace idd
}  // namespace zelkmc
