// A variable leaf of an equation tree: a name, optionally bound to a node of the net whose
// marking or parameter value it then reads, and its LaTeX forms (subscripts from underscores,
// Greek letters, concentration brackets for continuous places).
#pragma once
#include "kr_ds/formulas/KR_DS_EquationParserObject.h"

class KR_DS_EquationParser;
class KR_DS_Graph;
class KR_DS_Node;

enum KR_DS_EQUATIONPARSERVARIABLE_TYPE {
  KR_DS_EQUATIONPARSERVARIABLE_UNKNOWN = 0,
  KR_DS_EQUATIONPARSERVARIABLE_PLACE = 1,
  KR_DS_EQUATIONPARSERVARIABLE_PARAMETER = 2
};

class KR_DS_EquationParserVariable : public KR_DS_EquationParserObject {
 public:
  KR_DS_EquationParserVariable(const wxString& p_sName, long p_nId)
      : KR_DS_EquationParserObject(KR_DS_EQUATIONPARSEROBJECT_VARIABLE), m_sName(p_sName), m_nId(p_nId) {}

  wxString ToString() override { return m_sName; }
  wxString ToTexString(bool p_bGreek, bool p_bBrackets, bool p_bEscape) override;
  using KR_DS_EquationParserObject::ToString;
  using KR_DS_EquationParserObject::ToTexString;
  long double Calculate() override { return GetValue(); }
  // The value of the variable leaf the map holds under this name, else the own value.
  long double Calculate(std::map<wxString, KR_DS_EquationParserObject*>& p_rmMap) override;

  // "_" opens a subscript ("k_1" gives "k_\mathrm{1}"); with the escape flag "$", "&" and "#"
  // are escaped and underscores printed as "\_".
  static wxString FormatTexString(const wxString& p_sName, bool p_bEscape);
  // FormatTexString, then the names of Greek letters as their LaTeX commands.
  static wxString ConvertGreek(const wxString& p_sName, bool p_bEscape);

  long GetID() const { return m_nId; }
  wxString GetName() const { return m_sName; }
  bool GetConnected() const { return m_bConnected; }
  void SetConnected(bool p_bConnected) { m_bConnected = p_bConnected; }
  bool GetCalcState() const { return m_bCalcState; }
  void SetCalcState(bool p_bCalcState) { m_bCalcState = p_bCalcState; }
  // Refreshed first from the bound node's active "MarkingList", else "ParameterList", row.
  long double GetValue();
  void SetValue(double p_dValue) { m_nValue = p_dValue; }
  KR_DS_EquationParser* GetEquationParser() const { return m_pcEquationParser; }
  // A null parser is ignored.
  void SetEquationParser(KR_DS_EquationParser* p_pcParser);
  KR_DS_Node* GetNode() const { return m_pcNode; }
  // Binds the node and takes its marking and id; a node without a "MarkingList" stays bound
  // with a check failure.
  void SetNode(KR_DS_Node* p_pcNode);
  KR_DS_EQUATIONPARSERVARIABLE_TYPE GetVarType() const { return m_nVarType; }
  void SetVarType(KR_DS_EQUATIONPARSERVARIABLE_TYPE p_nType) { m_nVarType = p_nType; }
  // The net whose continuous places the bracket flag marks (borrowed; null: none).
  void SetGraph(KR_DS_Graph* p_pcGraph) { m_pcGraph = p_pcGraph; }
  KR_DS_EquationParserVariable* Clone(const wxString& p_sName, long p_nId) {
    return new KR_DS_EquationParserVariable(p_sName, p_nId);
  }

 private:
  bool NamesContinuousPlace() const;

  wxString m_sName;
  long m_nId;
  long double m_nValue = 0;
  bool m_bConnected = false;
  bool m_bCalcState = false;
  KR_DS_Node* m_pcNode = nullptr;
  KR_DS_EquationParser* m_pcEquationParser = nullptr;
  KR_DS_EQUATIONPARSERVARIABLE_TYPE m_nVarType = KR_DS_EQUATIONPARSERVARIABLE_UNKNOWN;
  KR_DS_Graph* m_pcGraph = nullptr;
};
