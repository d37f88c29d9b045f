// One real output behind the audio device: JACK, ALSA or a clock that plays
// nothing. A backend knows its rate and period, and once started calls one
// cycle function on its own thread per period with an interleaved stereo
// float32 buffer to fill; it converts to its native layout itself.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AudioBackendKind { Jack, Alsa, None };

// Rates and period used whenever a backend cannot tell its own: never a zero
// that a later division would meet.
inline constexpr double kDefaultAudioSampleRate = 44100.0;
inline constexpr int kDefaultAudioBufferFrames = 512;
// The most frames a backend hands to one cycle call; larger periods arrive in
// pieces of at most this size.
inline constexpr int kMaxAudioCycleFrames = 8192;

class AudioBackend {
 public:
  // Fills `frames` interleaved stereo frames at `out` (2 * frames floats,
  // already zeroed). Runs on the backend's thread; must not throw.
  class Cycle {
   public:
    virtual ~Cycle() = default;
    virtual void Render(float* out, int frames) noexcept = 0;
  };

  virtual ~AudioBackend() = default;

  virtual AudioBackendKind Kind() const = 0;
  // A readable name of the real output ("JACK client HalvoCorvent", "ALSA
  // PCM default (S16_LE)", "no audio output").
  virtual std::string Description() const = 0;
  virtual double SampleRate() const = 0;
  virtual int BufferFrames() const = 0;
  // Full names of the output ports (JACK); empty elsewhere.
  virtual std::vector<std::string> PortNames() const { return {}; }
  // Called from within a cycle: how long ago the period being rendered
  // began by the backend's own clock (JACK wakes its client some time into
  // the period); 0 where the cycle call is the period's beginning.
  virtual std::chrono::nanoseconds SinceCycleStart() const noexcept { return {}; }
  // Whether the cycles run as fast as they can instead of in real time (JACK's
  // freewheel, as for an export): a cycle then has no deadline to keep, and
  // a late buffer would be a hole in what is written.
  virtual bool Freewheeling() const noexcept { return false; }

  // Begins calling cycle.Render on the backend's thread. False when the
  // backend cannot run; nothing is called then.
  virtual bool Start(Cycle& cycle) = 0;
  // Returns once no Render runs and none will. Idempotent.
  virtual void Stop() = 0;
};

// The backend forced by HALVO_AUDIO ("jack", "alsa", "none"), or nothing when
// it is unset or names no backend (the latter is logged once).
std::optional<AudioBackendKind> audioBackendFromEnvironment();

// Opens the output: the forced backend when one is named, else JACK when a
// server answers, else ALSA "default", else the null clock. A forced backend
// that cannot be opened falls back along the same chain (JACK -> ALSA ->
// none; ALSA -> none). Never returns null.
std::unique_ptr<AudioBackend> openAudioBackend(std::optional<AudioBackendKind> forced);

}  // namespace platform
