#include "midi/import_spelling.h"

#include "base/failure_scope.h"
#include "midi/midi_import_context.h"
#include "score/pitch_spelling.h"

namespace vellora {

int16_t Midi_In_Key(const MidiImportContext& ctx, std::array<int16_t, 129>& memory) {
  Registers& reg = ctx.reg;
  if (reg.Draw_Value <= 6 || reg.Draw_Value >= 128) return AccidentalCode::NoAccidental;
  FailureScope scope("Midi_In_Key");
  int16_t accidental = AccidentalCode::NoAccidental;
  scope.step([&] {
    Notation_Midi_to_Note(ctx, reg.Current_Page, reg.Current_Bar);
    if (reg.Note_Name.empty()) fail(kFailureInvalidCall, "no name for the key number");
    const bool altered = key_alters_letter(ctx.pitch, reg.Key_Sig, reg.Note_Name[0]);
    const bool flat = reg.Note_Name.find('b') != std::string::npos;
    const bool sharp = !flat && reg.Note_Name.find('#') != std::string::npos;
    int p = reg.Draw_Value;
    auto m = [&memory](int key) -> int16_t& { return memory.at(static_cast<std::size_t>(key)); };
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
    reg.Draw_Value = static_cast<int16_t>(p);
  });
  ui::report_failures(ctx.dialogs, scope);
  return accidental;
}

}  // namespace vellora
