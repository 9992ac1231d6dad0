#include <gtest/gtest.h>

#include <string>

#include "config/program_folder.h"
#include "rhythm/chord_ordering.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// The help page opened by Help > Contents, and the topics the warnings' Help buttons open on it.
TEST(HelpPage, HasEveryTopicTheProgramOpens) {
  const std::string page = test::file_bytes(installed_data_folder() / "help" / "index.html");
  ASSERT_FALSE(page.empty());
  for (int topic : {kChordHelpTopic})
    EXPECT_NE(page.find("id=\"topic-" + std::to_string(topic) + "\""), std::string::npos) << topic;
}

}  // namespace
}  // namespace vellora
