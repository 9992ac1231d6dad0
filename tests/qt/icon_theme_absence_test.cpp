// The icon themes are known to lack an icon only when their caches, up to date, say so for every
// theme a search would look in; whatever cannot be told sends the program to the search itself.

#include "qt/icon_theme_absence.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vellora {
namespace {

// The hash the desktop's cache tool files icon names by.
quint32 name_hash(const QByteArray& name) {
  // The first byte starts the hash, so the name must not be empty. Bytes are taken as signed: one
  // above 0x7F is extended with ones, which changes the hash of names outside ASCII.
  quint32 h = static_cast<quint32>(static_cast<signed char>(name[0]));
  // Shifting by 5 and taking `h` away multiplies by 31, wrapping at 32 bits. For "go" that is 103
  // * 31 + 111 = 3304, which falls in chain 1 of 3.
  for (qsizetype i = 1; i < name.size(); ++i)
    h = (h << 5) - h + static_cast<quint32>(static_cast<signed char>(name[i]));
  return h;
}

// An icon cache laid out as the desktop's cache tool lays it: big-endian, the names filed in
// `buckets` chains, every icon in the first of `folders`.
QByteArray icon_cache(const QStringList& folders, const QStringList& icons, quint32 buckets = 3) {
  QByteArray out;
  const auto put16 = [&](quint16 v) {
    out.append(char(v >> 8));
    out.append(char(v & 0xff));
  };
  const auto put32 = [&](quint32 v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(char((v >> shift) & 0xff));
  };
  // Overwrites four bytes already written, for offsets known only once what they point to has been
  // laid down.
  const auto set32 = [&](qsizetype at, quint32 v) {
    for (int i = 0; i < 4; ++i) out[at + i] = char((v >> (24 - 8 * i)) & 0xff);
  };
  // Gives back the offset at which the text starts; the records refer to names by it.
  const auto put_text = [&](const QString& text) {
    const auto at = static_cast<quint32>(out.size());
    out.append(text.toUtf8());
    out.append('\0');
    return at;
  };
  put16(1);
  put16(0);
  // Bytes 4 and 8 hold places for the offsets of the chain table and the folder table, filled in
  // below.
  put32(0);
  put32(0);
  std::vector<quint32> names, folder_names, entries;
  // The names come first because the records need their offsets. With the icon "go" and the folder
  // "16x16/actions" they end at byte 29 and are padded to 32, so that the numbers after them start
  // on a multiple of four.
  for (const QString& icon : icons) names.push_back(put_text(icon));
  for (const QString& folder : folders) folder_names.push_back(put_text(folder));
  while (out.size() % 4 != 0) out.append('\0');
  // 0xFFFFFFFF marks the end of a chain, and so also a chain with no icon in it.
  std::vector<quint32> chain_heads(buckets, 0xFFFFFFFF);
  for (qsizetype i = 0; i < icons.size(); ++i) {
    const auto images = static_cast<quint32>(out.size());
    put32(1);
    put16(0);
    put16(0);
    put32(0);
    const auto entry = static_cast<quint32>(out.size());
    const quint32 bucket = name_hash(icons[i].toUtf8()) % buckets;
    // The new entry points to the chain's former head and then becomes the head itself, so of two
    // names in one chain the later is met first and the earlier ends it.
    put32(chain_heads[bucket]);
    put32(names[static_cast<size_t>(i)]);
    put32(images);
    chain_heads[bucket] = entry;
  }
  // In the example of "go" the image record takes bytes 32 to 43 and the entry 44 to 55, so the
  // chain table starts at 56 and, with three chains, the folder table at 72.
  set32(4, static_cast<quint32>(out.size()));
  put32(buckets);
  for (const quint32 head : chain_heads) put32(head);
  set32(8, static_cast<quint32>(out.size()));
  put32(static_cast<quint32>(folders.size()));
  for (const quint32 at : folder_names) put32(at);
  return out;
}

// Builds icon themes on disk for the check to read. `fresh_root` must come before the other
// helpers, which all work under its folder. An ASSERT that fails in a helper leaves that helper
// only, not the test that called it.
class IconThemeAbsence : public ::testing::Test {
 public:
  // Replacing the old folder deletes it with all its themes, so nothing of one case is left for
  // the next.
  void fresh_root() {
    root_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(root_->isValid());
  }
  QString path(const QString& relative) const { return root_->path() + u'/' + relative; }
  void write(const QString& relative, const QByteArray& bytes) {
    const QString file = path(relative);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  // A theme folder with an index naming its folders (and the themes it inherits) and one image in
  // each, `icons` listed by a cache written after them.
  void theme(const QString& name, const QStringList& icons, const QString& inherits = {}) {
    QByteArray index = "[Icon Theme]\nName=" + name.toUtf8() + "\nDirectories=16x16/actions\n";
    if (!inherits.isEmpty()) index += "Inherits=" + inherits.toUtf8() + "\n";
    index += "\n[16x16/actions]\nSize=16\n";
    // The index and the image are written before the cache, because adding them changes the times
    // of the folders the cache is compared with.
    write(QStringLiteral("icons/%1/index.theme").arg(name), index);
    write(QStringLiteral("icons/%1/16x16/actions/placeholder.png").arg(name), "png");
    write(QStringLiteral("icons/%1/icon-theme.cache").arg(name),
          icon_cache({QStringLiteral("16x16/actions")}, icons));
    // The cache is newer than what it was made from, as the tool leaves it.
    QFile cache(path(QStringLiteral("icons/%1/icon-theme.cache").arg(name)));
    // Qt sets a file's time only while the file is open. A minute ahead keeps the cache newer than
    // its folders even where file times are coarse.
    ASSERT_TRUE(cache.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        cache.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
  }
  // Both folder lists lie under the temporary root, so icons installed on the machine are not
  // named here.
  qt::IconThemeFolders folders(const QString& theme) const {
    return {
        theme, QStringLiteral("hicolor"), {path(QStringLiteral("icons"))}, {path(QStringLiteral("pixmaps"))}};
  }

  std::unique_ptr<QTemporaryDir> root_;
};

TEST_F(IconThemeAbsence, TellsALackOnlyWhenEveryThemeSearchedAndTheFallbackFoldersHaveNone) {
  // Both names have a part before the dash, which is what the case of the shorter name lists: "go"
  // alone is enough for the themes not to lack them.
  const QStringList arrows{QStringLiteral("go-up"), QStringLiteral("go-down")};
  struct Case {
    const char* what;
    std::function<void(IconThemeAbsence&)> make;
    bool lacks;
  };
  const std::vector<Case> cases = {
      {"no theme lists them",
       [](IconThemeAbsence& t) {
         t.theme("hicolor", {"app", "go-left"});
       },
       true},
      {"the theme in use lists one",
       [](IconThemeAbsence& t) {
         // One of the two names is enough; "go-up" is still missing here.
         t.theme("hicolor", {"app", "go-down"});
       },
       false},
      {"a shorter name is listed", [](IconThemeAbsence& t) { t.theme("hicolor", {"go"}); }, false},
      {"an inherited theme lists one",
       [](IconThemeAbsence& t) {
         t.theme("hicolor", {"app"}, "Parent");
         t.theme("Parent", {"go-up"});
       },
       false},
      {"an inherited theme lacks them too",
       [](IconThemeAbsence& t) {
         t.theme("hicolor", {"app"}, "Parent");
         t.theme("Parent", {"media-play"});
       },
       true},
      {"a fallback folder holds one",
       [](IconThemeAbsence& t) {
         t.theme("hicolor", {"app"});
         // The image lies outside any theme and no cache lists it, so only a look into the folder
         // itself can find it.
         t.write("pixmaps/go-up.xpm", "xpm");
       },
       false},
      {"a theme folder has no cache",
       [](IconThemeAbsence& t) {
         t.theme("hicolor", {"app"});
         QFile::remove(t.path("icons/hicolor/icon-theme.cache"));
       },
       false},
      {"a folder changed after the cache",
       [](IconThemeAbsence& t) {
         t.theme("hicolor", {"app"});
         // A new image in a folder of the theme: the folder changes, the theme's own does not.
         const timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 600, 0}};
         // The access time is left alone and the change is set 600 seconds ahead, beyond the 60
         // that `theme` gives the cache; a smaller lead would leave the cache the newer of the
         // two.
         ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(t.path("icons/hicolor/16x16/actions")).constData(),
                             later, 0),
                   0);
       },
       false},
      {"the cache is cut short",
       [](IconThemeAbsence& t) {
         t.theme("hicolor", {"app"});
         QFile cache(t.path("icons/hicolor/icon-theme.cache"));
         ASSERT_TRUE(cache.open(QIODevice::ReadWrite));
         // Twenty bytes keep the 12-byte header, but the tables it points to, at bytes 56 and 72,
         // are gone. The time is set again afterwards because resizing changes it, so that the cut
         // and not the cache's age decides.
         ASSERT_TRUE(cache.resize(20));
         ASSERT_TRUE(
             cache.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_root();
    c.make(*this);
    EXPECT_EQ(qt::icon_themes_lack(folders(QStringLiteral("hicolor")), arrows), c.lacks);
  }
}

// The desktop's own cache tool, where the machine has it, files the names as the check reads them.
TEST_F(IconThemeAbsence, ReadsTheCachesTheDesktopsToolWrites) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("gtk-update-icon-cache"));
  if (tool.isEmpty()) GTEST_SKIP() << "no gtk-update-icon-cache on this machine";
  const auto make_theme = [&](const QStringList& icons) {
    fresh_root();
    write(QStringLiteral("icons/hicolor/index.theme"),
          "[Icon Theme]\nName=hicolor\nDirectories=16x16/actions,32x32/apps\n\n[16x16/actions]\nSize=16\n\n"
          "[32x32/apps]\nSize=32\n");
    write(QStringLiteral("icons/hicolor/32x32/apps/vellora.png"), "png");
    for (const QString& icon : icons)
      write(QStringLiteral("icons/hicolor/16x16/actions/%1.png").arg(icon), "png");
    QProcess run;
    // `--force` has the cache written whatever the tool thinks of its age, so the outcome does not
    // hang on file times.
    run.start(tool, {QStringLiteral("--force"), QStringLiteral("--ignore-theme-index"),
                     QStringLiteral("--quiet"), path(QStringLiteral("icons/hicolor"))});
    // False both when the tool could not be started and when it did not end in time; the exit code
    // means something only after this.
    ASSERT_TRUE(run.waitForFinished());
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  };
  const QStringList arrows{QStringLiteral("go-up"), QStringLiteral("go-down")};
  // Twelve names spread over the chains the tool makes. Four begin with "go-" like the arrows, so
  // a match on the beginning alone would be caught.
  const QStringList many{"media-play", "media-stop", "edit-copy", "edit-paste", "go-left",  "go-right",
                         "go-first",   "go-last",    "zoom-in",   "zoom-out",   "list-add", "list-remove"};
  make_theme(many);
  EXPECT_TRUE(qt::icon_themes_lack(folders(QStringLiteral("hicolor")), arrows));
  // The same names and one arrow more: the answer must turn on that single entry.
  make_theme(many + QStringList{QStringLiteral("go-down")});
  EXPECT_FALSE(qt::icon_themes_lack(folders(QStringLiteral("hicolor")), arrows));
}

}  // namespace
}  // namespace vellora
