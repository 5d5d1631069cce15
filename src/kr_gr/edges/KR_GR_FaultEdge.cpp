/*
 * Draws a fault tree edge whose head depends on its graphic state first and on one design number
 * shared by all fault edges second. ApplyHeads makes that choice for both the constructor and
 * Update. Heads added through AddAnotherArrow stand behind the chosen one and are lost when
 * ApplyHeads next replaces the list.
 */
#include "kr_gr/edges/KR_GR_FaultEdge.h"

#include <memory>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_gr/edges/KR_GR_EdgeLine.h"
#include "kr_gr/primitives/KR_GR_BaseEdge.h"

// Changing this touches no existing edge; each one follows at its next Update.
long KR_GR_FaultEdge::s_nGlobalDesignType = 0;

KR_GR_FaultEdge::KR_GR_FaultEdge(KR_DS_Edge* p_pcEdge, short p_nKind, int p_nEnd, double p_nSize)
    : KR_GR_Edge(p_pcEdge), m_pcPrimitive(KR_GR_MakeEdgeLine(this)) {
  // Memory running out for the heads ends the constructor before the destructor could free
  // the line: it is freed here.
  try {
    ApplyHeads();
  } catch (...) {
    KR_GR_ReleaseEdgeLine(m_pcPrimitive);
    throw;
  }
  m_pcPrimitive->SetBrush(wxBLACK_BRUSH);
}

KR_GR_FaultEdge::~KR_GR_FaultEdge() { KR_GR_ReleaseEdgeLine(m_pcPrimitive); }

wxShape* KR_GR_FaultEdge::GetPrimitive() { return m_pcPrimitive; }

void KR_GR_FaultEdge::AddAnotherArrow(short p_nKind, int p_nEnd, double p_nSize) {
  m_pcPrimitive->AddArrow(p_nKind, p_nEnd, p_nSize, 0.0, wxEmptyString, nullptr, -1);
}

// Negation wins: with design 1 a negated edge still gets only the circle. The old heads are
// cleared inside the handled cases and not up front, because a design of 2 or more must leave them
// in place.
bool KR_GR_FaultEdge::ApplyHeads() {
  if (GetGraphicState() == NEGATED) {
    m_pcPrimitive->ClearArrowsAtPosition(-1);
    AddAnotherArrow(ARROW_HOLLOW_CIRCLE, ARROW_POSITION_START, 7);
    return true;
  }
  switch (GetGlobalDesignType()) {
    case 0:
      m_pcPrimitive->ClearArrowsAtPosition(-1);
      AddAnotherArrow(ARROW_NONE, ARROW_POSITION_START, 0);
      return true;
    case 1:
      m_pcPrimitive->ClearArrowsAtPosition(-1);
      AddAnotherArrow(ARROW_ARROW, ARROW_POSITION_END, 7);
      return true;
    default:
      return false;
  }
}

bool KR_GR_FaultEdge::Update(bool p_bFlag) {
  // Mirrors the cases of ApplyHeads, so a new design needs a change in both. For an unhandled
  // design the pen and brush are left alone too.
  bool l_bChanges = GetGraphicState() == NEGATED || GetGlobalDesignType() <= 1;
  if (l_bChanges) {
    m_pcPrimitive->SetPen(GetPen());
    m_pcPrimitive->SetBrush(GetBrush());
    ApplyHeads();
  }
  return true;
}

KR_Graphic* KR_GR_FaultEdge::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_EDGE) return nullptr;
  std::unique_ptr<KR_GR_FaultEdge> l_pcClone(
      new KR_GR_FaultEdge(static_cast<KR_DS_Edge*>(p_pcParent), 0, 0, 0));
  const wxArrowHeadList& l_lHeads = m_pcPrimitive->GetArrows();
  for (auto l_node = l_lHeads.GetFirst(); l_node; l_node = l_node->GetNext()) {
    // The copy's constructor has already chosen its own head. With design 1 and one extra head the
    // list holds two entries, and only the second is copied.
    if (l_node == l_lHeads.GetFirst()) continue;
    const wxArrowHead* l_pcHead = l_node->GetData();
    l_pcClone->AddAnotherArrow(short(l_pcHead->GetArrowType()), l_pcHead->GetArrowEnd(),
                               l_pcHead->GetArrowSize());
  }
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}
