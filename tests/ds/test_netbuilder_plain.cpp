// The builder of plain nets: the library's net type of every plain class, refused classes, the
// net's name, value sets and constants, the arcs as conditions and updates (the reset merge),
// and the round trip of a built net through the ANDL writer and reader.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ColCheckNets.h"
#include "LogCapture.h"
#include "NetBuilderNets.h"
#include "NetDump.h"
#include "kr_core/kr_defines.h"
#include "kr_core/tools/KR_SimpleNetBuilder.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_ExtPT.h"
#include "kr_ds/netclasses/KR_DS_HybridPN.h"
#include "kr_ds/netclasses/KR_DS_ModuloNets.h"
#include "kr_ds/netclasses/KR_DS_MusicPed.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_ds/netclasses/KR_DS_TimePT.h"
#include "zelk/andl/Net.h"
#include "zelk/andl/Writer.h"

namespace {

using ds_test::PlainNet;
using zelk_test::DumpNet;
using ds_test::Lines;

// The dump of what the builder made of the graph, or "refused".
std::string Built(KR_DS_Graph* p_pcGraph) {
  // A new builder for each call, so no net from an earlier graph can show up in the dump.
  KR_SimpleNetBuilder l_cBuilder;
  // Both signs are checked, the returned value and the net pointer, since the dump dereferences
  // the pointer.
  if (!l_cBuilder(p_pcGraph) || !l_cBuilder.m_pcNet) return "refused";
  return DumpNet(*l_cBuilder.m_pcNet);
}


// Each case draws one node of every listed transition class, without arcs or places, and reads the
// type number from the start of the dump.
TEST(SimpleNetBuilder, NetTypeFollowsTheClassAndTheStochasticTransitionKinds) {
  struct Case {
    const char* m_pchName;
    // A factory rather than an object: each net class is made only when its case runs, and goes
    // straight into that case's net.
    std::function<KR_DS_Netclass*()> m_fNetclass;
    std::vector<const char*> m_vTransitionClasses;
    int m_nType;
  };
  // Only the stochastic class changes its number with the transitions drawn: 2 for plain ones, 3
  // once an immediate one is there, 4 with a deterministic or scheduled one. Immediate and
  // deterministic together give 4, so the higher number wins. The continuous case draws nothing
  // and still gives 5, from the class alone.
  const std::vector<Case> l_vCases = {
      {"place/transition", [] { return new KR_DS_SimplePed; }, {"Transition"}, 0},
      {"extended", [] { return new KR_DS_ExtPT; }, {"Transition"}, 1},
      {"stochastic", [] { return new KR_DS_EventSPN; }, {"Transition"}, 2},
      {"stochastic with immediate", [] { return new KR_DS_EventSPN; }, {"Immediate Transition"}, 3},
      {"stochastic with deterministic and immediate", [] { return new KR_DS_EventSPN; },
       {"Immediate Transition", "Deterministic Transition"}, 4},
      {"stochastic with scheduled", [] { return new KR_DS_EventSPN; }, {"Scheduled Transition"}, 4},
      {"continuous", [] { return new KR_DS_ContinuousPed; }, {}, 5},
      {"hybrid with immediate", [] { return new KR_DS_HybridPN; }, {"Immediate Transition"}, 6},
      {"time", [] { return new KR_DS_TimePT; }, {"Transition"}, 7},
  };
  for (const Case& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    PlainNet l_cNet(l_rCase.m_fNetclass());
    int l_nCount = 0;
    // The running count gives t1, t2 and so on, so two transitions of one case never share a name.
    for (const char* l_pchClass : l_rCase.m_vTransitionClasses)
      l_cNet.Node(l_pchClass, wxString::Format(wxT("t%d"), ++l_nCount));
    const std::string l_sDump = Built(l_cNet.Graph());
    // Six characters are "net ", one digit and a space, as in "net 4 ". The closing space ends the
    // number, so a type of two digits would not pass for its first digit. A refused graph gives
    // "refuse" here and fails with the whole dump shown.
    EXPECT_EQ(l_sDump.substr(0, 6), "net " + std::to_string(l_rCase.m_nType) + " ") << l_sDump;
  }
  // The stochastic class keeps its "Transition" unlabelled.
  PlainNet l_cNet(new KR_DS_EventSPN);
  l_cNet.Node(wxT("Transition"), wxT("t"));
  // The parts between the colons are empty because there are no arcs. MassAction(1) is not set by
  // the test; a new transition of this class brings it along.
  EXPECT_EQ(Lines(Built(l_cNet.Graph()), "transition"), "transition 0 t guard= : : : MassAction(1)\n");
}

// One builder serves all the calls here, since the point is what a refused graph does to the
// result of the call before it.
TEST(SimpleNetBuilder, ModuloAndMusicNetsAreRefusedAndTheLastNetStays) {
  KR_SimpleNetBuilder l_cBuilder;
  PlainNet l_cPlain(new KR_DS_SimplePed);
  ASSERT_TRUE(l_cBuilder(l_cPlain.Graph()));
  const auto l_pcFirst = l_cBuilder.m_pcNet;
  for (KR_DS_Netclass* l_pcNetclass : std::vector<KR_DS_Netclass*>{new KR_DS_ModuloNets, new KR_DS_MusicPed}) {
    PlainNet l_cNet(l_pcNetclass);
    // The net class pointer is read here and below while the net made from it is still in scope.
    SCOPED_TRACE(l_pcNetclass->GetName().utf8_string());
    korvel_test::LogCapture l_cLog;
    EXPECT_FALSE(l_cBuilder(l_cNet.Graph()));
    EXPECT_TRUE(l_cLog.Contains("netclass: '" + l_pcNetclass->GetName().utf8_string() + "' not supported"));
    // A refusal neither clears nor replaces the net. A caller that reuses a builder must therefore
    // go by the returned value: a pointer that is set may belong to an earlier graph.
    EXPECT_EQ(l_cBuilder.m_pcNet, l_pcFirst);
  }
  EXPECT_FALSE(l_cBuilder(nullptr));
}

// A name in General wins over the document's. From the document, the directory and the last
// extension go and what is left is made an identifier: "/home/user/nets/my net.v2.spn" gives
// my_net_v2, the inner dot turned into an underscore. A leading digit stays, as in 2nd_try, and
// with both sources empty the name is empty too.
TEST(SimpleNetBuilder, NetNameFromGeneralElseFromTheDocument) {
  const struct {
    const char* m_pchGeneral;
    const char* m_pchDocument;
    const char* m_pchName;
  } l_aCases[] = {{"", "toggle switch.spn", "toggle_switch"},
                  {"2nd-try", "other.spn", "2nd_try"},
                  {"", "/home/user/nets/my net.v2.spn", "my_net_v2"},
                  {"", "", ""}};
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchDocument);
    ds_test::DocumentName l_cDocument(wxString::FromUTF8(l_rCase.m_pchDocument));
    PlainNet l_cNet(new KR_DS_EventSPN);
    KR_DS_Metadataclass* l_pcGeneral = l_cNet.Graph()->GetMetadataclass(wxT("General"));
    ASSERT_NE(l_pcGeneral, nullptr);
    // Takes the General object the new graph already has, and makes one only if there is none.
    KR_DS_Metadata* l_pcElement =
        l_pcGeneral->GetElements()->empty() ? l_cNet.Metadata(wxT("General")) : l_pcGeneral->GetElements()->front();
    // Set even when the text is empty, so that a name already present cannot hide the document's.
    l_pcElement->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(l_rCase.m_pchGeneral), false);
    EXPECT_EQ(Lines(Built(l_cNet.Graph()), "net"), std::string("net 2 [") + l_rCase.m_pchName + "]\n");
  }
}

