// The two fonts the build makes: their names, a glyph for every character the program prints in
// them, and the placement the notation relies on when it prints a character at its cell top.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "config/build_folders.h"
#include "support/braille_ascii.h"

namespace vellora {
namespace {

// Just enough of a TrueType file to look glyphs up: every read is bounds-checked.
class TrueTypeFile {
 public:
  explicit TrueTypeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), {});
    if (data_.empty()) throw std::runtime_error("cannot read " + path.string());
    for (int i = 0, n = u16(4); i < n; ++i) {
      const size_t record = 12 + 16 * static_cast<size_t>(i);
      std::string tag;
      for (size_t k = 0; k < 4; ++k) tag += static_cast<char>(byte(record + k));
      if (tag == "head") head_ = u32(record + 8);
      if (tag == "hhea") hhea_ = u32(record + 8);
      if (tag == "maxp") maxp_ = u32(record + 8);
      if (tag == "hmtx") hmtx_ = u32(record + 8);
      if (tag == "loca") loca_ = u32(record + 8);
      if (tag == "glyf") glyf_ = u32(record + 8);
      if (tag == "cmap") cmap_ = u32(record + 8);
      if (tag == "name") name_ = u32(record + 8);
    }
  }

  int units_per_em() const { return u16(head_ + 18); }
  int ascent() const { return s16(hhea_ + 4); }

  // A name of the Windows platform (3), such as 1 the family or 4 the full name.
  std::string name(int id) const {
    const size_t strings = name_ + offset16(name_ + 4);
    for (int i = 0, n = u16(name_ + 2); i < n; ++i) {
      const size_t record = name_ + 6 + 12 * static_cast<size_t>(i);
      if (u16(record) != 3 || u16(record + 6) != id) continue;
      std::string text;
      for (size_t k = 0; k < offset16(record + 8); k += 2)
        text += static_cast<char>(u16(strings + offset16(record + 10) + k));
      return text;
    }
    return {};
  }

  // The glyph of a character code from the Windows Unicode cmap (format 4); 0 when it has none.
  int glyph(uint16_t code) const {
    for (int i = 0, n = u16(cmap_ + 2); i < n; ++i) {
      const size_t record = cmap_ + 4 + 8 * static_cast<size_t>(i);
      if (u16(record) != 3 || u16(record + 2) != 1) continue;
      const size_t table = cmap_ + u32(record + 4);
      if (u16(table) != 4) continue;
      const size_t segments = offset16(table + 6) / 2;
      const size_t ends = table + 14, starts = ends + 2 * segments + 2;
      const size_t deltas = starts + 2 * segments, range_offsets = deltas + 2 * segments;
      for (size_t s = 0; s < segments; ++s) {
        if (code > u16(ends + 2 * s)) continue;
        if (code < u16(starts + 2 * s)) return 0;
        const size_t range_offset = offset16(range_offsets + 2 * s);
        if (range_offset == 0) return static_cast<uint16_t>(code + u16(deltas + 2 * s));
        const int id =
            u16(range_offsets + 2 * s + range_offset + 2 * static_cast<size_t>(code - u16(starts + 2 * s)));
        return id == 0 ? 0 : static_cast<uint16_t>(id + u16(deltas + 2 * s));
      }
    }
    return 0;
  }

  struct Outline {
    int contours;
    int x_min, y_min, x_max, y_max;
  };
  // The outline header of a glyph; nothing for a glyph without outline.
  std::optional<Outline> outline(int glyph) const {
    const auto [begin, end] = glyph_range(glyph);
    if (begin == end) return std::nullopt;
    return Outline{s16(begin), s16(begin + 2), s16(begin + 4), s16(begin + 6), s16(begin + 8)};
  }
  std::string outline_bytes(int glyph) const {
    const auto [begin, end] = glyph_range(glyph);
    std::string bytes;
    for (size_t at = begin; at < end; ++at) bytes += static_cast<char>(byte(at));
    return bytes;
  }

  int advance(int glyph) const {
    const int metrics = u16(hhea_ + 34);
    return u16(hmtx_ + 4 * static_cast<size_t>(std::min(glyph, metrics - 1)));
  }

 private:
  std::pair<size_t, size_t> glyph_range(int glyph) const {
    if (glyph < 0 || glyph >= u16(maxp_ + 4)) throw std::out_of_range("glyph index");
    const size_t g = static_cast<size_t>(glyph);
    if (s16(head_ + 50) == 0)
      return {glyf_ + 2 * offset16(loca_ + 2 * g), glyf_ + 2 * offset16(loca_ + 2 * g + 2)};
    return {glyf_ + u32(loca_ + 4 * g), glyf_ + u32(loca_ + 4 * g + 4)};
  }
  uint8_t byte(size_t at) const { return static_cast<uint8_t>(data_.at(at)); }
  int u16(size_t at) const { return byte(at) << 8 | byte(at + 1); }
  int s16(size_t at) const { return static_cast<int16_t>(u16(at)); }
  size_t offset16(size_t at) const { return static_cast<size_t>(u16(at)); }
  size_t u32(size_t at) const {
    return size_t{byte(at)} << 24 | size_t{byte(at + 1)} << 16 | size_t(u16(at + 2));
  }

  std::vector<char> data_;
  size_t head_ = 0, hhea_ = 0, maxp_ = 0, hmtx_ = 0, loca_ = 0, glyf_ = 0, cmap_ = 0, name_ = 0;
};

