// An imported piece plays from its first page to its end on the program as a user has it: every
// gathered note sounds once and stops, and the page follows the music.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_session.h"
#include "generated_piece.h"
#include "support/test_app.h"

namespace vellora {
namespace {

TEST(ImportedPlayback, APieceRunsToItsEndOnItsLastPage) {
  // Two parts of 24 bars: three pages of ten bars.
  test::TempFolder folder;
  const std::filesystem::path piece = folder.path / "piece.mid";
  const std::vector<uint8_t> bytes = bench::generated_piece(2, 24);
  test::write_bytes(piece, std::string(bytes.begin(), bytes.end()));
  batch::BatchSession session;
  std::ostringstream out, errors;
  ASSERT_TRUE(session.run({"open", piece.string()}, out, errors)) << errors.str();
  test::TestApp& t = session.app();
  Application& app = t.app;
  ASSERT_GT(app.score.Last_Page, 0) << "the fixture fills more than one page";
  app.settings.Follow_Playback = true;
  test::ready_to_play_every_stave(t);
  const size_t redraws = app.notation_window.page_redraws().size();
  app.main_frame.play_button.click();

  // Every note struck is switched off in the end.
  std::map<uint32_t, bool> sounding;  // by channel and note
  int ons = 0;
  for (uint32_t m : t.fakes.midi.messages) {
    const uint32_t key = (m & 0x0F) | (m & 0xFF00);
    if ((m & 0xF0) == 0x90) {
      sounding[key] = true;
      ++ons;
    }
    if ((m & 0xF0) == 0x80) sounding[key] = false;
  }
  EXPECT_GT(ons, 20);
  for (const auto& [key, on] : sounding) EXPECT_FALSE(on) << std::hex << key;
  // Every page was drawn as it came, and playback ends on the page of the last note, the last page
  // of the piece.
  std::vector<int16_t> drawn(app.notation_window.page_redraws().begin() + static_cast<long>(redraws),
                             app.notation_window.page_redraws().end());
  for (int16_t page = 0; page <= app.score.Last_Page; ++page)
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), page), drawn.end()) << page;
  int16_t last_note_page = 0;
  for (int16_t page = 0; page <= app.score.Last_Page; ++page)
    for (int stave = 0; stave < app.score.Staves_Per_System; ++stave)
      for (int bar = 1; bar <= app.score.Bars_Per_Page(); ++bar)
        for (int slot = 1; slot <= app.score.count(page, stave, bar); ++slot)
          if (app.score.event(page, stave, bar, slot).kind_code() == EventKind::AddedNote)
            last_note_page = page;
  ASSERT_EQ(last_note_page, app.score.Last_Page);
  EXPECT_EQ(app.reg.Current_Page, last_note_page);
  EXPECT_EQ(drawn.back(), last_note_page);
  EXPECT_TRUE(app.main_frame.enabled());
  EXPECT_TRUE(app.main_frame.play_button.enabled());
  EXPECT_FALSE(app.stop_window.stop_button.enabled());
  EXPECT_TRUE(t.dialogs.messages().empty());
}

}  // namespace
}  // namespace vellora
