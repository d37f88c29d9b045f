/*
 * Reads a regular file whole with size checks, splits text into lines, and replaces a file
 * atomically. WriteTextFile follows a symlinked target, creates a uniquely named temporary file
 * beside it with O_EXCL, and copies the old permissions. It then writes every byte, sets the Mac
 * codes, syncs and closes the file, renames it over the target and syncs the folder. Until
 * Committed is called, destroying the TemporaryFile closes and unlinks the temporary, so a Fail
 * thrown at any step leaves the old file untouched.
 */
#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int errorNumber) {
  // Example message: Cannot open "/a/b": No such file or directory. The errno is passed on with
  // it.
  throw IOException(what + " \"" + path.string() +
                        "\": " + std::error_code(errorNumber, std::generic_category()).message(),
                    errorNumber);
}

// Closes a descriptor it still owns.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  // Closes now and reports the result, which matters after writing.
  int Close() {
    // Some file systems report a delayed write error only at close, so WriteTextFile checks this
    // result.
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// The temporary file of one write: removed unless the rename took it.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    // A short stem keeps the temporary name legal even beside a long name.
    const std::string stem = "." + target.filename().string().substr(0, 64) + ".tmp-";
    // The atomic counter keeps names from different threads apart. A name that exists already
    // (EEXIST) tries the next name, up to 100 times; any other error fails at once with its errno.
    for (int attempt = 0; attempt < 100; ++attempt) {
      char suffix[32];
      std::snprintf(suffix, sizeof suffix, "%d-%u", static_cast<int>(::getpid()),
                    counter.fetch_add(1));
      path_ = target.parent_path() / (stem + suffix);
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        fd_ = std::make_unique<Descriptor>(fd);
        return;
      }
      if (errno != EEXIST) Fail("Cannot create a temporary file for", target, errno);
    }
    Fail("Cannot create a temporary file for", target, EEXIST);
  }
  ~TemporaryFile() {
    // The descriptor is closed before the file is unlinked.
    fd_.reset();
    if (!committed_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const fs::path& path() const { return path_; }
  Descriptor& descriptor() { return *fd_; }
  void Committed() { committed_ = true; }

 private:
  fs::path path_;
  std::unique_ptr<Descriptor> fd_;
  bool committed_ = false;
};

// Where the text really goes: a symbolic link is followed so that the link
// itself survives the rename.
fs::path ResolveTarget(const fs::path& path) {
  std::error_code error;
  if (fs::is_symlink(path, error)) {
    const fs::path resolved = fs::weakly_canonical(path, error);
    // When resolution fails or is empty, the link path itself is returned, and the rename then
    // replaces the link.
    if (!error && !resolved.empty()) return resolved;
  }
  return path;
}

void SyncFolder(const fs::path& folder) {
  // An empty parent means the target is in the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename itself has already happened
  ::close(fd);
}

}  // namespace

std::string ReadTextFile(const FolderItem& file, std::size_t maxBytes) {
  const fs::path& path = file.Path();
  // An empty path is reported as ENOENT.
  if (path.empty()) Fail("Cannot open", path, ENOENT);
  // Non-blocking, so that a named pipe picked by mistake cannot hang the open.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) Fail("Cannot open", path, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) Fail("Cannot read", path, errno);
  if (S_ISDIR(info.st_mode)) Fail("Cannot read", path, EISDIR);
  if (!S_ISREG(info.st_mode)) Fail("Cannot read", path, EINVAL);
  // Refusing by size before reading stops a large file early. The loop checks again because the
  // file can grow while it is read.
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) Fail("Cannot read", path, EFBIG);

  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0) {
      // A read interrupted by a signal is retried.
      if (errno == EINTR) continue;
      Fail("Cannot read", path, errno);
    }
    if (count == 0) break;
    if (text.size() + static_cast<std::size_t>(count) > maxBytes) Fail("Cannot read", path, EFBIG);
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return lines;
    }
    std::size_t lineEnd = end;
    // "\r" is dropped only right before "\n"; the lineEnd > start test keeps an empty line from
    // looking back at the previous line's end. Example: "a\r\nb" gives "a" and "b", and "a\n"
    // gives "a" and "".
    if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
    lines.emplace_back(text.substr(start, lineEnd - start));
    start = end + 1;
  }
}

void WriteTextFile(const FolderItem& file, std::string_view text,
                   const std::optional<MacCodes>& codes) {
  // The codes are checked before any file is touched.
  if (codes &&
      (!FolderItem::IsValidCode(codes->type) || !FolderItem::IsValidCode(codes->creator))) {
    throw std::invalid_argument("Mac type and creator must be four characters");
  }
  if (file.IsEmpty()) Fail("Cannot write", file.Path(), ENOENT);
  const fs::path target = ResolveTarget(file.Path());
  if (!target.has_filename()) Fail("Cannot write", target, EISDIR);

  TemporaryFile temporary(target);
  const int fd = temporary.descriptor().get();

  // A replaced file keeps who may read it.
  struct stat old {};
  // Only a regular file's permissions are copied; a new file keeps the 0666 given at open, minus
  // the umask.
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd, old.st_mode & 07777);
  }

  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t count = ::write(fd, data, left);
    if (count < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write", target, errno);
    }
    // A partial write moves on by what was written and loops for the rest.
    data += count;
    left -= static_cast<std::size_t>(count);
  }
  // The codes are set on the temporary file, so the renamed file has them from the start.
  if (codes) FolderItem(temporary.path()).SetMacTypeAndCreator(codes->type, codes->creator);
  if (::fsync(fd) != 0) Fail("Cannot write", target, errno);
  if (temporary.descriptor().Close() != 0) Fail("Cannot write", target, errno);
  // rename replaces the target atomically only within one file system, which is why the temporary
  // file sits in the target's folder.
  if (::rename(temporary.path().c_str(), target.c_str()) != 0) Fail("Cannot write", target, errno);
  // From here on the destructor no longer unlinks, because the path now names the target.
  temporary.Committed();
  SyncFolder(target.parent_path());
}

}  // namespace platform
