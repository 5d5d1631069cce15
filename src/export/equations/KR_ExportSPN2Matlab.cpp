/*
 * Writes a Petri net as a Matlab script that fills one struct, pn, with its constants, places,
 * transitions, arc matrices and either rate functions or firing intervals. DoWrite first gives
 * places and transitions their positions and settles the printed names, then writes constants,
 * places and transitions in that order, because later parts of the script read fields set earlier.
 * Names inside values and rates are resolved through Reference, so the position and name maps must
 * be complete before any section is written. Rates are parsed into a tree and printed back
 * recursively, collecting on the way the helper functions that the script then has to define.
 */
#include "export/equations/KR_ExportSPN2Matlab.h"

#include <cstdint>
#include <set>

#include "export/KR_ScriptNames.h"
#include "export/pt/KR_TimingLeftOut.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/formulas/KR_DS_ContinuousPlaceFormula.h"
#include "kr_ds/formulas/KR_DS_RateWriter.h"
#include "krsim/engine/Expression.h"

// Hands over to the general constructor with the timed flag off, so transitions are written with
// rate functions and the full set of arc matrices.
KR_ExportSPN2Matlab::KR_ExportSPN2Matlab()
    : KR_ExportSPN2Matlab({KR_DS_SPN_CLASS, KR_DS_PN_CLASS, KR_DS_EXTPN_CLASS}, false) {}

KR_ExportSPN2Matlab::KR_ExportSPN2Matlab(std::vector<wxString> p_vClasses, bool p_bTimed)
    : KR_ExportPT(std::move(p_vClasses)), m_bTimed(p_bTimed) {}

// The timed variant differs by its document class and the flag alone: transition texts are then
// read as intervals and go to pn.FLow and pn.FUp instead of being parsed as rates.
KR_ExportTPN2Matlab::KR_ExportTPN2Matlab()
    : KR_ExportSPN2Matlab({KR_DS_TIMEPN_CLASS}, true) {}

