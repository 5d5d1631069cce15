// Answers the unfolding dialog of an export by filling the unfolding as an engine would (OK),
// or cancels it when there is nothing to fill with; installed for its lifetime. Message boxes
// go to the services it replaced.
#pragma once
#include <wx/defs.h>

#include <functional>

#include "kr_core/KR_UserServices.h"
#include "kr_ds/extensions/colpn/KR_DS_ColPN_Unfolding.h"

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
