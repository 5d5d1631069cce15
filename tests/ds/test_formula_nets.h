// Helpers of the formula tests: a search of the error log, and small hybrid nets for the
// continuous formula and place equation tests (nodes by class and name, arcs with weights,
// constants with a value, rate functions).
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/netclasses/KR_DS_HybridPN.h"
#include "LogCapture.h"

namespace formula_test {

// Whether an error line holding the text was logged.
bool Logged(korvel_test::LogCapture& p_rLog, const std::string& p_sText);

class HybridNetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  KR_DS_Node* New(const wxString& p_sClass, const wxString& p_sName);
  // An arc of the class whose "Multiplicity" (when it has one) is the text.
  KR_DS_Edge* Connect(const wxString& p_sClass, KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget,
                      const wxString& p_sWeight = wxT("1"));
  KR_DS_Metadata* Constant(const wxString& p_sName, const wxString& p_sValue);
  // Column 1 of the active row of the transition's "FunctionList".
  void SetRate(KR_DS_Node* p_pcTransition, const wxString& p_sRate);

  KR_DS_HybridPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace formula_test
