// The coloured token game against the unfolding of its net: along random walks on small random
// coloured extended nets, every transition's enabled bindings move exactly what the enabled
// instances of the unfolding move (built-in engine and the library's diagram engine), and
// firing a binding chosen through the binding dialogue gives the marking its instance gives.
// Breadth first, the markings the game reaches are those the place/transition game reaches on
// the unfolding rebuilt as a plain extended net.
#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/log.h>

#include <iterator>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../AnimNets.h"
#include "CpnGame.h"
#include "DialogAnswers.h"
#include "../UnfoldNets.h"
#include "kr_core/MTRand.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_CPN_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_CPN_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ExtPT.h"

namespace {

using ds_test::ColNet;
using ds_test::CpnGame;

const wxChar* const DECLARATIONS = wxT(R"(
    colorset: E | enum | a,b,c
    colorset: I | int | 1-3
    compound: EI | product | E,I
    variable: x | E
    variable: y | I
    variable: z | I
)");

// Inscriptions per place, guards, and the input arc classes the nets draw from.
const std::map<std::string, std::vector<const char*>> INSCRIPTIONS = {
    {"PE", {"x", "2`x", "a++2`c"}},
    {"PI", {"y", "3`z", "1`1++1`3"}},
    {"PP", {"(x,y)", "2`(a,z)", "(x,z)++(b,1)"}}};
// The guard is drawn independently of the arcs, so it may speak of a variable that no arc of the
// transition carries. y<z leaves three of the nine (y,z) pairs: (1,2), (1,3) and (2,3).
const std::vector<const char*> GUARDS = {"", "y<z", "y+1=z", "x=a", "x<>b & y<=2", "z=2 | y=1"};
// The repeated entry weights the draw: half of the input arcs are standard ones, and each other
// class gets one sixth.
const std::vector<const char*> INPUT_CLASSES = {"Edge", "Edge", "Edge", "Read Edge", "Inhibitor Edge", "Reset Edge"};
const std::map<std::string, const wxChar*> COLOUR_SETS = {{"PE", wxT("E")}, {"PI", wxT("I")}, {"PP", wxT("EI")}};

// A marking: place name to colour to count.
typedef std::map<std::string, std::map<std::string, long>> Marking;

// A colour by its letters and digits: the engines write tuple colours differently.
std::string Norm(const wxString& p_sColour) {
  // Both "(a,1)" and any spelling with other brackets or blanks become "a1". This stays
  // unambiguous because the colours here are one letter, one digit, or one of each; longer colour
  // names could run together.
  std::string l_s;
  for (wxUniChar l_c : p_sColour)
    if (wxIsalnum(l_c)) l_s += static_cast<char>(l_c.GetValue());
  return l_s;
}

// A random net together with the game that plays it. The node pointers are handed out by the
// game's net and stay usable when the game is stopped and started again, which StartAt relies on.
struct RandomNet {
  CpnGame game{DECLARATIONS};
  std::map<std::string, KR_DS_Node*> places;
  std::vector<KR_DS_Node*> transitions;

  // The generator comes by reference, so consecutive nets differ and a net depends on every draw
  // made before it. Adding or removing a draw here changes all later nets and, in the random walk,
  // the bindings chosen.
  explicit RandomNet(std::mt19937& p_rRandom) {
    // Gives an index from 0 to p_nCount - 1. The count must be at least 1, since 0 - 1 would wrap
    // to the largest size_t.
    auto l_fPick = [&p_rRandom](size_t p_nCount) {
      return std::uniform_int_distribution<size_t>(0, p_nCount - 1)(p_rRandom);
    };
    ColNet& l_rNet = game.Net();
    // Colours left out of a row list start with no tokens: PP holds two (a,1) and one (b,1), and
    // its other seven pairs are empty.
    places["PE"] = l_rNet.Place(wxT("PE"), wxT("E"), {{wxT("a"), wxT("2")}, {wxT("b"), wxT("1")}, {wxT("c"), wxT("2")}});
    places["PI"] = l_rNet.Place(wxT("PI"), wxT("I"), {{wxT("1"), wxT("1")}, {wxT("2"), wxT("2")}, {wxT("3"), wxT("3")}});
    places["PP"] = l_rNet.Place(wxT("PP"), wxT("EI"), {{wxT("(a,1)"), wxT("2")}, {wxT("(b,1)"), wxT("1")}});
    const std::vector<std::string> l_vPlaces = {"PE", "PI", "PP"};
    const size_t l_nTransitions = 1 + l_fPick(3);
    for (size_t l_nT = 0; l_nT < l_nTransitions; ++l_nT) {
      KR_DS_Node* l_pcT = l_rNet.Transition(wxString::Format(wxT("t%u"), unsigned(l_nT)),
                                            wxString::FromUTF8(GUARDS[l_fPick(GUARDS.size())]));
      transitions.push_back(l_pcT);
      // One to three arcs, each with its place drawn afresh, so a transition can have several arcs
      // to the same place, of the same class or of different ones. This is why the effects below
      // have to be summed.
      const size_t l_nArcs = 1 + l_fPick(3);
      for (size_t l_n = 0; l_n < l_nArcs; ++l_n) {
        const std::string& l_rsPlace = l_vPlaces[l_fPick(l_vPlaces.size())];
        const auto& l_rvTexts = INSCRIPTIONS.at(l_rsPlace);
        const wxString l_sText = wxString::FromUTF8(l_rvTexts[l_fPick(l_rvTexts.size())]);
        // Half of the arcs are inputs. A transition may end up with outputs only and then nothing
        // limits its firing, so markings can grow without end and the tests need their step and
        // level limits.
        if (l_fPick(2) == 0)
          l_rNet.Arc(places[l_rsPlace], l_pcT, l_sText, wxString::FromUTF8(INPUT_CLASSES[l_fPick(INPUT_CLASSES.size())]));
        else
          l_rNet.Arc(l_pcT, places[l_rsPlace], l_sText);
      }
    }
  }

