// The report's General, Basics and Hierarchy pages, the building of all five pages, and the
// choices the writers read from the pages' controls.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/rearrangectrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "export/report/KR_ExportReport.h"
#include "export/report/KR_ReportPdfRun.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_toolkit/KR_TreeItemdata.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"

namespace {

// These ids are given to the controls when they are created and again to Bind, so both places have
// to use the same constant. Basics_UpdateUI and Basics_Move serve two buttons each and tell them
// apart by ID_BASICS_UP alone.
enum {
  ID_GENERATE_PDF = 12261,
  ID_PDFLATEX = 12262,
  ID_LATEXMK = 12263,
  ID_BASICS_LIST = 12264,
  ID_BASICS_UP = 12266,
  ID_BASICS_DOWN = 12267,
};

// The choices as the pages' controls show them while the dialog is open.
class PageChoices : public KR_ReportChoices {
 public:
  // Keeps only a reference and copies no value, so each getter answers with what the control shows
  // at the moment of the call. The report and its controls therefore have to stay alive as long as
  // this object is asked.
  explicit PageChoices(const KR_ExportReport& p_rReport) : m_rReport(p_rReport) {}

  // A rearrange list holds n for a ticked item n and its complement ~n, which is negative, for an
  // unticked one. The order {2, -1, 1, 3} thus means that section 0 is switched off, and the
  // result is {2, 1, 3}. The result is empty when nothing is ticked or the control does not exist.
  std::vector<int> GetSectionOrder() const override {
    std::vector<int> l_vSections;
    if (m_rReport.m_pcSectionOrderCtrl)
      for (int l_nEntry : m_rReport.m_pcSectionOrderCtrl->GetList()->GetCurrentOrder())
        if (l_nEntry >= 0) l_vSections.push_back(l_nEntry);
    return l_vSections;
  }
  bool GetGeneratePdf() const override {
    return m_rReport.m_pcGeneratePdfCheckBox && m_rReport.m_pcGeneratePdfCheckBox->GetValue();
  }
  // Reads the PdfLaTeX button alone, since the two buttons form one group and exactly one is set.
  // Without the button the answer is false, which stands for pdflatex.
  bool GetUseLatexmk() const override { return m_rReport.m_pcPdflatexRadio && !m_rReport.m_pcPdflatexRadio->GetValue(); }
  wxString GetCompilerPath() const override {
    return m_rReport.m_pcCompilerPathPicker ? m_rReport.m_pcCompilerPathPicker->GetPath() : wxString();
  }
  // The number of a box is its place in the vector, and that is set by the order of the AddBox
  // calls. GetLayout(4), for example, is the footer box because four boxes are added before it.
  // Moving an AddBox call changes what the writers read.
  bool GetGeneralInfo(size_t p_nBox) const override { return Box(m_rReport.m_vGeneralInfoCheckBoxes, p_nBox); }
  bool GetNetInfo(size_t p_nBox) const override { return Box(m_rReport.m_vNetInfoCheckBoxes, p_nBox); }
  bool GetLayout(size_t p_nBox) const override { return Box(m_rReport.m_vLayoutCheckBoxes, p_nBox); }
  // Field 0 is the header and field 1 the footer, because AddAttributes_BasicsLayout adds the
  // header's text field first.
  wxString GetHeaderText() const override { return Text(0); }
  wxString GetFooterText() const override { return Text(1); }
  bool GetLandscape() const override { return m_rReport.m_pcLandscapeRadio && m_rReport.m_pcLandscapeRadio->GetValue(); }
  wxString GetPaperSize() const override {
    return m_rReport.m_pcPaperSizeChoice ? m_rReport.m_pcPaperSizeChoice->GetStringSelection() : wxString();
  }
  // A choice without a selection gives wxNOT_FOUND, which is -1, the same value as the one
  // returned for a missing control.
  int GetFontFamily() const override {
    return m_rReport.m_pcFontFamilyChoice ? m_rReport.m_pcFontFamilyChoice->GetSelection() : -1;
  }

