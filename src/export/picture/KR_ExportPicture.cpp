/*
 * Turns a diagram into a picture file by letting each shape draw itself into a device context that
 * writes the format. Write is the shared frame: it names the target in the print data, lets the
 * subclass add its settings and build the context, and brackets the drawing with StartDoc and
 * EndDoc. An error left in the context's implementation becomes the export's own, with the file
 * path in front. The EPS and LaTeX exports measure the diagram before anything is drawn.
 */
#include "export/picture/KR_ExportPicture.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

#include "export/picture/KR_EPSDC.h"
#include "export/picture/KR_EXP_MIFDC.h"
#include "export/picture/KR_LatexDC.h"
#include "export/picture/KR_XfigDC.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "ogl/ogl.h"

bool KR_ExportPicture::AcceptsDoc(const KR_ExportContext& p_rContext) {
  KR_CHECK_POINTER(p_rContext.m_pcDiagram, return false);
  return true;
}

wxSize KR_ExportPicture::PictureExtent(wxDiagram* p_pcDiagram) {
  wxSize l_cExtent(0, 0);
  wxDiagram* l_pcDiagram = p_pcDiagram;
  if (!l_pcDiagram) return l_cExtent;
  // Without a canvas, or with one of another class, the cast gives null and the extent comes from
  // the shapes alone.
  if (auto* l_pcCanvas = dynamic_cast<KR_GR_Canvas*>(l_pcDiagram->GetCanvas()))
    l_cExtent = wxSize(int(l_pcCanvas->GetVirtualWidth()), int(l_pcCanvas->GetVirtualHeight()));
  for (auto l_node = l_pcDiagram->GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext()) {
    wxShape* l_pcShape = l_node->GetData();
    double l_nW = 0, l_nH = 0;
    l_pcShape->GetBoundingBoxMax(&l_nW, &l_nH);
    // A shape's position is its centre, so half its size leads to the far edge, rounded up: a
    // shape at x 100 with width 41 ends at 120.5 and gives 121. Parts left of or above the origin
    // do not count.
    l_cExtent.x = std::max(l_cExtent.x, int(std::ceil(l_pcShape->GetX() + l_nW / 2)));
    l_cExtent.y = std::max(l_cExtent.y, int(std::ceil(l_pcShape->GetY() + l_nH / 2)));
  }
  return l_cExtent;
}

bool KR_ExportPicture::Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) {
  ResetError();
  KR_CHECK_POINTER(p_rContext.m_pcDiagram, return false);
  KR_CHECK_BOOL((!p_fileName.IsEmpty()), return false);
  wxPrintData l_cData;
  l_cData.SetFilename(p_fileName);
  SetUpPrintData(l_cData, p_rContext);
  std::unique_ptr<wxDC> l_pcDC = MakeDC(l_cData, p_rContext);
  KR_CHECK_POINTER(l_pcDC, return false);
  wxDCImpl* l_pcImpl = l_pcDC->GetImpl();
  if (!l_pcImpl->StartDoc(p_fileName)) {
    // Nothing can be drawn into a document that did not start.
    auto* l_pcState = dynamic_cast<KR_Error*>(l_pcImpl);
    SetLastError(wxT("Cannot write the picture file ") + p_fileName +
                 (l_pcState && l_pcState->IsError() ? wxT(": ") + l_pcState->GetLastError() : wxString()));
    return false;
  }
  wxShapeList* l_pcShapes = p_rContext.m_pcDiagram->GetShapeList();
  // The next shape is taken from the live list after the current one is done: deselecting a
  // shape removes its handles, which follow it in the list.
  for (auto l_node = l_pcShapes->GetFirst(); l_node; l_node = l_node->GetNext()) {
    wxShape* l_pcShape = l_node->GetData();
    if (DeselectsShapes()) l_pcShape->Select(false, nullptr);
    l_pcShape->Draw(*l_pcDC);
  }
  l_pcImpl->EndDoc();
  // Drawing goes on after an error, so one set on the way, such as a bitmap that could not be
  // saved, is looked for here, once EndDoc has run as well.
  auto* l_pcState = dynamic_cast<KR_Error*>(l_pcImpl);
  if (l_pcState && l_pcState->IsError()) {
    SetLastError(wxT("Cannot write the picture file ") + p_fileName + wxT(": ") + l_pcState->GetLastError());
    return false;
  }
  return !IsError();
}

void KR_ExportEPS::SetUpPrintData(wxPrintData& p_rData, const KR_ExportContext& p_rContext) {
  const wxSize l_cExtent = PictureExtent(p_rContext.m_pcDiagram);
  p_rData.SetPaperId(wxPAPER_NONE);
  // With no standard paper chosen the explicit size counts: an extent of 400 by 300 gives a paper
  // size of 500 by 400.
  p_rData.SetPaperSize(wxSize(l_cExtent.x + 100, l_cExtent.y + 100));
  p_rData.SetPrintMode(wxPRINT_MODE_FILE);
}

std::unique_ptr<wxDC> KR_ExportEPS::MakeDC(const wxPrintData& p_rData, const KR_ExportContext&) {
  return std::unique_ptr<wxDC>(new KR_EPSDC(p_rData));
}

void KR_ExportLatex::SetUpPrintData(wxPrintData& p_rData, const KR_ExportContext&) {
  p_rData.SetPaperId(wxPAPER_A2);
  p_rData.SetOrientation(wxPORTRAIT);
  p_rData.SetPrintMode(wxPRINT_MODE_FILE);
}

std::unique_ptr<wxDC> KR_ExportLatex::MakeDC(const wxPrintData& p_rData, const KR_ExportContext& p_rContext) {
  auto* l_pcDC = new KR_LatexDC(p_rData, true);
  const wxSize l_cExtent = PictureExtent(p_rContext.m_pcDiagram);
  // The scale has to stand before the first coordinate is written, so it is set before Write calls
  // StartDoc. The cast holds because both KR_LatexDC constructors create a KR_LatexDCImpl.
  static_cast<KR_LatexDCImpl*>(l_pcDC->GetImpl())->FitExtent(l_cExtent.x, l_cExtent.y);
  return std::unique_ptr<wxDC>(l_pcDC);
}

std::unique_ptr<wxDC> KR_ExportMIF::MakeDC(const wxPrintData& p_rData, const KR_ExportContext&) {
  return std::unique_ptr<wxDC>(new KR_EXP_MIFDC(p_rData));
}

void KR_ExportXfig::SetUpPrintData(wxPrintData& p_rData, const KR_ExportContext&) {
  p_rData.SetPaperId(wxPAPER_A4);
  p_rData.SetOrientation(wxLANDSCAPE);
  p_rData.SetPrintMode(wxPRINT_MODE_FILE);
}

std::unique_ptr<wxDC> KR_ExportXfig::MakeDC(const wxPrintData& p_rData, const KR_ExportContext&) {
  auto* l_pcDC = new KR_XfigDC(p_rData);
  // At FIG's usual resolution: its reader refuses ellipses of a radius below 5 units, which at
  // 72 units per inch would drop the tokens of a net.
  static_cast<KR_XfigDCImpl*>(l_pcDC->GetImpl())->SetResolution(kResolution);
  return std::unique_ptr<wxDC>(l_pcDC);
}
