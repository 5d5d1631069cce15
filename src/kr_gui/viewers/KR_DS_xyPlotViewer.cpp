/*
 * Draws the shown curves as an xy line chart and manages four settings: show lines, show symbols,
 * default width and default style. The members hold the values in force;
 * LoadCurrentAttributeValues copies them into the dialog attributes and UpdateAttributes copies
 * them back. Saving and loading views works on the members too, and CreateChart reads only them,
 * so edited attributes affect a chart only after UpdateAttributes. Most overrides run the base
 * class's version first and then add their own part.
 */
#include "kr_gui/viewers/KR_DS_xyPlotViewer.h"

#include <krsa/ds/modelviews/ModelView.h>

#include "chart/chart.h"
#include "kr_gui/viewers/KR_DS_ViewerAttribute.h"

namespace {

// The two arrays run in parallel: entry i here is the label of style i below, and i is also the
// list selection. A change to one needs the same change in the other and in the loops and checks
// that use 5.
const wxChar* const g_asStyleNames[5] = {wxT("Solid"), wxT("Dot"), wxT("Long Dash"),
                                         wxT("Short Dash"), wxT("Dot Dash")};
// CreateChart casts these numbers to wxPenStyle, so they have to agree with the toolkit's own
// values.
const int g_anStyles[5] = {100, 101, 102, 103, 104};

}  // namespace

KR_DS_xyPlotViewer::KR_DS_xyPlotViewer(wxWindow* p_pcParent, wxSizer* p_pcSizer)
    : KR_DS_PlotViewer(p_pcParent, p_pcSizer) {
  m_sViewerName = wxT("xy plot");
  AddViewerAttributeCategory(wxT("Curves"));
  // The members already hold their in-class defaults here, so the attributes start out matching
  // them.
  AppendAttribute(KR_DS_ViewerAttributeCheckBox::New(wxT("SHOW_LINES"), wxT("Curves"), wxT("Show lines"), m_bShowLines));
  AppendAttribute(KR_DS_ViewerAttributeCheckBox::New(wxT("SHOW_SYMBOLS"), wxT("Curves"), wxT("Show symbols"), m_bShowSymbols));
  std::vector<wxString> l_asWidths;
  // Item i stands for width i + 1, so the default width 2 is selection 1. Code that turns one into
  // the other has to keep this offset.
  for (int l_nWidth = 1; l_nWidth <= 20; ++l_nWidth) l_asWidths.push_back(wxString::Format(wxT("%d"), l_nWidth));
  AppendAttribute(KR_DS_ViewerAttributeList::New(wxT("LINE_WIDTH"), wxT("Curves"), wxT("Line width"), l_asWidths, m_nLineWidth - 1));
  AppendAttribute(KR_DS_ViewerAttributeList::New(wxT("LINE_STYLE"), wxT("Curves"), wxT("Line style"),
                                                 std::vector<wxString>(std::begin(g_asStyleNames), std::end(g_asStyleNames)),
                                                 SelectionOfStyle(m_nLineStyle)));
}

// A selection outside 0 to 4, including -1 for none, gives the first style, 100.
int KR_DS_xyPlotViewer::StyleOfSelection(int p_nSelection) {
  return p_nSelection >= 0 && p_nSelection < 5 ? g_anStyles[p_nSelection] : g_anStyles[0];
}

// Style 102 gives selection 2. A style that is not listed gives 0, so the result is always a valid
// list position.
int KR_DS_xyPlotViewer::SelectionOfStyle(int p_nStyle) {
  for (int l_nSelection = 0; l_nSelection < 5; ++l_nSelection)
    if (g_anStyles[l_nSelection] == p_nStyle) return l_nSelection;
  return 0;
}

