// Files in the photos folder as the album reads them. Whatever the bytes, the reader refuses them
// or decodes a picture of the size its header gave, shrunk as asked, within the album's limits;
// and what the header check refuses is never decoded.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/png_file.h"

namespace {

// The album's limits, but a smaller picture: what the fuzzer grows stays quick to decode.
const eng::PngLimits kLimits{std::uintmax_t{1} << 20, 4096, std::int64_t{1} << 20};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::setLogSink([](eng::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t head = size < eng::kPngHeadBytes ? size : eng::kPngHeadBytes;
  const std::size_t tail = size < eng::kPngTailBytes ? size : eng::kPngTailBytes;
  eng::PngInfo info;
  std::string why;
  const bool accepted =
      eng::checkPng(data, head, data + size - tail, tail, size, kLimits, info, why);
  if (!accepted && why.empty()) std::abort();
  eng::RgbaImage image;
  if (!eng::decodePngBytes(data, size, kLimits, 3, 2, image, why)) return 0;
  const int factor = eng::shrinkFactor(info.width, info.height, 3, 2);
  if (!accepted || image.width != info.width / factor || image.height != info.height / factor ||
      image.pixels.size() !=
          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    std::abort();
  return 0;
}
