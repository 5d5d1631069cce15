// The simulation dialog's views: the net's "Plot" elements, one of them current, listed in the
// dialog, added, renamed and removed by the user.
#include <wx/listbox.h>
#include <wx/textdlg.h>

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"

// Brings the list box, the views' "IsCurrent" marks and m_pcCurrentTablePlot into agreement,
// creating a "Default View" when the net has none. Afterwards one view is current and selected. It
// runs again after each rename and removal, so it starts by clearing the list box and can be
// repeated.
void KR_DLG_Simulation::InitializeViews() {
  if (m_pcViewsListBox) m_pcViewsListBox->Clear();
  KR_CHECK_POINTER(m_pcGraph, return);
  KR_DS_Metadataclass* l_pcMetadataclass = m_pcGraph->GetMetadataclass(KR_DS_META_PLOT);
  KR_CHECK_POINTER(l_pcMetadataclass, return);
  if (l_pcMetadataclass->GetElements()->empty()) {
    m_pcCurrentTablePlot = CreateNewView(wxT("Default View"), false);
    KR_CHECK_POINTER(m_pcCurrentTablePlot, return);
    // With the mark set here, the loop below finds the new view like a stored one and needs no
    // special case for it.
    SetViewAttributeValue(m_pcCurrentTablePlot, wxT("IsCurrent"), wxT("1"));
  }
  bool l_bFound = false;
  int l_nRow = 0;
  for (KR_DS_Metadata* l_pcView : *l_pcMetadataclass->GetElements()) {
    if (m_pcViewsListBox) m_pcViewsListBox->Append(GetViewAttributeValue(l_pcView, wxT("Name")));
    // For views A and B both marked "1", A is taken first; at B the mark of A is reset to "0" and
    // B becomes current. The test of l_bFound limits that reset to a view met in this pass, so a
    // pointer left from earlier is compared but not written through.
    if (GetViewAttributeValue(l_pcView, wxT("IsCurrent")) == wxT("1")) {
      // Several views marked current: the last one wins, and only it stays marked.
      if (m_pcCurrentTablePlot && m_pcCurrentTablePlot != l_pcView && l_bFound)
        SetViewAttributeValue(m_pcCurrentTablePlot, wxT("IsCurrent"), wxT("0"));
      m_pcCurrentTablePlot = l_pcView;
      l_bFound = true;
      if (m_pcViewsListBox) {
        // The selection is cleared first because the list box can hold several selected rows, and
        // only the current view is to be selected.
        m_pcViewsListBox->DeselectAll();
        m_pcViewsListBox->SetSelection(l_nRow);
      }
    }
    ++l_nRow;
  }
  // A view without curve rows and without an expression gets its rows from the dialog, one per
  // node, each shown: "Default View" shows the whole net until the user unticks curves.
  for (KR_DS_Metadata* l_pcView : *l_pcMetadataclass->GetElements()) {
    auto* l_pcCurveInfo = dynamic_cast<KR_DS_ColListAttribute*>(l_pcView->GetAttribute(wxT("CurveInfo")));
    if (l_pcCurveInfo && l_pcCurveInfo->GetRowCount() == 0 && GetViewAttributeValue(l_pcView, wxT("RegEx")).IsEmpty())
      InitializeEmptyView(l_pcView);
  }
  if (l_bFound) return;
  // No view says it is current: a current view still in the net stays, else the first one.
  int l_nCurrentRow = wxNOT_FOUND;
  l_nRow = 0;
  for (KR_DS_Metadata* l_pcView : *l_pcMetadataclass->GetElements()) {
    // Only the addresses are compared, so this also works when m_pcCurrentTablePlot is null, as
    // RemoveViews leaves it.
    if (l_pcView == m_pcCurrentTablePlot) l_nCurrentRow = l_nRow;
    ++l_nRow;
  }
  if (l_nCurrentRow == wxNOT_FOUND) {
    // The element list cannot be empty here, since a default view was created above if there was
    // none.
    m_pcCurrentTablePlot = l_pcMetadataclass->GetElements()->front();
    l_nCurrentRow = 0;
  }
  SetViewAttributeValue(m_pcCurrentTablePlot, wxT("IsCurrent"), wxT("1"));
  if (m_pcViewsListBox) m_pcViewsListBox->SetSelection(l_nCurrentRow);
}