namespace {

// The fields the script gives "pn" itself.
const wxChar* const kFields[] = {
    wxT("Name"),     wxT("P"),        wxT("m0"),       wxT("T"),         wxT("F"),           wxT("FLow"),
    wxT("FUp"),      wxT("PreArcs"),  wxT("PostArcs"), wxT("ReadArcs"),  wxT("InhibitorArcs"), wxT("ResetArcs"),
    wxT("ModifierArcs"), wxT("S"),    wxT("L"),        wxT("t_start"),   wxT("t_end"),       wxT("t_step"),
    wxT("runs"),
};

// No field of "pn" may be one of those or a keyword of Matlab, where "pn.end" is no field.
std::set<wxString> TakenFields() {
  // Built anew on each call, so a caller may add its own names to the set without affecting the
  // next one. DoWrite and MatlabFields both start from it and so avoid the same names.
  std::set<wxString> l_setFields(std::begin(kFields), std::end(kFields));
  l_setFields.insert(KR_MatlabKeywords().begin(), KR_MatlabKeywords().end());
  return l_setFields;
}

wxString WithoutBlanks(wxString p_sText) {
  for (const wxChar* l_pchBlank : {wxT(" "), wxT("\t"), wxT("\r"), wxT("\n")}) p_sText.Replace(l_pchBlank, wxT(""));
  return p_sText;
}

// The script's simulation interval, which the firing functions' "_SimStart" and "_SimEnd" mean.
const double kStart = 0;
// These two values must agree with the pn.t_start and pn.t_end lines that DoWrite writes as
// literal text. Changing one without the other would let a rate using "_SimEnd" mean another time
// than the script's own end.
const double kEnd = 100;

// The functions the script defines itself, with their number of arguments in the net and their
// definitions. MassAction takes k times each place's binomial coefficient over the column of
// pn.L, as the simulation does; the firing functions describe a transition that has no rate.
struct ScriptFunction {
  const wxChar* m_pchName;
  // Counts the arguments as the net writes them. MassAction is matched with 1, although its
  // definition takes three: Printed appends the marking and the column itself.
  size_t m_nArguments;
  const wxChar* m_pchDefinition;
};
// In MassAction, a marking of 5 and 3 with needs of 2 and 1 gives (4*5)/(1*2) = 10 and 3, so k = 2
// yields 60. A need of 0 makes both ranges empty, and Matlab's product of nothing is 1, so
// unconnected places do not count. With 1 token and a need of 2 the range 0:1 contains a zero and
// the whole product becomes 0.
const ScriptFunction kScriptFunctions[] = {
    {wxT("MassAction"), 1,
     wxT("MassAction = @(k, m, l) k * prod (arrayfun (@(n, j) prod ((n - j + 1:n) ./ (1:j)), m(:), l(:)));")},
    {wxT("ImmediateFiring"), 1, wxT("ImmediateFiring = @(w) struct ('kind', 'immediate', 'weight', w);")},
    {wxT("TimedFiring"), 1, wxT("TimedFiring = @(d) struct ('kind', 'deterministic', 'delay', d);")},
    {wxT("FixedTimedFiring_Periodic"), 3,
     wxT("FixedTimedFiring_Periodic = @(b, p, e) struct ('kind', 'scheduled', 'start', b, 'period', p, 'end', e);")},
};

// Matlab's own functions that mean in Matlab what they mean in a rate, by their number of
// arguments, and the name Matlab gives them.
struct MatlabFunction {
  const char* m_pchName;
  size_t m_nArguments;
  const wxChar* m_pchMatlab;
};
// A function is found by name and argument count together, so "min" with three arguments does not
// match and the rate is refused. Only "pow" changes its name, to Matlab's "power".
const MatlabFunction kMatlabFunctions[] = {
    {"abs", 1, wxT("abs")},   {"exp", 1, wxT("exp")},   {"log", 1, wxT("log")},     {"sqrt", 1, wxT("sqrt")},
    {"sin", 1, wxT("sin")},   {"cos", 1, wxT("cos")},   {"tan", 1, wxT("tan")},     {"floor", 1, wxT("floor")},
    {"ceil", 1, wxT("ceil")}, {"min", 2, wxT("min")},   {"max", 2, wxT("max")},     {"pow", 2, wxT("power")},
};

using krsim::engine::ExprNode;
using krsim::engine::ExprOp;

// How tightly Matlab binds the node, as the equations' writer binds it.
int MatlabLevel(const ExprNode& p_cNode) {
  // Numbers, names and calls count as operands, the level at which Printed compares them with the
  // operator around them. Only unary and binary nodes have an operator whose level can be looked
  // up.
  if (p_cNode.m_eKind != ExprNode::Kind::Unary && p_cNode.m_eKind != ExprNode::Kind::Binary)
    return KR_DS_RateWriter::kOperandLevel;
  return KR_DS_RateWriter::Level(KR_DS_RateWriter::Language::Octave, p_cNode.m_eOp);
}

const wxChar* MatlabOperator(ExprOp p_eOp) { return KR_DS_RateWriter::OperatorText(KR_DS_RateWriter::Language::Octave, p_eOp); }

}  // namespace

// Turns a name of the net into the script's text for it: a place into an element of the marking
// "m", a constant or parameter into a field of pn. False leaves the output untouched, and the
// caller decides what an unknown name means. With p_bPlaces off, places are not looked up at all,
// for texts evaluated where no marking is at hand.
bool KR_ExportSPN2Matlab::Reference(const wxString& p_sPiece, bool p_bPlaces, wxString* p_psOut) const {
  auto l_itPlace = p_bPlaces ? m_mPlaceNames.find(p_sPiece) : m_mPlaceNames.end();
  if (l_itPlace != m_mPlaceNames.end()) {
    auto l_itPos = m_mPlacePositions.find(l_itPlace->second->m_nId);
    // Positions count from 0 and Matlab's indices from 1, so the place at position 0 becomes
    // "m(1)".
    if (l_itPos != m_mPlacePositions.end()) {
      *p_psOut = wxString::Format(wxT("m(%ld)"), l_itPos->second + 1);
      return true;
    }
  }
  // Reached also for a place name without a position. Where a place and a value share a name and
  // places are allowed, the place wins.
  auto l_itValue = m_mValuePrinted.find(p_sPiece);
  if (l_itValue == m_mValuePrinted.end()) return false;
  *p_psOut = wxT("pn.") + l_itValue->second;
  return true;
}

