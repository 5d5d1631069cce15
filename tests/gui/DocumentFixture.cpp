/*
 * Gives document tests copies of example nets to work on, access to the open documents, and pixel
 * checks of what is really painted. SetUp and TearDown wrap those of the start-up fixture, so that
 * dialogs are answered and modified documents are released around the program's run. The image
 * helpers build on each other: Settle waits for the windows, WindowPixels grabs them and
 * DifferingPixels compares two grabs. DifferingFromAFreshPaint combines these to find areas that
 * were left stale.
 */
#include "DocumentFixture.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/dir.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <set>

#include "DialogAnswers.h"
#include "ScreenGrab.h"
#include "WindowsSettled.h"
#include "kr_core/KR_NetFileContainer.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

void DocumentTest::SetUp() {
  StartupTest::SetUp();
  korvel_test::TakeShownDialogs();
  // From here on, a dialog for which a test prepared no answer is cancelled.
  korvel_test::SetDefaultDialogAnswer(wxID_CANCEL);
}

// The flags must be cleared before the base class shuts the program down. The null checks cover a
// start-up that failed before there was an application or document manager.
void DocumentTest::TearDown() {
  // Whatever a test left modified closes without a question.
  if (m_pcApp && m_pcApp->GetDocmanager())
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
  StartupTest::TearDown();
  korvel_test::TakeShownDialogs();
}

std::string DocumentTest::CopyExample(const std::string& p_sExample, const std::string& p_sAs) {
  std::string l_sTo = m_cDir.file(p_sAs.empty() ? p_sExample : p_sAs);
  korvel_test::WriteFile(l_sTo,
                         korvel_test::ReadFile(korvel_test::SourceDir() + "/examples/" + p_sExample));
  return l_sTo;
}

// The text is written by a callback while the container is being saved. A failed save is reported
// without stopping the test, and the path is returned all the same.
std::string DocumentTest::ZipCopy(const std::string& p_sFrom, const std::string& p_sTo) {
  std::string l_sText = korvel_test::ReadFile(p_sFrom);
  std::string l_sPath = m_cDir.file(p_sTo);
  wxString l_sError;
  bool l_bOk = KR_NetFileContainer::Save(
      wxString::FromUTF8(l_sPath), true,
      [&](wxOutputStream& p_rOut) { return p_rOut.WriteAll(l_sText.data(), l_sText.size()); },
      &l_sError);
  EXPECT_TRUE(l_bOk) << l_sError;
  return l_sPath;
}

std::vector<KR_MDI_Doc*> DocumentTest::Docs() const {
  std::vector<KR_MDI_Doc*> l_v;
  if (!m_pcApp || !m_pcApp->GetDocmanager()) return l_v;
  // The manager's list holds general documents; those of another type are left out.
  for (wxDocument* l_pcDoc : m_pcApp->GetDocmanager()->GetDocumentsVector())
    if (auto* l_pcNet = dynamic_cast<KR_MDI_Doc*>(l_pcDoc)) l_v.push_back(l_pcNet);
  return l_v;
}

KR_MDI_View* DocumentTest::ViewOf(KR_MDI_Doc* p_pcDoc) const {
  return p_pcDoc ? dynamic_cast<KR_MDI_View*>(p_pcDoc->GetFirstView()) : nullptr;
}

void DocumentTest::Settle() { korvel_test::WaitUntilSettled(); }

wxImage DocumentTest::CaptureOnScreen(wxWindow* p_pcWindow, const std::string& p_sPng) {
  if (KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe()) l_pcFrame->Raise();
  // Refresh only marks the window as needing paint and Update carries it out at once; Settle then
  // waits before the grab.
  p_pcWindow->Refresh();
  p_pcWindow->Update();
  Settle();
  wxImage l_cShot = korvel_test::GrabClient(p_pcWindow);
  EXPECT_TRUE(l_cShot.SaveFile(wxString::FromUTF8(p_sPng), wxBITMAP_TYPE_PNG));
  wxImage l_cImage;
  // Reading the file back means the returned image is what the PNG holds. If saving or loading
  // fails, the test records it and goes on with whatever image was loaded.
  EXPECT_TRUE(l_cImage.LoadFile(wxString::FromUTF8(p_sPng), wxBITMAP_TYPE_PNG));
  return l_cImage;
}

