#pragma once
// A score written as text (batch/score_text.h) as the notation window holds it once loaded: built
// with the shipped note names, its stave views made afresh and its first page in hand.

#include <string>

namespace vellora {
class Application;
}

namespace vellora::test {

void build_score_text_with_views(Application& app, const std::string& text);

}  // namespace vellora::test
