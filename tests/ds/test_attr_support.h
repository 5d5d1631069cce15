// A net class with the value attributes of the plain net classes: named places with integer
// and double markings, transitions with rate-function tables, parameters, coarse places,
// edges with plain and marking-dependent weights, and constant and function declarations.
#pragma once
#include <gtest/gtest.h>

#include "DsFixtures.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"

namespace attr_test {

// "Value Net" (or another name, such as a coloured one): Place (Name, Marking), "Place,
// Continuous" (Name, double Marking), Transition and Immediate Transition (Name, FunctionList
// with the set "Main" and rate 1), Parameter (Name), Coarse Place (Name; subnet of Places),
// Edge (Multiplicity), MD Edge (marking-dependent weight), Double MD Edge, Constant Class
// (Name, Group, ValueList referring to Group) and Function Class (Name, Parameter, Body).
class ValueNetclass : public korvel_test::TableNetclass {
 public:
  explicit ValueNetclass(const wxString& p_sName = wxT("Value Net"));
};

// A fresh core registry and a graph of the value net class whose top-level net is 1.
class ValueNetTest : public ds_test::CoreTest {
 protected:
  void SetUp() override { MakeGraph(wxT("Value Net")); }
  void TearDown() override;
  void MakeGraph(const wxString& p_sNetclass);

  // A new node of the class in net 1, its name stored as the file reader stores it.
  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName);
  KR_DS_Edge* Connect(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo,
                      const wxString& p_sClass = wxT("Edge"));
  // A constant whose value sets are given as (set name, value) rows. Like the definition
  // dialogs, the declaration helpers leave the registry to be reloaded.
  KR_DS_Metadata* Constant(const wxString& p_sName,
                           const std::vector<std::pair<wxString, wxString>>& p_vSets,
                           const wxString& p_sGroup = wxT("all"));
  KR_DS_Metadata* Function(const wxString& p_sName, const wxString& p_sParameters,
                           const wxString& p_sBody);
  // The node's rate-function table and the text of its row and column 1.
  KR_DS_ColListAttribute* Rates(KR_DS_Node* p_pcNode);
  void SetRate(KR_DS_Node* p_pcNode, const wxString& p_sRate, unsigned p_nRow = 0);
  KR_DS_MarkingAttribute* Marking(KR_DS_Node* p_pcNode);
  KR_DS_NameAttribute* Name(KR_Data* p_pcElement);
  KR_DS_FunctionRegistry* Registry() { return m_pcGraph->GetFunctionRegistry(); }
  // Loads the registry now when it is invalid.
  void ReloadRegistry() { Registry()->lookUpFunction(wxT("_")); }

  ValueNetclass* m_pcNetclass = nullptr;
  KR_DS_Graph* m_pcGraph = nullptr;
};

// Answers the name prompt with queued names (Cancel when none is left) while it lives.
class NamePromptAnswers {
 public:
  explicit NamePromptAnswers(std::vector<wxString> p_vAnswers);
  ~NamePromptAnswers();
  // The names that the prompt was shown with, in order.
  static std::vector<wxString>& Shown();

 private:
  KR_DS_NameAttribute::NamePrompt m_pfPrevious;
};

}  // namespace attr_test
