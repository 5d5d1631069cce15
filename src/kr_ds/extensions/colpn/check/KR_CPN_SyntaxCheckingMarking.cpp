// The initial markings of coloured places: the count cells, the sums per colour and marking
// set, the plain "Marking" written back, the random-marking rows, and the colours one colour
// cell of a marking table denotes.
#include <cmath>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "zelk/unfolding/UnfoldingBound.h"

namespace {

using kr_formula::NameOf;

bool IsContinuous(const wxString& p_sNodeClass) { return p_sNodeClass == KR_DS_CONTINUOUS_PLACE; }

// Adds n to the count; false when a whole sum leaves 64 bits.
bool Add(KR_CPN_TokenNum& p_rcSum, const KR_CPN_TokenNum& p_rcNumber, bool p_bContinuous) {
  if (p_bContinuous) {
    p_rcSum.m_doubleMultiplicity += p_rcNumber.m_doubleMultiplicity;
    return true;
  }
  return !__builtin_add_overflow(p_rcSum.m_intMultiplicity, p_rcNumber.m_intMultiplicity,
                                 &p_rcSum.m_intMultiplicity);
}

}  // namespace

KR_CPN_ColorSet* KR_CPN_SyntaxChecking::PlaceColorSet(KR_DS_Node* p_pcPlace) {
  if (!p_pcPlace) return nullptr;
  auto* l_pcAttribute = dynamic_cast<KR_DS_TextAttribute*>(p_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME));
  if (!l_pcAttribute) return nullptr;
  const wxString l_sName = KR_CPN_Text::Stripped(l_pcAttribute->GetValue());
  if (l_sName.IsEmpty()) {
    KR_CPN_LOGERROR(wxT("Colorset is not allowed empty. Error occurs in Place: ") + NameOf(p_pcPlace));
    return nullptr;
  }
  KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_sName);
  if (!l_pcSet) KR_CPN_LOGERROR(wxT("Place: ") + NameOf(p_pcPlace) + wxT(": ") + l_sName + wxT(" is not right."));
  return l_pcSet;
}

bool KR_CPN_SyntaxChecking::GetPlaceColorSet(KR_DS_Node* p_pcPlace, KR_CPN_ColorSet& p_rcColorSet) {
  KR_CPN_ColorSet* l_pcSet = PlaceColorSet(p_pcPlace);
  if (!l_pcSet) return false;
  p_rcColorSet = *l_pcSet;
  return true;
}

bool KR_CPN_SyntaxChecking::GetTokenNumber(const wxString& p_sText, KR_CPN_TokenNum& p_rcNumber,
                                           const wxString& p_sErrorPosition, const wxString& p_sNodeClass) {
  const bool l_bContinuous = IsContinuous(p_sNodeClass);
  const wxString l_sRest = KR_CPN_Text::Stripped(p_sText);
  double l_dValue = 0;
  if (l_bContinuous && p_sText.ToCDouble(&l_dValue)) {
    if (!std::isfinite(l_dValue)) {
      KR_CPN_LOGERROR(wxT(": Token number out of range: ") + l_sRest + wxT(" | ") + p_sErrorPosition);
      return false;
    }
    p_rcNumber.m_doubleMultiplicity = l_dValue;
    return true;
  }
  if (!l_bContinuous) {
    int64_t l_nValue = 0;
    wxString l_sTrimmed = p_sText;
    l_sTrimmed.Trim(true).Trim(false);
    switch (KR_CPN_ColorProcessing::ParseDecimal(l_sTrimmed, &l_nValue)) {
      case KR_CPN_ColorProcessing::A_NUMBER:
        if (l_nValue >= INT32_MIN && l_nValue <= INT32_MAX) {
          p_rcNumber.m_intMultiplicity = l_nValue;
          return true;
        }
        [[fallthrough]];
      case KR_CPN_ColorProcessing::TOO_LARGE:
        // A count is a 32-bit number; one beyond it is refused rather than wrapped.
        KR_CPN_LOGERROR(wxT(": Token number out of range: ") + l_sRest + wxT(" | ") + p_sErrorPosition);
        return false;
      case KR_CPN_ColorProcessing::NOT_A_NUMBER:
        break;
    }
  }
  if (l_sRest.IsEmpty()) {
    p_rcNumber = KR_CPN_TokenNum();
    return true;
  }
  const KR_CPN_VariableMap* l_pmConstants = m_cColorSetClass.m_pmConstants;
  auto l_it = l_pmConstants ? l_pmConstants->find(l_sRest) : KR_CPN_VariableMap::const_iterator();
  if (!l_pmConstants || l_it == l_pmConstants->end()) {
    KR_CPN_LOGERROR(wxT(": Constant undefined: ") + l_sRest + wxT(" | ") + p_sErrorPosition);
    return false;
  }
  if (l_it->second.m_DataType != CPN_INTEGER) {
    KR_CPN_LOGERROR(wxT(": Constant type error: ") + l_sRest + wxT(" | ") + p_sErrorPosition);
    return false;
  }
  p_rcNumber = KR_CPN_TokenNum();
  if (l_bContinuous)
    p_rcNumber.m_doubleMultiplicity = l_it->second.m_nIntValue;
  else
    p_rcNumber.m_intMultiplicity = l_it->second.m_nIntValue;
  return true;
}

