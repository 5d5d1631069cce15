// The steering server's watch on one connection: it shuts down only the socket it was made for,
// even once that socket's descriptor number has been closed and given to a new connection.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "KR_SS_Watch.h"

namespace {

bool Talks(int p_nFrom, int p_nTo) {
  const char l_ch = 'x';
  char l_chBack = 0;
  return ::send(p_nFrom, &l_ch, 1, MSG_NOSIGNAL) == 1 && ::recv(p_nTo, &l_chBack, 1, 0) == 1 && l_chBack == 'x';
}

TEST(ServerWatch, AnOverdueWatchLeavesANewConnectionOnTheOldNumberAlone) {
  int l_anOld[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, l_anOld), 0);
  KR_SS_Watch l_cWatch(l_anOld[0], 1);
  // The toolkit closes the connection's descriptor once its peer has gone; the next connection
  // gets the lowest free number, which is the old one.
  ::close(l_anOld[1]);
  ::close(l_anOld[0]);
  int l_anNew[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, l_anNew), 0);
  ASSERT_TRUE(l_anNew[0] == l_anOld[0] || l_anNew[1] == l_anOld[0]);
  EXPECT_TRUE(l_cWatch.CloseIfOverdue(KR_SS_Watch::Clock::now() + std::chrono::hours(1)));
  EXPECT_EQ(l_cWatch.GetEnding(), KR_SS_Watch::OVERDUE);
  EXPECT_TRUE(Talks(l_anNew[0], l_anNew[1]));
  EXPECT_TRUE(Talks(l_anNew[1], l_anNew[0]));
  ::close(l_anNew[0]);
  ::close(l_anNew[1]);
}

TEST(ServerWatch, EndsOnceAndShutsItsOwnConnectionDown) {
  int l_an[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, l_an), 0);
  KR_SS_Watch l_cWatch(l_an[0], 60);
  EXPECT_FALSE(l_cWatch.CloseIfOverdue(KR_SS_Watch::Clock::now()));
  EXPECT_TRUE(Talks(l_an[1], l_an[0]));
  l_cWatch.Finish();
  EXPECT_EQ(l_cWatch.GetEnding(), KR_SS_Watch::FINISHED);
  // Once finished, neither the watchdog nor a new connection's need for room ends it again.
  EXPECT_FALSE(l_cWatch.CloseIfOverdue(KR_SS_Watch::Clock::now() + std::chrono::hours(1)));
  EXPECT_FALSE(l_cWatch.Evict());
  EXPECT_EQ(l_cWatch.GetEnding(), KR_SS_Watch::FINISHED);
  // The peer reads the end of the stream at once.
  char l_ch = 0;
  EXPECT_EQ(::recv(l_an[1], &l_ch, 1, 0), 0);
  ::close(l_an[0]);
  ::close(l_an[1]);
}

}  // namespace
