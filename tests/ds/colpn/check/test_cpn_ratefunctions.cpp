// Coloured rate functions: the bracketed colour references cut out and written back for one
// binding, the place sums "#(P)", the instance names of coloured places, and the checks of a
// transition's rate, weight, delay and schedule tables.
#include <gtest/gtest.h>

#include <string>

#include "../../ColCheckNets.h"
#include "../CpnFixtures.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/check/KR_ColPN_ProcessRateFunction.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"

namespace {

using ds_test::ColNet;

// The parts as "placeholder=expression@place:set" joined by " ".
std::string Parts(const KR_ColPN_RateFunctionMap& p_mParts) {
  // The map is walked in key order, so an expected string has to list its placeholders sorted as
  // texts.
  std::string l_s;
  for (const auto& l_rPart : p_mParts)
    l_s += (l_s.empty() ? "" : " ") + (l_rPart.first + "=" + l_rPart.second.m_sColorExpression + "@" +
                                       l_rPart.second.m_sPlaceName + ":" + l_rPart.second.m_sColorSetName)
                                          .utf8_string();
  return l_s;
}

// ProceedRateFunction rewrites the text in place and fills the map of parts. A false result does
// not mean an untouched text: "3*[x]" is refused, having no place name before the bracket, yet
// still comes back as "3*?0?". With val(x) in the brackets a missing place name is accepted.
TEST(CpnRateFunctionText, BracketedPartsBecomePlaceholdersAndComeBackPerBinding) {
  const struct {
    const char* m_pchText;
    bool m_bProceeds;
    const char* m_pchRewritten;
    // Compared only when m_bProceeds is true, so the value in the refused row documents but does
    // not test.
    const char* m_pchParts;
  } l_aCases[] = {
      {"MassAction(2)", true, "MassAction(2)", ""},
      {"k*P[x]*Q[all()]", true, "k*P?0?*Q?1?", "?0?=x@P:C1 ?1?=all()@Q:C2"},
      {"2*P[x]+Q[y]", true, "2*P?0?+Q?1?", "?0?=x@P:C1 ?1?=y@Q:C2"},
      {"3*[x]", false, "3*?0?", "?0?=x@:"},
      {"3*[val(x)]", true, "3*?0?", "?0?=val(x)@:"},
      {"a]b[c]d", true, "a]b?0?d", "?0?=c@b:"},
      {"P[x", true, "P?0?", "?0?=x@P:C1"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    KR_ColPN_ProcessRateFunction l_cProcess;
    wxString l_sText = l_rCase.m_pchText;
    KR_ColPN_RateFunctionMap l_mParts;
    // Place name to colour set. A name absent here, such as b in "a]b[c]d", is still accepted and
    // its part simply has an empty set name.
    std::map<wxString, wxString> l_mPlaces{{"P", "C1"}, {"Q", "C2"}};
    EXPECT_EQ(l_cProcess.ProceedRateFunction(l_sText, nullptr, l_mParts, l_mPlaces), l_rCase.m_bProceeds);
    EXPECT_EQ(l_sText.utf8_string(), l_rCase.m_pchRewritten);
    if (l_rCase.m_bProceeds) {
      EXPECT_EQ(Parts(l_mParts), l_rCase.m_pchParts);
    }
  }

  // Eleven parts: the placeholders sort as texts, so ?10? comes right after ?0?.
  wxString l_sLong;
  // Builds "P[0]+P[1]+...+P[10]", so that each expression equals the number of its placeholder.
  for (int l_n = 0; l_n <= 10; ++l_n) l_sLong << (l_n ? "+" : "") << "P[" << l_n << "]";
  KR_ColPN_RateFunctionMap l_mParts;
  KR_ColPN_ProcessRateFunction().TransformRateFunction(l_sLong, l_mParts);
  std::string l_sOrder;
  for (const auto& l_rPart : l_mParts) l_sOrder += l_rPart.first.utf8_string();
  // In "?10?" and "?1?" the third characters decide: "0" sorts before "?", so ?10? precedes ?1?.
  // Code that walks the map must not take its order for the order in the text.
  EXPECT_EQ(l_sOrder, "?0??10??1??2??3??4??5??6??7??8??9?");
  EXPECT_EQ(l_mParts["?10?"].m_sColorExpression, wxT("10"));
}

TEST(CpnRateFunctionText, ValuesOfOneBindingAreWrittenAsUnfoldedNames) {
  cpn_test::Declarations l_cDecl;
  // Only C2 is registered. Part ?0? names the set C1, but it is written from its colour value, so
  // the replacement succeeds without that set.
  l_cDecl.Basic("C2", CPN_ENUM, {"c1", "c2"});
  KR_ColPN_ProcessRateFunction l_cProcess;
  wxString l_sText = "k*P[x]*Q[all()]+R[val(n)]";
  KR_ColPN_RateFunctionMap l_mParts;
  std::map<wxString, wxString> l_mPlaces{{"P", "C1"}, {"Q", "C2"}};
  ASSERT_TRUE(l_cProcess.ProceedRateFunction(l_sText, nullptr, l_mParts, l_mPlaces));
  // The caller supplies the values of the binding between the two calls. Part ?1? gets none,
  // because all() is expanded from the colours of its set into a bracketed sum.
  l_mParts["?0?"].m_sColorValue = "(a,b)";
  l_mParts["?2?"].m_sColorValue = "3";
  ASSERT_TRUE(l_cProcess.ReplaceRateFunction(l_sText, l_mParts, &l_cDecl.Registry(), false));
  // A colour is joined to its place by "_" and its own special characters become "_" too: P and
  // "(a,b)" give "P_" + "_a_b_". A val() part is written as the bare value, hence R3 and not R_3.
  EXPECT_EQ(l_sText, wxT("k*P__a_b_*(Q_c1+Q_c2)+R3"));

  // An all() over a set the registry does not know.
  wxString l_sUnknown = "Z[all()]";
  // Cutting out the parts accepts any set name; only the replacement looks the set up, so that is
  // the call that fails.
  l_mPlaces["Z"] = "Nope";
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  ASSERT_TRUE(l_cProcess.ProceedRateFunction(l_sUnknown, nullptr, l_mParts, l_mPlaces));
  EXPECT_FALSE(l_cProcess.ReplaceRateFunction(l_sUnknown, l_mParts, &l_cDecl.Registry(), false));
}

TEST(CpnRateFunctionText, BracketsMustBeBothThereOrBothMissing) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  KR_ColPN_ProcessRateFunction l_cProcess;
  EXPECT_TRUE(l_cProcess.CheckColoredRateFunction("MassAction(1)", nullptr));
  EXPECT_TRUE(l_cProcess.CheckColoredRateFunction("P[x]", nullptr));
  EXPECT_EQ(cpn_test::Reports(l_cRecorder), "");
  // ProceedRateFunction accepts this same text "P[x", so the unclosed bracket is caught only by
  // this check. With a null transition the report ends in an empty name.
  EXPECT_FALSE(l_cProcess.CheckColoredRateFunction("P[x", nullptr));
  EXPECT_FALSE(l_cProcess.CheckColoredRateFunction("Px]", nullptr));
  EXPECT_EQ(cpn_test::Reports(l_cRecorder),
            "[ ] mismatch in the rate function: P[x in transition:  | "
            "[ ] mismatch in the rate function: Px] in transition: ");
}

const char* const DECLARATIONS = R"(
    colorset: C | enum | a,b
    colorset: N | int | 1-2
    compound: PR | product | C,N
    variable: x | C
    variable: n | N
    variable: z | PR
)";

