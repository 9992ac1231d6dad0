// What loads once loads the same again: a score file holding any value of an item, at the ends of
// the item's range and beyond them, is refused with a message, or loaded as a score that saves,
// loads and saves again to the same bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "config/build_folders.h"
#include "score/pitch_tables.h"
#include "score/score_file_room.h"
#include "scorefile/save_score_file.h"
#include "scorefile/score_file.h"
#include "scorefile/score_file_values.h"
#include "support/score_file_difference.h"
#include "support/temp_folder.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"
#include "windows/frame/main_frame.h"

namespace vellora {
namespace {

// The items of the score file with spans (tests/data/scorefile/spans.vel), and where its sections
// and events lie among them.
class SpansItems {
 public:
  SpansItems() {
    const std::string file = test::file_bytes(test::test_data_folder() / "scorefile" / "spans.vel");
    const std::string line = file.substr(0, file.find("\r\n"));
    for (std::size_t start = 0;;) {
      const std::size_t comma = line.find(',', start);
      items_.push_back(line.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    const int staves = number(3), pages = number(2) + 1, bars = number(1) / staves;
    records_ = 6;
    headers_ = records_ + 4 * static_cast<std::size_t>(number(5));
    directions_ = headers_ + 3 * static_cast<std::size_t>(pages * staves);
    std::size_t at = directions_ + static_cast<std::size_t>(staves);
    for (int bar = 0; bar < pages * staves * bars; ++bar) {
      const int count = number(at++);
      for (int slot = 0; slot < count; ++slot, at += kEventItemCount) events_.push_back(at);
    }
    voices_ = items_.size() - 1 - title_codes() - 2 * static_cast<std::size_t>(staves) -
              static_cast<std::size_t>(staves);
  }

  int number(std::size_t index) const { return std::stoi(items_.at(index)); }
  // The place of an item of the event numbered `id`.
  std::size_t event(int id, EventItem item) const {
    for (std::size_t first : events_)
      if (number(first + static_cast<std::size_t>(EventItem::Id)) == id)
        return first + static_cast<std::size_t>(item);
    ADD_FAILURE() << "no event " << id;
    return 0;
  }
  std::size_t record() const { return records_; }
  std::size_t header() const { return headers_; }
  std::size_t direction() const { return directions_; }
  std::size_t voice() const { return voices_; }
  std::size_t first_bar_number() const { return items_.size() - 1; }
  std::size_t title_code() const { return items_.size() - 1 - title_codes(); }

  // The file with items changed.
  std::string with(const std::vector<std::pair<std::size_t, std::string>>& changes) const {
    std::vector<std::string> changed = items_;
    for (const auto& [index, item] : changes) changed.at(index) = item;
    std::string out;
    for (std::size_t i = 0; i < changed.size(); ++i) out += (i ? "," : "") + changed[i];
    return out + "\r\n";
  }

 private:
  // The title's codes, its closing 255 with them.
  std::size_t title_codes() const {
    std::size_t end = items_.size() - 2;
    while (items_.at(end) != "255") --end;
    std::size_t first = end;
    while (items_.at(first - 1).front() != '"') --first;
    return end - first + 1;
  }

  std::vector<std::string> items_;
  std::size_t records_ = 0, headers_ = 0, directions_ = 0, voices_ = 0;
  std::vector<std::size_t> events_;
};

struct ItemCase {
  std::string what;
  std::vector<std::pair<std::size_t, std::string>> changes;
};

// Each value of the item at `index`, as a case of its own.
void add_values(std::vector<ItemCase>& cases, const std::string& what, std::size_t index,
                const std::vector<long long>& values) {
  for (long long value : values)
    cases.push_back({what + " " + std::to_string(value), {{index, std::to_string(value)}}});
}

// The ends of a range and the numbers just beyond them.
std::vector<long long> around(long long low, long long high) { return {low - 1, low, high, high + 1}; }

std::vector<ItemCase> item_cases(const SpansItems& f) {
  std::vector<ItemCase> cases;
  add_values(cases, "bar cells per page", 1, {0, 1, 4, 7, INT16_MAX, INT16_MAX + 1});
  add_values(cases, "last page", 2, {-1, 0, 1, INT16_MAX});
  add_values(cases, "number of staves", 3, around(1, kMaxStaves));
  add_values(cases, "tempo", 4, around(INT32_MIN, INT32_MAX));
  add_values(cases, "bar count", 5, {-1, 0, 1, 3, 5, INT32_MAX});
  add_values(cases, "time signature of bar record 1", f.record(),
             around(kTimeWordRange.low, kTimeWordRange.high));
  add_values(cases, "key of bar record 1", f.record() + 1, around(kKeyRange.low, kKeyRange.high));
  add_values(cases, "tempo of bar record 1", f.record() + 2, around(INT16_MIN, INT16_MAX));
  add_values(cases, "start tick of bar record 1", f.record() + 3,
             around(kStartTickRange.low, kStartTickRange.high));
  add_values(cases, "clef of stave 2", f.header() + 3, around(kClefRange.low, kClefRange.high));
  add_values(cases, "key of stave 2", f.header() + 4, around(kKeyRange.low, kKeyRange.high));
  add_values(cases, "time signature of stave 2", f.header() + 5,
             around(kTimeWordRange.low, kTimeWordRange.high));
  add_values(cases, "interval direction of stave 2", f.direction() + 1, around(0, 2));
  add_values(cases, "MIDI program of stave 2", f.voice() + 2, around(0, 127));
  add_values(cases, "MIDI channel of stave 2", f.voice() + 3, around(0, kChannelOff));
  add_values(cases, "first title code", f.title_code(), {-1, 0, 254, 256});
  add_values(cases, "first bar number", f.first_bar_number(), {-1, 0, 1, INT32_MAX});

  // The second note of a tie (event 37, a chord note of the bar that the tie's end, event 42,
  // stands in) and that end, item by item.
  for (const int id : {37, 42}) {
    const std::string event = "event " + std::to_string(id) + " ";
    const auto item = [&](EventItem i) { return f.event(id, i); };
    add_values(cases, event + "kind", item(EventItem::Kind),
               {-1, 0, 1, EventKind::ChordNote | KindHighlight, EventKind::SystemMark,
                EventKind::SystemMark + 1, KindHighlight << 1});
    add_values(cases, event + "beat", item(EventItem::Beat), around(0, INT16_MAX));
    add_values(cases, event + "tick", item(EventItem::Tick), around(0, 64));
    add_values(cases, event + "value", item(EventItem::Value),
               {-1, 0, 37, RestValue, RestValue + 1, INT32_MAX});
    add_values(cases, event + "duration", item(EventItem::Duration), {-1, 0, 14, 15, INT32_MAX});
    add_values(cases, event + "accidental", item(EventItem::Accidental),
               {INT16_MIN - 1, INT16_MIN, -1, 0, 1, 4, 5, 6, 9, AccidentalCode::KeyDoubleSharp,
                AccidentalCode::KeyDoubleFlat, AccidentalCode::KeyDoubleFlat + 1, INT16_MAX, INT16_MAX + 1});
    // Event 43 begins the tie, 44 ends the tie beside it, 45 begins that one; 36 is a note.
    add_values(cases, event + "partner", item(EventItem::Partner),
               {-1, 0, 36, 42, 43, 44, 45, 999, INT32_MAX});
    add_values(cases, event + "flags", item(EventItem::Flags), {-1, 0, 0x10, INT32_MAX, INT32_MAX + 1LL});
    add_values(cases, event + "id", item(EventItem::Id), around(0, kMaxScoreFileEventId));
    for (const EventItem place : {EventItem::EntryX, EventItem::GlyphY, EventItem::Glyph, EventItem::StaffY})
      add_values(cases, event + event_item_name(place, EventKind::Note), item(place),
                 around(INT32_MIN, INT32_MAX));
  }
  // The tie's end names the other end beside it as its partner, and the tie's second note holds the
  // key's double sharp: the tie is taken out as the page is repaired, and the note's sign with it.
  cases.push_back({"a tie's end partnered with the end beside it, its note with a key's double sharp",
                   {{f.event(42, EventItem::Partner), "44"},
                    {f.event(37, EventItem::Accidental), std::to_string(AccidentalCode::KeyDoubleSharp)}}});
  return cases;
}

class LoadAgain : public ::testing::Test {
 protected:
  LoadAgain() { read_note_name_file(app.pitch, source_data_folder() / kNoteNameFile); }

  std::filesystem::path path(const std::string& name) const { return t.folder / name; }

  // File Load from the menu, answering No to the save question; whether the file was taken.
  bool load(const std::filesystem::path& file) {
    t.dialogs.answer_message(ui::MsgAnswer::No);
    t.dialogs.answer_file(file.string());
    app.main_frame.Load_Score_File();
    return app.main_frame.File_Path == file.string();
  }
  // File Save into a new file; its bytes.
  std::string save(const std::filesystem::path& file) {
    std::filesystem::remove(file);
    t.dialogs.answer_file(file.string());
    EXPECT_TRUE(Save_Score_File(app.score_file_context()));
    return test::file_bytes(file);
  }

  test::TestApp t;
  Application& app = t.app;
};

TEST_F(LoadAgain, EveryItemAtAndBeyondItsRangeIsRefusedOrLoadsTheSameAgain) {
  const SpansItems spans;
  int taken = 0, refused = 0;
  for (const ItemCase& c : item_cases(spans)) {
    SCOPED_TRACE(c.what);
    test::write_bytes(path("changed.vel"), spans.with(c.changes));
    t.dialogs.forget();
    if (!load(path("changed.vel"))) {
      ASSERT_FALSE(t.dialogs.messages().empty());
      EXPECT_TRUE(t.dialogs.messages().back().starts_with("Unable to load the score file "));
      ++refused;
      continue;
    }
    ++taken;
    const std::string first = save(path("first.vel"));
    ASSERT_TRUE(load(path("first.vel")));
    const std::string second = save(path("second.vel"));
    EXPECT_EQ(test::first_item_difference(first, second), "");
  }
  // The table reaches both sides of the ranges.
  EXPECT_GT(taken, 100);
  EXPECT_GT(refused, 50);
}

// A fermata's sign written without the double quotes around it but with a pair inside: read as it
// stood, the text was no sign and the expression came before the note at its time, while the save
// wrote the sign, which comes after the note, and the next load ordered the bar otherwise.
TEST_F(LoadAgain, ATextWrittenWithoutItsOwnDoubleQuotesLoadsTheSameAgain) {
  test::TestApp source;
  test::make_empty_score(source.app, 1, 4);
  source.app.score.Text_Strings(1) = "|)";
  test::add_event(source.app, 0, 0, 1, {.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
  test::add_event(source.app, 0, 0, 1, {.Kind = EventKind::Expression, .Beat = 1, .GlyphChar = 1});
  std::string file = write_score_file(source.app.score, score_file_settings(source.app.score_file_context()));
  const std::size_t sign = file.find(",\"|)\",");
  ASSERT_NE(sign, std::string::npos);
  file.replace(sign, 6, ",|\")\",");
  test::write_bytes(path("bare.vel"), file);
  ASSERT_TRUE(load(path("bare.vel")));
  EXPECT_EQ(app.score.Text_Strings(1), "|)");
  // The sign follows the note of its time.
  std::vector<int16_t> kinds;
  for (int slot = 1; slot <= app.score.count(0, 0, 1); ++slot)
    kinds.push_back(std::as_const(app.score).event(0, 0, 1, slot).kind_code());
  const auto note = std::find(kinds.begin(), kinds.end(), EventKind::Note);
  EXPECT_NE(note, kinds.end());
  EXPECT_NE(std::find(note, kinds.end(), EventKind::Expression), kinds.end());
  const std::string first = save(path("first.vel"));
  ASSERT_TRUE(load(path("first.vel")));
  EXPECT_EQ(test::first_item_difference(first, save(path("second.vel"))), "");
}

}  // namespace
}  // namespace vellora