 private:
  // A number past the end counts as not ticked, which also covers a vector that has not been
  // filled.
  static bool Box(const std::vector<wxCheckBox*>& p_rBoxes, size_t p_nBox) {
    return p_nBox < p_rBoxes.size() && p_rBoxes[p_nBox]->GetValue();
  }
  wxString Text(size_t p_nField) const {
    return p_nField < m_rReport.m_vLayoutTextCtrls.size() ? m_rReport.m_vLayoutTextCtrls[p_nField]->GetValue()
                                                          : wxString();
  }
  const KR_ExportReport& m_rReport;
};

}  // namespace

wxTreeCtrl* KR_ExportReport::CoarseTree() const { return m_pcCoarseTree; }

// Gives null when there is no tree, when the item carries no data, and when its data is of another
// class, since dynamic_cast turns the last two into null. Callers have to test the result.
KR_DS_Coarse* KR_ExportReport::CoarseOf(const wxTreeItemId& p_cItem) const {
  auto* l_pcData = m_pcCoarseTree ? dynamic_cast<KR_CoarseTreeItemdata*>(m_pcCoarseTree->GetItemData(p_cItem)) : nullptr;
  return l_pcData ? l_pcData->GetCoarse() : nullptr;
}

// The dialog and the context are stored before any page is built, because every page asks
// m_pcDialog for its notebook page and the layout group takes its header text from m_cContext.
bool KR_ExportReport::AddToDialog(KR_DLG_ExportProperties* p_pcDialog, const KR_ExportContext& p_rContext) {
  KR_LOGDEBUG_(wxT("inside AddToDialog for KR_ExportReport"));
  p_pcDialog->SetNotebookSize(550, 380);
  ClearState();
  m_pcDialog = p_pcDialog;
  m_cContext = p_rContext;
  m_pcDoc = p_rContext.m_pcDoc;
  LoadData();
  AddGeneral();
  AddBasics();
  AddGraphElements();
  AddDeclarations();
  AddHierarchy();
  // Made last, when the controls it reads exist. Later edits by the user need no notification, as
  // nothing is copied here.
  m_pcPageChoices.reset(new PageChoices(*this));
  // The pages die with the dialog: from then on the writers go back to the defaults.
  p_pcDialog->Bind(wxEVT_DESTROY, [this, p_pcDialog](wxWindowDestroyEvent& p_cEvent) {
    // Destroy events of child windows also travel up to the dialog, so the first test lets only
    // the dialog's own end count. The second test covers a newer dialog that has taken over
    // m_pcDialog in the meantime: the end of the old one must not drop the choices of the new one.
    // The handler captures this, so the report has to outlive the dialog.
    if (p_cEvent.GetEventObject() == p_pcDialog && m_pcDialog == p_pcDialog) {
      m_pcPageChoices.reset();
      m_pcDialog = nullptr;
    }
    p_cEvent.Skip();
  });
  return true;
}

