// The report's Graph Elements and Declarations pages: one list of classes each, and per class
// a box with its items, its elements or entries and, for edge classes, their order and grouping.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/radiobut.h>
#include <wx/rearrangectrl.h>
#include <wx/regex.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "export/report/KR_ExportReport.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace {

// Builds the two class pages of the dialog and keeps their controls in step with what the user
// does. MakeClassPage lays out the shared frame, a class list beside a panel, and the Add methods
// put one box per class into the panel, of which ShowOne shows a single one. The maps of controls
// are keyed by class index, not by list row, so reordering the list leaves them valid. The
// controls of all boxes share the same ids, so the handlers find their list through the current
// class index, which has to match the box on show. At the end CheckedClasses and CheckedPositions
// turn the state of the lists back into plain indices.
enum {
  ID_DECLARATION_LIST = 12268,
  ID_DECLARATION_UP = 12270,
  ID_DECLARATION_DOWN = 12271,
  ID_GRAPH_LIST = 12272,
  ID_GRAPH_UP = 12274,
  ID_GRAPH_DOWN = 12275,
  ID_GRAPH_SELECT_ALL = 12276,
  ID_DECLARATION_SELECT_ALL = 12277,
  ID_GRAPH_REGEX = 12278,
  ID_DECLARATION_REGEX = 12279,
};

// Looks up a control without inserting an entry, as operator[] would. A class that has no such
// control gives null, which FilterByRegEx and CheckAll accept, so the handlers need no test. It
// works only for maps of pointers.
template <class MAP>
typename MAP::mapped_type Find(const MAP& p_rMap, int p_nKey) {
  auto l_it = p_rMap.find(p_nKey);
  return l_it == p_rMap.end() ? nullptr : l_it->second;
}

// Checks the entries the expression matches and unchecks the others; an expression that does
// not compile changes nothing.
void FilterByRegEx(wxCheckListBox* p_pcList, const wxString& p_sExpression) {
  if (!p_pcList) return;
  wxRegEx l_cRegEx;
  // While the user types, the expression is often incomplete, for example "(" on the way to
  // "(a|b)". Returning before the loop keeps the checks as they were until it compiles again.
  if (!l_cRegEx.Compile(p_sExpression)) return;
  for (unsigned l_n = 0; l_n < p_pcList->GetCount(); ++l_n) {
    p_pcList->Check(l_n, false);
    // Matches looks for the expression anywhere in the entry: "p1" also checks "p10" and "xp1",
    // while "^p1$" checks "p1" alone. Checks set by hand are replaced for the whole list, not only
    // for the entries that match.
    if (l_cRegEx.Matches(p_pcList->GetString(l_n))) p_pcList->Check(l_n, true);
  }
}

void CheckAll(wxCheckListBox* p_pcList, wxCheckBox* p_pcBox) {
  if (!p_pcList || !p_pcBox) return;
  const wxCheckBoxState l_eState = p_pcBox->Get3StateValue();
  // The undetermined state asks for neither all nor none, so the list is left alone.
  if (l_eState == wxCHK_UNDETERMINED) return;
  for (unsigned l_n = 0; l_n < p_pcList->GetCount(); ++l_n) p_pcList->Check(l_n, l_eState == wxCHK_CHECKED);
}

// Shows the box of the given class and hides the others; an index without a box leaves all of them
// hidden. The names serve the log message only.
void ShowOne(wxBoxSizer* p_pcPanel, const std::map<int, wxStaticBoxSizer*>& p_rBoxes, int p_nIndex,
             const std::map<int, wxString>& p_rNames) {
  for (const auto& l_rBox : p_rBoxes) {
    if (l_rBox.first == p_nIndex) {
      auto l_it = p_rNames.find(l_rBox.first);
      KR_LOGMESSAGE_(wxT("Updating sizer for: ") + (l_it == p_rNames.end() ? wxString() : l_it->second));
    }
    // The last argument makes the search recursive, so the box is found even if it sits in a
    // nested sizer.
    p_pcPanel->Show(l_rBox.second, l_rBox.first == p_nIndex, true);
  }
  // Showing and hiding does not move anything by itself; the new layout gives the visible box the
  // room that the hidden one had.
  p_pcPanel->Layout();
}

}  // namespace

