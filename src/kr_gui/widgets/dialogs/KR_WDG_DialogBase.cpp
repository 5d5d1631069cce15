/*
 * Carries the property dialog's widgets from building their controls to writing the values back.
 * BeginGroup copies the attribute group and gets the page; on OK, WriteValues sends each text
 * through WriteChecked and ends with the "Show" boxes. Texts that may join or split elements wait
 * in m_vJoins until WriteJoins writes them or HoldJoins drops them, so one of the two has to
 * follow the ordinary writes. Refused values collect in m_vRefusals, which the next WriteValues
 * clears.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

int g_nDialogID = 0;

KR_WDG_DialogBase::KR_WDG_DialogBase(const wxString& p_sName, unsigned p_nOrdering)
    : KR_Name(p_sName, wxEmptyString), m_nOrdering(p_nOrdering) {
  // Prototypes and clones together pass 600 blocks early in a session; wrapping keeps every
  // block clear of the menu and tree ids that start at 12005.
  g_nDialogID += 10;
  // Block 5990 is the last: its ids end at 5999 + 5990 + 9 = 11998. The next step gives 6000 and
  // wraps to 10. There are 599 blocks, so widgets constructed 599 apart share their ids.
  if (g_nDialogID > kLastDialogID || g_nDialogID < 10) g_nDialogID = 10;
  m_nDialogID = g_nDialogID;
}

// Attributes not marked as deleted are left alone; the widget merely refers to them.
KR_WDG_DialogBase::~KR_WDG_DialogBase() { CleanUpAttributes(); }

// A derived class must override this, or its prototype yields a plain base widget that adds no
// controls.
KR_WDG_DialogBase* KR_WDG_DialogBase::Clone() {
  return new KR_WDG_DialogBase(GetName(), m_nOrdering);
}

bool KR_WDG_DialogBase::AddToDialog(const KR_AttributeList*, KR_DLG_ShapeProperties*, bool) {
  return true;
}

bool KR_WDG_DialogBase::AddToDialog(KR_GraphicList*, KR_DLG_ShapeProperties*) { return true; }

bool KR_WDG_DialogBase::OnDlgOk() {
  // An override that needs to know whether several attributes are edited must read this flag
  // before it calls the base.
  m_bMultiple = false;
  // Equal counts mean one box per attribute, paired by position. Otherwise the first box speaks
  // for all: three attributes with one box all take its state.
  if (m_pcShowCtrl.size() == m_tlAttributes.size()) {
    size_t l_n = 0;
    for (KR_DS_Attribute* l_pcAttr : m_tlAttributes) {
      l_pcAttr->SetShow(m_pcShowCtrl[l_n++]->GetValue());
      l_pcAttr->Update(true);
    }
  } else if (!m_pcShowCtrl.empty()) {
    const bool l_bShow = m_pcShowCtrl.front()->GetValue();
    for (KR_DS_Attribute* l_pcAttr : m_tlAttributes) {
      l_pcAttr->SetShow(l_bShow);
      l_pcAttr->Update(true);
    }
  }
  // The boxes are child windows of the page, so only the pointers are dropped. A second call then
  // finds no boxes and changes no attribute.
  m_pcShowCtrl.clear();
  return true;
}

bool KR_WDG_DialogBase::AddShowFlag(KR_WDG_NotebookPage* p_pcPage, wxSizer* p_pcSizer,
                                    KR_DS_Attribute* p_pcAttr) {
  if (!p_pcPage || !p_pcSizer || !p_pcAttr) return false;
  auto* l_pcBox = new wxCheckBox(p_pcPage, wxID_ANY, wxT("Show"));
  // Boxes must be added in the order of m_tlAttributes, because OnDlgOk pairs them by position.
  m_pcShowCtrl.push_back(l_pcBox);
  if (!p_pcAttr->GetGraphics()->empty())
    l_pcBox->SetValue(p_pcAttr->GetShow());
  else
    l_pcBox->Enable(false);
  p_pcSizer->Add(l_pcBox, 0, wxALL, 5);
  return true;
}

bool KR_WDG_DialogBase::CleanUpAttributes() {
  for (auto l_it = m_tlAttributes.begin(); l_it != m_tlAttributes.end();) {
    if ((*l_it)->GetDelete()) {
      delete *l_it;
      // Erasing returns the next position, so the loop steps forward by itself only when it keeps
      // an attribute.
      l_it = m_tlAttributes.erase(l_it);
    } else {
      ++l_it;
    }
  }
  return true;
}

KR_WDG_NotebookPage* KR_WDG_DialogBase::BeginGroup(const KR_AttributeList* p_ptlAttributes,
                                                  KR_DLG_ShapeProperties* p_pcDlg,
                                                  bool p_bOverview) {
  KR_CHECK_POINTER(p_ptlAttributes, return nullptr);
  KR_CHECK_BOOL(!p_ptlAttributes->empty(), return nullptr);
  KR_CHECK_POINTER(p_pcDlg, return nullptr);
  // A copy, so the widget does not depend on the caller's list afterwards; the attributes
  // themselves are shared.
  m_tlAttributes = *p_ptlAttributes;
  m_bMultiple = m_tlAttributes.size() > 1;
  KR_DS_Attribute* l_pcFirst = m_tlAttributes.front();
  const wxString l_sClass =
      l_pcFirst->GetParent() ? l_pcFirst->GetParent()->GetClassName() : wxString();
  // A widget named "General" for the class "Place" asks for the page "General:Place". A first
  // attribute without a parent leaves nothing after the colon.
  const wxString l_sTitle = p_bOverview ? l_pcFirst->GetName() : GetName();
  KR_WDG_NotebookPage* l_pcPage = p_pcDlg->AddPage(l_sTitle + wxT(":") + l_sClass, m_nOrdering);
  KR_CHECK_POINTER(l_pcPage, return nullptr);
  return l_pcPage;
}

wxBoxSizer* KR_WDG_DialogBase::NewLabelRow(KR_WDG_NotebookPage* p_pcPage, const wxString& p_sLabel,
                                           bool p_bGrow) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(p_pcPage, wxID_ANY, p_sLabel), p_bGrow ? 1 : 0, wxALL, 5);
  return l_pcRow;
}

bool KR_WDG_DialogBase::AddOverviewGrid(
    KR_WDG_NotebookPage* p_pcPage, bool p_bGrowColumn,
    const std::function<void(KR_DS_Attribute*, wxBoxSizer*)>& p_fRow) {
  // Two columns and no fixed row count, so the grid gains a row per attribute. The growable column
  // 1 is the second one, which p_fRow fills.
  auto* l_pcGrid = new wxFlexGridSizer(2, 0, 0);
  if (p_bGrowColumn) l_pcGrid->AddGrowableCol(1);
  for (KR_DS_Attribute* l_pcAttr : m_tlAttributes) {
    l_pcGrid->Add(new wxStaticText(p_pcPage, wxID_ANY, l_pcAttr->GetParentName()), 0, wxALL, 5);
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    p_fRow(l_pcAttr, l_pcRow);
    l_pcGrid->Add(l_pcRow, 1, wxEXPAND);
  }
  return p_pcPage->AddControl(l_pcGrid, 0, wxEXPAND, 0);
}

void KR_WDG_DialogBase::KeepStored(wxWindow* p_pcDlg) {
  if (auto* l_pcDialog = dynamic_cast<KR_DLG_ShapeProperties*>(p_pcDlg)) l_pcDialog->KeepStored();
}

// Takes the dialog over: the caller must not use p_pcStoring afterwards, so a result has to be
// fetched by other means.
bool KR_WDG_DialogBase::ShowStoring(wxDialog* p_pcStoring, wxWindow* p_pcDlg) {
  const bool l_bOk = p_pcStoring->ShowModal() == wxID_OK;
  p_pcStoring->Destroy();
  if (l_bOk) KeepStored(p_pcDlg);
  return l_bOk;
}

bool KR_WDG_DialogBase::WriteChecked(KR_DS_Attribute* p_pcAttr, const wxString& p_sValue) {
  // A join can delete elements whose values other widgets write, and no Cancel brings them
  // back: it comes after everything else, and only when everything else was taken.
  if (p_pcAttr->JoinsElements(p_sValue)) {
    m_vJoins.push_back({p_pcAttr, p_sValue, wxString()});
    return true;
  }
  // Clears older errors, so that the reason noted below belongs to this write.
  p_pcAttr->ResetError();
  if (p_pcAttr->SetValueString(p_sValue, true)) return true;
  m_vRefusals.push_back({p_pcAttr, p_sValue, KR_WithoutSourcePlaces(p_pcAttr->GetLastError())});
  return false;
}

bool KR_WDG_DialogBase::WriteJoins() {
  std::vector<Refusal> l_vJoins;
  // Emptying the member first means that a second call does not write the same joins again.
  l_vJoins.swap(m_vJoins);
  bool l_bOk = true;
  for (const Refusal& l_rJoin : l_vJoins) {
    // Joined away by an earlier one of the list: the element that took it over has the value.
    if (l_rJoin.m_pcAttr->GetDelete()) continue;
    l_rJoin.m_pcAttr->ResetError();
    if (l_rJoin.m_pcAttr->SetValueString(l_rJoin.m_sValue, true)) continue;
    m_vRefusals.push_back({l_rJoin.m_pcAttr, l_rJoin.m_sValue,
                           KR_WithoutSourcePlaces(l_rJoin.m_pcAttr->GetLastError())});
    l_bOk = false;
  }
  return l_bOk;
}

bool KR_WDG_DialogBase::HasJoinsToWrite() const {
  for (const Refusal& l_rJoin : m_vJoins)
    if (l_rJoin.m_pcAttr->GetValueString() != l_rJoin.m_sValue) return true;
  return false;
}

void KR_WDG_DialogBase::HoldJoins() {
  // A text equal to the stored value changes nothing by being dropped, so it is not reported.
  for (const Refusal& l_rJoin : m_vJoins)
    if (l_rJoin.m_pcAttr->GetValueString() != l_rJoin.m_sValue)
      m_vRefusals.push_back({l_rJoin.m_pcAttr, l_rJoin.m_sValue,
                             wxT("it joins or splits elements, so it is taken only together with every "
                                 "other value")});
  m_vJoins.clear();
}

wxArrayString KR_WDG_DialogBase::GetRefusals() const {
  wxArrayString l_asLines;
  for (const Refusal& l_rRefusal : m_vRefusals) {
    // The owner by the name the user gave it, also where that is kept in a text attribute (the
    // events of a fault tree); else as the model names it.
    KR_Data* l_pcOwner = l_rRefusal.m_pcAttr->GetParent();
    // The "Name" attribute is looked up only when the owner has no attribute of the name type;
    // otherwise GetParentName supplies the name.
    KR_DS_Attribute* l_pcName = l_pcOwner && !l_pcOwner->GetFirstAttributeByType(KR_ATTRIBUTE_NAME)
                                    ? l_pcOwner->GetAttribute(wxT("Name"))
                                    : nullptr;
    const wxString l_sOwner = l_pcName && !l_pcName->GetValueString().IsEmpty()
                                  ? l_pcName->GetValueString()
                                  : l_rRefusal.m_pcAttr->GetParentName();
    // An owner P1 whose "Marking" refused x without a reason gives: P1, Marking "x": the value is
    // not allowed here. Without an owner name the line starts at the attribute.
    l_asLines.Add((l_sOwner.IsEmpty() ? wxString() : l_sOwner + wxT(", ")) + l_rRefusal.m_pcAttr->GetName() +
                  wxT(" \"") + l_rRefusal.m_sValue + wxT("\": ") +
                  (l_rRefusal.m_sReason.IsEmpty() ? wxString(wxT("the value is not allowed here"))
                                                  : l_rRefusal.m_sReason));
  }
  return l_asLines;
}

bool KR_WDG_DialogBase::WriteValues(size_t p_nControls,
                                    const std::function<bool(size_t, wxString*)>& p_fValue) {
  bool l_bOk = true;
  wxString l_sValue;
  // Refusals of an earlier attempt go first, so GetRefusals reports this write alone.
  m_vRefusals.clear();
  if (p_nControls == m_tlAttributes.size()) {
    size_t l_n = 0;
    for (KR_DS_Attribute* l_pcAttr : m_tlAttributes)
      if (p_fValue(l_n++, &l_sValue)) l_bOk = WriteChecked(l_pcAttr, l_sValue) && l_bOk;
  } else {
    // The qualified call avoids the virtual one: an override of OnDlgOk that calls WriteValues
    // would otherwise be entered again from here.
    if (!p_fValue(0, &l_sValue)) return KR_WDG_DialogBase::OnDlgOk();
    // WriteChecked stands before the && so that it also runs after a refusal; the other way round,
    // the first refusal would skip the remaining attributes.
    for (KR_DS_Attribute* l_pcAttr : m_tlAttributes) l_bOk = WriteChecked(l_pcAttr, l_sValue) && l_bOk;
  }
  // After a refusal the base step is skipped, so the boxes and m_bMultiple stay as they are for
  // another OK.
  return l_bOk && KR_WDG_DialogBase::OnDlgOk();
}

KR_WDG_DialogBase* KR_CloneDialogWidget(KR_WDG_DialogBase* p_pcWidget) {
  return p_pcWidget ? p_pcWidget->Clone() : nullptr;
}

// The virtual destructor makes this right for derived widgets, and null is allowed.
void KR_DeleteDialogWidget(KR_WDG_DialogBase* p_pcWidget) { delete p_pcWidget; }
