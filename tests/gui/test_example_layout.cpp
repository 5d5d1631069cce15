// Every example net opened as the program opens a file: each label on its canvas lies whole
// inside the canvas and overlaps no other label, so that a screenshot shows every label whole.
#include <gtest/gtest.h>
#include <wx/geometry.h>

#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "DialogAnswers.h"
#include "ScreenGrab.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/primitives/KR_GR_BaseText.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

using korvel_test::PushChoiceAnswer;
using korvel_test::PushDialogAnswer;

struct Label {
  std::string m_sText;
  wxRect2DDouble m_cRect;
};

std::string Describe(const Label& p_rLabel) {
  return "\"" + p_rLabel.m_sText + "\" at " + std::to_string(p_rLabel.m_cRect.m_x) + ", " +
         std::to_string(p_rLabel.m_cRect.m_y) + " size " + std::to_string(p_rLabel.m_cRect.m_width) +
         " x " + std::to_string(p_rLabel.m_cRect.m_height);
}

// The shown labels on the canvas, each as the rectangle its text is drawn in (centred on the
// label's position).
std::vector<Label> LabelsOn(KR_MDI_Doc* p_pcDoc, wxShapeCanvas* p_pcCanvas) {
  std::vector<Label> l_vLabels;
  for (wxShape* l_pcShape : *p_pcDoc->GetDiagram()->GetShapeList()) {
    auto* l_pcText = dynamic_cast<KR_GR_BaseText*>(l_pcShape);
    if (!l_pcText || l_pcText->GetCanvas() != p_pcCanvas || !l_pcText->IsShown()) continue;
    const wxString l_sText = l_pcText->GetRegion(0)->GetText();
    if (l_sText.IsEmpty()) continue;
    const double l_nW = l_pcText->GetWidth(), l_nH = l_pcText->GetHeight();
    l_vLabels.push_back({l_sText.utf8_string(),
                         wxRect2DDouble(l_pcText->GetX() - l_nW / 2, l_pcText->GetY() - l_nH / 2, l_nW, l_nH)});
  }
  return l_vLabels;
}

class ExampleLayoutTest : public DocumentTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ExampleLayoutTest, EveryLabelLiesWholeOnTheCanvasAndOverlapsNoOther) {
  ASSERT_TRUE(Start({CopyExample(GetParam())}));
  KR_GUI_Mainframe::GetMainframe()->SetSize(20, 20, 1000, 800);
  Settle();
  ASSERT_EQ(Docs().size(), 1u);
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  KR_GUI_Canvas* l_pcCanvas = ViewOf(l_pcDoc)->GetCanvas();
  ASSERT_NE(l_pcCanvas, nullptr);
  // For a look at the layout: the canvas as the screen shows it.
  if (const char* l_pchShots = std::getenv("KORVEL_EXAMPLE_SHOTS"))
    CaptureOnScreen(l_pcCanvas, std::string(l_pchShots) + "/" + GetParam() + ".png");
  const std::vector<Label> l_vLabels = LabelsOn(l_pcDoc, l_pcCanvas);
  // Every example has a name, authors and a description at least.
  ASSERT_GE(l_vLabels.size(), 3u);
  int l_nWidth = 0, l_nHeight = 0;
  l_pcCanvas->GetVirtualSize(&l_nWidth, &l_nHeight);
  const wxRect2DDouble l_cCanvas(0, 0, l_nWidth, l_nHeight);
  for (size_t l_n = 0; l_n < l_vLabels.size(); ++l_n) {
    const Label& l_rLabel = l_vLabels[l_n];
    const wxRect2DDouble& l_cRect = l_rLabel.m_cRect;
    EXPECT_TRUE(l_cRect.m_x >= 0 && l_cRect.m_y >= 0 && l_cRect.GetRight() <= l_cCanvas.GetRight() &&
                l_cRect.GetBottom() <= l_cCanvas.GetBottom())
        << Describe(l_rLabel) << " leaves the canvas of " << l_nWidth << " x " << l_nHeight;
    for (size_t l_nOther = l_n + 1; l_nOther < l_vLabels.size(); ++l_nOther)
      EXPECT_FALSE(l_cRect.Intersects(l_vLabels[l_nOther].m_cRect))
          << Describe(l_rLabel) << " overlaps " << Describe(l_vLabels[l_nOther]);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleLayoutTest, ::testing::ValuesIn(DocumentTest::Examples()),
                         [](const auto& p_info) { return p_info.param.substr(0, p_info.param.find('.')); });

// A new net named, signed and described by its user: its name stays whole although the
// description box stands at 20, 20, and authors, description and references each get a line.
TEST_F(DocumentTest, ANewNetsNameAuthorsAndDescriptionShowWholeAndApart) {
  ASSERT_TRUE(Start({}));
  PushChoiceAnswer("Petri Net");
  PushDialogAnswer(wxID_OK);
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(
      m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
  ASSERT_NE(l_pcDoc, nullptr);
  Settle();
  KR_DS_Metadata* l_pcGeneral =
      l_pcDoc->GetGraph()->GetMetadataclass(wxT("General"))->GetElements()->front();
  const std::pair<const wxChar*, const wxChar*> l_aValues[] = {
      {wxT("Name"), wxT("A rather long name for a net")},
      {wxT("Authors"), wxT("Someone who draws nets")},
      {wxT("Description"), wxT("What the net is for, in a sentence of some length.")},
      {wxT("References"), wxT("A book about nets")},
  };
  for (const auto& l_rValue : l_aValues) {
    KR_DS_Attribute* l_pcAttribute = l_pcGeneral->GetAttribute(l_rValue.first);
    ASSERT_TRUE(l_pcAttribute->SetValueString(l_rValue.second, true));
    l_pcAttribute->Update(true);
  }
  Settle();
  KR_GUI_Canvas* l_pcCanvas = ViewOf(l_pcDoc)->GetCanvas();
  const std::vector<Label> l_vLabels = LabelsOn(l_pcDoc, l_pcCanvas);
  ASSERT_EQ(l_vLabels.size(), 4u);
  for (size_t l_n = 0; l_n < l_vLabels.size(); ++l_n) {
    EXPECT_GE(l_vLabels[l_n].m_cRect.m_x, 0) << Describe(l_vLabels[l_n]);
    EXPECT_GE(l_vLabels[l_n].m_cRect.m_y, 0) << Describe(l_vLabels[l_n]);
    for (size_t l_nOther = l_n + 1; l_nOther < l_vLabels.size(); ++l_nOther)
      EXPECT_FALSE(l_vLabels[l_n].m_cRect.Intersects(l_vLabels[l_nOther].m_cRect))
          << Describe(l_vLabels[l_n]) << " overlaps " << Describe(l_vLabels[l_nOther]);
  }
}

}  // namespace
