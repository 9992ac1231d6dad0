/*
 * Builds a score in memory from a small line-based text, so that a score can be written as
 * readable words instead of table entries. The text is read to its end first: size, times, keys,
 * clefs and lyrics collect in a Header and note items in MusicBlocks, while settings statements
 * are applied as they are met. ScoreBuilder then sizes the tables, writes the events of one block
 * after another, and runs the score's own ordering and rebuild over the result. That order
 * matters: spans are stored after a block's notes have their final times, and take their height
 * after the rebuild has placed the notes. Bad input ends in a ScoreTextError, mostly with the
 * number of the text line.
 */
#include "batch/score_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

#include "app/application.h"
#include "editing/edit_context.h"
#include "editing/score_rebuild.h"
#include "rhythm/tuplet_group.h"
#include "score/bar_geometry.h"
#include "score/bar_ordering.h"
#include "score/note_glyph.h"
#include "score/score_tables.h"

namespace vellora::batch {

namespace {

// Where the tuplet tool puts a number below its group at the lowest: the cell top of the digit.
constexpr int32_t kTupletMarkY = 700;
// The axis of a hairpin: two stave spaces below the bottom line of a 1400-high stave picture.
constexpr int32_t kHairpinAxisY = 1100;

// Being noreturn, it can end a function that returns a value, as in to_int, without a dummy return
// after it.
[[noreturn]] void error(int line, const std::string& what) {
  throw ScoreTextError("line " + std::to_string(line) + ": " + what);
}

// std::stoi stops quietly at the first character it cannot use, so the count of characters read is
// compared with the length: "12a" reads two of three and falls through to the error. Empty or
// overflowing text throws inside stoi and ends in the same error.
int to_int(const std::string& text, int line) {
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  error(line, "not a whole number: \"" + text + "\"");
}

// The signs "C" and "C|" keep words of their own, so the score can tell them from a written 4/4 or
// 2/2. A fraction is split at the first slash and both halves must be whole numbers.
int32_t time_word(const std::string& text, int line) {
  if (text == "C") return CommonTime;
  if (text == "C|") return AllaBreve;
  const size_t slash = text.find('/');
  if (slash == std::string::npos) error(line, "not a time signature: \"" + text + "\"");
  return time_sig_word(to_int(text.substr(0, slash), line), to_int(text.substr(slash + 1), line));
}

// The two signs have to be tested before the word is taken apart, as they are not read as packed
// fractions. Otherwise the numerator is the low byte and the denominator the bits above it: 2054
// gives 2054 & 255 = 6 and 2054 >> 8 = 8, which is 6/8.
void decode(int32_t word, int& numerator, int& denominator) {
  if (word == CommonTime) {
    numerator = denominator = 4;
  } else if (word == AllaBreve) {
    numerator = denominator = 2;
  } else {
    numerator = word & 255;
    denominator = word >> 8;
  }
}

// Crotchets in one beat of a time, as the score counts beats.
double beat_unit(int denominator) {
  // Quaver times count in dotted crotchets, so a 6/8 bar of three crotchets has 3 / 1.5 = 2 beats.
  // A denominator of 2 takes the default, so 2/2 counts four crotchet beats.
  switch (denominator) {
    case 1:
      return 4;
    case 8:
      return 1.5;
    case 16:
    case 32:
      return 0.75;
    default:
      return 1;
  }
}

// The line number travels with the word because music is interpreted after the whole text has been
// read, and errors found then must still name the line.
struct Token {
  std::string text;
  int line;
};

// The stave counts from 0 and the part runs from 0 to 2; ScoreBuilder::music checks both. The
// tokens may come from several text lines.
struct MusicBlock {
  int stave;
  int part;
  std::vector<Token> tokens;
};

// The time and key maps are keyed by absolute bar, counted through all pages, and start with an
// entry for bar 1. time_at and key_at rely on that entry to have something to step back to. The
// bars field is the number per page, and the zeroed clefs mean treble on staves that name none.
struct Header {
  int staves = 1;
  int bars = 8;
  int pages = 1;
  std::map<int, int32_t> times{{1, time_sig_word(4, 4)}};
  std::map<int, int> keys{{1, 0}};
  int tempo = 120;
  std::array<int16_t, 16> clefs{};
  // The lyric words of (stave, absolute bar).
  std::map<std::pair<int, int>, std::string> lyrics;
};

// The codes are what the stave headers and clef events store. Their order also matters to
// sounding, which treats tenor and above as low clefs.
int clef_code(const std::string& name, int line) {
  static const std::map<std::string, int> kClefs{{"treble", 0}, {"alto", 1}, {"tenor", 2}, {"bass", 3}};
  const auto found = kClefs.find(name);
  if (found == kClefs.end()) error(line, "unknown clef \"" + name + "\"");
  return found->second;
}

// Hands out a pointer into the caller's settings, so it is valid as long as they are. The name
// must match exactly, and an unknown one gives null, which the caller turns into an error with the
// line number.
bool* braille_flag(Settings& settings, const std::string& name) {
  const std::pair<const char*, bool*> flags[] = {
      {"Show_Repeats", &settings.Show_Repeats},
      {"Show_Clef_Signs", &settings.Show_Clef_Signs},
      {"Octave_Sign_Every_Measure", &settings.Octave_Sign_Every_Measure},
      {"Show_Hand_Signs", &settings.Show_Hand_Signs},
      {"Show_Staff_Name", &settings.Show_Staff_Name},
      {"Show_Measure_Number", &settings.Show_Measure_Number},
      {"Measure_On_Free_Line", &settings.Measure_On_Free_Line},
      {"Show_Tempo", &settings.Show_Tempo},
      {"Show_Tracker_Dots", &settings.Show_Tracker_Dots},
      {"Line_Between_Parallels", &settings.Line_Between_Parallels},
      {"Print_Page_System_Marking", &settings.Print_Page_System_Marking},
      {"Show_Lyrics", &settings.Show_Lyrics},
      {"Show_Capital_Signs", &settings.Show_Capital_Signs},
      {"Grade_II_Braille", &settings.Grade_II_Braille},
      {"Complex_Repeats", &settings.Complex_Repeats},
  };
  for (const auto& [flag_name, flag] : flags)
    if (name == flag_name) return flag;
  return nullptr;
}

// A field of the settings dialog: a text box takes the value as its text, a check box as its value.
void set_dialog_field(Application& app, const std::string& name, const std::string& value, int line) {
  // A null control fails both casts, so a missing field and a control of another kind end in the
  // same error.
  ui::Control* control = app.settings_dialog.find_control(name);
  if (auto* box = dynamic_cast<ui::TextBox*>(control))
    box->set_text(value);
  else if (auto* check = dynamic_cast<ui::CheckBox*>(control))
    check->set_value(to_int(value, line));
  else
    error(line, "no settings field \"" + name + "\"");
}

using DialogField = std::function<void(const std::string& name, const std::string& value, int line)>;

// The notes written so far that a tie or slur still has to reach.
struct PendingTie {
  std::vector<int32_t> notes;
};

// Works as a cursor over one stave: bar_ and position_ say where the next item goes, and items add
// events there. Notes that later steps need are remembered by event id and looked up again through
// Event_Locator. Ties, slurs and hairpins are queued as id pairs and finished at the end of their
// block.
class ScoreBuilder {
 public:
  // The header is held by reference and must outlive the builder. The context is copied, but
  // score_ refers to the caller's score.
  ScoreBuilder(const EditContext& ctx, const Header& header)
      : ctx_(ctx), score_(ctx.score), header_(header) {}

