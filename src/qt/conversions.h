#pragma once
// What crosses between the window model and Qt: Windows-1252 text, twips, colours, fonts, mouse
// pointers and keys.

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>
#include <utility>

#include "ui/geometry.h"
#include "ui/window.h"

class QKeyEvent;
class QTextCursor;
class QWidget;

namespace vellora::qt {

QString to_qstring(std::string_view cp1252);
std::string from_qstring(const QString& text);

// Multi-line text boxes hold CR LF line breaks; the Qt text widgets hold one line feed (a rich-text
// document a paragraph separator). A lone CR or LF in the model shows as a line break too.
QString to_widget_lines(std::string_view cp1252, QChar line_break = QChar(u'\n'));
std::string from_widget_lines(const QString& text);
// Caret positions: the model counts bytes with CR LF as two, the widget counts characters.
int widget_position(std::string_view cp1252, int model_position);
int model_position(std::string_view cp1252, int widget_position);
// A text cursor's selection in model positions, start and length; and selecting by them.
std::pair<int, int> model_selection(const QTextCursor& cursor, std::string_view cp1252);
void select_model_range(QTextCursor& cursor, std::string_view cp1252, int start, int length);

// "&File" -> "File", "&&" -> "&": the caption as a screen reader should speak it.
QString strip_mnemonic(const QString& caption);

// 15 twips to a pixel (96 dots per inch).
int pixels(int32_t twips);
int32_t twips(int pixels);

QColor qt_colour(ui::Colour colour);
// Colours the program chose are shown; a kind's own default colours leave the desktop theme's.
void apply_colours(QWidget& widget, ui::Colour back, ui::Colour default_back, ui::Colour fore);
// Sizes in points become pixels at the given resolution, so text keeps its size on the screen's
// 96-dpi grid of twips whatever resolution the display reports.
QFont qt_font(const ui::FontSpec& wanted, double dots_per_inch = 96);
// The program's music font, whose letters are signs, not words.
inline constexpr const char* kMusicFontFamily = "Vellora";
inline bool is_music_font(const ui::FontSpec& wanted) { return wanted.name == kMusicFontFamily; }
void apply_pointer(QWidget& widget, ui::MousePointer pointer);

// The key's code as the program's key handlers number keys (A = 65, F1 = 112, Left = 37 …); 0 for
// keys that have none.
int key_code(const QKeyEvent& event);
// Shift 1, Ctrl 2, Alt 4.
int shift_state(Qt::KeyboardModifiers modifiers);
// Left 1, right 2, middle 4.
int mouse_buttons(Qt::MouseButtons buttons);

}  // namespace vellora::qt
