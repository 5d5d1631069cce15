#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"

#include <wx/sizer.h>

#include "kr_core/KR_Core.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

KR_DLG_ShapeProperties::KR_DLG_ShapeProperties(wxWindow* p_pcParent, const wxString& p_sTitle,
                                               bool p_bFlag, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize, p_nStyle) {
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  l_pcSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
  SetSizerAndFit(l_pcSizer);
}

KR_DLG_ShapeProperties::~KR_DLG_ShapeProperties() {
  for (KR_WDG_DialogBase* l_pcWidget : m_lWidgets) delete l_pcWidget;
}

int KR_DLG_ShapeProperties::ShowModal() {
  int l_nResult = wxDialog::ShowModal();
  KR_Core::Instance()->GetDialogGraphics()->clear();
  return l_nResult;
}

bool KR_DLG_ShapeProperties::AddDialogGraphic(KR_Graphic* p_pcGraphic) {
  if (!p_pcGraphic) return false;
  return KR_Core::Instance()->AddDialogGraphic(p_pcGraphic);
}

bool KR_DLG_ShapeProperties::ShowDialogAttributes(KR_DialogAttributeMap* p_pmAttributes) {
  if (!p_pmAttributes) return false;
  for (auto& l_entry : *p_pmAttributes)
    if (KR_WDG_DialogBase* l_pcWidget = KR_Core::Instance()->GetDialogWidget(l_entry.first))
      m_lWidgets.push_back(l_pcWidget);
  return !m_lWidgets.empty();
}
