/*
 * Keeps a copy of the state of a set of elements and later compares it with the present state or
 * writes it back. The constructor walks from the elements to their attributes, graphics and lines
 * and fills flat lists, with one set of visited pointers keeping an object from being taken twice.
 * Asking whether something differs rounds places and sizes to two decimals, while putting back
 * compares exactly and writes what is off by less. Restoring has a fixed order: values, looks, the
 * elements' update, then the lines' points, because the update may move the lines again. The lists
 * hold bare pointers into the net.
 */
#include "kr_gr/KR_GR_EditSnapshot.h"

#include <cstdio>
#include <cstring>

#include "kr_ds/KR_Data.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_DoubleAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_GR_ShapeTools.h"
#include "kr_gr/KR_Graphic.h"
#include "ogl/ogl.h"

namespace {

// The node, edge or metadata element an attribute belongs to; the top attribute when it
// belongs to none.
KR_Data* OwnerOf(KR_DS_Attribute* p_pcAttr) {
  // Climbs parent by parent until it meets something that is not an attribute, or an attribute
  // without a parent. For a sub-attribute of a node's attribute this takes two steps and gives the
  // node.
  KR_Data* l_pcOwner = p_pcAttr;
  while (auto* l_pcAttr = dynamic_cast<KR_DS_Attribute*>(l_pcOwner)) {
    if (!l_pcAttr->GetParent()) break;
    l_pcOwner = l_pcAttr->GetParent();
  }
  return l_pcOwner;
}

wxRealPoint PosOf(KR_Graphic* p_pcGraphic) { return wxRealPoint(p_pcGraphic->GetPosX(), p_pcGraphic->GetPosY()); }

// Whether two coordinates read alike in the net's file, which keeps two decimals: drawing a node
// anew lays its lines' ends out again, a little off from the rounded points read from the file.
bool SameInFile(double p_nA, double p_nB) {
  // Compares the printed texts instead of using a tolerance, so it is the rounding that decides:
  // 0.996 and 1.004 both print "1.00" and are alike, while 1.004 and 1.006 print "1.00" and "1.01"
  // and differ, though they lie closer together.
  char l_aA[64], l_aB[64];
  snprintf(l_aA, sizeof(l_aA), "%.2f", p_nA + 0.0);
  snprintf(l_aB, sizeof(l_aB), "%.2f", p_nB + 0.0);
  // Adding 0.0 above clears an exact negative zero, but -0.001 still prints "-0.00" where 0.001
  // prints "0.00". Without this step the two would count as different.
  const auto l_fZero = [](char* p_pchText) {
    if (std::strcmp(p_pchText, "-0.00") == 0) std::strcpy(p_pchText, "0.00");
  };
  l_fZero(l_aA);
  l_fZero(l_aB);
  return std::strcmp(l_aA, l_aB) == 0;
}

bool SameInFile(const wxRealPoint& p_rA, const wxRealPoint& p_rB) {
  return SameInFile(p_rA.x, p_rB.x) && SameInFile(p_rA.y, p_rB.y);
}

// A different number of points is a difference in itself, and testing it first keeps the index
// below valid for both lists.
bool SameInFile(const std::vector<wxRealPoint>& p_vA, const std::vector<wxRealPoint>& p_vB) {
  if (p_vA.size() != p_vB.size()) return false;
  for (size_t l_n = 0; l_n < p_vA.size(); ++l_n)
    if (!SameInFile(p_vA[l_n], p_vB[l_n])) return false;
  return true;
}

}  // namespace

// An exact comparison that includes the choice: picking another active list or column counts as a
// change even when no cell was touched.
bool KR_GR_EditSnapshot::Table::operator==(const Table& p_rOther) const {
  return m_nColumns == p_rOther.m_nColumns && m_vLabels == p_rOther.m_vLabels && m_vRows == p_rOther.m_vRows &&
         m_nActiveList == p_rOther.m_nActiveList && m_nActiveColumn == p_rOther.m_nActiveColumn;
}

// Null entries are skipped and repeated ones taken once, in the order given. The set here is
// separate from m_sTaken on purpose: were an attribute passed as an element entered there,
// TakeAttribute would find it already taken and never keep its value.
KR_GR_EditSnapshot::KR_GR_EditSnapshot(const std::vector<KR_Data*>& p_vElements) {
  std::set<KR_Data*> l_sElements;
  for (KR_Data* l_pcElement : p_vElements)
    if (l_pcElement && l_sElements.insert(l_pcElement).second) TakeElement(l_pcElement);
}

