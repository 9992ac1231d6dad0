/*
 * Checks one setting's text against a table of ranges and hands back either that text unchanged or
 * the setting's default, after a warning.
 */
#include "config/setting_ranges.h"

#include <string_view>

#include "base/leading_number.h"
#include "base/rounding.h"

namespace vellora {

namespace {

struct SettingRange {
  std::string_view key;
  double lowest;
  const char* fallback;
};

// The lowest values are those the dialog's OK buttons leave; the highest is the layout's 16-bit
// size for every one of them.
constexpr double kHighest = 32767;
// Keys are compared letter for letter with those callers pass, such as the keys of kStyleLines; a
// key spelled differently here would let its values through unchecked.
constexpr SettingRange kRanges[] = {
    {"Starting Measure Number", 0, "1"},
    {"Music Indent", 0, "2"},
    {"Lyric Indent", 0, "0"},
    {"Lyric Runover Indent", 0, "4"},
    {"Measures per Section", 1, "8"},
    {"Line Width", 20, "40"},
    {"Page Length", 1, "25"},
};

}  // namespace

std::string checked_setting(ui::DialogService& dialogs, const std::string& file, const std::string& key,
                            const std::string& value) {
  for (const SettingRange& range : kRanges) {
    if (range.key != key) continue;
    // Rounding serves the comparison only: a Line Width of "19.6" counts as 20 and is returned as
    // "19.6", while "12" is below 20 and gives "40".
    const double number = round_half_even(leading_number(value));
    if (number >= range.lowest && number <= kHighest) return value;
    dialogs.message_box("The " + key + " in " + file + " (" + value + ") is out of range (" +
                            std::to_string(static_cast<int>(range.lowest)) + " to " +
                            std::to_string(static_cast<int>(kHighest)) + "). The default " + range.fallback +
                            " is used.",
                        ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    return range.fallback;
  }
  return value;
}

}  // namespace vellora
