#pragma once
// PNG files from a folder that anyone may have put anything in. What a file says of itself is
// checked before a pixel is decoded, from its first 33 and last 12 bytes and its size, so that a
// huge, truncated or foreign file is refused without being read: the signature, an IHDR chunk
// whose CRC holds and whose size is within the limits, an IEND chunk at the very end. Only a file
// that passes is decoded, from the same open file, once its chunks are seen to lie within it (a
// damaged length would send the decoder reading on into nothing); a decoder error (damaged image
// data) is refused too. Every refusal says why in a few words; nothing here logs.
//
//   eng::PngInfo info;
//   if (!eng::readPngInfo(path, limits, info, why)) ...   // cheap: three small reads
//   eng::RgbaImage thumb;
//   if (!eng::decodePng(path, limits, 270, 360, thumb, why)) ...
//
// Safe to call from any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Pixels R, G, B, A in rows from the top of the picture down (the order of a PNG file, not
/// that of a Texture).
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
};

struct PngLimits {
  std::uintmax_t maxBytes = std::uintmax_t{32} << 20;  // size of the file
  int maxSide = 4096;                                  // width and height, each
  std::int64_t maxPixels = std::int64_t{8} << 20;      // width * height: what decoding costs
};

struct PngInfo {
  int width = 0;
  int height = 0;
  std::uintmax_t bytes = 0;  // size of the file
};

/// The CRC-32 that closes every PNG chunk, over `n` bytes: the chunk's type and data.
std::uint32_t pngCrc(const std::uint8_t* p, std::size_t n);

/// Length of the start of a file that checkPng reads, and of its end.
inline constexpr std::size_t kPngHeadBytes = 33;
inline constexpr std::size_t kPngTailBytes = 12;

/// Checks a PNG of `size` bytes from its start (`head`, up to kPngHeadBytes of it) and its end
/// (`tail`, up to kPngTailBytes) as above. False, with `why`, when it is refused.
bool checkPng(const std::uint8_t* head, std::size_t headSize, const std::uint8_t* tail,
              std::size_t tailSize, std::uintmax_t size, const PngLimits& limits, PngInfo& info,
              std::string& why);

/// The same for a file, reading only those bytes. A path that is not a regular file (a folder,
/// a link, a device) is refused without being opened.
bool readPngInfo(const std::string& path, const PngLimits& limits, PngInfo& info, std::string& why);

/// Decodes a file that readPngInfo accepts, shrunk by the largest whole factor that keeps it at
/// least `minWidth` x `minHeight` (each pixel the mean of factor x factor; 0 x 0 keeps the full
/// size). The result is opaque where the file is.
bool decodePng(const std::string& path, const PngLimits& limits, int minWidth, int minHeight,
               RgbaImage& out, std::string& why);
/// The same for a whole file in memory (the fuzzer).
bool decodePngBytes(const std::uint8_t* data, std::size_t size, const PngLimits& limits,
                    int minWidth, int minHeight, RgbaImage& out, std::string& why);

/// `in` shrunk as decodePng does, by `factor` (1 or more) on each side; the pixels that do not
/// make a whole block at the right and bottom edges are left out.
RgbaImage shrinkImage(const RgbaImage& in, int factor);
/// The whole factor decodePng shrinks a `width` x `height` picture by for those minimums.
int shrinkFactor(int width, int height, int minWidth, int minHeight);

}  // namespace eng
