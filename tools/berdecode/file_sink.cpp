/*
 * Sends the decoder's document chunks to standard output or, once OpenFile succeeds, to an
 * AtomicFileWriter. The first failed write is recorded with its error number; after that every
 * Write returns false, and FailureText and Commit report that number. Commit is the last call: it
 * flushes standard output or commits the file.
 */
#include "file_sink.h"

#include <cerrno>
#include <cstring>

FileSink::FileSink() = default;

// Not committed: the writer leaves no partial document behind.
FileSink::~FileSink() = default;

bool FileSink::OpenFile(const std::string& path, std::string& error) {
  auto file = std::make_unique<platform::AtomicFileWriter>(path);
  if (!file->Ok()) {
    // An error number of 0 becomes EIO, so the message always names some reason.
    error = "cannot write '" + path + "': " + std::strerror(file->Error() != 0 ? file->Error() : EIO);
    return false;
  }
  m_file = std::move(file);
  m_path = path;
  return true;
}

bool FileSink::Write(std::string_view chunk) {
  if (m_failed) return false;
  if (m_file) {
    m_failed = !m_file->Write(chunk);
    if (m_failed) m_error = m_file->Error();
  } else {
    m_failed = std::fwrite(chunk.data(), 1, chunk.size(), stdout) != chunk.size();
    if (m_failed) m_error = errno;
  }
  return !m_failed;
}

std::string FileSink::Target() const {
  return m_file ? "'" + m_path + "'" : std::string("standard output");
}

std::string FileSink::FailureText() const {
  return "cannot write " + Target() + ": " + std::strerror(m_error != 0 ? m_error : EIO);
}

// Commits nothing after a failed write.
bool FileSink::Commit(std::string& error) {
  if (!m_failed && m_file) {
    m_failed = !m_file->Commit();
    if (m_failed) m_error = m_file->Error();
  } else if (!m_failed && std::fflush(stdout) != 0) {
    m_failed = true;
    m_error = errno;
  }
  if (m_failed) error = FailureText();
  return !m_failed;
}
