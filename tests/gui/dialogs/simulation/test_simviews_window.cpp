// The viewer windows of a simulation dialog on a net opened in the running program: opened once
// per view, sized from the view within bounds, the viewer-type switch, check marks written back,
// a disconnected window left alone by refreshes, closing, and a look at one on the screen.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/notebook.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/stdpaths.h>
#include <wx/weakref.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "ScreenGrab.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "chart/wxchartpanel.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ChangeCurveAttributes.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ResultViewerProperties.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ShowAllModelView.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/viewers/KR_DS_PlotViewer.h"
#include "kr_gui/viewers/KR_DS_TableViewer.h"
#include "test_simdialog_fixture.h"

using korvel_test::Press;
using korvel_test::TestSimDialog;

namespace {

// Copies the entries in list order as UTF-8 strings, so that a check compares names, count and
// order in one go; an empty choice gives an empty vector.
std::vector<std::string> Entries(wxChoice* p_pcChoice) {
  std::vector<std::string> l_vEntries;
  for (const wxString& l_sEntry : p_pcChoice->GetStrings()) l_vEntries.push_back(l_sEntry.utf8_string());
  return l_vEntries;
}

}  // namespace

// Each test that uses this fixture calls OpenDialog first, as it fills m_pcDialog and m_pcView,
// then OpenWindow for the current m_pcView. Events are handed to the windows directly, so a
// handler has finished when the next line checks its effect on the view's curve table.
class SimViewWindowTest : public SimDialogTest {
 protected:
  // A shown dialog whose current view "Default View" plots P0 (red) and P1 (blue) of a
  // two-column result matrix with 11 rows, P1 not shown.
  TestSimDialog* OpenDialog() {
    // The net comes first, because the dialog is constructed on m_pcGraph.
    Open();
    m_pcDialog = new TestSimDialog(m_pcGraph);
    m_pcDialog->Show();
    Settle();
    m_pcDialog->m_asPlaceNames = {wxT("P0"), wxT("P1")};
    // Row n holds {n, 10 - n}: P0 rises from 0 to 10 while P1 falls from 10 to 0, so the two
    // curves cover each other only around the crossing at 5.
    for (int l_n = 0; l_n <= 10; ++l_n) m_pcDialog->GetResultMatrix().push_back({double(l_n), 10.0 - l_n});
    m_pcView = m_pcDialog->GetCurrentView();
    KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(m_pcView);
    for (int l_n = 0; l_n < 2; ++l_n) {
      const unsigned l_nRow = l_pcCurves->AppendEmptyRow();
      // The cells in column order: index, "Unfolded", shown flag, colour, line width, line style,
      // name. For l_n = 0 the row reads 0|Unfolded|1|#FF0000|3|-1|P0. Later checks rely on this
      // order, column 2 being the shown flag.
      const wxString l_asCells[] = {wxString::Format(wxT("%d"), l_n), wxT("Unfolded"), l_n ? wxT("0") : wxT("1"),
                                    l_n ? wxT("#0000FF") : wxT("#FF0000"), wxT("3"), wxT("-1"),
                                    wxString::Format(wxT("P%d"), l_n)};
      for (unsigned l_nCol = 0; l_nCol < 7; ++l_nCol) l_pcCurves->SetCell(l_nRow, l_nCol, l_asCells[l_nCol]);
    }
    return m_pcDialog;
  }
  // Returns the newest entry of the dialog's window list, so the view must not have a window yet:
  // for one already open no entry is added, and the last one in the list may belong to another
  // view. A test that wants another view's window sets m_pcView first.
  KR_DLG_ShowAllModelView* OpenWindow() {
    m_pcDialog->OpenViewInSeparateWindow(m_pcView);
    Settle();
    return dynamic_cast<KR_DLG_ShowAllModelView*>(m_pcDialog->GetExternalWindows().back());
  }
  // Selecting an entry from code sends no event in wxWidgets, so the event a user's choice would
  // cause is built here, with the type as its string. Both the control and the event then name the
  // same type.
  void Choose(KR_DLG_ShowAllModelView* p_pcWindow, const wxString& p_sType) {
    p_pcWindow->GetViewerTypeChoice()->SetStringSelection(p_sType);
    wxCommandEvent l_cEvent(wxEVT_CHOICE, KR_ID_VIEWERWINDOW_VIEWERTYPE);
    l_cEvent.SetString(p_sType);
    p_pcWindow->ProcessWindowEvent(l_cEvent);
  }
  // The id must belong to a child of the window: FindWindow gives null for an unknown one, and
  // that is not checked here.
  bool Enabled(wxWindow* p_pcWindow, int p_nId) { return p_pcWindow->FindWindow(p_nId)->IsEnabled(); }

