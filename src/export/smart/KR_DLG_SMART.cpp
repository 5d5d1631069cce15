// The configurator's frame, its seven pages and the saving of the pages into the record. The
// handlers of the query pages are in KR_DLG_SMARTQueries.cpp, those of the partition page and
// its files in KR_DLG_SMARTPartitions.cpp.
#include "export/smart/KR_DLG_SMART.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "export/smart/KR_ExportConfiguration.h"

// Builds the configurator's window and copies its pages into the record. The constructor makes the
// frame with an empty notebook; CreateNotebookPages fills it later, because the pages read the
// record that SetConfiguration supplies. Each page is built between BeginPage and EndPage, which
// share m_pcPage and m_pcPageSizer with the code in between, so pages cannot be nested. The option
// pages come from a table, and each option's slot in m_vOptions is its place in kSaveOrder.
// savesettings walks the same slots and reads the controls, so it may run only after the pages
// were built.
wxIMPLEMENT_CLASS(KR_DLG_SMART, wxDialog);

// The numbers are the ids that the Create…Page methods give to their controls, so an id changed
// here must change there too. CreateQueryPage numbers its six buttons upwards from 12215 or 12223,
// which fixes the order add, remove, clear, check, load, save within both runs.
wxBEGIN_EVENT_TABLE(KR_DLG_SMART, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_SMART::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_SMART::OnDlgCancel)
  EVT_CHECKBOX(12199, KR_DLG_SMART::OnKlick_checkbox_partition1)
  EVT_CHECKBOX(12200, KR_DLG_SMART::OnKlick_checkbox_partition2)
  EVT_CHECKBOX(12201, KR_DLG_SMART::OnKlick_checkbox_partition3)
  EVT_CHECKBOX(12202, KR_DLG_SMART::OnKlick_checkbox_partition4)
  EVT_BUTTON(12203, KR_DLG_SMART::Partition_Button1)
  EVT_BUTTON(12204, KR_DLG_SMART::Partition_Button2)
  EVT_BUTTON(12205, KR_DLG_SMART::Partition_Button3)
  EVT_BUTTON(12206, KR_DLG_SMART::Partition_Button4)
  EVT_LISTBOX(12207, KR_DLG_SMART::PartitionList_Click)
  EVT_BUTTON(12208, KR_DLG_SMART::Partition_Load)
  EVT_BUTTON(12209, KR_DLG_SMART::Partition_Save)
  EVT_BUTTON(12210, KR_DLG_SMART::CTL_LOAD)
  EVT_BUTTON(12211, KR_DLG_SMART::CTL_SAVE)
  EVT_BUTTON(12212, KR_DLG_SMART::CTL_CLEAR)
  EVT_BUTTON(12213, KR_DLG_SMART::CTL_CHECK)
  EVT_BUTTON(12215, KR_DLG_SMART::SteadyState_ADD)
  EVT_BUTTON(12216, KR_DLG_SMART::SteadyState_REMOVE)
  EVT_BUTTON(12217, KR_DLG_SMART::SteadyState_CLEAR)
  EVT_BUTTON(12218, KR_DLG_SMART::SteadyState_CHECK)
  EVT_BUTTON(12219, KR_DLG_SMART::SteadyState_LOAD)
  EVT_BUTTON(12220, KR_DLG_SMART::SteadyState_SAVE)
  EVT_LISTBOX(12221, KR_DLG_SMART::SteadyStateList_Click)
  EVT_LISTBOX(12222, KR_DLG_SMART::TransienteList_Click)
  EVT_BUTTON(12223, KR_DLG_SMART::Transiente_ADD)
  EVT_BUTTON(12224, KR_DLG_SMART::Transiente_REMOVE)
  EVT_BUTTON(12225, KR_DLG_SMART::Transiente_CLEAR)
  EVT_BUTTON(12226, KR_DLG_SMART::Transiente_CHECK)
  EVT_BUTTON(12227, KR_DLG_SMART::Transiente_LOAD)
  EVT_BUTTON(12228, KR_DLG_SMART::Transiente_SAVE)
wxEND_EVENT_TABLE()

