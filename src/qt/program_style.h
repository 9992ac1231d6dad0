#pragma once
// The look of the program's widgets: the desktop's own style, with the pictures it would read from
// image files made without loading an image-format plugin at start-up (those of buttons that
// seldom show are made when first drawn, the spin arrows are read as the PNG images they are), and
// the icon theme searched for the arrows only when its caches do not tell that it has none. The
// arrows' images and the caches' answer are found on a thread the style starts, while the first
// windows are built.

#include <QString>
#include <QStyle>
#include <memory>

namespace vellora::qt {

// The program's style over a new style of the given name (as QStyleFactory knows it).
std::unique_ptr<QStyle> make_program_style(const QString& base_style);

// Puts the program's style over the one Qt chose for this application (the desktop's, or the one
// named by -style or QT_STYLE_OVERRIDE). Called once, after the QApplication is made and before
// any widget is.
void install_program_style();

}  // namespace vellora::qt
