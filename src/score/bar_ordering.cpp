#include "score/bar_ordering.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/failure_scope.h"
#include "score/pitch_spelling.h"
#include "score/pitch_tables.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "ui/dialog_service.h"

namespace vellora {

namespace {

// One row of the work table: the event as it will be written back, its sort key, and the slot it
// came from.
struct SortRow {
  ScoreEvent event;
  double key = 0;
  size_t entry_index = 0;
};

// The clef, key and time that open bar 1 of a page (and the clef a clef change before a line's
// first beat becomes) stand before every other event of the bar, whatever its time: every reader
// of the score takes the page's clef, key and time from slots 1, 2 and 3 of bar 1. Every time an
// event can hold (a 16-bit beat of 64 ticks and 32-bit ticks) lies above these keys.
constexpr double kOpeningSigns = -1099511627776.0;  // -2^40

// Offsets of the classes at one time (added to the time less a fifth of a tick per part).
constexpr double kRehearsalOrSystemMark = -0.2;
constexpr double kVolta = -0.18;
constexpr double kCoincidingHairpinEnd = -0.17;
constexpr double kHairpinStartOrText = -0.16;
constexpr double kCrescDimWord = -0.156;
constexpr double kTieSlurEndOrSign = -0.155;
constexpr double kTieSlurStart = -0.15;
constexpr double kFingering = -0.14;
constexpr double kClefChange = -0.13;
constexpr double kTuplet = -0.11;
constexpr double kChordNote = -0.1;
constexpr double kOwnTimeNote = -0.01;
constexpr double kFermata = 0.04;
constexpr double kHairpinEnd = 0.05;
constexpr double kTremolo = 0.1;

// The text of an expression event, or nullptr when its index lies outside Text_Strings.
const std::string* expression_text(const ScoreTables& score, const ScoreEvent& event) {
  return score.Text_Strings.contains(event.GlyphChar) ? &score.Text_Strings(event.GlyphChar) : nullptr;
}

double expression_offset(const std::string& text) {
  struct TextClass {
    std::vector<std::string_view> texts;
    double offset;
  };
  static const TextClass kClasses[] = {
      {{"Dim", "dim", "Dim.", "dim.", "Cresc", "cresc", "Cresc.", "cresc."}, kCrescDimWord},
      {{"/", "//", "///", "////"}, kTremolo},
      // Hairpin signs, mordents, trills and the pedal, arpeggio and turn symbols.
      {{"<",    ">",                                                                                  //
        "~",    "~/",   "~~",  "~/~",  "#~",  "#~/", "#~~",  "#~/~", "b~",   "b~/",  "b~~",  "b~/~",  //
        "=~",   "=~/",  "=~~", "=~/~",                                                                //
        "tr",   "#tr",  "btr", "=tr",                                                                 //
        "|p",   "|=",   "|&",  "|,",                                                                  //
        "|+,",  "|-,",  "|#,", "|,+",  "|,-", "|,#", "|+,+", "|+,-", "|+,#", "|-,+", "|-,-", "|-,#",
        "|#,+", "|#,-", "|#,#"},
       kTieSlurEndOrSign},
      {{"|(", "|)"}, kFermata},
  };
  for (const TextClass& text_class : kClasses)
    if (std::find(text_class.texts.begin(), text_class.texts.end(), text) != text_class.texts.end())
      return text_class.offset;
  return kHairpinStartOrText;  // dynamics and every other text
}

// A hairpin's second point sorts before the notes of its time when another hairpin point or a
// dynamic stands at exactly that beat and tick.
bool hairpin_end_coincides(const ScoreTables& score, const std::vector<ScoreEvent>& bar,
                           const ScoreEvent& marker, FailureScope& scope) {
  static constexpr std::string_view kDynamics = "pppp ppp pp p mp mf f ff fff ffff";
  static constexpr std::string_view kAccents = "sp sf sfz fz fp";
  for (const ScoreEvent& other : bar) {
    if (other.EventId == marker.EventId || other.Beat != marker.Beat || other.Ticks != marker.Ticks) continue;
    const int16_t kind = other.kind_code();
    if (kind == EventKind::Crescendo || kind == EventKind::Decrescendo) return true;
    if (kind != EventKind::Expression) continue;
    const std::string* text = expression_text(score, other);
    if (text == nullptr) {
      scope.raise(kFailureSubscript);
      continue;
    }
    if (kDynamics.find(*text) != std::string_view::npos || kAccents.find(*text) != std::string_view::npos)
      return true;
  }
  return false;
}

// The sort key of bar[index]; `previous` is the highest key of the slots before it (0 for the
// first slot).
double sort_key(const ScoreTables& score, const std::vector<ScoreEvent>& bar, size_t index, double previous,
                FailureScope& scope) {
  const ScoreEvent& event = bar[index];
  const long long time = static_cast<long long>(event.Beat) * 64 + event.Ticks;
  if (time < INT16_MIN || time > INT16_MAX) scope.raise(kFailureOverflow);
  const double base = static_cast<double>(time) - event.part() / 5.0;
  switch (event.kind_code()) {
    case EventKind::Clef:
      return kOpeningSigns + 1;
    case EventKind::KeySig:
      return kOpeningSigns + 2;
    case EventKind::TimeSig:
      return kOpeningSigns + 3;
    case EventKind::Note:
    case EventKind::Rest:
    case EventKind::BarLine:
    case EventKind::Overflow:
    case 13:  // reserved kind, timed like a note
      return base;
    case EventKind::ChordNote:
      return base + kChordNote;
    case EventKind::AddedNote:
      return base + kOwnTimeNote;
    case EventKind::Tuplet:
      return base + kTuplet;
    case EventKind::Volta:
      return base + kVolta;
    case EventKind::Crescendo:
    case EventKind::Decrescendo:
      if (event.Value == HairpinFirstPoint) return base + kHairpinStartOrText;
      return base + (hairpin_end_coincides(score, bar, event, scope) ? kCoincidingHairpinEnd : kHairpinEnd);
    case EventKind::Expression: {
      const std::string* text = expression_text(score, event);
      if (text == nullptr) {
        scope.raise(kFailureSubscript);
        return base + kHairpinStartOrText;
      }
      return base + expression_offset(*text);
    }
    case EventKind::Fingering:
      return base + kFingering;
    case EventKind::RehearsalMark:
    case EventKind::SystemMark:
      return base + kRehearsalOrSystemMark;
    case EventKind::ClefChange:
      return base + kClefChange;
    case EventKind::TieSlurStart:
      return base + kTieSlurStart;
    case EventKind::TieSlurEnd:
      return base + kTieSlurEndOrSign;
    default:
      // Span continuations, page marks and kinds without a class follow their slot: they stay after
      // every event before them, also after a chord whose chord notes sort before its first note.
      return previous;
  }
}

bool is_written_sign(int16_t accidental) {
  using namespace AccidentalCode;
  return accidental == Sharp || accidental == Flat || accidental == Natural || accidental == DoubleSharp ||
         accidental == DoubleFlat;
}
bool is_in_force_code(int16_t accidental) {
  using namespace AccidentalCode;
  return accidental == KeySharp || accidental == KeyFlat || accidental == ImpliedNatural ||
         accidental == KeyDoubleSharp || accidental == KeyDoubleFlat;
}
bool is_note_kind(int16_t kind) {
  return kind == EventKind::Note || kind == EventKind::Overflow || kind == EventKind::ChordNote ||
         kind == EventKind::AddedNote;
}

// What the key signature alone gives the written note `value`: KeySharp or KeyFlat on a letter the
// key alters, nothing otherwise (black keys hold no letter of their own).
int16_t key_signature_code(const PitchTables& pitch, int key, int16_t value) {
  static constexpr std::string_view kLetters = "C D EF G A B";
  const char letter = kLetters[static_cast<size_t>(value % 12)];
  if (letter == ' ' || !key_alters_letter(pitch, key, letter)) return AccidentalCode::NoAccidental;
  return key < 0 ? AccidentalCode::KeyFlat : AccidentalCode::KeySharp;
}

// A written sign puts every later note of the same Value in the bar under the matching in-force
// code (sign + 3). The codes are worked out afresh on every pass, in time order: a note that no
// sign precedes loses an in-force code left by a sign since removed and takes what the key
// signature gives it, except the second note of a tie, whose code the tie carried over.
void carry_accidentals(std::vector<SortRow>& rows, const PitchTables& pitch, std::optional<int> key) {
  // Kept in plain arrays, as every bar of a score passes here: the ids of the tied notes sorted
  // for search, and the newest written sign of each key number that can carry one (0 for none;
  // a sign given to another number reaches no note).
  std::vector<int32_t> tied_notes;
  for (const SortRow& row : rows)
    if (row.event.Kind == EventKind::TieSlurEnd && row.event.Value != 0)
      tied_notes.push_back(row.event.Value);
  std::sort(tied_notes.begin(), tied_notes.end());
  std::array<int16_t, 128> written{};
  for (SortRow& row : rows) {
    ScoreEvent& event = row.event;
    if (is_written_sign(event.Accidental)) {
      const auto number = static_cast<int16_t>(event.Value);
      if (number >= 1 && number <= 127) written[static_cast<size_t>(number)] = event.Accidental;
      continue;
    }
    // Codes a sign can overwrite: none, the in-force codes and the unassigned codes above them.
    const bool carries = event.Accidental == AccidentalCode::NoAccidental ||
                         is_in_force_code(event.Accidental) ||
                         event.Accidental > AccidentalCode::KeyDoubleFlat;
    if (event.Value < 1 || event.Value > 127 || !carries) continue;
    if (const int16_t sign = written[static_cast<size_t>(event.Value)]; sign != 0) {
      event.Accidental = static_cast<int16_t>(sign + 3);
    } else if (key && is_in_force_code(event.Accidental) && is_note_kind(event.Kind) &&
               !std::binary_search(tied_notes.begin(), tied_notes.end(), event.EventId)) {
      event.Accidental = key_signature_code(pitch, *key, event.Value);
    }
  }
}

}  // namespace

void Notation_ReOrder(const ScorePitchContext& ctx, int16_t stave, int16_t bar) {
  ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;
  FailureScope scope("Notation_ReOrder");
  const int16_t page = reg.Current_Page;

  // The bar as found on entry; a bar the score does not have, or a count beyond its slots, is
  // left untouched.
  std::vector<ScoreEvent> entry;
  const bool bar_read = scope.step([&] {
    const int count = score.count(page, stave, bar);
    if (count < 0 || count > score.Score.upper(3)) fail(kFailureSubscript, "bar count out of range");
    entry.reserve(static_cast<size_t>(count));
    for (int slot = 1; slot <= count; ++slot)
      entry.push_back(std::as_const(score).event(page, stave, bar, slot));
  });
  std::optional<int> key;
  if (scope.step([&] { load_bar_key(score, reg, score.absolute_bar(page, bar)); })) key = reg.Key_Sig;
  if (!bar_read) {
    ui::report_failures(ctx.dialogs, scope);
    return;
  }

  std::vector<SortRow> Sort_Table;
  Sort_Table.reserve(entry.size());
  double previous = 0;
  for (size_t i = 0; i < entry.size(); ++i) {
    SortRow row{entry[i], sort_key(score, entry, i, previous, scope), i};
    row.event.Kind = entry[i].kind_code();
    previous = std::max(previous, row.key);
    Sort_Table.push_back(row);
  }
  // Equal keys keep their order on entry; a bar in order already (as most are when ordered again)
  // is left as it is without the sort's work.
  const auto by_key = [](const SortRow& a, const SortRow& b) { return a.key < b.key; };
  if (!std::is_sorted(Sort_Table.begin(), Sort_Table.end(), by_key))
    std::stable_sort(Sort_Table.begin(), Sort_Table.end(), by_key);
  carry_accidentals(Sort_Table, ctx.pitch, key);

  for (size_t i = 0; i < Sort_Table.size(); ++i) {
    const ScoreEvent& event = Sort_Table[i].event;
    const auto slot = static_cast<int16_t>(i + 1);
    score.event(page, stave, bar, slot) = event;
    if (score.Event_Locator.contains(event.EventId))
      score.Event_Locator(event.EventId).Slot = slot;
    else
      scope.raise(kFailureSubscript);
    if (Sort_Table[i].entry_index + 1 == entry.size()) {
      reg.drawn = event;
      reg.Work_Part = static_cast<int16_t>(event.part());
    }
  }
  reg.Loop_Slot = 0;
  ui::report_failures(ctx.dialogs, scope);
}

void order_every_bar(const ScorePitchContext& ctx) {
  const ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;
  const int16_t page = reg.Current_Page;
  for (reg.Current_Page = 0; reg.Current_Page <= score.Last_Page; ++reg.Current_Page)
    for (int16_t stave = 0; stave < score.Staves_Per_System; ++stave)
      for (int16_t bar = 1; bar <= score.Bars_Per_Page(); ++bar) Notation_ReOrder(ctx, stave, bar);
  reg.Current_Page = page;
}

}  // namespace vellora
