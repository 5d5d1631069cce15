/*
 * Turns the continuous part of a net into ordinary differential equations, one per continuous
 * place, and writes them as plain text, as an Octave script or as a Matlab script. CollectPlaces
 * fixes the printed names and builds the right sides; the script formats then pass them through
 * FunctionRightSides, which replaces places by vector elements and checks the names. The DoWrite
 * methods put the text together and write it last, so a cancelled or failed step returns before
 * the first write. The printed names in m_cNames are shared by all blocks of a script and must not
 * change after CollectPlaces has set them.
 */
#include "export/equations/KR_ExportContODE.h"

#include <wx/filename.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <set>

#include "leftout/KR_ArcsLeftOut.h"
#include "export/KR_ScriptNames.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/formulas/KR_DS_ContinuousPlaceFormula.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/formulas/KR_DS_PlaceODE.h"
#include "kr_ds/formulas/KR_DS_RateWriter.h"

// A stage has its start and its share of the whole, and starts where the one before it ends: 0.0 +
// 0.5 = 0.5, 0.5 + 0.4 = 0.9 and 0.9 + 0.1 = 1.0. Changing one share therefore moves the stages
// after it.
const std::vector<KR_ExportProgress::Stage>& KR_EquationStages() {
  static const std::vector<KR_ExportProgress::Stage> s_vStages = {{wxT("Reading the rates"), 0.0, 0.5},
                                                                  {wxT("Writing the equations"), 0.5, 0.4},
                                                                  {wxT("Writing the file"), 0.9, 0.1}};
  return s_vStages;
}

// Returns false in three cases: the stage could not begin, the run was stopped, or the equations
// failed. Only in the last case is an error text copied to p_rOwner, so that a cancelled run is
// not reported as a fault of the net.
bool KR_BuildEquations(KR_DS_PlaceODE& p_rEquations, KR_DS_Graph* p_pcGraph, KR_ExportProgress& p_rProgress,
                       KR_Error& p_rOwner) {
  KR_DS_Nodeclass* l_pcTransitions = p_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_TRANS);
  if (!p_rProgress.Begin(KR_EQUATION_RATES, l_pcTransitions ? l_pcTransitions->GetElements()->size() : 0)) return false;
  // The callback holds a reference to the progress object, which therefore has to outlive the use
  // of these equations.
  p_rEquations.SetStep([&p_rProgress] { return p_rProgress.Step(); });
  if (p_rEquations.Initialize()) return true;
  if (!p_rEquations.Stopped()) p_rOwner.SetLastError(p_rEquations.GetLastError());
  return false;
}

wxString KR_DiscretePartsWarning(KR_DS_Graph* p_pcGraph, const wxString& p_sTarget) {
  KR_ArcsLeftOut l_cParts;
  if (!p_pcGraph) return wxString();
  // A node of a place or transition class that is neither continuous nor coarse.
  auto l_fDiscrete = [](KR_Data* p_pcNode, KR_DS_NodeKind p_eKind) {
    // The ends of an edge arrive as KR_Data, so the cast is needed; an end that is no node, or a
    // node without a class, counts as not discrete.
    auto* l_pcNode = dynamic_cast<KR_DS_Node*>(p_pcNode);
    KR_DS_Nodeclass* l_pcClass = l_pcNode ? l_pcNode->GetNodeclass() : nullptr;
    return l_pcClass && l_pcClass->GetKind() == p_eKind && !l_pcClass->IsCoarse() && !l_pcClass->IsContinuous();
  };
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      if (l_fDiscrete(l_pcNode, KR_DS_NodeKind::Place)) {
        // The marking is quoted as the text the node holds, which may be a constant's name and not
        // a number. A place without the attribute is reported with 0.
        KR_DS_Attribute* l_pcMarking = l_pcNode->GetAttribute(wxT("Marking"));
        l_cParts.Add(KR_ArcsLeftOut::Element(l_pcNode) + wxT(" is held at its initial marking ") +
                     (l_pcMarking ? l_pcMarking->GetValueString() : wxString(wxT("0"))));
      } else if (l_fDiscrete(l_pcNode, KR_DS_NodeKind::Transition)) {
        l_cParts.AddElement(l_pcNode);
      }
    }
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses()) {
    const wxString l_sClass = l_pcClass->GetName();
    // Edges of these classes test or modify and move no tokens. Reset edges are not among them and
    // are reported whatever nodes they join.
    const bool l_bCondition = l_sClass == KR_DS_READ_EDGE || l_sClass == KR_DS_EQUAL_EDGE ||
                              l_sClass == KR_DS_INHIBITOR_EDGE || l_sClass == KR_DS_MODIFIER_EDGE;
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
      KR_Data* l_pcSource = l_pcEdge->GetSource();
      KR_Data* l_pcTarget = l_pcEdge->GetTarget();
      // A discrete transition at either end is enough to report the edge, whatever its class. With
      // a discrete place and a continuous transition the class decides: a read edge is kept
      // silently, as it enters the rate, while a plain edge is reported, since the place's marking
      // does not change.
      const bool l_bDiscreteTransition = l_fDiscrete(l_pcSource, KR_DS_NodeKind::Transition) ||
                                         l_fDiscrete(l_pcTarget, KR_DS_NodeKind::Transition);
      const bool l_bDiscretePlace =
          l_fDiscrete(l_pcSource, KR_DS_NodeKind::Place) || l_fDiscrete(l_pcTarget, KR_DS_NodeKind::Place);
      // A condition on a held place stays in the rate it steers.
      if (l_bDiscreteTransition || l_sClass == KR_DS_RESET_EDGE || (l_bDiscretePlace && !l_bCondition))
        l_cParts.AddElement(l_pcEdge);
    }
  }
  return l_cParts.Text(p_sTarget +
                       wxT(" has no discrete dynamics: the discrete places keep their initial marking, and the "
                           "discrete transitions and the arcs that enter no equation are left out"));
}

