/*
 * Adds two check boxes to the marking-set grid that blank or restore the row labels of one kind of
 * place. Both handlers pass their box's state and their kind's row range to ShowNames, which
 * stores the flag and has CheckPlacesNamesVisiability write the labels again. The ranges rely on
 * the discrete places filling the first rows.
 */
#include "kr_gui/dialogs/valuesets/KR_DLG_HybridMarkingOverview.h"

#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "kr_core/kr_defines.h"

wxIMPLEMENT_CLASS(KR_DLG_HybridMarkingOverview, wxDialog);

KR_DLG_HybridMarkingOverview::KR_DLG_HybridMarkingOverview(wxWindow* p_pcParent, const wxString& p_sTitle,
                                                           long p_nStyle, KR_DS_Graph* p_pcGraph)
    : KR_DLG_MarkingSetOverview(p_pcParent, p_sTitle, p_nStyle, p_pcGraph,
                                {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE}, ID_GRID, 0) {
  auto* l_pcBoxes = new wxBoxSizer(wxVERTICAL);
  m_pcDiscreteBox = new wxCheckBox(this, ID_DISCRETE, wxT("Discrete"));
  m_pcContinuousBox = new wxCheckBox(this, ID_CONTINUOUS, wxT("Continuous"));
  for (wxCheckBox* l_pcBox : {m_pcDiscreteBox, m_pcContinuousBox}) {
    l_pcBox->SetValue(true);
    l_pcBoxes->Add(l_pcBox, 0, wxEXPAND);
  }
  Bind(wxEVT_CHECKBOX, &KR_DLG_HybridMarkingOverview::OnDiscretePlaceCheckedUnchecked, this, ID_DISCRETE);
  Bind(wxEVT_CHECKBOX, &KR_DLG_HybridMarkingOverview::OnContinuousPlaceCheckedUnchecked, this, ID_CONTINUOUS);
  // Closes the layout and fits the window, so the boxes must already be in their sizer.
  FinishLayout(l_pcBoxes);
  m_pcGrid->SetRowMinimalAcceptableHeight(0);
}

void KR_DLG_HybridMarkingOverview::ShowNames(bool p_bShow, int p_nFirst, int p_nEnd, bool* p_pbFlag) {
  // All labels are cleared, not just this kind's, because the relabelling below writes shown names
  // and never removes one.
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow) m_pcGrid->SetRowLabelValue(l_nRow, wxString());
  const int l_nHeight = p_bShow ? m_pcGrid->GetDefaultRowSize() : m_pcGrid->GetRowMinimalAcceptableHeight();
  // A minimal height limits how far a row can be shrunk but does not resize it, so the values stay
  // visible.
  for (int l_nRow = p_nFirst; l_nRow < p_nEnd && l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow)
    m_pcGrid->SetRowMinimalHeight(l_nRow, l_nHeight);
  *p_pbFlag = p_bShow;
  CheckPlacesNamesVisiability();
}

void KR_DLG_HybridMarkingOverview::OnDiscretePlaceCheckedUnchecked(wxCommandEvent&) {
  ShowNames(m_pcDiscreteBox->GetValue(), 0, static_cast<int>(m_nDiscretePlaces), &m_bShowDiscretePlaces);
}

void KR_DLG_HybridMarkingOverview::OnContinuousPlaceCheckedUnchecked(wxCommandEvent&) {
  // Ranges exclude their end: with 3 discrete and 2 continuous places, the discrete rows are 0 to
  // 2 and the continuous ones 3 and 4.
  ShowNames(m_pcContinuousBox->GetValue(), static_cast<int>(m_nDiscretePlaces),
            static_cast<int>(m_nDiscretePlaces + m_nContinuousPlaces), &m_bShowContinuousPlaces);
}

void KR_DLG_HybridMarkingOverview::CheckPlacesNamesVisiability() {
  // Bounded by names and rows alike, so neither is read past its end if their numbers differ.
  for (size_t l_nRow = 0; l_nRow < m_asPlaceNames.size() && l_nRow < static_cast<size_t>(m_pcGrid->GetNumberRows());
       ++l_nRow) {
    const bool l_bShown = IsDiscreteRow(static_cast<int>(l_nRow)) ? m_bShowDiscretePlaces : m_bShowContinuousPlaces;
    if (l_bShown) m_pcGrid->SetRowLabelValue(static_cast<int>(l_nRow), m_asPlaceNames[l_nRow]);
  }
}
