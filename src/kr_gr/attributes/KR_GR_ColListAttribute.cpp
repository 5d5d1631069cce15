/*
 * Builds label texts from attributes that hold a table, and picks the label's colour. The
 * attribute name remembered at construction decides which cells are shown and how they are joined.
 * FormatText finds the table, gets the raw text from BuildLabel, shows or hides the shape
 * accordingly and only then applies the format. For a marking, Update measures the label before
 * and after the refresh and shifts it by half its growth. The KR_GR_StFunctionAttribute labels
 * share the row helpers but follow their own rules for choosing and cutting the text.
 */
#include "kr_gr/attributes/KR_GR_ColListAttribute.h"

#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {
// This text in the first cell makes a label show the active values alone instead of a line for
// every row.
const wxString c_sMain = wxT("Main");

// The active row's values of columns 1 and on, joined by ",".
wxString ActiveValues(KR_DS_ColListAttribute* p_pcTable) {
  wxString l_sLabel;
  // Column 0 is left out. An active row of Main, 2, 5, 10 gives "2,5,10", and a table with fewer
  // than two columns gives an empty text.
  for (unsigned l_nCol = 1; l_nCol < p_pcTable->GetColCount(); ++l_nCol) {
    if (l_nCol > 1) l_sLabel << wxT(",");
    l_sLabel << p_pcTable->GetActiveCellValue(l_nCol);
  }
  return l_sLabel;
}

// One line per row: column 0, " : ", and the cells of columns 1 to p_nLast joined by ",".
wxString RowLines(KR_DS_ColListAttribute* p_pcTable, unsigned p_nLast, bool p_bBreakAfterLast) {
  wxString l_sLabel;
  for (unsigned l_nRow = 0; l_nRow < p_pcTable->GetRowCount(); ++l_nRow) {
    // The flag decides between a break before every row but the first and one after every row.
    // Rows A, 1 and B, 2 give "A : 1" and "B : 2" on two lines either way, but with the flag the
    // text also ends in a break.
    if (l_nRow > 0 && !p_bBreakAfterLast) l_sLabel << wxT("\n");
    l_sLabel << p_pcTable->GetCell(l_nRow, 0) << wxT(" : ");
    // The last column is not compared with the table's column count here, so the caller has to
    // pass one that fits.
    for (unsigned l_nCol = 1; l_nCol <= p_nLast; ++l_nCol) {
      if (l_nCol > 1) l_sLabel << wxT(",");
      l_sLabel << p_pcTable->GetCell(l_nRow, l_nCol);
    }
    if (p_bBreakAfterLast) l_sLabel << wxT("\n");
  }
  return l_sLabel;
}

KR_DS_ColListAttribute* TableOf(KR_DS_Attribute* p_pcAttribute) {
  // The cast gives null both for a missing attribute and for one of another kind, and both
  // FormatText methods then return an empty text.
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcAttribute);
}
}  // namespace

KR_GR_ColListAttribute::KR_GR_ColListAttribute(KR_DS_Attribute* p_pcAttribute,
                                               const wxString& p_sFormat, double p_nWidth,
                                               double p_nHeight)
    : KR_GR_LabelAttribute(p_pcAttribute, p_sFormat, p_nWidth, p_nHeight) {
  m_cNames.Take(p_pcAttribute);
}

