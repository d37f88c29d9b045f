// The synthesis variables of the four voices. Each voice has one complete
// set at a fixed place for the whole run, independent of the voice object
// that plays it: code anywhere writes voice 2's smoothed cutoff as
// `V02.cut2`, or `Voice(2).cut2` when the voice is a number. A writer of a
// synthesizer-wide setting writes the four sets in turn, voice 0 to 3.
//
// Every variable is 0, false or nil at creation; the main window's set-up
// and the panel load give them their working values. Everything except the
// stage word is plain data of the main thread's work: the program's handlers
// write it under the engine lock, and the voice's render reads and writes it
// as that same work, on the audio thread under the lock while no handler
// of the program runs (or on the main thread, where it is never seen parked
// in its wait for events), so never two at once. The stage word is the one
// value that another thread reads outside that lock (the audio device
// decides from it whether the voice renders), so it is reached only through
// Stage(), SetStage() and, for the plug-in, StagePointer(), all with relaxed
// atomic access.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/MemoryBlock.h"
#include "platform/Random.h"
#include "voice/VoiceStage.h"

class VoiceVars {
 public:
  // The square table: 512 Singles, the first half high, the second low.
  static constexpr int kSquareWaveSamples = 512;
  static constexpr float kSquareWaveLevel = 0.95f;

  constexpr VoiceVars() = default;
  // The plug-in and the audio device hold addresses inside a set, so a set
  // never moves and is never copied.
  VoiceVars(const VoiceVars&) = delete;
  VoiceVars& operator=(const VoiceVars&) = delete;

  // --- Stage word ------------------------------------------------------------
  int32_t Stage() const {
    return std::atomic_ref<int32_t>(status_).load(std::memory_order_relaxed);
  }
  void SetStage(int32_t stage) {
    std::atomic_ref<int32_t>(status_).store(stage, std::memory_order_relaxed);
  }
  // The word's address, handed to the plug-in, which reads and writes it with
  // the same relaxed atomic access.
  int32_t* StagePointer() { return &status_; }

  // --- Objects the voice's constructor and the window's set-up create --------

  // What a voice object's constructor creates for its set: the stage word at
  // StageIdle, the voice's own random generator (seeded from the program's
  // shared source) and the square table.
  void CreateSharedObjects();
  // Gives the voice its own copy of the wave memory; later changes to either
  // block leave the other alone.
  void CopyWaveMemory(const platform::MemoryBlock& waveMemory);

  // --- Voice identity and timing ---------------------------------------------
  int32_t VoiceNumber = 0;
  // Frames one render pass produces.
  int32_t NumSamples = 0;
  // Samples per millisecond: every envelope and LFO time is a counter divided
  // by it.
  float SampleRate1000 = 0.0f;
  float halfCycle = 0.0f;

  // --- Envelope counters and the filter stage --------------------------------
  uint64_t Counter = 0;
  int32_t FilterStatus = 0;
  uint64_t FilterCounter = 0;

  // --- Oscillators (phases in radians, increments in radians per sample) -----
  double phase_OSC1 = 0.0;
  double phase_OSC2 = 0.0;
  double phase_OSC3 = 0.0;
  // The played key's target increment.
  double freq_OSC1 = 0.0;
  double freq_OSC2 = 0.0;
  double freq_OSC3 = 0.0;
  // The glided increment (moves toward freq_OSCn in mono mode only).
  double freq2_OSC1 = 0.0;
  double freq2_OSC2 = 0.0;
  double freq2_OSC3 = 0.0;
  // The applied increment, smoothed toward the buffer's bent target.
  double freq3_OSC1 = 0.0;
  double freq3_OSC2 = 0.0;
  double freq3_OSC3 = 0.0;
  float Level1 = 0.0f;
  float Level2 = 0.0f;
  float Level3 = 0.0f;
  // Sample offset of a stored cycle (a multiple of 512), or -1 sine,
  // -2 triangle, -3 square, -4 noise.
  int32_t WaveIndex1 = 0;
  int32_t WaveIndex2 = 0;
  int32_t WaveIndex3 = 0;
  // The waveform number 0..87 the panel selected for each oscillator. Kept
  // beside WaveIndexn for the panel's sake; the rendering reads WaveIndexn.
  int32_t CurrentWaveform1 = 0;
  int32_t CurrentWaveform2 = 0;
  int32_t CurrentWaveform3 = 0;
  float SubLev1 = 0.0f;
  float SubLev2 = 0.0f;
  float SubLev3 = 0.0f;
  // Sub-oscillator phase divisor: 2 or 4.
  uint8_t SubOct1 = 0;
  uint8_t SubOct2 = 0;
  uint8_t SubOct3 = 0;
  bool monoMode = false;
  float Glide1 = 0.0f;
  float Glide2 = 0.0f;

  // --- Pitch bend ------------------------------------------------------------
  // 0..16383, centre 8192.
  int16_t PitchBendValue = 0;
  // Bend limits in cents of the played key, per oscillator.
  double PitchBendCentMin1 = 0.0;
  double PitchBendCentMin2 = 0.0;
  double PitchBendCentMin3 = 0.0;
  double PitchBendCentMax1 = 0.0;
  double PitchBendCentMax2 = 0.0;
  double PitchBendCentMax3 = 0.0;
  // Frequency ratios, recomputed at the start of every render pass.
  double PitchBendMod1 = 0.0;
  double PitchBendMod2 = 0.0;
  double PitchBendMod3 = 0.0;
  // 1: a releasing voice keeps its last bend ratios.
  int32_t PB_Release = 0;

