/*
 * Connects an otherwise empty component to its single-instance slot: lookup and assignment go
 * through _instance, and destruction unregisters the component from it.
 */
#include "level/flow/task_manager.h"


namespace aq {

SingleInstance<TaskManager> TaskManager::_instance;

AQ_DEFINE_TYPE(TaskManager, Behaviour)
void TaskManager::Reflect(TypeBuilder<TaskManager>& t) { t.StaticField("_instance", &TaskManager::_instance); }

TaskManager* TaskManager::Instance() { return _instance.GetOrFind(); }

void TaskManager::SetInstance(TaskManager* value) { _instance.Set(value); }

void TaskManager::OnDestroy() { _instance.Unregister(this); }

}  // namespace aq
