// The native reader's part for graphics: positions, sizes, parents, states, lines and colours.
#include <wx/brush.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlReaderTools.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_Data.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/edges/KR_GR_ExtendedEdge.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"
#include "ogl/ogl.h"

using namespace kr_xml;

namespace {

// A whole signed decimal number.
bool ColourPart(const wxString& p_sText, unsigned char* p_pnPart) {
  // The text must be a number from end to end, so "12px" is refused, as is an empty part. A number
  // outside 0 to 255 is not refused but cut to its low byte: 256 gives 0, 300 gives 44 and -1
  // gives 255.
  long l_nValue = 0;
  if (p_sText.IsEmpty() || !p_sText.ToLong(&l_nValue)) return false;
  *p_pnPart = static_cast<unsigned char>(l_nValue & 0xFF);
  return true;
}

// The node graphic read under the id the XML attribute names, or null.
KR_Graphic* Lookup(const KR_XmlReader::GraphicById& p_mGraphics, wxXmlNode* p_pcXml,
                   const wxChar* p_pchName) {
  // Id 0 counts as no reference, so a graphic stored under id 0 cannot be reached from here.
  long long l_nId = GetAttributeLong(p_pcXml, p_pchName);
  if (l_nId == 0) return nullptr;
  return p_mGraphics.Find(l_nId);
}

// Net number and id, which both graphic forms start with.
void ReadNetAndId(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml) {
  // Net number 0 is taken as net 1. Without an id in the XML the graphic keeps the id it has. Both
  // callers run this before they enter the graphic in an id map, since the map key is taken from
  // GetId().
  unsigned l_nNet = GetAttributeUInt(p_pcXml, wxT("net"));
  p_pcGraphic->SetNetnumber(l_nNet == 0 ? 1 : l_nNet, 0);
  if (HasAttribute(p_pcXml, wxT("id"))) p_pcGraphic->SetId(GetAttributeLong(p_pcXml, wxT("id")));
}

// The state (an ordinary graphic without one) and, when given, the show flag.
void ReadStateAndShow(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml) {
  // State 1 stands in both for a missing attribute and for one that is no number; the second
  // assignment discards whatever a failed parse left behind.
  long long l_nState = 1;
  const wxString* l_psState = FindAttribute(p_pcXml, wxT("state"));
  if (!l_psState || !ToLongLong(*l_psState, &l_nState)) l_nState = 1;
  p_pcGraphic->SetGraphicState(KR_GRAPHIC_STATE(long(l_nState)));
  // Without the attribute the present flag stays; with it, any text other than "1" hides the
  // graphic.
  if (const wxString* l_psShow = FindAttribute(p_pcXml, wxT("show"))) p_pcGraphic->SetShow(*l_psShow == wxT("1"));
}

}  // namespace

// The pattern asks for two commas with text around them. "255,128,0" splits into "255" with the
// rest "128,0", then into "128" and "0". With four parts, as in "1,2,3,4", blue becomes "3,4" and
// is refused as no number. On false the outputs may be partly written ("1,x,3" has set red
// already), so callers must not use them then.
bool KR_XmlReader::ParseColour(const wxString& p_sText, unsigned char* p_pnRed,
                               unsigned char* p_pnGreen, unsigned char* p_pnBlue) {
  if (!p_pnRed || !p_pnGreen || !p_pnBlue || !p_sText.Matches(wxT("?*,?*,?*"))) return false;
  wxString l_sRest;
  wxString l_sRed = p_sText.BeforeFirst(wxT(','), &l_sRest);
  wxString l_sBlue;
  wxString l_sGreen = l_sRest.BeforeFirst(wxT(','), &l_sBlue);
  return ColourPart(l_sRed, p_pnRed) && ColourPart(l_sGreen, p_pnGreen) && ColourPart(l_sBlue, p_pnBlue);
}

// The iterator lives across the loop, so each "graphic" element continues where the one before
// stopped. An element without graphics is no failure.
bool KR_XmlReader::ReadGraphics(KR_Data* p_pcData, wxXmlNode* p_pcGraphics) {
  KR_CHECK_POINTER(p_pcData, return false);
  KR_CHECK_POINTER(p_pcGraphics, return false);
  if (!p_pcData->GetGraphics()) return true;
  // The file can only give the clone's graphics their properties and add copies of the first.
  KR_GraphicList::iterator l_it = p_pcData->GetGraphics()->begin();
  bool l_bOk = true;
  ForEachElement(p_pcGraphics, [&](wxXmlNode* p_pcXml) {
    if (p_pcXml->GetName() != wxT("graphic")) return;
    // ReadGraphic stands left of the &&, so one failed graphic does not keep the later ones from
    // being read.
    if (KR_Graphic* l_pcGraphic = NextGraphic(p_pcData, &l_it)) l_bOk = ReadGraphic(l_pcGraphic, p_pcXml) && l_bOk;
  });
  return l_bOk;
}

