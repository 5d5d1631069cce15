// The fault-tree animation's rows in the options dialog ("FaultTree - Analysis": the analysis
// type, the cut sets, the system type and the highlight colour) and the cut-set dialog it opens.
// They live on the window floor because they need the window classes.
#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "kr_core/tools/KR_FTreeNodeColourizer.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeCutSetsCreater.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreePedAnimation.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/animation/KR_DLG_AnimationProperties.h"
#include "kr_gui/dialogs/faulttree/KR_DLG_ChooseFTreeCutSet.h"
#include "kr_gui/windows/KR_GUI_FirstShow.h"

bool KR_DS_FTreePedAnimation::AddToDialog(KR_DLG_AnimationProperties* p_pcDialog, wxSizer* p_pcSizer) {
  // The base class adds its part first. If it refuses, none of the controls below are made and no
  // handler is pushed.
  if (!KR_DS_Animation::AddToDialog(p_pcDialog, p_pcSizer)) return false;
  auto* l_pcBox = new wxStaticBoxSizer(
      new wxStaticBox(p_pcDialog, wxID_ANY, wxGetTranslation(wxT("FaultTree - Analysis"))), wxVERTICAL);
  p_pcSizer->Add(l_pcBox, 1, wxEXPAND | wxALL, 5);
  // The page is narrower than the dialog's title, which the title bar would show cut.
  l_pcBox->SetMinSize(wxSize(KR_GUI_TitleWidth(p_pcDialog) - 10, -1));
  const wxString l_asTypes[] = {wxT("qualitative"), wxT(" quantitative")};
  m_pcTypeBox = new wxRadioBox(p_pcDialog, KR_ID_FT_TYPE, wxT("Type"), wxDefaultPosition,
                               wxDefaultSize, 2, l_asTypes, 1, wxRA_SPECIFY_ROWS);
  // Index 0 is qualitative and index 1 quantitative. OnKlick reads the selection by the same
  // numbers, so the order of l_asTypes must stay.
  m_pcTypeBox->SetSelection(m_eAnalysis == KR_FT_QUANTITATIVE ? 1 : 0);
  l_pcBox->Add(m_pcTypeBox.get(), 0, wxEXPAND | wxALL, 5);
  m_pcCutSetsButton = new wxButton(p_pcDialog, KR_ID_FT_CUT_SETS, wxT("Cut Sets"));
  // Cut sets belong to the qualitative analysis and the system type to the quantitative one, so
  // just one of the two controls is enabled. OnKlick keeps this up when the user changes the type.
  m_pcCutSetsButton->Enable(m_eAnalysis == KR_FT_QUALITATIVE);
  l_pcBox->Add(m_pcCutSetsButton.get(), 1, wxEXPAND | wxALL, 5);
  auto* l_pcSystemRow = new wxBoxSizer(wxVERTICAL);
  const wxString l_asSystems[] = {wxT("repairable"), wxT("irreparable")};
  m_pcSystemBox = new wxRadioBox(p_pcDialog, wxID_ANY, wxT("System"), wxDefaultPosition,
                                 wxDefaultSize, 2, l_asSystems, 1, wxRA_SPECIFY_COLS);
  // Index 0 is repairable, index 1 irreparable. One column puts the two choices below each other,
  // while the single row of the type box puts them side by side.
  m_pcSystemBox->SetSelection(m_eSystem == KR_FT_IRREPARABLE ? 1 : 0);
  m_pcSystemBox->Enable(m_eAnalysis == KR_FT_QUANTITATIVE);
  l_pcSystemRow->Add(m_pcSystemBox.get(), 0, wxEXPAND, 5);
  l_pcBox->Add(l_pcSystemRow, 0, wxEXPAND | wxALL, 5);
  auto* l_pcColourRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcColourRow->Add(new wxStaticText(p_pcDialog, wxID_ANY, wxT("Colour: ")), 0, wxRIGHT, 5);
  m_pcColourPicker = new wxColourPickerCtrl(p_pcDialog, KR_ID_FT_COLOUR, *wxBLUE);
  l_pcColourRow->Add(m_pcColourPicker.get(), 0, wxEXPAND | wxALL, 5);
  l_pcBox->Add(l_pcColourRow, 0, wxEXPAND | wxALL, 5);
  // Takes the picker's starting blue into m_cHighlight and recolours nodes that are highlighted
  // already. The picker must exist by now, or the old highlight colour would stay.
  RefreshColourSim();
  // The dialog pops every handler pushed onto it before it goes.
  p_pcDialog->PushEventHandler(this);
  return true;
}

// Works without a picker, keeping the last highlight colour, and without a colourizer, when there
// are no nodes to repaint.
void KR_DS_FTreePedAnimation::RefreshColourSim() {
  if (m_pcColourPicker) m_cHighlight = m_pcColourPicker->GetColour();
  if (!m_pcColourizer) return;
  // The node list is copied before the colours are restored, so the repainting does not depend on
  // what restoring does to the colourizer's own list. Restoring comes before colouring so that the
  // previous highlight is not left as the colour to go back to.
  std::list<KR_DS_Node*> l_lNodes(*m_pcColourizer->GetNodeList());
  m_pcColourizer->RestoreColours();
  m_pcColourizer->ColourNodes(&l_lNodes, m_cHighlight);
}

void KR_DS_FTreePedAnimation::OnColourSim(wxColourPickerEvent&) { RefreshColourSim(); }

// Switches the dependent controls with the type: selection 1 enables the system box and disables
// the cut set button, selection 0 the reverse. Nothing happens unless all three controls exist.
void KR_DS_FTreePedAnimation::OnKlick(wxCommandEvent&) {
  if (!m_pcTypeBox || !m_pcSystemBox || !m_pcCutSetsButton) return;
  const bool l_bQuantitative = m_pcTypeBox->GetSelection() == 1;
  m_pcSystemBox->Enable(l_bQuantitative);
  m_pcCutSetsButton->Enable(!l_bQuantitative);
}

// The cut set dialog is built only when none is held and is reused by later clicks. It receives
// the cut sets known at that moment, or null if there are none.
void KR_DS_FTreePedAnimation::OnShow(wxCommandEvent& p_cEvent) {
  if (!m_pcCutSetDialog) {
    wxWindow* l_pcParent = m_pcControlWindow;
    // Without a control window the button is pressed from some other dialog, so the top-level
    // window around the event's source becomes the parent. If the source is no window, the parent
    // is null.
    if (!l_pcParent) {
      auto* l_pcSource = dynamic_cast<wxWindow*>(p_cEvent.GetEventObject());
      l_pcParent = l_pcSource ? wxGetTopLevelParent(l_pcSource) : nullptr;
    }
    m_pcCutSetDialog = new KR_DLG_ChooseFTreeCutSet(
        GetGraph(), l_pcParent, m_pcCutSets ? m_pcCutSets->GetCutSets() : nullptr,
        wxT("Select Cut Set"));
  }
  m_pcCutSetDialog->ShowModal();
}

// Lets the control window's play buttons follow an animation that ended without a click; with no
// control window open there is nothing to reset.
void KR_DS_FTreePedAnimation::OnStoppedItself() {
  if (m_pcControlWindow) m_pcControlWindow->ResetPlayButtons();
}
