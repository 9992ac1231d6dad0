// The embosser as an installed printer, against a real CUPS of the test's own: the Embosser tab
// lists its queues, and a raw queue hands the embosser exactly the bytes of the braille pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/application.h"
#include "platform/fake_platform.h"
#include "qt/desktop_printers.h"
#include "qt/private_cups.h"
#include "qt/program_on_desktop_printers.h"
#include "ui/scripted_dialogs.h"
#include "windows/settings/device_lists.h"

namespace vellora {
namespace {

using ProgramOnCups = test::ProgramOnDesktopPrinters;

TEST(CupsEmbosser, TheQueueIsListedAndTheJobReachesTheEmbosserByteForByte) {
  START_PRIVATE_CUPS(cups);
  ASSERT_TRUE(cups.add_raw_queue("Office")) << cups.problem();
  ASSERT_TRUE(cups.add_raw_queue("Embosser")) << cups.problem();
  ProgramOnCups p;
  fill_printer_lists(p.app.settings_dialog.preferences());
  const ui::ComboBox& list = p.app.settings_dialog.embosser_printer_box;
  int embosser = -1;
  for (int i = 0; i < list.list_count(); ++i)
    if (list.list(i) == "Embosser") embosser = i;
  ASSERT_GE(embosser, 0) << "the Embosser tab does not list the queue";

  p.app.settings.Embosser_Port = "WINDEV";
  p.app.settings.Embosser_Printer_Index = static_cast<int16_t>(embosser);
  // Two pages ended by their marks, and a last one without.
  p.app.braille_window.braille_box.set_text("AB\r\nCD\x01\r\nEF\x01\r\nGH");
  p.app.main_frame.find_menu("Emboss")->click();
  EXPECT_TRUE(p.dialogs.asked().empty()) << p.dialogs.asked()[0].text;
  const std::optional<std::string> job = cups.next_job();
  ASSERT_TRUE(job) << "no job arrived:\n" << cups.log_tail();
  EXPECT_EQ(*job, "AB\r\nCD\r\n\fEF\r\n\fGH\r\n\f");
  EXPECT_EQ(p.app.braille_window.braille_box.text(), "AB\r\nCD\x01\r\nEF\x01\r\nGH");
}

// A job CUPS refuses is withdrawn and reported with the queue and the cause; a queue that is not
// there, or that takes no jobs, is never sent a byte.
TEST(CupsEmbosser, AJobThatCannotBeSentIsReportedWithItsCauseAndNothingArrives) {
  START_PRIVATE_CUPS(cups);
  ASSERT_TRUE(cups.add_raw_queue("Embosser")) << cups.problem();
  ASSERT_TRUE(cups.add_raw_queue("Stopped")) << cups.problem();
  ASSERT_TRUE(cups.reject_jobs("Stopped")) << cups.problem();
  qt::DesktopPrinters printers;
  using platform::SendResult;
  // CUPS takes no empty document.
  const platform::SendReport empty = printers.send_raw("Embosser", "");
  EXPECT_EQ(empty.result, SendResult::NotSent);
  EXPECT_TRUE(empty.cause.starts_with("the CUPS queue Embosser refused the job: ")) << empty.cause;
  const platform::SendReport elsewhere = printers.send_raw("Elsewhere", "AB\r\n\f");
  EXPECT_EQ(elsewhere.result, SendResult::NotOpened);
  EXPECT_EQ(elsewhere.cause, "the CUPS queue Elsewhere does not exist");
  const platform::SendReport stopped = printers.send_raw("Stopped", "AB\r\n\f");
  EXPECT_EQ(stopped.result, SendResult::NotOpened);
  EXPECT_EQ(stopped.cause, "the CUPS queue Stopped is not accepting jobs");
  const platform::SendReport sent = printers.send_raw("Embosser", "AB\r\n\f");
  EXPECT_EQ(sent.result, SendResult::Sent);
  EXPECT_EQ(sent.cause, "");
  // Only the last job reaches the embosser.
  const std::optional<std::string> job = cups.next_job();
  ASSERT_TRUE(job) << "no job arrived:\n" << cups.log_tail();
  EXPECT_EQ(*job, "AB\r\n\f");
  EXPECT_FALSE(cups.next_job(std::chrono::milliseconds(300)));
}

// Embossing on a queue that takes no jobs says so in the box, naming the queue.
TEST(CupsEmbosser, TheBoxNamesAQueueThatTakesNoJobs) {
  START_PRIVATE_CUPS(cups);
  ASSERT_TRUE(cups.add_raw_queue("Embosser")) << cups.problem();
  ASSERT_TRUE(cups.reject_jobs("Embosser")) << cups.problem();
  ProgramOnCups p;
  fill_printer_lists(p.app.settings_dialog.preferences());
  const std::vector<std::string> names = p.printers.names();
  const auto at = std::find(names.begin(), names.end(), "Embosser");
  ASSERT_NE(at, names.end());
  p.app.settings.Embosser_Port = "WINDEV";
  p.app.settings.Embosser_Printer_Index = static_cast<int16_t>(at - names.begin());
  p.app.braille_window.braille_box.set_text("AB\r\n");
  p.app.main_frame.find_menu("Emboss")->click();
  ASSERT_EQ(p.dialogs.messages().size(), 1u);
  EXPECT_NE(p.dialogs.messages()[0].find("\rThe CUPS queue Embosser is not accepting jobs.\r"),
            std::string::npos)
      << p.dialogs.messages()[0];
  EXPECT_FALSE(cups.next_job(std::chrono::milliseconds(300)));
}

}  // namespace
}  // namespace vellora
