#include "score/progress_report.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace vellora {
namespace {

using Shown = std::tuple<std::string, std::string, std::string, std::string, double, bool>;

Shown shown(const ProgressReport& r) {
  return {r.caption(),         r.proc.caption(),       r.trnmbr.caption(),
          r.barnmbr.caption(), r.progress_bar.value(), r.visible()};
}

// Starting an operation shows the report afresh, whatever the one before left in it.
TEST(ProgressReport, StartShowsTheOperationAfresh) {
  ui::PortSet ports;
  ProgressReport report(ports);
  std::vector<Shown> refreshed;
  report.on_refresh = [&] { refreshed.push_back(shown(report)); };
  report.barnmbr.set_caption("12");
  report.progress_bar.set_value(40);

  report.start("tune.nif", "Reading NIFF File ");
  EXPECT_EQ(refreshed, (std::vector<Shown>{{"tune.nif", "Reading NIFF File ", "", "", 0, true}}));

  report.start("", "Searching", "3");
  EXPECT_EQ(refreshed.back(), (Shown{"", "Searching", "3", "", 0, true}));
}

// A report put back from a copy shows what the copy held and still refreshes its own window.
TEST(ProgressReport, ACopyPutBackKeepsTheWindowItRefreshes) {
  ui::PortSet program;
  ui::PortSet copies;
  ProgressReport live(program);
  ProgressReport saved(copies);
  int refreshes = 0;
  live.on_refresh = [&] { ++refreshes; };
  saved.set_caption("piece.mid");
  saved.proc.set_caption("Reading MIDI File ");
  saved.trnmbr.set_caption("1 of 2");
  saved.barnmbr.set_caption("5");
  saved.progress_bar.set_value(50);
  saved.show();

  live = saved;
  EXPECT_EQ(shown(live), (Shown{"piece.mid", "Reading MIDI File ", "1 of 2", "5", 50, true}));
  live.refresh();
  EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace vellora