bool KR_XmlReader::ReadGraphic(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  ReadNetAndId(p_pcGraphic, p_pcXml);
  p_pcGraphic->SetPosXY(GetAttributeDouble(p_pcXml, wxT("x")), GetAttributeDouble(p_pcXml, wxT("y")));
  p_pcGraphic->SetOffsetX(GetAttributeDouble(p_pcXml, wxT("xoff")));
  p_pcGraphic->SetOffsetY(GetAttributeDouble(p_pcXml, wxT("yoff")));
  // A copy made for a second graphic hangs where its original hangs until the file says more.
  KR_Graphic* l_pcParent = Lookup(m_mId2Graphic, p_pcXml, wxT("grparent"));
  // Node graphics are searched first, so they win over a metadata or edge graphic with the same
  // id. The second map is cleared for each node, metadata or edge read; through it an edge's
  // labels find their line. A parent that comes later in the file is not found, and the graphic
  // then keeps its present one.
  if (!l_pcParent) l_pcParent = Lookup(m_mId2OwnGraphic, p_pcXml, wxT("grparent"));
  if (l_pcParent) {
    KR_Graphic* l_pcPresent = p_pcGraphic->GetGraphicParent();
    if (l_pcParent != l_pcPresent) {
      // The old parent gives the graphic up before the new one takes it. A graphic that is its own
      // parent is left out of this.
      if (l_pcPresent && l_pcPresent != p_pcGraphic) l_pcPresent->RemoveGraphicChildren(p_pcGraphic);
      l_pcParent->AddGraphicChildren(p_pcGraphic);
    }
  }
  // The results of both colour calls are dropped on purpose: a missing or malformed colour leaves
  // the pen or brush as it is and does not fail the graphic.
  ReadPenColour(p_pcGraphic, p_pcXml);
  ReadBrushColour(p_pcGraphic, p_pcXml);
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE ||
      p_pcGraphic->GetGraphicType() == KR_GRAPHIC_METADATA) {
    // A size missing from the XML leaves the width or height the graphic already has.
    if (HasAttribute(p_pcXml, wxT("w"))) p_pcGraphic->SetWidth(GetAttributeDouble(p_pcXml, wxT("w")));
    if (HasAttribute(p_pcXml, wxT("h"))) p_pcGraphic->SetHeight(GetAttributeDouble(p_pcXml, wxT("h")));
  }
  ReadStateAndShow(p_pcGraphic, p_pcXml);
  ReadDesign(p_pcGraphic, p_pcXml, wxT("designtype"), &KR_Graphic::SetDesignType,
             dynamic_cast<KR_GR_ExtendedDrawnShape*>(p_pcGraphic) != nullptr);
  if (HasAttribute(p_pcXml, wxT("thickness")))
    p_pcGraphic->SetThickness(int(GetAttributeUInt(p_pcXml, wxT("thickness"))));
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_METADATA)
    m_mId2OwnGraphic.Set(p_pcGraphic->GetId(), p_pcGraphic);
  // Insert keeps the first graphic under a repeated id, so later references go to that one. The
  // repeat is reported as an error text, yet the graphic itself counts as read.
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE && !m_mId2Graphic.Insert(p_pcGraphic->GetId(), p_pcGraphic))
    AddError(wxString::Format(wxT("Graphic id %lld is used twice.\n"), (long long)p_pcGraphic->GetId()));
  return true;
}