void KR_ExportReport::AddGeneral() {
  m_pcGeneralPage = m_pcDialog->AddPage(wxT("General"));
  KR_WDG_NotebookPage* l_pcPage = m_pcGeneralPage;
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  l_pcSizer->Add(new wxStaticText(l_pcPage, -1, wxT("Reorder tabs as required")), 0, wxEXPAND | wxALL, 5);
  // Each entry of the order names an item of m_asSectionNames by its index, so both arrays must
  // have the same length. The control works on its own copy, and the user's order is read back
  // through GetSectionOrder, not from m_anSectionOrder.
  m_pcSectionOrderCtrl = new wxRearrangeCtrl(l_pcPage, -1, wxDefaultPosition, wxDefaultSize, m_anSectionOrder,
                                             m_asSectionNames, 0);
  l_pcSizer->Add(m_pcSectionOrderCtrl, 1, wxEXPAND | wxALL, 5);
  l_pcSizer->Add(10, 10);
  m_pcGeneratePdfCheckBox = new wxCheckBox(l_pcPage, ID_GENERATE_PDF, wxT("Generate PDF Report"));
  // The start values of this page, a PDF wanted and pdflatex as the compiler, are repeated in
  // KR_ReportChoiceValues. A change here has to be made there too.
  m_pcGeneratePdfCheckBox->SetValue(true);
  l_pcSizer->Add(m_pcGeneratePdfCheckBox, 0, wxALL, 5);
  l_pcSizer->Add(10, 10);
  auto* l_pcCompilerSizer = new wxBoxSizer(wxVERTICAL);
  auto* l_pcBox = new wxStaticBoxSizer(wxHORIZONTAL, l_pcPage, wxT("Tex Compiler"));
  // wxRB_GROUP starts a new group and the next button joins it by not having the style, which
  // makes the two exclude each other.
  m_pcPdflatexRadio = new wxRadioButton(l_pcBox->GetStaticBox(), ID_PDFLATEX, wxT("PdfLaTeX"), wxDefaultPosition,
                                        wxDefaultSize, wxRB_GROUP);
  m_pcLatexmkRadio = new wxRadioButton(l_pcBox->GetStaticBox(), ID_LATEXMK, wxT("Latexmk"));
  m_pcPdflatexRadio->SetValue(true);
  l_pcBox->Add(m_pcPdflatexRadio, 1, wxEXPAND | wxALL, 5);
  l_pcBox->Add(m_pcLatexmkRadio, 1, wxEXPAND | wxALL, 5);
  l_pcCompilerSizer->Add(l_pcBox, 1, wxEXPAND | wxALL, 5);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(l_pcPage, -1, wxT("Latex Compiler Location:")), 0, wxEXPAND | wxALL, 5);
  // The compiler found on the search path, not a fixed folder that this system may not have.
  m_sCompilerPath = KR_ReportPdfRun::DefaultCompiler(false);
  // The styles do not include wxFLP_FILE_MUST_EXIST, so the text field can hold a bare command
  // name as well as a full path.
  m_pcCompilerPathPicker =
      new wxFilePickerCtrl(l_pcPage, -1, m_sCompilerPath, wxT("Browse"), wxT("Compiler Directory*/*"),
                           wxDefaultPosition, wxDefaultSize, wxFLP_SAVE | wxFLP_USE_TEXTCTRL);
  m_pcCompilerPathPicker->SetPath(m_sCompilerPath);
  KR_WDG_WindowFit::WidenPathField(m_pcCompilerPathPicker);
  l_pcRow->Add(m_pcCompilerPathPicker, 1, wxEXPAND | wxALL, 5);
  l_pcCompilerSizer->Add(l_pcRow, 1, wxEXPAND | wxALL, 5);
  l_pcSizer->Add(l_pcCompilerSizer, 1, wxEXPAND | wxALL, 5);
  // SetValue sends no event, so the start values set above do not reach these handlers; they run
  // only on the user's clicks.
  m_pcGeneratePdfCheckBox->Bind(wxEVT_CHECKBOX, &KR_ExportReport::OnClickGeneratePDF, this, ID_GENERATE_PDF);
  m_pcPdflatexRadio->Bind(wxEVT_RADIOBUTTON, &KR_ExportReport::OnSelectLatexCompiler_Pdflatex, this, ID_PDFLATEX);
  m_pcLatexmkRadio->Bind(wxEVT_RADIOBUTTON, &KR_ExportReport::OnSelectLatexCompiler_Latexmk, this, ID_LATEXMK);
  l_pcPage->AddControl(l_pcSizer, 0, wxEXPAND | wxALL, 5);
}

