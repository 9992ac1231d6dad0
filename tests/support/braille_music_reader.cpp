#include "support/braille_music_reader.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>

namespace vellora::test {

namespace {

// Note cells by value group (0: whole or sixteenth, 1: half or thirty-second, 2: quarter or
// sixty-fourth, 3: eighth or 128th), letters C to B; the rests of the four groups.
constexpr std::array<std::string_view, 4> kNoteCells = {"YZ&=(!)", "NOPQRST", "?:$]\\[W", "DEFGHIJ"};
constexpr std::string_view kRestCells = "MUVX";
// Octave marks of the first to the seventh octave (dots 4, 45, 456, 5, 46, 56, 6); dot 4 is also
// written as the grave accent.
constexpr std::string_view kOctaveMarks = "@^_\".;,";
// The digits 1 to 9 in the lower cells.
constexpr std::string_view kLowerDigits = "123456789";
// Interval signs of the second to the octave.
constexpr std::string_view kIntervals = "/+#903-";
// Large and small values of the four groups, in units.
constexpr std::array<int, 4> kLarge = {4 * kUnitsPerCrotchet, 2 * kUnitsPerCrotchet, kUnitsPerCrotchet,
                                       kUnitsPerCrotchet / 2};
constexpr std::array<int, 4> kSmall = {kUnitsPerCrotchet / 4, kUnitsPerCrotchet / 8, kUnitsPerCrotchet / 16,
                                       kUnitsPerCrotchet / 32};

struct Tone {
  int step = 0;
  std::optional<int> accidental;
  bool tied = false;
  int distance = 0;  // steps from the written note (0 for the written note), octaves and all
};

// One note, chord or rest as written.
struct Token {
  bool rest = false;
  int group = 0;
  int dots = 0;
  // A member of a tuplet of `tuplet` notes (3 for the triplet sign), the first one opening it.
  int tuplet = 0;
  bool tuplet_first = false;
  std::vector<Tone> tones;  // the written note first
  bool chord_tie = false;
  bool slur = false;
  // The value sign before it: the larger values (eighths and longer) or the smaller ones.
  std::optional<bool> sign_larger;
};

struct Fault {
  std::string reason;
};

int octave_of_mark(char c) {
  if (c == '`') return 1;
  const size_t at = kOctaveMarks.find(c);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int floor_mod7(int step) { return ((step % 7) + 7) % 7; }

class SectionParser {
 public:
  SectionParser(std::string_view text, bool intervals_down, std::optional<int> reference)
      : s_(text), down_(intervals_down), reference_(reference) {}

  std::vector<Token> parse() {
    std::vector<Token> tokens;
    int tuplet = 0;
    int tuplet_left = 0;
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c == '\'') {  // dot 3 parting a sign from what follows
        ++pos_;
        continue;
      }
      // The triplet sign, or the tuplet sign: dots 456, the number in lower cells, dot 3.
      int opened = 0;
      if (c == '2') {
        opened = 3;
        ++pos_;
      } else if (c == '_' && kLowerDigits.find(peek(1)) != std::string_view::npos && peek(1) != '\0' &&
                 peek(2) == '\'') {
        opened = static_cast<int>(kLowerDigits.find(peek(1))) + 1;
        pos_ += 3;
      }
      if (opened > 0) {
        if (tuplet_left > 0) throw Fault{"a tuplet sign inside a tuplet"};
        tuplet = tuplet_left = opened;
        continue;
      }
      Token token = note_or_rest();
      if (tuplet_left > 0) {
        token.tuplet = tuplet;
        token.tuplet_first = tuplet_left == tuplet;
        --tuplet_left;
      }
      tokens.push_back(std::move(token));
    }
    if (tuplet_left > 0) throw Fault{"a tuplet short of its notes"};
    return tokens;
  }

  std::optional<int> reference() const { return reference_; }

