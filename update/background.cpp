#include "update/background.h"

namespace brivant::update {

background_threads::~background_threads() {
  stop_.request_stop();
  for (auto& thread : threads_) thread.join();
}

void background_threads::start(std::function<void()> work) { threads_.emplace_back(std::move(work)); }

}  // namespace brivant::update
