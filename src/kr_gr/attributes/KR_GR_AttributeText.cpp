/*
 * Prepares the text of attribute labels, puts it on their shapes and remembers the names that
 * decide a label's colours. Take walks from the attribute to its owner, the owner's class, that
 * class's graph and its net class, and Share turns the names found into one kept set. The colour
 * rules read only that set, so a later renaming is not noticed until Take runs again.
 */
#include "kr_gr/attributes/KR_GR_AttributeText.h"

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gr/handlers/KR_GRM_UpwardHandler.h"

wxString KR_GR_ApplyFormat(const wxString& p_sFormat, const wxString& p_sValue) {
  wxString l_sResult = p_sFormat;
  // The value is inserted as it is: a "%" inside it is not replaced again. A format without "%"
  // drops the value, and "=%" with 5 gives "=5".
  l_sResult.Replace(wxT("%"), p_sValue, true);
  return l_sResult;
}

wxString KR_GR_CutText(const wxString& p_sText, size_t p_nMax, size_t p_nKeep,
                       const wxString& p_sSuffix) {
  // The limit decides whether to cut, not how long the result is. With a limit of 100, 99 kept
  // characters and "...", a text of 100 stays whole, while one of 101 becomes 102 characters long.
  if (p_sText.length() <= p_nMax) return p_sText;
  return p_sText.Left(p_nKeep) + p_sSuffix;
}

void KR_GR_ShowShape(wxShape* p_pcShape, bool p_bShow) {
  if (p_pcShape) p_pcShape->Show(p_bShow);
}

void KR_GR_PutText(KR_GR_LabelShape* p_pcShape, const wxString& p_sText) {
  if (!p_pcShape) return;
  p_pcShape->AddText(p_sText);
  p_pcShape->CalculateDimensions(p_sText);
}

void KR_GR_HandUpward(wxShape* p_pcShape) {
  // A shape of the shape library is its own event handler until another is set. That one must not
  // be deleted, as this would destroy the shape itself; a separate old handler is deleted only
  // after the new one is in place. The shape must not be null.
  wxShapeEvtHandler* l_pcOld = p_pcShape->GetEventHandler();
  p_pcShape->SetEventHandler(new KR_GRM_UpwardHandler(p_pcShape, p_pcShape));
  if (l_pcOld && l_pcOld != p_pcShape) delete l_pcOld;
}

struct KR_GR_LabelNames::Names {
  KR_SharedText m_sAttribute;
  KR_SharedText m_sElementClass;
  KR_SharedText m_sNetclass;
};

const KR_GR_LabelNames::Names* KR_GR_LabelNames::Share(const wxString& p_sAttribute,
                                                       const wxString& p_sElementClass,
                                                       const wxString& p_sNetclass) {
  Names l_cNames{p_sAttribute, p_sElementClass, p_sNetclass};
  // Shared texts are kept once each, so their addresses tell equal sets apart.
  using Key = std::tuple<const wxString*, const wxString*, const wxString*>;
  // The addresses stay valid as keys because the kept set holds the same shared texts as this
  // local one.
  const Key l_cKey(&l_cNames.m_sAttribute.Get(), &l_cNames.m_sElementClass.Get(),
                   &l_cNames.m_sNetclass.Get());
  // Never freed, as the shared texts: labels in static objects may outlive any order of
  // destruction.
  static auto* s_pmNames = new std::map<Key, std::unique_ptr<Names>>();
  static std::mutex s_cLock;
  // The lock covers both lookup and insertion, so two threads cannot create the same set twice.
  // The returned pointer stays good after unlocking, since each set is allocated on its own and
  // never removed.
  std::lock_guard<std::mutex> l_cGuard(s_cLock);
  // Indexing adds an empty entry for a new key, so a null pointer here means that this combination
  // is met for the first time.
  std::unique_ptr<Names>& l_pcKept = (*s_pmNames)[l_cKey];
  if (!l_pcKept) l_pcKept.reset(new Names(l_cNames));
  return l_pcKept.get();
}

namespace {
const wxString& NoName() {
  // The accessors return references, so the empty name has to outlive the call.
  static const wxString s_sNone;
  return s_sNone;
}
}  // namespace

const wxString& KR_GR_LabelNames::Attribute() const {
  return m_pcNames ? m_pcNames->m_sAttribute.Get() : NoName();
}

const wxString& KR_GR_LabelNames::ElementClass() const {
  return m_pcNames ? m_pcNames->m_sElementClass.Get() : NoName();
}

const wxString& KR_GR_LabelNames::Netclass() const {
  return m_pcNames ? m_pcNames->m_sNetclass.Get() : NoName();
}

void KR_GR_LabelNames::Take(KR_DS_Attribute* p_pcAttribute) {
  // A null attribute leaves the names taken earlier as they are.
  if (!p_pcAttribute) return;
  wxString l_sElementClass, l_sNetclass;
  KR_Data* l_pcOwner = p_pcAttribute->GetParent();
  // Each link of the chain may be missing. The names beyond the gap stay empty, but the
  // attribute's own name is stored in any case.
  if (KR_ElementClass* l_pcClass = l_pcOwner ? l_pcOwner->GetClassObject() : nullptr) {
    l_sElementClass = l_pcClass->GetName();
    KR_DS_Graph* l_pcGraph = l_pcClass->GetParentGraph();
    if (l_pcGraph && l_pcGraph->GetNetclass()) l_sNetclass = l_pcGraph->GetNetclass()->GetName();
  }
  m_pcNames = Share(p_pcAttribute->GetName(), l_sElementClass, l_sNetclass);
}

// Both rules have always told the net class by its name ignoring case; the flags are looked up
// the same way, so every spelling of a class name keeps its answer.
bool KR_GR_LabelNames::IsColoredNetclass() const {
  return KR_DS_NetclassTraits::ForNameIgnoringCase(Netclass()).m_bLabelColours;
}

bool KR_GR_LabelNames::IsColoredContinuous() const {
  const KR_DS_NetclassTraits l_cFlags = KR_DS_NetclassTraits::ForNameIgnoringCase(Netclass());
  return l_cFlags.m_bColored && l_cFlags.Simulates(KR_DS_SIMULATION_CONTINUOUS);
}

// These colours ignore their arguments and are never empty, so a caller that falls back to the
// text colour on an empty result does not do so after asking here.
wxString KR_GR_LabelColours::ColorSet(const wxString&, const wxString&) { return wxT("BROWN"); }
wxString KR_GR_LabelColours::Marking(const wxString&, const wxString&) { return wxT("RED"); }
wxString KR_GR_LabelColours::Guard(const wxString&, const wxString&) { return wxT("PURPLE"); }
wxString KR_GR_LabelColours::Expression(const wxString&) { return wxT("BLUE"); }
bool KR_GR_LabelColours::ExpressionShowOption(const wxString&) { return true; }
