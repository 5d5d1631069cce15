// The typeset report of a net: a LaTeX main file with one file per section, written into the
// folder of the chosen file, from the choices made on the report's five pages of the export
// dialog, and compiled into a PDF on request. One routine object serves every report export:
// each opening of the dialog empties what the previous export left and rebuilds the pages.
#pragma once
#include <wx/cmndata.h>
#include <wx/event.h>
#include <wx/treebase.h>

#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "export/KR_ExportRoutine.h"
#include "export/report/KR_ReportChoices.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_core/KR_Error.h"

class KR_Data;
class KR_DS_Coarse;
class KR_DS_Edge;
class KR_DS_Graph;
class KR_DS_Metadata;
class KR_DS_Node;
class KR_ReportTable;
class KR_WDG_NotebookPage;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxFilePickerCtrl;
class wxRadioButton;
class wxRearrangeCtrl;
class wxRearrangeList;
class wxSizer;
class wxStaticBoxSizer;
class wxTextCtrl;
class wxTreeCtrl;

class KR_ExportReport : public wxEvtHandler, public KR_ExportRoutine, public KR_Error {
 public:
  KR_ExportReport();
  ~KR_ExportReport() override;

  // Every document; false only for none.
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override;
  // Writes the report with the choices of the open dialog's pages. False, with the reason in
  // the error text, when the main file could not be written or the PDF run failed; the error
  // of an earlier export does not count.
  bool Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) override;
  wxString GetName() override { return wxT("Export to Report"); }
  wxString GetDescr() override { return wxT("Export report in LaTex Format"); }
  wxString GetExtension() override { return wxT("tex"); }
  wxString GetFileDescr() override { return wxT("LaTex Files"); }
  // Builds the five pages for the document; true.
  bool AddToDialog(KR_DLG_ExportProperties* p_pcDialog, const KR_ExportContext& p_rContext) override;
  bool OnDialogOk() override { return true; }
  // The main file, then every section, picture and image file that the report puts beside it,
  // and its PDF when one is to be made, with the choices of the open dialog's pages.
  wxArrayString GetFilesToWrite(const KR_ExportContext& p_rContext, const wxString& p_fileName) override;
  // The same with these choices. The names come from a trial run of the writers into a folder
  // of its own, which is removed afterwards.
  wxArrayString FilesToWriteWith(const KR_ExportContext& p_rContext, const wxString& p_fileName,
                                 const KR_ReportChoices& p_rChoices);

  // Writes the report with these choices instead of the pages' (the pages need not exist; the
  // selection model must have been loaded for the document).
  bool WriteWith(const KR_ExportContext& p_rContext, const wxString& p_fileName, const KR_ReportChoices& p_rChoices);
  // Empties the per-export state and loads the selection model of the document, as the
  // dialog's opening does, without pages.
  void Prepare(const KR_ExportContext& p_rContext);

  // The text made safe for LaTeX text; with p_removeBlanks set, without its blanks (for texts
  // that become file names or labels).
  static wxString EditStringforLatex(wxString p_text, bool p_removeBlanks);
  // The same inside "$...$".
  static wxString EditStringforLatexMath(wxString p_text, bool p_removeBlanks);
  // The text as a label: every character but an ASCII letter or digit becomes ":".
  static wxString EditStringforCrossRef(wxString p_text);
  // Puts the file name into the print data (a temporary name when it is empty); true.
  static bool SetUpPrintData(wxPrintData& p_printData, const wxString& p_fileName);
  // The citations of a "References" text of \bibitem entries, numbered from 3 in their order.
  static std::map<std::pair<int, wxString>, wxString> CollectCitations(const wxString& p_sReferences);

  // The keys of the bibliography's two fixed entries, which the title page cites.
  static const wxChar* const kProgramCitations[2];

  // The state the writers and tests read.
  // The report's own folder of section files, with its separator, once a write has begun.
  const wxString& GetOutputDir() const { return m_sFilesDir; }
  // The name of the folder beside the main file that holds its section files: the main file's
  // name without extension, followed by "-files".
  static wxString FilesFolderName(const wxString& p_sMainFile);
  const wxString& GetNetName() const { return m_sNetName; }
  const std::map<std::pair<int, wxString>, wxString>& GetCitations() const { return m_mCitations; }
  const KR_ReportChoices* GetPageChoices() const { return m_pcPageChoices.get(); }

  // The selection model (filled by LoadData).
  wxArrayString m_asGraphClassNames;
  wxArrayInt m_anGraphClassOrder;
  std::map<int, wxString> m_mGraphClassName;
  std::map<int, wxArrayString> m_mGraphClassItems;
  std::map<wxString, std::map<wxString, wxString>> m_mGraphItemAttribute;
  std::map<wxString, wxArrayString> m_mGraphElementNames;
  std::map<wxString, KR_DS_Node*> m_mNodeByName;
  std::map<wxString, KR_DS_Edge*> m_mEdgeByName;
  std::map<wxString, KR_DS_Metadata*> m_mMetadataByName;
  typedef std::vector<std::pair<wxString, wxString>> EdgeEnds;
  std::map<wxString, std::pair<EdgeEnds, EdgeEnds>> m_mEdgeEnds;
  // The edges of m_mEdgeEnds, position by position: the ends name the rows, the edges give
  // their values (several edges between two nodes each keep their own).
  typedef std::vector<KR_DS_Edge*> EdgeList;
  std::map<wxString, std::pair<EdgeList, EdgeList>> m_mEdgeElements;
  EdgeEnds m_vPlaceToTransition;
  EdgeEnds m_vTransitionToPlace;
  wxArrayString m_asDeclarationClassNames;
  wxArrayInt m_anDeclarationClassOrder;
  std::map<int, wxString> m_mDeclarationClassName;
  std::map<int, wxArrayString> m_mDeclarationClassItems;
  std::map<wxString, std::map<wxString, wxString>> m_mDeclarationItemColumn;
  std::map<wxString, wxArrayString> m_mDeclarationEntryNames;

  // The hierarchy copy's maps: level text to number, net number to level text.
  std::map<wxString, wxString> m_mLevelNumbering;
  std::map<wxString, wxString> m_mLevelByNetnumber;

  // The controls of the pages; they belong to the dialog and live only while it is open.
  wxRearrangeCtrl* m_pcSectionOrderCtrl = nullptr;
  wxCheckBox* m_pcGeneratePdfCheckBox = nullptr;
  wxRadioButton* m_pcPdflatexRadio = nullptr;
  wxRadioButton* m_pcLatexmkRadio = nullptr;
  wxFilePickerCtrl* m_pcCompilerPathPicker = nullptr;
  wxString m_sCompilerPath;
  wxRearrangeList* m_pcBasicsList = nullptr;
  wxButton* m_pcBasicsUpButton = nullptr;
  wxButton* m_pcBasicsDownButton = nullptr;
  wxStaticBoxSizer* m_pcGeneralInfoSizer = nullptr;
  wxStaticBoxSizer* m_pcNetInfoSizer = nullptr;
  wxStaticBoxSizer* m_pcLayoutSizer = nullptr;
  wxStaticBoxSizer* m_pcTypographySizer = nullptr;
  wxBoxSizer* m_pcBasicsPanelSizer = nullptr;
  std::vector<wxCheckBox*> m_vGeneralInfoCheckBoxes;
  std::vector<wxCheckBox*> m_vNetInfoCheckBoxes;
  std::vector<wxCheckBox*> m_vLayoutCheckBoxes;
  std::vector<wxTextCtrl*> m_vLayoutTextCtrls;
  wxRadioButton* m_pcLandscapeRadio = nullptr;
  wxRadioButton* m_pcPortraitRadio = nullptr;
  wxChoice* m_pcFontFamilyChoice = nullptr;
  wxChoice* m_pcPaperSizeChoice = nullptr;
  KR_WDG_NotebookPage* m_pcGeneralPage = nullptr;
  KR_WDG_NotebookPage* m_pcBasicsPage = nullptr;
  KR_WDG_NotebookPage* m_pcGraphPage = nullptr;
  KR_WDG_NotebookPage* m_pcDeclarationPage = nullptr;
  KR_WDG_NotebookPage* m_pcHierarchyPage = nullptr;
  wxTreeCtrl* m_pcHierarchyTree = nullptr;
  wxCheckBox* m_pcHierarchyTreeCheckBox = nullptr;
  wxCheckBox* m_pcIncludeSubtreesCheckBox = nullptr;

  // Graph Elements and Declarations pages, by class index.
  wxRearrangeList* m_pcGraphClassList = nullptr;
  wxButton* m_pcGraphUpButton = nullptr;
  wxButton* m_pcGraphDownButton = nullptr;
  wxBoxSizer* m_pcGraphPanelSizer = nullptr;
  std::map<int, wxStaticBoxSizer*> m_mGraphPanel;
  std::map<int, wxCheckListBox*> m_mGraphItemList;
  std::map<int, wxCheckListBox*> m_mGraphElementList;
  std::map<int, wxCheckBox*> m_mGraphSelectAll;
  std::map<int, wxRadioButton*> m_mEdgeOrderBySource;
  std::map<int, wxRadioButton*> m_mEdgeOrderByTarget;
  std::map<int, wxRadioButton*> m_mEdgeGroupPlaceToTransition;
  std::map<int, wxRadioButton*> m_mEdgeGroupTransitionToPlace;
  int m_nGraphCurrentClass = 0;
  wxRearrangeList* m_pcDeclarationClassList = nullptr;
  wxButton* m_pcDeclarationUpButton = nullptr;
  wxButton* m_pcDeclarationDownButton = nullptr;
  wxBoxSizer* m_pcDeclarationPanelSizer = nullptr;
  std::map<int, wxStaticBoxSizer*> m_mDeclarationPanel;
  std::map<int, wxCheckListBox*> m_mDeclarationItemList;
  std::map<int, wxCheckListBox*> m_mDeclarationEntryList;
  std::map<int, wxCheckBox*> m_mDeclarationSelectAll;
  int m_nDeclarationCurrentClass = 0;

  // Option lists, fixed by the constructor.
  wxArrayString m_asSectionNames;
  wxArrayInt m_anSectionOrder;
  wxArrayString m_asBasicsSubsections;
  wxArrayInt m_anBasicsSubsectionOrder;
  wxArrayString m_asFontFamilies;
  wxArrayString m_asPaperSizes;

  // Handlers of the pages' controls.
  void OnClickGeneratePDF(wxCommandEvent& p_cEvent);
  void OnSelectLatexCompiler_Pdflatex(wxCommandEvent& p_cEvent);
  void OnSelectLatexCompiler_Latexmk(wxCommandEvent& p_cEvent);
  void OnSelChange_Basics(wxCommandEvent& p_cEvent);
  void OnCheckUncheck_Basics(wxCommandEvent& p_cEvent);
  void Basics_UpdateUI(wxUpdateUIEvent& p_cEvent);
  void Basics_Move(wxCommandEvent& p_cEvent);
  void UpdateRightPanel_Basics(int p_nGroup);
  void OnSelChange_Graph(wxCommandEvent& p_cEvent);
  void Graph_UpdateUI(wxUpdateUIEvent& p_cEvent);
  void Graph_Move(wxCommandEvent& p_cEvent);
  void OnRegEx_Graph(wxCommandEvent& p_cEvent);
  void OnSelectClearAllItems_Graph(wxCommandEvent& p_cEvent);
  void UpdateRightPanel_Graph(int p_nIndex);
  void OnSelChange_Declarations(wxCommandEvent& p_cEvent);
  void Declarations_UpdateUI(wxUpdateUIEvent& p_cEvent);
  void Declarations_Move(wxCommandEvent& p_cEvent);
  void OnRegEx_Dec(wxCommandEvent& p_cEvent);
  void OnSelectClearAllItems_Dec(wxCommandEvent& p_cEvent);
  void UpdateRightPanel_Declarations(int p_nIndex);

 private:
  // The selection model of m_pcDoc, in the steps below: nothing without a graph.
  void LoadData();
  // The graph, its class name, its general metadata and its coarse tree.
  void LoadContext();
  // The classes of nodes, edges and shown metadata with the items they offer.
  void LoadGraphClasses();
  // One graph class at p_nIndex: its items, and the attribute each item names.
  void OfferGraphClass(int p_nIndex, const wxString& p_sName, KR_Data* p_pcPrototype,
                       const std::vector<wxString>& p_vBefore, const std::vector<wxString>& p_vAfter);
  // The declaration classes with their items (fixed ones in a coloured net).
  void LoadDeclarationClasses();
  // The elements' labels per class, and the maps from labels back to the elements.
  void LoadNodeLabels();
  void LoadEdgeLabels();
  void LoadMetadataLabels();
  // The entries of each declaration class (rows of its table in a coloured net).
  void LoadDeclarationEntries();
  void ClearState();

  void AddGeneral();
  void AddBasics();
  void AddAttributes_BasicsGeneral();
  void AddAttributes_BasicsNet();
  void AddAttributes_BasicsLayout();
  void AddAttributes_BasicsTypography();
  void AddHierarchy();
  void copyTree_recur(const wxTreeItemId& p_cNewParent, const wxTreeItemId& p_cSourceParent,
                      wxString p_sPrefix, int p_nFirst);
  void AddGraphElements();
  void AddDeclarations();

  bool StartDoc(const wxString& p_sFileName);
  bool WriteLatex();
  bool EndDoc();
  bool WriteTitlePage();
  bool WriteBasics();
  bool WriteGraphElements();
  bool WriteGraphClass(int p_nClass, FILE* p_pcSection);
  void WriteNodeTable(int p_nClass, const wxArrayString& p_asItems, FILE* p_pcOut);
  void WriteEdgeTable(int p_nClass, const wxArrayString& p_asItems, FILE* p_pcOut);
  void WriteMetadataTable(int p_nClass, const wxArrayString& p_asItems, FILE* p_pcOut);
  // The name of the image's copy in the output folder; empty when it has no readable file.
  wxString ImageCopy(KR_DS_Metadata* p_pcImage, unsigned p_nImage);
  bool WriteDeclarations();
  bool WriteDeclarations_Colored();
  bool WriteDeclarationSection(bool p_bColoured);
  void WriteColouredDeclarationTable(int p_nClass, FILE* p_pcOut);
  void WritePlainDeclarationTable(int p_nClass, FILE* p_pcOut);
  bool WriteHierarchy();
  bool WriteHierarchyTree(FILE* p_pcHierarchy);
  void WriteHierarchyTreeRecur(const wxTreeItemId& p_cItem, FILE* p_pcOut, int& p_rnCount);
  bool WriteHierarchyFigure(FILE* p_pcHierarchy);
  void WriteHierarchyFigureRec(const wxTreeItemId& p_cItem, FILE* p_pcOut);
  void WriteLevelFigure(const wxTreeItemId& p_cItem, FILE* p_pcOut);
  // The diagram that shows the level, through the context; null when the level has none.
  wxDiagram* LevelDiagram(const wxString& p_sName, wxTreeItemId* p_pcCoarseItem);
  // The net's coarse tree as a tree, and the coarse node an item of it stands for (null for
  // the top level).
  wxTreeCtrl* CoarseTree() const;
  KR_DS_Coarse* CoarseOf(const wxTreeItemId& p_cItem) const;
  // The chosen levels of the copy tree that start a tree or a run of figures.
  std::vector<wxTreeItemId> WrittenLevels();
  bool DescendsInto(const wxTreeItemId& p_cItem, bool p_bTopOfRun) const;
  bool IsAncestorSelected(const wxTreeItemId& p_cItem) const;
  wxTreeItemId FindTreeItemRec(const wxTreeItemId& p_cParent, const wxString& p_sText) const;
  bool WriteReferences();
  bool WriteGlossary();
  // Opens a section file of the output folder; false, with the error logged, when it cannot.
  bool OpenSection(const wxString& p_sFile, KR_AtomicFile::Session& p_rSession);
  // Writes the section file, then its input line into the main file.
  bool CloseSection(const wxString& p_sFile, KR_AtomicFile::Session& p_rSession);
  // Writes the section file, then its input line into the parent file (none when null).
  bool CommitSection(const wxString& p_sFile, KR_AtomicFile::Session& p_rSession, FILE* p_pcParent,
                     const wxString& p_sBeforeInput = wxEmptyString);
  // Keeps the first section file that could not be written: the report then fails whole.
  void NoteSectionFailure(const wxString& p_sFile, const wxString& p_sReason);
  // How the main file names a file of the report's folder.
  wxString Reference(const wxString& p_sFile) const;
  // Puts the written folder and main file, and with p_bPdf the PDF and the run's scratch
  // files, in place of the previous ones; false, with the previous report left whole, when
  // that fails. A previous file that cannot be put back stays in the hidden folder, which is
  // then kept and named in the error.
  bool Publish(bool p_bPdf, bool p_bLatexmk);
  // The error of a failed PDF run with its log, which lay in the folder written aside, named
  // by a copy kept outside the report's folder.
  wxString KeptLog(const wxString& p_sError) const;
  // The endings of the scratch files a run leaves in "AUX" named after the report.
  static std::vector<const wxChar*> ScratchEndings(bool p_bLatexmk);
  // Removes the hidden folder of the write with what is left in it, unless it holds a file of
  // the previous report.
  void DropStaging();
  // The level text of a net number (empty for none) and the link to that level's figure.
  wxString LevelOfNet(unsigned p_nNet) const;
  static wxString LevelLink(const wxString& p_sLevel);
  bool IsColoured() const;
  // A table of the report's sections with that caption, split into parts where its columns do
  // not fit the width of the chosen paper's lines.
  KR_ReportTable Table(const wxString& p_sCaption, const wxString& p_sSpecStart = wxT("{ | ")) const;

  // The output state of one Write.
  KR_AtomicFile::Session m_cMainFile;
  FILE* m_pcFile = nullptr;
  wxPrintData m_printData;
  // The folder the section files are written into while the report is made (inside the
  // hidden folder of the write), and their folder once it is in place.
  wxString m_sOutputDir;
  wxString m_sFilesDir;
  wxString m_sFilesFolder;
  wxString m_sStaging;
  bool m_bKeepStaging = false;
  wxString m_sMainFile;
  wxString m_sSectionFailure;
  wxString m_sNetName;
  bool m_bFullSizeImages = false;
  const KR_ReportChoices* m_pcChoices = nullptr;
  std::unique_ptr<KR_ReportChoices> m_pcPageChoices;

  // The net of the export, and its document as a handle for the hierarchy's subnets.
  KR_ExportContext m_cContext;
  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DLG_ExportProperties* m_pcDialog = nullptr;
  KR_DS_Graph* m_pcGraph = nullptr;
  KR_DS_Metadata* m_pcGeneralMetadata = nullptr;
  wxTreeCtrl* m_pcCoarseTree = nullptr;
  wxString m_sNetclassName;

  std::map<std::pair<int, wxString>, wxString> m_mCitations;
  std::map<wxString, wxString> m_mGlossary;
  bool m_bIncludeSubtrees = false;

 public:
  const std::map<wxString, wxString>& GetGlossary() const { return m_mGlossary; }
  bool GetFullSizeImages() const { return m_bFullSizeImages; }
  // The link label of a node's row: its name as a label and its id, so that nodes of one name
  // each have their own.
  static wxString NodeLabel(KR_Data* p_pcNode);
  // The table attribute of a coloured net's declaration class and the column of its keys; null
  // for another class.
  static const wxChar* ColouredTableOf(const wxString& p_sClass, unsigned* p_pnKeyColumn);
  // The checked positions of the class's check list, in list order (none without a list).
  static std::vector<unsigned> CheckedPositions(const std::map<int, wxCheckListBox*>& p_rLists, int p_nClass);
  // The class indices of the checked entries of a class list, in its current order.
  static std::vector<int> CheckedClasses(wxRearrangeList* p_pcList);
  // The file stem made of a class's plural: its letters and digits.
  static wxString FileStem(const wxString& p_sText);
};

// Writes the UTF-8 bytes of the text into the file.
void KR_ReportPut(FILE* p_pcFile, const wxString& p_sText);
