// Reading the score file into a fresh score. Every item is checked as it is read; a file that
// ends inside a section, or holds a value the score cannot take, is refused with the item named.

#include <algorithm>
#include <climits>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "score/score_event.h"
#include "score/stave_table.h"
#include "scorefile/older_versions.h"
#include "scorefile/score_file.h"
#include "scorefile/score_file_items.h"
#include "scorefile/score_file_limits.h"
#include "scorefile/score_file_values.h"

namespace vellora {

namespace {

// Versions from which the interval directions are present, and the size of the text table.
constexpr int kIntervalDirectionsFrom = 113;
constexpr int kTexts512From = 103;
constexpr int kTexts1001From = 126;

// The text a tag shows in a message: at most 20 characters.
std::string shown_tag(const std::string& tag) { return tag.size() > 20 ? tag.substr(0, 20) + "..." : tag; }
// Blanks and line ends after the last item that are taken as the end of the file's last line:
// more of them is something after its end.
constexpr std::size_t kSpacingAfterEnd = 4096;

class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}
  Reader(ItemReader::Source more, std::uintmax_t size) : in_(std::move(more), size) {}

  ScoreFileContents read();

 private:
  void read_shape();
  void read_bar_records();
  void read_stave_headers();
  void read_bars();
  void read_event(ScoreEvent& e);
  void give_event_ids();
  void read_texts();
  // Sections that later versions added: each is read when the file goes on. A file of the
  // present version has them all.
  bool section_follows(const char* after);
  void read_later_sections();

  // Refuses a score whose tables would be larger than the file could describe or memory allow.
  void check_size(long long slots) const;

  template <typename Field>
  Field whole(const char* what, long long low, long long high) {
    return static_cast<Field>(in_.whole(what, low, high));
  }
  template <typename Field>
  Field whole(const char* what, ItemRange range) {
    return whole<Field>(what, range.low, range.high);
  }
  // An item of the event into its field, refused when the field cannot hold it or the score
  // file's rule for the event's items does not take it.
  template <typename Field>
  void take(ScoreEvent& e, Field& field, EventItem item) {
    const char* what = event_item_name(item, e.kind_code());
    field = whole<Field>(what, std::numeric_limits<Field>::min(), std::numeric_limits<Field>::max());
    refuse_unless_taken(e, item);
  }
  void refuse_unless_taken(const ScoreEvent& e, EventItem item) const {
    if (const std::optional<std::string> problem = event_item_problem(e, item))
      in_.refuse(event_item_name(item, e.kind_code()), *problem);
  }

  ItemReader in_;
  ScoreFileContents c_;
  int bars_ = 0;  // bars per page of one stave
  // Events stored with id 0 that get fresh ids once every id of the file is known.
  std::vector<EventLocation> unnumbered_;
};

ScoreFileContents Reader::read() {
  const std::string tag = in_.text("tag");
  if (!tag.starts_with("Vel")) throw ScoreFileError(kNotScoreFileText);
  c_.version = ScoreFileVersion(tag);
  if (c_.version < kFirstScoreFileVersion || c_.version > kScoreFileVersion)
    throw ScoreFileError("Its version, \"" + shown_tag(tag) + "\", is not one that this program reads.");
  read_shape();
  read_bar_records();
  read_stave_headers();
  if (c_.version >= kIntervalDirectionsFrom) {
    for (int stave = 0; stave < c_.score.Staves_Per_System; ++stave) {
      in_.place({.stave = stave + 1});
      c_.settings.Interval_Direction.at(stave) = whole<int16_t>("interval direction", 0, 2);
    }
  }
  read_bars();
  give_event_ids();
  read_texts();
  read_later_sections();
  if (!in_.last_item_closed()) throw ScoreFileError("The file ends early, inside its last item.");
  c_.bytes_after = in_.bytes_after(kSpacingAfterEnd);
  return std::move(c_);
}

