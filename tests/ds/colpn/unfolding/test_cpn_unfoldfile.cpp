// The unfolding file: the text written for a tiny unfolding, round trips of the seven maps
// with the values that a keyword-and-brace text can break, an unfolding by the built-in engine
// saved and loaded through the dialog's settings, the files that must be refused without
// touching the holder, and the files that cannot be written.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "../CpnFixtures.h"
#include "TestPaths.h"
#include "../../UnfoldNets.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"

namespace {

// Binary mode hands back the bytes exactly as they are on disk, so line feeds and encoded letters
// can be compared one by one. A file that cannot be opened gives an empty string, the same result
// as an empty file.
std::string ReadBytes(const std::string& p_sPath) {
  std::ifstream l_cIn(p_sPath, std::ios::binary);
  std::ostringstream l_cText;
  l_cText << l_cIn.rdbuf();
  return l_cText.str();
}

// Replaces whatever the file held. The stream closes when the function returns, so a reader opened
// on the next line of a test finds the complete text. A failure to write is not reported here.
void WriteBytes(const std::string& p_sPath, const std::string& p_sBytes) {
  std::ofstream l_cOut(p_sPath, std::ios::binary);
  l_cOut << p_sBytes;
}

// Builds an arc of type "Edge" whose weight sits in the field that fits the class of its place.
// Tests that need another arc type change it afterwards.
KR_CPN_UnfoldedArcInfo Arc(const wxString& p_sPlace, const wxString& p_sColor, const wxString& p_sPlaceClass,
                           double p_dWeight, const wxString& p_sText = wxString()) {
  KR_CPN_UnfoldedArcInfo l_cArc;
  l_cArc.m_sColPlaceName = p_sPlace;
  l_cArc.m_sColor = p_sColor;
  l_cArc.m_sDiscContType = p_sPlaceClass;
  l_cArc.m_sArcType = wxT("Edge");
  // A discrete place takes the integer field, and the cast drops any fraction: 0.5 would become 0.
  // Callers therefore pass whole weights for discrete places. The other field keeps its default.
  if (p_sPlaceClass == KR_DS_DISCRETE_PLACE) l_cArc.m_nMultiplicity = int64_t(p_dWeight);
  else l_cArc.m_dMultiplicity = p_dWeight;
  // The derived text is computed from the arc itself, so class and number have to be set before
  // this line. An empty p_sText means "use the derived text"; an arc with an empty multiplicity
  // text cannot be made through this helper.
  l_cArc.m_sMultiplicity = p_sText.IsEmpty() ? KR_DS_ColUnfoldFile::DerivedMultiplicityText(l_cArc) : p_sText;
  return l_cArc;
}

// Every field the file keeps, map by map, one line per instance.
std::string Dump(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  // Works on the holder's maps only, so two holders with equal dumps may still differ in the name
  // lists, positions and flat arc lists of the net. Tests that care about those compare them
  // separately.
  const KR_DS_UnfoldedNet& l_rcNet = p_rcHolder.GetUnfolded();
  std::string l_s;
  // The angle brackets make empty texts and blanks at the edges visible: an empty text prints as
  // "<>" and "a b" as "<a b>". Without them two neighbouring fields could run together and hide a
  // difference.
  auto l_fText = [](const wxString& p_s) { return "<" + p_s.utf8_string() + ">"; };
  // The heading is written for an empty map too, so a place that ended up in the other map moves
  // across a heading and changes the dump.
  for (const KR_CPN_UnfoldedPlaces* l_pmPlaces : {&l_rcNet.UnfoldedDiscPlaces(), &l_rcNet.UnfoldedContPlaces()}) {
    l_s += "places\n";
    for (const auto& l_rPlace : *l_pmPlaces)
      for (const auto& l_rColor : l_rPlace.second) {
        const KR_CPN_UnfoldedPlaceInfo& l_rc = l_rColor.second;
        l_s += l_fText(l_rPlace.first) + l_fText(l_rColor.first) + l_fText(l_rc.m_sNodeType) +
               l_fText(l_rc.m_sColorSet) + (l_rc.m_bIsolated ? "i" : "-");
        for (int64_t l_n : l_rc.m_anNetMarkings) l_s += " " + std::to_string(l_n);
        // Both sides of a comparison go through the same RealText, so two reals count as different
        // only when their texts differ.
        for (double l_d : l_rc.m_adNetMarkings) l_s += " " + KR_DS_ColUnfoldFile::RealText(l_d).utf8_string();
        l_s += "\n";
      }
  }
  // As with the places, a heading per map shows which map a transition is stored in, even when its
  // own fields are unchanged.
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(p_rcHolder)) {
    l_s += "transitions\n";
    for (const auto& l_rTrans : *l_pmMap)
      for (const auto& l_rBinding : l_rTrans.second) {
        const KR_CPN_UnfoldedTransInfo& l_rc = l_rBinding.second;
        l_s += l_fText(l_rTrans.first) + l_fText(l_rBinding.first) + l_fText(l_rc.m_sNodeType) +
               l_fText(l_rc.m_sAnimationName);
        for (const wxString& l_sFunction : l_rc.m_vsRateFunctions) l_s += " f" + l_fText(l_sFunction);
        // Arcs are printed in vector order, so a reader that swapped two arcs would be noticed.
        // Comparing the address of the vector tells which of the two lists is being printed.
        for (const auto* l_pvArcs : {&l_rc.m_vInputArcs, &l_rc.m_vOutputArcs})
          for (const KR_CPN_UnfoldedArcInfo& l_rcArc : *l_pvArcs)
            l_s += (l_pvArcs == &l_rc.m_vInputArcs ? " in" : " out") + l_fText(l_rcArc.m_sColPlaceName) +
                   l_fText(l_rcArc.m_sColor) + l_fText(l_rcArc.m_sDiscContType) + l_fText(l_rcArc.m_sArcType) +
                   std::to_string(l_rcArc.m_nMultiplicity) + "/" +
                   KR_DS_ColUnfoldFile::RealText(l_rcArc.m_dMultiplicity).utf8_string() + l_fText(l_rcArc.m_sMultiplicity);
        l_s += "\n";
      }
  }
  return l_s;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own recorder
// and does not see the reports of the one before.
class CpnUnfoldFile : public testing::Test {
 protected:
  korvel_test::TempDir m_cDir;
  // Collects the messages that a run reports, which the tests then compare as text, caption and
  // count.
  KR_CPN_ErrorSink::Recorder m_cRecorder;
};

// Pins the format byte for byte, including the blanks after the block keywords and the empty
// lines. A change to the writer that only moves white space fails here, although the round trip
// could still pass.
TEST_F(CpnUnfoldFile, ATinyUnfoldingIsWrittenAsThisText) {
  KR_DS_ColPN_Unfolding l_cHolder;
  KR_DS_UnfoldedNet& l_rcNet = l_cHolder.EditUnfolded();
  KR_CPN_UnfoldedPlaceInfo& l_rcP1 = l_rcNet.m_mmUnfoldedDiscPlaces["p"]["1"];
  l_rcP1.m_sNodeType = KR_DS_DISCRETE_PLACE;
  l_rcP1.m_sColorSet = wxT("N");
  // Two marking sets become two '\init' values in the same order, here '\init{2}\init{0}'.
  l_rcP1.m_anNetMarkings = {2, 0};
  KR_CPN_UnfoldedPlaceInfo& l_rcP10 = l_rcNet.m_mmUnfoldedDiscPlaces["p"]["10"];
  // The copy has to come before the next two lines, because it overwrites the whole record, flag
  // and markings included. It also relies on the reference to colour "1" staying valid after
  // colour "10" was inserted into the same map.
  l_rcP10 = l_rcP1;
  l_rcP10.m_bIsolated = true;
  l_rcP10.m_anNetMarkings = {0, 1};
  KR_CPN_UnfoldedPlaceInfo& l_rcC = l_rcNet.m_mmUnfoldedContPlaces["c"]["a b"];
  l_rcC.m_sNodeType = KR_DS_CONTINUOUS_PLACE;
  l_rcC.m_sColorSet = wxT("E");
  l_rcC.m_adNetMarkings = {0.1};
  KR_CPN_UnfoldedTransInfo& l_rcT = l_rcNet.m_mmUnfoldedStochTransitions["t"]["1"];
  l_rcT.m_sNodeType = KR_DS_STOCHASTIC_TRANS;
  l_rcT.m_sAnimationName = wxT("t(x=1)");
  // Braces inside a value must not end it, so the writer puts a backslash before each: {1} is
  // expected as '\{1\}'.
  l_rcT.m_vsRateFunctions = {wxT("MassAction(2)"), wxT("{1}")};
  l_rcT.m_vInputArcs = {Arc("p", "1", KR_DS_DISCRETE_PLACE, 2)};
  // The text p_1\2 is not what the weight 0.5 would give, so a '\multiplicitytext' is expected
  // after the number, with the backslash doubled. The input arc above carries its derived text
  // "2", and for it the number alone is written.
  l_rcT.m_vOutputArcs = {Arc("c", "a b", KR_DS_CONTINUOUS_PLACE, 0.5, wxT("p_1\\2"))};
  const std::string l_sPath = m_cDir.file("my net-1.ufd");
  KR_DS_ColUnfoldFile l_cFile(&l_cHolder);
  ASSERT_TRUE(l_cFile.DoWrite(l_sPath)) << l_cFile.GetError();
  // The name after '\beginnet' comes from the file name: "my net-1.ufd" gives my_net_1. Maps
  // without entries leave no trace in the text.
  EXPECT_EQ(ReadBytes(l_sPath),
            "\\beginnet{my_net_1}\n\n"
            "\\place \n\\name{p} \n"
            "\\color{1}\\nodetype{Place}\\colorset{N}\\isolated{0}\\init{2}\\init{0}\n"
            "\\color{10}\\nodetype{Place}\\colorset{N}\\isolated{1}\\init{0}\\init{1}\n\n"
            "\\place \n\\name{c} \n"
            "\\color{a b}\\nodetype{Place, Continuous}\\colorset{E}\\isolated{0}\\init{0.1}\n\n"
            "\\transition \n\\name{t} \n"
            "\\binding{1}\\nodetype{Transition}\\animationname{t(x=1)}\\function{MassAction(2)}\\function{\\{1\\}}\n"
            "\\inputarc \n"
            "\\coloredplacename{p}\\placecolor{1}\\arctypedc{Place}\\arctypespecial{Edge}\\multiplicity{2}\n"
            "\\outputarc \n"
            "\\coloredplacename{c}\\placecolor{a b}\\arctypedc{Place, Continuous}\\arctypespecial{Edge}"
            "\\multiplicity{0.5}\\multiplicitytext{p_1\\\\2}\n\n"
            "\n\\endnet\n");
}

// Fills all seven maps, writes them, reads the file into an empty holder and compares the dumps.
// The comparison does not depend on the exact layout of the file, only on nothing being lost or
// moved.
TEST_F(CpnUnfoldFile, EveryMapReadsBackAsWritten) {
  KR_DS_ColPN_Unfolding l_cHolder;
  // Natural order, isolated flags and several marking sets on both kinds of place.
  KR_DS_UnfoldedNet& l_rcNet = l_cHolder.EditUnfolded();
  // The colours are inserted out of order on purpose of the ordering check: c10 comes first here,
  // while natural order puts it after c2.
  for (const char* l_pchColor : {"c10", "c2", "c1"}) {
    KR_CPN_UnfoldedPlaceInfo& l_rc = l_rcNet.m_mmUnfoldedDiscPlaces["P"][l_pchColor];
    l_rc.m_sNodeType = KR_DS_DISCRETE_PLACE;
    l_rc.m_sColorSet = wxT("C");
    l_rc.m_bIsolated = std::string(l_pchColor) == "c2";
    // The last value does not fit into 32 bits and the second is negative, so a reader that parsed
    // markings into a narrower or unsigned type would change them.
    l_rc.m_anNetMarkings = {1, -7, 9000000000};
  }
  // Colours with a blank, braces, a backslash, a tab, a line feed and a letter outside ASCII.
  const wxString l_asColors[] = {wxT("a b"), wxT("{x}"), wxT("}{"), wxT("a\\b"), wxT("t\tu"), wxT("l\nm"),
                                 wxString::FromUTF8("\xC3\xA9t\xC3\xA9")};
  // Each colour is both a map key and a value in braces. A "}" left unescaped would end the value
  // early, and "}{" would even look like the start of a second one.
  for (const wxString& l_sColor : l_asColors) {
    KR_CPN_UnfoldedPlaceInfo& l_rc = l_rcNet.m_mmUnfoldedContPlaces["Q r"][l_sColor];
    l_rc.m_sNodeType = KR_DS_CONTINUOUS_PLACE;
    l_rc.m_sColorSet = wxT("S");
    // Reals that six decimals would change.
    l_rc.m_adNetMarkings = {1e-7, 1.0 / 3, 6.02214076e23, -0.0, 123456.789012345678};
  }
  // A rate function of 400 characters broken by line feeds, as long sums are.
  wxString l_sLong;
  while (l_sLong.length() < 400) l_sLong += wxT("k*(P_c1+P_c2)+\n");
  const wxString l_asClasses[] = {KR_DS_STOCHASTIC_TRANS, KR_DS_CONTINUOUS_TRANS, KR_DS_IMMEDIATE_TRANS,
                                  KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS};
  for (const wxString& l_sClass : l_asClasses) {
    // The node class picks the map, with the scheduled one as the remaining case. The class is
    // part of the name as well, so the stochastic block is called "t Transition" and no two maps
    // share a transition name.
    KR_CPN_TransInstanceMap& l_rmInstances =
        (l_sClass == KR_DS_STOCHASTIC_TRANS    ? l_rcNet.m_mmUnfoldedStochTransitions
         : l_sClass == KR_DS_CONTINUOUS_TRANS  ? l_rcNet.m_mmUnfoldedContTransitions
         : l_sClass == KR_DS_IMMEDIATE_TRANS   ? l_rcNet.m_mmUnfoldedImmTransitions
         : l_sClass == KR_DS_DETERMINISTIC_TRANS ? l_rcNet.m_mmUnfoldedDetTransitions
                                                 : l_rcNet.m_mmUnfoldedSchedTransitions)[wxT("t ") + l_sClass];
    for (const char* l_pchKey : {"b10", "b2"}) {
      KR_CPN_UnfoldedTransInfo& l_rc = l_rmInstances[l_pchKey];
      l_rc.m_sNodeType = l_sClass;
      l_rc.m_sAnimationName = wxT("t(x = {a})");
      // The empty function in the middle has to survive in its place. If it were skipped, the
      // third function would move up to second position and the dumps would differ.
      l_rc.m_vsRateFunctions = {l_sLong, wxT(""), wxT("MassAction(1e-07)")};
      // One arc carries the text derived from its number and one a text that depends on a marking,
      // so both ways of storing a multiplicity are covered. The output arcs do the same with real
      // weights.
      l_rc.m_vInputArcs = {Arc("P", "c1", KR_DS_DISCRETE_PLACE, 3), Arc("P", "c2", KR_DS_DISCRETE_PLACE, 1, wxT("P_c1"))};
      l_rc.m_vOutputArcs = {Arc("Q r", wxT("a b"), KR_DS_CONTINUOUS_PLACE, 1e-7),
                            Arc("Q r", wxT("}{"), KR_DS_CONTINUOUS_PLACE, 0.5, wxT("0.5*(Q_r_a_b+1)"))};
      // Changed after construction because Arc sets "Edge" for every arc; this is the one arc per
      // binding that shows the type is read from the file.
      l_rc.m_vOutputArcs[0].m_sArcType = wxT("Read Edge");
    }
  }
  const std::string l_sPath = m_cDir.file("round.ufd");
  KR_DS_ColUnfoldFile l_cWriter(&l_cHolder);
  ASSERT_TRUE(l_cWriter.DoWrite(l_sPath)) << l_cWriter.GetError();
  KR_DS_ColPN_Unfolding l_cLoaded;
  KR_DS_ColUnfoldFile l_cReader(&l_cLoaded);
  ASSERT_TRUE(l_cReader.DoRead(l_sPath)) << l_cReader.GetError();
  EXPECT_EQ(Dump(l_cLoaded), Dump(l_cHolder));
  // A second read replaces the entries of the same names and adds nothing.
  ASSERT_TRUE(l_cReader.DoRead(l_sPath));
  EXPECT_EQ(Dump(l_cLoaded), Dump(l_cHolder));
}

// Three holders take part: one unfolded directly as the reference, one that unfolds and saves, and
// one that loads the saved file. The loaded one must match the reference, also in what is not part
// of the dump.
TEST_F(CpnUnfoldFile, ALoadedUnfoldingGivesThePositionsAndWeightsOfTheUnfoldingItself) {
  const char* const l_pchDeclarations = R"(
    colorset: I | int | 1-10
    variable: x | I
  )";
  ds_test::ColNet l_cNet(ds_test::ColouredStochasticClass(), l_pchDeclarations);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("I"), {{wxT("1"), wxT("1")}, {wxT("2"), wxT("10")}});
  KR_DS_Node* l_pcQ = l_cNet.Place(wxT("Q"), wxT("I"), {});
  // Of the ten values of x only 1 and 2 meet this condition, which keeps the number of bindings
  // and arcs small.
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT("x<=2"));
  l_cNet.Arc(l_pcP, l_pcT, wxT("x"));
  l_cNet.Arc(l_pcT, l_pcQ, wxT("Q`x"));  // a weight by the marking of Q
  bool l_bResult = false;
  // The reference comes from its own run, so a fault in the saving run cannot alter both sides of
  // the comparison.
  auto l_pcUnfolded = ds_test::BuiltIn(l_cNet.Graph(), 1, false, &l_bResult);
  ASSERT_TRUE(l_bResult) << cpn_test::Reports(m_cRecorder);
  // Written the way the dialog asks for it: after a run, to the path of the write picker.
  const std::string l_sPath = m_cDir.file("saved.ufd");
  KR_DS_ColPN_Unfolding l_cWriting;
  l_cWriting.SetGraph(l_cNet.Graph());
  l_cWriting.EditSettings().m_sUnfoldingMode = wxT("Unfold");
  l_cWriting.EditSettings().m_nThreadCount = 1;
  l_cWriting.EditSettings().m_bWriteToFile = true;
  l_cWriting.EditSettings().m_sWriteFileName = l_sPath;
  ASSERT_TRUE(l_cWriting.Start());
  // A true result from Start is not enough: a run whose file could not be written still succeeds
  // and only reports the failure. The empty report list is what shows that the file was saved.
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "");

  KR_DS_ColPN_Unfolding l_cLoaded;
  l_cLoaded.SetGraph(l_cNet.Graph());
  l_cLoaded.EditSettings().m_sUnfoldingMode = wxT("Load");
  l_cLoaded.EditSettings().m_sLoadFileName = l_sPath;
  ASSERT_TRUE(l_cLoaded.Start()) << cpn_test::Reports(m_cRecorder);
  const KR_DS_UnfoldedNet& l_rcLoaded = l_cLoaded.GetUnfolded();
  const KR_DS_UnfoldedNet& l_rcBuiltIn = l_pcUnfolded->GetUnfolded();
  EXPECT_EQ(Dump(l_cLoaded), Dump(*l_pcUnfolded));
  // Names and positions are compared apart from the dump, which does not print them. A wrong
  // position would attach an arc to another place although all the texts agree.
  EXPECT_EQ(cpn_test::Joined(l_rcLoaded.m_msPlaceNames), cpn_test::Joined(l_rcBuiltIn.m_msPlaceNames));
  EXPECT_EQ(l_rcLoaded.PlacePositions(), l_rcBuiltIn.PlacePositions());
  EXPECT_EQ(cpn_test::Joined(l_rcLoaded.m_msTransitionNames), cpn_test::Joined(l_rcBuiltIn.m_msTransitionNames));
  ASSERT_EQ(l_rcLoaded.m_vOutputArcs.size(), l_rcBuiltIn.m_vOutputArcs.size());
  // Guards the access to element 0 further down, and keeps the loop from passing without having
  // compared anything.
  ASSERT_FALSE(l_rcLoaded.m_vOutputArcs.empty());
  for (size_t l_n = 0; l_n < l_rcLoaded.m_vOutputArcs.size(); ++l_n) {
    EXPECT_EQ(l_rcLoaded.m_vOutputArcs[l_n].m_sMultiplicity, l_rcBuiltIn.m_vOutputArcs[l_n].m_sMultiplicity);
    EXPECT_EQ(l_rcLoaded.m_vOutputArcs[l_n].m_nPlacePos, l_rcBuiltIn.m_vOutputArcs[l_n].m_nPlacePos);
  }
  // The weight depends on the marking of Q, so for x=1 the text has to name the unfolded place Q_1
  // instead of holding a plain number. Only the start is checked, which leaves the rest of the sum
  // open.
  EXPECT_TRUE(l_rcLoaded.m_vOutputArcs[0].m_sMultiplicity.StartsWith(wxT("(Q_1+")))
      << l_rcLoaded.m_vOutputArcs[0].m_sMultiplicity;
  // The sizes are asserted first because the loop indexes both vectors with the same counter.
  ASSERT_EQ(l_rcLoaded.m_vInputArcs.size(), l_rcBuiltIn.m_vInputArcs.size());
  for (size_t l_n = 0; l_n < l_rcLoaded.m_vInputArcs.size(); ++l_n)
    EXPECT_EQ(l_rcLoaded.m_vInputArcs[l_n].m_sMultiplicity, l_rcBuiltIn.m_vInputArcs[l_n].m_sMultiplicity);
}

