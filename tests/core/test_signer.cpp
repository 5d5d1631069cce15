/*
 * Checks the signer that writes a net's digests to a companion .sgn file and later tells whether
 * the net has changed. The tests work on real files: a small net is written to a temporary
 * directory and signed, then the net or its signature is altered and a new signer is asked to
 * verify. Two digests run side by side, one over the whole document and one over its structure, so
 * that a moved node changes the first and not the second. Other tests pin the MD5 hasher, the
 * four-line signature layout, the time stamp text, the error texts and the exact document text
 * that gets digested.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include <wx/filefn.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "TestPaths.h"
#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/KR_Signer.h"

using korvel_test::ReadFile;
using korvel_test::TempDir;
using korvel_test::WriteFile;

namespace {

// A small net in the native layout, with one place whose position and name can be varied.
std::string Net(const std::string& p_sName, int p_nX) {
  // The x value goes into two graphics, the name's and the node's, so another p_nX moves both
  // while ids and name stay the same. The name is put raw into a CDATA section and must not
  // contain "]]>".
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Korvel version=\"2\" revision=\"1.21\">\n"
         "  <netclass name=\"Petri Net\"/>\n"
         "  <nodeclasses count=\"1\">\n"
         "    <nodeclass count=\"1\" name=\"Place\">\n"
         "      <node id=\"1\" net=\"1\">\n"
         "        <attribute name=\"Name\" id=\"2\" net=\"1\"><![CDATA[" + p_sName + "]]>\n"
         "          <graphics count=\"1\"><graphic x=\"" + std::to_string(p_nX) +
         "\" y=\"40\" id=\"3\" net=\"1\"/></graphics>\n"
         "        </attribute>\n"
         "        <graphics count=\"1\"><graphic x=\"" + std::to_string(p_nX) +
         "\" y=\"20\" id=\"4\" net=\"1\"/></graphics>\n"
         "      </node>\n"
         "    </nodeclass>\n"
         "  </nodeclasses>\n"
         "</Korvel>\n";
}

wxString W(const std::string& p_sPath) { return wxString::FromUTF8(p_sPath); }

// The answers of the two verify calls, true meaning unchanged. Whether a question could be
// answered at all is the return value of the call, which VerifyNet checks separately.
struct Verdict {
  bool m_bFile = false;
  bool m_bStructure = false;
};

// Builds a new signer for each call, so nothing an earlier signer read or computed can influence
// the answer. The checks are non-fatal: the structure is still asked about when the file question
// fails.
Verdict VerifyNet(const std::string& p_sPath) {
  KR_Signer l_cSigner(W(p_sPath));
  Verdict l_cVerdict;
  EXPECT_TRUE(l_cSigner.verifyFile(&l_cVerdict.m_bFile)) << l_cSigner.GetLastError();
  EXPECT_TRUE(l_cSigner.verifyStructure(&l_cVerdict.m_bStructure)) << l_cSigner.GetLastError();
  return l_cVerdict;
}

// Returns void because ASSERT_TRUE needs that. A fatal failure leaves this helper, not the test
// that called it.
void Sign(const std::string& p_sPath) {
  KR_Signer l_cSigner(W(p_sPath));
  ASSERT_TRUE(l_cSigner.updateSignatureFile()) << l_cSigner.GetLastError();
}

}  // namespace

// Digests come out as 32 upper-case hex digits, and the comparison is case-sensitive. The empty
// text is data like the rest and has a digest of its own.
TEST(SignerMD5, Rfc1321TestSuite) {
  const struct {
    const char* m_pchData;
    const char* m_pchDigest;
  } l_aCases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  // Lives across the loop, so each round hands it data while it still holds the digest of the
  // round before.
  KR_Signer::MD5Hasher l_cReused;
  for (const auto& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchData);
    KR_Signer::MD5Hasher l_cHasher(l_cCase.m_pchData);
    EXPECT_EQ(l_cCase.m_pchDigest, l_cHasher.hash());
    // Asking for the digest after hash() must give the same text again, not a digest of further
    // input.
    EXPECT_EQ(l_cCase.m_pchDigest, l_cHasher.getDigest());
    // A hasher given new data forgets the old digest.
    l_cReused.setData(l_cCase.m_pchData);
    // Here hash() is not called first: setting the data and asking for the digest has to be
    // enough.
    EXPECT_EQ(l_cCase.m_pchDigest, l_cReused.getDigest());
  }
  EXPECT_TRUE(KR_Signer::MD5Hasher().dataEmpty());
}

// MD5 adds one marker byte and an eight-byte length and fills up to 64-byte blocks. 55 + 9 = 64
// just fits one block; 56 + 9 = 65 needs a second one, as do 63, 64 and 65 bytes.
TEST(SignerMD5, PaddingBoundariesAndBytesAboveAscii) {
  // 55, 56, 63, 64 and 65 bytes cross the places where the length needs a block of its own;
  // the digests were taken with md5sum.
  const struct {
    size_t m_nSize;
    const char* m_pchDigest;
  } l_aCases[] = {
      {55, "EF1772B6DFF9A122358552954AD0DF65"}, {56, "3B0C8AC703F828B04C6C197006D17218"},
      {63, "B06521F39153D618550606BE297466D5"}, {64, "014842D480B571495A4A0363793F7367"},
      {65, "C743A45E0D2E6A95CB859ADAE0248435"},
  };
  for (const auto& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_nSize);
    EXPECT_EQ(l_cCase.m_pchDigest, KR_Signer::MD5Hasher(std::string(l_cCase.m_nSize, 'a')).hash());
  }
  // "ä" in UTF-8.
  EXPECT_EQ("8419B71C87A225A2C70B50486FBEE545", KR_Signer::MD5Hasher("\xc3\xa4").hash());
}

TEST(Signer, SignatureFileLayout) {
  TempDir l_cDir;
  const std::string l_sNet = l_cDir.file("net.krped");
  WriteFile(l_sNet, Net("p1", 20));
  KR_Signer l_cSigner(W(l_sNet));
  // Taken before signing, since the signer stamps its own time. The seconds may differ by then,
  // which is why the test compares the year and not the whole stamp.
  const time_t l_tBefore = time(nullptr);
  ASSERT_TRUE(l_cSigner.updateSignatureFile()) << l_cSigner.GetLastError();

  const std::string l_sSgn = ReadFile(l_sNet + ".sgn");
  ASSERT_FALSE(l_sSgn.empty());
  EXPECT_NE('\n', l_sSgn.back()) << "the fourth line has no line end";
  std::vector<std::string> l_asLines;
  size_t l_nStart = 0;
  // Cuts at line feeds and leaves the rest after the last one to the push below. Three line feeds
  // give four pieces; one more at the end would give an empty fifth and fail the count.
  for (size_t l_nEnd; (l_nEnd = l_sSgn.find('\n', l_nStart)) != std::string::npos;
       l_nStart = l_nEnd + 1) {
    l_asLines.push_back(l_sSgn.substr(l_nStart, l_nEnd - l_nStart));
  }
  l_asLines.push_back(l_sSgn.substr(l_nStart));
  ASSERT_EQ(4u, l_asLines.size());
  EXPECT_EQ("net.krped", l_asLines[0]);
  // A stamp such as "Thu Mar  5 07:03:09 2026" has 24 characters, with the year in the last four,
  // from index 20.
  EXPECT_EQ(24u, l_asLines[1].size());
  struct tm l_tLocal;
  localtime_r(&l_tBefore, &l_tLocal);
  EXPECT_EQ(l_asLines[1].substr(20), std::to_string(1900 + l_tLocal.tm_year));
  // The order matters: the file digest is the third line, the structure digest the fourth.
  EXPECT_EQ(std::string(l_cSigner.getSignatureOfFile().ToAscii()), l_asLines[2]);
  EXPECT_EQ(std::string(l_cSigner.getSignatureOfStructure().ToAscii()), l_asLines[3]);
  for (size_t i = 2; i < 4; ++i) {
    EXPECT_EQ(32u, l_asLines[i].size());
    EXPECT_EQ(std::string::npos, l_asLines[i].find_first_not_of("0123456789ABCDEF"));
  }
  // The net has positions, which count for the file digest but not for the structure, so equal
  // lines would mean that one digest was written twice.
  EXPECT_NE(l_asLines[2], l_asLines[3]);

  wxString l_sStamp;
  ASSERT_TRUE(l_cSigner.getTimeStampInSgnFile(&l_sStamp));
  EXPECT_EQ(W(l_asLines[1]), l_sStamp);
}

TEST(Signer, TimeStampHasTheCLibraryForm) {
  // The struct tm fields have their own origins: years count from 1900, months from 0 (2 is March)
  // and weekdays from Sunday as 0 (4 is Thursday).
  struct tm l_tTime = {};
  l_tTime.tm_year = 2026 - 1900;
  l_tTime.tm_mon = 2;
  l_tTime.tm_mday = 5;
  l_tTime.tm_wday = 4;
  l_tTime.tm_hour = 7;
  l_tTime.tm_min = 3;
  l_tTime.tm_sec = 9;
  EXPECT_EQ(wxString(wxT("Thu Mar  5 07:03:09 2026")), KR_Signer::FormatTimeStamp(l_tTime));
  char l_achC[32];
  // The C library's text is 24 characters followed by a line feed and a null. The comparison takes
  // the first 24, as the signer's stamp has no line feed.
  asctime_r(&l_tTime, l_achC);
  EXPECT_EQ(wxString::FromAscii(std::string(l_achC, 24).c_str()),
            KR_Signer::FormatTimeStamp(l_tTime));
  // A two-digit day takes up the padding blank, so the length stays 24. The weekday is still "Thu"
  // because tm_wday is used as given and not worked out from the date.
  l_tTime.tm_mday = 25;
  EXPECT_EQ(wxString(wxT("Thu Mar 25 07:03:09 2026")), KR_Signer::FormatTimeStamp(l_tTime));
}

// Each row gives the net as it is after signing and the two answers expected for it. Moving a node
// from x 20 to 90 alters the file alone; a new name alters both.
TEST(Signer, UnchangedLayoutChangedAndChangedNets) {
  const struct {
    const char* m_pchWhat;
    std::string m_sAfter;
    bool m_bFile;
    bool m_bStructure;
  } l_aCases[] = {
      {"unchanged", Net("p1", 20), true, true},
      {"moved node", Net("p1", 90), false, true},
      {"renamed place", Net("p2", 20), false, false},
      {"one non-ASCII character for another", Net("Z\xc3\xb6hler", 20), false, false},
  };
  for (const auto& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchWhat);
    TempDir l_cDir;
    const std::string l_sNet = l_cDir.file("net.krped");
    // The row's label also selects the net that is signed: a label containing "ASCII" starts from
    // the name with "ä", the others from "p1". Rewording a label can therefore change its case.
    // "ä" and "ö" differ in their second UTF-8 byte only, C3 A4 against C3 B6.
    WriteFile(l_sNet, Net(std::string(l_cCase.m_pchWhat).find("ASCII") != std::string::npos
                              ? "Z\xc3\xa4hler"
                              : "p1",
                          20));
    Sign(l_sNet);
    WriteFile(l_sNet, l_cCase.m_sAfter);
    const Verdict l_cVerdict = VerifyNet(l_sNet);
    EXPECT_EQ(l_cCase.m_bFile, l_cVerdict.m_bFile);
    EXPECT_EQ(l_cCase.m_bStructure, l_cVerdict.m_bStructure);
  }
}

TEST(Signer, ZippedNetIsDigestedFromItsEntry) {
  TempDir l_cDir;
  const std::string l_sNet = l_cDir.file("net.krped");
  // Saves over the same path each time and leaves the signature file beside it alone, so the later
  // saves are checked against the signature of the first net. The lambda returns nothing, as
  // ASSERT_TRUE requires.
  auto l_fnSave = [&](const std::string& p_sText) {
    ASSERT_TRUE(KR_NetFileContainer::Save(
        W(l_sNet), true,
        [p_sText](wxOutputStream& p_cOut) {
          p_cOut.Write(p_sText.data(), p_sText.size());
          return p_cOut.IsOk();
        },
        nullptr));
  };
  l_fnSave(Net("p1", 20));
  Sign(l_sNet);
  // The same net, plain, has the same digests.
  const std::string l_sPlain = l_cDir.file("plain.krped");
  WriteFile(l_sPlain, Net("p1", 20));
  // Equal digests show that the net's text is what counts, neither the container's bytes nor the
  // file's name, which differs here.
  EXPECT_EQ(KR_Signer(W(l_sNet)).getSignatureOfFile(), KR_Signer(W(l_sPlain)).getSignatureOfFile());

  l_fnSave(Net("p1", 60));
  Verdict l_cVerdict = VerifyNet(l_sNet);
  EXPECT_FALSE(l_cVerdict.m_bFile);
  EXPECT_TRUE(l_cVerdict.m_bStructure);
  l_fnSave(Net("p9", 20));
  l_cVerdict = VerifyNet(l_sNet);
  EXPECT_FALSE(l_cVerdict.m_bFile);
  EXPECT_FALSE(l_cVerdict.m_bStructure);
}

TEST(Signer, UnreadableNetsAreSignerErrors) {
  const struct {
    const char* m_pchWhat;
    const char* m_pchText;  // null: no file at all
  } l_aCases[] = {
      {"empty file", ""},
      {"not XML", "this is no net"},
      {"broken XML", "<Korvel><nodeclasses></Korvel>"},
      {"missing file", nullptr},
  };
  for (const auto& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchWhat);
    TempDir l_cDir;
    const std::string l_sNet = l_cDir.file("net.krped");
    // An empty text still creates a file, of zero bytes; a null pointer creates none.
    if (l_cCase.m_pchText) WriteFile(l_sNet, l_cCase.m_pchText);
    KR_Signer l_cSigner(W(l_sNet));
    EXPECT_FALSE(l_cSigner.updateSignatureFile());
    EXPECT_EQ(wxString(wxT("Error while creating signature.")), l_cSigner.GetLastError());
    EXPECT_TRUE(l_cSigner.getSignatureOfFile().empty());
    EXPECT_FALSE(wxFileExists(W(l_sNet + ".sgn"))) << "no signature file is written";

    // Verifying such a net against a signature of a good one is an error, not "unchanged".
    const std::string l_sGood = l_cDir.file("good.krped");
    WriteFile(l_sGood, Net("p1", 20));
    Sign(l_sGood);
    std::string l_sSgn = ReadFile(l_sGood + ".sgn");
    // The first line must name the net being verified. With "good.krped" left in it the verifier
    // would report a corrupted signature file, and the unreadable net would not be what is tested.
    l_sSgn.replace(0, std::string("good.krped").size(), "net.krped");
    WriteFile(l_sNet + ".sgn", l_sSgn);
    KR_Signer l_cVerifier(W(l_sNet));
    bool l_bUnchanged = true;
    EXPECT_FALSE(l_cVerifier.verifyFile(&l_bUnchanged));
    EXPECT_EQ(wxString(wxT("Error while creating signature.")), l_cVerifier.GetLastError());
  }
}

TEST(Signer, BadSignatureFiles) {
  TempDir l_cDir;
  const std::string l_sNet = l_cDir.file("net.krped");
  WriteFile(l_sNet, Net("p1", 20));
  Sign(l_sNet);
  const std::string l_sGood = ReadFile(l_sNet + ".sgn");
  // The line feed before the fourth line: cutting here leaves three lines without a line end.
  const size_t l_nLast = l_sGood.rfind('\n');
  std::string l_sCrlf;
  for (char l_ch : l_sGood) l_sCrlf += l_ch == '\n' ? std::string("\r\n") : std::string(1, l_ch);

  const wxString l_sCorrupt = wxT("The signature file seems to be corrupted.");
  // "NET.krped" differs from the real name in case alone, so names are compared case-sensitively.
  // The junk is seven bytes, the six written and the literal's closing null; its three line feeds
  // make four lines, so counting lines is not enough to reject it.
  const struct {
    const char* m_pchWhat;
    std::string m_sSgn;  // empty: no signature file
    wxString m_sError;   // empty: verifies as unchanged
  } l_aCases[] = {
      {"as written", l_sGood, wxString()},
      {"fourth line ends with a line feed", l_sGood + "\n", wxString()},
      {"carriage returns and line feeds", l_sCrlf, wxString()},
      {"no signature file", std::string(), wxT("Error while opening signature file.")},
      {"other file name", "NET.krped" + l_sGood.substr(l_sGood.find('\n')), l_sCorrupt},
      {"fourth line 31 long", l_sGood.substr(0, l_sGood.size() - 1), l_sCorrupt},
      {"three lines", l_sGood.substr(0, l_nLast), l_sCorrupt},
      {"binary junk", std::string("\0\xff\xfe\n\n\n", 7), l_sCorrupt},
  };
  for (const auto& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchWhat);
    if (l_cCase.m_sSgn.empty()) {
      // The rows share one directory, so the signature file of the row before is still there and
      // has to go.
      remove((l_sNet + ".sgn").c_str());
    } else {
      WriteFile(l_sNet + ".sgn", l_cCase.m_sSgn);
    }
    KR_Signer l_cSigner(W(l_sNet));
    // Starts as the opposite of what the good rows expect, so a call that never sets it fails the
    // test.
    bool l_bUnchanged = false;
    const bool l_bAnswered = l_cSigner.verifyFile(&l_bUnchanged);
    if (l_cCase.m_sError.empty()) {
      EXPECT_TRUE(l_bAnswered) << l_cSigner.GetLastError();
      EXPECT_TRUE(l_bUnchanged);
      bool l_bStructure = false;
      EXPECT_TRUE(l_cSigner.verifyStructure(&l_bStructure));
      EXPECT_TRUE(l_bStructure);
    } else {
      EXPECT_FALSE(l_bAnswered);
      EXPECT_EQ(l_cCase.m_sError, l_cSigner.GetLastError());
      wxString l_sStamp;
      // The stamp is refused too, even where its own line is intact, as in the row with three
      // lines: the signature file is checked as a whole before anything is taken from it.
      EXPECT_FALSE(l_cSigner.getTimeStampInSgnFile(&l_sStamp));
    }
  }

  // A third line of any length is accepted; the net then reads as changed.
  WriteFile(l_sNet + ".sgn", l_sGood.substr(0, l_sGood.find('\n', l_sGood.find('\n') + 1) + 1) +
                                 "ABC" + l_sGood.substr(l_nLast));
  // Starts as true, so the false expected below has to come from the call. In the file just
  // written the first, second and fourth lines are the good ones, and "ABC" stands in for the file
  // digest.
  bool l_bUnchanged = true;
  KR_Signer l_cSigner(W(l_sNet));
  ASSERT_TRUE(l_cSigner.verifyFile(&l_bUnchanged)) << l_cSigner.GetLastError();
  EXPECT_FALSE(l_bUnchanged);
}

// Both files move, so the signature file is found under the new name, but its first line still
// says "net.krped". That gives the corruption error, not the one for a missing signature file.
TEST(Signer, RenamingNetAndSignatureTogetherIsCorrupted) {
  TempDir l_cDir;
  const std::string l_sNet = l_cDir.file("net.krped");
  WriteFile(l_sNet, Net("p1", 20));
  Sign(l_sNet);
  const std::string l_sMoved = l_cDir.file("other.krped");
  ASSERT_EQ(0, rename(l_sNet.c_str(), l_sMoved.c_str()));
  ASSERT_EQ(0, rename((l_sNet + ".sgn").c_str(), (l_sMoved + ".sgn").c_str()));
  KR_Signer l_cSigner(W(l_sMoved));
  bool l_bUnchanged = true;
  EXPECT_FALSE(l_cSigner.verifyFile(&l_bUnchanged));
  EXPECT_EQ(wxString(wxT("The signature file seems to be corrupted.")), l_cSigner.GetLastError());
}

TEST(Signer, OldFoldedSignaturesAreStillAccepted) {
  TempDir l_cDir;
  const std::string l_sNet = l_cDir.file("net.krped");
  WriteFile(l_sNet, Net("Z\xc3\xa4hler", 20));
  KR_Signer l_cSigner(W(l_sNet));
  // serialize(false) gives the text behind the file digest and serialize(true) the one behind the
  // structure digest. Hashing their folded bytes makes the older form of both.
  const wxString l_sFileText = l_cSigner.serialize(false);
  const std::string l_sFolded = KR_Signer::MD5Hasher(KR_Signer::FoldedBytes(l_sFileText)).hash();
  const std::string l_sStructureFolded =
      KR_Signer::MD5Hasher(KR_Signer::FoldedBytes(l_cSigner.serialize(true))).hash();
  // For this name the two forms must differ; otherwise the acceptance below would not show which
  // of them had matched.
  EXPECT_NE(std::string(l_cSigner.getSignatureOfFile().ToAscii()), l_sFolded)
      << "new signatures digest the UTF-8 bytes";
  // Built by hand in the signer's own layout: file name, stamp, file digest, structure digest,
  // with no line feed at the end.
  WriteFile(l_sNet + ".sgn",
            "net.krped\nThu Mar  5 07:03:09 2026\n" + l_sFolded + "\n" + l_sStructureFolded);

  KR_Signer l_cVerifier(W(l_sNet));
  bool l_bFile = false, l_bStructure = false;
  ASSERT_TRUE(l_cVerifier.verifyFile(&l_bFile));
  ASSERT_TRUE(l_cVerifier.verifyStructure(&l_bStructure));
  EXPECT_TRUE(l_bFile);
  EXPECT_TRUE(l_bStructure);
  EXPECT_TRUE(l_cVerifier.UsedFoldedDigest());

  // A new signature does not use the folded form.
  ASSERT_TRUE(l_cVerifier.updateSignatureFile());
  // A new signer, because the one above has already noted the use of a folded digest.
  KR_Signer l_cAgain(W(l_sNet));
  ASSERT_TRUE(l_cAgain.verifyFile(&l_bFile));
  EXPECT_TRUE(l_bFile);
  EXPECT_FALSE(l_cAgain.UsedFoldedDigest());
}

// The signer builds its document with the reader's parser; the document it writes must be the
// one the toolkit's own loader gives, or the digests of signed nets would change.
TEST(Signer, DocumentIsTheToolkitLoadersOne) {
  // Packs the awkward parts of XML into one body: entities, a double quote inside a single-quoted
  // attribute, a character reference and a comment between text and element. The text "]]>" cannot
  // stand in one CDATA section, so it is split, "]]" ending the first and ">" opening the second.
  const std::string l_sBody =
      "<Korvel version=\"2\" revision=\"1.21\">\n  <netclass name=\"Petri Net\"/>\n"
      "  <a x=\"1 &amp; 2\" y='q\"'><![CDATA[line 1\nline 2 ]]]]><![CDATA[> Z\xc3\xa4hler]]></a>\n"
      "  <b>text &lt;&gt; &#65;<!-- inside --><c/></b>\n</Korvel>";
  const struct {
    const char* m_pchTrace;
    std::string m_sText;
  } l_aCases[] = {
      {"declaration only", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + l_sBody + "\n"},
      {"style sheet", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<?xml-stylesheet type=\"text/xsl\" href=\"/xsl/x.xsl\"?>\n" + l_sBody + "\n"},
      {"no declaration", l_sBody},
      {"byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + l_sBody},
      {"comments around", "<?xml version=\"1.0\"?><!-- a > b --><?pi x?>\n" + l_sBody +
                              "\n<!-- after -->\n<?after y?>\n"},
      {"empty root", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvel/>\n"},
      {"other encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Korvel n=\"Z\xe4hler\">\xe4</Korvel>\n"},
  };
  TempDir l_cDir;
  const std::string l_sNet = l_cDir.file("net.pn");
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchTrace);
    WriteFile(l_sNet, l_rCase.m_sText);
    wxXmlDocument l_cToolkit;
    wxMemoryInputStream l_cIn(l_rCase.m_sText.data(), l_rCase.m_sText.size());
    ASSERT_TRUE(l_cToolkit.Load(l_cIn, wxT("UTF-8")));
    wxMemoryOutputStream l_cOut;
    // The step of 2 sets the indentation of the saved text. The signer's text must match it to the
    // blank, since white space is digested as well.
    ASSERT_TRUE(l_cToolkit.Save(l_cOut, 2));
    std::string l_sExpected(l_cOut.GetSize(), '\0');
    l_cOut.CopyTo(&l_sExpected[0], l_sExpected.size());
    KR_Signer l_cSigner(W(l_sNet));
    EXPECT_EQ(l_cSigner.serialize(false), wxString::FromUTF8(l_sExpected.data(), l_sExpected.size()));
  }
}
