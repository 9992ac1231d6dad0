#include "braille/music/doubling_passes.h"

#include <array>
#include <cstdint>

#include "braille/music/music_signs.h"
#include "braille/music/music_text.h"

namespace vellora {

using namespace music;

namespace {

constexpr size_t kNone = std::string::npos;

bool is_in(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// Cells that stand between notes without breaking a run of intervals: octave marks, rests, finger
// signs and the signs that follow a note.
constexpr uint8_t kPassedOverClasses =
    cell_class::kOctaveMark | cell_class::kRestCell | cell_class::kFingerSign | cell_class::kAfterNote;

// A run of one sign: how many were counted and where the first stands.
struct Run {
  std::string_view sign;
  int count = 0;
  size_t first = 0;

  // Ends the run at `ended_at` (the character that ended it, or the text's length). With four or
  // more signs the first is doubled and those between it and the last are removed. Returns the
  // change of the text's length; `last` is set to the last sign's position in the new text.
  long end(std::string& text, size_t ended_at, size_t& last) {
    long delta = 0;
    last = kNone;
    if (count > 3) {
      const size_t len = sign.size();
      const size_t before = ended_at >= len ? text.rfind(sign, ended_at - len) : kNone;
      if (before != kNone && before > first) {
        std::string stretch = text.substr(first + len, before - first - len);
        replace_all(stretch, sign, "");
        std::string shortened = text.substr(0, first + len);
        shortened += sign;
        shortened += stretch;
        shortened += text.substr(before);
        delta = static_cast<long>(shortened.size()) - static_cast<long>(text.size());
        text = std::move(shortened);
        last = static_cast<size_t>(static_cast<long>(before) + delta);
      }
    }
    count = 0;
    first = 0;
    return delta;
  }
};

// Passes over the colour mark pair opening at i; false when the pair is never closed.
bool skip_mark_pair(const std::string& text, size_t& i) {
  const size_t close = text.find(kEsc, i + 2);
  if (close == kNone) return false;
  i = close + 2;
  return true;
}

bool starts_with_at(const std::string& text, size_t i, std::string_view s) {
  return text.compare(i, s.size(), s) == 0;
}

// The interval sign beside the one at `at` in its chord, looking back (`step` -1) or on (+1) over
// the cells that stand between a chord's intervals (an accidental, an octave mark, a finger sign,
// a slur); kNone when anything else comes first, the chord's note cell among them.
size_t interval_beside(const std::string& text, size_t at, int step) {
  constexpr uint8_t kBetween = cell_class::kAccidental | cell_class::kOctaveMark | cell_class::kFingerSign;
  for (size_t i = at; (step < 0 ? i > 0 : i + 1 < text.size());) {
    i = step < 0 ? i - 1 : i + 1;
    const char ch = text[i];
    if ((cell_classes(ch) & cell_class::kIntervalSign) != 0) return i;
    if ((cell_classes(ch) & kBetween) == 0 && ch != 'C') return kNone;
  }
  return kNone;
}

// Whether the interval sign at `at` must stay written in its chord. A reader places an interval
// left out of a chord in one way only where it lies next to the written note, before every
// interval the chord writes: the intervals left out go nearest the written note by their numbers,
// within its octave, and the written ones are reckoned on from them. Left out beyond a written
// interval, it would lie beyond that interval's note by one reading and within the octave of the
// written note by another. Nor can it be left out where the written interval after it has a smaller
// number: reckoned on from the interval left out, that one lies beyond the octave of the written
// note, and a reader who reckons the written intervals without the ones left out would read it an
// octave nearer. The scans run from the second to the octave, so the smaller intervals this chord
// leaves out are gone already.
bool must_stay_written(const std::string& text, size_t at) {
  if (interval_beside(text, at, -1) != kNone) return true;
  const size_t after = interval_beside(text, at, 1);
  return after != kNone && kIntervalSigns.find(text[after]) < kIntervalSigns.find(text[at]);
}

// One scan for interval sign c; false when an unclosed mark pair ended the procedure.
bool double_interval(std::string& text, char c) {
  const std::string sign(1, c);
  Run run{sign};
  int notes = 0;
  size_t i = 0;
  auto end_run = [&](size_t ended_at) {
    size_t last = kNone;
    run.end(text, ended_at, last);
    if (last != kNone) i = last + 1;
    notes = 0;
  };
  auto is_last = [&] { return i + 1 == text.size(); };
  while (i < text.size()) {
    if (text[i] == kEsc) {
      if (!skip_mark_pair(text, i)) return false;
      continue;
    }
    if (is_accidental(text[i]) && !is_last()) ++i;
    if (i < text.size() && starts_with_at(text, i, "~2")) i += 2;
    if (i < text.size() && is_note_cell(text[i])) {
      if (++notes == 2) end_run(i);
      if (!is_last()) ++i;
    }
    if (i >= text.size()) break;
    const char ch = text[i];
    const uint8_t classes = cell_classes(ch);
    const bool passed_over = (classes & kPassedOverClasses) != 0 || ch == '8' || ch == kStaccatoHold;
    const bool other_interval = ch != c && (classes & cell_class::kIntervalSign) != 0;
    if ((passed_over || other_interval || ch == kEsc) && !is_last()) {
      if (ch != kEsc) ++i;
      continue;
    }
    // An interval that carries an accidental or an octave mark must be written, sign and all, and
    // a chord that holds the interval twice (an octave apart) cannot be told from a doubled sign:
    // either ends the run rather than join it.
    const bool marked = i > 0 && (is_accidental(text[i - 1]) || is_octave_mark(text[i - 1]));
    const bool same_chord = run.count > 0 && notes == 0;
    if (ch == c && !marked && !same_chord) {
      if (run.count == 0) run.first = i;
      ++run.count;
      notes = 0;
      // A chord that must keep the sign ends the run as its last (the last keeps its sign).
      if (run.count > 1 && must_stay_written(text, i)) {
        size_t last = kNone;
        run.end(text, i + 1, last);
        i = last != kNone ? last + 1 : i + 1;
        continue;
      }
    } else {
      end_run(i);
    }
    ++i;
  }
  end_run(text.size());
  return true;
}

// Whether the text holds the sign at least four times: no fewer can make a run to double.
bool holds_four(const std::string& text, std::string_view sign) {
  int found = 0;
  for (size_t at = text.find(sign); at != kNone && found < 4; at = text.find(sign, at + sign.size())) ++found;
  return found == 4;
}

// The scan shared by the articulation and staccato passes; `passed_over` tells the characters
// that neither count nor end a run.
template <typename PassedOver>
void double_sign(std::string& text, std::string_view sign, PassedOver passed_over) {
  if (text.size() < 2 || !holds_four(text, sign)) return;
  Run run{sign};
  bool owed = false;
  size_t i = 0;
  auto end_run = [&](size_t ended_at) {
    size_t last = kNone;
    i = static_cast<size_t>(static_cast<long>(ended_at) + run.end(text, ended_at, last));
  };
  while (i < text.size()) {
    if (!(i == 0 && text[0] == kEsc)) {
      const bool separated = i > 0 && is_in(text[i - 1], ",;_.\"");
      if (starts_with_at(text, i, sign) && !separated) {
        if (run.count == 0) run.first = i;
        ++run.count;
        owed = true;
        i += sign.size();
      } else {
        end_run(i);
        ++i;
      }
    }
    while (i < text.size()) {
      if (owed && is_note_cell(text[i])) {
        ++i;
        owed = false;
        continue;
      }
      if (text[i] == kEsc) {
        if (!skip_mark_pair(text, i)) return;
        continue;
      }
      if (is_accidental(text[i])) {
        ++i;
      } else if (starts_with_at(text, i, "~2")) {
        i += 2;
      } else if (passed_over(i)) {
        ++i;
      } else {
        break;
      }
    }
  }
  end_run(text.size());
}

// Characters every articulation and staccato scan passes over.
bool common_pass_over(char ch) {
  // Dot 3, the slur and 2, 4, 5, 6, 7 are the cells that follow a note.
  return (cell_classes(ch) & (cell_class::kIntervalSign | cell_class::kAfterNote | cell_class::kRestCell |
                              cell_class::kFingerSign)) != 0 ||
         ch == kGrave;
}

}  // namespace

void Braille_Double_Intervals(std::string& text) {
  // A scan changes the text only where its sign stands four times or more, and takes signs out,
  // never puts a new one in: a sign that stands fewer times needs no scan. A mark pair left open
  // ends the whole procedure at the first scan that meets it, so with a mark pair in the text
  // every scan runs, as each would.
  std::array<int, kIntervalSigns.size()> counts{};
  bool marks = false;
  for (const char ch : text) {
    if ((cell_classes(ch) & cell_class::kIntervalSign) != 0) ++counts[kIntervalSigns.find(ch)];
    marks = marks || ch == kEsc;
  }
  for (size_t sign = 0; sign < kIntervalSigns.size(); ++sign)
    if ((marks || counts[sign] >= 4) && !double_interval(text, kIntervalSigns[sign])) return;
}

void Braille_Double_Sign(std::string& text, std::string_view sign, std::string_view octave_marks) {
  double_sign(text, sign, [&](size_t i) {
    const char ch = text[i];
    if (common_pass_over(ch) || is_in(ch, octave_marks)) return true;
    if (ch == sign[0] && !(i + 1 < text.size() && text[i + 1] == '8')) return true;
    return ch == kStaccatoHold || ch == '8';
  });
}

void Braille_Double_Staccato(std::string& text) {
  double_sign(text, std::string_view(&kStaccatoHold, 1), [&](size_t i) {
    const char ch = text[i];
    return ch == kAlignPad || common_pass_over(ch) || is_octave_mark(ch) || ch == '8';
  });
}

}  // namespace vellora