 private:
  bool at(std::string_view sign) const { return s_.substr(pos_).starts_with(sign); }
  char peek(size_t ahead = 0) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }

  static bool is_note_cell(char c) {
    if (c == '\0') return false;
    for (std::string_view cells : kNoteCells)
      if (cells.find(c) != std::string_view::npos) return true;
    return kRestCells.find(c) != std::string_view::npos;
  }

  std::optional<int> accidental() {
    if (at("%%")) return pos_ += 2, 2;
    if (at("<<")) return pos_ += 2, -2;
    if (peek() == '%') return ++pos_, 1;
    if (peek() == '<' && peek(1) != '>' && peek(1) != 'K') return ++pos_, -1;
    if (peek() == '*') return ++pos_, 0;
    return std::nullopt;
  }

  Token note_or_rest() {
    Token token;
    if (at(",<1") || at("^<1")) {
      token.sign_larger = peek() == '^';
      pos_ += 3;
    }
    const std::optional<int> sign = accidental();
    int octave = 0;
    if (octave_of_mark(peek()) > 0 && is_note_cell(peek(1))) octave = octave_of_mark(s_[pos_++]);
    const char cell = peek();
    const size_t rest = kRestCells.find(cell);
    if (cell != '\0' && rest != std::string_view::npos) {
      if (sign || octave > 0) throw Fault{"a sign before a rest"};
      token.rest = true;
      token.group = static_cast<int>(rest);
    } else {
      int letter = -1;
      for (int g = 0; g < 4 && letter < 0; ++g) {
        const size_t found =
            cell == '\0' ? std::string_view::npos : kNoteCells[static_cast<size_t>(g)].find(cell);
        if (found != std::string_view::npos) {
          token.group = g;
          letter = static_cast<int>(found);
        }
      }
      if (letter < 0) throw Fault{"cannot read '" + std::string(s_.substr(pos_, 3)) + "'"};
      token.tones.push_back({.step = placed_step(letter, octave), .accidental = sign});
    }
    ++pos_;
    while (peek() == '\'') {
      ++token.dots;
      ++pos_;
    }
    if (!token.rest) tail(token);
    return token;
  }

  // An unmarked note lies within a third of the note before, or in its octave for a fourth or a
  // fifth; anything further is marked.
  int placed_step(int letter, int octave) {
    int step = 0;
    if (octave > 0) {
      step = octave * 7 + letter;
    } else {
      if (!reference_) throw Fault{"a note without an octave mark and nothing to reckon it from"};
      const int r = *reference_;
      const int same_octave = (r / 7) * 7 + letter;
      int nearest = same_octave;
      for (int candidate : {same_octave - 7, same_octave + 7})
        if (std::abs(candidate - r) < std::abs(nearest - r)) nearest = candidate;
      if (std::abs(nearest - r) <= 2) {
        step = nearest;
      } else if (std::abs(same_octave - r) <= 4) {
        step = same_octave;
      } else {
        throw Fault{"a leap of a sixth or more without an octave mark"};
      }
    }
    reference_ = step;
    return step;
  }

  // An interval as written after a note: its number (2 a second … 8 an octave), octave mark,
  // accidental and tie.
  struct Interval {
    int number = 0;
    int octave = 0;
    std::optional<int> accidental;
    bool tied = false;
  };

