// Markings and edge weights written as expressions over the net's constants and functions
// (and, for marking-dependent weights, the names of the transition's pre-places). The text is
// the value string; it is checked against the net's function registry and its value cached.
// A refused text gives way to the text that was there before it.
#pragma once
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"

class KR_DS_Node;

class KR_DS_ExpressionAttribute : public KR_DS_Attribute {
 public:
  ~KR_DS_ExpressionAttribute() override;

  wxString GetValueString() override { return m_sExpression; }
  // Stores the text. With the check it is tested and evaluated; a refused text (one that does
  // not parse, or whose value is negative or not finite) is replaced by the earlier one (the
  // initial text when the same text is refused again), the reason is kept as the last error
  // and false comes back. A marking-dependent value is judged when it is used, not here.
  // Without the check the text is stored as it is and evaluated on the next read.
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override;
  // Exchanges the text with the one given, the value following it on the next read as after
  // SetValueString without the check. Allocates nothing, so that an edit that failed half-way
  // can put back a text kept before it while memory is short.
  void SwapText(wxString& p_rsText) noexcept;
  // Tests the text (a number written out must not be negative, a real one must be finite),
  // keeps the parsed function, then checks the graphics.
  bool CheckIntegrity() override;
  // Evaluates the parsed function into the value. A value below 0 or not finite is refused:
  // the initial text's value is taken, the reason kept as the last error, and false comes back.
  virtual bool UpdateValue() = 0;

  // Checks and evaluates the present text afresh, as a stored file gives it. A refused text
  // gives way to the initial text (to 0 when that is refused as well); false then, with the
  // reason in p_psReason.
  bool SettleText(wxString* p_psReason);
  // Whether the text is a number that the kind takes as it is, without parsing: a reader may
  // pass over such texts.
  bool IsPlainAccepted(const wxString& p_sText) const;

  // Parses the text against the registry of the owner's graph: only declared constants and
  // functions, and the names of the node's pre-nodes, may appear. Keeps the parsed function.
  bool parseString(const wxString& p_sText, KR_DS_Node* p_pcNode);

  const wxString& GetInitialText() const { return m_sInitial; }
  const KR_FunctionPtr& GetFunction() const { return m_pcFunction; }

 protected:
  KR_DS_ExpressionAttribute(const wxString& p_sName, KR_ATTRIBUTE_TYPE p_eType,
                            const wxString& p_sText);

  // Integer kinds refuse a text that is a number with a fractional part.
  virtual bool IsIntegerKind() const = 0;
  // The node whose pre-nodes may be named and whose markings are bound: the transition end
  // of the owning edge for marking-dependent kinds, null for the others.
  virtual KR_DS_Node* GetBindingNode() { return nullptr; }
  // The transition end of the owning edge: its source when that is a transition, else its
  // target; null without an edge owner or a node at that end.
  KR_DS_Node* TransitionEnd();
  // The registry of the owner's graph, or null.
  KR_DS_FunctionRegistry* GetRegistry();
  // The refusal of the text as its error, and in the user's words for the command the user runs:
  // "<owner>, <attribute> "<text>": <reason>".
  void Refuse(const wxString& p_sReason);

 private:
  wxString m_sExpression;
  const wxString m_sInitial;
  // Last, so that a cached read finds the function and the flag on the cache line of the
  // value the kinds keep right behind them.
  KR_FunctionPtr m_pcFunction;

 protected:
  // Whether the cached value belongs to the parsed function.
  bool m_bEvaluated = false;
};

// The value part of the kinds: an integer (long) or a double.
template <class T>
class KR_DS_ValueExpression : public KR_DS_ExpressionAttribute {
 public:
  bool UpdateValue() override;
  // Stores the value without touching the text.
  virtual bool SetValue(T p_nValue);
  // The cached value: parsed and evaluated on first use, evaluated again when asked (or when
  // the text changed since the last evaluation).
  virtual T GetValue(bool p_bUpdate);
  // GetValue(false) without a call when the cached value belongs to the parsed text: loops
  // over every arc of a large net read thousands of values a step.
  T GetCachedValue() { return m_bEvaluated && GetFunction() ? m_nValue : GetValue(false); }

 protected:
  KR_DS_ValueExpression(const wxString& p_sName, KR_ATTRIBUTE_TYPE p_eType, const wxString& p_sText)
      : KR_DS_ExpressionAttribute(p_sName, p_eType, p_sText) {}
  KR_DS_ValueExpression(const wxString& p_sName, KR_ATTRIBUTE_TYPE p_eType, const wxString& p_sText,
                        T p_nValue)
      : KR_DS_ExpressionAttribute(p_sName, p_eType, p_sText), m_nValue(p_nValue) {}
  bool IsIntegerKind() const override;

 private:
  // Right behind the function and the flag of the base: GetCachedValue reads the three together.
  T m_nValue = T(0);
};

extern template class KR_DS_ValueExpression<long>;
extern template class KR_DS_ValueExpression<double>;
