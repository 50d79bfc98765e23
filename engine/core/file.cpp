/*
 * Reads a whole file in 16 KiB pieces; an empty file gives an empty string.
 */
#include "engine/core/file.h"

namespace eng {

std::optional<std::string> readFile(const std::string& path) {
  const File file = openFile(path, "rb");
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[1 << 14];
  while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get()))
    bytes.append(chunk, n);
  // fread returns 0 both at the end and on failure; ferror tells them apart.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

}  // namespace eng
