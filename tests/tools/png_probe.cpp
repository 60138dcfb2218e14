// Checks a screenshot for the end-to-end tests: png_probe FILE WIDTH HEIGHT exits 0 when the PNG
// has that size and is not blank (many colours, none covering nearly all of it).

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_probe FILE WIDTH HEIGHT\n");
    return 2;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
  if (!px) {
    std::fprintf(stderr, "png_probe: %s is not a readable PNG\n", argv[1]);
    return 1;
  }
  int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
  std::map<unsigned, int> colours;
  for (int i = 0; i < w * h; ++i) ++colours[(px[i * 3] << 16) | (px[i * 3 + 1] << 8) | px[i * 3 + 2]];
  stbi_image_free(px);
  int most = 0;
  for (auto& [c, count] : colours) most = count > most ? count : most;
  if (w != wantW || h != wantH) {
    std::fprintf(stderr, "png_probe: %dx%d, expected %dx%d\n", w, h, wantW, wantH);
    return 1;
  }
  if (colours.size() < 16 || most > w * h * 9 / 10) {
    std::fprintf(stderr, "png_probe: the picture is blank (%zu colours, the commonest on %d of %d pixels)\n",
                 colours.size(), most, w * h);
    return 1;
  }
  std::printf("png_probe: %dx%d, %zu colours\n", w, h, colours.size());
  return 0;
}