  // --- Amplitude envelope (times in whole milliseconds) ----------------------
  float MasterAmp = 0.0f;
  int32_t Attack = 0;
  int32_t Decay = 0;
  int32_t Release = 0;
  float Sustain = 0.0f;
  float SoftClickAttack = 0.0f;
  float SoftClickRelease = 0.0f;
  float ReleaseLevel = 0.0f;
  float amp = 0.0f;
  float amp2 = 0.0f;

  // --- Filter and filter envelope (cutoffs as a fraction of the sample rate) -
  float MasterCutoff = 0.0f;
  float MinCutoff = 0.0f;
  float BaseCutoff = 0.0f;
  float maxWahCutoff = 0.0f;
  double Cutoff = 0.0;
  float Reso = 0.0f;
  float sat = 0.0f;
  bool FADSR_Inv = false;
  int32_t FilterAttack = 0;
  int32_t FilterDecay = 0;
  int32_t FilterRelease = 0;
  float FilterSustain = 0.0f;
  float FilterReleaseLevel = 0.0f;
  float cut = 0.0f;
  float WahCut = 0.0f;
  float cut2 = 0.0f;

  // --- Ladder filter state -----------------------------------------------------
  float y1 = 0.0f;
  float y2 = 0.0f;
  float y3 = 0.0f;
  float y4 = 0.0f;
  float oldx = 0.0f;
  float oldy1 = 0.0f;
  float oldy2 = 0.0f;
  float oldy3 = 0.0f;
  float filter_p = 0.0f;
  float filter_k = 0.0f;
  float filter_r = 0.0f;

  // --- LFO -------------------------------------------------------------------
  // 0 sine, 1 triangle, 2 square, 3 rising saw, 4 falling saw, 5 random hold.
  int32_t LFO_Waveform = 0;
  float LFO_Speed = 0.0f;
  double LFO_Depth = 0.0;
  int32_t LFO_Delay = 0;
  bool LFO_Vibrato = false;
  bool LFO_Wah = false;
  bool LFO_Tremolo = false;
  bool LFO_AutoPan = false;
  // 0 while the delay runs, 1 once the LFO cycles.
  int32_t LFO_Status = 0;
  uint64_t LFO_Counter = 0;
  // A quarter of the current cycle, in milliseconds.
  float LFO_Period = 0.0f;
  double LFO_Level = 0.0;
  double LFO_Rnd_Level = 0.0;
  // Uniform numbers in [0, 1); nil until CreateSharedObjects.
  std::unique_ptr<platform::Random> WhiteNoise;

  // --- Ring modulator --------------------------------------------------------
  // 0 off, 1 slow, 2 fast.
  int32_t RING_mode = 0;
  double RING_Depth = 0.0;
  double RING_freq = 0.0;
  double RING_freq2 = 0.0;
  double RING_Phase = 0.0;

  // --- Modulation matrix amounts (-64..63) and performance controls ---------
  int32_t ModSW1 = 0;
  int32_t ModSW2 = 0;
  int32_t ModSW3 = 0;
  int32_t ModSW4 = 0;
  int32_t ModSW5 = 0;
  int32_t ModSW6 = 0;
  int32_t ModSW7 = 0;
  int32_t ModSW8 = 0;
  int32_t ModSW9 = 0;
  int32_t ModSW10 = 0;
  int32_t ModSW11 = 0;
  int32_t ModSW12 = 0;
  int32_t ModSW13 = 0;
  int32_t ModSW14 = 0;
  int32_t ModSW15 = 0;
  int32_t ModSW16 = 0;
  int32_t ModSW17 = 0;
  int32_t ModSW18 = 0;
  uint8_t Velocity = 0;
  uint8_t ModWheel = 0;
  uint8_t Aftertouch = 0;

  // --- Pan (0 left .. 1 right) -----------------------------------------------
  float pan = 0.0f;
  float pan2 = 0.0f;

  // --- Tables ------------------------------------------------------------------
  // 2048 bytes: kSquareWaveSamples Singles. Nil until CreateSharedObjects.
  std::unique_ptr<platform::MemoryBlock> SquareWave;
  // The voice's own copy of the wave memory. Nil until CopyWaveMemory.
  std::unique_ptr<platform::MemoryBlock> mWaveMemory;
  // The voice's copy of the waveform selector, made when the main window
  // opens; the renderer takes its sources from the application's.
  std::array<int32_t, 100> WaveArray{};

 private:
  static_assert(sizeof(int32_t) == 4, "the stage word is a 4-byte Int32");
  static_assert(std::atomic_ref<int32_t>::required_alignment <= 4,
                "the stage word's 4-byte alignment suits atomic access");
  static_assert(std::atomic_ref<int32_t>::is_always_lock_free,
                "the audio thread reads the stage word without a lock");

  // Mutable so that Stage() const can form the atomic reference; a read
  // changes nothing.
  alignas(4) mutable int32_t status_ = StageIdle;
};

// The four voices' sets, by name and by number.
extern VoiceVars& V00;
extern VoiceVars& V01;
extern VoiceVars& V02;
extern VoiceVars& V03;

inline constexpr int kVoiceCount = 4;

// Voice n's set for n in 0..3; throws platform::OutOfBoundsException otherwise.
VoiceVars& Voice(int n);
