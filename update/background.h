#pragma once
// The update's background threads (the check, the download), which never outlive
// their owner: destroying the owner asks them to stop and joins them. Every
// network wait looks at the stop token at least every tenth of a second, so
// closing the window ends the program at once, whatever the server does; and no
// thread is left running while the process tears down its libraries.
#include <functional>
#include <stop_token>
#include <thread>
#include <vector>

namespace brivant::update {

class background_threads {
 public:
  background_threads() = default;
  background_threads(const background_threads&) = delete;
  background_threads& operator=(const background_threads&) = delete;
  ~background_threads();

  // Runs work on a new thread; whatever it throws is dropped there.
  void start(std::function<void()> work);

  // Stop requests for the work: set when the owner is destroyed.
  std::stop_token stop_token() const { return stop_.get_token(); }

 private:
  std::stop_source stop_;
  std::vector<std::thread> threads_;
};

}  // namespace brivant::update
