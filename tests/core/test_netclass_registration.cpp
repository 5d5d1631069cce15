/*
 * Runs the core's net class start-up against a local document manager and checks, for eight class
 * names, that the class found in the core and the template found in the manager belong together
 * and carry the expected extension, filter and visibility.
 */
#include <gtest/gtest.h>

#include "kr_core/KR_Core.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"

// Start-up registers each net class built so far with the core and its document template with
// the manager, so that File/Open offers its files.
TEST(NetclassRegistration, StartUpRegistersEachClassWithItsTemplate) {
  KR_GM_Docmanager l_cManager;
  // Fatal, because the lookups below depend on a start-up that went through.
  ASSERT_TRUE(KR_Core::Instance()->InitialiseNetclasses(&l_cManager));
  struct Case {
    const wchar_t* m_pchName;
    const wchar_t* m_pchExtension;
    const wchar_t* m_pchFilter;
  } l_aCases[] = {
      {L"Petri Net", L"pn", L"*.pn;*.krped"},
      {L"Extended Petri Net", L"xpn", L"*.xpn;*.krept"},
      {L"Time Petri Net", L"tpn", L"*.tpn;*.krtpt"},
      {L"Modulo Petri Net", L"mpn", L"*.mpn;*.krmnet"},
      {L"Music Petri Net", L"krm", L"*.krm"},
      {L"Stochastic Petri Net", L"spn", L"*.spn;*.krstochpn"},
      {L"Continuous Petri Net", L"cpn", L"*.cpn;*.krcontped"},
      {L"Hybrid Petri Net", L"hpn", L"*.hpn;*.krhybrid"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(wxString(l_rCase.m_pchName).utf8_str()));
    KR_DS_Netclass* l_pcNetclass = KR_Core::Instance()->GetNetclass(l_rCase.m_pchName);
    ASSERT_NE(nullptr, l_pcNetclass);
    KR_GM_DocTemplate* l_pcTemplate = l_cManager.GetTemplate(l_rCase.m_pchName);
    ASSERT_NE(nullptr, l_pcTemplate);
    // Compares pointers: the class and the manager must share one template object, and two
    // templates with equal contents would fail.
    EXPECT_EQ(l_pcTemplate, l_pcNetclass->GetDocTemplate());
    EXPECT_EQ(l_rCase.m_pchExtension, l_pcTemplate->GetDefaultExtension());
    EXPECT_EQ(l_rCase.m_pchFilter, l_pcTemplate->GetFileFilter());
    EXPECT_TRUE(l_pcTemplate->IsVisible());
  }
}
