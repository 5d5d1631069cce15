// The steering dialog's result area: the views of the steered model, the download of the
// current view's results, the viewers and the separate view windows. The exports of what the
// area shows are in KR_GUI_SteeringDialogExport.cpp.
#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/ds/ColoredModel.h>
#include <krsa/ds/Model.h>
#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/attributes/AttributeStruct.h>
#include <krsa/ds/attributes/AttributeVectorAttribute.h>
#include <krsa/ds/modelviews/ModelView.h>
#include <krsa/helper/ResultMatrixInfo.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/timer.h>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_utilities.h"
#include "kr_gui/dialogs/steering/KR_DLG_ViewerWindowSteering.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringDialog.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringSubWindow.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringViews.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StDirectExportProperties.h"
#include "kr_gui/viewers/KR_DS_HistogramPlotViewer.h"
#include "kr_gui/viewers/KR_DS_PlotViewer.h"
#include "kr_gui/viewers/KR_DS_TableViewer.h"
#include "kr_gui/viewers/KR_DS_xyPlotViewer.h"

// Lays out the choices, the box for the viewers and the curve list. InitializeResultViewers comes
// last because it hands m_pcViewerSizer to the viewers and fills m_pcViewerTypeChoice, so both
// must exist by then.
void KR_GUI_SteeringDialog::CreateResultArea() {
  auto* l_pcArea = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(this, wxID_ANY, wxT("View:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_pcViewChoice = new wxChoice(this, ID_VIEW_CHOICE, wxDefaultPosition, wxSize(150, -1));
  l_pcRow->Add(m_pcViewChoice, 0, wxALL, 5);
  l_pcRow->Add(new wxStaticText(this, wxID_ANY, wxT("Viewer:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_pcViewerTypeChoice = new wxChoice(this, ID_VIEWER_TYPE, wxDefaultPosition, wxSize(110, -1));
  l_pcRow->Add(m_pcViewerTypeChoice, 0, wxALL, 5);
  l_pcRow->Add(new wxButton(this, ID_VIEW_MENU, wxT("&Views ...")), 0, wxALL, 5);
  l_pcArea->Add(l_pcRow, 0, wxEXPAND);
  auto* l_pcResults = new wxBoxSizer(wxHORIZONTAL);
  m_pcViewerSizer = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Results"));
  m_pcViewerSizer->SetMinSize(wxSize(520, 420));
  l_pcResults->Add(m_pcViewerSizer, 1, wxEXPAND | wxALL, 5);
  auto* l_pcCurves = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Curves"));
  m_pcCurveCheckList = new wxCheckListBox(this, ID_CURVE_LIST, wxDefaultPosition, wxSize(160, 300));
  l_pcCurves->Add(m_pcCurveCheckList, 1, wxEXPAND | wxALL, 5);
  m_pcSelectAllCheckBox = new wxCheckBox(this, ID_SELECT_ALL, wxT("Show/hide all"), wxDefaultPosition, wxDefaultSize,
                                         wxCHK_3STATE);
  // Without wxCHK_ALLOW_3RD_STATE_FOR_USER a click can not bring the box back to the undetermined
  // state. It starts there because nothing has been asked for the whole list yet, and
  // OnSelectClearAllItems leaves the curves alone in that state.
  m_pcSelectAllCheckBox->Set3StateValue(wxCHK_UNDETERMINED);
  l_pcCurves->Add(m_pcSelectAllCheckBox, 0, wxALL, 5);
  l_pcResults->Add(l_pcCurves, 0, wxEXPAND | wxALL, 5);
  l_pcArea->Add(l_pcResults, 1, wxEXPAND);
  m_pcContentSizer->Add(l_pcArea, 1, wxEXPAND | wxALL, 5);
  InitializeResultViewers();
}

// The position of a viewer in this list is its number elsewhere: 0 table, 1 xy plot, 2 histogram.
// The VIEWER_TYPE of a view, the selection of m_pcViewerTypeChoice and m_nCurrentViewer use the
// same numbers, so another order here would open stored views in the wrong viewer.
void KR_GUI_SteeringDialog::InitializeResultViewers() {
  m_apcResultViewers = {new KR_DS_TableViewer(this, m_pcViewerSizer), new KR_DS_xyPlotViewer(this, m_pcViewerSizer),
                        new KR_DS_HistogramPlotViewer(this, m_pcViewerSizer)};
  m_pcViewerTypeChoice->Clear();
  for (KR_DS_ResultViewer* l_pcViewer : m_apcResultViewers) {
    // What is passed is the address of the time list. RefreshResultMatrix refills that list in
    // place and then just calls Update, so it has to stay the same object while the viewers live.
    l_pcViewer->SetXAxisValues(&m_adXAxisValues);
    m_pcViewerTypeChoice->Append(l_pcViewer->GetName());
  }
  m_pcViewerTypeChoice->SetSelection(int(m_nCurrentViewer));
  // m_nCurrentViewer must be 0, 1 or 2 by now, since it indexes the list directly.
  m_apcResultViewers[m_nCurrentViewer]->Create();
}

// Gives null when there is no view list or the index is past its end. The pointer is borrowed from
// the model's list and dangles once OnRemoveCurrentView deletes the view, so it should be fetched
// anew rather than kept.
krsa::ModelView* KR_GUI_SteeringDialog::CurrentView() {
  if (!m_pcModelViews || m_nCurrentView >= m_pcModelViews->size()) return nullptr;
  return (*m_pcModelViews)[m_nCurrentView];
}

void KR_GUI_SteeringDialog::RedrawViewer() {
  if (m_nCurrentViewer < m_apcResultViewers.size()) m_apcResultViewers[m_nCurrentViewer]->Update();
}

// Sends the rows if needed, then reads the interval and the matrix, and derives the time of each
// row last. Without a client or a connection it returns false and leaves the caller's data alone;
// every later failure empties the matrix, so that values of other curves are not drawn as if they
// were these.
bool KR_GUI_SteeringDialog::DownloadResults(krsa::ResultMatrixInfo& p_rcInfo,
                                            std::vector<std::vector<double>>& p_raaMatrix,
                                            std::vector<double>& p_radXValues) {
  if (!m_pcGUIClient || m_bConnectionLost) return false;
  // The server keeps one row table per connection: another table is sent before its download.
  const std::vector<std::pair<unsigned, int>> l_anRows = KR_SteeringRows(p_rcInfo);
  // After places 0 and 1 were sent, a request for places 0 and 4 differs and is sent first; a
  // second request for 0 and 4 goes straight to the download. After a failed send m_bRowsSent is
  // false, which forces sending even when the lists compare equal.
  if (!m_bRowsSent || l_anRows != m_anSentRows) {
    const int l_nResult = m_pcGUIClient->UpdateResultMatrixInfo(&p_rcInfo);
    if (!Check(l_nResult, wxT("sending the curves of a view"))) {
      if (!m_bConnectionLost) KR_LOGERROR_(KR_AT(wxT("The server did not take the curves of the view.")));
      m_bRowsSent = false;
      p_raaMatrix.clear();
      return false;
    }
    m_anSentRows = l_anRows;
    m_bRowsSent = true;
  }
  double l_dStart = 0, l_dEnd = 0, l_dStep = 0;
  // The matrix rows carry no time of their own, so the interval is read with every download and
  // the times are computed from it below.
  if (!Check(m_pcGUIClient->ReadSimulationInterval(l_dStart, l_dEnd, l_dStep), wxT("reading the interval"))) {
    p_raaMatrix.clear();
    return false;
  }
  m_dOutputStartPoint = l_dStart;
  m_dOutputEndPoint = l_dEnd;
  m_dOutputSamplingStep = l_dStep;
  ShowSimulationIntervals();
  const int l_nResult = m_pcGUIClient->ReadResultMatrix(p_raaMatrix);
  if (l_nResult != krsa::SUCCESS) {
    p_raaMatrix.clear();
    // Check runs before m_bConnectionLost is read, so a loss it notices counts. The message is
    // left out just when Check fails and the connection is gone.
    if (Check(l_nResult, wxT("downloading the results")) || !m_bConnectionLost)
      KR_LOGERROR_(KR_AT(wxT("Can not download result from the server. The server might be busy")));
    return false;
  }
  // Time points need a step forward; every curve needs its column.
  if (!(l_dStep > 0)) {
    // The negated comparison above also leads here for a step that is not a number, which a test
    // for "at or below 0" would let through.
    KR_LOGERROR_(KR_AT(wxString::Format(wxT("The server's sampling step %g is not positive; its results are not shown."),
                                        l_dStep)));
    p_raaMatrix.clear();
    p_radXValues.clear();
    return false;
  }
  // Curve n takes value n of a row, so a row with fewer values than curves would be read past its
  // end. Longer rows are accepted.
  for (const std::vector<double>& l_adRow : p_raaMatrix)
    if (l_adRow.size() < p_rcInfo.GetRowCount()) {
      KR_LOGERROR_(KR_AT(wxString::Format(wxT("The server sent %zu values in a result row where %u curves need one "
                                              "each; its results are not shown."),
                                          l_adRow.size(), p_rcInfo.GetRowCount())));
      p_raaMatrix.clear();
      return false;
    }
  p_radXValues.clear();
  for (size_t l_n = 0; l_n < p_raaMatrix.size(); ++l_n) {
    const double l_dTime = l_dStart + double(l_n) * l_dStep;
    // The margin of a billionth of a step keeps a last point that rounding pushes over the end:
    // with start 0 and step 0.1, point 3 comes out slightly above 0.3 and still counts for an end
    // of 0.3. With end 1, step 0.5 and four rows, the times are 0, 0.5 and 1, and the fourth row
    // gets none.
    if (l_dTime > l_dEnd + l_dStep * 1e-9) break;
    p_radXValues.push_back(l_dTime);
  }
  return true;
}

// The viewer is redrawn after a failure too, because the failed download may have emptied the
// matrix it draws from.
bool KR_GUI_SteeringDialog::RefreshResultMatrix() {
  const bool l_bDone = DownloadResults(*m_pcResultMatrixInfo, m_anResultMatrix, m_adXAxisValues);
  RedrawViewer();
  return l_bDone;
}

// Takes the view list from the model again and refills both controls in its order, so that a row
// in either control is an index into m_pcModelViews. It selects row 0 but loads nothing; the
// callers here follow it with ChangeViewTo.
void KR_GUI_SteeringDialog::UpdateModelViews() {
  m_pcModelViews = m_pcCurrentModel ? m_pcCurrentModel->GetModelViews() : nullptr;
  KR_CHECK_POINTER(m_pcModelViews, return);
  if (m_pcViewsListBox) m_pcViewsListBox->Clear();
  m_pcViewChoice->Clear();
  // A model without views gets one, so that there is something to select and show.
  if (m_pcModelViews->empty()) {
    krsa::ModelView* l_pcView = CreateNewView(wxT("Default view"));
    if (l_pcView) m_pcModelViews->push_back(l_pcView);
  }
  for (krsa::ModelView* l_pcView : *m_pcModelViews) {
    if (m_pcViewsListBox) m_pcViewsListBox->Append(l_pcView->GetName());
    m_pcViewChoice->Append(l_pcView->GetName());
  }
  if (m_pcViewsListBox && m_pcViewsListBox->GetCount() > 0) m_pcViewsListBox->SetSelection(0);
  if (m_pcViewChoice->GetCount() > 0) m_pcViewChoice->SetSelection(0);
}

// The new view belongs to the caller, who puts it into the model's list. A view without the two
// type attributes, or without a current model to name the curves, is deleted and null is returned.
krsa::ModelView* KR_GUI_SteeringDialog::CreateNewView(const wxString& p_sName) {
  auto* l_pcView = new krsa::ModelView(p_sName, nullptr);
  auto* l_pcViewer = dynamic_cast<krsa::AttributeUint*>(l_pcView->GetAttribute(wxT("VIEWER_TYPE")));
  auto* l_pcMatrix = dynamic_cast<krsa::AttributeUint*>(l_pcView->GetAttribute(wxT("VIEW_MATRIX_TYPE")));
  if (!l_pcViewer || !l_pcMatrix || !m_pcCurrentModel) {
    delete l_pcView;
    return nullptr;
  }
  l_pcViewer->SetValue(1);
  l_pcMatrix->SetValue(0);
  l_pcView->SetTitle(p_sName);
  const krsa::RM_ROW_TYPE l_eType =
      m_pcCurrentModel->GetModelType() == 1 ? krsa::RM_COLORED_PLACE : krsa::RM_UNFOLDED_PLACE;
  m_asPlaceNames = KR_SteeringNodeNames(m_pcCurrentModel, l_eType);
  // Positions 0 to 100 become curves, so a model with 250 places starts with 101 of them and a
  // model with 20 places with all 20.
  for (size_t l_n = 0; l_n < m_asPlaceNames.size() && l_n <= 100; ++l_n)
    l_pcView->AddNewCurve(l_n, m_asPlaceNames[l_n], -1, -1, l_eType, wxEmptyString, true);
  return l_pcView;
}

// The settings of the view being left are not saved here. SaveCurrentViewSetting writes to the
// view at m_nCurrentView, so a caller that wants them kept must call it before this method changes
// the index.
void KR_GUI_SteeringDialog::ChangeViewTo(const unsigned& p_nIndex) {
  m_nCurrentView = p_nIndex;
  KR_CHECK_POINTER(m_pcModelViews, return);
  if (m_nCurrentView >= m_pcModelViews->size()) {
    KR_LOGWARNING_(KR_AT(wxT("invalid current view index, reset to 0")));
    m_nCurrentView = 0;
  }
  krsa::ModelView* l_pcView = CurrentView();
  KR_CHECK_POINTER(l_pcView, return);
  // Both attributes are checked before anything is switched: VIEWER_TYPE is read just below and
  // VIEW_MATRIX_TYPE in LoadCurrentView.
  auto* l_pcAttribute = l_pcView->GetAttribute(wxT("VIEWER_TYPE"));
  KR_CHECK_POINTER(l_pcAttribute, return);
  l_pcAttribute = l_pcView->GetAttribute(wxT("VIEW_MATRIX_TYPE"));
  KR_CHECK_POINTER(l_pcAttribute, return);
  unsigned l_nViewer = l_pcView->GetAttributeValueUInt(wxT("VIEWER_TYPE"));
  if (l_nViewer >= m_pcViewerTypeChoice->GetCount()) {
    KR_LOGWARNING_(KR_AT(wxT("invalid viewer index, reset to xy plot")));
    l_nViewer = 1;
  }
  // In wxWidgets SetSelection sends no selection event, so the handlers do not run again and the
  // switch is done by the two calls at the end.
  m_pcViewerTypeChoice->SetSelection(int(l_nViewer));
  m_pcViewChoice->SetSelection(int(m_nCurrentView));
  if (m_pcViewsListBox && m_nCurrentView < m_pcViewsListBox->GetCount()) {
    // In a list with multiple selection SetSelection adds to what is selected, so the old rows are
    // cleared first.
    m_pcViewsListBox->DeselectAll();
    m_pcViewsListBox->SetSelection(int(m_nCurrentView));
  }
  // The viewer is switched before the curves are loaded, because LoadCurrentView adds them to the
  // viewer that m_nCurrentViewer names.
  ChangeCurrentViewerType();
  LoadCurrentView();
}

void KR_GUI_SteeringDialog::ChangeCurrentViewerType() {
  StopRefreshTimers();
  // The old viewer must go while m_nCurrentViewer still names it; after the assignment below it
  // could not be found.
  if (m_nCurrentViewer < m_apcResultViewers.size()) m_apcResultViewers[m_nCurrentViewer]->Destroy();
  const int l_nSelected = m_pcViewerTypeChoice->GetSelection();
  // With nothing selected the number becomes the size of the list, 3, which the bounds tests in
  // the other methods take as "no viewer".
  m_nCurrentViewer = l_nSelected < 0 ? unsigned(m_apcResultViewers.size()) : unsigned(l_nSelected);
  if (m_nCurrentViewer < m_apcResultViewers.size()) {
    m_apcResultViewers[m_nCurrentViewer]->Create();
    if (krsa::ModelView* l_pcView = CurrentView()) m_apcResultViewers[m_nCurrentViewer]->LoadViewFromServerFormat(l_pcView);
  }
  Layout();
  StartRefreshTimers();
}

// Rebuilds the curve list, the curves of the viewer and the row table from the current view, sends
// the table and downloads the results. Curve n has the same number n in all three, and that number
// is also its column in the result matrix.
void KR_GUI_SteeringDialog::LoadCurrentView() {
  krsa::ModelView* l_pcCurrentView = CurrentView();
  KR_CHECK_POINTER(l_pcCurrentView, return);
  StopRefreshTimers();
  // Whatever ends this, the enabled timers run again.
  struct Restart {
    KR_GUI_SteeringDialog* m_pcDialog;
    ~Restart() { m_pcDialog->StartRefreshTimers(); }
  } l_cRestart{this};
  m_pcCurveCheckList->Clear();
  KR_DS_ResultViewer* l_pcViewer =
      m_nCurrentViewer < m_apcResultViewers.size() ? m_apcResultViewers[m_nCurrentViewer] : nullptr;
  // The viewer may still hold the curves of the view shown before, so it is emptied before the
  // numbers start again from 0.
  if (l_pcViewer) {
    l_pcViewer->ClearCurves();
    l_pcViewer->ClearShownCurves();
  }
  std::vector<KR_SteeringCurve> l_aCurves;
  if (!KR_ReadSteeringCurves(l_pcCurrentView, l_aCurves))
    KR_LOGWARNING_(KR_AT(wxT("The view ") + l_pcCurrentView->GetName() + wxT(" has curves that can not be read.")));
  m_nViewMatrixType = l_pcCurrentView->GetAttributeValueUInt(wxT("VIEW_MATRIX_TYPE"));
  m_pcResultMatrixInfo->SetRowCount(unsigned(l_aCurves.size()));
  for (size_t l_n = 0; l_n < l_aCurves.size(); ++l_n) {
    const KR_SteeringCurve& l_rCurve = l_aCurves[l_n];
    bool l_bShow = l_rCurve.m_bShow;
    // A curve of a node the model does not have is not shown.
    if (l_rCurve.m_nIndex >= KR_SteeringNodeCount(m_pcCurrentModel, l_rCurve.m_nType)) {
      KR_LOGWARNING_(KR_AT(wxString::Format(wxT("The curve %s of the view %s names the position %llu, which the model "
                                                "does not have; it is not shown."),
                                            l_rCurve.m_sName, l_pcCurrentView->GetName(), l_rCurve.m_nIndex)));
      l_bShow = false;
    }
    // A curve that is not shown still takes its place in the list, the row table and the viewer.
    // Leaving it out would shift the numbers of the curves behind it.
    m_pcCurveCheckList->Append(l_rCurve.m_sName);
    m_pcCurveCheckList->Check(unsigned(l_n), l_bShow);
    m_pcResultMatrixInfo->SetRowInfo(unsigned(l_n), unsigned(l_rCurve.m_nIndex), krsa::RM_ROW_TYPE(l_rCurve.m_nType));
    if (l_pcViewer) {
      // The viewer gets the address of m_anResultMatrix before the download has filled it;
      // RefreshResultMatrix fills that same matrix at the end.
      l_pcViewer->AddCurve(l_rCurve.m_sName, l_n, &m_anResultMatrix, wxEmptyString, -1, -1);
      l_pcViewer->ShowCurve(l_n, l_bShow);
    }
  }
  // Without a server the curves stay listed, but no results are fetched.
  if (m_bConnectionLost || !m_pcGUIClient) return;
  const int l_nResult = m_pcGUIClient->UpdateResultMatrixInfo(m_pcResultMatrixInfo);
  if (Check(l_nResult, wxT("sending the curves of a view"))) {
    m_anSentRows = KR_SteeringRows(*m_pcResultMatrixInfo);
    m_bRowsSent = true;
  } else {
    m_bRowsSent = false;
    if (!m_bConnectionLost)
      KR_LOGERROR_(KR_AT(wxT("The server did not take the curves of the view ") + l_pcCurrentView->GetName() +
                         wxT(".")));
  }
  // After a successful send the rows match m_anSentRows and the download starts at once. After a
  // failed one m_bRowsSent is false, so DownloadResults tries to send them again first.
  RefreshResultMatrix();
}

// Writes what the controls and the viewer hold back into the view. It has to run before the view
// index or the viewer changes, since it finds both through the current numbers.
void KR_GUI_SteeringDialog::SaveCurrentViewSetting() {
  krsa::ModelView* l_pcView = CurrentView();
  if (!l_pcView) return;
  auto* l_pcViewer = dynamic_cast<krsa::AttributeUint*>(l_pcView->GetAttribute(wxT("VIEWER_TYPE")));
  auto* l_pcMatrix = dynamic_cast<krsa::AttributeUint*>(l_pcView->GetAttribute(wxT("VIEW_MATRIX_TYPE")));
  KR_CHECK_POINTER(l_pcViewer, return);
  KR_CHECK_POINTER(l_pcMatrix, return);
  const int l_nSelected = m_pcViewerTypeChoice->GetSelection();
  // When the user has just picked another viewer, the choice already holds the new number while
  // m_nCurrentViewer still names the old one. The view then gets the new type together with the
  // settings of the old viewer.
  l_pcViewer->SetValue(l_nSelected < 0 ? 1u : unsigned(l_nSelected));
  l_pcMatrix->SetValue(m_nViewMatrixType);
  if (m_nCurrentViewer < m_apcResultViewers.size()) m_apcResultViewers[m_nCurrentViewer]->SaveViewToServerFormat(l_pcView);
}

void KR_GUI_SteeringDialog::OnItemStateChanged(wxCommandEvent& p_cEvent) {
  const int l_nItem = p_cEvent.GetInt();
  if (l_nItem < 0 || unsigned(l_nItem) >= m_pcCurveCheckList->GetCount()) return;
  const bool l_bShown = m_pcCurveCheckList->IsChecked(unsigned(l_nItem));
  if (m_nCurrentViewer < m_apcResultViewers.size()) m_apcResultViewers[m_nCurrentViewer]->ShowCurve(unsigned(l_nItem), l_bShown);
  // The state also goes into the view itself, because LoadCurrentView takes it from there and
  // would otherwise undo the click at the next switch.
  SaveItemCheckState(unsigned(l_nItem), l_bShown);
  RedrawViewer();
  m_bViewsChanged = true;
}

// Changes just the SHOW field of one curve record. An index past the records or a record without
// that field is passed over silently.
void KR_GUI_SteeringDialog::SaveItemCheckState(const unsigned& p_nIndex, const bool& p_bShown) {
  krsa::ModelView* l_pcCurrentView = CurrentView();
  KR_CHECK_POINTER(l_pcCurrentView, return);
  krsa::AttributeVectorAttribute* l_pcCurves = l_pcCurrentView->GetCurveInfo();
  KR_CHECK_POINTER(l_pcCurves, return);
  if (p_nIndex >= l_pcCurves->size()) return;
  auto* l_pcRecord = dynamic_cast<krsa::AttributeStruct*>(l_pcCurves->GetElement(p_nIndex));
  if (!l_pcRecord) return;
  if (auto* l_pcShow = dynamic_cast<krsa::AttributeBool*>(l_pcRecord->GetField(wxT("SHOW")))) l_pcShow->SetValue(p_bShown);
}

void KR_GUI_SteeringDialog::OnSelectClearAllItems(wxCommandEvent&) {
  const wxCheckBoxState l_eState = m_pcSelectAllCheckBox->Get3StateValue();
  if (l_eState != wxCHK_UNDETERMINED) {
    const bool l_bShow = l_eState == wxCHK_CHECKED;
    for (unsigned l_n = 0; l_n < m_pcCurveCheckList->GetCount(); ++l_n) {
      if (m_nCurrentViewer < m_apcResultViewers.size()) m_apcResultViewers[m_nCurrentViewer]->ShowCurve(l_n, l_bShow);
      SaveItemCheckState(l_n, l_bShow);
      // In wxWidgets Check sends no event, so OnItemStateChanged does not run for these rows and
      // the loop updates the viewer and the view itself.
      m_pcCurveCheckList->Check(l_n, l_bShow);
    }
  }
  RedrawViewer();
  m_bViewsChanged = true;
}

void KR_GUI_SteeringDialog::OnModelViewChanged(wxCommandEvent& p_cEvent) {
  if (p_cEvent.GetSelection() < 0) return;
  SaveCurrentViewSetting();
  ChangeViewTo(unsigned(p_cEvent.GetSelection()));
  m_bViewsChanged = true;
}

void KR_GUI_SteeringDialog::OnChangeViewCombobox(wxCommandEvent&) {
  // Saving comes first because ChangeCurrentViewerType destroys the old viewer, and the new one
  // loads its settings from the view.
  SaveCurrentViewSetting();
  ChangeCurrentViewerType();
  LoadCurrentView();
  m_bViewsChanged = true;
}

bool KR_GUI_SteeringDialog::IsViewNameExist(const wxString& p_sName) {
  KR_CHECK_POINTER(m_pcModelViews, return false);
  for (krsa::ModelView* l_pcView : *m_pcModelViews)
    if (l_pcView->GetName() == p_sName) return true;
  return false;
}

krsa::ModelView* KR_GUI_SteeringDialog::FindSteeringView(const wxString& p_sName) {
  if (!m_pcModelViews) return nullptr;
  for (krsa::ModelView* l_pcView : *m_pcModelViews)
    if (l_pcView->GetName() == p_sName) return l_pcView;
  return nullptr;
}

void KR_GUI_SteeringDialog::OnAddNewView(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcModelViews, return);
  // Asks again after an empty or a taken name until the name is accepted or the user cancels;
  // nothing changes before that.
  while (true) {
    wxTextEntryDialog l_cAsk(this, wxT("Enter view name:"), wxGetTextFromUserPromptStr, wxEmptyString,
                             wxOK | wxCANCEL | wxCENTRE);
    if (l_cAsk.ShowModal() != wxID_OK) return;
    const wxString l_sName = l_cAsk.GetValue();
    if (l_sName.IsEmpty()) {
      KR_MESSAGEBOX(wxT("Invalid view name. View name can not be empty"), wxT("Error"), wxOK);
      continue;
    }
    if (IsViewNameExist(l_sName)) {
      KR_MESSAGEBOX(wxT("Invalid view name. A view with this name already exists"), wxT("Error"), wxOK);
      continue;
    }
    // The view is brought up to date before it is cloned, so that the copy starts from what is on
    // the screen.
    SaveCurrentViewSetting();
    krsa::ModelView* l_pcCurrent = CurrentView();
    krsa::ModelView* l_pcModelView = l_pcCurrent ? l_pcCurrent->Clone() : CreateNewView(l_sName);
    KR_CHECK_POINTER(l_pcModelView, return);
    l_pcModelView->SetName(l_sName);
    l_pcModelView->SetTitle(l_sName);
    m_pcModelViews->push_back(l_pcModelView);
    UpdateModelViews();
    // The new view was appended, so it is the last one: with three views before, it has index 3.
    ChangeViewTo(unsigned(m_pcModelViews->size() - 1));
    m_bViewsChanged = true;
    return;
  }
}

void KR_GUI_SteeringDialog::OnRemoveCurrentView(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcModelViews, return);
  krsa::ModelView* l_pcView = CurrentView();
  KR_CHECK_POINTER(l_pcView, return);
  // The last view stays, so that the result area has a view to show.
  if (m_pcModelViews->size() == 1) {
    KR_MESSAGEBOX(wxT("Can not remove the current view"), wxT("information"), wxOK, this);
    return;
  }
  if (KR_MESSAGEBOX(wxT("Are you sure you want to remove the current view?"), wxT("Confirm"), wxYES_NO, this) != wxYES)
    return;
  // A window of the view goes with it.
  for (KR_DLG_ViewerWindowSteering* l_pcWindow : GetSteeringWindows())
    if (l_pcWindow->GetView() == l_pcView) {
      RemoveExternalWindow(l_pcWindow);
      l_pcWindow->RemoveExternalWindowsPointer();
      l_pcWindow->Destroy();
    }
  // Erasing takes just the pointer out of the list; the view itself is freed by the delete.
  m_pcModelViews->erase(m_pcModelViews->begin() + m_nCurrentView);
  delete l_pcView;
  unsigned l_nIndex = m_nCurrentView;
  if (l_nIndex < m_pcModelViews->size())
    ++l_nIndex;
  else
    --l_nIndex;
  UpdateModelViews();
  ChangeViewTo(l_nIndex);
  m_bViewsChanged = true;
}

void KR_GUI_SteeringDialog::OnOverWriteModelSetting(wxCommandEvent&) {
  if (KR_MESSAGEBOX(wxT("Are you sure you want to replace the server side model settings by your settings?"),
                    wxT("Confirm"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
    return;
  SaveCurrentViewSetting();
  OverWriteModelViews();
}

// Writes the views, then the steered places, then the steered parameters, and stops at the first
// failure. What was written before it stays on the server.
bool KR_GUI_SteeringDialog::OverWriteModelViews() {
  KR_CHECK_POINTER(m_pcGUIClient, return false);
  if (m_bConnectionLost || !m_pcCurrentModel) return false;
  // The active view is set before the views are written, so that the model names the view now on
  // screen.
  m_pcCurrentModel->SetActiveView(m_nCurrentView);
  if (!Check(m_pcGUIClient->WriteModelViews(), wxT("writing the views"))) {
    if (!m_bConnectionLost) KR_MESSAGEBOX(wxT("The views could not be written to the server."), wxT("Error"), wxOK, this);
    return false;
  }
  if (!Check(m_pcPlacesEditor->SaveSteeredPositions(), wxT("sending the steered places"))) return false;
  return Check(m_pcParametersEditor->SaveSteeredPositions(), wxT("sending the steered parameters"));
}

void KR_GUI_SteeringDialog::OnRefreshModelViews(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcGUIClient, return);
  if (m_bConnectionLost) return;
  if (KR_MESSAGEBOX(wxT("Your local changed will be replaced by the one in the server side. Do you want to continue?"),
                    wxT("Warning"), wxYES_NO, this) == wxNO)
    return;
  // The windows show views that the server's replace.
  CloseSteeringWindows();
  if (!Check(m_pcGUIClient->ReadModelViews(), wxT("reading the views"))) return;
  // The list is taken from the model again before ChangeViewTo uses it. An active index past its
  // end falls back to view 0 there.
  UpdateModelViews();
  ChangeViewTo(m_pcCurrentModel->GetActiveView());
}

void KR_GUI_SteeringDialog::OnViewMenu(wxCommandEvent&) {
  wxMenu l_cMenu;
  l_cMenu.Append(ID_ADD_VIEW, wxT("&Add View ..."));
  l_cMenu.Append(ID_REMOVE_VIEW, wxT("&Remove Current View"));
  l_cMenu.AppendSeparator();
  l_cMenu.Append(ID_OVERWRITE_VIEWS, wxT("&Write Views to the Server"));
  l_cMenu.Append(ID_REFRESH_VIEWS, wxT("Re&ad Views from the Server"));
  l_cMenu.AppendSeparator();
  l_cMenu.Append(ID_EXPORT_CSV, wxT("Export Shown Curves as &CSV ..."));
  l_cMenu.Append(ID_EXPORT_IMAGE, wxT("Export as &Image ..."));
  // Viewer 0 is the table, so the image export is offered for the plots alone.
  l_cMenu.Enable(ID_EXPORT_IMAGE, m_pcViewerTypeChoice->GetSelection() > 0);
  PopupMenu(&l_cMenu);
}

// Returns a new list of the windows that belong to steering, so callers can close windows while
// they walk through it.
std::vector<KR_DLG_ViewerWindowSteering*> KR_GUI_SteeringDialog::GetSteeringWindows() const {
  std::vector<KR_DLG_ViewerWindowSteering*> l_apcWindows;
  for (KR_DLG_ViewerWindow* l_pcWindow : m_lExternalWindows)
    if (auto* l_pcSteering = dynamic_cast<KR_DLG_ViewerWindowSteering*>(l_pcWindow)) l_apcWindows.push_back(l_pcSteering);
  return l_apcWindows;
}

void KR_GUI_SteeringDialog::OnOpenSelectedGraphViews(wxCommandEvent&) {
  if (!m_pcViewsListBox) return;
  wxArrayInt l_anRows;
  m_pcViewsListBox->GetSelections(l_anRows);
  // wxWidgets does not promise an order for the selected rows; sorted, the windows open in the
  // order of the list.
  std::sort(l_anRows.begin(), l_anRows.end());
  for (int l_nRow : l_anRows)
    if (krsa::ModelView* l_pcView = FindSteeringView(m_pcViewsListBox->GetString(unsigned(l_nRow))))
      OpenViewInSeparateWindow(l_pcView);
}

void KR_GUI_SteeringDialog::OnOpenAllViewsSeparately(wxCommandEvent&) {
  if (!m_pcModelViews) return;
  for (krsa::ModelView* l_pcView : *m_pcModelViews) OpenViewInSeparateWindow(l_pcView);
}

// Views are compared by pointer, not by name. A view that already has a window is logged and its
// window stays as it is.
void KR_GUI_SteeringDialog::OpenViewInSeparateWindow(krsa::ModelView* p_pcView) {
  if (!p_pcView) return;
  for (KR_DLG_ViewerWindowSteering* l_pcWindow : GetSteeringWindows())
    if (l_pcWindow->GetView() == p_pcView) {
      KR_LOGERROR_(KR_AT(wxT("this view(") + l_pcWindow->GetTitle() +
                         wxT(") is already opened.  A view Can't be opened twice")));
      return;
    }
  auto* l_pcWindow = new KR_DLG_ViewerWindowSteering(this, p_pcView, m_pcCurrentModel);
  m_lExternalWindows.push_back(l_pcWindow);
  l_pcWindow->Show();
  l_pcWindow->RefreshResults();
}

void KR_GUI_SteeringDialog::CloseSteeringWindows() {
  for (KR_DLG_ViewerWindowSteering* l_pcWindow : GetSteeringWindows()) {
    RemoveExternalWindow(l_pcWindow);
    l_pcWindow->RemoveExternalWindowsPointer();
    l_pcWindow->Destroy();
  }
}

void KR_GUI_SteeringDialog::OnViewEdited(krsa::ModelView* p_pcView) {
  m_bViewsChanged = true;
  // A view shown just in its own window needs no reload of the result area.
  if (p_pcView && p_pcView == CurrentView()) LoadCurrentView();
}

// Matrix type 1 stands for transitions and any other value for places, as LoadViewAttributes in
// the model builder writes it. The names are those of unfolded nodes even for a coloured model.
std::vector<wxString> KR_GUI_SteeringDialog::GetCheckListItemNames() {
  if (!m_pcCurrentModel) return {};
  return KR_SteeringNodeNames(m_pcCurrentModel,
                              m_nViewMatrixType == 1 ? krsa::RM_UNFOLDED_TRANSITION : krsa::RM_UNFOLDED_PLACE);
}
