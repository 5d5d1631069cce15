// The help book as a user meets it: Help/Help shows the book, whose contents and index hold
// every page, whose every link reaches a page (and its anchor) that loads, whose pictures are
// there and small, whose every page shows the program in a picture, whose first entry is the
// newcomer's first net, and whose search finds every page by its title. The pages on exports and
// imports name every routine of the program's lists and the file ending each export writes.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/stdpaths.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "export/KR_ExportRoutine.h"
#include "import/KR_ImportRoutine.h"
#include "kr_core/KR_Core.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace help_book_test {

namespace fs = std::filesystem;

std::string SourceBook() { return korvel_test::SourceDir() + "/help"; }

// The files of the book as the project holds them, relative to its folder, by their ending.
std::vector<std::string> BookFiles(const std::string& p_sEnding) {
  std::vector<std::string> l_vFiles;
  for (const fs::directory_entry& l_rEntry : fs::recursive_directory_iterator(SourceBook()))
    if (l_rEntry.is_regular_file() && l_rEntry.path().extension() == p_sEnding)
      l_vFiles.push_back(fs::relative(l_rEntry.path(), SourceBook()).generic_string());
  std::sort(l_vFiles.begin(), l_vFiles.end());
  return l_vFiles;
}

// The values of the attribute in the page's source, read by a pattern of our own rather than by
// the toolkit's parser.
std::set<std::string> AttributeValues(const std::string& p_sPage, const std::string& p_sAttribute) {
  std::set<std::string> l_setValues;
  const std::string l_sText = korvel_test::ReadFile(SourceBook() + "/" + p_sPage);
  const std::regex l_cPattern("\\b" + p_sAttribute + "\\s*=\\s*\"([^\"]*)\"", std::regex::icase);
  for (std::sregex_iterator l_it(l_sText.begin(), l_sText.end(), l_cPattern), l_end; l_it != l_end; ++l_it)
    l_setValues.insert((*l_it)[1].str());
  return l_setValues;
}

// The links of the shown page as clicks find them: the link of every cell.
void CollectLinks(const wxHtmlCell* p_pcCell, std::map<std::string, wxHtmlLinkInfo>& p_rmLinks) {
  for (const wxHtmlCell* l_pcCell = p_pcCell; l_pcCell; l_pcCell = l_pcCell->GetNext()) {
    if (auto* l_pcContainer = dynamic_cast<const wxHtmlContainerCell*>(l_pcCell))
      CollectLinks(l_pcContainer->GetFirstChild(), p_rmLinks);
    else if (wxHtmlLinkInfo* l_pcLink = l_pcCell->GetLink())
      p_rmLinks.emplace(l_pcLink->GetHref().utf8_string(), *l_pcLink);
  }
}

// The page name of a book path or address: its file name relative to the book, without anchor.
std::string PageOf(const wxString& p_sPath) {
  std::string l_s = p_sPath.utf8_string();
  l_s = l_s.substr(0, l_s.find('#'));
  const std::string::size_type l_nBook = l_s.rfind("/share/Korvel/");
  if (l_nBook != std::string::npos) l_s = l_s.substr(l_nBook + std::string("/share/Korvel/").size());
  if (l_s.rfind("file:", 0) == 0) l_s = l_s.substr(5);
  return l_s;
}

std::string Squeezed(const wxString& p_sText) {
  std::string l_s;
  for (char l_c : p_sText.utf8_string()) {
    const bool l_bSpace = std::isspace(static_cast<unsigned char>(l_c)) != 0;
    if (l_bSpace && (l_s.empty() || l_s.back() == ' ')) continue;
    l_s += l_bSpace ? ' ' : l_c;
  }
  return l_s;
}

class HelpBookTest : public DocumentTest {
 protected:
  void TearDown() override {
    DocumentTest::TearDown();
    Paths().SetInstallPrefix(wxEmptyString);
  }
  static wxStandardPaths& Paths() { return static_cast<wxStandardPaths&>(wxStandardPaths::Get()); }

