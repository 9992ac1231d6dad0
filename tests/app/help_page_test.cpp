#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The part of the page from the element with `id` to the next heading.
std::string topic_of(const std::string& page, const std::string& id) {
  const size_t start = page.find("id=\"" + id + "\"");
  if (start == std::string::npos) return {};
  return page.substr(start, page.find("<h2", start + 1) - start);
}

// A newcomer finds in the help what the notation window's keys do, what Event Info's length codes
// mean, and that only File > Save Preferences keeps the settings.
TEST(HelpPage, NamesTheNotationKeysTheLengthCodesAndWhatKeepsTheSettings) {
  const std::string page = test::file_bytes(installed_data_folder() / "help" / "index.html");
  const struct {
    const char* topic;
    std::vector<std::string> words;
  } topics[] = {
      {"keys",
       {"<kbd>1</kbd> semibreve", "<kbd>3</kbd> crotchet", "<kbd>7</kbd> hemidemisemiquaver", "<kbd>R</kbd>",
        "<kbd>L</kbd>", "<kbd>D</kbd>", "<kbd>F</kbd>", "<kbd>P</kbd>", "<kbd>Q</kbd>", "<kbd>G</kbd>",
        "<kbd>Ctrl+Enter</kbd>", "<kbd>Ctrl+0</kbd>", "<kbd>Ctrl+1</kbd>", "<kbd>Ctrl+2</kbd>"}},
      {"event-info",
       {"<dt>14</dt><dd>semibreve", "<dt>10</dt><dd>crotchet", "<dt>2</dt><dd>hemidemisemiquaver",
        "11 is a dotted crotchet", "11.5 a\ndouble-dotted crotchet"}},
      {"save-preferences", {"File &gt; Save Preferences", "Vellora.INI", "does not save them"}},
  };
  for (const auto& t : topics) {
    const std::string topic = topic_of(page, t.topic);
    ASSERT_FALSE(topic.empty()) << t.topic;
    for (const std::string& word : t.words)
      EXPECT_NE(topic.find(word), std::string::npos) << t.topic << ": " << word;
  }
}

}  // namespace
}  // namespace vellora