void Reader::check_size(long long slots) const {
  const ScoreTables& t = c_.score;
  const long long cells = score_file_cells(t.Last_Page, t.Staves_Per_System, bars_, slots);
  if (cells > kMaxScoreFileCells) throw ScoreFileError("The score it describes is too large to load.");
}

void Reader::read_shape() {
  ScoreTables& t = c_.score;
  t.Max_Bars_Per_Page = whole<int16_t>("bar cells per page", 1, INT16_MAX);
  t.Last_Page = whole<int16_t>("last page", 0, INT16_MAX);
  t.Staves_Per_System = whole<int16_t>("number of staves", 1, kMaxStaves);
  c_.settings.Score_Tempo = whole<int32_t>("tempo", INT32_MIN, INT32_MAX);
  const int32_t bar_count = whole<int32_t>("bar count", 0, INT32_MAX);
  if (t.Systems_Per_Page() < 1)
    throw ScoreFileError("Its " + std::to_string(t.Max_Bars_Per_Page) +
                         " bar cells per page leave no line of two bars for its " +
                         std::to_string(t.Staves_Per_System) + " staves.");
  bars_ = t.Bars_Per_Page();
  t.Max_Events_Per_Bar = kNewScoreEventsPerBar;
  check_size(t.Max_Events_Per_Bar);
  // Every bar record takes four items and every bar at least its count: a file too short for
  // them cannot be whole.
  const long long bar_cells = (t.Last_Page + 1LL) * t.Staves_Per_System * bars_;
  if (4LL * bar_count + bar_cells > static_cast<long long>(in_.remaining()))
    throw ScoreFileError("The file ends early: it is too short for the " + std::to_string(bar_cells) +
                         " bars and " + std::to_string(bar_count) + " bar records it announces.");
  Dimension_Score_Tables(t, bar_count);
  reset_event_ids(t);
}

void Reader::read_bar_records() {
  ScoreTables& t = c_.score;
  for (int32_t record = 1; record <= t.Bar_Table.upper(); ++record) {
    in_.place({.section = "bar record", .index = record});
    BarInfo& info = t.Bar_Table(record);
    info.TimeSig = whole<int32_t>("time signature", kTimeWordRange);
    info.Key = whole<int16_t>("key", kKeyRange);
    info.Tempo = whole<int16_t>("tempo", INT16_MIN, INT16_MAX);
    // Empty when the bar was never given one; kept as 0.
    info.StartTick = whole<int64_t>("start tick", kStartTickRange);
  }
  // A file may hold fewer records than the score has bars; the bars after the last record take
  // its time, key and tempo, as they are read, so that every bar has a record of its own (the
  // drawing, the braille and playback look a bar's record up by its number). They have no start
  // tick.
  const int32_t records = t.Bar_Table.upper();
  const long long bars = static_cast<long long>(bars_) * (t.Last_Page + 1);
  if (records < bars) {
    BarInfo later = records >= 1 ? t.Bar_Table(records) : BarInfo{};
    later.StartTick = 0;
    t.Bar_Table.redim_preserve({static_cast<int32_t>(bars)});
    for (long long record = std::max<int32_t>(records, 0) + 1; record <= bars; ++record)
      t.Bar_Table(record) = later;
  }
}

void Reader::read_stave_headers() {
  ScoreTables& t = c_.score;
  for (int page = 0; page <= t.Last_Page; ++page) {
    for (int stave = 0; stave < t.Staves_Per_System; ++stave) {
      in_.place({.page = page + 1, .stave = stave + 1});
      ScoreEvent& header = t.stave_header(page, stave);
      header.Kind = whole<int16_t>("clef", kClefRange);
      header.Beat = whole<int16_t>("key", kKeyRange);
      header.Ticks = whole<int32_t>("time signature", kTimeWordRange);
    }
  }
}

