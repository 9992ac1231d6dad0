// Embossing the braille window's text: the three ways to start it, the ports written as device
// files (here temporary files), the installed printer, and every way it can fail.

#include "emboss/emboss.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/device_embosser_port.h"
#include "score/installed_printers.h"
#include "support/test_app.h"

namespace vellora {
namespace {

const std::string kTwoPages = "AB\r\nCD\x01\r\nEF\x01\r\n";
const std::string kTwoPagesToAPort = "AB\r\nCD\f\r\nEF\f\r\n";
const std::string kTwoPagesToAPrinter = "AB\r\nCD\r\n\fEF\r\n\f";

// The standard box of a failure, with the line that names the device or queue and the cause.
std::string failure_box(int number, const std::string& cause) {
  return "WARNING!\rAn Error occured during the last process. \rIn Procedure Emboss\rError Number  " +
         std::to_string(number) + "\r" + cause +
         ".\rCheck that the Embosser is connected to the selected Port\rand that it is switched on.";
}

// A socket bound to a file, which opened as a file answers as a device node with nothing behind it
// does; no path binds nothing.
class SocketFile {
 public:
  explicit SocketFile(const std::filesystem::path& path) {
    if (path.empty()) return;
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << path;
  }
  ~SocketFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  SocketFile(const SocketFile&) = delete;
  SocketFile& operator=(const SocketFile&) = delete;

 private:
  int fd_ = -1;
};

// The application with the recording fakes and a braille document in its window.
struct Embossing : test::TestApp {
  Embossing() {
    app.braille_window.braille_box.set_text(kTwoPages);
    app.reg.Braille_Changed = false;
  }
  // Embosses on `port`, or with "WINDEV" on the printer at `printer_index` of those installed now.
  void emboss(const std::string& port, int printer_index = 0) {
    read_installed_printers(app.settings, fakes.printers);
    app.settings.Embosser_Port = port;
    app.settings.Embosser_Printer_Index = static_cast<int16_t>(printer_index);
    Emboss(app.emboss_context());
  }
  // Embossing never touches the document.
  void expect_document_kept() {
    EXPECT_EQ(app.braille_window.braille_box.text(), kTwoPages);
    EXPECT_FALSE(app.reg.Braille_Changed);
  }
};

TEST(Emboss, TheMenuTheHiddenButtonAndCtrlEInTheBrailleWindowEmboss) {
  Embossing e;
  e.app.settings.Embosser_Port = "COM1:";
  MainFrame& frame = e.app.main_frame;
  const ui::MenuItem* entry = frame.find_menu("Emboss");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->caption(), "&Emboss");
  EXPECT_EQ(entry->shortcut(), "Ctrl+E");
  ASSERT_NE(frame.find_menu("File")->find("Emboss"), nullptr);
  EXPECT_EQ(frame.emboss_button.caption(), "Emboss");
  EXPECT_FALSE(frame.emboss_button.visible());