KR_ExportContODE::KR_ExportContODE(std::vector<wxString> p_vClasses, const wxString& p_sStopped)
    : KR_ExportPT(std::move(p_vClasses)), m_cProgress(m_cContext, *this, KR_EquationStages(), p_sStopped) {}

KR_ExportContODE2Text::KR_ExportContODE2Text()
    : KR_ExportContODE({KR_DS_CONTINUOUSPED_CLASS, KR_DS_HYBRIDPN_CLASS},
                       wxT("The ODE text export was cancelled; nothing is written.")) {}

KR_ExportContODE2Octave::KR_ExportContODE2Octave()
    : KR_ExportContODE({KR_DS_CONTINUOUSPED_CLASS, KR_DS_HYBRIDPN_CLASS},
                       wxT("The Octave export was cancelled; nothing is written.")) {}

// Unlike the other two exports, this one does not accept hybrid nets.
KR_ExportCPN2Matlab::KR_ExportCPN2Matlab()
    : KR_ExportContODE({KR_DS_CONTINUOUSPED_CLASS}, wxT("The Matlab export was cancelled; nothing is written.")) {}

namespace {

// The functions of both languages that the equations call: the holding at 0 and those of the
// rate functions that Octave and Matlab have by the same name.
const wxChar* const kCalls[] = {wxT("max"), wxT("sqrt"), wxT("sin"),   wxT("asin"),  wxT("cos"),
                                wxT("acos"), wxT("tan"), wxT("atan"), wxT("log"),   wxT("log10"),
                                wxT("ceil"), wxT("floor"), wxT("abs"), wxT("exp")};

// The functions of the equations that neither language has, defined in the equation function
// where its right sides call them: the absolute value and the square as the rates write them,
// and the conditions of read, equal and inhibitor arcs, as the simulation opens them.
struct Helper {
  // The name has to be the one its definition assigns: a definition is chosen by finding this name
  // among the calls in the right sides.
  const wxChar* m_pchName;
  const wxChar* m_pchDefinition;
};
// The weight comes first and the marking second. For weight 2 and marking 3, Read gives 1, Equal
// gives 0 and Inhibit gives 0, and the result works as a factor that switches a rate on or off.
// The definitions call just built-in functions, so none of them needs another entry of this table.
const Helper kHelpers[] = {
    {wxT("fabs"), wxT("fabs = @(v) abs (v);")},
    {wxT("sqr"), wxT("sqr = @(v) v .^ 2;")},
    {wxT("Read"), wxT("Read = @(w, v) double (v >= w);")},
    {wxT("Equal"), wxT("Equal = @(w, v) double (v == w);")},
    {wxT("Inhibit"), wxT("Inhibit = @(w, v) double (v < w);")},
};

// The words of both languages, the names the scripts give their own values and the functions
// the equations call: a variable of such a name would hide the function.
std::set<wxString> Reserved() {
  std::set<wxString> l_setWords = KR_OctaveKeywords();
  // These are the variables and functions of the generated text itself. A place printed as p, for
  // example, would overwrite the list of place names that the legend uses. A new variable in the
  // script text has to be added here too.
  for (const wxChar* l_pchName : {wxT("x"), wxT("t"), wxT("f"), wxT("g"), wxT("p"), wxT("m0"), wxT("dx"), wxT("xdot"),
                                  wxT("StartT"), wxT("StopT"), wxT("OutputSteps"), wxT("odeset")})
    l_setWords.insert(l_pchName);
  l_setWords.insert(std::begin(kCalls), std::end(kCalls));
  for (const Helper& l_rHelper : kHelpers) l_setWords.insert(l_rHelper.m_pchName);
  for (const wxString& l_sName : KR_DS_RateWriter::CalledNames(KR_DS_RateWriter::Language::Octave)) l_setWords.insert(l_sName);
  return l_setWords;
}

}  // namespace

