// Silences the four voices at once, without a fade, and forgets every held
// key, so that whatever comes next starts from a clean state. The main
// window's method of that name calls it (panic, all notes off, the mono
// switch, the channel, the MIDI source choice, every program load, closing).
#pragma once

namespace main_window {

// When all four voice objects exist, each voice's envelopes stop where they
// are (stage idle, gains and counters 0) and its limiter entry is cleared;
// with any voice missing no voice is touched. Either way the held keys, the
// key-to-voice table, the mono note and the stealing order are cleared; the
// mono fall-back key keeps its value. The keys remembered for incoming
// MIDI note-offs are forgotten too.
void StopSoundSoft();

// The hard form: when all four voice objects exist, each voice's output is
// stopped, its stage set idle (and its limiter entry cleared) and its output
// started again, which also resets its rendering state. Then the stealing
// order is emptied; the held keys are left as they are.
void StopSound();

}  // namespace main_window
