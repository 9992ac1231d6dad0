#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/program_folder.h"
#include "rhythm/chord_ordering.h"
#include "score/score_event.h"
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

// The words a reader sees in a piece of the page: the tags gone, the entities read, each run of
// spaces and line ends one space.
std::string words_of(const std::string& html) {
  std::string text;
  bool in_tag = false;
  for (const char c : html) {
    if (c == '<' || c == '>') {
      in_tag = c == '<';
      continue;
    }
    if (in_tag) continue;
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      if (!text.empty() && text.back() != ' ') text += ' ';
    } else {
      text += c;
    }
  }
  for (const auto& [entity, character] : {std::pair{"&gt;", ">"}, {"&lt;", "<"}, {"&amp;", "&"}})
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), character);
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The entries of a topic's definition lists, each as its term's markup and its description's words.
struct Definition {
  std::string term;
  std::string description;
};
std::vector<Definition> definitions_of(const std::string& topic) {
  std::vector<Definition> found;
  for (size_t dt = topic.find("<dt>"); dt != std::string::npos; dt = topic.find("<dt>", dt + 1)) {
    const size_t term_end = topic.find("</dt>", dt);
    const size_t dd = topic.find("<dd>", term_end);
    const size_t dd_end = topic.find("</dd>", dd);
    if (term_end == std::string::npos || dd == std::string::npos || dd_end == std::string::npos) break;
    found.push_back(
        {topic.substr(dt + 4, term_end - dt - 4), words_of(topic.substr(dd + 4, dd_end - dd - 4))});
  }
  return found;
}

// The description of the entry whose term shows `key` as a key to press; empty for none.
std::string described_key(const std::vector<Definition>& entries, const std::string& key) {
  for (const Definition& d : entries)
    if (d.term.find("<kbd>" + key + "</kbd>") != std::string::npos) return d.description;
  return {};
}

// A newcomer finds in the help what each of the notation window's keys does, what each of Event
// Info's length codes and their dots mean, and that only File > Save Preferences keeps the
// settings.
TEST(HelpPage, NamesTheNotationKeysTheLengthCodesAndWhatKeepsTheSettings) {
  const std::string page = test::file_bytes(installed_data_folder() / "help" / "index.html");
  const std::vector<Definition> keys = definitions_of(topic_of(page, "keys"));
  const std::pair<std::string, std::string> key_uses[] = {
      {"R", "rehearsal mark"},    {"L", "Lyric Editor"},      {"D", "Dynamics/Expression Editor"},
      {"F", "Fingering"},         {"P", "Page Marking"},      {"Q", "free placement"},
      {"G", "grace note"},        {"Ctrl+Enter", "new page"}, {"Ctrl+0", "no part"},
      {"Ctrl+1", "upper part"},   {"Ctrl+2", "lower part"},   {"Page Up", "page before"},
      {"Page Down", "next page"}, {"Home", "Scroll"},         {"End", "Scroll"},
  };
  for (const auto& [key, use] : key_uses)
    EXPECT_NE(described_key(keys, key).find(use), std::string::npos) << key << ": " << use;
  // The number keys choose the values in the palette's order, the longest first.
  const char* const values[] = {"semibreve",  "minim",          "crotchet",          "quaver",
                                "semiquaver", "demisemiquaver", "hemidemisemiquaver"};
  const std::string number_keys = described_key(keys, "1");
  for (int key = 1; key <= 7; ++key) {
    const std::string named = std::to_string(key) + " " + values[key - 1];
    EXPECT_NE(number_keys.find(named), std::string::npos) << named;
  }

  const std::string event_info = topic_of(page, "event-info");
  std::map<std::string, std::string> codes;
  for (const Definition& d : definitions_of(event_info)) codes[words_of(d.term)] = d.description;
  const std::pair<float, const char*> code_values[] = {
      {DurationCode::SBreve, "semibreve"},
      {DurationCode::Minim, "minim"},
      {DurationCode::Crot, "crotchet"},
      {DurationCode::Quav, "quaver"},
      {DurationCode::SQuav, "semiquaver"},
      {DurationCode::DSQuav, "demisemiquaver"},
      {DurationCode::SDSQuav, "hemidemisemiquaver"},
  };
  for (const auto& [code, value] : code_values)
    EXPECT_EQ(codes[std::to_string(static_cast<int>(code))], value) << code;
  const std::string event_info_words = words_of(event_info);
  for (const char* dots : {"A dot adds 1 to the code, two dots 1.5 and three dots 1.75",
                           "11 is a dotted crotchet", "11.5 a double-dotted crotchet"})
    EXPECT_NE(event_info_words.find(dots), std::string::npos) << dots;

  const std::string settings = words_of(topic_of(page, "save-preferences"));
  for (const char* words : {"File > Save Preferences", "only that one", "Vellora.INI", "does not save them"})
    EXPECT_NE(settings.find(words), std::string::npos) << words;
}

}  // namespace
}  // namespace vellora