// Fills p_pvPlaces in the order of the node class, which later gives the rows of the equation
// system. With p_bScript false, places keep their own names and the rates stay in the program's
// notation; with it true, names are made valid for the scripts and rates are written in Octave
// syntax, for Matlab as well. On false, the list may be empty or partly filled and is not to be
// used.
bool KR_ExportContODE::CollectPlaces(std::vector<Place>* p_pvPlaces, bool p_bScript, const wxString& p_sLanguage) {
  m_cProgress.Reset();
  p_pvPlaces->clear();
  m_cNames = p_bScript ? PrintProgramNames(Reserved())
                       : ProgramNames();
  // The renaming has to be finished before the equations and the rate writer are set up, since
  // both read the printed names from m_cNames.m_mByName through a pointer.
  if (p_bScript) {
    MatlabNames();
    const wxString l_sFileWarning = KR_ScriptFileNameWarning(m_fileName);
    if (!l_sFileWarning.IsEmpty()) KR_LOGWARNING_(KR_AT(l_sFileWarning));
  }
  KR_DS_PlaceODE l_cEquations(m_graph);
  if (p_bScript) l_cEquations.SetPrintedNames(&m_cNames.m_mByName);
  // The rates as the simulator reads them, in the language of the file.
  const std::map<wxString, wxString>* l_pmPrinted = p_bScript ? &m_cNames.m_mByName : nullptr;
  KR_DS_RateWriter l_cWriter(p_bScript ? KR_DS_RateWriter::Language::Octave : KR_DS_RateWriter::Language::Rates,
                             p_sLanguage, [l_pmPrinted](const KR_DS_RateNode& p_rName) {
                               return kr_formula::PrintedName(l_pmPrinted, wxString::FromUTF8(p_rName.m_sName));
                             });
  // The scripts run from StartT = 0 to StopT = 100.
  if (p_bScript) l_cWriter.SetInterval(0, 100);
  // The equations use the writer through this pointer while they are built and in ConstructODE
  // below, so it has to live as long as they are asked for right sides.
  l_cEquations.SetRateWriter(&l_cWriter);
  // The export dialog says why in its one box.
  if (!KR_BuildEquations(l_cEquations, m_graph, m_cProgress, *this)) return false;
  KR_DS_Nodeclass* l_pcClass = m_graph->GetNodeclass(KR_DS_CONTINUOUS_PLACE);
  // A script's places are walked once more for their vector form.
  if (!m_cProgress.Begin(KR_EQUATION_EQUATIONS, l_pcClass->GetElements()->size() * (p_bScript ? 2 : 1))) return false;
  // The position counts all continuous places, fixed ones included. If the second of three places
  // is fixed, its right side is 0 and the third still asks for equation 2.
  long p = 0;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    if (!m_cProgress.Step()) return false;
    Place l_cPlace;
    l_cPlace.m_sName = kr_formula::NameOf(l_pcNode);
    auto l_itPrinted = m_cNames.m_mNodes.find(l_pcNode);
    // The text format prints a place's own name. A script takes the name assigned to the node, and
    // a node without one falls back to its normalised name.
    l_cPlace.m_sPrinted = !p_bScript ? l_cPlace.m_sName
                          : l_itPrinted != m_cNames.m_mNodes.end() ? l_itPrinted->second
                                                                  : KR_NormalizeString(l_cPlace.m_sName, true);
    KR_DS_Attribute* l_pcMarking = l_pcNode->GetAttribute(wxT("Marking"));
    l_cPlace.m_sMarking = l_pcMarking ? l_pcMarking->GetValueString() : wxString(wxT("0"));
    auto* l_pcFixed = dynamic_cast<KR_DS_BoolAttribute*>(l_pcNode->GetAttribute(wxT("Fixed")));
    // A fixed place keeps its row with the derivative 0 instead of being dropped, so its marking
    // stays constant and the positions of the other places hold.
    l_cPlace.m_sRightSide = l_pcFixed && l_pcFixed->GetValue() ? wxString(wxT("0")) : l_cEquations.ConstructODE(p);
    p_pvPlaces->push_back(l_cPlace);
    ++p;
  }
  return true;
}

