/*
 * Holds one process-wide screen size, clamped to at least 1 so divisions by it stay defined.
 */
#include "platform/core/screen.h"

namespace aq::Screen {
namespace {
int g_w = 1280, g_h = 720;
}
int width() { return g_w; }
int height() { return g_h; }
Vector2 size() { return {static_cast<float>(g_w), static_cast<float>(g_h)}; }
void SetSize(int w, int h) {
  g_w = w > 0 ? w : 1;
  g_h = h > 0 ? h : 1;
}
}  // namespace aq::Screen
