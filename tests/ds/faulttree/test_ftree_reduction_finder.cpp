// The reduction finder on small trees: which candidates each rule finds, their numbers across
// the rules, and the order of their nodes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "FaultTreeDrawing.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeReductionFinder.h"

namespace {

using ds_test::FaultTreeDrawing;

// A tree with its nodes named, and the rules to run on it.
struct Tree {
  FaultTreeDrawing m_cDrawing;
  // Keyed by node and not by name, so several nodes may carry one name: the four-event case calls
  // its events "e" and its AND gates "a".
  std::map<KR_DS_Node*, std::string> m_mNames;
  // Hands the node back, so that a node can be named in the same expression that draws it.
  KR_DS_Node* Name(KR_DS_Node* p_pcNode, const std::string& p_sName) {
    m_mNames[p_pcNode] = p_sName;
    return p_pcNode;
  }
  // Takes inputs that already exist, so a tree written this way is drawn bottom first. With an
  // empty list the gate starts bare and gets its inputs later through Arc.
  KR_DS_Node* Gate(const std::string& p_sName, const wxChar* p_pchClass,
                   const std::vector<KR_DS_Node*>& p_vInputs) {
    return Name(m_cDrawing.Gate(p_pchClass, p_vInputs), p_sName);
  }
  // A leaf marked logical is what the cases mean by a shared event. Rule 4 depends on the mark:
  // the tree for 2 of 3 with a plain leaf in place of z yields no voting gate.
  KR_DS_Node* Shared(const std::string& p_sName, long p_nId) {
    KR_DS_Node* l_pcLeaf = Name(m_cDrawing.Leaf(p_nId), p_sName);
    l_pcLeaf->SetLogical(true);
    return l_pcLeaf;
  }
  // "number:kind:node,node;" per candidate.
  std::string Found(KR_DS_FTreeReductionFinder& p_rFinder) {
    // Follows the map's own order, so the expected texts pin the numbering and the node order as
    // well as the content. A node without a name, such as a leaf drawn straight from m_cDrawing,
    // would appear as "?".
    std::string l_sText;
    for (const auto& l_rEntry : p_rFinder.GetMap()) {
      l_sText += std::to_string(l_rEntry.first) + ":" + std::to_string(l_rEntry.second->m_nKind) + ":";
      for (KR_DS_Node* l_pcNode : l_rEntry.second->m_lNodes)
        l_sText += (m_mNames.count(l_pcNode) ? m_mNames[l_pcNode] : "?") + ",";
      // With the comma after each node and this semicolon, candidate 1 of kind 1 with the single
      // node or2 reads "1:1:or2,;". An empty map gives an empty text.
      l_sText += ";";
    }
    return l_sText;
  }
};

struct FinderCase {
  const char* m_pchWhat;
  // Draws the tree and ends by setting its top gate. The order of drawing matters, since the
  // numbers and node orders in m_pchFound depend on it.
  std::function<void(Tree&)> m_fBuild;
  const char* m_pchRules;  // the rules run, in this order
  const char* m_pchFound;
};

// The digit is also the kind its candidates carry, so rule 5 records entries such as "1:5:". Other
// characters run nothing.
void RunRule(KR_DS_FTreeReductionFinder& p_rFinder, char p_chRule) {
  switch (p_chRule) {
    case '1': p_rFinder.FindUnneededGates(); break;
    case '2': p_rFinder.FindChainsOfIdenticalGates(); break;
    case '3': p_rFinder.FindUnneededNegations(); break;
    case '4': p_rFinder.FindPossibleMOFNInputs(); break;
    case '5': p_rFinder.FindMultipleInputs(); break;
  }
}

const FinderCase kCases[] = {
    {"nothing to reduce",
     [](Tree& t) {
       auto* a = t.m_cDrawing.Leaf(1);
       auto* b = t.m_cDrawing.Leaf(2);
       t.m_cDrawing.Top(t.Gate("and", wxT("AND"), {a, b}));
     },
     "12345", ""},
    {"a one-input gate over an event is needed, over a gate it is not",
     [](Tree& t) {
       auto* a = t.m_cDrawing.Leaf(1);
       auto* b = t.m_cDrawing.Leaf(2);
       auto* g1 = t.Gate("or1", wxT("OR"), {a});
       auto* inner = t.Gate("and", wxT("AND"), {b, t.m_cDrawing.Leaf(3)});
       // Its single input is a gate, so or2 is reported; or1 has a lone event below it and stays.
       auto* g2 = t.Gate("or2", wxT("OR"), {inner});
       t.m_cDrawing.Top(t.Gate("top", wxT("AND"), {g1, g2}));
     },
     "1", "1:1:or2,;"},
    {"AND(AND(a, b), c) is a chain, OR(AND(a, b), c) is none",
     [](Tree& t) {
       auto* lower = t.Gate("lower", wxT("AND"), {t.m_cDrawing.Leaf(1), t.m_cDrawing.Leaf(2)});
       auto* upper = t.Gate("upper", wxT("AND"), {lower, t.m_cDrawing.Leaf(3)});
       auto* other = t.Gate("andb", wxT("AND"), {t.m_cDrawing.Leaf(4), t.m_cDrawing.Leaf(5)});
       auto* orgate = t.Gate("or", wxT("OR"), {other, t.m_cDrawing.Leaf(6)});
       // top and or are both OR and form the second chain. upper hangs below the same top but is
       // an AND, so it heads a chain of its own with lower, and andb below or joins none.
       t.m_cDrawing.Top(t.Gate("top", wxT("OR"), {upper, orgate}));
     },
     "2", "1:2:upper,lower,;2:2:top,or,;"},
    {"a chain three deep drawn top first keeps the order top, middle, bottom",
     [](Tree& t) {
       // The gates are created bare so that top comes first; the arcs then run from input to gate,
       // as in Arc(middle, top).
       auto* top = t.Gate("top", wxT("AND"), {});
       auto* middle = t.Gate("middle", wxT("AND"), {});
       auto* bottom = t.Gate("bottom", wxT("AND"), {t.m_cDrawing.Leaf(1), t.m_cDrawing.Leaf(2)});
       t.m_cDrawing.Arc(middle, top);
       t.m_cDrawing.Arc(t.m_cDrawing.Leaf(3), top);
       t.m_cDrawing.Arc(bottom, middle);
       t.m_cDrawing.Arc(t.m_cDrawing.Leaf(4), middle);
       t.m_cDrawing.Top(top);
     },
     "2", "1:2:top,middle,bottom,;"},
    {"drawn bottom first, the middle gate starts the chain",
     [](Tree& t) {
       // The same shape as the case before, with the gates drawn in the opposite order. top ends
       // up behind middle and bottom in their record and does not open a second one.
       auto* bottom = t.Gate("bottom", wxT("AND"), {t.m_cDrawing.Leaf(1), t.m_cDrawing.Leaf(2)});
       auto* middle = t.Gate("middle", wxT("AND"), {bottom, t.m_cDrawing.Leaf(3)});
       t.m_cDrawing.Top(t.Gate("top", wxT("AND"), {middle, t.m_cDrawing.Leaf(4)}));
     },
     "2", "1:2:middle,bottom,top,;"},
    {"AND chains are numbered before an OR chain; exclusive-or chains are no chains",
     [](Tree& t) {
       // Drawn before the ANDs and still numbered 3: the gate class decides first, and the drawing
       // order counts within a class, a2 before b2.
       auto* orlow = t.Gate("orlow", wxT("OR"), {t.m_cDrawing.Leaf(1), t.m_cDrawing.Leaf(2)});
       auto* orup = t.Gate("orup", wxT("OR"), {orlow, t.m_cDrawing.Leaf(3)});
       auto* a1 = t.Gate("a1", wxT("AND"), {t.m_cDrawing.Leaf(4), t.m_cDrawing.Leaf(5)});
       auto* a2 = t.Gate("a2", wxT("AND"), {a1, t.m_cDrawing.Leaf(6)});
       auto* b1 = t.Gate("b1", wxT("AND"), {t.m_cDrawing.Leaf(7), t.m_cDrawing.Leaf(8)});
       auto* b2 = t.Gate("b2", wxT("AND"), {b1, t.m_cDrawing.Leaf(9)});
       auto* x1 = t.Gate("x1", wxT("XOR"), {t.m_cDrawing.Leaf(10), t.m_cDrawing.Leaf(11)});
       auto* x2 = t.Gate("x2", wxT("XOR"), {x1, t.m_cDrawing.Leaf(12)});
       // An XOR top keeps the AND and OR chains apart from what lies above them. With x2 and x1 it
       // makes three exclusive-ors in a row, and still none is reported.
       t.m_cDrawing.Top(t.Gate("top", wxT("XOR"), {orup, a2, b2, x2}));
     },
     "2", "1:2:a2,a1,;2:2:b2,b1,;3:2:orup,orlow,;"},
    {"double negations: one candidate for all pairs; of three in a row one pair",
     [](Tree& t) {
       auto* n1 = t.Gate("n1", wxT("NEG"), {t.m_cDrawing.Leaf(1)});
       auto* n2 = t.Gate("n2", wxT("NEG"), {n1});
       auto* m1 = t.Gate("m1", wxT("NEG"), {t.m_cDrawing.Leaf(2)});
       auto* m2 = t.Gate("m2", wxT("NEG"), {m1});
       // The third negation in this row. m2 and m1 cancel out and are recorded; m3 has no partner
       // left and stays, so the branch still means the negation of leaf 2.
       auto* m3 = t.Gate("m3", wxT("NEG"), {m2});
       t.m_cDrawing.Top(t.Gate("top", wxT("AND"), {n2, m3}));
     },
     "3", "1:3:n2,n1,m2,m1,;"},
    {"numbers run across the rules: two chains, then the negation",
     [](Tree& t) {
       auto* a1 = t.Gate("a1", wxT("AND"), {t.m_cDrawing.Leaf(1), t.m_cDrawing.Leaf(2)});
       auto* a2 = t.Gate("a2", wxT("AND"), {a1, t.m_cDrawing.Leaf(3)});
       auto* o1 = t.Gate("o1", wxT("OR"), {t.m_cDrawing.Leaf(4), t.m_cDrawing.Leaf(5)});
       auto* o2 = t.Gate("o2", wxT("OR"), {o1, t.m_cDrawing.Leaf(6)});
       auto* n1 = t.Gate("n1", wxT("NEG"), {t.m_cDrawing.Leaf(7)});
       auto* n2 = t.Gate("n2", wxT("NEG"), {n1});
       // Both rules add to the map of one finder: the chains take 1 and 2, so the negations get
       // number 3. The second 3 in "3:3:" is their kind.
       t.m_cDrawing.Top(t.Gate("top", wxT("XOR"), {a2, o2, n2}));
     },
     "23", "1:2:a2,a1,;2:2:o2,o1,;3:3:n2,n1,;"},
    {"(X*Y)+(X*Z)+(Y*Z) over shared events is 2 of 3",
     [](Tree& t) {
       auto* x = t.Shared("x", 1);
       auto* y = t.Shared("y", 2);
       auto* z = t.Shared("z", 3);
       auto* a1 = t.Gate("a1", wxT("AND"), {x, y});
       auto* a2 = t.Gate("a2", wxT("AND"), {x, z});
       auto* a3 = t.Gate("a3", wxT("AND"), {y, z});
       // Three events have three pairs and each pair has its AND, so the OR holds when at least
       // two events occur. The candidate lists the OR and then its ANDs in input order, not the
       // events.
       t.m_cDrawing.Top(t.Gate("or", wxT("OR"), {a1, a2, a3}));
     },
     "4", "1:4:or,a1,a2,a3,;"},
    {"one event not shared: no voting gate",
     [](Tree& t) {
       auto* x = t.Shared("x", 1);
       auto* y = t.Shared("y", 2);
       // Feeds two gates like x and y but lacks the logical mark, the one difference from the tree
       // before.
       auto* z = t.Name(t.m_cDrawing.Leaf(3), "z");
       t.m_cDrawing.Top(t.Gate("or", wxT("OR"), {t.Gate("a1", wxT("AND"), {x, y}),
                                                  t.Gate("a2", wxT("AND"), {x, z}),
                                                  t.Gate("a3", wxT("AND"), {y, z})}));
     },
     "4", ""},
    {"(X*Y)+(X*Z) is not all pairs of X, Y, Z: no voting gate, but a relocation",
     [](Tree& t) {
       auto* x = t.Shared("x", 1);
       auto* y = t.Shared("y", 2);
       auto* z = t.Shared("z", 3);
       // The pair y, z is missing, so rule 4 records nothing and uses up no number; rule 5 then
       // starts at 1. x stands under both ANDs and can be drawn out, as (X*Y)+(X*Z) = X*(Y+Z). The
       // event leads the record, followed by the OR and its ANDs.
       t.m_cDrawing.Top(t.Gate("or", wxT("OR"), {t.Gate("a1", wxT("AND"), {x, y}),
                                                  t.Gate("a2", wxT("AND"), {x, z})}));
     },
     "45", "1:5:x,or,a1,a2,;"},
    {"all pairs of four events are 2 of 4",
     [](Tree& t) {
       std::vector<KR_DS_Node*> l_vEvents;
       for (long l_nId = 1; l_nId <= 4; ++l_nId) l_vEvents.push_back(t.Shared("e", l_nId));
       std::vector<KR_DS_Node*> l_vAnds;
       // With i < j each pair is built once, 3 + 2 + 1 = 6 ANDs, hence the six "a," in the
       // expected text.
       for (int i = 0; i < 4; ++i)
         for (int j = i + 1; j < 4; ++j)
           l_vAnds.push_back(t.Gate("a", wxT("AND"), {l_vEvents[i], l_vEvents[j]}));
       t.m_cDrawing.Top(t.Gate("or", wxT("OR"), l_vAnds));
     },
     "4", "1:4:or,a,a,a,a,a,a,;"},
    {"a failing OR gate leaves nothing for the next one",
     [](Tree& t) {
       auto* x = t.Shared("x", 1);
       auto* y = t.Shared("y", 2);
       auto* z = t.Shared("z", 3);
       auto* inner = t.Gate("inner", wxT("OR"), {t.m_cDrawing.Leaf(4), t.m_cDrawing.Leaf(5)});
       // bad is drawn before good and is no voting gate, as b2 has the gate inner among its
       // inputs. The events met below bad must not carry over to good, which has to come out
       // complete and as number 1.
       auto* bad = t.Gate("bad", wxT("OR"), {t.Gate("b1", wxT("AND"), {x, y}),
                                              t.Gate("b2", wxT("AND"), {inner, z})});
       auto* good = t.Gate("good", wxT("OR"), {t.Gate("a1", wxT("AND"), {x, y}),
                                                t.Gate("a2", wxT("AND"), {x, z}),
                                                t.Gate("a3", wxT("AND"), {y, z})});
       t.m_cDrawing.Top(t.Gate("top", wxT("AND"), {bad, good}));
     },
     "4", "1:4:good,a1,a2,a3,;"},
    {"(X+Y)*(X+Z) in the first pass, (X*Y)+(X*Z) in the second, X under one OR nothing",
     [](Tree& t) {
       auto* x = t.Shared("x", 1);
       auto* y = t.Shared("y", 2);
       auto* w = t.Shared("w", 4);
       // x stands under two ORs of one AND and can be drawn out, as (X+Y)*(X+Z) = X+(Y*Z).
       auto* o1 = t.Gate("o1", wxT("OR"), {x, t.m_cDrawing.Leaf(2)});
       auto* o2 = t.Gate("o2", wxT("OR"), {x, t.m_cDrawing.Leaf(3)});
       auto* andgate = t.Gate("and", wxT("AND"), {o1, o2});
       // The mirrored form: w stands under two ANDs of one OR and gets number 2, after the find of
       // the first pass.
       auto* a1 = t.Gate("a1", wxT("AND"), {w, y});
       auto* a2 = t.Gate("a2", wxT("AND"), {w, t.m_cDrawing.Leaf(5)});
       auto* orgate = t.Gate("or", wxT("OR"), {a1, a2});
       // y is an input of a1 and of single, an AND and an OR that meet only at the XOR on top, so
       // it yields no candidate.
       auto* single = t.Gate("single", wxT("OR"), {y, t.m_cDrawing.Leaf(6)});
       t.m_cDrawing.Top(t.Gate("top", wxT("XOR"), {andgate, orgate, single}));
     },
     "5", "1:5:x,and,o1,o2,;2:5:w,or,a1,a2,;"},
};

class ReductionFinder : public ::testing::TestWithParam<FinderCase> {};

TEST_P(ReductionFinder, Candidates) {
  const FinderCase& l_rCase = GetParam();
  // Tree and finder are new for each case, so the numbering starts at 1 again.
  Tree l_cTree;
  l_rCase.m_fBuild(l_cTree);
  KR_DS_FTreeReductionFinder l_cFinder(l_cTree.m_cDrawing.Graph());
  // A rule does not clear what earlier ones found: "23" ends with the candidates of both.
  for (const char* l_pch = l_rCase.m_pchRules; *l_pch; ++l_pch) RunRule(l_cFinder, *l_pch);
  EXPECT_EQ(l_rCase.m_pchFound, l_cTree.Found(l_cFinder)) << l_rCase.m_pchWhat;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReductionFinder, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FinderCase>& p_rInfo) {
                           // gtest accepts letters, digits and underscores in a parameter name and
                           // wants it unique, so the index serves as name and m_pchWhat goes into
                           // the failure message. A case inserted in the middle shifts the numbers
                           // after it.
                           return "case" + std::to_string(p_rInfo.index);
                         });

TEST(ReductionFinderTexts, KindsAndSharedRecords) {
  Tree l_cTree;
  auto* n1 = l_cTree.Gate("n1", wxT("NEG"), {l_cTree.m_cDrawing.Leaf(1)});
  l_cTree.m_cDrawing.Top(l_cTree.Gate("n2", wxT("NEG"), {n1}));
  KR_DS_FTreeReductionFinder l_cFinder(l_cTree.m_cDrawing.Graph());
  l_cFinder.FindUnneededNegations();
  // Copied by value, so the two pointers compared at the end come from separate maps.
  const KR_FTreeCandidates l_mFirst = l_cFinder.GetMap();
  // An ASSERT, because at(1) throws when the map has no such number.
  ASSERT_EQ(1u, l_mFirst.size());
  EXPECT_EQ("unneeded Negations", l_mFirst.at(1)->m_sText.ToStdString());
  // A copy of the map shares the records.
  EXPECT_EQ(l_mFirst.at(1).get(), l_cFinder.GetMap().at(1).get());
}

}  // namespace