  TestSimDialog* m_pcDialog = nullptr;
  KR_DS_Metadata* m_pcView = nullptr;
};

TEST_F(SimViewWindowTest, TheWindowSizeFollowsTheViewWithinBounds) {
  // The window gets 284 more than the view's width and 210 more than its height, but is at least
  // 810 high: 634 gives 844, while 633 would give 843 and ends at 810. Text that is no number and
  // negative values count as 0, so "-50" leaves a width of 284. Huge values are cut to 8192 before
  // the margins are added.
  const struct {
    const wxChar* width;
    const wxChar* height;
    wxSize size;
  } l_aCases[] = {{wxT("600"), wxT("600"), wxSize(884, 810)},  {wxT("600"), wxT("634"), wxSize(884, 844)},
                  {wxT("600"), wxT("633"), wxSize(884, 810)},  {wxT(""), wxT("abc"), wxSize(284, 810)},
                  {wxT("-50"), wxT("-9"), wxSize(284, 810)},
                  {wxT("99999999999"), wxT("2147483647"), wxSize(8192 + 284, 8192 + 210)}};
  for (const auto& l_case : l_aCases) {
    SCOPED_TRACE(wxString(l_case.width).utf8_string() + " x " + wxString(l_case.height).utf8_string());
    EXPECT_EQ(KR_DLG_ShowAllModelView::SizeForView(l_case.width, l_case.height), l_case.size);
  }

  OpenDialog();
  KR_DLG_ShowAllModelView* l_pcWindow = OpenWindow();
  EXPECT_EQ(l_pcWindow->GetTitle(), wxT("Default View"));
  EXPECT_EQ(l_pcWindow->GetSize(), wxSize(884, 810));
  EXPECT_EQ(l_pcWindow->GetPosition().y, m_pcDialog->GetPosition().y);
  // GetRight is the last column inside the dialog, hence the 1; the 10 is the gap. A dialog at x =
  // 100 that is 500 wide has its right edge at 599, and the window starts at 610.
  EXPECT_EQ(l_pcWindow->GetPosition().x, m_pcDialog->GetRect().GetRight() + 1 + 10);
}

