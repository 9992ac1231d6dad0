#include "braille/layout/measure_units.h"

#include <algorithm>
#include <array>

#include "braille/layout/braille_marks.h"
#include "braille/music/music_signs.h"
#include "braille/music/value_signs.h"

namespace vellora {

namespace {

constexpr size_t kNone = std::string_view::npos;

// How a sign is read with the signs beside it.
enum class Binds : uint8_t {
  Nothing,   // a unit's own cell (a note or rest) or a sign that stands alone
  Next,      // belongs to what follows it
  Previous,  // belongs to what precedes it
  Blank,     // a blank or a filler, between units
};

// What a sign is to a cut inside its unit, where the unit is longer than a line.
enum class Role : uint8_t {
  Plain,
  NoteMark,      // an accidental or octave mark, never parted from the note after it
  IntervalMark,  // an accidental or octave mark, never parted from the interval after it
  Interval,      // an interval sign of a chord
  Tuplet,        // a tuplet sign: a reader reads on after it
  Tie,           // a tie or chord tie: a reader reads on before it
  Dot,           // dot 3: never parted from the note or sign it follows, or the sign it parts off
};

struct Sign {
  size_t begin = 0;
  size_t end = 0;
  Binds binds = Binds::Nothing;
  Role role = Role::Plain;
  bool in_note = false;  // after it, the signs read belong to a note or rest read before them
};

// Signs a reader takes with the note before them that no other reading of their cells shares: the
// fermata, and the tremolos (the stroke sign with the number of strokes).
constexpr std::array<std::string_view, 5> kSignsAfterNote = {"<L", "^B", "^L", "^1", "^K"};
// Signs of the dynamics dialog's music symbols that stand alone.
constexpr std::array<std::string_view, 4> kSymbolSigns = {"\">K", ">K", "<C", "*C"};
// Signs written before a note: the articulations (the staccato last, its single cell), the grace
// signs, and the ornaments and turns in the plain font and in their own.
constexpr std::array<std::string_view, 13> kSignsBeforeNote = {",8",  "\"8", ";8", "_8", ".8", "*'", "8",
                                                               "\"5", "5",   "6L", "6",  "4L", "4"};
// The hand signs a line may open with.
constexpr std::array<std::string_view, 3> kHandSigns = {"\">", ".>", "_>"};
// The time signatures written as a sign of their own.
constexpr std::array<std::string_view, 2> kTimeSymbols = {".C", "_C"};

constexpr std::string_view kUpperDigits = "ABCDEFGHIJ";
constexpr std::string_view kLowerDigits = "1234567890";
constexpr char kRepeatSign = '7';
constexpr char kWordSign = '>';
constexpr char kNumberSign = '#';
// The rest of several measures, after the number of measures.
constexpr char kMeasuresRest = 'M';

bool is_blank(char c) { return c == ' ' || c == BarBar_Flag || c == Align_Pad; }

bool has_class(char c, uint8_t classes) { return (music::cell_classes(c) & classes) != 0; }

// Reads the signs of a measure's braille in order.
class SignReader {
 public:
  SignReader(std::string_view text, MeasureUnits::ReadFrom from)
      : text_(text),
        in_note_(from == MeasureUnits::ReadFrom::AfterNote),
        word_start_(from == MeasureUnits::ReadFrom::MeasureStart) {}

  std::vector<Sign> signs;
  struct FrameRead {
    size_t begin;
    size_t end;
  };
  std::vector<FrameRead> frames;  // every colour stretch with both of its marks
  std::vector<size_t> hyphen_ends;

  void read() {
    size_t i = 0;
    while (i < text_.size()) {
      if (text_[i] == kEscape) {
        i = hidden_pair(i);
        continue;
      }
      signs.push_back(visible_sign(i));
      signs.back().in_note = in_note_;
      i = signs.back().end;
    }
  }

 private:
  // The layout's hidden pairs that only keep the staves' columns equal or mark where the line's
  // opening signs end: a sign is read through them.
  bool filler_pair_at(size_t i) const {
    return i + 1 < text_.size() && text_[i] == kEscape &&
           (text_[i + 1] == kBarBarLetter || text_[i + 1] == kSignsEndLetter);
  }

  // The position of the first cell at or after i, filler pairs passed over.
  size_t cell_at(size_t i) const {
    while (filler_pair_at(i)) i += 2;
    return i;
  }

