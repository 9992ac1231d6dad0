#include "braille/layout/repeat_search.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "base/checked_int.h"
#include "base/leading_number.h"
#include "base/rounding.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/measure_number.h"
#include "braille/music/bar_translation.h"

namespace vellora {

namespace {

// The measures of one stave by absolute number (from 1) over all pages.
class StaveMeasures {
 public:
  StaveMeasures(const BrailleLayoutContext& ctx, int16_t stave)
      : ctx_(ctx), score_(ctx.score), stave_(stave), bars_(score_.Bars_Per_Page()) {}

  bool present() const {
    return bars_ >= 1 && score_.Braille_Bars.contains(score_.Last_Page, stave_, bars_) &&
           score_.Braille_Bars.contains(0, stave_, 1);
  }
  int32_t total() const { return bars_ * (score_.Last_Page + 1); }

  std::string& braille(int32_t measure) {
    const int32_t page = (measure - 1) / bars_;
    return score_.Braille_Bars(page, stave_, measure - page * bars_);
  }

  // The measures searched: all of them but the blank ones the stave ends with.
  int32_t searched() {
    int32_t count = total();
    while (count >= 1 && braille(count) == " ") --count;
    return count;
  }

  // A measure past the last page is not there.
  bool exists(int32_t measure) const { return measure >= 1 && measure <= total(); }

  void translate(int32_t measure) {
    const int32_t page = (measure - 1) / bars_;
    Build_Braille_Bar(ctx_, static_cast<int16_t>(page), stave_, static_cast<int16_t>(measure - page * bars_));
  }

 private:
  BrailleLayoutContext ctx_;
  ScoreTables& score_;
  int16_t stave_;
  int bars_;
};

// What a measure's braille stands for after the search: one measure (its music, or a repeat of
// the one before), the first of a run that one count sign stands for, or the first of a group
// written as a reference. The other measures of a run or group are absorbed into their first.
struct Stretch {
  int32_t length = 1;  // 0 for an absorbed measure
  bool run = false;
};

// A measure equal to the one before becomes the repeat sign, searching backwards so that the one
// before still holds its own braille. A run of repeats ends where a measure differs from the one
// before it; then the measure after the run is translated again with an octave mark.
class RepeatPass {
 public:
  RepeatPass(const BrailleLayoutContext& ctx, StaveMeasures& measures, std::vector<Stretch>& stretches)
      : ctx_(ctx), measures_(measures), stretches_(stretches) {}

  void run(int32_t searched) {
    for (int32_t m = searched; m >= 2; --m) {
      const std::string& before = measures_.braille(m - 1);
      if (measures_.braille(m) != before) {
        end_run(m);
      } else if (before.size() > 2) {
        measures_.braille(m) = kMeasureRepeat;
        ++count_;
        if (!pending_) pending_ = m + 1;
      }
    }
    end_run(1);
  }

 private:
  // The run is measures stop + 1 to stop + count_.
  void end_run(int32_t stop) {
    const int32_t first = stop + 1;
    if (ctx_.settings.Braille_Format == 0 && count_ > 3) {
      measures_.braille(first) = measure_repeat_run(count_);
      stretches_[static_cast<size_t>(first)] = Stretch{count_, true};
      for (int32_t m = first + 1; m < first + count_; ++m) {
        measures_.braille(m) = kAbsorbedMeasure;
        stretches_[static_cast<size_t>(m)].length = 0;
      }
    }
    if (pending_ && measures_.exists(*pending_)) {
      ctx_.braille_music.Octave_Next_Bar = -1;
      measures_.translate(*pending_);
    }
    pending_.reset();
    count_ = 0;
  }

  BrailleLayoutContext ctx_;
  StaveMeasures& measures_;
  std::vector<Stretch>& stretches_;
  int32_t count_ = 0;
  std::optional<int32_t> pending_;
};

// Groups of two or more measures equal, as joined braille, to an earlier group of the same length
// become references to it, shortest groups first. Groups are compared as the repeat pass left the
// bars; what is written goes to a work copy that replaces the bars at the end, so a later match
// replaces an earlier one. A group is replaced only where it covers whole stretches, so that a
// reference never cuts a run or another reference and every measure of the score stays counted.
class GroupSearch {
 public:
  GroupSearch(const BrailleLayoutContext& ctx, StaveMeasures& measures, std::vector<Stretch>& stretches,
              int32_t searched)
      : ctx_(ctx),
        measures_(measures),
        stretches_(stretches),
        searched_(searched),
        first_number_(to_i32(round_half_even(leading_number(ctx.doc.First_Bar_Number)))) {
    offsets_.push_back(0);
    work_.emplace_back();
    for (int32_t m = 1; m <= searched_; ++m) {
      joined_ += measures_.braille(m);
      offsets_.push_back(joined_.size());
      work_.push_back(measures_.braille(m));
    }
  }

