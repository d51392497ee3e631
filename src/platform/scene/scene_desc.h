#pragma once
// Parsed, validated descriptions of scene and template files, ready to be built.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/reflection.h"
#include "platform/core/value.h"

namespace aq {

struct ComponentDesc {
  const TypeInfo* type = nullptr;
  Value fields;  // object of field name -> value
  bool enabled = true;
  std::string file;
  std::string jsonPath;
};

struct ObjectDesc {
  std::string name = "GameObject";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1};
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
  /// Set on the root of a template copy: the root's name inside the template file, so
  /// references written in the template still resolve when the instance is renamed.
  std::string templateRootName;
  std::string file;      // file the description came from (templates keep their own)
  std::string jsonPath;  // e.g. objects[2].children[0]
};

struct SceneDesc {
  std::string name;
  std::string file;
  std::vector<ObjectDesc> objects;
};

/// Thrown inside the loader only; callers get it as a logged error and a failed load.
struct LoadError {
  std::string message;
};

}  // namespace aq