bool KR_ExportSPN2Matlab::DoWrite() {
  // Positions follow the order of the id maps, and the size is read before the entry goes in: ids
  // 12, 40 and 57 get 0, 1 and 2. The writers walk the same maps in the same order, which is what
  // keeps "m(2)", the second entry of pn.P and the second matrix row on the same place.
  m_mPlacePositions.clear();
  m_mTransitionPositions.clear();
  for (const auto& l_rEntry : m_mPlaceIds) m_mPlacePositions.emplace(l_rEntry.first, long(m_mPlacePositions.size()));
  for (const auto& l_rEntry : m_mTransitionIds)
    m_mTransitionPositions.emplace(l_rEntry.first, long(m_mTransitionPositions.size()));
  // Place names are printed only as quoted strings in pn.P and not as fields, so they are settled
  // apart from the names below.
  m_mPlacePrinted = PrintedNames(m_mPlaceIds, wxT("place"));
  // Transitions, constants and parameters are all fields of "pn": apart from each other, from
  // the fields the script fills itself and from Matlab's keywords.
  std::set<wxString> l_setFields = TakenFields();
  m_mTransitionPrinted = SettledNames(m_mTransitionIds, wxT("tr"), l_setFields);
  SettleValueNames(l_setFields, &m_mConstantPrinted, &m_mParameterPrinted, &m_mValuePrinted);
  // Has to run before anything is written, since both the declarations and the references in rates
  // take their names from the maps it changes.
  MatlabFields();
  // Printed fills this set while the rates are written. Entries left from an earlier export would
  // put definitions into the script that its rates do not call.
  m_setCalled.clear();
  const wxString l_sFileWarning = KR_ScriptFileNameWarning(m_fileName);
  if (!l_sFileWarning.IsEmpty()) KR_LOGWARNING_(KR_AT(l_sFileWarning));
  const wxString l_sNetName = GetNetName(m_fileName);
  m_file.Write(wxT("%% ") + l_sNetName + wxT("\n\nclear all;\nclose all;\nclc;\n\n%% Petri net\npn.Name = '") +
               l_sNetName + wxT("';\n\n"));
  // The sections stop at the first that fails, and the order matters to Matlab: markings and rates
  // may read pn fields of constants and parameters, which must exist by then. A failure is
  // reported further down, after the name maps are emptied.
  const bool l_bValues = WriteConstants() && WritePlaces() && WriteTransitions();
  m_file.Write(wxString(wxT("\n\n\n% Simulation parameter\npn.t_start = 0; %start time\npn.t_end = 100; %end time\n")) +
               wxT("pn.t_step = 1; %sample interval for gathering data (optimal, only for SPN)\n") +
               wxT("pn.runs = 1; % number of simulation runs (optimal, only for SPN)\n\n%% show PN\npn\n\n") +
               (m_bTimed ? wxT("%TPN2Matlab(pn);\n") : wxT("%CPN2Matlab(pn);\n%SPN2Matlab(pn);\n")));
  m_mPlacePrinted.clear();
  m_mTransitionPrinted.clear();
  m_mConstantPrinted.clear();
  m_mParameterPrinted.clear();
  m_mValuePrinted.clear();
  if (!l_bValues || IsError()) return false;
  if (m_bTimed)
    KR_WarnTimingLeftOut(wxT("Matlab's net script has no durations"),
                         KR_TimingsLeftOut(KR_TransitionTimings(m_graph), true, true));
  return true;
}

