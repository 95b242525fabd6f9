#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

Status Failure(const std::filesystem::path& path, const char* what, int error) {
  return Status::Failure(what, path.string(), std::strerror(error));
}

// Writes all of `content` to `fd`, retrying short writes and interruptions; 0 or the errno value.
int WriteAll(int fd, std::string_view content) {
  // A write may accept only part of the data: if 4096 of 10000 bytes go out, the view shrinks to
  // the remaining 5904 and the loop goes on.
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// The file a write to `path` replaces: `path` itself, or where its links lead.
std::filesystem::path WriteTarget(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  // The weakly canonical form also resolves a link whose target does not exist yet, so the first
  // write creates that target and keeps the link.
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : target;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t limit) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // Checked before the string is allocated, so an oversized file costs no memory.
  if (ec || size > limit) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file that shrank after its size was taken gives a short read and counts as unreadable; an
  // empty file passes with 0 of 0 bytes and yields an empty string.
  if (in.bad() || static_cast<std::size_t>(in.gcount()) != text.size()) return std::nullopt;
  return text;
}

Status WriteFileAtomic(const std::filesystem::path& link, std::string_view content) {
  const std::filesystem::path path = WriteTarget(link);
  // The rename would put a file in place of a pipe, a device or a folder that a user named by mistake.
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    return Status::Failure("cannot write", path.string(), "not a regular file (a folder, a pipe or a device)");
  // A name unique to this process and call, so concurrent writers never share a temporary file.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = path;
  temp += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Failure(temp, "cannot create", errno);
  int error = WriteAll(fd, content);
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temp.c_str());
    return Failure(path, "cannot write", error);
  }
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return Failure(folder, "cannot sync", errno);
  error = ::fsync(dir) == 0 ? 0 : errno;
  ::close(dir);
  if (error) return Failure(folder, "cannot sync", error);
  return {};
}

int RemoveStaleTemporaries(const std::filesystem::path& link) {
  const std::filesystem::path path = WriteTarget(link);
  const std::string prefix = path.filename().string() + std::string(kTemporaryMark);
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  int removed = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    // The writer's process id follows the mark; a writer still running may yet rename its file.
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    // Signal 0 only tests whether the process exists, and EPERM means it does but belongs to
    // someone else. For "save.tmp-812-3" the id is 812. Ids of 0 or below never reach kill, where
    // they would address process groups.
    if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
    std::error_code removing;
    if (std::filesystem::remove(it->path(), removing)) ++removed;
  }
  return removed;
}

Status CreateDirectories(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The outcome is judged by what is there now, so a folder that already existed, or that another
  // process made meanwhile, is a success.
  if (std::filesystem::is_directory(path)) return {};
  return Status::Failure("cannot create directory", path.string(), ec ? ec.message() : "a file of that name exists");
}

}  // namespace engine
