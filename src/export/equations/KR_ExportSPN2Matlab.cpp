#include "export/equations/KR_ExportSPN2Matlab.h"

#include <cstdint>
#include <set>

#include "export/KR_ScriptNames.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/formulas/KR_DS_ContinuousPlaceFormula.h"

KR_ExportSPN2Matlab::KR_ExportSPN2Matlab()
    : KR_ExportSPN2Matlab({KR_DS_SPN_CLASS, KR_DS_PN_CLASS, KR_DS_EXTPN_CLASS}, false) {}

KR_ExportSPN2Matlab::KR_ExportSPN2Matlab(std::vector<wxString> p_vClasses, bool p_bTimed)
    : KR_ExportPT(std::move(p_vClasses)), m_bTimed(p_bTimed) {}

KR_ExportTPN2Matlab::KR_ExportTPN2Matlab()
    : KR_ExportSPN2Matlab({KR_DS_TIMEPN_CLASS}, true) {}

namespace {

bool IsIdentifierChar(wxUniChar p_cChar) {
  return (p_cChar >= 'a' && p_cChar <= 'z') || (p_cChar >= 'A' && p_cChar <= 'Z') ||
         (p_cChar >= '0' && p_cChar <= '9') || p_cChar == '_';
}

// The fields the script gives "pn" itself.
const wxChar* const kFields[] = {
    wxT("Name"),     wxT("P"),        wxT("m0"),       wxT("T"),         wxT("F"),           wxT("FLow"),
    wxT("FUp"),      wxT("PreArcs"),  wxT("PostArcs"), wxT("ReadArcs"),  wxT("InhibitorArcs"), wxT("ResetArcs"),
    wxT("ModifierArcs"), wxT("S"),    wxT("L"),        wxT("t_start"),   wxT("t_end"),       wxT("t_step"),
    wxT("runs"),
};

wxString WithoutBlanks(wxString p_sText) {
  for (const wxChar* l_pchBlank : {wxT(" "), wxT("\t"), wxT("\r"), wxT("\n")}) p_sText.Replace(l_pchBlank, wxT(""));
  return p_sText;
}

}  // namespace

bool KR_ExportSPN2Matlab::Reference(const wxString& p_sPiece, bool p_bPlaces, wxString* p_psOut) const {
  auto l_itPlace = p_bPlaces ? m_mPlaceNames.find(p_sPiece) : m_mPlaceNames.end();
  if (l_itPlace != m_mPlaceNames.end()) {
    auto l_itPos = m_mPlacePositions.find(l_itPlace->second->m_nId);
    if (l_itPos != m_mPlacePositions.end()) {
      *p_psOut = wxString::Format(wxT("m(%ld)"), l_itPos->second + 1);
      return true;
    }
  }
  auto l_itValue = m_mValuePrinted.find(p_sPiece);
  if (l_itValue == m_mValuePrinted.end()) return false;
  *p_psOut = wxT("pn.") + l_itValue->second;
  return true;
}

wxString KR_ExportSPN2Matlab::SubstituteNames(const wxString& p_sText) const {
  return KR_ReplaceScriptNames(p_sText, [this](const wxString& p_sPiece, wxString* p_psOut) {
    return Reference(p_sPiece, true, p_psOut);
  });
}

wxString KR_ExportSPN2Matlab::CompleteMassAction(const wxString& p_sText, long p_nColumn) {
  static const wxString s_sCall = wxT("MassAction(");
  const wxString l_sArguments = wxString::Format(wxT(", m, pn.L(:,%ld)'"), p_nColumn);
  wxString l_sText = p_sText;
  size_t l_nFrom = 0;
  while (true) {
    const size_t l_nAt = l_sText.find(s_sCall, l_nFrom);
    if (l_nAt == wxString::npos) break;
    l_nFrom = l_nAt + s_sCall.length();
    // Another function whose name ends in the same letters is not a call of it.
    if (l_nAt > 0 && IsIdentifierChar(l_sText[l_nAt - 1])) continue;
    int l_nDepth = 1;
    size_t l_nClose = l_nFrom;
    for (; l_nClose < l_sText.length(); ++l_nClose) {
      if (l_sText[l_nClose] == '(') ++l_nDepth;
      if (l_sText[l_nClose] == ')' && --l_nDepth == 0) break;
    }
    if (l_nClose >= l_sText.length()) {
      KR_LOGWARNING_(KR_AT(wxT("MassAction without its closing bracket is written as it is: ") + p_sText));
      return p_sText;
    }
    l_sText.insert(l_nClose, l_sArguments);
  }
  return l_sText;
}

