// Small nets of any registered class in a document, for the writers of code and tool models:
// nodes and constants with the ids the test gives, edges of any class, table cells.
#pragma once
#include <wx/string.h>

#include <memory>
#include <string>

#include "kr_gui/mdi/KR_MDI_Doc.h"

class KR_DS_ColListAttribute;
class KR_DS_Edge;
class KR_DS_Graph;
class KR_DS_Metadata;
class KR_DS_Netclass;
class KR_DS_Node;

namespace export_test {

class Net {
 public:
  // A net of the registered class of that name.
  explicit Net(const wxString& p_sNetclass);
  ~Net();

  // A node of the class with that id and name; a marking when given.
  KR_DS_Node* Node(const wxString& p_sClass, long p_nId, const wxString& p_sName, const wxString& p_sMarking = wxString());
  // An edge of the class, with its weight when given.
  KR_DS_Edge* Edge(const wxString& p_sClass, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo,
                   const wxString& p_sWeight = wxString());
  // A constant with that id, type and value in its first set.
  KR_DS_Metadata* Constant(long p_nId, const wxString& p_sName, const wxString& p_sType, const wxString& p_sValue);
  // Sets the net's "Name" of its "General" element, making the element where it is missing.
  void SetNetName(const wxString& p_sName);
  // Sets a cell of the active row of the node's table.
  static void SetCell(KR_DS_Node* p_pcNode, const wxString& p_sTable, unsigned p_nColumn, const wxString& p_sText);
  static KR_DS_ColListAttribute* Table(KR_DS_Node* p_pcNode, const wxString& p_sTable);

  KR_MDI_Doc doc;
  KR_DS_Graph* graph = nullptr;

 private:
  std::unique_ptr<KR_DS_Netclass> m_pcNetclass;
};

std::string ReadFile(const std::string& p_sPath);

}  // namespace export_test
