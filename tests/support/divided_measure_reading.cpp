#include "support/divided_measure_reading.h"

#include <algorithm>
#include <utility>

namespace vellora::test {

namespace {

constexpr std::string_view kNoteCells = "DEFGHIJ?:$]\\[WNOPQRSTYZ&=(!)";
constexpr std::string_view kRestCells = "VUMX";
// Octave marks, first to seventh octave (dots 4, 45, 456, 5, 46, 56, 6).
constexpr std::string_view kOctaveMarks = "@^_\".;,";
constexpr std::string_view kAccidentals = "%<*";
// Interval signs, second to octave.
constexpr std::string_view kIntervals = "/+#903-";
// Fingers 1 to 5.
constexpr std::string_view kFingers = "AB1LK";
constexpr std::string_view kLowerDigits = "1234567890";
constexpr std::string_view kUpperDigits = "ABCDEFGHIJ";
constexpr char kHyphen = '"';
constexpr char kWordSign = '>';
constexpr char kDot3 = '\'';

bool in(std::string_view set, char c) { return c != '\0' && set.find(c) != std::string_view::npos; }
bool lower_case(char c) { return c >= 'a' && c <= 'z'; }

class UnitReader {
 public:
  explicit UnitReader(std::string_view measure) : s_(measure) {
    reading.line_may_end.assign(s_.size() + 1, false);
    reading.phrase_blank.assign(s_.size() + 1, false);
    reading.own_hyphen_end.assign(s_.size() + 1, false);
    reading.sign_end.assign(s_.size() + 1, false);
    reading.reads_on.assign(s_.size() + 1, false);
  }

  MeasureUnitReading reading;

  // Throws the reason the measure does not read.
  void read() {
    while (pos_ < s_.size()) {
      if (peek() == ' ')
        ++pos_;
      else
        unit();
      reading.line_may_end[pos_] = true;
    }
  }

 private:
  char peek(size_t ahead = 0) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }
  bool at(std::string_view sign) const { return s_.substr(pos_).starts_with(sign); }
  bool take(std::string_view sign) {
    if (!at(sign)) return false;
    pos_ += sign.size();
    return true;
  }
  std::string where() const { return " at character " + std::to_string(pos_ + 1); }

  void unit() {
    // The hyphen and blank that set off a long phrase end the music before them.
    if (peek() == kHyphen && (peek(1) == ' ' || peek(1) == '\0')) {
      if (pos_ == 0 || s_[pos_ - 1] == ' ') throw "a music hyphen after nothing" + where();
      reading.line_may_end[pos_] = false;
      ++pos_;
      reading.own_hyphen_end[pos_] = true;
      return;
    }
    // A dot 3 after a blank parts what follows it from what stood before the blank.
    take(std::string(1, kDot3));
    if (peek() == kWordSign && lower_case(peek(1))) return words();
    for (const std::string_view clef : {">/L", ">+L", ">+\"L", ">#L"})
      if (take(clef)) return ended_sign();
    for (const std::string_view ending : {"#1", "#2"})
      if (take(ending)) return ended_sign();
    if (signature()) return;
    for (const std::string_view bar_line : {"<K'\"", "<K'", "<K", "<2\"", "<2", "<7"})
      if (take(bar_line)) return;
    note_or_rest();
  }

  // A time or key signature before the music: the number sign with the upper and the lower
  // number, the signs of common time and alla breve, a key's sharps, flats or naturals (after the
  // number sign and the number of them where they are more than three).
  bool signature() {
    const size_t from = pos_;
    if (take("#")) {
      while (in(kUpperDigits, peek())) ++pos_;
      while (in(kLowerDigits, peek())) ++pos_;
      while (in(kAccidentals, peek())) ++pos_;
      if (pos_ > from + 1) return true;
    } else if ((take(".C") || take("_C")) && (peek() == ' ' || peek() == '\0')) {
      return true;
    } else {
      while (in(kAccidentals, peek())) ++pos_;
      if (pos_ > from && (peek() == ' ' || peek() == '\0')) return true;
    }
    pos_ = from;
    return false;
  }

