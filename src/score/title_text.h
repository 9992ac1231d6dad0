#pragma once
// The title page's text as the readers and writers of scores change it. The text keeps the rules
// the title page window applies to it, so that a title made by an import looks as one typed there:
// text put in whole is plain (black, not underlined), every paragraph aligned as the last one was;
// the first paragraph is centred where a new title starts; the score file stores the title as RTF.

#include <string>
#include <string_view>

#include "ui/rich_text.h"

namespace vellora {

// Replaces the title's text by plain text, every paragraph with the alignment of the title's last
// paragraph. Text equal to the title's own leaves its colours and alignments as they are.
void set_title_text(ui::RichText& title, const std::string& text);

// Centres the title's first paragraph.
void centre_title_start(ui::RichText& title);

// The title in the RTF the score file stores, and back.
std::string title_rtf(const ui::RichText& title);
ui::RichText title_from_rtf(std::string_view rtf);

}  // namespace vellora
