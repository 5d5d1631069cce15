// The interaction configuration file: written from the manager's state and read back, checked
// by xmllint, and hand-made files that are broken in each way the reader tells apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "ConsumerControl.h"
#include "InteractionNets.h"
#include "TestPaths.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/interaction/KR_IA_XMLReader.h"
#include "kr_gui/interaction/KR_IA_XMLWriter.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// The first net has a path, the second just a name, as a net has before it is saved. That is why
// the tests expect a file entry for the one and none for the other.
const wxString kNet = wxT("/n/net.pn");
const wxString kStates = wxT("unnamed2");

// Reads the bytes unchanged, so texts can be compared exactly. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadText(const std::string& p_sPath) {
  std::ifstream l_in(p_sPath, std::ios::binary);
  std::ostringstream l_out;
  l_out << l_in.rdbuf();
  return l_out.str();
}

// Replaces what the file held before. The stream is closed at the end of the statement, so the
// text is complete when a reader opens the file next.
void WriteText(const std::string& p_sPath, const std::string& p_sText) {
  std::ofstream(p_sPath, std::ios::binary) << p_sText;
}

// Asks xmllint only whether the file is well-formed; its exit status 0 means yes. The path stands
// in single quotes for the shell and must not contain one itself.
bool XmllintAccepts(const std::string& p_sPath) {
  return std::system(("xmllint --noout '" + p_sPath + "' 2>/dev/null").c_str()) == 0;
}

// Turns the names into a type that can be compared in one check, order included.
std::vector<wxString> Vector(const wxArrayString& p_asNames) {
  return std::vector<wxString>(p_asNames.begin(), p_asNames.end());
}

// Opens two nets under fixed names and makes a manager for them. The writer is handed only the two
// names and a path, so what it writes about commands has to come from the manager that is current
// for the application.
class IAConfigFile : public testing::Test {
 protected:
  void SetUp() override {
    m_cDocs.Open(kNet, m_cNets.Pn());
    m_cDocs.Open(kStates, m_cNets.Rg());
    m_pcManager.reset(new KR_IA_Manager);
    // Creating a manager makes it the application's own; without that the tests would activate
    // commands in one manager and write the state of another.
    ASSERT_EQ(m_pcManager.get(), KR_IA_Manager::GetApplicationManager());
  }
  // The manager goes while the nets and their open documents are still there.
  void TearDown() override { m_pcManager.reset(); }
  // The order of the names matters: the first becomes net_1 in the file, the second net_2. Each
  // file written this way also has to pass xmllint.
  std::string Write(const std::string& p_sName, const wxString& p_sFirst, const wxString& p_sSecond) {
    const std::string l_sPath = m_cDir.file(p_sName);
    KR_IA_XMLWriter l_cWriter;
    EXPECT_TRUE(l_cWriter.Write(std::make_pair(p_sFirst, p_sSecond), wxString::FromUTF8(l_sPath)))
        << l_cWriter.GetLastError();
    EXPECT_TRUE(XmllintAccepts(l_sPath)) << ReadText(l_sPath);
    return l_sPath;
  }

  korvel_test::TempDir m_cDir;
  // Declared before the documents that are opened on its graphs, and so destroyed after them.
  ia_test::Nets m_cNets;
  ia_test::OpenDocs m_cDocs;
  std::unique_ptr<KR_IA_Manager> m_pcManager;
};

