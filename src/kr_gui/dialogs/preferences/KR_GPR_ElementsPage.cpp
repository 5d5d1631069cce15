// The "Elements" page of the preferences dialog and its transition-shape coupling; they need
// windows, so they live on this floor.
#include <wx/app.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gui/korvel.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace {
// The width and height ids mark the two spin controls of the transition box; CoupledSpin finds
// them again by these numbers among the controls of all node classes.
constexpr int kShapeId = 12243;
constexpr int kTransWidthId = 12244;
constexpr int kTransHeightId = 12245;
// The values are positions in the shape radio box, so they must keep the order of its labels in
// AddToDialogPage; Couple switches on them.
enum { kRectangle = 0, kSquare = 1, kHBar = 2, kVBar = 3 };

// The page's parts follow the class's flags. The page has always told classes by their names
// ignoring case, so it looks the flags up the same way.
KR_DS_NetclassTraits FlagsOf(const wxString& p_sNetclass) {
  return KR_DS_NetclassTraits::ForNameIgnoringCase(p_sNetclass);
}

// Gives null when the running application is not a Korvel, so callers test the result before they
// use the logic brush.
Korvel* TheApplication() { return dynamic_cast<Korvel*>(wxApp::GetInstance()); }

// The list's position for a stored number: negative as the first entry, past the end as the last.
int ListPosition(int p_nValue, unsigned p_nCount) {
  // The sign is tested first, because a negative number turned into unsigned would be huge and
  // would pick the last entry. In a list of 3, -1 gives 0, 1 stays 1 and 7 gives 2. An empty list
  // gives -1 for numbers from 0 up, which AddList never passes on.
  if (p_nValue < 0) return 0;
  return unsigned(p_nValue) >= p_nCount ? int(p_nCount) - 1 : p_nValue;
}

// A missing list and a list without a selection both count as the first entry, so the setters
// never receive wxNOT_FOUND.
int SelectionOrZero(wxListBox* p_pcList) {
  int l_nSelection = p_pcList ? p_pcList->GetSelection() : wxNOT_FOUND;
  return l_nSelection == wxNOT_FOUND ? 0 : l_nSelection;
}

// The colour's name when the colour database has one, else its CSS text; registered with the
// database so that the setter accepts it and it stays a valid name for the run.
wxString StoredColourName(wxColourPickerCtrl* p_pcPicker) {
  // A colour unknown to the database comes out as text such as "rgb(12, 34, 56)". The page's
  // pickers are built from stored text of this kind, so what is stored here can be shown again.
  wxColour l_cColour = p_pcPicker->GetColour();
  wxString l_sName = l_cColour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
  wxTheColourDatabase->AddColour(l_sName, l_cColour);
  return l_sName;
}

wxListBox* AddList(wxWindow* p_pcPage, wxSizer* p_pcSizer, const wxChar* p_pchLabel,
                   const wxArrayString& p_asItems, int p_nSelection, bool p_bLabel = true) {
  if (p_bLabel) p_pcSizer->Add(new wxStaticText(p_pcPage, wxID_ANY, p_pchLabel), 0, wxALL, 5);
  auto* l_pcList = new wxListBox(p_pcPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, p_asItems,
                                 wxLB_SINGLE);
  // An empty list has no valid position to select, so the selection is set only when there are
  // items.
  if (!p_asItems.IsEmpty()) l_pcList->SetSelection(p_nSelection);
  p_pcSizer->Add(l_pcList, 0, wxEXPAND | wxALL, 5);
  return l_pcList;
}
}  // namespace

