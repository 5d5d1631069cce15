// A coloured hybrid net opened in the running program for the marking and rate pages: the
// declarations Dot, AB (enum a,b, place colour red, shown), the alias AA of AB and the variable
// x of AB; the discrete places "p0" and "p1" and the continuous place "tank", all of AB; an
// immediate transition "pick" and a continuous transition "flow". Helpers set and read the
// tables of elements.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewFixture.h"

class KR_DS_ColListAttribute;
class KR_DS_Node;
class wxGrid;

namespace coloured_test {

// The texts of a grid column, top to bottom.
std::vector<std::string> Column(wxGrid* p_pcGrid, int p_nCol);

}  // namespace coloured_test

class ColouredMarkings : public ViewTest {
 protected:
  using Strings = std::vector<std::string>;
  using Rows = std::vector<std::vector<const char*>>;

  void SetUp() override;

  static KR_DS_ColListAttribute* TableOf(KR_DS_Node* p_pcNode, const wxString& p_sTable);
  // Replaces the table's rows and columns; columns beyond the second are labelled "Set<n>: ...".
  static void SetTable(KR_DS_Node* p_pcNode, const wxString& p_sTable, const Rows& p_vRows);
  // The rows of the table, cells joined by "|".
  static Strings Cells(KR_DS_Node* p_pcNode, const wxString& p_sTable);
  static std::string Value(KR_DS_Node* p_pcNode, const wxString& p_sAttribute);
  static KR_Graphic* Shape(KR_DS_Node* p_pcNode);
  // The declaration table of the net ("ColorsetList", "AliasColorsetList", ...).
  KR_DS_ColListAttribute* Declarations(const wxString& p_sTable);

  KR_DS_Node* m_pcP0 = nullptr;
  KR_DS_Node* m_pcP1 = nullptr;
  KR_DS_Node* m_pcTank = nullptr;
  KR_DS_Node* m_pcPick = nullptr;
  KR_DS_Node* m_pcFlow = nullptr;
};
