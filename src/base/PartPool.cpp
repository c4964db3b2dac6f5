#include "base/PartPool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace qm {
namespace {

// More threads than this gain little for the jobs given (a reply's decode
// is bounded by the reply's size cap) and each keeps its own buffers.
constexpr int kMostThreads = 7;

class PartPool {
 public:
  ~PartPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  static int helpersWanted() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, kMostThreads);
  }

  void run(int parts, const std::function<void(int)>& part) {
    std::unique_lock call(calling_, std::try_to_lock);
    if (!call.owns_lock() || parts <= 1 || helpersWanted() == 0) {
      for (int i = 0; i < parts; ++i) part(i);
      return;
    }
    std::unique_lock lock(mutex_);
    while (static_cast<int>(threads_.size()) < std::min(parts - 1, helpersWanted()))
      threads_.emplace_back([this] { serve(); });
    job_ = &part;
    next_ = 1;
    parts_ = parts;
    lock.unlock();
    wake_.notify_all();

    part(0);
    lock.lock();
    while (next_ < parts_) {
      const int i = next_++;
      lock.unlock();
      part(i);
      lock.lock();
    }
    finished_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
  }

 private:
  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || (job_ && next_ < parts_); });
      if (stopping_) return;
      const int i = next_++;
      ++running_;
      const std::function<void(int)>& part = *job_;
      lock.unlock();
      part(i);
      lock.lock();
      if (--running_ == 0) finished_.notify_all();
    }
  }

  std::mutex calling_;  // one job at a time
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::vector<std::thread> threads_;
  const std::function<void(int)>* job_ = nullptr;
  int next_ = 0;
  int parts_ = 0;
  int running_ = 0;
  bool stopping_ = false;
};

PartPool& pool() {
  static PartPool p;
  return p;
}

}  // namespace

void runInParts(int parts, const std::function<void(int)>& part) { pool().run(parts, part); }

int partsAtOnce() { return PartPool::helpersWanted() + 1; }

}  // namespace qm
