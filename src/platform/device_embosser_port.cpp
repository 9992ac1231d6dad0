#include "platform/device_embosser_port.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vellora::platform {

namespace {

// Owns an open descriptor and closes it, whatever way the write ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; false when the device reports that what was written did not arrive.
  bool close() {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 || errno == EINTR;
  }

 private:
  int fd_;
};

// A serial line without an embosser's carrier signal would hold the open and every write forever:
// the line is told to ignore the modem signals. Its speed and framing stay as the system set them.
void ignore_modem_signals(int fd) {
  termios line{};
  if (::tcgetattr(fd, &line) != 0) return;
  line.c_cflag |= CLOCAL;
  ::tcsetattr(fd, TCSANOW, &line);
}

bool write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Why the device could not be opened, from the system's error number, as the user can act on it.
std::string open_failure(int error) {
  switch (error) {
    case ENOENT:
      return "does not exist";
    case EACCES:
    case EPERM:
    case EROFS:
      return "may not be written by this user (the lp or dialout group gives the right)";
    case ENXIO:
    case ENODEV:
      return "has no device connected";
    case EBUSY:
      return "is in use by another program";
    default:
      return std::string("cannot be opened: ") + std::strerror(error);
  }
}

}  // namespace

std::map<std::string, std::string> standard_embosser_devices() {
  return {{"LPT1:", "/dev/lp0"}, {"LPT2:", "/dev/lp1"}, {"COM1:", "/dev/ttyS0"}, {"COM2:", "/dev/ttyS1"}};
}

DeviceEmbosserPort::DeviceEmbosserPort(std::map<std::string, std::string> devices)
    : devices_(std::move(devices)) {}

SendReport DeviceEmbosserPort::write(const std::string& port, const std::string& bytes) {
  const auto device = devices_.find(port);
  if (device == devices_.end()) return {SendResult::NotOpened, port + " is no embosser port of this machine"};
  // Every message names the port and the device file behind it: "LPT1: (/dev/lp0)".
  const std::string named = port + " (" + device->second + ") ";
  const auto failed = [&](SendResult result, const std::string& why) {
    return SendReport{result, named + why};
  };
  // Opened without waiting for a serial line's carrier; the writes then wait for the embosser as
  // it takes the text in.
  Descriptor fd(::open(device->second.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_TRUNC | O_CLOEXEC));
  if (fd.get() < 0) return failed(SendResult::NotOpened, open_failure(errno));
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) < 0)
    return failed(SendResult::NotOpened, open_failure(errno));
  if (::isatty(fd.get()) != 0) ignore_modem_signals(fd.get());
  if (!write_all(fd.get(), bytes))
    return failed(SendResult::NotSent, std::string("stopped taking the braille: ") + std::strerror(errno));
  if (!fd.close())
    return failed(SendResult::NotSent,
                  std::string("did not take all of the braille: ") + std::strerror(errno));
  return {};
}

}  // namespace vellora::platform
