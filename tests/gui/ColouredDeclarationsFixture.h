// A coloured net opened in the running program with one declaration of every kind: Dot, C
// (int 1-3, shown red), the compound P (product of C and Dot), the alias A of C, the constant
// N = 5, the function f and the variable x of C; its three places are of C (holding all()
// twice), A and Dot. The declarations tree is filled, the document unmodified. Helpers reach
// the declaration dialogs as the user does, by a double click on a group of the tree.
#pragma once
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "kr_gui/dialogs/KR_DLG_DeclarationFrame.h"

class KR_DS_ColListAttribute;
class KR_DS_Node;
class KR_WDG_DeclarationTreectrl;
class wxImage;

class ColouredDeclarations : public ViewTest {
 protected:
  using Strings = std::vector<std::string>;
  using Frame = KR_DLG_DeclarationFrame;

  void SetUp() override;

  // The declaration table of the net ("ColorsetList", "AliasColorsetList", ...).
  KR_DS_ColListAttribute* Table(const wxString& p_sTable);
  // The first tree item with that label, or an invalid id.
  wxTreeItemId Item(const wxString& p_sLabel);
  // The labels of the group's entries, {"no group"} when the tree has no such group.
  Strings Entries(const wxString& p_sGroup);
  // Double-clicks the group; the dialog it opens gets the action while its modal loop runs and
  // is cancelled afterwards when the action left it open.
  void OpenFromTree(const wxString& p_sGroup, const std::function<void(Frame*)>& p_fAction);
  // The colour of the place's own brush (invalid when it has none).
  wxColour PlaceColour(size_t p_nPlace);
  // The cells of a table row.
  Strings Row(const wxString& p_sTable, unsigned p_nRow);

  KR_WDG_DeclarationTreectrl* m_pcTree = nullptr;
  std::vector<KR_DS_Node*> m_vPlaces;
};

namespace coloured_test {

// Whether most pixels of the rectangle (clipped to the image) are near the colour.
bool MostlyOf(const wxImage& p_rImage, const wxRect& p_rRect, const wxColour& p_rColour);

}  // namespace coloured_test
