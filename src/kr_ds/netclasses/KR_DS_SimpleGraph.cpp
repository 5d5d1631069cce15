#include "kr_ds/netclasses/KR_DS_SimpleGraph.h"

#include <wx/brush.h>
#include <wx/datetime.h>
#include <wx/pen.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/kr_netclass_build.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/attributes/KR_GR_CommentAttribute.h"
#include "kr_gr/attributes/KR_GR_ImageAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/edges/KR_GR_ArrowEdge.h"
#include "kr_gr/metadata/KR_GR_MetaRectangle.h"
#include "kr_gr/shapes/KR_GR_Ellipse.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogFilename.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogMultiline.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogShowOnly.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogText.h"

KR_DS_SimpleGraph::KR_DS_SimpleGraph() : KR_DS_SimpleGraph(KR_DS_SIMPLEGRAPH_CLASS) {}

KR_DS_SimpleGraph::KR_DS_SimpleGraph(const wxString& p_sName) : KR_DS_Netclass(p_sName) {
  m_sExtension = wxT("krgraph");
  m_sFilter = wxT("*.") + m_sExtension;
}

namespace {

// A 2 by 2 box with a white outline of width 1 in the given style; with p_bClearBrush a white
// transparent brush, so that only the element's labels show.
void SetMetaShape(KR_DS_Metadataclass* p_pcClass, bool p_bFixed, wxPenStyle p_eStyle,
                  bool p_bClearBrush) {
  auto* l_pcShape = new KR_GR_MetaRectangle(p_pcClass->GetPrototype(), 2, 2, 0);
  l_pcShape->SetFixedSize(p_bFixed);
  l_pcShape->SetPen(wxThePenList->FindOrCreatePen(wxColour(255, 255, 255, 255), 1, p_eStyle));
  if (p_bClearBrush)
    l_pcShape->SetBrush(wxTheBrushList->FindOrCreateBrush(wxColour(255, 255, 255, 255),
                                                          wxBRUSHSTYLE_TRANSPARENT));
  p_pcClass->SetGraphic(l_pcShape);
}

}  // namespace

