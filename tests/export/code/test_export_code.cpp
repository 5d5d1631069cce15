// The code writers of stochastic nets (C++ and CUDA) and the Romeo model of time nets: their
// texts byte for byte on small nets, the generated C++ compiled and run by g++, and every
// Romeo file read by xmllint.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "ConsumerControl.h"
#include "../ExportNets.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/code/KR_ExportCPP.h"
#include "export/code/KR_ExportCUDA.h"
#include "export/code/KR_ExportModelica.h"
#include "export/code/KR_ExportRomeo.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/formats/KR_ExportManager.h"

using export_test::Net;
using export_test::ReadFile;

namespace {

// Both names go to the Net constructor and pick the net class a fixture is built in. The
// stochastic fixtures fill the FunctionList of their transitions, the time net fixtures the
// Interval table, so a fixture belongs to one of the two classes; Empty adds no nodes and is used
// with both.
const wxString kSPN = wxT("Stochastic Petri Net");
const wxString kTPN = wxT("Time Petri Net");

// Three places and three transitions with an arc of every class: merged parallel arcs, an
// ordinary arc beside a read arc, a self-loop, a lone inhibitor, equal, reset and modifier
// arc; a marking given by a constant and a transition without rate.
void EveryEdgeClass(Net& p_rNet) {
  p_rNet.Constant(0, wxT("N"), wxT("int"), wxT("2"));
  p_rNet.Constant(1, wxT("k"), wxT("double"), wxT("0.5"));
  KR_DS_Node* l_pcA = p_rNet.Node(wxT("Place"), 0, wxT("A"), wxT("5"));
  // The marking is the name of a constant and not a number. The C++ text keeps the name (5, N, 0),
  // while the CUDA text holds the value of N (5, 2, 0), so this one place covers both ways of
  // printing it.
  KR_DS_Node* l_pcB = p_rNet.Node(wxT("Place"), 1, wxT("B"), wxT("N"));
  KR_DS_Node* l_pcC = p_rNet.Node(wxT("Place"), 2, wxT("C"), wxT("0"));
  KR_DS_Node* l_pcT1 = p_rNet.Node(wxT("Transition"), 0, wxT("t1"));
  KR_DS_Node* l_pcT2 = p_rNet.Node(wxT("Transition"), 1, wxT("t2"));
  KR_DS_Node* l_pcT3 = p_rNet.Node(wxT("Transition"), 2, wxT("t3"));
  Net::SetCell(l_pcT1, wxT("FunctionList"), 1, wxT("k * A / (B+1)"));
  // The empty cell is the transition without rate. The C++ writer prints it as "return 0;", so the
  // function table still has one entry per transition.
  Net::SetCell(l_pcT2, wxT("FunctionList"), 1, wxT(""));
  Net::SetCell(l_pcT3, wxT("FunctionList"), 1, wxT("MassAction(k)"));
  // The two arcs of weight 1 are summed: t1 takes 2 tokens from A, and its lower bound for A is 2
  // as well.
  p_rNet.Edge(wxT("Edge"), l_pcA, l_pcT1, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcA, l_pcT1, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcT1, l_pcB, wxT("1"));
  // The ordinary arc takes 1 token and the read arc asks for 3. The bound is the larger of the
  // two, 3 and not 4, while the marking change stays at -1.
  p_rNet.Edge(wxT("Edge"), l_pcB, l_pcT2, wxT("1"));
  p_rNet.Edge(wxT("Read Edge"), l_pcB, l_pcT2, wxT("3"));
  // Bounds are a lower count that is included and an upper count that is not. An equal arc of
  // weight 2 thus gives {C, 2, 3}, and the inhibitor arc of weight 3 further down gives {A, 0, 3}.
  p_rNet.Edge(wxT("Equal Edge"), l_pcC, l_pcT2, wxT("2"));
  // A reset arc has no weight. It shows up as a change with the reset flag set and value 0, and as
  // the open bound {A, 0, infti}, since it does not restrict when t2 may fire.
  p_rNet.Edge(wxT("Reset Edge"), l_pcA, l_pcT2);
  // Taking 2 and giving back 2 cancels out, so t3 has no marking change and an empty list of
  // transitions to update. The bound {C, 2, infti} remains, because the two tokens must still be
  // there.
  p_rNet.Edge(wxT("Edge"), l_pcC, l_pcT3, wxT("2"));
  p_rNet.Edge(wxT("Edge"), l_pcT3, l_pcC, wxT("2"));
  p_rNet.Edge(wxT("Inhibitor Edge"), l_pcA, l_pcT3, wxT("3"));
  // The modifier arc neither moves tokens nor restricts firing, yet it leaves the open bound {B,
  // 0, infti} in the pre table of t3.
  p_rNet.Edge(wxT("Modifier Edge"), l_pcB, l_pcT3);
}

// A net with no nodes makes the writers print counts of 0 and empty lists. It has the same
// signature as the other fixtures so that it can stand in the same tables of cases.
void Empty(Net&) {}

// Rates of plain arithmetic and a transition without rate, over places whose ids were never
// renumbered from 0 (the arcs' place ids lie beyond the place count).
void Arithmetic(Net& p_rNet) {
  p_rNet.Constant(0, wxT("k1"), wxT("double"), wxT("2"));
  // The ids 10 and 20 exceed the place count of 2, so a writer that used an id as an index into
  // its place table would go wrong here. In the initial marking t1 has the rate 2 * 3 / (1 + 1) =
  // 3.
  KR_DS_Node* l_pcA = p_rNet.Node(wxT("Place"), 10, wxT("A"), wxT("3"));
  KR_DS_Node* l_pcB = p_rNet.Node(wxT("Place"), 20, wxT("B"), wxT("1"));
  KR_DS_Node* l_pcT1 = p_rNet.Node(wxT("Transition"), 5, wxT("t1"));
  KR_DS_Node* l_pcT2 = p_rNet.Node(wxT("Transition"), 7, wxT("t2"));
  Net::SetCell(l_pcT1, wxT("FunctionList"), 1, wxT("k1 * A / (B+1)"));
  Net::SetCell(l_pcT2, wxT("FunctionList"), 1, wxT(""));
  p_rNet.Edge(wxT("Edge"), l_pcA, l_pcT1, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcT1, l_pcB, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcB, l_pcT2, wxT("2"));
}

// Every transition kind, whose rates the framework wraps in the firing functions.
void MassActionKinds(Net& p_rNet) {
  p_rNet.Constant(0, wxT("k"), wxT("double"), wxT("0.5"));
  KR_DS_Node* l_pcA = p_rNet.Node(wxT("Place"), 0, wxT("A"), wxT("4"));
  KR_DS_Node* l_pcB = p_rNet.Node(wxT("Place"), 1, wxT("B"), wxT("0"));
  KR_DS_Node* l_pcT = p_rNet.Node(wxT("Transition"), 0, wxT("t"));
  KR_DS_Node* l_pcI = p_rNet.Node(wxT("Immediate Transition"), 1, wxT("i"));
  KR_DS_Node* l_pcD = p_rNet.Node(wxT("Deterministic Transition"), 2, wxT("d"));
  KR_DS_Node* l_pcS = p_rNet.Node(wxT("Scheduled Transition"), 3, wxT("s"));
  Net::SetCell(l_pcT, wxT("FunctionList"), 1, wxT("MassAction(k)"));
  Net::SetCell(l_pcI, wxT("FunctionList"), 1, wxT("2"));
  // A deterministic transition keeps its value in DelayList and a scheduled one in PeriodicList,
  // where the other two kinds here use FunctionList.
  Net::SetCell(l_pcD, wxT("DelayList"), 1, wxT("4"));
  // Columns 1, 2 and 3 get the values 1, 2 and 3. The periodic function of the small test header
  // adds its three arguments, so the expected rate of s is 6.
  for (unsigned l_nColumn : {1u, 2u, 3u})
    Net::SetCell(l_pcS, wxT("PeriodicList"), l_nColumn, wxString::Format(wxT("%u"), l_nColumn));
  p_rNet.Edge(wxT("Edge"), l_pcA, l_pcT, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcT, l_pcB, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcB, l_pcI, wxT("1"));
  // Transition d has no input arc and so no bounds, only the change A+1. Transition s has no arcs
  // at all, and its line in the expected output ends right after the arrow.
  p_rNet.Edge(wxT("Edge"), l_pcD, l_pcA, wxT("1"));
}

// Names that are no identifiers, print alike, or are words of the language or of the code.
void Names(Net& p_rNet) {
  KR_DS_Node* l_pcA = p_rNet.Node(wxT("Place"), 0, wxT("2nd place"), wxT("1"));
  // The blank turns into an underscore, so this place is printed as a_b and takes that name before
  // the next place, which really is called a_b, comes up. The later one gives way and gets its id
  // as a suffix: a_b_2.
  p_rNet.Node(wxT("Place"), 1, wxT("a b"), wxT("0"));
  p_rNet.Node(wxT("Place"), 2, wxT("a_b"), wxT("0"));
  KR_DS_Node* l_pcDelta = p_rNet.Node(wxT("Place"), 3, wxT("delta"), wxT("2"));
  KR_DS_Node* l_pcT = p_rNet.Node(wxT("Transition"), 0, wxT("int"));
  // Places and transitions become unscoped enumerators in one C++ scope, where a name may occur
  // once. A transition called a_b therefore collides with a place and is printed as a_b_1.
  KR_DS_Node* l_pcU = p_rNet.Node(wxT("Transition"), 1, wxT("a_b"));
  // The rate uses the name as the net has it, and the writer must carry the renaming into the
  // expression: it prints m[delta_3]*2, which is 4 with the two tokens of that place.
  Net::SetCell(l_pcT, wxT("FunctionList"), 1, wxT("delta*2"));
  Net::SetCell(l_pcU, wxT("FunctionList"), 1, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcA, l_pcT, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcT, l_pcDelta, wxT("1"));
}

// Names that would end a string or a statement, or open a comment or a directive, and a
// constant type that would carry a declaration: the rate names the constant by its own name.
void CodeLikeNames(Net& p_rNet) {
  // Every character that cannot stand in an identifier becomes one underscore: the quote and the
  // semicolon turn this name into k__. The rate below still says k\"; and comes out as 0.5 * 2 =
  // 1.
  p_rNet.Constant(0, wxT("k\";"), wxT("double"), wxT("0.5"));
  p_rNet.Constant(1, wxT("w"), wxT("int; int x"), wxT("3"));
  p_rNet.Constant(2, wxT("n"), wxT("int"), wxT("3"));
  KR_DS_Node* l_pcA = p_rNet.Node(wxT("Place"), 0, wxT("p\";system(\"touch x\");//"), wxT("2"));
  KR_DS_Node* l_pcB = p_rNet.Node(wxT("Place"), 1, wxT("q/*\n;"), wxT("n"));
  KR_DS_Node* l_pcT = p_rNet.Node(wxT("Transition"), 0, wxT("t\"\n#define"));
  Net::SetCell(l_pcT, wxT("FunctionList"), 1, wxT("k\";*2"));
  p_rNet.Edge(wxT("Edge"), l_pcA, l_pcT, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcT, l_pcB, wxT("1"));
}

// The worked example of the Romeo format: P (one token) -> T with the interval (2, ?).
void RomeoExample(Net& p_rNet) {
  KR_DS_Node* l_pcP = p_rNet.Node(wxT("Place"), 0, wxT("P"), wxT("1"));
  KR_DS_Node* l_pcT = p_rNet.Node(wxT("Transition"), 0, wxT("T"));
  // Only column 1, the earliest firing time, is set. The latest time keeps what a new transition
  // has, which the writer prints as infini.
  Net::SetCell(l_pcT, wxT("Interval"), 1, wxT("2"));
  p_rNet.Edge(wxT("Edge"), l_pcP, l_pcT, wxT("1"));
}

// Parallel arcs, a name with a blank, ids that are not 0, 1, ...; a second interval set
// chosen; values that XML must escape; a transition without its interval table.
void RomeoDetails(Net& p_rNet) {
  // The file numbers nodes by id plus one, so place 3 is written as 4 and transition 4 as 5. The
  // arcs have to follow the same rule, or they would point at nodes that do not exist.
  KR_DS_Node* l_pcP = p_rNet.Node(wxT("Place"), 3, wxT("p 1"), wxT("2"));
  KR_DS_Node* l_pcQ = p_rNet.Node(wxT("Place"), 5, wxT("q"), wxT("0"));
  KR_DS_Node* l_pcT = p_rNet.Node(wxT("Transition"), 4, wxT("t"));
  KR_DS_ColListAttribute* l_pcInterval = Net::Table(l_pcT, wxT("Interval"));
  // The interval goes into a new row, and SetActiveList then makes that row the chosen one. The
  // expected eft 1 and lft 5 come from it, so a writer that took the first row regardless would be
  // caught.
  const unsigned l_nRow = l_pcInterval->AppendEmptyRow();
  l_pcInterval->SetCell(l_nRow, 0, wxT("B"));
  l_pcInterval->SetCell(l_nRow, 1, wxT("1"));
  l_pcInterval->SetCell(l_nRow, 2, wxT("5"));
  l_pcInterval->SetActiveList(l_nRow);
  KR_DS_Node* l_pcOdd = p_rNet.Node(wxT("Transition"), 6, wxT("odd"));
  Net::SetCell(l_pcOdd, wxT("Interval"), 1, wxT("<1"));
  Net::SetCell(l_pcOdd, wxT("Interval"), 2, wxT("\"2\" & more"));
  KR_DS_Node* l_pcBare = p_rNet.Node(wxT("Transition"), 7, wxT("bare"));
  // RemoveAttribute takes the table off the node and hands it back, and the caller deletes it. The
  // writer then finds no interval for this transition and falls back to 0 and infini.
  delete l_pcBare->RemoveAttribute(l_pcBare->GetAttribute(wxT("Interval")));
  p_rNet.Edge(wxT("Edge"), l_pcP, l_pcT, wxT("1"));
  // Parallel arcs of weight 1 and 2 are written as a single arc element with weight 3.
  p_rNet.Edge(wxT("Edge"), l_pcP, l_pcT, wxT("2"));
  p_rNet.Edge(wxT("Edge"), l_pcT, l_pcQ, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcQ, l_pcOdd, wxT("1"));
}

// The header a program that uses the generated file brings: the firing functions by their
// plainest meaning.
const char* const kFiringHeader =
    "inline double MassAction(double k) { return k; }\n"
    "inline double ImmediateFiring(double w) { return w; }\n"
    "inline double TimedFiring(double d) { return d; }\n"
    "inline double FixedTimedFiring_Periodic(double a, double b, double c) { return a + b + c; }\n";

// A program over the generated tables: per transition its name, its rate at the initial
// marking, its marking changes, its bounds and the transitions it updates.
const char* const kDriver =
    "#include <cstdio>\n"
    "#include \"firing.h\"\n"
    "#define main generated_main\n"
    "#include \"net.cpp\"\n"
    "#undef main\n"
    "int main() {\n"
    "  for (size_t t = 0; t < transCount; ++t) {\n"
    "    std::printf(\"%s %g\", transNames[t].c_str(), transRates[t](initMarking));\n"
    "    for (const delta_t& d : delta[t]) std::printf(\" %s%+d%s\", placeNames[d.place].c_str(), d.val, d.reset ? \"r\" : \"\");\n"
    "    for (const pre_t& p : pre[t]) std::printf(\" [%s %u %u]\", placeNames[p.place].c_str(), p.lower, p.upper);\n"
    "    std::printf(\" ->\");\n"
    "    for (trans_t u : transToUpdate[t]) std::printf(\" %s\", transNames[u].c_str());\n"
    "    std::printf(\"\\n\");\n"
    "  }\n"
    "  return 0;\n"
    "}\n";

// The stream is closed when the function returns, so the text is on disk before a following
// command reads it. Binary mode keeps the line ends as given.
void WriteText(const std::string& p_sPath, const std::string& p_sText) {
  std::ofstream l_cOut(p_sPath, std::ios::binary);
  l_cOut << p_sText;
}

// Runs the shell command in the folder; its exit code, with its output in the text.
int RunIn(const korvel_test::TempDir& p_rDir, const std::string& p_sCommand, std::string* p_psOutput) {
  // The redirection binds to the last command of the line only, so pass one simple command per
  // call. Each call overwrites output.txt, and the text holds the error stream too, which is how
  // compiler messages reach the failure reports.
  const std::string l_sOutput = p_rDir.file("output.txt");
  const int l_nStatus =
      std::system(("cd '" + p_rDir.path() + "' && " + p_sCommand + " >'" + l_sOutput + "' 2>&1").c_str());
  *p_psOutput = ReadFile(l_sOutput);
  // std::system returns a wait status and not the exit code: an exit with 1 typically arrives as
  // 256 and has to be unpacked. If the shell did not end normally or could not be started, the
  // result is -1, which no caller takes for success.
  return WIFEXITED(l_nStatus) ? WEXITSTATUS(l_nStatus) : -1;
}

// Only this fixed path is looked at; with g++ installed elsewhere the tests that need it are
// skipped.
bool HaveGpp() { return access("/usr/bin/g++", X_OK) == 0; }

// Writes the net through the same context the export manager builds and returns the text of the
// file. A failed write is recorded with the routine's last error, but the function goes on,
// because the fatal ASSERT macros of googletest work only in functions that return void.
std::string Written(KR_ExportPT& p_rRoutine, Net& p_rNet, const korvel_test::TempDir& p_rDir, const std::string& p_sName) {
  const std::string l_sFile = p_rDir.file(p_sName);
  EXPECT_TRUE(p_rRoutine.Write(KR_ExportManager::Context(&p_rNet.doc), wxString::FromUTF8(l_sFile))) << p_rRoutine.GetLastError();
  return ReadFile(l_sFile);
}

}  // namespace

