// The engine LED's whole road: a note-on lights it at once through the
// allocation, the window's timer darkens it at the first tick that finds all
// four voices idle, and nothing else switches it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <memory>

#include "MainWindowTestSupport.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "skin/NiceButton.h"
#include "skin/StatusLed.h"
#include "voice/VoiceVariables.h"

namespace {

class EngineLed : public MainWindowTest {
 protected:
  StatusLed& Led() { return W().EngineLed(); }
  void Tick() { W().LedRefresh().Action(); }
  static void Stages(int32_t s0, int32_t s1, int32_t s2, int32_t s3) {
    V00.SetStage(s0);
    V01.SetStage(s1);
    V02.SetStage(s2);
    V03.SetStage(s3);
  }
};

TEST_F(EngineLed, TicksDarkenItOnlyOnceEveryVoiceIsIdle) {
  app_->RivurAvoru = window_;
  struct Case {
    int32_t stages[4];
    bool lit;  // after the tick
  };
  const Case cases[] = {
      {{StageAttack, 0, 0, 0}, true},
      {{0, 0, 0, StageRelease}, true},
      {{0, StageSoftenSteal, 0, 0}, true},
      {{StageSustain, StageDecay, 0, 0}, true},
      {{0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    Led().SwitchLedOn();
    ASSERT_EQ(Led().Status, 1);
    Stages(c.stages[0], c.stages[1], c.stages[2], c.stages[3]);
    Tick();
    EXPECT_EQ(Led().Status, c.lit ? 1 : 0)
        << c.stages[0] << c.stages[1] << c.stages[2] << c.stages[3];
  }
  // Dark already: a tick draws nothing.
  const auto dark = Led().Backdrop();
  Tick();
  EXPECT_EQ(Led().Backdrop(), dark);
  Stages(0, 0, 0, 0);
}

TEST_F(EngineLed, ANoteLightsItAtOnceAndItGoesDarkAtTheTickAfterPanicNotBefore) {
  app_->RivurAvoru = window_;
  app_->Allocate_Osc(0x90, 60, 100);
  EXPECT_EQ(Led().Status, 1);
  const auto lit = Led().Backdrop();
  // Another note while it is lit changes nothing on screen.
  app_->Allocate_Osc(0x90, 64, 100);
  EXPECT_EQ(Led().Backdrop(), lit);
  Tick();
  EXPECT_EQ(Led().Status, 1);
  // A note-off alone never darkens it.
  app_->DeallocateOsc(60);
  app_->DeallocateOsc(64);
  Tick();
  EXPECT_EQ(Led().Status, 1);
  W().Panic_Button().OutsidePress();
  EXPECT_EQ(Led().Status, 1);
  Tick();
  EXPECT_EQ(Led().Status, 0);
}

// The timer itself, from the event loop: the LED goes dark within a period
// of the voices falling idle.
TEST_F(EngineLed, TheTimerDarkensItFromTheEventLoop) {
  app_->RivurAvoru = window_;
  Led().SwitchLedOn();
  Stages(0, 0, 0, 0);
  const auto start = std::chrono::steady_clock::now();
  while (Led().Status != 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  EXPECT_EQ(Led().Status, 0);
}

}  // namespace
