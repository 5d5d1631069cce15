/*
 * Draws an edge whose line style, thickness, colour and heads can be changed after it is made. The
 * setters change fields only, and Update turns these fields into a pen, a brush and a fresh set of
 * heads on the line shape. The constructor ends with an Update, so a new edge already has its
 * look. Clone passes the same fields through the constructor and lets CloneBase do the rest. Pens
 * come from wxWidgets' shared pen list, which owns them, so none is deleted here.
 */
#include "kr_gr/edges/KR_GR_ExtendedEdge.h"

#include <memory>
#include <wx/pen.h>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_gr/edges/KR_GR_EdgeLine.h"
#include "kr_gr/primitives/KR_GR_BaseEdge.h"

namespace {
// The pen style of a line design; any unknown design is drawn solid.
wxPenStyle StyleOf(long p_nDesign) {
  switch (p_nDesign) {
    case KR_EXTENDED_TYPE_EDGE_DOTTED:
      return wxPENSTYLE_DOT;
    case KR_EXTENDED_TYPE_EDGE_DOT_DASHED:
      return wxPENSTYLE_DOT_DASH;
    case KR_EXTENDED_TYPE_EDGE_DASHED:
      return wxPENSTYLE_SHORT_DASH;
    default:
      return wxPENSTYLE_SOLID;
  }
}
}  // namespace

// The head sizes arrive as double but are kept as whole numbers: 7.8 becomes 7.
KR_GR_ExtendedEdge::KR_GR_ExtendedEdge(KR_DS_Edge* p_pcEdge, KR_EXTENDED_TYPE_EDGE p_eDesign,
                                       unsigned long p_nThickness,
                                       KR_EXTENDED_ARROW_TYPE_EDGE p_eLeft, double p_nLeftSize,
                                       KR_EXTENDED_ARROW_TYPE_EDGE p_eRight, double p_nRightSize,
                                       wxColour p_cColour)
    : KR_GR_Edge(p_pcEdge),
      m_pcPrimitive(KR_GR_MakeEdgeLine(this)),
      m_eDesign(p_eDesign),
      m_eRight(p_eRight),
      m_nLeftThickness((unsigned long)p_nLeftSize),
      m_eLeft(p_eLeft),
      m_nRightThickness((unsigned long)p_nRightSize) {
  // Memory running out for the pens or the heads ends the constructor before the destructor
  // could free the line: it is freed here.
  try {
    // Gives both pen pointers a valid value before anything else can read them.
    m_pcLinePen = m_pcSecondPen = wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_SOLID);
    SetThickness(int(p_nThickness));
    const wxPen* l_pcPen = GetPen();
    // Only the colour changes here: width and style are read back from the graphic's pen, so the
    // thickness has to be set first.
    SetPen(wxThePenList->FindOrCreatePen(p_cColour, l_pcPen->GetWidth(), l_pcPen->GetStyle()));
    // Inside the constructor this runs this class's own Update, even when a derived object is
    // being built. It needs the line, the design and the head fields, which are all set by now.
    Update(true);
  } catch (...) {
    KR_GR_ReleaseEdgeLine(m_pcPrimitive);
    throw;
  }
}

KR_GR_ExtendedEdge::~KR_GR_ExtendedEdge() { KR_GR_ReleaseEdgeLine(m_pcPrimitive); }

wxShape* KR_GR_ExtendedEdge::GetPrimitive() { return m_pcPrimitive; }

void KR_GR_ExtendedEdge::AddAnotherArrow(short p_nKind, int p_nEnd, double p_nSize) {
  m_pcPrimitive->AddArrow(p_nKind, p_nEnd, p_nSize, 0.0, wxEmptyString, nullptr, -1);
}

// Appends to what the line already has, so the caller clears old heads first. Double types put two
// heads of the same size at the same end; the circle-arrow type adds the filled circle first and
// the arrow after it. NONE and unknown values add nothing.
void KR_GR_ExtendedEdge::AddHeads(KR_EXTENDED_ARROW_TYPE_EDGE p_eType, int p_nEnd,
                                  double p_nSize) {
  short l_nFirst = ARROW_NONE, l_nSecond = ARROW_NONE;
  switch (p_eType) {
    case KR_EXTENDED_ARROW_TYPE_EDGE_EMPTY_CIRCLE:
      l_nFirst = ARROW_HOLLOW_CIRCLE;
      break;
    case KR_EXTENDED_ARROW_TYPE_EDGE_FILLED_CIRCLE:
      l_nFirst = ARROW_FILLED_CIRCLE;
      break;
    case KR_EXTENDED_ARROW_TYPE_EDGE_ARROW:
      l_nFirst = ARROW_ARROW;
      break;
    case KR_EXTENDED_ARROW_TYPE_EDGE_DOUBLE_ARROW:
      l_nFirst = l_nSecond = ARROW_ARROW;
      break;
    case KR_EXTENDED_ARROW_TYPE_EDGE_DOUBLE_CIRCLE:
      l_nFirst = l_nSecond = ARROW_FILLED_CIRCLE;
      break;
    case KR_EXTENDED_ARROW_TYPE_EDGE_CIRCLE_ARROW:
      l_nFirst = ARROW_FILLED_CIRCLE;
      l_nSecond = ARROW_ARROW;
      break;
    default:
      return;
  }
  m_pcPrimitive->AddArrow(l_nFirst, p_nEnd, p_nSize, 0.0, wxEmptyString, nullptr, -1);
  if (l_nSecond != ARROW_NONE) AddAnotherArrow(l_nSecond, p_nEnd, p_nSize);
}

