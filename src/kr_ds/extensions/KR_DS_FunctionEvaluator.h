// Evaluates one parsed function with the net's declarations substituted, either plain or with
// its variables bound to the markings of a node's pre-nodes (by their names, in the order of
// the node's entering edges). Evaluation errors are logged and give the default value.
// Instantiated for long and double.
#pragma once
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"

class KR_DS_Node;

template <class T>
class KR_DS_FunctionEvaluator {
 public:
  // The registry is not owned; the function must not be null.
  KR_DS_FunctionEvaluator(KR_DS_FunctionRegistry* p_pcRegistry, KR_FunctionPtr p_pcFunction,
                          T p_nDefault)
      : m_pcRegistry(p_pcRegistry), m_pcFunction(p_pcFunction), m_nDefault(p_nDefault) {}

  T operator()();
  // A null node gives the plain form.
  T operator()(KR_DS_Node* p_pcNode);

 private:
  KR_DS_FunctionRegistry* m_pcRegistry;
  KR_FunctionPtr m_pcFunction;
  T m_nDefault;
};

extern template class KR_DS_FunctionEvaluator<long>;
extern template class KR_DS_FunctionEvaluator<double>;
