// A small concrete simulation dialog and a recording simulator, on a continuous net opened in
// the running program: what the frame calls and in which order, and helpers for the net's
// simulator settings and constants.
#pragma once
#include <wx/choice.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "krsim/Simulator.h"

class KR_DS_ColListAttribute;
class KR_DS_Metadata;

namespace korvel_test {

// The calls the dialog and its simulators made, in order, across dialogs (a dialog is deleted
// by the toolkit after it closed, so the record lives outside it).
std::vector<std::string>& SimCalls();

// The curve table of a view, and its rows as "position|type|shown|colour|width|style|name".
KR_DS_ColListAttribute* CurveTable(KR_DS_Metadata* p_pcView);
std::vector<std::string> CurveRows(KR_DS_Metadata* p_pcView);

// Sends the button command of the id to the window, as a click would.
void Press(wxWindow* p_pcWindow, int p_nId);
// Handles queued events (a worker's among them) until the condition holds; false after 60 s.
bool WaitFor(const std::function<bool()>& p_fDone);
// Texts as UTF-8 strings, and shown dialogs as "title: message".
std::vector<std::string> Texts(const wxArrayString& p_asTexts);
std::vector<std::string> Captions(const std::vector<ShownDialog>& p_vShown);
// Answers the dialog's next options dialog as a user would: the option's text field gets the
// value, then OK. False when the dialog's simulator has no such option.
bool AnswerOptionsDialog(KR_DLG_Simulation* p_pcDialog, const wxString& p_sOption, const wxString& p_sValue);

// A simulator of the library with options of every kind; index 1 has one option more. Its
// runs do nothing: Initialise only records and sets the running flag.
class RecordingSimulator : public krsim::Simulator {
 public:
  explicit RecordingSimulator(int p_nIndex);
  ~RecordingSimulator() override;
  bool Initialise(const bool& p_bFlag) override;
  wxString GetSimulatorName() const override { return wxT("Recording"); }
  wxString GetAlgorithmName() const override;

  int m_nIndex;
};

// A concrete dialog on any of the abstract simulation dialogs: one choice per constant group, its
// simulator restored in the constructor and stored in the destructor; every hook records its
// name.
template <class Base>
class TestSimDialogOn : public Base {
 public:
  explicit TestSimDialogOn(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent = nullptr);
  ~TestSimDialogOn() override;

  void DoStartSimulation() override;
  void UpdateViewer(KR_DS_Metadata*) override { SimCalls().push_back("UpdateViewer"); }
  void UpdateXAxisValues() override { SimCalls().push_back("UpdateXAxisValues"); }
  bool InitializeSimulator() override;
  void OnStartAbortSimulation(wxCommandEvent& p_cEvent) override;
  void UpdateSimulationMatrix(KR_DS_Metadata*) override { SimCalls().push_back("UpdateSimulationMatrix"); }
  void LoadNetInformation() override { SimCalls().push_back("LoadNetInformation"); }
  void InitializeViews() override;
  void LoadSets() override;
  void InitializeEmptyView(KR_DS_Metadata*) override { SimCalls().push_back("InitializeEmptyView"); }
  int GetCureentSelectedSimulator() override { return m_nSelected; }
  krsim::Simulator* CreateSimulator(const int& p_nIndex) override;
  void DirectExportToCSV() override { SimCalls().push_back("DirectExportToCSV"); }
  // The row numbers of the result matrix as x values.
  void CalculateXAxisValues(KR_DS_Metadata*, std::vector<double>& p_adValues) override {
    SimCalls().push_back("CalculateXAxisValues");
    p_adValues.clear();
    for (size_t l_n = 0; l_n < this->GetResultMatrix().size(); ++l_n) p_adValues.push_back(double(l_n));
  }

  int m_nLoaded;    // what LoadSimulatorProperties answered
  int m_nSelected;  // the simulator the dialog would store
  using Base::m_apcSetAttributes;
  using Base::m_asPlaceNames;
  using Base::m_asTransitionNames;
  using Base::m_pcViewsListBox;
  using Base::m_apcSetChoices;
  using Base::m_pcIntervalEndTextCtrl;
  using Base::m_pcIntervalSplittingTextCtrl;
  using Base::m_pcIntervalStartTextCtrl;
  using Base::m_pcSimulationProgressText;
  using Base::m_pcSimulationTimeText;
  using Base::m_pcStartButton;
  using Base::LoadParameters;
  using Base::SaveSimulatorProperties;
  using Base::LoadSimulatorProperties;
};

using TestSimDialog = TestSimDialogOn<KR_DLG_Simulation>;

}  // namespace korvel_test

class SimDialogTest : public DocumentTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a copy of the example; sets m_pcDoc and m_pcGraph.
  void Open(const std::string& p_sExample = "enzyme_reaction.cpn");
  // Lets the toolkit delete the windows that were destroyed.
  void Flush();

  // The net's "Simulation Properties" and its option table.
  KR_DS_Metadata* Settings();
  KR_DS_ColListAttribute* OptionRows();
  void SetOptionRows(const std::vector<std::pair<wxString, wxString>>& p_vRows);
  std::vector<std::pair<wxString, wxString>> GetOptionRows();
  // A constant with its value sets (name, value) and the active one.
  KR_DS_Metadata* AddConstant(const wxString& p_sName, const wxString& p_sGroup, const wxString& p_sType,
                              const std::vector<std::pair<wxString, wxString>>& p_vSets, unsigned p_nActive);

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DS_Graph* m_pcGraph = nullptr;
};
