// The equation exports and the Modelica model grow as the net does. Their work is counted as the
// allocations a write makes: a ring of 2n places takes about twice those of a ring of n, where a
// routine that reads every place again for each rate takes about four times as many.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "AllocationFailures.h"
#include "DialogAnswers.h"
#include "EquationNets.h"
#include "TestPaths.h"
#include "export/code/KR_ExportModelica.h"
#include "export/equations/KR_ExportContODE.h"
#include "export/equations/KR_ExportContPed2LaTeX.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"

namespace {

using korvel_test::t_bCountAllocations;
using korvel_test::t_nAllocationsCounted;

TEST(ExportGrowth, TheEquationExportsAndTheModelicaModelGrowAsTheNetDoes) {
  const struct {
    const char* m_pchName;
    std::function<KR_ExportRoutine*()> m_fMake;
    const char* m_pchFile;
    bool m_bDialog;  // the LaTeX routine's options, answered with OK
  } l_aRoutines[] = {
      {"ODE text", [] { return new KR_ExportContODE2Text; }, "ring.txt", false},
      {"Octave", [] { return new KR_ExportContODE2Octave; }, "ring.m", false},
      {"Matlab", [] { return new KR_ExportCPN2Matlab; }, "ring.m", false},
      {"LaTeX", [] { return new KR_ExportContPed2LaTeX; }, "ring.tex", true},
      {"Modelica", [] { return new KR_ExportModelica; }, "ring.mo", false},
  };
  const long kSize = 250;
  eq_test::EquationNet l_cSmall(new KR_DS_ContinuousPed), l_cLarge(new KR_DS_ContinuousPed);
  eq_test::Ring(l_cSmall, kSize);
  eq_test::Ring(l_cLarge, 2 * kSize);
  for (const auto& l_rRoutine : l_aRoutines) {
    SCOPED_TRACE(l_rRoutine.m_pchName);
    korvel_test::TempDir l_cDir;
    std::unique_ptr<KR_ExportRoutine> l_pcRoutine(l_rRoutine.m_fMake());
    const std::string l_sFile = l_cDir.file(l_rRoutine.m_pchFile);
    auto l_fCount = [&](eq_test::EquationNet& p_rNet) {
      if (l_rRoutine.m_bDialog) korvel_test::PushDialogAnswer(wxID_OK);
      t_nAllocationsCounted = 0;
      t_bCountAllocations = true;
      const bool l_bWritten = eq_test::WriteWith(*l_pcRoutine, p_rNet, l_sFile);
      t_bCountAllocations = false;
      EXPECT_TRUE(l_bWritten);
      return double(t_nAllocationsCounted);
    };
    // What a first write makes once for all is not counted.
    l_fCount(l_cSmall);
    const double l_dSmall = l_fCount(l_cSmall), l_dLarge = l_fCount(l_cLarge);
    std::printf("%s: %.0f allocations for %ld places, %.0f for %ld: %.2f times\n", l_rRoutine.m_pchName, l_dSmall,
                kSize, l_dLarge, 2 * kSize, l_dLarge / l_dSmall);
    EXPECT_LT(l_dLarge / l_dSmall, 2.5);
  }
}

}  // namespace