  // The book copied into the data folder of a program installed under the test's folder, and
  // the program started.
  void InstallAndStart() {
    m_sData = m_cDir.path() + "/share/Korvel";
    fs::create_directories(m_sData);
    fs::copy(SourceBook(), m_sData, fs::copy_options::recursive);
    Paths().SetInstallPrefix(wxString::FromUTF8(m_cDir.path()));
    ASSERT_TRUE(Start({}));
  }

  // The text of the page as the help window shows it, with runs of blanks made one.
  std::string ShownText(wxHtmlWindow* p_pcHtml, const std::string& p_sPage) {
    EXPECT_TRUE(p_pcHtml->LoadPage(wxString::FromUTF8(m_sData + "/" + p_sPage))) << p_sPage;
    return Squeezed(p_pcHtml->ToText());
  }

  wxHtmlHelpController* OpenHelpFromTheMenu() {
    korvel_test::TakeShownDialogs();
    EXPECT_TRUE(gui_test::ChooseMenuEntry(m_pcApp->GetMainframe(), wxID_HELP));
    Settle();
    EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
    wxHtmlHelpController* l_pcHelp = m_pcApp->GetMainframe()->GetHelpController();
    if (!l_pcHelp || !l_pcHelp->GetFrame() || !l_pcHelp->GetFrame()->IsShown()) return nullptr;
    return l_pcHelp;
  }

  std::string m_sData;
};