// Every element is noted, changed or not, because Restore starts its update list from m_vElements.
// An attribute passed directly ends after TakeAttribute, which keeps its labels along with its
// value.
void KR_GR_EditSnapshot::TakeElement(KR_Data* p_pcElement) {
  m_vElements.push_back(p_pcElement);
  if (auto* l_pcAttr = dynamic_cast<KR_DS_Attribute*>(p_pcElement)) {
    TakeAttribute(l_pcAttr);
    return;
  }
  for (KR_DS_Attribute* l_pcAttr : *p_pcElement->GetAttributes()) TakeAttribute(l_pcAttr);
  for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics()) TakeGraphic(l_pcGraphic);
}

void KR_GR_EditSnapshot::TakeAttribute(KR_DS_Attribute* p_pcAttr) {
  // Entered before the recursion below, so rename targets that lead back to this attribute end
  // here instead of looping. It also keeps one value per attribute when several paths reach it.
  if (!m_sTaken.insert(p_pcAttr).second) return;
  m_vValues.push_back(ValueOf(p_pcAttr));
  for (KR_DS_Attribute* l_pcChild : *p_pcAttr->GetAttributes()) TakeAttribute(l_pcChild);
  // A rename carries the new name into other elements' rates and inner names, and putting the
  // old name back carries nothing: those are kept as they are too.
  if (auto* l_pcName = dynamic_cast<KR_DS_NameAttribute*>(p_pcAttr))
    for (KR_DS_Attribute* l_pcTarget : l_pcName->RenameTargets()) TakeAttribute(l_pcTarget);
}

void KR_GR_EditSnapshot::TakeGraphic(KR_Graphic* p_pcGraphic) {
  const KR_GRAPHIC_TYPE l_eType = p_pcGraphic->GetGraphicType();
  // Lets through the three kinds that stand for an element itself. Labels of attributes are kept
  // in Value::m_vLabels instead.
  if (l_eType != KR_GRAPHIC_NODE && l_eType != KR_GRAPHIC_EDGE && l_eType != KR_GRAPHIC_METADATA) return;
  if (!m_sTaken.insert(p_pcGraphic).second) return;
  m_vLooks.push_back(LookOf(p_pcGraphic));
  wxShape* l_pcShape = p_pcGraphic->GetPrimitive();
  // An edge's shape is itself the line to keep; for another shape it is the attached lines. A
  // graphic without a shape keeps its look and adds no line.
  if (auto* l_pcLine = dynamic_cast<wxLineShape*>(l_pcShape)) {
    TakeLine(l_pcLine);
  } else if (l_pcShape) {
    // A node's new size moves the ends of its lines.
    for (wxShape* l_pcAttached : l_pcShape->GetLines())
      if (auto* l_pcLine = dynamic_cast<wxLineShape*>(l_pcAttached)) TakeLine(l_pcLine);
  }
}

// The same line can be reached from its edge and from the nodes at both ends; m_sTaken lets the
// first visit store the points and drops the others.
void KR_GR_EditSnapshot::TakeLine(wxLineShape* p_pcLine) {
  if (m_sTaken.insert(p_pcLine).second) m_vLines.emplace_back(p_pcLine, KR_GR_LinePoints(p_pcLine));
}

// Copies the table cell by cell. The result has one label per column and m_nColumns cells in each
// row, which PutBack relies on when it indexes the labels by column.
KR_GR_EditSnapshot::Table KR_GR_EditSnapshot::TableOf(KR_DS_ColListAttribute* p_pcTable) {
  Table l_cTable;
  l_cTable.m_nColumns = p_pcTable->GetColCount();
  for (unsigned l_nCol = 0; l_nCol < l_cTable.m_nColumns; ++l_nCol) l_cTable.m_vLabels.push_back(p_pcTable->GetColLabel(l_nCol));
  l_cTable.m_vRows.resize(p_pcTable->GetRowCount());
  for (unsigned l_nRow = 0; l_nRow < p_pcTable->GetRowCount(); ++l_nRow)
    for (unsigned l_nCol = 0; l_nCol < l_cTable.m_nColumns; ++l_nCol)
      l_cTable.m_vRows[l_nRow].push_back(p_pcTable->GetCell(l_nRow, l_nCol));
  l_cTable.m_nActiveList = p_pcTable->GetActiveList();
  l_cTable.m_nActiveColumn = p_pcTable->GetActiveColumn();
  return l_cTable;
}