// Adds one row per name after the rows already there; the number in the first column counts from 0
// in each call. A missing or empty colour is replaced by the dialog's colour for that position:
// with three names and one colour, curves 1 and 2 get GetColourString(1) and GetColourString(2).
void KR_DLG_Simulation::AppendShownCurves(KR_DS_Metadata* p_pcView, const std::vector<wxString>& p_asNames,
                                          const std::vector<wxString>& p_asColours, KR_DS_OutputType p_eType) {
  auto* l_pcCurves =
      p_pcView ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcView->GetAttribute(wxT("CurveInfo"))) : nullptr;
  KR_CHECK_POINTER(l_pcCurves, return);
  for (size_t l_n = 0; l_n < p_asNames.size(); ++l_n) {
    const unsigned l_nRow = l_pcCurves->AppendEmptyRow();
    const wxString l_sColour =
        l_n < p_asColours.size() && !p_asColours[l_n].IsEmpty() ? p_asColours[l_n] : GetColourString(unsigned(l_n));
    // The order of the cells is the column order of "CurveInfo", and the loop below writes exactly
    // these seven. A further column needs both the array and the loop bound changed.
    const wxString l_asCells[] = {wxString::Format(wxT("%lu"), static_cast<unsigned long>(l_n)),
                                  KR_DS_OutputTypeText(p_eType), wxT("1"), l_sColour, wxT("-1"), wxT("-1"), p_asNames[l_n]};
    for (unsigned l_nColumn = 0; l_nColumn < 7; ++l_nColumn) l_pcCurves->SetCell(l_nRow, l_nColumn, l_asCells[l_nColumn]);
  }
}

// Creates a view in the net, as a copy of the current one if p_bClone is set and there is a
// current view, else as a new element. It neither makes the view current nor checks the name;
// AddView does both around this call.
KR_DS_Metadata* KR_DLG_Simulation::CreateNewView(const wxString& p_sName, bool p_bClone) {
  KR_CHECK_POINTER(m_pcGraph, return nullptr);
  KR_DS_Metadataclass* l_pcMetadataclass = m_pcGraph->GetMetadataclass(KR_DS_META_PLOT);
  KR_CHECK_POINTER(l_pcMetadataclass, return nullptr);
  KR_DS_Metadata* l_pcNewMetadata = nullptr;
  if (p_bClone && m_pcCurrentTablePlot) {
    l_pcNewMetadata = m_pcCurrentTablePlot->Clone(true);
    // A clone has to be put into the class by hand, unlike the element that comes from NewElement
    // below.
    if (l_pcNewMetadata) l_pcMetadataclass->AddElement(l_pcNewMetadata);
  } else {
    l_pcNewMetadata = l_pcMetadataclass->NewElement(1);
  }
  KR_CHECK_POINTER(l_pcNewMetadata, return nullptr);
  SetViewAttributeValue(l_pcNewMetadata, wxT("Name"), p_sName);
  SetViewAttributeValue(l_pcNewMetadata, wxT("ViewTitle"), p_sName);
  return l_pcNewMetadata;
}

// Does not mark the net as modified, so callers that change something the user should be asked to
// save call MarkModified themselves.
void KR_DLG_Simulation::SetViewAttributeValue(KR_DS_Metadata* p_pcView, const wxString& p_sKey,
                                              const wxString& p_sValue) {
  KR_CHECK_POINTER(p_pcView, return);
  KR_DS_Attribute* l_pcAttribute = p_pcView->GetAttribute(p_sKey);
  KR_CHECK_POINTER(l_pcAttribute, return);
  l_pcAttribute->SetValueString(p_sValue, true);
}

// An absent view or attribute gives the same empty text as an empty value. InitializeViews
// therefore treats a view without "RegEx" like one whose expression is empty.
wxString KR_DLG_Simulation::GetViewAttributeValue(KR_DS_Metadata* p_pcView, const wxString& p_sKey) {
  KR_CHECK_POINTER(p_pcView, return wxEmptyString);
  KR_DS_Attribute* l_pcAttribute = p_pcView->GetAttribute(p_sKey);
  KR_CHECK_POINTER(l_pcAttribute, return wxEmptyString);
  return l_pcAttribute->GetValueString();
}

