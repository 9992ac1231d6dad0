#include "windows/settings/braille_styles.h"

#include "base/failure.h"
#include "base/file_io.h"
#include "base/flag_text.h"
#include "config/config_lines.h"
#include "config/setting_ranges.h"
#include "windows/settings/braille_options.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

namespace {

inline constexpr std::size_t kStyleFileLines = 20;

// The lines of a style file after the format line, in file order: a flag, or a text box.
struct StyleLine {
  const BrailleFlag* flag;
  const char* key;
  ui::TextBox SettingsDialog::*box;
};

constexpr StyleLine kStyleLines[] = {
    {&braille_flag::LineBetweenParallels, nullptr, nullptr},
    {&braille_flag::GradeII, nullptr, nullptr},
    {nullptr, "Music Indent", &SettingsDialog::music_indent_box},
    {nullptr, "Lyric Indent", &SettingsDialog::lyric_indent_box},
    {nullptr, "Lyric Runover Indent", &SettingsDialog::lyric_runover_box},
    {nullptr, "Measures per Section", &SettingsDialog::bars_per_section_box},
    {&braille_flag::ClefSigns, nullptr, nullptr},
    {&braille_flag::HandSigns, nullptr, nullptr},
    {&braille_flag::StaffName, nullptr, nullptr},
    {&braille_flag::Tempo, nullptr, nullptr},
    {&braille_flag::MeasureNumber, nullptr, nullptr},
    {&braille_flag::MeasureOnFreeLine, nullptr, nullptr},
    {&braille_flag::TrackerDots, nullptr, nullptr},
    {&braille_flag::Lyrics, nullptr, nullptr},
    {&braille_flag::CapitalSigns, nullptr, nullptr},
    {&braille_flag::Repeats, nullptr, nullptr},
    {&braille_flag::OctaveSign, nullptr, nullptr},
    {&braille_flag::PageSystemMarking, nullptr, nullptr},
};

constexpr const char* kTextOffsetKey = "Text Offset at Start of Bar";

// What the style besides its options asks of the dialog: Lyrics and Single Line have no
// measures per section, and Single Line lays the braille out on one line.
void apply_style_extras(const PreferencesContext& ctx, int index) {
  if (index == kSingleLineStyle) ctx.settings.Single_Line_Style = true;
  if (index == kLyricsStyle || index == kSingleLineStyle)
    ctx.settings_dialog.bars_per_section_box.set_enabled(false);
}

}  // namespace

int style_index(std::string_view file) {
  for (int i = 0; i < static_cast<int>(kStyles.size()); ++i)
    if (file == kStyles[static_cast<std::size_t>(i)].file) return i;
  return -1;
}

bool Defaults_Read_Style(const PreferencesContext& ctx) {
  Settings& s = ctx.settings;
  SettingsDialog& f = ctx.settings_dialog;
  const int index = style_index(s.Style_Name);
  if (index < 0) {
    s.Single_Line_Style = false;
    f.bars_per_section_box.set_enabled(true);
    return true;
  }
  // The file is read whole first: a style that cannot be read leaves the one in force.
  std::vector<std::string> lines;
  try {
    lines = split_lines(read_config_file(s.Program_Folder / s.Style_Name));
  } catch (const Failure&) {
    lines.clear();
  }
  if (lines.size() < kStyleFileLines) {
    ctx.dialogs.message_box(
        "Style File " + s.Style_Name + " is missing or incomplete. The style in use is kept.",
        ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    return false;
  }
  s.Single_Line_Style = false;
  f.bars_per_section_box.set_enabled(true);
  LineReader in(std::move(lines));
  apply_braille_format(f, in.next_value());
  for (const StyleLine& line : kStyleLines) {
    if (line.flag != nullptr)
      apply_braille_flag(s, f, *line.flag, read_flag(in.next_value()));
    else
      (f.*line.box).set_text(checked_setting(ctx.dialogs, s.Style_Name, line.key, in.next_value()));
  }
  f.offset_text_check.set_value(read_flag(in.next_value()) ? 1 : 0);
  apply_style_extras(ctx, index);
  return true;
}

void Defaults_Write_Style(const PreferencesContext& ctx) {
  const Settings& s = ctx.settings;
  SettingsDialog& f = ctx.settings_dialog;
  if (style_index(s.Style_Name) < 0) return;
  LineWriter out;
  out.entry("Braille Format", braille_format_text(s.Braille_Format));
  for (const StyleLine& line : kStyleLines) {
    if (line.flag != nullptr)
      out.flag(line.flag->key, s.*(line.flag->variable));
    else
      out.entry(line.key, (f.*line.box).text());
  }
  out.flag(kTextOffsetKey, f.offset_text_check.value() == 1);
  try {
    write_file_replacing(s.Program_Folder / s.Style_Name, out.text());
  } catch (const Failure&) {
    ctx.dialogs.message_box("Style " + s.Style_Name + " Not Saved.", ui::MsgButtons::Ok,
                            ui::MsgIcon::Exclamation, ui::kAppTitle);
    return;
  }
  ctx.dialogs.message_box("Style " + s.Style_Name + " Saved.", ui::MsgButtons::Ok, ui::MsgIcon::None,
                          ui::kAppTitle);
}

bool run_style_command(const PreferencesContext& ctx, int index) {
  Settings& s = ctx.settings;
  const StyleInfo& style = kStyles[static_cast<std::size_t>(index)];
  const std::string in_force = s.Style_Name;
  s.Style_Name = style.file;
  if (!Defaults_Read_Style(ctx)) {
    s.Style_Name = in_force;
    return false;
  }
  // Selecting another entry runs the list's handler, which runs this command once more inside.
  if (ctx.settings_dialog.style_box.list_index() != index)
    ctx.settings_dialog.style_box.set_list_index(index);
  for (std::size_t i = 0; i < kStyles.size(); ++i)
    if (ui::MenuItem* item = ctx.frame.find_menu(kStyles[i].menu_item))
      item->set_checked(static_cast<int>(i) == index);
  ctx.frame.Translate_Click();
  return true;
}

}  // namespace vellora
