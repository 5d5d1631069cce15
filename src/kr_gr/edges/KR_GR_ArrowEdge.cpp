/*
 * Draws an edge as one line shape with arrow heads that are given at construction or appended
 * later. The graphic owns the line: it is made before the first head is added and released in the
 * destructor. The line's own list of heads is the only record of them, so Clone reads it back to
 * build the copy.
 */
#include "kr_gr/edges/KR_GR_ArrowEdge.h"

#include <memory>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_gr/edges/KR_GR_EdgeLine.h"
#include "kr_gr/primitives/KR_GR_BaseEdge.h"

KR_GR_ArrowEdge::KR_GR_ArrowEdge(KR_DS_Edge* p_pcEdge, short p_nKind, int p_nEnd, double p_nSize)
    : KR_GR_Edge(p_pcEdge), m_nDesignType(p_nKind), m_pcPrimitive(KR_GR_MakeEdgeLine(this)) {
  // Memory running out for the head ends the constructor before the destructor could free
  // the line: it is freed here.
  try {
    m_pcPrimitive->AddArrow(p_nKind, p_nEnd, p_nSize, 0.0, wxEmptyString, nullptr, -1);
  } catch (...) {
    KR_GR_ReleaseEdgeLine(m_pcPrimitive);
    throw;
  }
  m_pcPrimitive->SetBrush(wxBLACK_BRUSH);
}

KR_GR_ArrowEdge::~KR_GR_ArrowEdge() { KR_GR_ReleaseEdgeLine(m_pcPrimitive); }

wxShape* KR_GR_ArrowEdge::GetPrimitive() { return m_pcPrimitive; }

long KR_GR_ArrowEdge::SetDesignType(long p_nType) {
  // Narrowed to short and kept apart from the heads. Clone takes the kinds from the line, so this
  // number does not alter the heads of a copy.
  m_nDesignType = short(p_nType);
  return 1;
}

void KR_GR_ArrowEdge::AddAnotherArrow(short p_nKind, int p_nEnd, double p_nSize) {
  m_pcPrimitive->AddArrow(p_nKind, p_nEnd, p_nSize, 0.0, wxEmptyString, nullptr, -1);
}

KR_Graphic* KR_GR_ArrowEdge::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_EDGE) return nullptr;
  auto* l_pcEdge = static_cast<KR_DS_Edge*>(p_pcParent);
  const wxArrowHeadList& l_lHeads = m_pcPrimitive->GetArrows();
  // Held while its heads and look are set: memory running out there frees it.
  std::unique_ptr<KR_GR_ArrowEdge> l_pcClone;
  if (l_lHeads.empty()) {
    l_pcClone.reset(new KR_GR_ArrowEdge(l_pcEdge, ARROW_ARROW, ARROW_POSITION_END, 10));
  } else {
    for (auto l_node = l_lHeads.GetFirst(); l_node; l_node = l_node->GetNext()) {
      const wxArrowHead* l_pcHead = l_node->GetData();
      // The constructor always adds one head, so the first one is passed to it and only the others
      // are appended. Two heads thus give one construction and one AddAnotherArrow, in the same
      // order.
      if (!l_pcClone)
        l_pcClone.reset(new KR_GR_ArrowEdge(l_pcEdge, short(l_pcHead->GetArrowType()),
                                            l_pcHead->GetArrowEnd(), l_pcHead->GetArrowSize()));
      else
        l_pcClone->AddAnotherArrow(short(l_pcHead->GetArrowType()), l_pcHead->GetArrowEnd(),
                                   l_pcHead->GetArrowSize());
    }
  }
  CloneBase(l_pcClone.get());
  // The caller takes ownership of the copy.
  return l_pcClone.release();
}
