/*
 * Routes each warning by two counters in the shared WarningBatchState, silences checked before
 * batches. WarningBatch and WarningSilence raise their counter when built and lower it when
 * destroyed, so both nest. Held warnings leave the list when the batch counter returns to zero.
 */
#include "score/warning_batch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/dialog_service.h"

namespace vellora {

namespace {

void show_warning_box(const WarningSink& sink, const HeldWarning& held) {
  const Warning& warning = held.first;
  std::string text = warning.text;
  if (!warning.where.empty()) {
    text += "\r\rAt " + warning.where;
    const size_t more = held.more_places.size();
    // Warnings at bar 3, bar 5 and bar 7 leave two in more_places: "At bar 3 and 2 more places."
    if (more > 0) text += " and " + std::to_string(more) + (more == 1 ? " more place" : " more places");
    text += ".";
  }
  ui::message_box_with_help(sink.dialogs, text, ui::MsgIcon::Critical, ui::kAppTitle,
                            [&] { sink.help.show_topic(warning.help_topic); });
}

}  // namespace

void raise_warning(const WarningSink& sink, const Warning& warning) {
  WarningBatchState& state = sink.warnings;
  if (state.open_silences > 0) return;
  if (state.open_batches == 0) {
    show_warning_box(sink, HeldWarning{warning, {}});
    return;
  }
  // The place is left out of the match, so the same text from another bar joins the held entry.
  const auto same_text = [&](const HeldWarning& held) {
    return held.first.text == warning.text && held.first.help_topic == warning.help_topic;
  };
  const auto held = std::find_if(state.held.begin(), state.held.end(), same_text);
  if (held == state.held.end()) {
    state.held.push_back(HeldWarning{warning, {}});
    return;
  }
  std::vector<std::string>& more = held->more_places;
  // A repeat at a place already noted adds nothing: the box counts places, not raisings.
  if (!warning.where.empty() && warning.where != held->first.where &&
      std::find(more.begin(), more.end(), warning.where) == more.end())
    more.push_back(warning.where);
}

WarningBatch::WarningBatch(const WarningSink& sink) : sink_(sink) { ++sink_.warnings.open_batches; }

WarningBatch::~WarningBatch() {
  WarningBatchState& state = sink_.warnings;
  if (--state.open_batches > 0) return;
  // Taken out before the first box shows, so a batch opened meanwhile would collect into an empty
  // list.
  const std::vector<HeldWarning> held = std::move(state.held);
  state.held.clear();
  try {
    for (const HeldWarning& warning : held) show_warning_box(sink_, warning);
  } catch (...) {
    // A box that cannot be shown must not end the program from a destructor.
  }
}

WarningSilence::WarningSilence(const WarningSink& sink) : sink_(sink) { ++sink_.warnings.open_silences; }

WarningSilence::~WarningSilence() { --sink_.warnings.open_silences; }

}  // namespace vellora
