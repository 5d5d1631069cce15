/*
 * Sets up preferences for tests without touching a user's options: texts become in-memory
 * wxFileConfig objects, PrefsSet passes them to its four objects, and PrefsTest rebuilds the
 * surroundings for each test.
 */
#include "PrefsFixture.h"

#include <wx/sstream.h>

#include "kr_core/KR_Core.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

std::unique_ptr<wxFileConfig> ConfigFromText(const std::string& p_sText) {
  wxStringInputStream l_cIn(wxString::FromUTF8(p_sText));
  return std::make_unique<wxFileConfig>(l_cIn);
}

std::string ConfigText(wxFileConfig& p_cConfig) {
  wxStringOutputStream l_cOut;
  p_cConfig.Save(l_cOut);
  return l_cOut.GetString().utf8_string();
}

PrefsSet::PrefsSet()
    : canvas(new KR_GPR_Canvas),
      animation(new KR_GPR_Animation),
      fonts(new KR_GPR_Fonts),
      elements(new KR_GPR_Elements) {}

void PrefsSet::Read(wxFileConfig& p_cConfig) {
  canvas->UpdateFromConfig(p_cConfig);
  animation->UpdateFromConfig(p_cConfig);
  fonts->UpdateFromConfig(p_cConfig);
  elements->UpdateFromConfig(p_cConfig);
}

void PrefsSet::Write(wxFileConfig& p_cConfig) {
  canvas->WriteToConfig(p_cConfig);
  animation->WriteToConfig(p_cConfig);
  elements->WriteToConfig(p_cConfig);
  fonts->WriteToConfig(p_cConfig);
}

void PrefsTest::SetUp() {
  KR_GPR_Base::SetConfigFile(wxString::FromUTF8(m_cDir.file("Korvel.conf")));
  Reload("");
}

// The core is deleted along with the old preferences, and its classes are registered anew. The
// order matters: preference objects exist before the classes are added, and reading comes last
// because it looks at the registered classes.
void PrefsTest::Reload(const std::string& p_sText) {
  m_pcPrefs.reset();
  delete KR_Core::Instance();
  m_pcPrefs = std::make_unique<PrefsSet>();
  // The classes register their node classes with the newest element preferences.
  for (const wxChar* l_pchName :
       {wxT("Petri Net"), wxT("Fault Tree"), wxT("Continuous Petri Net"), wxT("Colored Petri Net")})
    KR_Core::Instance()->AddNetclass(new KR_DS_SimplePed(l_pchName));
  // The temporary options live until this statement ends, long enough for Read.
  m_pcPrefs->Read(*ConfigFromText(p_sText));
}

void PrefsTest::TearDown() {
  m_pcPrefs.reset();
  delete KR_Core::Instance();
  KR_GPR_Base::SetConfigFile(wxEmptyString);
}

std::string PrefsTest::WrittenText() {
  // Starting from empty options means the text holds just what Write puts there.
  auto l_pcConfig = ConfigFromText("");
  m_pcPrefs->Write(*l_pcConfig);
  return ConfigText(*l_pcConfig);
}
