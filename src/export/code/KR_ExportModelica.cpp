/*
 * Writes a net as a Modelica model and, where asked, a simulation script beside it. DoWrite
 * settles the printed names, then builds the transitions' lines in memory, because walking their
 * arcs numbers the connectors that the class names of places and transitions count. Only then does
 * it write the constants, the places, the stored transition lines and the connect equations
 * collected on the way. The script's values come from the dialog and are checked there and again
 * before writing. CommitFile puts both files in place together, and an error noted at any step
 * makes DoWrite return false.
 */
#include "export/code/KR_ExportModelica.h"

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/formulas/KR_DS_RateWriter.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace {

// The node's table of that name; null without one.
KR_DS_ColListAttribute* TableOf(KR_DS_Node* p_pcNode, const wxString& p_sName) {
  // The type is tested before the cast, so an attribute of that name but of another type gives
  // null, just as a missing one does.
  KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(p_sName);
  if (!l_pcAttr || l_pcAttr->GetAttributeType() != KR_ATTRIBUTE_COLLIST) return nullptr;
  return static_cast<KR_DS_ColListAttribute*>(l_pcAttr);
}

// The nodes of the class in element order; none without the class.
std::vector<KR_DS_Node*> NodesOf(KR_DS_Graph* p_pcGraph, const wxString& p_sClass) {
  // The copy gives callers a size for the progress counts as well as a sequence to walk.
  KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(p_sClass);
  if (!l_pcClass) return {};
  return std::vector<KR_DS_Node*>(l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
}

// A factor of a product: bracketed where a sum or difference would otherwise bind wrongly.
wxString Factor(const wxString& p_sText) {
  // The test looks at characters only: "k+1" becomes "(k+1)" and "2*k" stays. 1e-3 gets brackets
  // as well, which changes nothing in its value.
  return p_sText.find_first_of(wxT("+-")) == wxString::npos ? p_sText : wxT("(") + p_sText + wxT(")");
}

wxString EdgeClassOf(KR_DS_Edge* p_pcEdge) { return p_pcEdge->GetClassName(); }

// The words of the language, its basic types and the names the model itself uses.
const wxChar* const kReserved[] = {
    wxT("algorithm"), wxT("and"), wxT("annotation"), wxT("block"), wxT("break"), wxT("class"), wxT("connect"),
    wxT("connector"), wxT("constant"), wxT("constrainedby"), wxT("der"), wxT("discrete"), wxT("each"), wxT("else"),
    wxT("elseif"), wxT("elsewhen"), wxT("encapsulated"), wxT("end"), wxT("enumeration"), wxT("equation"),
    wxT("expandable"), wxT("extends"), wxT("external"), wxT("false"), wxT("final"), wxT("flow"), wxT("for"),
    wxT("function"), wxT("if"), wxT("import"), wxT("impure"), wxT("in"), wxT("initial"), wxT("inner"),
    wxT("input"), wxT("loop"), wxT("model"), wxT("not"), wxT("operator"), wxT("or"), wxT("outer"), wxT("output"),
    wxT("package"), wxT("parameter"), wxT("partial"), wxT("protected"), wxT("public"), wxT("pure"), wxT("record"),
    wxT("redeclare"), wxT("replaceable"), wxT("return"), wxT("stream"), wxT("then"), wxT("true"), wxT("type"),
    wxT("when"), wxT("while"), wxT("within"), wxT("Real"), wxT("Integer"), wxT("Boolean"), wxT("String"),
    wxT("time"), wxT("PetriNets"),
};

// The stages of a write as the progress shows them: the transitions, whose rates take the most,
// the places, and the text of the model's other lines.
enum Stage { TRANSITIONS, PLACES, TEXT };
// The entries stand in the order of Stage, whose values are passed to Begin. Each start is the sum
// of the shares before it: 0.6, then 0.6 + 0.3 = 0.9, and the last share fills up to 1.
const std::vector<KR_ExportProgress::Stage> kStages = {{wxT("Writing the transitions"), 0.0, 0.6},
                                                       {wxT("Writing the places"), 0.6, 0.3},
                                                       {wxT("Writing the file"), 0.9, 0.1}};

}  // namespace

KR_ExportModelica::KR_ExportModelica()
    : KR_ExportPT({KR_DS_HYBRIDPN_CLASS, KR_DS_SPN_CLASS, KR_DS_CONTINUOUSPED_CLASS}),
      m_cProgress(m_cContext, *this, kStages, wxT("The Modelica export was cancelled; nothing is written.")) {}

KR_ExportModelica::~KR_ExportModelica() = default;

// A path without a base name gives "net". DoWrite calls this once and uses the result after
// "model", after "end" and in the script's simulate call, which all have to agree.
wxString KR_ExportModelica::ModelName(const wxString& p_sFileName) {
  wxString l_sName = wxFileName(p_sFileName).GetName();
  if (l_sName.IsEmpty()) l_sName = wxT("net");
  return KR_NormalizeString(l_sName, true);
}

// The script lies beside the model: /a/net.mo gives /a/net.mos. The list of files to write, the
// writing and the error messages all take the path from here.
wxString KR_ExportModelica::ScriptName(const wxString& p_sFileName) {
  const wxFileName l_cModel(p_sFileName);
  return l_cModel.GetPathWithSep() + l_cModel.GetName() + wxT(".mos");
}

wxArrayString KR_ExportModelica::GetFilesToWrite(const KR_ExportContext&, const wxString& p_sFileName) {
  wxArrayString l_asFiles(1, &p_sFileName);
  // While the checkbox exists it holds the newer choice, since the stored settings take it over
  // only in OnDialogOk.
  if (m_pcSimulationFile ? m_pcSimulationFile->GetValue() : m_cSimulation.m_bGenerate)
    l_asFiles.Add(ScriptName(p_sFileName));
  return l_asFiles;
}

// Backslashes are doubled first. If that came last, the backslash put before a quote would be
// doubled too, and the quote would end the literal early.
wxString KR_ExportModelica::StringLiteral(const wxString& p_sText) {
  wxString l_sText = p_sText;
  l_sText.Replace(wxT("\\"), wxT("\\\\"));
  l_sText.Replace(wxT("\""), wxT("\\\""));
  l_sText.Replace(wxT("\r"), wxT("\\r"));
  l_sText.Replace(wxT("\n"), wxT("\\n"));
  return wxT("\"") + l_sText + wxT("\"");
}

namespace {

wxString Trimmed(const wxString& p_sText) { return wxString(p_sText).Trim(true).Trim(false); }

// The field's value, blanks around it aside, as a finite decimal number (as the language writes
// one); false for any other text.
bool NumberOf(const wxString& p_sText, double* p_pdValue) {
  // ToCDouble reads a decimal point whatever the user's locale. A text such as 1e999, too large
  // for a double, is refused. The number may be used only when the result is true.
  const wxString l_sText = Trimmed(p_sText);
  return KR_IsDecimalNumber(l_sText) && l_sText.ToCDouble(p_pdValue) && std::isfinite(*p_pdValue);
}

}  // namespace

// Gives the message for the first value that fails, or an empty text when all four will do.
// OnDialogOk and DoWrite both call it, so settings that did not come through the dialog are
// checked as well. Equal times are refused: start 0 and end 0 leave nothing to simulate.
wxString KR_ExportModelica::SimulationRefusal(const Simulation& p_rSimulation) {
  double l_dStart = 0, l_dEnd = 0, l_dTolerance = 0;
  if (!NumberOf(p_rSimulation.m_sStart, &l_dStart)) return wxT("The Start Time is not a number: ") + p_rSimulation.m_sStart;
  if (!NumberOf(p_rSimulation.m_sEnd, &l_dEnd)) return wxT("The End Time is not a number: ") + p_rSimulation.m_sEnd;
  if (!(l_dEnd > l_dStart))
    return wxT("The End Time must come after the Start Time: ") + Trimmed(p_rSimulation.m_sEnd) + wxT(" is not after ") +
           Trimmed(p_rSimulation.m_sStart);
  // The language counts the intervals in an Integer.
  const wxString l_sIntervals = Trimmed(p_rSimulation.m_sIntervals);
  unsigned long l_nIntervals = 0;
  // The digits are tested before the conversion because ToULong alone would let a sign through.
  // The largest count accepted is 2147483647.
  if (l_sIntervals.empty() || l_sIntervals.find_first_not_of(wxT("0123456789")) != wxString::npos ||
      !l_sIntervals.ToULong(&l_nIntervals) || l_nIntervals == 0 || l_nIntervals > unsigned(INT32_MAX))
    return wxT("The Simulation Interval is not a whole number above 0: ") + p_rSimulation.m_sIntervals;
  // Written as a negated comparison, so 0 and every negative number are refused.
  if (!NumberOf(p_rSimulation.m_sTolerance, &l_dTolerance) || !(l_dTolerance > 0))
    return wxT("The Tolerance is not a number above 0: ") + p_rSimulation.m_sTolerance;
  return wxString();
}

bool KR_ExportModelica::Write(const KR_ExportContext& p_rContext, const wxString& p_sFileName) {
  const bool l_bWritten = KR_ExportPT::Write(p_rContext, p_sFileName);
  // A write that stopped before both files were put in place leaves no script aside.
  m_cScript.Discard();
  return l_bWritten;
}

// Without a script the base class commits the model alone. With one, both go through CommitPair,
// so that a new model is not deliberately put beside an old script.
bool KR_ExportModelica::CommitFile(KR_AtomicFile::Session& p_rSession) {
  if (!m_cSimulation.m_bGenerate) return KR_ExportPT::CommitFile(p_rSession);
  wxString l_sReason;
  int l_nFailed = 0;
  if (KR_AtomicFile::CommitPair(p_rSession, m_cScript, &l_sReason, &l_nFailed)) return true;
  // l_nFailed chooses the message: 1 names the model, any other value the script. The assurance
  // that neither file changed is given for 1 and 2 only.
  if (l_nFailed == 1)
    SetLastError(wxT("writing ") + m_fileName + wxT(" failed: ") + l_sReason + wxT(" Neither the model nor its script was changed."));
  else
    SetLastError(wxT("Cannot write the simulation file ") + ScriptName(m_fileName) + wxT(": ") + l_sReason +
                 (l_nFailed == 2 ? wxT(" Neither the model nor its script was changed.") : wxT("")));
  return false;
}

// The order of the steps matters: names first, then transitions, then the text from top to bottom.
// State left from an earlier write is cleared at the start, because the same object can write more
// than once.
bool KR_ExportModelica::DoWrite() {
  m_cProgress.Reset();
  m_cScript.Discard();
  // The script's values are checked before any work, so a bad value costs no pass over the net.
  if (m_cSimulation.m_bGenerate) {
    const wxString l_sRefusal = SimulationRefusal(m_cSimulation);
    if (!l_sRefusal.IsEmpty()) {
      Fail(l_sRefusal);
      return false;
    }
  }
  // A component named as a function the rates call would hide the function.
  std::set<wxString> l_setReserved(std::begin(kReserved), std::end(kReserved));
  for (const wxString& l_sName : KR_DS_RateWriter::CalledNames(KR_DS_RateWriter::Language::Modelica))
    l_setReserved.insert(l_sName);
  // All later lookups of names go through this result, so it has to be complete before the rate
  // writer or ValueNames is used.
  m_cNames = PrintProgramNames(l_setReserved);
  m_sConnections.clear();
  m_cLeftOut.Clear();
  m_cLeftOut.KeepFirst(KR_ArcsLeftOut::SHOWN);
  m_setArcsLeftOut.clear();
  // The connector counts have to start from nothing. Left over from an earlier write, they would
  // give class names with too many connectors and equations that begin at the wrong number.
  m_mInPorts.clear();
  m_mOutPorts.clear();
  m_vTransitionLines.clear();
  m_fValueNames = ValueNames();
  m_pcRates = std::make_unique<KR_DS_RateWriter>(KR_DS_RateWriter::Language::Modelica, wxT("Modelica"),
                                                 [this](const KR_DS_RateNode& p_rName) { return PrintedName(p_rName); });
  const wxString l_sModel = ModelName(m_fileName);
  // The transitions number the connectors, which the places' classes count.
  bool l_bModel = TransformTransitions();
  // The rate writer serves the transitions only; RateOf tests the pointer and refuses to work
  // without it.
  m_pcRates.reset();
  // Nothing has gone into the model file up to here, so a write cancelled among the transitions
  // leaves no text in it.
  if (l_bModel) {
    m_file.Write(wxT("import \"PetriNetsDym.mo\";\n"));
    // The line is left open, as TransformParameters begins with the line end.
    m_file.Write(wxT("model ") + l_sModel);
    l_bModel = TransformParameters() && TransformPlaces() && m_cProgress.Begin(TEXT, 1);
  }
  if (l_bModel) {
    for (const wxString& l_sLine : m_vTransitionLines) m_file.Write(l_sLine + wxT("\n"));
    TransformEdges();
    m_file.Write(wxT("end ") + l_sModel + wxT(";"));
    // A refused rate leaves the word Error in its transition's line; the test of IsError keeps
    // such a text from counting as a model. Flushing first brings out write errors still hidden in
    // the buffer, before the script is begun.
    l_bModel = !IsError() && m_file.Flush() && !m_file.Error();
  }
  // The working data goes whether the model succeeded or not. The start markings are keyed by node
  // pointers, which should not be kept beyond the write.
  m_sConnections.clear();
  m_vTransitionLines.clear();
  m_mStartMarkings.clear();
  m_fValueNames = nullptr;
  // What the file lacks is told once it is written.
  const bool l_bWritten = l_bModel && WriteSimulationFile(l_sModel) && !IsError();
  if (l_bWritten) WarnUnwritten();
  return l_bWritten;
}

bool KR_ExportModelica::TransformParameters() {
  KR_CHECK_POINTER(m_graph, return false);
  // The net's parameters are its constants, each with the value of its active set.
  m_file.Write(wxT("\n"));
  // The lookup knows constants only, unlike the one for weights and delays, so a place's name is
  // not replaced by its tokens in a constant's value.
  const KR_ScriptNameLookup l_fConstants = ConstantNames(m_cNames);
  for (const auto& l_rConstant : m_mConstantIds) {
    wxString l_sValue;
    if (!ScriptValueOf(wxT("constant ") + l_rConstant.second->m_sName, l_rConstant.second->m_sValue, l_fConstants,
                       &l_sValue))
      return false;
    m_file.Write(wxT("  parameter Real ") + m_cNames.m_mConstants[l_rConstant.first] + wxT("=") + l_sValue + wxT(";\n"));
  }
  return true;
}

// Must follow TransformTransitions, because the class name of a place holds its numbers of
// connectors.
bool KR_ExportModelica::TransformPlaces() {
  KR_CHECK_POINTER(m_graph, return false);
  // The markings come from the place records but the lines from the graph's nodes, so this map
  // joins the two by node pointer.
  m_mStartMarkings.clear();
  for (const auto& l_rPlace : m_mPlaceIds)
    m_mStartMarkings[l_rPlace.second->m_pcNode] = wxString::Format(wxT("%ld"), long(l_rPlace.second->m_nMarking));
  // A continuous marking is a real number and is printed with six significant digits, a discrete
  // one as a whole number.
  for (const auto& l_rPlace : m_mContPlaceIds)
    m_mStartMarkings[l_rPlace.second->m_pcNode] = wxString::Format(wxT("%g"), l_rPlace.second->m_dMarking);
  const std::vector<KR_DS_Node*> l_vDiscrete = NodesOf(m_graph, KR_DS_DISCRETE_PLACE);
  const std::vector<KR_DS_Node*> l_vContinuous = NodesOf(m_graph, KR_DS_CONTINUOUS_PLACE);
  if (!m_cProgress.Begin(PLACES, l_vDiscrete.size() + l_vContinuous.size())) return false;
  if (m_graph->GetNodeclass(KR_DS_DISCRETE_PLACE)) {
    m_file.Write(wxT("\n"));
    for (KR_DS_Node* l_pcNode : l_vDiscrete) {
      if (!m_cProgress.Step()) return false;
      m_file.Write(MakeModelicaPlace(wxT("PD"), l_pcNode) + wxT("\n"));
    }
  }
  for (KR_DS_Node* l_pcNode : l_vContinuous) {
    if (!m_cProgress.Step()) return false;
    m_file.Write(MakeModelicaPlace(wxT("PC"), l_pcNode) + wxT("\n"));
  }
  return true;
}

wxString KR_ExportModelica::MakeModelicaPlace(const wxString& p_sKind, KR_DS_Node* p_pcNode) {
  auto l_itMarking = m_mStartMarkings.find(p_pcNode);
  const wxString l_sMarking = l_itMarking == m_mStartMarkings.end() ? wxString(wxT("0")) : l_itMarking->second;
  const int64_t l_nId = p_pcNode->GetId();
  // Indexing the port maps creates a count of 0 for a place that no written arc touches, so its
  // class ends in 0_0.
  return (p_sKind == wxT("PD") ? wxT("  PetriNets.Discrete.") : wxT("  PetriNets.Continuous.")) + p_sKind +
         wxString::Format(wxT("%ld_%ld "), m_mInPorts[l_nId], m_mOutPorts[l_nId]) + GetNodeName(p_pcNode) +
         wxT("(num_tokens_start=") + l_sMarking + wxT(");");
}

// Fills m_vTransitionLines and, through the arcs, the port counts and the connections; it writes
// nothing to the file.
bool KR_ExportModelica::TransformTransitions() {
  KR_CHECK_POINTER(m_graph, return false);
  const std::vector<wxString> l_vClasses = {KR_DS_CONTINUOUS_TRANS, KR_DS_STOCHASTIC_TRANS, KR_DS_DETERMINISTIC_TRANS,
                                            KR_DS_IMMEDIATE_TRANS};
  size_t l_nCount = 0;
  // The nodes are counted ahead because Begin needs the total before the first step.
  for (const wxString& l_sClass : l_vClasses) l_nCount += NodesOf(m_graph, l_sClass).size();
  if (!m_cProgress.Begin(TRANSITIONS, l_nCount)) return false;
  for (const wxString& l_sClass : l_vClasses)
    for (KR_DS_Node* l_pcNode : NodesOf(m_graph, l_sClass)) {
      if (!m_cProgress.Step()) return false;
      // Deterministic and immediate transitions share the discrete form and differ only in their
      // delay.
      m_vTransitionLines.push_back(l_sClass == KR_DS_CONTINUOUS_TRANS   ? MakeModelicaContinuousTransition(l_pcNode)
                                   : l_sClass == KR_DS_STOCHASTIC_TRANS ? MakeModelicaStochasticTransition(l_pcNode)
                                                                        : MakeModelicaDiscreteTransition(l_pcNode));
    }
  return true;
}

// Takes the text from column 1 of the active row of FunctionList, has the reader sort its names
// into kinds and the writer print it, with PrintedName supplying each name. A stochastic
// transition calls this itself, a continuous one through GetNodeArcsWeights.
bool KR_ExportModelica::RateOf(KR_DS_Node* p_pcTransition, wxString* p_psRate) {
  KR_DS_ColListAttribute* l_pcTable = TableOf(p_pcTransition, wxT("FunctionList"));
  KR_CHECK_POINTER(l_pcTable, return false);
  KR_CHECK_POINTER(m_pcRates, return false);
  const wxString l_sText = l_pcTable->GetActiveCellValue(1);
  // The names as the simulation reads them: a constant first, then a place.
  const KR_DS_RateReader l_cReader = KR_DS_RateReader::OfNet(m_graph, [this](const std::string& p_sName) {
    const wxString l_sName = wxString::FromUTF8(p_sName);
    if (m_mConstantNames.count(l_sName)) return KR_DS_RateReader::NameKind::Value;
    if (m_mPlaceNames.count(l_sName) || m_mContPlaceNames.count(l_sName)) return KR_DS_RateReader::NameKind::Place;
    // Tables are searched last, so one that shares its name with a constant or place is not found
    // as a table. A name found nowhere is reported as None.
    for (KR_DS_Node* l_pcTable : NodesOf(m_graph, wxT("LookupTable")))
      if (kr_formula::NameOf(l_pcTable) == l_sName) return KR_DS_RateReader::NameKind::Table;
    return KR_DS_RateReader::NameKind::None;
  });
  wxString l_sRefusal;
  if (m_pcRates->WriteRateOf(l_cReader, p_pcTransition, l_sText, p_psRate, &l_sRefusal)) return true;
  // The write goes on to its end but is refused there: the error keeps the file out.
  Fail(l_sRefusal);
  return false;
}

// A constant k gives its printed name, a place P1 printed as P1 gives "P1.t". A name that the map
// does not hold is normalised instead, so there is always a text to print.
wxString KR_ExportModelica::PrintedName(const KR_DS_RateNode& p_rName) const {
  const wxString l_sOwn = wxString::FromUTF8(p_rName.m_sName);
  wxString l_sPrinted;
  if (p_rName.m_eKind == KR_DS_RateNode::Kind::Value && ConstantNames(m_cNames)(l_sOwn, &l_sPrinted)) return l_sPrinted;
  // A place is read by its tokens.
  auto l_it = m_cNames.m_mByName.find(l_sOwn);
  return (l_it == m_cNames.m_mByName.end() ? KR_NormalizeString(l_sOwn, true) : l_it->second) +
         (p_rName.m_eKind == KR_DS_RateNode::Kind::Place ? wxT(".t") : wxT(""));
}

wxString KR_ExportModelica::MakeModelicaContinuousTransition(KR_DS_Node* p_pcNode) {
  // The arcs have to be walked before the port counts are read below, because AddConnection raises
  // those counts during the walk. The other two transition forms keep the same order.
  const wxString l_sWeights = GetNodeArcsWeights(p_pcNode);
  const int64_t l_nId = p_pcNode->GetId();
  return wxString::Format(wxT("  PetriNets.Continuous.TC%ld_%ld "), m_mInPorts[l_nId], m_mOutPorts[l_nId]) +
         GetNodeName(p_pcNode) + wxT("(") + l_sWeights + wxT(");");
}

// The rate goes into lambda once and the arcs carry plain weights, whereas a continuous transition
// has its rate multiplied into every standard arc. With rate k and one arc of weight 1 each way,
// T1 becomes "PetriNets.Stochastic.TS1_1 T1(dis="exp",lambda=k,add1=1,sub1=1);".
wxString KR_ExportModelica::MakeModelicaStochasticTransition(KR_DS_Node* p_pcNode) {
  wxString l_sRate;
  // Returning here skips the arcs, so the port counts are incomplete from now on. That does no
  // harm, as the error noted by RateOf already rules out the file.
  if (!RateOf(p_pcNode, &l_sRate)) return wxT("Error");
  const wxString l_sWeights = GetNodeArcsWeights(p_pcNode);
  const int64_t l_nId = p_pcNode->GetId();
  return wxString::Format(wxT("  PetriNets.Stochastic.TS%ld_%ld "), m_mInPorts[l_nId], m_mOutPorts[l_nId]) +
         GetNodeName(p_pcNode) + wxT("(dis=\"exp\",lambda=") + l_sRate + wxT(",") + l_sWeights + wxT(");");
}

wxString KR_ExportModelica::MakeModelicaDiscreteTransition(KR_DS_Node* p_pcNode) {
  wxString l_sDelay = wxT("0");
  // An immediate transition keeps the delay 0 and needs no DelayList. For the others the active
  // row's value may name constants and also places, which are read by their tokens.
  if (p_pcNode->GetClassName() != KR_DS_IMMEDIATE_TRANS) {
    KR_DS_ColListAttribute* l_pcDelayAttr = TableOf(p_pcNode, wxT("DelayList"));
    KR_CHECK_POINTER(l_pcDelayAttr, return wxT("Error"));
    if (!ScriptValueOf(wxT("the delay of transition ") + kr_formula::NameOf(p_pcNode), l_pcDelayAttr->GetActiveCellValue(1),
                       m_fValueNames, &l_sDelay))
      return wxT("Error");
  }
  const wxString l_sWeights = GetNodeArcsWeights(p_pcNode);
  const int64_t l_nId = p_pcNode->GetId();
  return wxString::Format(wxT("  PetriNets.Discrete.TD%ld_%ld "), m_mInPorts[l_nId], m_mOutPorts[l_nId]) +
         GetNodeName(p_pcNode) + wxT("(delay=") + l_sDelay + wxT(",") + l_sWeights + wxT(");");
}

// The settled name comes first, since it is unique within the model; the normalised Name attribute
// serves a node that has none. An empty name is only warned about and still returned.
wxString KR_ExportModelica::GetNodeName(KR_DS_Node* p_pcNode) {
  auto l_itPrinted = m_cNames.m_mNodes.find(p_pcNode);
  wxString l_sName;
  if (l_itPrinted != m_cNames.m_mNodes.end()) {
    l_sName = l_itPrinted->second;
  } else {
    KR_DS_Attribute* l_pcName = p_pcNode->GetAttribute(wxT("Name"));
    l_sName = KR_NormalizeString(l_pcName ? l_pcName->GetValueString() : wxString(), true);
  }
  if (l_sName.IsEmpty()) KR_LOGWARNING_(KR_AT(wxT("Modelica does not support empty names")));
  return l_sName;
}

// The direction counts: only a standard arc that leads from the first node to the second is found,
// not one that leads back.
bool KR_ExportModelica::CheckForExistingEdge(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo) {
  for (KR_DS_Edge* l_pcEdge : *p_pcFrom->GetSourceEdges())
    if (l_pcEdge->GetTarget() == p_pcTo && EdgeClassOf(l_pcEdge) == KR_DS_EDGE) return true;
  return false;
}

// Builds the "add" entries for the arcs out of the transition and the "sub" entries for those into
// it, and registers a connection for each. A continuous transition with rate k, an outgoing arc of
// weight 1 and an incoming one of weight 2 gives "add1=k,sub1=2*k". For the other kinds the
// formula stays empty and the weights stand alone.
wxString KR_ExportModelica::GetNodeArcsWeights(KR_DS_Node* p_pcTransition) {
  wxString l_sFormula;
  if (p_pcTransition->GetClassName() == KR_DS_CONTINUOUS_TRANS && !RateOf(p_pcTransition, &l_sFormula))
    return wxT("Error");
  wxString l_sWeights;
  // Counts only the arcs that are written, in step with the transition's out connectors: add2
  // belongs to outPlaces2. Skipped arcs must raise neither number. The same holds for j, "sub" and
  // the in connectors.
  long i = 1;
  for (KR_DS_Edge* l_pcEdge : *p_pcTransition->GetSourceEdges()) {
    if (EdgeClassOf(l_pcEdge) != KR_DS_EDGE) continue;
    l_sWeights << wxT("add") << i << wxT("=") << GetArcWeight(l_pcEdge, l_sFormula) << wxT(",");
    AddConnection(l_pcEdge);
    ++i;
  }
  long j = 1;
  for (KR_DS_Edge* l_pcEdge : *p_pcTransition->GetTargetEdges()) {
    auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    if (!l_pcSource) continue;
    const wxString l_sClass = EdgeClassOf(l_pcEdge);
    if (l_sClass == KR_DS_EDGE) {
      // Inhibitor and read arcs between the same two nodes are added under the same index, so they
      // share the standard arc's connector.
      l_sWeights << wxT("sub") << j << wxT("=") << GetArcWeight(l_pcEdge, l_sFormula) << wxT(",")
                 << GetExtendedArcsMultiplicity(j, l_pcSource, p_pcTransition);
    } else if (CheckForExistingEdge(l_pcSource, p_pcTransition)) {
      // Its modifiers come with the standard edge beside it.
      continue;
    } else if (l_sClass == KR_DS_INHIBITOR_EDGE || l_sClass == KR_DS_READ_EDGE) {
      // Such an arc takes no tokens, hence the 0, but it still needs a connector for its
      // condition. A read arc of weight 3 as the second input gives "sub2=0,threshold2=3".
      l_sWeights << wxT("sub") << j << wxT("=0,") << GetExtendedArcsMultiplicity(j, l_pcSource, p_pcTransition);
    } else {
      // No connector stands for it, so neither node counts one.
      LeaveOutArc(l_pcEdge);
      continue;
    }
    AddConnection(l_pcEdge);
    ++j;
  }
  // Every entry ends in a comma, so the last comma is always the surplus one. A transition without
  // written arcs has none and gives an empty text.
  const size_t l_nLast = l_sWeights.rfind(wxT(','));
  return l_nLast == wxString::npos ? wxString() : l_sWeights.substr(0, l_nLast);
}

// A weight of 1 leaves the formula as it is, and an empty formula leaves the weight. Otherwise
// both become factors: weight 2 and rate k+1 give "2*(k+1)".
wxString KR_ExportModelica::GetArcWeight(KR_DS_Edge* p_pcEdge, const wxString& p_sFormula) {
  KR_DS_Attribute* l_pcAtt = p_pcEdge->GetAttribute(wxT("Multiplicity"));
  KR_CHECK_POINTER(l_pcAtt, return wxT("Error: No Equation Attribute"));
  wxString l_sMultiplicity;
  if (!WeightOf(p_pcEdge, l_pcAtt->GetValueString(), &l_sMultiplicity)) return wxT("Error");
  if (p_sFormula.IsEmpty()) return l_sMultiplicity;
  if (l_sMultiplicity == wxT("1")) return p_sFormula;
  return Factor(l_sMultiplicity) + wxT("*") + Factor(p_sFormula);
}

// Collects the conditions that inhibitor and read arcs from the place put on the transition. With
// index 1, an inhibitor arc of weight 2 gives "inhibition1=2,". The comma at the end is part of
// the result, as the caller appends the text directly to its list.
wxString KR_ExportModelica::GetExtendedArcsMultiplicity(long p_nIndex, KR_DS_Node* p_pcPlace, KR_DS_Node* p_pcTransition) {
  wxString l_sText;
  for (KR_DS_Edge* l_pcEdge : *p_pcPlace->GetSourceEdges()) {
    if (l_pcEdge->GetTarget() != p_pcTransition) continue;
    const wxString l_sClass = EdgeClassOf(l_pcEdge);
    if (l_sClass == KR_DS_EDGE) continue;  // its weight is the "sub" entry's, read there
    if (l_sClass != KR_DS_INHIBITOR_EDGE && l_sClass != KR_DS_READ_EDGE) {
      LeaveOutArc(l_pcEdge);
      continue;
    }
    KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity"));
    wxString l_sWeight;
    // An arc without a Multiplicity attribute counts with weight 1.
    if (!WeightOf(l_pcEdge, l_pcWeight ? l_pcWeight->GetValueString() : wxString(wxT("1")), &l_sWeight)) continue;
    l_sText << (l_sClass == KR_DS_INHIBITOR_EDGE ? wxT("inhibition") : wxT("threshold")) << p_nIndex << wxT("=")
            << l_sWeight << wxT(",");
  }
  return l_sText;
}

// The lookup captures this object and reads m_cNames when it is called, so it must not outlive the
// exporter. Constants are tried first, as in the rates, and a name that is neither constant nor
// place gives false.
KR_ScriptNameLookup KR_ExportModelica::ValueNames() const {
  const KR_ScriptNameLookup l_fConstants = ConstantNames(m_cNames);
  return [this, l_fConstants](const wxString& p_sPiece, wxString* p_psOut) {
    if (l_fConstants(p_sPiece, p_psOut)) return true;
    // Every other name the map leads from is a place: its tokens.
    auto l_it = m_cNames.m_mByName.find(p_sPiece);
    if (l_it == m_cNames.m_mByName.end()) return false;
    *p_psOut = l_it->second + wxT(".t");
    return true;
  };
}

// The owner text only tells a message which arc is meant; an end that is not a node appears there
// with an empty name.
bool KR_ExportModelica::WeightOf(KR_DS_Edge* p_pcEdge, const wxString& p_sText, wxString* p_psOut) {
  auto* l_pcSource = dynamic_cast<KR_DS_Node*>(p_pcEdge->GetSource());
  auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(p_pcEdge->GetTarget());
  const wxString l_sOwner = wxT("the weight of the arc from ") + (l_pcSource ? kr_formula::NameOf(l_pcSource) : wxString()) +
                            wxT(" to ") + (l_pcTarget ? kr_formula::NameOf(l_pcTarget) : wxString());
  return ScriptValueOf(l_sOwner, p_sText, m_fValueNames, p_psOut);
}

// Numbers the arc at both ends, counting from 1 separately for each node. If it is the second arc
// out of place P1 and the first into transition T1, the line is
// "connect(P1.outTransition2,T1.inPlaces1);". An arc without a node at both ends is neither
// counted nor connected.
void KR_ExportModelica::AddConnection(KR_DS_Edge* p_pcEdge) {
  auto* l_pcSource = dynamic_cast<KR_DS_Node*>(p_pcEdge->GetSource());
  auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(p_pcEdge->GetTarget());
  if (!l_pcSource || !l_pcTarget) return;
  const long l_nOut = ++m_mOutPorts[l_pcSource->GetId()];
  const long l_nIn = ++m_mInPorts[l_pcTarget->GetId()];
  m_sConnections += MakeConnector(p_pcEdge, l_nOut, l_nIn) + wxT("\n");
}

// The static casts rely on AddConnection, which has tested both ends.
wxString KR_ExportModelica::MakeConnector(KR_DS_Edge* p_pcEdge, long p_nOut, long p_nIn) {
  auto* l_pcSource = static_cast<KR_DS_Node*>(p_pcEdge->GetSource());
  auto* l_pcTarget = static_cast<KR_DS_Node*>(p_pcEdge->GetTarget());
  // A place's connectors are named after transitions, a transition's after places.
  auto l_fnFamily = [](KR_DS_Node* p_pcNode) {
    return KR_DS_Nodeclass::KindOf(p_pcNode) == KR_DS_NodeKind::Place ? wxString(wxT("Transition")) : wxString(wxT("Places"));
  };
  return wxT("  connect(") + GetNodeName(l_pcSource) + wxT(".out") + l_fnFamily(l_pcSource) +
         wxString::Format(wxT("%ld"), p_nOut) + wxT(",") + GetNodeName(l_pcTarget) + wxT(".in") +
         l_fnFamily(l_pcTarget) + wxString::Format(wxT("%ld"), p_nIn) + wxT(");");
}

// Modelica wants the connect equations in an equation section after the declarations, which is why
// they were collected while the transitions were walked.
void KR_ExportModelica::TransformEdges() {
  m_file.Write(wxT("equation\n"));
  m_file.Write(m_sConnections);
}

// One arc can be met several times, from its transition, from its place and in WarnUnwritten; the
// set lets it into the report once.
void KR_ExportModelica::LeaveOutArc(KR_DS_Edge* p_pcEdge) {
  if (m_setArcsLeftOut.insert(p_pcEdge).second) m_cLeftOut.AddElement(p_pcEdge);
}

// TransformTransitions does not visit scheduled transitions, so they are gathered here together
// with the arcs on both sides. Arcs left out earlier are already in the same report. An empty
// report gives no warning.
void KR_ExportModelica::WarnUnwritten() {
  for (KR_DS_Node* l_pcNode : NodesOf(m_graph, KR_DS_SCHEDULED_TRANS)) {
    m_cLeftOut.AddElement(l_pcNode);
    for (KR_EdgeList* l_plEdges : {l_pcNode->GetTargetEdges(), l_pcNode->GetSourceEdges()})
      for (KR_DS_Edge* l_pcEdge : *l_plEdges) LeaveOutArc(l_pcEdge);
  }
  const wxString l_sWarning = m_cLeftOut.Text(wxT("Modelica has no form for these parts of the net"));
  if (!l_sWarning.IsEmpty()) KR_LOGWARNING_(l_sWarning);
}

bool KR_ExportModelica::WriteSimulationFile(const wxString& p_sModelName) {
  if (!m_cSimulation.m_bGenerate) return true;
  const wxString l_sScript = ScriptName(m_fileName);
  wxString l_sReason;
  // The script is opened as an atomic file and stays aside until CommitFile; nothing under its
  // final name changes here.
  if (!m_cScript.Open(l_sScript, &l_sReason)) {
    SetLastError(wxT("Cannot write the simulation file ") + l_sScript + wxT(": ") + l_sReason);
    return false;
  }
  // The values as typed, without the blanks around them: SimulationRefusal has read them.
  const wxString l_sText = wxT("cd(\" \");\t//select the path where the Model and the library are \n") +
                           wxString(wxT("loadFile(\"PetriNets.mo\");\n")) + wxT("loadFile(") +
                           StringLiteral(wxFileName(m_fileName).GetFullName()) + wxT(");\n") + wxT("simulate(") + p_sModelName +
                           wxT(", startTime=") + Trimmed(m_cSimulation.m_sStart) + wxT(", stopTime=") +
                           Trimmed(m_cSimulation.m_sEnd) + wxT(", numberOfIntervals=") +
                           Trimmed(m_cSimulation.m_sIntervals) + wxT(", tolerance=") +
                           Trimmed(m_cSimulation.m_sTolerance) + wxT(", method=\"dassl\");");
  // The length is taken from the UTF-8 bytes, not from the characters, which differ once a file
  // name holds letters beyond ASCII.
  const wxScopedCharBuffer l_cBytes = l_sText.utf8_str();
  // A short write fails the commit, which puts the script in place with the model.
  fwrite(l_cBytes.data(), 1, l_cBytes.length(), m_cScript.GetStream());
  return true;
}

bool KR_ExportModelica::AddToDialog(KR_DLG_ExportProperties* p_pcDialog, const KR_ExportContext&) {
  // Each dialog starts from the default settings. The pointers are cleared as well, so that
  // without a page OnDialogOk finds no controls and leaves the defaults in force.
  m_cSimulation = Simulation();
  m_pcSimulationFile = nullptr;
  m_pcStartTime = nullptr;
  m_pcEndTime = nullptr;
  m_pcIntervals = nullptr;
  m_pcTolerance = nullptr;
  KR_WDG_NotebookPage* l_pcPage = p_pcDialog ? p_pcDialog->AddPage(wxT("Simulation")) : nullptr;
  if (!l_pcPage) return true;
  auto* l_pcBox = new wxStaticBoxSizer(wxVERTICAL, l_pcPage, wxString());
  wxWindow* l_pcParent = l_pcBox->GetStaticBox();
  m_pcSimulationFile = new wxCheckBox(l_pcParent, wxID_ANY, wxT("Generate Simulation File"));
  m_pcSimulationFile->SetValue(m_cSimulation.m_bGenerate);
  l_pcBox->Add(m_pcSimulationFile, 0, wxALL, 5);
  const std::pair<const wxChar*, wxWeakRef<wxTextCtrl>*> l_aRows[] = {{wxT("Start Time:"), &m_pcStartTime},
                                                                       {wxT("End Time:"), &m_pcEndTime},
                                                                       {wxT("Simulation Interval:"), &m_pcIntervals},
                                                                       {wxT("Tolerance:"), &m_pcTolerance}};
  // Both arrays list the four fields in the same order, as the loop below pairs them by index. A
  // field added to one needs its partner in the other and a higher loop bound.
  const wxString* l_apDefaults[] = {&m_cSimulation.m_sStart, &m_cSimulation.m_sEnd, &m_cSimulation.m_sIntervals,
                                    &m_cSimulation.m_sTolerance};
  for (size_t i = 0; i < 4; ++i) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcRow->Add(new wxStaticText(l_pcParent, wxID_ANY, l_aRows[i].first), 1, wxALL | wxEXPAND, 5);
    *l_aRows[i].second = new wxTextCtrl(l_pcParent, wxID_ANY, *l_apDefaults[i]);
    l_pcRow->Add(l_aRows[i].second->get(), 0, wxALL, 5);
    l_pcBox->Add(l_pcRow, 0, wxEXPAND);
  }
  l_pcPage->AddControl(l_pcBox, 0, wxALL | wxEXPAND, 5);
  return true;
}

bool KR_ExportModelica::OnDialogOk() {
  // If any control is missing, the stored settings stay as they are and the dialog is accepted.
  if (m_pcSimulationFile && m_pcStartTime && m_pcEndTime && m_pcIntervals && m_pcTolerance) {
    // The values go into a copy first, so a refused entry leaves the stored settings untouched.
    Simulation l_cTyped;
    l_cTyped.m_bGenerate = m_pcSimulationFile->GetValue();
    l_cTyped.m_sStart = m_pcStartTime->GetValue();
    l_cTyped.m_sEnd = m_pcEndTime->GetValue();
    l_cTyped.m_sIntervals = m_pcIntervals->GetValue();
    l_cTyped.m_sTolerance = m_pcTolerance->GetValue();
    // Without the script the values are not used.
    const wxString l_sRefusal = l_cTyped.m_bGenerate ? SimulationRefusal(l_cTyped) : wxString();
    if (!l_sRefusal.IsEmpty()) {
      KR_MESSAGEBOX(l_sRefusal, wxT("Notification"), wxOK | wxICON_WARNING);
      return false;
    }
    m_cSimulation = l_cTyped;
  }
  return true;
}
