// Print page and system marks entered into a bar through the edit model alone: where they stand,
// the numbers they carry, and what they leave of the tool they were entered with.

#include "editing/print_marks.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "editing/editing_model_fixture.h"

namespace vellora {
namespace {

struct PrintMarksCase {
  PrintMarks marks;
  std::vector<std::pair<int16_t, int32_t>> entered;  // kind, value
};

class EnteringPrintMarks : public test::EditingModelTest,
                           public ::testing::WithParamInterface<PrintMarksCase> {};

TEST_P(EnteringPrintMarks, StandBeforeTheFirstBeatInNoPartWithTheirNumbers) {
  const PrintMarksCase c = GetParam();
  SCOPED_TRACE(::testing::Message() << "page " << c.marks.page.value_or(-1) << ", system "
                                    << c.marks.system.value_or(-1));
  constexpr EntryTool kPalette{EventKind::Note, DurationCode::Quav, 1};
  model.tool = entered_with(model.tool, kPalette);
  EntryTool tool = kPalette;
  EntryPoint pointer{.x = 400, .y = 300, .button = 1};
  const EventPlace place{0, 2, kBar, 3, 16};
  const bool asked = insert_print_marks(model.edit_context(), c.marks, place, tool, pointer);

  std::vector<std::pair<int16_t, int32_t>> entered;
  for (int slot = 1; slot <= score.count(0, 0, kBar); ++slot) {
    const ScoreEvent& e = at(slot);
    entered.emplace_back(e.kind_code(), e.Value);
    EXPECT_EQ(std::make_pair(e.Beat, e.Ticks), std::make_pair(int16_t{0}, 48)) << slot;
    EXPECT_EQ(e.part(), 0) << slot;
  }
  EXPECT_EQ(entered, c.entered);
  expect_locator_current();
  EXPECT_EQ(asked, !c.entered.empty());
  EXPECT_EQ(reg.Score_Changed, !c.entered.empty());
  // The tool handed in reports the part the marks left; the palette keeps the user's choice.
  EXPECT_EQ(tool, (EntryTool{EventKind::Note, DurationCode::Quav,
                             static_cast<int16_t>(c.entered.empty() ? 1 : 0)}));
  EXPECT_EQ(EntryTool::of(model.tool), kPalette);
  EXPECT_EQ(pointer, (EntryPoint{.x = 400, .y = 300, .button = 1}));
  EXPECT_TRUE(model.dialogs.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Marks, EnteringPrintMarks,
    ::testing::Values(PrintMarksCase{{12, 3}, {{EventKind::PageMark, 12}, {EventKind::SystemMark, 3}}},
                      PrintMarksCase{{7, std::nullopt}, {{EventKind::PageMark, 7}}},
                      PrintMarksCase{{std::nullopt, 0}, {{EventKind::SystemMark, 0}}},
                      PrintMarksCase{{std::nullopt, std::nullopt}, {}}));

}  // namespace
}  // namespace vellora