  // Must run before music, since it sizes the tables that add writes to and resets the event ids
  // that add issues.
  void dimension() {
    ScoreTables& s = score_;
    // Sixteen staves is the limit because Header::clefs has sixteen entries and is indexed by
    // stave below.
    if (header_.staves < 1 || header_.staves > 16 || header_.bars < 1 || header_.pages < 1)
      throw ScoreTextError("score size out of range");
    s.Staves_Per_System = static_cast<int16_t>(header_.staves);
    // The limit counts the bars of the separate staves: 8 bars on 2 staves give 16.
    s.Max_Bars_Per_Page = static_cast<int16_t>(header_.bars * header_.staves);
    s.Last_Page = static_cast<int16_t>(header_.pages - 1);
    s.Max_Events_Per_Bar = kNewScoreEventsPerBar;
    reset_event_ids(s);
    Dimension_Score_Tables(s, header_.bars * header_.pages);
    // The table also has an entry 0, which gets the values of bar 1 because time_at and key_at
    // raise lower bars to 1.
    for (int bar = 0; bar <= s.Bar_Table.upper(); ++bar)
      s.Bar_Table(bar) =
          BarInfo{time_at(bar), static_cast<int16_t>(header_.tempo), 0, static_cast<int16_t>(key_at(bar))};
    for (int page = 0; page < header_.pages; ++page) {
      // Absolute number of the page's first bar: with 8 bars to a page, page 1 starts at bar 9. A
      // change of time or key made on an earlier page therefore shows in the next page's opening
      // signs.
      const int first = page * header_.bars + 1;
      for (int stave = 0; stave < header_.staves; ++stave) {
        const int16_t clef = header_.clefs[static_cast<size_t>(stave)];
        // The stave header is an ordinary event record with its fields put to other use: Kind
        // holds the clef, Beat the key and Ticks the time word.
        s.stave_header(page, stave) =
            ScoreEvent{.Kind = clef, .Beat = static_cast<int16_t>(key_at(first)), .Ticks = time_at(first)};
        add(page, stave, 1, ScoreEvent{.Kind = EventKind::Clef, .Value = clef, .Duration = 35});
        add(page, stave, 1,
            ScoreEvent{
                .Kind = EventKind::KeySig, .Value = static_cast<int16_t>(key_at(first)), .Duration = 12});
        add(page, stave, 1,
            ScoreEvent{
                .Kind = EventKind::TimeSig, .Value = static_cast<int16_t>(time_at(first)), .Duration = 75});
      }
    }
  }

  // Each block starts again at bar 1, so a second block can add another part to a stave that
  // already has music.
  void music(const MusicBlock& block) {
    stave_ = block.stave;
    part_ = block.part;
    if (stave_ < 0 || stave_ >= header_.staves || part_ < 0 || part_ > 2)
      error(block.tokens.empty() ? 0 : block.tokens.front().line, "no such stave or part");
    bar_ = 1;
    position_ = 0;
    bool first = true;
    for (const Token& token : block.tokens) {
      line_ = token.line;
      if (token.text == "|") {
        // A bar line that opens the block does not move the cursor: in "| C4/4 | D4/4" the C is in
        // bar 1 and the D in bar 2. Later bar lines do move it, even when no item stood between
        // them.
        if (!first) {
          ++bar_;
          position_ = 0;
        }
      } else {
        item(token.text);
      }
      first = false;
    }
    // An unclosed slur or tuplet has no sensible end, so it is rejected here; a hairpin may stay
    // open.
    if (!open_slurs_.empty()) error(line_, "a slur is not closed");
    if (tuplet_) error(line_, "a tuplet is not closed");
    // Spans are stored once every note has its final time.
    for (const auto& [from, to] : links_) link(from, to);
    links_.clear();
    // A hairpin left open keeps no end: it stays a closed point on its axis.
    if (open_hairpin_) hairpins_.emplace_back(open_hairpin_->start, open_hairpin_->start);
    open_hairpin_.reset();
    for (const auto& [start, end] : hairpins_) finish_hairpin(start, end);
    hairpins_.clear();
  }

