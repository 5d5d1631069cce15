// The viewers in a shown frame: picture exports, the table's cells and an xy chart on the
// screen.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <memory>

#include <unistd.h>

#include "../../chart/ChartTestSupport.h"
#include "LogCapture.h"
#include "ScreenGrab.h"
#include "TestPaths.h"
#include "WindowsSettled.h"
#include "kr_gui/viewers/KR_DS_HistogramPlotViewer.h"
#include "kr_gui/viewers/KR_DS_TableViewer.h"
#include "kr_gui/viewers/KR_DS_xyPlotViewer.h"
#include "test_viewer_fixture.h"

using viewer_test::Matrix;
using viewer_test::ViewerFrame;

namespace {

// Until the frame is on the screen, its size settled and painted.
void Pump(wxWindow* p_pcFrame) { korvel_test::WaitUntilSettled(p_pcFrame); }

// The first bytes of each picture format.
wxString FormatOf(const wxString& p_sFile) {
  // Gives the file name extension that matches the content, so a test can compare the result
  // directly with wxFileName::GetExt.
  wxFFile l_cFile(p_sFile, wxT("rb"));
  unsigned char l_acHead[4] = {0, 0, 0, 0};
  // A file that is missing or shorter than four bytes gives "unreadable". No extension in these
  // tests equals that word, so a failed export cannot pass the comparison.
  if (!l_cFile.IsOpened() || l_cFile.Read(l_acHead, 4) != 4) return wxT("unreadable");
  if (l_acHead[0] == 'B' && l_acHead[1] == 'M') return wxT("bmp");
  if (l_acHead[0] == 'G' && l_acHead[1] == 'I' && l_acHead[2] == 'F') return wxT("gif");
  if (l_acHead[0] == 0x89 && l_acHead[1] == 'P' && l_acHead[2] == 'N' && l_acHead[3] == 'G') return wxT("png");
  if (l_acHead[0] == 0xFF && l_acHead[1] == 0xD8) return wxT("jpg");
  return wxT("unknown");
}

// Counts files directly in the folder. wxDIR_HIDDEN brings in names that start with a dot, so a
// temporary file with such a name is counted; without wxDIR_DIRS the search does not go down into
// subfolders.
size_t FilesIn(const wxString& p_sFolder) {
  wxArrayString l_asFiles;
  return wxDir::GetAllFiles(p_sFolder, &l_asFiles, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}

// An xy viewer in a shown frame with two crossing curves, fixed to 0..10 on both axes.
class ShownXyViewer : public ::testing::Test {
 protected:
  // Leaves a drawn viewer behind for each test. Curves and settings come before Update, which
  // builds the chart from them; Layout then gives the panel its place, and Pump waits for the
  // result, so a test can rely on the panel's size from its first line.
  void SetUp() override {
    // Row i is {i, 0, 10 - i}: column 0 gives the line y = x and column 2 the line y = 10 - x,
    // which cross at (5, 5). Column 1 belongs to no curve.
    for (int i = 0; i <= 10; ++i) {
      m_anX.push_back(i);
      m_aaMatrix.push_back({double(i), 0.0, 10.0 - i});
    }
    m_pcViewer = std::make_unique<KR_DS_xyPlotViewer>(m_cFrame.Frame(), m_cFrame.Sizer());
    m_pcViewer->Create();
    m_pcViewer->SetXAxisValues(&m_anX);
    m_pcViewer->AddCurve(wxT("rising"), 0, &m_aaMatrix, wxEmptyString, 3, 100);
    m_pcViewer->AddCurve(wxT("falling"), 2, &m_aaMatrix, wxEmptyString, 3, 100);
    m_pcViewer->ShowCurve(0ul, true);
    m_pcViewer->ShowCurve(1ul, true);
    // Fixed bounds tie every data point to a known place in the data area, which the screenshot
    // test needs to find its pixels.
    m_pcViewer->SetFixedX(true, 0, 10);
    m_pcViewer->SetFixedY(true, 0, 10);
    m_pcViewer->SetTitle(wxT("Two curves"));
    m_pcViewer->Update();
    m_cFrame.Frame()->Layout();
    Pump(m_cFrame.Frame());
    m_sFolder = wxString::FromUTF8(m_cTemp.path());
  }
  // gtest runs this before the fixture's members are destroyed, so the frame and its sizer still
  // exist while the viewer gives up its windows.
  void TearDown() override {
    m_pcViewer->Destroy();
    m_pcViewer.reset();
  }

  korvel_test::TempDir m_cTemp;
  ViewerFrame m_cFrame;
  std::vector<double> m_anX;
  Matrix m_aaMatrix;
  std::unique_ptr<KR_DS_xyPlotViewer> m_pcViewer;
  wxString m_sFolder;
};

}  // namespace

// Types 1, 2 and 3 write gif, png and jpg; 0 and the unknown 7 both write bmp. The names check the
// extension rule: "pic" gains one, "pic.old.name" loses only its last part and becomes
// "pic.old.gif", "pic.png" is not doubled, and the dot in the folder "a.b" is not taken for an
// extension.
TEST_F(ShownXyViewer, ExportsEachFormatAtTheExportSize) {
  m_pcViewer->SetExportSize(wxT("640"), wxT("410"));
  // Noted before the first export, because the export draws at 640 x 410 and must then put the
  // panel back to this size.
  const wxSize l_cScreenSize = m_pcViewer->GetChartPanel()->GetSize();
  struct Case {
    int type;
    const char* given;
    const char* written;
  };
  const Case l_aCases[] = {{2, "pic.png", "pic.png"},       {3, "pic", "pic.jpg"},
                           {1, "pic.old.name", "pic.old.gif"}, {0, "pic", "pic.bmp"},
                           {7, "other", "other.bmp"},       {3, "a.b/pic", "a.b/pic.jpg"}};
  // The last case needs this folder to exist: an export into a missing folder is refused, as the
  // test of refused exports shows.
  wxFileName::Mkdir(m_sFolder + wxT("/a.b"));
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(testing::Message() << "type " << l_case.type << " " << l_case.given);
    wxString l_sFile = m_sFolder + wxT("/") + l_case.given;
    ASSERT_TRUE(m_pcViewer->ExportToImageFile(l_sFile, l_case.type)) << m_pcViewer->GetLastError();
    // The export changes its first argument to the name it really wrote, so the checks below open
    // the right file.
    EXPECT_EQ(m_sFolder + wxT("/") + l_case.written, l_sFile);
    const wxString l_sExtension = wxFileName(l_sFile).GetExt();
    EXPECT_EQ(l_sExtension, FormatOf(l_sFile));
    wxImage l_cImage;
    {
      // Silences wxWidgets' log only while the picture is loaded; the inner block ends that before
      // the next export, whose messages stay visible.
      wxLogNull l_cQuiet;
      ASSERT_TRUE(l_cImage.LoadFile(l_sFile));
    }
    EXPECT_EQ(640, l_cImage.GetWidth());
    EXPECT_EQ(410, l_cImage.GetHeight());
    EXPECT_EQ(l_cScreenSize, m_pcViewer->GetChartPanel()->GetSize()) << "the panel size is restored";
  }
  EXPECT_FALSE(wxFileExists(m_sFolder + wxT("/pic.png.png")));
}