// Chooses how the value is held: a table as a Table, a number also as a long double, the rest as
// text. PutBack and Differs follow the same choice, and m_bTable is what makes their static_cast
// to the table type valid.
KR_GR_EditSnapshot::Value KR_GR_EditSnapshot::ValueOf(KR_DS_Attribute* p_pcAttr) {
  Value l_cValue;
  l_cValue.m_pcAttr = p_pcAttr;
  if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcAttr)) {
    l_cValue.m_bTable = true;
    l_cValue.m_cTable = TableOf(l_pcTable);
  } else {
    l_cValue.m_sText = p_pcAttr->GetValueString();
    if (auto* l_pcDouble = dynamic_cast<KR_DS_DoubleAttribute*>(p_pcAttr)) l_cValue.m_nDouble = l_pcDouble->GetValue();
  }
  for (KR_Graphic* l_pcLabel : *p_pcAttr->GetGraphics())
    l_cValue.m_vLabels.push_back({l_pcLabel, l_pcLabel->GetShow(), PosOf(l_pcLabel)});
  return l_cValue;
}

// Used both to take the snapshot and to read the present state, so the two sides are always read
// through the same getters. Pen and brush are kept as pointers, and comparing them compares
// addresses, not colours.
KR_GR_EditSnapshot::Look KR_GR_EditSnapshot::LookOf(KR_Graphic* p_pcGraphic) {
  Look l_cLook;
  l_cLook.m_pcGraphic = p_pcGraphic;
  l_cLook.m_pcPen = p_pcGraphic->GetOwnPen();
  l_cLook.m_pcBrush = p_pcGraphic->GetOwnBrush();
  l_cLook.m_bPenSet = p_pcGraphic->GetPenSet();
  l_cLook.m_bBrushSet = p_pcGraphic->GetBrushSet();
  l_cLook.m_nWidth = p_pcGraphic->GetWidth();
  l_cLook.m_nHeight = p_pcGraphic->GetHeight();
  l_cLook.m_nThickness = p_pcGraphic->GetThickness();
  l_cLook.m_nDesign = p_pcGraphic->GetDesignType();
  l_cLook.m_nArrowLeft = p_pcGraphic->GetDesignArrowTypeLeft();
  l_cLook.m_nArrowRight = p_pcGraphic->GetDesignArrowTypeRight();
  l_cLook.m_nArrowLeftThickness = p_pcGraphic->GetArrowLeftThickness();
  l_cLook.m_nArrowRightThickness = p_pcGraphic->GetArrowRightThickness();
  l_cLook.m_cPos = PosOf(p_pcGraphic);
  return l_cLook;
}

// Builds the content anew instead of patching cells, so rows added or removed since need no
// matching up.
void KR_GR_EditSnapshot::PutBack(KR_DS_ColListAttribute* p_pcTable, const Table& p_rTable) {
  p_pcTable->Clear();
  // The loop can only add columns, so a differing count starts again from none: with 3 kept and 5
  // present, all 5 go and 3 empty ones are appended. With an equal count the columns stay and only
  // differing labels are written.
  if (p_pcTable->GetColCount() != p_rTable.m_nColumns) {
    p_pcTable->RemoveAllColumns();
    while (p_pcTable->GetColCount() < p_rTable.m_nColumns) p_pcTable->AppendEmptyColum();
  }
  for (unsigned l_nCol = 0; l_nCol < p_rTable.m_nColumns; ++l_nCol)
    if (p_pcTable->GetColLabel(l_nCol) != p_rTable.m_vLabels[l_nCol]) p_pcTable->SetColLabel(l_nCol, p_rTable.m_vLabels[l_nCol]);
  for (const std::vector<wxString>& l_rRow : p_rTable.m_vRows) {
    const unsigned l_nRow = p_pcTable->AppendEmptyRow();
    for (unsigned l_nCol = 0; l_nCol < l_rRow.size(); ++l_nCol) p_pcTable->SetCell(l_nRow, l_nCol, l_rRow[l_nCol]);
  }
  // The choice is set last, when the columns and rows are in place again.
  p_pcTable->SetActiveList(p_rTable.m_nActiveList);
  p_pcTable->SetActiveColumn(p_rTable.m_nActiveColumn);
}