  // Reads the marking from the place animators, so a game must have been started. Zero counts are
  // left out, and a place without tokens gets no entry at all; markings are compared as maps, and
  // an explicit 0 would make equal markings differ.
  Marking Current() {
    Marking l_mMarking;
    for (const auto& l_rPlace : places) {
      auto* l_pcAnimator = dynamic_cast<KR_DS_CPN_PlaceAnimator*>(
          game.Game()->GetAnimator(l_rPlace.second, KR_DS_ANIMATOR_PLACE));
      for (const auto& l_rEntry : l_pcAnimator->GetMultiSet().GetMultiSetMap())
        if (l_rEntry.second != 0) l_mMarking[l_rPlace.first][Norm(l_rEntry.first)] = l_rEntry.second;
    }
    return l_mMarking;
  }
};

std::string NameOf(KR_Data* p_pcNode) {
  return p_pcNode->GetAttribute(wxT("Name"))->GetValueString().utf8_string();
}

// What one firing moves: "in place[colour] count class", "reset place[colour] 1" and
// "out place[colour] count", sorted.
typedef std::multiset<std::string> Effect;

// The effects of the transition's bindings as the game finds them now, by binding text.
std::map<std::string, Effect> GameEffects(KR_DS_CPN_Animation* p_pcGame, KR_DS_Node* p_pcTransition) {
  auto* l_pcAnimator = dynamic_cast<KR_DS_CPN_TransAnimator*>(
      p_pcGame->GetAnimator(p_pcTransition, KR_DS_ANIMATOR_TRANSITION));
  std::map<std::string, Effect> l_mEffects;
  p_pcGame->SetDirection(0);
  // The pre-places must be asked before the bindings are read. A false answer gives an empty map,
  // which the callers take as a transition with nothing enabled.
  if (!l_pcAnimator->InformPrePlaces()) return l_mEffects;
  for (const auto& l_rBinding : l_pcAnimator->GetBindings()) {
    // Arcs of one binding to one place colour add up, as the instance's arcs do.
    std::map<std::string, long> l_mArcs;
    for (const auto& l_rArc : l_rBinding.second) {
      const bool l_bIn = l_rArc.first->GetTarget() == p_pcTransition;
      // A reset arc empties its colours whatever its weight (the library records none): only
      // which colours it names counts.
      if (l_rArc.first->GetClassName() == wxT("Reset Edge")) {
        // The value is set to 1, not added up, so two reset arcs naming the same colour leave one
        // entry. InstanceEffect does the same.
        for (const auto& l_rColour : l_rArc.second)
          l_mArcs["reset " + NameOf(l_rArc.first->GetSource()) + "[" + Norm(l_rColour.first) + "] |"] = 1;
        continue;
      }
      const std::string l_sPlace = NameOf(l_bIn ? l_rArc.first->GetSource() : l_rArc.first->GetTarget());
      // The key carries the arc class behind the '|', so that standard, read and inhibitor demands
      // on one colour stay apart. With x=a, the arcs x and 2`x from PE add up to 3 under "in PE[a]
      // |Edge", which becomes the entry "in PE[a] 3 Edge".
      for (const auto& l_rColour : l_rArc.second)
        l_mArcs[(l_bIn ? "in " : "out ") + l_sPlace + "[" + Norm(l_rColour.first) + "] |" +
                (l_bIn ? l_rArc.first->GetClassName().utf8_string() : "")] += l_rColour.second;
    }
    // The entry is created before the arcs are looked at, so a binding that moves nothing still
    // counts as enabled, with an empty effect.
    Effect& l_rEffect = l_mEffects[l_rBinding.first.utf8_string()];
    for (const auto& l_rArc : l_mArcs) {
      if (l_rArc.second == 0) continue;
      // Splitting at the first '|' works because place names and normalised colours contain none.
      // Output keys end with the bar and so get no class.
      const std::string l_sClass = l_rArc.first.substr(l_rArc.first.find('|') + 1);
      l_rEffect.insert(l_rArc.first.substr(0, l_rArc.first.find(" |")) + " " + std::to_string(l_rArc.second) +
                       (l_sClass.empty() ? "" : " " + l_sClass));
    }
  }
  // The bindings were only looked up, not fired. The transition's state and the candidates in all
  // places are dropped again, so that the next transition asked, or the click that follows, does
  // not meet leftovers of this one.
  l_pcAnimator->Reset();
  for (KR_DS_CPN_PlaceAnimator* l_pcPlace : p_pcGame->GetPlaces()) l_pcPlace->ClearCandidates();
  return l_mEffects;
}

// Writes an unfolded instance in the same strings as GameEffects writes a binding. The two are
// compared for equality, so a change to the text, the summing or the treatment of zeros has to be
// made in both.
Effect InstanceEffect(const KR_CPN_UnfoldedTransInfo& p_rcInstance) {
  // Arcs of one instance to one place instance add up.
  std::map<std::string, long> l_mArcs;
  for (const auto& l_rArc : p_rcInstance.m_vInputArcs) {
    if (l_rArc.m_sArcType == wxT("Reset Edge"))
      l_mArcs["reset " + l_rArc.m_sColPlaceName.utf8_string() + "[" + Norm(l_rArc.m_sColor) + "] |"] = 1;
    else
      l_mArcs["in " + l_rArc.m_sColPlaceName.utf8_string() + "[" + Norm(l_rArc.m_sColor) + "] |" +
              l_rArc.m_sArcType.utf8_string()] += l_rArc.m_nMultiplicity;
  }
  for (const auto& l_rArc : p_rcInstance.m_vOutputArcs)
    l_mArcs["out " + l_rArc.m_sColPlaceName.utf8_string() + "[" + Norm(l_rArc.m_sColor) + "] |"] +=
        l_rArc.m_nMultiplicity;
  Effect l_cEffect;
  for (const auto& l_rArc : l_mArcs) {
    if (l_rArc.second == 0) continue;
    const std::string l_sHead = l_rArc.first.substr(0, l_rArc.first.find(" |"));
    const std::string l_sClass = l_rArc.first.substr(l_rArc.first.find('|') + 1);
    l_cEffect.insert(l_sHead + " " + std::to_string(l_rArc.second) + (l_sClass.empty() ? "" : " " + l_sClass));
  }
  return l_cEffect;
}

// Decides from the records alone whether an instance may fire, without asking the game under test.
// Demands are summed per place colour and class: two standard arcs of 1 and 2 need 3 tokens.
// Different classes are tested separately, so a standard arc of 2 and a read arc of 2 are both
// content with 2 tokens. Reset arcs never hinder.
bool InstanceEnabled(const KR_CPN_UnfoldedTransInfo& p_rcInstance, const Marking& p_rmMarking) {
  std::map<std::pair<std::string, std::string>, std::map<std::string, long>> l_mDemand;
  for (const auto& l_rArc : p_rcInstance.m_vInputArcs)
    l_mDemand[{l_rArc.m_sColPlaceName.utf8_string(), Norm(l_rArc.m_sColor)}][l_rArc.m_sArcType.utf8_string()] +=
        l_rArc.m_nMultiplicity;
  for (const auto& l_rEntry : l_mDemand) {
    // A place or colour missing from the marking holds 0, the counterpart of Current leaving zeros
    // out.
    long l_nHeld = 0;
    auto l_itPlace = p_rmMarking.find(l_rEntry.first.first);
    if (l_itPlace != p_rmMarking.end()) {
      auto l_itColour = l_itPlace->second.find(l_rEntry.first.second);
      if (l_itColour != l_itPlace->second.end()) l_nHeld = l_itColour->second;
    }
    for (const auto& l_rClass : l_rEntry.second) {
      // An arc of weight 0 asks for nothing. Without this line an inhibitor sum of 0 would block
      // the instance at every marking, since the held count is always at least 0.
      if (l_rClass.second == 0) continue;
      if ((l_rClass.first == "Edge" || l_rClass.first == "Read Edge") && l_nHeld < l_rClass.second) return false;
      if (l_rClass.first == "Inhibitor Edge" && l_nHeld >= l_rClass.second) return false;
    }
  }
  return true;
}

// The marking after the instance fires: standard arcs take, then reset arcs clear, then the
// outputs give.
Marking Fire(const KR_CPN_UnfoldedTransInfo& p_rcInstance, Marking p_mMarking) {
  // Two passes are needed because the records may list a reset arc before a standard one. With 5
  // held, a standard arc of 2, a reset arc and an output of 3, the count goes 5, 3, 0, 3;
  // resetting first would give 0, -2, 1. Read and inhibitor arcs match neither pass and move
  // nothing. The instance must be enabled, or counts fall below 0.
  for (const char* l_pchClass : {"Edge", "Reset Edge"})
    for (const auto& l_rArc : p_rcInstance.m_vInputArcs) {
      if (l_rArc.m_sArcType != wxString::FromUTF8(l_pchClass)) continue;
      long& l_rnHeld = p_mMarking[l_rArc.m_sColPlaceName.utf8_string()][Norm(l_rArc.m_sColor)];
      l_rnHeld = std::string(l_pchClass) == "Edge" ? l_rnHeld - l_rArc.m_nMultiplicity : 0;
    }
  for (const auto& l_rArc : p_rcInstance.m_vOutputArcs)
    p_mMarking[l_rArc.m_sColPlaceName.utf8_string()][Norm(l_rArc.m_sColor)] += l_rArc.m_nMultiplicity;
  // Indexing the maps has created entries, and some counts are now 0. Empty colours and then empty
  // places are removed, so the result can be compared with what Current returns.
  for (auto& l_rPlace : p_mMarking)
    for (auto l_it = l_rPlace.second.begin(); l_it != l_rPlace.second.end();)
      l_it = l_it->second == 0 ? l_rPlace.second.erase(l_it) : std::next(l_it);
  for (auto l_it = p_mMarking.begin(); l_it != p_mMarking.end();)
    l_it = l_it->second.empty() ? p_mMarking.erase(l_it) : std::next(l_it);
  return p_mMarking;
}

// The first map that knows the name wins; nullptr means that the unfolding has no such transition.
// The result is borrowed, so the holder must outlive its use.
const KR_CPN_TransInstanceMap* InstancesOf(const KR_DS_ColPN_Unfolding& p_rcHolder, const wxString& p_sName) {
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(p_rcHolder)) {
    auto l_it = l_pmMap->find(p_sName);
    if (l_it != l_pmMap->end()) return &l_it->second;
  }
  return nullptr;
}