// Renames on top of the names chosen before, using constants and nodes as one set because both
// become variables of the same script.
void KR_ExportContODE::MatlabNames() {
  std::set<wxString> l_setNames;
  for (const auto& l_rEntry : m_cNames.m_mConstants) l_setNames.insert(l_rEntry.second);
  for (const auto& l_rEntry : m_cNames.m_mNodes) l_setNames.insert(l_rEntry.second);
  const std::map<wxString, wxString> l_mRenames =
      KR_MatlabRenames(l_setNames, Reserved());
  // All three maps have to change together: the first two supply the names that are declared, the
  // third those that the equations read. Leaving one out would make an equation read a variable
  // that the script does not define.
  KR_RenameValues(m_cNames.m_mConstants, l_mRenames);
  KR_RenameValues(m_cNames.m_mNodes, l_mRenames);
  KR_RenameValues(m_cNames.m_mByName, l_mRenames);
  KR_WarnMatlabRenames(l_mRenames);
}

// Positions count from 0. If two places had the same printed name, emplace would keep the first
// one's position.
std::map<wxString, long> KR_ExportContODE::Positions(const std::vector<Place>& p_vPlaces) {
  std::map<wxString, long> l_mPositions;
  for (size_t p = 0; p < p_vPlaces.size(); ++p) l_mPositions.emplace(p_vPlaces[p].m_sPrinted, long(p));
  return l_mPositions;
}

// With the places A and B at positions 0 and 1, k*A-B becomes k*x(1)-x(2). The added 1 is needed
// because Octave and Matlab count vector elements from 1. A name that is no continuous place, such
// as the constant k, is left as it is.
wxString KR_ExportContODE::VectorForm(const wxString& p_sRightSide, const std::map<wxString, long>& p_mPositions) {
  return KR_ReplaceScriptNames(p_sRightSide, [&p_mPositions](const wxString& p_sPiece, wxString* p_psOut) {
    auto l_it = p_mPositions.find(p_sPiece);
    if (l_it == p_mPositions.end()) return false;
    *p_psOut = wxString::Format(wxT("x(%ld)"), l_it->second + 1);
    return true;
  });
}

