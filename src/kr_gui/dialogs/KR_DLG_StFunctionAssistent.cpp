/*
 * Helps to write the rate function of one transition: three lists offer names and templates, and
 * activating an entry puts its text into the formula field. The constructor finds the net through
 * the transition's class, builds the controls and then fills the lists. "Check" tests the text now
 * in the field, by one of two routes depending on the net class. Only OK copies the field into
 * m_sFormula, from where Edit passes it to the caller's string, so cancelling leaves the caller's
 * formula alone.
 */
#include "kr_gui/dialogs/KR_DLG_StFunctionAssistent.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

namespace {

// Keeps the columns of places and parameters readable when their names are short or the list is
// empty.
const int g_nMinimumColumnWidth = 180;

// A null element or one without a "Name" attribute gives an empty string, so callers can pass on
// what they have without testing it.
wxString NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement ? p_pcElement->GetAttribute(wxT("Name")) : nullptr;
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

}  // namespace

// The window parent is the static box around the list, not the dialog, so the dialog is handed
// over separately; the list needs it for the font and for inserting text.
KR_DLG_StFunctionAssistent_ListCtrl::KR_DLG_StFunctionAssistent_ListCtrl(KR_DLG_StFunctionAssistent* p_pcAssistent,
                                                                         wxWindow* p_pcParent, int p_nId)
    : wxListCtrl(p_pcParent, p_nId, wxDefaultPosition, wxSize(200, 200), wxLC_REPORT | wxLC_HRULES | wxLC_VRULES),
      m_pcAssistent(p_pcAssistent) {
  // This event comes from the Enter key as well as from a double click.
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &KR_DLG_StFunctionAssistent_ListCtrl::OnDblClick, this);
}

void KR_DLG_StFunctionAssistent_ListCtrl::AddEntry(const wxString& p_sText, bool p_bItalic) {
  const long l_nItem = InsertItem(GetItemCount(), p_sText);
  SetItemBackgroundColour(l_nItem, *wxWHITE);
  // Starts from the dialog's font so that italic entries differ only in style. wxFont copies its
  // data on change, so the dialog's own font is not altered.
  wxFont l_cFont = m_pcAssistent->GetFont();
  if (p_bItalic) l_cFont.SetStyle(wxFONTSTYLE_ITALIC);
  SetItemFont(l_nItem, l_cFont);
}

std::vector<wxString> KR_DLG_StFunctionAssistent_ListCtrl::GetEntries() const {
  std::vector<wxString> l_v;
  for (long l_nItem = 0; l_nItem < GetItemCount(); ++l_nItem) l_v.push_back(GetItemText(l_nItem));
  return l_v;
}

void KR_DLG_StFunctionAssistent_ListCtrl::FitColumn(int p_nMinimum) {
  // Autosize fits the longest entry, and the minimum is applied afterwards: with a minimum of 180,
  // a fitted width of 120 becomes 180 while 240 stays. Column 0 must exist and the entries must be
  // in place before this is called.
  SetColumnWidth(0, wxLIST_AUTOSIZE);
  if (GetColumnWidth(0) < p_nMinimum) SetColumnWidth(0, p_nMinimum);
}

void KR_DLG_StFunctionAssistent_ListCtrl::OnDblClick(wxListEvent& p_cEvent) {
  // The entry goes in exactly as listed, including placeholders such as "( . , . )" that the user
  // then fills in.
  m_pcAssistent->InsertText(GetItemText(p_cEvent.GetIndex()));
}

wxBEGIN_EVENT_TABLE(KR_DLG_StFunctionAssistent, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_StFunctionAssistent::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_StFunctionAssistent::OnDlgCancel)
  EVT_BUTTON(KR_DLG_StFunctionAssistent::ID_CHECK, KR_DLG_StFunctionAssistent::OnCheckFormula)
wxEND_EVENT_TABLE()