KR_DS_Graph* KR_DS_SimpleGraph::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_Netclass::CreateGraph(p_pcGraph)) return nullptr;

  if (auto* l_pcNode = p_pcGraph->AddNodeclass(new KR_DS_Nodeclass(p_pcGraph, wxT("Node"))))
    l_pcNode->SetGraphic(new KR_GR_Ellipse(l_pcNode->GetPrototype(), 20, 20));
  // OGL's arrow kind 3 (arrow) at the target end (1), size 10.
  if (auto* l_pcEdge = p_pcGraph->AddEdgeclass(new KR_DS_Edgeclass(p_pcGraph, wxT("Edge"))))
    l_pcEdge->SetGraphic(new KR_GR_ArrowEdge(l_pcEdge->GetPrototype(), 3, 1, 10));

  // The net's descriptive data; invisible itself, only its labels show.
  auto* l_pcGeneral = p_pcGraph->AddMetadataclass(new KR_DS_Metadataclass(p_pcGraph, wxT("General")));
  l_pcGeneral->SetShowInElementTree(false);
  wxDateTime l_cNow = wxDateTime::Now();
  wxString l_sCreated = l_cNow.Format(wxT("%Y-%m-%d")) + wxT(" ") + l_cNow.Format(wxT("%H:%M:%S"));
  KR_AddAttributeGraphic<KR_GR_CommentAttribute>(
      KR_AddClassAttribute(l_pcGeneral, new KR_DS_TextAttribute(wxT("Name"), wxEmptyString),
                           new KR_WDG_DialogText(wxT("General"), 1), true),
      0, 0, true);
  KR_AddAttributeGraphic<KR_GR_TextAttribute>(
      KR_AddClassAttribute(l_pcGeneral, new KR_DS_TextAttribute(wxT("Created"), l_sCreated),
                           new KR_WDG_DialogShowOnly(wxT("General")), true),
      25, 20, false, wxString(wxT("Created: %")), 0.0, 0.0);
  KR_AddAttributeGraphic<KR_GR_TextAttribute>(
      KR_AddClassAttribute(l_pcGeneral, new KR_DS_TextAttribute(wxT("Authors"), wxEmptyString),
                           new KR_WDG_DialogMultiline(wxT("General")), true),
      25, 40, true, wxString(wxT("Author(s): %")), 0.0, 0.0);
  KR_AddAttributeGraphic<KR_GR_TextAttribute>(
      KR_AddClassAttribute(l_pcGeneral, new KR_DS_TextAttribute(wxT("Keywords"), wxEmptyString),
                           new KR_WDG_DialogMultiline(wxT("Description")), true),
      40, 25, true, wxString(wxT("Tags: %")), 0.0, 0.0);
  KR_AddAttributeGraphic<KR_GR_TextAttribute>(
      KR_AddClassAttribute(l_pcGeneral, new KR_DS_TextAttribute(wxT("Description"), wxEmptyString),
                           new KR_WDG_DialogMultiline(wxT("Description")), true),
      25, 40, true, wxString(wxT("Description: %")), 0.0, 0.0);
  KR_AddAttributeGraphic<KR_GR_TextAttribute>(
      KR_AddClassAttribute(l_pcGeneral, new KR_DS_TextAttribute(wxT("References"), wxEmptyString),
                           new KR_WDG_DialogMultiline(wxT("Description")), true),
      25, 40, true, wxString(wxT("References: %")), 0.0, 0.0);
  SetMetaShape(l_pcGeneral, false, wxPENSTYLE_TRANSPARENT, true);
  KR_AddGraphicWidget(l_pcGeneral);

  auto* l_pcComment = p_pcGraph->AddMetadataclass(new KR_DS_Metadataclass(p_pcGraph, wxT("Comment")));
  l_pcComment->SetShortcut(wxT("C"));
  KR_AddAttributeGraphic<KR_GR_CommentAttribute>(
      KR_AddClassAttribute(l_pcComment, new KR_DS_TextAttribute(wxT("Comment"), wxT("Comment")),
                           new KR_WDG_DialogMultiline(wxT("General")), true),
      0, 0, true);
  SetMetaShape(l_pcComment, false, wxPENSTYLE_SOLID, false);
  KR_AddGraphicWidget(l_pcComment);

  auto* l_pcImage = p_pcGraph->AddMetadataclass(new KR_DS_Metadataclass(p_pcGraph, wxT("Image")));
  KR_AddAttributeGraphic<KR_GR_ImageAttribute>(
      KR_AddClassAttribute(l_pcImage, new KR_DS_TextAttribute(wxT("Filename"), wxEmptyString),
                           new KR_WDG_DialogFilename(wxT("General")), true),
      0, 0, true);
  KR_AddAttributeGraphic<KR_GR_TextAttribute>(
      KR_AddClassAttribute(l_pcImage, new KR_DS_TextAttribute(wxT("Comment"), wxEmptyString),
                           new KR_WDG_DialogMultiline(wxT("General")), true),
      20, 20, true, wxString(wxT("%")), 0.0, 0.0);
  SetMetaShape(l_pcImage, true, wxPENSTYLE_TRANSPARENT, true);
  KR_AddGraphicWidget(l_pcImage);
  return p_pcGraph;
}

bool KR_DS_SimpleGraph::CreateInitialElements(KR_DS_Graph* p_pcGraph) {
  KR_DS_Metadataclass* l_pcClass = p_pcGraph ? p_pcGraph->GetMetadataclass(wxT("General")) : nullptr;
  if (!l_pcClass) return true;
  KR_DS_Metadata* l_pcGeneral = l_pcClass->NewElement(1);
  // Moved to 20, 20 with its labels, which keep their distance from it.
  if (l_pcGeneral && !l_pcGeneral->GetGraphics()->empty()) {
    KR_Graphic* l_pcGraphic = l_pcGeneral->GetGraphics()->front();
    l_pcGraphic->Translate(20 - l_pcGraphic->GetPosX(), 20 - l_pcGraphic->GetPosY());
  }
  return true;
}

bool KR_DS_SimpleGraph::MetadataRequirement(KR_DS_Metadata* p_pcMetadata) {
  if (!KR_DS_Netclass::MetadataRequirement(p_pcMetadata)) return false;
  if (p_pcMetadata->GetClassName() != wxT("General")) return true;
  KR_DS_Metadataclass* l_pcClass = p_pcMetadata->GetMetadataclass();
  return !(l_pcClass && !l_pcClass->GetElements()->empty());
}