void Reader::read_bars() {
  ScoreTables& t = c_.score;
  const int32_t last_record = t.Bar_Table.upper();
  for (int page = 0; page <= t.Last_Page; ++page) {
    for (int stave = 0; stave < t.Staves_Per_System; ++stave) {
      for (int bar = 1; bar <= bars_; ++bar) {
        in_.place({.page = page + 1, .stave = stave + 1, .bar = bar});
        const int16_t count = whole<int16_t>("event count", 0, INT16_MAX);
        if (13LL * count > static_cast<long long>(in_.remaining()))
          throw ScoreFileError("The file ends early: it is too short for the " + std::to_string(count) +
                               " events of page " + std::to_string(page + 1) + ", stave " +
                               std::to_string(stave + 1) + ", bar " + std::to_string(bar) + ".");
        if (count > t.Max_Events_Per_Bar) {
          check_size(count);
          Grow_Event_Slots(t, count);
        }
        t.count(page, stave, bar) = count;
        const int32_t time_word = t.Bar_Table(std::min(t.absolute_bar(page, bar), last_record)).TimeSig;
        for (int slot = 1; slot <= count; ++slot) {
          in_.place({.page = page + 1, .stave = stave + 1, .bar = bar, .slot = slot});
          ScoreEvent& e = t.event(page, stave, bar, slot);
          read_event(e);
          try {
            convert_event_position(e, c_.version, time_word);
          } catch (const Failure&) {
            in_.refuse("position", "lies beyond the bar once converted from its older version");
          }
          if (e.EventId == 0 && !keeps_no_event_number(bar, e.kind_code()))
            unnumbered_.push_back({static_cast<int16_t>(page), static_cast<int16_t>(stave),
                                   static_cast<int16_t>(bar), static_cast<int16_t>(slot)});
          t.Last_Event_Id = std::max(t.Last_Event_Id, e.EventId);
        }
      }
    }
  }
}

void Reader::read_event(ScoreEvent& e) {
  take(e, e.Kind, EventItem::Kind);
  take(e, e.Beat, EventItem::Beat);
  take(e, e.Ticks, EventItem::Tick);
  // Written from a 32-bit field: a tie or slur keeps here the id of its note, and ids go beyond
  // 16 bits. Files that held it in 16 bits are read alike.
  take(e, e.Value, EventItem::Value);
  e.Duration = in_.single(event_item_name(EventItem::Duration, e.kind_code()));
  refuse_unless_taken(e, EventItem::Duration);
  take(e, e.Accidental, EventItem::Accidental);
  take(e, e.PartnerId, EventItem::Partner);
  take(e, e.Flags, EventItem::Flags);
  take(e, e.EventId, EventItem::Id);
  take(e, e.EntryX, EventItem::EntryX);
  take(e, e.GlyphY, EventItem::GlyphY);
  take(e, e.GlyphChar, EventItem::Glyph);
  take(e, e.StaffY, EventItem::StaffY);
}

void Reader::give_event_ids() {
  ScoreTables& t = c_.score;
  // Fresh ids come after the largest id of the file, so none meets an id read later.
  if (t.Last_Event_Id + static_cast<long long>(unnumbered_.size()) > kMaxScoreFileEventId)
    throw ScoreFileError(kTooManyToNumberText);
  for (const EventLocation& at : unnumbered_)
    t.event(at.Page, at.Stave, at.Bar, at.Slot).EventId = ++t.Last_Event_Id;
  t.Event_Locator.redim({t.Last_Event_Id});
  for (int16_t page = 0; page <= t.Last_Page; ++page)
    for (int16_t stave = 0; stave < t.Staves_Per_System; ++stave)
      for (int16_t bar = 1; bar <= bars_; ++bar)
        for (int16_t slot = 1; slot <= t.count(page, stave, bar); ++slot) {
          // Links name events by id: an id given twice would leave one of its events unreachable.
          // The clef, key and time that open a page all keep the id 0.
          const int32_t id = t.event(page, stave, bar, slot).EventId;
          if (id != 0 && t.Event_Locator(id).Slot != 0) throw ScoreFileError(number_given_twice_text(id));
          t.Event_Locator(id) = {page, stave, bar, slot};
        }
}

