#include "level/flow/task_manager.h"

#include "platform/core/world.h"

namespace aq {

Ref<TaskManager> TaskManager::_instance;

AQ_DEFINE_TYPE(TaskManager, Behaviour)
void TaskManager::Reflect(TypeBuilder<TaskManager>&) {}

TaskManager* TaskManager::Instance() {
  if (TaskManager* m = _instance.Get()) return m;
  World* world = World::CurrentOrNull();
  TaskManager* found = world ? world->FindObjectOfType<TaskManager>() : nullptr;
  _instance = found;
  return found;
}

void TaskManager::SetInstance(TaskManager* value) { _instance = value; }

void TaskManager::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

}  // namespace aq