// Applies Matlab's renames to the maps by id and to the map by net name alike. The first give the
// names that are declared, the second those Reference puts into values and rates; renaming one
// side alone would leave a rate reading a field the script does not set.
void KR_ExportSPN2Matlab::MatlabFields() {
  std::set<wxString> l_setNames;
  for (const std::map<long, wxString>* l_pmPrinted : {&m_mTransitionPrinted, &m_mConstantPrinted, &m_mParameterPrinted})
    for (const auto& l_rEntry : *l_pmPrinted) l_setNames.insert(l_rEntry.second);
  const std::map<wxString, wxString> l_mRenames =
      KR_MatlabRenames(l_setNames, TakenFields());
  for (std::map<long, wxString>* l_pmPrinted : {&m_mTransitionPrinted, &m_mConstantPrinted, &m_mParameterPrinted})
    KR_RenameValues(*l_pmPrinted, l_mRenames);
  KR_RenameValues(m_mValuePrinted, l_mRenames);
  KR_WarnMatlabRenames(l_mRenames);
}

// Collects the section in one string and writes it at the end, so a constant whose value cannot be
// converted leaves no half section in the file. Constants may refer to other values but not to
// places, as no marking "m" exists at this point of the script.
bool KR_ExportSPN2Matlab::WriteConstants() {
  wxString l_sText = wxT("% definition of constants\n");
  const KR_ScriptNameLookup l_fValues = [this](const wxString& p_sPiece, wxString* p_psOut) {
    return Reference(p_sPiece, false, p_psOut);
  };
  for (const auto& l_rEntry : m_mConstantIds) {
    wxString l_sValue;
    if (!ScriptValueOf(wxT("constant ") + l_rEntry.second->m_sName, l_rEntry.second->m_sValue, l_fValues, &l_sValue))
      return false;
    l_sText += wxT("pn.") + m_mConstantPrinted[l_rEntry.first] + wxT(" = ") + l_sValue + wxT(";\n");
  }
  // The full value: a rate constant must not be rounded on its way into the script.
  for (const auto& l_rEntry : m_mParameterIds)
    l_sText += wxT(" pn.") + m_mParameterPrinted[l_rEntry.first] + wxT(" = ") +
               KR_DS_ContinuousPlaceFormula::FormatNumber(l_rEntry.second->m_dValue) + wxT(";\n");
  m_file.Write(l_sText + wxT("\n"));
  return true;
}

// Builds the names and the marking side by side, so entry i of pn.P and entry i of pn.m0 belong to
// the same place. Nothing is written when a marking fails to convert. A net without places gives
// an empty cell array and an empty vector.
bool KR_ExportSPN2Matlab::WritePlaces() {
  wxString l_sNames = wxT("pn.P = {");
  wxString l_sMarking = wxT("pn.m0 = [");
  const KR_ScriptNameLookup l_fNames = [this](const wxString& p_sPiece, wxString* p_psOut) {
    return Reference(p_sPiece, true, p_psOut);
  };
  bool l_bFirst = true;
  for (const auto& l_rEntry : m_mPlaceIds) {
    if (!l_bFirst) {
      l_sNames += wxT(", ");
      l_sMarking += wxT(", ");
    }
    l_bFirst = false;
    wxString l_sValue;
    if (!ScriptValueOf(wxT("the marking of place ") + l_rEntry.second->m_sName, l_rEntry.second->m_sMarking, l_fNames,
                       &l_sValue))
      return false;
    l_sNames += wxT("'") + m_mPlacePrinted[l_rEntry.first] + wxT("'");
    l_sMarking += l_sValue;
  }
  m_file.Write(wxT("% place vector\n") + l_sNames + wxT("};\n% marking vector\n") + l_sMarking + wxT("];\n"));
  return true;
}

