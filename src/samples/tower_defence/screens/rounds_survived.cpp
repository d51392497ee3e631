/*
 * Animates the rounds label from a coroutine started on each enable.
 */
#include "samples/tower_defence/screens/rounds_survived.h"

#include <string>

#include "samples/tower_defence/player_stats.h"

namespace aq {

AQ_DEFINE_TYPE(RoundsSurvived, Behaviour)
void RoundsSurvived::Reflect(TypeBuilder<RoundsSurvived>& t) {
  t.Field("roundsText", &RoundsSurvived::roundsText).Method("AnimateText", &RoundsSurvived::AnimateText);
}

void RoundsSurvived::OnEnable() { StartCoroutine(AnimateText()); }

Routine RoundsSurvived::AnimateText() {
  if (Text* label = roundsText.Get()) label->text = "0";
  int round = 0;
  // The count starts after 0.7 seconds and steps every 0.05, so 10 rounds reach their final number
  // about 1.15 seconds after the screen appears.
  co_await WaitForSeconds(0.7f);
  while (round < PlayerStats::Rounds) {
    ++round;
    if (Text* label = roundsText.Get()) label->text = std::to_string(round);
    co_await WaitForSeconds(0.05f);
  }
}

}  // namespace aq