  // Needed because events lie in the order they were added, not in time order: a tuplet's number
  // follows its members, and span events follow the whole block.
  void order_bars() {
    for (int page = 0; page < header_.pages; ++page) {
      // Notation_ReOrder is given a stave and a bar within the page, so the page has to be set in
      // the registers first.
      ctx_.reg.Current_Page = static_cast<int16_t>(page);
      for (int stave = 0; stave < header_.staves; ++stave)
        for (int bar = 1; bar <= header_.bars; ++bar)
          Notation_ReOrder(ctx_, static_cast<int16_t>(stave), static_cast<int16_t>(bar));
    }
    ctx_.reg.Current_Page = 0;
  }

  // Every note gets its head and its staff position under the clef in force, as the program
  // works them out when a note is entered or imported: through the score's own rebuild, with Auto
  // Beam off so that the beams stay as written. The registers the rebuild works in come back.
  void place_notes() {
    Registers& reg = ctx_.reg;
    const Registers kept = reg;
    const bool auto_beam = ctx_.settings.Auto_Beam;
    ctx_.settings.Auto_Beam = false;
    reg.Rebuild_First_Stave = 0;
    reg.Rebuild_Last_Stave = static_cast<int16_t>(header_.staves - 1);
    Notation_Rebuild_Score(ctx_);
    ctx_.settings.Auto_Beam = auto_beam;
    reg = kept;
  }

  // Both ends of a tie or slur stand at its first note's height, as the program links the ties of
  // a score it loads or imports: above the notes from the middle line up, below them lower down.
  void raise_spans() {
    // Has to follow place_notes, which gives the notes the StaffY copied here. The events are
    // found by id because ordering may have moved them to other slots.
    for (const SpanPair& pair : spans_) {
      const ScoreEvent* note = locate_event(score_, pair.note);
      ScoreEvent* start = locate_event(score_, pair.start);
      ScoreEvent* end = locate_event(score_, pair.end);
      if (note == nullptr || start == nullptr || end == nullptr) continue;
      start->StaffY = end->StaffY = note->StaffY;
    }
  }

 private:
  int32_t time_at(int bar) const {
    // upper_bound finds the first change after the bar and the step back gives the one in force.
    // With entries at 1 and 5, bar 4 finds 5 and steps back to 1, while bar 5 finds the end and
    // steps back to 5.
    auto it = header_.times.upper_bound(std::max(bar, 1));
    return std::prev(it)->second;
  }
  int key_at(int bar) const {
    auto it = header_.keys.upper_bound(std::max(bar, 1));
    return std::prev(it)->second;
  }

  // Takes a bar within the page. The count is raised first, so slots start at 1, and the storage
  // is grown before the event is written. The id and its locator entry are set here, which is what
  // lets event() find the record later.
  ScoreEvent& add(int page, int stave, int bar, ScoreEvent event) {
    const int slot = ++score_.count(page, stave, bar);
    Grow_Event_Slots(score_, slot);
    event.EventId = Issue_Event_Id(score_);
    score_.Event_Locator(event.EventId) =
        EventLocation{static_cast<int16_t>(page), static_cast<int16_t>(stave), static_cast<int16_t>(bar),
                      static_cast<int16_t>(slot)};
    return score_.event(page, stave, bar, slot) = event;
  }

  // The reference points into the score tables, so take it afresh after an add, which may grow
  // them.
  ScoreEvent& event(int32_t id) {
    const EventLocation& at = score_.Event_Locator(id);
    return score_.event(at.Page, at.Stave, at.Bar, at.Slot);
  }

  // The beat and 64th of a position in the current bar.
  void split(double position, int bar, int16_t& beat, int32_t& tick) const {
    int numerator = 4;
    int denominator = 4;
    decode(time_at(bar), numerator, denominator);
    // Beats count from 1 and ticks are 64ths of a beat. At 1.5 crotchets, 4/4 gives beat 2, tick
    // 32. At 2 crotchets, 6/8 gives 2 / 1.5 = 1.333 beats, which is beat 2, tick 21.
    const double beats = position / beat_unit(denominator);
    const double whole = std::floor(beats);
    long long b = static_cast<long long>(whole) + 1;
    long long t = std::llround(64 * (beats - whole));
    // Rounding can fill the beat: 1.995 beats give 0.995 * 64 = 63.68, rounded to 64. That is
    // carried to beat 3, tick 0, so ticks stay within 0 to 63.
    if (t == 64) {
      t = 0;
      ++b;
    }
    beat = static_cast<int16_t>(b);
    tick = static_cast<int32_t>(t);
  }

  ScoreEvent& place(ScoreEvent event, double position) {
    // The bar is checked when something is placed, not when the cursor moves, so a closing "|"
    // after the last bar is accepted.
    if (bar_ < 1 || bar_ > header_.bars * header_.pages) error(line_, "the music runs past the last bar");
    split(position, bar_, event.Beat, event.Ticks);
    event.Flags = with_part(event.Flags, part_);
    // Turns the absolute bar into a page and a bar within it: with 8 bars to a page, bar 9 gives
    // page 8 / 8 = 1 and bar 8 % 8 + 1 = 1.
    const int page = (bar_ - 1) / header_.bars;
    return add(page, stave_, (bar_ - 1) % header_.bars + 1, event);
  }

