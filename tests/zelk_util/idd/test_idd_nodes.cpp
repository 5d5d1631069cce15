/*
 * Checks the node layer of the diagram library: how insert normalises and shares nodes, how
 * handles count their roots, how garbage collection returns nodes, and how init and done treat the
 * node pool. The library keeps its state in static members of Idd, so a test first sets up a
 * universe, through a Universe object or Idd::init, and two universes cannot be used side by side.
 * Nodes are named by index: 0 and 1 are the terminals and real nodes start at 2. A node splits the
 * values of its variable into intervals, so n children come with n-1 ascending bounds. Collections
 * print to stdout, which the tests capture to read or silence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ExcMessage.h"
#include "IddTestSupport.h"
#include "zelk/idd/Fire.h"
#include "zelk/idd/Idd.h"
#include "zelk/idd/IddPoolKeeper.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc::idd;
using namespace idd_test;
using zelk_test::messageOf;
using zelkmc::ulist::UList;

namespace {
typedef std::vector<unsigned> V;

UList listOf(const V& p_values) {
  UList l_list;
  for (unsigned l_n : p_values) l_list.append(l_n);
  return l_list;
}


}  // namespace

TEST(IddNodes, InsertGivesTheCanonicalForm) {
  Universe l_universe(2);
  // Children on variable 1 stand in for arbitrary sub-diagrams.
  const Idd c3(Idd::EQ, 1, 3), c5(Idd::EQ, 1, 5), c7(Idd::EQ, 1, 7), c2(Idd::EQ, 1, 2), c9(Idd::EQ, 1, 9);
  const unsigned n3 = c3.getRoot(), n5 = c5.getRoot(), n7 = c7.getRoot(), n2 = c2.getRoot(), n9 = c9.getRoot();
  // Child i covers the values from bounds[i-1] up to but not including bounds[i]; the first starts
  // at 0 and the last has no upper end. So {n3, n3, n5} with {4, 9} sends 0..8 to n3 and the rest
  // to n5, and the bound 4 disappears because both its sides agree.
  struct Case {
    const char* name;
    V children, bounds;
    unsigned terminalResult;  // kNode: a node with the lists below
    V wantChildren, wantBounds;
  };
  const unsigned kNode = 0xFFFFFFFFu;
  // A leading bound of 0 gives its child the empty range [0, 0), so that child is dropped together
  // with the bound. When one child is left after the clean-up, insert makes no node and returns
  // that child's own index.
  const Case l_cases[] = {
      {"equal neighbours merge", {n3, n3, n5}, {4, 9}, kNode, {n3, n5}, {9}},
      {"all children equal", {n3, n3}, {4}, n3, {}, {}},
      {"empty first interval", {n7, n2, n9}, {0, 4}, kNode, {n2, n9}, {4}},
      {"two empty first intervals", {n7, n5, n2, n9}, {0, 0, 4}, kNode, {n2, n9}, {4}},
      {"a single child", {n5}, {}, n5, {}, {}},
      {"terminals", {1, 0, 1}, {2, 3}, kNode, {1, 0, 1}, {2, 3}},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.name);
    const unsigned n = Idd::insert(0, listOf(l_case.children), listOf(l_case.bounds));
    if (l_case.terminalResult != kNode) {
      EXPECT_EQ(n, l_case.terminalResult);
      continue;
    }
    const Node* l_node = Idd::getNode(n);
    EXPECT_EQ(l_node->var, 0u);
    EXPECT_EQ(listValues(l_node->children), l_case.wantChildren);
    EXPECT_EQ(listValues(l_node->bounds), l_case.wantBounds);
  }

  // The unique table: the same node again is found, not made.
  const unsigned l_nBefore = Idd::getOvNodeNr();
  // None of the cases above yields this pair of lists, so the first call has to make a node. The
  // overall count must then rise by exactly one over both calls.
  const unsigned a = Idd::insert(0, listOf({n2, n5, n9}), listOf({6, 8}));
  const unsigned b = Idd::insert(0, listOf({n2, n5, n9}), listOf({6, 8}));
  EXPECT_EQ(a, b);
  EXPECT_EQ(Idd::getOvNodeNr(), l_nBefore + 1);
}

TEST(IddNodes, InsertRefusesListsThatDoNotFit) {
  Universe l_universe(2);
  const Idd c(Idd::EQ, 1, 3);
  struct Case {
    const char* name;
    unsigned var;
    V children, bounds;
  };
  // Each row breaks one rule. The handle c tests variable 1, so a parent on variable 1 is not
  // strictly above it. A repeated bound such as {5, 5} is refused although a leading 0 is
  // accepted, and variable 2 does not exist in a universe of two.
  const Case l_cases[] = {
      {"no children", 0, {}, {}},
      {"as many boundaries as children", 0, {1, 0}, {2, 3}},
      {"too few boundaries", 0, {1, 0, 1}, {2}},
      {"descending boundaries", 0, {1, 0, 1}, {5, 3}},
      {"repeated boundary", 0, {1, 0, 1}, {5, 5}},
      {"child above its parent", 1, {c.getRoot(), 0}, {4}},
      {"child outside the pool", 0, {1, 999999999}, {4}},
      {"unknown variable", 2, {1, 0}, {4}},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.name);
    bool l_bLibraryExc = false, l_bNoFree = false;
    // Handlers are tried in order, so the narrower NoFreeExc has to come first in case it is also
    // a kind of Exc. If insert throws nothing, both flags stay false and the first expectation
    // fails.
    try {
      Idd::insert(l_case.var, listOf(l_case.children), listOf(l_case.bounds));
    } catch (const zelkmc::exc::NoFreeExc&) {
      l_bNoFree = true;
    } catch (const zelkmc::exc::Exc&) {
      l_bLibraryExc = true;
    }
    EXPECT_TRUE(l_bLibraryExc);
    EXPECT_FALSE(l_bNoFree);  // not mistaken for an exhausted pool, which callers retry
  }
}

TEST(IddNodes, ComparisonDiagrams) {
  Universe l_universe(1);
  struct Case {
    Idd::EqType kind;
    unsigned value;
    V children, bounds;
  };
  // Bounds are where the next interval starts, so LT 3 and GE 3 cut at 3 while LE 3 and GT 3 cut
  // at 4. EQ 3 needs both cuts, {3, 4}. For value 0 the lower cut would leave an empty first
  // interval, so EQ 0 shrinks to children {1, 0} with the single bound 1.
  const Case l_cases[] = {
      {Idd::EQ, 3, {0, 1, 0}, {3, 4}}, {Idd::NEQ, 3, {1, 0, 1}, {3, 4}}, {Idd::LT, 3, {1, 0}, {3}},
      {Idd::GT, 3, {0, 1}, {4}},       {Idd::GE, 3, {0, 1}, {3}},         {Idd::LE, 3, {1, 0}, {4}},
      {Idd::LE, 0, {1, 0}, {1}},       {Idd::EQ, 0, {1, 0}, {1}},         {Idd::NEQ, 0, {0, 1}, {1}},
      {Idd::GT, 0, {0, 1}, {1}},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE("kind " + std::to_string(l_case.kind) + " value " + std::to_string(l_case.value));
    const Idd l_set(l_case.kind, 0, l_case.value);
    const Node* l_node = Idd::getNode(l_set.getRoot());
    EXPECT_EQ(listValues(l_node->children), l_case.children);
    EXPECT_EQ(listValues(l_node->bounds), l_case.bounds);
  }
  // No unsigned value is below 0 and all are at least 0, so these two collapse to the terminals
  // without a node.
  EXPECT_EQ(Idd(Idd::LT, 0, 0).getRoot(), 0u);
  EXPECT_EQ(Idd(Idd::GE, 0, 0).getRoot(), 1u);
  // EQ v needs the upper bound v + 1, which would wrap to 0 for the largest 32-bit value, so that
  // value has to be refused.
  EXPECT_NE(messageOf([] { Idd(Idd::EQ, 0, 0xFFFFFFFFu); }), "");
  // With one variable the only valid number is 0.
  EXPECT_NE(messageOf([] { Idd(Idd::EQ, 1, 2); }), "");
}

TEST(IddNodes, HandlesCountTheirRoots) {
  Universe l_universe(1);
  // A copy of the map from root to handle count, taken while no handle on a real node exists.
  // Handles on the terminals must leave it unchanged, since 0 and 1 are not counted.
  const std::map<unsigned, unsigned> l_none = Idd::getExtRefs();
  {
    Idd l_zero(Idd::ZERO), l_one(Idd::ONE);
    Idd l_copy(l_one);
    EXPECT_EQ(Idd::getExtRefs(), l_none);
  }
  Idd a(Idd::EQ, 0, 7);
  const unsigned n = a.getRoot();
  EXPECT_EQ(Idd::getExtRefs().at(n), 1u);
  {
    // The count goes 1, then 3 with b and c, then 4 when d takes the root over, and 3 again when d
    // moves to a terminal. Leaving the block destroys b and c, which brings it back to 1.
    Idd b(a), c(a);
    EXPECT_EQ(Idd::getExtRefs().at(n), 3u);
    Idd d(Idd::ZERO);
    d = c;
    EXPECT_EQ(Idd::getExtRefs().at(n), 4u);
    d = Idd(Idd::ONE);
    EXPECT_EQ(Idd::getExtRefs().at(n), 3u);
  }
  EXPECT_EQ(Idd::getExtRefs().at(n), 1u);
  { Idd l_byNumber(n); EXPECT_EQ(Idd::getExtRefs().at(n), 2u); }
  // Assignment releases the old root. Its entry has to leave the map altogether, because an entry
  // kept with count 0 would make the maps differ.
  a = Idd(Idd::ZERO);
  EXPECT_EQ(Idd::getExtRefs(), l_none);
}

TEST(IddNodes, ReleasingAnUnheldRootIsAnError) {
  Universe l_universe(1);
  Idd a(Idd::EQ, 0, 7);
  a.decRef();  // the handle's own reference is gone now
  const std::map<unsigned, unsigned> l_refs = Idd::getExtRefs();
  testing::internal::CaptureStdout();
  EXPECT_EQ(messageOf([&] { a.decRef(); }), "Error in external idds references");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "root_ " + std::to_string(a.getRoot()) + " extRefs_" + std::to_string(l_refs.size()));
  // The failed release must not alter any count; l_refs is a copy made before the attempt.
  EXPECT_EQ(Idd::getExtRefs(), l_refs);

  // The destructor logs the same fault instead of throwing.
  testing::internal::CaptureStdout();
  // b counts the root once on construction and decRef takes that count away, so its destructor
  // finds nothing to release. An exception leaving a destructor would normally end the program,
  // hence the message on stderr.
  testing::internal::CaptureStderr();
  { Idd b(a.getRoot()); b.decRef(); }
  testing::internal::GetCapturedStdout();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error in external idds references"), std::string::npos);
  a.incRef();  // balanced again for a's own destructor
}

TEST(IddNodes, ExhaustedPoolCollectsAndReusesNodes) {
  // One variable and a pool of a single node, which gets index 2 as the first after the terminals.
  Universe l_universe(1, 1);
  testing::internal::CaptureStdout();
  unsigned l_nFirst;
  {
    Idd a(Idd::EQ, 0, 1);
    l_nFirst = a.getRoot();
    EXPECT_EQ(l_nFirst, 2u);
    try {
      // While a holds the only node, a second comparison has nowhere to go. The constructor passes
      // the exhaustion on to its caller.
      Idd b(Idd::EQ, 0, 2);
      ADD_FAILURE() << "a second node in a pool of one";
    } catch (const zelkmc::exc::NoFreeDDNodesExc& e) {
      EXPECT_EQ(e.getMsg(), "No free nodes");
      EXPECT_EQ(e.getExcName(), "DD Exception");
    }
  }
  const unsigned l_nCollections = Idd::getGcNr();
  // The handle a went out of scope above, so its node is held by nobody and this collection frees
  // it. The set built afterwards has to receive the same index.
  Idd::gc();
  const std::string l_sOut = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Idd::getGcNr(), l_nCollections + 1);
  EXPECT_NE(l_sOut.find("\nbefore gc: list nodes free: "), std::string::npos);
  EXPECT_NE(l_sOut.find("\nafter gc: idd nodes used:0, unused:1; list nodes free:"), std::string::npos);
  Idd c(Idd::EQ, 0, 2);
  EXPECT_EQ(c.getRoot(), l_nFirst);
}

TEST(IddNodes, CollectionKeepsLiveSetsAndFreesTheRest) {
  Universe l_universe(3, 400);
  const Box l_box{3, 8};
  // The fixed seed matters: a second generator with the same seed replays the same eight sets
  // further down.
  std::mt19937 l_rng(42);
  std::vector<RandomSet> l_kept;
  for (int i = 0; i < 8; ++i) {
    RandomSet l_set = randomSet(l_rng, l_box, 3);
    // Sets 0, 2, 4 and 6 stay held and become l_kept[0] to l_kept[3]. The other four lose their
    // handles here, which gives the collection something to free.
    if (i % 2 == 0) l_kept.push_back(l_set);
  }
  testing::internal::CaptureStdout();
  Idd::gc();
  testing::internal::GetCapturedStdout();
  for (const RandomSet& l_set : l_kept) {
    EXPECT_EQ(bitsOf(l_set.set, l_box), l_set.bits);
    EXPECT_TRUE(canonical(l_set.set.getRoot()));
  }
  // The free list ascends, and the next node made is its first.
  std::vector<unsigned> l_free;
  // A free node reuses its var field as the index of the next free node. Index 0 ends the chain,
  // which works because 0 is a terminal and is never free.
  for (unsigned n = Idd::getFirstFree(); n; n = Idd::getNode(n)->var) l_free.push_back(n);
  ASSERT_FALSE(l_free.empty());
  EXPECT_TRUE(std::is_sorted(l_free.begin(), l_free.end()));
  // This needs a node that is not yet in the unique table, since one found there would take
  // nothing from the free list. The value 77 is far outside the box's 0..7.
  const Idd l_new(Idd::EQ, 2, 77);
  EXPECT_EQ(l_new.getRoot(), l_free.front());
  // Live nodes went back into the unique table: building the same sets again finds them.
  std::mt19937 l_again(42);
  for (int i = 0; i < 8; ++i) {
    RandomSet l_set = randomSet(l_again, l_box, 3);
    // Only the held sets can be compared by index; nodes of the dropped ones may have been freed
    // and made again elsewhere.
    if (i % 2 == 0) { EXPECT_EQ(l_set.set.getRoot(), l_kept[i / 2].set.getRoot()); }
  }

  l_kept.clear();
  testing::internal::CaptureStdout();
  Idd::gc();
  const std::string l_sOut = testing::internal::GetCapturedStdout();
  // The one node still in use belongs to l_new, which leaves 399 of the 400.
  EXPECT_NE(l_sOut.find("idd nodes used:1, unused:399"), std::string::npos) << l_sOut;
}

TEST(IddNodes, NoHandlesMeansEveryNodeIsFreed) {
  Universe l_universe(2, 50);
  { Idd a = unio(Idd(Idd::EQ, 0, 1), Idd(Idd::LT, 1, 4)); }
  testing::internal::CaptureStdout();
  Idd::gc();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("idd nodes used:0, unused:50"), std::string::npos);
  EXPECT_EQ(Idd::getFirstFree(), 2u);
  // The chain has to run through the whole pool again; a shorter count would mean that nodes were
  // lost.
  unsigned l_nLength = 0;
  for (unsigned n = Idd::getFirstFree(); n; n = Idd::getNode(n)->var) ++l_nLength;
  EXPECT_EQ(l_nLength, 50u);
}

// The public operations collect once when the pool runs out and try again; when the second
// attempt runs out too, the exhaustion reaches the caller after exactly one collection.
TEST(IddNodes, PublicOperationsRetryOnceAfterACollection) {
  const Box l_box{2, 16};
  const auto al = [] {
    std::unique_ptr<AL> l_al(new AL(1));
    (*l_al)[0].low = 0;
    (*l_al)[0].up = 6;
    (*l_al)[0].op = ALEl::SHIFT;
    (*l_al)[0].shift = 1;
    return l_al;
  }();
  typedef std::function<Idd(const Idd&, const Idd&)> Run;
  // The unary operations ignore their second operand so that all fit one signature. The lambdas
  // hold al by reference, so it must outlive this table.
  const std::pair<const char*, Run> l_ops[] = {
      {"unio", [](const Idd& a, const Idd& b) { return unio(a, b); }},
      {"intsec", [](const Idd& a, const Idd& b) { return intsec(a, b); }},
      {"diff", [](const Idd& a, const Idd& b) { return diff(a, b); }},
      {"neg", [](const Idd& a, const Idd&) { return neg(a); }},
      {"pickState", [](const Idd& a, const Idd&) { return pickState(a); }},
      {"fireAL", [&al](const Idd& a, const Idd&) { return fireAL(a, al.get()); }},
      {"fireUnioAL", [&al](const Idd& a, const Idd& b) { return fireUnioAL(a, b, al.get()); }},
      {"fireFixpAL", [&al](const Idd& a, const Idd&) { return fireFixpAL(a, al.get()); }},
  };
  // The comparisons inside are temporaries. Their handles are gone once the pair is returned, so
  // nodes used only by them become garbage that a later collection can reclaim.
  auto l_operands = [] {
    return std::make_pair(intsec(Idd(Idd::LT, 0, 3), Idd(Idd::LT, 1, 4)), intsec(Idd(Idd::LT, 0, 2), Idd(Idd::GE, 1, 2)));
  };
  for (const auto& l_op : l_ops) {
    SCOPED_TRACE(l_op.first);
    Bits l_want;
    {
      Universe l_universe(2);
      const auto l_ab = l_operands();
      l_want = bitsOf(l_op.second(l_ab.first, l_ab.second), l_box);
    }
    Universe l_universe(2, 40);
    const auto l_ab = l_operands();
    // Each new value has its own bounds {c, c + 1}, so it takes one fresh node and its handle dies
    // at once. The loop stops when the free list is empty, before a constructor could fail.
    for (unsigned c = 10; Idd::getFirstFree() != 0; ++c) Idd(Idd::EQ, 1, c);  // garbage up to the last node
    const unsigned l_nBefore = Idd::getGcNr();
    testing::internal::CaptureStdout();
    const Idd l_got = l_op.second(l_ab.first, l_ab.second);
    testing::internal::GetCapturedStdout();
    // Exactly one collection shows that the operation did run out of nodes and that the second
    // attempt succeeded.
    EXPECT_EQ(Idd::getGcNr(), l_nBefore + 1);
    EXPECT_EQ(bitsOf(l_got, l_box), l_want);
    std::ostringstream l_report;
    Idd::printStatistics(l_report);
    EXPECT_NE(l_report.str().find("number of garbage collections: " + std::to_string(Idd::getGcNr()) + "\n"),
              std::string::npos);
  }
  {
    // Two nodes: enough for the operands, none left for their union.
    Universe l_universe(2, 2);
    // Both handles stay alive, so the collection finds nothing to free and the retry fails as
    // well. The union would need a third node on variable 0, leading to 1 for the value 3 and to
    // b's node otherwise.
    const Idd a(Idd::EQ, 0, 3), b(Idd::EQ, 1, 5);
    const unsigned l_nBefore = Idd::getGcNr();
    testing::internal::CaptureStdout();
    EXPECT_THROW(unio(a, b), zelkmc::exc::NoFreeDDNodesExc);
    EXPECT_THROW(pickState(b), zelkmc::exc::NoFreeDDNodesExc);
    testing::internal::GetCapturedStdout();
    // One collection for each of the two failing calls.
    EXPECT_EQ(Idd::getGcNr(), l_nBefore + 2);
  }
}

TEST(IddNodes, StatisticsOfAFreshLibrary) {
  zelkmc::dd::BasicDictionary l_dict(1);
  // The table sizes are given as powers of two: 3 means 8 hash buckets, the two 2s mean 4 entries
  // each for the fire and basic caches, and the 1s mean 2 entries for each of the remaining
  // caches.
  Idd::init(&l_dict, IDDInit{10, 3, 2, 2, 1, 1, 1, 1024, 8});
  std::ostringstream l_report;
  Idd::printStatistics(l_report);
  Idd::done();
  char l_first[80];
  // The totals are read from the library instead of being written as constants, since they may
  // include work of tests run earlier in the same process. They are read after done and must still
  // match what was printed before it.
  std::snprintf(l_first, sizeof l_first, "totally nodes used: %u (%.1e)\n", Idd::getOvNodeNr(), double(Idd::getOvNodeNr()));
  const std::string l_want = std::string(l_first) + "number of garbage collections: " + std::to_string(Idd::getGcNr()) +
                             "\n"
                             "fire ops cache: hits/miss/sum: 0 0 0\n"
                             "used/not used/entry size/cache size: 0 4 16 0MB\n"
                             "basic ops cache: hits/miss/sum: 0 0 0\n"
                             "used/not used/entry size/cache size: 0 4 12 0MB\n"
                             "unary ops cache: hits/miss/sum: 0 0 0\n"
                             "used/not used/entry size/cache size: 0 2 8 0MB\n"
                             "abstract ops cache: hits/miss/sum: 0 0 0\n"
                             "used/not used/entry size/cache size: 0 2 12 0MB\n"
                             "state nr cache: hits/miss/sum: 0 0 0\n"
                             "used/not used/entry size/cache size: 0 2 32 0MB\n"
                             "max state cache: hits/miss/sum: 0 0 0\n"
                             "used/not used/entry size/cache size: 0 2 32 0MB\n"
                             "uniqueHash elements/entry size/size: 8 4 0MB\n"
                             "0 8\n1 0\n2 0\n3 0\n4 0\n5 0\n6 0\n7 0\n8 0\n9 0\n>= 10 0\n";
  EXPECT_EQ(l_report.str(), l_want);
}

TEST(IddNodes, StatisticsCountUseAndChains) {
  Universe l_universe(2);
  const Idd a = unio(Idd(Idd::EQ, 0, 1), Idd(Idd::EQ, 1, 2));
  const Idd b = neg(a);
  std::ostringstream l_report;
  Idd::printStatistics(l_report);
  const std::string s = l_report.str();
  const zelkmc::dd::BasicOpCache& l_basic = *Idd::basicOpCache_;
  EXPECT_GT(l_basic.misses, 0u);
  EXPECT_NE(s.find("basic ops cache: hits/miss/sum: " + std::to_string(l_basic.hits) + " " +
                   std::to_string(l_basic.misses) + " " + std::to_string(l_basic.hits + l_basic.misses) + "\n"),
            std::string::npos);
  // Every node lies in exactly one chain.
  unsigned l_nChained = 0;
  // The heading line is skipped, then ten pairs of chain length and bucket count are read; a line
  // "2 3" adds 6 nodes. The last line, for chains of 10 or more, is not read, so the sum is
  // complete only while chains stay shorter.
  std::istringstream l_lines(s.substr(s.find("uniqueHash")));
  std::string l_line;
  std::getline(l_lines, l_line);
  for (unsigned i = 0; i < 10; ++i) {
    unsigned l_nLength, l_nBuckets;
    l_lines >> l_nLength >> l_nBuckets;
    l_nChained += l_nLength * l_nBuckets;
  }
  unsigned l_nLive = 0;
  // A free node has no children, so a non-empty list marks one in use. Intermediate results
  // without a handle count too, because they stay in the unique table until a collection.
  for (unsigned n = 2; n < Idd::getNodesNr(); ++n) l_nLive += Idd::getNode(n)->children.size() > 0;
  EXPECT_EQ(l_nChained, l_nLive);
}

TEST(IddNodes, ApproximateSize) {
  // 500000 x 48 bytes is about 22.9 MiB and counts as 22. The tables together take only a few KiB
  // and add nothing, and the final 32 is added as it is, which gives 54.
  EXPECT_EQ((IDDInit{500000, 9, 9, 7, 7, 6, 6, 524288, 32}.calcApproxSize()), 54u);
  // 2^20 x 48 bytes = 48 MiB of nodes, 2^20 x 4 = 4 MiB of buckets, 2^16 x 16 = 1 MiB of fire cache,
  // 2^20 x 12 = 12 MiB basic, 2^17 x (8 + 12) = 1 + 1 MiB, 2^15 x 32 = 1 MiB twice, plus 5.
  EXPECT_EQ((IDDInit{1u << 20, 20, 16, 20, 17, 15, 15, 1024, 5}.calcApproxSize()), 48u + 4 + 1 + 12 + 1 + 1 + 1 + 1 + 5);
}

TEST(IddNodes, DictionaryNamesAndNumbers) {
  zelkmc::dd::BasicDictionary l_dict(4);
  l_dict.setName(0, "p");
  l_dict.setName(1, "q");
  EXPECT_EQ(l_dict.getVarNr(), 4u);
  EXPECT_EQ(l_dict.getName(1), "q");
  EXPECT_EQ(l_dict.getVar("p"), 0u);
  EXPECT_TRUE(l_dict.checkName("q"));
  EXPECT_FALSE(l_dict.checkName("r"));
  // Variable 3 is in range but was never given a name, which is an error and not an empty name.
  EXPECT_EQ(messageOf([&] { l_dict.getName(3); }), "No name was set for the variable 3");
  EXPECT_EQ(messageOf([&] { l_dict.getVar("r"); }), "There exist no variable with the name 'r'");
  l_dict.setName(1, "r");  // a new name; the old one still leads to 1
  EXPECT_EQ(l_dict.getName(1), "r");
  EXPECT_EQ(l_dict.getVar("q"), 1u);
  EXPECT_EQ(l_dict.getVar("r"), 1u);
}

TEST(IddNodes, LifecycleOfTheUniverse) {
  // This holds only if the tests that ran before in the same process have shut the library down.
  EXPECT_FALSE(Idd::isInited());
  EXPECT_NE(messageOf([] { Idd(Idd::EQ, 0, 1); }), "");
  EXPECT_NE(messageOf([] { unio(Idd(Idd::ZERO), Idd(Idd::ONE)); }), "");
  zelkmc::dd::BasicDictionary l_dict(2);
  Idd::init(&l_dict, config(100));
  Idd l_old(Idd::EQ, 0, 5);
  // A second init starts an empty universe; the old handle's count survives for its destructor.
  Idd::init(&l_dict, config(10));
  // Ten nodes plus the two terminals.
  EXPECT_EQ(Idd::getNodesNr(), 12u);
  EXPECT_EQ(Idd::getFirstFree(), 2u);
  EXPECT_EQ(Idd::getExtRefs().count(l_old.getRoot()), 1u);
  Idd::done();
  EXPECT_FALSE(Idd::isInited());
  EXPECT_EQ(Idd::getVarNr(), 0u);
  EXPECT_EQ(Idd::getDDDicitonary(), nullptr);
  Idd::done();  // nothing to do
  // The second value asks for 2^40 hash buckets. An init that fails must leave the library
  // uninitialised, as checked below.
  EXPECT_NE(messageOf([] {
              zelkmc::dd::BasicDictionary d(1);
              Idd::init(&d, IDDInit{10, 40, 2, 2, 2, 2, 2, 1024, 1});
            }),
            "");
  EXPECT_FALSE(Idd::isInited());
}

// A pool is only touched as far as nodes are handed out; while a keeper lives, done keeps the
// emptied pool for the next init of the same sizes, and the last keeper frees it.
TEST(IddNodes, PoolIsTouchedOnDemandAndKeptForTheNextUniverse) {
  zelkmc::dd::BasicDictionary l_dict(2);
  {
    // Declared before the handles, so it is destroyed after them at the end of the block. The
    // checks behind the block rely on that end.
    IddPoolKeeper l_keeper;
    Idd::init(&l_dict, config(1000));
    // Right after init only the two terminals have been written.
    EXPECT_EQ(Idd::getTouchedNr(), 2u);
    const Idd l_a = unio(Idd(Idd::EQ, 0, 1), Idd(Idd::EQ, 1, 3));
    const unsigned l_nTouched = Idd::getTouchedNr();
    EXPECT_GT(l_nTouched, 2u);
    EXPECT_LT(l_nTouched, 20u);
    Idd::done();
    EXPECT_TRUE(Idd::isPoolKept());
    EXPECT_FALSE(Idd::isInited());

    // Taken back empty: the same sets come out as in a fresh pool.
    Idd::init(&l_dict, config(1000));
    EXPECT_FALSE(Idd::isPoolKept());
    EXPECT_EQ(Idd::getTouchedNr(), 2u);
    EXPECT_EQ(Idd::getFirstFree(), 2u);
    // The same steps on an emptied pool hand out nodes in the same order, so both the touched
    // count and the root index repeat. The handle l_a stems from the earlier universe and serves
    // here only for its number.
    const Idd l_b = unio(Idd(Idd::EQ, 0, 1), Idd(Idd::EQ, 1, 3));
    EXPECT_EQ(Idd::getTouchedNr(), l_nTouched);
    EXPECT_EQ(l_b.getRoot(), l_a.getRoot());
    Idd::done();

    // Other sizes get a pool of their own.
    Idd::init(&l_dict, config(10));
    EXPECT_EQ(Idd::getNodesNr(), 12u);
    Idd::done();
    EXPECT_TRUE(Idd::isPoolKept());
  }
  EXPECT_FALSE(Idd::isPoolKept());
  EXPECT_EQ(Idd::getNodesNr(), 0u);
}

// Collection and the free-list walk see untouched entries as free nodes chained upwards.
TEST(IddNodes, CollectionKeepsUntouchedEntriesFree) {
  Universe l_universe(2, 50);
  const Idd l_live(Idd::EQ, 0, 7);
  Idd(Idd::EQ, 1, 4);  // garbage
  const unsigned l_nTouched = Idd::getTouchedNr();
  Idd::gc();
  // Collecting must not write to entries that were never handed out, or the whole pool would be
  // touched after all.
  EXPECT_EQ(Idd::getTouchedNr(), l_nTouched);
  unsigned l_nFree = 0;
  unsigned l_nPrev = 0;
  // Strictly rising indexes also rule out a node listed twice or a chain that loops. Of the 50
  // nodes only l_live's is missing, so 49 are expected.
  for (unsigned n = Idd::getFirstFree(); n; n = Idd::getNode(n)->var) {
    EXPECT_GT(n, l_nPrev);
    l_nPrev = n;
    ++l_nFree;
  }
  EXPECT_EQ(l_nFree, 50u - 1u);
  EXPECT_EQ(Idd::getNode(l_live.getRoot())->var, 0u);
}