TEST_F(CpnUnfoldFile, AFileWithoutMultiplicityTextsTakesThemFromTheNumbers) {
  const std::string l_sPath = m_cDir.file("older.ufd");
  // The file declares no places, yet its arcs name p and c, and the read is expected to succeed.
  // The second '\outputarc' adds to the same binding, so two output arcs result.
  WriteBytes(l_sPath,
             "\\beginnet{older}\n\n\\transition \n\\name{t} \n\\binding{1}\\nodetype{Transition}\\animationname{t}"
             "\\function{1}\n\\inputarc \n\\coloredplacename{p}\\placecolor{1}\\arctypedc{Place}"
             "\\arctypespecial{Edge}\\multiplicity{3}\n\\outputarc \n\\coloredplacename{c}\\placecolor{1}"
             "\\arctypedc{Place, Continuous}\\arctypespecial{Edge}\\multiplicity{0.000000}\n"
             "\\outputarc \n\\coloredplacename{c}\\placecolor{2}\\arctypedc{Place, Continuous}\\arctypespecial{Edge}"
             "\\multiplicity{2.500000}\n\n\n\\endnet\n");
  KR_DS_ColPN_Unfolding l_cHolder;
  KR_DS_ColUnfoldFile l_cFile(&l_cHolder);
  ASSERT_TRUE(l_cFile.DoRead(l_sPath)) << l_cFile.GetError();
  // The node class "Transition" sends the block to the stochastic map. A missing name or binding
  // makes at() throw, which GoogleTest counts as a failure of the test.
  const KR_CPN_UnfoldedTransInfo& l_rc = l_cHolder.GetUnfolded().UnfoldedStochTransitions().at("t").at("1");
  EXPECT_EQ(l_rc.m_vInputArcs.at(0).m_sMultiplicity, "3");
  // The text is built from the parsed number and not copied from the file: 0.000000 becomes "0"
  // and 2.500000 becomes "2.5".
  EXPECT_EQ(l_rc.m_vOutputArcs.at(0).m_sMultiplicity, "0");
  EXPECT_EQ(l_rc.m_vOutputArcs.at(1).m_sMultiplicity, "2.5");
  EXPECT_EQ(l_rc.m_vOutputArcs.at(1).m_dMultiplicity, 2.5);
}