// Gathers the names and the rates or bounds in one pass over the transitions, then writes names,
// matrices and functions. As the texts are held back until the loop is done, a transition that
// fails leaves nothing of this section in the file.
bool KR_ExportSPN2Matlab::WriteTransitions() {
  const KR_ScriptNameLookup l_fValues = [this](const wxString& p_sPiece, wxString* p_psOut) {
    return Reference(p_sPiece, false, p_psOut);
  };
  wxString l_sNames = wxT("pn.T = {");
  wxString l_sFunctions;
  wxString l_sVector = wxT("pn.F = {");
  wxString l_sLow = wxT("pn.FLow = {");
  wxString l_sUp = wxT("pn.FUp = {");
  bool l_bFirst = true;
  for (const auto& l_rEntry : m_mTransitionIds) {
    if (!l_bFirst)
      for (wxString* l_psLine : {&l_sNames, &l_sVector, &l_sLow, &l_sUp}) *l_psLine += wxT(", ");
    l_bFirst = false;
    const wxString& l_sPrinted = m_mTransitionPrinted[l_rEntry.first];
    l_sNames += wxT("'") + l_sPrinted + wxT("'");
    // Blanks go first so that the comparisons with "?" and "oo" and the split at the comma see the
    // bare text: "2, oo" becomes "2,oo". Error messages for rates quote the original text instead.
    const wxString l_sText = WithoutBlanks(l_rEntry.second->m_sFunction);
    if (m_bTimed) {
      // The bounds as they stand: "2,7" gives 2 and 7.
      // A bound is a value, never code; an absent one stays empty.
      const wxString l_sOwner = wxT("the interval of transition ") + l_rEntry.second->m_sName;
      // Without a comma the whole text is the lower bound: "3" gives 3 below and nothing above.
      // With "?,?" the loop below writes 0 and Inf.
      const wxString l_sUpper = l_sText.Find(wxT(',')) == wxNOT_FOUND ? wxString() : l_sText.AfterFirst(wxT(','));
      for (const auto& l_rBound : {std::make_pair(l_sText.BeforeFirst(wxT(',')), &l_sLow), std::make_pair(l_sUpper, &l_sUp)}) {
        // Both bounds share the loop, and the target string tells which one is at hand. It matters
        // for "oo", which is accepted as an upper bound only; as a lower one it goes to the value
        // conversion like any other text.
        const bool l_bUpper = l_rBound.second == &l_sUp;
        wxString l_sBound;
        // A bound still "?" is a new transition's: the interval from 0 without an upper bound;
        // "oo" is an upper bound's infinity.
        if (l_rBound.first == wxT("?") || (l_bUpper && l_rBound.first == wxT("oo")))
          l_sBound = l_bUpper ? wxT("Inf") : wxT("0");
        else if (!l_rBound.first.empty() && !ScriptValueOf(l_sOwner, l_rBound.first, l_fValues, &l_sBound))
          return false;
        *l_rBound.second += l_sBound;
      }
      continue;
    }
    // A transition without a rate text gets the constant 1, whatever the marking.
    wxString l_sFunction = wxT("1");
    if (!l_sText.empty()) {
      wxString l_sReason;
      // The column is passed with 1 added, as Matlab counts it, because a mass action names its
      // own column of pn.L.
      if (!RateFunction(l_sText, m_mTransitionPositions[l_rEntry.first] + 1, &l_sFunction, &l_sReason)) {
        Fail(wxT("The rate function of transition ") + l_rEntry.second->m_sName + wxT(" cannot be written for Matlab: ") +
             l_sReason + wxT(": ") + l_rEntry.second->m_sFunction);
        return false;
      }
    }
    l_sFunctions += wxT("pn.") + l_sPrinted + wxT(" = @(m) ") + l_sFunction + wxT(";\n");
    // pn.F holds the function handles themselves, in the order of the names in pn.T, so a
    // transition's index serves for both.
    l_sVector += wxT("pn.") + l_sPrinted;
  }
  m_file.Write(wxT("% transition vector\n") + l_sNames + wxT("};\n"));
  // The matrices must precede the rate functions: a Matlab anonymous function captures pn as it is
  // when the function is made, and a mass action reads pn.L from that copy.
  WriteMatrices();
  if (m_bTimed) {
    m_file.Write(wxT("\n% function vector\n") + l_sLow + wxT("};\n") + l_sUp + wxT("};\n\n"));
    return true;
  }
  // The functions the rates call are defined before the rates, which take them as they are made.
  wxString l_sDefinitions;
  // Walks the table rather than the set, so the definitions come out in a fixed order, and only
  // for functions that some rate calls.
  for (const ScriptFunction& l_rFunction : kScriptFunctions)
    if (m_setCalled.count(l_rFunction.m_pchName)) l_sDefinitions += wxString(l_rFunction.m_pchDefinition) + wxT("\n");
  if (!l_sDefinitions.IsEmpty())
    l_sDefinitions = wxT("\n% the functions the rate functions call\n") + l_sDefinitions;
  m_file.Write(l_sDefinitions + wxT("\n% functions\n") + l_sFunctions + wxT("% function vector\n") + l_sVector +
               wxT("};\n\n"));
  return true;
}