// Writes only what differs exactly, so a label moved from 10.001 to 10.004 goes back although
// Differs would not report it. The result tells Restore whether the attribute's owner needs an
// update.
bool KR_GR_EditSnapshot::PutBack(const Value& p_rValue) {
  KR_DS_Attribute* l_pcAttr = p_rValue.m_pcAttr;
  bool l_bChanged = false;
  if (p_rValue.m_bTable) {
    auto* l_pcTable = static_cast<KR_DS_ColListAttribute*>(l_pcAttr);
    l_bChanged = !(TableOf(l_pcTable) == p_rValue.m_cTable);
    if (l_bChanged) PutBack(l_pcTable, p_rValue.m_cTable);
  } else if (auto* l_pcDouble = dynamic_cast<KR_DS_DoubleAttribute*>(l_pcAttr)) {
    // Compared as a number and not through the text, which could hide a small change.
    l_bChanged = l_pcDouble->GetValue() != p_rValue.m_nDouble;
    if (l_bChanged) l_pcDouble->SetValue(p_rValue.m_nDouble);
  } else if (l_pcAttr->GetValueString() != p_rValue.m_sText) {
    // The class-qualified call below bypasses an override of SetValue in a derived class. The kept
    // text "1" gives true, any other text false.
    l_bChanged = true;
    // Stored, not set: a logic flag set joins or splits elements.
    if (auto* l_pcBool = dynamic_cast<KR_DS_BoolAttribute*>(l_pcAttr))
      l_pcBool->KR_DS_BoolAttribute::SetValue(p_rValue.m_sText == wxT("1"));
    else
      // Without the check: no question, and a name carries nothing into other elements.
      l_pcAttr->SetValueString(p_rValue.m_sText, false);
  }
  for (const Value::Label& l_rLabel : p_rValue.m_vLabels) {
    if (l_rLabel.m_pcGraphic->GetShow() != l_rLabel.m_bShown) {
      l_rLabel.m_pcGraphic->SetShow(l_rLabel.m_bShown);
      l_bChanged = true;
    }
    if (PosOf(l_rLabel.m_pcGraphic) != l_rLabel.m_cPos) {
      l_rLabel.m_pcGraphic->SetPosXY(l_rLabel.m_cPos.x, l_rLabel.m_cPos.y);
      l_bChanged = true;
    }
  }
  return l_bChanged;
}

