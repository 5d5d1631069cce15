#include "kr_ds/attributes/KR_DS_ExpressionAttribute.h"

#include <cmath>
#include <exception>
#include <limits>
#include <type_traits>
#include <set>
#include <string>

#include "kr_core/kr_defines.h"
#include "kr_core/KR_UserCommand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/kr_attribute_numbers.h"
#include "kr_ds/extensions/KR_DS_FunctionEvaluator.h"
#include "zelk/functions/Function.h"
#include "zelk/auxi/Convert.h"
#include "zelk/functions/eval/GenericEvaluator.h"

namespace {
// A text as the log and the user's messages name it, by its start and length when it is long.
wxString Quoted(const wxString& p_sText) { return wxT("\"") + KR_ShortText(p_sText) + wxT("\""); }

// The names by which the pre-nodes of the node may be used in an expression.
std::set<std::string> PreNodeNames(KR_DS_Node* p_pcNode) {
  std::set<std::string> l_sNames;
  if (!p_pcNode) return l_sNames;
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetTargetEdges()) {
    KR_Data* l_pcSource = l_pcEdge->GetSource();
    if (!l_pcSource || l_pcSource->GetElementType() != KR_ELEMENT_NODE) continue;
    auto* l_pcName =
        dynamic_cast<KR_DS_NameAttribute*>(l_pcSource->GetFirstAttributeByType(KR_ATTRIBUTE_NAME));
    if (l_pcName) l_sNames.insert(std::string(l_pcName->GetValue().utf8_str()));
  }
  return l_sNames;
}

// The reason for a value that an expression gave: the value, then why it is refused.
template <class T>
wxString ValueRefusal(T p_nValue, const wxString& p_sWhy) {
  return wxT("its value is ") + wxString::FromUTF8(zelkmc::aux::toString(p_nValue)) + wxT(", and ") + p_sWhy;
}

// The initial text as a number of the kind: the fallback value.
template <class T>
T InitialNumber(const wxString& p_sText);
template <>
long InitialNumber<long>(const wxString& p_sText) {
  return KR_LeadingLong(p_sText);
}
template <>
double InitialNumber<double>(const wxString& p_sText) {
  return KR_LeadingDouble(p_sText);
}
}  // namespace

KR_DS_ExpressionAttribute::KR_DS_ExpressionAttribute(const wxString& p_sName,
                                                     KR_ATTRIBUTE_TYPE p_eType,
                                                     const wxString& p_sText)
    : KR_DS_Attribute(p_sName, p_eType), m_sExpression(p_sText), m_sInitial(p_sText) {}

KR_DS_ExpressionAttribute::~KR_DS_ExpressionAttribute() { m_pcFunction.reset(); }

bool KR_DS_ExpressionAttribute::SetValueString(const wxString& p_sValue, bool p_bCheck) {
  wxString l_sBackup = p_sValue != m_sExpression ? m_sExpression : m_sInitial;
  m_sExpression = p_sValue;
  if (!p_bCheck) {
    // The value follows the text: the next read parses and evaluates it.
    m_pcFunction.reset();
    m_bEvaluated = false;
    return true;
  }
  KR_FunctionPtr l_pcFunction = m_pcFunction;
  bool l_bEvaluated = m_bEvaluated;
  if (CheckIntegrity()) {
    // A value that depends on the markings is judged when it is used, not when it is written.
    if (UpdateValue() || GetBindingNode()) return true;
    // The text's value is refused: the earlier text stands, and its value is evaluated again
    // when it is next read.
    l_bEvaluated = false;
  }
  m_sExpression = l_sBackup;
  m_pcFunction = l_pcFunction;
  m_bEvaluated = l_bEvaluated;
  return false;
}

void KR_DS_ExpressionAttribute::SwapText(wxString& p_rsText) noexcept {
  m_sExpression.swap(p_rsText);
  m_pcFunction.reset();
  m_bEvaluated = false;
}

bool KR_DS_ExpressionAttribute::SettleText(wxString* p_psReason) {
  const wxString l_sText = m_sExpression;
  m_pcFunction.reset();
  m_bEvaluated = false;
  if (SetValueString(l_sText, true)) return true;
  if (p_psReason) *p_psReason = GetLastError();
  // The refused text has given way to the initial text; when that is refused as well (a copy
  // of a refused text starts from it), the value is 0.
  if (!SetValueString(m_sExpression, true)) SetValueString(wxT("0"), true);
  return false;
}

