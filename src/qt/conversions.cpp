#include "qt/conversions.h"

#include <QKeyEvent>
#include <QPalette>
#include <QTextCursor>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "base/cp1252.h"
#include "ui/picture_box.h"

namespace vellora::qt {

QString to_qstring(std::string_view cp1252) { return QString::fromStdString(cp1252_to_utf8(cp1252)); }

std::string from_qstring(const QString& text) { return utf8_to_cp1252(text.toStdString()); }

QString to_widget_lines(std::string_view cp1252, QChar line_break) {
  // In one pass, character by character: a long document goes into its widget in a few copies.
  QString lines(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
  qsizetype length = 0;
  for (size_t i = 0; i < cp1252.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp1252[i]);
    if (byte == '\r' || byte == '\n') {
      lines[length++] = line_break;
      if (byte == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n') ++i;
    } else {
      // Every character of Windows-1252 is one of the basic plane.
      lines[length++] = QChar(static_cast<char16_t>(cp1252_code_point(byte)));
    }
  }
  lines.truncate(length);
  return lines;
}

std::string from_widget_lines(const QString& text) {
  QString lines = text;
  lines.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return from_qstring(lines);
}

namespace {
bool second_of_pair(std::string_view text, size_t i) {
  return i > 0 && text[i] == '\n' && text[i - 1] == '\r';
}
}  // namespace

int widget_position(std::string_view cp1252, int model_position) {
  const size_t end = std::min(static_cast<size_t>(std::max(model_position, 0)), cp1252.size());
  int position = 0;
  for (size_t i = 0; i < end; ++i)
    if (!second_of_pair(cp1252, i)) ++position;
  return position;
}

int model_position(std::string_view cp1252, int widget_position) {
  size_t i = 0;
  for (int seen = 0; i < cp1252.size() && seen < widget_position; ++i) {
    if (!second_of_pair(cp1252, i)) ++seen;
  }
  if (i < cp1252.size() && second_of_pair(cp1252, i)) ++i;  // never between CR and LF
  return static_cast<int>(i);
}

std::pair<int, int> model_selection(const QTextCursor& cursor, std::string_view cp1252) {
  const int start = model_position(cp1252, cursor.selectionStart());
  return {start, model_position(cp1252, cursor.selectionEnd()) - start};
}

void select_model_range(QTextCursor& cursor, std::string_view cp1252, int start, int length) {
  cursor.setPosition(widget_position(cp1252, start));
  cursor.setPosition(widget_position(cp1252, start + length), QTextCursor::KeepAnchor);
}

QString strip_mnemonic(const QString& caption) {
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size())
      ++i;
    else if (caption[i] == u'&')
      continue;
    plain.append(caption[i]);
  }
  return plain;
}

int pixels(int32_t twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / ui::kTwipsPerPixel));
}

int32_t twips(int pixels) { return static_cast<int32_t>(pixels) * ui::kTwipsPerPixel; }

QColor qt_colour(ui::Colour colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

void apply_colours(QWidget& widget, ui::Colour back, ui::Colour default_back, ui::Colour fore) {
  QPalette palette;
  if (back != default_back) {
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
      palette.setColor(role, qt_colour(back));
  }
  if (fore != ui::kBlack) {
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(role, qt_colour(fore));
  }
  widget.setAutoFillBackground(back != default_back);
  widget.setPalette(palette);
}

namespace {

// The faces the windows name that have no face of the same metrics here, with the face and scale
// that fit the boxes laid out for them. Arial, Times New Roman and Courier New need no entry:
// fontconfig gives Liberation Sans, Serif and Mono, which share their metrics.
struct FontMapping {
  const char* named;
  const char* family;
  double scale;
};
constexpr FontMapping kFontMappings[] = {
    // The dialog face: a bitmap face narrower than any sans face here at its size.
    {"MS Sans Serif", "Liberation Sans Narrow", 1.0},
    {"Small Fonts", "Liberation Sans Narrow", 1.0},
    // The splash title's face, a wide serif.
    {"Baskerville Old Face", "Liberation Serif", 1.0},
};

}  // namespace

QFont qt_font(const ui::FontSpec& wanted, double dots_per_inch) {
  QString family = to_qstring(wanted.name);
  double size = wanted.size;
  for (const FontMapping& m : kFontMappings) {
    if (wanted.name == m.named) {
      family = QString::fromLatin1(m.family);
      size *= m.scale;
    }
  }
  QFont font(family);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * dots_per_inch / 72.0))));
  font.setBold(wanted.bold);
  font.setItalic(wanted.italic);
  font.setUnderline(wanted.underline);
  return font;
}

void apply_pointer(QWidget& widget, ui::MousePointer pointer) {
  switch (pointer) {
    case ui::MousePointer::Default:
      widget.unsetCursor();
      return;
    case ui::MousePointer::Arrow:
      widget.setCursor(Qt::ArrowCursor);
      return;
    // The program's own pointer marks an editing point; the cross stands for it.
    case ui::MousePointer::Cross:
    case ui::MousePointer::Custom:
      widget.setCursor(Qt::CrossCursor);
      return;
    case ui::MousePointer::IBeam:
      widget.setCursor(Qt::IBeamCursor);
      return;
    case ui::MousePointer::Hourglass:
      widget.setCursor(Qt::WaitCursor);
      return;
  }
}

int key_code(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // Qt and the key codes share A..Z
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Clear:
      return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_NumLock:
      return 144;
    case Qt::Key_ScrollLock:
      return 145;
    default:
      break;
  }
  if (keypad) {
    switch (key) {
      case Qt::Key_Asterisk:
        return 106;
      case Qt::Key_Plus:
        return 107;
      case Qt::Key_Minus:
        return 109;
      case Qt::Key_Period:
        return 110;
      case Qt::Key_Slash:
        return 111;
      default:
        break;
    }
  }
  switch (key) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
      return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
      return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
      return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
      return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
      return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
      return 222;
    default:
      break;
  }
  // A key that types a character none of the codes above stands for ("#", "!", "%", a letter with
  // an accent) has the code of a key of miscellaneous characters: with no code at all it would be
  // taken for a key its handler cancelled, and type nothing.
  constexpr int kOtherCharacterKey = 223;
  const QString text = event.text();
  return text.size() == 1 && text.front().isPrint() ? kOtherCharacterKey : 0;
}

int shift_state(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) shift |= ui::kShiftKey;
  if (modifiers.testFlag(Qt::ControlModifier)) shift |= ui::kCtrlKey;
  if (modifiers.testFlag(Qt::AltModifier)) shift |= ui::kAltKey;
  // X11 reports AltGr (ISO_Level3_Shift, Mode_switch) as the group switch, Super as Meta.
  if (modifiers.testAnyFlags(Qt::MetaModifier | Qt::GroupSwitchModifier)) shift |= ui::kOtherModifierKey;
  return shift;
}

int mouse_buttons(Qt::MouseButtons buttons) {
  int mask = 0;
  if (buttons.testFlag(Qt::LeftButton)) mask |= ui::kLeftButton;
  if (buttons.testFlag(Qt::RightButton)) mask |= ui::kRightButton;
  if (buttons.testFlag(Qt::MiddleButton)) mask |= ui::kMiddleButton;
  return mask;
}

}  // namespace vellora::qt