// Parses the rate before printing it, so the script receives text rebuilt from the tree instead of
// the user's own characters. A parse error comes back as the reason, which the caller joins with
// the transition's name.
bool KR_ExportSPN2Matlab::RateFunction(const wxString& p_sText, long p_nColumn, wxString* p_psOut,
                                       wxString* p_psReason) {
  ExprNode l_cRoot;
  std::string l_sError;
  if (!krsim::engine::ParseExpression(p_sText.utf8_string(), l_cRoot, l_sError)) {
    *p_psReason = wxString::FromUTF8(l_sError);
    return false;
  }
  return Printed(l_cRoot, p_nColumn, p_psOut, p_psReason);
}

// Prints a node from the texts of its children, to any depth. The column is handed down unchanged
// for a mass action anywhere in the rate, and the first child that fails ends the whole rate with
// that child's reason.
bool KR_ExportSPN2Matlab::Printed(const ExprNode& p_cNode, long p_nColumn, wxString* p_psOut, wxString* p_psReason) {
  const wxString l_sName = wxString::FromUTF8(p_cNode.m_sName);
  switch (p_cNode.m_eKind) {
    case ExprNode::Kind::Number:
      *p_psOut = KR_DS_ContinuousPlaceFormula::FormatNumber(p_cNode.m_dValue);
      return true;
    case ExprNode::Kind::Name:
      // Tested before the net's names, so a place or constant called "_SimStart" does not take its
      // meaning away.
      if (l_sName == wxT("_SimStart") || l_sName == wxT("_SimEnd")) {
        *p_psOut = KR_DS_ContinuousPlaceFormula::FormatNumber(l_sName == wxT("_SimStart") ? kStart : kEnd);
        return true;
      }
      if (Reference(l_sName, true, p_psOut)) return true;
      *p_psReason = wxT("it names ") + l_sName + wxT(", which is no place, constant or parameter of the net");
      return false;
    case ExprNode::Kind::Unary:
    case ExprNode::Kind::Binary: {
      const int l_nLevel = MatlabLevel(p_cNode);
      std::vector<wxString> l_asOperands;
      for (size_t l_n = 0; l_n < p_cNode.m_acArgs.size(); ++l_n) {
        wxString l_sOperand;
        if (!Printed(p_cNode.m_acArgs[l_n], p_nColumn, &l_sOperand, p_psReason)) return false;
        // A left operand is bracketed where it binds looser, a right or only one where it does
        // not bind tighter: the tree's order stays Matlab's.
        const int l_nOperand = MatlabLevel(p_cNode.m_acArgs[l_n]);
        // For a - (b - c) the right operand has the same level as its parent and is bracketed. For
        // (a - b) - c the left one is not, as Matlab groups from the left, and the text is a-b-c.
        // A remainder needs no brackets around its operands because the comma and parentheses of
        // rem separate them.
        const bool l_bLeft = p_cNode.m_eKind == ExprNode::Kind::Binary && l_n == 0;
        if (p_cNode.m_eOp != ExprOp::Mod && (l_bLeft ? l_nOperand < l_nLevel : l_nOperand <= l_nLevel))
          l_sOperand = wxT("(") + l_sOperand + wxT(")");
        l_asOperands.push_back(l_sOperand);
      }
      // Matlab's rem takes the sign of the first operand: rem(-7, 3) is -1, where Matlab's mod
      // would give 2.
      if (p_cNode.m_eKind == ExprNode::Kind::Unary && l_asOperands.size() == 1)
        *p_psOut = MatlabOperator(p_cNode.m_eOp) + l_asOperands[0];
      else if (l_asOperands.size() == 2 && p_cNode.m_eOp == ExprOp::Mod)
        *p_psOut = wxT("rem(") + l_asOperands[0] + wxT(", ") + l_asOperands[1] + wxT(")");
      else if (l_asOperands.size() == 2)
        *p_psOut = l_asOperands[0] + MatlabOperator(p_cNode.m_eOp) + l_asOperands[1];
      else
        return false;
      return true;
    }
    // Arguments are printed before the function is looked up, so an unknown name inside them is
    // reported ahead of an unknown function around them.
    case ExprNode::Kind::Call: {
      std::vector<wxString> l_asArguments;
      for (const ExprNode& l_cArgument : p_cNode.m_acArgs) {
        wxString l_sArgument;
        if (!Printed(l_cArgument, p_nColumn, &l_sArgument, p_psReason)) return false;
        l_asArguments.push_back(l_sArgument);
      }
      wxString l_sCall;
      for (const ScriptFunction& l_rFunction : kScriptFunctions)
        if (l_sName == l_rFunction.m_pchName && l_asArguments.size() == l_rFunction.m_nArguments) {
          // In column 3, MassAction(0.5) becomes "MassAction(0.5, m, pn.L(:,3)')". The appended
          // string holds two arguments at once, so the count in the vector no longer equals the
          // number Matlab sees. Noting the call in the set is what makes WriteTransitions write
          // the definition.
          l_sCall = l_sName;
          m_setCalled.insert(l_sName);
          // The mass action of the transition's column: the marking and the places it takes.
          if (l_sName == wxT("MassAction")) l_asArguments.push_back(wxString::Format(wxT("m, pn.L(:,%ld)'"), p_nColumn));
        }
      for (const MatlabFunction& l_rFunction : kMatlabFunctions)
        if (p_cNode.m_sName == l_rFunction.m_pchName && l_asArguments.size() == l_rFunction.m_nArguments)
          l_sCall = l_rFunction.m_pchMatlab;
      if (l_sCall.IsEmpty()) {
        *p_psReason = wxString::Format(wxT("it calls %s with %zu argument%s, which neither Matlab nor the script "
                                           "defines"),
                                       l_sName, l_asArguments.size(), l_asArguments.size() == 1 ? wxT("") : wxT("s"));
        return false;
      }
      *p_psOut = l_sCall + wxT("(");
      for (size_t l_n = 0; l_n < l_asArguments.size(); ++l_n) *p_psOut << (l_n ? wxT(", ") : wxT("")) << l_asArguments[l_n];
      *p_psOut << wxT(")");
      return true;
    }
  }
  return false;
}