// The sets of every group, each once; a constant of a group without a set has its value in
// force there.
TEST(SimpleNetBuilder, ValueSetsComeFromEveryGroupAndTypesFromDouble) {
  PlainNet l_cNet(new KR_DS_EventSPN);
  auto l_fConstant = [&](const wxString& p_sName, const wxString& p_sType, const wxString& p_sGroup,
                         const ds_test::Rows& p_vRows) {
    KR_DS_Metadata* l_pcConstant = l_cNet.Metadata(KR_DS_META_CONSTANT);
    l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(p_sName, true);
    l_pcConstant->GetAttribute(wxT("Type"))->SetValueString(p_sType, true);
    l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(p_sGroup, true);
    ds_test::ColNet::SetRows(dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList"))),
                             p_vRows);
  };
  // The sets are listed in the order they are first met: Main and 2 fast from "all", then x from
  // "sizes". As an identifier "2 fast" becomes _2_fast. The rate has no row for x and shows 0.5
  // there, its Main value, while the empty cell of N stays empty, giving (3||9). Only the exact
  // spelling "double" gives type 1; "Double" gives 0.
  l_fConstant(wxT("rate"), wxT("double"), wxT("all"), {{wxT("Main"), wxT("0.5")}, {wxT("2 fast"), wxT("5")}});
  l_fConstant(wxT("N"), wxT("Double"), wxT("sizes"), {{wxT("Main"), wxT("3")}, {wxT("2 fast"), wxT("")}, {wxT("x"), wxT("9")}});
  EXPECT_EQ(Lines(Built(l_cNet.Graph()), "valuesets") + Lines(Built(l_cNet.Graph()), "constant"),
            "valuesets (Main|_2_fast|x)\n"
            "constant 1 rate group=all (0.5|5|0.5)\n"
            "constant 0 N group=sizes (3||9)\n");

  // With Main as the only set there is nothing to choose between, and the net lists no value sets
  // at all.
  PlainNet l_cSingle(new KR_DS_EventSPN);
  KR_DS_Metadata* l_pcConstant = l_cSingle.Metadata(KR_DS_META_CONSTANT);
  l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(wxT("k"), true);
  ds_test::ColNet::SetRows(dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList"))),
                           {{wxT("Main"), wxT("1")}});
  EXPECT_EQ(Lines(Built(l_cSingle.Graph()), "valuesets"), "valuesets ()\n");
}

