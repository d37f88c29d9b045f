// A voice's stage code, kept in its stage word. The amplitude envelope uses
// all six; the filter envelope uses 0 to 4 the same way.
#pragma once

#include <cstdint>

enum VoiceStage : int32_t {
  StageIdle = 0,
  StageAttack = 1,
  StageDecay = 2,
  StageSustain = 3,
  StageRelease = 4,
  // A short fade before a stolen voice restarts at its attack.
  StageSoftenSteal = 5,
};
