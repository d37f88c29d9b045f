/*
 * Runs one voice's output on one of two paths, chosen by UseDevicePath from the system version. On
 * the device path, construction reads the default device's buffer size and format and derives
 * NumSamples from them. Start then registers a callback that hands each buffer to CallbackWrapper
 * and starts the device, or rolls both back on failure. On the queue path, Start builds an output
 * queue whose three buffers circulate through aqCallback, each rendered or silenced and then
 * queued again. Both paths share the voice's VoiceVars, and procId_ is 0 whenever no callback is
 * registered.
 */
#include "voice/VoiceObject.h"

#include <algorithm>
#include <utility>

#include "app/App.h"
#include "platform/AudioResult.h"
#include "platform/RealToInt.h"
#include "platform/SystemInfo.h"
#include "platform/SystemLog.h"
#include "voice/CoreAudioNames.h"
#include "voice/Orvane.h"
#include "voice/QueueRender.h"
#include "voice/RenderCycle.h"
#include "voice/VoiceVariables.h"

namespace {

// The layer's figures when there is no device at all: never a zero that a
// later division or a buffer size would meet.
constexpr double kFallbackRate = 44100.0;
// With the fallback, QueryDevice sets 512 x 8 = 4096 bytes, which at 8 bytes per packet divides
// back to 512 frames.
constexpr uint32_t kFallbackFrames = 512;

// Builds the label, the code as a whole number, " :: " and CoreAudioError's text for that code.
std::string errorLine(const char* label, int32_t err) {
  return std::string(label) + FormatWhole(err) + " :: " + CoreAudioError(err);
}

}  // namespace

// Vars() comes first, so a voice number outside 0..3 throws before any shared object is created or
// any device is asked.
VoiceObject::VoiceObject(int32_t voiceNumber) : voiceNumber_(voiceNumber) {
  VoiceVars& vars = Vars();  // refuses a number outside 0..3
  const bool devicePath = UseDevicePath();
  vars.CreateSharedObjects();
  vars.VoiceNumber = voiceNumber;
  if (devicePath) QueryDevice();
  soundPlaying = false;
  if (devicePath) LogDeviceFigures();
}

VoiceObject::~VoiceObject() {
  // The callback reaches only the voice's variables, which outlive every
  // voice object; still, no registration outlives its voice.
  if (device && procId_ != 0) device->RemoveIOProc(procId_);
  if (aqQueueRef) aqQueueRef->Dispose(true);
}

VoiceVars& VoiceObject::Vars() const { return Voice(voiceNumber_); }

// Without a current App object the threshold is platform::kOsVersionLimit; any version at or above
// the threshold selects the queue path.
bool VoiceObject::UseDevicePath() {
  const auto* application = dynamic_cast<const App*>(platform::ApplicationBase::Current());
  const int32_t threshold =
      application != nullptr ? application->DummyVersion : platform::kOsVersionLimit;
  return platform::OsVersion() < threshold;
}

void VoiceObject::QueryDevice() {
  VoiceVars& vars = Vars();
  device = platform::AudioDevice::Default();
  if (!device) {
    DebugErr(errorLine("AudioHardwareGetProperty err=", platform::kAudioBadDeviceError));
    DebugErr(errorLine("AudioDeviceGetProperty kAudioDevicePropertyBufferSize err=",
                       platform::kAudioBadDeviceError));
    DebugErr(errorLine("AudioDeviceGetProperty kAudioDevicePropertyStreamFormat err=",
                       platform::kAudioBadDeviceError));
    // The three lines above log kAudioBadDeviceError in place of the three property queries that
    // could not run.
    deviceBufferSize = kFallbackFrames * 8;
    deviceFormat = platform::AudioStreamFormat::FloatStereo(kFallbackRate);
  } else {
    deviceBufferSize = device->BufferSizeBytes();
    deviceFormat = device->StreamFormat();
  }
  deviceNominalSamplerate = deviceFormat->mSampleRate;
  // The layer presents one layout, 8 bytes per packet; a zero here would be
  // a broken layer, and the frame count then keeps the layer's default.
  const int32_t bytesPerPacket = static_cast<int32_t>(deviceFormat->mBytesPerPacket);
  // For example, a 4096-byte device buffer with 8 bytes per packet gives 512 frames; a packet size
  // of 0 or less keeps 512.
  vars.NumSamples =
      bytesPerPacket > 0
          ? platform::RoundToInt32(static_cast<double>(static_cast<int32_t>(deviceBufferSize)) /
                                   bytesPerPacket)
          : static_cast<int32_t>(kFallbackFrames);
}

