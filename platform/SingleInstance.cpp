#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <system_error>

#include "platform/Control.h"
#include "platform/EventDispatch.h"
#include "platform/SystemLog.h"

namespace platform {
namespace {

constexpr char kAnswer = 'k';
// A program that is just starting takes a moment before it listens.
constexpr int kConnectTotalMs = 5000;
constexpr int kConnectTryMs = 250;
constexpr int kAnswerMs = 5000;

std::filesystem::path runtimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  if (runtime != nullptr && *runtime != '\0' && std::filesystem::is_directory(runtime, error)) {
    return runtime;
  }
  return std::filesystem::temp_directory_path(error);
}

QString toQPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

std::filesystem::path SingleInstance::SocketPath(const std::filesystem::path& keyFolder) {
  std::error_code error;
  std::filesystem::path key = std::filesystem::weakly_canonical(keyFolder, error);
  if (error) key = std::filesystem::absolute(keyFolder);
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(key.string()), QCryptographicHash::Sha1)
          .toHex()
          .left(16);
  return runtimeFolder() /
         ("HalvoCorvent-" + std::to_string(::getuid()) + "-" + hash.toStdString());
}

SingleInstance::SingleInstance(const std::filesystem::path& keyFolder)
    : socketPath_(SocketPath(keyFolder)) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  server_.reset();
  if (lockFd_ >= 0) {
    std::error_code ignored;
    std::filesystem::remove(socketPath_, ignored);
    ::close(lockFd_);
  }
}

SingleInstance::Claim SingleInstance::ClaimOrHandOver(
    const std::vector<std::string>& absolutePaths) {
  const std::string lockPath = socketPath_.string() + ".lock";
  // Close-on-exec: a program this one starts (a browser) must not keep the
  // lock after this one has ended.
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Better a program that runs than none: nothing to guard with.
    systemLog("Cannot create the instance lock " + lockPath + ": running without it");
    return Claim::First;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    lockFd_ = fd;
    QLocalServer::removeServer(toQPath(socketPath_));  // left by a program that crashed
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, [this] { Accept(); });
    if (!server_->listen(toQPath(socketPath_))) {
      systemLog("Cannot listen on " + socketPath_.string() +
                ": later launches cannot hand their documents over");
    }
    return Claim::First;
  }
  ::close(fd);

  QStringList paths;
  for (const auto& path : absolutePaths) paths << toQString(path);
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kConnectTotalMs) {
    QLocalSocket socket;
    socket.connectToServer(toQPath(socketPath_));
    if (!socket.waitForConnected(kConnectTryMs)) {
      QThread::msleep(50);
      continue;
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
        runGuarded([&] {
          if (Received) Received(received);
        });
      });
    });
  }
}

}  // namespace platform
