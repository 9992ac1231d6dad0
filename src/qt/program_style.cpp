#include "qt/program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <future>
#include <optional>
#include <vector>

#include "qt/icon_theme_absence.h"

namespace vellora::qt {

namespace {

// A style picture that asks the style for itself only when something draws or measures it.
class PictureWhenDrawn : public QIconEngine {
 public:
  // The option's common part (its direction above all) is kept for when the picture is made.
  PictureWhenDrawn(const QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option,
                   const QWidget* widget)
      : style_(style), which_(which), widget_(widget) {
    if (option != nullptr) option_.emplace(*option);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    picture().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return picture().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return picture().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return picture().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return picture().availableSizes(mode, state);
  }
  QString iconName() override { return picture().name(); }
  // A style has these pictures built in: asking whether there is one does not make it (a
  // sub-window asks as soon as its icon changes).
  bool isNull() override { return made_ && picture_.isNull(); }
  QString key() const override { return QStringLiteral("PictureWhenDrawn"); }
  QIconEngine* clone() const override { return new PictureWhenDrawn(*this); }

 private:
  const QIcon& picture() {
    if (!made_) {
      made_ = true;
      if (style_ != nullptr)
        picture_ = style_->standardIcon(which_, option_ ? &*option_ : nullptr, widget_.data());
    }
    return picture_;
  }

  QPointer<const QStyle> style_;
  QStyle::StandardPixmap which_;
  std::optional<QStyleOption> option_;
  QPointer<const QWidget> widget_;
  QIcon picture_;
  bool made_ = false;
};

// The pictures nothing shows until the user opens a menu or a bar gets too narrow: the overflow
// buttons' of the menu bar and the tool bars, and those of a document window's own menu. Made at
// once, they are read from image files, and the first such reading loads every image-format plugin.
bool made_when_drawn(QStyle::StandardPixmap which) {
  switch (which) {
    case QStyle::SP_ToolBarHorizontalExtensionButton:
    case QStyle::SP_ToolBarVerticalExtensionButton:
    case QStyle::SP_TitleBarMenuButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
      return true;
    default:
      return false;
  }
}

// What the arrow buttons ask at start-up, found before they ask: the arrows Qt's own styles draw
// when the icon theme has none, as images of the sizes they come in (empty when one is missing),
// and whether the icon themes of the folders searched then certainly have no arrows.
struct ArrowsAhead {
  std::vector<QImage> up;
  std::vector<QImage> down;
  IconThemeFolders folders;
  bool themes_lack_arrows = false;
};

// The built-in arrow's images, read as the PNG images they are, so that no image-format plugin is
// loaded to find out their format.
std::vector<QImage> read_built_in_arrow(bool up) {
  std::vector<QImage> sizes;
  for (const int size : {16, 32, 128}) {
    QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                            .arg(up ? "up" : "down")
                            .arg(size),
                        "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) return {};
    sizes.push_back(std::move(image));
  }
  return sizes;
}

// The icon theme's names of the up and the down arrow.
QStringList arrow_names() { return {QStringLiteral("go-up"), QStringLiteral("go-down")}; }

ArrowsAhead find_arrows(const IconThemeFolders& folders) {
  return {read_built_in_arrow(true), read_built_in_arrow(false), folders,
          icon_themes_lack(folders, arrow_names())};
}

QIcon icon_of(const std::vector<QImage>& sizes) {
  QIcon icon;
  for (const QImage& image : sizes) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}

class ProgramStyle : public QProxyStyle {
 public:
  explicit ProgramStyle(const QString& base_style) : QProxyStyle(base_style) {
    // Decoding the arrows' images is most of what the first window's arrow buttons cost: it is
    // done on a thread of its own while the windows are built, and waited for when first asked.
    if (draws_built_in_arrows())
      arrows_ = std::async(std::launch::async, find_arrows, icon_theme_folders()).share();
  }

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (made_when_drawn(which)) return QIcon(new PictureWhenDrawn(baseStyle(), which, option, widget));
    if ((which == SP_ArrowUp || which == SP_ArrowDown) && draws_built_in_arrows()) {
      const bool up = which == SP_ArrowUp;
      // The icon theme's arrows come first, as the style takes them; the themes' caches tell
      // most often that they have neither, without the search.
      const ArrowsAhead& ahead = arrows_.get();
      const bool themed = QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty() &&
                          !themes_lack_arrows(ahead) && !QIcon::fromTheme(arrow_names()[up ? 0 : 1]).isNull();
      if (!themed)
        if (QIcon arrow = icon_of(up ? ahead.up : ahead.down); !arrow.isNull()) return arrow;
    }
    return QProxyStyle::standardIcon(which, option, widget);
  }

 private:
  // Fusion, the style Qt gives a desktop without a style of its own, takes its arrows from the
  // icon theme or else from Qt's built-in pictures.
  bool draws_built_in_arrows() const {
    return baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0;
  }

  // The answer found ahead holds while the folders searched are those it was found for.
  static bool themes_lack_arrows(const ArrowsAhead& ahead) {
    const IconThemeFolders folders = icon_theme_folders();
    return folders == ahead.folders ? ahead.themes_lack_arrows : icon_themes_lack(folders, arrow_names());
  }

  std::shared_future<ArrowsAhead> arrows_;
};

}  // namespace

std::unique_ptr<QStyle> make_program_style(const QString& base_style) {
  return std::make_unique<ProgramStyle>(base_style);
}

void install_program_style() {
  // The chosen style is made afresh by its name, under the program's.
  QApplication::setStyle(make_program_style(QApplication::style()->name()).release());
}

}  // namespace vellora::qt
