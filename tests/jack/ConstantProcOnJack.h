// A device on JACK with one proc that renders a constant 0.3 on the left as
// the main thread's work, with the cycle, and a JACK client of the tests'
// own that reads its ports.
#pragma once

#include <memory>

#include "../platform/AudioTestLoop.h"
#include "JackReader.h"
#include "platform/AudioDevice.h"

namespace audio_test {

struct ConstantProcOnJack {
  static constexpr float kLevel = 0.3f;

  ConstantProcOnJack() {
    device->AddIOProc(
        [](const platform::AudioIOBuffer& io) {
          io.RenderWithCycle([](float* out, int frames) {
            for (int i = 0; i < frames; ++i) out[2 * i] = kLevel;
            return 0;
          });
          return 0;
        },
        id);
    device->Start(id);
  }
  // The device is on JACK and its proc is heard (the main loop runs
  // meanwhile).
  bool Sounds() {
    return device->BackendKind() == platform::AudioBackendKind::Jack && device->IsStarted(id) &&
           reader.Ready() && runEventLoopUntil([&] { return reader.Left() == kLevel; });
  }

  std::shared_ptr<platform::AudioDevice> device =
      platform::AudioDevice::Open(platform::AudioBackendKind::Jack);
  platform::AudioIOProcID id = 0;
  JackReader reader{device->PortNames()};
};

}  // namespace audio_test