  // The dot 3 after a sign ends it, so that the music after it is not read into it.
  void ended_sign() { take(std::string(1, kDot3)); }

  // A sign ends where the reading stands, inside its unit.
  void sign_ends() { reading.sign_end[pos_] = true; }

  // A word, or words joined by the word sign, or a phrase of words between blanks closed by the
  // word sign; then the dot 3 that ends them.
  void words() {
    ++pos_;
    for (;;) {
      while (lower_case(peek())) ++pos_;
      if (peek() == kWordSign && lower_case(peek(1))) {
        ++pos_;
        continue;
      }
      if (peek() == ' ' && lower_case(peek(1))) {
        reading.phrase_blank[pos_] = true;
        ++pos_;
        continue;
      }
      break;
    }
    if (peek() == kWordSign) ++pos_;
    ended_sign();
  }

  bool take_one(std::string_view cells) {
    if (!in(cells, peek())) return false;
    ++pos_;
    return true;
  }

  void note_or_rest() {
    // The signs before it: the in-accord sign, a value sign, a tuplet sign (after which a reader
    // reads on), the opening of a bracket slur; then accidentals and an octave mark, which go with
    // the note.
    for (;;) {
      if (take("2") || tuplet()) {
        reading.reads_on[pos_] = true;
        sign_ends();
      } else if (take("<>") || take(",<1") || take("^<1") || take(";B")) {
        sign_ends();
      } else if (!take_one(kAccidentals) && !take_one(kOctaveMarks)) {
        break;
      }
    }
    if (!take_one(kNoteCells) && !take_one(kRestCells))
      throw(pos_ < s_.size() ? "a cell that is no note or rest, " + std::string(1, peek())
                             : std::string("signs with no note after them")) +
          where();
    // The signs after it: dots, which go with the note, fingers, slurs, a tie, the intervals of its
    // chord, the chord tie. A reader reads on before a tie and before an interval.
    for (;;) {
      if (take(std::string(1, kDot3))) continue;
      sign_ends();
      const size_t before = pos_;
      if (take("`C") || take(".C") || interval()) {
        reading.reads_on[before] = true;
      } else if (!take("*K") && !take_one(kFingers) && !take(";C") && !take("~2") && !take("C")) {
        break;
      }
    }
  }

  // The tuplet sign of a number other than three: dots 456, the number in lower cells, dot 3.
  bool tuplet() {
    if (peek() != '_' || !in(kLowerDigits, peek(1))) return false;
    size_t end = pos_ + 1;
    while (end < s_.size() && in(kLowerDigits, s_[end])) ++end;
    if (end >= s_.size() || s_[end] != kDot3) return false;
    pos_ = end + 1;
    return true;
  }

  // An interval of the chord, with its accidentals and octave mark.
  bool interval() {
    size_t end = pos_;
    while (end < s_.size() && in(kAccidentals, s_[end])) ++end;
    while (end < s_.size() && in(kOctaveMarks, s_[end])) ++end;
    if (end >= s_.size() || !in(kIntervals, s_[end])) return false;
    pos_ = end + 1;
    return true;
  }

