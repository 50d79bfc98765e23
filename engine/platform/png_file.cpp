/*
 * Checks PNG data in stages from cheap to costly, then decodes and shrinks it. openChecked reads
 * both ends of a file, passes them to checkPng and returns the open descriptor; readPngInfo closes
 * it at once, while decodePng goes on with it. Before decoding, chunksHold walks the chunk list;
 * decode then runs SDL_image and shrinkRows averages the pixels. decodePngBytes sends a buffer
 * through the same checks. Nothing is kept between calls but a constant CRC table.
 */
#include "engine/platform/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// An IEND chunk: no data, its type and its CRC, always these 12 bytes.
constexpr std::array<std::uint8_t, 12> kEnd{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};

// PNG stores integers with the highest byte first: 00 00 01 0e gives 270. Each shifted byte is
// widened to unsigned first, because a promoted int could overflow at << 24.
std::uint32_t bigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The colour types of PNG and the bit depths each allows.
bool validDepth(int colourType, int depth) {
  switch (colourType) {
    case 0:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
      // Type 3 holds palette indexes, and a palette has at most 256 entries, so 16 bits are not
      // allowed here.
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
      return depth == 8 || depth == 16;
    default:
      return false;
  }
}

std::string sizeText(std::uintmax_t bytes) {
  return std::to_string(bytes) + " bytes";
}

// Reads exactly `n` bytes at `offset`; false on a short read.
bool readAt(int fd, std::uint8_t* out, std::size_t n, off_t offset) {
  std::size_t done = 0;
  while (done < n) {
    // pread leaves the descriptor's position alone. decodePng depends on that: it later wraps the
    // same descriptor in a FILE, and the decoder must start at byte 0.
    const ssize_t got = ::pread(fd, out + done, n - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// Every chunk from the signature on lies wholly inside the `size` bytes, has a type of four
// letters, and the first IEND ends the file. The decoder is never handed a chunk whose length
// points past the end (libpng would read on into nothing). `header(offset, out)` reads a chunk's
// 8-byte length and type.
template <class ReadHeader>
bool chunksHold(std::uintmax_t size, ReadHeader header, std::string& why) {
  std::uintmax_t at = kSignature.size();
  std::uint8_t h[8];
  // 12 bytes is a chunk without data: length, type and CRC, four each. Testing for that room first
  // keeps the 8-byte header read inside the data, which the reader in decodePngBytes relies on, as
  // it copies without a test of its own.
  while (at + 12 <= size && header(at, h)) {
    const std::uint32_t length = bigEndian(h);
    const bool letters = std::all_of(h + 4, h + 8, [](std::uint8_t c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    // The sum is made in uintmax_t, so a huge length cannot wrap around to a small one. With size
    // 100 and `at` 33, a length of 50 ends at 95 and passes; 60 would end at 105 and stops the
    // walk.
    if (length > 0x7fffffffu || !letters || at + 12 + length > size) break;
    at += 12 + std::uintmax_t{length};
    if (std::memcmp(h + 4, "IEND", 4) == 0) {
      if (at == size) return true;
      break;
    }
  }
  why = "damaged chunks";
  return false;
}

// Opens a regular file (never through a link) and checks it; the open descriptor or -1.
int openChecked(const std::string& path, const PngLimits& limits, PngInfo& info, std::string& why) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    why = std::string("cannot read: ") + std::strerror(errno);
    return -1;
  }
  // Refusing before the open matters for a FIFO, for example, where a read-only open would wait
  // for a writer.
  if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("cannot read: ") + std::strerror(errno);
    return -1;
  }
  // The file as opened, which may not be what lstat saw a moment before.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "not a regular file";
    ::close(fd);
    return -1;
  }
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  std::array<std::uint8_t, kPngHeadBytes> head{};
  std::array<std::uint8_t, kPngTailBytes> tail{};
  // A file shorter than the head or tail is read as far as it goes, and checkPng then finds the
  // reason to refuse it. For 20 bytes, headSize is 20 and the tail is the 12 bytes from offset 8.
  const auto headSize = static_cast<std::size_t>(std::min<std::uintmax_t>(size, head.size()));
  const auto tailSize = static_cast<std::size_t>(std::min<std::uintmax_t>(size, tail.size()));
  // Nothing is read from a file that its size alone refuses.
  const bool read = size > limits.maxBytes ||
                    (readAt(fd, head.data(), headSize, 0) &&
                     readAt(fd, tail.data(), tailSize, static_cast<off_t>(size - tailSize)));
  if (!read) {
    why = std::string("cannot read: ") + std::strerror(errno ? errno : EIO);
  } else if (checkPng(head.data(), headSize, tail.data(), tailSize, size, limits, info, why)) {
    // The descriptor now belongs to the caller, who must close it; a refusal closes it below.
    return fd;
  }
  ::close(fd);
  return -1;
}

// Sums the blocks of a `factor` x `factor` grid of an 8-bit picture with `bpp` bytes a pixel
// (3: R, G, B; 4: R, G, B, A) into RGBA means.
RgbaImage shrinkRows(const std::uint8_t* pixels, int pitch, int bpp, int width, int height,
                     int factor) {
  RgbaImage out;
  factor = std::max(1, factor);
  out.width = width / factor;
  out.height = height / factor;
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  // One running sum per channel of an output row. 32 bits are enough even for a factor of 4096:
  // 4096 x 4096 x 255 is 4278190080, still under 2^32 after the rounding term is added.
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(out.width) * 4);
  const std::uint32_t count =
      static_cast<std::uint32_t>(factor) * static_cast<std::uint32_t>(factor);
  for (int oy = 0; oy < out.height; ++oy) {
    std::fill(sums.begin(), sums.end(), 0u);
    for (int k = 0; k < factor; ++k) {
      const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(oy * factor + k) *
                                             static_cast<std::ptrdiff_t>(pitch);
      for (int ox = 0; ox < out.width; ++ox) {
        std::uint32_t* s = &sums[static_cast<std::size_t>(ox) * 4];
        const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(ox) * factor * bpp;
        for (int j = 0; j < factor; ++j, p += bpp) {
          s[0] += p[0];
          s[1] += p[1];
          s[2] += p[2];
          // Pixels of three bytes carry no alpha; counting 255 for each makes the mean exactly
          // 255, so the result is opaque.
          s[3] += bpp == 4 ? p[3] : 255u;
        }
      }
    }
    std::uint8_t* dst =
        &out.pixels[static_cast<std::size_t>(oy) * static_cast<std::size_t>(out.width) * 4];
    // Adding half of `count` rounds to the nearest value. With factor 2 and the values 10, 11, 11,
    // 11 the sum is 43, and (43 + 2) / 4 gives 11 where plain division would give 10.
    for (std::size_t i = 0; i < sums.size(); ++i)
      dst[i] = static_cast<std::uint8_t>((sums[i] + count / 2) / count);
  }
  return out;
}

