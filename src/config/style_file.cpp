/*
 * Loads the current braille style into the settings in two stages. The whole file is first split
 * into lines and counted, so a failure leaves the settings untouched; then the lines are consumed
 * strictly in order, each value being stored before its window is told. The style's index finally
 * decides what depends on the style itself rather than on its file.
 */
#include "config/style_file.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "base/flag_text.h"
#include "config/config_lines.h"
#include "config/setting_ranges.h"
#include "config/style_files.h"

namespace vellora {

namespace {

// The format line, the 18 entries of kStyleLines and the text offset: 1 + 18 + 1 = 20.
inline constexpr std::size_t kStyleFileLines = 20;

}  // namespace

// The index is the position in kStyles, so reordering that table would break kLyricsStyle and
// kSingleLineStyle.
int style_index(std::string_view file) {
  for (std::size_t i = 0; i < kStyles.size(); ++i)
    if (file == kStyles[i].file) return static_cast<int>(i);
  return -1;
}

bool read_style_file(const StyleFileContext& ctx) {
  Settings& s = ctx.settings;
  const StyleShowing& show = ctx.showing;
  const int index = style_index(s.Style_Name);
  if (index < 0) {
    s.Single_Line_Style = false;
    if (show.measures_per_section_offered) show.measures_per_section_offered(true);
    return true;
  }
  // The file is read whole first: a style that cannot be read leaves the one in force.
  std::vector<std::string> lines;
  try {
    lines = split_lines(read_config_file(s.Program_Folder / s.Style_Name));
  } catch (const Failure&) {
    // No lines at all fails the count below, so an unreadable file gets the same message as a
    // short one.
    lines.clear();
  }
  if (lines.size() < kStyleFileLines) {
    ctx.dialogs.message_box(
        "Style File " + s.Style_Name + " is missing or incomplete. The style in use is kept.",
        ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    return false;
  }
  s.Single_Line_Style = false;
  if (show.measures_per_section_offered) show.measures_per_section_offered(true);
  LineReader in(std::move(lines));
  // Any other value than the format's two changes nothing.
  if (const int16_t format = braille_format_of(in.next_value()); format >= 0) {
    s.Braille_Format = format;
    if (show.format_shown) show.format_shown();
  }
  for (const StyleLine& line : kStyleLines) {
    if (line.flag != nullptr) {
      s.*(line.flag->variable) = read_flag(in.next_value());
      if (show.flag_shown) show.flag_shown(*line.flag);
    } else {
      // A number out of range costs only that field, which gets its default; the rest of the style
      // is still read.
      s.braille_page.*line.field = checked_setting(ctx.dialogs, s.Style_Name, line.key, in.next_value());
      if (show.field_shown) show.field_shown(line.field);
    }
  }
  s.braille_page.Offset_Text = read_flag(in.next_value());
  if (show.offset_text_shown) show.offset_text_shown();
  if (index == kSingleLineStyle) s.Single_Line_Style = true;
  if ((index == kLyricsStyle || index == kSingleLineStyle) && show.measures_per_section_offered)
    show.measures_per_section_offered(false);
  return true;
}

}  // namespace vellora
