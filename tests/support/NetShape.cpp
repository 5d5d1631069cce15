/*
 * Reduces a net to counts, a token total and sorted arc weights, keeping no names. The unfolded
 * template runs the unfolder with its output captured and hands the resulting net to shapeOf.
 */
#include "NetShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

namespace zelk_test {

using namespace zelkmc;

// The place, transition, condition and update lists must exist. Markings and weights count by
// their leading integer, and a text without one adds 0.
Shape shapeOf(const andl::Net& p_net) {
  Shape l_shape;
  l_shape.places = p_net.places_->size();
  l_shape.transitions = p_net.transitions_->size();
  for (const auto& l_place : *p_net.places_) l_shape.tokens += std::atol(l_place->marking_.c_str());
  for (const auto& l_t : *p_net.transitions_) {
    // Weights add up per place: two conditions on p with 1 and 2 make one entry of 3, so arcs
    // grows by 1 and arcsWritten by 2.
    std::map<std::string, long> l_pre, l_post;
    for (const auto& l_c : *l_t->conditions_) l_pre[l_c->place_] += std::atol(l_c->value_.c_str());
    // Updates of types other than UPD_INCREASE join the conditions on the input side.
    for (const auto& l_u : *l_t->updates_)
      (l_u->type_ == andl::UPD_INCREASE ? l_post : l_pre)[l_u->place_] += std::atol(l_u->value_.c_str());
    l_shape.arcs += l_pre.size() + l_post.size();
    l_shape.arcsWritten += l_t->conditions_->size() + l_t->updates_->size();
    std::vector<long> l_preWeights, l_postWeights;
    for (const auto& l_e : l_pre) l_preWeights.push_back(l_e.second);
    for (const auto& l_e : l_post) l_postWeights.push_back(l_e.second);
    // The maps order weights by place name; sorting by value removes that dependence.
    std::sort(l_preWeights.begin(), l_preWeights.end());
    std::sort(l_postWeights.begin(), l_postWeights.end());
    l_shape.signatures.insert({l_preWeights, l_postWeights});
  }
  return l_shape;
}

template <class Rep>
Shape unfolded(const std::shared_ptr<andl::Net>& p_net, bool p_prune) {
  functions::FunctionRegistry l_registry;
  unfolding::UnfoldOptions l_options;
  l_options.pruneDead = p_prune;
  unfolding::net_unfolder<Rep> l_unfolder(p_net, l_registry, l_options);
  testing::internal::CaptureStdout();  // the diagram collection reports there
  try {
    l_unfolder(true, true);
  } catch (...) {
    // Standard output would stay redirected if the capture did not end on this path too.
    testing::internal::GetCapturedStdout();
    throw;
  }
  testing::internal::GetCapturedStdout();
  return shapeOf(*l_unfolder.result());
}

// The template body is in this source file, so each guard representation that tests use needs an
// instantiation here to link.
template Shape unfolded<unfolding::idd_guard_representation>(const std::shared_ptr<andl::Net>&, bool);
template Shape unfolded<unfolding::gecode_guard_representation>(const std::shared_ptr<andl::Net>&, bool);

}  // namespace zelk_test
