// Writing the score file: every item in its order, on one line.

#include <span>
#include <string>
#include <utility>

#include "base/failure.h"
#include "scorefile/score_file.h"
#include "scorefile/score_file_items.h"
#include "scorefile/score_file_values.h"

namespace vellora {

// Reads a version number from a file's tag by position: characters 4, 6 and 8, counted from 0, are
// the hundreds, tens and units. "Vel 1.2.3" gives 1 * 100 + 2 * 10 + 3 = 123. A position past the
// end or holding no digit counts as 0, so a short tag is read without going out of bounds. The
// bare tag "Vel" has no digits and is matched first.
int ScoreFileVersion(std::string_view tag) {
  if (tag == "Vel") return kFirstScoreFileVersion;
  const auto digit = [&](std::size_t position) {
    return position < tag.size() && tag[position] >= '0' && tag[position] <= '9' ? tag[position] - '0' : 0;
  };
  return digit(4) * 100 + digit(6) * 10 + digit(8);
}

namespace {

// Both write_score_file overloads come through here, so they put out the same items. The items
// carry no names: the order of these calls is the format, and the counts near the start tell how
// many items follow.
void write_items(ItemWriter& out, const ScoreTables& score, const ScoreFileSettings& settings) {
  // Last_Page counts from 0: a value of 2 means three pages.
  const int pages = score.Last_Page + 1;
  const int staves = score.Staves_Per_System;
  const int bars = score.Bars_Per_Page();
  const int32_t bar_count = score.Bar_Table.upper();

  out.text(kScoreFileTag);
  out.number(score.Max_Bars_Per_Page);
  out.number(score.Last_Page);
  out.number(score.Staves_Per_System);
  out.number(settings.Score_Tempo);
  out.number(bar_count);
  for (int32_t record = 1; record <= bar_count; ++record) {
    const BarInfo& info = score.Bar_Table(record);
    out.number(info.TimeSig);
    out.number(info.Key);
    out.number(info.Tempo);
    out.number(info.StartTick);
  }
  for (int page = 0; page < pages; ++page) {
    for (int stave = 0; stave < staves; ++stave) {
      // Slot 0 of bar 0 is the stave's header on this page, not a musical event. Its first three
      // fields are reused, so Kind is written raw here and must not pass through kind_as_saved.
      const ScoreEvent& header = score.event(page, stave, 0, 0);
      out.number(header.Kind);   // clef
      out.number(header.Beat);   // key
      out.number(header.Ticks);  // time signature
    }
  }
  for (int stave = 0; stave < staves; ++stave) out.number(settings.Interval_Direction.at(stave));
  for (int page = 0; page < pages; ++page) {
    for (int stave = 0; stave < staves; ++stave) {
      for (int bar = 1; bar <= bars; ++bar) {
        const int count = score.count(page, stave, bar);
        out.number(count);
        for (int slot = 1; slot <= count; ++slot) {
          const ScoreEvent& e = score.event(page, stave, bar, slot);
          // These thirteen numbers keep the order of EventItem. Only the kind is altered: the
          // highlight in bit 5 is dropped, so 3 + 32 = 35 is saved as 3.
          out.number(kind_as_saved(e.Kind));
          out.number(e.Beat);
          out.number(e.Ticks);
          out.number(e.Value);
          out.number(e.Duration);
          out.number(e.Accidental);
          out.number(e.PartnerId);
          out.number(e.Flags);
          out.number(e.EventId);
          out.number(e.EntryX);
          out.number(e.GlyphY);
          out.number(e.GlyphChar);
          out.number(e.StaffY);
        }
      }
    }
  }
  // Texts and lyrics are mostly empty: runs of empty ones are written at once.
  std::size_t empty = 0;
  // Holds back empty texts and writes their number before the next text that has content: "", "",
  // "la" becomes empty_texts(2), then text("la").
  const auto put_text = [&](const std::string& value) {
    if (value.empty()) {
      ++empty;
      return;
    }
    out.empty_texts(std::exchange(empty, 0));
    out.text(value);
  };
  const std::span<const std::string> texts = score.Text_Strings.span();
  if (texts.size() < kTextStringCount) fail(kFailureSubscript, "subscript out of range");
  for (const std::string& text : texts.first(kTextStringCount)) put_text(text);
  // Bar 0 of a page is bar `bars` of the page before: that lyric is written twice.
  for (int page = 0; page < pages; ++page)
    for (int stave = 0; stave < staves; ++stave)
      for (int bar = 0; bar <= bars; ++bar) put_text(score.Lyric_Text(stave, bars * page + bar));
  // A run still open at the end has no later text to flush it; without this call its empties would
  // be missing from the file.
  out.empty_texts(empty);
  for (int stave = 0; stave < staves; ++stave) {
    // A stave without a voice of its own gets the default one, so two numbers are written per
    // stave regardless.
    const StaveVoice voice =
        static_cast<std::size_t>(stave) < settings.voices.size() ? settings.voices[stave] : StaveVoice{};
    out.number(voice.Program);
    out.number(voice.Channel);
  }
  for (int stave = 0; stave < staves; ++stave)
    out.text(static_cast<std::size_t>(stave) < settings.stave_names.size() ? settings.stave_names[stave]
                                                                           : "");
  // The title's characters by their codes; 255 ends it.
  for (unsigned char c : settings.title_rtf) out.number(static_cast<int>(c));
  out.number(255);
  out.number(settings.first_bar_number);
}

}  // namespace

// Values are written as they stand: event_fault is not asked here, so a caller that wants it asked
// must do so beforehand.
std::string write_score_file(const ScoreTables& score, const ScoreFileSettings& settings) {
  ItemWriter out;
  write_items(out, score, settings);
  return out.finish();
}

void write_score_file(const ScoreTables& score, const ScoreFileSettings& settings,
                      const std::function<void(std::string_view)>& sink) {
  ItemWriter out(sink);
  write_items(out, score, settings);
  out.finish();
}

}  // namespace vellora
