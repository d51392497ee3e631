#pragma once

namespace aq {
/// Registers the path tweening components (PathFollower) for scene data (idempotent).
void RegisterTweenTypes();
}  // namespace aq