  // Ties, slurs and intervals after a note. An interval sign written twice begins a run of chords
  // with that interval: the chords after it leave it out (carry it) until the last, which writes it
  // once. Runs of several intervals may go on at once.
  void tail(Token& token) {
    std::vector<Interval> written;
    for (;;) {
      if (at("`C") || at("@C")) {
        (written.empty() ? token.tones.back().tied : written.back().tied) = true;
        pos_ += 2;
        continue;
      }
      if (at(".C")) {
        token.chord_tie = true;
        pos_ += 2;
        continue;
      }
      if (peek() == 'C') {
        token.slur = true;
        ++pos_;
        continue;
      }
      const size_t before = pos_;
      const std::optional<int> sign = accidental();
      int octave = 0;
      if (octave_of_mark(peek()) > 0 && kIntervals.find(peek(1)) != std::string_view::npos && peek(1) != '\0')
        octave = octave_of_mark(s_[pos_++]);
      const size_t interval = peek() == '\0' ? std::string_view::npos : kIntervals.find(peek());
      if (interval == std::string_view::npos) {
        pos_ = before;
        break;
      }
      ++pos_;
      const int number = static_cast<int>(interval) + 2;
      if (peek() == kIntervals[interval] && !sign && octave == 0) {
        ++pos_;
        doubled_.insert(number);
      } else {
        doubled_.erase(number);
      }
      written.push_back({.number = number, .octave = octave, .accidental = sign});
    }
    std::vector<int> carried;
    for (int run : doubled_)
      if (std::none_of(written.begin(), written.end(), [&](const Interval& w) { return w.number == run; }))
        carried.push_back(run);
    place_intervals(token, written, carried);
  }

  // The chord's tones after its written note. A carried interval stands next to the written note,
  // before every interval the chord writes, those carried together in the order of their numbers:
  // each is reckoned from the written note within its octave, and the written intervals are
  // reckoned on from them, each beyond the tone before it. A reader who takes the written
  // intervals first and puts each carried one among them by its number, within the octave of the
  // written note, must read the same chord: where the two readings differ, a reader cannot tell
  // in which octave the carried interval lies, and the chord is a fault.
  void place_intervals(Token& token, const std::vector<Interval>& written, const std::vector<int>& carried) {
    std::vector<Tone> tones = token.tones;
    for (int number : carried) add_interval(tones, {.number = number});
    for (const Interval& w : written) add_interval(tones, w);
    if (!carried.empty()) {
      std::vector<Tone> among = token.tones;
      for (const Interval& w : written) add_interval(among, w);
      for (int number : carried) add_interval(among, {.number = number}, true);
      auto steps = [](const std::vector<Tone>& chord) {
        std::vector<int> out;
        for (const Tone& t : chord) out.push_back(t.step);
        std::sort(out.begin(), out.end());
        return out;
      };
      if (steps(tones) != steps(among)) throw Fault{"a carried interval that could lie in two octaves"};
    }
    token.tones = std::move(tones);
  }

  // Adds an interval after the tones read so far: the interval gives the letter, reckoned from the
  // written note; the note lies beyond the chord's tone before it, within an octave of it unless an
  // octave mark says where. `among`: a carried interval put in its place by its number among the
  // tones, before every tone that lies further from the written note than its number.
  void add_interval(std::vector<Tone>& tones, const Interval& interval, bool among = false) {
    const int number = interval.number;
    const int written_step = tones.front().step;
    const int letter = floor_mod7(written_step + (down_ ? 1 - number : number - 1));
    auto place = tones.end();
    while (among && (place - 1)->distance > number - 1) --place;
    const int previous = (place - 1)->step;
    int step = 0;
    if (interval.octave > 0) {
      step = interval.octave * 7 + letter;
    } else if (down_) {
      step = previous - 1 - floor_mod7(previous - 1 - letter);
    } else {
      step = previous + 1 + floor_mod7(letter - previous - 1);
    }
    tones.insert(place, {.step = step,
                         .accidental = interval.accidental,
                         .tied = interval.tied,
                         .distance = std::abs(step - written_step)});
  }

  std::string_view s_;
  size_t pos_ = 0;
  bool down_;
  std::optional<int> reference_;
  std::set<int> doubled_;  // the interval numbers of the runs of chords under way
};

