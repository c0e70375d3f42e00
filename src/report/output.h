// Standard output that knows whether it was written: a full disk or a
// closed descriptor is an error with its reason, never a silent success.
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace drainedf {

// A buffered stream buffer over a file descriptor. The first failed write
// is kept (its errno) and every later write fails at once. A descriptor
// that does not take bytes now (a pipe that its reader set non-blocking)
// is waited for until it does.
class DescriptorOutput : public std::streambuf {
 public:
  explicit DescriptorOutput(int fd);
  ~DescriptorOutput() override;
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  // 0 while every byte handed over has been written or is still buffered.
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool Drain();
  bool WriteAll(const char* s, std::size_t n);

  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

// Standard input, output and error that are closed get /dev/null opened in
// their place (output and input read-only, so that writing to a closed
// standard output still fails), so that no file the program opens can take
// their numbers.
void ReserveStandardDescriptors();

// "Cannot write to standard output:\n<the system's reason>."
std::string OutputFailureMessage(int error);

}  // namespace drainedf