// Byte for byte: every edge class and an empty net in C++ and CUDA; the worked example, the
// empty net and parallel arcs, renamed places, ids beyond 0, 1, ..., an interval set chosen,
// escaped values and a missing interval table in Romeo.
TEST(ExportCode, GoldenTexts) {
  struct Case {
    const char* name;
    // The factory hands over a new object that the caller must own. It is a std::function because
    // each lambda returns a pointer to its own class; such a lambda converts to this type, but not
    // to a plain pointer to a function returning the base class.
    std::function<KR_ExportPT*()> routine;
    wxString netclass;
    void (*fixture)(Net&);
    const char* golden;
  };
  // When the format of a writer changes on purpose, its expected texts change here, and those of
  // the C++ writer have a counterpart in the program outputs of the next test. The value of infti,
  // 4294967295, is the largest 32-bit unsigned number and stands for no upper bound.
  const Case l_aCases[] = {
    {"C++ every edge class", [] { return new KR_ExportCPP; }, kSPN, EveryEdgeClass,
     "#include <iosfwd>\n"
     "#include <functional>\n"
     "#include <string>\n"
     "#include <array>\n"
     "#include <vector>\n"
     "\n"
     "#define infti 4294967295\n"
     "#define placeCount 3\n"
     "#define transCount 3\n"
     "\n"
     "typedef unsigned int Token;\n"
     "typedef std::array<Token, placeCount> Marking;\n"
     "\n"
     "const int N = 2;\n"
     "const double k = 0.5;\n"
     "\n"
     "\n"
     "enum places_t {A, B, C};\n"
     "std::array<std::string, placeCount> placeNames{\"A\", \"B\", \"C\"};\n"
     "Marking initMarking{5, N, 0};\n"
     "\n"
     "struct delta_t {\n"
     "  places_t place;\n"
     "  bool reset;\n"
     "  int val;\n"
     "};\n"
     "typedef std::vector<delta_t> VectorDelta;\n"
     "\n"
     "struct pre_t {\n"
     "  places_t place;\n"
     "  unsigned int lower;\n"
     "  unsigned int upper;\n"
     "};\n"
     "typedef std::vector<pre_t> VectorPre;\n"
     "\n"
     "enum trans_t {t1, t2, t3};\n"
     "\n"
     "std::array<std::string, transCount> transNames{\"t1\", \"t2\", \"t3\"};\n"
     "\n"
     "std::array<std::function<double(const Marking&)>, transCount> transRates{\n"
     " [](const Marking& m) -> double { return k*m[A]/(m[B]+1); },\n"
     " [](const Marking& m) -> double { return 0; },\n"
     " [](const Marking& m) -> double { return MassAction(k); }\n"
     "};\n"
     "\n"
     "std::array<VectorDelta, transCount> delta{{\n"
     "  {\n"
     "    {A, false, -2},{B, false, 1}\n"
     "  },\n"
     "  {\n"
     "    {A, true, 0},{B, false, -1}\n"
     "  },\n"
     "  {\n"
     "    \n"
     "  }\n"
     "}};\n"
     "\n"
     "std::array<VectorPre, transCount> pre{{\n"
     "  {\n"
     "    {A, 2, infti}\n"
     "  },\n"
     "  {\n"
     "    {A, 0, infti},{B, 3, infti},{C, 2, 3}\n"
     "  },\n"
     "  {\n"
     "    {A, 0, 3},{B, 0, infti},{C, 2, infti}\n"
     "  }\n"
     "}};\n"
     "\n"
     "std::array<std::vector<trans_t>, transCount> transToUpdate{{\n"
     "    {t1, t2, t3},\n"
     "    {t1, t2, t3},\n"
     "    {}\n"
     "}};\n"
     "\n"
     "int main( int argc, char** argv)\n"
     "{\n"
     "}\n"},
    {"C++ empty", [] { return new KR_ExportCPP; }, kSPN, Empty,
     "#include <iosfwd>\n"
     "#include <functional>\n"
     "#include <string>\n"
     "#include <array>\n"
     "#include <vector>\n"
     "\n"
     "#define infti 4294967295\n"
     "#define placeCount 0\n"
     "#define transCount 0\n"
     "\n"
     "typedef unsigned int Token;\n"
     "typedef std::array<Token, placeCount> Marking;\n"
     "\n"
     "\n"
     "\n"
     "enum places_t {};\n"
     "std::array<std::string, placeCount> placeNames{};\n"
     "Marking initMarking{};\n"
     "\n"
     "struct delta_t {\n"
     "  places_t place;\n"
     "  bool reset;\n"
     "  int val;\n"
     "};\n"
     "typedef std::vector<delta_t> VectorDelta;\n"
     "\n"
     "struct pre_t {\n"
     "  places_t place;\n"
     "  unsigned int lower;\n"
     "  unsigned int upper;\n"
     "};\n"
     "typedef std::vector<pre_t> VectorPre;\n"
     "\n"
     "enum trans_t {};\n"
     "\n"
     "std::array<std::string, transCount> transNames{};\n"
     "\n"
     "std::array<std::function<double(const Marking&)>, transCount> transRates{\n"
     "\n"
     "};\n"
     "\n"
     "std::array<VectorDelta, transCount> delta{{\n"
     "\n"
     "}};\n"
     "\n"
     "std::array<VectorPre, transCount> pre{{\n"
     "\n"
     "}};\n"
     "\n"
     "std::array<std::vector<trans_t>, transCount> transToUpdate{{\n"
     "\n"
     "}};\n"
     "\n"
     "int main( int argc, char** argv)\n"
     "{\n"
     "}\n"},
    {"CUDA every edge class", [] { return new KR_ExportCUDA; }, kSPN, EveryEdgeClass,
     "// net\n"
     "#define num_places 3\n"
     "#define num_trans 3\n"
     "\n"
     "\n"
     "const int N = 2;\n"
     "const double k = 0.5;\n"
     "\n"
     "\n"
     "// place vector\n"
     "const char* places[] = {\"A\", \"B\", \"C\"};\n"
     "// marking vector\n"
     "unsigned int initMarking[] = {5, 2, 0};\n"
     "// transition vector\n"
     "const char* trans[] = {\"t1\", \"t2\", \"t3\"};\n"
     "struct delta = {\n"
     "\tbool reset;\n"
     "\tint val;\n"
     "};\n"
     "struct pre = {\n"
     "\tint lower;\n"
     "\tint upper;\n"
     "};\n"
     "\n"
     "\n"},
    {"CUDA empty", [] { return new KR_ExportCUDA; }, kSPN, Empty,
     "// net\n"
     "#define num_places 0\n"
     "#define num_trans 0\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "// place vector\n"
     "const char* places[] = {};\n"
     "// marking vector\n"
     "unsigned int initMarking[] = {};\n"
     "// transition vector\n"
     "const char* trans[] = {};\n"
     "struct delta = {\n"
     "\tbool reset;\n"
     "\tint val;\n"
     "};\n"
     "struct pre = {\n"
     "\tint lower;\n"
     "\tint upper;\n"
     "};\n"
     "\n"
     "\n"},
    {"Romeo example", [] { return new KR_ExportRomeo; }, kTPN, RomeoExample,
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<TPN name=\"test.xml\">\n"
     "\n"
     "<place id=\"1\" label=\"P\" initialMarking=\"1\">\n"
     "</place>\n"
     "\n"
     "\n"
     "<transition id=\"1\" label=\"T\" eft=\"2\" lft=\"infini\">\n"
     "</transition>\n"
     "\n"
     "\n"
     "<arc place=\"1\" transition=\"1\" type=\"PlaceTransition\" weight=\"1\">\n"
     "</arc>\n"
     "\n"
     "</TPN>"},
    {"Romeo empty", [] { return new KR_ExportRomeo; }, kTPN, Empty,
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<TPN name=\"test.xml\">\n"
     "\n"
     "\n"
     "\n"
     "</TPN>"},
    {"Romeo details", [] { return new KR_ExportRomeo; }, kTPN, RomeoDetails,
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<TPN name=\"test.xml\">\n"
     "\n"
     "<place id=\"4\" label=\"p_1\" initialMarking=\"2\">\n"
     "</place>\n"
     "\n"
     "<place id=\"6\" label=\"q\" initialMarking=\"0\">\n"
     "</place>\n"
     "\n"
     "\n"
     "<transition id=\"5\" label=\"t\" eft=\"1\" lft=\"5\">\n"
     "</transition>\n"
     "\n"
     "<transition id=\"7\" label=\"odd\" eft=\"&lt;1\" lft=\"&quot;2&quot; &amp; more\">\n"
     "</transition>\n"
     "\n"
     "<transition id=\"8\" label=\"bare\" eft=\"0\" lft=\"infini\">\n"
     "</transition>\n"
     "\n"
     "\n"
     "<arc place=\"4\" transition=\"5\" type=\"PlaceTransition\" weight=\"3\">\n"
     "</arc>\n"
     "\n"
     "<arc place=\"6\" transition=\"5\" type=\"TransitionPlace\" weight=\"1\">\n"
     "</arc>\n"
     "\n"
     "<arc place=\"6\" transition=\"7\" type=\"PlaceTransition\" weight=\"1\">\n"
     "</arc>\n"
     "\n"
     "</TPN>"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    // Folder, net and routine are new for each case, so no case can pass on what an earlier one
    // left behind.
    korvel_test::TempDir l_cDir;
    Net l_cNet(l_rCase.netclass);
    l_rCase.fixture(l_cNet);
    std::unique_ptr<KR_ExportPT> l_pcRoutine(l_rCase.routine());
    // The base name matters: the CUDA text opens with the name of the file when the net has none,
    // and the expected texts start with "// net".
    EXPECT_EQ(l_rCase.golden, Written(*l_pcRoutine, l_cNet, l_cDir, "net." + l_pcRoutine->GetExtension().utf8_string()));
  }
}

// The generated file compiles as it is and its empty program ends with 0; a program over its
// tables (with the firing functions of a small header) prints each transition's rate at the
// initial marking, its marking changes, its bounds and the transitions it updates.
TEST(ExportCode, GppCompilesTheGeneratedCppAndItsTablesHoldTheNet) {
  if (!HaveGpp()) GTEST_SKIP() << "g++ is not installed";
  struct Program {
    const char* name;
    void (*fixture)(Net&);
    bool alone;  // compiles without the firing header
    const char* output;
  };
  // An output line reads: name, rate, changes as place and signed value (an r marks a reset),
  // bounds in brackets, and after the arrow the transitions to update. For t1 of the net with
  // every edge class the rate is 0.5 * 5 / (2 + 1), which %g prints as 0.833333.
  const Program l_aPrograms[] = {
      {"arithmetic rates, an empty rate, ids beyond the place count", Arithmetic, true,
       "t1 3 A-1 B+1 [A 1 4294967295] -> t1 t2\n"
       "t2 0 B-2 [B 2 4294967295] -> t2\n"},
      {"every transition kind", MassActionKinds, false,
       "t 0.5 A-1 B+1 [A 1 4294967295] -> i t\n"
       "i 2 B-1 [B 1 4294967295] -> i\n"
       "d 4 A+1 -> t\n"
       "s 6 ->\n"},
      {"every edge class", EveryEdgeClass, false,
       "t1 0.833333 A-2 B+1 [A 2 4294967295] -> t1 t2 t3\n"
       "t2 0 A+0r B-1 [A 0 4294967295] [B 3 4294967295] [C 2 3] -> t1 t2 t3\n"
       "t3 0.5 [A 0 3] [B 0 4294967295] [C 2 4294967295] ->\n"},
      {"names that are words of the code", Names, true,
       "int_0 4 _2nd_place-1 delta_3+1 [_2nd_place 1 4294967295] -> int_0\n"
       "a_b_1 1 ->\n"},
      {"names that look like code", CodeLikeNames, true,
       "t___define 1 p__system__touch_x_____-1 q____+1 [p__system__touch_x_____ 1 4294967295] -> t___define\n"},
  };
  for (const Program& l_rProgram : l_aPrograms) {
    SCOPED_TRACE(l_rProgram.name);
    korvel_test::TempDir l_cDir;
    Net l_cNet(kSPN);
    l_rProgram.fixture(l_cNet);
    KR_ExportCPP l_cRoutine;
    // The returned text is not needed here, since the compiler reads the file. The name net.cpp is
    // fixed because the driver includes it by that name.
    Written(l_cRoutine, l_cNet, l_cDir, "net.cpp");
    WriteText(l_cDir.file("firing.h"), kFiringHeader);
    // The driver includes firing.h first, so that the firing functions are declared before the
    // rates call them. It renames the generated main by a macro, which lets both main functions
    // live in one program; that is why only driver.cpp is given to the compiler.
    WriteText(l_cDir.file("driver.cpp"), kDriver);
    std::string l_sOutput;
    // Nets whose rates call a firing function cannot be compiled without the header, as those
    // functions would be undeclared. For the others this step shows that the file includes all it
    // needs by itself.
    if (l_rProgram.alone) {
      // The assertion ends the whole test, the remaining programs included, because running a
      // program that was not built would only add a misleading failure.
      ASSERT_EQ(0, RunIn(l_cDir, "g++ -std=c++17 -o alone net.cpp", &l_sOutput)) << l_sOutput;
      EXPECT_EQ(0, RunIn(l_cDir, "./alone", &l_sOutput)) << l_sOutput;
    }
    ASSERT_EQ(0, RunIn(l_cDir, "g++ -std=c++17 -o driver driver.cpp", &l_sOutput)) << l_sOutput;
    ASSERT_EQ(0, RunIn(l_cDir, "./driver", &l_sOutput)) << l_sOutput;
    // The output holds the error stream as well, so a message printed there by the program would
    // also break the comparison.
    EXPECT_EQ(l_rProgram.output, l_sOutput);
  }
}

// A name is first cleaned into an identifier and then checked against the words and names already
// taken; on a clash the id of the node is appended. Two warnings differ accordingly: "is printed
// already" for two places alike, "reserved or taken word" for a keyword, a name of the generated
// code or a place's name.
TEST(ExportCode, NamesBecomeUniqueIdentifiersWithAWarningEach) {
  korvel_test::TempDir l_cDir;
  Net l_cNet(kSPN);
  Names(l_cNet);
  KR_ExportCPP l_cRoutine;
  // The capture has to exist before the export runs, since the warnings are logged while the file
  // is written.
  korvel_test::LogCapture l_cLog;
  const std::string l_sText = Written(l_cRoutine, l_cNet, l_cDir, "net.cpp");
  EXPECT_NE(std::string::npos, l_sText.find("enum places_t {_2nd_place, a_b, a_b_2, delta_3};\n")) << l_sText;
  EXPECT_NE(std::string::npos, l_sText.find("enum trans_t {int_0, a_b_1};\n")) << l_sText;
  EXPECT_NE(std::string::npos, l_sText.find("return m[delta_3]*2; }")) << l_sText;
  EXPECT_TRUE(l_cLog.Contains("place name 2nd place was changed to _2nd_place"));
  EXPECT_TRUE(l_cLog.Contains("place name a_b is printed already; place 2 is printed as a_b_2"));
  EXPECT_TRUE(l_cLog.Contains("place name delta is a reserved or taken word; place 3 is printed as delta_3"));
  EXPECT_TRUE(l_cLog.Contains("tr name int is a reserved or taken word; tr 0 is printed as int_0"));
  EXPECT_TRUE(l_cLog.Contains("tr name a_b is a reserved or taken word; tr 1 is printed as a_b_1"));
}

// The CUDA file takes the constants in the order of their names (B has the smaller id) and
// its first line from the net's name, else from the file's. Its two structure declarations
// ("struct delta = {") are the format's own text and not valid C; they stay as they are.
TEST(ExportCode, CudaNamesTheNetAndOrdersConstantsByName) {
  korvel_test::TempDir l_cDir;
  Net l_cNet(kSPN);
  // Ids and names give opposite orders here: B has id 0 and A has id 1. Had both orders agreed,
  // the test could not tell the two writers apart.
  l_cNet.Constant(0, wxT("B"), wxT("int"), wxT("1"));
  l_cNet.Constant(1, wxT("A"), wxT("double"), wxT("2.5"));
  KR_ExportCUDA l_cCuda;
  std::string l_sText = Written(l_cCuda, l_cNet, l_cDir, "model.cu");
  // A find result of 0 means that the file begins with this text, so the comment line, the counts
  // and the blank lines between them are checked along with the order.
  EXPECT_EQ(0u, l_sText.find("// model\n#define num_places 0\n#define num_trans 0\n\n\nconst double A = 2.5;\nconst int B = 1;\n"))
      << l_sText;
  EXPECT_NE(std::string::npos, l_sText.find("struct delta = {\n\tbool reset;\n\tint val;\n};\n")) << l_sText;
  KR_ExportCPP l_cCpp;
  // The C++ writer keeps B before A for the same net, unlike the CUDA writer.
  const std::string l_sCpp = Written(l_cCpp, l_cNet, l_cDir, "model.cpp");
  EXPECT_NE(std::string::npos, l_sCpp.find("const int B = 1;\nconst double A = 2.5;\n")) << l_sCpp;
  // The file name stays model.cu, so the changed first line can only come from the net's name. Its
  // blank becomes an underscore.
  l_cNet.SetNetName(wxT("my net"));
  l_sText = Written(l_cCuda, l_cNet, l_cDir, "model.cu");
  EXPECT_EQ(0u, l_sText.find("// my_net\n")) << l_sText;
}

// The CUDA tables of names that look like code: g++ reads the file up to the format's own
// structure declarations, and a program lists the names and the marking.
TEST(ExportCode, CudaTablesOfNamesThatLookLikeCodeCompile) {
  if (!HaveGpp()) GTEST_SKIP() << "g++ is not installed";
  korvel_test::TempDir l_cDir;
  Net l_cNet(kSPN);
  CodeLikeNames(l_cNet);
  KR_ExportCUDA l_cCuda;
  const std::string l_sText = Written(l_cCuda, l_cNet, l_cDir, "model.cu");
  const size_t l_nOwn = l_sText.find("struct delta = {");
  // Without this stop a missing marker would give npos as the length, and substr would copy the
  // entire text, which g++ then rejects for another reason.
  ASSERT_NE(std::string::npos, l_nOwn) << l_sText;
  WriteText(l_cDir.file("tables.h"), l_sText.substr(0, l_nOwn));
  // The program uses the printed names, k__ for the constant whose name has a quote and a
  // semicolon. The casts fix the argument types for printf whatever type the constants were
  // declared with, and num_places is a macro with the value 2.
  WriteText(l_cDir.file("list.cpp"),
            "#include <cstdio>\n#include \"tables.h\"\n"
            "int main() {\n"
            "  for (const char* p : places) std::printf(\"%s \", p);\n"
            "  for (unsigned m : initMarking) std::printf(\"%u \", m);\n"
            "  for (const char* t : trans) std::printf(\"%s \", t);\n"
            "  std::printf(\"%g %g %d %d\\n\", double(k__), double(w), int(n), int(num_places));\n"
            "  return 0;\n"
            "}\n");
  std::string l_sOutput;
  ASSERT_EQ(0, RunIn(l_cDir, "g++ -std=c++17 -o list list.cpp", &l_sOutput)) << l_sOutput << l_sText;
  ASSERT_EQ(0, RunIn(l_cDir, "./list", &l_sOutput)) << l_sOutput;
  // The marking 2 3 shows that the second place, marked with the constant n, got its value 3. The
  // last four numbers are k__, w, n and the place count.
  EXPECT_EQ("p__system__touch_x_____ q____ 2 3 t___define 0.5 3 3 2\n", l_sOutput);
}

TEST(ExportCode, RomeoTakesTheActiveIntervalAndWritesWellFormedXml) {
  korvel_test::TempDir l_cDir;
  Net l_cNet(kTPN);
  RomeoDetails(l_cNet);
  KR_ExportRomeo l_cRomeo;
  korvel_test::LogCapture l_cLog;
  const std::string l_sText = Written(l_cRomeo, l_cNet, l_cDir, "net.xml");
  EXPECT_NE(std::string::npos, l_sText.find("<transition id=\"5\" label=\"t\" eft=\"1\" lft=\"5\">")) << l_sText;
  EXPECT_NE(std::string::npos, l_sText.find("eft=\"&lt;1\" lft=\"&quot;2&quot; &amp; more\"")) << l_sText;
  EXPECT_NE(std::string::npos, l_sText.find("<transition id=\"8\" label=\"bare\" eft=\"0\" lft=\"infini\">")) << l_sText;
  EXPECT_TRUE(l_cLog.Contains("place name p 1 was changed to p_1"));
  // The message names the transition by its id in the net, 7, while the file has it as 8.
  EXPECT_TRUE(l_cLog.Contains("transition 7 has no Interval; the default is written"));
  // The checks of text and log stand before this skip, so they also run where xmllint is not
  // installed.
  if (access("/usr/bin/xmllint", X_OK) != 0) GTEST_SKIP() << "xmllint is not installed";
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("xmllint", korvel_test::kBadXml, korvel_test::XmllintVerdict);
  // One routine object writes all three nets in turn, so anything it kept from an earlier net
  // could show in the next file. The check covers well-formed XML, not whether the elements suit
  // Romeo.
  for (void (*l_fnFixture)(Net&) : {Empty, RomeoExample, RomeoDetails}) {
    Net l_cOther(kTPN);
    l_fnFixture(l_cOther);
    Written(l_cRomeo, l_cOther, l_cDir, "check.xml");
    std::string l_sOutput;
    EXPECT_EQ(0, RunIn(l_cDir, "xmllint --noout check.xml", &l_sOutput)) << l_sOutput;
  }
}

// A write that fails (two places share an id) leaves the file as it was; a refused document
// before does not make the next good write report failure.
TEST(ExportCode, AFailedWriteLeavesThePreviousFileAndTheNextWriteStartsClean) {
  struct Routine {
    const char* name;
    std::function<KR_ExportPT*()> make;
    const wxChar* netclass;
  };
  const Routine l_aRoutines[] = {
      {"C++", [] { return new KR_ExportCPP; }, wxT("Stochastic Petri Net")},
      {"CUDA", [] { return new KR_ExportCUDA; }, wxT("Stochastic Petri Net")},
      {"Romeo", [] { return new KR_ExportRomeo; }, wxT("Time Petri Net")},
      {"Modelica", [] { return new KR_ExportModelica; }, wxT("Hybrid Petri Net")},
  };
  for (const Routine& l_rRoutine : l_aRoutines) {
    SCOPED_TRACE(l_rRoutine.name);
    korvel_test::TempDir l_cDir;
    std::unique_ptr<KR_ExportPT> l_pcRoutine(l_rRoutine.make());
    const std::string l_sFile = l_cDir.file("net." + l_pcRoutine->GetExtension().utf8_string());
    // The known content makes it possible to see later whether the routine touched the file.
    WriteText(l_sFile, "previous");
    Net l_cBroken(l_rRoutine.netclass);
    l_cBroken.Node(wxT("Place"), 0, wxT("p"), wxT("1"));
    // The second place has the same id as the first, which each of the four writers must refuse
    // with the same message.
    l_cBroken.Node(wxT("Place"), 0, wxT("q"), wxT("1"));
    EXPECT_FALSE(l_pcRoutine->Write(KR_ExportManager::Context(&l_cBroken.doc), wxString::FromUTF8(l_sFile)));
    EXPECT_EQ("duplicate place id 0", l_pcRoutine->GetLastError().utf8_string());
    // A writer that opened the target before checking the net would have emptied it by now.
    EXPECT_EQ("previous", ReadFile(l_sFile));
    // An empty context has no document and is refused. The call is made on the same object on
    // purpose: the refusal must not linger and turn the good write below into a failure.
    EXPECT_FALSE(l_pcRoutine->AcceptsDoc(KR_ExportContext()));
    Net l_cGood(l_rRoutine.netclass);
    l_cGood.Node(wxT("Place"), 0, wxT("p"), wxT("1"));
    EXPECT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(&l_cGood.doc), wxString::FromUTF8(l_sFile))) << l_pcRoutine->GetLastError();
    // The returned true alone would not prove that anything was written; the old content must be
    // gone as well.
    EXPECT_NE("previous", ReadFile(l_sFile));
  }
}

