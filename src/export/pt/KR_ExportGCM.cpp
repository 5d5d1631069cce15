/*
 * Writes the model section by section straight to the file: marking, constants, then actions.
 * Prepare yields the place order for the marking, and LeaveOut runs before WriteTransitions, which
 * asks LeftOut about each transition. Action turns a transition's arcs into a guard and a token
 * update and gets the rate between them from Rate. Reset arcs gather in m_cLeftOut meanwhile, so
 * that collection is emptied just before the actions and reported after them.
 */
#include "export/pt/KR_ExportGCM.h"

#include <cstdlib>

#include "export/KR_ExportClock.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"

namespace {

// The exponent is one less than the number of pre-places: three give "func(pow, SF,2)", one gives
// exponent 0.
wxString LevelTerm(long p_nPreplaces) { return wxString::Format(wxT("func(pow, SF,%ld)"), p_nPreplaces - 1); }

}  // namespace

KR_ExportGCM::KR_ExportGCM() : KR_ExportStochasticModel(wxT("GCM")) {}

const KR_KineticRate::Form& KR_ExportGCM::RateForm() {
  // A function-local static, so the returned reference stays valid after the call.
  static const KR_KineticRate::Form s_cForm{wxT("*"), &KR_KineticRate::PlainBinomial, &LevelTerm};
  return s_cForm;
}

bool KR_ExportGCM::DoWrite() {
  const std::vector<long> l_vOrder = Prepare();
  LeaveOut(wxT("GCM's actions have exponential rates only"), nullptr);
  m_file.Write(wxT("//created by ") + KR_APP_LONG_NAME + wxT("\n"));
  m_file.Write(wxT("//date: ") + KR_ExportClock::Now() + wxT("\n\n"));
  WritePlaces(l_vOrder);
  WriteParameters();
  m_cLeftOut.Clear();
  m_cLeftOut.KeepFirst(KR_ArcsLeftOut::SHOWN);
  WriteTransitions();
  m_file.Write(wxT("\n\n"));
  if (!m_cLeftOut.IsEmpty())
    KR_LOGWARNING_(m_cLeftOut.Text(wxT("GCM's actions take and give tokens one at a time, with no reset arcs")));
  return !IsError();
}

void KR_ExportGCM::WritePlaces(const std::vector<long>& p_vOrder) {
  m_file.Write(wxT("initially\n"));
  // Entries end in a comma and the last in a semicolon, which closes the list: "A = 1," then "B =
  // 0;".
  for (size_t i = 0; i < p_vOrder.size(); ++i)
    m_file.Write(wxString::Format(wxT("\t%s = %u%s\n"), m_mPrintedPlaces[p_vOrder[i]],
                                  unsigned(m_mPlaceIds.at(p_vOrder[i])->m_nMarking),
                                  i + 1 < p_vOrder.size() ? wxT(",") : wxT(";")));
  m_file.Write(wxT("\n"));
  m_file.Write(wxT("\n"));
}

void KR_ExportGCM::WriteParameters() {
  m_file.Write(wxT("constants\n"));
  // The net's parameters and its constants (which the rates name as well), by name.
  std::map<wxString, double> l_mValues;
  // Constants go in first and parameters second, so on a shared name the parameter's value
  // overwrites the constant's and the name is declared once.
  for (const auto& l_rConstant : m_mConstantNames) l_mValues[l_rConstant.first] = l_rConstant.second->m_dValue;
  for (const auto& l_rParameter : m_mParameterNames) l_mValues[l_rParameter.first] = l_rParameter.second->m_dValue;
  // Counts down the entries still to come, as a map iterator has no index; the entry that brings
  // it to 0 gets the semicolon.
  size_t l_nLeft = l_mValues.size();
  for (const auto& l_rValue : l_mValues)
    m_file.Write(wxString::Format(wxT("\t%s = %g%s\n"), l_rValue.first, l_rValue.second,
                                  --l_nLeft > 0 ? wxT(",") : wxT(";")));
  m_file.Write(wxT("\n\n"));
}

void KR_ExportGCM::WriteTransitions() {
  m_file.Write(wxT("actions\n"));
  for (const auto& l_rTransition : m_mTransitionIds)
    if (!LeftOut(l_rTransition.first)) m_file.Write(Action(l_rTransition.second));
  m_file.Write(wxT("\n"));
}

