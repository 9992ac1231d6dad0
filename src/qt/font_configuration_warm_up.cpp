#include "qt/font_configuration_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace vellora::qt {

// Fontconfig makes its current configuration once, guarded for threads: whoever asks first reads
// it, and a second reader at the same moment only finds it made.
FontConfigurationWarmUp::FontConfigurationWarmUp() : reader_([] { FcInit(); }) {}

void FontConfigurationWarmUp::wait() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace vellora::qt
