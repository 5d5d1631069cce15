/*
 * Replaces the two hooks of the base graphic editor: AddShapeRows builds the rows below the
 * colours, and WriteShape puts their values into one graphic. While building, a control first gets
 * its start value from Common, which compares the selected graphics, and is then registered in
 * m_vFields together with that shown value and a setter. On OK the base calls WriteShape once per
 * selected graphic, and a field is written only if its control no longer shows what it showed at
 * the start. Registration therefore has to come after the control holds its start value.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogExtendedGraphic.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <climits>

#include "kr_core/kr_utilities.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

// The position of a label is the number stored in the graphic, since list selections go straight
// to the setters. Reordering or inserting labels changes what stored numbers mean. The node and
// edge lists differ: 1 is the double solid line for a node but the dotted line for an edge.
KR_WDG_DialogExtendedGraphic::KR_WDG_DialogExtendedGraphic(const wxString& p_sPage,
                                                           unsigned p_nOrdering)
    : KR_WDG_DialogGraphic(p_sPage, p_nOrdering) {
  for (const wxChar* l_pch : {wxT("solid line"), wxT("double solid line"), wxT("dotted line"),
                              wxT("dotted-dashed line"), wxT("dashed line")})
    m_asNodeDesigns.Add(l_pch);
  for (const wxChar* l_pch :
       {wxT("solid line"), wxT("dotted line"), wxT("dotted-dashed line"), wxT("dashed line")})
    m_asEdgeDesigns.Add(l_pch);
  for (const wxChar* l_pch : {wxT("None"), wxT("Empty Circle"), wxT("Filled Circle"), wxT("Arrow"),
                              wxT("Double Arrow"), wxT("Double Circle"), wxT("Circle Arrow")})
    m_asArrowTypes.Add(l_pch);
}

KR_WDG_DialogBase* KR_WDG_DialogExtendedGraphic::Clone() {
  return new KR_WDG_DialogExtendedGraphic(GetName(), GetOrdering());
}

// Needs a non-empty m_lGraphics; the base returns before AddShapeRows when the list is empty.
// Thicknesses 2, 2, 2 give 2, while 2, 3, 2 give -1.
int KR_WDG_DialogExtendedGraphic::Common(const std::function<long(KR_Graphic*)>& p_fGet) const {
  const long l_nFirst = p_fGet(m_lGraphics.front());
  for (KR_Graphic* l_pcGraphic : m_lGraphics)
    if (p_fGet(l_pcGraphic) != l_nFirst) return -1;
  // A negative value shared by the graphics is folded into -1, so callers have a single marker to
  // test for.
  if (l_nFirst < 0) return -1;
  // Where long is wider than int, a larger value saturates instead of wrapping into a wrong or
  // negative number.
  return l_nFirst > INT_MAX ? INT_MAX : static_cast<int>(l_nFirst);
}

wxListBox* KR_WDG_DialogExtendedGraphic::NewList(KR_WDG_NotebookPage* p_pcPage, wxSizer* p_pcSizer,
                                                 const wxArrayString& p_asLabels,
                                                 const std::function<long(KR_Graphic*)>& p_fGet) {
  auto* l_pcList = new wxListBox(p_pcPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, p_asLabels);
  const int l_nLast = static_cast<int>(p_asLabels.GetCount()) - 1;
  // Values are brought into the label range before Common compares them. With five labels, stored
  // 7 and 9 both become 4 and count as equal, so the last label is selected. A negative stored
  // value also becomes the last label, which leaves -1 to mean that the graphics differ.
  const int l_nValue = Common([&](KR_Graphic* p_pcGraphic) {
    const long l_nStored = p_fGet(p_pcGraphic);
    return l_nStored < 0 || l_nStored > l_nLast ? l_nLast : l_nStored;
  });
  // Without a common value nothing is selected, and GetSelection then reports wxNOT_FOUND, which
  // AddListField records as the shown value.
  if (l_nValue >= 0) {
    l_pcList->SetSelection(l_nValue);
    KR_LOGDEBUG_(wxString::Format(wxT("KR_WDG_DialogExtendedGraphic: l_nType=%d"), l_nValue));
  }
  p_pcSizer->Add(l_pcList, 1, wxALL | wxEXPAND, 5);
  return l_pcList;
}

wxSpinCtrl* KR_WDG_DialogExtendedGraphic::NewCommonSpin(
    KR_WDG_NotebookPage* p_pcPage, wxSizer* p_pcRow, const std::function<long(KR_Graphic*)>& p_fGet) {
  // Several graphics need -1 inside the range for the marker. A single graphic starts at 1, but
  // NewSpin lowers the bound if the stored value is smaller, so a stored 0 is still shown as 0.
  return NewSpin(p_pcPage, p_pcRow, m_bMultiple ? -1 : 1, INT_MAX, Common(p_fGet));
}

void KR_WDG_DialogExtendedGraphic::AddListField(wxListBox* p_pcList,
                                                std::function<void(KR_Graphic*, int)> p_fWrite) {
  // The current selection is taken here as the shown value, so NewList must have made its
  // selection already. The least value 0 admits the first label and keeps wxNOT_FOUND (-1) from
  // reaching a setter.
  m_vFields.push_back(
      {[p_pcList] { return p_pcList->GetSelection(); }, p_pcList->GetSelection(), 0, std::move(p_fWrite)});
}

void KR_WDG_DialogExtendedGraphic::AddSpinField(wxSpinCtrl* p_pcSpin,
                                                std::function<void(KR_Graphic*, int)> p_fWrite) {
  // With 1 as the least value, neither the marker -1 nor a 0 entered for several graphics is
  // written.
  m_vFields.push_back(
      {[p_pcSpin] { return p_pcSpin->GetValue(); }, p_pcSpin->GetValue(), 1, std::move(p_fWrite)});
}

void KR_WDG_DialogExtendedGraphic::AddShapeRows(KR_WDG_NotebookPage* p_pcPage) {
  // The readers hold pointers to the controls of the page they were built for, so fields from an
  // earlier build must go before new ones are added.
  m_vFields.clear();
  if (IsNode()) {
    // The cast drops a fraction, and Common compares the whole numbers: widths 40.2 and 40.8 agree
    // and show 40. If the control is left at 40, WriteShape skips it and both keep their
    // fractions.
    m_pcWidth = NewCommonSpin(p_pcPage, NewRow(p_pcPage, wxT("Width:")),
                              [](KR_Graphic* p_pcG) { return static_cast<long>(p_pcG->GetWidth()); });
    m_pcHeight = NewCommonSpin(p_pcPage, NewRow(p_pcPage, wxT("Height:")),
                               [](KR_Graphic* p_pcG) { return static_cast<long>(p_pcG->GetHeight()); });
  }
  wxBoxSizer* l_pcRow = NewRow(p_pcPage, wxT("Line Thickness:"));
  if (IsNode() || IsEdge()) {
    m_pcThickness = NewCommonSpin(p_pcPage, l_pcRow,
                                  [](KR_Graphic* p_pcG) { return static_cast<long>(p_pcG->GetThickness()); });
  } else {
    // Other elements have no line of their own: the row only shows 0.
    m_pcThickness = NewSpin(p_pcPage, l_pcRow, 0, 0, 0);
    // This control is not registered as a field, so its 0 never reaches a graphic.
    m_pcThickness->Enable(false);
  }
  if (IsNode()) {
    m_pcNodeDesign = NewList(p_pcPage, NewRow(p_pcPage, wxT("Pen Design:")), m_asNodeDesigns,
                             [](KR_Graphic* p_pcG) { return p_pcG->GetDesignType(); });
    AddSeparator(p_pcPage);
    // The setters run in the order of these calls, which is not the order of the rows: the design
    // goes first, then thickness, width and height.
    AddListField(m_pcNodeDesign, [](KR_Graphic* p_pcG, int p_n) { p_pcG->SetDesignType(p_n); });
    AddSpinField(m_pcThickness, [](KR_Graphic* p_pcG, int p_n) { p_pcG->SetThickness(p_n); });
    AddSpinField(m_pcWidth, [](KR_Graphic* p_pcG, int p_n) { p_pcG->SetWidth(p_n); });
    AddSpinField(m_pcHeight, [](KR_Graphic* p_pcG, int p_n) { p_pcG->SetHeight(p_n); });
  }
  if (IsEdge()) {
    m_pcEdgeDesign = NewList(p_pcPage, NewRow(p_pcPage, wxT("Pen Design:")), m_asEdgeDesigns,
                             [](KR_Graphic* p_pcG) { return p_pcG->GetDesignType(); });
    AddSeparator(p_pcPage);
    // Cells fill row by row in the order of the Add calls: the headings, the arrow types, then the
    // arrow thicknesses. NewList and NewCommonSpin add their control to the sizer they are given,
    // so moving one of these calls shifts the cells after it.
    auto* l_pcGrid = new wxFlexGridSizer(3, 3, 0, 0);
    l_pcGrid->AddGrowableCol(1);
    l_pcGrid->AddGrowableCol(2);
    for (const wxChar* l_pch : {wxT("Arrows"), wxT("From"), wxT("To")})
      l_pcGrid->Add(new wxStaticText(p_pcPage, wxID_ANY, l_pch), 0, wxALL, 5);
    l_pcGrid->Add(new wxStaticText(p_pcPage, wxID_ANY, wxT("Arrowsheads")), 0, wxALL, 5);
    m_pcArrowLeft = NewList(p_pcPage, l_pcGrid, m_asArrowTypes,
                            [](KR_Graphic* p_pcG) { return p_pcG->GetDesignArrowTypeLeft(); });
    m_pcArrowRight = NewList(p_pcPage, l_pcGrid, m_asArrowTypes,
                             [](KR_Graphic* p_pcG) { return p_pcG->GetDesignArrowTypeRight(); });
    l_pcGrid->Add(new wxStaticText(p_pcPage, wxID_ANY, wxT("Arrowsheads\n thickness")), 0, wxALL, 5);
    m_pcArrowLeftThickness = NewCommonSpin(p_pcPage, l_pcGrid, [](KR_Graphic* p_pcG) {
      return static_cast<long>(p_pcG->GetArrowLeftThickness());
    });
    m_pcArrowRightThickness = NewCommonSpin(p_pcPage, l_pcGrid, [](KR_Graphic* p_pcG) {
      return static_cast<long>(p_pcG->GetArrowRightThickness());
    });
    p_pcPage->AddControl(l_pcGrid, 0, wxEXPAND, 0);
    AddListField(m_pcEdgeDesign, [](KR_Graphic* p_pcG, int p_n) { p_pcG->SetDesignType(p_n); });
    AddListField(m_pcArrowLeft, [](KR_Graphic* p_pcG, int p_n) { p_pcG->SetDesignArrowTypeLeft(p_n); });
    AddListField(m_pcArrowRight, [](KR_Graphic* p_pcG, int p_n) { p_pcG->SetDesignArrowTypeRight(p_n); });
    AddSpinField(m_pcThickness, [](KR_Graphic* p_pcG, int p_n) { p_pcG->SetThickness(p_n); });
    AddSpinField(m_pcArrowLeftThickness,
                 [](KR_Graphic* p_pcG, int p_n) { p_pcG->SetArrowLeftThickness(p_n); });
    AddSpinField(m_pcArrowRightThickness,
                 [](KR_Graphic* p_pcG, int p_n) { p_pcG->SetArrowRightThickness(p_n); });
  }
}

// The shown value is not updated while writing, so the decision is the same for each selected
// graphic. Edges of thickness 1 and 2 show -1; entering 4 gives both 4, and leaving -1 keeps 1 and
// 2. A control changed and then set back to its shown value writes nothing.
void KR_WDG_DialogExtendedGraphic::WriteShape(KR_Graphic* p_pcGraphic) {
  for (const Field& l_rField : m_vFields) {
    const int l_nValue = l_rField.m_fRead();
    if (l_nValue != l_rField.m_nShown && l_nValue >= l_rField.m_nLeast)
      l_rField.m_fWrite(p_pcGraphic, l_nValue);
  }
}
