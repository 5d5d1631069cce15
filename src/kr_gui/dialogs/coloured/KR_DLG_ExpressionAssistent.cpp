/*
 * Helps to write an expression by offering variables, constants and operators in three lists whose
 * entries are inserted into a text field on activation. The constructor builds the controls first
 * and then calls LoadData, which fills them from the registry and the expression passed in. A
 * check parses the current text in a fresh context, tests its types and reports through message
 * boxes and a tip. OK takes the text over into m_sExpression without running that check, and
 * Cancel leaves the initial expression there.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_ExpressionAssistent.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

// The assistant is passed separately from the parent window because the list sits inside a static
// box, so GetParent would not lead to the dialog.
KR_DLG_ExpressionAssistent_ListCtrl::KR_DLG_ExpressionAssistent_ListCtrl(KR_DLG_ExpressionAssistent* p_pcAssistent,
                                                                         wxWindow* p_pcParent, int p_nId,
                                                                         const wxSize& p_cSize)
    : wxListCtrl(p_pcParent, p_nId, wxDefaultPosition, p_cSize, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES),
      m_pcAssistent(p_pcAssistent) {
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &KR_DLG_ExpressionAssistent_ListCtrl::OnDblClick, this);
}

// Appends one row, the first cell going to column 0. The columns must have been inserted before,
// and there should be no more cells than columns.
void KR_DLG_ExpressionAssistent_ListCtrl::AddRow(std::initializer_list<wxString> p_lCells) {
  const long l_nItem = InsertItem(GetItemCount(), wxString());
  long l_nCol = 0;
  for (const wxString& l_sCell : p_lCells) SetItem(l_nItem, l_nCol++, l_sCell);
  SetItemBackgroundColour(l_nItem, *wxWHITE);
}

// Collects the texts of one column from top to bottom; an empty list gives an empty array.
wxArrayString KR_DLG_ExpressionAssistent_ListCtrl::Column(int p_nCol) const {
  wxArrayString l_as;
  for (long l_nItem = 0; l_nItem < GetItemCount(); ++l_nItem) l_as.Add(GetItemText(l_nItem, p_nCol));
  return l_as;
}

// The activation event comes from the Enter key as well as from a double click. Column 0 is
// inserted word for word, so "abs(.)" arrives with its dot, which the user then replaces.
void KR_DLG_ExpressionAssistent_ListCtrl::OnDblClick(wxListEvent& p_cEvent) {
  m_pcAssistent->InsertIntoFormulaText(GetItemText(p_cEvent.GetIndex(), 0));
}

// The two unnamed strings are accepted but have no effect. An empty p_sColorSet marks the
// expression as a guard, which OnCheckFormula then requires to be boolean. The registry is kept as
// a plain pointer, so it has to outlive the dialog; it may be null.
KR_DLG_ExpressionAssistent::KR_DLG_ExpressionAssistent(KR_CPN_ExprAssistType p_eKind, const wxString& p_sColorSet,
                                                       const wxString& p_sPlaceType,
                                                       KR_CPN_ColorSetClass* p_pcRegistry,
                                                       const wxString& p_sExpression, wxWindow* p_pcParent,
                                                       const wxString&, const wxString&, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, wxT("Expression assistent"), wxDefaultPosition, wxSize(300, 500),
               p_nStyle | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_eKind(p_eKind),
      m_sColorSet(p_sColorSet),
      m_sPlaceType(p_sPlaceType),
      m_pcRegistry(p_pcRegistry),
      m_sExpression(p_sExpression) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRow1 = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow1->Add(new wxStaticText(this, wxID_ANY, wxT("Expression")), 0, wxALL | wxEXPAND, 5);
  m_pcFormula = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  l_pcRow1->Add(m_pcFormula, 1, wxALL | wxEXPAND, 5);
  l_pcRow1->Add(new wxButton(this, ID_CHECK, wxT("Check")), 0, wxALL | wxEXPAND, 5);
  l_pcTop->Add(l_pcRow1, 1, wxEXPAND);

  auto* l_pcRow2 = new wxBoxSizer(wxHORIZONTAL);
  // Creates the list as a child of the static box, not of the dialog, and adds the box to l_pcRow2
  // at once, so the three calls fix the order from left to right.
  auto l_fList = [&](const wxString& p_sBox, int p_nId, const wxSize& p_cSize) {
    auto* l_pcBox = new wxStaticBoxSizer(wxVERTICAL, this, p_sBox);
    auto* l_pcList = new KR_DLG_ExpressionAssistent_ListCtrl(this, l_pcBox->GetStaticBox(), p_nId, p_cSize);
    l_pcBox->Add(l_pcList, 1, wxALL | wxEXPAND, 2);
    l_pcRow2->Add(l_pcBox, 1, wxALL | wxEXPAND, 2);
    return l_pcList;
  };
  m_pcVariables = l_fList(wxT("Variables"), ID_VARIABLES, wxSize(150, 200));
  m_pcConstants = l_fList(wxT("Constants"), ID_CONSTANTS, wxSize(200, 200));
  m_pcFunctions = l_fList(wxT("Functions / Operators"), ID_FUNCTIONS, wxSize(200, 200));
  l_pcTop->Add(l_pcRow2, 2, wxEXPAND);
  l_pcTop->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);

  Bind(wxEVT_BUTTON, &KR_DLG_ExpressionAssistent::OnCheckButton, this, ID_CHECK);
  Bind(wxEVT_BUTTON, &KR_DLG_ExpressionAssistent::OnDlgOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_ExpressionAssistent::OnDlgCancel, this, wxID_CANCEL);
  // Needs the formula field and all three lists, so it cannot move above their creation.
  LoadData();
  SetSizerAndFit(l_pcTop);
}

// Meant to run once: LoadVariable and LoadFunctions insert columns without clearing, so a second
// call would double them. The initial expression is selected so that typing replaces it.
void KR_DLG_ExpressionAssistent::LoadData() {
  if (!m_sExpression.IsEmpty()) {
    m_pcFormula->SetValue(m_sExpression);
    m_pcFormula->SelectAll();
  }
  LoadConstant();
  LoadVariable();
  LoadFunctions();
}

void KR_DLG_ExpressionAssistent::LoadConstant() {
  // ClearAll removes the columns along with the rows, so they are inserted again below. With a
  // null registry the list is left without columns.
  m_pcConstants->ClearAll();
  if (!m_pcRegistry) return;
  m_pcConstants->InsertColumn(0, wxT("Constant"));
  m_pcConstants->InsertColumn(1, wxT("Colorset"));
  m_pcConstants->InsertColumn(2, wxT("Value"));
  // Indexed directly by the data type value, so the order of the names has to follow the
  // enumeration from CPN_DOT to CPN_PRODUCT.
  static const wxChar* const s_apchTypes[] = {wxT("dot"),  wxT("int"),   wxT("string"), wxT("bool"),
                                              wxT("enum"), wxT("index"), wxT("product")};
  if (m_pcRegistry->m_pmConstants)
    for (const auto& l_rEntry : *m_pcRegistry->m_pmConstants) {
      const KR_CPN_Variable_Constant& l_rConstant = l_rEntry.second;
      wxString l_sSet = l_rConstant.m_sColorSet;
      // A constant without a colour set shows the name of its basic type instead. The range test
      // keeps other type values from reading outside the table; for them the cell stays empty.
      if (l_sSet.IsEmpty() && l_rConstant.m_DataType >= CPN_DOT && l_rConstant.m_DataType <= CPN_PRODUCT)
        l_sSet = s_apchTypes[l_rConstant.m_DataType];
      // The string value is the default; booleans and integers have fields of their own and
      // replace it. A true constant is shown as 1, an integer 42 as 42.
      wxString l_sValue = l_rConstant.m_sStringValue;
      if (l_rConstant.m_DataType == CPN_BOOLEAN) l_sValue = l_rConstant.m_bBoolValue ? wxT("1") : wxT("0");
      if (l_rConstant.m_DataType == CPN_INTEGER) l_sValue = wxString::Format(wxT("%d"), l_rConstant.m_nIntValue);
      m_pcConstants->AddRow({l_rEntry.first, l_sSet, l_sValue});
    }
  for (int l_nCol = 0; l_nCol < 3; ++l_nCol) m_pcConstants->SetColumnWidth(l_nCol, wxLIST_AUTOSIZE_USEHEADER);
}

// Without a registry the list gets no columns; with a registry but no variable map it shows the
// headings alone.
void KR_DLG_ExpressionAssistent::LoadVariable() {
  if (!m_pcRegistry) return;
  m_pcVariables->InsertColumn(0, wxT("Variable"));
  m_pcVariables->InsertColumn(1, wxT("Colorset"));
  if (m_pcRegistry->m_pmVariables)
    for (const auto& l_rEntry : *m_pcRegistry->m_pmVariables)
      m_pcVariables->AddRow({l_rEntry.first, l_rEntry.second.m_sColorSet});
  for (int l_nCol = 0; l_nCol < 2; ++l_nCol) m_pcVariables->SetColumnWidth(l_nCol, wxLIST_AUTOSIZE_USEHEADER);
}

// Pairs of inserted text and description. "+" and "-" stand here twice because they mean successor
// and predecessor as well as add and subtract, so the text cannot serve as a unique key. The list
// is static, which keeps the returned reference valid after the call.
const std::vector<std::pair<wxString, wxString>>& KR_DLG_ExpressionAssistent::CommonOperators() {
  static const std::vector<std::pair<wxString, wxString>> s_vOperators = {
      {wxT("abs(.)"), wxT("Return the absolute value")},
      {wxT("[ ]"), wxT("[Predicate]")},
      {wxT("`"), wxT("Separate a pair of coefficient & color")},
      {wxT("@"), wxT("Extract the index from an index color")},
      {wxT("+"), wxT("Successor")},
      {wxT("-"), wxT("Predecessor")},
      {wxT(":"), wxT("Extract component element from a product color")},
      {wxT("+"), wxT("Add")},
      {wxT("-"), wxT("Substract")},
      {wxT("*"), wxT("Multiply")},
      {wxT("/"), wxT("Divide")},
      {wxT("%"), wxT("Modulus")},
      {wxT("^"), wxT("Power")},
      {wxT("&"), wxT("And")},
      {wxT("|"), wxT("Or")},
      {wxT("!"), wxT("Not")},
      {wxT("<"), wxT("Less than")},
      {wxT("<="), wxT("Less than or Equal to")},
      {wxT(">="), wxT("Greater than or equal to")},
      {wxT(">"), wxT("Greater than")},
      {wxT("<>"), wxT("Unequal to")},
      {wxT("="), wxT("Equal to")},
  };
  return s_vOperators;
}

// The rows that depend on the kind come first, then the 22 common operators. An expression
// therefore lists 24 rows, beginning with "all()" and "++", and a kind that is neither expression
// nor auxiliary lists just the 22.
void KR_DLG_ExpressionAssistent::LoadFunctions() {
  m_pcFunctions->InsertColumn(0, wxT("Operators"));
  m_pcFunctions->InsertColumn(1, wxT("Description"));
  if (m_eKind == KR_CPN_ASSIST_EXPRESSION) {
    m_pcFunctions->AddRow({wxT("all()"), wxT("Return all colors of a color set")});
    m_pcFunctions->AddRow({wxT("++"), wxT("Multiset addition")});
  } else if (m_eKind == KR_CPN_ASSIST_AUXILIARY) {
    m_pcFunctions->AddRow({wxT("Neighbor1D()"), wxT("Return the number of neighbors for a cell")});
    m_pcFunctions->AddRow({wxT("Neighbor2D()"), wxT("Return the number of neighbors for a cell")});
  }
  for (const auto& l_rOperator : CommonOperators()) m_pcFunctions->AddRow({l_rOperator.first, l_rOperator.second});
  m_pcFunctions->SetColumnWidth(0, 80);
  m_pcFunctions->SetColumnWidth(1, 120);
}

void KR_DLG_ExpressionAssistent::InsertIntoFormulaText(const wxString& p_sText) {
  KR_WDG_GridModel::InsertIntoText(m_pcFormula, p_sText);
}

// Keeps the text in m_sLastTip besides showing it, so the outcome of the last check can still be
// read later.
void KR_DLG_ExpressionAssistent::ShowCheckTip(const wxString& p_sText) {
  m_sLastTip = p_sText;
  KR_WDG_GridModel::ShowTip(this, p_sText);
}

// Three stages, each ending the check on failure: syntax, types, and for a guard the boolean
// result. m_sLastTip is cleared first, so after a type error, which shows no tip, it is empty and
// does not repeat an older result.
void KR_DLG_ExpressionAssistent::OnCheckFormula(wxCommandEvent&) {
  m_sLastTip.Clear();
  const wxString l_sText = m_pcFormula->GetValue();
  // The driver is built on a reference to the context. Declared in this order, the driver pointer
  // is released first and the context is still there when that happens.
  std::shared_ptr<KR_CPN_Parse_Context> l_pcContext = make_CPN_Parse_Context();
  std::shared_ptr<KR_CPN::KR_CPN_Driver> l_pcDriver = make_CPN_Driver(*l_pcContext);
  // The context has to know the registry, colour set and place type before parse_string runs on
  // it.
  l_pcContext->SetColorSetClass(m_pcRegistry);
  l_pcContext->SetColorSetName(m_sColorSet);
  l_pcContext->SetFunctionFlag(false);
  l_pcContext->SetPlaceType(m_sPlaceType);
  // The text goes to the parser as UTF-8: a character outside the language is a syntax error at
  // its own column, never a text read as empty.
  if (!l_pcDriver->parse_string(l_sText)) {
    KR_MESSAGEBOX(l_pcDriver->m_sErrorMessage, wxT("Expression checking"), wxOK | wxICON_ERROR);
    ShowCheckTip(wxT("The expresson is not correct."));
    return;
  }
  // A type error is in the error log already.
  if (!l_pcContext->CheckExpression()) return;
  // An empty colour set name means a guard. An empty guard text passes, but one whose result is an
  // integer, for instance, is refused although its syntax and types are correct.
  if (m_sColorSet.IsEmpty() && !l_sText.IsEmpty() && l_pcContext->GetHighLevelNodeDataType() != CPN_BOOLEAN) {
    KR_MESSAGEBOX(wxT("Guard should be a boolean expression"), wxT("Gurard checking"), wxOK | wxICON_ERROR);
    ShowCheckTip(wxT("The expresson is not correct."));
    return;
  }
  ShowCheckTip(wxT("The expresson is correct."));
}

void KR_DLG_ExpressionAssistent::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  // Taken over before the dialog closes; if validation fails above, the dialog stays open and
  // m_sExpression is unchanged.
  m_sExpression = m_pcFormula->GetValue();
  Close(wxID_OK);
}

void KR_DLG_ExpressionAssistent::OnDlgCancel(wxCommandEvent&) { Close(wxID_CANCEL); }

// Hides wxWindow::Close(bool) inside this class, so Close(wxID_OK) passes the result code on and
// is not taken as a force flag.
void KR_DLG_ExpressionAssistent::Close(int p_nResult) { KR_WDG_GridModel::CloseDialog(this, p_nResult); }
