// The close sequence's flag and the stop of every running voice output.
#include "AllocationFixture.h"

namespace {

// A voice object that records each stop of its output.
class CountingVoice : public VoiceObject {
 public:
  CountingVoice(int32_t n, std::vector<int32_t>& stops) : VoiceObject(n), stops_(stops) {}
  void Stop() override {
    stops_.push_back(VoiceNumber());
    VoiceObject::Stop();
  }

 private:
  std::vector<int32_t>& stops_;
};

class StopAllVoices : public AllocationTest {
 protected:
  // Voice n exists when bit n of exists is set, and plays when bit n of
  // playing is set too.
  void Build(unsigned exists, unsigned playing) {
    CoreAudioModule.Release();
    for (int v = 0; v < 4; ++v) {
      if ((exists >> v & 1u) == 0) continue;
      auto voice = std::make_shared<CountingVoice>(v, stops_);
      if (playing >> v & 1u) voice->Start();
      CoreAudioModule.Voice(v) = voice;
    }
  }
  std::vector<int32_t> stops_;
};

TEST_F(StopAllVoices, SetQuittingMarksTheSequenceAsDone) {
  EXPECT_FALSE(a_.Quitting);
  a_.SetQuitting();
  a_.SetQuitting();
  EXPECT_TRUE(a_.Quitting);
}

TEST_F(StopAllVoices, StopsExactlyTheVoicesThatExistAndPlay) {
  struct Case {
    unsigned exists, playing;
    std::vector<int32_t> stopped;
  };
  const Case cases[] = {
      {0b1111, 0b1111, {0, 1, 2, 3}}, {0b0000, 0b0000, {}},     {0b1111, 0b0000, {}},
      {0b1111, 0b1010, {1, 3}},       {0b0101, 0b1111, {0, 2}},
  };
  for (const bool andExit : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.exists << "/" << c.playing << " " << andExit);
      Build(c.exists, c.playing);
      stops_.clear();
      andExit ? a_.StopAllVoicesAndExit() : a_.StopAllVoices();
      EXPECT_EQ(stops_, c.stopped);
      for (int v = 0; v < 4; ++v) {
        if (CoreAudioModule.Voice(v)) {
          EXPECT_FALSE(CoreAudioModule.Voice(v)->soundPlaying) << v;
        }
      }
      // A second call finds nothing running.
      stops_.clear();
      a_.StopAllVoices();
      EXPECT_TRUE(stops_.empty());
    }
  }
}

}  // namespace