  // Neighbouring values lie 2 apart and dots add less than that, so the codes stay distinct: a
  // crotchet is 10, dotted 11, double dotted 11.5 and triple dotted 11.75. The minim follows at
  // 12.
  static float duration_code(int value, size_t dots, int line) {
    static const std::map<int, float> kCodes{{1, 14}, {2, 12}, {4, 10}, {8, 8}, {16, 6}, {32, 4}, {64, 2}};
    static constexpr std::array<float, 4> kDots{0, 1, 1.5, 1.75};
    const auto found = kCodes.find(value);
    if (found == kCodes.end() || dots > 3) error(line, "no such note value");
    return found->second + kDots[dots];
  }
  // A dotted quaver lasts 4 / 8 * 1.5 = 0.75 crotchets. There is no check here: duration_code must
  // have accepted the value and dots first, which rules out a division by zero and a read past the
  // table.
  static double crotchets(int value, size_t dots) {
    static constexpr std::array<double, 4> kFactor{1, 1.5, 1.75, 1.875};
    return 4.0 / value * kFactor[dots];
  }

  // Gives the MIDI number of the natural note: C4 is 12 * (4 + 1) + 0 = 60. The sign is stored
  // apart in Accidental, so F4 and #F4 share the value 65. The callers' patterns guarantee a
  // letter from A to G and one digit.
  int16_t pitch(const std::string& letter_octave) const {
    static const std::map<char, int> kOffsets{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                              {'G', 7}, {'A', 9}, {'B', 11}};
    return static_cast<int16_t>(12 * (letter_octave[1] - '0' + 1) + kOffsets.at(letter_octave[0]));
  }

  static int16_t accidental(const std::string& sign) {
    if (sign == "#") return AccidentalCode::Sharp;
    if (sign == "b") return AccidentalCode::Flat;
    if (sign == "n") return AccidentalCode::Natural;
    if (sign == "x") return AccidentalCode::DoubleSharp;
    if (sign == "bb") return AccidentalCode::DoubleFlat;
    return AccidentalCode::NoAccidental;
  }

  // Splits text such as ":st:acc" at the colons; the empty piece before the first colon is
  // skipped. Both grace marks set the same flag, and the slashed one is told apart by setting
  // partner to 1. Otherwise partner is left alone, so the caller must initialise it.
  int32_t modifiers(const std::string& text, int32_t& partner) const {
    static const std::map<std::string, int32_t> kFlags{
        {"st", EventFlags::Staccato},         {"stis", EventFlags::Staccatissimo},
        {"mezzo", EventFlags::MezzoStaccato}, {"marc", EventFlags::Martellato},
        {"ten", EventFlags::Tenuto},          {"acc", EventFlags::Accent},
        {"swell", EventFlags::Swell},         {"alt", EventFlags::AltMark},
        {"grace", EventFlags::Grace},         {"graceslash", EventFlags::Grace}};
    int32_t flags = 0;
    std::stringstream parts(text);
    std::string name;
    while (std::getline(parts, name, ':')) {
      if (name.empty()) continue;
      const auto found = kFlags.find(name);
      if (found == kFlags.end()) error(line_, "unknown note mark \"" + name + "\"");
      flags |= found->second;
      if (name == "graceslash") partner = 1;
    }
    return flags;
  }

  void item(const std::string& text) {
    // Slurs open before the note and close after it. "(#F4/8.~" yields one opening, the sign "#",
    // the note F4, the value 8, one dot and a tie; marks such as ":st" come last. Signs are lower
    // case and notes upper case, so "bB4" reads clearly as B flat.
    static const std::regex kNote(R"(^(\(*)(#|bb|b|n|x)?([A-G][0-9])/([0-9]+)(\.*)(~?)(\)*)((:[a-z]+)*)$)");
    static const std::regex kChord(R"(^(\(*)<([^>]+)>/([0-9]+)(\.*)(~?)(\)*)((:[a-z]+)*)$)");
    static const std::regex kRest(R"(^(\(*)r/([0-9]+)(\.*)(\)*)((:[a-z]+)*)$)");
    std::smatch m;
    if (std::regex_match(text, m, kNote)) {
      // The sign is joined to the note again so that a single note passes through the same code as
      // a chord of one.
      sounding(m[1].length(), {m[2].str() + m[3].str()}, to_int(m[4], line_), m[5].length(),
               m[6].length() > 0, m[7].length(), m[8]);
    } else if (std::regex_match(text, m, kChord)) {
      std::vector<std::string> notes;
      std::stringstream list(m[2].str());
      for (std::string note; std::getline(list, note, ',');) notes.push_back(note);
      sounding(m[1].length(), notes, to_int(m[3], line_), m[4].length(), m[5].length() > 0, m[6].length(),
               m[7]);
    } else if (std::regex_match(text, m, kRest)) {
      // An empty note list is what tells sounding to write a rest. The rest pattern has no "~", so
      // a rest cannot start a tie.
      sounding(m[1].length(), {}, to_int(m[2], line_), m[3].length(), false, m[4].length(), m[5]);
    } else if (text.size() > 1 && text[0] == '!') {
      // Tokens are split at blanks, so an underscore stands for one: "!poco_rit" is stored as
      // "poco rit".
      std::string words = text.substr(1);
      for (char& c : words)
        if (c == '_') c = ' ';
      place(ScoreEvent{.Kind = EventKind::Expression, .GlyphChar = store_text_string(score_, words)},
            position_);
    } else if (text.size() >= 2 && std::isdigit(static_cast<unsigned char>(text[0])) && text.back() == '{') {
      // Remembers where the group starts. Members are then written at full length and squeezed
      // together when "}" is met.
      tuplet_ = Tuplet{to_int(text.substr(0, text.size() - 1), line_), position_, {}, 0};
    } else if (text == "}") {
      close_tuplet();
    } else if (text == "cresc{" || text == "dim{" || text == "}cresc" || text == "}dim") {
      hairpin(text);
    } else {
      marker(text);
    }
  }