bool KR_CPN_SyntaxChecking::ComputeInitialMarking(KR_DS_Node* p_pcPlace, KR_CPN_ColorMarkings& p_rmMarkings,
                                                  bool p_bCheckOnly) {
  return ComputePlaceMarking(p_pcPlace, p_rmMarkings, p_bCheckOnly, true);
}

wxString KR_CPN_SyntaxChecking::OutsideMarkingText() const {
  if (m_sOutsideColor.IsEmpty()) return wxString();
  return wxString::FromUTF8(zelkmc::unfolding::markingOutsideText("The", m_sOutsidePlace.utf8_string(),
                                                                  m_sOutsideColor.utf8_string(),
                                                                  m_sOutsideColorSet.utf8_string()));
}

bool KR_CPN_SyntaxChecking::ComputeHeldMarking(KR_DS_Node* p_pcPlace, KR_CPN_ColorMarkings& p_rmMarkings) {
  return ComputePlaceMarking(p_pcPlace, p_rmMarkings, false, false);
}

bool KR_CPN_SyntaxChecking::ComputePlaceMarking(KR_DS_Node* p_pcPlace, KR_CPN_ColorMarkings& p_rmMarkings,
                                                bool p_bCheckOnly, bool p_bWholeSet) {
  m_bCheckOnly = p_bCheckOnly;
  m_sOutsideColor.clear();
  if (!p_pcPlace) return false;
  const wxString l_sPlace = NameOf(p_pcPlace);
  const wxString l_sNodeClass = p_pcPlace->GetClassName();
  const bool l_bContinuous = IsContinuous(l_sNodeClass);
  // The stop check is asked as an unfolding's loops look at Abort: once per few thousand
  // colours handled on this thread.
  auto l_fStop = [this]() { return KR_DS_ColPN_Unfolding::ThreadPace().Due() && m_fStop && m_fStop(); };
  KR_CPN_ColorSet* l_pcColorSet = PlaceColorSet(p_pcPlace);
  if (!l_pcColorSet) return false;
  m_sOutsidePlace = l_sPlace;
  m_sOutsideColorSet = l_pcColorSet->m_sName;
  const KR_CPN_ColorList& l_rvSetColors = l_pcColorSet->m_vColors;
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcPlace->GetAttribute(KR_DS_CPN_MARKINGLIST));
  if (!l_pcTable) return false;
  const unsigned l_nColumns = l_pcTable->GetColCount();
  const size_t l_nSets = (l_nColumns + 1) / 2;
  if (l_pcTable->GetRowCount() == 0) {
    if (p_bWholeSet)
      for (const wxString& l_rsColor : l_rvSetColors) {
        if (l_fStop()) return false;
        p_rmMarkings[l_rsColor] = std::vector<KR_CPN_TokenNum>(l_nColumns / 2);
      }
    return true;
  }
  // The sums of the colours the cells name, per marking set; with the whole set, every other
  // colour of the set at zero.
  std::vector<std::map<wxString, KR_CPN_TokenNum>> l_vSums(l_nSets);
  for (unsigned l_nSet = 0; l_nSet < l_nColumns; l_nSet += 2) {
    std::map<wxString, KR_CPN_TokenNum>& l_mSums = l_vSums[l_nSet / 2];
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
      const wxString l_sColors = l_pcTable->GetCell(l_nRow, l_nSet);
      const wxString l_sCount = l_nSet + 1 < l_nColumns ? l_pcTable->GetCell(l_nRow, l_nSet + 1) : wxString();
      m_sErrorPosition = wxT("Error Position: ") + l_sColors + wxT(" | ") + l_sPlace;
      KR_CPN_TokenNum l_cNumber;
      if (!GetTokenNumber(l_sCount, l_cNumber, m_sErrorPosition, l_sNodeClass)) return false;
      // Without the whole set, a count of nothing names no colour.
      const bool l_bNamesNone =
          p_bCheckOnly || (!p_bWholeSet && l_cNumber.m_intMultiplicity == 0 && l_cNumber.m_doubleMultiplicity == 0);
      if (IsMultisetCell(l_sColors)) {
        // The cell's own counts, each taken the row's count times.
        std::vector<std::pair<wxString, KR_CPN_TokenNum>> l_vCounts;
        if (!CellMultiset(l_sColors, *l_pcColorSet, l_sNodeClass, l_vCounts)) return false;
        if (l_bNamesNone) continue;
        for (const auto& l_rCount : l_vCounts) {
          if (l_fStop()) return false;
          KR_CPN_TokenNum l_cTimes;
          l_cTimes.m_doubleMultiplicity = l_cNumber.m_doubleMultiplicity * l_rCount.second.m_doubleMultiplicity;
          if ((!l_bContinuous && __builtin_mul_overflow(l_cNumber.m_intMultiplicity, l_rCount.second.m_intMultiplicity,
                                                        &l_cTimes.m_intMultiplicity)) ||
              !Add(l_mSums[l_rCount.first], l_cTimes, l_bContinuous)) {
            KR_CPN_LOGERROR(wxT(": Token number out of range: ") + l_sCount + wxT(" | ") + m_sErrorPosition);
            return false;
          }
        }
        continue;
      }
      std::shared_ptr<const std::vector<wxString>> l_pvColors = CellColors(l_sColors, *l_pcColorSet, !l_bNamesNone);
      if (!l_pvColors) return false;
      if (l_bNamesNone) continue;
      for (const wxString& l_rsColor : *l_pvColors) {
        if (l_fStop()) return false;
        if (!Add(l_mSums[l_rsColor], l_cNumber, l_bContinuous)) {
          KR_CPN_LOGERROR(wxT(": Token number out of range: ") + l_sCount + wxT(" | ") + m_sErrorPosition);
          return false;
        }
      }
    }
  }
  if (p_bCheckOnly) return true;
  if (p_bWholeSet) {
    std::map<wxString, KR_CPN_TokenNum> l_mZero;
    for (const wxString& l_rsColor : l_rvSetColors) {
      if (l_fStop()) return false;
      l_mZero.emplace_hint(l_mZero.end(), l_rsColor, KR_CPN_TokenNum());
    }
    for (const std::map<wxString, KR_CPN_TokenNum>& l_mSums : l_vSums) {
      std::map<wxString, KR_CPN_TokenNum> l_mAll = l_mZero;
      for (const auto& l_rSum : l_mSums) l_mAll[l_rSum.first] = l_rSum.second;
      for (const auto& l_rEntry : l_mAll) {
        if (l_fStop()) return false;
        p_rmMarkings[l_rEntry.first].push_back(l_rEntry.second);
      }
    }
    return true;
  }
  for (size_t l_nSet = 0; l_nSet < l_nSets; ++l_nSet)
    for (const auto& l_rSum : l_vSums[l_nSet]) {
      if (l_fStop()) return false;
      std::vector<KR_CPN_TokenNum>& l_rvCounts = p_rmMarkings[l_rSum.first];
      l_rvCounts.resize(l_nSets);
      l_rvCounts[l_nSet] = l_rSum.second;
    }
  return true;
}

