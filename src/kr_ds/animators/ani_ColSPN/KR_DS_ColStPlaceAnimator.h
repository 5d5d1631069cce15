// The animator of one coloured place in the coloured stochastic token game. It holds the
// place's tokens as a multiset (which the binding search reads) and shows them in the active
// column pair of the place's "MarkingList" and, summed, in its "Marking". The transitions that
// fire leave the tokens of their binding on their arcs (kept by the game beside the arcs'
// inscription tables); the place takes the tokens its input arcs carry when a firing starts
// and receives those of an output arc when it ends. A left click adds tokens, a right click
// removes some, of a colour chosen at random or by the user.
//
// The saved marking table is a list of whole rows, given back row for row, and a click counts
// only whole numbers of at least one token.
#pragma once
#include <wx/string.h>

#include <list>
#include <map>
#include <memory>
#include <vector>

#include "kr_ds/animators/KR_DS_Animator.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorOrder.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_PlaceMultiSet.h"

class KR_DS_ColListAttribute;
class KR_DS_ColStAnimation;
class KR_DS_ColStTransAnimator;
class KR_DS_MarkingAttribute;
class KR_DS_Node;
class KR_DS_TextAttribute;
class KR_GR_MarkAnimator;

class KR_DS_ColStPlaceAnimator : public KR_DS_Animator {
 public:
  // Without a node the prototype: only the name of the count attribute is kept. With a node
  // the place's count, marking table and colour set are looked up and the table is saved.
  KR_DS_ColStPlaceAnimator(const wxString& p_sAttributeName, KR_DS_Animation* p_pcAnimation,
                           KR_DS_Node* p_pcNode);
  ~KR_DS_ColStPlaceAnimator() override;

  // Takes the tokens of the firing candidates and starts their marks; false when the place is
  // not part of the firing or no candidate fires.
  bool PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) override;
  bool Step(unsigned p_nTick) override;
  // Forgets the candidates and the marks.
  bool PostStep() override;
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;

  // Confirms every candidate transition to it (Enable); false without candidates.
  bool TestMarking();
  // The tokens every candidate's standard arcs carry are removed (when held), the colours its
  // reset arcs carry are cleared; other arcs take nothing. Stops once the place is empty.
  bool DecrementMark();
  // Receives the tokens the arc carries, which it then no longer carries; false when it
  // carries none.
  bool IncrementMark(KR_DS_Edge* p_pcEdge);
  // The arc carries no tokens any more.
  void ResetEdge(KR_DS_Edge* p_pcEdge);
  // Records an input arc of a transition that wants to fire.
  bool AddCandidate(KR_DS_Edge* p_pcEdge, KR_DS_ColStTransAnimator* p_pcAnimator);
  bool RemoveCandidate(KR_DS_ColStTransAnimator* p_pcAnimator);
  // The multiset into the active column pair of the table (other rows emptied) and its sum
  // into the count.
  bool UpdateMarking();
  // The saved table and count back; the multiset is left for the animation to refill.
  bool ResetMarking();
  // Saves every row of the table as it stands.
  void UpdateDefaultMarking();
  // The current count becomes the saved one.
  bool SetMarking();
  void InitCanvas();

  bool OnLeftClick() override;
  bool OnRightClick() override;

  KR_CPN_PlaceMultiSet& GetMultiSet() { return m_cMultiSet; }
  const wxString& GetAttributeName() const { return m_sAttributeName; }
  KR_DS_Node* GetNode() const { return m_pcNode; }
  const std::map<KR_DS_ColStTransAnimator*, std::list<KR_DS_Edge*>>& GetCandidates() const {
    return m_mCandidates;
  }
  const std::vector<std::vector<wxString>>& GetDefaultRows() const { return m_vDefaultRows; }

 private:
  // The shared step of firings and clicks; p_bGraphics updates the node's graphics too.
  void WriteTokens(bool p_bGraphics);
  // The user's colour and count for a click, or false (nothing to do); p_bAdd chooses the
  // title. A count below 1 is refused with a notice.
  bool ChooseTokens(const wxArrayString& p_asColors, bool p_bAdd, wxString* p_psColor,
                    long* p_pnCount);
  void ModifyDocument();
  KR_DS_ColStAnimation* Game() const;
  // The order of the place's colour set, read from the declarations on first use; empty (text
  // order) when they do not load.
  const KR_CPN_ColorOrder& Order();

  KR_GR_MarkAnimator* m_pcMarkPrototype = nullptr;
  KR_DS_Node* m_pcNode = nullptr;
  wxString m_sAttributeName;
  KR_DS_ColListAttribute* m_pcColList = nullptr;
  KR_DS_MarkingAttribute* m_pcAttribute = nullptr;
  KR_DS_TextAttribute* m_pcColorSetAttribute = nullptr;
  KR_CPN_PlaceMultiSet m_cMultiSet;
  std::unique_ptr<KR_CPN_ColorOrder> m_pcOrder;
  // Every row of the table, all columns, in table order.
  std::vector<std::vector<wxString>> m_vDefaultRows;
  bool m_bRandomToken = false;
  std::map<KR_DS_ColStTransAnimator*, std::list<KR_DS_Edge*>> m_mCandidates;
  long m_nDefaultMarking = 0;
  std::list<KR_GR_MarkAnimator*> m_lMarks;
};
