/*
 * Runs the loading screen. Start resets the display, chooses the scene name and schedules
 * LoadNextScene by name; two seconds later that starts the coroutine which creates the load
 * operation. The coroutine and Update share _async: while it is null Update returns at once, and
 * afterwards Update copies its progress to the bar and text until the scene may activate.
 */
#include "frontend/startup/load_game_script.h"

#include "progress/stored_keys.h"

namespace aq {

std::string LoadGameScript::levelName;

AQ_DEFINE_TYPE(LoadGameScript, Behaviour)
void LoadGameScript::Reflect(TypeBuilder<LoadGameScript>& t) {
  t.StaticField("levelName", &LoadGameScript::levelName)
      .Field("PercentageVale", &LoadGameScript::PercentageVale)
      .Field("_async", &LoadGameScript::_async)
      .Field("ChangeScene", &LoadGameScript::ChangeScene)
      .Field("timerVal", &LoadGameScript::timerVal)
      .Field("targeTimer", &LoadGameScript::targeTimer)
      .Field("_loadingText", &LoadGameScript::_loadingText)
      .Field("_ProgressBar", &LoadGameScript::_ProgressBar)
      .Field("IsRestMenuAnimation", &LoadGameScript::IsRestMenuAnimation)
      .Method("LoadNextScene", &LoadGameScript::LoadNextScene)
      .Method("loadLEvelTest", &LoadGameScript::loadLEvelTest);
}

void LoadGameScript::Start() {
  ChangeScene = false;
  timerVal = 0;
  if (_loadingText) _loadingText->text = "Loading 0 %";
  if (_ProgressBar) _ProgressBar->SetInt("_Progress", 0);
  Invoke("LoadNextScene", 2);
  keys::Set(keys::ISFromLoadingPage, 0);
  // Any stored level other than 1 leads to Level3. The name has to be settled before the delayed
  // LoadNextScene reads it.
  levelName = keys::Get(keys::CurrentLevel) == 1 ? "Tutorial" : "Level3";
}

void LoadGameScript::Update() {
  if (ChangeScene || !_async) return;
  float progress = _async->progress;
  // Setting ChangeScene makes later frames return early, so the display keeps the value of this
  // frame: 0.875 is cut to "Loading 87 %".
  if (progress >= 0.85f) {
    _async->allowSceneActivation = true;
    ChangeScene = true;
  }
  if (_ProgressBar) _ProgressBar->SetFloat("_Progress", progress);
  if (_loadingText) _loadingText->text = "Loading " + std::to_string(static_cast<int>(progress * 100.0f)) + " %";
}

void LoadGameScript::LoadNextScene() { StartCoroutine(loadLEvelTest()); }

Routine LoadGameScript::loadLEvelTest() {
  _async = SceneManager::LoadSceneAsync(levelName);
  // Without this the new scene could appear as soon as it is loaded, before Update opens the gate.
  _async->allowSceneActivation = false;
  // The operation stays owned by _async; the wait reads it through this behaviour.
  WaitUntil loaded{[this] { return !_async || _async->isDone || _async->failed; }};
  co_await loaded;
}

}  // namespace aq