// Returns the first view whose name matches exactly, case included, so "a" and "A" are two views.
// The list box and the commands refer to views by name, which works because CheckViewName refuses
// a second view of the same name.
KR_DS_Metadata* KR_DLG_Simulation::FindView(const wxString& p_sName) {
  if (!m_pcGraph) return nullptr;
  KR_DS_Metadataclass* l_pcMetadataclass = m_pcGraph->GetMetadataclass(KR_DS_META_PLOT);
  if (!l_pcMetadataclass) return nullptr;
  for (KR_DS_Metadata* l_pcView : *l_pcMetadataclass->GetElements()) {
    KR_DS_Attribute* l_pcName = l_pcView->GetAttribute(wxT("Name"));
    if (l_pcName && l_pcName->GetValueString() == p_sName) return l_pcView;
  }
  return nullptr;
}

bool KR_DLG_Simulation::IsViewNameExist(const wxString& p_sName) { return FindView(p_sName) != nullptr; }

// The old mark is cleared before the pointer moves, so just one of the two views carries "1";
// passing the view that is already current also ends with "1". The selection in the list box is
// not touched here; ChangeViewTo takes care of it.
void KR_DLG_Simulation::ChangeCurrentView(KR_DS_Metadata* p_pcView) {
  KR_CHECK_POINTER(p_pcView, return);
  if (m_pcCurrentTablePlot) SetViewAttributeValue(m_pcCurrentTablePlot, wxT("IsCurrent"), wxT("0"));
  m_pcCurrentTablePlot = p_pcView;
  SetViewAttributeValue(m_pcCurrentTablePlot, wxT("IsCurrent"), wxT("1"));
  LoadData(false);
}

// An empty result means that the name can be used; otherwise it is the message for the user. On
// renaming, a view's own present name is refused as well, since the search finds the view itself.
wxString KR_DLG_Simulation::CheckViewName(const wxString& p_sName) {
  if (p_sName.IsEmpty()) return wxT("Invalid view name. View name can not be empty");
  if (IsViewNameExist(p_sName)) return wxT("Invalid view name. A view with this name already exists");
  return wxEmptyString;
}

// The name is checked before anything is created, so a refused name leaves the net and the current
// view as they were. The old view loses its mark only once the new one exists.
bool KR_DLG_Simulation::AddView(const wxString& p_sName) {
  if (!CheckViewName(p_sName).IsEmpty()) return false;
  KR_DS_Metadata* l_pcNewView = CreateNewView(p_sName, false);
  KR_CHECK_POINTER(l_pcNewView, return false);
  if (m_pcCurrentTablePlot) SetViewAttributeValue(m_pcCurrentTablePlot, wxT("IsCurrent"), wxT("0"));
  m_pcCurrentTablePlot = l_pcNewView;
  SetViewAttributeValue(m_pcCurrentTablePlot, wxT("IsCurrent"), wxT("1"));
  if (m_pcViewsListBox) {
    // By index: the list's own search ignores case, and "a" would select "A".
    const int l_nRow = m_pcViewsListBox->Append(p_sName);
    m_pcViewsListBox->DeselectAll();
    m_pcViewsListBox->SetSelection(l_nRow);
  }
  LoadData(false);
  MarkModified();
  return true;
}

// The list box shows names as plain text, and later commands find the view through that text.
// InitializeViews therefore rebuilds it after the name has changed.
bool KR_DLG_Simulation::RenameView(KR_DS_Metadata* p_pcView, const wxString& p_sName) {
  KR_CHECK_POINTER(p_pcView, return false);
  if (!CheckViewName(p_sName).IsEmpty()) return false;
  SetViewAttributeValue(p_pcView, wxT("Name"), p_sName);
  SetViewAttributeValue(p_pcView, wxT("ViewTitle"), p_sName);
  InitializeViews();
  LoadData(true);
  MarkModified();
  return true;
}

