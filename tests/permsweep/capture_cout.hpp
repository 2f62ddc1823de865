// Redirects std::cout into a string for the lifetime of the object.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace permsweep_test {

class capture_cout {
 public:
  capture_cout() : saved_(std::cout.rdbuf(buffer_.rdbuf())) {}
  ~capture_cout() { std::cout.rdbuf(saved_); }
  capture_cout(const capture_cout&) = delete;
  capture_cout& operator=(const capture_cout&) = delete;
  std::string text() const { return buffer_.str(); }

 private:
  std::ostringstream buffer_;
  std::streambuf* saved_;
};

}  // namespace permsweep_test