void Reader::read_texts() {
  const int count = c_.version >= kTexts1001From ? kTextStringCount : c_.version >= kTexts512From ? 512 : 256;
  const std::span<std::string> texts = c_.score.Text_Strings.span().first(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Most texts are empty: a run of them is taken at once.
    for (const std::size_t end = i + in_.empty_texts(texts.size() - i); i < end; ++i) texts[i].clear();
    if (i == texts.size()) break;
    in_.place({.section = "text", .index = static_cast<long long>(i)});
    in_.text_into(texts[i], "text");
    if (texts[i].starts_with("@")) c_.rebuild = true;
  }
}

bool Reader::section_follows(const char* after) {
  if (!in_.at_end()) return true;
  if (c_.version >= kScoreFileVersion)
    throw ScoreFileError(std::string("The file ends early, after its ") + after + ".");
  return false;
}

void Reader::read_later_sections() {
  ScoreTables& t = c_.score;
  ScoreFileSettings& s = c_.settings;
  const int staves = t.Staves_Per_System;
  s.voices.assign(staves, StaveVoice{});
  s.stave_names = default_stave_names(staves);
  c_.has_first_bar_number = false;

  if (!section_follows("texts")) return;
  for (int page = 0; page <= t.Last_Page; ++page) {
    for (int stave = 0; stave < staves; ++stave) {
      for (int bar = 0; bar <= bars_; ++bar) {
        // Most lyrics are empty: a run of them is taken at once.
        const int empties = static_cast<int>(in_.empty_texts(static_cast<std::size_t>(bars_ + 1 - bar)));
        for (const int end = bar + empties; bar < end; ++bar) t.Lyric_Text(stave, bars_ * page + bar).clear();
        if (bar > bars_) break;
        in_.place({.page = page + 1, .stave = stave + 1, .bar = bar});
        in_.text_into(t.Lyric_Text(stave, bars_ * page + bar), "lyric");
      }
    }
  }
  if (!section_follows("lyrics")) return;
  for (int stave = 0; stave < staves; ++stave) {
    in_.place({.stave = stave + 1});
    s.voices[stave].Program = whole<int16_t>("MIDI program", 0, 127);
    s.voices[stave].Channel = whole<int16_t>("MIDI channel", 0, kChannelOff);
  }
  if (!section_follows("MIDI settings")) return;
  for (int stave = 0; stave < staves; ++stave) {
    in_.place({.stave = stave + 1});
    s.stave_names[stave] = in_.text("stave name");
  }
  if (!section_follows("stave names")) return;
  in_.place({});
  for (;;) {
    const int code = whole<int>("title character", 0, 255);
    if (code == 255) break;
    s.title_rtf += static_cast<char>(code);
  }
  if (!section_follows("title page")) return;
  s.first_bar_number = in_.real("first bar number");
  c_.has_first_bar_number = true;
}

}  // namespace

bool may_be_score_file(std::string_view first_bytes) {
  // As the item reader finds the tag: past blanks and line ends, in double quotes or not.
  const std::size_t start = first_bytes.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return true;
  std::string_view tag = first_bytes.substr(start);
  if (tag.front() == '"') tag.remove_prefix(1);
  const std::string_view kTagStart = "Vel";
  return kTagStart.starts_with(tag.substr(0, kTagStart.size()));
}

namespace {

ScoreFileContents read_with(Reader&& reader) {
  try {
    return reader.read();
  } catch (const std::bad_alloc&) {
    throw ScoreFileError("The score it describes is too large to load.");
  } catch (const Failure&) {
    throw ScoreFileError("It describes a score that this program cannot hold.");
  }
}

}  // namespace

ScoreFileContents read_score_file(std::string_view bytes) { return read_with(Reader(bytes)); }

ScoreFileContents read_score_file(ItemReader::Source more, std::uintmax_t size) {
  return read_with(Reader(std::move(more), size));
}

}  // namespace vellora
