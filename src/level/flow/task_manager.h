#pragma once
// An empty component of the level scene, reachable through its singleton accessor.
#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"

namespace aq {

class TaskManager : public Behaviour {
  AQ_COMPONENT(TaskManager)
  /// The cached task manager; when empty, the first live one found (then cached), or nullptr.
  [[nodiscard]] static TaskManager* Instance();
  static void SetInstance(TaskManager* value);

  void OnDestroy() override;

 private:
  static SingleInstance<TaskManager> _instance;
};

}  // namespace aq