bool KR_DS_ExpressionAttribute::IsPlainAccepted(const wxString& p_sText) const {
  if (IsIntegerKind()) {
    long l_nInteger = 0;
    return p_sText.ToLong(&l_nInteger, 10) && l_nInteger >= 0;
  }
  double l_nNumber = 0;
  return p_sText.ToCDouble(&l_nNumber) && l_nNumber >= 0 && std::isfinite(l_nNumber);
}

bool KR_DS_ExpressionAttribute::CheckIntegrity() {
  // The reason of a refusal, in the words the property dialog shows.
  ResetError();
  long l_nInteger = 0;
  double l_nNumber = 0;
  const bool l_bInteger = m_sExpression.ToLong(&l_nInteger, 10);
  const bool l_bNumber = m_sExpression.ToCDouble(&l_nNumber);
  if (IsIntegerKind() && !l_bInteger && l_bNumber) {
    KR_LOGERROR_(KR_AT(Quoted(m_sExpression) + wxT(" double value not allowed")));
    Refuse(wxT("a whole number is needed here"));
    return false;
  }
  // A number written out is judged at once, whatever the kind.
  if ((l_bInteger && l_nInteger < 0) || (!l_bInteger && l_bNumber && l_nNumber < 0)) {
    KR_LOGERROR_(KR_AT(Quoted(m_sExpression) + wxT(" negative value not allowed")));
    Refuse(KR_NegativeRefusal());
    return false;
  }
  if (!l_bInteger && l_bNumber && !std::isfinite(l_nNumber)) {
    KR_LOGERROR_(KR_AT(Quoted(m_sExpression) + wxT(" infinite or undefined value not allowed")));
    Refuse(KR_InfiniteRefusal());
    return false;
  }
  if (!parseString(m_sExpression, GetBindingNode())) {
    KR_LOGERROR_(KR_AT(Quoted(m_sExpression) + wxT(" value not allowed")));
    Refuse(IsError() ? GetLastError() : wxString(wxT("it is neither a number nor an expression that can be evaluated")));
    return false;
  }
  return KR_DS_Attribute::CheckIntegrity();
}

void KR_DS_ExpressionAttribute::Refuse(const wxString& p_sReason) {
  SetLastError(p_sReason);
  const wxString l_sOwner = GetParentName();
  KR_UserCommand::Note((l_sOwner.IsEmpty() ? wxString() : l_sOwner + wxT(", ")) + GetName() + wxT(" ") +
                       Quoted(m_sExpression) + wxT(": ") + KR_WithoutSourcePlaces(p_sReason));
}

KR_DS_FunctionRegistry* KR_DS_ExpressionAttribute::GetRegistry() {
  KR_Data* l_pcOwner = GetParent();
  if (!l_pcOwner || !l_pcOwner->GetClassObject()) return nullptr;
  KR_DS_Graph* l_pcGraph = l_pcOwner->GetClassObject()->GetParentGraph();
  return l_pcGraph ? l_pcGraph->GetFunctionRegistry() : nullptr;
}

bool KR_DS_ExpressionAttribute::parseString(const wxString& p_sText, KR_DS_Node* p_pcNode) {
  KR_DS_FunctionRegistry* l_pcRegistry = GetRegistry();
  KR_CHECK_POINTER(l_pcRegistry, return false);
  KR_FunctionPtr l_pcFunction = l_pcRegistry->parseFunctionString(p_sText);
  if (!l_pcFunction) return false;
  std::set<std::string> l_sVariables;
  if (!KR_CROSS(this, wxT("unknown exception, listing variables"), [&] {
        KR_FunctionPtr l_pcSubstituted = l_pcRegistry->substituteFunctions(l_pcFunction);
        l_pcSubstituted->getVariables(l_sVariables);
      }))
    return false;
  if (!l_sVariables.empty()) {
    std::set<std::string> l_sAllowed = PreNodeNames(p_pcNode);
    wxString l_sInvalid;
    for (const std::string& l_sName : l_sVariables) {
      if (l_sAllowed.count(l_sName)) continue;
      if (!l_sInvalid.IsEmpty()) l_sInvalid << wxT(", ");
      l_sInvalid << wxString::FromUTF8(l_sName);
    }
    if (!l_sInvalid.IsEmpty()) {
      SetLastError(wxT("it uses names that are not known here: ") + l_sInvalid);
      KR_LOGERROR_(KR_AT(wxT("function: ") + KR_ShortText(p_sText) + wxT("\n") +
                         wxT("The following identifiers are not valid: ") + l_sInvalid));
      return false;
    }
  }
  m_pcFunction = l_pcFunction;
  m_bEvaluated = false;
  return true;
}