namespace {

// Decides which member of an Option gets the control: kChoice fills m_pcChoice, the other two fill
// m_pcTextCtrl. kNumeric differs from kText only by the filter on typed characters.
enum OptionKind { kChoice, kNumeric, kText };

// One option row of pages 3 and 4: the element, the label of its check box, the kind of its
// value control, the entries (separated by '|') with the default, or the initial text.
struct OptionRow {
  // Compared with the number given to CreateOptionsPage, 3 or 4. It counts from 1, so page 3 is
  // the notebook's page with index 2.
  int m_nPage;
  // Must also stand in kSaveOrder, spelled the same way, since CreateOptionsPage uses the index
  // found there without testing for -1.
  const wxChar* m_pchElement;
  const wxChar* m_pchLabel;
  OptionKind m_eKind;
  // Null for numeric and text rows, which have nothing to choose from.
  const wxChar* m_pchEntries;
  // For a choice this must equal one of the entries, or no entry is selected and an empty value is
  // saved.
  const wxChar* m_pchDefault;
};

// The row order is the order on the page, while the order of saving comes from kSaveOrder. A new
// option therefore needs a row here and a name there. Page 3 has 14 rows and page 4 has 11,
// together the 25 names of kSaveOrder.
const OptionRow kOptionRows[] = {
    {3, wxT("GarbageCollection"), wxT("#GarbageCollection"), kChoice, wxT("LAZY|STRICT|OPTIMISTIC"), wxT("LAZY")},
    {3, wxT("IgnoreWeightClasses"), wxT("#IgnoreWeightClasses"), kChoice, wxT("true|false"), wxT("false")},
    {3, wxT("StateStorage"), wxT("#StateStorage"), kChoice,
     wxT("HASHING|AVL|SPLAY|MULTI_LEVEL_AVL|MULTI_LEVEL_SPLAY|MULTI_LEVEL_ARRAY|MULTI_LEVEL_ARRAY_PREGEN|")
         wxT("MULTI_LEVEL_BITMAP_PREGEN|MDD_SATURATION|MDD_SATURATION_PREGEN"),
     wxT("HASHING")},
    {3, wxT("MarkovStorage"), wxT("#MarkovStorage"), kChoice,
     wxT("SPARSE|KRONECKER|MATRIX DIAGRAM KRONECKER|MATRIX DIAGRAM GENERAL|ACTUAL MTMDD|POT ACT MTMDD|POT POT MTMDD"),
     wxT("SPARSE")},
    {3, wxT("RealFormat"), wxT("#RealFormat"), kChoice, wxT("FIXED|SCIENTIFIC|GENERAL"), wxT("FIXED")},
    {3, wxT("BFSTrace"), wxT("#BFSTrace"), kChoice, wxT("JOIN|FORWARD|BACKWARD"), wxT("JOIN")},
    {3, wxT("EmbedWithElim"), wxT("#EmbedWithElim"), kChoice, wxT("0|1|2|3"), wxT("3")},
    {3, wxT("EUStrategy"), wxT("#EUStrategy"), kChoice, wxT("BFS|SATURATION"), wxT("SATURATION")},
    {3, wxT("GarbageUnit"), wxT("#GarbageUnit"), kChoice, wxT("KBYTES|NODES"), wxT("KBYTES")},
    {3, wxT("GarbageSize"), wxT("#GarbageSize"), kNumeric, nullptr, wxT("100")},
    {3, wxT("MatrixByRows"), wxT("#MatrixByRows"), kChoice, wxT("true|false"), wxT("false")},
    {3, wxT("MaxConvergeIters"), wxT("#MaxConvergeIters"), kNumeric, nullptr, wxT("10000")},
    {3, wxT("MaxNumericalIters"), wxT("#MaxNumericalIters"), kNumeric, nullptr, wxT("10000")},
    {3, wxT("MaxPrintedItems"), wxT("#MaxPrintedItems"), kNumeric, nullptr, wxT("1000")},
    {4, wxT("init_option"), wxT("Initial Token (multiply/set) with n"), kChoice, wxT("multiply|set"), wxT("multiply")},
    {4, wxT("num_states"), wxT("num_states(TRUE/FALSE)"), kChoice, wxT("TRUE|FALSE"), wxT("FALSE")},
    {4, wxT("num_arcs"), wxT("num_arcs(TRUE/FALSE)"), kChoice, wxT("TRUE|FALSE"), wxT("FALSE")},
    {4, wxT("Report"), wxT("#Report"), kChoice, wxT("TRUE|FALSE"), wxT("TRUE")},
    {4, wxT("Verbose"), wxT("#Verbose"), kChoice, wxT("TRUE|FALSE"), wxT("TRUE")},
    {4, wxT("InfinityString"), wxT("#InfinityString"), kText, nullptr, wxT("infinity")},
    {4, wxT("ParameterWarnings"), wxT("#ParamaterWarnings"), kChoice, wxT("NEVER|ALWAYS|OVERLOADED"), wxT("NEVER")},
    {4, wxT("WriteDotOutput"), wxT("#WriteDotOutput"), kChoice, wxT("NONE|MTMDD|MXD_FULL|MXD SPARSE"), wxT("NONE")},
    {4, wxT("DotOutputFile"), wxT("#DotOutputFile"), kText, nullptr, wxT("out.dot")},
    {4, wxT("DotPrecision"), wxT("#DotPrecision"), kChoice, wxT("0|1|2|3|4|5|6|7|8|9|10"), wxT("3")},
    {4, wxT("DotTitle"), wxT("#DotTitle"), kText, nullptr, wxT("")},
};

// The order in which the options are kept and saved.
const wxChar* const kSaveOrder[] = {
    wxT("GarbageCollection"), wxT("ParameterWarnings"), wxT("StateStorage"),      wxT("MarkovStorage"),
    wxT("RealFormat"),        wxT("Report"),            wxT("Verbose"),           wxT("init_option"),
    wxT("num_states"),        wxT("num_arcs"),          wxT("IgnoreWeightClasses"), wxT("InfinityString"),
    wxT("BFSTrace"),          wxT("WriteDotOutput"),    wxT("DotOutputFile"),     wxT("DotPrecision"),
    wxT("DotTitle"),          wxT("EmbedWithElim"),     wxT("EUStrategy"),        wxT("GarbageUnit"),
    wxT("GarbageSize"),       wxT("MatrixByRows"),      wxT("MaxConvergeIters"),  wxT("MaxNumericalIters"),
    wxT("MaxPrintedItems"),
};
// Taken from the array, so the size of m_vOptions and the loop in savesettings follow when a name
// is added.
constexpr size_t kOptionCount = sizeof(kSaveOrder) / sizeof(kSaveOrder[0]);

// Finds the slot of an element by an exact comparison that minds upper and lower case:
// "StateStorage" gives 2. An unknown name gives -1, which has to be tested before it is turned
// into a size_t.
int SaveIndex(const wxString& p_sElement) {
  for (size_t i = 0; i < kOptionCount; ++i)
    if (p_sElement == kSaveOrder[i]) return int(i);
  return -1;
}

// Puts the line break before each line and not between lines: the entries "a" and "b" give
// "\na\nb", so the text of a filled list starts with an empty line. An empty list gives an empty
// text.
wxString JoinLines(wxListBox* p_pcList) {
  wxString l_sLines;
  for (unsigned i = 0; i < p_pcList->GetCount(); ++i) l_sLines += wxT("\n") + p_pcList->GetString(i);
  return l_sLines;
}

}  // namespace

