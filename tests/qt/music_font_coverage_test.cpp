// The music font has a glyph at every code the program draws with it: every code the scores
// store and every character the notation window and the printed sheet draw in the face "Vellora",
// on every page of the fixture scores. A code without a glyph shows as an empty box.

#include <gtest/gtest.h>

#include <QRawFont>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/application.h"
#include "batch/batch_session.h"
#include "config/program_files.h"
#include "notation/drawing_frame.h"
#include "platform/fake_platform.h"
#include "print/sheet_printing.h"
#include "score/music_font_glyphs.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"
#include "ui/recording_canvas.h"

namespace vellora::test {
namespace {

namespace Glyph = MusicFontGlyph;

// Where each code was met, for the message.
using Codes = std::map<char, std::string>;

// Adds the characters of each text drawn in the music face; other drawing operations and other
// faces are passed over. emplace leaves an existing entry alone, so a code keeps the first place
// it was met, and that is the place a failure names.
void collect(const std::vector<ui::DrawOp>& ops, const std::string& where, Codes& codes) {
  for (const ui::DrawOp& op : ops)
    if (const auto* text = std::get_if<ui::DrawText>(&op); text != nullptr && text->font.name == kMusicFace)
      for (char c : text->text) codes.emplace(c, where);
}

// Every page of the score drawn in the notation window and printed on a sheet.
void collect_pages(Application& app, const std::string& name, Codes& codes) {
  // The stave views the score needs: the sheet has a staff row for each.
  app.edit_ports.Unload_Stave_Views();
  app.edit_ports.Notation_DefineStaves();
  for (int16_t page = 0; page <= app.score.Last_Page; ++page) {
    // draw_page() takes no page argument, so the page is chosen here first. Pages count from 0 up
    // to and including Last_Page, while the messages count from 1: page 0 is reported as "page 1".
    app.reg.Current_Page = page;
    app.notation_window.draw_page();
    for (int i = 0; i < app.notation_window.stave_views.count(); ++i)
      if (app.notation_window.stave_views.loaded(i))
        collect(app.notation_window.stave_views(i).canvas().ops(),
                name + " on screen, page " + std::to_string(page + 1), codes);
    // A new job for each page, so that job.pages holds only the sheets of this page and the label
    // below is right for all of them.
    platform::FakePrintJob job;
    print_page_on(app.sheet_printing(), job);
    for (const ui::RecordingCanvas& sheet : job.pages)
      collect(sheet.ops(), name + " printed, page " + std::to_string(page + 1), codes);
  }
}

// Reads the font straight from its file, not by family name, so no substitute font can supply a
// glyph that the file lacks. The size of 40 pixels has no bearing on which characters are
// supported.
QRawFont music_font() {
  return QRawFont(QString::fromStdString((ProgramFiles{}.fonts / kMusicFontFile).string()), 40);
}

// Returns one line for each code without a glyph, or an empty string when all are covered. The
// cast to unsigned char matters where char is signed: the byte 0xE0 would otherwise be -32, and
// not the character 224 that is looked up.
std::string missing(const QRawFont& font, const Codes& codes) {
  std::string found;
  for (const auto& [code, where] : codes)
    if (!font.supportsCharacter(QChar(static_cast<unsigned char>(code))))
      found += "code " + std::to_string(static_cast<unsigned char>(code)) + " (" + where + ")\n";
  return found;
}

TEST(MusicFont, HasAGlyphAtEveryCodeAScoreStores) {
  const QRawFont font = music_font();
  ASSERT_TRUE(font.isValid());
  Codes codes;
  for (char c : {Glyph::Semibreve,
                 Glyph::MinimUp,
                 Glyph::MinimDown,
                 Glyph::CrotchetUp,
                 Glyph::CrotchetDown,
                 Glyph::QuaverUp,
                 Glyph::QuaverDown,
                 Glyph::SemiquaverUp,
                 Glyph::SemiquaverDown,
                 Glyph::DemisemiquaverUp,
                 Glyph::DemisemiquaverDown,
                 Glyph::HemidemisemiquaverUp,
                 Glyph::HemidemisemiquaverDown,
                 Glyph::ResolutionOne,
                 Glyph::HeadRightOfUpStem,
                 Glyph::HollowHeadRightOfUpStem,
                 Glyph::HeadLeftOfDownStem,
                 Glyph::HollowHeadLeftOfDownStem,
                 Glyph::SemibreveChordHead,
                 Glyph::BeamedHeadUp,
                 Glyph::BeamedHeadDown,
                 Glyph::BeamedHeadRightOfUpStem,
                 Glyph::BeamedHeadLeftOfDownStem,
                 Glyph::SemibreveRest,
                 Glyph::MinimRest,
                 Glyph::CrotchetRest,
                 Glyph::QuaverRest,
                 Glyph::SemiquaverRest,
                 Glyph::DemisemiquaverRest,
                 Glyph::HemidemisemiquaverRest,
                 Glyph::Sharp,
                 Glyph::Flat,
                 Glyph::Natural,
                 Glyph::DoubleSharp,
                 Glyph::DoubleFlatPrinted,
                 Glyph::TrebleClef,
                 Glyph::CClef,
                 Glyph::BassClef,
                 Glyph::SmallTrebleClef,
                 Glyph::SmallCClef,
                 Glyph::SmallBassClef,
                 Glyph::CommonTime,
                 Glyph::AllaBreve,
                 Glyph::Dot})
    codes.emplace(c, "the glyph table");
  // The large digits have consecutive codes, so the digit is added to that of zero; the small ones
  // are looked up in a table by digit.
  for (int digit = 0; digit <= 9; ++digit) {
    codes.emplace(static_cast<char>(Glyph::LargeDigitZero + digit), "the large digits");
    codes.emplace(Glyph::SmallDigits[static_cast<std::size_t>(digit)], "the small digits");
  }
  // Comparing with the empty string, rather than testing a flag, makes a failure print the whole
  // list of missing codes.
  EXPECT_EQ(missing(font, codes), "");
}

TEST(MusicFont, HasAGlyphAtEveryCodeTheScreenAndTheSheetDraw) {
  const QRawFont font = music_font();
  // Stops here if the font did not load, since every code would then be reported as missing.
  ASSERT_TRUE(font.isValid());
  const std::filesystem::path data = vellora::test::test_data_folder();
  std::vector<std::filesystem::path> scores;
  for (const char* folder : {"niff", "midi", "print"})
    for (const auto& entry : std::filesystem::directory_iterator(data / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".nif" || ext == ".mid" || ext == ".txt") scores.push_back(entry.path());
    }
  // With no scores found, the loop below would collect nothing and the test would pass without
  // checking a single code.
  ASSERT_FALSE(scores.empty());
  Codes codes;
  for (const std::filesystem::path& score : scores) {
    SCOPED_TRACE(score.string());
    // Each score gets its own session, so nothing from the previous one is left in the
    // application, while codes gathers over all of them.
    batch::BatchSession session;
    std::ostringstream out, errors;
    // The beam command runs after the score is opened and before its pages are drawn, so the codes
    // collected are those of the score as that command leaves it.
    ASSERT_TRUE(session.run({"open", score.string(), "beam"}, out, errors)) << errors.str();
    collect_pages(session.app().app, score.filename().string(), codes);
  }
  EXPECT_EQ(missing(font, codes), "");
}

}  // namespace
}  // namespace vellora::test