size_t DocumentTest::ColoursIn(const wxImage& p_cImage, const wxRect& p_cRect) {
  std::set<unsigned long> l_sColours;
  for (int l_nY = std::max(p_cRect.y, 0); l_nY < p_cRect.GetBottom() && l_nY < p_cImage.GetHeight(); ++l_nY)
    for (int l_nX = std::max(p_cRect.x, 0); l_nX < p_cRect.GetRight() && l_nX < p_cImage.GetWidth(); ++l_nX)
      l_sColours.insert((static_cast<unsigned long>(p_cImage.GetRed(l_nX, l_nY)) << 16) |
                        (p_cImage.GetGreen(l_nX, l_nY) << 8) | p_cImage.GetBlue(l_nX, l_nY));
  return l_sColours.size();
}

wxImage DocumentTest::WindowPixels(wxWindow* p_pcWindow) { return korvel_test::GrabWindow(p_pcWindow); }

// Update paints only areas already marked as changed. Without a Refresh here, an area that the
// program forgot to mark stays stale, which is what DifferingFromAFreshPaint looks for.
void DocumentTest::PaintChanged(wxWindow* p_pcCanvas) {
  for (wxWindow* l_pcWindow : wxTopLevelWindows) l_pcWindow->Update();
  p_pcCanvas->Update();
}

int DocumentTest::DifferingFromAFreshPaint(wxWindow* p_pcFrame, wxWindow* p_pcCanvas, wxImage& p_rcShown) {
  Settle();
  // This grab has to come before the Refresh calls, which would repaint the very areas being
  // checked. A result of 0 means the full repaint changed nothing.
  p_rcShown = WindowPixels(p_pcFrame);
  p_pcFrame->Refresh();
  p_pcCanvas->Refresh();
  PaintChanged(p_pcCanvas);
  Settle();
  return DifferingPixels(p_rcShown, WindowPixels(p_pcFrame));
}

int DocumentTest::DifferingPixels(const wxImage& p_rcA, const wxImage& p_rcB) {
  // The size check also keeps the loop from reading outside the second image. Being negative, the
  // result cannot be mistaken for a count, and 0 still means equal.
  if (p_rcA.GetSize() != p_rcB.GetSize()) return -1;
  int l_nDiffer = 0;
  for (int l_nY = 0; l_nY < p_rcA.GetHeight(); ++l_nY)
    for (int l_nX = 0; l_nX < p_rcA.GetWidth(); ++l_nX)
      if (p_rcA.GetRed(l_nX, l_nY) != p_rcB.GetRed(l_nX, l_nY) ||
          p_rcA.GetGreen(l_nX, l_nY) != p_rcB.GetGreen(l_nX, l_nY) ||
          p_rcA.GetBlue(l_nX, l_nY) != p_rcB.GetBlue(l_nX, l_nY))
        ++l_nDiffer;
  return l_nDiffer;
}

std::vector<std::string> DocumentTest::Examples() {
  std::vector<std::string> l_v;
  wxArrayString l_aFiles;
  // With wxDIR_FILES alone, the search does not descend into subfolders.
  wxDir::GetAllFiles(wxString::FromUTF8(korvel_test::SourceDir() + "/examples"), &l_aFiles,
                     wxEmptyString, wxDIR_FILES);
  for (const wxString& l_sFile : l_aFiles) l_v.push_back(wxFileNameFromPath(l_sFile).utf8_string());
  // Sorting makes the order independent of how the file system lists the folder.
  std::sort(l_v.begin(), l_v.end());
  return l_v;
}
