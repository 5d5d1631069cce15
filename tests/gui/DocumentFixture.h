// Start-up with net files for the document tests: copies of the example nets in a temporary
// folder, the open net documents and their windows, and waiting for the toolkit to paint.
#pragma once
#include <string>
#include <vector>

#include "StartupFixture.h"

class KR_MDI_Doc;
class KR_MDI_View;
class wxImage;
class wxWindow;

class DocumentTest : public StartupTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A copy of the example net in the test's folder, under another name when given.
  std::string CopyExample(const std::string& p_sExample, const std::string& p_sAs = "");
  // The net text written as the zip container's entry.
  std::string ZipCopy(const std::string& p_sFrom, const std::string& p_sTo);
  // The open net documents in the order they were opened.
  std::vector<KR_MDI_Doc*> Docs() const;
  KR_MDI_View* ViewOf(KR_MDI_Doc* p_pcDoc) const;
  // Lets the toolkit show and paint the windows: until every shown window is on the screen, its
  // size settled and painted (with a failure after a generous bound).
  void Settle();
  // The window's client area as it is on the screen, through a PNG file of that path, after
  // raising the main frame and repainting the window.
  wxImage CaptureOnScreen(wxWindow* p_pcWindow, const std::string& p_sPng);
  // The number of different colours inside the rectangle of the image (clipped to it).
  static size_t ColoursIn(const wxImage& p_cImage, const wxRect& p_cRect);
  // The window's client area as the X server holds it, children included, without repainting.
  static wxImage WindowPixels(wxWindow* p_pcWindow);
  // The number of pixels whose colours differ; -1 for images of different sizes.
  static int DifferingPixels(const wxImage& p_rcA, const wxImage& p_rcB);
  // Paints what the windows changed, as the event loop does after a tick of a token game: every
  // top-level window, then the canvas.
  static void PaintChanged(wxWindow* p_pcCanvas);
  // The frame as the X server holds it once the windows settled (into p_rcShown), and the number
  // of its pixels that a fresh paint of all of the frame and the canvas changes.
  int DifferingFromAFreshPaint(wxWindow* p_pcFrame, wxWindow* p_pcCanvas, wxImage& p_rcShown);

 public:
  // The file names of the example nets, sorted.
  static std::vector<std::string> Examples();
};
