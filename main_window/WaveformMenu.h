// The pop-up menu of an oscillator's waveform field: the 88 selectable
// waveforms as "Waveform 01: <name>" .. "Waveform 88: <name>", tagged "00"
// .. "87", the entry of the oscillator's current waveform ticked. The same
// for the fields of oscillators 1, 2 and 3; the field's OscillatorNumber
// says which oscillator it changes.
#pragma once

class RivurAvoruWindow;
class WaveControlField;

namespace main_window {

// Gives the field its menu and selects the oscillator's current waveform in
// it (for an OscillatorNumber outside 1..3 the selection stays as it is).
void BuildWaveformMenu(RivurAvoruWindow& window, WaveControlField& field);

// Shows the menu at the field; a chosen entry becomes the selection and the
// field's oscillator moves to that waveform. Dismissing it changes nothing.
void ChooseWaveform(RivurAvoruWindow& window, WaveControlField& field);

}  // namespace main_window
