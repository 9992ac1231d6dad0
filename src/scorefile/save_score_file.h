#pragma once
// Writing the open score to a score file (File Save), with the settings and title page it carries.

namespace vellora {

struct ScoreFileContext;
struct ScoreFileSettings;

// File Save for the score: refuses, with the reason, a score its own reader would not load again
// (score_file_refusal), before anything is asked or written; asks for a ".vel" name (proposing the
// current file's name with that extension), asks before replacing a file, and writes the score
// with its settings and title page. The file is written beside its place and renamed into it, so
// a failed save leaves any file of that name as it was; the user is told. The notation window's
// caption names the file, and the score counts as saved (Score_Changed clear) until the next
// change. True when the file was written; a cancelled dialog, a declined replacement or a failed
// write give false.
bool Save_Score_File(const ScoreFileContext& ctx);

// The settings and title page as a score file carries them, from where the program keeps them.
ScoreFileSettings score_file_settings(const ScoreFileContext& ctx);

}  // namespace vellora
