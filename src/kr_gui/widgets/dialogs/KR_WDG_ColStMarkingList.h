// The property dialog's page of a coloured place's initial marking in the stochastic,
// continuous and hybrid coloured nets: the whole "MarkingList", every marking set as a pair of
// colour and number columns. OK stores the table, writes the place's token total (the main set
// as the coloured check evaluates it; real for continuous places) into "Marking" and paints the
// place in its colour set's place colour. "Show marking" lists the stored main marking in the
// log, "Check marking" checks the table as the grid shows it, and OK refuses a changed table that
// does not pass; "Colorset overview" shows the net's colour sets.
#pragma once
#include <wx/string.h>

#include <vector>

#include "kr_gui/widgets/dialogs/KR_WDG_DialogColList.h"

class KR_DS_Node;
class KR_DS_TextAttribute;

class KR_WDG_ColStMarkingList : public KR_WDG_DialogColList {
 public:
  explicit KR_WDG_ColStMarkingList(const wxString& p_sName, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogColList(p_sName, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_ColStMarkingList(GetName(), GetOrdering()); }

  bool IsPredicateLayout() const override { return true; }
  bool LoadData() override;
  // Writes every table the page edits first, then each place's total; a place whose marking
  // cannot be evaluated keeps its "Marking" and is named in the error log. False when any
  // failed.
  bool SaveData() override;
  // Stores, recolours the place, then writes the "Show" box.
  bool OnDlgOk() override;
  // Fills every graphic of the place with the place colour of its colour set (white when the
  // set is not shown); places of alias or undeclared sets keep their brushes.
  void UpdatePlaceColor();

  // Deletes exactly the rows that the selected blocks cover.
  void OnDelete(wxCommandEvent& p_cEvent) override;
  // A tip when the table as the grid shows it evaluates; the checker logs what it finds
  // otherwise. Nothing is stored. With several places selected the first is examined.
  void OnCheck(wxCommandEvent& p_cEvent) override;
  // The check on what the grid holds now, the tables put back after it; with p_bOnlyChanged a
  // grid that changes no stored table is not checked (CHECK_UNCHECKED).
  int CheckTyped(bool p_bOnlyChanged = false);
  // False, after a message box with the checker's findings, when a changed grid does not pass
  // the check; an unchanged grid, and one that cannot be checked, pass.
  bool CheckBeforeOk() override;
  // Lists the colours of the stored main marking and their numbers in the log.
  void OnShowMarking();
  // Shows the colour-set overview.
  void OnImport();
  // Opens the marking overview of every coloured place and shows the stored table again after
  // its OK.
  void OnOverview(wxCommandEvent& p_cEvent) override;

  // The place's total of the main set as the page writes it into "Marking"; false (with the
  // checker's errors in the log) when the marking cannot be evaluated. The marking overview
  // computes the totals the same way.
  static bool ComputeTotal(KR_DS_Node* p_pcPlace, wxString* p_psTotal);
  // Writes the total into the place's "Marking".
  static bool SetTotal(KR_DS_Node* p_pcPlace, const wxString& p_sTotal);
  // What the read-only "Marking" beside the page shows: the total as the place's table gives
  // it, the number OK writes and the canvas label lists the tokens of. A stored total can lag
  // behind its table (a file written elsewhere); it is shown only when the table does not
  // evaluate.
  static wxString ShownTotal(KR_DS_Attribute* p_pcMarking);
  // The place's text attribute "Colorset"; null without one.
  KR_DS_TextAttribute* GetNameAttibute();
  wxGrid* GetColorGrid() const { return m_pcGrid; }

  int ShowMarkingId() const { return GetWindowId(6); }
  int ColorsetOverviewId() const { return GetWindowId(7); }

 protected:
  void AddButtonRows(KR_WDG_NotebookPage* p_pcPage) override;
  // Whether the place holds real-valued markings.
  bool IsContinuous() const;
  // The rows the delete button removes, ascending.
  virtual std::vector<int> RowsToDelete() const;
  // The stored marking of the first place, after the net's declarations (CHECK_ outcome).
  int CheckStored();

 private:
  static bool WriteTotal(KR_DS_Node* p_pcPlace);
};
