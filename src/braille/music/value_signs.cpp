#include "braille/music/value_signs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

namespace vellora::music {

namespace {

// Lengths in parts of a crotchet so many that every value down to a triple-dotted 128th, and its
// share in a tuplet of up to sixteen, is a whole number of them.
constexpr long long kCrotchet = 4096LL * 9 * 5 * 7 * 11 * 13;
constexpr std::array<long long, 4> kLarger = {kCrotchet / 2, kCrotchet, 2 * kCrotchet, 4 * kCrotchet};
constexpr std::array<long long, 4> kSmaller = {kCrotchet / 32, kCrotchet / 16, kCrotchet / 8, kCrotchet / 4};

// The dots of a duration code by its eighths above the even code of its plain value: none, one
// (1 above), two (1.5) or three (1.75); -1 for a code of no value.
constexpr std::array<int, 16> kDotsAbovePlain = {0, -1, -1, -1, -1, -1, -1, -1, 1, -1, -1, -1, 2, -1, 3, -1};

long long dotted(long long base, int dots) {
  long long length = base;
  for (int d = 0; d < dots; ++d) {
    base /= 2;
    length += base;
  }
  return length;
}

// The readings a cell is left, by the signs before it.
struct Allowed {
  bool larger = true;
  bool smaller = true;
  bool carries = true;
};

// The shortest each cell from the i-th on can be read, all together: the smaller values (a cell
// carrying on a group takes at least a 64th), each tuplet's at the smallest share.
std::vector<long long> shortest_from(const std::vector<ValueCell>& cells) {
  std::vector<long long> shortest(cells.size() + 1, 0);
  for (size_t i = cells.size(); i-- > 0;) {
    const ValueCell& c = cells[i];
    long long length = dotted(kSmaller[static_cast<size_t>(c.form)], c.dots);
    if (c.tuplet > 0) length = length * 2 / c.tuplet;
    shortest[i] = shortest[i + 1] + length;
  }
  return shortest;
}

// The longest each cell from the i-th on can be read, all together: the larger values, each
// tuplet's at the largest share.
std::vector<long long> longest_from(const std::vector<ValueCell>& cells) {
  std::vector<long long> longest(cells.size() + 1, 0);
  for (size_t i = cells.size(); i-- > 0;) {
    const ValueCell& c = cells[i];
    long long length = dotted(kLarger[static_cast<size_t>(c.form)], c.dots);
    if (c.tuplet > 0) length = length * 8 / c.tuplet + 1;
    longest[i] = longest[i + 1] + length;
  }
  return longest;
}

// Whether the cells may fill the bar in another way than written: another reading reads some cell
// longer and some other shorter, so the least any cell can be read longer must not exceed all the
// cells can be read shorter. A cell of a tuplet other than a triplet, whose share a reader may
// take otherwise, leaves the question open.
bool may_read_otherwise(const std::vector<ValueCell>& cells) {
  std::optional<long long> least_longer;
  long long all_shorter = 0;
  const auto longer = [&](long long by) { least_longer = std::min(least_longer.value_or(by), by); };
  for (const ValueCell& c : cells) {
    if (c.tuplet > 0 && c.tuplet != 3) return true;
    const auto scaled = [&](long long length) { return c.tuplet == 3 ? length * 2 / 3 : length; };
    const auto form = static_cast<size_t>(c.form);
    const long long large = scaled(dotted(kLarger[form], c.dots));
    const long long small = scaled(dotted(kSmaller[form], c.dots));
    // A group's value lies between a 64th and a sixteenth, with the dots of its cells.
    const long long group_least = scaled(dotted(kSmaller[1], c.dots));
    const long long group_most = scaled(dotted(kSmaller[3], c.dots));
    switch (c.written) {
      case ValueRead::Larger:
        all_shorter += large - small;
        break;
      case ValueRead::Smaller:
        longer(c.form == 0 ? group_least - small : large - small);
        break;
      case ValueRead::CarriesOnGroup:
        longer(large - group_most);
        all_shorter += group_most - small;
        break;
    }
  }
  return least_longer && *least_longer <= all_shorter;
}

// Which ways the cells of a part fill the bar: whether they do as the translation means them, and
// whether they do in another way too.
class Readings {
 public:
  Readings(const std::vector<ValueCell>& cells, const std::vector<Allowed>& allowed,
           const std::vector<long long>& shortest, const std::vector<long long>& longest, long long bar,
           long long beat)
      : cells_(cells), allowed_(allowed), shortest_(shortest), longest_(longest), bar_(bar), beat_(beat) {}