void KR_DLG_Simulation::RemoveViews(const wxArrayString& p_asNames) {
  bool l_bRemoved = false;
  for (const wxString& l_sName : p_asNames) {
    KR_DS_Metadata* l_pcView = FindView(l_sName);
    if (!l_pcView) {
      KR_LOGERROR_(KR_AT(wxT("No view named \"") + l_sName + wxT("\" to remove")));
      continue;
    }
    KR_DS_Metadataclass* l_pcMetadataclass = m_pcGraph->GetMetadataclass(KR_DS_META_PLOT);
    KR_CHECK_POINTER(l_pcMetadataclass, break);
    // At least one view has to stay. When all views are selected for removal, the last one is
    // refused with this message.
    if (l_pcMetadataclass->GetElements()->size() <= 1) {
      KR_MESSAGEBOX(wxT("Can not remove default view."), wxT("Error"), wxOK | wxICON_ERROR);
      continue;
    }
    // Moves the current mark onto the view about to go, so it vanishes with it. With A current and
    // B removed, A loses its mark here, no view is marked afterwards, and InitializeViews makes
    // the first remaining view current, whichever was current before.
    ChangeCurrentView(l_pcView);
    // Its window would go on editing a view that is no longer in the net.
    CloseExternalWindows(l_pcView);
    l_pcMetadataclass->RemoveElement(l_pcView);
    // Nothing else refers to a view once it is out of the net; keeping it would only leak it.
    delete l_pcView;
    l_bRemoved = true;
    // The pointer still holds the deleted view. It must be null before InitializeViews and
    // LoadData run, or a later change of view would write its mark into freed memory.
    m_pcCurrentTablePlot = nullptr;
    InitializeViews();
    LoadData(true);
  }
  // A refused or empty removal leaves the net as it was.
  if (l_bRemoved) MarkModified();
}

void KR_DLG_Simulation::OnAddingNewModalView(wxCommandEvent&) {
  wxString l_sName;
  // Asks again after each refused name and ends when a name is accepted or the prompt returns
  // false.
  while (KR_UserServices::Get()->PromptText(wxGetTextFromUserPromptStr, wxT("Enter view name:"), &l_sName)) {
    const wxString l_sProblem = CheckViewName(l_sName);
    if (l_sProblem.IsEmpty()) {
      AddView(l_sName);
      return;
    }
    KR_MESSAGEBOX(l_sProblem, wxT("Error"), wxOK);
  }
}

void KR_DLG_Simulation::OnRemovingModalViews(wxCommandEvent&) {
  wxArrayInt l_anRows;
  wxArrayString l_asNames;
  if (m_pcViewsListBox) {
    m_pcViewsListBox->GetSelections(l_anRows);
    // The names are collected before anything is removed. RemoveViews rebuilds the list box after
    // each removal, so row numbers read later would point to other views.
    for (int l_nRow : l_anRows) l_asNames.Add(m_pcViewsListBox->GetString(l_nRow));
  }
  RemoveViews(l_asNames);
}

void KR_DLG_Simulation::OnRenameModalView(wxCommandEvent&) {
  wxArrayInt l_anRows;
  if (!m_pcViewsListBox || m_pcViewsListBox->GetSelections(l_anRows) != 1) {
    KR_MESSAGEBOX(wxT("Please select one view to rename."), wxT("Error"), wxOK | wxICON_ERROR);
    return;
  }
  wxString l_sName = m_pcViewsListBox->GetString(l_anRows[0]);
  // Looked up now because the prompt below writes the new name into l_sName, after which the old
  // name is gone.
  KR_DS_Metadata* l_pcView = FindView(l_sName);
  if (m_pcViewsListBox->GetCount() == 1) {
    KR_MESSAGEBOX(wxT("Can not rename default view."), wxT("Error"), wxOK | wxICON_ERROR);
    return;
  }
  KR_CHECK_POINTER(l_pcView, return);
  while (KR_UserServices::Get()->PromptText(wxGetTextFromUserPromptStr, wxT("Enter view name:"), &l_sName)) {
    const wxString l_sProblem = CheckViewName(l_sName);
    if (l_sProblem.IsEmpty()) {
      RenameView(l_pcView, l_sName);
      return;
    }
    KR_MESSAGEBOX(l_sProblem, wxT("Error"), wxOK);
  }
}