// A link planted where the picture's temporary file used to be predictable leads nowhere: the
// file it points at stays as it was, and the picture is written.
TEST_F(ShownXyViewer, ExportIgnoresALinkPlantedBesideTheTarget) {
  m_pcViewer->SetExportSize(wxT("320"), wxT("200"));
  const std::string l_sVictim = m_cTemp.file("victim");
  korvel_test::WriteFile(l_sVictim, "precious");
  // Asserted, because without the links in place the checks below would pass without having tested
  // anything.
  for (const char* l_pchPlanted : {".pic.png.part", ".pic.png.save-XXXXXX"})
    ASSERT_EQ(0, symlink(l_sVictim.c_str(), m_cTemp.file(l_pchPlanted).c_str())) << l_pchPlanted;
  wxString l_sFile = m_sFolder + wxT("/pic.png");
  ASSERT_TRUE(m_pcViewer->ExportToImageFile(l_sFile, 2)) << m_pcViewer->GetLastError();
  // A write that followed one of the links would have replaced this text with picture data.
  EXPECT_EQ("precious", korvel_test::ReadFile(l_sVictim));
  EXPECT_EQ(wxT("png"), FormatOf(l_sFile));
  wxImage l_cImage;
  {
    wxLogNull l_cQuiet;
    ASSERT_TRUE(l_cImage.LoadFile(l_sFile));
  }
  EXPECT_EQ(320, l_cImage.GetWidth());
  // The picture, the victim and the two links; no temporary file stays.
  EXPECT_EQ(4u, FilesIn(m_sFolder));
}