// Latin-1 text as UTF-16 little-endian with its mark.
std::string Utf16LE(const std::string& p_sLatin1) {
  // These two bytes are the byte order mark U+FEFF with its low byte first.
  std::string l_s = "\xFF\xFE";
  for (char l_ch : p_sLatin1) {
    // A Latin-1 byte equals the Unicode number of its letter, so it serves as the low byte and the
    // high byte is zero: E9 becomes E9 00.
    l_s += l_ch;
    l_s += '\0';
  }
  return l_s;
}

TEST_F(CpnUnfoldFile, TheTextIsReadInTheEncodingItsMarkNamesOrAsLatin1) {
  // The colour is one letter, the single byte E9 in Latin-1 and the pair C3 A9 in UTF-8, so all
  // cases must give the same key. The text has no '\beginnet', and the UTF-8 case also leaves out
  // '\colorset' and the final line feed; each is still accepted.
  const std::string l_sBody = "\\place \n\\name{p} \n\\color{\xE9}\\nodetype{Place}\\colorset{S}\\isolated{0}\n\n\\endnet\n";
  const struct {
    const char* m_pchName;
    std::string m_sBytes;
  } l_aCases[] = {
      {"Latin-1 without mark", l_sBody},
      {"UTF-8 with mark", "\xEF\xBB\xBF\\place \n\\name{p} \n\\color{\xC3\xA9}\\nodetype{Place}\\isolated{0}\n\\endnet"},
      {"UTF-16 little-endian", Utf16LE(l_sBody)},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    const std::string l_sPath = m_cDir.file("coded.ufd");
    WriteBytes(l_sPath, l_rCase.m_sBytes);
    KR_DS_ColPN_Unfolding l_cHolder;
    KR_DS_ColUnfoldFile l_cFile(&l_cHolder);
    ASSERT_TRUE(l_cFile.DoRead(l_sPath)) << l_cFile.GetError();
    // Stops the test if the place is missing, before the next line looks it up and takes its first
    // colour.
    ASSERT_EQ(l_cHolder.GetUnfolded().UnfoldedDiscPlaces().count("p"), 1u);
    EXPECT_EQ(l_cHolder.GetUnfolded().UnfoldedDiscPlaces().at("p").begin()->first, wxString::FromUTF8("\xC3\xA9"));
  }
}

