// Build tool: writes the game's procedural icon as PNG for installation.
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>

#include "app/render/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icon SIZE FILE.png\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  // Text with no leading number becomes 0 in atoi, so it fails this range check too.
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "make_icon: SIZE runs from 16 to 1024\n");
    return 2;
  }
  const aq::PixelImage icon = aq::DrawAppIcon(size);
  // Four bytes per pixel and no padding: a 256-pixel icon has rows of 1024 bytes. A return of 0
  // means failure.
  if (stbi_write_png(argv[2], size, size, 4, icon.Bytes().data(), size * 4) == 0) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