  char cell(size_t i) const {
    i = cell_at(i);
    return i < text_.size() ? text_[i] : '\0';
  }

  // The end of `sign` spelt by the cells from i on, filler pairs passed over; kNone when they
  // spell something else.
  size_t spelled(size_t i, std::string_view sign) const {
    for (const char c : sign) {
      i = cell_at(i);
      if (i >= text_.size() || text_[i] != c) return kNone;
      ++i;
    }
    return i;
  }

  // The end of the first of `signs` the cells from i on spell; kNone for none.
  template <size_t N>
  size_t first_spelled(size_t i, const std::array<std::string_view, N>& candidates) const {
    for (const std::string_view sign : candidates)
      if (const size_t end = spelled(i, sign); end != kNone) return end;
    return kNone;
  }

  // The end of the run of cells from `from` that belong to `set`.
  size_t run_of(size_t from, std::string_view set) const {
    while (cell(from) != '\0' && set.find(cell(from)) != std::string_view::npos) from = cell_at(from) + 1;
    return from;
  }

  // A colour stretch opening at i is a sign of its own, up to its closing mark: the words of an
  // expression, or the framed slur signs of a note (which go with it). Any other pair, and a mark
  // without its partner, takes no cell and is no sign.
  size_t hidden_pair(size_t i) {
    if (i + 1 >= text_.size()) return text_.size();
    const char letter = text_[i + 1];
    if (letter < 'A' || letter > 'Z') return i + 2;
    const char close[] = {kEscape, static_cast<char>(letter - 'A' + 'a')};
    const size_t closing = text_.find(std::string_view(close, 2), i + 2);
    if (closing == kNone) return i + 2;
    frames.push_back({i, closing + 2});
    // A stretch that prints nothing is no sign: no line holds it alone.
    if (printed_length(text_.substr(0, closing)) <= i + 2) return closing + 2;
    const bool framed_span = letter == Mark_Reference.letter;
    push(i, closing + 2, framed_span && in_note_ ? Binds::Previous : Binds::Nothing);
    if (!framed_span) in_note_ = false;
    signs.back().in_note = in_note_;
    word_start_ = false;
    return closing + 2;
  }

  void push(size_t begin, size_t end, Binds binds) { signs.push_back({begin, end, binds}); }

  // What a sign that follows a note takes, where there is none before it: it stands alone.
  Binds after_note() const { return in_note_ ? Binds::Previous : Binds::Nothing; }

  Sign visible_sign(size_t i) {
    const Sign sign = read_sign(i);
    const char c = text_[i];
    const bool core = sign.binds == Binds::Nothing && (has_class(c, music::cell_class::kNoteCell) ||
                                                       has_class(c, music::cell_class::kRestCell));
    if (core) in_note_ = true;
    if (sign.binds == Binds::Next || sign.binds == Binds::Blank || (sign.binds == Binds::Nothing && !core))
      in_note_ = false;
    word_start_ = sign.binds == Binds::Blank;
    return sign;
  }