  std::string_view s_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<MeasureUnitReading> read_measure_units(std::string_view measure, std::string& fault) {
  UnitReader reader(measure);
  try {
    reader.read();
  } catch (const std::string& reason) {
    fault = reason;
    return std::nullopt;
  }
  return reader.reading;
}

size_t longest_unit(const MeasureUnitReading& reading) {
  size_t longest = 0;
  size_t from = 0;
  for (size_t at = 1; at < reading.line_may_end.size(); ++at) {
    if (!reading.line_may_end[at] && !reading.phrase_blank[at]) continue;
    longest = std::max(longest, at - from);
    from = at;
  }
  return longest;
}

namespace {

// Whether lines[i..] read as the measure from `pos` on; the reason when they do not, and how many
// lines read before it.
struct LinesFault {
  std::string reason;
  size_t lines_read = 0;
};

// Whether a line that begins at `pos` of the measure may end at `end`; the reason when it may not.
std::string line_end_fault(const MeasureUnitReading& reading, const std::string& whole, size_t pos,
                           size_t end, size_t room) {
  const auto unit_end = [&](size_t at) { return reading.line_may_end[at] || reading.phrase_blank[at]; };
  if (unit_end(end)) return {};
  const auto shown = [&](size_t at) { return "\"" + whole.substr(0, at) + "|" + whole.substr(at) + "\""; };
  // The stretch around `end` between two places where `ends` holds.
  const auto stretch = [&](const auto& ends) {
    size_t begin = end;
    size_t last = end;
    while (begin > 0 && !ends(begin)) --begin;
    while (last < whole.size() && !ends(last)) ++last;
    return std::pair{begin, last};
  };
  const auto [unit_begin, unit_last] = stretch(unit_end);
  if (unit_last - unit_begin <= room) return "ends inside a unit the line could hold: " + shown(end);
  if (!reading.sign_end[end]) {
    const auto [sign_begin, sign_last] =
        stretch([&](size_t at) { return unit_end(at) || reading.sign_end[at]; });
    return sign_last - sign_begin <= room ? "ends inside a sign: " + shown(end) : std::string();
  }
  if (reading.reads_on[end]) return {};
  for (size_t at = std::max(pos, unit_begin) + 1; at < end; ++at)
    if (reading.reads_on[at])
      return "ends between two signs, where the reader would read on from " + shown(at) + ": " + shown(end);
  return {};
}

LinesFault lines_fault(const std::vector<std::string>& lines, size_t i, const std::string& whole, size_t pos,
                       const MeasureUnitReading& reading, size_t room) {
  const std::string& line = lines[i];
  const auto fault = [&](const std::string& why) {
    return LinesFault{"line " + std::to_string(i + 1) + " \"" + line + "\" " + why, i};
  };
  while (pos < whole.size() && whole[pos] == ' ') ++pos;
  if (line.empty()) return fault("is empty");
  if (i + 1 == lines.size())
    return whole.substr(pos) == line ? LinesFault{}
                                     : fault("is not the rest of the measure, \"" + whole.substr(pos) + "\"");
  // Where the line may end in the measure: with the measure's own hyphen, at a blank of a phrase,
  // or before a hyphen of its own.
  std::vector<size_t> ends;
  const bool whole_line = whole.compare(pos, line.size(), line) == 0;
  const size_t after = pos + line.size();
  if (whole_line && after <= whole.size() && (reading.own_hyphen_end[after] || reading.phrase_blank[after]))
    ends.push_back(after);
  if (line.back() == kHyphen && line.size() > 1 &&
      whole.compare(pos, line.size() - 1, line, 0, line.size() - 1) == 0 &&
      !reading.own_hyphen_end[after - 1])
    ends.push_back(after - 1);
  if (ends.empty())
    return fault("is not the measure's next piece, with a hyphen, at \"" + whole.substr(pos) + "\"");
  LinesFault deepest;
  for (const size_t end : ends) {
    const std::string end_fault = line_end_fault(reading, whole, pos, end, room);
    LinesFault found =
        end_fault.empty() ? lines_fault(lines, i + 1, whole, end, reading, room) : fault(end_fault);
    if (found.reason.empty()) return found;
    if (deepest.reason.empty() || found.lines_read > deepest.lines_read) deepest = std::move(found);
  }
  return deepest;
}

}  // namespace

std::string divided_measure_fault(const std::vector<std::string>& lines, const std::string& whole,
                                  size_t room) {
  std::string fault;
  const std::optional<MeasureUnitReading> reading = read_measure_units(whole, fault);
  if (!reading) return "the whole measure does not read: " + fault;
  return lines.empty() ? "no lines" : lines_fault(lines, 0, whole, 0, *reading, room).reason;
}

}  // namespace vellora::test