// Every refusal must leave its reason in GetLastError and in the error log, write no file and keep
// the panel's size. The size arrives as text: a word, zero, a number that is too large and one
// with too many digits for an integer type all end in the same range message.
TEST_F(ShownXyViewer, RefusedExportsWriteNothingAndSaySo) {
  const wxSize l_cScreenSize = m_pcViewer->GetChartPanel()->GetSize();
  struct Case {
    const char* width;
    const char* height;
    int type;
    const char* file;
    const char* error;
  };
  const Case l_aCases[] = {
      {"600", "600", 4, "pic", "This function has not been implemented"},
      {"0", "600", 2, "pic", "outside 1 to 8192"},
      {"abc", "600", 2, "pic", "outside 1 to 8192"},
      {"600", "1000000000", 2, "pic", "outside 1 to 8192"},
      {"99999999999999999999999", "5", 2, "pic", "outside 1 to 8192"},
      {"600", "600", 2, "missing/folder/pic", "could not be written"},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_case.width << " x " << l_case.height << " type " << l_case.type);
    // A new capture for each case, together with ResetError, keeps the message of an earlier case
    // from satisfying this one. Four cases share the same text, so a stale message would go
    // unnoticed.
    korvel_test::LogCapture l_cLog;
    m_pcViewer->ResetError();
    m_pcViewer->SetExportSize(l_case.width, l_case.height);
    wxString l_sFile = m_sFolder + wxT("/") + l_case.file;
    EXPECT_FALSE(m_pcViewer->ExportToImageFile(l_sFile, l_case.type));
    EXPECT_NE(wxNOT_FOUND, m_pcViewer->GetLastError().Find(l_case.error)) << m_pcViewer->GetLastError();
    bool l_bLogged = false;
    for (const auto& l_line : l_cLog.Lines())
      l_bLogged |= l_line.level == wxLOG_Error && l_line.text.find(l_case.error) != std::string::npos;
    EXPECT_TRUE(l_bLogged);
    // Each test gets a fresh fixture and with it a fresh folder, so even one file here comes from
    // the refused export.
    EXPECT_EQ(0u, FilesIn(m_sFolder)) << "no picture and no leftover";
    EXPECT_EQ(l_cScreenSize, m_pcViewer->GetChartPanel()->GetSize());
  }
  wxString l_sFile = m_sFolder + wxT("/pic");
  // Create is never called on this viewer, so it has no chart panel to draw from.
  KR_DS_xyPlotViewer l_cWithoutPanel(nullptr, nullptr);
  EXPECT_FALSE(l_cWithoutPanel.ExportToImageFile(l_sFile, 2));
  EXPECT_NE(wxNOT_FOUND, l_cWithoutPanel.GetLastError().Find(wxT("m_pcChartPanel is NULL")));
  EXPECT_EQ(wxString::npos, m_pcViewer->m_sExportFileFilter.find(wxT("ps")));
}

