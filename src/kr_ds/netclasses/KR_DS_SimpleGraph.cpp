/*
 * Supplies the element classes, the first object and the basic rules on which the other net
 * classes build. CreateGraph names the graph through the base class and then builds the classes of
 * the static table; CreateInitialElements relies on that, as it looks up "General" in the finished
 * graph. The makers in the table are plain functions that return a new shape or attribute for each
 * call. MetadataRequirement limits "General" to one object, and AllowsEdge chooses the rule for
 * edges that exist already.
 */
#include "kr_ds/netclasses/KR_DS_SimpleGraph.h"

#include <wx/brush.h>
#include <wx/datetime.h>
#include <wx/pen.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/attributes/KR_GR_CommentAttribute.h"
#include "kr_gr/attributes/KR_GR_ImageAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/edges/KR_GR_ArrowEdge.h"
#include "kr_gr/metadata/KR_GR_MetaRectangle.h"
#include "kr_gr/shapes/KR_GR_Ellipse.h"

KR_DS_SimpleGraph::KR_DS_SimpleGraph() : KR_DS_SimpleGraph(KR_DS_SIMPLEGRAPH_CLASS) {}

// Derived classes pass their own name through here and may replace the extension and filter
// afterwards.
KR_DS_SimpleGraph::KR_DS_SimpleGraph(const wxString& p_sName) : KR_DS_Netclass(p_sName) {
  m_sExtension = wxT("krgraph");
  m_sFilter = wxT("*.") + m_sExtension;
}

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
using Editor = KR_DS_EditorKind;
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;
const auto TextLabel = &KR_DS_FormatLabel<KR_GR_TextAttribute>;
const auto CommentLabel = &KR_DS_PlainLabel<KR_GR_CommentAttribute>;

// The cast is unchecked, so this maker may be given to node classes only; EdgeShape and MetaShape
// depend in the same way on edges and metadata.
KR_Graphic* NodeShape(KR_Data* p_pcProto, const wxString&) {
  return new KR_GR_Ellipse(static_cast<KR_DS_Node*>(p_pcProto), 20, 20);
}

// The toolkit's arrow kind 3 (arrow) at the target end (1), size 10.
KR_Graphic* EdgeShape(KR_Data* p_pcProto, const wxString&) {
  return new KR_GR_ArrowEdge(static_cast<KR_DS_Edge*>(p_pcProto), 3, 1, 10);
}

// A 2 by 2 box with a white outline of width 1 in the given style; with p_bClearBrush a white
// transparent brush, so that only the element's labels show.
template <bool FIXED, wxPenStyle STYLE, bool CLEAR_BRUSH>
KR_Graphic* MetaShape(KR_Data* p_pcProto, const wxString&) {
  // The variants are template parameters because a shape maker is called with the prototype and
  // the net-class name alone: every instantiation is a function of that signature whose address
  // the table can hold.
  auto* l_pcShape = new KR_GR_MetaRectangle(static_cast<KR_DS_Metadata*>(p_pcProto), 2, 2, 0);
  l_pcShape->SetFixedSize(FIXED);
  // The pen and brush come from the wxWidgets global lists, which own and share them, so they must
  // not be deleted or altered here.
  l_pcShape->SetPen(wxThePenList->FindOrCreatePen(wxColour(255, 255, 255, 255), 1, STYLE));
  // Without CLEAR_BRUSH the shape keeps the brush its constructor gave it; of the three metadata
  // classes, "Comment" uses that variant.
  if (CLEAR_BRUSH)
    l_pcShape->SetBrush(wxTheBrushList->FindOrCreateBrush(wxColour(255, 255, 255, 255),
                                                          wxBRUSHSTYLE_TRANSPARENT));
  return l_pcShape;
}

// When the net was made: the date and time of the graph's creation.
KR_DS_Attribute* CreatedStamp(const wxString& p_sName, const wxString&) {
  // The clock is read once for both parts; two readings around midnight could join the old date to
  // the new time. Being a function in the table, it runs when an attribute is made, whereas a text
  // stored in the static table would stay the same for the whole run of the program.
  wxDateTime l_cNow = wxDateTime::Now();
  return new KR_DS_TextAttribute(
      p_sName, l_cNow.Format(wxT("%Y-%m-%d")) + wxT(" ") + l_cNow.Format(wxT("%H:%M:%S")));
}