// Each replaced character gives exactly one "_", so the length stays the same: the five characters
// of "(1,a)" become "_1_a_". Letters, digits, "_", ":" and "." are kept.
TEST(CpnUnfoldingNames, ModifyNameKeepsOnlyNameCharacters) {
  for (const auto& l_rCase : std::vector<std::pair<wxString, wxString>>{
           {"(1,a)", "_1_a_"}, {"a_b:c.d9", "a_b:c.d9"}, {"\"x y\"-z", "_x_y__z"}, {"", ""}}) {
    wxString l_sName = l_rCase.first;
    KR_DS_ColPN_Unfolding::ModifyName(l_sName);
    EXPECT_EQ(l_sName, l_rCase.second) << l_rCase.first;
  }
}

TEST(CpnUnfoldingNames, InstancesOfEveryColouredPlace) {
  ColNet l_cNet(new KR_DS_ColHPN, DECLARATIONS);
  l_cNet.Place("p", "PR", {});
  l_cNet.Place("c", "C", {}, KR_DS_CONTINUOUS_PLACE);
  KR_DS_ColPN_Unfolding l_cUnfolding;
  l_cUnfolding.SetGraph(l_cNet.Graph());
  ASSERT_TRUE(l_cUnfolding.UnfoldPlacesForMarkingDependent());
  // The product colour "(a,1)" becomes "_a_1_" and is joined by a further "_", which explains the
  // double underscore. The first component varies slowest.
  EXPECT_EQ(cpn_test::Joined(l_cUnfolding.GetUnfolded().m_mPlaceInstances.at("p")), "p__a_1_,p__a_2_,p__b_1_,p__b_2_");
  EXPECT_EQ(cpn_test::Joined(l_cUnfolding.GetUnfolded().m_mPlaceInstances.at("c")), "c_a,c_b");

  // A place of an unknown colour set stops it, with the failed check as the error.
  l_cNet.Place("q", "Nope", {});
  // The places p and c are still valid, but one bad place fails the whole call.
  KR_DS_ColPN_Unfolding l_cFailing;
  l_cFailing.SetGraph(l_cNet.Graph());
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  EXPECT_FALSE(l_cFailing.UnfoldPlacesForMarkingDependent());
  EXPECT_TRUE(l_cFailing.IsError());
  // The error text carries the checked variable's name, so renaming that variable in the unfolding
  // breaks this line.
  EXPECT_NE(l_cFailing.GetLastError().Find("l_pcColorSet"), wxNOT_FOUND);
}