KR_DLG_StFunctionAssistent::KR_DLG_StFunctionAssistent(KR_DS_Node* p_pcTransition, const wxString& p_sFormula,
                                                       wxWindow* p_pcParent, const wxString& p_sTitle,
                                                       long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxSize(300, 500),
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_pcTransition(p_pcTransition),
      m_sFormula(p_sFormula) {
  // The graph stays null when there is no transition or it has no class object.
  if (KR_ElementClass* l_pcClass = m_pcTransition ? m_pcTransition->GetClassObject() : nullptr)
    m_pcGraph = l_pcClass->GetParentGraph();
  // The transition's name goes into the title, which replaces the one passed to the base class.
  SetTitle(wxT("Function assistant (") + NameOf(m_pcTransition) + wxT(")"));

  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcFormulaRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcFormulaRow->Add(new wxStaticText(this, wxID_ANY, wxT("Function")), 0, wxALL, 5);
  m_pcFormula = new wxTextCtrl(this, ID_FORMULA, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  l_pcFormulaRow->Add(m_pcFormula, 1, wxALL | wxEXPAND, 5);
  l_pcFormulaRow->Add(new wxButton(this, ID_CHECK, wxT("Check")), 0, wxALL, 5);
  l_pcTop->Add(l_pcFormulaRow, 1, wxEXPAND);

  auto* l_pcLists = new wxBoxSizer(wxHORIZONTAL);
  // Makes a titled box with a list inside, adds it to the row of lists and returns the list. The
  // list is a child of the box's own window, while `this` is passed as the assistant to report to.
  auto l_fList = [&](const wxString& p_sBox, int p_nId) {
    auto* l_pcBox = new wxStaticBoxSizer(wxVERTICAL, this, p_sBox);
    auto* l_pcList = new KR_DLG_StFunctionAssistent_ListCtrl(this, l_pcBox->GetStaticBox(), p_nId);
    l_pcBox->Add(l_pcList, 1, wxALL | wxEXPAND, 5);
    l_pcLists->Add(l_pcBox, 1, wxALL | wxEXPAND, 5);
    return l_pcList;
  };
  m_pcPrePlaces = l_fList(wxT("Pre-places"), ID_PREPLACES);
  m_pcParameters = l_fList(wxT("Parameter"), ID_PARAMETERS);
  m_pcFunctions = l_fList(wxT("Functions / Lookup-Tables"), ID_FUNCTIONS);
  // With proportion 2 against 1 for the formula row, the lists take two thirds of any extra
  // height.
  l_pcTop->Add(l_pcLists, 2, wxEXPAND);
  l_pcTop->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);

  if (!p_sFormula.IsEmpty()) {
    m_pcFormula->SetValue(p_sFormula);
    // With the whole formula selected, typing replaces it.
    m_pcFormula->SelectAll();
  }
  // LoadParameter has to run before LoadLookupTables: both write to the parameter list, but only
  // the former inserts its column.
  LoadPrePlaces();
  LoadParameter();
  LoadFunctions();
  LoadLookupTables();
  SetSizerAndFit(l_pcTop);
}

bool KR_DLG_StFunctionAssistent::IsColouredNet() const {
  return KR_DS_NetclassTraits::OfGraph(m_pcGraph).m_bColored;
}

void KR_DLG_StFunctionAssistent::LoadPrePlaces() {
  m_pcPrePlaces->InsertColumn(0, wxT("Pre-places"));
  // One entry per incoming edge, so a place reached twice is listed twice; read-only inputs
  // (modifier edges) in italics.
  if (m_pcTransition)
    for (KR_DS_Edge* l_pcEdge : *m_pcTransition->GetTargetEdges()) {
      // An edge without a source node has no place to name and is left out.
      if (!l_pcEdge->GetSource()) continue;
      const bool l_bModifier =
          l_pcEdge->GetEdgeclass() && l_pcEdge->GetEdgeclass()->GetName() == KR_DS_MODIFIER_EDGE;
      m_pcPrePlaces->AddEntry(NameOf(l_pcEdge->GetSource()), l_bModifier);
    }
  m_pcPrePlaces->FitColumn(g_nMinimumColumnWidth);
}

void KR_DLG_StFunctionAssistent::LoadParameter() {
  // Coloured nets keep their parameters as nodes of a node class, the others as constants in a
  // metadata class; the column heading follows the same choice.
  if (IsColouredNet()) {
    m_pcParameters->InsertColumn(0, wxT("Parameter"));
    if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(KR_DS_PARAM))
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) m_pcParameters->AddEntry(NameOf(l_pcNode));
  } else {
    m_pcParameters->InsertColumn(0, wxT("Constants"));
    if (KR_DS_Metadataclass* l_pcClass = m_pcGraph ? m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT) : nullptr)
      for (KR_DS_Metadata* l_pcConstant : *l_pcClass->GetElements()) m_pcParameters->AddEntry(NameOf(l_pcConstant));
  }
  m_pcParameters->FitColumn(g_nMinimumColumnWidth);
}