// Gives every token its length so that the part fills the bar: each cell is a large or a small
// value; an undotted eighth-note cell after a short undotted note or rest may continue its braille
// group, taking its value (a rest may begin a group but not continue one, a group holds three
// values or more, and they all lie in the beat where it begins); a triplet's notes last two thirds of their
// value, and the notes of another tuplet of n a share k / n (k being 2, 3, 4, 6 or 8, the same for the whole
// tuplet) of theirs. Of the readings that fill the bar, the one with the fewest small values is taken, as a
// reader takes a cell for its large value unless the bar asks otherwise. Of those, the one that least often
// changes value between neighbouring cells of one form (notes or rests of one value group and as many dots)
// or has a note or rest begin inside a beat and run past its end, as a reader takes a run of such cells for
// one value and expects a value that begins off the beat to end by the next one unless the bar asks
// otherwise.
class LengthSolver {
 public:
  LengthSolver(const std::vector<Token>& tokens, int bar_units, int beat_units)
      : tokens_(tokens), bar_(bar_units), beat_(beat_units), allowed_(allowed_by_signs(tokens)) {}

  // How many readings fill the bar, counted up to `limit`.
  long count(long limit) {
    if (lone_whole_rest()) return 1;
    counts_.clear();
    return std::min(limit, count_from(State{}, limit));
  }

  // Each token's length and whether it is read as a small value (its own or its group's).
  struct Reading {
    int length = 0;
    bool small = false;
  };

  std::optional<std::vector<Reading>> solve() {
    // A whole rest alone is the rest of a whole bar, whatever its length.
    if (lone_whole_rest()) return std::vector<Reading>{{bar_, false}};
    State state;
    if (cost(state).smalls >= kNone) return std::nullopt;
    std::vector<Reading> readings;
    while (state.token < tokens_.size()) {
      const Choice& choice = best_.at(state);
      readings.push_back({choice.length, choice.next.before == Read::Small});
      state = choice.next;
    }
    return readings;
  }

 private:
  static constexpr int kNone = 1 << 20;

  // How the token before was read: its large value, or a small one (its own or its group's).
  enum class Read { Nothing, Large, Small };
  struct State {
    size_t token = 0;
    int sum = 0;
    int group_base = 0;
    int members = 0;      // values of the braille group open, 0 for none
    int group_until = 0;  // where the beat of the group open ends
    int share = 0;
    Read before = Read::Nothing;
    auto operator<=>(const State&) const = default;
  };
  struct Cost {
    int smalls = kNone;
    int surprises = 0;  // changes of value between cells of one form, values across a beat
    Cost plus(int more_smalls, int more_surprises) const {
      return {smalls + more_smalls, surprises + more_surprises};
    }
    auto operator<=>(const Cost&) const = default;
  };
  struct Choice {
    Cost cost;
    int length = 0;
    State next;
  };

  static int dotted(int base, int dots) {
    int length = base;
    int add = base;
    for (int d = 0; d < dots; ++d) {
      add /= 2;
      length += add;
    }
    return length;
  }

  // Whether the token before the one at `token` is a cell of the same form.
  bool same_form_before(size_t token) const {
    if (token == 0) return false;
    const Token& a = tokens_[token - 1];
    const Token& b = tokens_[token];
    return a.rest == b.rest && a.group == b.group && a.dots == b.dots;
  }

  // The cheapest reading with which the tokens from the state's on fill the bar.
  Cost cost(const State& state) {
    if (state.sum > bar_) return {};
    if (state.token == tokens_.size()) return state.sum == bar_ && state.members != 2 ? Cost{0, 0} : Cost{};
    if (const auto known = best_.find(state); known != best_.end()) return known->second.cost;
    Choice best;
    best_[state] = best;  // a state is never its own successor, but be safe
    const bool same_form = same_form_before(state.token);
    for (const Step& step : steps(state)) {
      const Cost rest = cost(step.next);
      if (rest.smalls >= kNone) continue;
      const int within_beat = beat_ > 0 ? state.sum % beat_ : 0;
      const bool across_beat = within_beat > 0 && within_beat + step.length > beat_;
      const Cost total = rest.plus(
          step.small, (same_form && state.before != step.next.before ? 1 : 0) + (across_beat ? 1 : 0));
      if (total >= best.cost) continue;
      best = {total, step.length, step.next};
    }
    best_[state] = best;
    return best.cost;
  }