TEST_F(ShownXyViewer, ScreenshotShowsBothCurvesAndTheLegend) {
  // The pixels come from the shown window, so the frame is brought to the front and settled first.
  // The panel's Update then paints what is still pending at once instead of waiting for the event
  // loop.
  m_cFrame.Frame()->Raise();
  Pump(m_cFrame.Frame());
  m_pcViewer->GetChartPanel()->Update();
  wxChartPanel* l_pcPanel = m_pcViewer->GetChartPanel();
  const wxImage l_cImage = korvel_test::GrabClient(l_pcPanel);
  // Kept beside the test binary for a human look.
  l_cImage.SaveFile(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() +
                        wxT("/viewer_xy_screenshot.png"),
                    wxBITMAP_TYPE_PNG);

  auto* l_pcPlot = dynamic_cast<AxisPlot*>(l_pcPanel->GetChart()->GetPlot());
  const wxRect l_cArea = l_pcPlot->GetDataArea();
  // Above 200 pixels for ten units, one unit covers more than 20 pixels. The curves are 3 pixels
  // wide, so the points probed between them lie well clear of both.
  ASSERT_GT(l_cArea.width, 200);
  ASSERT_GT(l_cArea.height, 200);
  using chart_test::IsBlue;
  using chart_test::IsRed;
  using chart_test::IsWhite;
  using chart_test::MapPoint;
  using chart_test::Pixel;
  // The values keep away from x = 5, where the curves cross and the colour would depend on which
  // was drawn last.
  for (double x : {1.0, 2.5, 7.5, 9.0}) {
    SCOPED_TRACE(testing::Message() << "x = " << x);
    const wxPoint l_cRising = MapPoint(l_cArea, 0, 10, 0, 10, x, x);
    const wxPoint l_cFalling = MapPoint(l_cArea, 0, 10, 0, 10, x, 10 - x);
    EXPECT_TRUE(IsRed(Pixel(l_cImage, l_cRising))) << Pixel(l_cImage, l_cRising);
    EXPECT_TRUE(IsBlue(Pixel(l_cImage, l_cFalling))) << Pixel(l_cImage, l_cFalling);
    // A point between the curves: x = 2.5 gives y = 6.25, between 2.5 and 7.5, and x = 7.5 gives y
    // = 3.75, between the same two. None of the four heights is a whole number.
    const wxPoint l_cBetween = MapPoint(l_cArea, 0, 10, 0, 10, x, x < 5 ? 5.0 + x / 2 : x / 2);
    EXPECT_TRUE(IsWhite(Pixel(l_cImage, l_cBetween))) << Pixel(l_cImage, l_cBetween);
  }
  // The legend stands right of the data area, centred, with a red row above a blue one.
  const wxRect l_cLegend = l_pcPlot->GetLegendArea();
  ASSERT_FALSE(l_cLegend.IsEmpty());
  EXPECT_GT(l_cLegend.x, l_cArea.GetRight());
  // -1 means not found yet; the scan runs from the top, so each colour keeps its first row. If
  // blue is missing, its -1 also fails the last check.
  int l_nRed = -1, l_nBlue = -1;
  for (int y = l_cLegend.y; y <= l_cLegend.GetBottom(); ++y)
    for (int x = l_cLegend.x; x <= l_cLegend.GetRight(); ++x) {
      if (l_nRed < 0 && IsRed(Pixel(l_cImage, x, y))) l_nRed = y;
      if (l_nBlue < 0 && IsBlue(Pixel(l_cImage, x, y))) l_nBlue = y;
    }
  EXPECT_GE(l_nRed, 0);
  EXPECT_GT(l_nBlue, l_nRed);
}

