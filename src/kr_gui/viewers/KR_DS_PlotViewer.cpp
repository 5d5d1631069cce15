/*
 * Gives the chart-drawing result viewers their common parts: the chart panel, the settings for
 * legend, axes and fixed bounds, image export and storage of the view. Update sorts the shown
 * curves, asks CreateChart for a chart and hands it to the panel; a derived viewer fills a dataset
 * and has FinishChart put axes and legend around it. The settings live in member fields, which
 * VisitBindings exchanges with the dialog attributes, PlotFields with the net's metadata, and the
 * server methods with a ModelView. Create has to run before a chart can be shown or exported.
 */
#include "kr_gui/viewers/KR_DS_PlotViewer.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/quantize.h>
#include <wx/sizer.h>

#include <krsa/ds/modelviews/ModelView.h>

#include <cstdlib>

#include "chart/chart.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_utilities.h"
#include "kr_gui/viewers/KR_DS_ViewerAttribute.h"

namespace {

// Entries 0 to 2 are the horizontal choices and 3 to 5 the vertical ones, each in the order of its
// list in the dialog. A vertical selection is therefore looked up with 3 added.
const int g_anPositions[6] = {wxLEFT, wxCENTER, wxRIGHT, wxTOP, wxCENTER, wxBOTTOM};

// A decimal integer at the start of the text; 0 when there is none.
long long LeadingInteger(const wxString& p_sText) {
  long long l_nValue = 0;
  return KR_LeadingInteger(p_sText, &l_nValue) ? l_nValue : 0;
}

}  // namespace

KR_DS_PlotViewer::KR_DS_PlotViewer(wxWindow* p_pcParent, wxSizer* p_pcSizer)
    : KR_DS_ResultViewer(p_pcParent, p_pcSizer) {
  AddViewerAttributeCategory(wxT("Legend"));
  AddViewerAttributeCategory(wxT("Axes"));
  AddViewerAttributeCategory(wxT("Fixed"));
  AppendAttribute(KR_DS_ViewerAttributeText::New(wxT("WINDOW_WIDTH"), wxT("General"), wxT("Window Width"), m_sWindowWidth));
  AppendAttribute(KR_DS_ViewerAttributeText::New(wxT("WINDOW_HEIGHT"), wxT("General"), wxT("Window Height"), m_sWindowHeight));
  AppendAttribute(KR_DS_ViewerAttributeText::New(wxT("CHART_WIDTH"), wxT("General"), wxT("Export image Width"), m_sChartWidth));
  AppendAttribute(KR_DS_ViewerAttributeText::New(wxT("CHART_HEIGHT"), wxT("General"), wxT("Export image Height"), m_sChartHeight));
  AppendAttribute(KR_DS_ViewerAttributeCheckBox::New(wxT("SHOW_LEGEND"), wxT("Legend"), wxT("Show Legend"), m_bShowLegend));
  // The entry order of the two position lists has to match g_anPositions, because only the index
  // is read back.
  AppendAttribute(KR_DS_ViewerAttributeList::New(wxT("LEGEND_HORIZONTAL_POS"), wxT("Legend"), wxT("Horizontal position"),
                          {wxT("Left"), wxT("Center"), wxT("Right")}, 2));
  AppendAttribute(KR_DS_ViewerAttributeList::New(wxT("LEGEND_VERTICAL_POS"), wxT("Legend"), wxT("Vertical position"),
                          {wxT("Top"), wxT("Center"), wxT("Bottom")}, 1));
  // Update tests these indices: 0 sorts ascending, 1 descending, and 2 leaves the curves in the
  // order they have.
  AppendAttribute(KR_DS_ViewerAttributeList::New(wxT("CURVE_SORT"), wxT("Legend"), wxT("Sort curves  "),
                          {wxT("ascending"), wxT("descending"), wxT("not sorted")}, 0));
  AppendAttribute(KR_DS_ViewerAttributeCheckBox::New(wxT("SHOW_X_AXIS"), wxT("Axes"), wxT("Show X Axis"), m_bShowXAxis));
  AppendAttribute(KR_DS_ViewerAttributeText::New(wxT("X_AXIS_LABEL"), wxT("Axes"), wxT("X Axis Title"), m_sXAxisLabel));
  AppendAttribute(KR_DS_ViewerAttributeCheckBox::New(wxT("SHOW_Y_AXIS"), wxT("Axes"), wxT("Show Y Axis"), m_bShowYAxis));
  AppendAttribute(KR_DS_ViewerAttributeText::New(wxT("Y_AXIS_LABEL"), wxT("Axes"), wxT("Y Axis Title"), m_sYAxisLabel));
  AppendAttribute(KR_DS_ViewerAttributeCheckBox::New(wxT("USE_FIXED_X_ADJUSTMENT"), wxT("Fixed"), wxT("Fixed X axis adjustment"), m_bFixedX));
  AppendAttribute(KR_DS_ViewerAttributeText::New(wxT("MIN_X_VALUE"), wxT("Fixed"), wxT("Min. X value"), KR_RoundTripText(m_nMinX)));
  AppendAttribute(KR_DS_ViewerAttributeText::New(wxT("MAX_X_VALUE"), wxT("Fixed"), wxT("Max. X value"), KR_RoundTripText(m_nMaxX)));
  AppendAttribute(KR_DS_ViewerAttributeCheckBox::New(wxT("USE_FIXED_Y_ADJUSTMENT"), wxT("Fixed"), wxT("Fixed Y axis adjustment"), m_bFixedY));
  AppendAttribute(KR_DS_ViewerAttributeText::New(wxT("MIN_Y_VALUE"), wxT("Fixed"), wxT("Min. Y value"), KR_RoundTripText(m_nMinY)));
  AppendAttribute(KR_DS_ViewerAttributeText::New(wxT("MAX_Y_VALUE"), wxT("Fixed"), wxT("Max. Y value"), KR_RoundTripText(m_nMaxY)));
  // PostScript is not offered: nothing here writes it. The entries are indexed as the image
  // types of ExportToImageFile.
  m_sExportFileFilter =
      wxT("Bitmap(*.bmp)|*.bmp|GIF (*.gif)|*.gif|PNG files (*.png)|*.png|jpg(*.jpg)|*.jpg;*.jpeg");
}

