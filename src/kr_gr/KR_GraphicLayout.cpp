// The layout check of a graphic and its attribute graphics.
#include <cmath>

#include "kr_core/kr_utilities.h"
#include "kr_gr/KR_Graphic.h"
#include "ogl/ogl.h"

double KR_Graphic::s_nMaxChildDistance = 500.0;
double KR_Graphic::s_nDefaultChildOffset = 20.0;

namespace {
// On one axis, a stored offset and a position may disagree by up to this much before the check
// changes either, so small differences do not cause repairs.
const double c_nTolerance = 2.0;

// One coordinate of one child: repairs the offset or the position, or moves the child back to
// its parent at the given offset. Returns whether it was moved back.
bool CheckCoordinate(KR_Graphic* p_pcChild, bool p_bX, double p_nAnchor, double p_nBackOffset,
                     const wxString& p_sPrefix) {
  // The limits are read for each coordinate, so a changed setting applies from the next check on.
  const double l_nMax = KR_Graphic::GetMaxChildDistance();
  const double l_nDefault = KR_Graphic::GetDefaultChildOffset();
  const wxString l_sAxis = p_bX ? wxT("x") : wxT("y");
  double l_nOffset = p_bX ? p_pcChild->GetOffsetX() : p_pcChild->GetOffsetY();
  double l_nPos = p_bX ? p_pcChild->GetPosX() : p_pcChild->GetPosY();
  auto l_fSetOffset = [&](double p_nValue) {
    p_bX ? p_pcChild->SetOffsetX(p_nValue) : p_pcChild->SetOffsetY(p_nValue);
  };
  auto l_fSetPos = [&](double p_nValue) {
    p_bX ? p_pcChild->SetPosX(p_nValue) : p_pcChild->SetPosY(p_nValue);
  };
  auto l_fMoveBack = [&](const wxString& p_sWhat) {
    // Offset and position are written together, so that anchor plus offset equals the position
    // again and the next check finds them in agreement.
    l_fSetOffset(p_nBackOffset);
    l_fSetPos(p_nAnchor + p_nBackOffset);
    p_pcChild->Select(true, nullptr);
    KR_LOGDEBUG_(p_sPrefix + wxString::Format(p_sWhat + wxT(" coordinate met, moved to parent, ") +
                                                  l_sAxis + wxT("=%f"),
                                              p_nAnchor + p_nBackOffset));
  };
  // When offset and position disagree, the position is believed first. With the anchor at 100, an
  // offset of 30 and a position of 150, the sum of 130 is 20 off. As 150 is positive and only 50
  // from the anchor, the offset becomes 50 and the label stays where it is seen.
  if (std::fabs(l_nOffset + p_nAnchor - l_nPos) > c_nTolerance) {
    if (l_nPos > 0 && std::fabs(l_nPos - p_nAnchor) < l_nMax) {
      l_fSetOffset(l_nPos - p_nAnchor);
      KR_LOGDEBUG_(p_sPrefix + wxT("wrong ") + l_sAxis + wxT(" offset"));
    } else if (l_nOffset + p_nAnchor > 0 && std::fabs(l_nOffset) < l_nMax) {
      // Reached when the position is zero, negative or too far away but the offset is still
      // plausible. With the anchor at 100, an offset of 30 and a position of -5, the position
      // becomes 130.
      l_fSetPos(l_nOffset + p_nAnchor);
      KR_LOGDEBUG_(p_sPrefix + wxT("wrong ") + l_sAxis + wxT(" position"));
    } else {
      // Neither value can be used, as with the anchor at 100, an offset of 900 and a position of
      // 800, so the child goes back beside its parent.
      l_fMoveBack(wxT("possibly wrong ") + l_sAxis);
      return true;
    }
  } else if (l_nPos < 0) {
    // Offset and position agree here, but the place lies off the canvas. A position of exactly 0
    // is accepted.
    l_fMoveBack(wxT("negative ") + l_sAxis);
    return true;
  } else if (std::fabs(l_nOffset) > l_nMax) {
    KR_LOGDEBUG_(p_sPrefix + wxString::Format(wxT("looks like child ") + l_sAxis +
                                                  wxT(" coordinate %f is quite away from the parent ") +
                                                  l_sAxis + wxT(" coordinate %f"),
                                              l_nPos, p_nAnchor));
    // The child stays on its side of the parent: with the anchor at 1000 and an offset of -600,
    // the new offset is -20 and the position 980. This case returns false, so it takes no place in
    // the caller's stack of moved children.
    double l_nNew = l_nOffset > 0 ? l_nDefault : -l_nDefault;
    l_fSetOffset(l_nNew);
    l_fSetPos(p_nAnchor + l_nNew);
    p_pcChild->Select(true, nullptr);
  }
  return false;
}

wxString ClassNameOf(KR_Graphic* p_pcGraphic) {
  // A missing graphic or data element gives an empty name, so the log prefix can be built for any
  // child.
  return p_pcGraphic && p_pcGraphic->GetParent() ? p_pcGraphic->GetParent()->GetClassName()
                                                 : wxString();
}
}  // namespace

