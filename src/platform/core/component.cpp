/*
 * Answers state questions from the component and its owner together, and tells the world when
 * enabling or disabling takes effect.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(Component, void)
void Component::Reflect(TypeBuilder<Component>&) {}

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

bool Component::IsDying() const { return dying_ || (owner_ && owner_->IsDying()); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Without an active owner in the world, only the flag changes and the world is not told.
  if (!owner_ || !owner_->activeInHierarchy() || !owner_->inWorld_) return;
  if (e) {
    World::Current().OnBecameActive(this);
  } else {
    World::Current().OnBecameInactive(this);
  }
}

}  // namespace aq