void KR_CPN_SyntaxChecking::UpdateNetMarking() {
  UpdateMarkingPlaceClass(KR_DS_CONTINUOUS_PLACE);
  UpdateMarkingPlaceClass(KR_DS_DISCRETE_PLACE);
}

void KR_CPN_SyntaxChecking::UpdateMarkingPlaceClass(const wxString& p_sNodeClass) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(p_sNodeClass) : nullptr;
  if (!l_pcClass) return;
  for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements()) {
    wxString l_sText;
    if (!PlaceTotal(l_pcPlace, &l_sText)) return;
    if (KR_DS_Attribute* l_pcMarking = l_pcPlace->GetAttribute(wxT("Marking")))
      l_pcMarking->SetValueString(l_sText, true);
    l_pcPlace->Update(false);
  }
}

bool KR_CPN_SyntaxChecking::PlaceTotal(KR_DS_Node* p_pcPlace, wxString* p_psTotal) {
  if (!p_pcPlace) return false;
  KR_CPN_ColorMarkings l_mMarkings;
  if (!ComputeInitialMarking(p_pcPlace, l_mMarkings, false)) return false;
  const bool l_bContinuous = p_pcPlace->GetNodeclass() && IsContinuous(p_pcPlace->GetNodeclass()->GetName());
  KR_CPN_TokenNum l_cSum;
  for (const auto& l_rColor : l_mMarkings)
    if (!l_rColor.second.empty() && !Add(l_cSum, l_rColor.second.front(), l_bContinuous)) {
      KR_CPN_LOGERROR(wxT(": Token number out of range: the marking of ") + NameOf(p_pcPlace));
      return false;
    }
  if (p_psTotal)
    *p_psTotal = l_bContinuous ? wxString::Format(wxT("%g"), l_cSum.m_doubleMultiplicity)
                               : wxString::Format(wxT("%lld"), static_cast<long long>(l_cSum.m_intMultiplicity));
  return true;
}