bool KR_GR_EditSnapshot::PutBack(const Look& p_rLook) {
  KR_Graphic* l_pcGraphic = p_rLook.m_pcGraphic;
  // Read once before the first setter, so each test below compares with the state on entry and not
  // with one already half put back.
  const Look l_cNow = LookOf(l_pcGraphic);
  bool l_bChanged = false;
  if (l_cNow.m_pcPen != p_rLook.m_pcPen || l_cNow.m_bPenSet != p_rLook.m_bPenSet) {
    // The flag is written after the pen, so it ends at its kept value even if setting the pen
    // touches it. The brush below follows the same order.
    l_pcGraphic->SetPen(p_rLook.m_pcPen);
    l_pcGraphic->SetPenSet(p_rLook.m_bPenSet);
    l_bChanged = true;
  }
  if (l_cNow.m_pcBrush != p_rLook.m_pcBrush || l_cNow.m_bBrushSet != p_rLook.m_bBrushSet) {
    l_pcGraphic->SetBrush(p_rLook.m_pcBrush);
    l_pcGraphic->SetBrushSet(p_rLook.m_bBrushSet);
    l_bChanged = true;
  }
  // Each setter only where the value differs: the graphic kinds without the value ignore it.
  bool l_bMoved = false;
  // Takes the flag to raise as a parameter so that style changes and node geometry stay apart:
  // l_bMoved alone leads to the MoveShape call below.
  auto l_fSet = [](bool* p_pbFlag, bool p_bDiffers, auto p_fSet) {
    if (!p_bDiffers) return;
    p_fSet();
    *p_pbFlag = true;
  };
  l_fSet(&l_bChanged, l_cNow.m_nThickness != p_rLook.m_nThickness, [&] { l_pcGraphic->SetThickness(p_rLook.m_nThickness); });
  l_fSet(&l_bChanged, l_cNow.m_nDesign != p_rLook.m_nDesign, [&] { l_pcGraphic->SetDesignType(p_rLook.m_nDesign); });
  l_fSet(&l_bChanged, l_cNow.m_nArrowLeft != p_rLook.m_nArrowLeft,
         [&] { l_pcGraphic->SetDesignArrowTypeLeft(p_rLook.m_nArrowLeft); });
  l_fSet(&l_bChanged, l_cNow.m_nArrowRight != p_rLook.m_nArrowRight,
         [&] { l_pcGraphic->SetDesignArrowTypeRight(p_rLook.m_nArrowRight); });
  l_fSet(&l_bChanged, l_cNow.m_nArrowLeftThickness != p_rLook.m_nArrowLeftThickness,
         [&] { l_pcGraphic->SetArrowLeftThickness(p_rLook.m_nArrowLeftThickness); });
  l_fSet(&l_bChanged, l_cNow.m_nArrowRightThickness != p_rLook.m_nArrowRightThickness,
         [&] { l_pcGraphic->SetArrowRightThickness(p_rLook.m_nArrowRightThickness); });
  // Edges and metadata end here, without their size and place being put back. An edge's course is
  // restored through its line's points in PutLinesBack.
  if (l_pcGraphic->GetGraphicType() != KR_GRAPHIC_NODE) return l_bChanged;
  l_fSet(&l_bMoved, l_cNow.m_nWidth != p_rLook.m_nWidth, [&] { l_pcGraphic->SetWidth(p_rLook.m_nWidth); });
  l_fSet(&l_bMoved, l_cNow.m_nHeight != p_rLook.m_nHeight, [&] { l_pcGraphic->SetHeight(p_rLook.m_nHeight); });
  l_fSet(&l_bMoved, l_cNow.m_cPos != p_rLook.m_cPos, [&] { l_pcGraphic->SetPosXY(p_rLook.m_cPos.x, p_rLook.m_cPos.y); });
  // As the graphic widget does after a new size: the shape and its lines drawn anew.
  if (l_bMoved)
    if (KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::OfShape(l_pcGraphic->GetPrimitive()))
      l_pcCanvas->MoveShape(l_pcGraphic->GetPrimitive(), 0, 0);
  return l_bChanged || l_bMoved;
}

// Follows the branches of PutBack without writing. Values are compared exactly; the two-decimal
// rounding applies to the labels' places alone.
bool KR_GR_EditSnapshot::Differs(const Value& p_rValue) {
  KR_DS_Attribute* l_pcAttr = p_rValue.m_pcAttr;
  if (p_rValue.m_bTable) {
    if (!(TableOf(static_cast<KR_DS_ColListAttribute*>(l_pcAttr)) == p_rValue.m_cTable)) return true;
  } else if (auto* l_pcDouble = dynamic_cast<KR_DS_DoubleAttribute*>(l_pcAttr)) {
    if (l_pcDouble->GetValue() != p_rValue.m_nDouble) return true;
  } else if (l_pcAttr->GetValueString() != p_rValue.m_sText) {
    return true;
  }
  for (const Value::Label& l_rLabel : p_rValue.m_vLabels)
    if (l_rLabel.m_pcGraphic->GetShow() != l_rLabel.m_bShown || !SameInFile(PosOf(l_rLabel.m_pcGraphic), l_rLabel.m_cPos))
      return true;
  return false;
}

// Style is compared exactly, while a node's width going from 100.001 to 100.004 is no difference,
// since both read "100.00".
bool KR_GR_EditSnapshot::Differs(const Look& p_rLook) {
  const Look l_cNow = LookOf(p_rLook.m_pcGraphic);
  if (l_cNow.m_pcPen != p_rLook.m_pcPen || l_cNow.m_bPenSet != p_rLook.m_bPenSet ||
      l_cNow.m_pcBrush != p_rLook.m_pcBrush || l_cNow.m_bBrushSet != p_rLook.m_bBrushSet ||
      l_cNow.m_nThickness != p_rLook.m_nThickness || l_cNow.m_nDesign != p_rLook.m_nDesign ||
      l_cNow.m_nArrowLeft != p_rLook.m_nArrowLeft || l_cNow.m_nArrowRight != p_rLook.m_nArrowRight ||
      l_cNow.m_nArrowLeftThickness != p_rLook.m_nArrowLeftThickness ||
      l_cNow.m_nArrowRightThickness != p_rLook.m_nArrowRightThickness)
    return true;
  // Size and place count for nodes only, as in PutBack.
  return p_rLook.m_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE &&
         (!SameInFile(l_cNow.m_nWidth, p_rLook.m_nWidth) || !SameInFile(l_cNow.m_nHeight, p_rLook.m_nHeight) ||
          !SameInFile(l_cNow.m_cPos, p_rLook.m_cPos));
}