// l_mChange holds the net token change per place. For an input arc of weight 2 from A and an
// output arc of weight 1 to B, the line reads "A>1 |- rate -> A--, A--, B++;".
wxString KR_ExportGCM::Action(const KR_Transition* p_pcTransition) {
  const long l_nId = p_pcTransition->m_nId;
  wxString l_sGuard, l_sUpdate;
  std::map<wxString, int> l_mChange;
  auto l_fnGuard = [&l_sGuard](const wxString& p_sAtom) {
    l_sGuard += (l_sGuard.IsEmpty() ? wxString() : wxString(wxT(" & "))) + p_sAtom;
  };
  for (const KR_DiscrArc* l_pcArc : ArcsOf(m_mTransitionInArcs, l_nId)) {
    const wxString& l_sPlace = m_mPrintedPlaces[l_pcArc->m_nId];
    const wxString l_sKind = l_pcArc->m_pcEdge ? l_pcArc->m_pcEdge->GetClassName() : wxString();
    const unsigned l_nM = l_pcArc->m_nMultiplicity;
    if (l_sKind == wxT("Inhibitor Edge"))
      l_fnGuard(wxString::Format(wxT("%s<%u"), l_sPlace, l_nM));
    else if (l_sKind == wxT("Read Edge"))
      l_fnGuard(wxString::Format(wxT("%s>%d"), l_sPlace, int(l_nM) - 1));
    else if (l_sKind == wxT("Equal Edge"))
      l_fnGuard(wxString::Format(wxT("%s=%u"), l_sPlace, l_nM));
    else if (l_sKind == wxT("Reset Edge"))
      // An update takes or gives one token at a time: emptying a place has no form.
      m_cLeftOut.AddArc(l_sKind, l_sPlace, m_mPrintedTransitions[l_nId]);
    else if (l_sKind == wxT("Edge"))
      l_mChange[l_sPlace] -= int(l_nM);
  }
  // Must run before the output arcs are added, while the map still holds pure consumption. If A
  // gives 2 and gets 3 back, the guard has to be "A>1" although the net change is +1. Parallel
  // input arcs from one place are already summed here.
  for (const auto& l_rEntry : l_mChange) l_fnGuard(wxString::Format(wxT("%s>%d"), l_rEntry.first, -l_rEntry.second - 1));
  for (const KR_DiscrArc* l_pcArc : ArcsOf(m_mTransitionOutArcs, l_nId))
    l_mChange[m_mPrintedPlaces[l_pcArc->m_nId]] += int(l_pcArc->m_nMultiplicity);
  // A place whose consumption and production cancel has change 0 and gets no update; its guard
  // remains.
  for (const auto& l_rEntry : l_mChange)
    for (int i = 0; i < std::abs(l_rEntry.second); ++i)
      l_sUpdate += (l_sUpdate.IsEmpty() ? wxString() : wxString(wxT(", "))) + l_rEntry.first +
                   (l_rEntry.second < 0 ? wxT("--") : wxT("++"));
  return wxT("//") + m_mPrintedTransitions[l_nId] + wxT("\n") + l_sGuard + wxT(" |- ") + Rate(p_pcTransition) +
         wxT(" -> ") + l_sUpdate + wxT(";") + wxT("\n");
}

wxString KR_ExportGCM::Rate(const KR_Transition* p_pcTransition) {
  const wxString l_sRate = KR_KineticRate::Strip(p_pcTransition->m_sFunction);
  if (l_sRate.IsEmpty()) return l_sRate;
  const KR_KineticRate l_cKinetic = Pattern(p_pcTransition, wxT("it is written unchanged"));
  if (l_cKinetic.GetKind() == KR_KineticRate::NONE) return l_sRate;
  // The mass-action argument is parenthesised so that a sum is multiplied as a whole: "k1+k2"
  // becomes "(k1+k2)" before the factors follow.
  const wxString l_sHead = l_cKinetic.GetKind() == KR_KineticRate::MASS_ACTION
                               ? wxT("(") + l_cKinetic.GetArgument() + wxT(")")
                               : l_cKinetic.GetArgument();
  return l_sHead + l_cKinetic.Factors(Preplaces(p_pcTransition->m_nId), RateForm());
}
