/*
 * Edits a list attribute in a list box with Add, Remove and Edit buttons. The buttons change only
 * the box; OnDlgOk joins its entries into one text, writes that to the attributes and then sets
 * the chosen value. A marked list shows one entry per value, while a counting list shows equal
 * values once with their count, so entry numbers and value indices can differ. EntryOfChoice
 * translates index to entry when the page is built, and ChoiceOfEntry translates back on OK.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogList.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

KR_WDG_DialogList::~KR_WDG_DialogList() { DisconnectEvents(); }

namespace {

// The distinct values of a counting list with their counts, in the order of first occurrence.
std::vector<std::pair<wxString, long>> Groups(KR_DS_ListAttribute* p_pcAttr) {
  std::vector<std::pair<wxString, long>> l_vCounts;
  for (long l_n = 0; l_n < p_pcAttr->GetCount(); ++l_n) {
    const wxString l_sValue = p_pcAttr->GetValue(l_n);
    // The linear search keeps the order of first occurrence, which a sorted map would lose. The
    // values a, b, a give (a, 2) and (b, 1).
    auto l_it = std::find_if(l_vCounts.begin(), l_vCounts.end(),
                             [&](const std::pair<wxString, long>& p_r) { return p_r.first == l_sValue; });
    if (l_it != l_vCounts.end())
      ++l_it->second;
    else
      l_vCounts.emplace_back(l_sValue, 1);
  }
  return l_vCounts;
}

}  // namespace

wxArrayString KR_WDG_DialogList::FillValues(KR_DS_ListAttribute* p_pcAttr) {
  wxArrayString l_asResult;
  if (!p_pcAttr) return l_asResult;
  if (p_pcAttr->GetMarked()) {
    for (long l_n = 0; l_n < p_pcAttr->GetCount(); ++l_n) l_asResult.Add(p_pcAttr->GetValue(l_n));
    return l_asResult;
  }
  // The values a, b, a become the entries "(2) a" and "b"; a count of 1 is left out. A null
  // attribute gives an empty array.
  for (const auto& l_rEntry : Groups(p_pcAttr))
    l_asResult.Add(l_rEntry.second > 1 ? wxString::Format(wxT("(%ld) %s"), l_rEntry.second, l_rEntry.first)
                                       : l_rEntry.first);
  return l_asResult;
}

// In a counting list a, b, a, c with index 3 chosen, the groups are a, b, c and the result is
// entry 2. A marked list needs no translation, and a negative index, meaning no choice, is passed
// on.
long KR_WDG_DialogList::EntryOfChoice(KR_DS_ListAttribute* p_pcAttr) {
  const long l_nChosen = p_pcAttr->GetChoosenValueIndex();
  if (l_nChosen < 0 || p_pcAttr->GetMarked()) return l_nChosen;
  // A counting list shows each value once, so the chosen value's entry is the one of its group.
  const wxString l_sValue = p_pcAttr->GetValue(l_nChosen);
  const std::vector<std::pair<wxString, long>> l_vGroups = Groups(p_pcAttr);
  for (size_t l_n = 0; l_n < l_vGroups.size(); ++l_n)
    if (l_vGroups[l_n].first == l_sValue) return static_cast<long>(l_n);
  return -1;
}

// For the entries "(2) a", "b", "c" and entry 2, the text before it is "(2) a; b". The attribute
// reads that as three values, so c has index 3.
long KR_WDG_DialogList::ChoiceOfEntry(KR_DS_ListAttribute* p_pcAttr, const wxArrayString& p_asEntries,
                                      long p_nEntry) {
  // Entry 0 has nothing before it, and a negative number is no entry, so both are returned as they
  // are.
  if (p_nEntry <= 0) return p_nEntry;
  // The entries before it, read as the attribute reads them, count the values before it.
  wxString l_sBefore;
  for (long l_n = 0; l_n < p_nEntry; ++l_n) {
    if (l_n) l_sBefore << wxT("; ");
    l_sBefore << p_asEntries[static_cast<size_t>(l_n)];
  }
  // The text is parsed into a clone, because SetValueString on the real attribute would replace
  // the values just written to it.
  std::unique_ptr<KR_DS_Attribute> l_pcCopy(p_pcAttr->Clone(false));
  auto* l_pcList = dynamic_cast<KR_DS_ListAttribute*>(l_pcCopy.get());
  // If the clone is no list or refuses the text, the entry number itself serves as the index.
  if (!l_pcList || !l_pcList->SetValueString(l_sBefore, true)) return p_nEntry;
  return l_pcList->GetCount();
}

bool KR_WDG_DialogList::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                    KR_DLG_ShapeProperties* p_pcDlg, bool) {
  // Reset first, so that after an early return the button handlers and OnDlgOk find no list box
  // and stop.
  m_pcListBox = nullptr;
  KR_CHECK_POINTER(p_ptlAttributes, return false);
  KR_CHECK_BOOL(!p_ptlAttributes->empty(), return false);
  KR_CHECK_POINTER(p_pcDlg, return false);
  KR_DS_Attribute* l_pcAttr = p_ptlAttributes->front();
  KR_CHECK_BOOL(KR_ATTRIBUTE_TYPE::KR_ATTRIBUTE_LIST == l_pcAttr->GetAttributeType(), return false);
  // The overview argument is ignored: the page has one list box in either mode.
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, false);
  if (!l_pcPage) return false;
  m_pcDlg = p_pcDlg;
  auto* l_pcList = dynamic_cast<KR_DS_ListAttribute*>(l_pcAttr);
  m_asValues.Clear();
  if (m_bMultiple)
    m_asValues.Add(KR_WILDCARD);
  else
    m_asValues = FillValues(l_pcList);

  wxBoxSizer* l_pcLabelRow = NewLabelRow(l_pcPage, l_pcAttr->GetName(), true);
  AddShowFlag(l_pcPage, l_pcLabelRow, l_pcAttr);
  l_pcPage->AddControl(l_pcLabelRow, 0, wxEXPAND, 0);
  auto* l_pcListRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcListBox = new wxListBox(l_pcPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, m_asValues, wxLB_SINGLE);
  l_pcListRow->Add(m_pcListBox, 1, wxALL, 5);
  l_pcPage->AddControl(l_pcListRow, 0, wxEXPAND, 0);
  if (!m_asValues.empty()) {
    // For several attributes the choice is -1, and the fallback below then selects the wildcard,
    // the only entry.
    const long l_nChosen = (l_pcList && !m_bMultiple) ? EntryOfChoice(l_pcList) : -1;
    const long l_nCount = static_cast<long>(m_asValues.size());
    // Without a usable choice the last entry is selected: with three entries, -1 selects entry 2.
    // The check on an empty list above keeps this from selecting in a box without entries.
    m_pcListBox->SetSelection(static_cast<int>(l_nChosen >= 0 && l_nChosen < l_nCount ? l_nChosen : l_nCount - 1));
  }
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  l_pcButtons->Add(new wxButton(l_pcPage, AddId(), wxT("Add")), 1, wxLEFT | wxRIGHT | wxTOP, 5);
  l_pcButtons->Add(new wxButton(l_pcPage, RemoveId(), wxT("Remove")), 1, wxLEFT | wxRIGHT | wxTOP, 5);
  l_pcButtons->Add(new wxButton(l_pcPage, EditId(), wxT("Edit")), 1, wxLEFT | wxRIGHT | wxTOP, 5);
  l_pcPage->AddControl(l_pcButtons, 0, wxEXPAND, 0);

  ConnectEvents();
  p_pcDlg->PushEventHandler(this);
  return true;
}

void KR_WDG_DialogList::ConnectEvents() {
  if (m_bConnected) return;
  Bind(wxEVT_BUTTON, &KR_WDG_DialogList::OnAdd, this, AddId());
  Bind(wxEVT_BUTTON, &KR_WDG_DialogList::OnRemove, this, RemoveId());
  Bind(wxEVT_BUTTON, &KR_WDG_DialogList::OnEdit, this, EditId());
  m_bConnected = true;
}

void KR_WDG_DialogList::DisconnectEvents() {
  if (!m_bConnected) return;
  Unbind(wxEVT_BUTTON, &KR_WDG_DialogList::OnAdd, this, AddId());
  Unbind(wxEVT_BUTTON, &KR_WDG_DialogList::OnRemove, this, RemoveId());
  Unbind(wxEVT_BUTTON, &KR_WDG_DialogList::OnEdit, this, EditId());
  m_bConnected = false;
}

void KR_WDG_DialogList::OnAdd(wxCommandEvent&) {
  if (!m_pcListBox) return;
  wxString l_sText;
  // Cancelling the prompt adds nothing, and appending at the end leaves the numbers of the
  // existing entries unchanged.
  if (KR_UserServices::Get()->PromptText(wxT("Add a value"), wxT("Add a value:"), &l_sText))
    m_pcListBox->Append(l_sText);
}

void KR_WDG_DialogList::OnRemove(wxCommandEvent&) {
  if (!m_pcListBox) return;
  const int l_nSelected = m_pcListBox->GetSelection();
  if (l_nSelected != wxNOT_FOUND) m_pcListBox->Delete(static_cast<unsigned>(l_nSelected));
  // Counted after the deletion, so the test below sees the shortened list. Removing entry 1 of A,
  // B, C selects C, which moved up to 1; removing entry 2 selects B, now the last.
  const int l_nCount = static_cast<int>(m_pcListBox->GetCount());
  if (l_nSelected != wxNOT_FOUND && l_nSelected < l_nCount)
    m_pcListBox->SetSelection(l_nSelected);
  else if (l_nCount > 0)
    m_pcListBox->SetSelection(l_nCount - 1);
}

void KR_WDG_DialogList::OnEdit(wxCommandEvent&) {
  if (!m_pcListBox) return;
  const int l_nSelected = m_pcListBox->GetSelection();
  // The prompt starts with the text as shown, including a count: changing "(2) a" to "(3) a" makes
  // the value occur three times after OK.
  wxString l_sText = l_nSelected != wxNOT_FOUND ? m_pcListBox->GetString(static_cast<unsigned>(l_nSelected))
                                                : wxString();
  if (KR_UserServices::Get()->PromptText(wxT("Edit a value"), wxT("Edit a value:"), &l_sText) &&
      l_nSelected != wxNOT_FOUND)
    m_pcListBox->SetString(static_cast<unsigned>(l_nSelected), l_sText);
}

bool KR_WDG_DialogList::OnDlgOk() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  KR_CHECK_POINTER(m_pcListBox, return false);
  const long l_nSelected = m_pcListBox->GetSelection();
  // Selection and entries are read once before writing, so the attributes in the group are given
  // the same text and the same entry.
  const wxArrayString l_asEntries = m_pcListBox->GetStrings();
  wxString l_sText;
  for (size_t l_n = 0; l_n < l_asEntries.size(); ++l_n) {
    // The separator must stay the same as in ChoiceOfEntry, which parses a leading part of this
    // text to find the index.
    if (l_n) l_sText << wxT("; ");
    l_sText << l_asEntries[l_n];
  }
  // An untouched wildcard leaves the values and choices of the group alone; only the base class's
  // part of OK runs.
  if (m_bMultiple && l_sText == KR_WILDCARD) return KR_WDG_DialogBase::OnDlgOk();
  bool l_bOk = true;
  // Refusals from an earlier OK must not be reported again after the user has corrected the text.
  m_vRefusals.clear();
  for (KR_DS_Attribute* l_pcAttr : m_tlAttributes) {
    // The values go first, so that the chosen index may name an entry added on this page. A
    // refused text leaves the list, and its choice, as they were; the dialog names it.
    if (!WriteChecked(l_pcAttr, l_sText)) {
      l_bOk = false;
      // One refusal does not stop the loop; the remaining attributes are still written.
      continue;
    }
    // An empty list has no entry to choose; its index is left to the attribute.
    auto* l_pcList = dynamic_cast<KR_DS_ListAttribute*>(l_pcAttr);
    // The index is worked out for each attribute from its own clone, after its values are in
    // place.
    if (l_pcList && l_nSelected != wxNOT_FOUND &&
        !l_pcList->SetChoosenValueIndex(ChoiceOfEntry(l_pcList, l_asEntries, l_nSelected)))
      l_bOk = false;
  }
  // The base class's part is skipped on failure, while values already accepted by other attributes
  // stay written.
  if (!l_bOk) return false;
  return KR_WDG_DialogBase::OnDlgOk();
}