bool KR_ExportSPN2Matlab::DoWrite() {
  m_mPlacePositions.clear();
  m_mTransitionPositions.clear();
  for (const auto& l_rEntry : m_mPlaceIds) m_mPlacePositions.emplace(l_rEntry.first, long(m_mPlacePositions.size()));
  for (const auto& l_rEntry : m_mTransitionIds)
    m_mTransitionPositions.emplace(l_rEntry.first, long(m_mTransitionPositions.size()));
  m_mPlacePrinted = PrintedNames(m_mPlaceIds, wxT("place"));
  // Transitions, constants and parameters are all fields of "pn": apart from each other and
  // from the fields the script fills itself.
  std::set<wxString> l_setFields(std::begin(kFields), std::end(kFields));
  m_mTransitionPrinted = SettledNames(m_mTransitionIds, wxT("tr"), l_setFields);
  SettleValueNames(l_setFields, &m_mConstantPrinted, &m_mParameterPrinted, &m_mValuePrinted);
  const wxString l_sNetName = GetNetName(m_fileName);
  m_file.Write(wxT("%% ") + l_sNetName + wxT("\n\nclear all;\nclose all;\nclc;\n\n%% Petri net\npn.Name = '") +
               l_sNetName + wxT("';\n\n"));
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
  return l_bValues && !IsError();
}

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
    const wxString l_sText = WithoutBlanks(l_rEntry.second->m_sFunction);
    if (m_bTimed) {
      // The bounds as they stand: "2,7" gives 2 and 7.
      // A bound is a value, never code; an absent one stays empty.
      const wxString l_sOwner = wxT("the interval of transition ") + l_rEntry.second->m_sName;
      const wxString l_sUpper = l_sText.Find(wxT(',')) == wxNOT_FOUND ? wxString() : l_sText.AfterFirst(wxT(','));
      for (const auto& l_rBound : {std::make_pair(l_sText.BeforeFirst(wxT(',')), &l_sLow), std::make_pair(l_sUpper, &l_sUp)}) {
        wxString l_sBound;
        if (!l_rBound.first.empty() && !ScriptValueOf(l_sOwner, l_rBound.first, l_fValues, &l_sBound)) return false;
        *l_rBound.second += l_sBound;
      }
      continue;
    }
    wxString l_sFunction = wxT("1");
    if (!l_sText.empty())
      l_sFunction = CompleteMassAction(SubstituteNames(l_sText), m_mTransitionPositions[l_rEntry.first] + 1);
    l_sFunctions += wxT("pn.") + l_sPrinted + wxT(" = @(m) ") + l_sFunction + wxT(";\n");
    l_sVector += wxT("pn.") + l_sPrinted;
  }
  m_file.Write(wxT("% transition vector\n") + l_sNames + wxT("};\n"));
  WriteMatrices();
  if (m_bTimed) {
    m_file.Write(wxT("\n% function vector\n") + l_sLow + wxT("};\n") + l_sUp + wxT("};\n\n"));
    return true;
  }
  m_file.Write(wxT("\n% functions\n") + l_sFunctions + wxT("% function vector\n") + l_sVector + wxT("};\n\n"));
  return true;
}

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
          l_anCells[RESET][c] = 1;
        } else if (l_sClass == KR_DS_EQUAL_EDGE) {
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
  m_file.Write(l_asMatrix[PRE] + l_asMatrix[POST] +
               wxT("% stochiometric matrix (standard edges with weights)\npn.S = pn.PostArcs - pn.PreArcs;\n"));
  if (m_bTimed) return;
  m_file.Write(l_asMatrix[READ] + wxT("pn.L = max(pn.PreArcs, pn.ReadArcs);\n") + l_asMatrix[INHIBITOR] +
               l_asMatrix[RESET] + l_asMatrix[MODIFIER]);
}
