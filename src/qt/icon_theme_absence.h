#pragma once
// Whether the desktop's icon themes certainly hold no icon of a name, told from the themes' icon
// caches: a search of the themes themselves first reads every theme's index, which takes a
// noticeable while at start-up.

#include <QString>
#include <QStringList>

namespace vellora::qt {

// Where icons are searched for, by theme and outside any.
struct IconThemeFolders {
  QString theme;               // the theme in use
  QString fallback_theme;      // the theme searched when the one in use has no icon
  QStringList search_paths;    // the folders holding the themes
  QStringList fallback_paths;  // the folders searched for icons outside any theme

  bool operator==(const IconThemeFolders&) const = default;
};

// The folders as Qt searches them for this application.
IconThemeFolders icon_theme_folders();

// True only when no search could find an icon of any of `names`, nor of the shorter names a search
// falls back to (cut at a dash): every folder of the theme in use, of the themes it inherits, of
// the fallback theme and of hicolor has an icon cache newer than the folder's contents that lists
// none of them, and no fallback folder holds an image of one. False when that cannot be told.
bool icon_themes_lack(const IconThemeFolders& folders, const QStringList& names);

}  // namespace vellora::qt
