#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/Control.h"
#include "platform/EventDispatch.h"
#include "platform/PrivateFolder.h"
#include "platform/SystemLog.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr char kAnswer = 'k';
// A program that is just starting takes a moment before it listens.
constexpr int kConnectTotalMs = 5000;
constexpr int kConnectTryMs = 250;
constexpr int kAnswerMs = 5000;
constexpr int kRetryPauseMs = 50;
constexpr char kLockName[] = "Halvo_Synth_Preferences.lock";
constexpr std::size_t kLongestLockText = 4096;

QString toQPath(const fs::path& path) { return QString::fromStdString(path.string()); }

// Programs with other preferences folders may share the runtime folder:
// the socket's name tells them apart, one folder by any spelling.
std::string socketName(const fs::path& preferencesFolder) {
  std::error_code error;
  fs::path key = fs::weakly_canonical(preferencesFolder, error);
  if (error) key = fs::absolute(preferencesFolder);
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(key.string()), QCryptographicHash::Sha1)
          .toHex()
          .left(16);
  return "HalvoCorvent-" + hash.toStdString();
}

// The holder's socket as its lock file gives it; empty while the holder has
// not written it yet (a whole line, or nothing).
fs::path readSocketPath(int lockFd) {
  std::string text(kLongestLockText, '\0');
  const ssize_t read = ::pread(lockFd, text.data(), text.size(), 0);
  if (read <= 0) return {};
  text.resize(static_cast<std::size_t>(read));
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? fs::path() : fs::path(text.substr(0, end));
}

void writeSocketPath(int lockFd, const fs::path& socket) {
  const std::string text = socket.empty() ? std::string() : socket.string() + "\n";
  if (::ftruncate(lockFd, 0) != 0 ||
      ::pwrite(lockFd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
    systemLog(std::string("Cannot write the instance lock: ") + std::strerror(errno));
  }
}

// Why the open lock is no longer the file at its path alone, or empty when
// it still is: only then do its writes reach the lock and nothing else.
std::string whyNotTheLockAlone(int lockFd, const fs::path& lockPath) {
  struct stat held {};
  struct stat atPath {};
  if (::fstat(lockFd, &held) != 0) return std::string("cannot be checked: ") + std::strerror(errno);
  if (held.st_nlink != 1) return "has other hard links";
  if (::lstat(lockPath.c_str(), &atPath) != 0 || atPath.st_dev != held.st_dev ||
      atPath.st_ino != held.st_ino) {
    return "was moved or replaced";
  }
  return {};
}

// A socket named by the lock file: not there (yet, or any more), or there
// and this user's own in a private folder, or there and why it is not.
struct SocketCheck {
  bool exists = false;
  std::string whyNotOwn;
};

SocketCheck checkSocket(const fs::path& socket) {
  struct stat status {};
  if (!socket.is_absolute()) return {true, "is not an absolute path"};
  if (::lstat(socket.c_str(), &status) != 0) return {errno != ENOENT, std::strerror(errno)};
  if (const std::string why = WhyNotPrivate(socket.parent_path()); !why.empty()) {
    return {true, "is in a folder that " + why};
  }
  if (!S_ISSOCK(status.st_mode)) return {true, "is not a socket"};
  if (status.st_uid != ::geteuid()) return {true, "belongs to another user"};
  return {true, {}};
}

// The user of the process at the other end of a connected local socket.
std::optional<uid_t> peerUser(qintptr socket) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(static_cast<int>(socket), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
    return std::nullopt;
  }
  return credentials.uid;
}

}  // namespace

fs::path SingleInstance::LockPath(const fs::path& preferencesFolder) {
  return preferencesFolder / kLockName;
}

SingleInstance::SingleInstance(const fs::path& preferencesFolder)
    : preferencesFolder_(preferencesFolder) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  server_.reset();
  if (lockFd_ >= 0) {
    std::error_code ignored;
    if (!socketPath_.empty()) fs::remove(socketPath_, ignored);
    if (!freshFolder_.empty()) fs::remove(freshFolder_, ignored);
    // A lock linked or moved away while held is left as it is: emptying it
    // would empty that other file, and removing it would let a second
    // instance start while this one still ends.
    const fs::path lockPath = LockPath(preferencesFolder_);
    if (whyNotTheLockAlone(lockFd_, lockPath).empty()) {
      writeSocketPath(lockFd_, {});
    } else {
      systemLog("The instance lock " + lockPath.string() +
                " was linked or moved meanwhile: left as it is");
    }
    ::close(lockFd_);
  }
}

