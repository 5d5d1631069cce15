// What the coloured pages of the property dialog share: a grid over one table attribute of the
// selected elements (all of one name), the "Show" box, buttons that the page names, and the
// expression assistant on the first set. With several elements selected the value cells show
// the marker and only the cells typed over reach the elements; a table never grows or shrinks.
// The prototype is registered per net class, element class and attribute; the dialog works on
// clones of it.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_CPN_ValueAssign;
class KR_DS_ColListAttribute;
class wxBoxSizer;
class wxButton;
class wxGrid;

class KR_WDG_ColPage : public KR_WDG_DialogBase {
 public:
  KR_WDG_ColPage(const wxString& p_sName, unsigned p_nOrdering);
  ~KR_WDG_ColPage() override;

  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  // Writes the grid back, then the "Show" box.
  bool OnDlgOk() override;
  // Fills the grid from the first attribute; false when it is no column list.
  virtual bool LoadData() = 0;
  // Writes every grid cell into the same cell of the first attribute, or of every selected
  // one (cells still showing the marker left alone). False without attributes.
  bool SaveData();

  // The page's check on what its grid holds now (not yet stored); with p_bOnlyChanged a grid
  // that changes no stored cell is not checked (CHECK_UNCHECKED).
  int CheckTyped(bool p_bOnlyChanged = false);
  // Before OK stores anything: false, after a message box with what the check found, when the
  // text typed into the grid does not pass the page's check. A page whose text was not changed,
  // a page without a check, and a text that cannot be checked (no owner, declarations that do
  // not load) pass.
  bool CheckBeforeOk() override;

  wxGrid* GetGrid() const { return m_pcGrid; }
  // The text of the last tip a check showed; empty when the last check showed none.
  const wxString& GetLastTip() const { return m_sLastTip; }

 protected:
  // The first step of building, before the attributes are taken over.
  virtual void BeforeGroup(const KR_AttributeList& p_rAttributes) { (void)p_rAttributes; }
  // The row that opens the page; it ends with the "Show" box.
  virtual wxBoxSizer* FirstRow(KR_WDG_NotebookPage* p_pcPage) = 0;
  virtual std::vector<std::pair<wxString, int>> Columns() const = 0;
  // Which of the page's ten window ids the grid takes.
  virtual int GridOffset() const = 0;
  // The page's buttons, added through AddButton.
  virtual void AddButtonRows(KR_WDG_NotebookPage* p_pcPage) = 0;
  // The page's check of the stored table, reporting as it does (CHECK_ outcome); a page
  // without one is unchecked.
  virtual int CheckStored() { return CHECK_UNCHECKED; }
  // The caption of the message that OK shows when the check fails.
  virtual wxString CheckCaption() const { return wxString(); }
  wxButton* AddButton(KR_WDG_NotebookPage* p_pcPage, wxBoxSizer* p_pcRow, int p_nId, const wxString& p_sLabel,
                      std::function<void()> p_fAction);

  // The first attribute as a column list; null (with the check's error) when it is none.
  KR_DS_ColListAttribute* FirstTable();
  // The element that owns the first attribute.
  KR_Data* Owner() const;
  // Opens the expression assistant on cell (0, 1), the first set, over the declarations of
  // the element's net; its OK puts the text there.
  void OpenAssistant(const wxString& p_sColorSet, const wxString& p_sPlaceType);
  void ShowCheckTip(const wxString& p_sText);
  // Puts the cursor on the value cell of its row and the focus on the grid.
  void SelectValueCell();

  KR_DLG_ShapeProperties* m_pcDlg = nullptr;
  wxGrid* m_pcGrid = nullptr;
  wxString m_sLastTip;

 private:
  void OnButton(wxCommandEvent& p_cEvent);

  std::map<int, std::function<void()>> m_mActions;
  KR_CPN_ColorSetClass m_cRegistry;
  std::unique_ptr<KR_CPN_ValueAssign> m_pcLoader;
};