// The left side lists the four groups, and the right side, m_pcBasicsPanelSizer, holds one box per
// group with one of them visible. A group is known everywhere by its index in
// m_asBasicsSubsections: 0 general, 1 net, 2 layout, 3 typography. The same numbering is used in
// UpdateRightPanel_Basics and in the switch of OnCheckUncheck_Basics, so a new group has to be
// added in all of them.
void KR_ExportReport::AddBasics() {
  m_pcBasicsPage = m_pcDialog->AddPage(wxT("Basics"));
  KR_WDG_NotebookPage* l_pcPage = m_pcBasicsPage;
  auto* l_pcSizer = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcListSizer = new wxStaticBoxSizer(wxVERTICAL, l_pcPage, wxT("Basic Attributes"));
  m_pcBasicsPanelSizer = new wxBoxSizer(wxVERTICAL);
  l_pcSizer->Add(l_pcListSizer, 1, wxEXPAND | wxALL, 5);
  l_pcSizer->Add(m_pcBasicsPanelSizer, 1, wxEXPAND | wxALL, 5);
  m_pcBasicsList = new wxRearrangeList(l_pcPage, ID_BASICS_LIST, wxDefaultPosition, wxSize(50, 200),
                                       m_anBasicsSubsectionOrder, m_asBasicsSubsections, 0);
  l_pcListSizer->Add(m_pcBasicsList, 1, wxEXPAND | wxALL, 5);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  m_pcBasicsUpButton = new wxButton(l_pcPage, ID_BASICS_UP, wxT("Up"));
  m_pcBasicsDownButton = new wxButton(l_pcPage, ID_BASICS_DOWN, wxT("Down"));
  l_pcButtons->Add(m_pcBasicsUpButton, 1, wxEXPAND | wxALL, 5);
  l_pcButtons->Add(m_pcBasicsDownButton, 1, wxEXPAND | wxALL, 5);
  l_pcListSizer->Add(l_pcButtons, 0, wxEXPAND | wxALL, 5);
  // Selecting a row and ticking it are separate events: the first changes which box is visible,
  // the second whether the controls in the box can be used.
  m_pcBasicsList->Bind(wxEVT_LISTBOX, &KR_ExportReport::OnSelChange_Basics, this, ID_BASICS_LIST);
  m_pcBasicsList->Bind(wxEVT_CHECKLISTBOX, &KR_ExportReport::OnCheckUncheck_Basics, this, ID_BASICS_LIST);
  for (wxButton* l_pcButton : {m_pcBasicsUpButton, m_pcBasicsDownButton}) {
    l_pcButton->Bind(wxEVT_UPDATE_UI, &KR_ExportReport::Basics_UpdateUI, this, l_pcButton->GetId());
    l_pcButton->Bind(wxEVT_BUTTON, &KR_ExportReport::Basics_Move, this, l_pcButton->GetId());
  }
  // These calls need m_pcBasicsPanelSizer, which they fill. The first box stays visible and the
  // other three hide themselves, so the page opens on the general group.
  AddAttributes_BasicsGeneral();
  AddAttributes_BasicsNet();
  AddAttributes_BasicsLayout();
  AddAttributes_BasicsTypography();
  l_pcPage->AddControl(l_pcSizer, 1, wxEXPAND | wxALL, 5);
}

namespace {

// The check box becomes a child of the static box, while p_pcInto says where it is laid out: the
// box's own sizer or a row inside it. Its place in p_rInto is the number by which the writers ask
// for it.
wxCheckBox* AddBox(wxStaticBoxSizer* p_pcBox, wxSizer* p_pcInto, const wxChar* p_pchLabel, bool p_bChecked,
                   int p_nBorder, std::vector<wxCheckBox*>& p_rInto) {
  auto* l_pcCheck = new wxCheckBox(p_pcBox->GetStaticBox(), -1, p_pchLabel);
  l_pcCheck->SetValue(p_bChecked);
  p_pcInto->Add(l_pcCheck, 0, wxALL, p_nBorder);
  p_rInto.push_back(l_pcCheck);
  return l_pcCheck;
}

}  // namespace

void KR_ExportReport::AddAttributes_BasicsGeneral() {
  m_pcGeneralInfoSizer = new wxStaticBoxSizer(wxVERTICAL, m_pcBasicsPage, m_asBasicsSubsections[0]);
  wxStaticBoxSizer* l_pcBox = m_pcGeneralInfoSizer;
  // The calls below number the boxes 0 to 6 in the order that KR_ReportChoices gives for
  // GetGeneralInfo. The indented row changes only the look, so the absolute path is still box 1.
  AddBox(l_pcBox, l_pcBox, wxT("File Name"), true, 5, m_vGeneralInfoCheckBoxes);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(20, 0);
  AddBox(l_pcBox, l_pcRow, wxT("Absolute File Path"), false, 2, m_vGeneralInfoCheckBoxes);
  l_pcBox->Add(l_pcRow, 0, wxALL, 5);
  AddBox(l_pcBox, l_pcBox, wxT("Authors"), true, 5, m_vGeneralInfoCheckBoxes);
  AddBox(l_pcBox, l_pcBox, wxT("Creation Timestamp"), true, 5, m_vGeneralInfoCheckBoxes);
  AddBox(l_pcBox, l_pcBox, wxT("Description"), false, 5, m_vGeneralInfoCheckBoxes);
  AddBox(l_pcBox, l_pcBox, wxT("Keywords"), true, 5, m_vGeneralInfoCheckBoxes);
  AddBox(l_pcBox, l_pcBox, wxT("References"), true, 5, m_vGeneralInfoCheckBoxes);
  m_pcBasicsPanelSizer->Add(l_pcBox, 1, wxEXPAND, 0);
}