TEST_F(SimViewWindowTest, TheViewerTypeSwitchesExportAndXAxisAndIsStoredInTheView) {
  OpenDialog();
  KR_DLG_ShowAllModelView* l_pcWindow = OpenWindow();
  ASSERT_NE(dynamic_cast<KR_DS_PlotViewer*>(l_pcWindow->GetResultViewer()), nullptr);
  EXPECT_EQ(l_pcWindow->GetViewerTypeChoice()->GetStringSelection(), wxT("xyPlot"));
  struct Case {
    const wxChar* type;
    std::vector<std::string> exports;
    bool xAxis;
  };
  // Tabular comes twice in a row because choosing the current type again must not add a second
  // "CSV Export". Going on to xyPlot then shows that the image export and the x axis button come
  // back after a table.
  for (const Case& l_case : {Case{wxT("Tabular"), {"CSV Export"}, false}, Case{wxT("Tabular"), {"CSV Export"}, false},
                             Case{wxT("xyPlot"), {"CSV Export", "Image Export"}, true},
                             Case{wxT("Histogram"), {"CSV Export", "Image Export"}, false}}) {
    SCOPED_TRACE(wxString(l_case.type).utf8_string());
    Choose(l_pcWindow, l_case.type);
    EXPECT_EQ(Entries(l_pcWindow->GetExportChoice()), l_case.exports);
    EXPECT_EQ(Enabled(l_pcWindow, KR_ID_VIEWERWINDOW_XAXIS), l_case.xAxis);
    EXPECT_EQ(m_pcView->GetAttribute(wxT("ViewerType"))->GetValueString(), l_case.type);
  }
  // The viewer is asked for again after the switch, since the one fetched at the start was a plot
  // viewer and the window now has to hold a table viewer.
  Choose(l_pcWindow, wxT("Tabular"));
  EXPECT_NE(dynamic_cast<KR_DS_TableViewer*>(l_pcWindow->GetResultViewer()), nullptr);
  EXPECT_TRUE(Enabled(l_pcWindow, KR_ID_VIEWERWINDOW_EDIT));
}

TEST_F(SimViewWindowTest, CheckMarksAreWrittenBackAndADisconnectedWindowIgnoresRefreshes) {
  OpenDialog();
  KR_DLG_ShowAllModelView* l_pcWindow = OpenWindow();
  wxCheckListBox* l_pcList = l_pcWindow->GetNodeList();
  ASSERT_EQ(l_pcList->GetCount(), 2u);
  EXPECT_TRUE(l_pcList->IsChecked(0));
  EXPECT_FALSE(l_pcList->IsChecked(1));
  // Check sends no event by itself; the toggle event below carries the row, 1, as its integer.
  l_pcList->Check(1, true);
  wxCommandEvent l_cToggle(wxEVT_CHECKLISTBOX, KR_ID_VIEWERWINDOW_NODELIST);
  l_cToggle.SetInt(1);
  l_pcWindow->ProcessWindowEvent(l_cToggle);
  EXPECT_EQ(korvel_test::CurveTable(m_pcView)->GetCell(1, 2), wxT("1"));
  EXPECT_TRUE(l_pcWindow->GetNodeList()->IsChecked(1));
  // Showing or hiding a curve changes the view's table, yet must not mark the document as
  // modified.
  EXPECT_FALSE(m_pcDoc->IsModified());

  l_pcWindow->GetSelectAllBox()->Set3StateValue(wxCHK_UNCHECKED);
  wxCommandEvent l_cAll(wxEVT_CHECKBOX, KR_ID_VIEWERWINDOW_SELECTALL);
  l_pcWindow->ProcessWindowEvent(l_cAll);
  // Thirteen characters reach just past the shown flag, so colour, width, style and name play no
  // part in this check.
  EXPECT_EQ(korvel_test::CurveRows(m_pcView)[0].substr(0, 13), "0|Unfolded|0|");
  EXPECT_EQ(korvel_test::CurveRows(m_pcView)[1].substr(0, 13), "1|Unfolded|0|");

  // The same button disconnects and connects again; the second press further down relies on that.
  Press(l_pcWindow, KR_ID_VIEWERWINDOW_DISCONNECT);
  EXPECT_TRUE(l_pcWindow->IsDisconnected());
  for (int l_nId : {KR_ID_VIEWERWINDOW_REFRESH, KR_ID_VIEWERWINDOW_HIDENODELIST, KR_ID_VIEWERWINDOW_VIEWERTYPE,
                    KR_ID_VIEWERWINDOW_XAXIS, KR_ID_VIEWERWINDOW_EDITNODELIST})
    EXPECT_FALSE(Enabled(l_pcWindow, l_nId)) << l_nId;
  EXPECT_TRUE(Enabled(l_pcWindow, KR_ID_VIEWERWINDOW_EXPORT));
  KR_DS_ResultViewer* l_pcViewer = l_pcWindow->GetResultViewer();
  // The table now says shown while the window's list still has row 0 unchecked. This difference
  // makes a refresh visible: if one got through to the disconnected window, the check mark would
  // appear.
  korvel_test::CurveTable(m_pcView)->SetCell(0, 2u, wxT("1"));
  m_pcDialog->LoadResults();
  l_pcWindow->RefreshCurrentWindow(0, wxT("#00FF00"), 1, -1);
  EXPECT_EQ(l_pcWindow->GetResultViewer(), l_pcViewer);
  EXPECT_FALSE(l_pcWindow->GetNodeList()->IsChecked(0));

  Press(l_pcWindow, KR_ID_VIEWERWINDOW_DISCONNECT);  // connecting does not refresh by itself
  EXPECT_FALSE(l_pcWindow->GetNodeList()->IsChecked(0));
  // Only now is the table read again, and the "1" written during the disconnection turns up as a
  // check mark.
  Press(l_pcWindow, KR_ID_VIEWERWINDOW_REFRESH);
  EXPECT_TRUE(l_pcWindow->GetNodeList()->IsChecked(0));
  EXPECT_TRUE(Enabled(l_pcWindow, KR_ID_VIEWERWINDOW_XAXIS));
}