TEST_F(HelpBookTest, EveryPageIsInTheContentsTheIndexAndTheSearchAndEveryLinkLoads) {
  InstallAndStart();
  wxHtmlHelpController* l_pcHelp = OpenHelpFromTheMenu();
  ASSERT_NE(nullptr, l_pcHelp);
  wxHtmlHelpData* l_pcData = l_pcHelp->GetHelpWindow()->GetData();
  wxHtmlWindow* l_pcHtml = l_pcHelp->GetHelpWindow()->GetHtmlWindow();
  ASSERT_EQ(1u, l_pcData->GetBookRecArray().size());
  EXPECT_EQ("index.html", PageOf(l_pcHtml->GetOpenedPage()));

  const std::vector<std::string> l_vPages = BookFiles(".html");
  ASSERT_GT(l_vPages.size(), 10u);
  std::set<std::string> l_setContents, l_setIndex;
  for (size_t l_n = 0; l_n < l_pcData->GetContentsArray().size(); ++l_n)
    l_setContents.insert(PageOf(l_pcData->GetContentsArray()[l_n].page));
  for (size_t l_n = 0; l_n < l_pcData->GetIndexArray().size(); ++l_n)
    l_setIndex.insert(PageOf(l_pcData->GetIndexArray()[l_n].page));
  // The book's project lists every file it is built from.
  const std::string l_sProject = korvel_test::ReadFile(SourceBook() + "/help.hhp");
  const std::string l_sFiles = l_sProject.substr(l_sProject.find("[FILES]"));
  std::set<std::string> l_setPictures;

  for (const std::string& l_sPage : l_vPages) {
    SCOPED_TRACE(l_sPage);
    EXPECT_EQ(1u, l_setContents.count(l_sPage)) << "not in the contents";
    EXPECT_EQ(1u, l_setIndex.count(l_sPage)) << "not in the index";
    EXPECT_NE(std::string::npos, l_sFiles.find("\n" + l_sPage + "\n")) << "not in help.hhp";

    ASSERT_TRUE(l_pcHtml->LoadPage(wxString::FromUTF8(m_sData + "/" + l_sPage)));
    const wxString l_sTitle = l_pcHtml->GetOpenedPageTitle();
    EXPECT_FALSE(l_sTitle.empty());
    // The search finds the page by its title.
    std::set<std::string> l_setFound;
    wxHtmlSearchStatus l_cSearch(l_pcData, l_sTitle, false, false);
    while (l_cSearch.IsActive())
      if (l_cSearch.Search() && l_cSearch.GetCurItem()) l_setFound.insert(PageOf(l_cSearch.GetCurItem()->page));
    EXPECT_EQ(1u, l_setFound.count(l_sPage)) << "the search for \"" << l_sTitle.utf8_string() << "\" misses it";

    // Every link the page shows is one its source has, and none is lost.
    std::map<std::string, wxHtmlLinkInfo> l_mLinks;
    CollectLinks(l_pcHtml->GetInternalRepresentation(), l_mLinks);
    std::set<std::string> l_setShown;
    for (const auto& l_rLink : l_mLinks) l_setShown.insert(l_rLink.first);
    EXPECT_EQ(AttributeValues(l_sPage, "href"), l_setShown);

    for (const auto& l_rLink : l_mLinks) {
      SCOPED_TRACE(l_rLink.first);
      const std::string& l_sHref = l_rLink.first;
      EXPECT_EQ(std::string::npos, l_sHref.find(':')) << "a link out of the book";
      const std::string l_sTarget = l_sHref.substr(0, l_sHref.find('#'));
      const std::string l_sAnchor = l_sHref.find('#') == std::string::npos ? "" : l_sHref.substr(l_sHref.find('#') + 1);
      const std::string l_sTargetPage = l_sTarget.empty() ? l_sPage : l_sTarget;
      EXPECT_TRUE(fs::is_regular_file(SourceBook() + "/" + l_sTargetPage));
      // Followed as a click follows it, from the page it is on.
      ASSERT_TRUE(l_pcHtml->LoadPage(wxString::FromUTF8(m_sData + "/" + l_sPage)));
      l_pcHtml->OnLinkClicked(l_rLink.second);
      EXPECT_EQ(l_sTargetPage, PageOf(l_pcHtml->GetOpenedPage()));
      EXPECT_FALSE(l_pcHtml->GetOpenedPageTitle().empty());
      if (!l_sAnchor.empty()) {
        EXPECT_EQ(l_sAnchor, l_pcHtml->GetOpenedAnchor().utf8_string());
        const wxString l_sName = wxString::FromUTF8(l_sAnchor);
        EXPECT_NE(nullptr, l_pcHtml->GetInternalRepresentation()->Find(wxHTML_COND_ISANCHOR, &l_sName))
            << "no such anchor";
      }
    }
    // Every page shows the program at its work, in pictures the book holds.
    const std::set<std::string> l_setShows = AttributeValues(l_sPage, "src");
    EXPECT_FALSE(l_setShows.empty()) << "no picture of the program";
    for (const std::string& l_sPicture : l_setShows) {
      EXPECT_EQ(0u, l_sPicture.rfind("pictures/", 0)) << l_sPicture << " is not a picture of the book";
      EXPECT_TRUE(fs::is_regular_file(SourceBook() + "/" + l_sPicture)) << "names " << l_sPicture << ", which is not there";
      l_setPictures.insert(l_sPicture);
    }
  }
  // A newcomer's first project comes first, under the book's own entry.
  std::string l_sFirst;
  for (size_t l_n = 0; l_n < l_pcData->GetContentsArray().size() && l_sFirst.empty(); ++l_n)
    if (l_pcData->GetContentsArray()[l_n].level > 0) l_sFirst = PageOf(l_pcData->GetContentsArray()[l_n].page);
  EXPECT_EQ("first_net.html", l_sFirst);

  // Every entry of the contents and of the index opens its page at its anchor.
  for (const wxHtmlHelpDataItems* l_pcItems : {&l_pcData->GetContentsArray(), &l_pcData->GetIndexArray()})
    for (size_t l_n = 0; l_n < l_pcItems->size(); ++l_n) {
      const wxHtmlHelpDataItem& l_rItem = (*l_pcItems)[l_n];
      SCOPED_TRACE(l_rItem.name.utf8_string() + " -> " + l_rItem.page.utf8_string());
      EXPECT_TRUE(l_pcHtml->LoadPage(l_rItem.GetFullPath()));
      EXPECT_EQ(PageOf(l_rItem.page), PageOf(l_pcHtml->GetOpenedPage()));
      const wxString l_sAnchor = l_rItem.page.AfterFirst(wxT('#'));
      if (!l_sAnchor.empty()) {
        EXPECT_NE(nullptr, l_pcHtml->GetInternalRepresentation()->Find(wxHTML_COND_ISANCHOR, &l_sAnchor))
            << "no such anchor";
      }
    }

  // Every picture a page shows is a small PNG of the book, and the book holds no other.
  const std::vector<std::string> l_vPictures = BookFiles(".png");
  EXPECT_EQ(std::set<std::string>(l_vPictures.begin(), l_vPictures.end()), l_setPictures);
  for (const std::string& l_sPicture : l_setPictures) {
    SCOPED_TRACE(l_sPicture);
    EXPECT_NE(std::string::npos, l_sFiles.find("\n" + l_sPicture + "\n")) << "not in help.hhp";
    wxImage l_cImage;
    ASSERT_TRUE(l_cImage.LoadFile(wxString::FromUTF8(m_sData + "/" + l_sPicture), wxBITMAP_TYPE_PNG));
    EXPECT_LE(l_cImage.GetWidth(), 700);
    EXPECT_LE(fs::file_size(SourceBook() + "/" + l_sPicture), 120u * 1024u);
  }
}

