/*
 * Moves a braille style between its file and the dialog. Reading hands the settings to
 * read_style_file together with callbacks that show each value in the Braille tab's controls;
 * writing goes the other way, from the settings and boxes through a LineWriter into the file.
 * Settings::Style_Name names the file in both directions, so it must be set before either starts.
 * A style command wraps the read: it switches the name, loads, then brings list, menu and
 * translation into line.
 */
#include "windows/settings/braille_styles.h"

#include <string>
#include <utility>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/file_io.h"
#include "config/config_lines.h"
#include "windows/settings/braille_options.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

namespace {

// The Braille tab's box that shows a braille page field of a style.
ui::TextBox& style_field_box(SettingsDialog& f, const std::string BraillePageFields::*field) {
  // A text line in kStyleLines needs a row here; without one, saving a style ends in the failure
  // below.
  const std::pair<const std::string BraillePageFields::*, ui::TextBox SettingsDialog::*> boxes[] = {
      {&BraillePageFields::Music_Indent, &SettingsDialog::music_indent_box},
      {&BraillePageFields::Lyric_Indent, &SettingsDialog::lyric_indent_box},
      {&BraillePageFields::Lyric_Runover_Indent, &SettingsDialog::lyric_runover_box},
      {&BraillePageFields::Measures_Per_Section, &SettingsDialog::bars_per_section_box},
  };
  for (const auto& [shown, box] : boxes)
    if (shown == field) return f.*box;
  fail(kFailureSubscript, "no box shows this braille page field");
}

}  // namespace

// The callbacks hold references to the dialog and the settings, so the returned context must not
// outlive either.
StyleFileContext style_file_context(const PreferencesContext& ctx) {
  SettingsDialog& f = ctx.settings_dialog;
  const Settings& s = ctx.settings;
  StyleShowing showing{
      // The option's handler takes the format.
      [&f, &s] {
        (s.Braille_Format == 1 ? f.bar_over_bar_option : f.section_by_section_option).set_value(true);
      },
      // The box's handler runs, as a click would.
      [&f, &s](const BrailleFlagKey& flag) {
        (f.*braille_flag_box(flag.variable)).set_value(s.*flag.variable ? 1 : 0);
      },
      [&f, &s](const std::string BraillePageFields::*field) {
        // Setting the text runs the box's on_change, which writes the same text back into the
        // setting.
        style_field_box(f, field).set_text(s.braille_page.*field);
      },
      [&f, &s] { f.offset_text_check.set_value(s.braille_page.Offset_Text ? 1 : 0); },
      [&f](bool offered) { f.bars_per_section_box.set_enabled(offered); }};
  return StyleFileContext{ctx.settings, ctx.dialogs, std::move(showing)};
}

bool Defaults_Read_Style(const PreferencesContext& ctx) { return read_style_file(style_file_context(ctx)); }

void Defaults_Write_Style(const PreferencesContext& ctx) {
  const Settings& s = ctx.settings;
  SettingsDialog& f = ctx.settings_dialog;
  if (style_index(s.Style_Name) < 0) return;
  LineWriter out;
  // The order is format, kStyleLines, text offset; a file of fewer than 20 lines is refused on
  // reading.
  out.entry("Braille Format", braille_format_text(s.Braille_Format));
  for (const StyleLine& line : kStyleLines) {
    if (line.flag != nullptr)
      out.flag(line.flag->key, s.*(line.flag->variable));
    else
      out.entry(line.key, style_field_box(f, line.field).text());
  }
  out.flag(kTextOffsetKey, f.offset_text_check.value() == 1);
  try {
    write_file_replacing(s.Program_Folder / s.Style_Name, out.text());
  } catch (const Failure& failure) {
    ctx.dialogs.message_box(
        "Style " + s.Style_Name + " Not Saved.\r" + utf8_to_cp1252(failure.detail()) + ".",
        ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    return;
  }
  ctx.dialogs.message_box("Style " + s.Style_Name + " Saved.", ui::MsgButtons::Ok, ui::MsgIcon::None,
                          ui::kAppTitle);
}

bool run_style_command(const PreferencesContext& ctx, int index) {
  Settings& s = ctx.settings;
  const StyleInfo& style = kStyles[static_cast<std::size_t>(index)];
  const std::string in_force = s.Style_Name;
  // The read finds its file through Style_Name, so the new name goes in first and the old one
  // returns if loading fails.
  s.Style_Name = style.file;
  if (!Defaults_Read_Style(ctx)) {
    s.Style_Name = in_force;
    return false;
  }
  // Selecting another entry runs the list's handler, which runs this command once more inside.
  if (ctx.settings_dialog.style_box.list_index() != index)
    ctx.settings_dialog.style_box.set_list_index(index);
  // With index 2 the third entry is checked and the others unchecked; a style whose menu item is
  // not found is passed over.
  for (std::size_t i = 0; i < kStyles.size(); ++i)
    if (ui::MenuItem* item = ctx.frame.find_menu(kStyles[i].menu_item))
      item->set_checked(static_cast<int>(i) == index);
  ctx.frame.Translate_Click();
  return true;
}

}  // namespace vellora