void KR_ExportReport::AddAttributes_BasicsNet() {
  m_pcNetInfoSizer = new wxStaticBoxSizer(wxVERTICAL, m_pcBasicsPage, m_asBasicsSubsections[1]);
  AddBox(m_pcNetInfoSizer, m_pcNetInfoSizer, wxT("Net Class"), true, 5, m_vNetInfoCheckBoxes);
  AddBox(m_pcNetInfoSizer, m_pcNetInfoSizer, wxT("Element Count"), true, 5, m_vNetInfoCheckBoxes);
  m_pcBasicsPanelSizer->Add(m_pcNetInfoSizer, 1, wxEXPAND, 0);
  // Hiding works only for a sizer that is already in the panel, so this follows the Add.
  // UpdateRightPanel_Basics shows the box again when its group is selected.
  m_pcBasicsPanelSizer->Hide(m_pcNetInfoSizer, true);
}

void KR_ExportReport::AddAttributes_BasicsLayout() {
  m_pcLayoutSizer = new wxStaticBoxSizer(wxVERTICAL, m_pcBasicsPage, m_asBasicsSubsections[2]);
  wxStaticBoxSizer* l_pcBox = m_pcLayoutSizer;
  wxWindow* l_pcParent = l_pcBox->GetStaticBox();
  l_pcBox->Add(new wxStaticText(l_pcParent, -1, wxT("Orientation")), 0, wxALL, 2);
  auto* l_pcOrientation = new wxBoxSizer(wxHORIZONTAL);
  l_pcOrientation->Add(10, 0);
  m_pcLandscapeRadio = new wxRadioButton(l_pcParent, -1, wxT("Landscape"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_pcPortraitRadio = new wxRadioButton(l_pcParent, -1, wxT("Portrait"));
  // Set explicitly because the first button of a group may be the one that starts selected, and
  // here that is Landscape.
  m_pcPortraitRadio->SetValue(true);
  l_pcOrientation->Add(m_pcLandscapeRadio, 0, wxALL, 2);
  l_pcOrientation->Add(m_pcPortraitRadio, 0, wxALL, 2);
  l_pcBox->Add(l_pcOrientation, 0, wxALL, 5);
  // These become boxes 0 to 3. The header box comes last so that its text field follows directly
  // below it; the footer box is added after that field and becomes box 4.
  for (const wxChar* l_pch : {wxT("Insert Page Numbers"), wxT("Insert Date"), wxT("Insert Time"), wxT("Header")})
    AddBox(l_pcBox, l_pcBox, l_pch, true, 5, m_vLayoutCheckBoxes);
  // Adds an indented text field and appends it to m_vLayoutTextCtrls. The order of the two calls
  // decides which field is read as header and which as footer.
  auto AddText = [&](const wxString& p_sText) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcRow->Add(20, 0);
    auto* l_pcText = new wxTextCtrl(l_pcParent, -1, p_sText);
    l_pcRow->Add(l_pcText, 1, wxEXPAND | wxALL, 2);
    l_pcBox->Add(l_pcRow, 0, wxEXPAND, 0);
    m_vLayoutTextCtrls.push_back(l_pcText);
  };
  AddText(m_cContext.m_sReadableName);
  AddBox(l_pcBox, l_pcBox, wxT("Footer"), true, 5, m_vLayoutCheckBoxes);
  // A net without a "General" element, or one without authors, starts with an empty footer.
  KR_DS_Attribute* l_pcAuthors = m_pcGeneralMetadata ? m_pcGeneralMetadata->GetAttribute(wxT("Authors")) : nullptr;
  AddText(l_pcAuthors ? l_pcAuthors->GetValueString() : wxString());
  m_pcBasicsPanelSizer->Add(l_pcBox, 1, wxEXPAND, 0);
  m_pcBasicsPanelSizer->Hide(l_pcBox, true);
}

void KR_ExportReport::AddAttributes_BasicsTypography() {
  m_pcTypographySizer = new wxStaticBoxSizer(wxVERTICAL, m_pcBasicsPage, m_asBasicsSubsections[3]);
  wxWindow* l_pcParent = m_pcTypographySizer->GetStaticBox();
  auto AddRow = [&](const wxChar* p_pchLabel, const wxArrayString& p_rItems, const wxChar* p_pchSelected) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcRow->Add(new wxStaticText(l_pcParent, -1, p_pchLabel), 0, wxALL, 5);
    auto* l_pcChoice = new wxChoice(l_pcParent, -1, wxDefaultPosition, wxDefaultSize, p_rItems);
    // A string that is not in the list selects nothing. GetFontFamily then answers -1 and
    // GetPaperSize an empty string.
    l_pcChoice->SetStringSelection(p_pchSelected);
    l_pcRow->Add(l_pcChoice, 0, wxALL, 5);
    m_pcTypographySizer->Add(l_pcRow, 0, 0, 0);
    return l_pcChoice;
  };
  // The writers get the font family as an index, so the entries of m_asFontFamilies have to stand
  // in the order roman, sans serif, monospace. The paper size is passed on as text, so its order
  // is free.
  m_pcFontFamilyChoice = AddRow(wxT("Font Family:"), m_asFontFamilies, wxT("Roman (rm)"));
  m_pcTypographySizer->Add(10, 10);
  m_pcPaperSizeChoice = AddRow(wxT("Paper Size:"), m_asPaperSizes, wxT("a4paper"));
  m_pcBasicsPanelSizer->Add(m_pcTypographySizer, 1, wxEXPAND, 0);
  m_pcBasicsPanelSizer->Hide(m_pcTypographySizer, true);
}