// Virtual calls in a destructor do not reach derived classes; the qualified name makes plain that
// this class's Destroy runs.
KR_DS_PlotViewer::~KR_DS_PlotViewer() { KR_DS_PlotViewer::Destroy(); }

// A second call does nothing while a panel exists, so the sizer never gets two.
void KR_DS_PlotViewer::Create() {
  if (m_pcChartPanel) return;
  m_pcChartPanel = new wxChartPanel(m_pcParent, 14260, nullptr, wxDefaultPosition, wxSize(600, 600));
  m_pcSizer->Add(m_pcChartPanel, 1, wxEXPAND | wxALL, 5);
  m_pcSizer->Layout();
}

// Clearing the pointer lets Create build a panel again, and makes Update and ExportToImageFile see
// that there is none.
void KR_DS_PlotViewer::Destroy() {
  KR_DS_ResultViewer::Destroy();
  m_pcChartPanel = nullptr;
}

// Sorts the member list itself, so CreateChart meets the curves in this order and an earlier order
// is not kept. A sort value other than 0 or 1 leaves the list alone.
void KR_DS_PlotViewer::Update() {
  if (m_nCurveSort == 0)
    m_lnShownCurves.sort();
  else if (m_nCurveSort == 1)
    m_lnShownCurves.sort(&KR_DS_PlotViewer::SortDescendingByPosition);
  Chart* l_pcChart = CreateChart();
  // Without a chart the method ends here, and the panel is not given a new one.
  KR_CHECK_POINTER(l_pcChart, return);
  l_pcChart->SetBackground(new FillAreaDraw(*wxWHITE_PEN, *wxWHITE_BRUSH));
  if (m_pcChartPanel)
    m_pcChartPanel->SetChart(l_pcChart);
  else
    delete l_pcChart;  // no panel to take it over before Create
}

