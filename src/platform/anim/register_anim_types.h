#pragma once

namespace aq {
/// Registers the animation and effect components (Animator, Animation, ParticleSystem,
/// Light, LineRenderer) for scene data (idempotent).
void RegisterAnimTypes();
}  // namespace aq