TEST_F(SimViewWindowTest, AViewOpensOnceAndItsWindowGoesWithTheViewOrItsCloseButton) {
  OpenDialog();
  KR_DLG_ShowAllModelView* l_pcWindow = OpenWindow();
  {
    korvel_test::LogCapture l_cLog;
    // The view already has a window, so this call must only log; the list is still at one entry
    // afterwards.
    m_pcDialog->OpenViewInSeparateWindow(m_pcView);
    EXPECT_TRUE(l_cLog.Contains("is already opened.  A view Can't be opened twice"));
  }
  EXPECT_EQ(m_pcDialog->GetExternalWindows().size(), 1u);
  // A weak reference turns null when the window is deleted, so it can still be asked after the
  // close, when l_pcWindow itself must no longer be used.
  wxWeakRef<KR_DLG_ShowAllModelView> l_pcFirst(l_pcWindow);
  Press(l_pcWindow, wxID_CANCEL);
  // wxWidgets deletes a closed top-level window later, not inside the press, so the pending work
  // has to run before the reference is checked.
  Flush();
  EXPECT_TRUE(m_pcDialog->GetExternalWindows().empty());
  EXPECT_FALSE(l_pcFirst);

  // Removing a view closes its window before the view goes.
  ASSERT_TRUE(m_pcDialog->AddView(wxT("Second")));
  m_pcView = m_pcDialog->GetCurrentView();
  wxWeakRef<KR_DLG_ShowAllModelView> l_pcSecond(OpenWindow());
  // After this m_pcView refers to a view that has been removed; it is fetched anew before
  // OpenWindow uses it again.
  m_pcDialog->RemoveViews(wxArrayString(1, wxT("Second")));
  Flush();
  EXPECT_TRUE(m_pcDialog->GetExternalWindows().empty());
  EXPECT_FALSE(l_pcSecond);

  // The dialog's own close takes an open window with it.
  m_pcView = m_pcDialog->GetCurrentView();
  wxWeakRef<KR_DLG_ShowAllModelView> l_pcThird(OpenWindow());
  m_pcDialog->Close();
  Flush();
  EXPECT_FALSE(l_pcThird);
}

