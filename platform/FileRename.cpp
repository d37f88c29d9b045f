#include "platform/FileRename.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace platform {

namespace {

[[noreturn]] void Fail(const FolderItem& from, const FolderItem& to, int errorNumber) {
  throw IOException("Cannot rename \"" + from.Path().string() + "\" to \"" + to.Path().string() +
                        "\": " + std::error_code(errorNumber, std::generic_category()).message(),
                    errorNumber);
}

}  // namespace

void RenameWithoutReplacing(const FolderItem& from, const FolderItem& to) {
  if (from.IsEmpty() || to.IsEmpty()) Fail(from, to, ENOENT);
  if (::renameat2(AT_FDCWD, from.Path().c_str(), AT_FDCWD, to.Path().c_str(), RENAME_NOREPLACE) ==
      0) {
    return;
  }
  if (errno != EINVAL && errno != ENOSYS) Fail(from, to, errno);
  // A file system without the atomic form: look first. The program is the
  // only writer of its folders, so nothing slips in between.
  struct stat info {};
  if (::lstat(to.Path().c_str(), &info) == 0) Fail(from, to, EEXIST);
  if (::rename(from.Path().c_str(), to.Path().c_str()) != 0) Fail(from, to, errno);
}

}  // namespace platform