// Gives m_vOptions its full size at once, with null controls in each slot, so CreateOptionsPage
// can fill the slots in table order instead of save order.
KR_DLG_SMART::KR_DLG_SMART(wxWindow* p_pcParent)
    : wxDialog(p_pcParent, wxID_ANY, wxT("SMART Export Configurator"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_vOptions(kOptionCount) {
  m_nSelectedPartition = -1;
  m_pcMainSizer = new wxBoxSizer(wxVERTICAL);
  m_pcNotebookSizer = new wxBoxSizer(wxHORIZONTAL);
  m_pcNotebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
  m_pcNotebookSizer->Add(m_pcNotebook, 1, wxEXPAND | wxALL, 5);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  // The standard buttons carry the ids wxID_OK and wxID_CANCEL, which the event table routes to
  // OnDlgOk and OnDlgCancel.
  l_pcButtons->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  // The proportion 1 gives the notebook all the extra height when the dialog grows; the button row
  // below has 0 and keeps its height.
  m_pcMainSizer->Add(m_pcNotebookSizer, 1, wxEXPAND);
  m_pcMainSizer->Add(l_pcButtons, 0, wxEXPAND);
  SetAutoLayout(true);
  SetMinSize(wxSize(600, 450));
  SetSizer(m_pcMainSizer);
  m_pcMainSizer->Fit(this);
  Centre(wxBOTH);
}

KR_DLG_SMART::~KR_DLG_SMART() = default;

// The pointer leads into m_vOptions, so the caller must not delete it. A known name gives a slot
// even before the pages exist, but its controls are null then, and a rebuild of the pages replaces
// them.
const KR_DLG_SMART::Option* KR_DLG_SMART::GetOption(const wxString& p_sElement) const {
  const int l_nIndex = SaveIndex(p_sElement);
  return l_nIndex < 0 ? nullptr : &m_vOptions[size_t(l_nIndex)];
}

// Opens a page and makes it the parent for the controls that follow. The sizer is not attached to
// the window yet, so each call needs its EndPage; without it the page would have no layout.
void KR_DLG_SMART::BeginPage(const wxString& p_sTitle, int p_nOrient) {
  m_pcPage = new wxScrolledWindow(m_pcNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL);
  m_pcPageSizer = new wxBoxSizer(p_nOrient);
  m_pcNotebook->AddPage(m_pcPage, p_sTitle, false);
}

// Hands the sizer to the page, which owns it from then on, and sets up scrolling. It has to come
// after the last control was added, since the best size is measured here.
void KR_DLG_SMART::EndPage() {
  m_pcPage->SetAutoLayout(true);
  m_pcPage->SetSizer(m_pcPageSizer);
  m_pcPageSizer->FitInside(m_pcPage);
  m_pcPageSizer->Layout();
  const wxSize l_cBest = m_pcPage->GetBestSize();
  // One scroll step is 20 pixels. The division rounds down, and the added 1 makes sure the last
  // part can be reached: a width of 610 gives 30 + 1 = 31 steps, or 620 pixels.
  m_pcPage->SetScrollbars(20, 20, l_cBest.GetWidth() / 20 + 1, l_cBest.GetHeight() / 20 + 1, 0, 0);
}

// The validator only filters what is typed and has no variable to transfer to, so the value must
// be read with GetValue, and it may be empty. The field becomes a child of m_pcPage, which ties
// the call to a page under construction.
wxTextCtrl* KR_DLG_SMART::NumericField(const wxString& p_sValue) {
  return new wxTextCtrl(m_pcPage, wxID_ANY, p_sValue, wxDefaultPosition, wxDefaultSize, 0,
                        wxTextValidator(wxFILTER_NUMERIC));
}

// The calls stand in the order of the tabs. A rebuild drops whatever was typed and not yet saved,
// because the controls are created afresh.
void KR_DLG_SMART::CreateNotebookPages() {
  if (!m_pcConfiguration) return;
  m_pcNotebook->DeleteAllPages();
  // DeleteAllPages has destroyed these lists along with their page, so the old pointers must not
  // be used again before CreatePartitionPage sets new ones.
  m_pcListBoxPartitions = m_pcListBoxPartitionPlaces = m_pcListBoxFreePlaces = nullptr;
  // The value equals wxNOT_FOUND, so the first partition the user picks counts as a change and its
  // places are shown.
  m_nSelectedPartition = -1;
  CreateNetInfoPage();
  CreatePartitionPage();
  CreateOptionsPage(wxT("optimisation - options"), 3);
  CreateOptionsPage(wxT("output of SMART file"), 4);
  CreateCTLPage();
  CreateQueryPage(wxT("stochhastische Analyse - Steady State"), false);
  CreateQueryPage(wxT("stochastische Analyse - transiente Analyse"), true);
}

// Reads the record once, while the page is built; later changes to these facts show only after the
// next CreateNotebookPages.
void KR_DLG_SMART::CreateNetInfoPage() {
  BeginPage(wxT("net - info"), wxVERTICAL);
  m_pcPageSizer->Add(0, 10);
  // Each pair holds the label and the record's key for the value behind it.
  const wxChar* const l_aFacts[][2] = {
      {wxT("net - name: "), wxT("netname")},
      {wxT("net - type: "), wxT("nettype")},
      {wxT("number of places: "), wxT("place_count")},
      {wxT("number of transitions: "), wxT("transitions_count")},
      {wxT("number of arcs: "), wxT("arcs_count")},
  };
  for (const auto& l_rFact : l_aFacts) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcRow->Add(new wxStaticText(m_pcPage, wxID_ANY, wxString(l_rFact[0]) + m_pcConfiguration->GetValue(l_rFact[1])));
    m_pcPageSizer->Add(l_pcRow, 0, wxTOP | wxBOTTOM, 5);
  }
  EndPage();
}

// Besides building the controls this writes to the record: the mode is put back to "none" to agree
// with the first box, which starts out ticked. The partitions themselves are left alone and shown
// in the lists.
void KR_DLG_SMART::CreatePartitionPage() {
  BeginPage(wxT("partition"), wxVERTICAL);
  // Appends a row to the page and returns its sizer, so the caller can put more controls into it.
  // A null control gives an empty row to fill, and a border of 0 leaves out the gap above and
  // below.
  auto l_fRow = [this](wxWindow* p_pcControl, int p_nBorder = 5) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    if (p_pcControl) l_pcRow->Add(p_pcControl);
    m_pcPageSizer->Add(l_pcRow, 0, p_nBorder ? wxTOP | wxBOTTOM : 0, p_nBorder);
    return l_pcRow;
  };
  m_pcCheckBoxPartition1 = new wxCheckBox(m_pcPage, 12199, wxT("none"));
  m_pcCheckBoxPartition1->SetValue(true);
  m_pcConfiguration->SetConfigurationElement(wxT("partition"), true, wxT("none"));
  l_fRow(m_pcCheckBoxPartition1);
  m_pcCheckBoxPartition2 = new wxCheckBox(m_pcPage, 12200, wxT("every place as Partition"));
  l_fRow(m_pcCheckBoxPartition2);
  m_pcCheckBoxPartition3 = new wxCheckBox(m_pcPage, 12201, wxT("create auto Partition"));
  l_fRow(m_pcCheckBoxPartition3);
  wxBoxSizer* l_pcNumbers = l_fRow(nullptr, 0);
  l_pcNumbers->Add(new wxStaticText(m_pcPage, wxID_ANY, wxT("   Coarse depth:")), 0, wxALIGN_CENTER_VERTICAL);
  // The start value comes from the "_default" key, while savesettings writes to "partition_depth",
  // so the default survives the user's changes. The minimum number below works the same way.
  m_pcTextCtrlPartitionDepth = NumericField(m_pcConfiguration->GetValue(wxT("partition_depth_default")));
  l_pcNumbers->Add(m_pcTextCtrlPartitionDepth);
  l_pcNumbers->Add(new wxStaticText(m_pcPage, wxID_ANY, wxT("  min number of places:")), 0, wxALIGN_CENTER_VERTICAL);
  m_pcTextCtrlPartitionMinNumber = NumericField(m_pcConfiguration->GetValue(wxT("partition_min_number_default")));
  l_pcNumbers->Add(m_pcTextCtrlPartitionMinNumber);
  m_pcCheckBoxPartition4 = new wxCheckBox(m_pcPage, 12202, wxT("userdefined Partition"));
  l_fRow(m_pcCheckBoxPartition4);

  wxBoxSizer* l_pcLists = l_fRow(nullptr);
  auto l_fColumn = [this, l_pcLists](int p_nUpper, const wxChar* p_pchUpper, int p_nLower, const wxChar* p_pchLower) {
    auto* l_pcColumn = new wxBoxSizer(wxVERTICAL);
    l_pcColumn->Add(new wxButton(m_pcPage, p_nUpper, p_pchUpper), 0, wxALL, 5);
    l_pcColumn->Add(new wxButton(m_pcPage, p_nLower, p_pchLower), 0, wxALL, 5);
    l_pcLists->Add(l_pcColumn, 0, wxALIGN_CENTER_VERTICAL);
  };
  // Of the three lists only this one has an id, since only its clicks are handled; the selections
  // of the other two are read when a button is pressed.
  m_pcListBoxPartitions = new wxListBox(m_pcPage, 12207, wxDefaultPosition, wxSize(125, 170));
  l_pcLists->Add(m_pcListBoxPartitions);
  l_fColumn(12204, wxT("delete Partition"), 12203, wxT("new Partition"));
  m_pcListBoxPartitionPlaces = new wxListBox(m_pcPage, wxID_ANY, wxDefaultPosition, wxSize(125, 170));
  l_pcLists->Add(m_pcListBoxPartitionPlaces);
  l_fColumn(12205, wxT("<<"), 12206, wxT(">>"));
  m_pcListBoxFreePlaces = new wxListBox(m_pcPage, wxID_ANY, wxDefaultPosition, wxSize(125, 170));
  l_pcLists->Add(m_pcListBoxFreePlaces);
  // Has to wait until all three lists exist, because it fills them from the record.
  UpdateListboxes();

  wxBoxSizer* l_pcFiles = l_fRow(nullptr);
  l_pcFiles->Add(new wxButton(m_pcPage, 12208, wxT("Load Partition")));
  l_pcFiles->Add(new wxButton(m_pcPage, 12209, wxT("Save Partition")));
  EndPage();
}

