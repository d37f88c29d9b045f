// One running program per preferences folder. Two programs sharing one
// preferences file would each write their whole program memory over the
// other's at close, so a second launch does not start a second synthesizer:
// it hands the document paths it was given to the running one and ends.
//
// The one instance holds an exclusive lock (flock) on a lock file inside the
// preferences folder itself for as long as it runs (the system drops it when
// the process ends, however it ends), so launches that see other runtime
// folders or temporary folders still meet. It listens on a local socket in
// a private folder of the user's (PrivateFolder.h), where no other user can
// create, replace or listen on it, and writes that socket's path into the
// lock file; a later launch reads it there. The lock file must be a plain
// file of the user's with no other name, so that its writes reach nothing
// else. Before a later launch hands its paths over it checks that the lock
// file, the socket's folder, the socket and the process listening on it are
// all this user's own: it never hands a path to another user's process.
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
    Refused,     // the lock or the running one is not this user's own
  };

  explicit SingleInstance(const std::filesystem::path& preferencesFolder);
  ~SingleInstance() override;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the lock, or hands the paths (absolute) to the process holding it.
  Claim ClaimOrHandOver(const std::vector<std::string>& absolutePaths);

  // Why the claim was refused, for the user.
  const std::string& Problem() const { return problem_; }

  // The paths a later launch handed over (possibly none), on the main thread.
  std::function<void(const std::vector<std::string>& paths)> Received;

  // The lock file of a preferences folder.
  static std::filesystem::path LockPath(const std::filesystem::path& preferencesFolder);

  // Where this instance listens; empty unless it claimed the lock.
  const std::filesystem::path& SocketPath() const { return socketPath_; }

 private:
  Claim Hold(int lockFd);
  Claim HandOver(int lockFd, const std::vector<std::string>& absolutePaths);
  Claim Refuse(const std::string& problem);
  void Accept();

  std::filesystem::path preferencesFolder_;
  std::filesystem::path socketPath_;
  std::filesystem::path freshFolder_;  // made for this run alone: removed with it
  std::string problem_;
  int lockFd_ = -1;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace platform