void VoiceObject::LogDeviceFigures() const {
  // An absent format logs the fields of a default-constructed format.
  const platform::AudioStreamFormat f = deviceFormat.value_or(platform::AudioStreamFormat{});
  DebugErr("Device ID=" + FormatWhole(device ? device->ID() : 0));
  DebugErr("SampleRate=" + FormatWhole(deviceNominalSamplerate));
  DebugErr("BuffeSize=" + FormatWhole(deviceBufferSize));
  DebugErr("FormatID=" + FormatWhole(f.mFormatID) +
           " :: " + FormatID(static_cast<int32_t>(f.mFormatID)));
  DebugErr("FormatFlags=" + std::to_string(static_cast<int32_t>(f.mFormatFlags)) +
           " :: " + FormatFlag(static_cast<int32_t>(f.mFormatFlags), true));
  DebugErr("BytesPerPacket=" + std::to_string(static_cast<int32_t>(f.mBytesPerPacket)));
  DebugErr("FramesPerPacket=" + std::to_string(static_cast<int32_t>(f.mFramesPerPacket)));
  DebugErr("BytesPerFrame=" + std::to_string(static_cast<int32_t>(f.mBytesPerFrame)));
  DebugErr("ChannelsPerFrame=" + std::to_string(static_cast<int32_t>(f.mChannelsPerFrame)));
  DebugErr("BitsPerChannel=" + std::to_string(static_cast<int32_t>(f.mBitsPerChannel)));
  DebugErr("Reserved=" + std::to_string(static_cast<int32_t>(f.mReserved)));
}

double VoiceObject::SampleRate() const { return deviceFormat ? deviceFormat->mSampleRate : 0.0; }

void VoiceObject::DebugErr(int32_t code) { platform::systemLog("err = " + std::to_string(code)); }

void VoiceObject::DebugErr(const std::string& text) { platform::systemLog(text); }

std::string VoiceObject::CoreAudioError(int32_t code) { return ::CoreAudioError(code); }

// Clears the filter history and all phases, and starts each glided increment and smoothed
// amplitude, pan, cutoff and ring rate at its set value, so the first buffer does not slide on
// from an earlier run.
void VoiceObject::ResetRenderingState() {
  VoiceVars& v = Vars();
  v.y1 = v.y2 = v.y3 = v.y4 = 0.0f;
  v.oldx = v.oldy1 = v.oldy2 = v.oldy3 = 0.0f;
  v.phase_OSC1 = v.phase_OSC2 = v.phase_OSC3 = 0.0;
  v.freq2_OSC1 = v.freq_OSC1;
  v.freq2_OSC2 = v.freq_OSC2;
  v.freq2_OSC3 = v.freq_OSC3;
  v.freq3_OSC1 = v.freq_OSC1;
  v.freq3_OSC2 = v.freq_OSC2;
  v.freq3_OSC3 = v.freq_OSC3;
  v.amp2 = v.MasterAmp;
  v.pan2 = v.pan;
  v.cut2 = v.BaseCutoff;
  v.RING_Phase = 0.0;
  v.RING_freq2 = v.RING_freq;
}

// The plug-in is loaded before the reset and before any registration, so a loading failure throws
// with nothing registered.
void VoiceObject::Start() {
  const bool devicePath = UseDevicePath();
  // Bound before anything renders, so no buffer waits for the loading.
  Orvane();
  ResetRenderingState();
  if (devicePath) {
    StartDevice();
  } else {
    AQ_Start();
    // AQ_Constructor throws when no queue is created, so this line is only reached with a queue.
    soundPlaying = true;
  }
}

void VoiceObject::StartDevice() {
  int32_t addErr = platform::kAudioNoError;
  if (!device) {
    addErr = platform::kAudioBadDeviceError;
  } else if (procId_ != 0) {
    // Registered already: the device refuses a second registration of the
    // same callback, and the one it has goes on.
    addErr = platform::kAudioIllegalOperationError;
  } else {
    // The callback captures the VoiceVars, not this object, so it reaches only the voice's
    // variables.
    VoiceVars* const vars = &Vars();
    platform::AudioIOProcID id = 0;
    addErr = device->AddIOProc(
        [vars](const platform::AudioIOBuffer& io) { return CallbackWrapper(*vars, io); }, id);
    // The id is kept only on success, so procId_ stays 0 after a failed registration.
    procId_ = addErr == platform::kAudioNoError ? id : 0;
  }
  DebugErr("AudioDeviceAddIOProc err=" + FormatWhole(addErr));

  int32_t startErr = platform::kAudioBadDeviceError;
  if (device)
    startErr = procId_ != 0 ? device->Start(procId_) : platform::kAudioIllegalOperationError;
  DebugErr("AudioDeviceStart err=" + FormatWhole(startErr));

  // A failed start takes back only a registration that exists, and logs a failed removal by its
  // code.
  if (startErr != platform::kAudioNoError) {
    // Nothing half-started stays behind: the registration goes, and the
    // voice reads as not playing.
    if (device && procId_ != 0) {
      const int32_t removeErr = device->RemoveIOProc(procId_);
      if (removeErr != platform::kAudioNoError) DebugErr(removeErr);
    }
    procId_ = 0;
    soundPlaying = false;
    return;
  }
  soundPlaying = true;
}

