/*
 * Turns a stochastic net into the text of one PRISM module, with a bounded variable per place and
 * a guarded command per transition that stays in. DoWrite checks the bounds, lets Prepare fill the
 * printed names, changes those that clash with PRISM's words, decides which transitions are left
 * out, and only then writes. That order matters, because ranges, guards, updates and rates look
 * names up in the same maps. Command builds guard and update from the arcs and takes the middle
 * part from Rate, which passes net expressions through Translate.
 */
#include "export/pt/KR_ExportPRISM.h"

#include <set>

#include "export/KR_ExportClock.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"

namespace {

// The words that PRISM keeps for itself, and the model's own constants.
bool Reserved(const wxString& p_sName) {
  static const std::set<wxString> s_setWords = {
      wxT("A"), wxT("C"), wxT("E"), wxT("F"), wxT("G"), wxT("I"), wxT("P"), wxT("R"), wxT("S"), wxT("U"), wxT("W"),
      wxT("X"), wxT("Pmax"), wxT("Pmin"), wxT("Rmax"), wxT("Rmin"), wxT("bool"), wxT("clock"), wxT("const"),
      wxT("ctmc"), wxT("double"), wxT("dtmc"), wxT("endinit"), wxT("endinvariant"), wxT("endmodule"),
      wxT("endrewards"), wxT("endsystem"), wxT("false"), wxT("filter"), wxT("formula"), wxT("func"), wxT("global"),
      wxT("init"), wxT("int"), wxT("invariant"), wxT("label"), wxT("max"), wxT("mdp"), wxT("min"), wxT("module"),
      wxT("nondeterministic"), wxT("prob"), wxT("probabilistic"), wxT("pta"), wxT("rate"), wxT("rewards"),
      wxT("stochastic"), wxT("system"), wxT("true"), wxT("Max"), wxT("N"), wxT("SF")};
  return s_setWords.count(p_sName) > 0;
}

// A printed name that PRISM reads as one of its words gets "_<id>" behind it, with a warning.
void AvoidReserved(std::map<long, wxString>& p_rNames, const wxString& p_sKind) {
  // Starts with the printed names of the whole map, so that a replacement cannot fall on a name
  // another entry holds.
  std::set<wxString> l_setTaken;
  for (const auto& l_rEntry : p_rNames) l_setTaken.insert(l_rEntry.second);
  for (auto& l_rEntry : p_rNames) {
    if (!Reserved(l_rEntry.second)) continue;
    // With id 7 the name "init" becomes "init_7", and "init_7_" if that is taken too. The map is
    // changed in place, so later lookups by id find the new name.
    wxString l_sNew = l_rEntry.second + wxString::Format(wxT("_%ld"), l_rEntry.first);
    while (l_setTaken.count(l_sNew)) l_sNew += wxT("_");
    KR_LOGWARNING_(wxString::Format(wxT("%s name %s is a word of PRISM; %s %ld is printed as %s"), p_sKind,
                                    l_rEntry.second, p_sKind, l_rEntry.first, l_sNew));
    l_setTaken.insert(l_sNew);
    l_rEntry.second = l_sNew;
  }
}

// The functions a rate of the PRISM language may call, and the rate patterns the export writes
// out itself.
bool PrismFunction(const wxString& p_sName) {
  // The last two are patterns that Rate expands itself; without them here, mass-action transitions
  // would be refused as calling a foreign function.
  static const std::set<wxString> s_setNames = {wxT("min"),   wxT("max"), wxT("floor"),      wxT("ceil"),
                                                wxT("round"), wxT("pow"), wxT("mod"),        wxT("log"),
                                                wxT("MassAction"),        wxT("LevelInterpretation")};
  return s_setNames.count(p_sName) > 0;
}

// The first function the rate text calls that PRISM does not have; empty when there is none.
wxString ForeignCall(const wxString& p_sRate) {
  // A word counts as a call only when "(" follows it directly: "exp(x)" answers "exp", while in
  // "2*(a+b)" the "*" has already cleared the word. A blank clears it as well, so the caller
  // passes the rate through Strip first.
  static const wxString s_sDelimiters = wxT("()*+,-/^<>=!&|?: \t\r\n");
  wxString l_sWord;
  for (wxUniChar l_c : p_sRate) {
    if (s_sDelimiters.Find(l_c) == wxNOT_FOUND) {
      l_sWord += l_c;
      continue;
    }
    if (l_c == '(' && !l_sWord.IsEmpty() && !PrismFunction(l_sWord)) return l_sWord;
    l_sWord.clear();
  }
  return wxString();
}

// The exponent is one less than the number of pre-places: three of them give "func(pow, SF,2) ".
wxString LevelTerm(long p_nPreplaces) { return wxString::Format(wxT("func(pow, SF,%ld) "), p_nPreplaces - 1); }

wxString ArcKind(const KR_DiscrArc* p_pcArc) { return p_pcArc->m_pcEdge ? p_pcArc->m_pcEdge->GetClassName() : wxString(); }

}  // namespace

