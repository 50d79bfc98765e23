#pragma once
// Writing a file whole or not at all. The bytes go to "<path>.tmp" in the same folder, are
// flushed to the disk, and the temporary file is renamed over `path`: the rename is the one
// atomic step, so a crash leaves either the old file or the new one, never half of one.

#include <cstddef>
#include <string>

namespace eng {

/// Writes `size` bytes to `path` as above and flushes the folder. Returns 0, or the errno of the
/// step that failed (the temporary file is removed then, and `path` is as it was). Safe to call
/// from any thread, for different paths at once.
int replaceFile(const std::string& path, const void* data, std::size_t size);
inline int replaceFile(const std::string& path, const std::string& content) {
  return replaceFile(path, content.data(), content.size());
}

}  // namespace eng
