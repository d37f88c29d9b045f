/*
 * Plays audio through an ALSA PCM. Open opens the device without blocking, and Configure settles
 * on interleaved access, the first sample format the device takes, a channel count, a rate and a
 * period size; it then sizes a float stereo render buffer and a buffer in the device's format.
 * Start prepares the PCM and starts a thread whose Run loop does three things each period: the
 * cycle renders into render_, Convert packs that into native_, and WritePeriod pushes it to the
 * device. Stop sets stopping_, joins the thread and drops pending frames, and the destructor stops
 * before it closes the PCM.
 */
#include "platform/AlsaAudioBackend.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/AlsaQuietErrors.h"
#include "platform/SystemLog.h"

namespace platform {
namespace {

// These are requests only: the device may settle on a nearby rate or period, and the granted
// values are read back after the parameters are applied.
constexpr unsigned kPreferredRate = 48000;
constexpr snd_pcm_uframes_t kPreferredPeriod = 512;
constexpr unsigned kPeriods = 3;
constexpr int kWaitMilliseconds = 100;

// Clamps to [-1, 1] and scales by the largest int32 in double, where 1.0 maps exactly to
// 2147483647, which still fits.
int32_t toS32(float v) {
  const double c = std::clamp(static_cast<double>(v), -1.0, 1.0);
  return static_cast<int32_t>(std::lrint(c * 2147483647.0));
}

int16_t toS16(float v) {
  const float c = std::clamp(v, -1.0f, 1.0f);
  return static_cast<int16_t>(std::lrint(c * 32767.0f));
}

}  // namespace

std::unique_ptr<AlsaAudioBackend> AlsaAudioBackend::Open(const std::string& pcmName) {
  std::unique_ptr<AlsaAudioBackend> backend(new AlsaAudioBackend);
  backend->pcmName_ = pcmName;
  int err = 0;
  {
    // A missing card is an ordinary outcome here.
    QuietAlsaErrors quiet;
    err = snd_pcm_open(&backend->pcm_, pcmName.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  }
  if (err < 0) {
    backend->pcm_ = nullptr;
    return nullptr;
  }
  if (!backend->Configure()) return nullptr;
  return backend;
}

bool AlsaAudioBackend::Configure() {
  snd_pcm_hw_params_t* hw = nullptr;
  snd_pcm_hw_params_alloca(&hw);
  if (snd_pcm_hw_params_any(pcm_, hw) < 0) return false;
  if (snd_pcm_hw_params_set_access(pcm_, hw, SND_PCM_ACCESS_RW_INTERLEAVED) < 0) return false;

  // Tried in this order of preference; the first format the device both reports and accepts is
  // kept.
  const snd_pcm_format_t formats[] = {SND_PCM_FORMAT_FLOAT, SND_PCM_FORMAT_S32, SND_PCM_FORMAT_S16};
  bool formatSet = false;
  for (snd_pcm_format_t f : formats) {
    if (snd_pcm_hw_params_test_format(pcm_, hw, f) == 0 &&
        snd_pcm_hw_params_set_format(pcm_, hw, f) == 0) {
      format_ = f;
      formatSet = true;
      break;
    }
  }
  if (!formatSet) return false;

  channels_ = 2;
  // The device may grant a count other than two; Convert mixes down for one channel and leaves
  // channels past the second silent.
  if (snd_pcm_hw_params_set_channels_near(pcm_, hw, &channels_) < 0 || channels_ == 0) return false;
  unsigned rate = kPreferredRate;
  if (snd_pcm_hw_params_set_rate_near(pcm_, hw, &rate, nullptr) < 0 || rate == 0) return false;
  snd_pcm_uframes_t period = kPreferredPeriod;
  if (snd_pcm_hw_params_set_period_size_near(pcm_, hw, &period, nullptr) < 0) return false;
  snd_pcm_uframes_t bufferSize = period * kPeriods;
  snd_pcm_hw_params_set_buffer_size_near(pcm_, hw, &bufferSize);
  if (snd_pcm_hw_params(pcm_, hw) < 0) return false;
  snd_pcm_hw_params_get_period_size(hw, &period, nullptr);
  snd_pcm_hw_params_get_rate(hw, &rate, nullptr);
  if (period == 0 || rate == 0) return false;

  snd_pcm_sw_params_t* sw = nullptr;
  snd_pcm_sw_params_alloca(&sw);
  snd_pcm_sw_params_current(pcm_, sw);
  // Playback starts once one period is queued, and waits end when a full period of room is free.
  snd_pcm_sw_params_set_start_threshold(pcm_, sw, period);
  snd_pcm_sw_params_set_avail_min(pcm_, sw, period);
  snd_pcm_sw_params(pcm_, sw);

  sampleRate_ = rate;
  // Capped at kMaxAudioCycleFrames, so one render cycle never exceeds that even when the device
  // period is larger.
  periodFrames_ = static_cast<int>(std::min<snd_pcm_uframes_t>(period, kMaxAudioCycleFrames));
  // Bytes per device frame, e.g. S16 on two channels: 16 / 8 * 2 = 4.
  bytesPerFrame_ = snd_pcm_format_physical_width(format_) / 8 * static_cast<int>(channels_);
  render_.assign(static_cast<size_t>(periodFrames_) * 2, 0.0f);
  native_.assign(static_cast<size_t>(periodFrames_) * bytesPerFrame_, 0);
  return true;
}

AlsaAudioBackend::~AlsaAudioBackend() {
  Stop();
  if (pcm_ != nullptr) snd_pcm_close(pcm_);
}

std::string AlsaAudioBackend::Description() const {
  return "ALSA PCM " + pcmName_ + " (" + snd_pcm_format_name(format_) + ", " +
         std::to_string(channels_) + " channels)";
}

bool AlsaAudioBackend::Start(Cycle& cycle) {
  if (thread_.joinable()) return true;
  if (snd_pcm_prepare(pcm_) < 0) return false;
  stopping_.store(false);
  // The thread holds cycle by reference, so the cycle must stay alive until Stop has joined the
  // thread.
  thread_ = std::thread([this, &cycle] { Run(cycle); });
  return true;
}

void AlsaAudioBackend::Stop() {
  if (!thread_.joinable()) return;
  // Set before the join so that Run's loop and any WritePeriod in progress both end; the drop
  // afterwards discards frames still queued.
  stopping_.store(true);
  thread_.join();
  snd_pcm_drop(pcm_);
}

void AlsaAudioBackend::Run(Cycle& cycle) {
  // A real-time priority when the system grants one; without it the thread
  // still runs, only less safe from glitches under load.
  sched_param param{};
  param.sched_priority = 10;
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);

  // One period's length in seconds, e.g. 512 frames at 48000 Hz is about 10.7 ms; it paces retries
  // while writing fails.
  const auto period = std::chrono::duration<double>(periodFrames_ / sampleRate_);
  bool lostReported = false;
  while (!stopping_.load()) {
    std::fill(render_.begin(), render_.end(), 0.0f);
    cycle.Render(render_.data(), periodFrames_);
    Convert(render_.data(), periodFrames_);
    if (!WritePeriod(periodFrames_)) {
      if (!lostReported) systemLog("ALSA: the output device stopped accepting audio");
      lostReported = true;
      // Keep the clock running so that nothing waiting on the audio thread
      // stalls, and try the device again next period.
      std::this_thread::sleep_for(period);
      snd_pcm_prepare(pcm_);
    } else {
      lostReported = false;
    }
  }
}

void AlsaAudioBackend::Convert(const float* in, int frames) {
  const size_t width = static_cast<size_t>(snd_pcm_format_physical_width(format_) / 8);
  unsigned char* out = native_.data();
  for (int i = 0; i < frames; ++i) {
    const float left = in[2 * i];
    const float right = in[2 * i + 1];
    for (unsigned c = 0; c < channels_; ++c) {
      // Mono gets the average of left and right; channels past the second get zero.
      const float v = channels_ == 1 ? 0.5f * (left + right)
                      : c == 0       ? left
                      : c == 1       ? right
                                     : 0.0f;
      if (format_ == SND_PCM_FORMAT_FLOAT) {
        std::memcpy(out, &v, width);
      } else if (format_ == SND_PCM_FORMAT_S32) {
        const int32_t s = toS32(v);
        std::memcpy(out, &s, width);
      } else {
        const int16_t s = toS16(v);
        std::memcpy(out, &s, width);
      }
      out += width;
    }
  }
}

bool AlsaAudioBackend::WritePeriod(int frames) {
  int written = 0;
  // Loops because writei may take only part of the period; a stop ends the loop early, still
  // returning true.
  while (written < frames && !stopping_.load()) {
    const snd_pcm_sframes_t r =
        snd_pcm_writei(pcm_, native_.data() + static_cast<size_t>(written) * bytesPerFrame_,
                       static_cast<snd_pcm_uframes_t>(frames - written));
    if (r == -EAGAIN) {
      // The device is full: wait for room, but never without bound, so a stop
      // is seen within a fraction of a second.
      const int w = snd_pcm_wait(pcm_, kWaitMilliseconds);
      // A wait error goes to recover, and only one it cannot recover from reports the device as
      // lost.
      if (w < 0 && snd_pcm_recover(pcm_, w, 1) < 0) return false;
      continue;
    }
    if (r < 0) {
      // Underruns and suspends come back as negative codes; recover, with silent set, tries to
      // restart the stream, and the write is retried.
      if (snd_pcm_recover(pcm_, static_cast<int>(r), 1) < 0) return false;
      continue;
    }
    written += static_cast<int>(r);
  }
  return true;
}

}  // namespace platform
