#pragma once
// The editing state the program starts with, before the preferences are read, and the bar records
// of the empty score the preferences make.

namespace vellora {

struct ScoreTables;
struct Registers;
struct LayoutRegisters;
struct Settings;
struct RhythmToolState;

// One page, the cursor in its first bar, event ids counted from the start, the stave pictures'
// scale and size, a new score's slots a bar, sixteenths as the shortest note imported, the
// playback gap, tuplets over one beat, no flags for the next event and no links made in a batch.
// The preferences read afterwards may change the settings among these.
void set_start_editing_state(ScoreTables& score, Registers& reg, Settings& settings, RhythmToolState& rhythm);

// Every bar of the score starts with the working time signature, the tempo and the key; the
// cursor stands at the first beat.
void fill_start_bar_records(ScoreTables& score, Registers& reg, const LayoutRegisters& layout,
                            const Settings& settings);

}  // namespace vellora
