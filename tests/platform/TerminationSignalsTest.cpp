// A logout, Ctrl+C or a kill reach the program as one call on the main
// thread, from the event loop, never inside the signal handler.
#include <gtest/gtest.h>
#include <signal.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/TerminationSignals.h"

namespace platform {
namespace {

TEST(TerminationSignals, EachStopSignalBecomesOneCallOnTheMainThread) {
  std::vector<int> received;
  std::vector<std::thread::id> threads;
  {
    TerminationSignals stopSignals([&](int signalNumber) {
      received.push_back(signalNumber);
      threads.push_back(std::this_thread::get_id());
    });
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
      ::raise(s);
      // Nothing happens inside the handler itself.
      EXPECT_TRUE(received.empty());
      ASSERT_TRUE(testing::spinUntil([&] { return !received.empty(); }));
      EXPECT_EQ(received, std::vector<int>{s});
      received.clear();
    }
    // A signal sent from another thread is handled on this one.
    std::thread([] { ::kill(::getpid(), SIGTERM); }).join();
    ASSERT_TRUE(testing::spinUntil([&] { return !received.empty(); }));
  }
  for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());

  // Once the object is gone, the signals' earlier handling is back.
  struct sigaction now {};
  ::sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(TerminationSignals, AFailingCallIsReportedAndTheNextSignalStillArrives) {
  testing::SinkCapture sink;
  int calls = 0;
  TerminationSignals stopSignals([&](int) {
    ++calls;
    throw std::runtime_error("refused");
  });
  ::raise(SIGHUP);
  ASSERT_TRUE(testing::spinUntil([&] { return calls == 1; }));
  ::raise(SIGHUP);
  ASSERT_TRUE(testing::spinUntil([&] { return calls == 2; }));
  EXPECT_EQ(sink.messages, (std::vector<std::string>{"refused", "refused"}));
}

}  // namespace
}  // namespace platform
