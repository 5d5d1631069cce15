// Which simulation dialog the view opens for a net class. The view asks this table and never
// names a dialog itself, so a dialog that comes later is one row's maker, not a new branch in
// the view's handlers. Rows are keyed by the kind of simulation and whether the net is
// coloured, as the net class's flags say; a class comes to its row through its flags alone.
#pragma once
#include <wx/string.h>

#include <functional>
#include <vector>

class KR_DS_Graph;
class wxWindow;

class KR_MDI_SimulationDialogs {
 public:
  // Makes the modeless dialog over the graph with the window as parent and the title; the
  // dialog owns its own life from then on. Null when it could not be made.
  using Maker = std::function<wxWindow*(KR_DS_Graph*, wxWindow*, const wxString&)>;

  struct Row {
    // The kind of simulation (a KR_DS_SIMULATION_KIND) and whether the net is coloured.
    unsigned m_nSimulation;
    bool m_bColored;
    wxString m_sTitle;
    Maker m_fMake;
    // Logged instead of a dialog (a method the class does not offer).
    wxString m_sRefusal;
    bool Available() const { return static_cast<bool>(m_fMake) || !m_sRefusal.IsEmpty(); }
  };

  enum Kind { SIMULATION, DIRECT_SIMULATION };

  // The application's tables: a row for every kind of simulation, plain and coloured, and for
  // every kind that coloured nets run directly.
  static KR_MDI_SimulationDialogs& Get();

  // The row of the net class (by its flags), null when the class has no such dialog at all:
  // it does not simulate, or does not simulate directly.
  const Row* Find(Kind p_eKind, const wxString& p_sNetclass) const;
  // Gives a class's row its dialog; false for a class without a row.
  bool SetMaker(Kind p_eKind, const wxString& p_sNetclass, Maker p_fMake);

  // The line shown for a row whose dialog this version does not have.
  static wxString NotYetText(Kind p_eKind, const wxString& p_sNetclass);

 private:
  KR_MDI_SimulationDialogs();
  Row* FindRow(Kind p_eKind, const wxString& p_sNetclass);
  std::vector<Row>& Rows(Kind p_eKind) { return p_eKind == SIMULATION ? m_vSimulation : m_vDirect; }
  const std::vector<Row>& Rows(Kind p_eKind) const {
    return p_eKind == SIMULATION ? m_vSimulation : m_vDirect;
  }

  std::vector<Row> m_vSimulation;
  std::vector<Row> m_vDirect;
};
