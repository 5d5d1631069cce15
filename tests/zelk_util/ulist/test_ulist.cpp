/*
 * Tests a singly linked list of unsigned values whose copies share storage until one of them
 * changes, together with the node pool that feeds it. Plain vectors serve as the expected
 * contents, while reference counts, node addresses and sharesStorageWith show whether storage is
 * really shared or separate. Comparing two equal lists also makes them share, so == is checked for
 * its side effect as well as its answer. Lists draw on one pool and one set of counters, so the
 * list tests read those before and after an action and compare the difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <thread>

#include "zelk/misc/Exception.h"
#include "zelk/ulist/UList.h"

using namespace zelkmc::ulist;

namespace {
std::vector<unsigned> values(const UList& p_list) {
  std::vector<unsigned> l_values;
  for (ULItor l_it = p_list.begin(); l_it != p_list.end(); ++l_it) l_values.push_back(*l_it);
  // Walking the chain and asking for the size must agree, so each use of this helper also checks
  // the stored count.
  EXPECT_EQ(l_values.size(), p_list.size());
  return l_values;
}

UList listOf(std::initializer_list<unsigned> p_values) {
  UList l_list;
  for (unsigned l_n : p_values) l_list.append(l_n);
  return l_list;
}

using V = std::vector<unsigned>;
}  // namespace

TEST(UList, CopiesShareUntilOneChanges) {
  UList l_a = listOf({1, 2, 3});
  UList l_b(l_a);
  EXPECT_TRUE(l_a.sharesStorageWith(l_b));
  EXPECT_EQ(l_a.refCount(), 2u);
  // The counter covers lists made anywhere in the process, so only its growth across the append
  // means something.
  uint64_t l_nCreated = UList::statistic().created;
  l_b.append(4);
  EXPECT_EQ(UList::statistic().created, l_nCreated + 1);  // the private copy is a new list
  EXPECT_EQ(values(l_a), (V{1, 2, 3}));
  EXPECT_EQ(values(l_b), (V{1, 2, 3, 4}));
  EXPECT_FALSE(l_a.sharesStorageWith(l_b));
  EXPECT_EQ(l_a.refCount(), 1u);

  // Each changing operation leaves the other copies alone.
  const std::function<void(UList&)> l_changes[] = {
      [](UList& l) { l.prepend(0); },
      [](UList& l) { l.delValue(2); },
      [](UList& l) { l.delFirst(); },
      [](UList& l) { l.shift(10); },
      [](UList& l) {
        ULItor l_it = l.begin();
        ++l_it;
        // l_it is taken while the storage is still shared with l_a. setVal has to unshare first
        // and move the position along; otherwise the 99 would land in l_a too.
        l.setVal(l_it, 99);
        EXPECT_EQ(*l_it, 99u);  // the position follows into the private copy
      },
      [](UList& l) {
        ULItor l_it = l.begin();
        // Removes the value after the position, turning 1, 2, 3 into 1, 3. The node comparison
        // shows that l_it now stands in the private chain rather than in the one l_a keeps.
        l.delNext(l_it);
        EXPECT_EQ(l_it.node(), l.begin().node());
      },
  };
  for (size_t i = 0; i < sizeof(l_changes) / sizeof(l_changes[0]); ++i) {
    SCOPED_TRACE(i);
    // A fresh copy per operation means that each one starts on storage shared with l_a.
    UList l_copy(l_a);
    l_changes[i](l_copy);
    EXPECT_EQ(values(l_a), (V{1, 2, 3}));
    // Without this check an operation that did nothing would pass the one above.
    EXPECT_NE(values(l_copy), (V{1, 2, 3}));
    EXPECT_NO_THROW(l_copy.checkList());
  }
}

TEST(UList, ValueOperations) {
  UList l_list = listOf({7, 8});
  l_list.delValue(7);  // the first value is never looked at
  EXPECT_EQ(values(l_list), (V{7, 8}));
  l_list.delValue(8);
  EXPECT_EQ(values(l_list), (V{7}));
  l_list.append(9);
  EXPECT_EQ(l_list.back(), 9u);  // the tail moved back after the last value was removed

  UList l_wrap = listOf({0, 5});
  // Values wrap modulo 2 to the 32nd: 0 - 1 becomes 4294967295, while 5 - 1 is plainly 4.
  l_wrap.shift(-1);
  EXPECT_EQ(values(l_wrap), (V{4294967295u, 4}));

  UList l_empty;
  // Removing from and shifting an empty list do nothing, and the prepend afterwards shows that the
  // list is still usable.
  l_empty.delFirst();
  l_empty.delValue(3);
  l_empty.shift(2);
  EXPECT_TRUE(l_empty.empty());
  l_empty.prepend(5);
  EXPECT_EQ(values(l_empty), (V{5}));

  testing::internal::CaptureStdout();
  listOf({3, 1}).print();
  UList().print();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "3 1 \nempty list\n");
}

TEST(UList, DelFirstOfOneValueReturnsThreeNodes) {
  UList l_list(42);
  // The free count belongs to the shared pool, so it is read right before the one call that is
  // measured.
  unsigned long l_nFree = UList::getNrFreeNodes();
  l_list.delFirst();
  EXPECT_TRUE(l_list.empty());
  EXPECT_EQ(UList::getNrFreeNodes(), l_nFree + 3);
  // A shared one-value list only loses this copy's reference.
  UList l_a(5), l_b(l_a);
  // l_a still uses the storage, so l_b must let go of it without returning any node.
  l_b.delFirst();
  EXPECT_TRUE(l_b.empty());
  EXPECT_EQ(values(l_a), (V{5}));
  EXPECT_EQ(l_a.refCount(), 1u);
}

TEST(UList, EqualityMakesEqualListsShare) {
  UList l_a = listOf({1, 2, 3});
  UList l_b = listOf({1, 2, 3});
  UList l_keepA(l_a);  // a's storage has two references, b's one: b moves over to a's storage
  UList::Statistic l_before = UList::statistic();
  EXPECT_TRUE(l_a == l_b);
  EXPECT_TRUE(l_b.sharesStorageWith(l_keepA));
  // The three references are l_a, l_keepA and now l_b.
  EXPECT_EQ(l_a.refCount(), 3u);
  // Both lists hold the same storage by now, so this comparison takes the fast way; the first one
  // had to walk the values.
  EXPECT_TRUE(l_a == l_b);
  UList::Statistic l_after = UList::statistic();
  EXPECT_EQ(l_after.slowEqual, l_before.slowEqual + 1);
  EXPECT_EQ(l_after.fastEqual, l_before.fastEqual + 1);

  // On a tie the second argument takes the first's storage; otherwise the less shared one moves.
  UList l_c = listOf({4});
  UList l_d = listOf({4});
  // The node address is noted before the comparison, which may move a list to other storage.
  Node* l_cHead = l_c.begin().node();
  EXPECT_TRUE(l_c == l_d);
  EXPECT_EQ(l_d.begin().node(), l_cHead);
  UList l_e = listOf({6});
  UList l_f = listOf({6});
  UList l_keepF(l_f);
  // l_f has two references and l_e one, so this time it is the first argument that moves.
  EXPECT_TRUE(l_e == l_f);
  EXPECT_TRUE(l_e.sharesStorageWith(l_keepF));

  UList l_short = listOf({1, 2});
  UList l_other = listOf({1, 4, 3});
  EXPECT_FALSE(l_a == l_short);
  EXPECT_FALSE(l_a == l_other);
  UList l_empty1, l_empty2;
  EXPECT_TRUE(l_empty1 == l_empty2);
  EXPECT_FALSE(l_empty1 == l_a);
  UList::Statistic l_last = UList::statistic();
  // l_a against l_short is settled by length and l_a against l_other by the second value, 2
  // against 4. These account for both increments; the empty list against l_a adds to neither
  // counter.
  EXPECT_EQ(l_last.lengthNotEqual, l_after.lengthNotEqual + 1);
  EXPECT_EQ(l_last.notEqual, l_after.notEqual + 1);
}

TEST(UList, MergeIsTheSortedUnion) {
  struct Case {
    V a, b, want;
  };
  // All inputs are in ascending order. A value found in both lists appears once in the result,
  // like the 3 in the first case.
  const Case l_cases[] = {
      {{1, 3, 5}, {2, 3, 6}, {1, 2, 3, 5, 6}}, {{1, 2}, {}, {1, 2}}, {{}, {4}, {4}},
      {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}},        {{5}, {1, 9}, {1, 5, 9}}, {{1, 2, 3, 4}, {0}, {0, 1, 2, 3, 4}},
  };
  for (const Case& l_case : l_cases) {
    UList l_a, l_b;
    for (unsigned l_n : l_case.a) l_a.append(l_n);
    for (unsigned l_n : l_case.b) l_b.append(l_n);
    // Holds on to b's storage, so that the check below can tell whether the merge took it over
    // instead of building new nodes.
    UList l_keepB(l_b);
    l_a.merge(l_b);
    EXPECT_EQ(values(l_a), l_case.want);
    EXPECT_EQ(values(l_b), l_case.b);
    if (l_case.a.empty() || l_case.a == l_case.b) {
      EXPECT_TRUE(l_a.sharesStorageWith(l_keepB));
    }
  }
}

TEST(UList, RandomOperationsAgainstVectors) {
  std::mt19937 l_rng(11);
  std::vector<UList> l_lists(6);
  std::vector<V> l_models(6);
  for (int l_nStep = 0; l_nStep < 4000; ++l_nStep) {
    // i and j may be equal, so assigning a list to itself and comparing it with itself are covered
    // too.
    size_t i = l_rng() % l_lists.size(), j = l_rng() % l_lists.size();
    unsigned l_n = l_rng() % 8;
    UList& l_list = l_lists[i];
    V& l_model = l_models[i];
    switch (l_rng() % 8) {
      case 0:
        l_list.append(l_n);
        l_model.push_back(l_n);
        break;
      case 1:
        l_list.prepend(l_n);
        l_model.insert(l_model.begin(), l_n);
        break;
      case 2:
        l_list = l_lists[j];
        l_model = l_models[j];
        break;
      case 3:
        l_list.delFirst();
        if (!l_model.empty()) l_model.erase(l_model.begin());
        break;
      case 4: {
        l_list.delValue(l_n);
        // Mirrors delValue, which skips the first value: deleting 2 from 2, 5, 2 leaves 2, 5. The
        // size test keeps begin() + 1 from going past the end of an empty vector.
        auto l_it = l_model.size() > 1 ? std::find(l_model.begin() + 1, l_model.end(), l_n) : l_model.end();
        if (l_it != l_model.end()) l_model.erase(l_it);
        break;
      }
      case 5:
        l_list.shift(int(l_n) - 4);
        // The shift runs from -4 to 3, and the conversion to unsigned gives the model the same
        // wrap-around as the list.
        for (unsigned& l_v : l_model) l_v += unsigned(int(l_n) - 4);
        break;
      case 6:
        if (!l_model.empty()) {
          size_t l_nPos = l_rng() % l_model.size();
          ULItor l_it = l_list.begin();
          for (size_t k = 0; k < l_nPos; ++k) ++l_it;
          l_list.setVal(l_it, l_n);
          l_model[l_nPos] = l_n;
        }
        break;
      case 7: {
        // Equal lists share storage after this, so later steps also change lists that came to
        // share by comparison and not by copying.
        bool l_bEqual = l_list == l_lists[j];
        EXPECT_EQ(l_bEqual, l_model == l_models[j]);
        break;
      }
    }
    // All lists are checked after every step, not just the changed one, because a change that
    // failed to unshare shows up in another list.
    for (size_t k = 0; k < l_lists.size(); ++k) {
      ASSERT_EQ(values(l_lists[k]), l_models[k]) << "step " << l_nStep;
      ASSERT_NO_THROW(l_lists[k].checkList());
    }
  }
}

TEST(NodesPool, CountersAndStatistics) {
  // A pool of its own lets this test state absolute counts.
  NodesPool l_pool;
  l_pool.setChunkSize(4);
  std::vector<Node*> l_nodes;
  for (int i = 0; i < 5; ++i) {
    Node* l_node = l_pool.getNode();
    EXPECT_EQ(l_node->next, nullptr);
    EXPECT_EQ(l_node->value, 0u);
    // Leaves a mark in the node, so that the zero checked after reuse shows that getNode clears
    // it.
    l_node->value = 7;
    l_nodes.push_back(l_node);
  }
  // Five nodes from chunks of four need two chunks: 8 - 5 = 3.
  EXPECT_EQ(l_pool.getNrFreeNodes(), 3u);  // the second chunk's fresh nodes
  l_pool.putNode(l_nodes[0]);
  l_nodes[1]->next = l_nodes[2];
  // The caller passes first node, last node and length of the chain. Free nodes go from 3 to 4
  // with the single node and to 6 with these two.
  l_pool.putLinkedList(l_nodes[1], l_nodes[2], 2);
  EXPECT_EQ(l_pool.getNrFreeNodes(), 6u);
  Node* l_reused = l_pool.getNode();
  EXPECT_EQ(l_reused, l_nodes[1]);  // the most recently returned chain comes first
  EXPECT_EQ(l_reused->value, 0u);
  EXPECT_EQ(l_reused->next, nullptr);
  NodesPool::Counters l_c = l_pool.counters();
  EXPECT_EQ(l_c.chunks, 2u);
  EXPECT_EQ(l_c.nodesInChunks, 8u);
  EXPECT_EQ(l_c.nodesGot, 6u);
  EXPECT_EQ(l_c.nodesPut, 3u);
  // Used counts nodes taken fresh from a chunk. Together with the one reused node this makes the
  // six that were handed out.
  EXPECT_EQ(l_c.nodesUsed, 5u);
  EXPECT_EQ(l_c.nodesReused, 1u);
  testing::internal::CaptureStdout();
  l_pool.printStatistic();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "chunks got: 2\ntotally nodes in chunks: 8 (0MB)\ntotally nodes used: 5\nnodes got: 6\n"
            "nodes put: 3\nnodes reused: 1\n");

  testing::internal::CaptureStdout();
  UList::printStatistic();
  std::string l_out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(l_out.find("new lists created: "), 0u);
  EXPECT_NE(l_out.find("\nfast equal: "), std::string::npos);
  EXPECT_LT(l_out.find("slow equal: "), l_out.find("not equal: ", l_out.find("slow equal: ") + 1));
  EXPECT_NE(l_out.find("chunks got: "), std::string::npos);
}

TEST(UList, ListsOnSeveralThreadsShareThePoolSafely) {
  // Each thread owns its lists; only the pool and the counters are shared.
  auto l_work = [](unsigned p_nSeed, bool* p_bOk) {
    std::mt19937 l_rng(p_nSeed);
    std::vector<UList> l_lists(4);
    std::vector<V> l_models(4);
    for (int i = 0; i < 20000; ++i) {
      size_t k = l_rng() % 4;
      // Appends on two draws out of three, so the lists tend to grow while nodes keep going back
      // to the pool from all threads.
      if (l_rng() % 3) {
        unsigned l_n = l_rng();
        l_lists[k].append(l_n);
        l_models[k].push_back(l_n);
      } else if (!l_models[k].empty()) {
        l_lists[k].delFirst();
        l_models[k].erase(l_models[k].begin());
      }
    }
    *p_bOk = true;
    for (size_t k = 0; k < 4; ++k) *p_bOk = *p_bOk && values(l_lists[k]) == l_models[k];
  };
  // Starting from false makes a thread that never reaches its end count as a failure. Separate
  // bool elements can be written from several threads at once, which the packed bits of a
  // std::vector<bool> do not allow.
  bool l_ok[4] = {false, false, false, false};
  std::vector<std::thread> l_threads;
  for (unsigned t = 0; t < 4; ++t) l_threads.emplace_back(l_work, t + 1, &l_ok[t]);
  for (std::thread& l_thread : l_threads) l_thread.join();
  for (bool l_b : l_ok) EXPECT_TRUE(l_b);
}

TEST(UList, CheckListReportsBrokenChains) {
  UList l_list = listOf({1, 2, 3});
  UList l_other(9);
  // The nodes are fetched while the chain is whole, as the links changed below are needed again
  // for the repair.
  Node* l_second = l_list.begin().node()->next;
  Node* l_last = l_second->next;

  // A chain longer than its count: reported and thrown, never an abort.
  l_last->next = l_other.begin().node();
  testing::internal::CaptureStdout();
  try {
    l_list.checkList();
    ADD_FAILURE() << "no exception";
  } catch (const zelkmc::exc::Exc& e) {
    EXPECT_EQ(e.getMsg().rfind("false tail:3 ", 0), 0u) << e.getMsg();
  }
  std::string l_out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(l_out.rfind("false tail:3 ", 0), 0u);
  EXPECT_NE(l_out.find("\n1 2 3 9 \n"), std::string::npos);
  // Each break is mended before the next step, so the lists are whole again when they go out of
  // scope and give up their nodes.
  l_last->next = nullptr;

  // A chain that ends early: reported only.
  l_second->next = nullptr;
  // The chain stops after 2 with a count of 3, and the printed values end there as well.
  testing::internal::CaptureStdout();
  EXPECT_NO_THROW(l_list.checkList());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "false last pointer!\n1 2 \n");
  l_second->next = l_last;

  testing::internal::CaptureStdout();
  // Silence here shows that both repairs worked and that a sound list yields no report.
  l_list.checkList();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