void VoiceObject::Stop() {
  if (UseDevicePath()) {
    StopDevice();
  } else {
    AQ_Stop();
  }
  soundPlaying = false;
}

void VoiceObject::StopDevice() {
  // With no device, both steps are reported as bad-device lines.
  if (!device) {
    DebugErr(platform::kAudioBadDeviceError);
    DebugErr(platform::kAudioBadDeviceError);
    procId_ = 0;
    return;
  }
  // The stop and removal results are each logged only when they are not no-error, and procId_ ends
  // 0 either way.
  int32_t err = device->Stop(procId_);
  if (err != platform::kAudioNoError) DebugErr(err);
  err = device->RemoveIOProc(procId_);
  if (err != platform::kAudioNoError) DebugErr(err);
  procId_ = 0;
}

void VoiceObject::AQ_Constructor() {
  aqStreamFormat = platform::AudioStreamFormat::FloatStereo(kQueueSampleRate);
  // An existing queue is disposed of first, so a repeated Start leaves one queue.
  if (aqQueueRef) {
    aqQueueRef->Dispose(true);
    aqQueueRef.reset();
  }
  aqBufferRef = {};
  aqBufferFrames = kQueueBufferFrames;
  platform::AudioQueue::NewOutput(
      aqStreamFormat,
      [this](platform::AudioQueue& queue, platform::AudioQueueBuffer* buffer) {
        aqCallback(queue, buffer);
      },
      aqQueueRef);
  if (!aqQueueRef) throw platform::RuntimeException("no output queue");
  const uint32_t bufferBytes = aqBufferFrames * aqStreamFormat.mBytesPerFrame;
  // 512 frames x 8 bytes per frame, over 8 bytes per packet, gives NumSamples 512.
  Vars().NumSamples = platform::RoundToInt32(static_cast<double>(bufferBytes) /
                                             static_cast<double>(aqStreamFormat.mBytesPerPacket));
  for (platform::AudioQueueBuffer*& buffer : aqBufferRef) {
    buffer = nullptr;
    aqQueueRef->AllocateBuffer(bufferBytes, buffer);
    // Each buffer is filled and queued before AQ_Start starts the queue, so playback begins with
    // all three buffers full.
    aqCallback(*aqQueueRef, buffer);
  }
  aqQueueRef->SetParameter(platform::AudioQueue::kParamVolume, 1.0f);
}

void VoiceObject::AQ_Start() {
  AQ_Constructor();
  aqQueueRef->Start();
}

void VoiceObject::AQ_Stop() {
  if (!aqQueueRef) return;
  aqQueueRef->Stop(true);
  aqQueueRef->Dispose(true);
  aqQueueRef.reset();
  aqBufferRef = {};
}

void VoiceObject::aqCallback(platform::AudioQueue& queue, platform::AudioQueueBuffer* buffer) {
  if (buffer == nullptr || buffer->mAudioData == nullptr) return;
  // 8 bytes per interleaved float stereo frame; a 4096-byte capacity gives 512 frames, and a
  // smaller capacity gives fewer.
  const uint32_t frames = std::min(aqBufferFrames, buffer->mAudioDataBytesCapacity / 8);
  float* const out = static_cast<float*>(buffer->mAudioData);
  VoiceVars& vars = Vars();
  // The buffer goes back into the queue whatever happens here, so a fault
  // costs one silent buffer and never stops the circulation.
  auto requeue = [&] {
    buffer->mAudioDataByteSize = frames * 8;
    queue.EnqueueBuffer(buffer);
  };
  if (vars.Stage() > StageIdle && frames > 0) {
    try {
      RenderQueueBuffer(vars, Orvane(), out, static_cast<int32_t>(frames));
    } catch (...) {
      std::fill(out, out + 2 * frames, 0.0f);
      requeue();
      throw;
    }
  } else {
    // An idle voice or a zero frame count still queues a silent buffer, which keeps the
    // circulation going.
    std::fill(out, out + 2 * frames, 0.0f);
  }
  requeue();
}
