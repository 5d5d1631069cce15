// Nets generated in code within what ANDL can carry are written and read back equal, through
// both writer entry points. The generator is seeded, so every run sees the same nets.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "NetDump.h"
#include "zelk/andl/Net.h"
#include "zelk/andl/Writer.h"

using namespace zelkmc::andl;

namespace {

// Builds random nets that the writer must accept and the reader must give back unchanged. All
// choices come from one random sequence, so adding or removing a single draw changes everything
// generated after it. The methods avoid what ANDL refuses or reads differently: keywords as names,
// empty expressions, kinds that a default would replace, and members shared by two coarse nodes.
class NetGenerator {
 public:
  explicit NetGenerator(uint32_t p_seed) : m_rand(p_seed) {}

  std::shared_ptr<Net> net() {
    auto l_net = std::make_shared<Net>();
    // Draws 0 to 7, the net types without colours; the writer object refuses coloured ones.
    l_net->type_ = static_cast<NetType>(pick(8));
    l_net->name_ = netName();
    for (int i = pick(3); i > 0; --i) {
      std::vector<std::string> l_params;
      for (int j = pick(3); j > 0; --j) l_params.push_back(identifier());
      std::string l_joined;
      for (size_t j = 0; j < l_params.size(); ++j) l_joined += (j ? "," : "") + l_params[j];
      l_net->functions_->push_back(std::make_shared<Function>(identifier(), l_joined, expression(3)));
    }
    const int l_nSets = pick(4);
    for (int i = 0; i < l_nSets; ++i) l_net->valuesets_->push_back(identifier());
    for (int i = pick(5); i > 0; --i) {
      std::vector<std::string> l_values;
      // There can be one value more than there are value sets, and one in four is empty. The flag
      // keeps "=" out, since an item such as a=1 would be read as a value for the set a.
      for (int j = pick(l_nSets + 2); j > 0; --j) l_values.push_back(pick(4) == 0 ? std::string() : expression(2, true));
      l_net->constants_->push_back(std::make_shared<Constant>(static_cast<ConstType>(pick(2)), identifier(),
                                                              pick(2) ? "all" : identifier(), l_values));
    }
    // Kinds as the reader will see them: a kind of its own, or the one in force before.
    std::vector<std::string> l_places;
    // Starts from the kind the reader assumes before any header, so the generated kind and the one
    // read back agree from the first place on.
    int l_kind = defaultPlace(l_net->type_);
    for (int i = pick(6); i > 0; --i) {
      int l_want = pick(3);
      // A place without a kind is written without a header and would take the kind before it. In a
      // cpn net a first draw of PL_NONE therefore becomes PL_CONTINUOUS.
      if (l_want == PL_NONE) l_want = l_kind;
      l_kind = l_want;
      auto l_p = std::make_shared<Place>(static_cast<PlType>(l_want), unique(l_places), expression(2));
      l_p->fixed_ = pick(3) == 0;
      l_net->places_->push_back(l_p);
    }
    for (int i = pick(3); i > 0; --i) l_net->observers_->push_back(std::make_shared<Observer>(identifier(), expression(2)));
    std::vector<std::string> l_transitions;
    l_kind = defaultTrans(l_net->type_);
    for (int i = pick(6); i > 0; --i) {
      int l_want = pick(6);
      if (l_want == TR_NONE) l_want = l_kind;
      l_kind = l_want;
      OwnedList<Condition> l_conditions;
      OwnedList<Update> l_updates;
      // One transition in four keeps a null list of conditions. The dump shows null and empty
      // lists alike, so the comparison holds although the reader may return an empty list.
      if (pick(4)) {
        l_conditions = std::make_unique<List<Condition>>();
        for (int j = pick(3) + 1; j > 0; --j) {
          const CondType l_types[] = {COND_BARE, COND_EQUAL, COND_LESS, COND_GREATER_EQUAL};
          CondType l_type = l_types[pick(4)];
          // A bare condition must have no value and the other forms must have one; the writer
          // refuses both mismatches.
          l_conditions->push_back(
              std::make_shared<Condition>(identifier(), l_type == COND_BARE ? std::string() : expression(2), l_type));
        }
      }
      if (pick(4)) {
        l_updates = std::make_unique<List<Update>>();
        for (int j = pick(3) + 1; j > 0; --j)
          l_updates->push_back(std::make_shared<Update>(identifier(), expression(2), static_cast<UpdateType>(pick(3))));
      }
      // The guard stays empty because uncoloured ANDL has no place for it and the writer refuses
      // one.
      auto l_t = std::make_shared<Transition>(static_cast<TrType>(l_want), unique(l_transitions), std::string(),
                                              std::move(l_conditions), std::move(l_updates),
                                              pick(3) ? expression(3) : std::string());
      l_t->reversible_ = pick(2) == 0;
      l_net->transitions_->push_back(l_t);
    }
    // Coarse nodes group elements not grouped yet, or further coarse nodes.
    std::set<std::string> l_grouped;
    std::vector<std::string> l_coarse;
    for (int i = pick(4); i > 0; --i) {
      const int l_type = pick(2);
      const auto& l_pool = l_type == COARSE_PLACE ? l_places : l_transitions;
      std::vector<std::string> l_members;
      for (int j = pick(3); j > 0 && !l_pool.empty(); --j) {
        const std::string& l_m = l_pool[pick(static_cast<int>(l_pool.size()))];
        // A member may belong to one coarse node only, so a name drawn again is dropped and the
        // node gets fewer members. The prefixes keep a place and a transition of the same name
        // apart.
        if (l_grouped.insert((l_type == COARSE_PLACE ? "p:" : "t:") + l_m).second) l_members.push_back(l_m);
      }
      l_net->coarse_->push_back(std::make_shared<Coarse>(l_type, unique(l_coarse), l_members));
    }
    return l_net;
  }

