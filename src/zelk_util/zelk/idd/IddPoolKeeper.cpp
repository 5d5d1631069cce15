/*
 * Counts living keepers in Idd itself, so overlapping keepers release a parked pool only with the
 * last.
 */
#include "zelk/idd/IddPoolKeeper.h"

#include "zelk/idd/Idd.h"

namespace zelkmc {
namespace idd {

IddPoolKeeper::IddPoolKeeper() { ++Idd::keepers_; }

IddPoolKeeper::~IddPoolKeeper() {
  if (--Idd::keepers_ == 0 && Idd::parked_ && !Idd::isInited_) Idd::releasePool();
}

}  // namespace idd
}  // namespace zelkmc