  Sign read_sign(size_t i) {
    const char c = text_[i];
    const auto sign = [&](size_t end, Binds binds, Role role = Role::Plain) {
      return Sign{i, end, binds, role};
    };
    if (is_blank(c)) return sign(i + 1, Binds::Blank);
    // Dot 3 after a note or rest, or after its dots, is an augmentation dot; after any other sign
    // it ends that sign (a word, a clef, an ending) so that what follows is not read into it. After
    // a blank it parts what follows from what stood before the blank, and goes with what follows.
    if (c == kDot3) return sign(i + 1, word_start_ ? Binds::Next : Binds::Previous, Role::Dot);
    if (size_t end = spelled(i, music::kInAccordSign); end != kNone) return sign(end, Binds::Next);
    for (const std::string_view value : {music::kLargerValuesSign, music::kSmallerValuesSign})
      if (size_t end = spelled(i, value); end != kNone) return sign(end, Binds::Next);
    if (size_t end = bar_line(i); end != kNone) return sign(end, Binds::Nothing);
    if (size_t end = clef(i); end != kNone) return sign(end, Binds::Nothing);
    if (size_t end = first_spelled(i, kSymbolSigns); end != kNone) return sign(end, Binds::Nothing);
    if (size_t end = first_spelled(i, kHandSigns); end != kNone) return sign(end, Binds::Nothing);
    if (c == kWordSign) {
      // A word at the start of the measure or after a blank (a stave's name) runs to the blank.
      size_t end = i + 1;
      if (word_start_)
        while (end < text_.size() && text_[end] != kEscape && !is_blank(text_[end])) ++end;
      return sign(end, Binds::Nothing);
    }
    if (c == kNumberSign && !in_note_) return sign(number(i), Binds::Nothing);
    if (size_t end = tuplet(i); end != kNone) return sign(end, Binds::Next, Role::Tuplet);
    if (size_t end = spelled(i, music::kTieSign); end != kNone) return sign(end, Binds::Previous, Role::Tie);
    if (in_note_) {
      if (size_t end = spelled(i, music::kChordTieSign); end != kNone)
        return sign(end, Binds::Previous, Role::Tie);
      for (const std::string_view after : {music::kGraceSlurSign, music::kBracketSlurClose, music::kSlurSign})
        if (size_t end = spelled(i, after); end != kNone) return sign(end, Binds::Previous);
      if (size_t end = first_spelled(i, kSignsAfterNote); end != kNone) return sign(end, Binds::Previous);
      if (size_t end = spelled(i, music::Braille_Finger_Sign(32)); end != kNone)
        return sign(end, Binds::Previous);
    }
    if (size_t end = first_spelled(i, kTimeSymbols); end != kNone) return sign(end, Binds::Nothing);
    if (size_t end = spelled(i, music::kBracketSlurOpen); end != kNone) return sign(end, Binds::Next);
    if (size_t end = first_spelled(i, kSignsBeforeNote); end != kNone) return sign(end, Binds::Next);
    if (c == music::kTripletSign) return sign(i + 1, Binds::Next, Role::Tuplet);
    if (c == kRepeatSign) return sign(i + 1, Binds::Nothing);
    if (size_t end = spelled(i, music::kBracketSlurClose); end != kNone) return sign(end, after_note());
    if (has_class(c, music::cell_class::kFingerSign) || c == music::kSlurSign[0])
      return sign(i + 1, after_note());
    // The music hyphen that sets off a long expression in the measure ends what it follows.
    if (c == kDot5 && (cell(i + 1) == '\0' || is_blank(cell(i + 1)))) {
      hyphen_ends.push_back(i + 1);
      return sign(i + 1, Binds::Previous);
    }
    if (has_class(c, music::cell_class::kAccidental | music::cell_class::kOctaveMark))
      return interval_follows(i) ? sign(i + 1, Binds::Previous, Role::IntervalMark)
                                 : sign(i + 1, Binds::Next, Role::NoteMark);
    if (has_class(c, music::cell_class::kIntervalSign)) return sign(i + 1, after_note(), Role::Interval);
    if (has_class(c, music::cell_class::kNoteCell | music::cell_class::kRestCell))
      return sign(i + 1, Binds::Nothing);
    // A cell of no sign the reading knows goes with what is before it.
    return sign(i + 1, word_start_ ? Binds::Nothing : Binds::Previous);
  }

  // The accidentals and octave marks from i on stand before an interval of the chord in hand.
  bool interval_follows(size_t i) const {
    if (!in_note_) return false;
    while (has_class(cell(i), music::cell_class::kAccidental | music::cell_class::kOctaveMark))
      i = cell_at(i) + 1;
    return has_class(cell(i), music::cell_class::kIntervalSign);
  }

  // A bar line, with the dot 3 and the hyphen that follow it where sound follows in the bar.
  size_t bar_line(size_t i) const {
    // Every bar line begins with the flat's cell: the others need not be spelt out.
    if (text_[i] != music::Braille_Bar_Line_Sign(255, false).front()) return kNone;
    size_t longest = kNone;
    for (const int value : {252, 253, 254, 255})
      for (const bool sound_follows : {true, false}) {
        std::string line_sign = music::Braille_Bar_Line_Sign(value, sound_follows);
        while (!line_sign.empty() && line_sign.back() == ' ') line_sign.pop_back();
        if (const size_t end = spelled(i, line_sign); end != kNone && (longest == kNone || end > longest))
          longest = end;
      }
    return longest;
  }

  size_t clef(size_t i) const {
    for (int code = 0; code < 4; ++code)
      if (const size_t end = spelled(i, music::Braille_Clef_Sign(code)); end != kNone) return end;
    return kNone;
  }

