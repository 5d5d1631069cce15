// What the result dialogs of a simulation through unfolding add to their plain dialog: the
// unfolding and its name tables (KR_DS_ColoredPNSimulation), the value-set rows of a coloured
// net, the unfolded names as the simulator's columns, the folding of every refresh's results
// into one curve per coloured place and transition, the auxiliary variables evaluated over the
// averaged place results, the curves of a view by output type ("Unfolded", "Colored",
// "Auxiliary variables"), the x-axis categories of coloured and unfolded nodes, and the CSV data
// lines of the shown curves.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

#include "kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNSimulation.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"

class KR_DS_Graph;
class KR_DS_Metadata;
class KR_DS_ResultViewer;
class KR_DS_ColListAttribute;
class wxChoice;
class wxWindow;
class wxSizer;

// One value-set row of a coloured net: the choice of the sets kept in a table of the nodes of
// one class. The sets are the table's column groups (p_nStride columns each, from column 1;
// markings 2, functions 1, schedules 3), or its rows (stride 0, parameters: the first cells).
struct KR_DLG_ColSetRow {
  wxChoice* m_pcChoice = nullptr;
  wxString m_sClass;
  wxString m_sList;
  unsigned m_nStride = 1;

  // The table of the first node of the class in the net, or null.
  KR_DS_ColListAttribute* FirstList(KR_DS_Graph* p_pcGraph) const;
  // Fills the choice with the set names and selects the active set (the first when the active
  // one is beyond the sets). An empty class leaves the choice empty.
  void Fill(KR_DS_Graph* p_pcGraph) const;
  // Makes the chosen set the active one of every node of the class; false without a choice.
  // *p_pbChanged is set when a node's choice changed (left alone otherwise).
  bool Apply(KR_DS_Graph* p_pcGraph, bool* p_pbChanged = nullptr) const;
  // The names of the sets of a table, as Fill lists them.
  static wxArrayString SetNames(KR_DS_ColListAttribute* p_pcList, unsigned p_nStride);
};

template <class BASE>
class KR_DLG_ColUnfoldedResults : public KR_DS_ColoredPNSimulation, public BASE {
 public:
  // The unfolding (owned from now on) of the graph's net.
  KR_DLG_ColUnfoldedResults(KR_DS_Graph* p_pcGraph, KR_DS_ColPN_Unfolding* p_pcUnfolding, wxWindow* p_pcParent,
                            const wxString& p_sHelp, const wxString& p_sTitle, long p_nStyle);

  // The unfolded names as the simulator's columns; nothing is loaded into the simulator.
  void LoadNetInformation() override;
  // The choices of the value-set rows.
  void LoadSets() override;
  // The view's curves by output type and node kind; a row naming no curve is dropped (logged)
  // and the others are loaded.
  bool LoadViewerData(KR_DS_ResultViewer* p_pcViewer, KR_DS_Metadata* p_pcView, wxArrayString& p_asNames) override;
  // The unfolding's instances, its coloured nodes and the auxiliary variables of places.
  std::vector<wxString> CurveNames(const wxString& p_sNodeclass, KR_DS_OutputType p_eType) override;
  // One hidden "Colored" row per coloured place, or per coloured transition.
  void InitializeEmptyView(KR_DS_Metadata* p_pcView) override;
  // "Place-colored" and "Transition-colored": the coloured node's column; "Place-uncolored" and
  // "Transition-uncolored": the unfolded node's averaged column; anything else, or a name not
  // in the lists, the time.
  void CalculateXAxisValues(KR_DS_Metadata* p_pcView, std::vector<double>& p_adValues) override;
  // The view's matrix, then the coloured and auxiliary results, the x axis and the windows.
  void LoadResults() override;
  // The shown curves of the current view, one data line per output point.
  void DirectExportToCSV() override;

  // A marking set of that name in every coloured place, from the unfolded place results at the
  // output point (averaged over the runs): one line per value, with the colours of that value
  // (colours at 0 are left out), then the net is unfolded again. False, with nothing added, for a
  // point without results or a name already taken.
  bool AddNewMarkingSet(const wxString& p_sName, const int& p_nRow) override;
  // Whether a marking set of the coloured places bears the name.
  bool IsMarkingSetNameExist(const wxString& p_sName) override;