// Wraps a filled dataset into a complete chart. The caller owns the result; Update passes it to
// the panel or deletes it.
Chart* KR_DS_PlotViewer::FinishChart(Dataset* p_pcDataset) {
  auto* l_pcPlot = new XYPlot();
  auto* l_pcBottom = new NumberAxis(AXIS_BOTTOM);
  l_pcBottom->SetTitle(m_sXAxisLabel);
  l_pcBottom->SetLabelCount(11);
  auto* l_pcLeft = new NumberAxis(AXIS_LEFT);
  l_pcLeft->SetTitle(m_sYAxisLabel);
  l_pcLeft->SetLabelCount(11);
  // Bounds are set only for an axis whose fixed flag is on; the minimum and maximum fields keep
  // their values while it is off.
  if (m_bFixedX) l_pcBottom->SetFixedBounds(m_nMinX, m_nMaxX);
  if (m_bFixedY) l_pcLeft->SetFixedBounds(m_nMinY, m_nMaxY);
  // The left axis goes before the bottom one. Both have the same type, so the compiler would not
  // notice a swap.
  l_pcPlot->AddObjects(p_pcDataset, l_pcLeft, l_pcBottom);
  // The vertical position comes first here. Both positions are ints, so a swap would compile as
  // well.
  if (m_bShowLegend)
    l_pcPlot->SetLegend(new Legend(m_nLegendVerticalPosition, m_nLegendHorizontalPosition,
                                   new FillAreaDraw(*wxBLACK_PEN, *wxWHITE_BRUSH), 2, 2));
  return new Chart(l_pcPlot, m_sTitle);
}

// Turns an index into g_anPositions into a wx direction or alignment value. An index outside 0 to
// 5 gives the centre instead of reading past the table.
int KR_DS_PlotViewer::GetPosition(const int& p_nSelection) {
  return p_nSelection >= 0 && p_nSelection < 6 ? g_anPositions[p_nSelection] : wxCENTER;
}

// The way back from GetPosition, folded to the 0 to 2 of either list: Bottom is stored as wxBOTTOM
// through index 2 + 3 = 5 and comes back as 2. An unknown value selects the first entry.
int KR_DS_PlotViewer::GetSelection(const int& p_nPosition) {
  switch (p_nPosition) {
    case wxLEFT:
    case wxTOP:
      return 0;
    case wxCENTER:
      return 1;
    case wxRIGHT:
    case wxBOTTOM:
      return 2;
    default:
      return 0;
  }
}

namespace {

// How one attribute of the chart base stands for its field.
struct Binding {
  // The kind fixes the type behind the field pointer: TEXT is a wxString, CHECK a bool, NUMBER a
  // double, the rest an int. SELECTION stores the list index itself, HORIZONTAL and VERTICAL a wx
  // position.
  enum Kind { TEXT, CHECK, SELECTION, HORIZONTAL, VERTICAL, NUMBER };
  const wxChar* key;
  Kind kind;
  // Untyped, so the compiler cannot check it against the kind; a wrong pairing in the table would
  // read and write memory as the wrong type.
  void* field;
};

}  // namespace

