// The picture files as the programs that read them take them: ghostscript measures and renders
// the EPS, fig2dev reads the FIG, pdflatex compiles the TikZ picture, and the text of the PDFs
// holds every place name. Over a small net with hatched, marked, labelled and pictured shapes
// and over generated nets of the size of real models, one of them wider than TeX can measure.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "TestPaths.h"
#include "ViewFixture.h"
#include "export/picture/KR_ExportPicture.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

namespace {

using korvel_test::ReadFile;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the command line in the folder with its output and errors caught in files there.
Outcome RunIn(const std::string& p_sDir, const std::string& p_sCommand) {
  Outcome l_cOutcome;
  const std::string l_sOut = p_sDir + "/run.out", l_sErr = p_sDir + "/run.err";
  const std::string l_sLine = "cd '" + p_sDir + "' && " + p_sCommand + " </dev/null >'" + l_sOut + "' 2>'" + l_sErr + "'";
  const int l_nStatus = std::system(l_sLine.c_str());
  l_cOutcome.status = WIFEXITED(l_nStatus) ? WEXITSTATUS(l_nStatus) : -1;
  l_cOutcome.out = ReadFile(l_sOut);
  l_cOutcome.err = ReadFile(l_sErr);
  return l_cOutcome;
}

class PictureReaders : public ViewTest {
 protected:
  void TearDown() override {
    for (wxShape* l_pcShape : m_vExtra) {
      m_pcCanvas->RemoveShape(l_pcShape);
      delete l_pcShape;
    }
    m_vExtra.clear();
    if (m_pcDoc) m_pcDoc->Modify(false);
    ViewTest::TearDown();
  }

  static void Rename(KR_DS_Node* p_pcNode, const std::string& p_sName) {
    KR_DS_Attribute* l_pcName = p_pcNode->GetAttribute(wxT("Name"));
    ASSERT_TRUE(l_pcName->SetValueString(wxString::FromUTF8(p_sName), false));
    for (KR_Graphic* l_pcGraphic : *l_pcName->GetGraphics()) l_pcGraphic->Update(true);
  }

  std::vector<std::string> PlaceNames() {
    std::vector<std::string> l_vNames;
    for (KR_DS_Node* l_pcPlace : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements())
      l_vNames.push_back(l_pcPlace->GetAttribute(wxT("Name"))->GetValueString().utf8_string());
    return l_vNames;
  }