  // Folds the unfolded results into the coloured matrices and evaluates the auxiliary variables
  // (unless they are evaluated run by run).
  void LoadColouredResults();
  // Evaluates the auxiliary variables over the averaged unfolded place results; false when the
  // analyser could not run.
  bool ComputeAuxiliaryVars() override;
  // Evaluates them over the place results of one run into p_pvvValues and p_pasNames; with
  // p_bLogOnly a variable that cannot be evaluated is logged, not shown.
  bool EvaluateAuxiliaryVars(const KR_CPN_ResultMatrix& p_vvTrace, KR_CPN_ResultMatrix* p_pvvValues,
                             std::vector<wxString>* p_pasNames, bool p_bLogOnly);

  const KR_CPN_ResultMatrix& GetColPlaceMatrix() const { return m_vvColPlaceResults; }
  const KR_CPN_ResultMatrix& GetColTransMatrix() const { return m_vvColTransResults; }
  const KR_CPN_ResultMatrix& GetAuxPlaceMatrix() const { return m_vvAuxPlaceResults; }
  const std::vector<wxString>& GetAuxPlaceNames() const { return m_vsAuxPlaceNames; }
  const std::vector<wxString>& GetColPlaceNames() const { return ColPlaceNames(); }
  const std::vector<wxString>& GetColTransNames() const { return ColTransNames(); }
  const std::vector<wxString>& GetUnfoldedPlaceNames() const { return UnfoldedPlaceNames(); }
  const std::vector<wxString>& GetUnfoldedTransNames() const { return UnfoldedTransNames(); }
  const std::vector<KR_DLG_ColSetRow>& GetSetRows() const { return m_vSetRows; }

 protected:
  // The simulator's unfolded results as the views show them: averaged over the runs that wrote
  // each row, as many rows as the view's matrix.
  KR_CPN_ResultMatrix UnfoldedResults(bool p_bTransitions);
  // Whether the last start evaluates the auxiliary variables run by run (the refreshes leave
  // them alone then).
  virtual bool AuxiliaryVarsEachRun() const { return false; }
  // The node classes whose colours the coloured curves of places or transitions take.
  virtual std::vector<wxString> ColouredNodeClasses(bool p_bTransitions) const = 0;
  // A row of the model configuration: label, choice and "Modify"; the row's choice.
  wxChoice* AddSetRow(const wxString& p_sLabel, int p_nChoiceId, int p_nButtonId, const wxString& p_sClass,
                      const wxString& p_sList, unsigned p_nStride);
  // The row of a choice, or null.
  const KR_DLG_ColSetRow* RowOf(wxChoice* p_pcChoice) const;
  // The net unfolded again through the unfolding dialog and the tables reloaded (all of them, or
  // the place tables only). On failure the old unfolding and tables stay and "Unfolding error"
  // is shown; false then.
  bool Reunfold(bool p_bAllTables);
  // The coloured marking overview (p_sTransitionClass empty) or the function overview of the
  // class's transitions, over the dialog's net. After its OK the sets are listed again and the net
  // is unfolded again, since markings and rate functions are instantiated per colour and binding.
  // False when the editor was cancelled or the unfolding failed.
  bool EditColouredSets(const wxString& p_sTransitionClass, wxWindow* p_pcParent);
  // After a re-unfolding: the names as columns again.
  void TakeUnfoldingNames();

  std::vector<KR_DLG_ColSetRow> m_vSetRows;
  KR_CPN_ResultMatrix m_vvColPlaceResults;
  KR_CPN_ResultMatrix m_vvColTransResults;
  KR_CPN_ResultMatrix m_vvAuxPlaceResults;
  KR_CPN_ResultMatrix m_vvAuxTransResults;
  std::vector<wxString> m_vsAuxPlaceNames;
  // The lists the x axis offers, taken from the unfolding after each unfolding: the chooser
  // keeps them while a re-unfolding replaces the holder.
  std::vector<wxString> m_vsAxisColPlaces, m_vsAxisColTransitions, m_vsAxisPlaces, m_vsAxisTransitions;
};
