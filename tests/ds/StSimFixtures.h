// Small stochastic nets for the in-program simulators, a recording stand-in for the simulation
// dialog, and a fixed run-time clock.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/extensions/KR_DS_SimulationDialogLink.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimGillespie.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"

namespace stsim_test {

// Every call the simulator makes on its dialog, as one text each.
class RecordingDialog : public KR_DS_SimulationDialogLink {
 public:
  // The getters answer from the public fields below, so a test sets those before the simulator
  // asks for them.
  int GetExportType() override { return m_nExportType; }
  bool GetComputeAuxiliaryVars() override { return m_bAux; }
  wxString GetApFormulae() override { return m_sFormulae; }
  void SetSimulationProgressGauge(long p_n) override { Note("gauge " + std::to_string(p_n)); }
  void SetSimulationStopWatch(long p_n) override { Note("watch " + std::to_string(p_n)); }
  void OpenExportFile() override { Note("open"); }
  void CloseExportFile() override { Note("close"); }
  void DirectExportToCSV() override { Note("direct"); }
  void DirectSingleExportToCSV(long p_n) override { Note("single " + std::to_string(p_n)); }
  void DirectSingleExactExportToCSV(long p_nRun, double p_nTime, const std::vector<double>& p_an,
                                    const std::vector<double>&) override {
    // The %g format drops trailing zeros and keeps six significant digits: run 1 at time 0.5 with
    // the values 2 and 3 is noted as "exact 1 0.5 2 3". The unnamed last vector is not recorded.
    std::string l_s = "exact " + std::to_string(p_nRun) + " " + wxString::Format(wxT("%g"), p_nTime).ToStdString();
    for (double v : p_an) l_s += " " + wxString::Format(wxT("%g"), v).ToStdString();
    Note(l_s);
  }
  void ComputeEachSimulationAuxiliaryVars() override { Note("aux"); }
  void ComputeAverageAuxiliaryVars(long p_nRun, long p_nRuns) override {
    Note("avg " + std::to_string(p_nRun) + "/" + std::to_string(p_nRuns));
  }
  void LoadResults() override { Note("results"); }
  void ResetStartButton() override { Note("button"); }
  // Leaves no entry in the call list. The hook lets a test act in the middle of a run; it is
  // checked first because calling an empty std::function throws.
  void DispatchPendingEvents() override {
    if (m_fOnDispatch) m_fOnDispatch();
  }
  void Note(const std::string& p_s) { m_asCalls.push_back(p_s); }
  // The calls that start with the prefix.
  std::vector<std::string> Calls(const std::string& p_sPrefix) const {
    // Keeps the order of the calls. The match is on plain text, so "single 1" also finds "single
    // 10", and an empty prefix returns the whole list.
    std::vector<std::string> l_as;
    for (const std::string& l_s : m_asCalls)
      if (l_s.compare(0, p_sPrefix.size(), p_sPrefix) == 0) l_as.push_back(l_s);
    return l_as;
  }