const std::filesystem::path kFontDir = vellora::build_font_folder();

// Every character the notation, the dialogs and the printed page print in the music font.
constexpr std::string_view kMusicCharacters =
    "$MmCcQqSsDdHh"
    "iekfz'yjl"
    "VUWXYZ["
    "+-#*/"
    "TABtab"
    "Nn0123456789"
    "REFGIJKLOP"
    "."
    "p()=&,<>uv";

TEST(MusicFont, IsNamedVellora) {
  const TrueTypeFile font(kFontDir / "vellora.ttf");
  EXPECT_EQ(font.name(1), "Vellora");
  EXPECT_EQ(font.name(4), "Vellora");
  EXPECT_EQ(font.name(6), "Vellora");
}

TEST(MusicFont, DrawsEveryCharacterOfTheNotation) {
  const TrueTypeFile font(kFontDir / "vellora.ttf");
  for (char c : kMusicCharacters) {
    const int glyph = font.glyph(static_cast<uint16_t>(c));
    EXPECT_NE(glyph, 0) << "no glyph for " << c;
    EXPECT_TRUE(font.outline(glyph).has_value()) << "empty glyph for " << c;
  }
  // A number is printed with a blank before it: the blank is there and takes room.
  EXPECT_GT(font.advance(font.glyph(' ')), 0);
}

// Positions in stave-picture units relative to a character's cell: a picture is 1324 units across
// and 1400 down on pixels ten times wider than high, and the font size in points is 0.4 of the
// picture's height in pixels, so at 96 dpi an em is 746.67 units down and 70.61 across.
struct Cell {
  const TrueTypeFile& font;
  double down(int y) const { return (font.ascent() - y) * 0.4 * 96 / 72 * 1400 / font.units_per_em(); }
  double across(int x) const { return x * 0.4 * 96 / 72 * 132.4 / font.units_per_em(); }
  TrueTypeFile::Outline outline(char c) const {
    return font.outline(font.glyph(static_cast<uint16_t>(c))).value();
  }
  double middle_down(char c) const { return (down(outline(c).y_min) + down(outline(c).y_max)) / 2; }
};

TEST(MusicFont, PutsEachSymbolOnItsLineOrSpaceFromTheCellTop) {
  const TrueTypeFile font(kFontDir / "vellora.ttf");
  const Cell cell{font};
  // The middle of the symbol below the cell top at which the notation prints it for a staff position.
  const struct {
    char c;
    double middle;
  } cases[] = {
      {'\'', 640}, {'y', 350}, {'$', 640}, {'i', 640}, {'k', 350}, {'z', 640},  // heads
      {'+', 550},  {'#', 560}, {'*', 650},                                      // accidentals
      {'G', 700},  {'.', 670}, {',', 600}, {'(', 600},                          // number, dot, symbols
  };
  for (const auto& c : cases) EXPECT_NEAR(cell.middle_down(c.c), c.middle, 3) << c.c;

  // A time-signature figure printed 10 above the top line fills the upper half of the stave.
  EXPECT_NEAR(cell.down(cell.outline('3').y_max), 510, 3);
  EXPECT_NEAR(cell.down(cell.outline('3').y_min), 710, 3);
  // The stem of a stem-up crotchet ends where a main beam lies, 350 above the head.
  EXPECT_NEAR(cell.down(cell.outline('C').y_max), 640 - 350, 3);
  EXPECT_NEAR(cell.down(cell.outline('c').y_min), 350 + 350, 3);
}