// Checks the right sides as well as converting them, so that an unknown name stops the export here
// and not the script when it runs. It relies on m_cNames as CollectPlaces left it and takes the
// second half of the progress steps counted there.
bool KR_ExportContODE::FunctionRightSides(const std::vector<Place>& p_vPlaces, const wxString& p_sLanguage,
                                          std::vector<wxString>* p_pvRightSides, wxString* p_psHelpers) {
  std::set<wxString> l_setCalls(std::begin(kCalls), std::end(kCalls));
  // After the replacement a place reads x(1), which has the form of a function call, so x has to
  // be among the known calls.
  l_setCalls.insert(wxT("x"));
  for (const Helper& l_rHelper : kHelpers) l_setCalls.insert(l_rHelper.m_pchName);
  for (const wxString& l_sName : KR_DS_RateWriter::CalledNames(KR_DS_RateWriter::Language::Octave)) l_setCalls.insert(l_sName);
  // The time and the values the rates may read that both languages have.
  std::set<wxString> l_setValues = {wxT("t"), wxT("Inf"), wxT("NaN")};
  for (const auto& l_rEntry : m_cNames.m_mConstants) l_setValues.insert(l_rEntry.second);
  // The discrete places that the equations read get their lines in the function.
  for (const auto& l_rEntry : m_mPlaceIds) {
    // Looked up by node, because the values of the check are the printed names and those may
    // differ from the net's.
    auto l_itPrinted = m_cNames.m_mNodes.find(l_rEntry.second->m_pcNode);
    if (l_itPrinted != m_cNames.m_mNodes.end()) l_setValues.insert(l_itPrinted->second);
  }
  const std::map<wxString, long> l_mPositions = Positions(p_vPlaces);
  p_pvRightSides->clear();
  std::set<wxString> l_setCalled;
  for (const Place& l_rPlace : p_vPlaces) {
    if (!m_cProgress.Step()) return false;
    p_pvRightSides->push_back(VectorForm(l_rPlace.m_sRightSide, l_mPositions));
    // Calls are collected over all places before any definition is written, so a helper used in
    // several equations is defined once.
    const std::set<wxString> l_setUsed = KR_CalledNames(p_pvRightSides->back());
    l_setCalled.insert(l_setUsed.begin(), l_setUsed.end());
    const wxString l_sUndefined = KR_UndefinedScriptName(p_pvRightSides->back(), l_setValues, l_setCalls);
    if (l_sUndefined.IsEmpty()) continue;
    // The message quotes the right side from before the vector form, in which the places still
    // have names and not numbers. The first place with an unknown name ends the export.
    SetLastError(wxT("The equation of place ") + l_rPlace.m_sName + wxT(" cannot be written for ") + p_sLanguage +
                 wxT(": it reads ") + l_sUndefined + wxT(", which ") + p_sLanguage +
                 wxT(" does not know; nothing is written: ") + l_rPlace.m_sRightSide);
    KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  }
  p_psHelpers->clear();
  for (const Helper& l_rHelper : kHelpers)
    if (l_setCalled.count(l_rHelper.m_pchName)) *p_psHelpers += wxString(l_rHelper.m_pchDefinition) + wxT("\n");
  for (const auto& l_rHelper : KR_DS_RateWriter::OctaveHelpers())
    if (l_setCalled.count(l_rHelper.first)) *p_psHelpers += l_rHelper.second + wxT("\n");
  if (!p_psHelpers->IsEmpty())
    p_psHelpers->Prepend(wxT("% the functions of the equations that the language does not have\n"));
  return true;
}

// Opens the last stage. The DoWrite methods call it after all conversions and before their first
// write, so a stop noticed here still leaves the file without content from them.
bool KR_ExportContODE::BeginText() { return m_cProgress.Begin(KR_EQUATION_TEXT, 1); }

wxString KR_ExportContODE::BaseName() const { return wxFileName(m_fileName).GetName(); }

// Prepares text for a single-quoted string of the scripts, where a quote is written twice: it's
// becomes it''s. Line breaks become blanks, as such a string has to end on its line. The pair of
// carriage return and line feed is replaced first, so it gives one blank and not two.
wxString KR_ExportContODE::Quoted(const wxString& p_sText) {
  wxString l_sText = p_sText;
  l_sText.Replace(wxT("'"), wxT("''"));
  l_sText.Replace(wxT("\r\n"), wxT(" "));
  l_sText.Replace(wxT("\n"), wxT(" "));
  l_sText.Replace(wxT("\r"), wxT(" "));
  return l_sText;
}

// Gives for instance ", k1, k2", ready to follow a fixed first argument, and an empty text for a
// net without constants. The function head and its call both use this text, so the order of the
// constants agrees.
wxString KR_ExportContODE::ConstantArguments() const {
  wxString l_sText;
  for (const auto& l_rEntry : m_cNames.m_mConstants) l_sText += wxT(", ") + l_rEntry.second;
  return l_sText;
}

// Values are converted with the printed constant names, so a constant defined through another one
// reads the name under which that one is declared. If a value cannot be converted, the result is
// false and *p_psBlock is left untouched.
bool KR_ExportContODE::ConstantsBlock(wxString* p_psBlock) {
  wxString l_sText = wxT("% definition of constants\n");
  const KR_ScriptNameLookup l_fConstants = ConstantNames(m_cNames);
  for (const auto& l_rEntry : m_mConstantIds) {
    auto l_itPrinted = m_cNames.m_mConstants.find(l_rEntry.first);
    wxString l_sValue;
    if (!ScriptValueOf(wxT("constant ") + l_rEntry.second->m_sName, l_rEntry.second->m_sValue, l_fConstants, &l_sValue))
      return false;
    l_sText += wxT("  ") + (l_itPrinted != m_cNames.m_mConstants.end() ? l_itPrinted->second : l_rEntry.second->m_sName) +
               wxT(" = ") + l_sValue + wxT(";\n");
  }
  *p_psBlock = l_sText + wxT("\n");
  return true;
}

