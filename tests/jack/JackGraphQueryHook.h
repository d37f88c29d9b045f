// A way for a test to see this process's queries of JACK's graph (which
// ports a port is connected to). Off JACK's process thread libjack holds such
// a query back, asleep for a period or more, while a graph change is still
// going in. libjack's functions are wrapped once for the whole test program;
// with no watcher every call goes straight through.
#pragma once

#include <functional>

namespace audio_test {

// Calls `onQuery` on the querying thread before each graph query, for its
// lifetime. One at a time.
class WatchGraphQueries {
 public:
  explicit WatchGraphQueries(std::function<void()> onQuery);
  ~WatchGraphQueries();
  WatchGraphQueries(const WatchGraphQueries&) = delete;
  WatchGraphQueries& operator=(const WatchGraphQueries&) = delete;
};

}  // namespace audio_test
