/*
 * Carries payloads to subscribers: Pub moves the values into the channel's fields, runs the base's
 * Publish and sets the fields back to their defaults. Invoke hands the fields to one handler and
 * TracePayload turns them into JSON, so both read what Pub stored. The Pub that takes values and
 * ResetValue are virtual, and UniState overrides them to keep its value.
 */
#pragma once
// Notification channels with no, one, two or three payload values. The payload lives in the channel while a
// publication runs and is set back to its default afterwards. Payload types are complete where a channel is used.
#include <utility>

#include "src/core/BaseUniEvent.h"
#include "src/core/TraceValue.h"

namespace EventSystem {

// Declared only: a channel with four or more payload types does not compile.
template <class... Ts>
class UniEvent;

template <>
class UniEvent<> : public detail::TypedUniEvent<> {
 public:
  explicit UniEvent(const char* name) : TypedUniEvent(name) {}
  virtual void Pub() { Publish(); }

 protected:
  void Invoke(Handler& handler) override { Call(handler); }
  nlohmann::ordered_json TracePayload() const override { return detail::TracePayloadOf(); }
  void ResetValue() override {}
};

template <class T>
class UniEvent<T> : public detail::TypedUniEvent<T> {
 public:
  explicit UniEvent(const char* name) : detail::TypedUniEvent<T>(name) {}

  T data{};

  virtual void Pub(T value) {
    data = std::move(value);
    // The overload below clears `data`; UniState's override calls Publish directly instead and so
    // keeps the value.
    Pub();
  }
  // Publishes whatever `data` holds, then resets it.
  void Pub() {
    this->Publish();
    data = T{};
  }

 protected:
  using typename BaseUniEvent::Handler;
  void Invoke(Handler& handler) override { this->Call(handler, data); }
  nlohmann::ordered_json TracePayload() const override { return detail::TracePayloadOf(data); }
  void ResetValue() override { data = T{}; }
};

template <class T, class TK>
class UniEvent<T, TK> : public detail::TypedUniEvent<T, TK> {
 public:
  explicit UniEvent(const char* name) : detail::TypedUniEvent<T, TK>(name) {}

  T data1{};
  TK data2{};

  // For GameManager::OnFinish, Pub(player, point) gives handlers both values; afterwards data1 is
  // null and data2 a default Vec3.
  virtual void Pub(T value1, TK value2) {
    data1 = std::move(value1);
    data2 = std::move(value2);
    this->Publish();
    ClearPayload();
  }

 protected:
  using typename BaseUniEvent::Handler;
  void Invoke(Handler& handler) override { this->Call(handler, data1, data2); }
  nlohmann::ordered_json TracePayload() const override { return detail::TracePayloadOf(data1, data2); }
  void ResetValue() override { ClearPayload(); }
  // Not virtual, so Pub clears the same fields whatever ResetValue does in a derived class;
  // UniState's ResetValue calls it too.
  void ClearPayload() {
    data1 = T{};
    data2 = TK{};
  }
};

template <class T, class TK, class TKk>
class UniEvent<T, TK, TKk> : public detail::TypedUniEvent<T, TK, TKk> {
 public:
  explicit UniEvent(const char* name) : detail::TypedUniEvent<T, TK, TKk>(name) {}

  T data1{};
  TK data2{};
  TKk data3{};

  // All three fields are set before Publish, so handlers do not see new values mixed with old
  // ones.
  virtual void Pub(T value1, TK value2, TKk value3) {
    data1 = std::move(value1);
    data2 = std::move(value2);
    data3 = std::move(value3);
    this->Publish();
    ClearPayload();
  }

 protected:
  using typename BaseUniEvent::Handler;
  void Invoke(Handler& handler) override { this->Call(handler, data1, data2, data3); }
  nlohmann::ordered_json TracePayload() const override { return detail::TracePayloadOf(data1, data2, data3); }
  void ResetValue() override { ClearPayload(); }
  void ClearPayload() {
    data1 = T{};
    data2 = TK{};
    data3 = TKk{};
  }
};

}  // namespace EventSystem