TEST(SimpleNetBuilder, ArcsBecomeConditionsAndUpdatesWithTheResetMerge) {
  struct Arc {
    bool m_bIn;  // from the place to the transition
    const char* m_pchClass;
    const char* m_pchWeight;
  };
  // Conditions stand before the updates. In a condition the first number is the arc's kind (4
  // read, 2 inhibitor, 1 equal, 0 modifier) and the second its weight. In an update "0=" sets and
  // "2-" takes away. An increase of 3 with a reset becomes one set to 3, but a decrease of 2 with
  // a reset stays two updates, the decrease first, so its weight is not lost.
  const struct {
    const char* m_pchName;
    std::vector<Arc> m_vArcs;
    const char* m_pchTransition;
  } l_aCases[] = {
      {"an increase turns into a set", {{false, "Edge", "3"}, {true, "Reset Edge", ""}}, " : : [p 0= 3] : "},
      {"a reset alone empties", {{true, "Reset Edge", ""}}, " : : [p 0= 0] : "},
      {"a decrease stays before the set", {{true, "Edge", "2"}, {true, "Reset Edge", ""}}, " : : [p 2- 2] [p 0= 0] : "},
      {"a modifier has no value", {{true, "Modifier Edge", ""}}, " : [p 0 ] : : "},
      {"read, inhibitor and equal carry the weight",
       {{true, "Read Edge", "4"}, {true, "Inhibitor Edge", "5"}, {true, "Equal Edge", "6"}},
       " : [p 4 4] [p 2 5] [p 1 6] : : "},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    PlainNet l_cNet(new KR_DS_EventSPN);
    KR_DS_Node* l_pcPlace = l_cNet.Node(wxT("Place"), wxT("p"), wxT("1"));
    KR_DS_Node* l_pcTransition = l_cNet.Node(wxT("Transition"), wxT("t"));
    for (const Arc& l_rArc : l_rCase.m_vArcs)
      l_cNet.Arc(l_rArc.m_bIn ? l_pcPlace : l_pcTransition, l_rArc.m_bIn ? l_pcTransition : l_pcPlace,
                 l_rArc.m_pchClass, l_rArc.m_pchWeight);
    const std::string l_sLine = Lines(Built(l_cNet.Graph()), "transition");
    // The arcs, without the class's rate function.
    const size_t l_nFirst = l_sLine.find(" :");
    // Cuts from the first " :", behind the guard, through the last " : ", before the rate. From
    // "guard= : : [p 0= 3] : MassAction(1)" this leaves " : : [p 0= 3] : ".
    EXPECT_EQ(l_sLine.substr(l_nFirst, l_sLine.rfind(" : ") + 3 - l_nFirst), l_rCase.m_pchTransition) << l_sLine;
  }
}

