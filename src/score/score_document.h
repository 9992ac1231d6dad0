#pragma once
// What the program knows of the open score besides its tables: the stave table, the staves'
// names, the number of the first bar, the title page's text, the tempo shown on the main frame,
// and the file it came from. Imports and the score file write these; the windows show and edit
// them (the settings dialog copies what it edits in when it opens and out on OK).

#include <string>
#include <utility>
#include <vector>

#include "score/stave_table.h"
#include "ui/rich_text.h"

namespace vellora {

struct ScoreDocument {
  StaveTable Stave_Table = make_stave_table();
  // One name a stave, in stave order, as the stave list of the settings dialog shows them.
  std::vector<std::string> Stave_Names;
  // The starting measure number as the Braille tab's box holds it ("1", or "0" after a pick-up).
  std::string First_Bar_Number = "1";
  // The title page (literary text, laid out above the music).
  ui::RichText Title;
  // The tempo box of the main frame.
  std::string Tempo_Text;
  // The path of the current file (file-system encoding), shared by every file command.
  std::string File_Path;
  // The program's arguments as it was started with them: one argument is one path, taken whole.
  // The file command that takes it empties it.
  std::string Command_Line;

  // Takes the path the command line gives, without the double quotes around it, and empties the
  // command line.
  std::string take_command_line_path() {
    std::string path = std::move(Command_Line);
    Command_Line.clear();
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    return path;
  }

  bool operator==(const ScoreDocument&) const = default;
};

}  // namespace vellora