void KR_DS_xyPlotViewer::UpdateAttributes() {
  KR_DS_PlotViewer::UpdateAttributes();
  // Attributes are looked up by name and cast to the expected kind; if the cast gives null, the
  // member keeps its value. The names must match those used in the constructor.
  if (auto* l_pcLines = dynamic_cast<KR_DS_ViewerAttributeCheckBox*>(GetAttributeByName(wxT("SHOW_LINES"))))
    m_bShowLines = l_pcLines->GetValue();
  if (auto* l_pcSymbols = dynamic_cast<KR_DS_ViewerAttributeCheckBox*>(GetAttributeByName(wxT("SHOW_SYMBOLS"))))
    m_bShowSymbols = l_pcSymbols->GetValue();
  if (auto* l_pcWidth = dynamic_cast<KR_DS_ViewerAttributeList*>(GetAttributeByName(wxT("LINE_WIDTH")))) {
    // A width outside the list (from a stored view) shows no selection; it is kept until the
    // user picks one.
    const int l_nSelection = l_pcWidth->GetSelection();
    if (l_nSelection >= 0 && l_nSelection < int(l_pcWidth->GetItems().size()))
      m_nLineWidth = l_nSelection + 1;
  }
  // Unlike the width, the style has no keep-as-is case: an unlisted style was shown as the first
  // entry and becomes 100 here.
  if (auto* l_pcStyle = dynamic_cast<KR_DS_ViewerAttributeList*>(GetAttributeByName(wxT("LINE_STYLE"))))
    m_nLineStyle = StyleOfSelection(l_pcStyle->GetSelection());
}

void KR_DS_xyPlotViewer::LoadCurrentAttributeValues() {
  KR_DS_PlotViewer::LoadCurrentAttributeValues();
  if (auto* l_pcLines = dynamic_cast<KR_DS_ViewerAttributeCheckBox*>(GetAttributeByName(wxT("SHOW_LINES"))))
    l_pcLines->SetValue(m_bShowLines);
  if (auto* l_pcSymbols = dynamic_cast<KR_DS_ViewerAttributeCheckBox*>(GetAttributeByName(wxT("SHOW_SYMBOLS"))))
    l_pcSymbols->SetValue(m_bShowSymbols);
  // A stored width of 25 becomes selection 24, past the 20 items, so the list shows none and
  // UpdateAttributes leaves the 25 alone.
  if (auto* l_pcWidth = dynamic_cast<KR_DS_ViewerAttributeList*>(GetAttributeByName(wxT("LINE_WIDTH"))))
    l_pcWidth->SetSelection(m_nLineWidth - 1);
  if (auto* l_pcStyle = dynamic_cast<KR_DS_ViewerAttributeList*>(GetAttributeByName(wxT("LINE_STYLE"))))
    l_pcStyle->SetSelection(SelectionOfStyle(m_nLineStyle));
}

// One list serves both saving and loading, which keeps field names and types the same in both
// directions. The entries point at this viewer's members, so loading can write through them, and
// each type tag has to fit its member.
std::vector<KR_DS_ViewField> KR_DS_xyPlotViewer::CurveFields() {
  using F = KR_DS_ViewField;
  return {{wxT("ShowLines"), F::BOOL, &m_bShowLines},
          {wxT("ShowSymbols"), F::BOOL, &m_bShowSymbols},
          {wxT("DefaultLineWidth"), F::INT, &m_nLineWidth},
          {wxT("DefaultLineStyle"), F::INT, &m_nLineStyle}};
}

void KR_DS_xyPlotViewer::SaveViewToKorvelFormat(KR_DS_Metadata* p_pcView) {
  KR_DS_PlotViewer::SaveViewToKorvelFormat(p_pcView);
  SaveViewFields(p_pcView, CurveFields());
}

void KR_DS_xyPlotViewer::LoadViewFromKorvelFormat(KR_DS_Metadata* p_pcView) {
  KR_DS_PlotViewer::LoadViewFromKorvelFormat(p_pcView);
  LoadViewFields(p_pcView, CurveFields());
}