KR_DS_Node* KR_DS_ExpressionAttribute::TransitionEnd() {
  KR_Data* l_pcOwner = GetParent();
  if (!l_pcOwner || l_pcOwner->GetElementType() != KR_ELEMENT_EDGE) return nullptr;
  auto* l_pcEdge = static_cast<KR_DS_Edge*>(l_pcOwner);
  KR_Data* l_pcSource = l_pcEdge->GetSource();
  if (KR_DS_Nodeclass::KindOf(l_pcSource) == KR_DS_NodeKind::Transition)
    return static_cast<KR_DS_Node*>(l_pcSource);
  KR_Data* l_pcTarget = l_pcEdge->GetTarget();
  if (l_pcTarget && l_pcTarget->GetElementType() == KR_ELEMENT_NODE)
    return static_cast<KR_DS_Node*>(l_pcTarget);
  return nullptr;
}

template <class T>
bool KR_DS_ValueExpression<T>::IsIntegerKind() const {
  return std::is_integral<T>::value;
}

template <class T>
bool KR_DS_ValueExpression<T>::SetValue(T p_nValue) {
  m_nValue = p_nValue;
  return true;
}

template <class T>
T KR_DS_ValueExpression<T>::GetValue(bool p_bUpdate) {
  if (!GetFunction()) {
    // Without a net there is nothing to check against: the cached value stands.
    if (!GetRegistry()) return m_nValue;
    // A refused text gives way to the initial one, which then gives the value.
    SettleText(nullptr);
  } else if (p_bUpdate || !m_bEvaluated) {
    UpdateValue();
  }
  return m_nValue;
}

template <class T>
bool KR_DS_ValueExpression<T>::UpdateValue() {
  KR_FunctionPtr l_pcFunction = GetFunction();
  if (!l_pcFunction) return false;
  T l_nDefault = InitialNumber<T>(GetInitialText());
  // A default that would be refused itself is 0.
  if (!(l_nDefault >= T(0)) || !std::isfinite(static_cast<double>(l_nDefault))) l_nDefault = T(0);
  T l_nResult = l_nDefault;
  // Whether the number the text gives is finite: a whole number kind would saturate it.
  bool l_bFinite = true;
  if (l_pcFunction->isValue()) {
    // A plain number as T: integers are truncated toward zero.
    const double l_nNumber = l_pcFunction->getValue();
    l_bFinite = std::isfinite(l_nNumber);
    if (l_bFinite)
      KR_CROSS(this, wxT("unknown exception, converting a number"), [&] {
        l_nResult = zelkmc::functions::EvaluatorNumber<T>::fromDouble(l_nNumber);
      });
  } else {
    KR_DS_FunctionRegistry* l_pcRegistry = GetRegistry();
    KR_CHECK_POINTER(l_pcRegistry, return false);
    KR_DS_FunctionEvaluator<T> l_cEvaluator(l_pcRegistry, l_pcFunction, l_nDefault);
    l_nResult = l_cEvaluator(GetBindingNode());
    l_bFinite = std::isfinite(static_cast<double>(l_nResult));
  }
  // The whole number evaluator saturates what lies beyond its range, infinity included.
  if (std::is_integral<T>::value && l_nResult == std::numeric_limits<T>::max()) l_bFinite = false;
  // A refused value gives way to the default; the reason stays for the caller that wrote the
  // text.
  bool l_bTaken = true;
  if (!l_bFinite) {
    KR_LOGERROR_(KR_AT(wxT("infinite or undefined value not allowed")));
    Refuse(KR_InfiniteRefusal());
    l_nResult = l_nDefault;
    l_bTaken = false;
  } else if (l_nResult < T(0)) {
    KR_LOGERROR_(KR_AT(wxT("negative value not allowed")));
    Refuse(ValueRefusal(l_nResult, KR_NegativeRefusal()));
    l_nResult = l_nDefault;
    l_bTaken = false;
  }
  m_bEvaluated = true;
  return SetValue(l_nResult) && l_bTaken;
}

template class KR_DS_ValueExpression<long>;
template class KR_DS_ValueExpression<double>;