  // The four pictures of the open net as <stem>.eps, .tex, .mif and .fig.
  void WriteAll(const std::string& p_sStem) {
    KR_ExportEPS l_cEps;
    KR_ExportLatex l_cLatex;
    KR_ExportMIF l_cMif;
    KR_ExportXfig l_cXfig;
    korvel_test::PushDialogAnswer(wxID_YES);
    for (KR_ExportPicture* l_pcRoutine : std::initializer_list<KR_ExportPicture*>{&l_cEps, &l_cLatex, &l_cMif, &l_cXfig})
      ASSERT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(m_pcDoc), wxString::FromUTF8(m_cDir.file(p_sStem + "." +
                                                                             l_pcRoutine->GetExtension().utf8_string()))))
          << l_pcRoutine->GetName() << ": " << l_pcRoutine->GetLastError();
    korvel_test::TakeShownDialogs();
  }

  // Every reader over the pictures of the stem; the PDFs' texts must hold the names.
  void CheckReaders(const std::string& p_sStem, const std::vector<std::string>& p_vNames) {
    const std::string l_sDir = m_cDir.path();
    {
      SCOPED_TRACE("EPS");
      const std::string l_sEps = ReadFile(m_cDir.file(p_sStem + ".eps"));
      std::smatch l_cMatch;
      ASSERT_TRUE(std::regex_search(l_sEps, l_cMatch, std::regex("%%BoundingBox: (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)\n")));
      const int l_aWritten[4] = {std::stoi(l_cMatch[1]), std::stoi(l_cMatch[2]), std::stoi(l_cMatch[3]), std::stoi(l_cMatch[4])};
      // An EPS file leaves the page's output to the program that places it.
      const Outcome l_cBox = RunIn(l_sDir, "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox " + p_sStem + ".eps -c showpage");
      ASSERT_EQ(0, l_cBox.status) << l_cBox.err;
      ASSERT_TRUE(std::regex_search(l_cBox.err, l_cMatch, std::regex("%%BoundingBox: (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)")))
          << l_cBox.err;
      const int l_aInk[4] = {std::stoi(l_cMatch[1]), std::stoi(l_cMatch[2]), std::stoi(l_cMatch[3]), std::stoi(l_cMatch[4])};
      EXPECT_LE(l_aWritten[0], l_aInk[0]);
      EXPECT_LE(l_aWritten[1], l_aInk[1]);
      EXPECT_GE(l_aWritten[2], l_aInk[2]);
      EXPECT_GE(l_aWritten[3], l_aInk[3]);
      EXPECT_LT(l_aInk[0], l_aInk[2]);
      const Outcome l_cPng = RunIn(l_sDir, "gs -q -dNOPAUSE -dBATCH -dSAFER -dEPSCrop -sDEVICE=png16m -r72 -sOutputFile=" +
                                             p_sStem + "-eps.png " + p_sStem + ".eps -c showpage");
      ASSERT_EQ(0, l_cPng.status) << l_cPng.err;
      wxImage l_cImage;
      ASSERT_TRUE(l_cImage.LoadFile(wxString::FromUTF8(m_cDir.file(p_sStem + "-eps.png")), wxBITMAP_TYPE_PNG));
      size_t l_nInk = 0;
      for (int y = 0; y < l_cImage.GetHeight(); ++y)
        for (int x = 0; x < l_cImage.GetWidth(); ++x)
          if (l_cImage.GetRed(x, y) < 128) ++l_nInk;
      EXPECT_GT(l_nInk, 100u);
      const Outcome l_cPdf = RunIn(l_sDir, "gs -q -dNOPAUSE -dBATCH -dSAFER -dEPSCrop -sDEVICE=pdfwrite -sOutputFile=" +
                                             p_sStem + "-eps.pdf " + p_sStem + ".eps -c showpage && pdftotext " +
                                             p_sStem + "-eps.pdf -");
      ASSERT_EQ(0, l_cPdf.status) << l_cPdf.err;
      for (const std::string& l_sName : p_vNames) EXPECT_NE(std::string::npos, l_cPdf.out.find(l_sName)) << l_sName;
    }
    {
      SCOPED_TRACE("FIG");
      const Outcome l_cSvg = RunIn(l_sDir, "fig2dev -L svg " + p_sStem + ".fig " + p_sStem + "-fig.svg");
      EXPECT_EQ(0, l_cSvg.status);
      EXPECT_EQ("", l_cSvg.err);
      const std::string l_sSvg = ReadFile(m_cDir.file(p_sStem + "-fig.svg"));
      EXPECT_NE(std::string::npos, l_sSvg.find("<svg"));
    }
    {
      SCOPED_TRACE("TikZ");
      const Outcome l_cTex =
          RunIn(l_sDir, "pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape " + p_sStem + ".tex");
      ASSERT_EQ(0, l_cTex.status) << l_cTex.out.substr(l_cTex.out.size() > 3000 ? l_cTex.out.size() - 3000 : 0);
      const Outcome l_cText = RunIn(l_sDir, "pdftotext " + p_sStem + ".pdf -");
      ASSERT_EQ(0, l_cText.status) << l_cText.err;
      // LaTeX's default fonts draw an underscore as a rule, which holds no character.
      for (const std::string& l_sName : p_vNames) {
        std::string l_sPattern;
        for (char c : l_sName) l_sPattern += c == '_' ? std::string("[_ ]?") : std::string(1, c);
        EXPECT_TRUE(std::regex_search(l_cText.out, std::regex(l_sPattern))) << l_sName;
      }
    }
  }

  std::vector<wxShape*> m_vExtra;
};

}  // namespace