  frame.find_menu("Emboss")->click();
  frame.emboss_button.click();
  ui::RichTextBox& text = e.app.braille_window.braille_box;
  auto key_down = [&text](int key, int shift) { text.on_key_down(key, shift); };
  key_down('E', 2);  // Ctrl+E
  key_down('E', 0);  // E
  key_down('E', 3);  // Ctrl+Shift+E
  key_down('R', 2);  // Ctrl+R
  ASSERT_EQ(e.fakes.embosser.written.size(), 3u);
  for (const auto& written : e.fakes.embosser.written) {
    EXPECT_EQ(written.port, "COM1:");
    EXPECT_EQ(written.bytes, kTwoPagesToAPort);
  }
  EXPECT_TRUE(e.dialogs.asked().empty());
  e.expect_document_kept();
}

// Each port writes its own device, and only that one; nothing is added to what the device gets.
TEST(Emboss, EachPortWritesItsOwnDeviceAsAFile) {
  Embossing e;
  std::map<std::string, std::string> devices;
  for (const char* port : {"LPT1:", "LPT2:", "COM1:", "COM2:"}) {
    const std::filesystem::path device = e.folder / (std::string(port, 4) + ".dev");
    test::write_bytes(device, {});
    devices[port] = device.string();
  }
  platform::DeviceEmbosserPort ports(devices);
  for (const auto& [port, device] : devices) {
    e.app.settings.Embosser_Port = port;
    Emboss(EmbossContext{e.app.settings, e.app.braille_window.braille_box.content(), ports, e.fakes.printers,
                         e.dialogs});
    EXPECT_EQ(test::file_bytes(device), kTwoPagesToAPort) << port;
    for (const auto& [other, other_device] : devices) {
      if (other > port) {
        EXPECT_EQ(test::file_bytes(other_device), "") << other << " after " << port;
      }
    }
  }
  EXPECT_TRUE(e.dialogs.asked().empty());
  e.expect_document_kept();
}

TEST(Emboss, TheStandardDevicesOfThePorts) {
  const std::map<std::string, std::string> expected{
      {"LPT1:", "/dev/lp0"}, {"LPT2:", "/dev/lp1"}, {"COM1:", "/dev/ttyS0"}, {"COM2:", "/dev/ttyS1"}};
  EXPECT_EQ(platform::standard_embosser_devices(), expected);
}

// A device that cannot be opened or written: one box that names the port, its device and the
// cause; nothing created, nothing else sent.
TEST(Emboss, ADeviceThatFailsShowsTheBoxOnceNamingDeviceAndCause) {
  const struct {
    const char* what;
    std::string device;  // under the test's folder unless absolute
    int number;
    std::string cause;  // after "LPT1: (device) "
  } cases[] = {
      {"a device that is not there", "missing/lp0", 75, "does not exist"},
      {"a device that takes nothing (a full disk)", "/dev/full", 57,
       "stopped taking the braille: No space left on device"},
      {"a device with nothing behind it", "socket", 75, "has no device connected"},
  };
  for (const auto& c : cases) {
    if (c.device.starts_with("/") && !std::filesystem::exists(c.device)) {
      ADD_FAILURE() << c.device << " is missing on this machine";
      continue;
    }
    Embossing e;
    const std::filesystem::path device =
        c.device.starts_with("/") ? std::filesystem::path(c.device) : e.folder / c.device;
    const SocketFile socket(c.device == "socket" ? device : std::filesystem::path());
    platform::DeviceEmbosserPort ports({{"LPT1:", device.string()}});
    e.app.settings.Embosser_Port = "LPT1:";
    Emboss(EmbossContext{e.app.settings, e.app.braille_window.braille_box.content(), ports, e.fakes.printers,
                         e.dialogs});
    ASSERT_EQ(e.dialogs.asked().size(), 1u) << c.what;
    EXPECT_EQ(e.dialogs.asked()[0].text, failure_box(c.number, "LPT1: (" + device.string() + ") " + c.cause))
        << c.what;
    EXPECT_EQ(e.dialogs.asked()[0].icon, ui::MsgIcon::Critical) << c.what;
    EXPECT_FALSE(std::filesystem::exists(e.folder / "missing")) << c.what;
    EXPECT_TRUE(e.fakes.printers.raw_jobs.empty()) << c.what;
    e.expect_document_kept();
  }
}

// A port the device map does not hold is never opened.
TEST(Emboss, APortWithoutADeviceIsNotOpened) {
  Embossing e;
  const std::filesystem::path device = e.folder / "lp0";
  test::write_bytes(device, {});
  platform::DeviceEmbosserPort ports({{"LPT1:", device.string()}});
  e.app.settings.Embosser_Port = "LPT2:";
  Emboss(EmbossContext{e.app.settings, e.app.braille_window.braille_box.content(), ports, e.fakes.printers,
                       e.dialogs});
  EXPECT_EQ(e.dialogs.messages(),
            std::vector<std::string>{failure_box(75, "LPT2: is no embosser port of this machine")});
  EXPECT_EQ(test::file_bytes(device), "");
}

// What the port or the queue answers decides the box, with the cause it gives, and nothing is
// reported that did not happen.
TEST(Emboss, FailuresOfPortsAndQueuesAreReportedByNumberAndCause) {
  using platform::SendReport;
  using platform::SendResult;
  const struct {
    const char* port;
    SendReport answer;
    std::vector<std::string> boxes;
  } cases[] = {
      {"LPT2:", {}, {}},
      {"LPT2:",
       {SendResult::NotOpened, "LPT2: (/dev/lp1) does not exist"},
       {failure_box(75, "LPT2: (/dev/lp1) does not exist")}},
      {"LPT2:",
       {SendResult::NotSent, "LPT2: (/dev/lp1) stopped taking the braille: Input/output error"},
       {failure_box(57, "LPT2: (/dev/lp1) stopped taking the braille: Input/output error")}},
      {"WINDEV", {}, {}},
      // A cause that starts the line starts with a capital, and reaches the box in its own code page.
      {"WINDEV",
       {SendResult::NotOpened, "the CUPS queue Präge is not accepting jobs"},
       {failure_box(482, "The CUPS queue Pr\xE4ge is not accepting jobs")}},
      {"WINDEV",
       {SendResult::NotSent, "the CUPS queue Generic refused the job: Bad document"},
       {failure_box(482, "The CUPS queue Generic refused the job: Bad document")}},
  };
  for (const auto& c : cases) {
    Embossing e;
    e.fakes.embosser.answer = c.answer;
    e.fakes.printers.raw_answer = c.answer;
    e.emboss(c.port, 1);
    EXPECT_EQ(e.dialogs.messages(), c.boxes) << c.port << " " << c.answer.cause;
    const bool printer = std::string(c.port) == "WINDEV";
    const bool sent = c.answer.result == SendResult::Sent;
    EXPECT_EQ(e.fakes.embosser.written.size(), !printer && sent ? 1u : 0u) << c.port;
    EXPECT_EQ(e.fakes.printers.raw_jobs.size(), printer && sent ? 1u : 0u) << c.port;
    e.expect_document_kept();
  }
}

TEST(Emboss, TheInstalledPrinterAtTheIndexTakesTheTextAsIs) {
  Embossing e;
  e.fakes.printers.printer_names = {"Office Printer", "Generic", "Embosser"};
  e.emboss("WINDEV", 1);
  ASSERT_EQ(e.fakes.printers.raw_jobs.size(), 1u);
  EXPECT_EQ(e.fakes.printers.raw_jobs[0].printer, "Generic");
  EXPECT_EQ(e.fakes.printers.raw_jobs[0].bytes, kTwoPagesToAPrinter);
  EXPECT_TRUE(e.fakes.embosser.written.empty());
  EXPECT_TRUE(e.dialogs.asked().empty());
  e.expect_document_kept();
}

TEST(Emboss, NoPrinterAtTheIndexShowsTheBoxAndSendsNothing) {
  const struct {
    std::vector<std::string> printers;
    int index;
  } cases[] = {{{}, 0}, {{"Generic"}, 1}, {{"Generic"}, -1}, {{"Office Printer", "Generic"}, 32767}};
  for (const auto& c : cases) {
    Embossing e;
    e.fakes.printers.printer_names = c.printers;
    e.emboss("WINDEV", c.index);
    const std::string cause = c.printers.empty()
                                  ? "No printer is installed to emboss on"
                                  : "No installed printer is chosen as the embosser (Embosser tab, F5)";
    EXPECT_EQ(e.dialogs.messages(), std::vector<std::string>{failure_box(9, cause)}) << c.index;
    EXPECT_TRUE(e.fakes.printers.raw_jobs.empty()) << c.index;
    EXPECT_TRUE(e.fakes.embosser.written.empty()) << c.index;
    e.expect_document_kept();
  }
}

// The queue chosen on the Embosser tab takes the braille, however many queues have been installed
// since the list was read: the index counts in the list the tab showed.
TEST(Emboss, TheQueueChosenTakesTheBrailleWhateverIsInstalledSince) {
  Embossing e;
  e.fakes.printers.printer_names = {"Embosser", "Office Printer"};
  read_installed_printers(e.app.settings, e.fakes.printers);
  e.app.settings.Embosser_Port = "WINDEV";
  e.app.settings.Embosser_Printer_Index = 0;
  e.fakes.printers.printer_names = {"Annex", "Embosser", "Office Printer"};
  Emboss(e.app.emboss_context());
  ASSERT_EQ(e.fakes.printers.raw_jobs.size(), 1u);
  EXPECT_EQ(e.fakes.printers.raw_jobs[0].printer, "Embosser");
  EXPECT_TRUE(e.dialogs.asked().empty());
}

// The setting comes from a preferences file that may have been edited: anything but the four ports
// and the installed printer is refused before anything is opened.
TEST(Emboss, ASettingThatNamesNoEmbosserIsRefused) {
  for (const char* setting : {"", "LPT1", "lpt1:", "LPT3:", "COM1: ", "WINDEV ", "windev", "/tmp/embossed",
                              "../Vellora.INI", "/dev/lp0"}) {
    Embossing e;
    e.emboss(setting);
    const std::vector<std::string> boxes = e.dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u) << setting;
    EXPECT_NE(boxes[0].find("\"" + std::string(setting) + "\" is not an embosser port"), std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("Nothing was embossed."), std::string::npos) << boxes[0];
    EXPECT_TRUE(e.fakes.embosser.written.empty()) << setting;
    EXPECT_TRUE(e.fakes.printers.raw_jobs.empty()) << setting;
    e.expect_document_kept();
  }
}

