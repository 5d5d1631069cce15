// Nets for the tests of the equation and script exports: continuous, hybrid, stochastic and
// time nets in a document, built node by node with ids counted per class, constants in their
// metadata class, and the files the routines write read back.
#pragma once
#include <wx/string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sbml/common/libsbml-namespace.h>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

class KR_DS_Netclass;
class KR_DS_Node;
class KR_ExportRoutine;

namespace korvel_test {
class TempDir;
}
LIBSBML_CPP_NAMESPACE_BEGIN
class SBMLDocument;
LIBSBML_CPP_NAMESPACE_END

namespace eq_test {

struct EquationNet {
  // Takes the net class.
  explicit EquationNet(KR_DS_Netclass* p_pcNetclass);
  ~EquationNet();

  // A node of the class with its name; ids count from 0 per id family (the place classes
  // share one, the transition classes another).
  KR_DS_Node* Node(const wxString& p_sClass, const char* p_pchName);
  KR_DS_Node* ContPlace(const char* p_pchName, const char* p_pchMarking, bool p_bFixed = false);
  KR_DS_Node* ContTransition(const char* p_pchName, const char* p_pchRate);
  KR_DS_Node* Place(const char* p_pchName, const char* p_pchMarking);
  // A discrete transition of the class with the rate or interval in its active row.
  KR_DS_Node* Transition(const wxString& p_sClass, const char* p_pchName, const char* p_pchRate = nullptr);
  void Constant(const char* p_pchName, const char* p_pchValue);
  void Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const char* p_pchWeight = "1", const wxString& p_sClass = wxT("Edge"));

  std::unique_ptr<KR_DS_Netclass> netclass;
  KR_MDI_Doc doc;
  KR_DS_Graph* graph;
  std::map<std::string, long> ids;
};

// The chain A -> B -> C over two continuous transitions of rate MassAction(k), k = 0.1, A = 10.
void Chain(EquationNet& p_rNet, bool p_bThird = true);

// A continuous ring of n places P0 .. P<n-1> of 1 token and n transitions T0 .. at
// MassAction(k), k = 0.5: place i feeds transition i, which feeds place i+1.
void Ring(EquationNet& p_rNet, long p_nSize);

// The stochastic net of the scripts: constants k = 0.00001 and N = 3, places p1 (2) and "2a"
// (N), t1 at the rate given, an immediate transition i (5) and t3 without rate; arcs of every
// class, two of them parallel.
void ScriptNet(EquationNet& p_rNet, const char* p_pchRate);

// Runs the routine on the document into the file; whether it reported success.
bool WriteWith(KR_ExportRoutine& p_rRoutine, EquationNet& p_rNet, const std::string& p_sFile);
std::string ReadFile(const std::string& p_sPath);
void WriteFile(const std::string& p_sPath, const std::string& p_sText);
// The exported function file run by octave-cli as written, under the name p_sFunction in a
// folder of its own and without a display: empty when it ran without an error, else its exit
// code and output. (The line the interpreter prints on leaving is no error.) Not empty either
// when octave-cli takes a broken function file as well.
std::string RunOctaveAsWritten(const std::string& p_sFile, const std::string& p_sFunction);

// pdflatex's verdict on the LaTeX document at the path, run in its folder, as CommandVerdict
// gives it; pdflatex's own log lies beside the document.
std::string PdflatexVerdict(const std::string& p_sPath);

// Octave runs the statements in the folder, with the graphics replaced by stubs: a toolkit is
// at hand, and plot saves its data into plot.txt. The exit code of the run.
int RunOctave(const korvel_test::TempDir& p_rDir, const std::string& p_sStatements);
// The rows of numbers of the plotted data.
std::vector<std::vector<double>> PlotRows(const korvel_test::TempDir& p_rDir);
// The program's own simulation of the continuous net at the scripts' settings (0 to 100 in 100
// output steps, tight tolerances): one row per output time, the time and then the continuous
// places in element order.
std::vector<std::vector<double>> SimulatedRows(EquationNet& p_rNet);
// The rows agree: as many, of as many values, each value within the tolerance.
void ExpectSameRows(const std::vector<std::vector<double>>& p_vExpected, const std::vector<std::vector<double>>& p_vRows,
                    double p_dTolerance);

// Whether the SBML oracle can run: Debian's python3-sbml5 and python3-scipy.
bool HasSbmlIntegration();
// The SBML model as the oracle simulates it, libSBML reading it and scipy integrating its laws
// over the scripts' interval (0 to 100 in 100 steps): the time and the species in the model's
// order, with the species ids from its header into p_pvIds when given. A failure of the
// oracle is a test failure.
std::vector<std::vector<double>> IntegratedSbml(const std::string& p_sModel, std::vector<std::string>* p_pvIds = nullptr);

// The messages of error severity of libSBML's consistency check of the document, one a line;
// empty for none.
std::string SbmlConsistencyErrors(LIBSBML_CPP_NAMESPACE_QUALIFIER SBMLDocument* p_pcDocument);

}  // namespace eq_test