bool KR_GR_ExtendedEdge::Update(bool p_bFlag) {
  KR_CHECK_POINTER(GetPrimitive(), return false);
  // An edge without a "Spline" attribute follows its net class. If the attribute exists but is not
  // a bool, or the parent is no edge, the spline state stays as it is.
  if (GetParent() && GetParent()->GetElementType() == KR_ELEMENT_EDGE) {
    KR_DS_Attribute* l_pcSpline = GetParent()->GetAttribute(wxT("Spline"));
    if (!l_pcSpline)
      UpdateSpline(NetclassDrawsSplines());
    else if (l_pcSpline->GetAttributeType() == KR_ATTRIBUTE_BOOL)
      UpdateSpline(static_cast<KR_DS_BoolAttribute*>(l_pcSpline)->GetValue());
  }
  m_pcPrimitive->SetBrush(GetBrush());
  // Built from the stored colour, thickness and design, so pens set through SetCanvasModPenStyle
  // last only until the next Update.
  m_pcLinePen = m_pcSecondPen =
      wxThePenList->FindOrCreatePen(GetPenColour(), GetThickness(), StyleOf(m_eDesign));
  m_pcPrimitive->SetPen(m_pcLinePen);
  // The argument -1 clears the heads at every position. Without this step each Update would add
  // another set.
  m_pcPrimitive->ClearArrowsAtPosition(-1);
  AddHeads(m_eLeft, ARROW_POSITION_START, double(m_nLeftThickness));
  AddHeads(m_eRight, ARROW_POSITION_END, double(m_nRightThickness));
  ToggleHide(GetHide());
  return true;
}

long KR_GR_ExtendedEdge::SetDesignType(long p_nType) {
  // The range test relies on the designs being numbered without gaps from 0 to 3; 4 is refused. A
  // design added after DASHED needs this bound moved, the same bound in SetCanvasModPenStyle and a
  // case in StyleOf.
  if (p_nType < KR_EXTENDED_TYPE_EDGE_SOLID || p_nType > KR_EXTENDED_TYPE_EDGE_DASHED) return 0;
  m_eDesign = KR_EXTENDED_TYPE_EDGE(p_nType);
  return 1;
}

long KR_GR_ExtendedEdge::SetDesignArrowTypeRight(long p_nType) {
  if (!IsArrowType(p_nType)) return 0;
  m_eRight = KR_EXTENDED_ARROW_TYPE_EDGE(p_nType);
  return 1;
}

long KR_GR_ExtendedEdge::SetDesignArrowTypeLeft(long p_nType) {
  if (!IsArrowType(p_nType)) return 0;
  m_eLeft = KR_EXTENDED_ARROW_TYPE_EDGE(p_nType);
  return 1;
}

// Guards both arrow type setters, so a type added after CIRCLE_ARROW has to move the upper bound
// here and get its case in AddHeads.
bool KR_GR_ExtendedEdge::IsArrowType(long p_nType) {
  return p_nType >= KR_EXTENDED_ARROW_TYPE_EDGE_NONE && p_nType <= KR_EXTENDED_ARROW_TYPE_EDGE_CIRCLE_ARROW;
}

// Takes any number, 0 included; Update hands it to the heads as their size.
unsigned long KR_GR_ExtendedEdge::SetArrowRightThickness(unsigned long p_nValue) {
  m_nRightThickness = p_nValue;
  return 1;
}

unsigned long KR_GR_ExtendedEdge::SetArrowLeftThickness(unsigned long p_nValue) {
  m_nLeftThickness = p_nValue;
  return 1;
}

// Unlike SetDesignType this does not test the range, as it expects a real enum value. A raw number
// should go through SetDesignType.
bool KR_GR_ExtendedEdge::SetType(KR_EXTENDED_TYPE_EDGE p_eDesign) {
  m_eDesign = p_eDesign;
  return true;
}

bool KR_GR_ExtendedEdge::SetArrowTypeLeft(KR_EXTENDED_ARROW_TYPE_EDGE p_eType) {
  m_eLeft = p_eType;
  return true;
}

bool KR_GR_ExtendedEdge::SetArrowTypeRight(KR_EXTENDED_ARROW_TYPE_EDGE p_eType) {
  m_eRight = p_eType;
  return true;
}

bool KR_GR_ExtendedEdge::SetCanvasModPenStyle(wxColour p_cColour, int p_nWidth, int p_nDesign) {
  if (p_nDesign < KR_EXTENDED_TYPE_EDGE_SOLID || p_nDesign > KR_EXTENDED_TYPE_EDGE_DASHED)
    return true;
  // Only the two stored pens change. The line shape keeps its pen and m_eDesign its value.
  m_pcLinePen = m_pcSecondPen =
      wxThePenList->FindOrCreatePen(p_cColour, p_nWidth, StyleOf(p_nDesign));
  return true;
}

// The sizes are whole numbers already, so passing them as double and cutting them again in the
// constructor loses nothing at ordinary sizes.
KR_Graphic* KR_GR_ExtendedEdge::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_EDGE) return nullptr;
  // Every stored field goes along, also for an edge without heads: a copy must look the same.
  std::unique_ptr<KR_GR_ExtendedEdge> l_pcClone(new KR_GR_ExtendedEdge(
      static_cast<KR_DS_Edge*>(p_pcParent), m_eDesign, (unsigned long)GetThickness(), m_eLeft,
      double(m_nLeftThickness), m_eRight, double(m_nRightThickness), GetPenColour()));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}