TEST_F(SimViewWindowTest, ScreenshotOfAModelViewWindowShowsTheShownCurveOnly) {
  OpenDialog();
  KR_DLG_ShowAllModelView* l_pcWindow = OpenWindow();
  auto* l_pcPlot = dynamic_cast<KR_DS_PlotViewer*>(l_pcWindow->GetResultViewer());
  ASSERT_NE(l_pcPlot, nullptr);
  // The screen is read back, so the window must be on the screen, on top and painted: next to
  // the dialog it can lie beyond the screen's edge, and the server may take a few rounds.
  l_pcWindow->Move(0, 0);
  size_t l_nRed = 0, l_nBlue = 0;
  wxImage l_cImage;
  // Ends as soon as more than 200 red pixels are seen, and after ten rounds at the latest, so a
  // curve that is never drawn fails the check below instead of hanging the test.
  for (int l_nRound = 0; l_nRound < 10 && l_nRed <= 200; ++l_nRound) {
    l_pcWindow->Raise();
    l_pcWindow->Refresh();
    l_pcWindow->Update();
    Settle();
    l_cImage = korvel_test::GrabClient(l_pcWindow);
    // Both counts belong to the latest picture alone. Added up over the rounds, ten pictures with
    // 25 stray red pixels each would reach 250 and pass for a drawn curve.
    l_nRed = l_nBlue = 0;
    for (int l_nY = 0; l_nY < l_cImage.GetHeight(); ++l_nY)
      for (int l_nX = 0; l_nX < l_cImage.GetWidth(); ++l_nX) {
        const unsigned char l_r = l_cImage.GetRed(l_nX, l_nY), l_g = l_cImage.GetGreen(l_nX, l_nY),
                            l_b = l_cImage.GetBlue(l_nX, l_nY);
        // Only nearly pure colours count: P0's 255, 0, 0 does, while a half-blended edge pixel
        // such as 255, 128, 128 does not, nor does white or grey.
        if (l_r > 200 && l_g < 60 && l_b < 60) ++l_nRed;
        if (l_b > 200 && l_r < 60 && l_g < 60) ++l_nBlue;
      }
  }
  // Kept beside the test binary for a human look.
  l_cImage.SaveFile(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() +
                        wxT("/simview_window_screenshot.png"),
                    wxBITMAP_TYPE_PNG);
  // The picture is saved before these checks, so it is there to look at when they fail.
  EXPECT_GT(l_nRed, 200u) << "the shown curve P0 is drawn";
  EXPECT_LT(l_nBlue, 20u) << "the hidden curve P1 is not";
}

TEST_F(SimViewWindowTest, APictureExportReplacesOnlyTheFileNamesOwnExtension) {
  OpenDialog();
  KR_DLG_ShowAllModelView* l_pcWindow = OpenWindow();
  auto* l_pcPlot = dynamic_cast<KR_DS_PlotViewer*>(l_pcWindow->GetResultViewer());
  ASSERT_NE(l_pcPlot, nullptr);
  // The folder's own name has a dot on purpose. Cutting the whole path at its last dot would turn
  // pics.v1/plain into pics.png, beside the folder instead of in it.
  const wxString l_sFolder = wxString::FromUTF8(m_cDir.file("pics.v1"));
  ASSERT_TRUE(wxFileName::Mkdir(l_sFolder));
  // An existing .png stays, a name without extension gains one, and of two.dots.jpg only the last
  // part is replaced, giving two.dots.png.
  const std::pair<const wxChar*, const wxChar*> l_aCases[] = {{wxT("/pic.png"), wxT("/pic.png")},
                                                              {wxT("/plain"), wxT("/plain.png")},
                                                              {wxT("/two.dots.jpg"), wxT("/two.dots.png")}};
  for (const auto& l_case : l_aCases) {
    SCOPED_TRACE(wxString(l_case.first).utf8_string());
    EXPECT_TRUE(l_pcWindow->ExportImage(l_pcPlot, l_sFolder + l_case.first, 2));
    EXPECT_TRUE(wxFileName::FileExists(l_sFolder + l_case.second));
  }
  // Drops the boxes recorded so far, so that the single box counted below comes from the failed
  // export.
  korvel_test::TakeShownDialogs();
  // The folder "missing" does not exist, and the export must report that by its result and one
  // box.
  EXPECT_FALSE(l_pcWindow->ExportImage(l_pcPlot, l_sFolder + wxT("/missing/pic.png"), 2));
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_NE(l_vShown[0].message.find("could not be written"), std::string::npos);
}

