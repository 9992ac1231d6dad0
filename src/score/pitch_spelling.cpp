#include "score/pitch_spelling.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/failure_scope.h"
#include "score/pitch_tables.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "ui/dialog_service.h"

namespace vellora {

namespace {

void check_key(int key) {
  if (key < -7 || key > 7) fail(kFailureInvalidCall, "key signature out of range");
}

// The spellings of an entry: the text before and after its "|". An entry without one (also an
// empty or missing entry) names no spelling: the taking fails.
size_t bar_position(const std::string& entry) {
  const size_t bar = entry.find('|');
  if (bar == std::string::npos) fail(kFailureInvalidCall, "note name without two spellings");
  return bar;
}
std::string first_spelling(const std::string& entry) { return entry.substr(0, bar_position(entry)); }
std::string second_spelling(const std::string& entry) { return entry.substr(bar_position(entry) + 1); }

// A spelling of the entry before, or the first two characters of that entry when it is empty.
std::string spelling_or_start(const std::string& spelling, const std::string& entry) {
  return spelling.empty() ? entry.substr(0, 2) : spelling;
}

// In a flat key the black keys the key flats take their flat spelling, and E and B become Fb and
// Cb in the keys of seven and of six or more flats unless the event carries an accidental of its
// own. Tested in this order on the name as it stands.
void spell_flat_key(std::string& name, int key, int16_t event_accidental) {
  struct Rule {
    int key_below;
    bool plain_events_only;
    std::string_view prefix;
  };
  static constexpr Rule kRules[] = {{-6, true, "E"},   {-5, true, "B"},   {-4, false, "F#"},
                                    {-3, false, "C#"}, {-2, false, "G#"}, {-1, false, "D#"},
                                    {0, false, "A#"}};
  for (const Rule& rule : kRules) {
    if (key < rule.key_below && (!rule.plain_events_only || event_accidental == 0) &&
        name.starts_with(rule.prefix))
      name = second_spelling(name);
  }
}

// The spelling asked for by Spell_Accidental, from the entries of n and n - 1.
void spell_requested(const PitchTables& tables, Registers& reg, int n) {
  std::string& name = reg.Note_Name;
  auto before = [&]() -> const std::string& { return tables.Note_Names(n - 1); };
  switch (reg.Spell_Accidental) {
    case 2:
    case 5:
      name = spelling_or_start(second_spelling(before()), before());
      break;
    case 8:
    case 11:
      name = spelling_or_start(first_spelling(before()), before());
      break;
    case 3:
    case 6: {
      if (name.empty() || !key_alters_letter(tables, reg.Key_Sig, name[0])) break;
      if (reg.Key_Sig < 0) {
        const std::string& entry = tables.Note_Names(n);
        const size_t bar = bar_position(entry);
        if (bar == 0) fail(kFailureInvalidCall, "note name without octave");
        name = std::string{name[0], entry[bar - 1]};
      } else if (reg.Key_Sig > 0) {
        name = std::string{name[0], name.back()};
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

bool key_alters_letter(const PitchTables& tables, int key, char letter) {
  check_key(key);
  return tables.Key_Letters(key + 8).find(letter) != std::string::npos;
}

void load_bar_key(const ScoreTables& score, Registers& reg, long long absolute_bar) {
  reg.Key_Sig = score.bar_record(absolute_bar).Key;
  check_key(reg.Key_Sig);
}

void Notation_Key_Adjust(const PitchNamingContext& ctx) {
  FailureScope scope("Notation_Key_Adjust");
  scope.step([&] {
    std::string& letter = ctx.reg.Note_Letter;
    const int key = ctx.reg.Key_Sig;
    const bool alters = key_alters_letter(ctx.pitch, key, letter.empty() ? ' ' : letter[0]);
    if (alters && letter.size() == 1) letter += key < 0 ? 'b' : '#';
  });
  ui::report_failures(ctx.dialogs, scope);
}

void Notation_Note_to_Midi(const PitchTables& pitch, Registers& reg) {
  // Every pointer move over a stave names its note: the table keeps the answers it has found.
  const std::optional<int> n = pitch.Note_Names.first_holding(reg.Note_Name);
  reg.pending.Value = n ? static_cast<int16_t>(*n) : kNoPitch;
}

namespace {

// Note_Name = the name of key number n (0..128, drawn.Value) spelled for the key of the bar.
void spell_key_number(const PitchSpellingContext& ctx, int16_t page, int16_t bar, int n) {
  Registers& reg = ctx.reg;
  FailureScope scope("Notation_Midi_to_Note");
  reg.Note_Name = ctx.pitch.Note_Names(n);
  // Without the bar's key nothing is spelled by it: the name stays the entry's first spelling.
  const bool keyed = scope.step(
      [&] { load_bar_key(ctx.score, reg, static_cast<long long>(ctx.score.Bars_Per_Page()) * page + bar); });
  if (keyed) {
    scope.step([&] {
      if (reg.Key_Sig >= 0)
        reg.Note_Name.resize(bar_position(reg.Note_Name));  // the first spelling, kept in place
      else
        spell_flat_key(reg.Note_Name, reg.Key_Sig, reg.Spell_Event_Accidental);
    });
    scope.step([&] { spell_requested(ctx.pitch, reg, n); });
  }
  const size_t bar_at = reg.Note_Name.find('|');
  if (bar_at != std::string::npos) reg.Note_Name.resize(bar_at);
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace

void Notation_Midi_to_Note(const PitchSpellingContext& ctx, int16_t page, int16_t bar) {
  Registers& reg = ctx.reg;
  if (reg.drawn.Value < 0) reg.drawn.Value = 0;
  spell_midi_number(ctx, page, bar, reg.drawn.Value);
}

void spell_midi_number(const PitchSpellingContext& ctx, int16_t page, int16_t bar, int32_t value) {
  if (value < 7 || value > 128) return;
  spell_key_number(ctx, page, bar, value);
}

int16_t note_name_octave(const std::string& name) {
  const char last = name.empty() ? '\0' : name.back();
  if (last < '0' || last > '9') return 0;
  const int digit = last - '0';
  return static_cast<int16_t>(name.size() >= 2 && name[name.size() - 2] == '-' ? -digit : digit);
}

void name_note(const PitchSpellingContext& ctx, int16_t page, int16_t bar) {
  Registers& reg = ctx.reg;
  if (reg.drawn.Value < 0) reg.drawn.Value = 0;
  name_key_number(ctx, page, bar, reg.drawn.Value);
}

void name_key_number(const PitchSpellingContext& ctx, int16_t page, int16_t bar, int32_t value) {
  const int n = std::max(value, 0);
  if (n > 128) return;
  spell_key_number(ctx, page, bar, n);
}

namespace {

constexpr std::string_view kStepLetters = "CDEFGAB";
constexpr std::array<int, 7> kLetterKeys{0, 2, 4, 5, 7, 9, 11};

}  // namespace

// Floor division by 7, for steps below C0 too.
int octave_of_step(int step) { return step >= 0 ? step / 7 : -((-step + 6) / 7); }

char letter_of_step(int step) { return kStepLetters[static_cast<size_t>(step - 7 * octave_of_step(step))]; }

std::optional<int> written_step(const PitchSpellingContext& ctx, int16_t page, int16_t bar, int value,
                                int16_t accidental) {
  if (value < 0 || value > 127) return std::nullopt;
  Registers& reg = ctx.reg;
  // The registers the spelling writes are put back afterwards; it writes no other. The event in
  // hand is not one of them: a caller may hold it while it asks for another note's step.
  const int16_t kept_accidental = reg.Spell_Accidental;
  const int16_t kept_event_accidental = reg.Spell_Event_Accidental;
  const int16_t kept_key = reg.Key_Sig;
  std::string name = std::move(reg.Note_Name);
  reg.Spell_Accidental = 0;
  reg.Spell_Event_Accidental = accidental;
  reg.Note_Name.clear();
  name_key_number(ctx, page, bar, value);
  std::swap(name, reg.Note_Name);
  reg.Spell_Accidental = kept_accidental;
  reg.Spell_Event_Accidental = kept_event_accidental;
  reg.Key_Sig = kept_key;
  const size_t letter = name.empty() ? std::string_view::npos : kStepLetters.find(name.front());
  if (letter == std::string_view::npos) return std::nullopt;
  size_t digits = 1;
  while (digits < name.size() && (name[digits] == '#' || name[digits] == 'b')) ++digits;
  const std::string_view octave = std::string_view(name).substr(digits);
  const bool negative = octave.starts_with('-');
  const std::string_view number = octave.substr(negative ? 1 : 0);
  if (number.size() != 1 || number.front() < '0' || number.front() > '9') return std::nullopt;
  const int o = (negative ? -1 : 1) * (number.front() - '0');
  return o * 7 + static_cast<int>(letter);
}

int natural_key_of_step(int step) {
  const int octave = octave_of_step(step);
  return (octave + 1) * 12 + kLetterKeys[static_cast<size_t>(step - octave * 7)];
}

}  // namespace vellora
