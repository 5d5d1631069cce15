/*
 * Carries a viewer setting into a dialog control and back. New stores the starting value, Create
 * copies it into a fresh control, and Update copies the control's state into the attribute again;
 * nothing is written back in between, so user changes count only after Update. The check box keeps
 * a bool, the list an index plus the item's text, and the text field uses the base class's value
 * string alone.
 */
#include "kr_gui/viewers/KR_DS_ViewerAttribute.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

KR_DS_ViewerAttribute::KR_DS_ViewerAttribute(const wxString& p_sName, const wxString& p_sCategory,
                                             const wxString& p_sDisplayName)
    : m_sName(p_sName), m_sCategory(p_sCategory), m_sDisplayName(p_sDisplayName) {}

void KR_DS_ViewerAttributeCheckBox::Create(wxWindow* p_pcParent, wxSizer* p_pcSizer) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcControl = new wxCheckBox(p_pcParent, wxID_ANY, GetDisplayName());
  l_pcRow->Add(m_pcControl, 0, wxALL, 5);
  // Setting the value from code sends no check box event, so filling the page does not look like a
  // user's click.
  m_pcControl->SetValue(m_bValue);
  p_pcSizer->Add(l_pcRow, 0, wxALL, 5);
}

// Before Create there is no control, and the stored value stays as it is.
void KR_DS_ViewerAttributeCheckBox::Update() {
  if (m_pcControl) m_bValue = m_pcControl->GetValue();
}

void KR_DS_ViewerAttributeList::Create(wxWindow* p_pcParent, wxSizer* p_pcSizer) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcControl = new wxChoice(p_pcParent, wxID_ANY, wxDefaultPosition, wxSize(150, -1));
  auto* l_pcLabel = new wxStaticText(p_pcParent, wxID_ANY, GetDisplayName());
  // The order of these Add calls, not the order of creation, places the label to the left of the
  // choice.
  l_pcRow->Add(l_pcLabel, 0, wxALL, 5);
  l_pcRow->Add(m_pcControl, 0, wxALL, 5);
  // The items have to be in the control before one can be selected. With 20 items, selections 0 to
  // 19 are applied, while -1 or 20 leaves the choice blank.
  for (const wxString& l_sItem : m_asItems) m_pcControl->Append(l_sItem);
  // A stored selection outside the items selects nothing rather than asserting.
  if (m_nSelection >= 0 && m_nSelection < int(m_asItems.size()))
    m_pcControl->SetSelection(m_nSelection);
  p_pcSizer->Add(l_pcRow, 0, wxALL, 5);
}

void KR_DS_ViewerAttributeList::Update() {
  if (!m_pcControl) return;
  const int l_nSelection = m_pcControl->GetSelection();
  // With nothing selected, both the old index and the old value string are kept, so an
  // out-of-range selection survives a page the user did not touch.
  if (l_nSelection == wxNOT_FOUND) return;
  SetValueString(m_pcControl->GetString(l_nSelection));
  m_nSelection = l_nSelection;
}

void KR_DS_ViewerAttributeText::Create(wxWindow* p_pcParent, wxSizer* p_pcSizer) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  // The stored text goes in through the constructor, so no separate step to fill the field is
  // needed.
  m_pcControl = new wxTextCtrl(p_pcParent, wxID_ANY, GetValueString());
  auto* l_pcLabel = new wxStaticText(p_pcParent, wxID_ANY, GetDisplayName());
  l_pcRow->Add(l_pcLabel, 0, wxALL, 5);
  l_pcRow->Add(m_pcControl, 0, wxALL, 5);
  p_pcSizer->Add(l_pcRow, 0, wxALL, 5);
}

void KR_DS_ViewerAttributeText::Update() {
  if (m_pcControl) SetValueString(m_pcControl->GetValue());
}

KR_DS_ViewerAttributeCheckBox* KR_DS_ViewerAttributeCheckBox::New(const wxString& p_sName,
                                                                  const wxString& p_sCategory,
                                                                  const wxString& p_sDisplayName,
                                                                  bool p_bValue) {
  auto* l_pcAttribute = new KR_DS_ViewerAttributeCheckBox(p_sName, p_sCategory, p_sDisplayName);
  // The inherited constructor takes only the three strings, so the value has to be set afterwards.
  l_pcAttribute->SetValue(p_bValue);
  return l_pcAttribute;
}

KR_DS_ViewerAttributeList* KR_DS_ViewerAttributeList::New(const wxString& p_sName,
                                                          const wxString& p_sCategory,
                                                          const wxString& p_sDisplayName,
                                                          const std::vector<wxString>& p_asItems,
                                                          int p_nSelection) {
  auto* l_pcAttribute = new KR_DS_ViewerAttributeList(p_sName, p_sCategory, p_sDisplayName);
  l_pcAttribute->m_asItems = p_asItems;
  // The index is stored unchecked; Create compares it with the items. The value string stays empty
  // until Update finds a selection or a caller sets it.
  l_pcAttribute->SetSelection(p_nSelection);
  return l_pcAttribute;
}

KR_DS_ViewerAttributeText* KR_DS_ViewerAttributeText::New(const wxString& p_sName,
                                                          const wxString& p_sCategory,
                                                          const wxString& p_sDisplayName,
                                                          const wxString& p_sValue) {
  auto* l_pcAttribute = new KR_DS_ViewerAttributeText(p_sName, p_sCategory, p_sDisplayName);
  l_pcAttribute->SetValueString(p_sValue);
  return l_pcAttribute;
}
