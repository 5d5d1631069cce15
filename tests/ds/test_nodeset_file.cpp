// Node-set files: reading, writing back byte for byte, encodings, and the reader's refusals.
#include <gtest/gtest.h>

#include <cstdlib>

#include "NodesetFixture.h"
#include "kr_core/vector/KR_VectorReader.h"
#include "kr_core/vector/KR_VectorWriter.h"
#include "kr_ds/KR_DS_NodeVector.h"

namespace ds_test {
namespace {

// Exactly what the writer makes of it: header, a set of two, a set with a negative value, an
// empty set, the separator and the name lines (a name with inner and leading spaces).
const std::string g_sPlaceFile =
    "place invariants of the test net =\n\n"
    "\t1 |\t5.P1\t\t\t:\t1,\n\t  |\t7.P2\t\t\t:\t2\n\n"
    "\t2 |\t7.P2\t\t\t:\t-3\n\n"
    "\t3\n\n"
    "\n\n@\n\n"
    "\t1 |first|a comment|\n"
    "\t2 |neg| with  spaces\nand a line|\n"
    "\t3 ||empty set|\n";

// Writes the system and returns the raw bytes of the file for comparison. It uses EXPECT because
// gtest's ASSERT macros need a function returning void, so after a failed write it still goes on
// to read the path.
std::string WriteSystem(KR_DS_NodeVectorSystem* p_pcSystem, const std::string& p_sPath) {
  KR_VectorWriter l_cWriter;
  EXPECT_TRUE(l_cWriter.Write(p_pcSystem, wxString::FromUTF8(p_sPath)))
      << l_cWriter.GetLastError().utf8_string();
  return korvel_test::ReadFile(p_sPath);
}

TEST_F(NodesetTest, PlaceFileReadsWritesAndReadsBackByteIdentical) {
  // A failed read has to stop the test, since the lines below use the vectors without checking for
  // null.
  ASSERT_TRUE(ReadText(g_sPlaceFile)) << m_sError.utf8_string();
  ASSERT_EQ(3u, m_pcSystem->Size());
  EXPECT_EQ(3u, m_pcSystem->GetNodeList().size());  // the coarse place is not listed
  EXPECT_EQ("P1=1 P2=2", Values(1));
  EXPECT_EQ("P2=-3", Values(2));
  EXPECT_EQ("", Values(3));
  // The bounds cover the values of all sets: 1 and 2 from the first, -3 from the second.
  EXPECT_EQ(-3, m_pcSystem->GetMinimum());
  EXPECT_EQ(2, m_pcSystem->GetMaximum());
  KR_DS_NodeVector* l_pcSecond = m_pcSystem->GetNodeVectorById(2);
  EXPECT_EQ(wxT("neg"), l_pcSecond->GetText(wxT("Name")));
  // The comment runs to its closing bar, not to the end of the line, so the line break and the
  // leading space belong to it.
  EXPECT_EQ(wxT(" with  spaces\nand a line"), l_pcSecond->GetText(wxT("Comment")));
  // The header is kept with its blank line, which the byte comparison below needs to come out
  // right.
  EXPECT_EQ(wxT("place invariants of the test net =\n\n"), m_pcSystem->GetInformation());

  EXPECT_EQ(g_sPlaceFile, WriteSystem(m_pcSystem.get(), m_pcDir->file("out.inv")));
  // Reads the written file back, then writes it once more: the output has to be readable and stay
  // the same on a second pass.
  ASSERT_TRUE(ReadText(korvel_test::ReadFile(m_pcDir->file("out.inv")), "again.inv"));
  EXPECT_EQ("P1=1 P2=2", Values(1));
  EXPECT_EQ("P2=-3", Values(2));
  EXPECT_EQ("", Values(3));
  EXPECT_EQ(wxT("empty set"), m_pcSystem->GetNodeVectorById(3)->GetText(wxT("Comment")));
  EXPECT_EQ(g_sPlaceFile, WriteSystem(m_pcSystem.get(), m_pcDir->file("out2.inv")));
}

TEST_F(NodesetTest, BomAndLatin1FilesReadAlike) {
  // The literal is split before the last e because a hex escape takes every hex digit that
  // follows, and 9Fe would not fit in a char. The layout is the writer's own, so the text can be
  // compared with its output at the end.
  const std::string l_sText =
      "place =\n\n\t1 |\t5.P1\t\t\t:\t4\n\n\n\n@\n\n\t1 |K\xC3\xA4se|gr\xC3\xBC\xC3\x9F" "e|\n";
  const std::string l_sUtf8 = m_pcDir->file("utf8.inv");
  korvel_test::WriteFile(l_sUtf8, l_sText);
  const std::string l_sLatin1 = m_pcDir->file("latin1.inv");
  // Needs iconv and a shell. The single quotes keep blanks in the directory name from splitting
  // the paths.
  const std::string l_sCommand =
      "iconv -f UTF-8 -t ISO-8859-1 '" + l_sUtf8 + "' > '" + l_sLatin1 + "'";
  ASSERT_EQ(0, std::system(l_sCommand.c_str()));
  // Makes sure the conversion changed something, or the third round would just repeat the first.
  // In Latin-1 the a-umlaut is the single byte E4, and E4 followed by s is not valid UTF-8.
  ASSERT_NE(l_sText, korvel_test::ReadFile(l_sLatin1));
  for (const std::string& l_sBytes :
       {l_sText, "\xEF\xBB\xBF" + l_sText, korvel_test::ReadFile(l_sLatin1)}) {
    SCOPED_TRACE(l_sBytes.substr(0, 4));
    ASSERT_TRUE(ReadText(l_sBytes)) << m_sError.utf8_string();
    EXPECT_EQ("P1=4", Values(1));
    KR_DS_NodeVector* l_pcVector = m_pcSystem->GetNodeVectorById(1);
    EXPECT_EQ(wxString::FromUTF8("K\xC3\xA4se"), l_pcVector->GetText(wxT("Name")));
    EXPECT_EQ(wxString::FromUTF8("gr\xC3\xBC\xC3\x9F" "e"), l_pcVector->GetText(wxT("Comment")));
  }
  // Written back as UTF-8, without a byte-order mark.
  EXPECT_EQ(l_sText, WriteSystem(m_pcSystem.get(), m_pcDir->file("out.inv")));
}

// One reader row. Which of the last two members counts depends on ok: error for a refused text,
// values for an accepted one; the other stays an empty string.
struct ReaderCase {
  const char* what;
  std::string text;
  bool ok;
  const char* error;     // part of the error text when the read fails
  const char* values;    // values of set 1 when it reads
};

TEST_F(NodesetTest, ReaderTable) {
  // Nodes go by id, and id -1 falls back to the name: -1.P2 finds P2, while 5.x is P1 whatever the
  // name says, and its 6 replaces the earlier 1. Twenty nines exceed 64 bits and count as no
  // value. A line for vector 0 stops the name part, so the unknown vector 9 after it is not
  // refused, while vector 7 in an earlier row is.
  const ReaderCase l_aCases[] = {
      {"capitalised kind word", "Place sets =\n\t1 |\t5.P1 : 1\n", false, "neither", ""},
      {"kind word joined to others", "place_sets =\n\t1 |\t5.P1 : 1\n", false, "neither", ""},
      {"id -1 found by name", "place =\n\t1 |\t-1.P2 : 4,\n\t |\t9.P3 : 1\n", true, "", "P2=4 P3=1"},
      {"unknown name", "place =\n\t1 |\t-1.Nope : 1\n", false, "\"Nope\" unknown", ""},
      {"unknown id", "place =\n\t1 |\t42.P1 : 1\n", false, "Node id 42 unknown", ""},
      {"transition id in a place file", "place =\n\t1 |\t3.T1 : 1\n", false, "Node id 3 unknown", ""},
      {"unknown vector in the name part", "place =\n\t1 |\t5.P1 : 1\n@\n\t7 |a|b|\n", false,
       "Node vector id 7 unknown", ""},
      {"name cut off before its colon", "place =\n\t1 |\t5.P1", false, "inside a node name", ""},
      {"entry without a value", "place =\n\t1 |\t5.P1 : 2,\n\t |\t7.P2 :,\n\t |\t9.P3 : 1\n", false,
       "node 7 has no value", ""},
      {"entry without an id", "place =\n\t1 |\tP1 : 2\n", false, "no node id", ""},
      {"name line without its closing bar", "place =\n\t1 |\t5.P1 : 1\n@\n\t1 |a|b\n", false,
       "not closed", ""},
      {"last entry for a node wins", "place =\n\t1 |\t5.P1 : 1,\n\t |\t5.x : 6\n", true, "", "P1=6"},
      {"values beyond 32 bits", "place =\n\t1 |\t5.P1 : 5000000000,\n\t |\t7.P2 : -5000000000\n",
       true, "", "P1=5000000000 P2=-5000000000"},
      {"value out of range", "place =\n\t1 |\t5.P1 : 99999999999999999999\n", false,
       "node 5 has no value", ""},
      {"vector 0 ends the name part", "place =\n\t1 |\t5.P1 : 1\n@\n\t0 |\n\t9 |x|y|\n", true, "",
       "P1=1"},
      {"no sets at all", "place =\n", true, "", "<none>"},
  };
  // All rows run on one fixture. The last expects no set 1 right after a row that read one, so
  // sets from one read must not survive into the next.
  for (const ReaderCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.what);
    EXPECT_EQ(l_rCase.ok, ReadText(l_rCase.text)) << m_sError.utf8_string();
    if (l_rCase.ok)
      EXPECT_EQ(l_rCase.values, Values(1));
    else
      EXPECT_NE(wxNOT_FOUND, m_sError.Find(wxString::FromUTF8(l_rCase.error)))
          << m_sError.utf8_string();
  }
}

TEST_F(NodesetTest, TransitionFileListsTransitionsOnly) {
  ASSERT_TRUE(ReadText("transition invariants =\n\n\t1 |\t3.T1\t\t\t:\t2\n")) << m_sError.utf8_string();
  // The kind word in the header decides which nodes are listed: with "transition" the places of
  // the same net stay out, and id 3 is now accepted, which the table above refuses for a place
  // file.
  ASSERT_EQ(1u, m_pcSystem->GetNodeList().size());
  EXPECT_EQ(m_pcT1, m_pcSystem->GetNodeList().front());
  EXPECT_EQ("T1=2", Values(1));
}

TEST_F(NodesetTest, SixtyFourBitValuesAndBoundsAreWritten) {
  ASSERT_TRUE(ReadText("place =\n\t1 |\t5.P1 : 5000000000,\n\t |\t7.P2 : -4000000000\n"));
  // Both bounds lie outside the 32-bit range, so a narrowing anywhere between reading and storing
  // would show here.
  EXPECT_EQ(-4000000000LL, m_pcSystem->GetMinimum());
  EXPECT_EQ(5000000000LL, m_pcSystem->GetMaximum());
  const std::string l_sOut = WriteSystem(m_pcSystem.get(), m_pcDir->file("out.inv"));
  // The input used blanks around the colon; the search text has the writer's tabs. The comma marks
  // an entry with another one after it, and the last entry ends with the line.
  EXPECT_NE(std::string::npos, l_sOut.find("5.P1\t\t\t:\t5000000000,"));
  EXPECT_NE(std::string::npos, l_sOut.find("7.P2\t\t\t:\t-4000000000\n"));
}

TEST_F(NodesetTest, NodeNamesThatWouldBreakAnEntryAreWrittenReadable) {
  // Colon, blank and dot all have a meaning or could be misread within an entry such as 5.P1 : 1,
  // so the writer drops them: a:b c.d becomes abcd.
  m_pcP1->GetAttribute(wxT("Name"))->SetValueString(wxT("a:b c.d"), false);
  ASSERT_TRUE(ReadText("place =\n\t1 |\t5.x : 1\n"));
  const std::string l_sOut = WriteSystem(m_pcSystem.get(), m_pcDir->file("out.inv"));
  EXPECT_NE(std::string::npos, l_sOut.find("5.abcd\t\t\t:\t1")) << l_sOut;
  ASSERT_TRUE(ReadText(l_sOut, "again.inv")) << m_sError.utf8_string();
  // The shortened name does no harm on the way back: the node is found by its id 5 and keeps its
  // real name in the net.
  EXPECT_EQ("a:b c.d=1", Values(1));
}

TEST_F(NodesetTest, WriterRefusesABarInANameAndKeepsTheFile) {
  ASSERT_TRUE(ReadText(g_sPlaceFile));
  // The bar separates the fields of a name line. Written as it is, a|b would be read back as name
  // a and comment b.
  m_pcSystem->GetNodeVectorById(1)->GetAttribute(wxT("Name"))->SetValueString(wxT("a|b"), false);
  const std::string l_sTarget = m_pcDir->file("sets.inv");
  KR_VectorWriter l_cWriter;
  EXPECT_FALSE(l_cWriter.Write(m_pcSystem.get(), wxString::FromUTF8(l_sTarget)));
  EXPECT_NE(wxNOT_FOUND, l_cWriter.GetLastError().Find(wxT("bar")));
  // The refusal must come before the target is touched: the file still has the text read at the
  // start, not a partly written set.
  EXPECT_EQ(g_sPlaceFile, korvel_test::ReadFile(l_sTarget));
  // An empty path and a null system are reported as failures through the return value.
  EXPECT_FALSE(l_cWriter.Write(m_pcSystem.get(), wxEmptyString));
  EXPECT_FALSE(l_cWriter.Write(nullptr, wxString::FromUTF8(l_sTarget)));
}

TEST_F(NodesetTest, MissingFileFails) {
  KR_VectorReader l_cReader(m_pcGraph);
  EXPECT_FALSE(l_cReader.Read(m_pcSystem.get(), wxString::FromUTF8(m_pcDir->file("none.inv"))));
  // A failed read must leave a message, because the return value alone does not tell the caller
  // what went wrong.
  EXPECT_FALSE(l_cReader.GetLastError().IsEmpty());
  EXPECT_FALSE(l_cReader.Read(nullptr, wxString::FromUTF8(m_pcDir->file("none.inv"))));
}

}  // namespace
}  // namespace ds_test