  // The start is in crotchets from the beginning of the bar. A chord takes one position, and
  // chord_notes counts its notes beyond the first: three chords of two notes add up to 3.
  struct Tuplet {
    int number;
    double start;
    std::vector<std::vector<int32_t>> positions;  // the events of each member position
    int chord_notes;
  };

  // A note, chord or rest: its events, the slurs and ties it opens or closes.
  void sounding(size_t slur_opens, const std::vector<std::string>& notes, int value, size_t dots, bool tie,
                size_t slur_closes, const std::string& marks) {
    int32_t partner = 0;
    const int32_t flags = modifiers(marks, partner);
    // Comes before the other uses of value and dots, because it rejects the ones that crotchets()
    // could not handle.
    const float code = duration_code(value, dots, line_);
    std::vector<int32_t> ids;
    if (notes.empty()) {
      ScoreEvent rest{.Kind = EventKind::Rest, .Value = RestValue, .Duration = code, .Flags = flags};
      rest_glyph(rest);
      ids.push_back(place(rest, position_).EventId);
    } else {
      struct Written {
        int16_t value;
        int16_t accidental;
      };
      std::vector<Written> chord;
      static const std::regex kChordNote(R"(^(#|bb|b|n|x)?([A-G][0-9])$)");
      for (const std::string& note : notes) {
        std::smatch m;
        if (!std::regex_match(note, m, kChordNote)) error(line_, "not a note: \"" + note + "\"");
        chord.push_back({pitch(m[2]), accidental(m[1])});
      }
      // Chord notes are ordered as the chord ordering leaves them: the written note first, the
      // intervals in the stave's direction, the last note keeping the note kind.
      const int direction = ctx_.settings.Interval_Direction[static_cast<size_t>(stave_)];
      const int16_t clef = header_.clefs[static_cast<size_t>(stave_)];
      // Direction 2 forces upward order, 0 lets the stave's opening clef decide, and other values
      // give downward order. In the bass, "<G3,C3,E3>" is written as C3, E3, G3, with G3 keeping
      // the note kind.
      const bool upwards = direction == 2 || (direction == 0 && clef >= ClefCode::Tenor);
      // The sort is stable, so notes on the same line, such as G4 and #G4, keep the order in which
      // they were written.
      std::stable_sort(chord.begin(), chord.end(), [&](const Written& a, const Written& b) {
        return upwards ? a.value < b.value : a.value > b.value;
      });
      for (size_t i = 0; i < chord.size(); ++i) {
        const int16_t kind = i + 1 < chord.size() ? EventKind::ChordNote : EventKind::Note;
        ids.push_back(place(ScoreEvent{.Kind = kind,
                                       .Value = chord[i].value,
                                       .Duration = code,
                                       .Accidental = chord[i].accidental,
                                       .PartnerId = partner,
                                       .Flags = flags},
                            position_)
                          .EventId);
      }
    }
    // The earlier tie is settled before this note's own "~" replaces it below, so a chain of tied
    // notes links pair by pair.
    resolve_tie(ids);
    // A note that ends one slur and begins the next closes before it opens.
    for (size_t i = 0; i < slur_closes; ++i) {
      if (open_slurs_.empty()) error(line_, "a slur closes that was never opened");
      // The slur opened last closes first. For a chord, the slur is attached to the last event,
      // the one of note kind.
      links_.emplace_back(open_slurs_.back(), ids.back());
      open_slurs_.pop_back();
    }
    for (size_t i = 0; i < slur_opens; ++i) open_slurs_.push_back(ids.back());
    // The whole chord is kept, since its notes may each tie to a note of the next chord.
    if (tie) pending_tie_ = PendingTie{ids};
    if (tuplet_) {
      tuplet_->positions.push_back(ids);
      tuplet_->chord_notes += static_cast<int>(ids.size()) - 1;
    }
    // A grace note takes no time, so the note after it is placed at the same position.
    if ((flags & EventFlags::Grace) == 0) position_ += crotchets(value, dots);
  }

  // A rest's character and height as the rest tool gives them on the middle line (the rebuild
  // places only notes).
  void rest_glyph(ScoreEvent& rest) {
    Registers& reg = ctx_.reg;
    const Registers kept = reg;
    const float kept_code = ctx_.tool.Duration_Code;
    const int16_t kept_part = ctx_.tool.Current_Part;
    // Notation_Get_Note_Char works from the registers and the current tool, so these are set up as
    // if the rest were being entered by hand.
    reg.Note_Name = "Rest";
    reg.pending.Flags = rest.Flags;
    ctx_.tool.Duration_Code = rest.Duration;
    ctx_.tool.Current_Part = static_cast<int16_t>(part_);
    // Half the picture height stands for a click on the middle line.
    EntryPoint middle{.y = static_cast<float>(reg.Pic_Scale_Height / 2), .button = 1};
    Notation_Get_Note_Char(ctx_, middle);
    rest.GlyphChar = reg.pending.GlyphChar;
    rest.GlyphY = reg.pending.GlyphY;
    rest.StaffY = reg.pending.StaffY;
    // The results must be copied out of the pending event before this line puts the old registers
    // back over them.
    reg = kept;
    ctx_.tool.Duration_Code = kept_code;
    ctx_.tool.Current_Part = kept_part;
  }