// Builds three blocks in one walk so that names, variables and start vector have the same order.
// For A with marking 2 and B with marking 0 they hold p = {'A','B'}, then A = 2; and B = 0;, and
// m0 = [A,B] after the opening text. The variables have to stand before m0 in the script, since m0
// reads them. On false the blocks are incomplete.
bool KR_ExportContODE::PlaceBlocks(const std::vector<Place>& p_vPlaces, const wxString& p_sMarkingOpen,
                                   wxString* p_psNames, wxString* p_psVariables, wxString* p_psMarking) {
  *p_psNames = wxT("% place names\n p = {");
  *p_psVariables = wxT("% place variables for initial marking\n");
  *p_psMarking = wxT("% initial marking\n m0 = [") + p_sMarkingOpen;
  const KR_ScriptNameLookup l_fConstants = ConstantNames(m_cNames);
  for (size_t p = 0; p < p_vPlaces.size(); ++p) {
    const wxString l_sComma = p > 0 ? wxT(",") : wxT("");
    wxString l_sMarking;
    if (!ScriptValueOf(wxT("the marking of place ") + p_vPlaces[p].m_sName, p_vPlaces[p].m_sMarking, l_fConstants,
                       &l_sMarking))
      return false;
    *p_psNames += l_sComma + wxT("'") + Quoted(p_vPlaces[p].m_sName) + wxT("'");
    *p_psVariables += p_vPlaces[p].m_sPrinted + wxT(" = ") + l_sMarking + wxT(";\n");
    *p_psMarking += l_sComma + p_vPlaces[p].m_sPrinted;
  }
  *p_psNames += wxT("};\n");
  *p_psMarking += wxT("];\n");
  return true;
}

// The lines for the csv file and the pdf begin with a percent sign, so they are comments in the
// script until a user activates them. The plot runs in Matlab, and in Octave if a graphics toolkit
// is available.
wxString KR_ExportContODE::OutputLines(const wxString& p_sResult) const {
  // The pieces are joined by concatenation and must not go through a format function, which would
  // take their percent signs as format codes.
  const wxString N = Quoted(BaseName());
  return wxT("%% write results to csv\n%fid = fopen('") + N + wxT(".csv', 'wt');\n") +
         wxT("%fprintf(fid, 'time');\n%fprintf(fid, ',%s', p{:});\n%fprintf(fid, '\\n');\n%fclose(fid);\n") +
         wxT("%dlmwrite('") + N + wxT(".csv', [t(:) ") + p_sResult + wxT("], '-append');\n\n") +
         // Octave without a display has no graphics toolkit, and Matlab has no call to choose one.
         wxT("%% plot results where graphics can be shown\n") +
         wxT("if exist ('OCTAVE_VERSION', 'builtin') == 0 || ~isempty (available_graphics_toolkits ())\n") +
         wxT("if exist ('OCTAVE_VERSION', 'builtin') ~= 0 && ~isempty (getenv ('DISPLAY')) && ") +
         wxT("any (strcmp (available_graphics_toolkits (), 'fltk'))\ngraphics_toolkit ('fltk')\nend\n") +
         wxT("figure(1)\nplot (t, ") + p_sResult +
         wxT(")\nlegend (p)\nxlabel ('time')\nylabel ('token')\n\n%print ('") + N + wxT(".pdf');\nend\n\n");
}

// Called after the file has been written without error, so a failed export does not add this
// warning to its message.
void KR_ExportContODE::WarnDiscreteParts(const wxString& p_sTarget) const {
  const wxString l_sWarning = KR_DiscretePartsWarning(m_graph, p_sTarget);
  if (!l_sWarning.IsEmpty()) KR_LOGWARNING_(KR_AT(l_sWarning));
}