KR_ExportPRISM::KR_ExportPRISM() : KR_ExportStochasticModel(wxT("PRISM")) {}

const KR_KineticRate::Form& KR_ExportPRISM::RateForm() {
  static const KR_KineticRate::Form s_cForm{wxT(" * "), &KR_KineticRate::PlainBinomial, &LevelTerm};
  return s_cForm;
}

bool KR_ExportPRISM::DoWrite() {
  // Mode 2 puts the bound's text straight into ranges and guards, so a place without one ends the
  // export here, before the first line is written. Bounds are looked up by the name in the net,
  // not by the printed one.
  m_nWriteMode = m_cOrdering.GetBoundednessFile().IsEmpty() ? 1 : 2;
  if (m_nWriteMode == 2)
    for (const auto& l_rPlace : m_mPlaceIds)
      if (m_cOrdering.GetMax(KR_PlaceOrdering::NetName(l_rPlace.second)).IsEmpty()) {
        SetLastError(wxT("the boundedness file gives no bound for the place ") + l_rPlace.second->m_sName);
        return false;
      }
  // Fills both maps of printed names, so it has to run before AvoidReserved changes them and
  // before m_mPlaceWords copies them.
  const std::vector<long> l_vOrder = Prepare();
  AvoidReserved(m_mPrintedPlaces, wxT("place"));
  AvoidReserved(m_mPrintedTransitions, wxT("tr"));
  // A continuous-time Markov chain has exponential rates only: an immediate, deterministic or
  // scheduled transition, or a rate calling a function PRISM does not have, cannot be said.
  LeaveOut(wxT("PRISM's continuous-time Markov chains have exponential rates only"),
           [](const KR_Transition* p_pcTransition) {
             return !ForeignCall(KR_KineticRate::Strip(p_pcTransition->m_sFunction)).IsEmpty();
           });
  // Emptied because an earlier export may have filled it. Rates name places as the net does, so
  // this map leads from there to the final printed name; emplace keeps the first entry when two
  // places share a net name.
  m_mPlaceWords.clear();
  for (const auto& l_rPlace : m_mPlaceIds)
    m_mPlaceWords.emplace(KR_PlaceOrdering::NetName(l_rPlace.second), m_mPrintedPlaces[l_rPlace.first]);
  wxString l_sModule = GetNetName(m_fileName);
  if (Reserved(l_sModule)) l_sModule += wxT("_");
  // SF is declared only if a transition that is really written uses level interpretation, which is
  // why this loop comes after LeaveOut.
  bool l_bScaled = false;
  for (const auto& l_rTransition : m_mTransitionIds)
    if (!LeftOut(l_rTransition.first) && KR_KineticRate::Of(KR_KineticRate::Strip(l_rTransition.second->m_sFunction)).GetKind() ==
        KR_KineticRate::LEVEL_INTERPRETATION)
      l_bScaled = true;

  m_file.Write(wxT("//created by ") + KR_APP_LONG_NAME + wxT("\n"));
  m_file.Write(wxT("//date: ") + KR_ExportClock::Now() + wxT("\n\n"));
  m_file.Write(wxT("ctmc\n\n"));
  // Constants declared without a value are given one when the model is checked. Max belongs to
  // mode 1 only, since the ranges of mode 2 are built from the bounds and N.
  if (m_nWriteMode == 1) m_file.Write(wxT("const int Max;\n"));
  m_file.Write(wxT("const int N;\n"));
  if (l_bScaled) m_file.Write(wxT("const double SF;\n"));
  m_file.Write(wxT("module  ") + l_sModule + wxT("\n\n"));
  WritePlaces(l_vOrder);
  WriteTransitions();
  m_file.Write(wxT("\n\n"));
  m_file.Write(wxT("endmodule\n"));
  return !IsError();
}

void KR_ExportPRISM::WritePlaces(const std::vector<long>& p_vOrder) {
  // The variables are declared in the order given, which in PRISM influences the size of the
  // decision diagrams. The ids must be those of places in m_mPlaceIds, as at() throws for others.
  for (long l_nId : p_vOrder) {
    const KR_Place* l_pcPlace = m_mPlaceIds.at(l_nId);
    const wxString& l_sName = m_mPrintedPlaces[l_nId];
    const unsigned l_nMarking = l_pcPlace->m_nMarking;
    // A marking of 2 gives "init 2*N;" and an empty place "init 0;". In mode 2 a bound of 5 gives
    // the range "[ 0..5*N ]", so marking and range grow together with N.
    const wxString l_sInit = l_nMarking != 0 ? wxString::Format(wxT("init %u*N;\n"), l_nMarking)
                                              : wxString::Format(wxT("init %u;\n"), l_nMarking);
    if (m_nWriteMode == 1)
      m_file.Write(l_sName + wxT(":  [ 0..Max ]  ") + l_sInit);
    else
      m_file.Write(l_sName + wxT(":  [ 0..") + m_cOrdering.GetMax(KR_PlaceOrdering::NetName(l_pcPlace)) +
                   wxT("*N ]  ") + l_sInit);
  }
  m_file.Write(wxT("\n"));
  m_file.Write(wxT("\n"));
}

