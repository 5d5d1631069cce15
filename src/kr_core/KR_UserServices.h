// What the model asks of the person at the program: message boxes and questions, a line of text,
// the property dialog of a graphic, and the document holding a graph (its compress flag). The
// application installs the window implementation; without one the model runs unattended: it
// logs what it would have shown and takes the cautious answer. Tests install recorders.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <list>
#include <map>
#include <vector>

#include "kr_core/KR_BindingSource.h"
#include "kr_ds/KR_Data.h"

class wxWindow;
class KR_DS_Graph;
class KR_Graphic;
class KR_DS_Coarse;
class KR_DS_Node;
class KR_DS_Animation;
class KR_MDI_Doc;
class KR_Data;
class KR_DS_ColPN_Unfolding;
class KR_GR_Canvas;

// The kinds of interaction event; the token games raise the last three.
enum KR_IA_EVENT_T {
  KR_IA_EVENT_GENERAL = 0,
  KR_IA_EVENT_SINGLE = 1,
  KR_IA_EVENT_MAKRO = 2,
  KR_IA_EVENT_ANIMSTEP_FWD = 3,
  KR_IA_EVENT_ANIMSTEP_BWD = 4,
  KR_IA_EVENT_ANIMPRESTEP_FWD = 5
};

class KR_UserServices {
 public:
  virtual ~KR_UserServices() = default;

  // The services in use; never null.
  static KR_UserServices* Get();
  // Makes the services current (null restores the unattended ones) and returns the previous
  // ones, or null when they were the unattended ones. The caller keeps ownership.
  static KR_UserServices* Install(KR_UserServices* p_pcServices);

  // A message box or question; answers the button code (wxOK, wxYES, wxNO, wxCANCEL).
  // Unattended: logs the message and answers Cancel when offered, else No, else OK.
  virtual int MessageBox(const wxString& p_sMessage, const wxString& p_sCaption, long p_nStyle,
                         wxWindow* p_pcParent, int p_nX, int p_nY);
  // Asks for a line of text starting from p_psText; true with the text on OK, false (text
  // untouched) when cancelled. Unattended: false.
  virtual bool PromptText(const wxString& p_sCaption, const wxString& p_sMessage,
                          wxString* p_psText);
  // One of the choices, by its index from 0; -1 when cancelled. Unattended: logs the question
  // and answers -1.
  virtual int ChooseOne(const wxString& p_sCaption, const wxString& p_sMessage,
                        const wxArrayString& p_asChoices);
  // The binding a coloured transition fires with, by its index among the binding texts; -1
  // when cancelled. Asked as a choice of one captioned "Binding selection".
  virtual int ChooseBinding(const wxArrayString& p_asBindings);
  // The same for bindings made as they are asked for; this default makes them all and asks
  // as above. The window implementation lists them as they scroll into view.
  virtual int ChooseBinding(KR_BindingSource& p_rBindings);
  // A colour of the list and a number of tokens (the number as typed) for a click on a
  // coloured place, asked under the title; false when cancelled. Unattended: logs the title
  // and answers false.
  virtual bool ChooseColorTokens(const wxString& p_sTitle, const wxArrayString& p_asColors,
                                 wxString* p_psColor, wxString* p_psNumber);
  // The transformation dialog: one target kind per listed transition, in list order; false
  // when cancelled. Unattended: logs and answers false.
  virtual bool ChooseTransitionKinds(const std::vector<KR_DS_Node*>& p_vTransitions,
                                     std::vector<wxString>* p_pvChoices);
  // The property dialog of the graphic's element for the collected pages; false when no page
  // can be edited (nothing was shown). *p_pbChanged: whether the net differs from what it was
  // before (an OK or Apply wrote other values than the elements had). Unattended: false.
  virtual bool EditProperties(KR_Graphic* p_pcGraphic, KR_DialogAttributeMap* p_pmPages,
                              bool* p_pbChanged);
  // The compress flag of the document that holds the graph; false without a document.
  virtual bool GetCompress(KR_DS_Graph* p_pcGraph);
  // Sets it; nothing without a document.
  virtual void SetCompress(KR_DS_Graph* p_pcGraph, bool p_bCompress);
  // The folder of the file of the document that holds the graph; empty for a net never saved
  // or without a document.
  virtual wxString GetNetFolder(KR_DS_Graph* p_pcGraph);
  // Opens or raises the window of the coarse node's subnet. Unattended: false, nothing shown.
  virtual bool ShowSubnet(KR_DS_Coarse* p_pcCoarse, bool p_bShow);
  // Renames and redraws the subnet's window when it is open. Unattended: true.
  virtual bool UpdateSubnet(KR_DS_Coarse* p_pcCoarse);
  // Opens the control window of the animation that has just become current, or shows its own
  // again after a pause; the result of showing. Unattended: logs, answers true, shows nothing.
  virtual bool ShowAnimationWindow(KR_DS_Animation* p_pcAnimation);
  // Stops the animation's timer and closes its window, if it has one; the animation stays.
  virtual void CloseAnimationWindow(KR_DS_Animation* p_pcAnimation);
  // Stops the animation's timer and hides its window, which shows again for the same game.
  virtual void HideAnimationWindow(KR_DS_Animation* p_pcAnimation);
  // The graph of an open document; null for none. Unattended: null.
  virtual KR_DS_Graph* GetDocumentGraph(KR_MDI_Doc* p_pcDoc);
  // Redraws every element of the document; true without windows.
  virtual bool RedrawDocument(KR_MDI_Doc* p_pcDoc);
  // Hands an event about the elements (not owned; the caller keeps the list) to the
  // application's interaction manager when there is one and interaction is on for the net of
  // the first element; false when nothing was submitted. Unattended: false.
  virtual bool SubmitInteraction(std::list<KR_Data*>* p_plElements, KR_IA_EVENT_T p_eType);
  // The token game of the document's net ends: when interaction is on for its file, what the
  // last event did is undone with force in every open reachability graph connected to it.
  // Unattended: nothing.
  virtual void UndoInteractionsOfTokenGame(KR_MDI_Doc* p_pcDoc);
  // Hands an event of that kind about the selected elements of the canvas's view to the
  // interaction manager when interaction is on for the view's net; false when nothing was
  // submitted. Unattended: false.
  virtual bool SubmitSelection(KR_GR_Canvas* p_pcCanvas, KR_IA_EVENT_T p_eType);
  // What a command the user chose came to (KR_UserCommand), where the user sees it: the log
  // window in front and, when the failure text is not empty, the text in a box headed by the
  // command. Unattended: the failure text is logged.
  virtual void TellOutcome(const wxString& p_sCommand, const wxString& p_sFailure);
  // Shows the modal unfolding dialog of the holder, whose start button runs the holder's
  // Start(); wxID_OK once a run has succeeded, else the dialog's cancel code. Unattended:
  // logs and answers wxID_CANCEL.
  virtual int RunUnfoldingDialog(KR_DS_ColPN_Unfolding* p_pcHolder);
};