  void resolve_tie(const std::vector<int32_t>& ids) {
    if (!pending_tie_) return;
    // The pitches as the notes' own signs give them, before a tie carries a sign over.
    std::map<int32_t, int> pitch;
    for (int32_t id : pending_tie_->notes)
      pitch[id] = event(id).Value + accidental_alteration(event(id).Accidental);
    for (int32_t id : ids) pitch[id] = event(id).Value + accidental_alteration(event(id).Accidental);
    // A note ties to the notes of its line in the next chord; where the tied chord holds the line
    // twice ("<G4,#G4>"), to the one of its own pitch.
    const auto ties_to = [&](int32_t from, int32_t to) {
      // Value leaves out the sign, so "#F4/4~ F4/4" ties although the second note has none
      // written. From "<G4,#G4>" the plain G does not tie to the next #G, because another note of
      // the first chord already has that pitch.
      if (event(from).Value != event(to).Value) return false;
      return pitch[from] == pitch[to] ||
             std::none_of(pending_tie_->notes.begin(), pending_tie_->notes.end(), [&](int32_t other) {
               return event(other).Value == event(to).Value && pitch[other] == pitch[to];
             });
    };
    // Pitches were collected beforehand because this loop changes accidentals while later
    // comparisons still need the written ones.
    for (int32_t from : pending_tie_->notes) {
      for (int32_t to : ids) {
        if (!ties_to(from, to)) continue;
        // The tie carries the first note's accidental over as the one in force.
        const int16_t first = event(from).Accidental;
        // Codes 1, 2, 3, 7 and 8 become 4, 5, 6, 10 and 11. A code already in the second group
        // passes on unchanged, so in a chain the accidental goes from 1 to 4 and then stays 4.
        if (first == 1 || first == 2 || first == 3 || first == 7 || first == 8)
          event(to).Accidental = static_cast<int16_t>(first + 3);
        else if (first == 4 || first == 5 || first == 6 || first == 10 || first == 11)
          event(to).Accidental = first;
        // Queued, not stored: the note may be in a tuplet whose closing still moves it.
        links_.emplace_back(from, to);
      }
    }
    // The tie is used up even if no note matched, so it does not reach past the next note, chord
    // or rest.
    pending_tie_.reset();
  }

  // The end event first, then the start event, each at its note's time, linked both ways.
  void link(int32_t from, int32_t to) {
    // The notes are copied because the add calls below may grow the storage that a reference would
    // point into.
    ScoreEvent start_note = event(from);
    ScoreEvent end_note = event(to);
    const EventLocation start_at = score_.Event_Locator(from);
    const EventLocation end_at = score_.Event_Locator(to);
    // Each event must name the other before both exist, so the ids are worked out in advance. With
    // 40 as the last id, the end becomes 41 and names 42, and the start becomes 42 and names 41.
    // No other id may be issued between here and the second add.
    const int32_t end_id = score_.Last_Event_Id + 1;
    ScoreEvent end{.Kind = EventKind::TieSlurEnd,
                   .Beat = end_note.Beat,
                   .Ticks = end_note.Ticks,
                   .Value = static_cast<int16_t>(to),
                   .PartnerId = end_id + 1,
                   .Flags = with_part(0, part_)};
    add(end_at.Page, end_at.Stave, end_at.Bar, end);
    ScoreEvent start{.Kind = EventKind::TieSlurStart,
                     .Beat = start_note.Beat,
                     .Ticks = start_note.Ticks,
                     .Value = static_cast<int16_t>(from),
                     .PartnerId = end_id,
                     .Flags = with_part(0, part_)};
    add(start_at.Page, start_at.Stave, start_at.Bar, start);
    // Kept for raise_spans, as the first note has no final height yet.
    spans_.push_back({from, end_id + 1, end_id});
  }

  void close_tuplet() {
    if (!tuplet_ || tuplet_->positions.empty()) error(line_, "no tuplet to close");
    const Tuplet group = *tuplet_;
    tuplet_.reset();
    const auto count = static_cast<double>(group.positions.size());
    const double written = position_ - group.start;
    // The group lasts as long as the largest power of two not above its size. Three quavers are
    // written as 1.5 crotchets, the ratio is 2 / 3 and the span is 1. Five members get 4 / 5, and
    // four keep their written length.
    const double ratio = std::exp2(std::floor(std::log2(count))) / count;
    const double span = written * ratio;
    for (size_t i = 0; i < group.positions.size(); ++i) {
      for (int32_t id : group.positions[i]) {
        ScoreEvent& member = event(id);
        // Members are spaced evenly by their place in the group, whatever their written values. A
        // triplet filling the first beat of 4/4 lands on ticks 0, 21 and 43. The notes of a chord
        // share one position.
        split(group.start + span * static_cast<double>(i) / count, bar_, member.Beat, member.Ticks);
        member.Flags |= EventFlags::TupletMember;
      }
    }
    // Takes back the excess of the written lengths, so the next item follows the squeezed group.
    position_ = group.start + span;
    // These are the duration codes of the quaver, crotchet and minim, chosen by the length of the
    // group.
    const float span_code = span <= 0.5 ? 8 : span <= 1 ? 10 : 12;
    int members = 0;
    for (const auto& ids : group.positions) members += static_cast<int>(ids.size());
    // Positions are compared, not notes, so "3{" needs three members even if some are chords.
    if (group.number != static_cast<int>(group.positions.size()))
      error(line_, "the tuplet's number is not its size");
    // The number below the group, at the lowest place the tuplet tool puts it.
    ScoreEvent mark{.Kind = EventKind::Tuplet,
                    .Value = static_cast<int16_t>(group.chord_notes),
                    .Duration = span_code,
                    .EntryX = members,
                    .GlyphY = kTupletMarkY,
                    .GlyphChar = tuplet_number_glyph(group.number),
                    .StaffY = kTupletMarkY + 700};
    // Placed at the start of the group, although the cursor is already at its end.
    place(mark, group.start);
  }