// One table for both directions, so the dialog and the fields cannot drift apart.
template <class VISIT>
void KR_DS_PlotViewer::VisitBindings(VISIT p_fnVisit) {
  using B = Binding;
  // Built anew on each call, because it holds addresses of this object's members. A new setting
  // needs a row here and an attribute of the same name in the constructor; a row whose attribute
  // is not found is passed over silently.
  const Binding l_aBindings[] = {
      {wxT("WINDOW_WIDTH"), B::TEXT, &m_sWindowWidth},
      {wxT("WINDOW_HEIGHT"), B::TEXT, &m_sWindowHeight},
      {wxT("CHART_WIDTH"), B::TEXT, &m_sChartWidth},
      {wxT("CHART_HEIGHT"), B::TEXT, &m_sChartHeight},
      {wxT("SHOW_LEGEND"), B::CHECK, &m_bShowLegend},
      {wxT("LEGEND_HORIZONTAL_POS"), B::HORIZONTAL, &m_nLegendHorizontalPosition},
      {wxT("LEGEND_VERTICAL_POS"), B::VERTICAL, &m_nLegendVerticalPosition},
      {wxT("CURVE_SORT"), B::SELECTION, &m_nCurveSort},
      {wxT("SHOW_X_AXIS"), B::CHECK, &m_bShowXAxis},
      {wxT("X_AXIS_LABEL"), B::TEXT, &m_sXAxisLabel},
      {wxT("SHOW_Y_AXIS"), B::CHECK, &m_bShowYAxis},
      {wxT("Y_AXIS_LABEL"), B::TEXT, &m_sYAxisLabel},
      {wxT("USE_FIXED_X_ADJUSTMENT"), B::CHECK, &m_bFixedX},
      {wxT("MIN_X_VALUE"), B::NUMBER, &m_nMinX},
      {wxT("MAX_X_VALUE"), B::NUMBER, &m_nMaxX},
      {wxT("USE_FIXED_Y_ADJUSTMENT"), B::CHECK, &m_bFixedY},
      {wxT("MIN_Y_VALUE"), B::NUMBER, &m_nMinY},
      {wxT("MAX_Y_VALUE"), B::NUMBER, &m_nMaxY},
  };
  for (const Binding& l_binding : l_aBindings)
    if (KR_DS_ViewerAttribute* l_pcAttribute = GetAttributeByName(l_binding.key))
      p_fnVisit(l_binding, l_pcAttribute);
}

// Carries the dialog's values into the fields, base class first. Nothing is redrawn here; the
// fields take effect when a chart or an export next reads them.
void KR_DS_PlotViewer::UpdateAttributes() {
  KR_DS_ResultViewer::UpdateAttributes();
  VisitBindings([this](const Binding& p_binding, KR_DS_ViewerAttribute* p_pcAttribute) {
    // A cast gives null when the attribute is of another class; the cases below then leave the
    // field as it is.
    auto* l_pcCheck = dynamic_cast<KR_DS_ViewerAttributeCheckBox*>(p_pcAttribute);
    auto* l_pcList = dynamic_cast<KR_DS_ViewerAttributeList*>(p_pcAttribute);
    // Declared ahead of the switch, since C++ does not allow a jump to a later case label past an
    // initialised variable. The conversion writes here first, so the bound changes only when the
    // whole text is a number: "1.5" is taken, "1.5 cm" is not. The decimal sign is a point in
    // every locale.
    double l_nValue = 0;
    switch (p_binding.kind) {
      case Binding::TEXT:
        *static_cast<wxString*>(p_binding.field) = p_pcAttribute->GetValueString();
        break;
      case Binding::CHECK:
        if (l_pcCheck) *static_cast<bool*>(p_binding.field) = l_pcCheck->GetValue();
        break;
      case Binding::SELECTION:
        if (l_pcList) *static_cast<int*>(p_binding.field) = l_pcList->GetSelection();
        break;
      case Binding::HORIZONTAL:
        if (l_pcList) *static_cast<int*>(p_binding.field) = GetPosition(l_pcList->GetSelection());
        break;
      case Binding::VERTICAL:
        // Top, Center and Bottom are 0 to 2 in the list but 3 to 5 in g_anPositions.
        if (l_pcList) *static_cast<int*>(p_binding.field) = GetPosition(l_pcList->GetSelection() + 3);
        break;
      case Binding::NUMBER:
        // A text that holds no number leaves the bound as it was.
        if (p_pcAttribute->GetValueString().Strip(wxString::both).ToCDouble(&l_nValue))
          *static_cast<double*>(p_binding.field) = l_nValue;
        break;
    }
  });
}

