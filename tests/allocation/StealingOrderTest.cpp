// Note release and the stealing order: scripts of note-ons, note-offs and
// finished releases, with the order after each step.
#include <ostream>

#include "AllocationFixture.h"

namespace {

using Voices = std::vector<int32_t>;

// The three kinds of step a script can take.
enum class Event { Press, Lift, FadeOut };

struct Step {
  Event event;
  int32_t value;  // a key, or the voice whose release has finished
  // The stealing order expected after the step, oldest first.
  Voices fifo;
};

struct Script {
  const char* name;
  std::vector<Step> steps;
};

// Lets gtest name a failing parameter by its script name instead of dumping raw bytes.
void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }

class StealingOrder : public AllocationTest, public ::testing::WithParamInterface<Script> {};

// Keys 60..63 land on voices 0..3 when pressed first.
const Script kScripts[] = {
    {"FifthNoteStealsTheHead",
     {{Event::Press, 60, {0}},
      {Event::Press, 61, {0, 1}},
      {Event::Press, 62, {0, 1, 2}},
      {Event::Press, 63, {0, 1, 2, 3}},
      {Event::Press, 70, {1, 2, 3, 0}}}},
    {"ReleasedVoicesAreStolenFirstInReleaseOrder",
     {{Event::Press, 60, {0}},
      {Event::Press, 61, {0, 1}},
      {Event::Press, 62, {0, 1, 2}},
      {Event::Press, 63, {0, 1, 2, 3}},
      {Event::Lift, 62, {2, 0, 1, 3}},
      {Event::Lift, 63, {2, 3, 0, 1}},
      {Event::Press, 70, {3, 0, 1, 2}},
      {Event::Press, 71, {0, 1, 2, 3}}}},
    {"ReleasingTheHeadChangesNothing",
     {{Event::Press, 60, {0}},
      {Event::Press, 61, {0, 1}},
      {Event::Press, 62, {0, 1, 2}},
      {Event::Lift, 60, {0, 1, 2}},
      {Event::Lift, 61, {0, 1, 2}},  // directly behind releasing voices only
      {Event::Lift, 62, {0, 1, 2}}}},
    {"FinishedVoiceCountsAsNotReleasingUntilDropped",
     {{Event::Press, 60, {0}},
      {Event::Press, 61, {0, 1}},
      {Event::Press, 62, {0, 1, 2}},
      {Event::Lift, 60, {0, 1, 2}},
      {Event::Lift, 61, {0, 1, 2}},
      {Event::FadeOut, 0, {0, 1, 2}},
      {Event::Lift, 62, {2, 0, 1}},
      // Voice 0 is dropped and taken again as the lowest idle voice.
      {Event::Press, 70, {2, 1, 0}}}},
    {"FinishedVoicesAreTakenLowestFirst",
     {{Event::Press, 60, {0}},
      {Event::Press, 61, {0, 1}},
      {Event::Press, 62, {0, 1, 2}},
      {Event::Press, 63, {0, 1, 2, 3}},
      {Event::Lift, 63, {3, 0, 1, 2}},
      {Event::Lift, 61, {3, 1, 0, 2}},
      {Event::FadeOut, 3, {3, 1, 0, 2}},
      {Event::FadeOut, 1, {3, 1, 0, 2}},
      {Event::Press, 70, {0, 2, 1}},
      {Event::Press, 71, {0, 2, 1, 3}}}},
    {"NoteOffOfAnUnmappedKeyChangesNothing",
     {{Event::Press, 60, {0}}, {Event::Press, 61, {0, 1}}, {Event::Lift, 99, {0, 1}}}},
};

// Replays each script, checks the order after every step, and makes the per-event checks below.
TEST_P(StealingOrder, FollowsTheScript) {
  int step = 0;
  for (const auto& s : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(step++));
    switch (s.event) {
      case Event::Press: {
        // A steal is predicted only when the order holds all four voices and none is idle. The
        // voice taken is then the head.
        const int32_t stolen = a_.VOICE_FIFO.size() == 4 && Stage(0) != StageIdle &&
                                       Stage(1) != StageIdle && Stage(2) != StageIdle &&
                                       Stage(3) != StageIdle
                                   ? a_.VOICE_FIFO.front()
                                   : -1;
        // The gain is read before the press, because the press rewrites the voice's state.
        const float gain = stolen >= 0 ? Voice(stolen).amp2 : 0.0f;
        Press(s.value);
        const int32_t v = a_.NoteOscillator[s.value];
        if (stolen >= 0) {
          // A stolen voice fades from its old gain, while a free voice starts its attack.
          // Afterwards every pressed voice is given gain 0.1 × (v+1).
          EXPECT_EQ(v, stolen);
          EXPECT_EQ(Stage(v), StageSoftenSteal);
          EXPECT_FLOAT_EQ(Voice(v).ReleaseLevel, gain);
        } else {
          EXPECT_EQ(Stage(v), StageAttack);
        }
        // What the voice engine does meanwhile: the note sounds.
        Sound(v, 0.1f * (v + 1));
        break;
      }
      case Event::Lift: {
        // The voice is looked up before Lift, which clears the key's mapping. A value of -1 means
        // an unmapped key such as 99.
        const int32_t v = a_.NoteOscillator[s.value];
        Lift(s.value);
        if (v >= 0) {
          EXPECT_EQ(Stage(v), StageRelease);
          // Gains of 0.1 × (v+1) differ per voice (for example 0.3 for voice 2), so the release
          // level shows it started from this voice's own gain.
          EXPECT_FLOAT_EQ(Voice(v).ReleaseLevel, 0.1f * (v + 1));
        }
        EXPECT_EQ(a_.NoteOscillator[s.value], -1);
        break;
      }
      case Event::FadeOut:
        // Marks the voice's release as finished. The scripts show the order unchanged until a
        // later press or lift reorders it.
        FadeOut(s.value);
        break;
    }
    EXPECT_EQ(Fifo(), s.fifo);
  }
}

// Each instance is named after its script.
INSTANTIATE_TEST_SUITE_P(Scripts, StealingOrder, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

class Release : public AllocationTest {};

// A release starts from the current amplitude and cutoff, whatever stage the voice is in, and
// resets both envelope counters.
TEST_F(Release, StartsBothEnvelopesReleaseFromWhereTheyStand) {
  Press(60);
  VoiceVars& v = Voice(0);
  // Sets the voice to the steal fade rather than its attack, so the release is checked from that
  // stage.
  v.SetStage(StageSoftenSteal);  // still fading for a steal: the attack is never heard
  v.amp = 0.3f;
  v.cut = 0.6f;
  v.Counter = v.FilterCounter = 123;
  Lift(60);
  EXPECT_EQ(Stage(0), StageRelease);
  // The filter envelope switches to status 4 on release.
  EXPECT_EQ(v.FilterStatus, 4);
  EXPECT_FLOAT_EQ(v.ReleaseLevel, 0.3f);
  EXPECT_FLOAT_EQ(v.FilterReleaseLevel, 0.6f);
  EXPECT_EQ(v.Counter, 0u);
  EXPECT_EQ(v.FilterCounter, 0u);
}

TEST_F(Release, CleverVoiceStealerIgnoresUnlistedVoices) {
  for (int32_t key : {60, 61, 62}) Press(key);
  // Only voices 0 to 2 are in the order. Passing -1, 3 or 7 leaves it as it was.
  for (const int32_t voice : {-1, 3, 7}) {
    a_.CleverVoiceStealer(voice);
    EXPECT_EQ(Fifo(), (Voices{0, 1, 2})) << voice;
  }
}

}  // namespace