  // How many readings of the tokens from the state's on fill the bar, up to `limit`.
  long count_from(const State& state, long limit) {
    if (state.sum > bar_) return 0;
    if (state.token == tokens_.size()) return state.sum == bar_ && state.members != 2 ? 1 : 0;
    if (const auto known = counts_.find(state); known != counts_.end()) return known->second;
    long ways = 0;
    for (const Step& step : steps(state)) ways = std::min(limit, ways + count_from(step.next, limit));
    counts_[state] = ways;
    return ways;
  }

  // The readings the value signs leave each token: a sign gives its own token the values it names,
  // and the later tokens of its value group too (these may still carry on a braille group), until
  // another sign before a token of that group.
  struct Allowed {
    bool large = true;
    bool small = true;
    bool continues = true;
  };
  static std::vector<Allowed> allowed_by_signs(const std::vector<Token>& tokens) {
    std::vector<Allowed> allowed(tokens.size());
    std::array<std::optional<bool>, 4> named{};
    for (size_t i = 0; i < tokens.size(); ++i) {
      std::optional<bool>& larger = named[static_cast<size_t>(tokens[i].group)];
      if (tokens[i].sign_larger) larger = tokens[i].sign_larger;
      if (larger) allowed[i] = {*larger, !*larger, !tokens[i].sign_larger};
    }
    return allowed;
  }

  bool lone_whole_rest() const {
    return tokens_.size() == 1 && tokens_[0].rest && tokens_[0].group == 0 && tokens_[0].dots == 0 &&
           !tokens_[0].sign_larger;
  }

  // One way to read the token of a state: its length, whether it is a small value of its own, and
  // the state after it.
  struct Step {
    int length = 0;
    int small = 0;
    State next;
  };
  std::vector<Step> steps(const State& state) const {
    const Token& t = tokens_[state.token];
    const Allowed& allowed = allowed_[state.token];
    std::vector<int> shares{state.share};
    if (t.tuplet == 0) shares = {0};
    if (t.tuplet_first) shares = t.tuplet == 3 ? std::vector<int>{2} : std::vector<int>{2, 3, 4, 6, 8};
    struct Option {
      int base;
      int next_group;
      int small;
      bool continues;
    };
    std::vector<Option> options;
    const size_t g = static_cast<size_t>(t.group);
    if (t.group == 3 && !t.rest && t.dots == 0 && state.group_base > 0 && allowed.continues)
      options.push_back({state.group_base, state.group_base, 0, true});
    if (allowed.large) options.push_back({kLarge[g], 0, 0, false});
    if (allowed.small) options.push_back({kSmall[g], t.group == 3 || t.dots > 0 ? 0 : kSmall[g], 1, false});
    std::vector<Step> out;
    for (int k : shares) {
      for (const Option& o : options) {
        // A group of two is no group: the cell after its first value is that value's own.
        if (!o.continues && state.members == 2) continue;
        int length = dotted(o.base, t.dots);
        if (t.tuplet > 0) {
          if (length * k % t.tuplet != 0) continue;
          length = length * k / t.tuplet;
        }
        // A group does not reach into the next beat: its eighth-note cells there are eighths.
        if (o.continues && state.sum + length > state.group_until) continue;
        const int members = o.continues ? state.members + 1 : (o.next_group > 0 ? 1 : 0);
        const int group_until = o.continues         ? state.group_until
                                : o.next_group == 0 ? 0
                                : beat_ > 0         ? (state.sum / beat_ + 1) * beat_
                                                    : bar_;
        const Read read = o.small > 0 || o.continues ? Read::Small : Read::Large;
        out.push_back(
            {length, o.small,
             State{state.token + 1, state.sum + length, o.next_group, members, group_until, k, read}});
      }
    }
    return out;
  }