// The opposite direction: fills the dialog from the fields. It has to run after fields were loaded
// or set, or the attributes still hold older values, which UpdateAttributes would then write back.
void KR_DS_PlotViewer::LoadCurrentAttributeValues() {
  KR_DS_ResultViewer::LoadCurrentAttributeValues();
  VisitBindings([this](const Binding& p_binding, KR_DS_ViewerAttribute* p_pcAttribute) {
    auto* l_pcCheck = dynamic_cast<KR_DS_ViewerAttributeCheckBox*>(p_pcAttribute);
    auto* l_pcList = dynamic_cast<KR_DS_ViewerAttributeList*>(p_pcAttribute);
    switch (p_binding.kind) {
      case Binding::TEXT:
        p_pcAttribute->SetValueString(*static_cast<wxString*>(p_binding.field));
        break;
      case Binding::CHECK:
        if (l_pcCheck) l_pcCheck->SetValue(*static_cast<bool*>(p_binding.field));
        break;
      case Binding::SELECTION:
        if (l_pcList) l_pcList->SetSelection(*static_cast<int*>(p_binding.field));
        break;
      // One case serves both, since GetSelection maps horizontal and vertical positions to the
      // same 0 to 2.
      case Binding::HORIZONTAL:
      case Binding::VERTICAL:
        if (l_pcList) l_pcList->SetSelection(GetSelection(*static_cast<int*>(p_binding.field)));
        break;
      case Binding::NUMBER:
        // At round-trip precision, so confirming the dialog untouched keeps every bound.
        p_pcAttribute->SetValueString(KR_RoundTripText(*static_cast<double*>(p_binding.field)));
        break;
    }
  });
}

// Writes the chart as the panel draws it. The type is an index into m_sExportFileFilter: 0 BMP, 1
// GIF, 2 PNG, 3 JPEG. The file name is changed in place, so the caller sees the name that was
// really used. Each failure is stored with SetLastError, apart from a missing panel, which
// KR_CHECK_POINTER deals with.
bool KR_DS_PlotViewer::ExportToImageFile(wxString& p_sFile, int p_nType) {
  KR_CHECK_POINTER(m_pcChartPanel, return false);
  if (p_nType == 4) {
    const wxString l_sText = wxT("This function has not been implemented");
    wxLogError(wxT("%s"), KR_AT(l_sText));
    SetLastError(l_sText);
    return false;
  }
  // Only the file name's extension goes; a "." in a folder name stays.
  wxFileName l_cName(p_sFile);
  // The type decides the extension, not the name that was typed: "run.1/plot.bmp" with type 2
  // becomes "run.1/plot.png", and "plot" becomes "plot.png".
  if (l_cName.HasExt() && !l_cName.GetName().IsEmpty()) l_cName.ClearExt();
  wxString l_sExtension = wxT("bmp");
  wxBitmapType l_eType = wxBITMAP_TYPE_BMP;
  switch (p_nType) {
    case 1:
      l_sExtension = wxT("gif");
      l_eType = wxBITMAP_TYPE_GIF;
      break;
    case 2:
      l_sExtension = wxT("png");
      l_eType = wxBITMAP_TYPE_PNG;
      break;
    case 3:
      l_sExtension = wxT("jpg");
      l_eType = wxBITMAP_TYPE_JPEG;
      break;
    // Type 0 and any number without a case keep the BMP settings from above.
    default:
      break;
  }
  p_sFile = l_cName.GetFullPath() + wxT(".") + l_sExtension;

  // The sizes come from the net file: a bitmap is made only for a size within bounds.
  const long long l_nWidth = LeadingInteger(m_sChartWidth);
  const long long l_nHeight = LeadingInteger(m_sChartHeight);
  // Tested before the panel is touched, so a refusal leaves its size alone. Text without a leading
  // integer counts as 0 and is refused too. The file name has already been given its new extension
  // by now.
  if (l_nWidth < 1 || l_nHeight < 1 || l_nWidth > kMaxExportSide || l_nHeight > kMaxExportSide) {
    const wxString l_sText = wxString::Format(
        wxT("The export image size %s x %s is outside 1 to %ld pixels; nothing was written."),
        m_sChartWidth, m_sChartHeight, kMaxExportSide);
    wxLogError(wxT("%s"), l_sText);
    SetLastError(l_sText);
    return false;
  }
  // Without a registered handler wxImage cannot encode the format. The handlers are added only
  // when the one needed is not there yet.
  if (!wxImage::FindHandler(l_eType)) wxInitAllImageHandlers();

  // The picture is taken from the panel's own back buffer, so the panel gets the export size for
  // the copy and its old size back right after it. The copy has to stay between the two size
  // changes.
  const wxSize l_cOldSize = m_pcChartPanel->GetSize();
  m_pcChartPanel->SetSize(int(l_nWidth), int(l_nHeight));
  wxImage l_cImage = m_pcChartPanel->CopyBackbuffer().ConvertToImage();
  m_pcChartPanel->SetSize(l_cOldSize);
  if (l_eType == wxBITMAP_TYPE_GIF) {
    // The toolkit's GIF writer takes only pictures of at most 256 colours with a palette;
    // anti-aliased lines give more.
    wxImage l_cReduced;
    // If the reduction fails, the full-colour image is kept, and the write below decides whether
    // the export succeeds.
    if (wxQuantize::Quantize(l_cImage, l_cReduced, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE))
      l_cImage = l_cReduced;
  }

  // Written like a net: through an exclusive temporary file renamed into place, so a failed
  // write leaves no half file and an older picture of that name intact, and no link planted
  // beside the target redirects it.
  wxString l_sReason;
  // Declared outside the braces because the result is needed after them. The braces end the life
  // of wxLogNull; without them the wxLogError below would be silenced as well.
  bool l_bWritten;
  {
    wxLogNull l_cQuiet;  // the failure is reported below, once and with the file's name
    l_bWritten = KR_AtomicFile::Write(
        p_sFile,
        [&](wxOutputStream& p_cOut, wxString* p_psReason) {
          if (l_cImage.SaveFile(p_cOut, l_eType)) return true;
          *p_psReason = wxT("The picture could not be encoded.");
          // The reason set here is meant for the message below, which joins it to the file name.
          return false;
        },
        &l_sReason);
  }
  if (!l_bWritten) {
    const wxString l_sText =
        wxString::Format(wxT("The picture could not be written to \"%s\". %s"), p_sFile, l_sReason);
    wxLogError(wxT("%s"), l_sText);
    SetLastError(l_sText);
    return false;
  }
  return true;
}

