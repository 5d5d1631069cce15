/*
 * Builds a page for the look of the selected graphics and writes the edits back on OK. AddToDialog
 * stores the selection, creates the colour rows, lets the virtual AddShapeRows add the rest, and
 * then pushes this object onto the dialog as an event handler. The colour handlers only set change
 * flags; the colours themselves are read from the pickers in OnDlgOk, which calls the virtual
 * WriteShape for the other values. A subclass can replace those two hooks together and keep the
 * colour handling.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogGraphic.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>

#include <algorithm>
#include <climits>

#include "kr_ds/KR_Data.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"
#include "ogl/ogl.h"

KR_WDG_DialogGraphic::KR_WDG_DialogGraphic(const wxString& p_sPage, unsigned p_nOrdering)
    : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}

KR_WDG_DialogGraphic::~KR_WDG_DialogGraphic() {
  // Returns at once for an object that never built a page, such as a prototype used only for
  // cloning.
  DisconnectEvents();
  CleanUpAttributes();
  m_lGraphics.clear();
}

KR_WDG_DialogBase* KR_WDG_DialogGraphic::Clone() {
  return new KR_WDG_DialogGraphic(GetName(), GetOrdering());
}

bool KR_WDG_DialogGraphic::IsNode() const {
  // The kind comes from the element of the first graphic, set in AddToDialog. Without an element
  // both IsNode and IsEdge are false, and the page gets no size or thickness rows here.
  return m_pcElement && m_pcElement->GetElementType() == KR_ELEMENT_NODE;
}

bool KR_WDG_DialogGraphic::IsEdge() const {
  return m_pcElement && m_pcElement->GetElementType() == KR_ELEMENT_EDGE;
}

// The row joins the page before it has its controls, so the order of NewRow calls fixes the order
// of the rows from top to bottom.
wxBoxSizer* KR_WDG_DialogGraphic::NewRow(KR_WDG_NotebookPage* p_pcPage, const wxString& p_sLabel) {
  wxBoxSizer* l_pcRow = NewLabelRow(p_pcPage, p_sLabel);
  p_pcPage->AddControl(l_pcRow, 0, wxEXPAND, 0);
  return l_pcRow;
}

void KR_WDG_DialogGraphic::AddSeparator(KR_WDG_NotebookPage* p_pcPage) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticLine(p_pcPage, wxID_ANY, wxDefaultPosition, wxSize(300, 3)), 0, wxALL, 5);
  p_pcPage->AddControl(l_pcRow, 0, wxEXPAND, 0);
}

wxSpinCtrl* KR_WDG_DialogGraphic::NewSpin(KR_WDG_NotebookPage* p_pcPage, wxSizer* p_pcRow,
                                          int p_nMin, int p_nMax, int p_nValue) {
  // A width of 2500 with bounds 1 and 2000 gives the range 1 to 2500; a thickness of 0 with lower
  // bound 1 gives a range from 0.
  auto* l_pcSpin = new wxSpinCtrl(p_pcPage, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxSP_ARROW_KEYS, std::min(p_nMin, p_nValue),
                                  std::max(p_nMax, p_nValue), p_nValue);
  p_pcRow->Add(l_pcSpin, 0, wxALL, 5);
  return l_pcSpin;
}

namespace {
// A graphic's size as the whole number the spin controls show; out-of-range sizes saturate.
int WholeNumber(double p_nValue) {
  // The negated comparison is also true for NaN, which fails every ordering test. NaN is the one
  // value unequal to itself, and it becomes 0.
  if (!(p_nValue > INT_MIN)) return p_nValue != p_nValue ? 0 : INT_MIN;
  // Converting a double beyond the range of int is undefined in C++, so the limits must be handled
  // before the cast below, which cuts 59.9 to 59.
  if (p_nValue >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(p_nValue);
}
}  // namespace

bool KR_WDG_DialogGraphic::AddToDialog(KR_GraphicList* p_plGraphics,
                                       KR_DLG_ShapeProperties* p_pcDlg) {
  KR_CHECK_POINTER(p_plGraphics, return false);
  KR_CHECK_BOOL((!p_plGraphics->empty()), return true);
  KR_CHECK_POINTER(p_pcDlg, return false);
  KR_Graphic* l_pcFirst = p_plGraphics->front();
  // This and the next members are set before AddShapeRows runs, because it reads the selection,
  // the multiple flag and the element kind.
  m_pcElement = l_pcFirst->GetParent();
  m_lGraphics = *p_plGraphics;
  m_pcDlg = p_pcDlg;
  m_bMultiple = m_lGraphics.size() > 1;
  const wxString l_sClass = m_pcElement ? m_pcElement->GetClassName() : wxString();
  KR_WDG_NotebookPage* l_pcPage = p_pcDlg->AddPage(GetName() + wxT(":") + l_sClass, GetOrdering());
  KR_CHECK_POINTER(l_pcPage, return false);

  wxBoxSizer* l_pcRow = NewRow(l_pcPage, wxT("Pen Colour:"));
  // The window ids tie the controls to their handlers: 0 and 1 are the pen and brush pickers, 2
  // and 3 their Default buttons. ConnectEvents and DisconnectEvents use the same numbers.
  m_pcColourPen = new wxColourPickerCtrl(l_pcPage, GetWindowId(0), l_pcFirst->GetPen()->GetColour());
  l_pcRow->Add(m_pcColourPen, 0, wxALL, 5);
  l_pcRow->Add(new wxButton(l_pcPage, GetWindowId(2), wxT("Default")), 0, wxALL, 5);
  l_pcRow = NewRow(l_pcPage, wxT("Brush Colour:"));
  m_pcColourBrush =
      new wxColourPickerCtrl(l_pcPage, GetWindowId(1), l_pcFirst->GetBrush()->GetColour());
  l_pcRow->Add(m_pcColourBrush, 0, wxALL, 5);
  l_pcRow->Add(new wxButton(l_pcPage, GetWindowId(3), wxT("Default")), 0, wxALL, 5);
  AddShapeRows(l_pcPage);

  ConnectEvents();
  // Command events from the page's controls travel up the parent windows to the dialog, where a
  // pushed handler sees them. Without this the bindings on this object would not be reached.
  p_pcDlg->PushEventHandler(this);
  return true;
}

// With several graphics the marker is shown even if their values agree; the values are not
// compared here.
void KR_WDG_DialogGraphic::AddShapeRows(KR_WDG_NotebookPage* p_pcPage) {
  KR_Graphic* l_pcFirst = m_lGraphics.front();
  if (IsNode()) {
    // -1 stands for the different sizes of several nodes and leaves them alone.
    const int l_nMin = m_bMultiple ? -1 : 1;
    m_pcWidth = NewSpin(p_pcPage, NewRow(p_pcPage, wxT("Width:")), l_nMin, 2000,
                        m_bMultiple ? -1 : WholeNumber(l_pcFirst->GetWidth()));
    m_pcHeight = NewSpin(p_pcPage, NewRow(p_pcPage, wxT("Height:")), l_nMin, 2000,
                         m_bMultiple ? -1 : WholeNumber(l_pcFirst->GetHeight()));
  }
  if (IsEdge()) {
    // The marker needs room below the smallest thickness, or the control would turn it into
    // a thickness that OK writes into every edge.
    m_pcThickness = NewSpin(p_pcPage, NewRow(p_pcPage, wxT("Line Thickness:")),
                            m_bMultiple ? -1 : 1, INT_MAX,
                            m_bMultiple ? -1 : l_pcFirst->GetThickness());
  }
  AddSeparator(p_pcPage);
}

void KR_WDG_DialogGraphic::ConnectEvents() {
  // Binding twice would run a handler twice for one click.
  if (m_bConnected) return;
  Bind(wxEVT_COLOURPICKER_CHANGED, &KR_WDG_DialogGraphic::OnColourPen, this, GetWindowId(0));
  Bind(wxEVT_COLOURPICKER_CHANGED, &KR_WDG_DialogGraphic::OnColourBrush, this, GetWindowId(1));
  Bind(wxEVT_BUTTON, &KR_WDG_DialogGraphic::OnDefaultPen, this, GetWindowId(2));
  Bind(wxEVT_BUTTON, &KR_WDG_DialogGraphic::OnDefaultBrush, this, GetWindowId(3));
  m_bConnected = true;
}

// Unbind finds a binding only by the same event, method, object and id, so these calls must mirror
// ConnectEvents.
void KR_WDG_DialogGraphic::DisconnectEvents() {
  if (!m_bConnected) return;
  Unbind(wxEVT_COLOURPICKER_CHANGED, &KR_WDG_DialogGraphic::OnColourPen, this, GetWindowId(0));
  Unbind(wxEVT_COLOURPICKER_CHANGED, &KR_WDG_DialogGraphic::OnColourBrush, this, GetWindowId(1));
  Unbind(wxEVT_BUTTON, &KR_WDG_DialogGraphic::OnDefaultPen, this, GetWindowId(2));
  Unbind(wxEVT_BUTTON, &KR_WDG_DialogGraphic::OnDefaultBrush, this, GetWindowId(3));
  m_bConnected = false;
}

// The flag records that the user chose a colour, not that it differs: picking the old colour again
// still writes it on OK.
void KR_WDG_DialogGraphic::OnColourPen(wxColourPickerEvent&) { m_bPenChanged = true; }

void KR_WDG_DialogGraphic::OnColourBrush(wxColourPickerEvent&) { m_bBrushChanged = true; }

void KR_WDG_DialogGraphic::OnDefaultPen(wxCommandEvent&) {
  if (m_lGraphics.empty() || !m_pcColourPen) return;
  const wxPen* l_pcPen = m_lGraphics.front()->GetDefaultPen();
  if (l_pcPen) m_pcColourPen->SetColour(l_pcPen->GetColour());
  // Setting the picker's colour from code sends no change event, so the flag has to be set here.
  m_bPenChanged = true;
}

void KR_WDG_DialogGraphic::OnDefaultBrush(wxCommandEvent&) {
  if (m_lGraphics.empty() || !m_pcColourBrush) return;
  const wxBrush* l_pcBrush = m_lGraphics.front()->GetDefaultBrush();
  if (l_pcBrush) m_pcColourBrush->SetColour(l_pcBrush->GetColour());
  m_bBrushChanged = true;
}

bool KR_WDG_DialogGraphic::OnDlgOk() {
  if (m_lGraphics.empty()) return true;
  wxShape* l_pcFirstShape = m_lGraphics.front()->GetPrimitive();
  // The canvas of the first graphic serves the whole selection, for moving node shapes and for the
  // final redraw.
  auto* l_pcCanvas =
      l_pcFirstShape ? dynamic_cast<KR_GUI_Canvas*>(l_pcFirstShape->GetCanvas()) : nullptr;
  if (!l_pcCanvas) return true;
  for (KR_Graphic* l_pcGraphic : m_lGraphics) {
    KR_Data* l_pcElement = l_pcGraphic->GetParent();
    if (l_pcElement && (m_bBrushChanged || m_bPenChanged)) {
      for (KR_Graphic* l_pcOther : *l_pcElement->GetGraphics()) {
        if (m_bBrushChanged) {
          // The shared brush list owns the brush it returns, so nothing is deleted here. Only the
          // colour changes; the style comes from the graphic's own brush, so graphics with
          // different styles keep them.
          const wxBrush* l_pcBrush = wxTheBrushList->FindOrCreateBrush(
              m_pcColourBrush->GetColour(), l_pcOther->GetBrush()->GetStyle());
          l_pcOther->SetBrush(l_pcBrush);
          l_pcOther->SetBrushSet(l_pcBrush != nullptr);
        }
        if (m_bPenChanged) {
          const wxPen* l_pcOld = l_pcOther->GetPen();
          // Width and style are taken from the graphic's old pen, which must be read before SetPen
          // replaces it.
          l_pcOther->SetPen(wxThePenList->FindOrCreatePen(m_pcColourPen->GetColour(),
                                                          l_pcOld->GetWidth(), l_pcOld->GetStyle()));
          l_pcOther->SetPenSet(true);
        }
      }
    }
    WriteShape(l_pcGraphic);
    // A move by 0, 0 keeps the node where it is but passes it through the canvas's move handling
    // after WriteShape may have resized it.
    if (l_pcGraphic->GetPrimitive() && l_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE)
      l_pcCanvas->MoveShape(l_pcGraphic->GetPrimitive(), 0, 0);
    l_pcGraphic->Update(true);
  }
  l_pcCanvas->Refresh(true);
  return true;
}

// The marker -1 fails the tests below and leaves the graphic alone. Width and height are tested
// separately: -1 and 80 set the height of the selected nodes and keep their different widths.
void KR_WDG_DialogGraphic::WriteShape(KR_Graphic* p_pcGraphic) {
  if (IsNode() && m_pcWidth && m_pcHeight) {
    const int l_nWidth = m_pcWidth->GetValue();
    if (l_nWidth >= 0) p_pcGraphic->SetWidth(l_nWidth);
    const int l_nHeight = m_pcHeight->GetValue();
    if (l_nHeight >= 0) p_pcGraphic->SetHeight(l_nHeight);
  }
  if (IsEdge() && m_pcThickness) {
    const int l_nThickness = m_pcThickness->GetValue();
    if (l_nThickness > 0) p_pcGraphic->SetThickness(l_nThickness);
  }
}