// The two places are of different classes, discrete and continuous, yet names must be unique
// across both.
TEST(SimpleNetBuilder, DuplicatePlacesFailWithTheLibrarysText) {
  PlainNet l_cNet(new KR_DS_HybridPN);
  l_cNet.Node(wxT("Place"), wxT("p"));
  l_cNet.Node(KR_DS_CONTINUOUS_PLACE, wxT("p"));
  korvel_test::LogCapture l_cLog;
  KR_SimpleNetBuilder l_cBuilder;
  EXPECT_FALSE(l_cBuilder(l_cNet.Graph()));
  EXPECT_TRUE(l_cLog.Contains("non unique identifier: "));
  // This builder had no earlier success, so after the failure its net is still null.
  EXPECT_EQ(l_cBuilder.m_pcNet, nullptr);
}

TEST(SimpleNetBuilder, BuiltNetsReadBackEqualThroughAndl) {
  ds_test::DocumentName l_cDocument(wxT("round trip.spn"));
  // Extended nets: the stochastic class's unlabelled "Transition" has no ANDL form beside
  // labelled kinds.
  PlainNet l_cNet(new KR_DS_ExtPT);
  KR_DS_Node* l_pcP = l_cNet.Node(wxT("Place"), wxT("p"), wxT("3"));
  KR_DS_Node* l_pcQ = l_cNet.Node(wxT("Place"), wxT("q"));
  KR_DS_Node* l_pcT = l_cNet.Node(wxT("Transition"), wxT("t"));
  KR_DS_Node* l_pcU = l_cNet.Node(wxT("Transition"), wxT("u"));
  KR_DS_Node* l_pcV = l_cNet.Node(wxT("Transition"), wxT("v"));
  l_cNet.Arc(l_pcP, l_pcT, wxT("Edge"), wxT("2"));
  l_cNet.Arc(l_pcT, l_pcQ, wxT("Edge"), wxT("1"));
  l_cNet.Arc(l_pcQ, l_pcU, wxT("Read Edge"), wxT("1"));
  l_cNet.Arc(l_pcP, l_pcU, wxT("Inhibitor Edge"), wxT("4"));
  // The reset is on q and v's increase on p, so the two do not merge and the reset stays a set to
  // 0.
  l_cNet.Arc(l_pcQ, l_pcV, wxT("Reset Edge"));
  l_cNet.Arc(l_pcV, l_pcP, wxT("Edge"), wxT("1"));
  KR_SimpleNetBuilder l_cBuilder;
  ASSERT_TRUE(l_cBuilder(l_cNet.Graph()));
  std::ostringstream l_cText;
  ASSERT_TRUE(zelkmc::andl::writer(l_cBuilder.m_pcNet)(l_cText));
  const auto l_pcRead = zelk_test::ReadAndlText(l_cText.str());
  ASSERT_NE(l_pcRead, nullptr) << l_cText.str();
  // The dumps are compared, not the texts, so the layout of the ANDL text does not matter.
  EXPECT_EQ(DumpNet(*l_pcRead), DumpNet(*l_cBuilder.m_pcNet)) << l_cText.str();
  // Equal dumps would not show a reset missing from both nets; this looks for it in the net read
  // back.
  EXPECT_NE(DumpNet(*l_pcRead).find("[q 0= 0]"), std::string::npos);
}

}  // namespace