  static constexpr int kAsWritten = 1;
  static constexpr int kOtherwise = 2;

  int fills() { return from(State{}); }

  // A reading other than the one written that fills the bar, cell by cell; fills() must hold
  // kOtherwise.
  std::vector<ValueRead> other_reading() {
    std::vector<ValueRead> reading;
    State state;
    bool other = false;
    while (state.cell < cells_.size()) {
      const ValueRead written = cells_[state.cell].written;
      const size_t before = reading.size();
      const Steps next = steps(state);
      for (size_t k = 0; k < next.count; ++k) {
        const Step& step = next.steps[k];
        const int ways = from(step.next);
        const bool differs = step.read != written;
        if (ways == 0 || (!other && !differs && (ways & kOtherwise) == 0)) continue;
        other = other || differs;
        reading.push_back(step.read);
        state = step.next;
        break;
      }
      if (reading.size() == before) break;  // no such reading from here
    }
    return reading;
  }

 private:
  struct State {
    uint32_t cell = 0;
    int8_t group_dots = 0;
    int8_t members = 0;  // values of the open group, three standing for more
    int8_t share = 0;
    long long sum = 0;
    long long group_value = 0;  // the value a cell carrying on the open group takes, 0 for none
    long long group_until = 0;
    bool operator==(const State&) const = default;
  };
  struct StateHash {
    size_t operator()(const State& s) const {
      size_t h = std::hash<long long>()(s.sum);
      for (const long long v : {static_cast<long long>(s.cell), s.group_value, s.group_until,
                                static_cast<long long>(s.group_dots * 64 + s.members * 8 + s.share)})
        h = h * 1000003u ^ std::hash<long long>()(v);
      return h;
    }
  };

  struct Step {
    ValueRead read = ValueRead::Larger;
    State next;
  };
  // At most three readings at each of five shares.
  struct Steps {
    std::array<Step, 15> steps;
    size_t count = 0;
  };

  // The ways the cell of the state can be read, each with the state after it.
  Steps steps(const State& state) const {
    const ValueCell& c = cells_[state.cell];
    const Allowed& allowed = allowed_[state.cell];
    const auto form = static_cast<size_t>(c.form);
    std::array<int, 5> shares{state.share, 0, 0, 0, 0};
    size_t share_count = 1;
    if (c.tuplet == 0) shares[0] = 0;
    if (c.tuplet_first) {
      shares = {2, 3, 4, 6, 8};
      share_count = c.tuplet == 3 ? 1 : 5;
    }
    Steps out;
    // `value`: the cell's value with its dots, before any tuplet's share.
    const auto take = [&](ValueRead read, long long value, int share) {
      if (read != ValueRead::CarriesOnGroup && state.members == 2) return;  // a group of two is none
      long long length = value;
      if (c.tuplet > 0 && share > 0) {
        if (length * share % c.tuplet != 0) return;
        length = length * share / c.tuplet;
      }
      State next{state.cell + 1, 0, 0, static_cast<int8_t>(share), state.sum + length, 0, 0};
      if (read == ValueRead::CarriesOnGroup) {
        if (state.sum + length > state.group_until) return;
        next.group_value = state.group_value;
        next.group_dots = state.group_dots;
        next.members = static_cast<int8_t>(std::min(3, state.members + 1));
        next.group_until = state.group_until;
      } else if (read == ValueRead::Smaller && c.form != 0) {
        next.group_value = value;
        next.group_dots = static_cast<int8_t>(c.dots);
        next.members = 1;
        next.group_until = (state.sum / beat_ + 1) * beat_;
      }
      out.steps[out.count++] = {read, next};
    };
    for (size_t s = 0; s < share_count; ++s) {
      const int share = shares[s];
      if (allowed.larger) take(ValueRead::Larger, dotted(kLarger[form], c.dots), share);
      if (allowed.smaller) take(ValueRead::Smaller, dotted(kSmaller[form], c.dots), share);
      if (allowed.carries && c.form == 0 && !c.rest && state.group_value > 0 && c.dots == state.group_dots)
        take(ValueRead::CarriesOnGroup, state.group_value, share);
    }
    return out;
  }