// Every "#(P)" is expanded; the instance names are the unfolded places' own.
TEST(CpnUnfoldingNames, PlaceSumsExpandEveryShorthand) {
  ColNet l_cNet(new KR_DS_ColHPN, DECLARATIONS);
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(l_cNet.Graph());
  ASSERT_TRUE(l_cChecker.Initialize());
  // The net has no places yet: the sums are expanded from this map and the registry alone.
  const std::map<wxString, wxString> l_mPlaces{{"P", "PR"}, {"Q", "C"}};
  const struct {
    const char* m_pchText;
    // True replaces the shorthand by the bare place name, false by the bracketed sum of its
    // instances.
    bool m_bKeep;
    bool m_bDone;
    // A refused text stays as it was, even when an earlier shorthand in it was valid, as in
    // "#(Q)+#Q".
    const char* m_pchResult;
  } l_aCases[] = {
      {"MassAction(1)", false, true, "MassAction(1)"},
      {"#(P)*#( Q )", true, true, "P*Q"},
      {"#(P)*#(Q)", false, true, "(P__a_1_+P__a_2_+P__b_1_+P__b_2_)*(Q_a+Q_b)"},
      {"2*#(Q)", false, true, "2*(Q_a+Q_b)"},
      {"#(Z)", true, false, "#(Z)"},
      {"#()", false, false, "#()"},
      {"#(Q)+#Q", false, false, "#(Q)+#Q"},
      {"1+#", true, false, "1+#"},
  };
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchText) + (l_rCase.m_bKeep ? " kept" : ""));
    wxString l_sText = l_rCase.m_pchText;
    KR_DS_ColPN_Unfolding l_cUnfolding;
    EXPECT_EQ(l_cUnfolding.SumPlaceInstances(&l_mPlaces, l_sText, &l_cChecker.Registry(), l_rCase.m_bKeep),
              l_rCase.m_bDone);
    EXPECT_EQ(l_sText.utf8_string(), l_rCase.m_pchResult);
    if (!l_rCase.m_bDone && std::string(l_rCase.m_pchText) != "#(Q)+#Q") {
      EXPECT_EQ(cpn_test::Reports(l_cRecorder), "Rate function error: the parameter of the # function.");
    }
    // Reading the reports also empties the recorder, so those of the exempted case do not leak
    // into the next one.
    cpn_test::Reports(l_cRecorder);
  }
  // The expanded names are the names the unfolding gives the instances.
  KR_DS_ColPN_Unfolding l_cUnfolding;
  // The colour set must match the one l_mPlaces gives for P, or the two lists of names would
  // differ.
  l_cNet.Place("P", "PR", {});
  l_cUnfolding.SetGraph(l_cNet.Graph());
  ASSERT_TRUE(l_cUnfolding.UnfoldPlacesForMarkingDependent());
  wxString l_sSum = "#(P)";
  ASSERT_TRUE(l_cUnfolding.SumPlaceInstances(&l_mPlaces, l_sSum, &l_cChecker.Registry(), false));
  wxString l_sNames;
  for (const wxString& l_rsName : l_cUnfolding.GetUnfolded().m_mPlaceInstances.at("P"))
    l_sNames << (l_sNames.empty() ? "(" : "+") << l_rsName;
  EXPECT_EQ(l_sSum, l_sNames + ")");
}

}  // namespace