  // The first point is written when the hairpin opens and the second when it closes; their shared
  // fields wait for finish_hairpin. One hairpin can be open at a time, and the closing word must
  // name the same kind.
  void hairpin(const std::string& text) {
    const int16_t kind =
        text.find("cresc") != std::string::npos ? EventKind::Crescendo : EventKind::Decrescendo;
    const bool start = text.back() == '{';
    if (start) {
      if (open_hairpin_) error(line_, "a hairpin is already open");
      open_hairpin_ =
          OpenHairpin{kind, place(ScoreEvent{.Kind = kind, .Value = HairpinFirstPoint}, position_).EventId};
      return;
    }
    if (!open_hairpin_ || open_hairpin_->kind != kind) error(line_, "no such hairpin to close");
    int numerator = 4;
    int denominator = 4;
    decode(time_at(bar_), numerator, denominator);
    // The end is set one tick before the cursor, so that it comes before a note starting there. In
    // 4/4, position 2 becomes 1.984, which is beat 2, tick 63. At the start of a bar it stays at 0
    // instead of going negative.
    const double at = std::max(0.0, position_ - beat_unit(denominator) / 64);
    const int32_t end = place(ScoreEvent{.Kind = kind, .Value = HairpinSecondPoint}, at).EventId;
    hairpins_.emplace_back(open_hairpin_->start, end);
    open_hairpin_.reset();
  }

  // Gives a hairpin the fields the hairpin tools give it: the markers name each other, both hold
  // the wedge's axis below the stave, and the first point holds the x of the second, which must
  // stand in the same stave picture since the wedge is drawn whole from the first point. An open
  // hairpin is its own end and names no partner.
  void finish_hairpin(int32_t start_id, int32_t end_id) {
    const EventLocation from = score_.Event_Locator(start_id);
    const EventLocation to = score_.Event_Locator(end_id);
    // A stave picture covers two bars, so bars 1 and 2 give 0 and bars 3 and 4 give 1. A hairpin
    // from bar 2 to bar 3 is refused.
    if (from.Page != to.Page || from.Stave != to.Stave || (from.Bar - 1) / 2 != (to.Bar - 1) / 2)
      error(line_, "a hairpin ends outside the stave picture it begins in");
    ScoreEvent& start = event(start_id);
    ScoreEvent& end = event(end_id);
    // Finding the x position overwrites the layout registers and needs the hairpin's page, so both
    // are saved and put back once end_x is known.
    const LayoutRegisters kept_layout = ctx_.layout;
    const int16_t kept_page = ctx_.reg.Current_Page;
    ctx_.reg.Current_Page = from.Page;
    Notation_Get_BarOs(ctx_, to.Stave, to.Bar);
    // The time must be loaded before the beat width is worked out from it, and event_x then uses
    // both.
    load_bar_time_signature(ctx_.layout, score_, to.Page, to.Bar);
    Notation_Beat_Width(ctx_.layout, ctx_.layout.Time_Sig_Num, ctx_.layout.Time_Sig_Den);
    const double end_x = event_x(ctx_.layout, end.Beat, end.Ticks);
    ctx_.layout = kept_layout;
    ctx_.reg.Current_Page = kept_page;
    if (end_id != start_id) {
      start.PartnerId = end_id;
      end.PartnerId = start_id;
    }
    start.StaffY = end.StaffY = kHairpinAxisY;
    start.GlyphY = end.GlyphY = static_cast<int32_t>(std::lround(end_x));
  }

  // Splits at the first colon, so the argument may contain more of them: "fing:1:2" stores "1:2".
  void marker(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) error(line_, "unknown item \"" + text + "\"");
    const std::string name = text.substr(0, colon);
    const std::string arg = text.substr(colon + 1);
    if (name == "fing") {
      place(ScoreEvent{.Kind = EventKind::Fingering, .GlyphChar = store_text_string(score_, arg)}, position_);
    } else if (name == "reh") {
      place(ScoreEvent{.Kind = EventKind::RehearsalMark, .GlyphChar = store_text_string(score_, arg)},
            position_);
    } else if (name == "clef") {
      place(ScoreEvent{.Kind = EventKind::ClefChange, .Value = static_cast<int16_t>(clef_code(arg, line_))},
            position_);
    } else if (name == "volta") {
      // Volta numbers are stored counting down from 255: the first ending is 254 and the second
      // 253.
      place(ScoreEvent{.Kind = EventKind::Volta, .Value = static_cast<int16_t>(255 - to_int(arg, line_))},
            position_);
    } else if (name == "bar") {
      static const std::map<std::string, int16_t> kBars{
          {"dbl", DblBar}, {"end", EndBar}, {"rpts", RptSBar}, {"rpte", RptEBar}};
      const auto found = kBars.find(arg);
      if (found == kBars.end()) error(line_, "unknown bar line \"" + arg + "\"");
      place(ScoreEvent{.Kind = EventKind::BarLine, .Value = found->second}, position_);
    } else if (name == "pagemark" || name == "sysmark") {
      place(ScoreEvent{.Kind = name == "pagemark" ? EventKind::PageMark : EventKind::SystemMark,
                       .Value = static_cast<int16_t>(to_int(arg, line_))},
            position_);
    } else {
      error(line_, "unknown item \"" + text + "\"");
    }
  }

