#include <gtest/gtest.h>

#include <string>

#include "config/program_folder.h"
#include "rhythm/chord_ordering.h"
#include "support/temp_folder.h"

namespace vellora {
namespace {

// The help page opened by Help > Contents, and the topics the warnings' Help buttons open on it.
TEST(HelpPage, HasEveryTopicTheProgramOpens) {
  const std::string page = test::file_bytes(installed_data_folder() / "help" / "index.html");
  ASSERT_FALSE(page.empty());
  for (int topic : {kChordHelpTopic})
    EXPECT_NE(page.find("id=\"topic-" + std::to_string(topic) + "\""), std::string::npos) << topic;
}

// A tuplet takes four steps, each of which the help names: Select, the tuplet button, a frame
// dragged over the notes, and a click of the right button that turns them into the tuplet.
TEST(HelpPage, NamesEveryStepOfMakingATuplet) {
  const std::string page = test::file_bytes(installed_data_folder() / "help" / "index.html");
  const size_t start = page.find("id=\"tuplet\"");
  ASSERT_NE(start, std::string::npos);
  const std::string topic = page.substr(start, page.find("</dd>", start) - start);
  for (const char* step : {"Select", "tuplet button", "drag a frame", "<em>right</em> mouse button"})
    EXPECT_NE(topic.find(step), std::string::npos) << step;
}

}  // namespace
}  // namespace vellora