  void run(int16_t stave) {
    ProgressReport& report = ctx_.progress;
    report.start("", "Searching for Repeats - Please wait (This may take some time)",
                 std::to_string(stave + 1));
    const int32_t half = searched_ / 2;
    for (int32_t extra = 1; extra <= half; ++extra) {
      report.progress_bar.set_value(std::min(100.0, extra * 100.0 / half));
      for (int32_t i = 1; i <= searched_ - extra; ++i) {
        const std::string_view earlier = group(i, std::min(i + extra, searched_));
        if (earlier.find_first_not_of(' ') == std::string_view::npos) continue;
        for (int32_t j = i + extra + 1; j <= searched_ - extra - 1; ++j)
          if (group(j, j + extra) == earlier && whole_stretches(j, j + extra)) refer(j, i, extra);
      }
    }
    for (int32_t m = 1; m <= searched_; ++m) measures_.braille(m) = std::move(work_[static_cast<size_t>(m)]);
  }

 private:
  std::string_view group(int32_t first, int32_t last) const {
    const size_t from = offsets_[static_cast<size_t>(first - 1)];
    return std::string_view(joined_).substr(from, offsets_[static_cast<size_t>(last)] - from);
  }

  bool whole_stretches(int32_t first, int32_t last) const {
    return stretches_[static_cast<size_t>(first)].length != 0 &&
           stretches_[static_cast<size_t>(last + 1)].length != 0;
  }

  void refer(int32_t j, int32_t i, int32_t extra) {
    ++found_;
    ctx_.progress.barnmbr.set_caption("         Repeats Found...  " + std::to_string(found_));
    ctx_.progress.refresh();
    const long long shift = first_number_ - 1LL;
    work_[static_cast<size_t>(j)] = measure_reference(i + shift, i + extra + shift);
    stretches_[static_cast<size_t>(j)] = Stretch{extra + 1, false};
    for (int32_t m = j + 1; m <= j + extra; ++m) {
      work_[static_cast<size_t>(m)] = kAbsorbedMeasure;
      stretches_[static_cast<size_t>(m)].length = 0;
    }
    translate_after(j + extra + 1);
  }

  // The measure after a reference is translated again with an octave mark. A reference there
  // needs none; a run there keeps its other measures as repeats of the translated one.
  void translate_after(int32_t next) {
    const Stretch stretch = stretches_[static_cast<size_t>(next)];
    if (stretch.length > 1 && !stretch.run) return;
    std::string& bar = measures_.braille(next);
    const std::string kept = bar;
    ctx_.braille_music.Force_Octave = 1;
    measures_.translate(next);
    work_[static_cast<size_t>(next)] = bar;
    bar = kept;
    if (stretch.run) restart_run(next + 1, stretch.length - 1);
  }

  // Measures first .. first + count - 1 as repeats of the measure before them.
  void restart_run(int32_t first, int32_t count) {
    stretches_[static_cast<size_t>(first - 1)] = Stretch{};
    const bool counted = count > 3;
    for (int32_t m = first; m < first + count; ++m) {
      work_[static_cast<size_t>(m)] = counted ? kAbsorbedMeasure : kMeasureRepeat;
      stretches_[static_cast<size_t>(m)] = Stretch{counted ? 0 : 1, false};
    }
    if (counted) {
      work_[static_cast<size_t>(first)] = measure_repeat_run(count);
      stretches_[static_cast<size_t>(first)] = Stretch{count, true};
    }
  }

  BrailleLayoutContext ctx_;
  StaveMeasures& measures_;
  std::vector<Stretch>& stretches_;
  int32_t searched_;
  int32_t first_number_;
  // The searched measures' braille joined, and where each measure ends in it.
  std::string joined_;
  std::vector<size_t> offsets_;
  std::vector<std::string> work_;  // Repeat_Work, indexed by measure
  int32_t found_ = 0;
};

// Hides the progress report however the search ends.
class ProgressShown {
 public:
  explicit ProgressShown(ProgressReport& report) : report_(report) {}
  ~ProgressShown() { report_.hide(); }
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;

 private:
  ProgressReport& report_;
};

}  // namespace

std::string measure_repeat_run(int32_t count) { return "7#" + upper_cell_digits(count) + " "; }

std::string measure_reference(long long first, long long last) {
  return mark_open(Mark_Reference) + "#" + std::to_string(first) + "-" + std::to_string(last) +
         mark_close(Mark_Reference) + " ";
}

void Braille_Find_Repeats(const BrailleLayoutContext& ctx, int16_t stave) {
  StaveMeasures measures(ctx, stave);
  if (!measures.present()) return;
  const int32_t searched = measures.searched();
  // One more entry than measures searched: the stretch after the last one always begins there.
  std::vector<Stretch> stretches(static_cast<size_t>(searched) + 2);
  RepeatPass(ctx, measures, stretches).run(searched);
  if (!ctx.settings.Complex_Repeats) return;
  const ProgressShown progress(ctx.progress);
  GroupSearch(ctx, measures, stretches, searched).run(stave);
}

}  // namespace vellora
