// What the SBML import tests share: the import through File/Import with the options dialog
// answered as the user would (boxes ticked, OK pressed), the question on libSBML's problems
// answered, and the counts and edges of the net that the three routines make of a model.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "../ImportFixture.h"
#include "SbmlModels.h"

struct SbmlOptions {
  bool m_bHighlight = false;
  bool m_bReverse = false;
  bool m_bBoundary = false;
  // The hidden box, ticked by the test where the option's effect is checked.
  bool m_bNormalize = false;
};

// The three routines with their net classes.
struct SbmlRoutine {
  const char* m_pchName;
  const char* m_pchNetclass;
  bool m_bContinuous;
  bool m_bKinetics;
  bool m_bSkipVoid;
};
extern const SbmlRoutine kSbmlRoutines[3];

class wxDialog;
// Presses the dialog's OK button as the user's click would.
void PressOk(wxDialog* p_pcDialog);

class SbmlImportTest : public ImportTest {
 protected:
  // The routine's import of the file with those options; p_nQuestion is the answer given to the
  // question on the file's problems (0: no question expected); with p_bLayout the layout
  // dialog is confirmed, else cancelled. The new document, or null.
  KR_MDI_Doc* ImportSbml(const std::string& p_sRoutine, const std::string& p_sPath, const SbmlOptions& p_cOptions = {},
                         int p_nQuestion = 0, bool p_bLayout = false);
  // "class source->target multiplicity" per edge of the net, sorted, one a line; modifier edges
  // without multiplicity.
  static std::string SbmlEdgesOf(KR_DS_Graph* p_pcGraph);
  // The same run of the routine called as the import command calls it, without the choice and
  // file dialogs: for the tests over many files, whose way in is that of the tests above.
  KR_MDI_Doc* ReadSbml(const std::string& p_sRoutine, const std::string& p_sPath, int p_nQuestion = 0);
  // Runs the continuous net with the first solver of the continuous dialog (BDF) over the grid of
  // p_nSteps intervals, at 1e-10 relative and 1e-14 absolute tolerance, or with p_bDefaults at
  // the solver's defaults as the dialog offers them; the rows by place name, or empty when the
  // simulator refused the net or stopped early.
  static std::map<std::string, std::vector<double>> Simulate(KR_DS_Graph* p_pcGraph, double p_dStart, double p_dEnd,
                                                             unsigned p_nSteps, bool p_bDefaults = false);
  // Writes the model into the test's folder; the path.
  std::string Model(const sbml_test::ModelSpec& p_cSpec, const std::string& p_sName = "model.xml");
};

// The number of problems that the import's check finds in the file: what libSBML logs while
// reading plus its check against the file's own level and version (of the levels the test
// files come in).
unsigned SbmlProblems(const std::string& p_sPath);
// The same lines as the routine makes them from what libSBML reads of the file (options off).
std::string ExpectedSbmlEdges(const std::string& p_sPath, const SbmlRoutine& p_rRoutine);
