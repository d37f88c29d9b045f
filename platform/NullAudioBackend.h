// The output when no sound system answers: a thread that calls the cycle once
// per period in real time and throws the samples away, so everything that
// hangs on the audio clock (voices, their envelopes) runs as it would with a
// sound card.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/AudioBackend.h"

namespace platform {

class NullAudioBackend final : public AudioBackend {
 public:
  explicit NullAudioBackend(double sampleRate = kDefaultAudioSampleRate,
                            int bufferFrames = kDefaultAudioBufferFrames);
  ~NullAudioBackend() override;

  AudioBackendKind Kind() const override { return AudioBackendKind::None; }
  std::string Description() const override { return "no audio output"; }
  double SampleRate() const override { return sampleRate_; }
  int BufferFrames() const override { return bufferFrames_; }
  bool Start(Cycle& cycle) override;
  void Stop() override;

 private:
  void Run(Cycle& cycle);

  const double sampleRate_;
  const int bufferFrames_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