TEST_F(IAConfigFile, WrittenAndReadBack) {
  // The test stops here without the tool, as each later failure would otherwise look like a badly
  // written file.
  ASSERT_EQ(0, std::system("xmllint --version >/dev/null 2>&1")) << "xmllint (libxml2-utils) is needed";
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("xmllint", korvel_test::kBadXml, korvel_test::XmllintVerdict);
  // No active commands: two empty connections; a net never saved has no file.
  const std::string l_sEmpty = Write("empty.iac", kNet, kStates);
  const std::string l_sText = ReadText(l_sEmpty);
  EXPECT_NE(l_sText.find("<net_1 file=\"/n/net.pn\" netclass=\"Petri Net\"/>"), std::string::npos) << l_sText;
  EXPECT_NE(l_sText.find("<net_2 netclass=\"Reachability Graph\"/>"), std::string::npos) << l_sText;
  EXPECT_NE(l_sText.find("<connection source=\"net_1\"/>"), std::string::npos) << l_sText;
  EXPECT_NE(l_sText.find("<connection source=\"net_2\"/>"), std::string::npos) << l_sText;
  KR_IA_XMLReader l_cEmpty;
  ASSERT_TRUE(l_cEmpty.Read(wxString::FromUTF8(l_sEmpty))) << l_cEmpty.GetLastError();
  EXPECT_EQ(l_cEmpty.GetNet(true), KR_IA_XMLReader::Net(wxT("Petri Net"), kNet));
  // The missing file entry comes back as an empty name, while the net class is still known.
  EXPECT_EQ(l_cEmpty.GetNet(false), KR_IA_XMLReader::Net(wxT("Reachability Graph"), wxEmptyString));
  EXPECT_TRUE(l_cEmpty.GetCommandNames(true).IsEmpty());
  EXPECT_TRUE(l_cEmpty.GetCommandNames(false).IsEmpty());

  // Commands both ways, in the manager's order; names with characters XML escapes.
  ASSERT_TRUE(m_pcManager->ActivateCommand(kNet, kStates, wxT("PN->RG: Place to containing state")));
  // The test registers none of these commands; a new manager already knows them by name.
  ASSERT_TRUE(m_pcManager->ActivateCommand(kNet, kStates, wxT("PN->RG: Transition to Edge")));
  ASSERT_TRUE(m_pcManager->ActivateCommand(kStates, kNet, wxT("RG->PN: Edge to transition")));
  // The nets are now given the other way round, so the graph is net_1. GetNet(true) and
  // GetCommandNames(true) therefore speak of the graph, and the two commands of the Petri net are
  // found under false.
  const std::string l_sBoth = Write("both.iac", kStates, kNet);
  KR_IA_XMLReader l_cBoth;
  ASSERT_TRUE(l_cBoth.Read(wxString::FromUTF8(l_sBoth))) << l_cBoth.GetLastError();
  EXPECT_EQ(l_cBoth.GetNet(true).second, wxEmptyString);
  EXPECT_EQ(Vector(l_cBoth.GetCommandNames(true)),
            std::vector<wxString>{wxT("RG->PN: Edge to transition")});
  EXPECT_EQ(Vector(l_cBoth.GetCommandNames(false)),
            (std::vector<wxString>{wxT("PN->RG: Place to containing state"), wxT("PN->RG: Transition to Edge")}));
}

TEST_F(IAConfigFile, AFailedWriteSaysSoAndLeavesTheEarlierFile) {
  const std::string l_sPath = m_cDir.file("kept.iac");
  WriteText(l_sPath, "earlier");
  KR_IA_XMLWriter l_cClosed;
  // The writer notices the unknown net before it touches the target, so the text "earlier"
  // survives.
  EXPECT_FALSE(l_cClosed.Write(std::make_pair(kNet, wxString(wxT("/not/open.rg"))), wxString::FromUTF8(l_sPath)));
  EXPECT_EQ(l_cClosed.GetLastError(), wxT("The net '/not/open.rg' is not open.\n"));
  EXPECT_EQ(ReadText(l_sPath), "earlier");
  KR_IA_XMLWriter l_cNoFolder;
  EXPECT_FALSE(l_cNoFolder.Write(std::make_pair(kNet, kStates), wxString::FromUTF8(m_cDir.file("no/such/x.iac"))));
  EXPECT_EQ(l_cNoFolder.GetLastError(), wxT("An error occurred creating the document\n"));
  KR_IA_XMLWriter l_cNoPath;
  // An empty path fails the writer's own check of its arguments, and the message quotes the
  // condition that was not met.
  EXPECT_FALSE(l_cNoPath.Write(std::make_pair(kNet, kStates), wxEmptyString));
  EXPECT_TRUE(l_cNoPath.GetLastError().Contains(wxT("(!p_sFile.IsEmpty()) is FALSE")));
}