  // The ways the cells from the state's on fill the bar: kAsWritten when they do as written, and
  // kOtherwise when one of them is read otherwise.
  int from(const State& state) {
    if (state.sum + shortest_[state.cell] > bar_ || state.sum + longest_[state.cell] < bar_) return 0;
    if (state.cell == cells_.size()) return state.sum == bar_ && state.members != 2 ? kAsWritten : 0;
    if (const auto known = memo_.find(state); known != memo_.end()) return known->second;
    int ways = 0;
    const Steps next = steps(state);
    for (size_t k = 0; k < next.count && ways != (kAsWritten | kOtherwise); ++k) {
      const int rest = from(next.steps[k].next);
      if (rest != 0) ways |= next.steps[k].read == cells_[state.cell].written ? rest : kOtherwise;
    }
    memo_.emplace(state, ways);
    return ways;
  }

  const std::vector<ValueCell>& cells_;
  const std::vector<Allowed>& allowed_;
  const std::vector<long long>& shortest_;
  const std::vector<long long>& longest_;
  long long bar_;
  long long beat_;
  std::unordered_map<State, int, StateHash> memo_;
};

// The readings each cell is left by the signs: a sign gives its own cell its value, and the later
// cells of its form the value it names, though they may carry on a group.
std::vector<Allowed> allowed_by(const std::vector<ValueCell>& cells, const std::vector<ValueSign>& signs) {
  std::vector<Allowed> allowed(cells.size());
  std::array<ValueSign, 4> named{};
  for (size_t i = 0; i < cells.size(); ++i) {
    ValueSign& form_named = named[static_cast<size_t>(cells[i].form)];
    if (signs[i] != ValueSign::None) form_named = signs[i];
    if (form_named == ValueSign::None) continue;
    allowed[i] = {form_named == ValueSign::Larger, form_named == ValueSign::Smaller,
                  signs[i] == ValueSign::None};
  }
  return allowed;
}

bool smaller(ValueRead read) { return read != ValueRead::Larger; }

// The sign that names the value a cell is read as (a cell carrying on a group takes none).
ValueSign sign_naming(ValueRead read) { return smaller(read) ? ValueSign::Smaller : ValueSign::Larger; }

using Signs = std::vector<ValueSign>;

// Where the value of each form changes: its first cell and each cell read otherwise than the cell of
// its form before it (a cell carrying on a group is none of them). A sign names the value of the
// later cells of its form, so a form signed at one of these places is signed at every one after it.
struct ValueChanges {
  std::array<std::vector<size_t>, 4> at;
  // How many of the last places of each form every choice signs: from the first where a larger
  // value is followed at once by a smaller one of the same cell on. The two cells look alike side
  // by side, and a reader should not have to count the bar to part them, so the sign stands there
  // whatever the bar allows.
  std::array<size_t, 4> required{};
};

ValueChanges value_changes(const std::vector<ValueCell>& cells) {
  ValueChanges changes;
  std::array<std::optional<ValueRead>, 4> last{};
  std::array<std::optional<size_t>, 4> first_required{};
  for (size_t i = 0; i < cells.size(); ++i) {
    const ValueCell& c = cells[i];
    if (c.written == ValueRead::CarriesOnGroup) continue;
    const auto form = static_cast<size_t>(c.form);
    std::vector<size_t>& at = changes.at[form];
    if (!last[form] || *last[form] != c.written) at.push_back(i);
    last[form] = c.written;
    if (i > 0 && c.written == ValueRead::Smaller && cells[i - 1].written == ValueRead::Larger &&
        cells[i - 1].form == c.form && !first_required[form])
      first_required[form] = at.size() - 1;
  }
  for (size_t f = 0; f < 4; ++f)
    if (first_required[f]) changes.required[f] = changes.at[f].size() - *first_required[f];
  return changes;
}

// The signs of the last `counts[f]` places where the value of each form f changes.
Signs signed_at(const std::vector<ValueCell>& cells, const ValueChanges& changes,
                const std::array<size_t, 4>& counts) {
  Signs signs(cells.size());
  for (size_t f = 0; f < 4; ++f) {
    const std::vector<size_t>& at = changes.at[f];
    for (size_t k = at.size() - counts[f]; k < at.size(); ++k)
      signs[at[k]] = sign_naming(cells[at[k]].written);
  }
  return signs;
}

// The choice of the signs of one part's cells.
class SignChoice {
 public:
  SignChoice(const std::vector<ValueCell>& cells, long long bar, long long beat, ValueChanges changes)
      : cells_(cells),
        shortest_(shortest_from(cells)),
        longest_(longest_from(cells)),
        bar_(bar),
        beat_(beat),
        changes_(std::move(changes)) {}

