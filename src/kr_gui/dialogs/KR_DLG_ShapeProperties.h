// The modal "Edit Properties" dialog of the selected nodes, edges and metadata. It has no
// editing logic of its own: it groups what it is given by widget key, asks the core registry
// for a clone of the widget registered for each group and lets the clone put its controls on a
// page. One element: the pages are notebook tabs. Several: a treebook with a node per element
// class and a "Standard"/"Overview" switch. OK applies and closes, Apply applies and rebuilds
// the pages, Cancel closes. Values go straight into the attributes; the edited graphics are
// listed in the core registry while the dialog lives. An OK that a widget refuses keeps the
// values taken and the dialog open; a later Cancel puts the elements back as they were when the
// dialog opened or was last applied.
#pragma once
#include <wx/dialog.h>

#include <list>
#include <map>
#include <memory>

#include "kr_ds/KR_Data.h"

class KR_GR_EditSnapshot;
class KR_WDG_DialogBase;
class KR_WDG_NotebookPage;
class wxBookCtrlBase;
class wxBoxSizer;
class wxRadioBox;

class KR_DLG_ShapeProperties : public wxDialog {
 public:
  // p_bTreebook: several elements (treebook and mode switch) or one (notebook).
  KR_DLG_ShapeProperties(wxWindow* p_pcParent, const wxString& p_sTitle, bool p_bTreebook,
                         long p_nStyle = wxDEFAULT_DIALOG_STYLE);
  // Destroys the remaining widgets and empties the core registry's list of edited graphics.
  ~KR_DLG_ShapeProperties() override;

  // Runs the dialog; however it ended (its buttons, the close box, a test's answer), its
  // widgets are gone and the core registry's list of edited graphics is empty afterwards.
  int ShowModal() override;
  // Puts a node, edge or metadata graphic into its class's group and the core's list; false
  // (nothing changed) for null and for other graphics.
  bool AddDialogGraphic(KR_Graphic* p_pcGraphic);
  // Builds every page; true when at least one widget put its controls on a page.
  bool ShowDialogAttributes(KR_DialogAttributeMap* p_pmAttributes);
  // The page of that name and ordering key from the book; null without a book.
  KR_WDG_NotebookPage* AddPage(const wxString& p_sName, unsigned int p_nOrdering);
  // Applies every widget (state -1 first, then 0, then the rest), then the values that join or
  // split elements; true when all succeeded.
  bool DoDlgApply();
  // Builds all pages again from the attributes' present values.
  void RebuildDialog();
  // Destroys all widgets.
  void CleanUpWidgets();

  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgApply(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnRadio(wxCommandEvent& p_cEvent);

  // A dialog opened from a page has stored values in the net itself (alike in every element of
  // a class), and its OK stands: what the elements hold now stays, as after Apply.
  void KeepStored();

  // Whether Apply has written values, which stay whatever the dialog's result: the opener then
  // updates the elements.
  bool HasApplied() const { return m_bApplied; }
  // After the modal run: whether the net differs from what it was when the dialog opened (an OK
  // or Apply that wrote the values the elements had changes nothing); the opener then marks
  // the document modified.
  bool HasChanged() const;
  bool IsTreebook() const { return m_bTreebook; }
  bool IsOverview() const { return m_bOverview; }
  wxBookCtrlBase* GetBook() const { return m_pcNotebook; }
  wxRadioBox* GetModeBox() const { return m_pcModeBox; }
  const std::list<KR_WDG_DialogBase*>& GetWidgets() const { return m_tlWidgets; }

  static const int kModeBoxId = 12185;

 private:
  void Init();
  // Pops the handlers the widgets pushed onto the dialog, without destroying them.
  void DetachWidgets();
  // Tells the user which values the attributes refused at the last write, and why.
  void ShowRefusals();
  // Every widget's OnDlgOk in the order of DoDlgApply, then the values held back because they
  // join or split elements: with p_bHoldJoins only when everything else was taken.
  bool WriteWidgets(bool p_bHoldJoins);
  // The elements the widgets edit, as they stand: what a Cancel after a refused OK returns to.
  void TakeSnapshot();
  std::unique_ptr<KR_GR_EditSnapshot> Snapshot() const;
  // Puts the elements back as the snapshot holds them, if there is one.
  void Revert();

  bool m_bTreebook;
  bool m_bOverview = false;
  bool m_bApplied = false;
  wxBoxSizer* m_pcSizer = nullptr;
  wxBookCtrlBase* m_pcNotebook = nullptr;
  wxRadioBox* m_pcModeBox = nullptr;
  std::list<KR_WDG_DialogBase*> m_tlWidgets;
  std::map<wxString, KR_GraphicList> m_mGraphics;
  // Taken before an OK writes, kept while OKs are refused; null after Apply.
  std::unique_ptr<KR_GR_EditSnapshot> m_pcSnapshot;
  // Taken when the modal run starts, compared when it ends; null once joins were written.
  std::unique_ptr<KR_GR_EditSnapshot> m_pcOpening;
  // Joins written, or values stored in the net by a dialog opened from a page.
  bool m_bChangedElsewhere = false;
  bool m_bDiffers = false;

  wxDECLARE_EVENT_TABLE();
};