  int m_nExportType = 0;
  bool m_bAux = false;
  wxString m_sFormulae;
  std::vector<std::string> m_asCalls;
  std::function<void()> m_fOnDispatch;
};

// A stochastic net built node by node.
class Spn {
 public:
  Spn() : m_pcGraph(std::make_unique<KR_DS_Graph>(&m_cNetclass)) {}
  KR_DS_Graph* Graph() { return m_pcGraph.get(); }
  KR_DS_Node* Place(const wxString& p_sName, const wxString& p_sMarking = wxT("0")) {
    KR_DS_Node* l_pcNode = New(wxT("Place"), p_sName);
    l_pcNode->GetAttribute(wxT("Marking"))->SetValueString(p_sMarking, false);
    return l_pcNode;
  }
  // The class's table gets the cells from column 1 on in its first row.
  KR_DS_Node* Transition(const wxString& p_sClass, const wxString& p_sName, const std::vector<wxString>& p_asCells) {
    KR_DS_Node* l_pcNode = New(p_sClass, p_sName);
    // The table's attribute name depends on the node class, and any class not named here falls
    // through to "FunctionList". The cast below is unchecked, so the class must really carry its
    // table under that name.
    const wxString l_sTable = p_sClass == wxT("Deterministic Transition") ? wxT("DelayList")
                              : p_sClass == wxT("Scheduled Transition") ? wxT("PeriodicList")
                                                                         : wxT("FunctionList");
    auto* l_pcTable = static_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(l_sTable));
    // Cell c goes to column c + 1 of row 0 and column 0 stays as the class made it: a single rate
    // lands in column 1.
    for (size_t c = 0; c < p_asCells.size(); ++c) l_pcTable->SetCell(0, unsigned(c + 1), p_asCells[c]);
    return l_pcNode;
  }
  KR_DS_Node* Stochastic(const wxString& p_sName, const wxString& p_sRate) {
    return Transition(wxT("Transition"), p_sName, {p_sRate});
  }
  KR_DS_Edge* Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sWeight = wxT("1"),
                  const wxString& p_sClass = wxT("Edge")) {
    // The edge is made without end points and is tied to its nodes by SetNodes below.
    KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, nullptr, nullptr);
    EXPECT_NE(nullptr, l_pcEdge) << p_sClass;
    // EXPECT_NE records a failure but lets the test go on, so the null edge has to be caught here
    // before it is used.
    if (!l_pcEdge) return nullptr;
    EXPECT_NE(nullptr, l_pcEdge->SetNodes(p_pcFrom, p_pcTo)) << p_sClass;
    // An edge class without a "Multiplicity" attribute skips this step, and the weight passed in
    // then has no effect.
    if (KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity")))
      l_pcWeight->SetValueString(p_sWeight, false);
    return l_pcEdge;
  }
  void Constant(const wxString& p_sName, const wxString& p_sValue) {
    KR_DS_Metadata* l_pcConstant = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
    l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    l_pcConstant->GetAttribute(wxT("Type"))->SetValueString(wxT("int"), true);
    static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")))->SetCell(0, 1, p_sValue);
    // Comes last, once name, type and value are in place, so that the registry does not go on with
    // what it held before the constant was added.
    m_pcGraph->GetFunctionRegistry()->invalidate();
  }

 private:
  KR_DS_Node* New(const wxString& p_sClass, const wxString& p_sName) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    return l_pcNode;
  }
  // Declared before the graph, which is constructed with its address: members are destroyed in
  // reverse order, so the net class outlives the graph.
  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

// A simulator on the net with the interval set; Initialise is left to the test.
inline std::unique_ptr<KR_DS_StSimGillespie> Simulator(Spn& p_rNet, double p_nStart, double p_nEnd, double p_nStep,
                                                       unsigned long p_nRuns = 1) {
  // The simulator gets a raw pointer to the graph while p_rNet keeps ownership, so the net has to
  // outlive the simulator.
  auto l_pcSim = std::make_unique<KR_DS_StSimGillespie>(p_rNet.Graph());
  // Adding 0.5 before the cast rounds to the nearest count: 0 to 0.3 in steps of 0.1 divides to
  // just under 3, which plain truncation would turn into 2. A step of zero or less gives 0 and
  // avoids the division. The end is expected not to lie before the start, since the count is
  // unsigned.
  const double l_nPoints = p_nStep > 0 ? (p_nEnd - p_nStart) / p_nStep : 0;
  l_pcSim->SetOutputInterval(p_nStart, p_nEnd, p_nStep, static_cast<unsigned long>(l_nPoints + 0.5));
  l_pcSim->SetSimulationRunCount(p_nRuns);
  return l_pcSim;
}

// Fixed seeds for the process-wide generator and the C library's.
void Seed(unsigned p_nSeed);

// One column of a result matrix.
std::vector<double> Column(const std::vector<std::vector<double>>& p_aan, size_t p_nColumn);

}  // namespace stsim_test
