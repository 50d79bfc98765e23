// The asset build's last step for a picture: measures what its pixels cover and writes that into
// the PNG (engine/render/picture_file.h), so that the game loads it without decoding it.
//
//   picture_coverage IN.png OUT.png

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/coverage.h"
#include "engine/render/picture_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: picture_coverage IN.png OUT.png\n");
    return 2;
  }
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  if (const std::string problem = eng::decodePicture(argv[1], w, h, rgba); !problem.empty()) {
    std::fprintf(stderr, "picture_coverage: %s\n", problem.c_str());
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), {});
  const std::string text = eng::TextureCoverage::measure(rgba.data(), w, h).encode(w, h);
  if (!eng::setCoverageChunk(png, text)) {
    std::fprintf(stderr, "picture_coverage: %s is not a PNG\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  if (!out.write(reinterpret_cast<const char*>(png.data()),
                 static_cast<std::streamsize>(png.size()))) {
    std::fprintf(stderr, "picture_coverage: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