// A document without a cell, however many blank lines and pages it holds, would only feed blank
// sheets: the transcriber is told and no device or queue is sent a byte. One cell is braille.
TEST(Emboss, ADocumentWithoutBrailleIsToldAndNothingIsSent) {
  const struct {
    std::string text;
    bool braille;
  } cases[] = {{"", false},
               {"\r\n", false},
               {"   \r\n  \r\n", false},
               {"\x01\r\n", false},
               {" \r\n\x01\r\n\f", false},
               {"A", true},
               {"\r\n\x01\r\n,", true}};
  for (const auto& c : cases)
    for (const char* port : {"LPT1:", "WINDEV"}) {
      SCOPED_TRACE(testing::Message() << port << " " << testing::PrintToString(c.text));
      Embossing e;
      e.app.braille_window.braille_box.set_text(c.text);
      e.emboss(port, 1);
      const size_t sent = e.fakes.embosser.written.size() + e.fakes.printers.raw_jobs.size();
      EXPECT_EQ(sent, c.braille ? 1u : 0u);
      EXPECT_EQ(e.dialogs.messages(), c.braille ? std::vector<std::string>{}
                                                : std::vector<std::string>{"There is no braille to emboss."});
      EXPECT_EQ(e.app.braille_window.braille_box.text(), c.text);
    }
}

}  // namespace
}  // namespace vellora