// Decodes what `rw` holds (taking it over) and checks it against the header's size.
bool decode(SDL_RWops* rw, const PngInfo& info, int minWidth, int minHeight, RgbaImage& out,
            std::string& why) {
  // The 1 makes SDL_image close `rw` whether or not decoding works, so neither this function nor
  // its callers may close it again. A null `rw` ends in the same refusal.
  SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (!loaded) {
    why = std::string("damaged image data: ") + SDL_GetError();
    return false;
  }
  SDL_Surface* surface = loaded;
  // Palette, grey and other layouts are converted to RGBA32, which means the bytes R, G, B, A in
  // memory on any machine. shrinkRows therefore meets just two layouts.
  if (loaded->format->format != SDL_PIXELFORMAT_RGB24 &&
      loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) {
      why = std::string("cannot convert the pixels: ") + SDL_GetError();
      return false;
    }
  }
  // The limits were applied to the header's size, so an image of any other size has not been held
  // to them and is refused.
  const bool sameSize = surface->w == info.width && surface->h == info.height;
  if (sameSize) {
    const int bpp = surface->format->format == SDL_PIXELFORMAT_RGB24 ? 3 : 4;
    // The pitch goes along because SDL may pad rows: 5 pixels of RGB24 take 15 bytes, but 16 once
    // rounded up to a multiple of four.
    out = shrinkRows(static_cast<const std::uint8_t*>(surface->pixels), surface->pitch, bpp,
                     surface->w, surface->h,
                     shrinkFactor(surface->w, surface->h, minWidth, minHeight));
  } else {
    why = "decoded to another size than its header says";
  }
  SDL_FreeSurface(surface);
  return sameSize;
}

}  // namespace

