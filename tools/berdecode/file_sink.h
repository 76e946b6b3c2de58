#pragma once

#include "ber/document_writer.h"
#include "platform/atomic_file.h"

#include <cstdio>
#include <memory>
#include <string>

// Writes the document to standard output, or to a file through AtomicFileWriter: a
// regular file appears under its final name (keeping the old one's mode and owner)
// only once the whole document has been written; a FIFO, device or /dev/stdout is
// written straight into.
class FileSink : public ber::DocumentSink {
 public:
  // Standard output.
  FileSink();
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  // Opens the file for `path`; false with an error text on failure.
  bool OpenFile(const std::string& path, std::string& error);

  bool Write(std::string_view chunk) override;

  // Flushes, and for a file moves it into place; false with an error text on failure.
  bool Commit(std::string& error);

  // A chunk could not be written.
  bool WriteFailed() const { return m_failed; }
  // "standard output" or the quoted file name, for messages.
  std::string Target() const;
  // Why writing failed, as "cannot write TARGET: reason".
  std::string FailureText() const;

 private:
  std::unique_ptr<platform::AtomicFileWriter> m_file;
  std::string m_path;
  int m_error = 0;
  bool m_failed = false;
};
