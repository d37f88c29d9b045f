/*
 * Replaces shm_open for the whole test program so that a test can step into libjack's opening of a
 * client. HoldNextClientOpening arms the thread that constructs it. The first shm_open on that
 * thread of a name made of "/jack-" and a digit disarms the hold, runs the action, and then lets
 * the call go on. StarveClientOpenings sets a client-name suffix and a count under a mutex. Each
 * "jack_sem." opening whose name ends in that suffix uses up one of the count and gets a fresh
 * memory file instead of the real semaphore.
 */
#include "JackClientOpeningHooks.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// Zero means nothing is held; otherwise this is the one thread whose next matching call runs the
// action.
std::atomic<pid_t> heldThread{0};
std::function<void()> heldAction;

std::mutex starveMutex;
std::string starvedSuffix;  // "_<client name>", the end of its semaphore's name
int starveLeft = 0;
// This is atomic so that Starved() can read it without the mutex.
std::atomic<int> starvedCount{0};

bool endsWith(const char* name, const std::string& suffix) {
  const std::size_t length = std::strlen(name);
  // The length test keeps the pointer inside the name. For example, "jack_sem.x_A" with "_A"
  // compares only its last two characters.
  return length >= suffix.size() && std::strcmp(name + length - suffix.size(), suffix.c_str()) == 0;
}

// A semaphore of the client's own: shared memory nobody else maps, of the
// size libjack maps, its futex at zero.
int unsignalledSemaphore() {
  const int fd = memfd_create("halvo-test-starved-semaphore", MFD_CLOEXEC);
  // The file is sized to 4096 bytes. If that fails, -1 goes back to libjack as a failed shm_open.
  if (fd >= 0 && ftruncate(fd, 4096) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

extern "C" int shm_open(const char* name, int flags, mode_t mode) {
  using ShmOpen = int (*)(const char*, int, mode_t);
  static const auto real = reinterpret_cast<ShmOpen>(dlsym(RTLD_NEXT, "shm_open"));
  if (name != nullptr && heldThread.load() == gettid() && std::strncmp(name, "/jack-", 6) == 0 &&
      std::isdigit(static_cast<unsigned char>(name[6])) != 0) {
    // The hold is cleared before the action runs, so calls made after it cannot fire the action
    // again, and Done() turns true.
    heldThread.store(0);
    heldAction();
  }
  if (name != nullptr && std::strstr(name, "jack_sem.") != nullptr) {
    const std::lock_guard lock(starveMutex);
    if (starveLeft > 0 && endsWith(name, starvedSuffix)) {
      --starveLeft;
      starvedCount.fetch_add(1);
      // The flags and mode are ignored here.
      return unsignalledSemaphore();
    }
  }
  return real(name, flags, mode);
}

namespace audio_test {

HoldNextClientOpening::HoldNextClientOpening(std::function<void()> action) {
  heldAction = std::move(action);
  // The thread is stored last, so the hook can only fire once the action is in place.
  heldThread.store(gettid());
}

HoldNextClientOpening::~HoldNextClientOpening() { heldThread.store(0); }

bool HoldNextClientOpening::Done() const { return heldThread.load() == 0; }

StarveClientOpenings::StarveClientOpenings(const std::string& clientName, int openings) {
  const std::lock_guard lock(starveMutex);
  starvedSuffix = "_" + clientName;
  starveLeft = openings;
  // The count restarts for each new guard.
  starvedCount.store(0);
}

StarveClientOpenings::~StarveClientOpenings() {
  const std::lock_guard lock(starveMutex);
  // A leftover suffix has no effect once nothing is left.
  starveLeft = 0;
}

int StarveClientOpenings::Starved() const { return starvedCount.load(); }

}  // namespace audio_test