TEST(CpnGameUnfolding, RandomWalksFireWhatTheUnfoldingFires) {
  wxLogNull l_cQuiet;
  // The fixed seed makes runs repeatable, but the distributions are left to the standard library's
  // implementation, so another library may draw other nets from the same seed.
  std::mt19937 l_cRandom(20261218);
  size_t l_nFirings = 0;
  for (int l_nNet = 0; l_nNet < 24; ++l_nNet) {
    SCOPED_TRACE("net " + std::to_string(l_nNet));
    RandomNet l_cNet(l_cRandom);
    bool l_bResult = false;
    std::vector<std::unique_ptr<KR_DS_ColPN_Unfolding>> l_vHolders;
    // The built-in unfolding has to stay at index 0, because the firing check further down takes
    // its instance from there.
    l_vHolders.push_back(ds_test::BuiltIn(l_cNet.game.Net().Graph(), 1, false, &l_bResult));
    ASSERT_TRUE(l_bResult);
    l_vHolders.push_back(ds_test::Library(l_cNet.game.Net().Graph(), true, &l_bResult));
    ASSERT_TRUE(l_bResult);
    KR_DS_CPN_Animation* l_pcGame = l_cNet.game.Start();
    ASSERT_NE(nullptr, l_pcGame);
    // The dialogue is wanted even where one binding is enabled, so that the row answered below
    // always decides what fires.
    l_pcGame->SetBindingDialogue(CPN_DIALOGUE_ALWAYS);
    for (int l_nStep = 0; l_nStep < 8; ++l_nStep) {
      SCOPED_TRACE("step " + std::to_string(l_nStep));
      // Taken before the click: the enabled instances and the expected marking are both worked out
      // from this copy.
      const Marking l_mMarking = l_cNet.Current();
      // Every transition's bindings against the enabled instances of each unfolding.
      std::vector<std::pair<KR_DS_Node*, std::string>> l_vEnabled;
      std::map<std::pair<KR_DS_Node*, std::string>, Effect> l_mEffects;
      for (KR_DS_Node* l_pcT : l_cNet.transitions) {
        const std::map<std::string, Effect> l_mGame = GameEffects(l_pcGame, l_pcT);
        // Effects are compared as sets, because several bindings can move the same tokens, for
        // instance when they differ only in a variable that no arc uses. The number of bindings is
        // therefore not compared, only what they can move.
        std::set<Effect> l_sGame;
        for (const auto& l_rBinding : l_mGame) {
          l_sGame.insert(l_rBinding.second);
          l_vEnabled.push_back({l_pcT, l_rBinding.first});
          l_mEffects[{l_pcT, l_rBinding.first}] = l_rBinding.second;
        }
        for (const auto& l_pcHolder : l_vHolders) {
          const KR_CPN_TransInstanceMap* l_pmInstances = InstancesOf(*l_pcHolder, NameOf(l_pcT));
          ASSERT_NE(nullptr, l_pmInstances) << NameOf(l_pcT);
          std::set<Effect> l_sUnfolded;
          for (const auto& l_rInstance : *l_pmInstances)
            if (InstanceEnabled(l_rInstance.second, l_mMarking)) l_sUnfolded.insert(InstanceEffect(l_rInstance.second));
          EXPECT_EQ(l_sGame, l_sUnfolded) << NameOf(l_pcT);
        }
      }
      // A dead marking ends the walk on this net; the next net goes on with the same generator.
      if (l_vEnabled.empty()) break;
      // One binding fired through the dialogue: the marking its instance gives.
      const auto& l_rChosen = l_vEnabled[std::uniform_int_distribution<size_t>(0, l_vEnabled.size() - 1)(l_cRandom)];
      const KR_CPN_TransInstanceMap* l_pmInstances = InstancesOf(*l_vHolders[0], NameOf(l_rChosen.first));
      const KR_CPN_UnfoldedTransInfo* l_pcInstance = nullptr;
      // If several instances match, the last one is kept. Which one does not matter: equal effects
      // have equal sums per place, colour and class, so Fire gives the same marking for each.
      for (const auto& l_rInstance : *l_pmInstances)
        if (InstanceEnabled(l_rInstance.second, l_mMarking) &&
            InstanceEffect(l_rInstance.second) == l_mEffects[l_rChosen])
          l_pcInstance = &l_rInstance.second;
      ASSERT_NE(nullptr, l_pcInstance);
      // The row is the number of this transition's bindings whose text sorts before the chosen
      // one, so the third in order gets row 2. This relies on the dialogue listing its bindings in
      // that same order.
      int l_nRow = 0;
      for (const auto& l_rBinding : l_mEffects)
        if (l_rBinding.first.first == l_rChosen.first && l_rBinding.first.second < l_rChosen.second) ++l_nRow;
      // The answer has to be ready before the click, since the click is what brings up the
      // dialogue.
      CpnGame::AnswerBinding(l_nRow);
      ASSERT_TRUE(l_cNet.game.Click(l_rChosen.first));
      korvel_test::TakeShownDialogs();
      EXPECT_EQ(Fire(*l_pcInstance, l_mMarking), l_cNet.Current());
      ++l_nFirings;
    }
  }
  // Keeps the test from passing on nets that hardly ever fire. At most 24 * 8 = 192 firings are
  // possible.
  EXPECT_GT(l_nFirings, 40u);
}