std::vector<wxString> KR_DLG_StFunctionAssistent::FunctionTemplates(bool p_bColoured) {
  std::vector<wxString> l_v;
  // The templates for coloured nets are assigned first, so they stand at the top and the common
  // ones are appended after them.
  if (p_bColoured)
    l_v = {wxT("#(_PrePlaces)"), wxT("Move2DGrid(_X,_Y,_GridMin,_GridMax,_Param)"),
           wxT("CountXY(_X,_Y,_X0,_Xn,_Y0,_Yn)")};
  for (const wxChar* l_pch : {wxT("MassAction( . )"), wxT("MichaelisMenten( , )"), wxT("linlog( . )"),
                              wxT("nlinlog( . )")})
    l_v.push_back(l_pch);
  // The parser's keyword tables, less what a rate function is not written with by hand: the
  // firing-time and kinetic functions (kinds 0 and 5) and the operators and comparisons
  // (kinds 2 and 3).
  const KR_DS_StParser l_cParser;
  // Appends each table entry whose category is not in the skip list, followed by a placeholder
  // with one dot per argument. An entry of category 5 is dropped, for example, while one of
  // category 1 from the two-argument table is listed as its name plus "( . , . )".
  auto l_fAdd = [&l_v](const std::vector<KR_StParserFunction>& p_vTable, std::initializer_list<int> p_lSkip,
                       const wxChar* p_pchArguments) {
    for (const KR_StParserFunction& l_rEntry : p_vTable)
      if (std::find(p_lSkip.begin(), p_lSkip.end(), l_rEntry.p_nCategory) == p_lSkip.end())
        l_v.push_back(l_rEntry.p_sName + p_pchArguments);
  };
  // Categories 2 and 3 are left out only for the operators and the prefix and binary tables
  // further down; in these two tables such entries stay.
  l_fAdd(l_cParser.m_aFunctions2, {0, 5}, wxT("( . , . )"));
  l_fAdd(l_cParser.m_aFunctions3, {0, 5}, wxT("( . , . , . )"));
  // Operators are single characters and are listed without an argument placeholder.
  for (const KR_StParserOperator& l_rOperator : l_cParser.m_aOperators)
    if (l_rOperator.p_nCategory != 0 && l_rOperator.p_nCategory != 2 && l_rOperator.p_nCategory != 3 &&
        l_rOperator.p_nCategory != 5)
      l_v.push_back(wxString(l_rOperator.p_cChar));
  l_fAdd(l_cParser.m_aPrefixFunctions, {0, 2, 3, 5}, wxT("( . )"));
  l_fAdd(l_cParser.m_aBinaryFunctions, {0, 2, 3, 5}, wxT("( . , . )"));
  return l_v;
}