TEST_F(CpnUnfoldFile, ABrokenFileIsRefusedWithItsLineAndChangesNothing) {
  const std::string l_sHead = "\\beginnet{n}\n\n";
  const std::string l_sPlace = "\\place \n\\name{p} \n\\color{1}\\nodetype{Place}\\colorset{N}\\isolated{0}\\init{1}\n\n";
  const std::string l_sBinding = "\\binding{1}\\nodetype{Transition}\\animationname{t}\n";
  const struct {
    const char* m_pchName;
    std::string m_sText;
    const char* m_pchError;
  } l_aCases[] = {
      {"empty file", "", "line 1: the file ends without '\\endnet'"},
      {"missing end", l_sHead + l_sPlace, "line 7: the file ends without '\\endnet'"},
      {"empty name", l_sHead + "\\place \n\\name{}\\color{1}\n\\endnet\n", "line 4: '\\name' has an empty value"},
      {"empty colour", l_sHead + "\\place \n\\name{p}\\color{}\n\\endnet\n", "line 4: '\\color' has an empty value"},
      {"keyword as value", l_sHead + "\\place \n\\name \\color{1}\n\\endnet\n", "line 4: '\\name' has no value in braces"},
      {"place without name", l_sHead + "\\place \n\\color{1}\n\\endnet\n", "line 4: a place without '\\name'"},
      {"open value", l_sHead + "\\place \n\\name{p\n\\endnet\n", "line 4: the value of '\\name' is not closed"},
      {"isolated not a number", l_sHead + "\\place \n\\name{p}\\color{1}\\isolated{yes}\n\\endnet\n",
       "line 4: the value of '\\isolated' is not a number: 'yes'"},
      {"marking not an integer", l_sHead + "\\place \n\\name{p}\\color{1}\\nodetype{Place}\\init{1.5}\n\\endnet\n",
       "line 4: the value of '\\init' is not a number: '1.5'"},
      {"marking too large", l_sHead + "\\place \n\\name{p}\\color{1}\\nodetype{Place}\\init{99999999999999999999}\n\\endnet\n",
       "line 4: the value of '\\init' is not a number: '99999999999999999999'"},
      {"real with blank", l_sHead + "\\place \n\\name{p}\\color{1}\\nodetype{Place, Continuous}\\init{ 1}\n\\endnet\n",
       "line 4: the value of '\\init' is not a number: ' 1'"},
      {"block without bindings", l_sHead + "\\transition \n\\name{t}\n\\endnet\n",
       "line 5: the transition 't' has no '\\binding'"},
      {"unknown node class", l_sHead + "\\transition \n\\name{t}\n\\binding{1}\\nodetype{Arc}\n\\endnet\n",
       "line 6: the transition 't' has the unknown node class 'Arc'"},
      {"arc without place", l_sHead + "\\transition \n\\name{t}\n" + l_sBinding + "\\inputarc \\placecolor{1}\n\\endnet\n",
       "line 7: an arc without '\\coloredplacename' or '\\placecolor'"},
      {"multiplicity not a number",
       l_sHead + "\\transition \n\\name{t}\n" + l_sBinding +
           "\\inputarc \\coloredplacename{p}\\placecolor{1}\\arctypedc{Place}\\multiplicity{2x}\n\\endnet\n",
       "line 6: the value of '\\multiplicity' is not a number: '2x'"},
      {"unknown keyword", l_sHead + l_sPlace + "\\arc{1}\n\\endnet\n", "line 7: unexpected '\\arc'"},
      {"text outside a value", l_sHead + "place\n\\endnet\n", "line 3: a keyword was expected"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    const std::string l_sPath = m_cDir.file("broken.ufd");
    WriteBytes(l_sPath, l_rCase.m_sText);
    KR_DS_ColPN_Unfolding l_cHolder;
    // The holder already has colour 1 of place p, the entry that several cases also contain. In
    // the case "missing end" that place is read completely before the error, so a reader that
    // stored entries as it went would turn the 42 into 1.
    l_cHolder.EditUnfolded().m_mmUnfoldedDiscPlaces["p"]["1"].m_anNetMarkings = {42};
    KR_DS_ColUnfoldFile l_cFile(&l_cHolder);
    const std::string l_sBefore = Dump(l_cHolder);
    EXPECT_FALSE(l_cFile.DoRead(l_sPath));
    // The whole message is compared, so rewording an error or counting lines differently means
    // changing the table above.
    EXPECT_EQ(l_cFile.GetError(), l_rCase.m_pchError);
    EXPECT_EQ(Dump(l_cHolder), l_sBefore);
  }
  // A valid file still reads after all of these, and text after "\endnet" is left alone.
  WriteBytes(m_cDir.file("good.ufd"), l_sHead + l_sPlace + "\\endnet\nanything");
  KR_DS_ColPN_Unfolding l_cHolder;
  KR_DS_ColUnfoldFile l_cFile(&l_cHolder);
  EXPECT_TRUE(l_cFile.DoRead(m_cDir.file("good.ufd"))) << l_cFile.GetError();
  EXPECT_EQ(l_cHolder.GetUnfolded().UnfoldedDiscPlaces().at("p").at("1").m_anNetMarkings, std::vector<int64_t>{1});
}

TEST_F(CpnUnfoldFile, TheNetNameIsTheBaseNameInLettersDigitsAndUnderscores) {
  // Folder and last extension are dropped, then each other character becomes one underscore:
  // "net.v2.ufd" loses ".ufd" and gives net_v2. The accented letter takes two bytes in UTF-8 but
  // yields one underscore, because characters are counted and not bytes. An empty path gives an
  // empty name.
  const std::pair<const char*, const char*> l_aCases[] = {
      {"/tmp/my net-1.ufd", "my_net_1"}, {"net.v2.ufd", "net_v2"}, {"/a b/x", "x"},
      {"", ""}, {"/tmp/\xC3\xA9t\xC3\xA9.ufd", "_t_"}};
  for (const auto& l_rCase : l_aCases)
    EXPECT_EQ(KR_DS_ColUnfoldFile::GetNetName(wxString::FromUTF8(l_rCase.first)), l_rCase.second) << l_rCase.first;
}

TEST_F(CpnUnfoldFile, AFailedWriteNamesTheFileKeepsTheOldOneAndTheUnfoldingStands) {
  KR_DS_ColPN_Unfolding l_cHolder;
  l_cHolder.EditUnfolded().m_mmUnfoldedDiscPlaces["p"]["1"].m_sNodeType = KR_DS_DISCRETE_PLACE;
  KR_DS_ColUnfoldFile l_cFile(&l_cHolder);
  // The folder does not exist and the writer is expected to fail instead of creating it.
  EXPECT_FALSE(l_cFile.DoWrite(m_cDir.file("missing/folder.ufd")));
  EXPECT_FALSE(l_cFile.GetError().IsEmpty());
  // A write that fails at its last step leaves the previous file as it was.
  const std::string l_sPath = m_cDir.file("kept.ufd");
  WriteBytes(l_sPath, "previous");
  // The hook is asked at each step of the save: 0 lets the step go on, any other value is the
  // error it fails with. Only the rename fails here, after the new text has been prepared and
  // before it takes the place of the old file.
  KR_AtomicFile::SetFault([](KR_AtomicFile::Step p_eStep) { return p_eStep == KR_AtomicFile::SAVE_RENAME ? EIO : 0; });
  EXPECT_FALSE(l_cFile.DoWrite(l_sPath));
  // The hook is set on the class and not on one file object, so leaving it in place would make
  // later saves in the same process fail. The check before it is an EXPECT, which does not leave
  // the test early, so this line is still reached when that check fails.
  KR_AtomicFile::SetFault(nullptr);
  EXPECT_EQ(ReadBytes(l_sPath), "previous");
  // Through a run: the unfolding succeeds, and the user is told which file was not written.
  ds_test::ColNet l_cNet(ds_test::ColouredStochasticClass(), "colorset: I | int | 1-2\n");
  l_cNet.Place(wxT("P"), wxT("I"), {{wxT("1"), wxT("1")}});
  auto l_pcHolder = std::make_unique<KR_DS_ColPN_Unfolding>();
  l_pcHolder->SetGraph(l_cNet.Graph());
  l_pcHolder->EditSettings().m_sUnfoldingMode = wxT("Unfold");
  l_pcHolder->EditSettings().m_nThreadCount = 1;
  l_pcHolder->EditSettings().m_bWriteToFile = true;
  l_pcHolder->EditSettings().m_sWriteFileName = m_cDir.file("missing/run.ufd");
  // The result of a run tells whether the unfolding worked. The failed write does not turn it to
  // false and shows only in the reports.
  EXPECT_TRUE(l_pcHolder->Start());
  const std::vector<KR_CPN_Report> l_vReports = m_cRecorder.Take();
  // Asserted before the list is indexed. The order counts too: first the path with the reason
  // after a colon, then the sentence for the user with the caption "Error".
  ASSERT_EQ(l_vReports.size(), 2u);
  EXPECT_TRUE(l_vReports[0].m_sText.StartsWith(m_cDir.file("missing/run.ufd") + ": ")) << l_vReports[0].m_sText;
  EXPECT_EQ(l_vReports[1].m_sText, "The unfolding could not be written to the file '" + m_cDir.file("missing/run.ufd") + "'.");
  EXPECT_EQ(l_vReports[1].m_sCaption, "Error");
}

// Unlike a failed write, a failed load leaves the run without a result, so Start has to return
// false.
TEST_F(CpnUnfoldFile, AFileThatCannotBeLoadedFailsTheRunWithItsReason) {
  KR_DS_ColPN_Unfolding l_cHolder;
  // No graph is set on this holder: the file is expected to be refused with its own reason all the
  // same.
  l_cHolder.EditSettings().m_sUnfoldingMode = wxT("Load");
  // The first path is never created, while the second names a file that ends right after '\place'.
  // The same holder serves both passes, so a failed load must not get in the way of the next.
  for (const std::string& l_sPath : {m_cDir.file("absent.ufd"), m_cDir.file("broken.ufd")}) {
    SCOPED_TRACE(l_sPath);
    WriteBytes(m_cDir.file("broken.ufd"), "\\place \n");
    l_cHolder.EditSettings().m_sLoadFileName = l_sPath;
    EXPECT_FALSE(l_cHolder.Start());
    const std::vector<KR_CPN_Report> l_vReports = m_cRecorder.Take();
    // One report per pass: the recorder has to be emptied by Take, or the second pass would find
    // two.
    ASSERT_EQ(l_vReports.size(), 1u);
    EXPECT_TRUE(l_vReports[0].m_sText.StartsWith("The unfolding file '" + l_sPath + "' cannot be read: "))
        << l_vReports[0].m_sText;
    EXPECT_EQ(l_vReports[0].m_sCaption, "Error");
  }
}

}  // namespace