void KR_DS_xyPlotViewer::SaveViewToServerFormat(krsa::ModelView* p_pcView) {
  KR_DS_PlotViewer::SaveViewToServerFormat(p_pcView);
  // The base class is called even with a null view; only this class's part is skipped.
  if (!p_pcView) return;
  krsa::Attribute* l_pcAttribute = p_pcView->GetAttribute(wxT("DEFAULT_LINE_WIDTH"));
  // Each attribute has to exist before it is written. Without the width attribute the style is not
  // written either.
  KR_CHECK_POINTER(l_pcAttribute, return);
  p_pcView->SetAttributeValue(wxT("DEFAULT_LINE_WIDTH"), m_nLineWidth);
  l_pcAttribute = p_pcView->GetAttribute(wxT("DEFAULT_LINE_STYLE"));
  KR_CHECK_POINTER(l_pcAttribute, return);
  p_pcView->SetAttributeValue(wxT("DEFAULT_LINE_STYLE"), m_nLineStyle);
}

void KR_DS_xyPlotViewer::LoadViewFromServerFormat(krsa::ModelView* p_pcView) {
  KR_DS_PlotViewer::LoadViewFromServerFormat(p_pcView);
  if (!p_pcView) return;
  krsa::Attribute* l_pcAttribute = p_pcView->GetAttribute(wxT("DEFAULT_LINE_WIDTH"));
  KR_CHECK_POINTER(l_pcAttribute, return);
  // The number is taken without a range check. The width list can show no selection for it, and
  // CreateChart replaces a style outside 100 to 104 when drawing.
  m_nLineWidth = p_pcView->GetAttributeValueInt(wxT("DEFAULT_LINE_WIDTH"));
  l_pcAttribute = p_pcView->GetAttribute(wxT("DEFAULT_LINE_STYLE"));
  KR_CHECK_POINTER(l_pcAttribute, return);
  m_nLineStyle = p_pcView->GetAttributeValueInt(wxT("DEFAULT_LINE_STYLE"));
}

Chart* KR_DS_xyPlotViewer::CreateChart() {
  KR_CHECK_POINTER(m_pcXAxisValues, return nullptr);
  auto* l_pcDataset = new XYDynamicDataset();
  const std::vector<double>& l_anX = *m_pcXAxisValues;
  for (unsigned int l_nCurve : m_lnShownCurves) {
    const KR_DS_ViewerCurve* l_pcCurve = m_apcCurves[l_nCurve];
    auto* l_pcSerie = new XYDynamicSerie();
    // The x values set the number of points, and each curve is read at the same row index.
    for (size_t l_nRow = 0; l_nRow < l_anX.size(); ++l_nRow)
      l_pcSerie->AddXY(l_anX[l_nRow], l_pcCurve->GetValue(l_nRow));
    l_pcSerie->SetName(l_pcCurve->GetName());
    l_pcDataset->AddSerie(l_pcSerie);
  }
  auto* l_pcRenderer = new XYLineRenderer(m_bShowSymbols, m_bShowLines, m_nLineWidth, m_nLineStyle);
  // This second pass walks the same list in the same order as the first, so the counter matches
  // the order in which the series were added.
  size_t l_nSerie = 0;
  for (unsigned int l_nCurve : m_lnShownCurves) {
    const KR_DS_ViewerCurve* l_pcCurve = m_apcCurves[l_nCurve];
    // Width 0 counts as the curve's own; only a negative width takes the default. A curve with
    // width -1 and style 0, under defaults 2 and 102, gets a pen of width 2 and style 102.
    const int l_nWidth = l_pcCurve->GetLineWidth() >= 0 ? l_pcCurve->GetLineWidth() : m_nLineWidth;
    // A style taken from the curve is at least 100 here, so a value below 100 can only come from
    // the viewer's default.
    int l_nStyle = l_pcCurve->GetLineStyle() > 99 ? l_pcCurve->GetLineStyle() : m_nLineStyle;
    // Pen styles past the five dash kinds need data a curve cannot give (user dashes,
    // stipples); such a stored style draws solid.
    if (l_nStyle > 104 || l_nStyle < 100) l_nStyle = 100;
    const wxPen l_cPen(wxColour(l_pcCurve->GetColour()), l_nWidth, wxPenStyle(l_nStyle));
    l_pcRenderer->SetSeriePen(l_nSerie++, &l_cPen);
  }
  l_pcDataset->SetRenderer(l_pcRenderer);
  return FinishChart(l_pcDataset);
}
