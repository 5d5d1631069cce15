// The nodes of an equation tree: the base (plain and LaTeX printing, evaluation) and the
// constant leaf. Operators and variables have their own files.
#pragma once
#include <wx/string.h>

#include <map>

#include "kr_core/KR_Error.h"

enum KR_DS_EQUATIONPARSEROBJECT_TYPE {
  KR_DS_EQUATIONPARSEROBJECT_VARIABLE = 1,
  KR_DS_EQUATIONPARSEROBJECT_CONSTANT = 2,
  KR_DS_EQUATIONPARSEROBJECT_OPERATOR = 3
};

enum KR_DS_EQUATIONPARSEROPERATOR_TYPE {
  KR_DS_EQUATIONPARSEROPERATOR_NONE = 0,
  KR_DS_EQUATIONPARSEROPERATOR_ADD = 1,
  KR_DS_EQUATIONPARSEROPERATOR_SUB = 2,
  KR_DS_EQUATIONPARSEROPERATOR_MUL = 3,
  KR_DS_EQUATIONPARSEROPERATOR_DIV = 4,
  KR_DS_EQUATIONPARSEROPERATOR_POW = 5
};

class KR_DS_EquationParserObject : public KR_Error {
 public:
  explicit KR_DS_EquationParserObject(KR_DS_EQUATIONPARSEROBJECT_TYPE p_nType) : m_nType(p_nType) {}
  virtual ~KR_DS_EquationParserObject() = default;
  KR_DS_EquationParserObject(const KR_DS_EquationParserObject&) = delete;
  KR_DS_EquationParserObject& operator=(const KR_DS_EquationParserObject&) = delete;

  // Plain text of the subtree; empty here.
  virtual wxString ToString() { return wxString(); }
  // Plain text as the left or right operand of an operator of the kind.
  virtual wxString ToString(KR_DS_EQUATIONPARSEROPERATOR_TYPE p_nParent, bool p_bRight);
  // LaTeX text; empty here.
  virtual wxString ToTexString(bool p_bGreek, bool p_bBrackets, bool p_bEscape);
  // LaTeX text as an operand; the escape flag is dropped, it serves a lone variable only.
  virtual wxString ToTexString(KR_DS_EQUATIONPARSEROPERATOR_TYPE p_nParent, bool p_bRight,
                               bool p_bGreek, bool p_bBrackets, bool p_bEscape);
  virtual long double Calculate() { return 0; }
  // Variables are looked up by name in the map first.
  virtual long double Calculate(std::map<wxString, KR_DS_EquationParserObject*>& p_rmMap) { return 0; }

  KR_DS_EQUATIONPARSEROBJECT_TYPE GetType() const { return m_nType; }
  // A new bare node of the kind, owned by the caller.
  KR_DS_EquationParserObject* Clone(KR_DS_EQUATIONPARSEROBJECT_TYPE p_nType);

 protected:
  KR_DS_EQUATIONPARSEROBJECT_TYPE m_nType;
};

class KR_DS_EquationParserConstant : public KR_DS_EquationParserObject {
 public:
  explicit KR_DS_EquationParserConstant(long double p_nValue)
      : KR_DS_EquationParserObject(KR_DS_EQUATIONPARSEROBJECT_CONSTANT), m_nValue(p_nValue) {}

  // The value as a double with "%.19G".
  wxString ToString() override;
  wxString ToTexString(bool, bool, bool) override { return ToString(); }
  long double Calculate() override { return m_nValue; }
  long double Calculate(std::map<wxString, KR_DS_EquationParserObject*>&) override { return m_nValue; }
  using KR_DS_EquationParserObject::ToString;
  using KR_DS_EquationParserObject::ToTexString;

  long double GetValue() const { return m_nValue; }
  KR_DS_EquationParserConstant* Clone(long double p_nValue) { return new KR_DS_EquationParserConstant(p_nValue); }

 private:
  long double m_nValue;
};
