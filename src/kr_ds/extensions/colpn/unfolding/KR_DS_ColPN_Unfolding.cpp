// The single operations of the unfolding holder that the coloured syntax check uses without
// running an unfolding.
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

namespace {

using kr_formula::NameOf;

const wxString PARAMETER_ERROR = wxT("Rate function error: the parameter of the # function.");

}  // namespace

bool KR_DS_ColPN_Unfolding::UnfoldPlacesForMarkingDependent() {
  // The graph held in m_cUnfolded comes first; the current document's graph is used only when none
  // is set.
  KR_DS_Graph* l_pcGraph = m_cUnfolded.m_pcGraph
                               ? m_cUnfolded.m_pcGraph
                               : KR_UserServices::Get()->GetDocumentGraph(KR_Core::Instance()->GetCurrentDoc());
  if (!l_pcGraph) return false;
  m_pcValueAssign->SetGraph(l_pcGraph);
  // The colour set lookups below read the class passed here, so a failed initialisation ends the
  // work before any place is visited.
  if (!m_pcValueAssign->InitializeColorset(*m_pcColorSetClass, true)) return false;
  Pace& l_cPace = ThreadPace();
  for (const wxString& l_rsClass : {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE}) {
    KR_DS_Nodeclass* l_pcClass = l_pcGraph->GetNodeclass(l_rsClass);
    if (!l_pcClass) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      const wxString l_sPlace = NameOf(l_pcNode);
      auto* l_pcCSAttibute =
          dynamic_cast<KR_DS_TextAttribute*>(l_pcNode->GetAttribute(KR_DS_CPN_COLORSETNAME));
      // A place without a colour set attribute, or with a name that LookupColorSet does not find,
      // fails the whole call rather than being skipped.
      KR_CHECK_POINTER(l_pcCSAttibute, return false);
      KR_CPN_ColorSet* l_pcColorSet = m_pcColorSetClass->LookupColorSet(l_pcCSAttibute->GetValue());
      KR_CHECK_POINTER(l_pcColorSet, return false);
      std::vector<wxString> l_vInstances;
      l_vInstances.reserve(l_pcColorSet->m_vColors.size());
      // The colour is copied because ModifyName changes it in place; the declared colour must keep
      // its spelling.
      for (wxString l_sColor : l_pcColorSet->m_vColors) {
        // PlacesGoOn is asked only when the pace says it is due, which keeps the question out of
        // most rounds of a large colour set. On an abort the map is emptied, so no partial list of
        // instances stays behind.
        if (l_cPace.Due() && !PlacesGoOn()) {
          KR_CPN_LOGERROR(wxT("The unfolding was aborted."));
          m_cUnfolded.m_mPlaceInstances.clear();
          return false;
        }
        ModifyName(l_sColor);
        l_vInstances.push_back(l_sPlace + wxT("_") + l_sColor);
      }
      // Assigning by place name replaces an earlier list, so a repeated run does not add the
      // instances twice.
      m_cUnfolded.m_mPlaceInstances[l_sPlace] = std::move(l_vInstances);
    }
  }
  return true;
}

// Replaces each # call by its place's instances. In "2*#(P)" the hash is at 2 and the brackets at
// 3 and 5; with colours a and b that ModifyName leaves alone, the result is "2*(P_a+P_b)", or
// "2*P" when p_bKeepColoredName is set. A text without # comes back unchanged with true.
bool KR_DS_ColPN_Unfolding::SumPlaceInstances(const std::map<wxString, wxString>* p_pmPlaceColorSets,
                                              wxString& p_sText, KR_CPN_ColorSetClass* p_pcDeclarations,
                                              bool p_bKeepColoredName) {
  // All work is done on a copy, so p_sText keeps its old value whenever false is returned.
  wxString l_sText = p_sText;
  size_t l_nFrom = 0;
  for (size_t l_nHash = l_sText.find(wxT('#'), l_nFrom); l_nHash != wxString::npos;
       l_nHash = l_sText.find(wxT('#'), l_nFrom)) {
    if (l_nHash + 2 == l_sText.length()) return false;
    const size_t l_nOpen = l_sText.find(wxT('('), l_nHash + 1);
    // The first ")" ends the parameter, so a place name cannot contain one.
    const size_t l_nClose = l_nOpen == wxString::npos ? wxString::npos : l_sText.find(wxT(')'), l_nOpen + 1);
    const wxString l_sPlace = l_nClose == wxString::npos
                                  ? wxString()
                                  : KR_CPN_Text::Stripped(l_sText.Mid(l_nOpen + 1, l_nClose - l_nOpen - 1));
    // Missing brackets, a blank name, no map and an unknown place all end in the same error. Past
    // this test the at() below cannot throw.
    if (l_sPlace.IsEmpty() || !p_pmPlaceColorSets || !p_pmPlaceColorSets->count(l_sPlace)) {
      KR_CPN_LOGERROR(PARAMETER_ERROR);
      return false;
    }
    wxString l_sSum = l_sPlace;
    if (!p_bKeepColoredName) {
      // Declarations are needed only for writing out the colours; with p_bKeepColoredName the
      // pointer may be null.
      KR_CPN_ColorSet* l_pcSet =
          p_pcDeclarations ? p_pcDeclarations->LookupColorSet(p_pmPlaceColorSets->at(l_sPlace)) : nullptr;
      if (!l_pcSet) return false;
      l_sSum = wxT("(");
      for (size_t l_n = 0; l_n < l_pcSet->m_vColors.size(); ++l_n) {
        wxString l_sColor = l_pcSet->m_vColors[l_n];
        ModifyName(l_sColor);
        l_sSum << (l_n ? wxT("+") : wxT("")) << l_sPlace << wxT("_") << l_sColor;
      }
      l_sSum << wxT(")");
    }
    l_sText = l_sText.Left(l_nHash) + l_sSum + l_sText.Mid(l_nClose + 1);
    // The search goes on behind the inserted text, so nothing just put in is read again as a #
    // call.
    l_nFrom = l_nHash + l_sSum.length();
  }
  p_sText = l_sText;
  return true;
}

wxString KR_DS_ColPN_Unfolding::FormatByComma(const wxString& p_sDigits) { return KR_FormatWithComma(p_sDigits); }