TEST_F(HelpBookTest, TheExportAndImportPagesNameEveryEntryOfTheListsAndEveryEnding) {
  InstallAndStart();
  wxHtmlHelpController* l_pcHelp = OpenHelpFromTheMenu();
  ASSERT_NE(nullptr, l_pcHelp);
  wxHtmlWindow* l_pcHtml = l_pcHelp->GetHelpWindow()->GetHtmlWindow();
  const std::string l_sExports = ShownText(l_pcHtml, "export.html");
  const std::string l_sImports = ShownText(l_pcHtml, "import.html");

  // The export list as File/Export offers it to a new net of every class: an entry's name may
  // follow from the net it is offered for.
  std::set<std::pair<std::string, std::string>> l_setOffered;
  KR_Core* l_pcCore = KR_Core::Instance();
  ASSERT_GT(l_pcCore->GetNetclassCount(), 10u);
  for (unsigned l_n = 0; l_n < l_pcCore->GetNetclassCount(); ++l_n) {
    const wxString l_sClass = l_pcCore->GetNetclassName(int(l_n));
    korvel_test::PushChoiceAnswer(l_sClass.utf8_string());
    korvel_test::PushDialogAnswer(wxID_OK);
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    ASSERT_NE(nullptr, l_pcDoc) << l_sClass.utf8_string();
    korvel_test::TakeShownDialogs();
    for (KR_ExportRoutine* l_pcRoutine : m_pcApp->GetExportManager()->GetRoutines())
      if (l_pcRoutine->AcceptsDoc(KR_ExportManager::Context(l_pcDoc)))
        l_setOffered.emplace(Squeezed(l_pcRoutine->GetName().Strip(wxString::both)),
                             "." + l_pcRoutine->GetExtension().utf8_string());
    l_pcDoc->Modify(false);
  }
  ASSERT_GT(l_setOffered.size(), 50u);
  for (const auto& l_rEntry : l_setOffered) {
    EXPECT_NE(std::string::npos, l_sExports.find(l_rEntry.first)) << "export.html does not name " << l_rEntry.first;
    EXPECT_NE(std::string::npos, l_sExports.find(l_rEntry.second))
        << "export.html does not name " << l_rEntry.second << " of " << l_rEntry.first;
  }
  const std::list<KR_ImportRoutine*>& l_lImports = m_pcApp->GetImportManager()->GetRoutines();
  ASSERT_GT(l_lImports.size(), 5u);
  for (KR_ImportRoutine* l_pcRoutine : l_lImports) {
    const std::string l_sName = Squeezed(l_pcRoutine->GetName().Strip(wxString::both));
    EXPECT_NE(std::string::npos, l_sImports.find(l_sName)) << "import.html does not name " << l_sName;
  }
}

}  // namespace help_book_test
