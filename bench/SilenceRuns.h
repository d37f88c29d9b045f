// Runs of exact digital silence in a recording of something that should
// sound throughout: what a listener hears as a click or a drop-out when a
// buffer goes out empty. Counted from the first sample that sounds (the
// attack), so the silence before it is no gap. A recording that begins on a
// cycle of `period` frames tells the runs that are whole cycles (a buffer
// the client did not fill) from silence in the sound itself (a program
// change, an envelope at zero).
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

struct SilenceRuns {
  std::size_t count = 0;        // runs at least `shortest` samples long
  std::size_t longest = 0;      // samples
  std::size_t total = 0;        // samples, over the counted runs
  std::size_t wholeCycles = 0;  // runs that are whole cycles, start and end
  bool sounded = false;         // any sample at all was not silent
};

inline SilenceRuns CountSilenceRuns(const std::vector<float>& x, std::size_t period = 256,
                                    std::size_t shortest = 32) {
  SilenceRuns runs;
  const auto attack = std::find_if(x.begin(), x.end(), [](float v) { return v != 0.0f; });
  runs.sounded = attack != x.end();
  std::size_t run = 0;
  const auto close = [&](std::size_t end) {
    if (run >= shortest) {
      ++runs.count;
      runs.wholeCycles += run % period == 0 && end % period == 0;
      runs.longest = std::max(runs.longest, run);
      runs.total += run;
    }
    run = 0;
  };
  for (auto it = attack; it != x.end(); ++it) {
    if (*it == 0.0f) {
      ++run;
    } else {
      close(static_cast<std::size_t>(it - x.begin()));
    }
  }
  close(x.size());  // a run that reaches the end of the take is still inside the chord
  return runs;
}

}  // namespace bench