// The class names are also keys: CreateInitialElements and MetadataRequirement look for "General"
// by its text. If it were renamed here alone, no first object would be made and the limit to one
// would no longer apply.
const KR_DS_ClassTable& Table() {
  static const KR_DS_ClassTable s_cTable{{
      Class::Node(wxT("Node")).Shape(&NodeShape),
      Class::Edge(wxT("Edge")).Shape(&EdgeShape),
      // The net's descriptive data; invisible itself, only its labels show.
      Class::Metadata(wxT("General"))
          .Lists("000")
          .Shape(&MetaShape<false, wxPENSTYLE_TRANSPARENT, true>)
          .Attributes({
              Attr(wxT("Name"), Text).Editor(Editor::Text, wxT("General"), 1).Global()
                  .Label(CommentLabel, 0, 0, true),
              Attr(wxT("Created"), &CreatedStamp).Editor(Editor::ShowOnly, wxT("General")).Global()
                  .Label(TextLabel, 25, 20, false, wxT("Created: %")),
              Attr(wxT("Authors"), Text).Editor(Editor::Multiline, wxT("General")).Global()
                  .Label(TextLabel, 25, 40, true, wxT("Author(s): %")),
              // One line each below the name, so that no two of them are drawn on one spot.
              Attr(wxT("Keywords"), Text).Editor(Editor::Multiline, wxT("Description")).Global()
                  .Label(TextLabel, 25, 60, true, wxT("Tags: %")),
              Attr(wxT("Description"), Text).Editor(Editor::Multiline, wxT("Description")).Global()
                  .Label(TextLabel, 25, 80, true, wxT("Description: %")),
              Attr(wxT("References"), Text).Editor(Editor::Multiline, wxT("Description")).Global()
                  .Label(TextLabel, 25, 100, true, wxT("References: %")),
          })
          .GraphicEditor(),
      Class::Metadata(wxT("Comment"))
          .Shortcut(wxT("C"))
          .Shape(&MetaShape<false, wxPENSTYLE_SOLID, false>)
          .Attributes({
              Attr(wxT("Comment"), Text, wxT("Comment")).Editor(Editor::Multiline, wxT("General"))
                  .Global().Label(CommentLabel, 0, 0, true),
          })
          .GraphicEditor(),
      Class::Metadata(wxT("Image"))
          .Shape(&MetaShape<true, wxPENSTYLE_TRANSPARENT, true>)
          .Attributes({
              Attr(wxT("Filename"), Text).Editor(Editor::Filename, wxT("General")).Global()
                  .Label(&KR_DS_PlainLabel<KR_GR_ImageAttribute>, 0, 0, true),
              Attr(wxT("Comment"), Text).Editor(Editor::Multiline, wxT("General")).Global()
                  .Label(TextLabel, 20, 20, true),
          })
          .GraphicEditor(),
  }};
  return s_cTable;
}

}  // namespace

// Derived classes call this before they refine "Node" and "Edge", so both must exist when it
// returns.
KR_DS_Graph* KR_DS_SimpleGraph::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_Netclass::CreateGraph(p_pcGraph)) return nullptr;
  KR_DS_BuildClasses(p_pcGraph, Table());
  return p_pcGraph;
}

bool KR_DS_SimpleGraph::CreateInitialElements(KR_DS_Graph* p_pcGraph) {
  KR_DS_Metadataclass* l_pcClass = p_pcGraph ? p_pcGraph->GetMetadataclass(wxT("General")) : nullptr;
  // A missing graph or a graph without the class is no failure: nothing is made and the result is
  // still true.
  if (!l_pcClass) return true;
  KR_DS_Metadata* l_pcGeneral = l_pcClass->NewElement(1);
  // Moved to 20, 20 with its labels, which keep their distance from it.
  if (l_pcGeneral && !l_pcGeneral->GetGraphics()->empty()) {
    KR_Graphic* l_pcGraphic = l_pcGeneral->GetGraphics()->front();
    // Translate takes a distance, not a position, hence the subtraction: a graphic at 35, 5 is
    // moved by -15, 15 and one already at 20, 20 stays there.
    l_pcGraphic->Translate(20 - l_pcGraphic->GetPosX(), 20 - l_pcGraphic->GetPosY());
  }
  return true;
}

bool KR_DS_SimpleGraph::MetadataRequirement(KR_DS_Metadata* p_pcMetadata) {
  if (!KR_DS_Netclass::MetadataRequirement(p_pcMetadata)) return false;
  // Counts before the new object joins its class: with none there the first "General" passes, the
  // next one is refused. Other classes skip the count, so a graph may hold many "Comment" and
  // "Image" objects.
  return p_pcMetadata->GetClassName() != wxT("General") || IsFirstOfItsClass(p_pcMetadata);
}

// The cast separates classes that know EdgeRequirementFor from those that have the plain rule
// alone, for which the edge itself is ignored. Both calls are virtual, so the default
// EdgeRequirementFor still reaches the EdgeRequirement of the derived class. Without a net class
// the edge is refused.
bool KR_DS_SimpleGraph::AllowsEdge(KR_DS_Netclass* p_pcNetclass, KR_DS_Edge* p_pcEdge,
                                   KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) {
  if (!p_pcNetclass) return false;
  if (auto* l_pcSimple = dynamic_cast<KR_DS_SimpleGraph*>(p_pcNetclass))
    return l_pcSimple->EdgeRequirementFor(p_pcEdge, p_pcClass, p_pcSrc, p_pcTrg);
  return p_pcNetclass->EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg);
}
