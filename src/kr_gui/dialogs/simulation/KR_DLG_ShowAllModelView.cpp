/*
 * Shows one view of a simulation in its own window: the view's ViewerType decides which viewer is
 * built, and its CurveInfo table supplies the node list and the look of the curves. Changes of
 * check marks, viewer type and curve look are written into the view first; RefreshWindow then
 * throws the viewer away and builds a new one from the view. Data and x values come from the
 * simulation dialog, reached through m_pcParentWnd. RemoveExternalWindowsPointer sets that pointer
 * and the view to null, so code using them tests both, and m_bDisconnected stops the refreshes so
 * that the picture stays as it is.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_ShowAllModelView.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <algorithm>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ChangeCurveAttributes.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ColPlacesSelection.h"
#include "kr_gui/dialogs/simulation/KR_DLG_PlacesSelection.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ResultViewerProperties.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/viewers/KR_DS_PlotViewer.h"
#include "kr_gui/viewers/KR_DS_ResultViewer.h"

wxIMPLEMENT_CLASS(KR_DLG_ShowAllModelView, wxFrame);

KR_DLG_ShowAllModelView::KR_DLG_ShowAllModelView(KR_DLG_Simulation* p_pcParent, KR_DS_Metadata* p_pcView,
                                                 KR_DS_Graph* p_pcGraph)
    : KR_DLG_ViewerWindow(p_pcParent), m_pcModelView(p_pcView), m_pcGraph(p_pcGraph) {
  // Runs before the early return, so that a window without a named view still has its buttons in a
  // fitting state.
  UpdateControls();
  if (!m_pcModelView || !m_pcModelView->GetAttribute(wxT("Name"))) return;
  SetTitle(GetViewAttributeValue(m_pcModelView, wxT("Name")));
  CreateResultViewer(GetViewerType());
  LoadView(m_pcResultViewer, m_pcModelView);
  // The edit button depends on m_pcResultViewer, so the state is worked out again now that the
  // viewer has been built.
  UpdateControls();
  m_pcChoiceResultViewer->SetStringSelection(GetViewerType());
  ApplyViewSize();
  if (m_pcParentWnd) {
    const wxRect l_cDialog = m_pcParentWnd->GetRect();
    Move(l_cDialog.GetLeft() + l_cDialog.GetWidth() + 10, l_cDialog.GetTop());
  }
}

// Turns stored texts into a frame size, each side first limited to 0 to kMaxStoredSide. "600" and
// "500" give 884 x 810, a height of "700" gives 910, and a width of "99999" is cut to 8192 and
// gives 8476.
wxSize KR_DLG_ShowAllModelView::SizeForView(const wxString& p_sWidth, const wxString& p_sHeight) {
  auto l_fnRead = [](const wxString& p_sText) {
    long l_nValue = 0;
    // ToLong may store the readable start of a text such as "12abc" although it fails, so the
    // value is set back to 0.
    if (!p_sText.ToLong(&l_nValue, 10)) l_nValue = 0;
    return std::max(0L, std::min(l_nValue, kMaxStoredSide));
  };
  const long l_nWidth = l_fnRead(p_sWidth);
  const long l_nHeight = l_fnRead(p_sHeight);
  return wxSize(int(l_nWidth + 284), int(l_nHeight < 634 ? 810 : l_nHeight + 210));
}

void KR_DLG_ShowAllModelView::ApplyViewSize() {
  SetSize(SizeForView(GetViewAttributeValue(m_pcModelView, wxT("WindowWidth")),
                      GetViewAttributeValue(m_pcModelView, wxT("WindowHeight"))));
}

void KR_DLG_ShowAllModelView::UpdateControls() {
  m_pcEditButton->Enable(!m_bDisconnected && m_pcResultViewer != nullptr);
  const wxString l_sType = GetViewerType();
  // While disconnected the button keeps the state it has; otherwise it needs both a dialog to do
  // the editing and an xy plot.
  if (!m_bDisconnected) m_pcXAxisButton->Enable(m_pcParentWnd && l_sType == wxT("xyPlot"));
  m_pcEditNodeListButton->Enable(!m_bDisconnected && m_pcModelView != nullptr);
}

wxString KR_DLG_ShowAllModelView::GetViewerType() {
  KR_DS_Attribute* l_pcAttribute = m_pcModelView ? m_pcModelView->GetAttribute(wxT("ViewerType")) : nullptr;
  return l_pcAttribute ? l_pcAttribute->GetValueString() : wxString();
}

wxString KR_DLG_ShowAllModelView::GetViewAttributeValue(KR_DS_Metadata* p_pcView, const wxString& p_sName) {
  KR_CHECK_POINTER(p_pcView, return wxT(""));
  KR_DS_Attribute* l_pcAttribute = p_pcView->GetAttribute(p_sName);
  KR_CHECK_POINTER(l_pcAttribute, return wxT(""));
  return l_pcAttribute->GetValueString();
}

bool KR_DLG_ShowAllModelView::LoadView(KR_DS_ResultViewer* p_pcViewer, KR_DS_Metadata* p_pcView) {
  KR_CHECK_POINTER(m_pcParentWnd, return false);
  // An unknown viewer type builds no viewer; the window then only shows its node list.
  if (!p_pcViewer || !p_pcView) return false;
  m_pcParentWnd->LoadData(p_pcViewer, p_pcView);
  m_pcParentWnd->UpdateViewer(p_pcView);
  // Without this table the method stops with the data already loaded, but the node list is left as
  // it was and no x values are handed over.
  auto* l_pcCurveInfo = dynamic_cast<KR_DS_ColListAttribute*>(p_pcView->GetAttribute(wxT("CurveInfo")));
  if (!l_pcCurveInfo) return false;
  m_pcPlaceChoiceCheckListBox->Clear();
  // Table row, list entry and curve share one index. OnPlaceCheckUncheck and OnItemDoubleClick
  // rely on this when they use the list index as a row, so no row may be skipped or sorted here.
  for (unsigned l_nRow = 0; l_nRow < l_pcCurveInfo->GetRowCount(); ++l_nRow) {
    m_pcPlaceChoiceCheckListBox->Append(l_pcCurveInfo->GetCell(l_nRow, 6));
    // Comes after Append, because LoadCurveSetting sets a check mark only on an entry that already
    // exists.
    LoadCurveSetting(p_pcViewer, l_pcCurveInfo, l_nRow);
  }
  m_anXValues.clear();
  m_pcParentWnd->CalculateXAxisValues(p_pcView, m_anXValues);
  // The viewer is given an address; m_anXValues is a member, so that address stays valid after
  // this method returns.
  p_pcViewer->SetXAxisValues(&m_anXValues);
  p_pcViewer->LoadViewFromKorvelFormat(p_pcView);
  p_pcViewer->Update();
  return true;
}

// Applies one CurveInfo row to the curve of the same index: column 2 is the shown flag, 3 the
// colour, 4 the line width and 5 the style. A row with "1", "#FF0000", "2" and "x" shows the curve
// with that colour and width 2, and passes style -1 because "x" is not a number.
void KR_DLG_ShowAllModelView::LoadCurveSetting(KR_DS_ResultViewer* p_pcViewer, KR_DS_ColListAttribute* p_pcCurveInfo,
                                               const unsigned int& p_nRow) {
  long l_nShown = 0, l_nWidth = -1, l_nStyle = -1;
  p_pcCurveInfo->GetCell(p_nRow, 2).ToLong(&l_nShown, 10);
  if (!p_pcCurveInfo->GetCell(p_nRow, 4).ToLong(&l_nWidth, 10)) l_nWidth = -1;
  if (!p_pcCurveInfo->GetCell(p_nRow, 5).ToLong(&l_nStyle, 10)) l_nStyle = -1;
  p_pcViewer->ShowCurve(p_nRow, l_nShown > 0);
  if (p_nRow < m_pcPlaceChoiceCheckListBox->GetCount()) m_pcPlaceChoiceCheckListBox->Check(p_nRow, l_nShown > 0);
  p_pcViewer->SetCurveColor(p_nRow, p_pcCurveInfo->GetCell(p_nRow, 3));
  p_pcViewer->SetCurveLineWidth(p_nRow, int(l_nWidth));
  p_pcViewer->SetCurveLineStyle(p_nRow, int(l_nStyle));
}

// Rebuilds the viewer instead of updating it, since the viewer type itself may have changed.
// Pointers to the old viewer are invalid after this call, so callers read m_pcResultViewer again.
void KR_DLG_ShowAllModelView::RefreshWindow() {
  if (m_bDisconnected) return;
  if (m_pcResultViewer) {
    m_pcResultViewer->Destroy();
    delete m_pcResultViewer;
    // An unknown viewer type builds no successor, so the pointer must not go on naming the deleted
    // viewer; LoadView and UpdateControls test it for null.
    m_pcResultViewer = nullptr;
  }
  CreateResultViewer(GetViewerType());
  LoadView(m_pcResultViewer, m_pcModelView);
  UpdateControls();
  Layout();
}

// Rebuilds the window and then puts the given look on one curve, over what was loaded from the
// view. A negative index only refreshes.
void KR_DLG_ShowAllModelView::RefreshCurrentWindow(int p_nCurve, wxString p_sColour, int p_nLineWidth,
                                                   int p_nLineStyle) {
  if (m_bDisconnected) return;
  RefreshWindow();
  if (!m_pcResultViewer || p_nCurve < 0) return;
  m_pcResultViewer->SetCurveColor(unsigned(p_nCurve), p_sColour);
  m_pcResultViewer->SetCurveLineWidth(unsigned(p_nCurve), p_nLineWidth);
  m_pcResultViewer->SetCurveLineStyle(unsigned(p_nCurve), p_nLineStyle);
  m_pcResultViewer->Update();
}

void KR_DLG_ShowAllModelView::OnRefresh(wxCommandEvent&) { RefreshWindow(); }

void KR_DLG_ShowAllModelView::OnPlaceCheckUncheck(wxCommandEvent& p_cEvent) {
  KR_DS_Attribute* l_pcAttribute = m_pcModelView ? m_pcModelView->GetAttribute(wxT("CurveInfo")) : nullptr;
  KR_CHECK_POINTER(l_pcAttribute, return);
  auto* l_pcCurveInfo = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttribute);
  // The event carries the index of the toggled entry, which is also its row in CurveInfo.
  const int l_nRow = p_cEvent.GetInt();
  if (!l_pcCurveInfo || l_nRow < 0 || unsigned(l_nRow) >= l_pcCurveInfo->GetRowCount()) return;
  l_pcCurveInfo->SetCell(unsigned(l_nRow), 2u,
                         m_pcPlaceChoiceCheckListBox->IsChecked(unsigned(l_nRow)) ? wxT("1") : wxT("0"));
  // Refills the list as well, so the check mark the user sees afterwards is the one read back from
  // column 2.
  RefreshWindow();
}

void KR_DLG_ShowAllModelView::OnSelectClearAllItems(wxCommandEvent&) {
  KR_DS_Attribute* l_pcAttribute = m_pcModelView ? m_pcModelView->GetAttribute(wxT("CurveInfo")) : nullptr;
  KR_CHECK_POINTER(l_pcAttribute, return);
  auto* l_pcCurveInfo = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttribute);
  if (!l_pcCurveInfo) return;
  // Only the fully checked state selects all rows; the undetermined one clears them just as the
  // unchecked one does.
  const bool l_bAll = m_pcSelectClearAllChkBox->Get3StateValue() == wxCHK_CHECKED;
  for (unsigned l_nRow = 0; l_nRow < l_pcCurveInfo->GetRowCount(); ++l_nRow)
    l_pcCurveInfo->SetCell(l_nRow, 2u, l_bAll ? wxT("1") : wxT("0"));
  RefreshWindow();
}

void KR_DLG_ShowAllModelView::OnChangeResultViewer(wxCommandEvent&) {
  KR_DS_Attribute* l_pcAttribute = m_pcModelView ? m_pcModelView->GetAttribute(wxT("ViewerType")) : nullptr;
  KR_CHECK_POINTER(l_pcAttribute, return);
  const wxString l_sType = m_pcChoiceResultViewer->GetStringSelection();
  if (l_sType == wxT("Tabular")) {
    // A table has no picture to export, so the image entry is taken out. It may have been the
    // selected one, hence the selection of the first entry below.
    const int l_nImage = m_pcChoiceExportType->FindString(wxT("Image Export"), true);
    if (l_nImage != wxNOT_FOUND) m_pcChoiceExportType->Delete(unsigned(l_nImage));
    m_pcChoiceExportType->SetSelection(0);
  } else if (l_sType == wxT("xyPlot") || l_sType == wxT("Histogram")) {
    // A count of 2 is taken to mean that the image entry is already there, which keeps a change
    // between xyPlot and Histogram from adding it twice.
    if (m_pcChoiceExportType->GetCount() != 2) m_pcChoiceExportType->Append(wxT("Image Export"));
  } else {
    return;
  }
  // Must be stored before RefreshWindow, which reads the type back through GetViewerType to choose
  // the viewer.
  l_pcAttribute->SetValueString(l_sType, true);
  UpdateControls();
  if (m_pcParentWnd) m_pcParentWnd->LoadData(false);
  RefreshWindow();
}

void KR_DLG_ShowAllModelView::OnExportClick(wxCommandEvent&) {
  const int l_nChoice = m_pcChoiceExportType->GetSelection();
  // Entry 1 is the image export done here. Other values, including -1 for no selection, are passed
  // on to the simulation dialog.
  if (l_nChoice != 1) {
    if (m_pcParentWnd) m_pcParentWnd->OnExportClicked(this, l_nChoice);
    return;
  }
  KR_CHECK_POINTER(m_pcResultViewer, return);
  KR_CHECK_POINTER(m_pcModelView, return);
  const wxString l_sType = GetViewAttributeValue(m_pcModelView, wxT("ViewerType"));
  auto* l_pcPlot = dynamic_cast<KR_DS_PlotViewer*>(m_pcResultViewer);
  // A picture needs both a plot viewer and a view whose stored type is a plot.
  if (!l_pcPlot || (l_sType != wxT("xyPlot") && l_sType != wxT("Histogram"))) return;
  // The proposed file name joins the name of the direct export file and that of the view:
  // "net.csv" and a view "A" give "net_A".
  const wxFileName l_cDirect(m_pcParentWnd ? m_pcParentWnd->GetDirectExportFilename() : wxString());
  wxFileDialog l_cDialog(this, wxT("Export file name"), l_cDirect.GetVolume().IsEmpty()
                                                             ? l_cDirect.GetPath()
                                                             : l_cDirect.GetVolume() + wxFileName::GetVolumeSeparator() +
                                                                   l_cDirect.GetPath(),
                         l_cDirect.GetName() + wxT("_") + GetViewAttributeValue(m_pcModelView, wxT("Name")),
                         l_pcPlot->m_sExportFileFilter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxSTAY_ON_TOP);
  // Filter indexes count from 0, so this preselects the third format of the viewer's filter list.
  l_cDialog.SetFilterIndex(2);
  if (l_cDialog.ShowModal() != wxID_OK) return;
  ExportImage(l_pcPlot, l_cDialog.GetPath(), l_cDialog.GetFilterIndex());
}

bool KR_DLG_ShowAllModelView::ExportImage(KR_DS_PlotViewer* p_pcPlot, const wxString& p_sPath, int p_nFilter) {
  // The viewer replaces the file name's own extension by the format's; cutting it here as well
  // would take a second "." of the name ("two.dots.jpg") with it.
  wxString l_sFile = p_sPath;
  if (p_pcPlot->ExportToImageFile(l_sFile, p_nFilter)) return true;
  KR_MESSAGEBOX(wxT("The picture could not be written to \"") + l_sFile + wxT("\"."), wxT("Export"),
                wxOK | wxICON_ERROR, this);
  return false;
}

void KR_DLG_ShowAllModelView::OnChangeXAxis(wxCommandEvent&) {
  if (!m_pcParentWnd) return;
  m_pcParentWnd->OnEditXAxis(this);
  // Refreshes whatever came of OnEditXAxis, since no result is looked at here.
  RefreshWindow();
}

// The class of the parent dialog decides which selection is offered. With a null parent the cast
// yields null too, and the plain place selection is used.
std::unique_ptr<KR_DLG_PlacesSelection> KR_DLG_ShowAllModelView::NewNodeListDialog() {
  // A simulation through unfolding offers its instances, coloured nodes and auxiliary variables.
  if (dynamic_cast<KR_DS_ColoredPNSimulation*>(m_pcParentWnd))
    return std::make_unique<KR_DLG_ColPlacesSelection>(m_pcParentWnd, m_pcModelView, this, wxT("Edit"),
                                                       wxDEFAULT_DIALOG_STYLE);
  return std::make_unique<KR_DLG_PlacesSelection>(m_pcModelView, this, wxT("Edit"), wxDEFAULT_DIALOG_STYLE);
}

void KR_DLG_ShowAllModelView::OnEditNodeList(wxCommandEvent&) {
  if (!m_pcModelView) return;
  // The dialog is a temporary that is destroyed at the end of this condition, so it is gone before
  // the views are set up again below.
  if (NewNodeListDialog()->ShowModal() != wxID_OK) return;
  if (m_pcParentWnd) {
    // The dialog renews its views and data first; RefreshWindow comes last so that the new viewer
    // is filled from the changed node list.
    m_pcParentWnd->InitializeViews();
    m_pcParentWnd->LoadData(true);
    m_pcParentWnd->MarkModified();
  }
  RefreshWindow();
}

void KR_DLG_ShowAllModelView::OnDisconnect(wxCommandEvent& p_cEvent) {
  // Goes first, because UpdateControls reads m_bDisconnected.
  KR_DLG_ViewerWindow::OnDisconnect(p_cEvent);
  UpdateControls();
}

void KR_DLG_ShowAllModelView::OnWindowActivate(wxActivateEvent& p_cEvent) {
  if (p_cEvent.GetActive() && m_pcParentWnd && m_pcModelView) m_pcParentWnd->ChangeViewTo(m_pcModelView);
  // Lets the toolkit go on with its own handling of the activation.
  p_cEvent.Skip();
}

// Cuts the window off from the dialog and the view. The viewer is kept, so the last picture
// remains visible, while the handlers find null pointers and return. UpdateControls comes last
// because it judges by these pointers.
void KR_DLG_ShowAllModelView::RemoveExternalWindowsPointer() {
  m_pcRefreshButton->Disable();
  m_pcDisconnectButton->Disable();
  m_pcParentWnd = nullptr;
  m_pcModelView = nullptr;
  UpdateControls();
}

void KR_DLG_ShowAllModelView::OnItemDoubleClick(wxCommandEvent& p_cEvent) {
  const int l_nRow = p_cEvent.GetInt();
  if (!m_pcResultViewer || l_nRow < 0) return;
  // Starts from what the viewer shows at present, not from the texts in the table.
  KR_DLG_ChangeCurveAttributes l_cDialog(this, m_pcResultViewer->GetCurveColor(unsigned(l_nRow)),
                                         m_pcResultViewer->GetCurveLineWidth(unsigned(l_nRow)),
                                         m_pcResultViewer->GetCurveLineStyle(unsigned(l_nRow)));
  if (l_cDialog.ShowModal() != wxID_OK) return;
  SetCurveAttributes(unsigned(l_nRow), l_cDialog.GetColor(), l_cDialog.GetLineWidth(), l_cDialog.GetLineStyle());
}

void KR_DLG_ShowAllModelView::SetCurveAttributes(unsigned p_nRow, const wxColour& p_cColour, int p_nWidth,
                                                 int p_nStyle) {
  auto* l_pcCurveInfo =
      m_pcModelView ? dynamic_cast<KR_DS_ColListAttribute*>(m_pcModelView->GetAttribute(wxT("CurveInfo"))) : nullptr;
  if (!l_pcCurveInfo || p_nRow >= l_pcCurveInfo->GetRowCount()) return;
  // Gives the colour as "#RRGGBB", for example "#FF0000" for pure red; this is the text that
  // LoadCurveSetting later passes to the viewer from column 3.
  const wxString l_sColour = p_cColour.GetAsString(wxC2S_HTML_SYNTAX);
  l_pcCurveInfo->SetCell(p_nRow, 3u, l_sColour);
  l_pcCurveInfo->SetCell(p_nRow, 4u, wxString::Format(wxT("%i"), p_nWidth));
  l_pcCurveInfo->SetCell(p_nRow, 5u, wxString::Format(wxT("%i"), p_nStyle));
  // The row is complete by now, so the rebuild already loads the new look from the view.
  RefreshCurrentWindow(int(p_nRow), l_sColour, p_nWidth, p_nStyle);
}

void KR_DLG_ShowAllModelView::OnEditViewerProperties(wxCommandEvent&) {
  if (!m_pcResultViewer) return;
  KR_DLG_ResultViewerProperties l_cDialog(m_pcResultViewer, this);
  if (l_cDialog.ShowModal() == wxID_OK) {
    ApplyViewerProperties();
    if (m_pcParentWnd) m_pcParentWnd->MarkModified();
  }
  // Runs after a cancel too and brings the window back to the size stored in the view.
  ApplyViewSize();
}

void KR_DLG_ShowAllModelView::ApplyViewerProperties() {
  if (!m_pcResultViewer || !m_pcModelView) return;
  // Must precede RefreshWindow, which deletes the viewer; settings not yet saved into the view
  // would be lost with it.
  m_pcResultViewer->SaveViewToKorvelFormat(m_pcModelView);
  RefreshWindow();
  ApplyViewSize();
}