// The colour text of a place's colour as the rows write it, from its letters and digits.
wxString RowColour(const std::string& p_sPlace, const std::string& p_sNorm) {
  if (p_sPlace == "PP") return wxString::FromUTF8("(" + p_sNorm.substr(0, 1) + "," + p_sNorm.substr(1) + ")");
  return wxString::FromUTF8(p_sNorm);
}

// The coloured game started afresh at a marking. The earlier game ends first, since ending it
// gives the places back the marking it started with.
KR_DS_CPN_Animation* StartAt(RandomNet& p_rcNet, const Marking& p_rmMarking) {
  p_rcNet.game.Stop();
  for (const auto& l_rPlace : p_rcNet.places) {
    // Every place is written, also one that the marking does not mention. Its rows stay empty and
    // clear what an earlier call had put there.
    ds_test::Rows l_vRows;
    auto l_it = p_rmMarking.find(l_rPlace.first);
    if (l_it != p_rmMarking.end())
      for (const auto& l_rColour : l_it->second)
        l_vRows.push_back({RowColour(l_rPlace.first, l_rColour.first), wxString::Format(wxT("%ld"), l_rColour.second)});
    ColNet::SetRows(dynamic_cast<KR_DS_ColListAttribute*>(l_rPlace.second->GetAttribute(wxT("MarkingList"))), l_vRows);
  }
  KR_DS_CPN_Animation* l_pcGame = p_rcNet.game.Start();
  // The setting is made again on each new game. A null game is passed on, and the callers have to
  // check for it.
  if (l_pcGame) l_pcGame->SetBindingDialogue(CPN_DIALOGUE_ALWAYS);
  return l_pcGame;
}