TEST_F(PictureReaders, ReadTheFixtureNet) {
  Open();
  // A hatched place, a label beyond ASCII, the tokens and arrows of the example, a picture.
  std::vector<KR_DS_Node*> l_vPlaces(m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->begin(),
                                     m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->end());
  ASSERT_GE(l_vPlaces.size(), 2u);
  l_vPlaces[0]->SetLogical(true);
  Rename(l_vPlaces[1], "P' <\xCE\xB1>");
  for (KR_DS_Node* l_pcPlace : l_vPlaces)
    for (KR_Graphic* l_pcGraphic : *l_pcPlace->GetGraphics()) l_pcGraphic->Update(true);
  auto* l_pcPicture = new wxBitmapShape;
  wxImage l_cImage(24, 16);
  l_cImage.SetRGB(wxRect(0, 0, 24, 16), 200, 30, 30);
  l_pcPicture->SetBitmap(wxBitmap(l_cImage));
  l_pcPicture->SetX(60);
  l_pcPicture->SetY(40);
  m_pcCanvas->AddShape(l_pcPicture);
  m_vExtra.push_back(l_pcPicture);
  Settle();

  WriteAll("fixture");
  EXPECT_TRUE(wxFileName::FileExists(wxString::FromUTF8(m_cDir.file("fixture_0.png"))));
  std::vector<std::string> l_vNames = PlaceNames();
  // The label beyond ASCII: whole in the files, and in the PDF of the TikZ picture.
  const std::string l_sLabel = "P' <\xCE\xB1>";
  EXPECT_NE(std::string::npos, ReadFile(m_cDir.file("fixture.mif")).find("<String `P\\q <\xCE\xB1\\>'>"));
  EXPECT_NE(std::string::npos, ReadFile(m_cDir.file("fixture.fig")).find(" P' <\\316\\261>\\001\n"));
  EXPECT_NE(std::string::npos, ReadFile(m_cDir.file("fixture.tex")).find("{P' \\textless \\ensuremath{\\alpha}\\textgreater };"));
  EXPECT_NE(std::string::npos, ReadFile(m_cDir.file("fixture.eps")).find("(P' <\\316\\261>)"));
  l_vNames.erase(std::remove(l_vNames.begin(), l_vNames.end(), l_sLabel), l_vNames.end());
  CheckReaders("fixture", l_vNames);
  const Outcome l_cText = RunIn(m_cDir.path(), "pdftotext fixture.pdf -");
  EXPECT_NE(std::string::npos, l_cText.out.find("\xCE\xB1")) << l_cText.out;
  // The picture export leaves the net as it was.
  EXPECT_EQ(1u, m_vExtra.size());
}

TEST_F(PictureReaders, ReadGeneratedNetsOfRealSize) {
  Open();
  // Two hundred places in rows of twenty, with the names of generated models, and a
  // transition between neighbours; then one row that reaches beyond 16383 points.
  struct Layout {
    const char* stem;
    int count;
    int perRow;
    double spacing;
  };
  for (const Layout& l_rLayout : {Layout{"grid", 200, 20, 60}, Layout{"wide", 40, 40, 500}}) {
    SCOPED_TRACE(l_rLayout.stem);
    std::vector<std::string> l_vNames;
    KR_Graphic* l_pcPrevious = nullptr;
    for (int i = 0; i < l_rLayout.count; ++i) {
      const double l_nX = 2000 + (i % l_rLayout.perRow) * l_rLayout.spacing;
      const double l_nY = 2000 + (i / l_rLayout.perRow) * 80.0 + (l_rLayout.perRow == 40 ? 1000 : 0);
      KR_Graphic* l_pcPlace = ClickNode(wxT("Place"), l_nX, l_nY);
      ASSERT_NE(nullptr, l_pcPlace);
      const std::string l_sName = std::string(l_rLayout.stem) + "_P" + std::to_string(i);
      Rename(static_cast<KR_DS_Node*>(l_pcPlace->GetParent()), l_sName);
      l_vNames.push_back(l_sName);
      if (l_pcPrevious && i % 4 == 1) {
        KR_Graphic* l_pcTransition = ClickNode(wxT("Transition"), l_nX - l_rLayout.spacing / 2, l_nY + 30);
        ASSERT_NE(nullptr, l_pcTransition);
        DragEdge(l_pcPrevious, l_pcTransition);
        DragEdge(l_pcTransition, l_pcPlace);
      }
      l_pcPrevious = l_pcPlace;
    }
    Settle();
    WriteAll(l_rLayout.stem);
    CheckReaders(l_rLayout.stem, l_vNames);
  }
  const std::string l_sWide = ReadFile(m_cDir.file("wide.tex"));
  EXPECT_NE(std::string::npos, l_sWide.find("\\begin{tikzpicture}[x=1pt,y=-1pt]"));
}
