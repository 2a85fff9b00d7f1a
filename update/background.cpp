#include "update/background.h"

namespace brivant::update {

background_threads::~background_threads() {
  stop_.request_stop();
  for (auto& thread : threads_) thread.join();
}

void background_threads::start(std::function<void()> work) {
  threads_.emplace_back([work = std::move(work)] {
    // The work reports its own failures; this guard only keeps a failure to report
    // one (out of memory, say) from ending the whole program, as an exception
    // leaving a thread would.
    try {
      work();
    } catch (...) {
    }
  });
}

}  // namespace brivant::update
