#pragma once
// A braille style file read into the settings model: the braille format, the braille flags, the
// indents and measures per section, and the text offset, 20 lines in the program folder named by
// Style_Name (config/style_files.h lists the five). The windows that show these settings follow
// each value the moment it is set.

#include <functional>
#include <string>
#include <string_view>

#include "config/braille_option_keys.h"
#include "score/braille_page_fields.h"
#include "score/settings.h"
#include "ui/dialog_service.h"

namespace vellora {

inline constexpr int kLyricsStyle = 2;
inline constexpr int kSingleLineStyle = 3;

// The index of a style by its file name, or -1 when the name is none of the five.
int style_index(std::string_view file);

// A line of a style file after the format line, in file order: a braille flag, or a braille page
// field under its key.
struct StyleLine {
  const BrailleFlagKey* flag;
  const char* key;
  std::string BraillePageFields::*field;
};

inline constexpr StyleLine kStyleLines[] = {
    {&braille_key::LineBetweenParallels, nullptr, nullptr},
    {&braille_key::GradeII, nullptr, nullptr},
    {nullptr, "Music Indent", &BraillePageFields::Music_Indent},
    {nullptr, "Lyric Indent", &BraillePageFields::Lyric_Indent},
    {nullptr, "Lyric Runover Indent", &BraillePageFields::Lyric_Runover_Indent},
    {nullptr, "Measures per Section", &BraillePageFields::Measures_Per_Section},
    {&braille_key::ClefSigns, nullptr, nullptr},
    {&braille_key::HandSigns, nullptr, nullptr},
    {&braille_key::StaffName, nullptr, nullptr},
    {&braille_key::Tempo, nullptr, nullptr},
    {&braille_key::MeasureNumber, nullptr, nullptr},
    {&braille_key::MeasureOnFreeLine, nullptr, nullptr},
    {&braille_key::TrackerDots, nullptr, nullptr},
    {&braille_key::Lyrics, nullptr, nullptr},
    {&braille_key::CapitalSigns, nullptr, nullptr},
    {&braille_key::Repeats, nullptr, nullptr},
    {&braille_key::OctaveSign, nullptr, nullptr},
    {&braille_key::PageSystemMarking, nullptr, nullptr},
};

// The last line: whether texts stand offset at the start of a bar.
inline constexpr const char* kTextOffsetKey = "Text Offset at Start of Bar";

// What the windows are told as a style is read; each may be left empty (no window shows the
// settings).
struct StyleShowing {
  // The braille format the file names was set.
  std::function<void()> format_shown;
  std::function<void(const BrailleFlagKey&)> flag_shown;
  // A braille page field (an indent, the measures per section, the text offset) was set.
  std::function<void(const std::string BraillePageFields::*)> field_shown;
  std::function<void()> offset_text_shown;
  // Whether the style has measures per section to offer (Lyrics and Single Line have none).
  std::function<void(bool)> measures_per_section_offered;
};

// The settings model a style is read into, the message boxes, and the windows that follow.
struct StyleFileContext {
  Settings& settings;
  ui::DialogService& dialogs;
  StyleShowing showing;
};

// Reads the style file named by Style_Name into the settings, with what the style asks besides
// (Single Line sets Single_Line_Style; Lyrics and Single Line offer no measures per section). With
// no style current it only clears Single_Line_Style and offers the measures per section again.
// Returns false when the file is missing, unreadable or shorter than 20 lines: then nothing is
// changed and the user is told.
bool read_style_file(const StyleFileContext& ctx);

}  // namespace vellora