// Builds one box per node class, then the lists that the class's flags ask for, then the edge
// settings and, for coloured classes, the expression and unfolding parts. The controls are
// remembered in members, from which OnDialogOk and the three OnUpdateTrans methods work.
bool KR_GPR_Elements::AddToDialogPage(const wxString& p_sNetclass,
                                      KR_WDG_NotebookPage* p_pcPage) {
  if (!p_pcPage) return false;
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  const std::set<wxString>* l_psNodeclasses = GetNodeclasses(p_sNetclass);
  // All remembered controls are dropped before the early return below. Otherwise OnDialogOk or the
  // shape coupling could still reach controls that were built for another class.
  m_mWidthCtrls.clear();
  m_mHeightCtrls.clear();
  m_mFixedCtrls.clear();
  m_mColorSetCtrls.clear();
  m_mMarkingCtrls.clear();
  m_mGuardCtrls.clear();
  m_mExpressionCtrls.clear();
  m_mDotExpressionCtrls.clear();
  m_pcShapeCtrl = m_pcLogicCtrl = m_pcEdgeStyleCtrl = nullptr;
  m_pcEdgeDesignCtrl = m_pcNodeDesignCtrl = m_pcLineEdgeDesignCtrl = nullptr;
  m_pcArrowRCtrl = m_pcArrowLCtrl = nullptr;
  m_pcUnfoldingBoundCtrl = nullptr;
  l_pcSizer->Add(0, 20);
  if (!IsEditableNetclass(p_sNetclass)) {
    l_pcSizer->Add(new wxStaticText(p_pcPage, wxID_ANY, wxT("No editable nodes for this class.")),
                   0, wxALL, 5);
    return p_pcPage->AddControl(l_pcSizer, 0, wxEXPAND, 0);
  }
  const KR_DS_NetclassTraits l_cFlags = FlagsOf(p_sNetclass);
  const bool l_bColoured = l_cFlags.m_bColored;
  // The conditional yields a copy of the set that lives as long as the loop. A class without a set
  // of node classes gives an empty loop, and the edge settings are still built.
  for (const wxString& l_sNode : l_psNodeclasses ? *l_psNodeclasses : std::set<wxString>()) {
    auto* l_pcBox = new wxStaticBoxSizer(new wxStaticBox(p_pcPage, wxID_ANY, l_sNode), wxVERTICAL);
    // Only the transition box replaces these by the coupling ids; the other boxes keep wxID_ANY,
    // so CoupledSpin passes over their controls.
    int l_nWidthId = wxID_ANY, l_nHeightId = wxID_ANY;
    if (l_cFlags.m_bTransitionShapes && l_sNode.IsSameAs(wxT("Transition"), false)) {
      const wxString l_asShapes[] = {wxT("Rectangle"), wxT("Square"), wxT("H.Bar"), wxT("V.Bar")};
      // The shape itself is not stored: OnDialogOk never reads this box. It only steers how width
      // and height follow each other while the page is open, and the resulting sizes are what is
      // kept.
      m_pcShapeCtrl = new wxRadioBox(p_pcPage, kShapeId, wxT("Predefined shapes"),
                                     wxDefaultPosition, wxDefaultSize, 4, l_asShapes, 1,
                                     wxRA_SPECIFY_ROWS);
      auto* l_pcShapeRow = new wxBoxSizer(wxHORIZONTAL);
      l_pcShapeRow->Add(m_pcShapeCtrl.get());
      l_pcBox->Add(l_pcShapeRow, 0, wxEXPAND | wxALL, 5);
      l_nWidthId = kTransWidthId;
      l_nHeightId = kTransHeightId;
    }
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    auto* l_pcLabels = new wxBoxSizer(wxVERTICAL);
    auto* l_pcControls = new wxBoxSizer(wxVERTICAL);
    // Labels and controls stand in two separate columns. Adding to both in one call keeps the nth
    // label beside the nth control.
    auto AddRow = [&](const wxChar* p_pchLabel, wxWindow* p_pcControl) {
      l_pcLabels->Add(new wxStaticText(p_pcPage, wxID_ANY, p_pchLabel), 0, wxALL, 4);
      l_pcControls->Add(p_pcControl, 0, wxLEFT | wxRIGHT, 5);
    };
    // Width and height of every node share the range 5 to 250. The id decides whether the control
    // takes part in the transition coupling.
    auto NewSpin = [&](int p_nId, int p_nValue) {
      return new wxSpinCtrl(p_pcPage, p_nId, wxString::Format(wxT("%d"), p_nValue),
                            wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 5, 250, p_nValue);
    };
    auto NewPicker = [&](const wxString& p_sColour) {
      return new wxColourPickerCtrl(p_pcPage, wxID_ANY, wxColour(p_sColour));
    };
    wxSpinCtrl* l_pcWidth = NewSpin(l_nWidthId, GetNodeWidth(p_sNetclass, l_sNode));
    wxSpinCtrl* l_pcHeight = NewSpin(l_nHeightId, GetNodeHeight(p_sNetclass, l_sNode));
    auto* l_pcFixed = new wxCheckBox(p_pcPage, wxID_ANY, wxEmptyString);
    l_pcFixed->SetValue(GetNodeFixed(p_sNetclass, l_sNode));
    AddRow(wxT("Width (pt):"), l_pcWidth);
    AddRow(wxT("Height (pt):"), l_pcHeight);
    AddRow(wxT("Fixed Size:"), l_pcFixed);
    // The node class name is the key under which OnDialogOk looks the controls up again, so both
    // must use the name exactly as it stands in the set.
    m_mWidthCtrls[l_sNode] = l_pcWidth;
    m_mHeightCtrls[l_sNode] = l_pcHeight;
    m_mFixedCtrls[l_sNode] = l_pcFixed;
    const KR_DS_NodeKind l_eKind = KR_DS_Nodeclass::KindOfName(l_sNode);
    // Pickers are made only for coloured classes: places get two and transitions one. For other
    // nodes the maps get no entry here, which OnDialogOk takes as nothing to store.
    if (l_bColoured && l_eKind == KR_DS_NodeKind::Place) {
      wxColourPickerCtrl* l_pcColorSet = NewPicker(GetColorSetColor(p_sNetclass, l_sNode));
      wxColourPickerCtrl* l_pcMarking = NewPicker(GetMarkingColor(p_sNetclass, l_sNode));
      AddRow(wxT("Color Set:"), l_pcColorSet);
      AddRow(wxT("Marking:"), l_pcMarking);
      m_mColorSetCtrls[l_sNode] = l_pcColorSet;
      m_mMarkingCtrls[l_sNode] = l_pcMarking;
    }
    if (l_bColoured && l_eKind == KR_DS_NodeKind::Transition) {
      wxColourPickerCtrl* l_pcGuard = NewPicker(GetGuardColor(p_sNetclass, l_sNode));
      AddRow(wxT("Guard:"), l_pcGuard);
      m_mGuardCtrls[l_sNode] = l_pcGuard;
    }
    // The height of a continuous place can be seen but not edited. The control still holds its
    // value, so OnDialogOk writes it back like the others.
    if (l_sNode.IsSameAs(KR_DS_CONTINUOUS_PLACE, false)) l_pcHeight->Enable(false);
    l_pcRow->Add(l_pcLabels, 0, wxLEFT | wxTOP, 5);
    l_pcRow->Add(l_pcControls, 1, wxALL, 5);
    l_pcBox->Add(l_pcRow, 0, wxEXPAND | wxALL, 5);
    l_pcSizer->Add(l_pcBox, 0, wxEXPAND | wxALL, 5);
  }

  if (l_cFlags.m_bFaultTreeSettings)
    m_pcEdgeDesignCtrl =
        AddList(p_pcPage, l_pcSizer, wxT("Edge Design:"), m_asEdgeDesigns,
                ListPosition(GetEdgeDesignType(), m_asEdgeDesigns.GetCount()));
  // Stored node designs count from 1 and list positions from 0, hence the -1: a stored 2 selects
  // position 1. A stored 0 becomes -1, which ListPosition turns into the first entry. OnDialogOk
  // adds the 1 again.
  if (l_cFlags.m_bContinuousSettings)
    m_pcNodeDesignCtrl =
        AddList(p_pcPage, l_pcSizer, wxT("Node Design:"), m_asNodeDesigns,
                ListPosition(GetNodeDesignType(p_sNetclass) - 1, m_asNodeDesigns.GetCount()));
  if (l_cFlags.m_bLineDesigns)
    m_pcLineEdgeDesignCtrl =
        AddList(p_pcPage, l_pcSizer, wxT("Line Design for Edges:"), m_asLineEdgeDesigns,
                ListPosition(GetLineEdgeDesignType(p_sNetclass), m_asLineEdgeDesigns.GetCount()));
  if (l_cFlags.m_bArrowTypes) {
    m_pcArrowRCtrl =
        AddList(p_pcPage, l_pcSizer, wxT("Arrows:\n From - To:"), m_asArrowTypesR,
                ListPosition(GetArrowEdgeTypeR(p_sNetclass), m_asArrowTypesR.GetCount()));
    // This list goes without a label of its own, since it stands under the heading of the list
    // before it.
    m_pcArrowLCtrl =
        AddList(p_pcPage, l_pcSizer, wxT(""), m_asArrowTypesL,
                ListPosition(GetArrowEdgeTypeL(p_sNetclass), m_asArrowTypesL.GetCount()), false);
  }

  if (!l_cFlags.m_bNoLogicalNodes) {
    const wxString l_asFills[] = {wxT("Solid gray"), wxT("Cross hatched")};
    m_pcLogicCtrl = new wxRadioBox(p_pcPage, wxID_ANY, wxT("Logical Nodes (affecting all net classes)"),
                                   wxDefaultPosition, wxDefaultSize, 2, l_asFills, 1,
                                   wxRA_SPECIFY_ROWS);
    // The brush belongs to the application and not to a net class, so the choice is read from its
    // present style. Without an application or a brush the box shows the first entry.
    Korvel* l_pcApp = TheApplication();
    wxBrush* l_pcBrush = l_pcApp ? l_pcApp->GetCanvasLogicBrush() : nullptr;
    m_pcLogicCtrl->SetSelection(l_pcBrush && l_pcBrush->GetStyle() == wxBRUSHSTYLE_CROSSDIAG_HATCH
                                    ? 1
                                    : 0);
    l_pcSizer->Add(m_pcLogicCtrl.get(), 0, wxEXPAND | wxALL, 5);
  }

  l_pcSizer->Add(new wxStaticText(p_pcPage, wxID_ANY, wxT("Edge")), 0, wxALL, 5);
  const wxString l_asStyles[] = {wxT("Line"), wxT("Spline")};
  m_pcEdgeStyleCtrl = new wxRadioBox(p_pcPage, wxID_ANY, wxT("Choose Edge Style"),
                                     wxDefaultPosition, wxDefaultSize, 2, l_asStyles, 1,
                                     wxRA_SPECIFY_ROWS);
  // Position 0 is the line and 1 the spline; OnDialogOk turns the position back into the flag by
  // testing for non-zero.
  m_pcEdgeStyleCtrl->SetSelection(GetEdgeSpline(p_sNetclass) ? 1 : 0);
  l_pcSizer->Add(m_pcEdgeStyleCtrl.get(), 0, wxEXPAND | wxALL, 5);

  if (l_bColoured) {
    l_pcSizer->Add(new wxStaticText(p_pcPage, wxID_ANY, wxT("Expression:")), 0, wxALL, 5);
    auto* l_pcExpression = new wxColourPickerCtrl(p_pcPage, wxID_ANY,
                                                  wxColour(GetExpressionColor(p_sNetclass)));
    l_pcSizer->Add(l_pcExpression, 0, wxLEFT | wxRIGHT, 5);
    // The expression controls are keyed by the net class, unlike the maps above, which are keyed
    // by node class.
    m_mExpressionCtrls[p_sNetclass] = l_pcExpression;
    l_pcSizer->Add(new wxStaticText(p_pcPage, wxID_ANY, wxT("Dot Expression Show:")), 0, wxALL, 4);
    auto* l_pcDot = new wxCheckBox(p_pcPage, wxID_ANY, wxEmptyString);
    l_pcDot->SetValue(GetExpressionShowOption(p_sNetclass));
    l_pcSizer->Add(l_pcDot, 0, wxLEFT | wxRIGHT, 5);
    m_mDotExpressionCtrls[p_sNetclass] = l_pcDot;
    // One bound for the unfoldings of every coloured class.
    auto* l_pcUnfolding =
        new wxStaticBoxSizer(new wxStaticBox(p_pcPage, wxID_ANY, wxT("Unfolding (affecting all colored net classes)")),
                             wxHORIZONTAL);
    l_pcUnfolding->Add(new wxStaticText(p_pcPage, wxID_ANY, wxT("Most instances of an unfolding:")), 0,
                       wxALL | wxALIGN_CENTER_VERTICAL, 4);
    // The text is left empty because the last argument sets the starting value. The range starts
    // at 1, so a bound of 0 can't be chosen here.
    m_pcUnfoldingBoundCtrl = new wxSpinCtrl(p_pcPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                            wxSP_ARROW_KEYS, 1, int(kMaxUnfoldingBound), int(GetUnfoldingBound()));
    l_pcUnfolding->Add(m_pcUnfoldingBoundCtrl.get(), 1, wxLEFT | wxRIGHT, 5);
    l_pcSizer->Add(l_pcUnfolding, 0, wxEXPAND | wxALL, 5);
  }
  return p_pcPage->AddControl(l_pcSizer, 0, wxEXPAND, 0);
}

