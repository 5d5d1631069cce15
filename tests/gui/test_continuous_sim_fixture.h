// The continuous simulation dialog on the enzyme example opened in the running program, with
// its protected parts reachable and helpers to edit the net and read files.
#pragma once
#include <string>
#include <vector>

#include "kr_gui/dialogs/simulation/KR_DLG_CPNSimulationResults.h"
#include "test_simdialog_fixture.h"

class KR_DS_Node;

namespace korvel_test {

class CpnDialog : public KR_DLG_CPNSimulationResults {
 public:
  explicit CpnDialog(KR_DS_Graph* p_pcGraph) : KR_DLG_CPNSimulationResults(p_pcGraph, nullptr, wxEmptyString) {}
  using KR_DLG_CPNSimulationResults::m_apcModifyButtons;
  using KR_DLG_CPNSimulationResults::m_apcSetChoices;
  using KR_DLG_CPNSimulationResults::m_pcDirectExportRadio;
  using KR_DLG_CPNSimulationResults::m_pcIntervalEndTextCtrl;
  using KR_DLG_CPNSimulationResults::m_pcIntervalSplittingTextCtrl;
  using KR_DLG_CPNSimulationResults::m_pcIntervalStartTextCtrl;
  using KR_DLG_CPNSimulationResults::m_pcSimulationProgressGauge;
  using KR_DLG_CPNSimulationResults::m_pcStartButton;
  using KR_DLG_CPNSimulationResults::m_sExportFilename;
};

// The lines of a text file, without their ends.
std::vector<std::string> ReadLines(const std::string& p_sPath);

}  // namespace korvel_test

class ContinuousSimTest : public SimDialogTest {
 protected:
  // Opens the enzyme example (substrate, product, the fixed enzyme; "convert" and "decay").
  void SetUp() override;
  // A dialog for the net, its opening work done, not shown.
  korvel_test::CpnDialog* NewDialog();
  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName);
  void SetRate(const wxString& p_sTransition, const wxString& p_sRate);
  // The weight of the "Edge" arc between the two named nodes.
  void SetWeight(const wxString& p_sSource, const wxString& p_sTarget, const wxString& p_sWeight);
  // The interval fields.
  static void SetInterval(korvel_test::CpnDialog* p_pcDialog, const wxString& p_sStart, const wxString& p_sEnd,
                          const wxString& p_sCount);
  // Shows the first p_nCount curves of the dialog's current view, filling its table when empty.
  static void ShowCurves(korvel_test::CpnDialog* p_pcDialog, unsigned p_nCount);
  std::string File(const std::string& p_sName) { return m_cDir.file(p_sName); }
};