// Stores only part of the settings: curve order, axis visibility, and window and export sizes are
// not put into the server view here. The base class is called before the null test, so it gets a
// null view as well.
void KR_DS_PlotViewer::SaveViewToServerFormat(krsa::ModelView* p_pcView) {
  KR_DS_ResultViewer::SaveViewToServerFormat(p_pcView);
  if (!p_pcView) return;
  p_pcView->SetAttributeValue(wxT("SHOW_LEGEND"), m_bShowLegend);
  // Positions are stored as wx values such as wxRIGHT, not as list indices, and are read back
  // without conversion.
  p_pcView->SetAttributeValue(wxT("LEGEND_HORIZONTAL_POSITION"), m_nLegendHorizontalPosition);
  // The key is spelled the same way, lower-case l included, in LoadViewFromServerFormat. Both have
  // to change together, or the position is no longer found.
  p_pcView->SetAttributeValue(wxT("LEGEND_VERTICAl_POSITION"), m_nLegendVerticalPosition);
  p_pcView->SetAttributeValue(wxT("X_AXIS_LABEL"), m_sXAxisLabel);
  p_pcView->SetAttributeValue(wxT("Y_AXIS_LABEL"), m_sYAxisLabel);
  p_pcView->SetAttributeValue(wxT("FIXED_X_ADJUSTMENT"), m_bFixedX);
  p_pcView->SetAttributeValue(wxT("FIXED_Y_ADJUSTMENT"), m_bFixedY);
  p_pcView->SetAttributeValue(wxT("MIN_X_VALUE"), m_nMinX);
  p_pcView->SetAttributeValue(wxT("MAX_X_VALUE"), m_nMaxX);
  p_pcView->SetAttributeValue(wxT("MIN_Y_VALUE"), m_nMinY);
  p_pcView->SetAttributeValue(wxT("MAX_Y_VALUE"), m_nMaxY);
}

