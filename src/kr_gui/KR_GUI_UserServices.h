// The user services of the running program: the toolkit's message box and text entry, the
// property dialog, and the document of a graph found through the document manager.
#pragma once
#include "kr_core/KR_UserServices.h"

#include <map>

class KR_DLG_Animation;

class KR_GUI_UserServices : public KR_UserServices {
 public:
  // The toolkit's message box, over the window it belongs to (BoxParent).
  int MessageBox(const wxString& p_sMessage, const wxString& p_sCaption, long p_nStyle,
                 wxWindow* p_pcParent, int p_nX, int p_nY) override;
  bool PromptText(const wxString& p_sCaption, const wxString& p_sMessage,
                  wxString* p_psText) override;
  // The failure in a box over the window the user works in, then the log window in front.
  void TellOutcome(const wxString& p_sCommand, const wxString& p_sFailure) override;
  int ChooseOne(const wxString& p_sCaption, const wxString& p_sMessage,
                const wxArrayString& p_asChoices) override;
  // The binding selection dialog; -1 when cancelled.
  int ChooseBinding(const wxArrayString& p_asBindings) override;
  int ChooseBinding(KR_BindingSource& p_rBindings) override;
  // The colour and token choice dialog; false when cancelled.
  bool ChooseColorTokens(const wxString& p_sTitle, const wxArrayString& p_asColors, wxString* p_psColor,
                         wxString* p_psNumber) override;
  bool ChooseTransitionKinds(const std::vector<KR_DS_Node*>& p_vTransitions,
                             std::vector<wxString>* p_pvChoices) override;
  bool EditProperties(KR_Graphic* p_pcGraphic, KR_DialogAttributeMap* p_pmPages, bool* p_pbChanged) override;
  bool GetCompress(KR_DS_Graph* p_pcGraph) override;
  void SetCompress(KR_DS_Graph* p_pcGraph, bool p_bCompress) override;
  bool ShowSubnet(KR_DS_Coarse* p_pcCoarse, bool p_bShow) override;
  bool UpdateSubnet(KR_DS_Coarse* p_pcCoarse) override;
  bool ShowAnimationWindow(KR_DS_Animation* p_pcAnimation) override;
  void CloseAnimationWindow(KR_DS_Animation* p_pcAnimation) override;
  void HideAnimationWindow(KR_DS_Animation* p_pcAnimation) override;
  wxString GetNetFolder(KR_DS_Graph* p_pcGraph) override;
  KR_DS_Graph* GetDocumentGraph(KR_MDI_Doc* p_pcDoc) override;
  bool RedrawDocument(KR_MDI_Doc* p_pcDoc) override;
  bool SubmitInteraction(std::list<KR_Data*>* p_plElements, KR_IA_EVENT_T p_eType) override;
  void UndoInteractionsOfTokenGame(KR_MDI_Doc* p_pcDoc) override;
  bool SubmitSelection(KR_GR_Canvas* p_pcCanvas, KR_IA_EVENT_T p_eType) override;
  int RunUnfoldingDialog(KR_DS_ColPN_Unfolding* p_pcHolder) override;
  // The window a message box opens over: the top-level window of the one given unless a modal
  // window shuts it off, else the window the user works in (the active one, but not the log
  // window; while a modal window runs, the newest window still open to input), else the main
  // frame; null when none of them is shown.
  static wxWindow* BoxParent(wxWindow* p_pcParent);
  // wxSTAY_ON_TOP while a window of the program stays on top, else 0: the style that keeps a
  // box above the windows it must be seen over.
  static long BoxLayer();
  // The control window of an animation; null when it has none.
  KR_DLG_Animation* GetAnimationWindow(KR_DS_Animation* p_pcAnimation) const;

 private:
  std::map<KR_DS_Animation*, KR_DLG_Animation*> m_mAnimationWindows;
};