  EditContext ctx_;
  ScoreTables& score_;
  const Header& header_;
  int stave_ = 0;
  int part_ = 0;
  // Absolute bar, counted from 1 through all pages; place turns it into a page and a bar.
  int bar_ = 1;
  // Crotchets since the start of the bar, as written. Beats and ticks are derived from it in
  // split.
  double position_ = 0;
  int line_ = 0;
  // Used as a stack of the notes at which the open slurs began.
  std::vector<int32_t> open_slurs_;
  std::vector<std::pair<int32_t, int32_t>> links_;
  // The span events made, with the note whose height they take once the notes are placed.
  struct SpanPair {
    int32_t note;
    int32_t start;
    int32_t end;
  };
  std::vector<SpanPair> spans_;
  std::optional<PendingTie> pending_tie_;
  std::optional<Tuplet> tuplet_;
  struct OpenHairpin {
    int16_t kind;
    int32_t start;
  };
  std::optional<OpenHairpin> open_hairpin_;
  // Pairs of start and end marker ids; an open hairpin has its start in both places.
  std::vector<std::pair<int32_t, int32_t>> hairpins_;
};

// Reads the statements of `text` into the score of `ctx`; a "dialog" statement goes to `dialog_field`.
void build_score(const EditContext& ctx, const std::string& text, const DialogField& dialog_field) {
  Header header;
  std::vector<MusicBlock> blocks;
  std::stringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    std::stringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // A comment needs "#" as a word of its own, so a music line that begins with "#F4/4" is kept.
    if (w.empty() || w[0] == "#") continue;
    const std::string& head = w[0];
    auto arg = [&](size_t i) -> const std::string& {
      if (i >= w.size()) error(number, "\"" + head + "\" needs more words");
      return w[i];
    };
    // Once a music block has begun, lines belong to it until the next "music" statement. Header
    // and settings statements must therefore come before the first block.
    if (!blocks.empty() && head != "music") {
      for (const std::string& token : w) blocks.back().tokens.push_back({token, number});
    } else if (head == "staves") {
      header.staves = to_int(arg(1), number);
    } else if (head == "bars") {
      header.bars = to_int(arg(1), number);
    } else if (head == "pages") {
      header.pages = to_int(arg(1), number);
    } else if (head == "time") {
      header.times[1] = time_word(arg(1), number);
    } else if (head == "key") {
      header.keys[1] = to_int(arg(1), number);
    } else if (head == "tempo") {
      header.tempo = to_int(arg(1), number);
    } else if (head == "change") {
      // The bar is absolute. Changes may be written in any order, since the map sorts them, and a
      // later one for the same bar replaces the earlier.
      const int bar = to_int(arg(1), number);
      if (arg(2) == "time")
        header.times[bar] = time_word(arg(3), number);
      else if (arg(2) == "key")
        header.keys[bar] = to_int(arg(3), number);
      else
        error(number, "a change is of time or key");
    } else if (head == "clef") {
      // The mask keeps the index within the sixteen entries, so stave 16 wraps round to 0.
      header.clefs.at(static_cast<size_t>(to_int(arg(1), number) & 15)) =
          static_cast<int16_t>(clef_code(arg(2), number));
    } else if (head == "intervals") {
      ctx.settings.Interval_Direction.at(static_cast<size_t>(to_int(arg(1), number) & 15)) =
          static_cast<int16_t>(to_int(arg(2), number));
    } else if (head == "format") {
      // Words other than "section" select format 1.
      ctx.settings.Braille_Format = arg(1) == "section" ? 0 : 1;
    } else if (head == "style") {
      ctx.settings.Style_Name = arg(1);
    } else if (head == "dialog") {
      dialog_field(arg(1), arg(2), number);
    } else if (head == "set" || head == "unset") {
      bool* flag = braille_flag(ctx.settings, arg(1));
      if (flag == nullptr) error(number, "unknown setting \"" + arg(1) + "\"");
      *flag = head == "set";
    } else if (head == "lyrics") {
      // The words are the rest of the line after the bar number, blanks and all.
      std::stringstream rest(line);
      std::string word;
      // Reading three words leaves the stream at the blank before the lyric. That one blank is cut
      // off below and further ones are kept.
      rest >> word >> word >> word;
      std::string lyric;
      std::getline(rest, lyric);
      header.lyrics[{to_int(arg(1), number), to_int(arg(2), number)}] =
          lyric.empty() ? lyric : lyric.substr(1);
    } else if (head == "music") {
      // Without the words "part" and a number after the stave, the block belongs to part 0.
      blocks.push_back(
          {to_int(arg(1), number), w.size() > 3 && w[2] == "part" ? to_int(w[3], number) : 0, {}});
    } else {
      error(number, "unknown statement \"" + head + "\"");
    }
  }
  ScoreBuilder builder(ctx, header);
  builder.dimension();
  for (const auto& [at, words] : header.lyrics) {
    // Checked here because the extent of the lyric table is settled by dimension(), not while the
    // statements are read.
    if (!ctx.score.Lyric_Text.contains(at.first, at.second)) throw ScoreTextError("no such bar for lyrics");
    ctx.score.Lyric_Text(at.first, at.second) = words;
  }
  for (const MusicBlock& block : blocks) builder.music(block);
  // Bars are put in order before the rebuild goes through them, and raise_spans comes last because
  // it copies heights the rebuild has set.
  builder.order_bars();
  builder.place_notes();
  builder.raise_spans();
}

}  // namespace

// Use this overload when the text has "dialog" statements, as it can pass them to the
// application's settings dialog.
void build_score_from_text(Application& app, const std::string& text) {
  build_score(app.edit_context(), text, [&app](const std::string& name, const std::string& value, int line) {
    set_dialog_field(app, name, value, line);
  });
}

void build_score_from_text(const EditContext& ctx, const std::string& text) {
  // There is no dialog to write to here, so a "dialog" statement stops the build with an error.
  build_score(ctx, text, [](const std::string& name, const std::string&, int line) {
    error(line, "no settings dialog for the field \"" + name + "\"");
  });
}

}  // namespace vellora::batch
