// One playing voice: its output on the default audio device (or, below the
// application's version threshold, on an output queue) and its pitch
// settings. Its synthesis variables are the set Voice(VoiceNumber()).
//
// Construction, Start and Stop run on the main thread. Once started, the
// device calls the voice's callback on its own thread once per buffer; the
// callback reads only the stage word there and has the buffer rendered as
// the main thread's work (RenderCycle.h): mostly on the device's thread
// under the engine lock, while no handler of the program runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/AudioDevice.h"
#include "platform/AudioQueue.h"
#include "platform/AudioStreamFormat.h"
#include "voice/VoicePitchSettings.h"

class VoiceVars;

class VoiceObject : public VoicePitchSettings {
 public:
  // The queue path's figures: 512-frame buffers of float stereo at 44100 Hz.
  static constexpr uint32_t kQueueBufferFrames = 512;
  static constexpr double kQueueSampleRate = 44100.0;
  static constexpr int kQueueBufferCount = 3;

  // Prepares the voice's shared objects (stage word, noise, square table);
  // on the device path asks the default output device for its figures,
  // derives NumSamples and writes the device set-up lines to the log.
  // voiceNumber 0..3 (platform::OutOfBoundsException otherwise).
  explicit VoiceObject(int32_t voiceNumber);
  // Takes the voice's output off the device (or disposes of its queue).
  virtual ~VoiceObject();
  VoiceObject(const VoiceObject&) = delete;
  VoiceObject& operator=(const VoiceObject&) = delete;

  int32_t VoiceNumber() const { return voiceNumber_; }
  VoiceVars& Vars() const;

  // Resets the rendering state and starts the voice's output. On the device
  // path it writes the registration and start results to the log; when the
  // output did not start it takes back the registration and soundPlaying
  // stays False. A plug-in that cannot be loaded throws before anything is
  // registered.
  virtual void Start();
  // Stops the voice's output and removes its registration; soundPlaying
  // becomes False. Failures are logged ("err = " and the code).
  virtual void Stop();

  // The stream format's sample rate once the device was asked; 0 before.
  double SampleRate() const;
  static void DebugErr(int32_t code);
  static void DebugErr(const std::string& text);
  static std::string CoreAudioError(int32_t code);

  // The queue path: builds the stream description, the queue and its three
  // primed buffers; AQ_Start builds and starts; AQ_Stop stops and disposes.
  virtual void AQ_Constructor();
  virtual void AQ_Start();
  virtual void AQ_Stop();
  // The queue's callback for a played buffer (main thread): renders the next
  // 512 frames of a sounding voice into it, or silence for an idle voice, and
  // queues it again, so the buffers keep circulating while the voice rests.
  void aqCallback(platform::AudioQueue& queue, platform::AudioQueueBuffer* buffer);

  // Whether the device path is in use: the system's version below
  // App.DummyVersion (the program's threshold when no application object
  // exists).
  static bool UseDevicePath();

  // The id of the voice's registered callback; 0 when none.
  platform::AudioIOProcID IOProcID() const { return procId_; }

  bool soundPlaying = false;

  // --- The device's figures, as construction read them -----------------------
  // Nil before the query.
  std::shared_ptr<platform::AudioDevice> device;
  uint32_t deviceBufferSize = 0;
  std::optional<platform::AudioStreamFormat> deviceFormat;
  double deviceNominalSamplerate = 0.0;

  // --- The queue path ---------------------------------------------------------
  platform::AudioStreamFormat aqStreamFormat;
  uint32_t aqBufferFrames = 0;
  std::unique_ptr<platform::AudioQueue> aqQueueRef;
  std::array<platform::AudioQueueBuffer*, kQueueBufferCount> aqBufferRef{};

 private:
  void QueryDevice();
  void LogDeviceFigures() const;
  void ResetRenderingState();
  void StartDevice();
  void StopDevice();

  int32_t voiceNumber_;
  platform::AudioIOProcID procId_ = 0;
};