SingleInstance::Claim SingleInstance::ClaimOrHandOver(
    const std::vector<std::string>& absolutePaths) {
  if (preferencesFolder_.empty()) {
    systemLog("No preferences folder: running without the instance lock");
    return Claim::First;
  }
  const fs::path lockPath = LockPath(preferencesFolder_);
  // Close-on-exec: a program this one starts (a browser) must not keep the
  // lock after this one has ended. No link is followed: the lock is the
  // file in the preferences folder or nothing.
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int openError = errno;
    struct stat status {};
    if (::lstat(lockPath.c_str(), &status) == 0) {
      return Refuse("the instance lock " + lockPath.string() +
                    " cannot be used: " + std::strerror(openError));
    }
    // Better a program that runs than none: a folder where nothing can be
    // made keeps no preferences either.
    systemLog("Cannot create the instance lock " + lockPath.string() + ": running without it");
    return Claim::First;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
    ::close(fd);
    return Refuse("the instance lock " + lockPath.string() + " belongs to another user");
  }
  // A hard link (a backup tool's, a mistaken ln) would carry the lock's
  // writes into another file of the user's.
  if (status.st_nlink != 1) {
    ::close(fd);
    return Refuse("the instance lock " + lockPath.string() + " has other hard links");
  }
  const Claim claim = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? Hold(fd) : HandOver(fd, absolutePaths);
  if (lockFd_ != fd) ::close(fd);
  return claim;
}

SingleInstance::Claim SingleInstance::Hold(int lockFd) {
  // Checked again now that the lock is taken, at once or after waiting for
  // the running program to end: a link made or a file put in its place
  // since it was opened would carry this instance's writes elsewhere. Not
  // kept, the lock is released as the descriptor closes.
  const fs::path lockPath = LockPath(preferencesFolder_);
  if (const std::string why = whyNotTheLockAlone(lockFd, lockPath); !why.empty()) {
    return Refuse("the instance lock " + lockPath.string() + " " + why);
  }
  lockFd_ = lockFd;
  writeSocketPath(lockFd, {});  // an earlier holder's socket is gone with it
  const std::optional<RuntimeFolder> folder = PrivateRuntimeFolder();
  if (!folder) {
    systemLog(
        "No private folder for the instance socket: later launches cannot hand their "
        "documents over");
    return Claim::First;
  }
  if (folder->fresh) freshFolder_ = folder->path;
  socketPath_ = folder->path / socketName(preferencesFolder_);
  QLocalServer::removeServer(toQPath(socketPath_));  // left by a program that crashed
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_.get(), &QLocalServer::newConnection, this, [this] { Accept(); });
  if (server_->listen(toQPath(socketPath_))) {
    writeSocketPath(lockFd, socketPath_);
  } else {
    systemLog("Cannot listen on " + socketPath_.string() +
              ": later launches cannot hand their documents over");
  }
  return Claim::First;
}

SingleInstance::Claim SingleInstance::HandOver(int lockFd,
                                               const std::vector<std::string>& absolutePaths) {
  QStringList paths;
  for (const auto& path : absolutePaths) paths << toQString(path);
  QElapsedTimer waited;
  waited.start();
  for (; waited.elapsed() < kConnectTotalMs; QThread::msleep(kRetryPauseMs)) {
    // The holder may have ended meanwhile: then this one is the instance.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) return Hold(lockFd);
    const fs::path socketPath = readSocketPath(lockFd);
    if (socketPath.empty()) continue;
    const SocketCheck check = checkSocket(socketPath);
    if (!check.exists) continue;
    if (!check.whyNotOwn.empty()) {
      return Refuse("the instance socket " + socketPath.string() + " " + check.whyNotOwn);
    }
    QLocalSocket socket;
    socket.connectToServer(toQPath(socketPath));
    if (!socket.waitForConnected(kConnectTryMs)) continue;
    if (peerUser(socket.socketDescriptor()) != ::geteuid()) {
      return Refuse("the program listening on " + socketPath.string() + " is not this user's");
    }
    QDataStream out(&socket);
    out.setVersion(QDataStream::Qt_6_0);
    out << paths;
    if (!socket.waitForBytesWritten(kAnswerMs) || !socket.waitForReadyRead(kAnswerMs)) {
      return Claim::NoAnswer;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kAnswer ? Claim::HandedOver : Claim::NoAnswer;
  }
  return Claim::NoAnswer;
}

SingleInstance::Claim SingleInstance::Refuse(const std::string& problem) {
  problem_ = problem;
  systemLog("Not starting: " + problem);
  return Claim::Refused;
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto in = std::make_shared<QDataStream>(socket);
    in->setVersion(QDataStream::Qt_6_0);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, in] {
      in->startTransaction();
      QStringList paths;
      *in >> paths;
      if (!in->commitTransaction()) return;  // the rest is still on its way
      socket->putChar(kAnswer);
      socket->flush();
      socket->disconnectFromServer();
      std::vector<std::string> received;
      for (const QString& path : paths) received.push_back(fromQString(path));
      // From the event loop, after this socket's handling: opening a
      // document may show a modal box.
      QTimer::singleShot(0, this, [this, received] {
        runGuarded(WorkKind::Document, [&] {
          if (Received) Received(received);
        });
      });
    });
  }
}

}  // namespace platform
