/*
 * Exposes LoadExample by name through reflection and hands the given level name straight to
 * SceneManager, without checking it first.
 */
#include "samples/shooter/load_examples.h"

#include "platform/scene/scene_system.h"

namespace aq {

AQ_DEFINE_TYPE(LoadExamples, Behaviour)
void LoadExamples::Reflect(TypeBuilder<LoadExamples>& t) { t.Method("LoadExample", &LoadExamples::LoadExample); }

void LoadExamples::LoadExample(const std::string& level) { SceneManager::LoadScene(level); }

}  // namespace aq