void KR_ExportPRISM::WriteTransitions() {
  // Relies on the set that LeaveOut filled; the ids in it get no command.
  for (const auto& l_rTransition : m_mTransitionIds)
    if (!LeftOut(l_rTransition.first)) m_file.Write(Command(l_rTransition.second));
  m_file.Write(wxT("\n"));
}

// Gathers the guard as text and the token changes in a map by printed place name. In mode 1, two
// tokens from a, a read arc of 1 on b and one token to c give the guard "(b > 0) & (a > 1) & (c <
// Max )" and the update "(a' = a-2) & (c' = c+1)".
wxString KR_ExportPRISM::Command(const KR_Transition* p_pcTransition) {
  const long l_nId = p_pcTransition->m_nId;
  wxString l_sGuard, l_sUpdate;
  std::map<wxString, int> l_mChange;
  std::set<wxString> l_setReset, l_setInputs, l_setOrdinary;
  auto l_fnGuard = [&l_sGuard](const wxString& p_sAtom) {
    l_sGuard += (l_sGuard.IsEmpty() ? wxString() : wxString(wxT(" & "))) + p_sAtom;
  };
  for (const KR_DiscrArc* l_pcArc : ArcsOf(m_mTransitionInArcs, l_nId)) {
    const wxString& l_sPlace = m_mPrintedPlaces[l_pcArc->m_nId];
    const wxString l_sKind = ArcKind(l_pcArc);
    const unsigned l_nM = l_pcArc->m_nMultiplicity;
    if (l_sKind != wxT("Modifier Edge")) l_setInputs.insert(l_sPlace);
    // Arcs that only test go into the guard at once and leave l_mChange alone, so the place keeps
    // its tokens. A multiplicity of 3 gives "< 3" for an inhibitor arc, "> 2" for a read arc and
    // "= 3" for an equal arc.
    if (l_sKind == wxT("Inhibitor Edge"))
      l_fnGuard(wxString::Format(wxT("(%s < %u)"), l_sPlace, l_nM));
    else if (l_sKind == wxT("Read Edge"))
      l_fnGuard(wxString::Format(wxT("(%s > %d)"), l_sPlace, int(l_nM) - 1));
    else if (l_sKind == wxT("Equal Edge"))
      l_fnGuard(wxString::Format(wxT("(%s = %u)"), l_sPlace, l_nM));
    else if (l_sKind == wxT("Reset Edge"))
      l_setReset.insert(l_sPlace);
    else if (l_sKind == wxT("Edge")) {
      // Ordinary arcs are summed first and guarded after the loop: arcs of 1 and 2 from the same
      // place make -3 and the single test "(p > 2)".
      l_mChange[l_sPlace] -= int(l_nM);
      l_setOrdinary.insert(l_sPlace);
    }
  }
  for (auto& l_rEntry : l_mChange) {
    // The test is taken while the entry still holds the whole demand. Only then is a reset place's
    // entry set to 0, and both must happen before the output arcs add to the same entries.
    l_fnGuard(wxString::Format(wxT("(%s > %d)"), l_rEntry.first, -l_rEntry.second - 1));
    if (l_setReset.count(l_rEntry.first)) l_rEntry.second = 0;
  }
  // A reset place is set, also when nothing else joins it to the transition.
  for (const wxString& l_sPlace : l_setReset) l_mChange[l_sPlace];
  for (const KR_DiscrArc* l_pcArc : ArcsOf(m_mTransitionOutArcs, l_nId)) {
    const wxString& l_sPlace = m_mPrintedPlaces[l_pcArc->m_nId];
    const unsigned l_nM = l_pcArc->m_nMultiplicity;
    if (!l_setInputs.count(l_sPlace)) {
      // The comparison is strict, so the offset is one less than the multiplicity: 3 tokens need
      // "p < Max-2", which keeps p+3 within Max, and a single token needs no offset.
      const wxString l_sOffset = l_nM == 1 ? wxString() : wxString::Format(wxT("-%u"), l_nM - 1);
      if (m_nWriteMode == 1)
        l_fnGuard(wxT("(") + l_sPlace + wxT(" < Max") + l_sOffset + wxT(" )"));
      else
        l_fnGuard(wxT("(") + l_sPlace + wxT(" < ") +
                  m_cOrdering.GetMax(KR_PlaceOrdering::NetName(m_mPlaceIds.at(l_pcArc->m_nId))) + wxT("*N") +
                  l_sOffset + wxT(")"));
    }
    // Adding to the entry of the input arcs leaves one assignment per variable: 1 token out and 3
    // in become "+2", and equal numbers cancel to 0 and print nothing.
    l_mChange[l_sPlace] += int(l_nM);
  }
  for (const auto& l_rEntry : l_mChange) {
    const wxString& l_sPlace = l_rEntry.first;
    const int v = l_rEntry.second;
    wxString l_sOne;
    // A reset place gets an absolute value, its output tokens alone, and is printed even at 0:
    // "(p' = 0)".
    if (l_setReset.count(l_sPlace))
      l_sOne = wxString::Format(wxT("(%s' = %d)"), l_sPlace, v);
    else if (v < 0)
      l_sOne = wxString::Format(wxT("(%s' = %s-%d)"), l_sPlace, l_sPlace, -v);
    else if (v > 0)
      l_sOne = wxString::Format(wxT("(%s' = %s+%d)"), l_sPlace, l_sPlace, v);
    if (!l_sOne.IsEmpty()) l_sUpdate += (l_sUpdate.IsEmpty() ? wxString() : wxString(wxT(" & "))) + l_sOne;
  }
  // A command needs a guard and an update; "true" stands for none.
  if (l_sGuard.IsEmpty()) l_sGuard = wxT("true");
  if (l_sUpdate.IsEmpty()) l_sUpdate = wxT("true");
  return wxT("[") + m_mPrintedTransitions[l_nId] + wxT("]\n") + l_sGuard + wxT("\n") + Rate(p_pcTransition) +
         wxT("\n") + l_sUpdate + wxT(";\n\n\n");
}

