/*
 * Checks LongInt, an integer type of unbounded size, by building numbers from text or unsigned
 * values, applying operators and comparing the result as decimal text. Text is compared because
 * the values outgrow built-in types. The tests share no state, but several reuse one number
 * through a chain of steps, so the order of statements inside a test matters. Besides the value,
 * they pin down whether a number holds storage, since a zero without storage and a stored zero can
 * give different results.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "zelk/longint/LongInt.h"
#include "zelk/misc/Exception.h"

using zelkmc::aux::LongInt;

// Reference values computed with Python's integers (ceil division as -(-a // b)).
TEST(LongInt, ArithmeticAgainstReferenceValues) {
  // The order field is the sign of a compared with b: 1, 0 or -1. The three comparison checks
  // below each test it against zero.
  struct Case {
    const char *a, *b, *sum, *product, *difference, *ceilQuotient;
    int order;
  };
  // The quotient is rounded up: 61750 / 766 is 80 with remainder 470, so 81 is expected. The pair
  // 2^64 and 2^64 - 1 lies on both sides of the 64-bit limit, and its quotient, barely above 1,
  // becomes 2. Rows with a smaller than b expect a negative difference and the quotient 1.
  const Case l_cases[] = {
    {"6", "3", "9", "18", "3", "2", 1},
    {"61750", "766", "62516", "47300500", "60984", "81", 1},
    {"48629880965784113195", "1973060", "48629880965786086255", "95949672938350002380526700", "48629880965782140135", "24646934693210", 1},
    {"1693323846946358536196132136771974749588", "1762458109247857479779693508354040358746", "3455781956194216015975825645126015108334", "2984412345633387471295222984906133899484352682901032805166058753446989035696648", "-69134262301498943583561371582065609158", "1", -1},
    {"991640850647926355079786418966604500550995622396154935118581", "3800919183305686577878731", "991640850647926355079786418966604504351914805701841512997312", "3769146732177272560313348091356171528749018337725741523458276976981174737278922800711", "991640850647926355079786418966604496750076439090468357239850", "260895010607799669204766913093101822", 1},
    {"284348773260760584532919131695249995269463988790206831034314898601036126205382490420195906", "7462736637806647660718973901794", "284348773260760584532919131695249995269463988790206831034322361337673932853043209394097700", "2122020008128453241458453578975707922780427873447562443614483535598207520858140233986986393515066426858057037114684855364", "284348773260760584532919131695249995269463988790206831034307435864398319557721771446294112", "38102479969644587123839268584969605107267549210105494878284", 1},
    {"4434761080576430277", "6052050957029946834", "10486812037606377111", "26839400041901746023471308070817893018", "-1617289876453516557", "1", -1},
    {"701129384560955995478786409953314424175423761318927821908849158323862435165907882000047001329908287893351438923527414818", "580665447965899787188889083101407248814320093985802975261082", "701129384560955995478786409953314424175423761318927821908849738989310401065695070889130102737157102213445424726502675900", "407121608168143135201323660887572263178315220047179685318818441717445059900891580015573980206640239237300334414610072894739088646941817572381165192775912017759441472675868065513076", "701129384560955995478786409953314424175423761318927821908848577658414469266120693110963899922659473573257453120552153736", "1207458420364165674575788231019347083139282635232290593290310", 1},
    {"18446744073709551616", "18446744073709551615", "36893488147419103231", "340282366920938463444927863358058659840", "1", "2", 1},
    {"1000000000000000000000000000000", "1000000000000000000000000000000", "2000000000000000000000000000000", "1000000000000000000000000000000000000000000000000000000000000", "0", "1", 0},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(std::string(l_case.a) + " and " + l_case.b);
    LongInt l_a(l_case.a), l_b(l_case.b);
    EXPECT_EQ((l_a + l_b).toString(false), l_case.sum);
    EXPECT_EQ((l_a * l_b).toString(false), l_case.product);
    EXPECT_EQ((l_a / l_b).toString(false), l_case.ceilQuotient);
    // The in-place subtraction works on a copy, because l_a is still needed for the comparisons
    // and for the last check of the operands.
    LongInt l_diff(l_a);
    l_diff -= l_b;
    EXPECT_EQ(l_diff.toString(false), l_case.difference);
    EXPECT_EQ(l_a > l_b, l_case.order > 0);
    EXPECT_EQ(l_b > l_a, l_case.order < 0);
    EXPECT_EQ(l_a == l_b, l_case.order == 0);
    EXPECT_EQ(l_a.toString(false), l_case.a);  // the operands are untouched
  }
}

TEST(LongInt, UnsignedOperandsBuildLargeValues) {
  LongInt l_factorial(1);
  for (unsigned i = 2; i <= 40; ++i) l_factorial *= i;
  EXPECT_EQ(l_factorial.toString(false), "815915283247897734345611269596115894272000000000");
  // The number in brackets is the count of digits less one: 40! has 48 digits, hence 47.
  EXPECT_EQ(l_factorial.toString(true), "815,915,283,247,897,734,345,611,269,596,115,894,272,000,000,000 (47)");
  LongInt l_power(1);
  // Both sides are the same object, so the addition must not overwrite digits it has yet to read.
  // Each pass doubles the value, and 200 passes from 1 give 2^200.
  for (int i = 0; i < 200; ++i) l_power += l_power;
  EXPECT_EQ(l_power.toString(false), "1606938044258990275541962092341162602522202993782792835301376");
  LongInt l_three(LongInt("515377520732011331036461129765621272702107522001"));
  // Seven times the expected quotient is 3 more than the dividend, so this division has a
  // remainder and is rounded up. The next two steps change the last digits from 572 to 500 and
  // then to 501.
  l_three /= 7u;
  EXPECT_EQ(l_three.toString(false), "73625360104573047290923018537945896100301074572");
  l_three -= 72u;
  l_three += 1u;
  EXPECT_EQ(l_three.toString(false), "73625360104573047290923018537945896100301074501");
}

TEST(LongInt, ZeroWithoutStorage) {
  LongInt l_zero(0);
  EXPECT_EQ(l_zero.toString(true), "0");
  EXPECT_TRUE(l_zero.isNull());
  EXPECT_FALSE(l_zero.hasStorage());
  LongInt l_seven(7);
  l_seven -= 7u;
  EXPECT_TRUE(l_seven.isNull());
  EXPECT_TRUE(l_seven.hasStorage());  // storage once taken stays

  // Subtraction from a zero without storage gives 0; from a stored zero it goes negative.
  LongInt l_bare;
  // The value stays 0 although 5 is taken away, yet the number gains storage by it.
  l_bare -= 5u;
  EXPECT_EQ(l_bare.toString(false), "0");
  EXPECT_TRUE(l_bare.hasStorage());
  // l_seven is a stored zero since the subtraction above, which is why it can go down to -5. The
  // checks further down rely on that value.
  l_seven -= LongInt(5);
  EXPECT_EQ(l_seven.toString(false), "-5");

  // Zero operands leave a bare zero bare.
  LongInt l_untouched;
  l_untouched += LongInt(0);
  l_untouched -= 0u;
  l_untouched *= 9u;
  l_untouched /= LongInt(0);  // not divided, so no exception
  EXPECT_FALSE(l_untouched.hasStorage());
  LongInt l_copy(l_seven - l_seven);  // a zero result copies without storage
  // A further copy is made for the check, because l_copy may be the subtraction's own result,
  // built in place.
  EXPECT_FALSE(LongInt(l_copy).hasStorage());

  EXPECT_TRUE(LongInt() == LongInt(0));
  EXPECT_TRUE(LongInt() == l_bare);  // bare zero equals stored zero
  EXPECT_FALSE(LongInt() > l_bare);
  EXPECT_TRUE(LongInt() > l_seven);  // -5 is below zero
  LongInt l_mul(4);
  // The reverse of the bare cases: a stored 4 times a bare zero becomes 0 but keeps its storage.
  l_mul *= LongInt();
  EXPECT_TRUE(l_mul.isNull());
  EXPECT_TRUE(l_mul.hasStorage());
}

TEST(LongInt, DivisionRoundsUpAndRefusesZero) {
  // 3.5 goes up to 4, while the exact quotient 6 / 3 on the next line must not be raised.
  EXPECT_EQ((LongInt(7) / LongInt(2)).toString(false), "4");
  EXPECT_EQ((LongInt(6) / LongInt(3)).toString(false), "2");
  // A bare zero as dividend gives 0 before the divisor matters, so no exception comes even for 0 /
  // 0.
  EXPECT_EQ((LongInt(0) / LongInt(0)).toString(false), "0");
  try {
    LongInt(5) / LongInt(0);
    FAIL() << "no exception";
  } catch (const zelkmc::exc::ZeroDivisionExc& e) {
    EXPECT_EQ(e.getMsg(), "");
    EXPECT_EQ(e.getExcName(), "Division by zero");
  }
  LongInt l_n(5);
  EXPECT_THROW(l_n /= 0u, zelkmc::exc::ZeroDivisionExc);
  LongInt l_storedZero(3);
  // 3 - 3 leaves a zero with storage, and dividing that by zero throws, unlike the bare 0 / 0
  // above.
  l_storedZero -= 3u;
  EXPECT_THROW(l_storedZero /= 0u, zelkmc::exc::ZeroDivisionExc);  // only a bare zero is spared
}

TEST(LongInt, AssignmentAndText) {
  LongInt l_a(12);
  LongInt l_b;
  l_a = l_b;  // bare zero into stored number: set to 0, storage kept
  EXPECT_TRUE(l_a.isNull());
  EXPECT_TRUE(l_a.hasStorage());
  l_b = LongInt(9);
  EXPECT_EQ(l_b.toString(false), "9");
  // Assigning 0 keeps the storage a number has and gives none to a number without it, as l_b and
  // l_c show in turn.
  l_b = 0u;
  EXPECT_TRUE(l_b.hasStorage());
  LongInt l_c;
  l_c = 0u;
  EXPECT_FALSE(l_c.hasStorage());
  l_c = 1234u;
  std::ostringstream l_os;
  // Streaming uses the pretty form with separators and the bracketed count, not the plain digits.
  l_os << l_c;
  EXPECT_EQ(l_os.str(), "1,234 (3)");
  EXPECT_FALSE(LongInt("").hasStorage());
  // Digits before the letter do not save the text: it is refused as a whole rather than read as
  // 12.
  EXPECT_THROW(LongInt("12a"), zelkmc::exc::ParseExc);
  EXPECT_THROW(LongInt("abc"), zelkmc::exc::ParseExc);
}

TEST(LongInt, PrettyDigits) {
  // Separators and the bracketed count begin at four digits. A minus sign is not counted and gets
  // no comma after it: -123456 has six digits, so it becomes -123,456 with 5 in brackets.
  const std::pair<const char*, const char*> l_cases[] = {
      {"999", "999"},           {"1000", "1,000 (3)"},    {"123456", "123,456 (5)"}, {"1234567", "1,234,567 (6)"},
      {"12", "12"},             {"-5", "-5"},             {"-123456", "-123,456 (5)"}, {"1234", "1,234 (3)"},
  };
  for (const auto& l_case : l_cases) {
    SCOPED_TRACE(l_case.first);
    EXPECT_EQ(zelkmc::aux::mkPretty(l_case.first), l_case.second);
  }
}
