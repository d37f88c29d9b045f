// The controller dispatch: which numbers act (the rear panel's chart and
// the dispatch hold the same list), the receive-channel gate, and what a
// failing case leaves behind.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ControllerTestSupport.h"
#include "app/ErrorCodes.h"
#include "midi/ControllerDispatch.h"
#include "platform/AlsaMidiEvents.h"
#include "platform/Exceptions.h"
#include "skin/ReceivedControllers.h"

namespace {

TEST(ControllerTable, HoldsExactlyTheControllersTheChartShows) {
  std::set<int32_t> table;
  for (int32_t n = 0; n < 128; ++n) {
    if (midi::ControllerTable()[static_cast<size_t>(n)].action != nullptr) table.insert(n);
  }
  std::set<int32_t> chart;
  for (const ReceivedController& c : kReceivedControllers) chart.insert(c.number);
  EXPECT_EQ(table, chart);
  EXPECT_EQ(table.size(), 79u);
  // Only the sets of alike controls tell their members apart.
  for (const midi::ControllerCase& c : midi::ControllerCases()) {
    const bool inSet = (c.number >= 33 && c.number <= 50) || (c.number >= 58 && c.number <= 63) ||
                       (c.number >= 102 && c.number <= 116);
    EXPECT_EQ(c.member != 0, inSet) << c.number;
  }
}

class ControllerDispatch : public ControllerTest {
 protected:
  // Everything a controller could change: the handlers run, the edit
  // buffer, the performance state and what the voices play.
  struct Snapshot {
    int64_t runs;
    ParamSet param;
    uint8_t wheel;
    std::vector<uint8_t> voiceWheels;
    bool customTuning;
    std::vector<int32_t> stages;
    std::vector<int32_t> held;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const {
    Snapshot s{Runs(), a_.Param, a_.ModWheel, {}, a_.CustomTuning, {}, a_.KeyPressedArray};
    for (int v = 0; v < kVoiceCount; ++v) {
      s.voiceWheels.push_back(Voice(v).ModWheel);
      s.stages.push_back(Voice(v).Stage());
    }
    return s;
  }

