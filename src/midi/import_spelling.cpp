#include "midi/import_spelling.h"

#include <cstdlib>
#include <optional>

#include "base/failure_scope.h"
#include "midi/midi_import_context.h"
#include "score/pitch_spelling.h"
#include "score/score_tables.h"

namespace vellora {

namespace {

// Midi_In_Key; when `named`, Note_Name already holds the name of drawn.Value in the bar in hand.
int16_t in_key(const MidiImportContext& ctx, std::array<int16_t, 129>& memory, bool named) {
  Registers& reg = ctx.reg;
  // Every key number of a MIDI note is a note to spell, the lowest ones too; a rest is none.
  if (reg.drawn.Value < 0 || reg.drawn.Value >= 128) return AccidentalCode::NoAccidental;
  FailureScope scope("Midi_In_Key");
  int16_t accidental = AccidentalCode::NoAccidental;
  scope.step([&] {
    if (!named) name_note(ctx, reg.Current_Page, reg.Current_Bar);
    if (reg.Note_Name.empty()) fail(kFailureInvalidCall, "no name for the key number");
    const bool altered = key_alters_letter(ctx.pitch, reg.Key_Sig, reg.Note_Name[0]);
    const bool flat = reg.Note_Name.find('b') != std::string::npos;
    const bool sharp = !flat && reg.Note_Name.find('#') != std::string::npos;
    int p = reg.drawn.Value;
    // A name table that spells the lowest key with a sharp would ask for the key below it.
    auto m = [&memory](int key) -> int16_t& {
      if (key < 0 || static_cast<std::size_t>(key) >= memory.size()) fail(kFailureSubscript, "no key number");
      return memory[static_cast<std::size_t>(key)];
    };
    if (flat) {
      if (altered) {
        if (m(p + 1) == 3) {
          m(p + 1) = 0;
          ++p;
          accidental = AccidentalCode::Flat;
        }
      } else if (m(p) == 2) {
        ++p;
        accidental = AccidentalCode::KeyFlat;
      } else {
        m(p) = 2;
        ++p;
        m(p) = 2;
        accidental = AccidentalCode::Flat;
      }
    } else if (sharp) {
      if (altered) {
        if (m(p - 1) == 3) {
          m(p - 1) = 0;
          --p;
          accidental = AccidentalCode::Sharp;
        }
      } else if (m(p) == 1) {
        --p;
        accidental = AccidentalCode::KeySharp;
      } else {
        m(p) = 1;
        --p;
        m(p) = 1;
        accidental = AccidentalCode::Sharp;
      }
    } else if (altered) {
      accidental = m(p) == 3 ? AccidentalCode::ImpliedNatural : AccidentalCode::Natural;
      m(p) = 3;
    } else if (m(p) == 1) {
      m(p) = 3;
      m(p + 1) = 0;
      accidental = AccidentalCode::Natural;
    } else if (m(p) == 3) {
      accidental = AccidentalCode::ImpliedNatural;
    } else if (m(p) == 2) {
      m(p) = 3;
      m(p - 1) = 0;
      accidental = AccidentalCode::Natural;
    }
    reg.drawn.Value = static_cast<int16_t>(p);
  });
  ui::report_failures(ctx.dialogs, scope);
  return accidental;
}

}  // namespace

int16_t Midi_In_Key(const MidiImportContext& ctx, std::array<int16_t, 129>& memory) {
  return in_key(ctx, memory, false);
}

int16_t Spell_Imported_Piece(const MidiImportContext& ctx, std::array<int16_t, 129>& stave,
                             std::array<int16_t, 129>& part, std::array<int16_t, 129>& held, bool tied) {
  Registers& reg = ctx.reg;
  const int16_t key = reg.drawn.Value;
  const std::array<int16_t, 129> stave_before = stave;
  const std::array<int16_t, 129> part_before = part;
  const int16_t by_stave = Midi_In_Key(ctx, stave);
  const int16_t stave_letter = reg.drawn.Value;
  reg.drawn.Value = key;
  // The key number was named for this bar just now, and naming it again gives the same name.
  const int16_t by_part = in_key(ctx, part, true);
  const int16_t part_letter = reg.drawn.Value;

  // Midi_In_Key writes the sharp, flat or natural and holds the others.
  auto written = [](int16_t code) {
    return code == AccidentalCode::Sharp || code == AccidentalCode::Flat || code == AccidentalCode::Natural;
  };
  // What a memory held on the written letter before this piece.
  auto held_before = [](const std::array<int16_t, 129>& memory, int16_t letter) {
    return letter >= 0 && static_cast<std::size_t>(letter) < memory.size() &&
           memory[static_cast<std::size_t>(letter)] != 0;
  };
  auto needed = [&](int16_t code, const std::array<int16_t, 129>& before, int16_t letter) {
    return written(code) && (!tied || held_before(before, letter));
  };
  int16_t code = by_stave;
  int16_t letter = stave_letter;
  if (needed(by_part, part_before, part_letter) && !needed(by_stave, stave_before, stave_letter)) {
    code = by_part;
    letter = part_letter;
  } else if (tied && !needed(by_stave, stave_before, stave_letter)) {
    // The tie gives the pitch: the sign is held, not written, and is no sign for later notes.
    stave = stave_before;
    part = part_before;
    if (written(by_stave)) {
      code = static_cast<int16_t>(by_stave + 3);
    } else if (written(by_part)) {
      code = static_cast<int16_t>(by_part + 3);
      letter = part_letter;
    }
    if (letter >= 0 && static_cast<std::size_t>(letter) < held.size())
      held[static_cast<std::size_t>(letter)] = static_cast<int16_t>(key - letter + 2);
  } else if (!tied && !written(code) && letter >= 0 && static_cast<std::size_t>(letter) < held.size()) {
    const int16_t tied_pitch = held[static_cast<std::size_t>(letter)];
    const int alteration = key - letter;
    if (tied_pitch != 0 && tied_pitch - 2 != alteration && std::abs(alteration) <= 1) {
      code = alteration > 0   ? AccidentalCode::Sharp
             : alteration < 0 ? AccidentalCode::Flat
                              : AccidentalCode::Natural;
      // The sign written holds for the rest of the bar, as any sign does: the tied note no
      // longer speaks for its letter.
      held[static_cast<std::size_t>(letter)] = 0;
    }
  }
  reg.drawn.Value = letter;
  return code;
}

void Keep_Tied_Step(const MidiImportContext& ctx, std::array<int16_t, 129>& held, int32_t tied_from,
                    int16_t page, int16_t bar, int key, int16_t& written, int16_t& accidental) {
  const ScoreEvent* earlier = locate_event(ctx.score, tied_from);
  if (earlier == nullptr) return;
  const EventLocation& earlier_at = ctx.score.Event_Locator(tied_from);
  const std::optional<int> held_step =
      written_step(ctx, earlier_at.Page, earlier_at.Bar, earlier->Value, earlier->Accidental);
  const std::optional<int> step = written_step(ctx, page, bar, written, accidental);
  if (!held_step || !step || *held_step == *step) return;
  const int letter_key = natural_key_of_step(*held_step);
  const int alteration = key - letter_key;
  if (alteration < -2 || alteration > 2 || letter_key < 0 || letter_key > 127) return;

  const int bar_key = ctx.score.bar_record(ctx.score.absolute_bar(page, bar)).Key;
  const bool key_alters = key_alters_letter(ctx.pitch, bar_key, letter_of_step(*held_step));
  int16_t new_written = static_cast<int16_t>(letter_key);
  int16_t new_accidental = AccidentalCode::NoAccidental;
  if (key_alters && std::abs(alteration) == 1 && (bar_key > 0) == (alteration > 0)) {
    new_written = static_cast<int16_t>(key);
  } else if (alteration == 0) {
    new_accidental = key_alters ? AccidentalCode::ImpliedNatural : AccidentalCode::NoAccidental;
  } else {
    static constexpr std::array<int16_t, 5> kHeld{AccidentalCode::KeyDoubleFlat, AccidentalCode::KeyFlat, 0,
                                                  AccidentalCode::KeySharp, AccidentalCode::KeyDoubleSharp};
    new_accidental = kHeld[static_cast<std::size_t>(alteration + 2)];
  }
  // Only a spelling that lands on the held line replaces the bar's own.
  if (written_step(ctx, page, bar, new_written, new_accidental) != held_step) return;
  auto held_at = [&held](int16_t k) -> int16_t& { return held.at(static_cast<std::size_t>(k)); };
  if (written >= 0 && static_cast<std::size_t>(written) < held.size()) held_at(written) = 0;
  held_at(new_written) = static_cast<int16_t>(key - new_written + 2);
  written = new_written;
  accidental = new_accidental;
}

}  // namespace vellora
