// Answers the unfolding dialog of an export by filling the unfolding as an engine would (OK),
// or cancels it when there is nothing to fill with; installed for its lifetime. Message boxes
// go to the services it replaced. Beside it, the makers of the records a fake fills in, and the
// press on Start of the real dialog.
#pragma once
#include <wx/defs.h>

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/button.h>

#include "kr_core/KR_UserServices.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

// An arc of a transition instance: the coloured place and colour, the weight (whole and real),
// the edge class and the place's node class.
inline KR_CPN_UnfoldedArcInfo FakeArc(const wxString& p_sPlace, const wxString& p_sColor, double p_dWeight,
                                      const wxString& p_sClass = wxT("Edge"), const wxString& p_sPlaceClass = wxT("Place")) {
  KR_CPN_UnfoldedArcInfo l_cArc;
  l_cArc.m_sColPlaceName = p_sPlace;
  l_cArc.m_sColor = p_sColor;
  l_cArc.m_nMultiplicity = int64_t(p_dWeight);
  l_cArc.m_dMultiplicity = p_dWeight;
  l_cArc.m_sMultiplicity = wxString::Format(wxT("%g"), p_dWeight);
  l_cArc.m_sArcType = p_sClass;
  l_cArc.m_sDiscContType = p_sPlaceClass;
  return l_cArc;
}

// A discrete place instance with its markings, one per marking set.
inline void FakePlace(KR_DS_ColPN_Unfolding& p_rHolder, const wxString& p_sPlace, const wxString& p_sColor,
                      std::vector<int64_t> p_anMarkings) {
  KR_CPN_UnfoldedPlaceInfo& l_rcInfo = p_rHolder.EditUnfolded().m_mmUnfoldedDiscPlaces[p_sPlace][p_sColor];
  l_rcInfo.m_sNodeType = wxT("Place");
  l_rcInfo.m_anNetMarkings = std::move(p_anMarkings);
}

// A transition instance of the node class with its rates (one per function set) and arcs.
inline KR_CPN_UnfoldedTransInfo& FakeInstance(KR_CPN_UnfoldedTransitions& p_rMap, const wxString& p_sName,
                                              const wxString& p_sBinding, const wxString& p_sClass,
                                              std::vector<wxString> p_asRates, std::vector<KR_CPN_UnfoldedArcInfo> p_vIn,
                                              std::vector<KR_CPN_UnfoldedArcInfo> p_vOut) {
  KR_CPN_UnfoldedTransInfo& l_rcInfo = p_rMap[p_sName][p_sBinding];
  l_rcInfo.m_sNodeType = p_sClass;
  l_rcInfo.m_vsRateFunctions = std::move(p_asRates);
  l_rcInfo.m_vInputArcs = std::move(p_vIn);
  l_rcInfo.m_vOutputArcs = std::move(p_vOut);
  return l_rcInfo;
}

// Presses Start in the real unfolding dialog, as the user does; false for another dialog.
inline bool StartUnfolding(wxDialog* p_pcDialog) {
  auto* l_pcDialog = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
  if (!l_pcDialog) return false;
  wxCommandEvent l_cPress(wxEVT_BUTTON, l_pcDialog->GetStartButton()->GetId());
  l_cPress.SetEventObject(l_pcDialog->GetStartButton());
  l_pcDialog->GetStartButton()->ProcessWindowEvent(l_cPress);
  return true;
}

class FakeUnfolding : public KR_UserServices {
 public:
  explicit FakeUnfolding(std::function<void(KR_DS_ColPN_Unfolding&)> p_fFill) : m_fFill(std::move(p_fFill)) {
    m_pcPrevious = KR_UserServices::Install(this);
  }
  ~FakeUnfolding() override { KR_UserServices::Install(m_pcPrevious); }
  FakeUnfolding(const FakeUnfolding&) = delete;
  FakeUnfolding& operator=(const FakeUnfolding&) = delete;
  int RunUnfoldingDialog(KR_DS_ColPN_Unfolding* p_pcHolder) override {
    ++m_nShown;
    if (!m_fFill) return wxID_CANCEL;
    m_fFill(*p_pcHolder);
    return wxID_OK;
  }
  // Message boxes are answered as they were before.
  int MessageBox(const wxString& p_sMessage, const wxString& p_sCaption, long p_nStyle, wxWindow* p_pcParent, int p_nX,
                 int p_nY) override {
    return m_pcPrevious ? m_pcPrevious->MessageBox(p_sMessage, p_sCaption, p_nStyle, p_pcParent, p_nX, p_nY)
                        : KR_UserServices::MessageBox(p_sMessage, p_sCaption, p_nStyle, p_pcParent, p_nX, p_nY);
  }
  int m_nShown = 0;

 private:
  std::function<void(KR_DS_ColPN_Unfolding&)> m_fFill;
  KR_UserServices* m_pcPrevious = nullptr;
};