wxString KR_GR_ColListAttribute::BuildLabel(KR_DS_ColListAttribute* p_pcTable) {
  const wxString& l_sName = m_cNames.Attribute();
  wxString l_sLabel;
  if (l_sName == wxT("MarkingList")) {
    unsigned l_nColumn = p_pcTable->GetActiveColumn();
    for (unsigned l_nRow = 0; l_nRow < p_pcTable->GetRowCount(); ++l_nRow) {
      // Colours and counts stand in column pairs: active column 0 reads cells 0 and 1, active
      // column 1 reads cells 2 and 3.
      wxString l_sColour = p_pcTable->GetCell(l_nRow, 2 * l_nColumn);
      wxString l_sCount = p_pcTable->GetCell(l_nRow, 2 * l_nColumn + 1);
      if (l_sCount == wxT("0") || l_sCount.IsEmpty() || l_sColour.IsEmpty()) continue;
      // The separator depends on the text so far and not on the row number, because rows may have
      // been skipped. Counts 2, 0 and 1 of red, blue and green give "2`red++", a line break and
      // "1`green"; if the first row were skipped, a row test would put "++" in front.
      if (!l_sLabel.IsEmpty()) l_sLabel << wxT("++\n");
      l_sLabel << l_sCount << wxT("`") << l_sColour;
    }
    return KR_GR_CutText(l_sLabel, 100, 99, wxT("..."));
  }
  if (l_sName == wxT("ExpressionList")) {
    l_sLabel = p_pcTable->GetCell(0, 1);
    // Only the first row's expression is shown, with a line break after each "++", so "1`a++2`b"
    // takes two lines.
    l_sLabel.Replace(wxT("++"), wxT("++\n"), true);
    return l_sLabel;
  }
  bool l_bSets = l_sName == wxT("FunctionList") || l_sName == wxT("DelayList");
  bool l_bPeriodic = l_sName == wxT("PeriodicList");
  if (l_bSets || l_bPeriodic) {
    if (p_pcTable->GetCell(0, 0) == c_sMain) return ActiveValues(p_pcTable);
    // A periodic list shows three values after the row's name, the other two lists one.
    return RowLines(p_pcTable, l_bPeriodic ? 3 : 1, false);
  }
  if (p_pcTable->GetColCount() == 2) {
    for (unsigned l_nRow = 0; l_nRow < p_pcTable->GetRowCount(); ++l_nRow) {
      // Empty cells keep their separators, so the values 1, nothing and 3 give "1::3".
      if (l_nRow > 0) l_sLabel << wxT(":");
      l_sLabel << p_pcTable->GetCell(l_nRow, 1);
    }
    return l_sLabel;
  }
  return ActiveValues(p_pcTable);
}

wxString KR_GR_ColListAttribute::FormatText() {
  KR_DS_ColListAttribute* l_pcTable = TableOf(GetAttribute());
  if (!l_pcTable) return wxEmptyString;
  wxString l_sLabel = BuildLabel(l_pcTable);
  // The raw text is tested and not the formatted one, since a format with characters around "%"
  // would never come out empty.
  bool l_bShow = GetShow() && !l_sLabel.IsEmpty();
  if (m_cNames.Attribute() == wxT("ExpressionList") &&
      l_pcTable->GetCell(0, 1).Contains(wxT("dot")))
    l_bShow = l_bShow && KR_GR_LabelColours::ExpressionShowOption(m_cNames.Netclass());
  KR_GR_ShowShape(m_pcPrimitive, l_bShow);
  return KR_GR_ApplyFormat(m_sFormat, l_sLabel);
}

wxString KR_GR_ColListAttribute::ChooseColour() {
  wxString l_sColour;
  if (m_cNames.IsColoredNetclass()) {
    const wxString& l_sNet = m_cNames.Netclass();
    // For continuous coloured nets, a fixed class name is passed to the marking and guard colours
    // in place of the element's own class.
    bool l_bContinuous = m_cNames.IsColoredContinuous();
    if (m_cNames.Attribute() == wxT("MarkingList"))
      l_sColour = KR_GR_LabelColours::Marking(
          l_sNet, l_bContinuous ? wxString(wxT("Continuous Place")) : m_cNames.ElementClass());
    else if (m_cNames.Attribute() == wxT("GuardList"))
      l_sColour = KR_GR_LabelColours::Guard(
          l_sNet,
          l_bContinuous ? wxString(wxT("Continuous Transition")) : m_cNames.ElementClass());
    else if (m_cNames.Attribute() == wxT("ExpressionList"))
      l_sColour = KR_GR_LabelColours::Expression(l_sNet);
  }
  // This covers net classes without label colours as well as attributes that none of the branches
  // above names.
  if (l_sColour.IsEmpty()) l_sColour = GetTextColour();
  return l_sColour;
}

