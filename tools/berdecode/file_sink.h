#pragma once

#include "ber/document_writer.h"

#include <cstdio>
#include <string>

// Writes the document to standard output, or to a file that appears under its
// final name only once the whole document has been written.
class FileSink : public ber::DocumentSink {
 public:
  // Standard output.
  FileSink();
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  // Opens a temporary file beside `path`; false with an error text on failure.
  bool OpenFile(const std::string& path, std::string& error);

  bool Write(std::string_view chunk) override;

  // Flushes, and for a file moves it into place; false with an error text on failure.
  bool Commit(std::string& error);

  // A chunk could not be written.
  bool WriteFailed() const { return m_failed; }
  // "standard output" or the quoted file name, for messages.
  std::string Target() const;

 private:
  std::FILE* m_file = stdout;
  std::string m_finalPath;
  std::string m_tempPath;
  bool m_failed = false;
};
