// "Select curves": chooses which places or transitions of the steered model a view shows, coloured
// nodes or the unfolded nodes of one coloured node. It edits the view only when the user confirms:
// the node type and the curve list together.
#pragma once
#include <wx/clntdata.h>
#include <wx/dialog.h>

#include <krsa/helper/ResultMatrixInfo.h>

class wxCheckBox;
class wxChoice;
class wxListBox;
class wxRadioBox;

namespace krsa {
class Model;
class ModelView;
}  // namespace krsa

// The position of an entry's node in the model list it was taken from, and its row type.
class KR_NodeClientData : public wxClientData {
 public:
  KR_NodeClientData(unsigned long long p_nIndex, krsa::RM_ROW_TYPE p_eType) : m_nIndex(p_nIndex), m_eType(p_eType) {}
  unsigned long long m_nIndex;
  krsa::RM_ROW_TYPE m_eType;
};

class KR_DLG_SelectNodes : public wxDialog {
 public:
  enum {
    ID_NODE_TYPE = 0,
    ID_RIGHT = 1,
    ID_LEFT = 2,
    ID_ALL_LEFT = 3,
    ID_ALL_RIGHT = 4,
    ID_AVAILABLE = 5,
    ID_CHOSEN = 6,
    ID_UNCOLORED = 7,
    ID_COLOR_NAME = 8
  };

  // The model and the view are not owned; without a model the dialog stays empty.
  KR_DLG_SelectNodes(wxWindow* p_pcParent, krsa::Model* p_pcModel, krsa::ModelView* p_pcView);

  // Fills the available list with the nodes of the chosen node type.
  void LoadData();
  // Fills the chosen list with the view's curves and takes them out of the available list.
  void ReadOldUserSelection();
  // Coloured models: offers the coloured nodes of the node type whose unfolded nodes can be chosen.
  void ChangeColorName();
  // Coloured models: offers the unfolded nodes of coloured node p_nIndex of the node type.
  void ChangeUncoloredNodes(const unsigned int& p_nIndex);
  void MoveElements(wxListBox* p_pcFrom, wxListBox* p_pcTo, wxArrayInt& p_anSelections);
  void CopyListItem(wxListBox* p_pcFrom, wxListBox* p_pcTo, const unsigned int& p_nIndex);

  void OnNodeTypeChanged(wxCommandEvent& p_cEvent);
  void OnMoveLeftToRight(wxCommandEvent& p_cEvent);
  void OnMoveRightToLeft(wxCommandEvent& p_cEvent);
  void OnMoveAllLeftToRight(wxCommandEvent& p_cEvent);
  void OnMoveAllRightToLeft(wxCommandEvent& p_cEvent);
  void OnOk(wxCommandEvent& p_cEvent);
  void OnSelectColorNodesCheckUncheck(wxCommandEvent& p_cEvent);
  void OnColorNameChanged(wxCommandEvent& p_cEvent);

  wxListBox* m_pcAvailable = nullptr;
  wxListBox* m_pcChosen = nullptr;
  wxRadioBox* m_pcNodeType = nullptr;
  wxCheckBox* m_pcSelectColorNodes = nullptr;
  wxChoice* m_pcColorName = nullptr;

 private:
  bool m_bColoured = false;
  krsa::ModelView* m_pcModelView;
  krsa::Model* m_pcCurrentModel;
};
