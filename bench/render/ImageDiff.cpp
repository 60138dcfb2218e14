// Compares two pictures pixel by pixel: how many differ, by how much at most, and the box round
// them, the mean difference over the whole picture (0..255, the largest of the three channels
// each pixel) and how many differ by more than 8 (a step the eye finds). For checking that a
// renderer change leaves the picture as it was.
//   build/bench/image_diff before.png after.png

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) return std::fprintf(stderr, "usage: image_diff A.png B.png\n"), 2;
  int w[2], h[2], n;
  unsigned char* img[2];
  for (int i = 0; i < 2; ++i) {
    img[i] = stbi_load(argv[i + 1], &w[i], &h[i], &n, 3);
    if (!img[i]) return std::fprintf(stderr, "image_diff: cannot read %s\n", argv[i + 1]), 1;
  }
  if (w[0] != w[1] || h[0] != h[1])
    return std::printf("sizes differ: %dx%d and %dx%d\n", w[0], h[0], w[1], h[1]), 1;
  long differ = 0, visible = 0;
  double sum = 0;
  int worst = 0, x0 = w[0], y0 = h[0], x1 = -1, y1 = -1;
  for (int y = 0; y < h[0]; ++y)
    for (int x = 0; x < w[0]; ++x) {
      const unsigned char *a = img[0] + (y * w[0] + x) * 3, *b = img[1] + (y * w[0] + x) * 3;
      int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
      if (!d) continue;
      ++differ, worst = std::max(worst, d), sum += d, visible += d > 8;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  if (!differ) return std::printf("the same to the pixel (%dx%d)\n", w[0], h[0]), 0;
  std::printf(
      "%ld of %d pixels differ, by up to %d, within x %d..%d, y %d..%d; mean %.3f, %ld by more than 8\n",
      differ, w[0] * h[0], worst, x0, x1, y0, y1, sum / (static_cast<double>(w[0]) * h[0]), visible);
  return 1;
}