// Makes one group's box visible and hides the other three; group 2, for example, shows the layout
// box and hides boxes 0, 1 and 3. A number outside 0 to 3 leaves the visible box as it is. Both
// arrays follow the group numbering.
void KR_ExportReport::UpdateRightPanel_Basics(int p_nGroup) {
  static const wxChar* const s_apchLog[] = {wxT("General Info prompt"), wxT("Net Info prompt"),
                                            wxT("Report Layout prompt"), wxT("Report Typography prompt")};
  wxStaticBoxSizer* const l_apcBoxes[] = {m_pcGeneralInfoSizer, m_pcNetInfoSizer, m_pcLayoutSizer, m_pcTypographySizer};
  if (p_nGroup < 0 || p_nGroup > 3) {
    KR_LOGMESSAGE_(wxT("Default prompt"));
  } else {
    KR_LOGMESSAGE_(s_apchLog[p_nGroup]);
    for (int l_n = 0; l_n < 4; ++l_n) m_pcBasicsPanelSizer->Show(l_apcBoxes[l_n], l_n == p_nGroup, true);
  }
  // Show changes only the visibility flags; without a new layout the box now shown would not get
  // the space of the one hidden.
  m_pcBasicsPanelSizer->Layout();
}

void KR_ExportReport::OnSelChange_Basics(wxCommandEvent& p_cEvent) {
  const int l_nRow = p_cEvent.GetInt();
  const wxArrayInt& l_anOrder = m_pcBasicsList->GetCurrentOrder();
  // The event gives the row on screen, and the order array turns it into the group, since rows can
  // be moved. With the order {2, 0, 1, 3}, row 0 opens the layout box. A negative entry or a row
  // outside the list leads to the default branch.
  UpdateRightPanel_Basics(l_nRow >= 0 && size_t(l_nRow) < l_anOrder.size() ? l_anOrder[l_nRow] : -1);
}