// Gives the lines that set the held places to their initial marking, for instance "D = 3;" in a
// script and "D = 3" in the text. Places that no right side reads get no line, and if none is read
// the note is dropped as well. It has to be given the right sides with names, not their vector
// form.
wxString KR_ExportContODE::DiscretePlaceLines(const std::vector<Place>& p_vPlaces, bool p_bScript) const {
  std::map<wxString, const KR_Place*> l_mDiscrete;
  for (const auto& l_rEntry : m_mPlaceIds) {
    // The text's right sides read the places by their own names, a script's by its printed ones.
    if (!p_bScript) {
      l_mDiscrete.emplace(kr_formula::NameOf(l_rEntry.second->m_pcNode), l_rEntry.second);
      continue;
    }
    // A place without a printed name is skipped, since no right side could be matched to it.
    auto l_itPrinted = m_cNames.m_mNodes.find(l_rEntry.second->m_pcNode);
    if (l_itPrinted != m_cNames.m_mNodes.end()) l_mDiscrete.emplace(l_itPrinted->second, l_rEntry.second);
  }
  std::set<wxString> l_setRead;
  for (const Place& l_rPlace : p_vPlaces)
    KR_ReplaceScriptNames(l_rPlace.m_sRightSide, [&](const wxString& p_sPiece, wxString*) {
      // The replacement routine serves here as a scanner: returning false leaves the piece
      // unchanged, and the resulting text is ignored. The set removes repeated names and sorts
      // them.
      if (l_mDiscrete.count(p_sPiece)) l_setRead.insert(p_sPiece);
      return false;
    });
  if (l_setRead.empty()) return wxString();
  wxString l_sText =
      wxT("% the discrete places that rates read keep their initial marking: these equations have no discrete "
          "dynamics\n");
  for (const wxString& l_sName : l_setRead)
    l_sText += wxString::Format(wxT("%s = %lu%s\n"), l_sName, static_cast<unsigned long>(l_mDiscrete[l_sName]->m_nMarking),
                                p_bScript ? wxT(";") : wxT(""));
  return l_sText;
}

namespace {

// The times of the program's own simulation of these settings: OutputSteps steps from StartT to
// StopT, so OutputSteps + 1 points with both ends.
const wxChar* const kTimeLines =
    wxT("\n% time & output settings\nStartT = 0\nStopT = 100\nOutputSteps = 100\n\n")
    wxT("t = linspace (StartT, StopT, OutputSteps + 1);\n\n% call the ode solver\n");

// The tolerances of the Matlab script's solver: those lsode keeps in the Octave script, both
// relative and absolute the square root of the machine epsilon.
wxString Tolerance() { return KR_DS_ContinuousPlaceFormula::FormatNumber(std::sqrt(DBL_EPSILON)); }

}  // namespace

// Needs neither constants nor a start vector, so the equations are written as collected. For a
// place A the line begins with dA/dt.
bool KR_ExportContODE2Text::DoWrite() {
  std::vector<Place> l_vPlaces;
  if (!CollectPlaces(&l_vPlaces, false, wxT("the ODE text")) || !BeginText()) return false;
  // The held places first, with the same note as the scripts', a blank line after them.
  wxString l_sText = DiscretePlaceLines(l_vPlaces, false);
  if (!l_sText.IsEmpty()) l_sText += wxT("\n");
  for (const Place& l_rPlace : l_vPlaces)
    l_sText += wxT("d") + l_rPlace.m_sName + wxT("/dt = ") + l_rPlace.m_sRightSide + wxT("\n\n");
  m_file.Write(l_sText);
  if (IsError()) return false;
  WarnDiscreteParts(wxT("The ODE text"));
  return true;
}

