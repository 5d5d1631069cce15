// The work of the SBML exports grows with the net as the net grows: the allocations one more
// reaction costs (counted under the tests' allocation hook over the whole write) are the same
// from n to 2n places as from 2n to 4n, for continuous, stochastic and coloured rings whose
// every transition has a rate. A law that looked at every id of the net would cost one
// allocation more per id and reaction.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../ExportNets.h"
#include "AllocationFailures.h"
#include "FakeUnfolding.h"
#include "TestPaths.h"
#include "export/sbml/KR_ExportColPN2SBML.h"
#include "export/sbml/KR_ExportContPed2SBML.h"
#include "export/sbml/KR_ExportSBML.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_gui/formats/KR_ExportManager.h"

using export_test::Net;

namespace {

// A ring of n places and n transitions of the classes given, each at the rate given: place i
// feeds transition i, which feeds place i+1; a constant k for the rates to read.
void Ring(Net& p_rNet, long p_nSize, const wxString& p_sPlace, const wxString& p_sTransition, const wxString& p_sRate) {
  p_rNet.Constant(2 * p_nSize, wxT("k"), wxT("double"), wxT("0.5"));
  std::vector<KR_DS_Node*> l_vPlaces;
  for (long l_n = 0; l_n < p_nSize; ++l_n)
    l_vPlaces.push_back(p_rNet.Node(p_sPlace, l_n, wxString::Format(wxT("P%ld"), l_n), wxT("1")));
  for (long l_n = 0; l_n < p_nSize; ++l_n) {
    KR_DS_Node* l_pcTransition = p_rNet.Node(p_sTransition, p_nSize + l_n, wxString::Format(wxT("T%ld"), l_n));
    Net::SetCell(l_pcTransition, wxT("FunctionList"), 1, p_sRate);
    p_rNet.Edge(wxT("Edge"), l_vPlaces[l_n], l_pcTransition, wxT("1"));
    p_rNet.Edge(wxT("Edge"), l_pcTransition, l_vPlaces[(l_n + 1) % p_nSize], wxT("1"));
  }
}

// The unfolding of a coloured ring of n places and transitions, each instance at MassAction(k)
// and a read arc of the place behind.
std::function<void(KR_DS_ColPN_Unfolding&)> ColouredRing(long p_nSize) {
  return [p_nSize](KR_DS_ColPN_Unfolding& p_rHolder) {
    for (long l_n = 0; l_n < p_nSize; ++l_n) FakePlace(p_rHolder, wxString::Format(wxT("P%ld"), l_n), wxT("c"), {1});
    KR_CPN_UnfoldedTransitions& l_rmTransitions = p_rHolder.EditUnfolded().m_mmUnfoldedStochTransitions;
    for (long l_n = 0; l_n < p_nSize; ++l_n)
      FakeInstance(l_rmTransitions, wxString::Format(wxT("T%ld"), l_n), wxT("c"), wxT("Transition"), {wxT("MassAction(k)")},
                   {FakeArc(wxString::Format(wxT("P%ld"), l_n), wxT("c"), 1),
                    FakeArc(wxString::Format(wxT("P%ld"), (l_n + p_nSize - 1) % p_nSize), wxT("c"), 1, wxT("Read Edge"))},
                   {FakeArc(wxString::Format(wxT("P%ld"), (l_n + 1) % p_nSize), wxT("c"), 1)});
  };
}

// The allocations of one write of the net of that size, counted over the whole write.
long AllocationsOf(const std::string& p_sKind, long p_nSize) {
  korvel_test::TempDir l_cDir;
  std::unique_ptr<Net> l_pcNet;
  std::unique_ptr<KR_ExportSBMLBase> l_pcRoutine;
  std::unique_ptr<FakeUnfolding> l_pcUnfolding;
  if (p_sKind == "continuous") {
    l_pcNet = std::make_unique<Net>(wxT("Continuous Petri Net"));
    Ring(*l_pcNet, p_nSize, wxT("Place, Continuous"), wxT("Transition, Continuous"), wxT("MassAction(k)"));
    l_pcRoutine = std::make_unique<KR_ExportContPed2SBML>();
  } else if (p_sKind == "stochastic") {
    l_pcNet = std::make_unique<Net>(wxT("Stochastic Petri Net"));
    Ring(*l_pcNet, p_nSize, wxT("Place"), wxT("Transition"), wxT("MassAction(k)"));
    l_pcRoutine = std::make_unique<KR_ExportSBML>();
  } else {
    l_pcNet = std::make_unique<Net>(wxT("Colored Stochastic Petri Net"));
    Net::SetCell(l_pcNet->Node(wxT("Parameter"), 0, wxT("k")), wxT("ParameterList"), 1, wxT("0.5"));
    l_pcUnfolding = std::make_unique<FakeUnfolding>(ColouredRing(p_nSize));
    l_pcRoutine = std::make_unique<KR_ExportColPN2SBML>();
  }
  korvel_test::t_nAllocationsCounted = 0;
  korvel_test::t_bCountAllocations = true;
  const bool l_bWritten =
      l_pcRoutine->Write(KR_ExportManager::Context(&l_pcNet->doc), wxString::FromUTF8(l_cDir.file("ring.xml")));
  korvel_test::t_bCountAllocations = false;
  EXPECT_TRUE(l_bWritten) << l_pcRoutine->GetLastError().utf8_string();
  return korvel_test::t_nAllocationsCounted;
}

}  // namespace

TEST(SbmlGrowth, EachReactionCostsAsMuchInALargerNet) {
  const long kSize = 400;
  for (const char* l_pchKind : {"continuous", "stochastic", "coloured"}) {
    SCOPED_TRACE(l_pchKind);
    const long l_nOne = AllocationsOf(l_pchKind, kSize);
    const long l_nTwo = AllocationsOf(l_pchKind, 2 * kSize);
    const long l_nFour = AllocationsOf(l_pchKind, 4 * kSize);
    // The allocations of one more place and its transition, from n to 2n and from 2n to 4n.
    const double l_dFirst = double(l_nTwo - l_nOne) / kSize;
    const double l_dSecond = double(l_nFour - l_nTwo) / (2 * kSize);
    EXPECT_LT(0, l_dFirst);
    EXPECT_NEAR(l_dFirst, l_dSecond, 0.02 * l_dFirst) << l_nOne << " " << l_nTwo << " " << l_nFour;
  }
}