TEST(MusicFont, LeavesRoomForStemLinesAccidentalsAndDots) {
  const TrueTypeFile font(kFontDir / "vellora.ttf");
  const Cell cell{font};
  // Heads are printed 4 left of the note's x; the beam lines draw stems at x + 6 (up), x - 3
  // (down): those lines run along the heads' edges.
  const auto up = cell.outline('\''), down = cell.outline('y');
  EXPECT_NEAR(cell.across(up.x_max), 10, 0.6);
  EXPECT_NEAR(cell.across(down.x_min), 1, 0.6);
  // An accidental printed at x - 15 ends before the head; a dot printed at x + 10 starts after it.
  for (char c : std::string_view("+-#*"))
    EXPECT_LT(cell.across(cell.outline(c).x_max) - 15, cell.across(up.x_min) - 4) << c;
  EXPECT_GT(cell.across(cell.outline('.').x_min) + 10, cell.across(up.x_max) - 4);
  // "--" printed at x - 24 puts its second flat where a single flat printed at x - 15 stands.
  EXPECT_NEAR(cell.across(font.advance(font.glyph('-'))), 9, 0.1);
}

TEST(BrailleFont, IsNamedNorvaBraille) {
  const TrueTypeFile font(kFontDir / "nrvbrl.ttf");
  EXPECT_EQ(font.name(1), "norva braille");
}

TEST(BrailleFont, DrawsEachBrailleAsciiCharacterAsItsCell) {
  const TrueTypeFile font(kFontDir / "nrvbrl.ttf");
  const int full_cell = font.glyph('=');
  const auto all = font.outline(full_cell).value();
  const int advance = font.advance(full_cell);
  const int dot = font.outline(font.glyph('A')).value().y_max - font.outline(font.glyph('A')).value().y_min;
  const double row_pitch = (all.y_max - all.y_min - dot) / 2.0;

  for (const test::BrailleCell& cell : test::kBrailleAscii) {
    SCOPED_TRACE(std::string("character ") + cell.character + ", dots " + std::string(cell.dots));
    const int glyph = font.glyph(static_cast<uint8_t>(cell.character));
    ASSERT_NE(glyph, 0);
    EXPECT_EQ(font.advance(glyph), advance);
    const auto outline = font.outline(glyph);
    if (cell.dots.empty()) {
      EXPECT_FALSE(outline.has_value());
      continue;
    }
    ASSERT_TRUE(outline.has_value());
    EXPECT_EQ(outline->contours, static_cast<int>(cell.dots.size()));
    // Columns: dots 1-3 left, 4-6 right. Rows: 1 and 4 top, 2 and 5 middle, 3 and 6 bottom.
    bool left = false, right = false;
    int top_row = 2, bottom_row = 0;
    for (char d : cell.dots) {
      const int n = d - '1';
      (n < 3 ? left : right) = true;
      top_row = std::min(top_row, n % 3);
      bottom_row = std::max(bottom_row, n % 3);
    }
    EXPECT_EQ(outline->x_min < advance / 2, left);
    EXPECT_EQ(outline->x_max > advance / 2, right);
    EXPECT_EQ(std::lround((all.y_max - outline->y_max) / row_pitch), top_row);
    EXPECT_EQ(std::lround((all.y_max - outline->y_min - dot) / row_pitch), bottom_row);
  }
}

// Braille ASCII reads the codes 96 to 126 as the cells of 64 to 94: the tie's grave accent is the
// at sign's cell, lower-case letters their capitals' cells, and so on.
TEST(BrailleFont, DrawsTheCodesAboveTheUnderscoreAsTheCellsBelowThem) {
  const TrueTypeFile font(kFontDir / "nrvbrl.ttf");
  for (int code = 96; code <= 126; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const int glyph = font.glyph(static_cast<uint16_t>(code));
    ASSERT_NE(glyph, 0);
    const int below = font.glyph(static_cast<uint16_t>(code - 32));
    ASSERT_TRUE(font.outline(glyph).has_value());
    EXPECT_EQ(font.outline_bytes(glyph), font.outline_bytes(below));
    EXPECT_EQ(font.advance(glyph), font.advance(below));
  }
}

// The mark that ends each braille page shows as a sign of its own, in the cell's width.
TEST(BrailleFont, DrawsThePageEndMarkAsNoBrailleCell) {
  const TrueTypeFile font(kFontDir / "nrvbrl.ttf");
  const int mark = font.glyph(1);
  ASSERT_NE(mark, 0);
  ASSERT_TRUE(font.outline(mark).has_value());
  EXPECT_EQ(font.advance(mark), font.advance(font.glyph('=')));
  for (const test::BrailleCell& cell : test::kBrailleAscii)
    EXPECT_NE(font.outline_bytes(mark), font.outline_bytes(font.glyph(static_cast<uint8_t>(cell.character))))
        << cell.character;
}

}  // namespace
}  // namespace vellora
