/*
 * Computes the value of a function in two steps: the registry expands the declared names, then the
 * library's evaluator walks the resulting tree. When a node is given, a step in between numbers
 * the variables, so that a variable's id is the position of its marking in the value vector. Both
 * forms do this inside KR_CROSS, so an exception ends in a log entry and the default value instead
 * of reaching the caller.
 */
#include "kr_ds/extensions/KR_DS_FunctionEvaluator.h"

#include <exception>
#include <map>
#include <string>
#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "zelk/functions/eval/GenericEvaluator.h"

using zelkmc::functions::GenericEvaluator;
using zelkmc::functions::SimulatorFunction;

namespace {
// The library's evaluator of T over the function's tree; null values: no arguments.
template <class T>
T Evaluate(const KR_FunctionPtr& p_pcFunction, const std::vector<T>* p_pvValues) {
  auto* l_pcSimulator = dynamic_cast<SimulatorFunction*>(p_pcFunction.get());
  // The callers run this inside KR_CROSS, which turns the exception into a failed evaluation.
  if (!l_pcSimulator) throw std::runtime_error("function cannot be evaluated");
  GenericEvaluator<T, std::vector<T>, SimulatorFunction> l_cEvaluator(*l_pcSimulator);
  return l_cEvaluator.compute_(l_pcSimulator->tree(), p_pvValues);
}

// The marking of a pre-node as T: its present value during a token game, else evaluated anew.
template <class T>
T MarkingOf(KR_Data* p_pcNode) {
  KR_DS_Attribute* l_pcMarking = p_pcNode->GetAttribute(wxT("Marking"));
  KR_Core* l_pcCore = KR_Core::Instance();
  bool l_bUpdate = !(l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation());
  if (auto* l_pcInteger = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcMarking))
    return static_cast<T>(l_pcInteger->GetValue(l_bUpdate));
  if (auto* l_pcDouble = dynamic_cast<KR_DS_DoubleMarkingAttribute*>(l_pcMarking))
    return zelkmc::functions::EvaluatorNumber<T>::fromDouble(l_pcDouble->GetValue(l_bUpdate));
  // A node without a marking of either kind counts as 0.
  return T(0);
}

std::string NameOf(KR_Data* p_pcNode) {
  auto* l_pcName =
      dynamic_cast<KR_DS_NameAttribute*>(p_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME));
  return l_pcName ? std::string(l_pcName->GetValue().utf8_str()) : std::string();
}

// The second line of a failed evaluation: the function that failed.
void LogFunction(const KR_FunctionPtr& p_pcFunction) {
  KR_LOGERROR_(KR_AT(wxString::FromUTF8(p_pcFunction->toString())));
}
}  // namespace

template <class T>
T KR_DS_FunctionEvaluator<T>::operator()() {
  // The variable is assigned only after a complete evaluation, so it still holds the default when
  // something throws.
  T l_nValue = m_nDefault;
  bool l_bDone = KR_CROSS(m_pcRegistry, wxT("unknown exception, evaluating function"), [&] {
    KR_FunctionPtr l_pcSubstituted = m_pcRegistry->substituteFunctions(m_pcFunction);
    l_nValue = Evaluate<T>(l_pcSubstituted, nullptr);
  });
  if (!l_bDone) LogFunction(m_pcFunction);
  return l_nValue;
}

template <class T>
T KR_DS_FunctionEvaluator<T>::operator()(KR_DS_Node* p_pcNode) {
  if (!p_pcNode) return (*this)();
  T l_nValue = m_nDefault;
  bool l_bDone = KR_CROSS(m_pcRegistry, wxT("unknown exception, evaluating function"), [&] {
    KR_FunctionPtr l_pcBound = m_pcRegistry->substituteFunctions(m_pcFunction);
    // Numbering changes the function: never the caller's own.
    if (l_pcBound == m_pcFunction) l_pcBound.reset(m_pcFunction->copy());
    std::map<std::string, unsigned> l_mIds;
    std::vector<T> l_vValues;
    for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetTargetEdges()) {
      KR_Data* l_pcSource = l_pcEdge->GetSource();
      // The index is taken before the value is appended, so it names the slot about to be filled.
      // With edges from A (marking 3) and B (marking 5), the ids are A=0 and B=1 and the values
      // {3, 5}, so A+B gives 8.
      unsigned l_nIndex = static_cast<unsigned>(l_vValues.size());
      bool l_bNode = l_pcSource && l_pcSource->GetElementType() == KR_ELEMENT_NODE;
      // insert keeps the first entry for a repeated name. A second edge from the same place still
      // adds a value, but the variable reads the earlier slot.
      if (l_bNode) l_mIds.insert(std::make_pair(NameOf(l_pcSource), l_nIndex));
      // A source that is no node fills its slot with 0, and no variable name refers to it.
      l_vValues.push_back(l_bNode ? MarkingOf<T>(l_pcSource) : T(0));
    }
    l_pcBound->setVariableIds(l_mIds, zelkmc::functions::convertOptions());
    l_nValue = Evaluate<T>(l_pcBound, &l_vValues);
  });
  if (!l_bDone) LogFunction(m_pcFunction);
  return l_nValue;
}

// The template bodies are visible only in this source file, and the header declares these two
// instantiations extern. Another number type needs a line here and one there.
template class KR_DS_FunctionEvaluator<long>;
template class KR_DS_FunctionEvaluator<double>;
