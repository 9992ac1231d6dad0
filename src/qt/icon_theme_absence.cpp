#include "qt/icon_theme_absence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <cstring>
#include <optional>

namespace vellora::qt {

namespace {

// An icon cache as the desktop's cache tool writes it: big-endian offsets into the file, a hash
// table of icon names and the list of the theme's folders the cache was made from.
class IconCache {
 public:
  explicit IconCache(const QByteArray& data) : data_(data) {}

  std::optional<quint32> read32(quint32 at) const {
    if (at > static_cast<quint32>(data_.size()) || data_.size() - at < 4) return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(data_.constData()) + at;
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
  }
  // The text at `at`, ended within the file; nullopt past it.
  std::optional<QByteArray> text(quint32 at) const {
    if (at >= static_cast<quint32>(data_.size())) return std::nullopt;
    const char* start = data_.constData() + at;
    const void* end = std::memchr(start, '\0', data_.size() - at);
    if (end == nullptr) return std::nullopt;
    return QByteArray(start, static_cast<const char*>(end) - start);
  }
  bool major_version_one() const { return data_.size() >= 2 && uchar(data_[0]) == 0 && uchar(data_[1]) == 1; }
  // The theme's folders the cache lists; nullopt when the list runs past the file.
  std::optional<QList<QByteArray>> folders() const {
    const auto list = read32(8);
    if (!list) return std::nullopt;
    const auto count = read32(*list);
    if (!count || *count > static_cast<quint32>(data_.size()) / 4) return std::nullopt;
    QList<QByteArray> names;
    for (quint32 i = 0; i < *count; ++i) {
      const auto at = read32(*list + 4 + 4 * i);
      const auto name = at ? text(*at) : std::nullopt;
      if (!name) return std::nullopt;
      names.append(*name);
    }
    return names;
  }
  // Whether the cache lists an icon of the name; nullopt when its table runs past the file.
  std::optional<bool> lists(const QByteArray& name) const {
    const auto table = read32(4);
    const auto buckets = table ? read32(*table) : std::nullopt;
    if (!buckets || *buckets == 0) return std::nullopt;
    auto entry = read32(*table + 4 + (hash(name) % *buckets) * 4);
    // Each entry is the next entry's place, its name's and its images'; a chain ends with an
    // offset no entry can have. The steps are bounded, so that a looping chain ends too.
    for (int steps = 0; entry && *entry > 0 && *entry <= static_cast<quint32>(data_.size()) - 12; ++steps) {
      if (steps > data_.size() / 12) return std::nullopt;
      const auto name_at = read32(*entry + 4);
      const auto entry_name = name_at ? text(*name_at) : std::nullopt;
      if (!entry_name) return std::nullopt;
      if (*entry_name == name) return true;
      entry = read32(*entry);
    }
    if (!entry) return std::nullopt;
    return false;
  }

 private:
  static quint32 hash(const QByteArray& name) {
    if (name.isEmpty()) return 0;
    quint32 h = static_cast<quint32>(static_cast<signed char>(name[0]));
    for (qsizetype i = 1; i < name.size(); ++i)
      h = (h << 5) - h + static_cast<quint32>(static_cast<signed char>(name[i]));
    return h;
  }

  const QByteArray& data_;
};

// Whether the theme folder's cache lists none of the names: nullopt when there is no cache, when
// the folder or one of the folders it lists changed after it, or when it cannot be read.
std::optional<bool> cache_lacks(const QString& theme_folder, const QStringList& names) {
  const QFileInfo cache_info(theme_folder + QStringLiteral("/icon-theme.cache"));
  if (!cache_info.exists()) return std::nullopt;
  const QDateTime made = cache_info.lastModified();
  if (made < QFileInfo(theme_folder).lastModified()) return std::nullopt;
  QFile file(cache_info.filePath());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = file.readAll();
  const IconCache cache(data);
  if (!cache.major_version_one()) return std::nullopt;
  const auto folders = cache.folders();
  if (!folders) return std::nullopt;
  for (const QByteArray& folder : *folders)
    if (made < QFileInfo(theme_folder + u'/' + QString::fromUtf8(folder)).lastModified()) return std::nullopt;
  for (const QString& name : names) {
    const auto listed = cache.lists(name.toUtf8());
    if (!listed) return std::nullopt;
    if (*listed) return false;
  }
  return true;
}

// The themes an index names after "Inherits=", wherever the line stands.
QStringList inherited_themes(const QString& index) {
  QFile file(index);
  QStringList themes;
  if (!file.open(QIODevice::ReadOnly)) return themes;
  // Read whole and cut at line ends: a large theme's index has thousands of lines, and reading
  // them one by one from the file cost more than the rest of the check.
  const QByteArray text = file.readAll();
  for (qsizetype start = 0; start < text.size();) {
    qsizetype end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    const QByteArrayView line = QByteArrayView(text).sliced(start, end - start).trimmed();
    start = end + 1;
    if (line.startsWith("Inherits")) {
      const qsizetype equals = line.indexOf('=');
      if (equals < 0) continue;
      for (const QByteArray& theme : line.sliced(equals + 1).toByteArray().split(','))
        if (!theme.trimmed().isEmpty()) themes.append(QString::fromUtf8(theme.trimmed()));
    }
  }
  return themes;
}

// The names and every shorter name cut at a dash ("go-up", "go").
QStringList with_shorter_names(const QStringList& names) {
  QStringList all;
  for (QString name : names) {
    while (!name.isEmpty()) {
      if (!all.contains(name)) all.append(name);
      const qsizetype dash = name.lastIndexOf(u'-');
      if (dash < 0) break;
      name.truncate(dash);
    }
  }
  return all;
}

}  // namespace

IconThemeFolders icon_theme_folders() {
  return {QIcon::themeName(), QIcon::fallbackThemeName(), QIcon::themeSearchPaths(),
          QIcon::fallbackSearchPaths()};
}

bool icon_themes_lack(const IconThemeFolders& folders, const QStringList& names) {
  const QStringList all_names = with_shorter_names(names);
  QStringList themes{folders.theme, folders.fallback_theme, QStringLiteral("hicolor")};
  themes.removeDuplicates();
  // The list grows as the themes name the ones they inherit.
  for (qsizetype t = 0; t < themes.size(); ++t) {
    if (themes[t].isEmpty()) continue;
    for (const QString& path : folders.search_paths) {
      const QString folder = path + u'/' + themes[t];
      if (QFileInfo(folder + QStringLiteral("/index.theme")).exists())
        for (const QString& parent : inherited_themes(folder + QStringLiteral("/index.theme")))
          if (!themes.contains(parent)) themes.append(parent);
      if (!QFileInfo(folder).isDir()) continue;
      const auto lacks = cache_lacks(folder, all_names);
      if (!lacks || !*lacks) return false;
    }
  }
  for (const QString& path : folders.fallback_paths)
    for (const QString& name : all_names)
      for (const char* suffix : {".png", ".xpm", ".svg", ".svgz"})
        if (QFileInfo::exists(path + u'/' + name + QLatin1String(suffix))) return false;
  return true;
}

}  // namespace vellora::qt