// Each entry pairs a text with the message it has to give, from a wrong root element to a file
// that breaks off. One more entry is odd but valid and has to be read.
TEST_F(IAConfigFile, MalformedFilesTellWhatIsWrong) {
  const std::string l_sHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const std::string l_sNets =
      "<connected_nets><net_1 file=\"a.pn\" netclass=\"Petri Net\"/>"
      "<net_2 netclass=\"Reachability Graph\"/></connected_nets>";
  std::string l_sDeep;
  // Together with the closing tags this makes 200000 * 3 + 200000 * 4 = 1,400,000 characters. The
  // reader has to answer with an error here and not run out of stack.
  for (int l_n = 0; l_n < 200000; ++l_n) l_sDeep += "<x>";
  for (int l_n = 0; l_n < 200000; ++l_n) l_sDeep += "</x>";
  const struct {
    const char* m_pchCase;
    std::string m_sText;
    // Three kinds of value: null as said, an empty string for the parser's general message with
    // the file's path in it, and other text for the exact message.
    const char* m_pchError;  // null: read without error
  } l_aCases[] = {
      {"other root", "<settings>" + l_sNets + "</settings>", "No configuration file."},
      {"no connected nets", "<configuration><nets/><connection source=\"net_1\"/></configuration>",
       "Couldn't find connected nets. Possibly wrong format."},
      {"a third kind of net",
       "<configuration><connected_nets><net_1/><net_3/></connected_nets>"
       "<connection source=\"net_1\"/></configuration>",
       "No net. Possibly wrong format."},
      {"unknown source", "<configuration>" + l_sNets + "<connection source=\"net_9\"/></configuration>",
       "Unknown source net."},
      {"no source", "<configuration>" + l_sNets + "<connection/></configuration>", "Unknown source net."},
      {"not XML", "<configuration><connected_nets>", ""},
      // Its tree would be freed by calls inside one another, one for each level.
      {"nested 200000 deep", "<configuration>" + l_sNets + l_sDeep + "</configuration>", ""},
      {"nets swapped, extras ignored",
       "<configuration><connected_nets><net_2 netclass=\"Reachability Graph\"/>"
       "<net_1 file=\"a.pn\" netclass=\"Petri Net\"/><net_3/></connected_nets>"
       "<connection source=\"net_2\"><command>x</command><command/><command></command><note>y</note>"
       "<command>z</command></connection>"
       "<connection source=\"net_2\"><command>second</command></connection><connection source=\"net_9\"/>"
       "</configuration>",
       nullptr},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchCase);
    const std::string l_sPath = m_cDir.file("case.iac");
    // The same file is used for every case and overwritten each time.
    WriteText(l_sPath, l_sHead + l_rCase.m_sText);
    KR_IA_XMLReader l_cReader;
    const bool l_bRead = l_cReader.Read(wxString::FromUTF8(l_sPath));
    if (!l_rCase.m_pchError) {
      EXPECT_TRUE(l_bRead) << l_cReader.GetLastError();
      // The nets are told apart by the element's name, not by its place: net_2 comes first in this
      // text, and net_1 is still the Petri net.
      EXPECT_EQ(l_cReader.GetNet(true), KR_IA_XMLReader::Net(wxT("Petri Net"), wxT("a.pn")));
      EXPECT_EQ(l_cReader.GetNet(false).first, wxT("Reachability Graph"));
      // The second connection of the same source replaces the first's list.
      EXPECT_EQ(Vector(l_cReader.GetCommandNames(false)), std::vector<wxString>{wxT("second")});
      continue;
    }
    // From here on the case has to fail, and both Read and IsError have to say so.
    EXPECT_FALSE(l_bRead);
    EXPECT_TRUE(l_cReader.IsError());
    const wxString l_sExpected = *l_rCase.m_pchError
                                     ? wxString::FromUTF8(l_rCase.m_pchError)
                                     : wxT("\nUnexpected exception during parsing: '") +
                                           wxString::FromUTF8(l_sPath) + wxT("'\n");
    EXPECT_EQ(l_cReader.GetLastError(), l_sExpected);
  }
  // A file that is not there reads as one that does not parse; a file with the nets only
  // lacks its connection.
  KR_IA_XMLReader l_cMissing;
  const wxString l_sMissing = wxString::FromUTF8(m_cDir.file("missing.iac"));
  EXPECT_FALSE(l_cMissing.Read(l_sMissing));
  EXPECT_EQ(l_cMissing.GetLastError(), wxT("\nUnexpected exception during parsing: '") + l_sMissing + wxT("'\n"));
  WriteText(m_cDir.file("nets.iac"), l_sHead + "<configuration>" + l_sNets + "</configuration>");
  KR_IA_XMLReader l_cNetsOnly;
  // Both nets are read without trouble here; it is the missing connection element that makes Read
  // return false.
  EXPECT_FALSE(l_cNetsOnly.Read(wxString::FromUTF8(m_cDir.file("nets.iac"))));
  EXPECT_TRUE(l_cNetsOnly.GetLastError().Contains(wxT("p_pcConnectionElem is NULL"))) << l_cNetsOnly.GetLastError();
}

// Names are read with the characters the XML text escapes.
TEST_F(IAConfigFile, CommandNamesKeepTheirCharacters) {
  const std::string l_sPath = m_cDir.file("names.iac");
  // The text holds "&gt;", "&amp;" and an accented letter written as two UTF-8 bytes. Nets without
  // attributes and a single connection are enough for the file to be read.
  WriteText(l_sPath,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<configuration><connected_nets><net_1/><net_2/>"
            "</connected_nets><connection source=\"net_1\"><command>PN-&gt;RG: a &amp; b \xc3\xa9</command>"
            "</connection></configuration>");
  KR_IA_XMLReader l_cReader;
  ASSERT_TRUE(l_cReader.Read(wxString::FromUTF8(l_sPath))) << l_cReader.GetLastError();
  // Expected are the plain characters ">" and "&", and the two bytes read as one letter.
  EXPECT_EQ(Vector(l_cReader.GetCommandNames(true)), std::vector<wxString>{wxString::FromUTF8("PN->RG: a & b \xc3\xa9")});
}

}  // namespace
