#include "export/coloured/KR_ExportColPN2SSC.h"

#include "export/KR_ExportClock.h"
#include "export/coloured/KR_UnfoldedMarkings.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

KR_ExportColPN2SSC::KR_ExportColPN2SSC()
    : KR_ExportPT({KR_DS_COLSPN_CLASS}) {}

bool KR_ExportColPN2SSC::DoWrite() {
  auto l_pcUnfolding = std::make_unique<KR_DS_ColPN_Unfolding>();
  l_pcUnfolding->SetGraph(m_graph);
  if (!l_pcUnfolding->Unfolding()) {
    SetLastError(wxT("The net was not unfolded; nothing is exported."));
    return false;
  }
  m_file.Write(wxT("--# SSC-file for model ") + GetNetName(m_fileName) + wxT(" created by ") + KR_APP_LONG_NAME +
               wxT("\n"));
  m_file.Write(wxT("--# date: ") + KR_ExportClock::Now() + wxT("\n\n"));
  m_file.Write(wxT("region World\n"));
  m_file.Write(wxT("  box width 1 height 1 depth 1\n"));
  m_file.Write(wxT("subvolume edge 1\n"));
  m_file.Write(wxT("\n"));
  WritePlaces(l_pcUnfolding->GetUnfolded());
  WriteTransitions(l_pcUnfolding->GetUnfolded());
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportColPN2SSC::WritePlaces(const KR_DS_UnfoldedNet& p_rcNet) {
  m_file.Write(wxT("--# places:\n"));
  const KR_CPN_UnfoldedPlaces& l_rmPlaces = p_rcNet.UnfoldedDiscPlaces();
  if (!l_rmPlaces.empty()) WritePlaceClass(l_rmPlaces);
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportColPN2SSC::WriteTransitions(const KR_DS_UnfoldedNet& p_rcNet) {
  m_file.Write(wxT("--# transitions:\n"));
  const KR_CPN_UnfoldedTransitions& l_rmTransitions = p_rcNet.UnfoldedStochTransitions();
  if (!l_rmTransitions.empty()) WriteTransitionClass(l_rmTransitions);
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportColPN2SSC::WritePlaceClass(const KR_CPN_UnfoldedPlaces& p_mPlaces) {
  KR_ForEachPlaceInstance(m_graph, p_mPlaces, [this](const KR_PlaceInstanceMarking& p_rPlace) {
    const wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(p_rPlace.m_rsPlace, p_rPlace.m_rsColour);
    wxString l_sText;
    if (p_rPlace.m_nMarking > 0)
      l_sText << wxT("new ") << l_sName << wxT(" at ") << wxString::Format(wxT("%lld"), (long long)p_rPlace.m_nMarking)
              << wxT("\n");
    l_sText << wxT("record ") << l_sName << wxT("\n");
    m_file.Write(l_sText);
  });
  return true;
}

bool KR_ExportColPN2SSC::WriteTransitionClass(const KR_CPN_UnfoldedTransitions& p_mTransitions) {
  for (const auto& l_rTransition : p_mTransitions)
    for (const auto& l_rInstance : l_rTransition.second) {
      const KR_CPN_UnfoldedTransInfo& l_rcInfo = l_rInstance.second;
      // A transition instance is named as a place instance is, with its binding for the colour.
      wxString l_sText = wxT("--# ") + KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rTransition.first, l_rInstance.first) +
                         wxT("\n");
      const unsigned l_nSet = KR_ActiveSet(m_graph, l_rcInfo.m_sNodeType, KR_DS_CPN_RATEFUNCTIONLIST);
      const wxString l_sRate = KR_AtSet<wxString>(l_rcInfo.m_vsRateFunctions, l_nSet, wxT("0"));
      wxString l_sReactants, l_sActions;
      WriteArcs(l_rcInfo.m_vInputArcs, l_sReactants, l_sActions, true);
      WriteArcs(l_rcInfo.m_vOutputArcs, l_sReactants, l_sActions, false);
      l_sText << wxT("rxn") << l_sReactants << wxT(" at ") << l_sRate << wxT(" -> ") << l_sActions << wxT("\n");
      m_file.Write(l_sText);
    }
  return true;
}

bool KR_ExportColPN2SSC::WriteArcs(const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs,
                                   wxString& p_rsReactants, wxString& p_rsActions, bool p_bInput) {
  auto l_fAction = [&p_rsActions](const wxString& p_sEntry) {
    if (!p_rsActions.IsEmpty()) p_rsActions << wxT("; ");
    p_rsActions << p_sEntry;
  };
  for (const KR_CPN_UnfoldedArcInfo& l_rcArc : p_vArcs) {
    const wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rcArc.m_sColPlaceName, l_rcArc.m_sColor);
    for (int64_t i = 0; i < l_rcArc.m_nMultiplicity; ++i) {
      const wxString l_sCopy = l_sName + wxString::Format(wxT("_%lld"), (long long)i);
      if (!p_bInput) {
        l_fAction(wxT("new ") + l_sName);
      } else if (l_rcArc.m_sArcType == KR_DS_EDGE) {
        p_rsReactants << wxT(" ") << l_sCopy << wxT(":") << l_sName;
        l_fAction(wxT("destroy ") + l_sCopy);
      } else if (l_rcArc.m_sArcType == KR_DS_READ_EDGE) {
        p_rsReactants << wxT(" ") << l_sName;
      }
    }
  }
  return true;
}