// ReadEdge calls this after joining the ends, so the state set here replaces the one that joining
// gave the line.
bool KR_XmlReader::ReadEdgeGraphic(KR_GR_Edge* p_pcGraphic, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  ReadNetAndId(p_pcGraphic, p_pcXml);
  // Entered here so that the edge's attributes, read after its graphics, can hang on this line.
  m_mId2OwnGraphic.Set(p_pcGraphic->GetId(), p_pcGraphic);
  p_pcGraphic->SetOffsetX(GetAttributeDouble(p_pcXml, wxT("xoff")));
  p_pcGraphic->SetOffsetY(GetAttributeDouble(p_pcXml, wxT("yoff")));
  if (KR_Graphic* l_pcParent = Lookup(m_mId2Graphic, p_pcXml, wxT("grparent")))
    if (l_pcParent != p_pcGraphic->GetGraphicParent()) l_pcParent->AddGraphicChildren(p_pcGraphic);
  ReadPenColour(p_pcGraphic, p_pcXml);
  ReadBrushColour(p_pcGraphic, p_pcXml);
  ReadStateAndShow(p_pcGraphic, p_pcXml);
  // The list owns its points and deletes them when this method ends, so no pointer to them may be
  // kept beyond that.
  wxRealPointList l_lPoints;
  l_lPoints.DeleteContents(true);
  // The points are taken from the first child element, whatever its name; elements in it that are
  // not points are skipped.
  ForEachElement(FirstElement(p_pcXml), [&](wxXmlNode* p_pcPoint) {
    if (p_pcPoint->GetName() != wxT("point")) return;
    l_lPoints.Append(new wxRealPoint(GetAttributeDouble(p_pcPoint, wxT("x")),
                                     GetAttributeDouble(p_pcPoint, wxT("y"))));
  });
  p_pcGraphic->SetControlPoints(&l_lPoints, 0);
  const bool l_bExtended = dynamic_cast<KR_GR_ExtendedEdge*>(p_pcGraphic) != nullptr;
  ReadDesign(p_pcGraphic, p_pcXml, wxT("edge_designtype"), &KR_Graphic::SetDesignType, l_bExtended);
  if (HasAttribute(p_pcXml, wxT("thickness")))
    p_pcGraphic->SetThickness(int(GetAttributeUInt(p_pcXml, wxT("thickness"))));
  ReadDesign(p_pcGraphic, p_pcXml, wxT("ArrowRight"), &KR_Graphic::SetDesignArrowTypeRight, l_bExtended);
  ReadDesign(p_pcGraphic, p_pcXml, wxT("ArrowLeft"), &KR_Graphic::SetDesignArrowTypeLeft, l_bExtended);
  if (HasAttribute(p_pcXml, wxT("ArrowLeftThickness")))
    p_pcGraphic->SetArrowLeftThickness(GetAttributeUInt(p_pcXml, wxT("ArrowLeftThickness")));
  if (HasAttribute(p_pcXml, wxT("ArrowRightThickness")))
    p_pcGraphic->SetArrowRightThickness(GetAttributeUInt(p_pcXml, wxT("ArrowRightThickness")));
  return true;
}

// A setter result of 0 means the number was refused. The counter must stay last in the condition,
// so that it rises just for refusals by graphics with designs: after three of them it has grown by
// 3, with at most one warning logged.
void KR_XmlReader::ReadDesign(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml, const wxChar* p_pchName,
                              long (KR_Graphic::*p_fnSet)(long), bool p_bRanged) {
  if (!HasAttribute(p_pcXml, p_pchName)) return;
  const long long l_nValue = GetAttributeLong(p_pcXml, p_pchName);
  // A graphic without designs ignores the number, as it always did; one with designs refuses a
  // number that names none of them.
  // The first is logged; the count of all goes into the error text.
  if ((p_pcGraphic->*p_fnSet)(static_cast<long>(l_nValue)) == 0 && p_bRanged && m_nRefusedDesigns++ == 0)
    KR_LOGWARNING_(wxString::Format(wxT("graphic id %lld: %s=\"%lld\" is out of range and was not read"),
                                    (long long)p_pcGraphic->GetId(), p_pchName, l_nValue));
}

bool KR_XmlReader::ReadPenColour(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  unsigned char l_nRed, l_nGreen, l_nBlue;
  if (!ParseColour(GetAttributeChar(p_pcXml, wxT("pen")), &l_nRed, &l_nGreen, &l_nBlue)) return false;
  // The file holds only the colour: the pen keeps the width and style the element's class
  // gave it (the line thickness is an attribute of its own).
  const wxPen* l_pcBase = p_pcGraphic->GetOwnPen() ? p_pcGraphic->GetOwnPen() : p_pcGraphic->GetDefaultPen();
  wxPen l_cPen = l_pcBase ? *l_pcBase : *wxBLACK_PEN;
  // The pen comes from the shared wxWidgets list, which owns it, so it must not be deleted or
  // altered through the graphic.
  p_pcGraphic->SetPen(wxThePenList->FindOrCreatePen(wxColour(l_nRed, l_nGreen, l_nBlue),
                                                    l_cPen.GetWidth(), l_cPen.GetStyle()));
  return true;
}

// Works as ReadPenColour does, with false meaning that the brush was left alone.
bool KR_XmlReader::ReadBrushColour(KR_Graphic* p_pcGraphic, wxXmlNode* p_pcXml) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  KR_CHECK_POINTER(p_pcXml, return false);
  unsigned char l_nRed, l_nGreen, l_nBlue;
  if (!ParseColour(GetAttributeChar(p_pcXml, wxT("brush")), &l_nRed, &l_nGreen, &l_nBlue))
    return false;
  const wxBrush* l_pcBase =
      p_pcGraphic->GetOwnBrush() ? p_pcGraphic->GetOwnBrush() : p_pcGraphic->GetDefaultBrush();
  // Just the style of this copy is used below, so the white of the fallback brush does not show up
  // in the result.
  wxBrush l_cBrush = l_pcBase ? *l_pcBase : *wxWHITE_BRUSH;
  p_pcGraphic->SetBrush(
      wxTheBrushList->FindOrCreateBrush(wxColour(l_nRed, l_nGreen, l_nBlue), l_cBrush.GetStyle()));
  return true;
}
