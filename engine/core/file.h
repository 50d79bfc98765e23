#pragma once
// Reading files through the C library's stdio, which the game links anyway (the C++ streams
// would bring their locale machinery into the browser download). Paths are as the caller has
// them; nothing here logs.
//
//   if (const auto text = eng::readFile(path)) parse(*text);
//   if (eng::File in = eng::openFile(path, "rb")) std::fread(head, 1, 8, in.get());

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace eng {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
/// An open file, closed when it goes.
using File = std::unique_ptr<std::FILE, FileCloser>;

/// std::fopen(path, mode); empty when the file cannot be opened.
inline File openFile(const std::string& path, const char* mode) {
  return File(std::fopen(path.c_str(), mode));
}

/// The whole file, byte for byte; none when it cannot be opened or read (a folder, say).
std::optional<std::string> readFile(const std::string& path);

}  // namespace eng
