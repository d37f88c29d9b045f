// The application object as it is made, before any start-up step, and the
// accessor through which every part of the program reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <type_traits>

#include "app/App.h"
#include "midi/MyMidiPort.h"
#include "platform/MidiObjects.h"

namespace {

// The fixed bounds are part of each array's definition.
static_assert(std::tuple_size_v<decltype(AppState::TuningTable)> == 256);
// Each of the 256 tuning rows holds 7 values.
static_assert(std::tuple_size_v<decltype(AppState::TuningTable)::value_type> == 7);
// The shadow has exactly the tuning table's type, so one can be assigned to the other whole.
static_assert(
    std::is_same_v<decltype(AppState::TuningTableShadow), decltype(AppState::TuningTable)>);
static_assert(std::tuple_size_v<decltype(AppState::EqualTemp)> == 256);
static_assert(std::tuple_size_v<decltype(AppState::PitchBendRange)> == 3);
// Intervals has 129 rows of 128 values.
static_assert(std::tuple_size_v<decltype(AppState::Intervals)> == 129);
static_assert(std::tuple_size_v<decltype(AppState::Intervals)::value_type> == 128);
static_assert(std::tuple_size_v<decltype(AppState::KeyPressed)> == 128);
static_assert(std::tuple_size_v<decltype(AppState::NoteOscillator)> == 128);
static_assert(std::tuple_size_v<decltype(AppState::WaveformName)> == 90);
// WaveMemoryString holds 46,080 texts, the size the fixture below gives as its reason to keep the
// object on the heap.
static_assert(std::tuple_size_v<decltype(AppState::WaveMemoryString)> == 46080);
static_assert(std::tuple_size_v<decltype(AppState::WaveArray)> == 100);
// Param and each ProgramTable row both hold 256 entries.
static_assert(std::tuple_size_v<decltype(AppState::Param)> == 256);
static_assert(std::tuple_size_v<decltype(AppState::ProgramTable)> == 128);
static_assert(std::tuple_size_v<decltype(AppState::ProgramTable)::value_type> == 256);
static_assert(std::tuple_size_v<decltype(AppState::ProgramNames)> == 128);
// ProgramTextTable holds 265 texts, not 256.
static_assert(std::tuple_size_v<decltype(AppState::ProgramTextTable)> == 265);
// Narrow MIDI values keep their width: a wider type would hide wrap-around.
static_assert(std::is_same_v<decltype(AppState::PitchBendValue), int16_t>);
// Aftertouch and ModWheel are single unsigned bytes, ranging from 0 to 255.
static_assert(std::is_same_v<decltype(AppState::Aftertouch), uint8_t>);
static_assert(std::is_same_v<decltype(AppState::ModWheel), uint8_t>);
// Program parameter values are signed 16-bit.
static_assert(std::is_same_v<ParamSet::value_type, int16_t>);

// True when every element compares equal to 0, and also true for an empty array.
template <class Array>
bool allZero(const Array& values) {
  return std::all_of(values.begin(), values.end(), [](const auto& v) { return v == 0; });
}

// Applies allZero to each row of a two-dimensional table.
template <class Rows>
bool allRowsZero(const Rows& rows) {
  return std::all_of(rows.begin(), rows.end(), [](const auto& row) { return allZero(row); });
}

// True when every text in the array is empty.
template <class Array>
bool allEmpty(const Array& texts) {
  return std::all_of(texts.begin(), texts.end(), [](const auto& t) { return t.empty(); });
}

// With no application object alive, Current is null and app() throws instead of handing out a null
// reference.
TEST(AppAccessor, ThrowsNilObjectWithoutAnApplicationObject) {
  ASSERT_EQ(platform::ApplicationBase::Current(), nullptr);
  EXPECT_THROW(app(), platform::NilObjectException);
}

// app() returns the live object itself, so writes made through it are seen by the owner.
TEST(AppAccessor, ReachesTheObjectWhileItLivesAndNotAfter) {
  auto object = std::make_unique<App>();
  EXPECT_EQ(&app(), object.get());
  app().CurrentProgram = 17;
  EXPECT_EQ(object->CurrentProgram, 17);
  // Destroying the object makes app() throw again.
  object.reset();
  EXPECT_THROW(app(), platform::NilObjectException);
  // A new object starts afresh.
  object = std::make_unique<App>();
  // The 17 written earlier is not carried over to the new object.
  EXPECT_EQ(app().CurrentProgram, 0);
}

// Each test gets a newly made App on which no start-up step has run.
class AppAtCreation : public ::testing::Test {
 protected:
  // The state is large (the wave-memory work array alone is 46,080 texts):
  // keep it off the test's stack.
  std::unique_ptr<App> object_ = std::make_unique<App>();
  // A const reference, so the tests only read the state.
  const App& a_ = *object_;
};

TEST_F(AppAtCreation, ObjectsAreNilAndFlagsFalse) {
  EXPECT_EQ(a_.RivurAvoru, nullptr);
  // The MIDI client and input port exist at once, inert until InitMIDI.
  ASSERT_NE(a_.client, nullptr);
  EXPECT_EQ(a_.client->Handle(), 0);
  EXPECT_EQ(a_.client->NumberOfSources(), 0);
  ASSERT_NE(a_.port, nullptr);
  EXPECT_EQ(a_.port->Handle(), 0);
  EXPECT_EQ(a_.port->CurrentChannel, 0);
  EXPECT_EQ(a_.outport, nullptr);
  EXPECT_EQ(a_.RivurAvoru_In, nullptr);
  EXPECT_EQ(a_.RivurAvoru_Thru, nullptr);
  EXPECT_EQ(a_.currentSource, nullptr);
  EXPECT_EQ(a_.currentDest, nullptr);
  EXPECT_EQ(a_.SysexBlock_408, nullptr);
  EXPECT_EQ(a_.SysexBlock_409, nullptr);
  EXPECT_EQ(a_.SysexBlock_21, nullptr);
  EXPECT_EQ(a_.mWaveMemory, nullptr);
  EXPECT_EQ(a_.WhiteNoise, nullptr);
  // No path is remembered yet for any load or save.
  EXPECT_FALSE(a_.LastLoadedProgramPath.has_value());
  EXPECT_FALSE(a_.LastLoadedBankPath.has_value());
  EXPECT_FALSE(a_.LastLoadedTuningPath.has_value());
  EXPECT_FALSE(a_.LastSavedProgramPath.has_value());
  EXPECT_FALSE(a_.LastSavedBankPath.has_value());

  // Each of the 23 flags listed starts false.
  for (bool flag :
       {a_.StopAction,  a_.AlreadyRunning, a_.Quitting,       a_.MIDI_Start,    a_.FocusSafe,
        a_.MIDI_OK,     a_.MIDI_ON,        a_.F0_Green,       a_.F7_Green,      a_.CustomTuning,
        a_.MonoMode,    a_.Legato,         a_.LFO_Vibrato,    a_.LFO_Wah,       a_.LFO_Tremolo,
        a_.LFO_AutoPan, a_.LFO_Sync,       a_.ChangeMode,     a_.IsMoveProgram, a_.STORE_Status,
        a_.UserOK,      a_.AllSources,     a_.AllDestinations})
    EXPECT_FALSE(flag);
}

// The device lists, the key list and the stealing order start empty.
TEST_F(AppAtCreation, ListsAndTextsAreEmpty) {
  EXPECT_TRUE(a_.realSources.empty());
  EXPECT_TRUE(a_.realDestinations.empty());
  EXPECT_TRUE(a_.MIDI_Sources_Array.empty());
  EXPECT_TRUE(a_.MIDI_Dest_Array.empty());
  EXPECT_TRUE(a_.KeyPressedArray.empty());
  EXPECT_TRUE(a_.VOICE_FIFO.empty());
  // Each text member is checked through a pointer to it.
  for (const std::string* text :
       {&a_.DefaultPreferences, &a_.parkedDest, &a_.CurrentTuningName, &a_.CustomTuningName,
        &a_.PresetString, &a_.UserProgramName, &a_.InitProgramName, &a_.LastSavedProgramFileName,
        &a_.LastSavedBankFileName})
    EXPECT_TRUE(text->empty());
  EXPECT_TRUE(allEmpty(a_.WaveformName));
  EXPECT_TRUE(allEmpty(a_.WaveMemoryString));
  EXPECT_TRUE(allEmpty(a_.ProgramNames));
  EXPECT_TRUE(allEmpty(a_.ProgramTextTable));
}

// Every fixed-size table, including two-dimensional ones, holds only zeros.
TEST_F(AppAtCreation, ArraysHoldZeros) {
  EXPECT_TRUE(allRowsZero(a_.TuningTable));
  EXPECT_TRUE(allRowsZero(a_.TuningTableShadow));
  EXPECT_TRUE(allZero(a_.EqualTemp));
  EXPECT_TRUE(allZero(a_.PitchBendRange));
  EXPECT_TRUE(allRowsZero(a_.Intervals));
  // No key is marked as pressed.
  EXPECT_TRUE(std::none_of(a_.KeyPressed.begin(), a_.KeyPressed.end(), [](bool b) { return b; }));
  // -1 ("no voice") only comes with the start-up.
  EXPECT_TRUE(allZero(a_.NoteOscillator));
  EXPECT_TRUE(allZero(a_.WaveArray));
  EXPECT_TRUE(allZero(a_.Param));
  EXPECT_TRUE(allRowsZero(a_.ProgramTable));
}

TEST_F(AppAtCreation, NumbersAreZeroUntilStartUp) {
  // Start-up values (2π, 999999, -1 for "no key") are not there yet.
  EXPECT_EQ(a_.Double_PI, 0.0);
  EXPECT_EQ(a_.DummyVersion, 0);
  EXPECT_EQ(a_.LowestKeyPressed, 0);
  EXPECT_EQ(a_.HighestKeyPressed, 0);
  EXPECT_EQ(a_.MonophonicNote, 0);
  EXPECT_EQ(a_.MonophonicSecondKey, 0);
  EXPECT_EQ(a_.PitchBendValue, 0);
  EXPECT_EQ(a_.Aftertouch, 0);
  EXPECT_EQ(a_.ModWheel, 0);
  EXPECT_EQ(a_.GlobalTranspose, 0);
  EXPECT_EQ(a_.CurrentProgram, 0);
  EXPECT_EQ(a_.ParkCurrentProgram, 0);
  EXPECT_EQ(a_.MonoKeyMode, 0);
  EXPECT_EQ(a_.PB_Release, 0);
  EXPECT_EQ(a_.RING_Mode, 0);
  EXPECT_EQ(a_.LFO_Waveform, 0);
  // Every double setting, from sample rate to drift level, starts at 0.
  for (double value :
       {a_.SampleRate, a_.Cutoff_Factor, a_.Resonance, a_.Q_Factor, a_.Saturation, a_.AnaLevel})
    EXPECT_EQ(value, 0.0);
  // Every float setting, from cutoffs to the soft-click times, starts at 0.
  for (float value :
       {a_.BaseCutoff, a_.MaxWahCutoff, a_.MinCutoff, a_.RING_Depth, a_.Portamento, a_.Glide1,
        a_.Glide2, a_.SoftClickAttack, a_.SoftClickDecay, a_.SoftClickRelease})
    EXPECT_EQ(value, 0.0f);
}

}  // namespace