  // From the init program in poly or in mono mode with a note sounding:
  // whether any of the values 0, 64 and 127 changes something.
  bool ChangesSomething(int32_t controller, bool mono) {
    LoadInitProgram();
    if (mono) PressButton("MONO_Button", true);
    Press(60);
    const Snapshot before = Take();
    for (int32_t value : {0, 64, 127}) {
      Send(controller, value);
      if (!(Take() == before)) return true;
    }
    return false;
  }
};

TEST_F(ControllerDispatch, ExactlyTheChartsControllersChangeSomething) {
  std::set<int32_t> acting;
  for (int32_t n = 0; n < 128; ++n) {
    if (ChangesSomething(n, false) || ChangesSomething(n, true)) acting.insert(n);
  }
  std::set<int32_t> chart;
  for (const ReceivedController& c : kReceivedControllers) chart.insert(c.number);
  EXPECT_EQ(acting, chart);
  // Numbers beyond the MIDI range have no case either.
  const auto before = Take();
  for (int32_t n : {128, 200, 255, -1}) Send(n, 127);
  EXPECT_EQ(Take(), before);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(ControllerDispatch, TheReceiveChannelLetsItsOwnChannelThroughAndZeroAll) {
  struct Case {
    int32_t channel;
    int32_t status;
    bool passes;
  };
  const Case cases[] = {
      {0, 0xB0, true},   {0, 0xB2, true},   {0, 0xBF, true},   {3, 0xB0, false},
      {3, 0xB2, true},   {3, 0xBF, false},  {16, 0xBF, true},  {17, 0xB0, false},
      {17, 0xB2, false}, {17, 0xBF, false}, {-1, 0xB0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "channel " << c.channel << " status " << c.status);
    SliderNamed("Volume_Slider").SetValue(-500);
    const int64_t runs = Runs();
    port_.CurrentChannel = c.channel;
    Send(7, 127, c.status);
    EXPECT_EQ(SliderNamed("Volume_Slider").Value(), c.passes ? -1270 : -500);
    EXPECT_EQ(Runs() - runs, c.passes ? 1 : 0);
  }
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(ControllerDispatch, ACaseWithoutItsWindowThrowsOutOfTheDispatchButTheWheelNeedsNone) {
  a_.RivurAvoru.reset();
  // (Values that ask for a change: a switch already in the wanted state
  // needs no control.)
  const std::pair<int32_t, int32_t> messages[] = {{5, 0},   {7, 0},   {12, 127}, {18, 127},
                                                  {23, 0},  {33, 0},  {102, 9},  {105, 0},
                                                  {108, 0}, {123, 0}, {126, 0}};
  for (const auto& [controller, value] : messages) {
    EXPECT_THROW(Send(controller, value), platform::NilObjectException) << controller;
  }
  EXPECT_NO_THROW(Send(1, 99));
  EXPECT_EQ(a_.ModWheel, 99);
  // The tuning swap needs no window either: only the display is missing.
  EXPECT_NO_THROW(Send(119, 127));
  EXPECT_TRUE(a_.CustomTuning);
}

TEST_F(ControllerDispatch, AFailingCaseEndsItsListWithOneReadErrorAndKeepsWhatItDid) {
  // The matrix field's handler fails: the field has taken its number and
  // state, the rest of the list is dropped, and the next list acts.
  W().ModSW1_Led().Action = [] { throw platform::RuntimeException("handler failed"); };
  Read({{0xB0, 1, 20}, {0xB0, 33, 0}, {0xB0, 7, 127}, {0xB0, 1, 40}});
  EXPECT_EQ(a_.ModWheel, 20);
  EXPECT_EQ(W().ModSW1_Led().CaptionValue, -64);
  EXPECT_EQ(W().ModSW1_Led().Caption, "-64");
  EXPECT_TRUE(W().ModSW1_Led().value);
  EXPECT_EQ(a_.Param[48], 0);
  EXPECT_EQ(SliderNamed("Volume_Slider").Value(), -1270);  // the init program's, untouched
  EXPECT_EQ(log_.lines(), std::vector<std::string>{ErrorCodes::kMidiPortRead});

  Read({{0xB0, 7, 0}, {0xB0, 1, 40}});
  EXPECT_EQ(SliderNamed("Volume_Slider").Value(), -127);
  EXPECT_EQ(a_.ModWheel, 40);
  EXPECT_EQ(log_.lines().size(), 1u);
}

TEST_F(ControllerDispatch, WithoutTheWindowAListStopsAtItsFirstPanelController) {
  a_.RivurAvoru.reset();
  Read({{0xB0, 1, 5}, {0xB0, 7, 0}, {0xB0, 1, 9}});
  EXPECT_EQ(a_.ModWheel, 5);
  EXPECT_EQ(log_.lines(), std::vector<std::string>{ErrorCodes::kMidiPortRead});
  Read({{0xB0, 1, 9}});
  EXPECT_EQ(a_.ModWheel, 9);
}

TEST_F(ControllerDispatch, TheSecondHalvesOfTheSequencersWideControllersActAsTheirOwnNumbers) {
  // From the ALSA sequencer a 14-bit modulation wheel arrives as controllers
  // 1 and 33, a registered parameter as 101, 100, 6 and 38: 33 and 38 are
  // matrix amounts 1 and 6, as the chart lists them.
  snd_seq_event_t wheel{};
  wheel.type = SND_SEQ_EVENT_CONTROL14;
  wheel.data.control.param = 1;
  wheel.data.control.value = (100 << 7) | 10;
  snd_seq_event_t parameter{};
  parameter.type = SND_SEQ_EVENT_REGPARAM;
  parameter.data.control.param = 0;
  parameter.data.control.value = (2 << 7) | 70;
  std::vector<platform::MidiPacket> packets;
  platform::AppendAlsaEventPackets(wheel, packets);
  platform::AppendAlsaEventPackets(parameter, packets);
  platform::MidiPacketList list;
  for (const platform::MidiPacket& packet : packets) list.Append(packet);
  a_.port->Event_Read(nullptr, list);
  EXPECT_EQ(a_.ModWheel, 100);
  EXPECT_EQ(a_.Param[48], 10 - 64);
  EXPECT_EQ(W().ModSW1_Led().Caption, "-54");
  EXPECT_EQ(a_.Param[53], 70 - 64);
  EXPECT_TRUE(log_.lines().empty());
}

}  // namespace
