// The logical-node flag: switching it on joins the owner with the logical elements of its class
// that share the value of the referenced attribute; switching it off splits the graphics being
// edited off into a new element.
#pragma once
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"

class KR_DS_LogicAttribute : public KR_DS_BoolAttribute {
 public:
  KR_DS_LogicAttribute(const wxString& p_sName, const wxString& p_sReference, bool p_bValue)
      : KR_DS_BoolAttribute(p_sName, p_bValue, KR_ATTRIBUTE_LOGIC), m_sReference(p_sReference) {}

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  // Called on the attribute that stays: the split-off one becomes false without a second split.
  bool OnSplit(KR_DS_Attribute* p_pcAttr) override;
  // Stores the value, then joins (true) or splits (false) unless a split suppressed it. The
  // owner, and this attribute with it, may be deleted by a join.
  bool SetValue(bool p_bValue) override;
  // Storing true joins with the namesakes (also when it is true already); storing false on a
  // logical element splits it.
  bool JoinsElements(const wxString& p_sValue) override { return p_sValue == wxT("1") || GetValue(); }

  bool OnChangeState();
  bool JoinElements();
  bool SplitElements();
  const wxString& GetReference() const { return m_sReference; }
  bool GetSuppress() const { return m_bSuppress; }

 private:
  wxString m_sReference;
  bool m_bSuppress = false;
};
