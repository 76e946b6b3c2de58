/*
 * Writes a document to a file in binary, replacing any old file, and reports a failed open or
 * write as a message naming the path.
 */
#include "ui/workbench/result_file_writer.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace ui {

std::optional<std::string> WriteResultFile(const std::string& path, const std::string& document) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return "Cannot create file " + path + ": " + std::strerror(errno);
  out.write(document.data(), static_cast<std::streamsize>(document.size()));
  // Closing before the second check lets errors from flushing the buffer fail that check.
  out.close();
  if (!out) return "Cannot write file " + path + ": " + std::strerror(errno);
  return std::nullopt;
}

}  // namespace ui