bool KR_GR_EditSnapshot::DiffersBesideLines() const {
  for (const Value& l_rValue : m_vValues)
    if (Differs(l_rValue)) return true;
  for (const Look& l_rLook : m_vLooks)
    if (Differs(l_rLook)) return true;
  return false;
}

// Lines are compared last, and also by two decimals, so an end shifted by less than the file can
// show is not reported.
bool KR_GR_EditSnapshot::Differs() const {
  if (DiffersBesideLines()) return true;
  for (const auto& l_rLine : m_vLines)
    if (!SameInFile(KR_GR_LinePoints(l_rLine.first), l_rLine.second)) return true;
  return false;
}

bool KR_GR_EditSnapshot::Restore() {
  bool l_bChanged = false;
  // Starts with the snapshot's own elements; the loop below adds the owners of changed attributes,
  // among them elements elsewhere that a rename had rewritten.
  std::vector<KR_Data*> l_vUpdate = m_vElements;
  for (const Value& l_rValue : m_vValues)
    if (PutBack(l_rValue)) {
      l_bChanged = true;
      l_vUpdate.push_back(OwnerOf(l_rValue.m_pcAttr));
    }
  // PutBack must stand left of the ||. The other way round, the first change would short-circuit
  // the rest and leave later graphics as they are.
  for (const Look& l_rLook : m_vLooks) l_bChanged = PutBack(l_rLook) || l_bChanged;
  // Here the order is reversed because the right side only reads: once a change is known, the
  // lines need no comparing. Moved lines alone are enough to go on.
  for (const auto& l_rLine : m_vLines) l_bChanged = l_bChanged || KR_GR_LinePoints(l_rLine.first) != l_rLine.second;
  if (!l_bChanged) return false;
  // An element that is in the snapshot and also owns a changed attribute appears more than once in
  // the list but is updated once, at its first position.
  std::set<KR_Data*> l_sUpdated;
  for (KR_Data* l_pcElement : l_vUpdate)
    if (l_sUpdated.insert(l_pcElement).second) l_pcElement->Update(true);
  // Last: drawing the elements anew moves the ends of their lines onto the nodes' outlines,
  // where the net may have held them elsewhere.
  // Put as they were, not set through KR_GR_SetLinePoints, which lays the ends out on the
  // outlines again.
  PutLinesBack();
  RefreshCanvases();
  return true;
}

// Compares exactly and writes just the lines that moved. KeepLinesIfUnchanged uses the result to
// skip a needless redraw; Restore ignores it, as it refreshes anyway.
bool KR_GR_EditSnapshot::PutLinesBack() {
  bool l_bMoved = false;
  for (const auto& l_rLine : m_vLines)
    if (KR_GR_LinePoints(l_rLine.first) != l_rLine.second) {
      KR_GR_PutLinePoints(l_rLine.first, l_rLine.second);
      l_bMoved = true;
    }
  return l_bMoved;
}

// Canvases are found through the kept graphics, so a line is redrawn by way of its node or edge. A
// canvas holding several of them is refreshed once, and a graphic on no canvas is passed over.
void KR_GR_EditSnapshot::RefreshCanvases() {
  std::set<KR_GR_Canvas*> l_sCanvases;
  for (const Look& l_rLook : m_vLooks)
    if (KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::OfShape(l_rLook.m_pcGraphic->GetPrimitive()))
      if (l_sCanvases.insert(l_pcCanvas).second) l_pcCanvas->Refresh();
}

bool KR_GR_EditSnapshot::KeepLinesIfUnchanged() {
  // The order matters: PutLinesBack writes, so it may run only after the rest is known to be
  // unchanged. False therefore means either that something else differs or that no line had moved.
  if (DiffersBesideLines() || !PutLinesBack()) return false;
  RefreshCanvases();
  return true;
}
