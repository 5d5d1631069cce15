// The marking-set overview of a hybrid net: the discrete places ("Place"), then the continuous
// ones ("Place, Continuous") in one grid. Two check boxes, "Discrete" and "Continuous", show or
// hide the names of each kind of place; the rows, their values and their editing stay.
#pragma once
#include "kr_gui/dialogs/valuesets/KR_DLG_MarkingSetOverview.h"

class wxCheckBox;

class KR_DLG_HybridMarkingOverview : public KR_DLG_MarkingSetOverview {
 public:
  enum { ID_GRID = 12360, ID_DISCRETE = 12364, ID_CONTINUOUS = 12365 };

  // The places of p_pcGraph, or of the current document's net when null.
  KR_DLG_HybridMarkingOverview(wxWindow* p_pcParent, const wxString& p_sTitle,
                               long p_nStyle = wxDEFAULT_DIALOG_STYLE, KR_DS_Graph* p_pcGraph = nullptr);

  // Labels the rows of the kinds whose names are shown.
  void CheckPlacesNamesVisiability();
  void OnDiscretePlaceCheckedUnchecked(wxCommandEvent& p_cEvent);
  void OnContinuousPlaceCheckedUnchecked(wxCommandEvent& p_cEvent);

  wxCheckBox* GetDiscreteBox() const { return m_pcDiscreteBox; }
  wxCheckBox* GetContinuousBox() const { return m_pcContinuousBox; }

 private:
  // Blanks every label, sets the rows' minimal height and the kind's flag, then relabels.
  void ShowNames(bool p_bShow, int p_nFirst, int p_nEnd, bool* p_pbFlag);

  bool m_bShowDiscretePlaces = true;
  bool m_bShowContinuousPlaces = true;
  wxCheckBox* m_pcDiscreteBox = nullptr;
  wxCheckBox* m_pcContinuousBox = nullptr;

  wxDECLARE_CLASS(KR_DLG_HybridMarkingOverview);
};