namespace {

// What the two pages share: the page, its class list with "Up" and "Down", and the panel.
struct ClassPage {
  KR_WDG_NotebookPage* m_pcPage;
  wxRearrangeList* m_pcList;
  wxButton* m_pcUp;
  wxButton* m_pcDown;
  wxBoxSizer* m_pcMain;
  wxBoxSizer* m_pcPanel;
};

// Creates the page first, since it is the parent of the controls, then the list with its buttons
// on the left and the empty panel on the right, both at proportion 1 and so equally wide. m_pcMain
// comes back not yet attached: the caller fills the panel and then hands the sizer to the page.
ClassPage MakeClassPage(KR_DLG_ExportProperties* p_pcDialog, const wxChar* p_pchTitle, const wxChar* p_pchBox,
                        int p_nListId, int p_nUpId, int p_nDownId, const wxArrayInt& p_rOrder,
                        const wxArrayString& p_rNames) {
  ClassPage l_c;
  l_c.m_pcPage = p_pcDialog->AddPage(p_pchTitle);
  l_c.m_pcMain = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcListSizer = new wxStaticBoxSizer(wxVERTICAL, l_c.m_pcPage, p_pchBox);
  l_c.m_pcPanel = new wxBoxSizer(wxVERTICAL);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  l_c.m_pcMain->Add(l_pcListSizer, 1, wxEXPAND | wxALL, 5);
  l_c.m_pcMain->Add(l_c.m_pcPanel, 1, wxEXPAND | wxALL, 5);
  // The order array holds an index into the names for each row, and its complement for a row that
  // starts unchecked. With the names A, B, C the order {2, ~0, 1} shows C checked, A unchecked and
  // B checked. Both arrays must have the same length.
  l_c.m_pcList = new wxRearrangeList(l_c.m_pcPage, p_nListId, wxDefaultPosition, wxSize(50, 200), p_rOrder, p_rNames, 0);
  l_pcListSizer->Add(l_c.m_pcList, 1, wxEXPAND | wxALL, 5);
  l_c.m_pcUp = new wxButton(l_c.m_pcPage, p_nUpId, wxT("Up"));
  l_c.m_pcDown = new wxButton(l_c.m_pcPage, p_nDownId, wxT("Down"));
  l_pcButtons->Add(l_c.m_pcUp, 1, wxEXPAND | wxALL, 5);
  l_pcButtons->Add(l_c.m_pcDown, 1, wxEXPAND | wxALL, 5);
  l_pcListSizer->Add(l_pcButtons, 0, wxEXPAND | wxALL, 5);
  return l_c;
}

// The item list of a class: every item checked but those the report leaves out by default.
wxCheckListBox* AddItemList(wxStaticBoxSizer* p_pcBox, const wxArrayString& p_rItems, bool p_bAll) {
  auto* l_pcList = new wxCheckListBox(p_pcBox->GetStaticBox(), -1, wxDefaultPosition, wxDefaultSize);
  p_pcBox->Add(l_pcList, 1, wxEXPAND | wxALL, 5);
  // The list is not sorted, so a row has the same position as in p_rItems, and the positions that
  // CheckedPositions returns can be used as indices into that array. A sorting style would break
  // this.
  l_pcList->Append(p_rItems);
  for (unsigned l_n = 0; l_n < l_pcList->GetCount(); ++l_n) {
    const wxString l_sItem = l_pcList->GetString(l_n);
    // With p_bAll set even the two names excluded here start checked; the graph page asks for that
    // in the class named "Comment", the declarations page for no class.
    l_pcList->Check(l_n, p_bAll || (l_sItem != wxT("Comment") && l_sItem != wxT("Order Lexicographically")));
  }
  return l_pcList;
}

// The RegEx field, the element or entry list and the select-all box of a class.
wxCheckListBox* AddElementList(wxStaticBoxSizer* p_pcBox, const wxArrayString* p_pcLabels, int p_nRegExId,
                               int p_nSelectAllId, const wxChar* p_pchSelectAll, wxCheckBox** p_ppcSelectAll) {
  // The controls are made children of the static box, so their command events climb through it.
  // The text handlers bound to that box by the Add methods depend on this.
  wxWindow* l_pcParent = p_pcBox->GetStaticBox();
  p_pcBox->Add(5, 20);
  p_pcBox->Add(new wxStaticText(l_pcParent, -1, wxT("RegEx")), 0, wxALL, 5);
  p_pcBox->Add(new wxTextCtrl(l_pcParent, p_nRegExId, wxEmptyString), 0, wxEXPAND | wxALL, 5);
  auto* l_pcList = new wxCheckListBox(l_pcParent, -1, wxDefaultPosition, wxDefaultSize);
  p_pcBox->Add(l_pcList, 1, wxEXPAND | wxALL, 5);
  // A class without labels keeps an empty list, and its field and box then have nothing to act on.
  // As with the items, the rows stay in the order of the labels.
  if (p_pcLabels) l_pcList->Append(*p_pcLabels);
  // With wxCHK_3STATE alone a click only switches between checked and unchecked; the undetermined
  // state can be set by the program but not by the user.
  auto* l_pcAll = new wxCheckBox(l_pcParent, p_nSelectAllId, p_pchSelectAll, wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
  l_pcAll->SetValue(true);
  p_pcBox->Add(l_pcAll, 0, wxALL, 5);
  // Setting the box from code sends no event, so the entries have to be checked here to agree with
  // it.
  for (unsigned l_n = 0; l_n < l_pcList->GetCount(); ++l_n) l_pcList->Check(l_n, true);
  *p_ppcSelectAll = l_pcAll;
  return l_pcList;
}

const wxArrayString* LabelsOf(const std::map<wxString, wxArrayString>& p_rLabels, const wxString& p_sName) {
  // The pointer leads into the map itself, so it must not be kept beyond a change of that map. The
  // caller above uses it at once.
  auto l_it = p_rLabels.find(p_sName);
  return l_it == p_rLabels.end() ? nullptr : &l_it->second;
}

}  // namespace

void KR_ExportReport::AddGraphElements() {
  // The page, its list and its buttons have to be in the members before the events are bound,
  // because the handlers reach them through the members.
  ClassPage l_c = MakeClassPage(m_pcDialog, wxT("Graph Elements"), wxT("Graph Elements"), ID_GRAPH_LIST, ID_GRAPH_UP,
                                ID_GRAPH_DOWN, m_anGraphClassOrder, m_asGraphClassNames);
  m_pcGraphPage = l_c.m_pcPage;
  m_pcGraphClassList = l_c.m_pcList;
  m_pcGraphUpButton = l_c.m_pcUp;
  m_pcGraphDownButton = l_c.m_pcDown;
  m_pcGraphPanelSizer = l_c.m_pcPanel;
  m_pcGraphClassList->Bind(wxEVT_LISTBOX, &KR_ExportReport::OnSelChange_Graph, this);
  for (wxButton* l_pcButton : {m_pcGraphUpButton, m_pcGraphDownButton}) {
    // Both buttons share one pair of handlers, which tell them apart by id.
    l_pcButton->Bind(wxEVT_UPDATE_UI, &KR_ExportReport::Graph_UpdateUI, this);
    l_pcButton->Bind(wxEVT_BUTTON, &KR_ExportReport::Graph_Move, this);
  }
  // Edge classes and the class "Comment" get neither of these two controls. Without the clearing,
  // their indices could still lead to controls of a dialog that has since been closed.
  m_mGraphElementList.clear();
  m_mGraphSelectAll.clear();
  for (const auto& l_rClass : m_mGraphClassItems) {
    const int l_nIndex = l_rClass.first;
    const wxString l_sName = m_mGraphClassName[l_nIndex];
    KR_LOGDEBUG_(wxT("Current node adding sizer: ") + l_sName);
    auto* l_pcBox = new wxStaticBoxSizer(wxVERTICAL, m_pcGraphPage, l_sName);
    wxWindow* l_pcParent = l_pcBox->GetStaticBox();
    const bool l_bComment = l_sName == wxT("Comment");
    m_mGraphItemList[l_nIndex] = AddItemList(l_pcBox, l_rClass.second, l_bComment);
    // The class decides what follows its items: an edge class gets order and grouping, "Comment"
    // nothing more, and every other class the list of its elements. Without a graph no class
    // counts as an edge class.
    if (m_pcGraph && m_pcGraph->GetEdgeclassByDisplayedName(l_sName)) {
      l_pcBox->Add(0, 20);
      l_pcBox->Add(new wxStaticText(l_pcParent, -1, wxT("Order By")), 0, wxALL, 2);
      auto* l_pcOrder = new wxBoxSizer(wxHORIZONTAL);
      l_pcOrder->Add(10, 0);
      // wxRB_GROUP starts a set of buttons that exclude each other. The second one, at "Place to
      // Transition", keeps grouping apart from ordering; without it all four buttons would form
      // one set and choosing a grouping would clear the order.
      auto* l_pcSource = new wxRadioButton(l_pcParent, -1, wxT("Source"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
      auto* l_pcTarget = new wxRadioButton(l_pcParent, -1, wxT("Target"));
      l_pcOrder->Add(l_pcSource, 0, wxALL, 2);
      l_pcOrder->Add(l_pcTarget, 0, wxALL, 2);
      l_pcBox->Add(l_pcOrder, 0, wxALL, 5);
      l_pcBox->Add(0, 10);
      l_pcBox->Add(new wxStaticText(l_pcParent, -1, wxT("Group By")), 0, wxALL, 2);
      auto* l_pcGroup = new wxBoxSizer(wxHORIZONTAL);
      auto* l_pcColumn = new wxBoxSizer(wxVERTICAL);
      l_pcGroup->Add(10, 0);
      auto* l_pcPT = new wxRadioButton(l_pcParent, -1, wxT("Place to Transition"), wxDefaultPosition, wxDefaultSize,
                                       wxRB_GROUP);
      auto* l_pcTP = new wxRadioButton(l_pcParent, -1, wxT("Transition to Place"));
      l_pcColumn->Add(l_pcPT, 0, wxALL, 2);
      l_pcColumn->Add(l_pcTP, 0, wxALL, 2);
      l_pcGroup->Add(l_pcColumn, 0, wxALL, 2);
      l_pcBox->Add(l_pcGroup, 0, wxALL, 5);
      l_pcSource->SetValue(true);
      l_pcPT->SetValue(true);
      m_mEdgeOrderBySource[l_nIndex] = l_pcSource;
      m_mEdgeOrderByTarget[l_nIndex] = l_pcTarget;
      m_mEdgeGroupPlaceToTransition[l_nIndex] = l_pcPT;
      m_mEdgeGroupTransitionToPlace[l_nIndex] = l_pcTP;
    } else if (!l_bComment) {
      wxCheckBox* l_pcAll = nullptr;
      // The call also fills l_pcAll, so the map entry and the binding below must come after it.
      m_mGraphElementList[l_nIndex] = AddElementList(l_pcBox, LabelsOf(m_mGraphElementNames, l_sName), ID_GRAPH_REGEX,
                                                     ID_GRAPH_SELECT_ALL, wxT("Select/deselect all"), &l_pcAll);
      m_mGraphSelectAll[l_nIndex] = l_pcAll;
      l_pcAll->Bind(wxEVT_CHECKBOX, &KR_ExportReport::OnSelectClearAllItems_Graph, this);
      // A text event climbs from the field to its parent, where it is caught for this id only. The
      // binding is made per box, although the fields of all classes have the same id.
      l_pcParent->Bind(wxEVT_TEXT, &KR_ExportReport::OnRegEx_Graph, this, ID_GRAPH_REGEX);
    }
    m_mGraphPanel[l_nIndex] = l_pcBox;
    m_pcGraphPanelSizer->Add(l_pcBox, 1, wxEXPAND | wxALL, 0);
    // The map is sorted by index, so its first entry is the lowest class, and only that box stays
    // visible.
    if (l_nIndex != m_mGraphClassItems.begin()->first) m_pcGraphPanelSizer->Hide(l_pcBox, true);
  }
  // The box shown first is that of the lowest index with items, and its class is the current one.
  m_nGraphCurrentClass = m_mGraphClassItems.empty() ? 0 : m_mGraphClassItems.begin()->first;
  // Attaches the frame that MakeClassPage left loose, now with its boxes in the panel.
  m_pcGraphPage->AddControl(l_c.m_pcMain, 1, wxEXPAND | wxALL, 5);
}

void KR_ExportReport::AddDeclarations() {
  ClassPage l_c = MakeClassPage(m_pcDialog, wxT("Declarations"), wxT("Declarations Attributes"), ID_DECLARATION_LIST,
                                ID_DECLARATION_UP, ID_DECLARATION_DOWN, m_anDeclarationClassOrder,
                                m_asDeclarationClassNames);
  m_pcDeclarationPage = l_c.m_pcPage;
  m_pcDeclarationClassList = l_c.m_pcList;
  m_pcDeclarationUpButton = l_c.m_pcUp;
  m_pcDeclarationDownButton = l_c.m_pcDown;
  m_pcDeclarationPanelSizer = l_c.m_pcPanel;
  m_pcDeclarationClassList->Bind(wxEVT_LISTBOX, &KR_ExportReport::OnSelChange_Declarations, this);
  for (wxButton* l_pcButton : {m_pcDeclarationUpButton, m_pcDeclarationDownButton}) {
    l_pcButton->Bind(wxEVT_UPDATE_UI, &KR_ExportReport::Declarations_UpdateUI, this);
    l_pcButton->Bind(wxEVT_BUTTON, &KR_ExportReport::Declarations_Move, this);
  }
  // Emptied before the loop so that no control of an earlier dialog remains under an index which
  // this net does not fill.
  m_mDeclarationEntryList.clear();
  m_mDeclarationSelectAll.clear();
  for (const auto& l_rClass : m_mDeclarationClassItems) {
    const int l_nIndex = l_rClass.first;
    const wxString l_sName = m_mDeclarationClassName[l_nIndex];
    auto* l_pcBox = new wxStaticBoxSizer(wxVERTICAL, m_pcDeclarationPage, l_sName);
    // Unlike on the graph page, no class is exempt: "Comment" and "Order Lexicographically" start
    // unchecked throughout.
    m_mDeclarationItemList[l_nIndex] = AddItemList(l_pcBox, l_rClass.second, false);
    wxCheckBox* l_pcAll = nullptr;
    // Every declaration class gets an entry list and a select-all box, so this loop has no cases
    // to tell apart.
    m_mDeclarationEntryList[l_nIndex] =
        AddElementList(l_pcBox, LabelsOf(m_mDeclarationEntryNames, l_sName), ID_DECLARATION_REGEX,
                       ID_DECLARATION_SELECT_ALL, wxT("Select/Deselect all"), &l_pcAll);
    m_mDeclarationSelectAll[l_nIndex] = l_pcAll;
    l_pcAll->Bind(wxEVT_CHECKBOX, &KR_ExportReport::OnSelectClearAllItems_Dec, this);
    l_pcBox->GetStaticBox()->Bind(wxEVT_TEXT, &KR_ExportReport::OnRegEx_Dec, this, ID_DECLARATION_REGEX);
    m_mDeclarationPanel[l_nIndex] = l_pcBox;
    m_pcDeclarationPanelSizer->Add(l_pcBox, 1, wxEXPAND | wxALL, 0);
    KR_LOGMESSAGE_(l_sName);
    if (l_nIndex != m_mDeclarationClassItems.begin()->first) m_pcDeclarationPanelSizer->Hide(l_pcBox, true);
  }
  m_nDeclarationCurrentClass = m_mDeclarationClassItems.empty() ? 0 : m_mDeclarationClassItems.begin()->first;
  m_pcDeclarationPage->AddControl(l_c.m_pcMain, 1, wxEXPAND | wxALL, 5);
}

void KR_ExportReport::UpdateRightPanel_Graph(int p_nIndex) {
  ShowOne(m_pcGraphPanelSizer, m_mGraphPanel, p_nIndex, m_mGraphClassName);
}

void KR_ExportReport::UpdateRightPanel_Declarations(int p_nIndex) {
  ShowOne(m_pcDeclarationPanelSizer, m_mDeclarationPanel, p_nIndex, m_mDeclarationClassName);
}

void KR_ExportReport::OnSelChange_Graph(wxCommandEvent& p_cEvent) {
  const wxArrayInt& l_anOrder = m_pcGraphClassList->GetCurrentOrder();
  const int l_nRow = p_cEvent.GetInt();
  // A row outside the order, such as the -1 of an event without a selection, leaves the current
  // class and the visible box as they are.
  if (l_nRow < 0 || size_t(l_nRow) >= l_anOrder.size()) return;
  m_nGraphCurrentClass = l_anOrder[l_nRow];
  UpdateRightPanel_Graph(m_nGraphCurrentClass);
}

void KR_ExportReport::OnSelChange_Declarations(wxCommandEvent& p_cEvent) {
  const wxArrayInt& l_anOrder = m_pcDeclarationClassList->GetCurrentOrder();
  const int l_nRow = p_cEvent.GetInt();
  // The same guard as on the graph page: a row that is not in the order changes nothing.
  if (l_nRow < 0 || size_t(l_nRow) >= l_anOrder.size()) return;
  m_nDeclarationCurrentClass = l_anOrder[l_nRow];
  UpdateRightPanel_Declarations(m_nDeclarationCurrentClass);
}

void KR_ExportReport::Graph_UpdateUI(wxUpdateUIEvent& p_cEvent) {
  // The list itself knows whether its selected row can move, so "Up" is greyed at the top and
  // "Down" at the bottom without any state kept here.
  p_cEvent.Enable(p_cEvent.GetId() == ID_GRAPH_UP ? m_pcGraphClassList->CanMoveCurrentUp()
                                                  : m_pcGraphClassList->CanMoveCurrentDown());
}

void KR_ExportReport::Declarations_UpdateUI(wxUpdateUIEvent& p_cEvent) {
  p_cEvent.Enable(p_cEvent.GetId() == ID_DECLARATION_UP ? m_pcDeclarationClassList->CanMoveCurrentUp()
                                                        : m_pcDeclarationClassList->CanMoveCurrentDown());
}

// Any id but that of "Up" counts as "Down". The move is tested again because the buttons are only
// greyed when update events are handled, which may be after a click. Only the rows change places;
// the boxes are keyed by class index and need no update.
void KR_ExportReport::Graph_Move(wxCommandEvent& p_cEvent) {
  if (p_cEvent.GetId() == ID_GRAPH_UP) {
    if (m_pcGraphClassList->CanMoveCurrentUp()) m_pcGraphClassList->MoveCurrentUp();
  } else if (m_pcGraphClassList->CanMoveCurrentDown()) {
    m_pcGraphClassList->MoveCurrentDown();
  }
}

void KR_ExportReport::Declarations_Move(wxCommandEvent& p_cEvent) {
  if (p_cEvent.GetId() == ID_DECLARATION_UP) {
    if (m_pcDeclarationClassList->CanMoveCurrentUp()) m_pcDeclarationClassList->MoveCurrentUp();
  } else if (m_pcDeclarationClassList->CanMoveCurrentDown()) {
    m_pcDeclarationClassList->MoveCurrentDown();
  }
}

void KR_ExportReport::OnRegEx_Graph(wxCommandEvent& p_cEvent) {
  // One handler serves the fields of all classes: only the current class's box is visible, so the
  // typed text is taken to be meant for its list.
  FilterByRegEx(Find(m_mGraphElementList, m_nGraphCurrentClass), p_cEvent.GetString());
}

void KR_ExportReport::OnRegEx_Dec(wxCommandEvent& p_cEvent) {
  FilterByRegEx(Find(m_mDeclarationEntryList, m_nDeclarationCurrentClass), p_cEvent.GetString());
}

void KR_ExportReport::OnSelectClearAllItems_Graph(wxCommandEvent&) {
  // List and box are looked up under the same index, so the state of one class's box is never
  // applied to the list of another.
  CheckAll(Find(m_mGraphElementList, m_nGraphCurrentClass), Find(m_mGraphSelectAll, m_nGraphCurrentClass));
}

void KR_ExportReport::OnSelectClearAllItems_Dec(wxCommandEvent&) {
  CheckAll(Find(m_mDeclarationEntryList, m_nDeclarationCurrentClass),
           Find(m_mDeclarationSelectAll, m_nDeclarationCurrentClass));
}

// Returns row numbers counted from 0, not labels: with rows 0 and 2 of three checked the result is
// {0, 2}. A class without a list gives the same empty result as a list with nothing checked.
std::vector<unsigned> KR_ExportReport::CheckedPositions(const std::map<int, wxCheckListBox*>& p_rLists, int p_nClass) {
  std::vector<unsigned> l_v;
  auto l_it = p_rLists.find(p_nClass);
  if (l_it == p_rLists.end() || !l_it->second) return l_v;
  for (unsigned l_n = 0; l_n < l_it->second->GetCount(); ++l_n)
    if (l_it->second->IsChecked(l_n)) l_v.push_back(l_n);
  return l_v;
}

// Gives class indices in the order the user arranged, which is how the list's order reaches the
// caller. A null list gives none.
std::vector<int> KR_ExportReport::CheckedClasses(wxRearrangeList* p_pcList) {
  std::vector<int> l_v;
  if (!p_pcList) return l_v;
  const wxArrayInt& l_anOrder = p_pcList->GetCurrentOrder();
  for (unsigned l_nPos = 0; l_nPos < p_pcList->GetCount() && l_nPos < l_anOrder.size(); ++l_nPos)
    if (p_pcList->IsChecked(l_nPos)) l_v.push_back(l_anOrder[l_nPos] < 0 ? ~l_anOrder[l_nPos] : l_anOrder[l_nPos]);
  return l_v;
}