  const std::vector<Token>& tokens_;
  int bar_;
  int beat_;
  std::vector<Allowed> allowed_;
  std::map<State, Choice> best_;
  std::map<State, long> counts_;
};

// The parts of a bar's braille, parted by the full-measure in-accord sign, after the signs of a
// time or key change and without the final bar line (noted in `bar`); nothing for a fault.
std::optional<std::vector<std::string_view>> parts_of(std::string_view braille, ReadBar& bar,
                                                      std::string& fault) {
  std::string_view text = braille;
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // The signs of a time or key change stand before the music, parted from it by a blank.
  if (const size_t blank = text.find(' '); blank != std::string_view::npos) {
    const std::string_view signs = text.substr(0, blank);
    if (signs.find_first_not_of("#ABCDEFGHIJ1234567890%<*._C") != std::string_view::npos) {
      fault = "cannot read the signs '" + std::string(signs) + "'";
      return std::nullopt;
    }
    text.remove_prefix(blank + 1);
  }
  if (text.ends_with("<K")) {
    bar.final_bar_line = true;
    text.remove_suffix(2);
  }
  if (text.find(' ') != std::string_view::npos) {
    fault = "a blank inside the music";
    return std::nullopt;
  }
  std::vector<std::string_view> sections;
  for (;;) {
    const size_t sign = text.find("<>");
    sections.push_back(text.substr(0, sign));
    if (sign == std::string_view::npos) break;
    text.remove_prefix(sign + 2);
  }
  return sections;
}

}  // namespace

std::optional<std::vector<long>> BrailleMusicReader::count_readings(std::string_view braille, int bar_units,
                                                                    std::string& fault, int beat_units,
                                                                    long limit) {
  ReadBar bar;
  const std::optional<std::vector<std::string_view>> sections = parts_of(braille, bar, fault);
  if (!sections) return std::nullopt;
  std::vector<long> counts;
  if (sections->size() == 1 && (*sections)[0].empty()) return counts;
  try {
    for (size_t k = 0; k < sections->size(); ++k) {
      SectionParser parser((*sections)[k], intervals_down_, k == 0 ? reference_ : std::nullopt);
      const std::vector<Token> tokens = parser.parse();
      counts.push_back(LengthSolver(tokens, bar_units, beat_units).count(limit));
      if (k == 0 && sections->size() == 1) reference_ = parser.reference();
    }
    if (sections->size() > 1) reference_.reset();
  } catch (const Fault& f) {
    fault = f.reason;
    reference_.reset();
    return std::nullopt;
  }
  return counts;
}

std::optional<ReadBar> BrailleMusicReader::read_bar(std::string_view braille, int bar_units,
                                                    std::string& fault, int beat_units) {
  ReadBar bar;
  const std::optional<std::vector<std::string_view>> parts = parts_of(braille, bar, fault);
  if (!parts) return std::nullopt;
  const std::vector<std::string_view>& sections = *parts;
  if (sections.size() == 1 && sections[0].empty()) return bar;
  try {
    std::optional<int> first_reference;
    for (size_t k = 0; k < sections.size(); ++k) {
      SectionParser parser(sections[k], intervals_down_, k == 0 ? reference_ : std::nullopt);
      const std::vector<Token> tokens = parser.parse();
      if (k == 0) first_reference = parser.reference();
      const std::optional<std::vector<LengthSolver::Reading>> readings =
          LengthSolver(tokens, bar_units, beat_units).solve();
      if (!readings) throw Fault{"part " + std::to_string(k + 1) + " does not fill the bar"};
      // The code book asks for a value sign between a large value and a small one of its cell
      // that follows at once (a half and a thirty-second): side by side they look alike.
      for (size_t i = 1; i < tokens.size(); ++i)
        if (tokens[i].group == tokens[i - 1].group && !(*readings)[i - 1].small && (*readings)[i].small &&
            !tokens[i].sign_larger)
          throw Fault{"a large value followed at once by a small one of its cell, no value sign between"};
      std::vector<ReadNote> part;
      int start = 0;
      for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const int length = (*readings)[i].length;
        if (t.rest) part.push_back({.start = start, .length = length, .rest = true});
        for (const Tone& tone : t.tones)
          part.push_back({.start = start,
                          .length = length,
                          .step = tone.step,
                          .accidental = tone.accidental,
                          .tied = tone.tied || t.chord_tie,
                          .slurred = t.slur});
        start += length;
      }
      bar.parts.push_back(std::move(part));
    }
    reference_ = sections.size() == 1 ? first_reference : std::nullopt;
  } catch (const Fault& f) {
    fault = f.reason;
    reference_.reset();
    return std::nullopt;
  }
  return bar;
}