bool KR_GR_ColListAttribute::Update(bool) {
  // Only a marking keeps its side towards the element, which needs its size before and after.
  if (m_cNames.Attribute() != wxT("MarkingList")) return UpdateOnCanvas();
  // The sizes must be read before UpdateOnCanvas, otherwise no growth could be measured.
  const double l_nWidth = GetWidth(), l_nHeight = GetHeight();
  const bool l_bDone = UpdateOnCanvas();
  KeepSideTowardsElement(l_nWidth, l_nHeight);
  return l_bDone;
}

void KR_GR_ColListAttribute::KeepSideTowardsElement(double p_nOldWidth, double p_nOldHeight) {
  KR_Graphic* l_pcElement = GetGraphicParent();
  wxShape* l_pcShape = GetPrimitive();
  if (!l_pcElement || l_pcElement == this || !l_pcShape || !l_pcShape->GetCanvas()) return;
  // The first update that finds the shape on a canvas only raises the flag and leaves the label in
  // place; shifting starts with the next one.
  if (!m_bSizedOnCanvas) {
    m_bSizedOnCanvas = true;
    return;
  }
  // A label is drawn centred, so half the growth keeps its near edge still. At offset 30, growing
  // from width 40 to 60 moves the centre to 40, and the near edge stays 10 from the anchor. A
  // negative offset moves the other way, shrinking brings the centre closer, and an offset of 0
  // lets the label grow to both sides.
  const auto l_fAway = [](double p_nOffset, double p_nGrowth) {
    return p_nOffset > 0 ? p_nGrowth / 2 : p_nOffset < 0 ? -p_nGrowth / 2 : 0.0;
  };
  const double l_nDX = l_fAway(GetOffsetX(), GetWidth() - p_nOldWidth);
  const double l_nDY = l_fAway(GetOffsetY(), GetHeight() - p_nOldHeight);
  if (l_nDX == 0 && l_nDY == 0) return;
  // Offset and position get the same shift, so they still agree when the layout is checked.
  SetOffsetX(GetOffsetX() + l_nDX);
  SetOffsetY(GetOffsetY() + l_nDY);
  SetPosXY(GetPosX() + l_nDX, GetPosY() + l_nDY);
}

KR_Graphic* KR_GR_ColListAttribute::Clone(KR_Data* p_pcParent) {
  return CloneAs<KR_GR_ColListAttribute>(p_pcParent);
}

wxString KR_GR_StFunctionAttribute::FormatText() {
  KR_DS_ColListAttribute* l_pcTable = TableOf(GetAttribute());
  if (!l_pcTable) return wxEmptyString;
  wxString l_sText = l_pcTable->GetActiveCellValue(1);
  // Only a function list whose first cell is not "Main" lists all its rows; any other table shows
  // the active row's value from column 1.
  if (l_pcTable->GetName() == wxT("FunctionList") && l_pcTable->GetCell(0, 0) != c_sMain)
    l_sText = RowLines(l_pcTable, 1, true);
  // The 196 kept characters and the four of the suffix make 200, so a cut text is never longer
  // than the limit. The format is applied afterwards and may add to that.
  l_sText = KR_GR_CutText(l_sText, 200, 196, wxT(" ..."));
  KR_GR_ShowShape(m_pcPrimitive, GetShow() && !l_sText.IsEmpty());
  return KR_GR_ApplyFormat(m_sFormat, l_sText);
}

bool KR_GR_StFunctionAttribute::Update(bool) { return UpdateOnCanvas(); }

KR_Graphic* KR_GR_StFunctionAttribute::Clone(KR_Data* p_pcParent) {
  return CloneAs<KR_GR_StFunctionAttribute>(p_pcParent);
}