bool KR_Graphic::CheckIntegrity() {
  // Without a shape there is nothing to lay out, and the false result also means that the children
  // were not checked.
  if (!GetPrimitive()) return false;
  KR_Graphic* l_pcParent = GetGraphicParent();
  // A top-level graphic has either no graphic parent or itself as parent. Any other graphic
  // follows the net number of its parent, and its own position is left to the parent's check.
  if (l_pcParent && l_pcParent != this) {
    if (l_pcParent->GetNetnumber() != GetNetnumber())
      SetNetnumber(l_pcParent->GetNetnumber(), GetNetnumber());
  } else {
    double l_nX = GetPosX(), l_nY = GetPosY();
    // A negative coordinate is mirrored, so -30 becomes 30. The early return leaves y and the
    // children unchecked in this call; another call is needed to reach them.
    if (l_nX < 0) {
      KR_LOGDEBUG_(wxString::Format(wxT("attempt to assign a negative x position (%f) set x to %f"),
                                    l_nX, -l_nX));
      SetPosX(-l_nX);
      return false;
    }
    if (l_nY < 0) {
      KR_LOGDEBUG_(wxString::Format(wxT("attempt to assign a negative y position (%f) set y to %f"),
                                    l_nY, -l_nY));
      SetPosY(-l_nY);
      return false;
    }
  }
  const double l_nAnchorX = GetPosAttributesX(), l_nAnchorY = GetPosAttributesY();
  const double l_nDefault = GetDefaultChildOffset();
  double l_nStackY = l_nDefault;
  // The loop runs over a copy because the calls below are virtual and could change the member
  // list, which would invalidate its iterators.
  KR_GraphicList l_lChildren = m_lGraphicChildren;
  for (KR_Graphic* l_pcChild : l_lChildren) {
    wxString l_sPrefix = ClassNameOf(l_pcChild->GetGraphicParent()) + wxT(" - ") +
                         ClassNameOf(l_pcChild) + wxT(": ");
    if (l_pcChild->GetPrimitive()) {
      bool l_bMovedX = CheckCoordinate(l_pcChild, true, l_nAnchorX, l_nDefault, l_sPrefix);
      // The first child moved back in both coordinates lands at offsets 20 and 20, the second at
      // 20 and 40, given the default of 20. A child moved back in y alone uses the current stack
      // height without raising it.
      bool l_bMovedY = CheckCoordinate(l_pcChild, false, l_nAnchorY, l_nStackY, l_sPrefix);
      // Children moved back in both coordinates are stacked below one another.
      if (l_bMovedY && l_bMovedX) l_nStackY += l_nDefault;
    }
    if (l_pcChild->GetNetnumber() != GetNetnumber())
      l_pcChild->SetNetnumber(GetNetnumber(), l_pcChild->GetNetnumber());
    if (!l_pcChild->GetGraphicChildren()->empty()) {
      KR_LOGDEBUG_(l_sPrefix + wxT("several levels of graphics parentship"));
      // The child repairs its own children against its own anchor, after its position has been
      // settled above. The recursion relies on the child lists having no cycles.
      l_pcChild->CheckIntegrity();
    }
  }
  return true;
}

bool KR_Graphic::UpdateChildrenOffsets() {
  const double l_nAnchorX = GetPosAttributesX(), l_nAnchorY = GetPosAttributesY();
  bool l_bSame = true;
  for (KR_Graphic* l_pcChild : m_lGraphicChildren) {
    // Here the position always wins, the comparison is exact and no distance limit applies, unlike
    // in CheckIntegrity. A child that keeps the base class's offset methods stores nothing and
    // reports 0, so it makes the result false whenever it is not exactly on the anchor.
    if (l_pcChild->GetPosX() - l_nAnchorX != l_pcChild->GetOffsetX()) {
      l_pcChild->SetOffsetX(l_pcChild->GetPosX() - l_nAnchorX);
      l_bSame = false;
    }
    if (l_pcChild->GetPosY() - l_nAnchorY != l_pcChild->GetOffsetY()) {
      l_pcChild->SetOffsetY(l_pcChild->GetPosY() - l_nAnchorY);
      l_bSame = false;
    }
  }
  return l_bSame;
}