// The unfolding rebuilt from the holder's records as a plain extended net: a place per place
// instance, a transition per transition instance, arcs of one class between one place and one
// transition merged.
struct PlainUnfolding {
  korvel_test::AnimNet net{new KR_DS_ExtPT()};
  // This map translates both ways: StartAt uses it to spread a coloured marking over the plain
  // places, and Current to gather their counts under the coloured keys again, so both games yield
  // comparable markings.
  std::map<std::pair<std::string, std::string>, std::string> places;  // (place, colour) → name
  std::vector<KR_DS_Node*> transitions;

  explicit PlainUnfolding(const KR_DS_ColPN_Unfolding& p_rcHolder) {
    // All places come first, because the arcs built below look theirs up by name. The colour (a,1)
    // of PP becomes the place "PP_a1".
    for (const auto& l_rPlace : p_rcHolder.GetUnfolded().UnfoldedDiscPlaces())
      for (const auto& l_rInstance : l_rPlace.second) {
        const std::pair<std::string, std::string> l_cKey{l_rPlace.first.utf8_string(), Norm(l_rInstance.first)};
        places[l_cKey] = l_cKey.first + "_" + l_cKey.second;
        net.Place(places[l_cKey], 0);
      }
    for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(p_rcHolder))
      for (const auto& l_rTransition : *l_pmMap)
        for (const auto& l_rInstance : l_rTransition.second) {
          // The number is taken before the node is stored, so it equals the node's index in
          // transitions. It runs on over all maps and instances, which keeps the names unique.
          KR_DS_Node* l_pcT = net.Transition("t" + std::to_string(transitions.size()));
          transitions.push_back(l_pcT);
          // Input arcs are summed per plain place and class, so arcs of 1 and 2 from one place
          // become a single arc of weight 3, while a read arc beside them remains its own arc.
          std::map<std::pair<std::string, std::string>, long> l_mIn, l_mOut;
          for (const auto& l_rArc : l_rInstance.second.m_vInputArcs)
            l_mIn[{Name(l_rArc), l_rArc.m_sArcType.utf8_string()}] += l_rArc.m_nMultiplicity;
          for (const auto& l_rArc : l_rInstance.second.m_vOutputArcs) l_mOut[{Name(l_rArc), "Edge"}] += l_rArc.m_nMultiplicity;
          for (const auto& l_rArc : l_mIn) {
            // A reset arc is drawn whatever its summed weight and gets no weight text. Other
            // classes with a sum of 0 get no arc, in line with InstanceEnabled, which ignores
            // them.
            if (l_rArc.first.second == "Reset Edge")
              net.Arc(net.Node(l_rArc.first.first), l_pcT, "", l_rArc.first.second);
            else if (l_rArc.second > 0)
              net.Arc(net.Node(l_rArc.first.first), l_pcT, std::to_string(l_rArc.second), l_rArc.first.second);
          }
          for (const auto& l_rArc : l_mOut)
            if (l_rArc.second > 0) net.Arc(l_pcT, net.Node(l_rArc.first.first), std::to_string(l_rArc.second));
        }
  }

  // The lookup throws if an arc names a place instance that was not among the unfolded places, so
  // a gap in the records shows up at once.
  std::string Name(const KR_CPN_UnfoldedArcInfo& p_rcArc) {
    return places.at({p_rcArc.m_sColPlaceName.utf8_string(), Norm(p_rcArc.m_sColor)});
  }

  // The earlier game ends first (a fresh game that fires nothing gives nothing back).
  KR_DS_PedAnimation* StartAt(const Marking& p_rmMarking) {
    // This start only serves to end the earlier game before the counts are written. Otherwise the
    // start further down would end it and put its old marking over the new one.
    net.Start();
    for (const auto& l_rPlace : places) {
      // Stays 0 for colours the marking does not hold, so each plain place is overwritten and no
      // count survives from the previous call.
      long l_nCount = 0;
      auto l_it = p_rmMarking.find(l_rPlace.first.first);
      if (l_it != p_rmMarking.end() && l_it->second.count(l_rPlace.first.second))
        l_nCount = l_it->second.at(l_rPlace.first.second);
      net.Node(l_rPlace.second)->GetAttribute(wxT("Marking"))->SetValueString(wxString::Format(wxT("%ld"), l_nCount), true);
    }
    KR_DS_PedAnimation* l_pcGame = net.Start();
    // Single steps make one click fire one transition, which is what a successor in the search
    // means.
    if (l_pcGame) l_pcGame->SetStepping(KR_ANIM_STEP_SINGLE);
    return l_pcGame;
  }

  Marking Current() {
    Marking l_mMarking;
    for (const auto& l_rPlace : places) {
      const long l_nCount = net.Marking(l_rPlace.second);
      if (l_nCount != 0) l_mMarking[l_rPlace.first.first][l_rPlace.first.second] = l_nCount;
    }
    return l_mMarking;
  }
};