// The grid has one row for each x value and one column for each entry in the list of shown curves.
// The same grid is followed through growing, clearing and emptying, so the order of the steps
// matters.
TEST(TableViewer, CellsShowTheShownCurves) {
  ViewerFrame l_cFrame;
  KR_DS_TableViewer l_cViewer(l_cFrame.Frame(), l_cFrame.Sizer());
  std::vector<double> l_anX{0, 0.5, 1, 2};
  Matrix l_aaMatrix{{100, 7}, {0.1, 8}, {1.0 / 3, 9}};
  l_cViewer.SetXAxisValues(&l_anX);
  // Before Create there is no grid; Update must record that as an error and return.
  l_cViewer.Update();
  EXPECT_NE(wxNOT_FOUND, l_cViewer.GetLastError().Find(wxT("m_pcTableViewGrid is NULL")));
  l_cViewer.Create();
  l_cViewer.AddCurve(wxT("P1"), 0, &l_aaMatrix, wxEmptyString, 1, 100);
  l_cViewer.AddCurve(wxT("free"), 0, nullptr, wxEmptyString, 1, 100);
  l_cViewer.ShowCurve(0ul, true);
  l_cViewer.ShowCurve(1ul, true);
  // Showing a curve again adds another entry, so three columns are expected from two curves.
  l_cViewer.ShowCurve(0ul, true);
  l_aaMatrix.push_back({0.00001, 10});  // the matrix grows in place between updates
  l_cViewer.SetTitle(wxT("Numbers"));
  l_cViewer.Update();

  wxGrid* l_pcGrid = l_cViewer.GetGrid();
  ASSERT_NE(nullptr, l_pcGrid);
  ASSERT_EQ(3, l_pcGrid->GetNumberCols());
  ASSERT_EQ(4, l_pcGrid->GetNumberRows());
  EXPECT_EQ(wxT("Numbers"), l_cViewer.GetCaption()->GetLabel());
  // Numbers show at most 15 significant digits without trailing zeros: 1.0 / 3 becomes
  // 0.333333333333333, and 0.00001 turns to exponent form.
  const char* const l_apchColumn[4] = {"100", "0.1", "0.333333333333333", "1e-05"};
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    // Row labels count from 0 and are not the x values: row 2 is labelled "2" although its x is 1.
    EXPECT_EQ(wxString::Format(wxT("%d"), r), l_pcGrid->GetRowLabelValue(r));
    EXPECT_EQ(l_apchColumn[r], l_pcGrid->GetCellValue(r, 0));
    EXPECT_EQ(wxT("0"), l_pcGrid->GetCellValue(r, 1)) << "a curve without matrix";
    EXPECT_EQ(l_apchColumn[r], l_pcGrid->GetCellValue(r, 2)) << "a curve shown twice";
    EXPECT_TRUE(l_pcGrid->IsReadOnly(r, 0) || !l_pcGrid->IsEditable());
  }
  EXPECT_FALSE(l_pcGrid->IsEditable());
  EXPECT_EQ(wxT("P1"), l_pcGrid->GetColLabelValue(0));
  EXPECT_EQ(wxT("free"), l_pcGrid->GetColLabelValue(1));
  EXPECT_EQ(wxT("P1"), l_pcGrid->GetColLabelValue(2));

  l_anX.push_back(3);  // a row the matrix lacks
  l_cViewer.Update();
  // Update resizes the grid from four rows to five; appending to the old rows would give nine.
  ASSERT_EQ(5, l_pcGrid->GetNumberRows()) << "rows never accumulate";
  EXPECT_EQ(wxT("0"), l_pcGrid->GetCellValue(4, 0));

  // Only the columns depend on the shown curves. The rows follow the x values and stay at five,
  // and curve 0 can be shown again below because the list of added curves is kept.
  l_cViewer.ClearShownCurves();
  l_cViewer.Update();
  EXPECT_EQ(0, l_pcGrid->GetNumberCols());
  EXPECT_EQ(5, l_pcGrid->GetNumberRows());
  l_cViewer.ShowCurve(0ul, true);
  l_anX.clear();
  l_cViewer.Update();
  EXPECT_EQ(1, l_pcGrid->GetNumberCols());
  EXPECT_EQ(0, l_pcGrid->GetNumberRows());

  l_cViewer.Destroy();
  EXPECT_EQ(nullptr, l_cViewer.GetGrid());
  EXPECT_EQ(0u, l_cFrame.Sizer()->GetItemCount());
}