namespace {

int natural_key_of_step(int step) {
  static constexpr std::array<int, 7> kSemitones = {0, 2, 4, 5, 7, 9, 11};
  const int octave = step >= 0 ? step / 7 : (step - 6) / 7;
  return 12 * (octave + 1) + kSemitones[static_cast<size_t>(floor_mod7(step))];
}

// What a key signature of `key` sharps (flats when negative) does to a letter (C 0 … B 6).
int key_alteration(int key, int letter) {
  static constexpr std::array<int, 7> kSharpOrder = {3, 0, 4, 1, 5, 2, 6};  // F C G D A E B
  static constexpr std::array<int, 7> kFlatOrder = {6, 2, 5, 1, 4, 0, 3};   // B E A D G C F
  const auto& order = key >= 0 ? kSharpOrder : kFlatOrder;
  const int count = std::min(7, std::abs(key));
  for (int i = 0; i < count; ++i)
    if (order[static_cast<size_t>(i)] == letter) return key > 0 ? 1 : -1;
  return 0;
}

}  // namespace

std::vector<SoundingNote> read_stave(const std::vector<std::string>& bars,
                                     const std::vector<BarFrame>& frames, bool intervals_down,
                                     std::vector<std::string>& faults) {
  BrailleMusicReader reader(intervals_down);
  struct Placed {
    size_t bar;
    size_t part;
    long start;
    ReadNote note;
  };
  // The notes in the order written: bar by bar, part by part.
  std::vector<Placed> notes;
  long offset = 0;
  bool ended = false;
  for (size_t b = 0; b < bars.size(); ++b) {
    const std::string where = "bar " + std::to_string(b + 1) + " '" + bars[b] + "': ";
    const int units = b < frames.size() ? frames[b].units : 0;
    std::string fault;
    const std::optional<ReadBar> bar =
        reader.read_bar(bars[b], units, fault, b < frames.size() ? frames[b].beat : kUnitsPerCrotchet);
    if (!bar) {
      faults.push_back(where + fault);
    } else if (bar->parts.empty()) {
      if (!ended) faults.push_back(where + "no music before the final bar line");
    } else {
      if (ended) faults.push_back(where + "music after the final bar line");
      ended = bar->final_bar_line;
      for (size_t p = 0; p < bar->parts.size(); ++p)
        for (const ReadNote& n : bar->parts[p]) {
          if (n.slurred) faults.push_back(where + "a slur");
          if (!n.rest) notes.push_back({b, p, offset + n.start, n});
        }
    }
    offset += units;
  }
  if (!ended) faults.push_back("no final bar line");

  // Read in the order written, each note's pitch is its own sign; else the note it is tied from;
  // else the last sign on its step in the same part of the bar (a sign does not reach into the
  // parts after an in-accord sign, nor into the next bar); else the key's. A tie leads to the note
  // of its step that begins where the tied note ends, in its own part: within a bar the part it
  // stands in, across a bar line the part written in the same place when that one holds such a
  // note, else any part. A note whose sign contradicts the tied note is no continuation of it
  // while another can be (a chord holding the step twice, or a note of the step struck in another
  // part where the tie enters the bar); taken only when nothing else is, it is a fault. Where a
  // chord holds the step twice, each tied (two pitches of one step), the note whose own sign names
  // the tied note's pitch continues it before one without a sign; where two without a sign could
  // continue it and only one of them goes on, no reader can tell which sounds on: a fault.
  std::multimap<std::pair<long, int>, size_t> by_start;
  for (size_t i = 0; i < notes.size(); ++i)
    by_start.emplace(std::pair(notes[i].start, notes[i].note.step), i);
  std::vector<long> next(notes.size(), -1);
  std::vector<long> before(notes.size(), -1);
  std::vector<int> alteration(notes.size(), 0);
  std::map<std::pair<size_t, int>, int> signs;  // (part, step) -> alteration, for the bar in hand
  for (size_t i = 0; i < notes.size(); ++i) {
    const Placed& n = notes[i];
    if (i == 0 || notes[i - 1].bar != n.bar) signs.clear();
    const long from = before[i];
    if (n.note.accidental) {
      alteration[i] = *n.note.accidental;
      signs[{n.part, n.note.step}] = alteration[i];
      if (from >= 0 && alteration[static_cast<size_t>(from)] != alteration[i])
        faults.push_back("a tie at unit " + std::to_string(n.start) + " joins notes of different pitches");
    } else if (from >= 0) {
      alteration[i] = alteration[static_cast<size_t>(from)];
    } else if (const auto sign = signs.find({n.part, n.note.step}); sign != signs.end()) {
      alteration[i] = sign->second;
    } else {
      const int key = n.bar < frames.size() ? frames[n.bar].key : 0;
      alteration[i] = key_alteration(key, floor_mod7(n.note.step));
    }

    if (!n.note.tied) continue;
    auto [first, last] = by_start.equal_range({n.start + n.note.length, n.note.step});
    long found = -1;
    bool told = true;
    for (int pass = 0; pass < 4 && found < 0; ++pass)
      for (auto it = first; it != last; ++it) {
        const Placed& c = notes[it->second];
        const int reach = std::max(0, pass - 1);
        const bool same_place = c.bar == n.bar ? c.part == n.part : reach > 0 || c.part == n.part;
        const bool names_it = c.note.accidental && *c.note.accidental == alteration[i];
        const bool agrees = pass == 0 ? names_it : reach == 2 || !c.note.accidental || names_it;
        if (before[it->second] >= 0 || it->second <= i || !same_place || !agrees) continue;
        if (found < 0) {
          found = static_cast<long>(it->second);
          continue;
        }
        const Placed& taken = notes[static_cast<size_t>(found)];
        if (c.bar == taken.bar && c.part == taken.part && !c.note.accidental && !taken.note.accidental &&
            c.note.tied != taken.note.tied)
          told = false;
      }
    if (!told)
      faults.push_back(
          "a tie from step " + std::to_string(n.note.step) + " at unit " + std::to_string(n.start) +
          " lands on a chord that holds its step twice, and no sign tells which of the two goes on");
    if (found < 0) {
      faults.push_back("a tie from step " + std::to_string(n.note.step) + " at unit " +
                       std::to_string(n.start) + " leads to no note of its part");
      continue;
    }
    next[i] = found;
    before[static_cast<size_t>(found)] = static_cast<long>(i);
  }

  std::vector<SoundingNote> sounding;
  for (size_t i = 0; i < notes.size(); ++i) {
    if (before[i] >= 0) continue;
    SoundingNote s{.start = notes[i].start,
                   .length = 0,
                   .step = notes[i].note.step,
                   .key = natural_key_of_step(notes[i].note.step) + alteration[i]};
    for (long j = static_cast<long>(i); j >= 0; j = next[static_cast<size_t>(j)])
      s.length += notes[static_cast<size_t>(j)].note.length;
    sounding.push_back(s);
  }
  return sounding;
}

}  // namespace vellora::test