// Breadth first from a marking: the markings of each level (those not met on an earlier
// level) and the dead markings met, for at most the given number of levels and no further
// level once more than 40 markings are known (the same rule on both sides).
struct Reach {
  // levels[0] holds the start marking alone. dead covers only markings whose successors were
  // computed, so a dead marking on the last level is not recorded when a limit ends the search.
  std::vector<std::set<Marking>> levels;
  std::set<Marking> dead;
};

// p_fSuccessors returns the markings one firing away, with duplicates allowed; an empty result
// marks the marking as dead.
template <class Successors>
Reach BreadthFirst(const Marking& p_rmStart, size_t p_nLevels, Successors p_fSuccessors) {
  Reach l_cReach;
  std::set<Marking> l_sSeen{p_rmStart};
  l_cReach.levels.push_back({p_rmStart});
  // With 3 levels, levels 0 to 2 are expanded and up to four sets result. The limit of 40 is
  // tested only between levels, so a level is always finished and the result does not depend on
  // the order in which successors arrive.
  while (l_cReach.levels.size() <= p_nLevels && l_sSeen.size() <= 40) {
    std::set<Marking> l_sNext;
    // The new markings are collected apart and appended after the loop, because appending inside
    // it could move the very set being walked.
    for (const Marking& l_rMarking : l_cReach.levels.back()) {
      const std::vector<Marking> l_vSuccessors = p_fSuccessors(l_rMarking);
      if (l_vSuccessors.empty()) l_cReach.dead.insert(l_rMarking);
      // The insertion succeeds only the first time a marking is met, so cycles and different
      // firings with the same result add nothing.
      for (const Marking& l_rNext : l_vSuccessors)
        if (l_sSeen.insert(l_rNext).second) l_sNext.insert(l_rNext);
    }
    if (l_sNext.empty()) break;
    l_cReach.levels.push_back(std::move(l_sNext));
  }
  return l_cReach;
}