void KR_DLG_StFunctionAssistent::LoadFunctions() {
  m_pcFunctions->InsertColumn(0, wxT("Function"));
  for (const wxString& l_sTemplate : FunctionTemplates(IsColouredNet())) m_pcFunctions->AddEntry(l_sTemplate);
  // A minimum of 0 leaves the column at its fitted width, unlike the other two lists.
  m_pcFunctions->FitColumn(0);
}

void KR_DLG_StFunctionAssistent::LoadLookupTables() {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(wxT("LookupTable")) : nullptr;
  if (!l_pcClass) return;
  // Lookup tables are called like functions, hence the argument placeholder after the name. They
  // join the parameter list, whose column is then fitted again because the new entries may be
  // wider.
  for (KR_DS_Node* l_pcTable : *l_pcClass->GetElements()) m_pcParameters->AddEntry(NameOf(l_pcTable) + wxT("( . )"));
  m_pcParameters->FitColumn(g_nMinimumColumnWidth);
}

void KR_DLG_StFunctionAssistent::InsertText(const wxString& p_sText) {
  KR_WDG_GridModel::InsertIntoText(m_pcFormula, p_sText);
}

void KR_DLG_StFunctionAssistent::OnCheckFormula(wxCommandEvent&) {
  if (!m_pcTransition) return;
  // The text in the field is checked, not m_sFormula, which still holds the formula from before
  // the edit.
  const wxString l_sFormula = m_pcFormula->GetValue();
  // This test is narrower than IsColouredNet: a net that is coloured but not stochastic takes the
  // plain rate formula check.
  if (!KR_DS_NetclassTraits::OfGraph(m_pcGraph).IsColouredStochastic()) {
    KR_WDG_GridModel::ShowFormulaCheck(this, l_sFormula,
                                       KR_WDG_GridModel::CheckRateFormula(l_sFormula, m_pcTransition, false));
    return;
  }
  // A coloured rate function: its place sums and colour references are checked against the
  // declarations of the transition's net; the checker logs what it finds.
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(m_pcGraph);
  // The checker needs its graph before it can be initialised. If that fails, the handler ends
  // without showing a result.
  if (!l_cChecker.Initialize()) return;
  KR_DS_StParser l_cParser;
  KR_WDG_FormulaResult l_cResult;
  l_cResult.m_bCorrect = l_cChecker.CheckFormula(m_pcTransition, l_sFormula, &l_cParser, true);
  KR_WDG_GridModel::ShowFormulaCheck(this, l_sFormula, l_cResult);
}

void KR_DLG_StFunctionAssistent::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  // Taken over only after validation and transfer succeed; otherwise the dialog stays open with
  // the old formula stored.
  m_sFormula = m_pcFormula->GetValue();
  Close(wxID_OK);
}

void KR_DLG_StFunctionAssistent::OnDlgCancel(wxCommandEvent&) { Close(wxID_CANCEL); }

// Hides wxWindow::Close(bool), so that a call such as Close(wxID_OK) keeps its result code instead
// of turning it into a bool.
void KR_DLG_StFunctionAssistent::Close(int p_nResult) { KR_WDG_GridModel::CloseDialog(this, p_nResult); }

// Returns true only when OK ended the dialog; a null transition or string opens nothing.
bool KR_DLG_StFunctionAssistent::Edit(KR_DS_Node* p_pcTransition, wxString* p_psFormula, wxWindow* p_pcParent) {
  if (!p_pcTransition || !p_psFormula) return false;
  auto* l_pcAssistent = new KR_DLG_StFunctionAssistent(p_pcTransition, *p_psFormula, p_pcParent);
  const bool l_bOk = l_pcAssistent->ShowModal() == wxID_OK;
  // The formula is read before Destroy, after which the dialog must no longer be used. Destroy is
  // the wxWidgets way to delete a top-level window, as it can wait until pending events are
  // handled.
  if (l_bOk) *p_psFormula = l_pcAssistent->GetFormula();
  l_pcAssistent->Destroy();
  return l_bOk;
}
