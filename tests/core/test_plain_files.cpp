// Every reader of a path the user names refuses what is no plain file before it opens it: a
// named pipe (whose opening waits for a writer for ever), a socket, a device (whose reading never
// ends), each with the reason naming the path and what it is. File/Open and the command line are
// tested beside the other failures of an open (tests/gui/mdi/test_open_failures.cpp).
#include <gtest/gtest.h>
#include <wx/textfile.h>

#include <functional>
#include <string>

#include "TestPaths.h"
#include "import/apnn/KR_ImportAPNN.h"
#include "import/sbml/KR_ImportSBML2sPn.h"
#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/KR_PlainFile.h"
#include "kr_core/KR_TextFile.h"
#include "kr_core/vector/KR_VectorReader.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_NodeVectorSystem.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"
#include "kr_ds/extensions/faulttree/KR_FTree_TermScanner.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_ds/simulation/KR_DS_StateProperties.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_gui/interaction/KR_IA_XMLReader.h"

namespace {

// Brings readers with different interfaces to one form, so that the test can run the same checks
// on each of them.
struct Reader {
  const char* m_pchName;
  // Reads the path: false with the reason it gives, true when it read something.
  std::function<bool(const wxString& p_sPath, wxString* p_psReason)> m_fRead;
};

// Two of the readers keep a copy of the graph pointer, so the graph must live as long as the
// returned list is used. Each call builds its reader anew, so no state or old reason passes from
// one path to the next.
std::vector<Reader> Readers(KR_DS_Graph* p_pcGraph) {
  return {
      {"native net file", [](const wxString& p_sPath, wxString* p_psReason) {
         std::string l_sText;
         // This reader hands its reason out through the last argument. What it may have put into
         // the text is not looked at, here or in the readers below.
         return KR_NetFileContainer::Load(p_sPath, &l_sText, nullptr, p_psReason);
       }},
      {"text import lines", [](const wxString& p_sPath, wxString* p_psReason) {
         KR_TextLines l_cLines;
         return l_cLines.Open(p_sPath, p_psReason);
       }},
      {"text import head", [](const wxString& p_sPath, wxString* p_psReason) {
         std::string l_sHead;
         bool l_bWhole = false;
         return KR_ReadTextHead(p_sPath, 2, &l_sHead, &l_bWhole, p_psReason);
       }},
      {"text file of lines", [](const wxString& p_sPath, wxString* p_psReason) {
         wxTextFile l_cFile;
         return KR_OpenTextFile(l_cFile, p_sPath, p_psReason);
       }},
      {"whole text file (queries, partitions, subnets)", [](const wxString& p_sPath, wxString* p_psReason) {
         wxString l_sText;
         return KR_ReadPlainFile(p_sPath, wxConvUTF8, &l_sText, p_psReason);
       }},
      {"Import APNN", [](const wxString& p_sPath, wxString* p_psReason) {
         // The importers, like the other readers built as objects, keep the reason themselves. It
         // is fetched after the read and before the local object goes out of scope.
         KR_ImportAPNN l_cRoutine{KR_ImportContext()};
         const bool l_bRead = l_cRoutine.ReadFile(p_sPath);
         *p_psReason = l_cRoutine.GetLastError();
         return l_bRead;
       }},
      {"Import SBML", [](const wxString& p_sPath, wxString* p_psReason) {
         KR_ImportSBML2sPn l_cRoutine{KR_ImportContext()};
         const bool l_bRead = l_cRoutine.ReadFile(p_sPath);
         *p_psReason = l_cRoutine.GetLastError();
         return l_bRead;
       }},
      {"fault-tree term file", [](const wxString& p_sPath, wxString* p_psReason) {
         KR_FTree_TermScanner l_cScanner;
         const bool l_bRead = l_cScanner.Open(p_sPath);
         *p_psReason = l_cScanner.GetLastError();
         return l_bRead;
       }},
      {"state property file", [p_pcGraph](const wxString& p_sPath, wxString* p_psReason) {
         KR_DS_StateProperties l_cProperties(p_pcGraph);
         const bool l_bRead = l_cProperties.LoadApFormulae(p_sPath);
         *p_psReason = l_cProperties.GetLastError();
         return l_bRead;
       }},
      {"node set file", [p_pcGraph](const wxString& p_sPath, wxString* p_psReason) {
         KR_VectorReader l_cReader(p_pcGraph);
         KR_DS_NodeVectorSystem l_cSets(p_pcGraph);
         const bool l_bRead = l_cReader.Read(&l_cSets, p_sPath);
         *p_psReason = l_cReader.GetLastError();
         return l_bRead;
       }},
      {"unfolding file", [](const wxString& p_sPath, wxString* p_psReason) {
         KR_DS_ColUnfoldFile l_cFile(nullptr);
         const bool l_bRead = l_cFile.DoRead(p_sPath);
         *p_psReason = l_cFile.GetError();
         return l_bRead;
       }},
      {"interaction configuration", [](const wxString& p_sPath, wxString* p_psReason) {
         KR_IA_XMLReader l_cReader;
         const bool l_bRead = l_cReader.Read(p_sPath);
         *p_psReason = l_cReader.GetLastError();
         return l_bRead;
       }},
  };
}

// Tries each of the twelve readers on each of the three kinds of path, 36 refusals in all. The
// checks in the loops are not fatal, so one reader that fails does not hide the others.
TEST(PlainFiles, EveryReaderRefusesAPipeASocketAndADeviceBeforeOpeningThem) {
  korvel_test::TempDir l_cDir;
  struct Kind {
    // Serves twice: as the name in the trace and as the words the reason has to contain.
    const char* m_pchWords;
    std::string m_sPath;
  };
  // The calls below pick the rows by index, so a row that moves has to take its call with it.
  const Kind l_aKinds[] = {{"a named pipe (FIFO)", l_cDir.file("pipe.txt")},
                           {"a socket", l_cDir.file("socket.txt")},
                           {"a character device", l_cDir.file("device.txt")}};
  ASSERT_TRUE(korvel_test::MakeFifo(l_aKinds[0].m_sPath));
  ASSERT_TRUE(korvel_test::MakeSocket(l_aKinds[1].m_sPath));
  ASSERT_TRUE(korvel_test::MakeDeviceLink(l_aKinds[2].m_sPath));
  KR_DS_SimplePed l_cNetclass;
  // The test deletes the graph itself at the end. The net class is declared before it and outlives
  // it, as the graph was built with a pointer to the class.
  KR_DS_Graph* l_pcGraph = l_cNetclass.CreateGraph(new KR_DS_Graph(&l_cNetclass));
  ASSERT_NE(nullptr, l_pcGraph);
  // The temporary list lives until the loop ends, so the references to its entries stay valid.
  for (const Reader& l_rReader : Readers(l_pcGraph)) {
    SCOPED_TRACE(l_rReader.m_pchName);
    for (const Kind& l_rKind : l_aKinds) {
      SCOPED_TRACE(l_rKind.m_pchWords);
      // Set up before the read, so that an opening during the call can be seen by Opened()
      // afterwards.
      korvel_test::FifoWatch l_cWatch(l_rKind.m_sPath);
      const wxString l_sPath = wxString::FromUTF8(l_rKind.m_sPath);
      wxString l_sReason;
      EXPECT_FALSE(l_rReader.m_fRead(l_sPath, &l_sReason));
      // For a socket at /tmp/s the reason must contain: "/tmp/s" is a socket, not a file; it is
      // not read. Find() lets a reader put words of its own around this.
      EXPECT_NE(wxNOT_FOUND, l_sReason.Find(wxT("\"") + l_sPath + wxT("\" is ") + wxString::FromUTF8(l_rKind.m_pchWords) +
                                            wxT(", not a file; it is not read.")))
          << l_sReason;
      EXPECT_FALSE(l_cWatch.Opened());
    }
  }
  // Reached even when a reader failed, since the loop has no fatal assertion that would leave the
  // test early.
  delete l_pcGraph;
}

}  // namespace