// Each field listed takes whatever the view's getter returns, and its former value is lost. The
// dialog attributes are not touched; they follow with LoadCurrentAttributeValues.
void KR_DS_PlotViewer::LoadViewFromServerFormat(krsa::ModelView* p_pcView) {
  KR_DS_ResultViewer::LoadViewFromServerFormat(p_pcView);
  if (!p_pcView) return;
  m_bShowLegend = p_pcView->GetAttributeValueBool(wxT("SHOW_LEGEND"));
  m_nLegendHorizontalPosition = p_pcView->GetAttributeValueInt(wxT("LEGEND_HORIZONTAL_POSITION"));
  m_nLegendVerticalPosition = p_pcView->GetAttributeValueInt(wxT("LEGEND_VERTICAl_POSITION"));
  m_sXAxisLabel = p_pcView->GetAttributeValueString(wxT("X_AXIS_LABEL"));
  m_sYAxisLabel = p_pcView->GetAttributeValueString(wxT("Y_AXIS_LABEL"));
  m_bFixedX = p_pcView->GetAttributeValueBool(wxT("FIXED_X_ADJUSTMENT"));
  m_bFixedY = p_pcView->GetAttributeValueBool(wxT("FIXED_Y_ADJUSTMENT"));
  m_nMinX = p_pcView->GetAttributeValueDouble(wxT("MIN_X_VALUE"));
  m_nMaxX = p_pcView->GetAttributeValueDouble(wxT("MAX_X_VALUE"));
  m_nMinY = p_pcView->GetAttributeValueDouble(wxT("MIN_Y_VALUE"));
  m_nMaxY = p_pcView->GetAttributeValueDouble(wxT("MAX_Y_VALUE"));
}

// Base fields first, then those of this class; a derived viewer continues the chain with a table
// of its own, as the histogram does with BarFields.
void KR_DS_PlotViewer::SaveViewToKorvelFormat(KR_DS_Metadata* p_pcView) {
  KR_DS_ResultViewer::SaveViewToKorvelFormat(p_pcView);
  SaveViewFields(p_pcView, PlotFields());
}

// Uses the same table as saving, so a field added to PlotFields is covered in both directions.
void KR_DS_PlotViewer::LoadViewFromKorvelFormat(KR_DS_Metadata* p_pcView) {
  KR_DS_ResultViewer::LoadViewFromKorvelFormat(p_pcView);
  LoadViewFields(p_pcView, PlotFields());
}

// Pointers into this object, built on each call, so the table must not outlive the viewer. The
// type tag tells how to treat the untyped address and has to match the member.
std::vector<KR_DS_ViewField> KR_DS_PlotViewer::PlotFields() {
  using F = KR_DS_ViewField;
  // The sizes are kept as text, just as the dialog holds them, and the export sizes become numbers
  // only in ExportToImageFile. A loaded size is therefore not checked before an export. The two
  // axis visibility flags are not in this table, whereas the curve order, which the server format
  // leaves out, is.
  return {{wxT("ShowLegend"), F::BOOL, &m_bShowLegend},
          {wxT("LegendHorizontalPosition"), F::INT, &m_nLegendHorizontalPosition},
          {wxT("LegendVerticalPosition"), F::INT, &m_nLegendVerticalPosition},
          {wxT("XAxisTitle"), F::TEXT, &m_sXAxisLabel},
          {wxT("YAxisTitle"), F::TEXT, &m_sYAxisLabel},
          {wxT("SortCurvesBy"), F::INT, &m_nCurveSort},
          {wxT("FixedXAdjustment"), F::BOOL, &m_bFixedX},
          {wxT("FixedYAdjustment"), F::BOOL, &m_bFixedY},
          {wxT("X_Axis_Min"), F::DOUBLE, &m_nMinX},
          {wxT("X_Axis_Max"), F::DOUBLE, &m_nMaxX},
          {wxT("Y_Axis_Min"), F::DOUBLE, &m_nMinY},
          {wxT("Y_Axis_Max"), F::DOUBLE, &m_nMaxY},
          {wxT("ChartWidth"), F::TEXT, &m_sChartWidth},
          {wxT("ChartHeight"), F::TEXT, &m_sChartHeight},
          {wxT("WindowWidth"), F::TEXT, &m_sWindowWidth},
          {wxT("WindowHeight"), F::TEXT, &m_sWindowHeight}};
}
