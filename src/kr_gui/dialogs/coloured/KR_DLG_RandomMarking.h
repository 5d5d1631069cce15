// Draws a random initial marking for the coloured places of one colour set in one marking set
// of a coloured stochastic net. The token grid states the tokens of all places together
// (colour expressions with numbers); each place listed in the percentage grid receives that
// percentage of all tokens, their colours drawn from the pool of all tokens, and its pair of
// columns of the marking set is rewritten as groups of colours with equal counts. A place whose
// cell stays empty keeps its marking; "0" empties it.
#pragma once
#include <wx/dialog.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorOrder.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"

class KR_CPN_ValueAssign;
class KR_DS_Graph;
class wxChoice;
class wxGrid;
class wxGridEvent;

class KR_DLG_RandomMarking : public wxDialog {
 public:
  // The most tokens the pool may hold; larger totals are refused.
  static constexpr int64_t MAX_POOL = 10000000;

  // What a percentage cell says.
  enum class Percent { Keep, Value, Unreadable, OutOfRange };

  KR_DLG_RandomMarking(int p_nMarkingColumn, wxWindow* p_pcParent,
                       const wxString& p_sTitle = wxT("Create a random marking"),
                       long p_nStyle = wxDEFAULT_DIALOG_STYLE);
  ~KR_DLG_RandomMarking() override;

  bool Initialize();
  // The places of the chosen colour set, one row each, cells empty.
  bool LoadData();
  // The colour totals from the token grid.
  bool GetInitialMarking();
  // Draws every listed place's marking; places whose cell is empty or wrong draw nothing.
  void RandomAssign();
  // Writes the drawn markings; checks every table first and writes nothing when one lacks the
  // marking set's columns.
  bool SaveData();
  // Commits the grids, reads the totals, draws and writes, without closing the dialog.
  bool Process();

  // A percentage cell: "50" and "50%" read as 50; an empty cell keeps the place's marking.
  static Percent ReadPercent(const wxString& p_sText, long* p_pnValue);
  // The colours of the first p_nCount tokens after one shuffle of the pool, counted.
  static std::map<wxString, int64_t> Draw(std::vector<unsigned>& p_rvPool, const std::vector<wxString>& p_rvColors,
                                          int64_t p_nCount);
  // The colours grouped by count, ascending counts; the colours of a group joined by ",", in
  // their set's order.
  static std::vector<std::pair<wxString, int64_t>> Groups(const std::map<wxString, int64_t>& p_rmMarking,
                                                          const KR_CPN_ColorOrder& p_rcOrder);

  wxChoice* GetColorSetChoice() const { return m_pcColorSets; }
  wxGrid* GetTokenGrid() const { return m_pcTokenGrid; }
  wxGrid* GetPercentGrid() const { return m_pcPercentGrid; }
  const std::map<wxString, int64_t>& GetColorTotals() const { return m_mColorTotals; }
  const std::map<wxString, std::map<wxString, int64_t>>& GetPlaceTokens() const { return m_mPlaceTokens; }

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnAddColorSet(wxCommandEvent& p_cEvent);
  void OnDeleteColorSet(wxCommandEvent& p_cEvent);
  void OnComBoxChange(wxCommandEvent& p_cEvent);
  void onNumberGridClick(wxGridEvent& p_cEvent);
  // Whether the graph is of the served class; says so when not.
  bool IsServed();

  wxChoice* m_pcColorSets = nullptr;
  wxGrid* m_pcTokenGrid = nullptr;
  wxGrid* m_pcPercentGrid = nullptr;
  KR_CPN_ColorSetClass m_cColorSetClass;
  std::unique_ptr<KR_CPN_ValueAssign> m_pcLoader;
  wxString m_sPlaceClass;
  std::map<wxString, int64_t> m_mColorTotals;
  KR_CPN_ColorOrder m_cOrder;
  std::map<wxString, std::map<wxString, int64_t>> m_mPlaceTokens;
  int m_nMarkingColumn;
  KR_DS_Graph* m_pcGraph = nullptr;
};