bool KR_CPN_SyntaxChecking::ComputeRandomMarking(const wxString& p_sColorSetName,
                                                 const std::vector<std::vector<wxString>>& p_vvRows,
                                                 KR_CPN_ColorMarkings& p_rmMarkings) {
  m_bCheckOnly = false;
  KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(p_sColorSetName);
  if (!l_pcSet) return false;
  KR_CPN_ColorSet& l_cColorSet = *l_pcSet;
  std::map<wxString, KR_CPN_TokenNum> l_mZero;
  for (const wxString& l_rsColor : l_cColorSet.m_vColors) l_mZero[l_rsColor] = KR_CPN_TokenNum();
  if (p_vvRows.empty() || p_vvRows.front().empty()) return true;
  const size_t l_nCells = p_vvRows.front().size();
  for (size_t l_nSet = 0; l_nSet < l_nCells; l_nSet += 2) {
    std::map<wxString, KR_CPN_TokenNum> l_mSums = l_mZero;
    for (const std::vector<wxString>& l_rvRow : p_vvRows) {
      // A short row reads as blank cells.
      const wxString l_sColors = l_nSet < l_rvRow.size() ? l_rvRow[l_nSet] : wxString();
      const wxString l_sCount = l_nSet + 1 < l_rvRow.size() ? l_rvRow[l_nSet + 1] : wxString();
      m_sErrorPosition = wxT("Error Position: ") + l_sColors + wxT(" | Random marking.");
      KR_CPN_TokenNum l_cNumber;
      if (!GetTokenNumber(l_sCount, l_cNumber, m_sErrorPosition, KR_DS_DISCRETE_PLACE)) return false;
      std::vector<wxString> l_vColors;
      if (!ComputeInitialMarkingStep2(l_sColors, l_cColorSet, l_vColors)) return false;
      for (const wxString& l_rsColor : l_vColors)
        if (!Add(l_mSums[l_rsColor], l_cNumber, false)) {
          KR_CPN_LOGERROR(wxT(": Token number out of range: ") + l_sCount + wxT(" | ") + m_sErrorPosition);
          return false;
        }
    }
    for (const auto& l_rSum : l_mSums) p_rmMarkings[l_rSum.first].push_back(l_rSum.second);
  }
  return true;
}
