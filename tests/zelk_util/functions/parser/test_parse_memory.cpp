// Memory running out while a rate function or a colour expression is parsed, at whichever
// allocation of the parse it happens: the parse ends with an exception that its caller catches
// (the colour expressions name the std::bad_alloc in their parse error), and the next parse
// works. The generated parsers once made their stack where nothing may be thrown, so that such
// a failure ended the program.
#include <gtest/gtest.h>

#include "AllocationFailures.h"
#include "ColexprTestSupport.h"
#include "RateFunctionTestSupport.h"

namespace {

using korvel_test::t_nAllocationsUntilFailure;

// Runs the parse once with each of its allocations failing in turn; the number of allocations
// a whole parse makes.
template <class PARSE>
long FailEachAllocation(PARSE p_fnParse) {
  for (long l_nFailing = 1; l_nFailing < 100000; ++l_nFailing) {
    SCOPED_TRACE(l_nFailing);
    t_nAllocationsUntilFailure = l_nFailing;
    bool l_bRanOut = false;
    try {
      p_fnParse();
    } catch (const std::exception&) {
      l_bRanOut = true;
    }
    const bool l_bFailed = t_nAllocationsUntilFailure == 0;
    t_nAllocationsUntilFailure = 0;
    EXPECT_EQ(l_bFailed, l_bRanOut);
    if (!l_bFailed) return l_nFailing - 1;
  }
  ADD_FAILURE() << "the parse never ends";
  return 0;
}

TEST(ParseMemory, ARateFunctionParseThatRunsOutOfMemoryThrows) {
  EXPECT_GT(FailEachAllocation([] { ratefunc_test::parse("min(a, max(b, c), d) * 2 + T{x}U{y}V"); }), 10);
  EXPECT_EQ("ADD(MUL(MIN(a,MAX(b,c),d),2),LOOKUP(T:T,x,T:U,y,T:V))",
            ratefunc_test::parsedStructure("min(a, max(b, c), d) * 2 + T{x}U{y}V"));
}

TEST(ParseMemory, AColourExpressionParseThatRunsOutOfMemoryThrows) {
  EXPECT_GT(FailEachAllocation([] { colexpr_test::parse("(x + 1) % 5 = y & c <> red"); }), 10);
  EXPECT_NO_THROW(colexpr_test::parse("(x + 1) % 5 = y & c <> red"));
}

}  // namespace
