#pragma once
// The outcome of an operation that can fail for reasons outside the program (a file, a device, bad input):
// success, or what failed, where and why. Programmer errors are assertions (Assert.h), not statuses. Both are
// [[nodiscard]]: a caller that ignores one must say so with a (void) cast.
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

class [[nodiscard]] Status {
 public:
  Status() = default;  // success
  // `what` failed ("cannot write", "no window"), at `where` (a file, a line, a device; may be empty), because `why`
  // (may be empty when `what` says it all).
  static Status Failure(std::string what, std::string where = {}, std::string why = {});

  bool Ok() const { return !failed_; }
  explicit operator bool() const { return Ok(); }
  const std::string& What() const { return what_; }
  const std::string& Where() const { return where_; }
  const std::string& Why() const { return why_; }
  // "what: where: why", leaving out the parts that are empty; "" on success.
  std::string ToString() const;

 private:
  bool failed_ = false;
  std::string what_, where_, why_;
};

// A value, or the failure that kept it from being made.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Status failure) : status_(std::move(failure)) {
    ENGINE_ASSERT(!status_.Ok(), "a result without a value needs a failure");
  }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }
  T& operator*() { return Value(); }
  T* operator->() { return &Value(); }
  T& Value() {
    ENGINE_ASSERT(value_, "the value of a failed result");
    return *value_;
  }
  const Status& GetStatus() const { return status_; }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace engine