TEST(CpnGameUnfolding, BreadthFirstTheGameReachesWhatThePlainGameReachesOnTheUnfolding) {
  wxLogNull l_cQuiet;
  std::mt19937 l_cRandom(7);
  size_t l_nStates = 0, l_nDead = 0;
  for (int l_nNet = 0; l_nNet < 14; ++l_nNet) {
    SCOPED_TRACE("net " + std::to_string(l_nNet));
    RandomNet l_cNet(l_cRandom);
    bool l_bResult = false;
    // Odd nets use the library's unfolding and even ones the built-in engine, so each supplies
    // seven of the fourteen.
    std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcHolder =
        l_nNet % 2 ? ds_test::Library(l_cNet.game.Net().Graph(), true, &l_bResult)
                   : ds_test::BuiltIn(l_cNet.game.Net().Graph(), 1, false, &l_bResult);
    ASSERT_TRUE(l_bResult);
    ASSERT_NE(nullptr, l_cNet.game.Start());
    const Marking l_mStart = l_cNet.Current();
    // The coloured game: every enabled binding forced through the binding dialogue.
    auto l_fColoured = [&l_cNet](const Marking& p_rmMarking) {
      std::vector<Marking> l_vNext;
      // The choices are gathered in full before anything fires, because each firing needs a
      // restart. They hold nodes and row numbers rather than animators, which belong to one game.
      std::vector<std::pair<KR_DS_Node*, int>> l_vChoices;
      KR_DS_CPN_Animation* l_pcGame = StartAt(l_cNet, p_rmMarking);
      if (!l_pcGame) return l_vNext;
      for (KR_DS_Node* l_pcT : l_cNet.transitions) {
        // One entry per binding text, so the size is the number of rows to try. Their order is of
        // no concern here, as every row gets its turn.
        const size_t l_nBindings = GameEffects(l_pcGame, l_pcT).size();
        for (size_t l_nRow = 0; l_nRow < l_nBindings; ++l_nRow) l_vChoices.push_back({l_pcT, int(l_nRow)});
      }
      for (const auto& l_rChoice : l_vChoices) {
        // Each choice starts from the same marking again, since the firing before it has changed
        // the places.
        if (!StartAt(l_cNet, p_rmMarking)) break;
        CpnGame::AnswerBinding(l_rChoice.second);
        EXPECT_TRUE(l_cNet.game.Click(l_rChoice.first));
        korvel_test::TakeShownDialogs();
        l_vNext.push_back(l_cNet.Current());
      }
      return l_vNext;
    };
    const Reach l_cColoured = BreadthFirst(l_mStart, 3, l_fColoured);
    // The place/transition game on the plain unfolding: every transition with concession clicked.
    PlainUnfolding l_cPlain(*l_pcHolder);
    auto l_fPlain = [&l_cPlain](const Marking& p_rmMarking) {
      std::vector<Marking> l_vNext;
      // Concession is asked of all transitions in one game first; the loop below then replaces
      // that game once per firing.
      std::vector<KR_DS_Node*> l_vEnabled;
      KR_DS_PedAnimation* l_pcGame = l_cPlain.StartAt(p_rmMarking);
      if (!l_pcGame) return l_vNext;
      for (KR_DS_Node* l_pcT : l_cPlain.transitions) {
        auto* l_pcAnimator = dynamic_cast<KR_DS_TransAnimator*>(l_pcGame->GetAnimator(l_pcT, KR_DS_ANIMATOR_TRANSITION));
        if (l_pcAnimator && l_pcAnimator->HasConcession()) l_vEnabled.push_back(l_pcT);
      }
      for (KR_DS_Node* l_pcT : l_vEnabled) {
        KR_DS_PedAnimation* l_pcFresh = l_cPlain.StartAt(p_rmMarking);
        if (!l_pcFresh) break;
        EXPECT_TRUE(l_pcFresh->OnLeftClick(l_pcT));
        // The click only sets the firing going; the game has to run until it stops before the
        // marking can be read.
        EXPECT_TRUE(l_cPlain.net.RunUntilStopped());
        l_vNext.push_back(l_cPlain.Current());
      }
      return l_vNext;
    };
    // Place instances no arc reaches are left out of the unfolding; they never change.
    auto l_fProject = [&l_cPlain](const std::set<Marking>& p_rsMarkings) {
      std::set<Marking> l_sProjected;
      for (const Marking& l_rMarking : p_rsMarkings) {
        // A place whose colours are all left out gets no entry, in keeping with Current. As the
        // colours left out have the same count in every marking, no two markings fall together,
        // and the limit of 40 strikes at the same level on both sides.
        Marking l_mProjected;
        for (const auto& l_rPlace : l_rMarking)
          for (const auto& l_rColour : l_rPlace.second)
            if (l_cPlain.places.count({l_rPlace.first, l_rColour.first}))
              l_mProjected[l_rPlace.first][l_rColour.first] = l_rColour.second;
        l_sProjected.insert(l_mProjected);
      }
      return l_sProjected;
    };
    // The plain search has to start from the projected marking, as its game knows no other places.
    // The temporary set lives until the whole call is done, so the reference into it stays valid
    // during the search.
    const Reach l_cUnfolded = BreadthFirst(*l_fProject({l_mStart}).begin(), 3, l_fPlain);
    // Fatal on a mismatch, because the loop below indexes both lists with one counter.
    ASSERT_EQ(l_cColoured.levels.size(), l_cUnfolded.levels.size()) << ds_test::TransitionText(*l_pcHolder);
    for (size_t l_nLevel = 0; l_nLevel < l_cColoured.levels.size(); ++l_nLevel)
      EXPECT_EQ(l_fProject(l_cColoured.levels[l_nLevel]), l_cUnfolded.levels[l_nLevel])
          << "level " << l_nLevel << "\n" << ds_test::TransitionText(*l_pcHolder);
    EXPECT_EQ(l_fProject(l_cColoured.dead), l_cUnfolded.dead);
    for (const auto& l_rLevel : l_cColoured.levels) l_nStates += l_rLevel.size();
    l_nDead += l_cColoured.dead.size();
  }
  // The nets are not trivial: many markings, some of them dead.
  EXPECT_GT(l_nStates, 60u);
  EXPECT_GT(l_nDead, 0u);
  korvel_test::TakeShownDialogs();
}