  // A number (a time or key signature, an ending, the bars of a rest over several measures): the
  // number sign, its digits, and the sign of the key or of the measures' rest after them. Only a
  // number of upper digits alone takes that sign: after an ending or a time, an accidental belongs
  // to the note it stands before.
  size_t number(size_t i) const {
    const size_t upper_end = run_of(i + 1, kUpperDigits);
    const size_t end = run_of(upper_end, kLowerDigits);
    if (end == upper_end && upper_end != cell_at(i + 1) &&
        (has_class(cell(end), music::cell_class::kAccidental) || cell(end) == kMeasuresRest))
      return cell_at(end) + 1;
    return end;
  }

  // A tuplet sign of a number other than three: its opening cell, the number in lower digits and
  // dot 3.
  size_t tuplet(size_t i) const {
    if (text_[i] != music::kTupletSignOpen) return kNone;
    const size_t digits = run_of(i + 1, kLowerDigits);
    if (digits == cell_at(i + 1) || cell(digits) != kDot3) return kNone;
    return cell_at(digits) + 1;
  }

  std::string_view text_;
  bool in_note_;     // a note or rest is read, and since then only signs that follow it
  bool word_start_;  // at the start of the measure or after a blank
};

// Whether a cut between the two signs falls between units.
bool parts_units(const Sign& before, const Sign& after) {
  const bool joined = (before.binds == Binds::Next && after.binds != Binds::Blank) ||
                      (after.binds == Binds::Previous && before.binds != Binds::Blank);
  return !joined;
}

// Whether a cut between two signs of one unit parts what a reader takes as one: an accidental or
// octave mark and its note or interval, a note, rest or word and the dot 3 after it (which at a
// line's start would read as another sign), a dot 3 and the sign it parts off.
bool parts_sign(const Sign& before, const Sign& after) {
  return before.role == Role::NoteMark || before.role == Role::IntervalMark ||
         (before.role == Role::Dot && before.binds == Binds::Next) ||
         (after.role == Role::Dot && after.binds == Binds::Previous);
}

// Whether a reader reads on from a cut between two signs of one unit, a chord or a tuplet's first
// note going on where the line before stopped: after the tuplet sign, before an interval with its
// accidentals and octave mark, before the tie or chord tie.
bool reads_on(const Sign& before, const Sign& after) {
  return before.role == Role::Tuplet || after.role == Role::IntervalMark || after.role == Role::Interval ||
         after.role == Role::Tie;
}

}  // namespace

MeasureUnits::MeasureUnits(std::string_view measure, ReadFrom from) : text_(measure) { read(from); }

void MeasureUnits::read(ReadFrom from) {
  places_.assign(text_.size() + 1, Place::Inside);
  // A cut inside a sign, where the width forces it, leaves the rest of the sign to a reading that
  // goes on after a sign.
  read_from_.assign(text_.size() + 1, ReadFrom::AfterSign);
  SignReader reader(text_, from);
  reader.read();
  const std::vector<Sign>& signs = reader.signs;
  // A cut before the first sign keeps no cell.
  for (size_t k = 1; k < signs.size(); ++k) {
    const Sign& before = signs[k - 1];
    const Sign& after = signs[k];
    Place place = Place::BetweenUnits;
    if (!parts_units(before, after))
      place = parts_sign(before, after) ? Place::Inside
              : reads_on(before, after) ? Place::ReadOn
                                        : Place::BetweenSigns;
    // Every place between the two signs: only hidden pairs stand there. A remainder that begins
    // inside a unit goes on with the note or sign before it.
    const ReadFrom goes_on = place == Place::BetweenUnits ? ReadFrom::MeasureStart
                             : before.in_note             ? ReadFrom::AfterNote
                                                          : ReadFrom::AfterSign;
    for (size_t at = before.end;;) {
      places_[at] = place;
      read_from_[at] = goes_on;
      if (at >= after.begin) break;
      at = std::min(at + (text_[at] == kEscape ? 2 : 1), text_.size());
    }
  }
  for (size_t at = signs.empty() ? text_.size() : signs.back().end; at <= text_.size(); ++at) {
    places_[at] = Place::BetweenUnits;
    read_from_[at] = ReadFrom::MeasureStart;
  }
  places_[0] = Place::Inside;
  read_from_[0] = ReadFrom::MeasureStart;
  for (const auto& read_frame : reader.frames) {
    frames_.push_back({read_frame.begin, read_frame.end});
    if (text_[read_frame.begin + 1] == Mark_Expression.letter)
      phrase_blanks(read_frame.begin, read_frame.end);
  }
  hyphen_ends_ = std::move(reader.hyphen_ends);
}

// The blanks between two words of the expression from `begin` to `end`, its marks included: the
// first blank of each run with a word before it and one after it.
void MeasureUnits::phrase_blanks(size_t begin, size_t end) {
  const size_t words_end = printed_length(text_.substr(0, end - 2));
  bool word_before = false;
  for (size_t at = begin + 2; at < words_end; ++at) {
    if (text_[at] == kEscape) {
      ++at;
    } else if (text_[at] != ' ') {
      word_before = true;
    } else {
      if (word_before) {
        places_[at] = Place::PhraseBlank;
        read_from_[at] = ReadFrom::MeasureStart;
      }
      while (at + 1 < words_end && text_[at + 1] == ' ') ++at;
    }
  }
}

// The position after the hidden pairs of lower-case letters that follow `at` (the closing colour
// marks and the layout's filler pairs), and the blanks before them: they print nothing at a line's
// end, and the marks belong with what they close.
size_t MeasureUnits::after_hidden_tail(size_t at) const {
  for (;;) {
    size_t pair = at;
    while (pair < text_.size() && text_[pair] == ' ') ++pair;
    if (pair + 1 >= text_.size() || text_[pair] != kEscape || text_[pair + 1] < 'a' || text_[pair + 1] > 'z')
      return at;
    at = pair + 2;
  }
}

size_t MeasureUnits::last_place(size_t most, size_t floor, Place least) const {
  size_t at = std::min(most, text_.size());
  if (at > 0 && text_[at - 1] == kEscape) --at;
  for (at = after_hidden_tail(at); at > floor; --at)
    if (places_[at] >= least) return at;
  return 0;
}

size_t MeasureUnits::cut_at_or_before(size_t most) const { return last_place(most, 0, Place::BetweenUnits); }

size_t MeasureUnits::line_end(size_t most, size_t floor) const {
  for (const Place least : {Place::BetweenUnits, Place::ReadOn, Place::BetweenSigns})
    if (const size_t at = last_place(most, floor, least); at > 0) return at;
  return most;
}

MeasureUnits::Division MeasureUnits::divide(size_t cut) const {
  size_t at = std::min(cut, text_.size());
  if (at > 0 && text_[at - 1] == kEscape) --at;
  at = after_hidden_tail(at);
  // A cut right after a stretch's opening mark leaves the mark with its words.
  for (const Frame& frame : frames_)
    if (at == frame.begin + 2) at = frame.begin;
  // A part that would hold no cell holds the first one, hidden pairs before it and all.
  if (at == 0 && cut > 0) {
    while (at + 1 < text_.size() && text_[at] == kEscape) at += 2;
    at = std::min(at + 1, text_.size());
  }
  Division division;
  const bool phrase = places_[at] == Place::PhraseBlank;
  // The line's end stands for the blanks there: the next line begins with what follows them.
  size_t resumes = at;
  while (resumes < text_.size() && text_[resumes] == ' ') ++resumes;
  // The line ends with its last cell that prints, and the closing marks after it.
  size_t last = at;
  while (last > 0 && (is_blank(text_[last - 1]) || (last >= 2 && text_[last - 2] == kEscape)))
    last -= last >= 2 && text_[last - 2] == kEscape ? 2 : 1;
  division.line = std::string(text_.substr(0, last));
  for (size_t i = last; i + 1 < at; ++i)
    if (text_[i] == kEscape) division.line += text_.substr(i++, 2);
  division.line.resize(printed_length(division.line));
  division.remainder = std::string(text_.substr(resumes));
  for (const Frame& frame : frames_) {
    if (at <= frame.begin || at >= frame.end) continue;
    const char letter = text_[frame.begin + 1];
    division.line += {kEscape, static_cast<char>(letter - 'A' + 'a')};
    division.remainder.insert(0, std::string{kEscape, letter});
  }
  // The hyphen that set off a long expression stands already at the line's end.
  const bool hyphen_there = std::binary_search(hyphen_ends_.begin(), hyphen_ends_.end(), last);
  division.hyphen = !phrase && !hyphen_there;
  division.remainder_from = read_from_[at];
  return division;
}

}  // namespace vellora