// Copies what the controls show into the stored preferences. An empty class name or a class
// without a set of node classes gives false before anything is stored; missing controls are
// skipped and don't make it fail.
bool KR_GPR_Elements::OnDialogOk(const wxString& p_sNetclass) {
  const std::set<wxString>* l_psNodeclasses = GetNodeclasses(p_sNetclass);
  if (p_sNetclass.empty() || !l_psNodeclasses) return false;
  for (const wxString& l_sNode : *l_psNodeclasses) {
    // A control of a page that is gone (or was built for another class) gives nothing.
    if (wxSpinCtrl* l_pcWidth = m_mWidthCtrls[l_sNode]) SetNodeWidth(p_sNetclass, l_sNode, l_pcWidth->GetValue());
    if (wxSpinCtrl* l_pcHeight = m_mHeightCtrls[l_sNode])
      SetNodeHeight(p_sNetclass, l_sNode, l_pcHeight->GetValue());
    if (wxCheckBox* l_pcFixed = m_mFixedCtrls[l_sNode])
      SetNodeFixed(p_sNetclass, l_sNode, l_pcFixed->GetValue());
    // Looking up a name that is not in the map adds an empty entry, which tests as null. Nodes
    // without a picker, such as those of an uncoloured class, are therefore passed over without
    // asking for the kind again.
    if (wxColourPickerCtrl* l_pcPicker = m_mColorSetCtrls[l_sNode])
      SetColorSetColor(p_sNetclass, l_sNode, StoredColourName(l_pcPicker));
    if (wxColourPickerCtrl* l_pcPicker = m_mMarkingCtrls[l_sNode])
      SetMarkingColor(p_sNetclass, l_sNode, StoredColourName(l_pcPicker));
    if (wxColourPickerCtrl* l_pcPicker = m_mGuardCtrls[l_sNode])
      SetGuardColor(p_sNetclass, l_sNode, StoredColourName(l_pcPicker));
  }
  const KR_DS_NetclassTraits l_cFlags = FlagsOf(p_sNetclass);
  // Both the flag of the class being stored and the control must be there, so a list left from a
  // page of another kind of class is not written to this one.
  if (l_cFlags.m_bFaultTreeSettings && m_pcEdgeDesignCtrl)
    SetEdgeDesignType(p_sNetclass, SelectionOrZero(m_pcEdgeDesignCtrl));
  if (l_cFlags.m_bContinuousSettings && m_pcNodeDesignCtrl) {
    // Undoes the shift made when the list was filled: position 0 is stored as 1 and position 1 as
    // 2. With nothing selected, 0 is stored, so the 1 must not be added before wxNOT_FOUND is
    // ruled out.
    int l_nSelection = m_pcNodeDesignCtrl->GetSelection();
    SetNodeDesignType(p_sNetclass, l_nSelection == wxNOT_FOUND ? 0 : l_nSelection + 1);
  }
  if (l_cFlags.m_bLineDesigns && m_pcLineEdgeDesignCtrl)
    SetLineEdgeDesignType(p_sNetclass, SelectionOrZero(m_pcLineEdgeDesignCtrl));
  // The two arrow lists are stored as a pair: if either is gone, neither setting changes.
  if (l_cFlags.m_bArrowTypes && m_pcArrowRCtrl && m_pcArrowLCtrl) {
    SetArrowEdgeTypeR(p_sNetclass, SelectionOrZero(m_pcArrowRCtrl));
    SetArrowEdgeTypeL(p_sNetclass, SelectionOrZero(m_pcArrowLCtrl));
  }
  if (m_pcEdgeStyleCtrl) SetEdgeSpline(p_sNetclass, m_pcEdgeStyleCtrl->GetSelection() != 0);
  if (wxColourPickerCtrl* l_pcPicker = m_mExpressionCtrls[p_sNetclass])
    SetExpressionColor(p_sNetclass, StoredColourName(l_pcPicker));
  if (wxCheckBox* l_pcDot = m_mDotExpressionCtrls[p_sNetclass])
    SetExpressionShowOption(p_sNetclass, l_pcDot->GetValue());
  // The bound is set without a class name, so storing any coloured class's page changes it for all
  // of them.
  if (m_pcUnfoldingBoundCtrl) SetUnfoldingBound(m_pcUnfoldingBoundCtrl->GetValue());
  Korvel* l_pcApp = TheApplication();
  if (m_pcLogicCtrl && l_pcApp) {
    // Each position is tested by itself, so a box without a selection leaves the application's
    // brush as it is.
    int l_nSelection = m_pcLogicCtrl->GetSelection();
    if (l_nSelection == 0) l_pcApp->SetCanvasLogicBrush(wxBRUSHSTYLE_SOLID);
    if (l_nSelection == 1) l_pcApp->SetCanvasLogicBrush(wxBRUSHSTYLE_CROSSDIAG_HATCH);
  }
  return true;
}

