#include "kr_gui/KR_GUI_UserServices.h"

#include <wx/choicdlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/dialogs/KR_DLG_StTransformation.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

int KR_GUI_UserServices::MessageBox(const wxString& p_sMessage, const wxString& p_sCaption,
                                    long p_nStyle, wxWindow* p_pcParent, int p_nX, int p_nY) {
  return wxMessageBox(p_sMessage, p_sCaption, p_nStyle, p_pcParent, p_nX, p_nY);
}

bool KR_GUI_UserServices::PromptText(const wxString& p_sCaption, const wxString& p_sMessage,
                                     wxString* p_psText) {
  if (!p_psText) return false;
  wxTextEntryDialog l_cDialog(nullptr, p_sMessage, p_sCaption, *p_psText,
                              wxOK | wxCANCEL | wxCENTRE);
  if (l_cDialog.ShowModal() != wxID_OK) return false;
  *p_psText = l_cDialog.GetValue();
  return true;
}

int KR_GUI_UserServices::ChooseOne(const wxString& p_sCaption, const wxString& p_sMessage,
                                   const wxArrayString& p_asChoices) {
  return wxGetSingleChoiceIndex(p_sMessage, p_sCaption, p_asChoices, nullptr, -1, -1, true, 200,
                                150);
}

bool KR_GUI_UserServices::ChooseTransitionKinds(const std::vector<KR_DS_Node*>& p_vTransitions,
                                                std::vector<wxString>* p_pvChoices) {
  if (p_vTransitions.empty() || !p_pvChoices) return false;
  KR_DLG_StTransformation l_cDialog(p_vTransitions, nullptr,
                                    wxT("Transformation between transitions"));
  if (l_cDialog.ShowModal() != wxID_OK) return false;
  *p_pvChoices = l_cDialog.GetComboBoxValue();
  return true;
}

bool KR_GUI_UserServices::EditProperties(KR_Graphic* p_pcGraphic,
                                         KR_DialogAttributeMap* p_pmPages) {
  if (!p_pcGraphic || !p_pmPages) return false;
  auto* l_pcDialog =
      new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), false, wxDEFAULT_DIALOG_STYLE);
  l_pcDialog->AddDialogGraphic(p_pcGraphic);
  bool l_bShown = l_pcDialog->ShowDialogAttributes(p_pmPages);
  if (l_bShown) l_pcDialog->ShowModal();
  l_pcDialog->Destroy();
  return l_bShown;
}

bool KR_GUI_UserServices::GetCompress(KR_DS_Graph* p_pcGraph) {
  KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(p_pcGraph);
  return l_pcDoc && l_pcDoc->GetCompress();
}

void KR_GUI_UserServices::SetCompress(KR_DS_Graph* p_pcGraph, bool p_bCompress) {
  if (KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(p_pcGraph)) l_pcDoc->SetCompress(p_bCompress);
}

bool KR_GUI_UserServices::ShowSubnet(KR_DS_Coarse* p_pcCoarse, bool p_bShow) {
  return KR_MDI_CoarseDoc::ShowSubnet(p_pcCoarse, p_bShow);
}

bool KR_GUI_UserServices::UpdateSubnet(KR_DS_Coarse* p_pcCoarse) {
  return KR_MDI_CoarseDoc::UpdateSubnet(p_pcCoarse);
}
