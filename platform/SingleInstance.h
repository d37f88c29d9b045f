// One running program per preferences folder. Two programs sharing one
// preferences file would each write their whole program memory over the
// other's at close, so a second launch does not start a second synthesizer:
// it hands the document paths it was given to the running one and ends.
//
// The one instance holds an exclusive lock (flock) on a lock file for as
// long as it runs (the system drops it when the process ends, however it
// ends) and listens on a local socket beside it. Both live in
// $XDG_RUNTIME_DIR (else the temporary folder) under a name made of the
// user id and a hash of the key folder, so programs started with other
// configuration folders (tests with private ones) never meet.
//
// The hand-over: the paths as a QStringList in a QDataStream; the running
// program answers one byte once it has them, then raises Received with them
// from its event loop.
#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLocalServer;

namespace platform {

class SingleInstance : public QObject {
 public:
  enum class Claim {
    First,       // this process is the one instance, and now listens
    HandedOver,  // another one runs and has the paths
    NoAnswer,    // another one holds the lock but took no paths
  };

  explicit SingleInstance(const std::filesystem::path& keyFolder);
  ~SingleInstance() override;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the lock, or hands the paths (absolute) to the process holding it.
  Claim ClaimOrHandOver(const std::vector<std::string>& absolutePaths);

  // The paths a later launch handed over (possibly none), on the main thread.
  std::function<void(const std::vector<std::string>& paths)> Received;

  // Where the socket of a key folder lives; the lock file adds ".lock".
  static std::filesystem::path SocketPath(const std::filesystem::path& keyFolder);

 private:
  void Accept();

  std::filesystem::path socketPath_;
  int lockFd_ = -1;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace platform