// The width is the largest 32-bit integer. A curve value of -1 means "use the viewer's default",
// so curve 0 takes the loaded width and curve 1 the loaded style; both defaults must therefore
// pass through real drawing. Only the existence of a bitmap is checked, not its look.
TEST_F(ShownXyViewer, HostileWidthsFromANetStillDraw) {
  viewer_test::PlotView l_cView;
  l_cView.Set(wxT("DefaultLineWidth"), wxT("2147483647"));
  l_cView.Set(wxT("DefaultLineStyle"), wxT("107"));
  m_pcViewer->LoadViewFromKorvelFormat(l_cView.Get());
  m_pcViewer->SetCurveLineWidth(0ul, -1);
  m_pcViewer->SetCurveLineStyle(1ul, -1);
  m_pcViewer->Update();
  const wxBitmap l_cBitmap = m_pcViewer->GetChartPanel()->CopyBackbuffer();
  EXPECT_TRUE(l_cBitmap.IsOk());
}

// The nine values run from 1 to 10, and the expected bars fit three intervals of width 3, each bar
// at its upper edge: 1, 2, 2, 3 give height 4 at x = 4; 5 gives height 1 at x = 7; 9, 10, 10, 10
// give height 4 at x = 10.
TEST(HistogramViewer, BarsStandAtTheIntervalEdgesWithTheirCounts) {
  ViewerFrame l_cFrame;
  KR_DS_HistogramPlotViewer l_cViewer(l_cFrame.Frame(), l_cFrame.Sizer());
  l_cViewer.Create();
  std::vector<double> l_anX(9);
  Matrix l_aaMatrix;
  for (double l_nValue : {1, 2, 2, 3, 5, 9, 10, 10, 10}) l_aaMatrix.push_back({l_nValue});
  l_cViewer.SetXAxisValues(&l_anX);
  l_cViewer.AddCurve(wxT("P"), 0, &l_aaMatrix, wxEmptyString, 1, 100);
  l_cViewer.ShowCurve(0ul, true);
  l_cViewer.SetFixedX(true, 0, 12);
  // An upper bound of 5 leaves white space above the bars of height 4. The same bounds must be
  // passed to MapPoint below, or the probes miss their targets.
  l_cViewer.SetFixedY(true, 0, 5);
  l_cViewer.Update();
  // Reads the panel's own buffer instead of the screen, so this test need not wait for the frame
  // to settle.
  const wxImage l_cImage = l_cViewer.GetChartPanel()->CopyBackbuffer().ConvertToImage();
  const wxRect l_cArea = dynamic_cast<AxisPlot*>(l_cViewer.GetChartPanel()->GetChart()->GetPlot())->GetDataArea();
  using chart_test::IsRed;
  using chart_test::IsWhite;
  using chart_test::MapPoint;
  using chart_test::Pixel;
  struct Probe {
    double x, y;
    bool red;
  };
  // Each bar is probed just below and, for the first two, just above its expected height. The
  // point at x = 5.5 lies between two bars and must be white, so the bars may not fill their
  // intervals.
  for (const Probe& l_probe : {Probe{4, 3.8, true}, Probe{4, 4.2, false}, Probe{7, 0.8, true},
                               Probe{7, 1.2, false}, Probe{10, 3.8, true}, Probe{5.5, 0.5, false}}) {
    SCOPED_TRACE(testing::Message() << "(" << l_probe.x << ", " << l_probe.y << ")");
    const chart_test::Rgb l_cColour = Pixel(l_cImage, MapPoint(l_cArea, 0, 12, 0, 5, l_probe.x, l_probe.y));
    EXPECT_TRUE(l_probe.red ? IsRed(l_cColour) : IsWhite(l_cColour)) << l_cColour;
  }
  l_cViewer.Destroy();
}
