// The four preference objects over a registry of a few Petri-net classes, and options held in
// memory: what the tests of the preferences share.
#pragma once
#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/string.h>

#include <memory>
#include <string>

#include "TestPaths.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Canvas.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/KR_GPR_Fonts.h"

// Options read from a text, and the text an options object holds.
std::unique_ptr<wxFileConfig> ConfigFromText(const std::string& p_sText);
std::string ConfigText(wxFileConfig& p_cConfig);

struct PrefsSet {
  // The canvas, animation and font objects learn the registered classes when they read.
  PrefsSet();
  void Read(wxFileConfig& p_cConfig);
  void Write(wxFileConfig& p_cConfig);
  std::unique_ptr<KR_GPR_Canvas> canvas;
  std::unique_ptr<KR_GPR_Animation> animation;
  std::unique_ptr<KR_GPR_Fonts> fonts;
  std::unique_ptr<KR_GPR_Elements> elements;
};

// A fresh registry with the classes "Colored Petri Net", "Continuous Petri Net", "Fault Tree"
// and "Petri Net" (each with places and transitions), the preferences read from empty options;
// the options file the window options look into is an empty one of the test's own.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // New preference objects read from this text (the registry stays).
  void Reload(const std::string& p_sText);
  std::string WrittenText();

  std::unique_ptr<PrefsSet> m_pcPrefs;
  korvel_test::TempDir m_cDir;
};
