// The "Fonts" page of the preferences dialog and the font chooser; both need windows, so they
// live on this floor.
#include <wx/button.h>
#include <wx/fontdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "kr_core/KR_GPR_Fonts.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/primitives/KR_GR_BaseText.h"
#include "kr_gui/dialogs/preferences/KR_DLG_GlobalPreferences.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace {
// The button of the nth font kind, counted from 0, has this id plus n: the third kind's button
// gets 12248.
constexpr int kFirstFontButtonId = 12246;
}

bool KR_GPR_Fonts::AddToDialogPage(const wxString& p_sNetclass, KR_WDG_NotebookPage* p_pcPage) {
  if (!p_pcPage) return false;
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  // Emptied before the early return, so that ChooseFont finds no text fields of an earlier page
  // when this one shows only the message.
  m_mFaceCtrls.clear();
  m_mStyleCtrls.clear();
  m_mSizeCtrls.clear();
  l_pcSizer->Add(0, 20);
  if (m_sFontKinds.empty() || !IsEditableNetclass(p_sNetclass)) {
    l_pcSizer->Add(new wxStaticText(p_pcPage, wxID_ANY, wxT("No editable font preferences.")), 0,
                   wxALL, 5);
    return p_pcPage->AddControl(l_pcSizer, 0, wxEXPAND, 0);
  }
  // Counts the kinds in the order of m_sFontKinds. ChooseFont steps through the same container by
  // its index, so a kind skipped in this loop would still have to be counted.
  int l_nIndex = 0;
  for (const wxString& l_sKind : m_sFontKinds) {
    wxFont* l_pcFont = GetNormalFont(p_sNetclass, l_sKind);
    auto* l_pcBox = new wxStaticBoxSizer(
        new wxStaticBox(p_pcPage, wxID_ANY, wxString::Format(wxT("%s"), l_sKind)), wxVERTICAL);
    auto* l_pcFirst = new wxBoxSizer(wxHORIZONTAL);
    l_pcFirst->Add(new wxStaticText(p_pcPage, wxID_ANY, wxT("Font:")), 0, wxLEFT | wxRIGHT, 5);
    // The fields only display the font and can't be typed into; ChooseFont is what changes their
    // text.
    auto* l_pcFace = new wxTextCtrl(p_pcPage, wxID_ANY, l_pcFont->GetFaceName(), wxDefaultPosition,
                                    wxDefaultSize, wxTE_READONLY);
    m_mFaceCtrls[l_sKind] = l_pcFace;
    l_pcFirst->Add(l_pcFace, 1, wxEXPAND);
    l_pcFirst->Add(new wxButton(p_pcPage, kFirstFontButtonId + l_nIndex, wxT("Select Font")), 0,
                   wxLEFT | wxRIGHT, 5);
    l_pcBox->Add(l_pcFirst, 0, wxTOP | wxBOTTOM, 5);
    auto* l_pcSecond = new wxBoxSizer(wxHORIZONTAL);
    l_pcSecond->Add(new wxStaticText(p_pcPage, wxID_ANY, wxT("Style:")), 0, wxLEFT | wxRIGHT, 5);
    auto* l_pcStyle = new wxTextCtrl(p_pcPage, wxID_ANY, DetermineStyle(l_pcFont),
                                     wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_mStyleCtrls[l_sKind] = l_pcStyle;
    l_pcSecond->Add(l_pcStyle);
    l_pcSecond->Add(new wxStaticText(p_pcPage, wxID_ANY, wxT("Size:")), 0, wxLEFT | wxRIGHT, 5);
    auto* l_pcSize =
        new wxTextCtrl(p_pcPage, wxID_ANY, wxString::Format(wxT("%d"), l_pcFont->GetPointSize()),
                       wxDefaultPosition, wxSize(30, -1), wxTE_READONLY);
    m_mSizeCtrls[l_sKind] = l_pcSize;
    l_pcSecond->Add(l_pcSize);
    l_pcBox->Add(l_pcSecond, 0, wxTOP | wxBOTTOM, 5);
    l_pcSizer->Add(l_pcBox, 0, wxEXPAND | wxALL, 5);
    ++l_nIndex;
  }
  return p_pcPage->AddControl(l_pcSizer, 0, wxEXPAND, 0);
}

// Lets the user pick a font for one kind, stores it at once and refreshes that kind's three
// fields. The index is the position in m_sFontKinds: with two kinds, 0 and 1 are accepted and
// other numbers do nothing.
void KR_GPR_Fonts::ChooseFont(wxWindow* p_pcParent, const wxString& p_sNetclass, int p_nIndex) {
  if (!IsKnown(p_sNetclass) || p_nIndex < 0 || size_t(p_nIndex) >= m_sFontKinds.size()) return;
  const wxString l_sKind = *std::next(m_sFontKinds.begin(), p_nIndex);
  // A cancelled chooser gives an invalid font, which leaves the stored one.
  wxFont l_cFont = wxGetFontFromUser(p_pcParent, *GetNormalFont(p_sNetclass, l_sKind));
  SetFont(p_sNetclass, l_sKind, &l_cFont);
  // The fields are filled from the stored font and not from the chooser's answer, so after a
  // cancelled choice they still show what is in force.
  wxFont* l_pcStored = GetNormalFont(p_sNetclass, l_sKind);
  if (wxTextCtrl* l_pcFace = m_mFaceCtrls[l_sKind]) l_pcFace->SetValue(l_pcStored->GetFaceName());
  if (wxTextCtrl* l_pcStyle = m_mStyleCtrls[l_sKind]) l_pcStyle->SetValue(DetermineStyle(l_pcStored));
  if (wxTextCtrl* l_pcSize = m_mSizeCtrls[l_sKind])
    l_pcSize->SetValue(wxString::Format(wxT("%d"), l_pcStored->GetPointSize()));
}

// Stores no preferences, since ChooseFont has already done so; it hands the stored fonts to the
// texts already drawn. With no document, graph or net to work on, it still returns true.
bool KR_GPR_Fonts::OnDialogOk(const wxString&) {
  // The fonts go to the net shown for the current document, whatever class the dialog showed.
  KR_MDI_Doc* l_pcDoc = KR_DLG_GlobalPreferences::CurrentDocument();
  if (!l_pcDoc || !l_pcDoc->GetGraph()) return true;
  auto* l_pcView = dynamic_cast<KR_MDI_View*>(l_pcDoc->GetFirstView());
  // A first view of another type counts as net 0, which ends the method just as a view without a
  // net number does.
  unsigned l_nNet = l_pcView ? l_pcView->GetNetnumber() : 0;
  if (l_nNet == 0) return true;
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  const wxString l_sNetclass =
      l_pcGraph->GetNetclass() ? l_pcGraph->GetNetclass()->GetName() : wxString();
  KR_GraphicList l_lGraphics;
  l_pcGraph->GetGraphicsInNet(&l_lGraphics, l_nNet,
                              KR_ELEMENT_NODE | KR_ELEMENT_EDGE | KR_ELEMENT_METADATA);
  for (KR_Graphic* l_pcGraphic : l_lGraphics) {
    KR_Data* l_pcData = l_pcGraphic->GetParent();
    // The kind depends on the data object behind the graphic: a comment, whatever the case of its
    // class name, takes "Comments"; everything else, also a graphic without data, takes "Default".
    const wxString l_sKind = l_pcData && l_pcData->GetClassName().IsSameAs(wxT("Comment"), false)
                                 ? wxT("Comments")
                                 : wxT("Default");
    // The texts are looked for among the graphic's children; children whose primitive is not a
    // text keep their look.
    for (KR_Graphic* l_pcChild : *l_pcGraphic->GetGraphicChildren()) {
      auto* l_pcText = dynamic_cast<KR_GR_BaseText*>(l_pcChild->GetPrimitive());
      if (!l_pcText) continue;
      l_pcText->SetSelectFont(GetSelectFont(l_sNetclass, l_sKind));
      l_pcText->SetNormalFont(GetNormalFont(l_sNetclass, l_sKind));
      // The update comes after both fonts are set, so the child is brought up to date once with
      // the final pair.
      l_pcChild->Update(true);
    }
  }
  return true;
}