// Picks its rows from the table by page number and puts two cells into the grid for each, the
// check box and the value. The check box starts unticked even though the value shows a default.
void KR_DLG_SMART::CreateOptionsPage(const wxString& p_sTitle, int p_nPage) {
  BeginPage(p_sTitle, wxVERTICAL);
  // With both numbers fixed the grid is meant for at most 23 * 2 = 46 cells, that is 23 options;
  // page 3 needs 28 cells and page 4 needs 22.
  m_pcGridSizer = new wxGridSizer(23, 2, 5, 5);
  m_pcPageSizer->Add(m_pcGridSizer, 0, wxTOP | wxBOTTOM, 5);
  for (const OptionRow& l_rRow : kOptionRows) {
    if (l_rRow.m_nPage != p_nPage) continue;
    Option& l_rOption = m_vOptions[size_t(SaveIndex(l_rRow.m_pchElement))];
    l_rOption.m_pcCheckBox = new wxCheckBox(m_pcPage, wxID_ANY, l_rRow.m_pchLabel);
    l_rOption.m_pcCheckBox->SetValue(false);
    m_pcGridSizer->Add(l_rOption.m_pcCheckBox, 0, wxEXPAND);
    auto* l_pcValue = new wxBoxSizer(wxHORIZONTAL);
    wxWindow* l_pcControl = nullptr;
    if (l_rRow.m_eKind == kChoice) {
      // The escape character '\0' switches escaping off, so only '|' cuts the text: "0|1|2|3"
      // gives four entries.
      l_rOption.m_pcChoice = new wxChoice(m_pcPage, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSplit(l_rRow.m_pchEntries, wxT('|'), wxT('\0')));
      l_rOption.m_pcChoice->SetStringSelection(l_rRow.m_pchDefault);
      l_pcControl = l_rOption.m_pcChoice;
    } else if (l_rRow.m_eKind == kNumeric) {
      l_pcControl = l_rOption.m_pcTextCtrl = NumericField(l_rRow.m_pchDefault);
    } else {
      l_pcControl = l_rOption.m_pcTextCtrl = new wxTextCtrl(m_pcPage, wxID_ANY, l_rRow.m_pchDefault);
    }
    l_pcValue->Add(l_pcControl, 0, wxLEFT | wxRIGHT, 10);
    m_pcGridSizer->Add(l_pcValue, 0, wxEXPAND);
  }
  EndPage();
}

