// The embosser as an installed printer, against a real CUPS of the test's own: the Embosser tab
// lists its queues, and a raw queue hands the embosser exactly the bytes of the braille pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/application.h"
#include "platform/fake_platform.h"
#include "qt/desktop_printers.h"
#include "qt/private_cups.h"
#include "ui/scripted_dialogs.h"
#include "windows/device_lists.h"

namespace vellora {
namespace {

// The program on the desktop's printers, everything else recorded.
struct ProgramOnCups {
  platform::FakePlatform fakes;
  qt::DesktopPrinters printers;
  ui::ScriptedDialogs dialogs;
  Application app{platform::Platform{fakes.fonts, fakes.sounds, fakes.clock, fakes.midi, printers,
                                     fakes.embosser, fakes.help, fakes.clipboard},
                  dialogs};
};

#define START_PRIVATE_CUPS(cups)                                                                     \
  test::PrivateCups cups;                                                                            \
  if (cups.missing()) GTEST_SKIP() << cups.problem() << "; the test against a real CUPS is skipped"; \
  ASSERT_EQ(cups.problem(), "")

TEST(CupsEmbosser, TheQueueIsListedAndTheJobReachesTheEmbosserByteForByte) {
  START_PRIVATE_CUPS(cups);
  ASSERT_TRUE(cups.add_raw_queue("Office")) << cups.problem();
  ASSERT_TRUE(cups.add_raw_queue("Embosser")) << cups.problem();
  ProgramOnCups p;
  fill_printer_lists(p.app);
  const ui::ComboBox& list = p.app.Form3.Combo1;
  int embosser = -1;
  for (int i = 0; i < list.list_count(); ++i)
    if (list.list(i) == "Embosser") embosser = i;
  ASSERT_GE(embosser, 0) << "the Embosser tab does not list the queue";

  p.app.settings.Embosser_Port = "WINDEV";
  p.app.settings.Embosser_Printer_Index = static_cast<int16_t>(embosser);
  // Two pages ended by their marks, and a last one without.
  p.app.Form2.Text1.set_text("AB\r\nCD\x01\r\nEF\x01\r\nGH");
  p.app.MDIForm1.find_menu("Emboss")->click();
  EXPECT_TRUE(p.dialogs.asked().empty()) << p.dialogs.asked()[0].text;
  const std::optional<std::string> job = cups.next_job();
  ASSERT_TRUE(job) << "no job arrived:\n" << cups.log_tail();
  EXPECT_EQ(*job, "AB\r\nCD\r\n\fEF\r\n\fGH\r\n\f");
  EXPECT_EQ(p.app.Form2.Text1.text(), "AB\r\nCD\x01\r\nEF\x01\r\nGH");
}

// A job CUPS refuses is withdrawn and reported; a queue that is not there is never opened.
TEST(CupsEmbosser, AJobThatCannotBeSentIsReportedAndNothingArrives) {
  START_PRIVATE_CUPS(cups);
  ASSERT_TRUE(cups.add_raw_queue("Embosser")) << cups.problem();
  qt::DesktopPrinters printers;
  // CUPS takes no empty document.
  EXPECT_EQ(printers.send_raw("Embosser", ""), platform::SendResult::NotSent);
  EXPECT_EQ(printers.send_raw("Elsewhere", "AB\r\n\f"), platform::SendResult::NotOpened);
  EXPECT_EQ(printers.send_raw("Embosser", "AB\r\n\f"), platform::SendResult::Sent);
  // Only the last job reaches the embosser.
  const std::optional<std::string> job = cups.next_job();
  ASSERT_TRUE(job) << "no job arrived:\n" << cups.log_tail();
  EXPECT_EQ(*job, "AB\r\n\f");
  EXPECT_FALSE(cups.next_job(std::chrono::milliseconds(300)));
}

}  // namespace
}  // namespace vellora