bool KR_ExportContODE2Octave::DoWrite() {
  std::vector<Place> l_vPlaces;
  if (!CollectPlaces(&l_vPlaces, true, wxT("Octave"))) return false;
  // The equation function stands after the main function and does not see its variables, so the
  // constants are passed as arguments.
  const wxString A = ConstantArguments();
  wxString l_sConstants, l_sNames, l_sVariables, l_sMarking;
  // These blocks can fail on a value that cannot be converted, which is why they are built before
  // any text is written.
  if (!ConstantsBlock(&l_sConstants) || !PlaceBlocks(l_vPlaces, wxT("\n"), &l_sNames, &l_sVariables, &l_sMarking))
    return false;
  // Rows and references both take the place's position: in a hybrid net the ids of the
  // continuous places do not start at 0.
  std::vector<wxString> l_vRightSides;
  wxString l_sHelpers;
  if (!FunctionRightSides(l_vPlaces, wxT("Octave"), &l_vRightSides, &l_sHelpers) || !BeginText()) return false;
  wxString l_sFunction =
      wxT("% ode\n function xdot = f (x, t") + A + wxT(")\n") + DiscretePlaceLines(l_vPlaces, true) + l_sHelpers;
  for (size_t p = 0; p < l_vPlaces.size(); ++p)
    l_sFunction += wxString::Format(wxT("xdot(%lu) = "), static_cast<unsigned long>(p + 1)) + l_vRightSides[p] +
                   wxT(";\n");
  l_sFunction += wxT("end\n\n");
  // lsode calls its function with the state and the time alone. The handle g therefore wraps f and
  // adds the constants. The times 0 and 100 in kTimeLines have to stay equal to the interval that
  // CollectPlaces gives the rate writer.
  const wxString l_sMain = wxT("function ") + KR_NormalizeString(BaseName(), true) + wxT(" ()\n") + l_sConstants + l_sNames + wxT("\n") +
                           l_sVariables + wxT("\n") + l_sMarking + kTimeLines +
                           wxT("lsode_options ('integration method', 'bdf');\nlsode_options ()\n") +
                           wxT("g = @(m0, t) f (m0, t") + A + wxT(");\ndx = lsode (g, m0, t);\n\n") +
                           OutputLines(wxT("dx")) + wxT("end\n\n");
  m_file.Write(l_sMain);
  m_file.Write(wxT("\n"));
  m_file.Write(l_sFunction);
  m_file.Write(wxT("\n"));
  if (IsError()) return false;
  WarnDiscreteParts(wxT("The Octave script"));
  return true;
}

// Follows the steps of the Octave export with the differences that ode15s and nested functions
// bring.
bool KR_ExportCPN2Matlab::DoWrite() {
  std::vector<Place> l_vPlaces;
  if (!CollectPlaces(&l_vPlaces, true, wxT("Matlab"))) return false;
  wxString l_sConstants, l_sNames, l_sVariables, l_sMarking;
  if (!ConstantsBlock(&l_sConstants) || !PlaceBlocks(l_vPlaces, wxString(), &l_sNames, &l_sVariables, &l_sMarking))
    return false;
  std::vector<wxString> l_vRightSides;
  wxString l_sHelpers;
  if (!FunctionRightSides(l_vPlaces, wxT("Matlab"), &l_vRightSides, &l_sHelpers) || !BeginText()) return false;
  // The arguments are the time and then the state, as ode15s passes them, the reverse of the order
  // for lsode. Constants are not among them, because this function is nested in the main one and
  // reads its variables.
  wxString l_sFunction = wxT("% ode\n function [xdot] = f (t, x)\n\n") + DiscretePlaceLines(l_vPlaces, true) + l_sHelpers;
  for (size_t p = 0; p < l_vPlaces.size(); ++p)
    l_sFunction += wxString::Format(wxT("xdot(%lu) = "), static_cast<unsigned long>(p + 1)) + l_vRightSides[p] +
                   wxT(";\n");
  // Assigning xdot(1), xdot(2) and so on builds a row, and ode15s expects a column, hence the
  // transposition.
  l_sFunction += wxT("\nxdot = xdot';\n\nend\n\n");
  // The equation function is placed before the closing end of the main function, which is what
  // nests it. As t holds more than two times, ode15s returns the solution at just these times, so
  // the rows of x match the output settings.
  const wxString l_sText = wxT("function ") + KR_NormalizeString(BaseName(), true) + wxT(" ()\n") + l_sConstants + l_sNames + wxT("\n") +
                           l_sVariables + wxT("\n") + l_sMarking + kTimeLines +
                           wxT("[t,x] = ode15s(@f, t, m0, odeset ('RelTol', ") + Tolerance() + wxT(", 'AbsTol', ") +
                           Tolerance() + wxT("));\n\n") + OutputLines(wxT("x")) + l_sFunction +
                           wxT("end\n\n");
  m_file.Write(l_sText);
  m_file.Write(wxT("\n"));
  if (IsError()) return false;
  WarnDiscreteParts(wxT("The Matlab script"));
  return true;
}