  // Readings::kAsWritten and kOtherwise: how the cells fill the bar with these signs.
  int ways(const Signs& signs) const {
    const std::vector<Allowed> allowed = allowed_by(cells_, signs);
    return Readings(cells_, allowed, shortest_, longest_, bar_, beat_).fills();
  }

  // The fewest signs, three at most beside the required ones, at the places where a value changes
  // that leave one reading: of those, the ones that stand most often between two values they tell
  // apart.
  std::optional<Signs> fewest_at_changes() const {
    constexpr size_t kMostSigns = 3;
    const std::array<size_t, 4>& least = changes_.required;
    const size_t required = least[0] + least[1] + least[2] + least[3];
    for (size_t total = required + 1; total <= required + kMostSigns; ++total) {
      std::optional<Signs> best;
      int best_misplaced = 0;
      std::array<size_t, 4> counts{};
      const auto& places = changes_.at;
      for (counts[0] = least[0]; counts[0] <= std::min(total, places[0].size()); ++counts[0])
        for (counts[1] = least[1]; counts[1] <= std::min(total - counts[0], places[1].size()); ++counts[1])
          for (counts[2] = least[2]; counts[2] <= std::min(total - counts[0] - counts[1], places[2].size());
               ++counts[2]) {
            counts[3] = total - counts[0] - counts[1] - counts[2];
            if (counts[3] < least[3] || counts[3] > places[3].size()) continue;
            Signs tried = signed_at(cells_, changes_, counts);
            if (ways(tried) != Readings::kAsWritten) continue;
            const int m = misplaced(tried);
            if (!best || m < best_misplaced) {
              best = std::move(tried);
              best_misplaced = m;
            }
          }
      if (best) return best;
    }
    return std::nullopt;
  }

  // Signs at every place where a value changes, and before each cell that another reading takes
  // as carrying on a braille group, or reads otherwise, where these leave doubt; then those signs
  // left out again that one reading stays without. Nothing when no signs leave one reading.
  std::optional<Signs> at_every_doubt() const {
    const auto& places = changes_.at;
    Signs signs =
        signed_at(cells_, changes_, {places[0].size(), places[1].size(), places[2].size(), places[3].size()});
    for (;;) {
      const std::vector<Allowed> allowed = allowed_by(cells_, signs);
      Readings readings(cells_, allowed, shortest_, longest_, bar_, beat_);
      const int ways = readings.fills();
      if (ways == Readings::kAsWritten) break;
      if ((ways & Readings::kAsWritten) == 0) return std::nullopt;
      // The first cell the other reading takes otherwise that a sign can name the value of.
      const std::vector<ValueRead> other = readings.other_reading();
      size_t at = 0;
      while (at < other.size() && (other[at] == cells_[at].written || signs[at] != ValueSign::None ||
                                   cells_[at].written == ValueRead::CarriesOnGroup))
        ++at;
      if (at == other.size()) return std::nullopt;
      signs[at] = sign_naming(cells_[at].written);
    }
    // Then each sign but the required ones, first to last, is left out again where every cell
    // still reads as written and the bar still reads one way only.
    const Signs required = signed_at(cells_, changes_, changes_.required);
    for (size_t i = 0; i < signs.size(); ++i) {
      if (signs[i] == ValueSign::None || required[i] != ValueSign::None) continue;
      Signs without = signs;
      without[i] = ValueSign::None;
      if (consistent(without) && ways(without) == Readings::kAsWritten) signs = std::move(without);
    }
    return signs;
  }