// Writes the arcs as dense matrices with a row per place and a column per transition, in the order
// of the positions set by DoWrite. Arcs are read from the places' side, and cells without an arc
// stay 0.
void KR_ExportSPN2Matlab::WriteMatrices() {
  enum { PRE, POST, READ, INHIBITOR, RESET, MODIFIER, MATRICES };
  static const wxChar* const s_apchHeads[MATRICES] = {wxT("pn.PreArcs = [\n"),       wxT("pn.PostArcs = [\n"),
                                                      wxT("pn.ReadArcs = [\n"),      wxT("pn.InhibitorArcs = [\n"),
                                                      wxT("pn.ResetArcs = [\n"),     wxT("pn.ModifierArcs = [\n")};
  wxString l_asMatrix[MATRICES];
  for (int i = 0; i < MATRICES; ++i) l_asMatrix[i] = s_apchHeads[i];
  const size_t T = m_mTransitionPositions.size();
  // The column of an arc's transition; none (logged) for a far end the script has no column for.
  auto l_fColumn = [this](long p_nPlace, long p_nTransition, size_t* p_pnColumn) {
    auto l_it = m_mTransitionPositions.find(p_nTransition);
    if (l_it != m_mTransitionPositions.end()) {
      *p_pnColumn = size_t(l_it->second);
      return true;
    }
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("an arc of place %s to node %ld, which has no column, is left out"),
                                          m_mPlacePrinted[p_nPlace], p_nTransition)));
    return false;
  };
  for (const auto& l_rPlace : m_mPlaceIds) {
    std::vector<uint64_t> l_anCells[MATRICES];
    for (auto& l_rRow : l_anCells) l_rRow.assign(T, 0);
    auto l_itOut = m_mPlaceOutArcs.find(l_rPlace.first);
    if (l_itOut != m_mPlaceOutArcs.end() && l_itOut->second) {
      for (const KR_DiscrArc* l_pcArc : *l_itOut->second) {
        size_t c = 0;
        if (!l_fColumn(l_rPlace.first, l_pcArc->m_nId, &c)) continue;
        // An arc without an edge or edge class gets an empty class name, matches none of the cases
        // and leaves its cells at 0.
        const wxString l_sClass = l_pcArc->m_pcEdge && l_pcArc->m_pcEdge->GetEdgeclass()
                                      ? l_pcArc->m_pcEdge->GetEdgeclass()->GetName()
                                      : wxString();
        const uint64_t w = l_pcArc->m_nMultiplicity;
        if (l_sClass == KR_DS_EDGE) {
          l_anCells[PRE][c] = w;
        } else if (l_sClass == KR_DS_READ_EDGE) {
          l_anCells[READ][c] = w;
        } else if (l_sClass == KR_DS_INHIBITOR_EDGE) {
          l_anCells[INHIBITOR][c] = w;
        } else if (l_sClass == KR_DS_RESET_EDGE) {
          // A reset arc is marked as present; its weight is not used. The same holds for a
          // modifier arc.
          l_anCells[RESET][c] = 1;
        } else if (l_sClass == KR_DS_EQUAL_EDGE) {
          // An equal arc is expressed by two others: with weight 3 the read cell asks for at least
          // 3 tokens and the inhibitor cell of 4 forbids 4 or more, which leaves exactly 3.
          l_anCells[READ][c] = w;
          l_anCells[INHIBITOR][c] = w + 1;
        } else if (l_sClass == KR_DS_MODIFIER_EDGE) {
          l_anCells[MODIFIER][c] = 1;
        }
      }
    }
    auto l_itIn = m_mPlaceInArcs.find(l_rPlace.first);
    if (l_itIn != m_mPlaceInArcs.end() && l_itIn->second) {
      for (const KR_DiscrArc* l_pcArc : *l_itIn->second) {
        size_t c = 0;
        // Arcs into a place go to the post matrix with their weight, without a look at their
        // class.
        if (l_fColumn(l_rPlace.first, l_pcArc->m_nId, &c)) l_anCells[POST][c] = l_pcArc->m_nMultiplicity;
      }
    }
    for (int i = 0; i < MATRICES; ++i) {
      for (size_t c = 0; c < T; ++c)
        l_asMatrix[i] += (c ? wxT(",") : wxT("")) + wxString::Format(wxT("%llu"), (unsigned long long)l_anCells[i][c]);
      l_asMatrix[i] += wxT(";\n");
    }
  }
  for (wxString& l_rMatrix : l_asMatrix) l_rMatrix += wxT("];\n");
  // pn.S is the net change by one firing: a transition that takes 2 tokens from a place and puts
  // back 3 has 1 there. Matlab computes it, so both matrices must stand before this line.
  m_file.Write(l_asMatrix[PRE] + l_asMatrix[POST] +
               wxT("% stochiometric matrix (standard edges with weights)\npn.S = pn.PostArcs - pn.PreArcs;\n"));
  // The timed script ends its matrices here. It has no rate functions, so nothing in it refers to
  // pn.L.
  if (m_bTimed) return;
  // pn.L is the number of tokens a transition needs on each place, taken or just read: taking 1
  // and reading 3 gives 3. It is written after the read matrix because Matlab evaluates it at
  // once, and mass actions take their binomial coefficients from it.
  m_file.Write(l_asMatrix[READ] + wxT("pn.L = max(pn.PreArcs, pn.ReadArcs);\n") + l_asMatrix[INHIBITOR] +
               l_asMatrix[RESET] + l_asMatrix[MODIFIER]);
}
