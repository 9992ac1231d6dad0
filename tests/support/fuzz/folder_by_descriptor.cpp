#include "support/fuzz/folder_by_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace vellora::fuzz {

namespace {

// Far above the descriptors libFuzzer and the program open, below the smallest usual limit (1024).
constexpr int kDescriptor = 1000;

}  // namespace

FolderByDescriptor::FolderByDescriptor() : path_(folder_.path) {
  const int opened = ::open(folder_.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (opened < 0) return;
  held_ = ::fcntl(kDescriptor, F_GETFD) < 0 && ::dup2(opened, kDescriptor) == kDescriptor;
  ::close(opened);
  if (held_) path_ = "/proc/self/fd/" + std::to_string(kDescriptor);
}

FolderByDescriptor::~FolderByDescriptor() {
  if (held_) ::close(kDescriptor);
}

}  // namespace vellora::fuzz