void KR_DLG_SMART::CreateCTLPage() {
  BeginPage(wxT("CTL"), wxVERTICAL);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  const std::pair<int, const wxChar*> l_aButtons[] = {
      {12210, wxT("Load CTL File")}, {12211, wxT("SAVE CTL File")}, {12212, wxT("CLEAR TextBox")}, {12213, wxT("Check CTL ")}};
  for (const auto& l_rButton : l_aButtons)
    l_pcButtons->Add(new wxButton(m_pcPage, l_rButton.first, l_rButton.second), 0, wxLEFT | wxRIGHT, 5);
  m_pcPageSizer->Add(l_pcButtons, 0, wxTOP | wxBOTTOM, 5);
  auto* l_pcText = new wxBoxSizer(wxHORIZONTAL);
  // wxHSCROLL keeps a long query on one line with a scroll bar instead of wrapping it.
  m_pcTextCtrlCTL = new wxTextCtrl(m_pcPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(550, 170),
                                   wxTE_MULTILINE | wxTE_NOHIDESEL | wxHSCROLL);
  l_pcText->Add(m_pcTextCtrlCTL);
  m_pcPageSizer->Add(l_pcText, 0, wxEXPAND);
  EndPage();
}

// Builds either query page. The flag selects the ids and the members that receive the controls,
// and adds the time field for the transient page.
void KR_DLG_SMART::CreateQueryPage(const wxString& p_sTitle, bool p_bTransient) {
  BeginPage(p_sTitle, wxHORIZONTAL);
  auto* l_pcLeft = new wxBoxSizer(wxVERTICAL);
  auto* l_pcRight = new wxBoxSizer(wxVERTICAL);
  l_pcLeft->Add(new wxStaticText(m_pcPage, wxID_ANY, wxT("Intervall Logische Ausdruecke:")), 0, wxLEFT | wxRIGHT, 5);
  auto* l_pcList = new wxListBox(m_pcPage, p_bTransient ? 12222 : 12221, wxDefaultPosition, wxSize(400, 250));
  l_pcList->SetSize(300, 350);
  l_pcLeft->Add(l_pcList, 0, (p_bTransient ? 0 : wxEXPAND) | wxLEFT | wxRIGHT, 5);
  l_pcRight->Add(new wxStaticText(m_pcPage, wxID_ANY, wxT("Intervall Logische Ausdruck:")), 0, wxLEFT | wxRIGHT, 5);
  auto* l_pcEditor = new wxTextCtrl(m_pcPage, wxID_ANY, wxEmptyString);
  l_pcEditor->SetSize(300, 25);
  l_pcRight->Add(l_pcEditor, 0, wxLEFT | wxRIGHT, 5);
  if (p_bTransient) {
    m_pcListBoxTransiente = l_pcList;
    m_pcTextCtrlTransiente = l_pcEditor;
    l_pcRight->Add(new wxStaticText(m_pcPage, wxID_ANY, wxT("at time:")), 0, wxLEFT | wxRIGHT, 5);
    m_pcTextCtrlTransienteTime = NumericField(wxEmptyString);
    l_pcRight->Add(m_pcTextCtrlTransienteTime, 0, wxLEFT | wxRIGHT, 5);
  } else {
    m_pcListBoxSteadyState = l_pcList;
    m_pcTextCtrlSteadyState = l_pcEditor;
  }
  const int l_nFirst = p_bTransient ? 12223 : 12215;
  const wxChar* const l_aLabels[] = {wxT("Add"), wxT("Remove"), wxT("Clear"), wxT("Check"), wxT("Load"), wxT("Save")};
  // The button's id is the first id plus the label's index: "Check" has index 3 and gets 12218 on
  // the steady-state page and 12226 on the transient one. Reordering the labels would connect them
  // to the wrong handlers.
  for (int i = 0; i < 6; ++i) l_pcRight->Add(new wxButton(m_pcPage, l_nFirst + i, l_aLabels[i]), 0, wxLEFT | wxRIGHT, 5);
  m_pcPageSizer->Add(l_pcLeft, 0, wxTOP | wxBOTTOM, 5);
  m_pcPageSizer->Add(l_pcRight, 0, wxTOP | wxBOTTOM, 5);
  EndPage();
}