TEST(CurveAttributesDialog, PreselectsTheCurvesValuesAndReturnsDefaultsWhileTheBoxIsTicked) {
  struct Case {
    int width, style;
    const char* shownWidth;
    const char* shownStyle;
  };
  // Width 0 and -1 preselect 2, and 40 is cut to 20, while 5 is taken as it is. A style that is
  // not offered, such as 7 or -1, falls back to Solid. The default box starts ticked in each case,
  // even when a usable width and style were passed in.
  for (const Case& l_case : {Case{0, 104, "2", "Dot Dash"}, Case{-1, -1, "2", "Solid"}, Case{5, 101, "5", "Dot"},
                             Case{40, 7, "20", "Solid"}}) {
    SCOPED_TRACE(l_case.width);
    KR_DLG_ChangeCurveAttributes l_cDialog(nullptr, wxT("#C86464"), l_case.width, l_case.style);
    EXPECT_EQ(l_cDialog.GetWidthChoice()->GetStringSelection(), l_case.shownWidth);
    EXPECT_EQ(l_cDialog.GetStyleChoice()->GetStringSelection(), l_case.shownStyle);
    EXPECT_EQ(l_cDialog.GetDefaultBox()->Get3StateValue(), wxCHK_CHECKED);
  }
  // Confirmed at once: the defaults and the colour it opened with.
  KR_DLG_ChangeCurveAttributes l_cAtOnce(nullptr, wxT("#C86464"), 3, 102);
  Press(&l_cAtOnce, wxID_OK);
  EXPECT_EQ(l_cAtOnce.GetReturnCode(), wxID_OK);
  // The ticked box wins over the 3 and 102 passed in: -1 stands for the default. The colour is not
  // covered by the box and comes back as given, #C86464 being 200, 100, 100.
  EXPECT_EQ(l_cAtOnce.GetLineWidth(), -1);
  EXPECT_EQ(l_cAtOnce.GetLineStyle(), -1);
  EXPECT_EQ(l_cAtOnce.GetColor(), wxColour(200, 100, 100));
  // A changed colour unticks the box and is returned with the preselected width and style.
  KR_DLG_ChangeCurveAttributes l_cColour(nullptr, wxT("#C86464"), 0, 102);
  l_cColour.GetColourPicker()->SetColour(*wxGREEN);
  // SetColour sends no event, so the picker's event is sent by hand; without it the dialog would
  // not learn of the new colour and the box would stay ticked.
  wxColourPickerEvent l_cPicked(l_cColour.GetColourPicker(), wxID_ANY, *wxGREEN);
  l_cColour.ProcessWindowEvent(l_cPicked);
  EXPECT_EQ(l_cColour.GetDefaultBox()->Get3StateValue(), wxCHK_UNCHECKED);
  Press(&l_cColour, wxID_OK);
  EXPECT_EQ(l_cColour.GetColor(), *wxGREEN);
  // The width passed in was 0, which preselects 2, and with the box unticked the selected entry is
  // what comes back. Style 102 is returned unchanged.
  EXPECT_EQ(l_cColour.GetLineWidth(), 2);
  EXPECT_EQ(l_cColour.GetLineStyle(), 102);
}