// ISO 3309, as PNG defines it.
std::uint32_t pngCrc(const std::uint8_t* p, std::size_t n) {
  // Built on the first call; the language runs this initializer once even when several threads
  // arrive together.
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  // Each byte is folded into the low end of the register, and the table replaces eight single-bit
  // steps. Over the four bytes "IEND" the final result is 0xae426082, the CRC stored in `kEnd`.
  for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

bool checkPng(const std::uint8_t* head, std::size_t headSize, const std::uint8_t* tail,
              std::size_t tailSize, std::uintmax_t size, const PngLimits& limits, PngInfo& info,
              std::string& why) {
  // Cleared first and filled only after the last check, so a refusal in here leaves zeros and not
  // an earlier picture's size.
  info = {};
  if (size > limits.maxBytes) {
    why = sizeText(size) + ", more than the " + sizeText(limits.maxBytes) + " a picture may have";
    return false;
  }
  if (headSize < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), head)) {
    why = "not a PNG";
    return false;
  }
  // The signature, then IHDR: length 13, the type, 13 bytes of data, the CRC; and room for the
  // smallest image data before the end chunk.
  if (headSize < kPngHeadBytes || size < kPngHeadBytes + kEnd.size()) {
    why = "truncated";
    return false;
  }
  // Counted from `chunk`, the length is at 0, the type at 4, the data at 8 to 20 and the CRC at
  // 21. The CRC covers type and data, hence 17 bytes from `chunk + 4`.
  const std::uint8_t* chunk = head + kSignature.size();
  if (bigEndian(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0 ||
      bigEndian(chunk + 21) != pngCrc(chunk + 4, 17)) {
    why = "damaged header";
    return false;
  }
  const std::uint32_t w = bigEndian(chunk + 8), h = bigEndian(chunk + 12);
  const int depth = chunk[16], colourType = chunk[17];
  // Bytes 18 and 19 are the compression and filter methods, where PNG defines only 0; byte 20 is
  // the interlace method, 0 or 1.
  if (w == 0 || h == 0 || !validDepth(colourType, depth) || chunk[18] != 0 || chunk[19] != 0 ||
      chunk[20] > 1) {
    why = "damaged header";
    return false;
  }
  // The sides are compared unsigned, before any cast to int could turn a large one negative, and
  // the product is made in 64 bits. With the default limits 4096 x 2048 is exactly the 8388608
  // pixels allowed, and 4096 x 2049 is refused.
  if (w > static_cast<std::uint32_t>(limits.maxSide) ||
      h > static_cast<std::uint32_t>(limits.maxSide) ||
      static_cast<std::int64_t>(w) * static_cast<std::int64_t>(h) > limits.maxPixels) {
    why = std::to_string(w) + " x " + std::to_string(h) + " pixels, more than a picture may have";
    return false;
  }
  // This compares bytes only; that they form a chunk of their own, and not the end of another
  // chunk's data, is for chunksHold to show.
  if (tailSize < kEnd.size() || !std::equal(kEnd.begin(), kEnd.end(), tail)) {
    why = "truncated";
    return false;
  }
  info.width = static_cast<int>(w);
  info.height = static_cast<int>(h);
  info.bytes = size;
  return true;
}

bool readPngInfo(const std::string& path, const PngLimits& limits, PngInfo& info,
                 std::string& why) {
  // The pixel data is not looked at, so decodePng may still refuse a file that passes here.
  const int fd = openChecked(path, limits, info, why);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool decodePng(const std::string& path, const PngLimits& limits, int minWidth, int minHeight,
               RgbaImage& out, std::string& why) {
  PngInfo info;
  const int fd = openChecked(path, limits, info, why);
  if (fd < 0) return false;
  const bool whole = chunksHold(
      info.bytes,
      [fd](std::uintmax_t at, std::uint8_t* h) { return readAt(fd, h, 8, static_cast<off_t>(at)); },
      why);
  if (!whole) {
    ::close(fd);
    return false;
  }
  // Ownership moves up step by step: `file` owns `fd` once fdopen succeeds, and `rw` owns `file`
  // because of SDL_TRUE. Each failure branch closes only the current owner; closing `fd` as well
  // would close it twice.
  FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    why = std::string("cannot read: ") + std::strerror(errno);
    ::close(fd);
    return false;
  }
  SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
  if (!rw) {
    why = std::string("cannot read: ") + SDL_GetError();
    std::fclose(file);
    return false;
  }
  return decode(rw, info, minWidth, minHeight, out, why);
}

bool decodePngBytes(const std::uint8_t* data, std::size_t size, const PngLimits& limits,
                    int minWidth, int minHeight, RgbaImage& out, std::string& why) {
  PngInfo info;
  const std::size_t headSize = std::min(size, kPngHeadBytes);
  // A buffer under 12 bytes gives a tailSize equal to `size`, so the tail pointer below stays at
  // `data` and not before it.
  const std::size_t tailSize = std::min(size, kPngTailBytes);
  if (!checkPng(data, headSize, data + size - tailSize, tailSize, size, limits, info, why))
    return false;
  const auto header = [data](std::uintmax_t at, std::uint8_t* h) {
    std::memcpy(h, data + at, 8);
    return true;
  };
  if (!chunksHold(size, header, why)) return false;
  return decode(SDL_RWFromConstMem(data, static_cast<int>(size)), info, minWidth, minHeight, out,
                why);
}

// The smaller ratio decides, so that neither side falls below its minimum: 1080 x 1920 for 270 x
// 360 gives 4 and 5, hence 4 and a result of 270 x 480. A picture already under the minimum gives
// 0, raised to 1, so it keeps its size.
int shrinkFactor(int width, int height, int minWidth, int minHeight) {
  if (minWidth <= 0 || minHeight <= 0) return 1;
  return std::max(1, std::min(width / minWidth, height / minHeight));
}

RgbaImage shrinkImage(const RgbaImage& in, int factor) {
  // RgbaImage rows have no padding, so the pitch is width * 4. shrinkRows raises a factor below 1
  // to 1.
  return shrinkRows(in.pixels.data(), in.width * 4, 4, in.width, in.height, factor);
}

}  // namespace eng
