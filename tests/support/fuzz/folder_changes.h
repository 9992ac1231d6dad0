#pragma once
// The files of one folder made, written, renamed or removed since the last look, as the kernel
// reports them (inotify). File times go by the clock's tick, so two writes within one tick look
// alike by their times; the kernel's reports miss none, and a folder nobody touched costs one
// read to find unchanged.

#include <filesystem>
#include <set>
#include <string>

namespace vellora::fuzz {

class FolderChanges {
 public:
  explicit FolderChanges(const std::filesystem::path& folder);
  ~FolderChanges();
  FolderChanges(const FolderChanges&) = delete;
  FolderChanges& operator=(const FolderChanges&) = delete;

  struct Changed {
    // Every file may have changed: the reports were lost, or there is no watch.
    bool all = false;
    std::set<std::string> names;
    bool any() const { return all || !names.empty(); }
  };
  // The files changed since the last call, each named once; the reports read are gone.
  Changed take();
  // The reports so far dropped unread, as after changes of one's own.
  void forget();

 private:
  int fd_ = -1;
};

}  // namespace vellora::fuzz