// Maximum steps: every fired binding is an enabled instance of the unfolding, no place count
// goes below 0 on the way, and the step's marking is what its fired instances together give:
// their standard inputs taken, then their reset colours emptied, then their outputs given.
TEST(CpnGameUnfolding, MaximumStepsMoveWhatTheirFiredInstancesMove) {
  wxLogNull l_cQuiet;
  std::mt19937 l_cRandom(20261220);
  size_t l_nFired = 0, l_nSteps = 0;
  for (int l_nNet = 0; l_nNet < 16; ++l_nNet) {
    SCOPED_TRACE("net " + std::to_string(l_nNet));
    RandomNet l_cNet(l_cRandom);
    bool l_bResult = false;
    std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcHolder = ds_test::BuiltIn(l_cNet.game.Net().Graph(), 1, false, &l_bResult);
    ASSERT_TRUE(l_bResult);
    KR_DS_CPN_Animation* l_pcGame = l_cNet.game.Start();
    ASSERT_NE(nullptr, l_pcGame);
    l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
    for (int l_nStep = 0; l_nStep < 6; ++l_nStep) {
      SCOPED_TRACE("step " + std::to_string(l_nStep));
      const Marking l_mBefore = l_cNet.Current();
      std::map<KR_DS_Node*, std::map<std::string, Effect>> l_mEffects;
      // The effects are recorded before the step, while the old marking still stands. Afterwards
      // the game would find the bindings of the new one.
      for (KR_DS_Node* l_pcT : l_cNet.transitions) l_mEffects[l_pcT] = GameEffects(l_pcGame, l_pcT);
      ASSERT_TRUE(l_cNet.game.StepOnce(0));
      std::vector<const KR_CPN_UnfoldedTransInfo*> l_vFired;
      for (KR_Data* l_pcElement : l_pcGame->GetSteppedElements()) {
        auto* l_pcT = dynamic_cast<KR_DS_Node*>(l_pcElement);
        auto* l_pcAnimator = dynamic_cast<KR_DS_CPN_TransAnimator*>(l_pcGame->GetAnimator(l_pcT, KR_DS_ANIMATOR_TRANSITION));
        ASSERT_NE(nullptr, l_pcAnimator);
        // A binding listed twice puts its instance into l_vFired twice, and its tokens are then
        // taken and given twice in the expected marking.
        for (const wxString& l_rsBinding : l_pcAnimator->GetFiringBindings()) {
          auto l_it = l_mEffects[l_pcT].find(l_rsBinding.utf8_string());
          ASSERT_NE(l_it, l_mEffects[l_pcT].end()) << "a binding that was not enabled fired";
          const KR_CPN_UnfoldedTransInfo* l_pcInstance = nullptr;
          for (const auto& l_rInstance : *InstancesOf(*l_pcHolder, NameOf(l_pcT)))
            if (InstanceEnabled(l_rInstance.second, l_mBefore) && InstanceEffect(l_rInstance.second) == l_it->second)
              l_pcInstance = &l_rInstance.second;
          ASSERT_NE(nullptr, l_pcInstance) << NameOf(l_pcT) << " " << l_it->first;
          l_vFired.push_back(l_pcInstance);
        }
      }
      if (l_vFired.empty()) break;
      // Fire cannot simply be called once per instance, since the step is joint. Let a colour hold
      // 3, one instance take 1 and give 2, and another reset it: together this gives 3, 2, 0, 2,
      // but one after the other it gives 4 and then 0.
      Marking l_mExpected = l_mBefore;
      for (const KR_CPN_UnfoldedTransInfo* l_pcInstance : l_vFired)
        for (const auto& l_rArc : l_pcInstance->m_vInputArcs)
          if (l_rArc.m_sArcType == wxT("Edge")) {
            long& l_rnHeld = l_mExpected[l_rArc.m_sColPlaceName.utf8_string()][Norm(l_rArc.m_sColor)];
            l_rnHeld -= l_rArc.m_nMultiplicity;
            // Each instance was enabled on its own, which does not show that they fit together:
            // two that take 2 each from 3 tokens would leave -1.
            EXPECT_GE(l_rnHeld, 0) << l_rArc.m_sColPlaceName << "[" << l_rArc.m_sColor << "] taken beyond what it held";
          }
      for (const KR_CPN_UnfoldedTransInfo* l_pcInstance : l_vFired)
        for (const auto& l_rArc : l_pcInstance->m_vInputArcs)
          if (l_rArc.m_sArcType == wxT("Reset Edge")) l_mExpected[l_rArc.m_sColPlaceName.utf8_string()][Norm(l_rArc.m_sColor)] = 0;
      for (const KR_CPN_UnfoldedTransInfo* l_pcInstance : l_vFired)
        for (const auto& l_rArc : l_pcInstance->m_vOutputArcs)
          l_mExpected[l_rArc.m_sColPlaceName.utf8_string()][Norm(l_rArc.m_sColor)] += l_rArc.m_nMultiplicity;
      for (auto& l_rPlace : l_mExpected)
        for (auto l_it = l_rPlace.second.begin(); l_it != l_rPlace.second.end();)
          l_it = l_it->second == 0 ? l_rPlace.second.erase(l_it) : std::next(l_it);
      for (auto l_it = l_mExpected.begin(); l_it != l_mExpected.end();)
        l_it = l_it->second.empty() ? l_mExpected.erase(l_it) : std::next(l_it);
      EXPECT_EQ(l_mExpected, l_cNet.Current());
      l_nFired += l_vFired.size();
      ++l_nSteps;
    }
  }
  // Steps fire several instances at once.
  EXPECT_GT(l_nFired, l_nSteps + 20);
  korvel_test::TakeShownDialogs();
}

}  // namespace
