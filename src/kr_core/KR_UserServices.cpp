/*
 * Answers the model's questions when no windows are installed, and keeps the pointer to the
 * services in use. Callers go through Get(), which yields the installed object or the static
 * fallback; the base methods then log what would have been asked, or stay silent, and return an
 * answer that needs no person. The pointer is plain shared state without a lock.
 */
#include "kr_core/KR_UserServices.h"

#include <wx/defs.h>

#include "kr_core/kr_utilities.h"
#include "kr_ds/animators/KR_DS_Animation.h"

namespace {
KR_UserServices g_cUnattended;
// Null means that the unattended services are in use; Install() keeps to this form, so Get() needs
// a single test.
KR_UserServices* g_pcServices = nullptr;
}  // namespace

KR_UserServices* KR_UserServices::Get() { return g_pcServices ? g_pcServices : &g_cUnattended; }

// The result can be passed back to Install() later to restore the former state, null included.
// Only the pointer is stored, so the object has to outlive its installation. Passing in what Get()
// gave while unattended stores null again.
KR_UserServices* KR_UserServices::Install(KR_UserServices* p_pcServices) {
  KR_UserServices* l_pcOld = g_pcServices;
  g_pcServices = p_pcServices == &g_cUnattended ? nullptr : p_pcServices;
  return l_pcOld;
}

int KR_UserServices::MessageBox(const wxString& p_sMessage, const wxString& p_sCaption,
                                long p_nStyle, wxWindow*, int, int) {
  KR_LOGMESSAGE_(wxString::Format(wxT("%s: %s"), p_sCaption, p_sMessage));
  // Cancel is tested first: a box with wxYES_NO and wxCANCEL answers wxCANCEL, not wxNO.
  if (p_nStyle & wxCANCEL) return wxCANCEL;
  if (p_nStyle & wxYES_NO) return wxNO;
  return wxOK;
}

void KR_UserServices::TellOutcome(const wxString& p_sCommand, const wxString& p_sFailure) {
  // An empty failure comes from a command that only has a verdict to show; without a log window to
  // raise, there is nothing to do.
  if (!p_sFailure.IsEmpty()) KR_LOGMESSAGE_(wxString::Format(wxT("%s: %s"), p_sCommand, p_sFailure));
}

bool KR_UserServices::PromptText(const wxString& p_sCaption, const wxString& p_sMessage,
                                 wxString*) {
  KR_LOGMESSAGE_(wxString::Format(wxT("%s: %s (no one to answer)"), p_sCaption, p_sMessage));
  return false;
}

int KR_UserServices::ChooseOne(const wxString& p_sCaption, const wxString& p_sMessage,
                               const wxArrayString&) {
  KR_LOGMESSAGE_(wxString::Format(wxT("%s: %s (no one to answer)"), p_sCaption, p_sMessage));
  return -1;
}

int KR_UserServices::ChooseBinding(const wxArrayString& p_asBindings) {
  return ChooseOne(wxT("Binding selection"), wxEmptyString, p_asBindings);
}

int KR_UserServices::ChooseBinding(KR_BindingSource& p_rBindings) {
  // Asks for 64, then 128, then 256 and so on, so that many bindings take few rounds. The loop
  // ends only through Complete(), which a source must therefore reach.
  for (size_t l_nAsk = 64; !p_rBindings.Complete(); l_nAsk *= 2) p_rBindings.Fetch(l_nAsk);
  wxArrayString l_asTexts;
  for (size_t l_n = 0; l_n < p_rBindings.Known(); ++l_n) l_asTexts.Add(p_rBindings.Text(l_n));
  // The texts were added in order from 0, so the index chosen in the list is also the binding's
  // index in the source. The call is virtual: services that override only the list form or
  // ChooseOne() are still asked.
  return ChooseBinding(l_asTexts);
}

bool KR_UserServices::ChooseColorTokens(const wxString& p_sTitle, const wxArrayString&, wxString*,
                                        wxString*) {
  KR_LOGMESSAGE_(wxString::Format(wxT("%s (no one to answer)"), p_sTitle));
  return false;
}

bool KR_UserServices::ChooseTransitionKinds(const std::vector<KR_DS_Node*>& p_vTransitions,
                                            std::vector<wxString>*) {
  KR_LOGMESSAGE_(wxString::Format(
      wxT("%lu transitions use special firing functions; without a dialog they stay as they are."),
      static_cast<unsigned long>(p_vTransitions.size())));
  return false;
}

int KR_UserServices::RunUnfoldingDialog(KR_DS_ColPN_Unfolding*) {
  KR_LOGMESSAGE_(wxT("The unfolding dialog cannot be shown without windows."));
  return wxID_CANCEL;
}

bool KR_UserServices::EditProperties(KR_Graphic*, KR_DialogAttributeMap*, bool* p_pbChanged) {
  // Set even though nothing was shown, so that a caller reading the flag after a false result
  // finds a defined value.
  if (p_pbChanged) *p_pbChanged = false;
  return false;
}

bool KR_UserServices::GetCompress(KR_DS_Graph*) { return false; }

void KR_UserServices::SetCompress(KR_DS_Graph*, bool) {}

bool KR_UserServices::ShowSubnet(KR_DS_Coarse*, bool) {
  KR_LOGMESSAGE_(wxT("A subnet window cannot be shown without windows."));
  return false;
}

bool KR_UserServices::UpdateSubnet(KR_DS_Coarse*) { return true; }

bool KR_UserServices::ShowAnimationWindow(KR_DS_Animation*) {
  KR_LOGMESSAGE_(wxT("The animation runs without its window."));
  return true;
}

void KR_UserServices::CloseAnimationWindow(KR_DS_Animation* p_pcAnimation) {
  if (p_pcAnimation) p_pcAnimation->StopTimer();
}

void KR_UserServices::HideAnimationWindow(KR_DS_Animation* p_pcAnimation) {
  if (p_pcAnimation) p_pcAnimation->StopTimer();
}

wxString KR_UserServices::GetNetFolder(KR_DS_Graph*) { return wxString(); }

KR_DS_Graph* KR_UserServices::GetDocumentGraph(KR_MDI_Doc*) { return nullptr; }

bool KR_UserServices::RedrawDocument(KR_MDI_Doc*) { return true; }

bool KR_UserServices::SubmitInteraction(std::list<KR_Data*>*, KR_IA_EVENT_T) { return false; }

void KR_UserServices::UndoInteractionsOfTokenGame(KR_MDI_Doc*) {}

bool KR_UserServices::SubmitSelection(KR_GR_Canvas*, KR_IA_EVENT_T) { return false; }