// Needs the record and built pages, as most controls are used without a null test. The partition
// mode is not written here, because the clicks on the mode boxes put it into the record at once.
void KR_DLG_SMART::savesettings() {
  m_pcConfiguration->SetConfigurationElement(wxT("partition_depth"), false, m_pcTextCtrlPartitionDepth->GetValue());
  m_pcConfiguration->SetConfigurationElement(wxT("partition_min_number"), false, m_pcTextCtrlPartitionMinNumber->GetValue());
  for (size_t i = 0; i < kOptionCount; ++i) {
    const Option& l_rOption = m_vOptions[i];
    // A slot without a check box was never built, so there is no value to read.
    if (!l_rOption.m_pcCheckBox) continue;
    const wxString l_sValue =
        l_rOption.m_pcChoice ? l_rOption.m_pcChoice->GetStringSelection() : l_rOption.m_pcTextCtrl->GetValue();
    // The value is stored whether or not the box is ticked; the tick only travels along as the
    // flag. Slot i and name i belong together because CreateOptionsPage placed the controls by
    // SaveIndex.
    m_pcConfiguration->SetConfigurationElement(kSaveOrder[i], l_rOption.m_pcCheckBox->GetValue(), l_sValue);
  }
  // The three query elements have no check box, so their flag is true even when the text is empty.
  m_pcConfiguration->SetConfigurationElement(wxT("CTL_data"), true, m_pcTextCtrlCTL->GetValue());
  m_pcConfiguration->SetConfigurationElement(wxT("SteadyState_data"), true, JoinLines(m_pcListBoxSteadyState));
  m_pcConfiguration->SetConfigurationElement(wxT("Transiente_data"), true, JoinLines(m_pcListBoxTransiente));
}
