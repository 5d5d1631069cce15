// The translation of a plain net (place/transition, extended, stochastic, continuous, hybrid
// and time nets) into the utility library's net model, which the ANDL writer prints.
#pragma once
#include "kr_core/tools/KR_AbstractNetBuilder.h"

class KR_SimpleNetBuilder : public KR_AbstractNetBuilder {
 public:
  // False for a class the net model does not express ("netclass: '...' not supported") and
  // for a library refusal such as two places of one name; both logged, m_pcNet unchanged.
  bool operator()(KR_DS_Graph* p_pcGraph) override;

  // Each adds its elements to the library builder; true.
  bool CreateFunctions(zelkmc::andl::simple_net_builder& p_rcBuilder);
  bool CreateConstants(zelkmc::andl::simple_net_builder& p_rcBuilder);
  bool CreatePlaces(zelkmc::andl::simple_net_builder& p_rcBuilder);
  bool CreateTransitions(zelkmc::andl::simple_net_builder& p_rcBuilder);
};