// Answers the part between guard and update, with its own arrow and colon, so Command adds
// neither.
wxString KR_ExportPRISM::Rate(const KR_Transition* p_pcTransition) {
  const wxString l_sRate = KR_KineticRate::Strip(p_pcTransition->m_sFunction);
  const wxString& l_sName = m_mPrintedTransitions[p_pcTransition->m_nId];
  if (l_sRate.IsEmpty()) {
    KR_LOGWARNING_(KR_AT(wxT("tr ") + l_sName + wxT(" has no rate function")));
    return wxString();
  }
  const KR_KineticRate l_cKinetic = Pattern(p_pcTransition, wxT("it is written as an expression"));
  if (l_cKinetic.GetKind() == KR_KineticRate::NONE) return wxT(" -> ") + Translate(l_sRate) + wxT(" : ");
  const wxString l_sArgument = Translate(l_cKinetic.GetArgument());
  // The brackets keep a sum together when it is multiplied by the factors: k1+k2 with the values
  // 0.1 and 0.2 becomes "(0.1+0.2)".
  const wxString l_sHead = l_cKinetic.GetKind() == KR_KineticRate::MASS_ACTION ? wxT("(") + l_sArgument + wxT(")")
                                                                               : l_sArgument;
  return wxT(" -> ") + l_sHead + l_cKinetic.Factors(Preplaces(p_pcTransition->m_nId), RateForm()) + wxT(" : ");
}

// Replaces whole words only, so a parameter k1 is not found inside k12. With k1 = 0.5 and place A
// printed as A_7, "k1*A/2" becomes "0.5*A_7/2". A parameter goes before a constant and a constant
// before a place of the same name; numbers and function names pass unchanged.
wxString KR_ExportPRISM::Translate(const wxString& p_sExpression) const {
  static const wxString s_sDelimiters = wxT("()*+,-/^");
  wxString l_sText, l_sWord;
  auto l_fnFlush = [&]() {
    if (l_sWord.IsEmpty()) return;
    // A parameter's or constant's name stands for its value, a place's name for its variable.
    auto l_it = m_mParameterNames.find(l_sWord);
    auto l_itConstant = m_mConstantNames.find(l_sWord);
    if (l_it != m_mParameterNames.end())
      l_sText += wxString::Format(wxT("%g"), l_it->second->m_dValue);
    else if (l_itConstant != m_mConstantNames.end())
      l_sText += wxString::Format(wxT("%g"), l_itConstant->second->m_dValue);
    else if (m_mPlaceWords.count(l_sWord))
      l_sText += m_mPlaceWords.at(l_sWord);
    else
      l_sText += l_sWord;
    l_sWord.clear();
  };
  for (wxUniChar l_c : p_sExpression) {
    if (s_sDelimiters.Find(l_c) != wxNOT_FOUND) {
      l_fnFlush();
      l_sText += l_c;
    } else {
      l_sWord += l_c;
    }
  }
  // The last word has no delimiter behind it and would be lost without this call, like the k in
  // "2*k".
  l_fnFlush();
  return l_sText;
}
