#pragma once
// The one error type of the calculation: its message is written as it stands into
// a result box, so it is a sentence the user can act on.
#include <stdexcept>
#include <string>

namespace brivant::calc {

class calc_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace brivant::calc