 private:
  // Gives 0 to p_n - 1. p_n must be above zero because of the remainder.
  int pick(int p_n) { return static_cast<int>(m_rand() % static_cast<uint32_t>(p_n)); }

  // Makes names of one to six characters. The numbers 53 and 37 are the lengths of the two
  // alphabets and must change with them. A keyword is thrown away and drawn again; the list is in
  // lower case only, as the reader takes "Place" for a plain name.
  std::string identifier() {
    static const char* const s_first = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    static const char* const s_rest = "abcdefghijklmnopqrstuvwxyz0123456789_";
    static const std::set<std::string> s_keywords = {
        "pn", "xpn", "spn", "gspn", "xspn", "cpn", "hpn", "tpn", "functions", "constants", "valuesets", "places",
        "observers", "transitions", "coarse", "discrete", "continuous", "stochastic", "immediate", "scheduled",
        "deterministic", "place", "transition", "fix", "rev", "int", "double", "group"};
    for (;;) {
      std::string l_s(1, s_first[pick(53)]);
      for (int i = pick(6); i > 0; --i) l_s += s_rest[pick(37)];
      if (!s_keywords.count(l_s)) return l_s;
    }
  }

  // A name not in the list yet, which it joins.
  std::string unique(std::vector<std::string>& p_names) {
    for (;;) {
      std::string l_s = identifier();
      if (std::find(p_names.begin(), p_names.end(), l_s) == p_names.end()) {
        p_names.push_back(l_s);
        return l_s;
      }
    }
  }

  std::string number() {
    static const char* const s_numbers[] = {"0", "7", "12", "007", "1.5", ".5", "3.", "2e3", "1.5E-3", "4.e+2"};
    return s_numbers[pick(10)];
  }

  std::string operand(int p_depth, bool p_noAssign) {
    // At depth 0 only names and numbers can be drawn, which ends the recursion. Brackets always
    // get content, because the reader refuses empty ones such as f() in an expression.
    switch (pick(p_depth > 0 ? 6 : 2)) {
      case 0: return identifier();
      case 1: return number();
      case 2: return "(" + expression(p_depth - 1, p_noAssign) + ")";
      case 3: return "[" + expression(p_depth - 1, p_noAssign) + "]";
      case 4: return "{" + expression(p_depth - 1, p_noAssign) + "}";
      default: return identifier() + "(" + expression(p_depth - 1, p_noAssign) + "," + expression(0, p_noAssign) + ")";
    }
  }

  // Operands joined by operators; no "=" where a value list could take it for a named item.
  std::string expression(int p_depth, bool p_noAssign = false) {
    // "=" has to stay last: picking from 21 of the 22 entries is what leaves it out. No operand
    // starts with "/" or "*", so a drawn "/" cannot open a comment with the text after it.
    static const char* const s_ops[] = {"+",  "-",  "*",  "/", "%", "^", "<",  ">",  "<=", ">=", "==",
                                        "!=", "&&", "||", "&", "|", "->", "@", "#", ",",  ".",  "="};
    std::string l_s = pick(5) == 0 ? std::string(pick(2) ? "-" : "!") : std::string();
    l_s += operand(p_depth, p_noAssign);
    for (int i = pick(3); i > 0; --i) {
      l_s += s_ops[pick(p_noAssign ? 21 : 22)];
      l_s += operand(p_depth, p_noAssign);
    }
    return l_s;
  }

  // Identifiers and numbers separated by "." or "-", so that no two pieces run together into a
  // keyword; the numbers have no exponent, whose sign could not stand in a name.
  std::string netName() {
    static const char* const s_numbers[] = {"0", "7", "12", "007", "1.5", ".5", "3."};
    auto l_piece = [&] { return pick(2) ? identifier() : std::string(s_numbers[pick(7)]); };
    std::string l_s = l_piece();
    for (int i = pick(3); i > 0; --i) l_s += (pick(2) ? "." : "-") + l_piece();
    return l_s;
  }

  // Repeats the reader's defaults for places: 2 in a cpn net, 1 in an hpn net, otherwise none. If
  // the reader changes, this and defaultTrans must follow.
  static int defaultPlace(NetType p_type) { return p_type == CPN ? PL_CONTINUOUS : p_type == HPN ? PL_DISCRETE : PL_NONE; }
  static int defaultTrans(NetType p_type) {
    if (p_type == CPN) return TR_CONTINUOUS;
    return p_type == SPN || p_type == GSPN || p_type == XSPN || p_type == HPN ? TR_STOCHASTIC : TR_NONE;
  }

  std::mt19937 m_rand;
};

}  // namespace

TEST(AndlRoundTrip, GeneratedNetsReadBackEqual) {
  NetGenerator l_gen(20240611u);
  for (int i = 0; i < 300; ++i) {
    auto l_net = l_gen.net();
    // Taken before writing, so a writer that altered the net would show up in the comparison.
    const std::string l_want = zelk_test::DumpNet(*l_net);
    SCOPED_TRACE("net " + std::to_string(i) + ":\n" + l_want);
    std::ostringstream l_andl;
    ASSERT_NO_THROW(write(l_andl, *l_net));
    EXPECT_EQ(zelk_test::DumpNet(*zelk_test::ReadAndlText(l_andl.str())), l_want) << l_andl.str();
    std::ostringstream l_stream;
    ASSERT_NO_THROW(l_stream << *l_net);
    // The second pass repeats the check for the stream operator, whose text differs from that of
    // write() in indentation.
    EXPECT_EQ(zelk_test::DumpNet(*zelk_test::ReadAndlText(l_stream.str())), l_want) << l_stream.str();
  }
}