// Ticking a group enables its controls and unticking it greys them out. Their values are not
// touched, so they are still there when the group is ticked again.
void KR_ExportReport::OnCheckUncheck_Basics(wxCommandEvent& p_cEvent) {
  const int l_nRow = p_cEvent.GetInt();
  const wxArrayInt& l_anOrder = m_pcBasicsList->GetCurrentOrder();
  // A result of -1 can mean two things here, a row outside the list or the complement of group 0.
  // That is why the next step tests the range again before it complements: an entry of -3 becomes
  // group 2, while an invalid row stays at -1.
  int l_nGroup = l_nRow >= 0 && size_t(l_nRow) < l_anOrder.size() ? l_anOrder[l_nRow] : -1;
  // An unchecked row's entry is the complement of its group.
  if (l_nGroup < 0 && l_nRow >= 0 && size_t(l_nRow) < l_anOrder.size()) l_nGroup = ~l_nGroup;
  // The tick is taken from the list itself and not from the sign of the entry, which serves only
  // to find the group.
  const bool l_bOn = l_nRow >= 0 && m_pcBasicsList->IsChecked(l_nRow);
  // Holds plain windows because a group can mix radio buttons, text fields and check boxes. It
  // stays empty for an unknown group, and the loop at the end then does nothing.
  std::vector<wxWindow*> l_vControls;
  switch (l_nGroup) {
    case 0:
      KR_LOGMESSAGE_(wxT("General Info Checkbox"));
      l_vControls.assign(m_vGeneralInfoCheckBoxes.begin(), m_vGeneralInfoCheckBoxes.end());
      break;
    case 1:
      KR_LOGMESSAGE_(wxT("Net Info Checkbox"));
      l_vControls.assign(m_vNetInfoCheckBoxes.begin(), m_vNetInfoCheckBoxes.end());
      break;
    case 2:
      KR_LOGMESSAGE_(wxT("Report Layout Checkbox"));
      l_vControls = {m_pcLandscapeRadio, m_pcPortraitRadio};
      l_vControls.insert(l_vControls.end(), m_vLayoutTextCtrls.begin(), m_vLayoutTextCtrls.end());
      l_vControls.insert(l_vControls.end(), m_vLayoutCheckBoxes.begin(), m_vLayoutCheckBoxes.end());
      break;
    case 3:
      KR_LOGMESSAGE_(wxT("Report Typography Checkbox"));
      l_vControls = {m_pcFontFamilyChoice, m_pcPaperSizeChoice};
      break;
    default:
      KR_LOGMESSAGE_(wxT("Default prompt Checkbox"));
      break;
  }
  for (wxWindow* l_pcControl : l_vControls) l_pcControl->Enable(l_bOn);
}

void KR_ExportReport::Basics_UpdateUI(wxUpdateUIEvent& p_cEvent) {
  // The event goes to one button at a time. Up is greyed out on the first row and Down on the
  // last, and both are when no row is selected.
  p_cEvent.Enable(p_cEvent.GetId() == ID_BASICS_UP ? m_pcBasicsList->CanMoveCurrentUp()
                                                   : m_pcBasicsList->CanMoveCurrentDown());
}

// Asks again whether the move is possible, as the buttons' state is refreshed only from time to
// time and may lag behind the selection.
void KR_ExportReport::Basics_Move(wxCommandEvent& p_cEvent) {
  if (p_cEvent.GetId() == ID_BASICS_UP) {
    if (m_pcBasicsList->CanMoveCurrentUp()) m_pcBasicsList->MoveCurrentUp();
  } else if (m_pcBasicsList->CanMoveCurrentDown()) {
    m_pcBasicsList->MoveCurrentDown();
  }
}