TEST_F(SimViewWindowTest, PropertyDialogsShowTheViewersPagesAndCurveSettingsAreStored) {
  OpenDialog();
  KR_DLG_ShowAllModelView* l_pcWindow = OpenWindow();
  KR_DS_ResultViewer* l_pcViewer = l_pcWindow->GetResultViewer();
  {
    KR_DLG_ResultViewerProperties l_cDialog(l_pcViewer, l_pcWindow);
    const std::vector<wxString>& l_asCategories = *l_pcViewer->GetAttributeCategories();
    ASSERT_EQ(l_cDialog.GetNotebook()->GetPageCount(), l_asCategories.size());
    for (size_t l_n = 0; l_n < l_asCategories.size(); ++l_n)
      EXPECT_EQ(l_cDialog.GetNotebook()->GetPageText(l_n), l_asCategories[l_n]);
  }
  // The default box gives -1 for width and style, stored as such.
  l_pcWindow->SetCurveAttributes(1, wxColour(1, 2, 3), -1, -1);
  // Colour, width and style are replaced, the colour written as #RRGGBB; the shown flag and the
  // name keep their values, so setting a hidden curve's attributes does not show it.
  EXPECT_EQ(korvel_test::CurveRows(m_pcView)[1], "1|Unfolded|0|#010203|-1|-1|P1");
  l_pcWindow->SetCurveAttributes(0, *wxGREEN, 4, 103);
  EXPECT_EQ(korvel_test::CurveRows(m_pcView)[0], "0|Unfolded|1|#00FF00|4|103|P0");
  // The new width must reach the viewer as well as the table; the viewer is fetched again, as the
  // change may have replaced it.
  EXPECT_EQ(l_pcWindow->GetResultViewer()->GetCurveLineWidth(0ul), 4);
  EXPECT_FALSE(m_pcDoc->IsModified());

  // Viewer settings go into the view and size the window; the net is then modified.
  m_pcView->GetAttribute(wxT("WindowHeight"))->SetValueString(wxT("700"), true);
  // The viewer still holds a height of 600, and its values overwrite the 700 put straight into the
  // view. The window is then sized from the result: 600 + 284 by 600 + 210.
  l_pcWindow->ApplyViewerProperties();
  EXPECT_EQ(m_pcView->GetAttribute(wxT("WindowHeight"))->GetValueString(), wxT("600"));
  EXPECT_EQ(l_pcWindow->GetSize(), wxSize(884, 810));
}

TEST_F(SimViewWindowTest, OpeningSelectedViewsMakesTheLastOneCurrentAndRefreshesReachTheirWindows) {
  OpenDialog();
  ASSERT_TRUE(m_pcDialog->AddView(wxT("B")));
  ASSERT_TRUE(m_pcDialog->AddView(wxT("C")));
  wxListBox* l_pcList = m_pcDialog->m_pcViewsListBox;
  // A selection left over from adding the views would be opened too and spoil the count of two.
  l_pcList->DeselectAll();
  l_pcList->SetSelection(0);
  // In a list with multiple selection this adds to row 0 instead of replacing it.
  l_pcList->SetSelection(1);
  wxCommandEvent l_cOpen(wxEVT_LISTBOX_DCLICK, KR_ID_LISTBOX_VIEWS);
  m_pcDialog->ProcessWindowEvent(l_cOpen);
  // Read before the windows settle: once they are up, the view whose window the window manager
  // activates last is current, in whatever order it hands out focus.
  ASSERT_EQ(m_pcDialog->GetExternalWindows().size(), 2u);
  EXPECT_EQ(m_pcDialog->GetCurrentView(), m_pcDialog->FindView(wxT("B")));
  Settle();
  // Two of the three views already have windows and must not get second ones, so the list grows
  // from 2 to 3.
  wxCommandEvent l_cAll(wxEVT_MENU, KR_ID_MENU_OPEN_ALL_VIEWS);
  m_pcDialog->ProcessWindowEvent(l_cAll);
  Settle();
  ASSERT_EQ(m_pcDialog->GetExternalWindows().size(), 3u);

  // New results rebuild every connected window's viewer, which asks the dialog for its x values;
  // a disconnected one is left alone.
  Press(m_pcDialog->GetExternalWindows()[2], KR_ID_VIEWERWINDOW_DISCONNECT);
  // Opening the windows may have recorded calls as well; cleared here, the record holds only what
  // LoadResults causes. Three windows less the disconnected one leave two calls.
  korvel_test::SimCalls().clear();
  m_pcDialog->LoadResults();
  EXPECT_EQ(std::count(korvel_test::SimCalls().begin(), korvel_test::SimCalls().end(), "CalculateXAxisValues"), 2);
}
