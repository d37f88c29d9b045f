// Output through an ALSA PCM (the "default" device): float32 interleaved
// stereo when the device takes it, else signed 32- or 16-bit samples
// converted here, on a thread of our own that renders one period and writes
// it, recovering from underruns and suspends.
#pragma once

#include <alsa/asoundlib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioBackend.h"

namespace platform {

class AlsaAudioBackend final : public AudioBackend {
 public:
  // Opens the PCM and settles its parameters; null when it cannot be opened
  // or takes none of the layouts above.
  static std::unique_ptr<AlsaAudioBackend> Open(const std::string& pcmName = "default");
  ~AlsaAudioBackend() override;

  AudioBackendKind Kind() const override { return AudioBackendKind::Alsa; }
  std::string Description() const override;
  double SampleRate() const override { return sampleRate_; }
  int BufferFrames() const override { return periodFrames_; }
  bool Start(Cycle& cycle) override;
  void Stop() override;

 private:
  AlsaAudioBackend() = default;
  bool Configure();
  void Run(Cycle& cycle);
  // Converts one period from interleaved stereo float to the device layout.
  void Convert(const float* in, int frames);
  // Writes one converted period; false once the device is lost.
  bool WritePeriod(int frames);

  std::string pcmName_;
  snd_pcm_t* pcm_ = nullptr;
  snd_pcm_format_t format_ = SND_PCM_FORMAT_FLOAT;
  unsigned channels_ = 2;
  double sampleRate_ = kDefaultAudioSampleRate;
  int periodFrames_ = kDefaultAudioBufferFrames;
  int bytesPerFrame_ = 8;
  std::vector<float> render_;
  std::vector<unsigned char> native_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace platform