void KR_ExportReport::AddHierarchy() {
  m_pcHierarchyPage = m_pcDialog->AddPage(wxT("Hierarchy"));
  KR_WDG_NotebookPage* l_pcPage = m_pcHierarchyPage;
  auto* l_pcOuter = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcInner = new wxBoxSizer(wxVERTICAL);
  l_pcOuter->Add(50, 0);
  l_pcOuter->Add(l_pcInner, 1, wxEXPAND | wxALL, 5);
  m_pcHierarchyTreeCheckBox = new wxCheckBox(l_pcPage, -1, wxT("Generate Hierarchy Tree"));
  m_pcHierarchyTreeCheckBox->SetValue(true);
  m_pcIncludeSubtreesCheckBox = new wxCheckBox(l_pcPage, -1, wxT("Include Subtrees"));
  m_pcIncludeSubtreesCheckBox->SetValue(true);
  l_pcInner->Add(m_pcHierarchyTreeCheckBox, 0, wxEXPAND | wxALL, 5);
  l_pcInner->Add(m_pcIncludeSubtreesCheckBox, 0, wxEXPAND | wxALL, 5);
  l_pcInner->Add(0, 20);
  auto* l_pcBox = new wxStaticBoxSizer(wxVERTICAL, l_pcPage, wxT("Select the topmost hierarchy level"));
  l_pcInner->Add(l_pcBox, 1, wxEXPAND | wxALL, 5);
  m_pcHierarchyTree = new wxTreeCtrl(l_pcBox->GetStaticBox(), -1, wxDefaultPosition, wxSize(300, 190),
                                     wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_MULTIPLE | wxTR_FULL_ROW_HIGHLIGHT);
  l_pcBox->Add(m_pcHierarchyTree, 1, wxEXPAND | wxALL, 5);
  const wxTreeItemId l_cRoot = m_pcHierarchyTree->AddRoot(wxT("0. Top Level"));
  wxTreeItemId l_cSourceRoot;
  // The item stays invalid when there is no source tree. The page then shows only its root,
  // because copyTree_recur returns at once for an invalid parent.
  if (m_pcCoarseTree) l_cSourceRoot = m_pcCoarseTree->GetRootItem();
  const wxString l_sRootText = l_cSourceRoot.IsOk() ? m_pcCoarseTree->GetItemText(l_cSourceRoot) : wxString(wxT("Top Level"));
  // The root is entered by hand, since copyTree_recur records only the children. It gets the
  // number "0." and stands for net number 1.
  m_mLevelNumbering.emplace(l_sRootText, wxT("0."));
  m_mLevelByNetnumber.emplace(wxT("1"), l_sRootText);
  KR_LOGMESSAGE_(wxT("Begin Copying Tree..."));
  copyTree_recur(l_cRoot, l_cSourceRoot, wxEmptyString, 1);
  KR_LOGMESSAGE_(wxT("End Copying Tree..."));
  m_pcHierarchyTree->SelectItem(l_cRoot);
  m_pcHierarchyTree->Expand(l_cRoot);
  l_pcPage->AddControl(l_pcOuter, 1, wxEXPAND | wxALL, 5);
}

// Copies the children of one source item and numbers them below p_sPrefix. With an empty prefix
// and a first number of 1, the children are "1.", "2.", "3."; those of the second one get "2." as
// their prefix and become "2.1.", "2.2.". The two maps filled on the way lead from a level's text
// to its number and from a net number to the text.
void KR_ExportReport::copyTree_recur(const wxTreeItemId& p_cNewParent, const wxTreeItemId& p_cSourceParent,
                                     wxString p_sPrefix, int p_nFirst) {
  if (!m_pcCoarseTree || !p_cSourceParent.IsOk()) return;
  wxString l_sNumber = p_sPrefix + wxString::Format(wxT("%d."), p_nFirst);
  int l_nNext = p_nFirst + 1;
  // Each call needs its own cookie, because the recursion walks other children while this loop is
  // still under way.
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cChild = m_pcCoarseTree->GetFirstChild(p_cSourceParent, l_cCookie); l_cChild.IsOk();
       l_cChild = m_pcCoarseTree->GetNextChild(p_cSourceParent, l_cCookie)) {
    const wxString l_sText = m_pcCoarseTree->GetItemText(l_cChild);
    const wxTreeItemId l_cCopy = m_pcHierarchyTree->AppendItem(p_cNewParent, l_sNumber + wxT(" ") + l_sText);
    m_mLevelNumbering.emplace(l_sText, l_sNumber);
    // The subnet's number stands in the last parentheses; a text without any gives none.
    const wxString l_sNet = l_sText.Contains(wxT("(")) ? l_sText.AfterLast(wxT('(')).BeforeLast(wxT(')')) : wxString();
    // With the text "Phase (a) (7)", the part after the last opening parenthesis is "7)", and
    // cutting at the closing one leaves "7". An opening parenthesis with no closing one after it
    // gives an empty key.
    m_mLevelByNetnumber.emplace(l_sNet, l_sText);
    // The recursion has to come before the number is advanced, as the copy's own number is the
    // prefix for everything below it.
    copyTree_recur(l_cCopy, l_cChild, l_sNumber, p_nFirst);
    l_sNumber = p_sPrefix + wxString::Format(wxT("%d."), l_nNext);
    ++l_nNext;
  }
}
