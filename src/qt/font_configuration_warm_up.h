#pragma once
// Reads the desktop's font configuration (its files and font caches) on a thread of its own while
// the rest of the start-up goes on: the first font the program adds or draws with would otherwise
// read it on the main thread, before the main window can show.

#include <thread>

namespace vellora::qt {

class FontConfigurationWarmUp {
 public:
  FontConfigurationWarmUp();
  // Waits until the configuration is read; after it the main thread finds it ready. Leaving the
  // scope waits too.
  void wait();

 private:
  std::jthread reader_;
};

}  // namespace vellora::qt