namespace {
// The spin control of the page's transition box (the one with the coupling id), or null.
wxSpinCtrl* CoupledSpin(const std::map<wxString, wxWeakRef<wxSpinCtrl>>& p_mCtrls, int p_nId) {
  // The entries are weak references, which turn null when their window is destroyed, so each is
  // tested before its id is asked.
  for (const auto& l_rEntry : p_mCtrls)
    if (l_rEntry.second && l_rEntry.second->GetId() == p_nId) return l_rEntry.second.get();
  return nullptr;
}

// Sets one side of the transition from the other; SetValue raises no change event of its own,
// so the three handlers never call one another.
enum class Changed { Shape, Width, Height };
// The selected shape fixes the ratio and p_eWhat tells which side leads; the other side is
// computed from it. If one of the three controls is missing, as on a page without a transition
// box, nothing happens.
void Couple(wxRadioBox* p_pcShape, wxSpinCtrl* p_pcWidth, wxSpinCtrl* p_pcHeight, Changed p_eWhat) {
  if (!p_pcShape || !p_pcWidth || !p_pcHeight) return;
  const int l_nWidth = p_pcWidth->GetValue();
  const int l_nHeight = p_pcHeight->GetValue();
  switch (p_pcShape->GetSelection()) {
    // When the shape was just chosen the width leads: 20 by 30 becomes 20 by 20. Only a changed
    // height sets the width.
    case kSquare:
      if (p_eWhat == Changed::Height)
        p_pcWidth->SetValue(l_nHeight);
      else
        p_pcHeight->SetValue(l_nWidth);
      break;
    // A horizontal bar is four times as wide as it is high: a height of 10 sets the width to 40.
    // The other way the division drops the remainder, so a width of 42 sets the height to 10 and
    // itself stays 42.
    case kHBar:
      if (p_eWhat == Changed::Height)
        p_pcWidth->SetValue(l_nHeight * 4);
      else
        p_pcHeight->SetValue(l_nWidth / 4);
      break;
    // The vertical bar mirrors this, and here the height leads when the shape was just chosen: 20
    // by 40 becomes 10 by 40. A changed width of 10 sets the height to 40.
    case kVBar:
      if (p_eWhat == Changed::Width)
        p_pcHeight->SetValue(l_nWidth * 4);
      else
        p_pcWidth->SetValue(l_nHeight / 4);
      break;
    // With the rectangle, or with no shape selected, both sides stay free.
    default: break;
  }
}
}  // namespace

// Brings the sizes into the newly chosen ratio. Which side is kept depends on the shape: the width
// for the square and the horizontal bar, the height for the vertical bar.
void KR_GPR_Elements::OnUpdateTransShape() {
  Couple(m_pcShapeCtrl, CoupledSpin(m_mWidthCtrls, kTransWidthId),
         CoupledSpin(m_mHeightCtrls, kTransHeightId), Changed::Shape);
}

// The width just entered is kept, and the height follows it for every shape but the rectangle.
void KR_GPR_Elements::OnUpdateTransWidth() {
  Couple(m_pcShapeCtrl, CoupledSpin(m_mWidthCtrls, kTransWidthId),
         CoupledSpin(m_mHeightCtrls, kTransHeightId), Changed::Width);
}

// The height just entered is kept, and the width follows it for every shape but the rectangle.
void KR_GPR_Elements::OnUpdateTransHeight() {
  Couple(m_pcShapeCtrl, CoupledSpin(m_mWidthCtrls, kTransWidthId),
         CoupledSpin(m_mHeightCtrls, kTransHeightId), Changed::Height);
}