 private:
  // Whether the signs leave every cell its written value to read: each cell of a form after a
  // sign of it reads as that sign names, or carries on a group.
  bool consistent(const Signs& signs) const {
    std::array<ValueSign, 4> named{};
    for (size_t i = 0; i < cells_.size(); ++i) {
      ValueSign& form_named = named[static_cast<size_t>(cells_[i].form)];
      if (signs[i] != ValueSign::None) form_named = signs[i];
      const ValueRead written = cells_[i].written;
      if (form_named != ValueSign::None && written != ValueRead::CarriesOnGroup &&
          sign_naming(written) != form_named)
        return false;
    }
    return true;
  }

  // A sign stands best between two values it tells apart: after a cell of the other kind.
  int misplaced(const Signs& signs) const {
    int count = 0;
    for (size_t i = 0; i < signs.size(); ++i)
      if (signs[i] != ValueSign::None &&
          (i == 0 || smaller(cells_[i - 1].written) == smaller(cells_[i].written)))
        ++count;
    return count;
  }

  const std::vector<ValueCell>& cells_;
  std::vector<long long> shortest_;
  std::vector<long long> longest_;
  long long bar_;
  long long beat_;
  ValueChanges changes_;
};

}  // namespace

std::optional<CodeCell> code_cell(double duration_code) {
  // Codes 8 to 15.75 are the larger values, eighth to whole, 1 to 7.75 the smaller ones, 128th (1)
  // and 64th (2) to sixteenth: a plain value has an even code, and its values with one, two and
  // three dots the codes 1, 1.5 and 1.75 above it (the 128th has none); no other code has a cell.
  // The dots are those the translation writes for the code (one for the 128th's 1). Read in eighths.
  const double eighths = duration_code * 8;
  if (!(eighths >= 8 && eighths < 128)) return std::nullopt;
  const int code_eighths = static_cast<int>(eighths);
  const int whole = code_eighths / 8;
  const int dots = kDotsAbovePlain[static_cast<size_t>(code_eighths - (whole - whole % 2) * 8)];
  if (code_eighths != eighths || dots < 0 || (whole < 2 && code_eighths != 8)) return std::nullopt;
  const bool is_smaller = whole < 8;
  return CodeCell{is_smaller ? whole / 2 : (whole - 8) / 2, dots, is_smaller};
}

std::vector<ValueSign> required_value_signs(const std::vector<ValueCell>& cells) {
  const ValueChanges changes = value_changes(cells);
  return signed_at(cells, changes, changes.required);
}

std::optional<std::vector<ValueSign>> choose_value_signs(const std::vector<ValueCell>& cells,
                                                         double bar_crotchets, double beat_crotchets) {
  ValueReadsAtSight at_sight;
  for (const ValueCell& c : cells) at_sight.add(c.written, c.tuplet);
  if (at_sight.one_way()) return std::vector<ValueSign>(cells.size());
  const auto bar = std::llround(bar_crotchets * static_cast<double>(kCrotchet));
  const auto beat = std::llround(beat_crotchets * static_cast<double>(kCrotchet));
  ValueChanges changes = value_changes(cells);
  Signs signs = signed_at(cells, changes, changes.required);
  if (bar <= 0 || beat <= 0) return signs;
  // A lone whole rest fills any bar.
  if (cells.size() == 1 && cells[0].rest && cells[0].form == 3 && cells[0].dots == 0) return signs;
  if (!may_read_otherwise(cells)) return signs;
  const SignChoice choice(cells, bar, beat, std::move(changes));
  if (choice.ways(signs) != (Readings::kAsWritten | Readings::kOtherwise)) return signs;
  if (std::optional<Signs> fewest = choice.fewest_at_changes()) return *fewest;
  return choice.at_every_doubt();
}

}  // namespace vellora::music
