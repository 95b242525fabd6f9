#pragma once
// State channels: a UniEvent that keeps the last published value as `Value` and publishes on every write,
// equal or not. A new subscriber is not told the current value.
#include <tuple>
#include <utility>

#include "src/core/UniEvent.h"

namespace EventSystem {

template <class... Ts>
class UniState;

template <class T>
class UniState<T> : public UniEvent<T> {
 public:
  // `initial` is held without a publication.
  explicit UniState(const char* name, T initial = T{}) : UniEvent<T>(name), initialValue(initial), prevValue(initial) {
    this->data = std::move(initial);
  }

  const T& Value() const { return this->data; }
  void Value(T value) { this->Pub(std::move(value)); }
  // The value held before the last publication.
  const T& PrevValue() const { return prevValue; }

  void Pub(T value) override {
    prevValue = std::move(this->data);
    this->data = std::move(value);
    this->Publish();
  }
  // Publishes `value` and yields this same channel: `state + v` and `state += v` write through Value.
  UniState& operator+(T value) {
    Value(std::move(value));
    return *this;
  }
  UniState& operator+=(T value) { return *this + std::move(value); }

 protected:
  void ResetValue() override {
    this->data = initialValue;
    prevValue = initialValue;
  }

 private:
  T initialValue;
  T prevValue;
};

template <class T, class TK>
class UniState<T, TK> : public UniEvent<T, TK> {
 public:
  using ValueType = std::pair<T, TK>;
  explicit UniState(const char* name) : UniEvent<T, TK>(name) {}

  ValueType Value() const { return {this->data1, this->data2}; }
  void Value(ValueType value) { this->Pub(std::move(value.first), std::move(value.second)); }
  const ValueType& PrevValue() const { return prevValue; }

  void Pub(T value1, TK value2) override {
    prevValue = Value();
    this->data1 = std::move(value1);
    this->data2 = std::move(value2);
    this->Publish();
  }
  UniState& operator+(ValueType value) {
    Value(std::move(value));
    return *this;
  }
  UniState& operator+=(ValueType value) { return *this + std::move(value); }

 protected:
  void ResetValue() override {
    this->ClearPayload();
    prevValue = {};
  }

 private:
  ValueType prevValue{};
};

template <class T, class TK, class TKk>
class UniState<T, TK, TKk> : public UniEvent<T, TK, TKk> {
 public:
  using ValueType = std::tuple<T, TK, TKk>;
  explicit UniState(const char* name) : UniEvent<T, TK, TKk>(name) {}

  ValueType Value() const { return {this->data1, this->data2, this->data3}; }
  void Value(ValueType value) {
    auto& [a, b, c] = value;
    this->Pub(std::move(a), std::move(b), std::move(c));
  }
  const ValueType& PrevValue() const { return prevValue; }

  void Pub(T value1, TK value2, TKk value3) override {
    prevValue = Value();
    this->data1 = std::move(value1);
    this->data2 = std::move(value2);
    this->data3 = std::move(value3);
    this->Publish();
  }
  UniState& operator+(ValueType value) {
    Value(std::move(value));
    return *this;
  }
  UniState& operator+=(ValueType value) { return *this + std::move(value); }

 protected:
  void ResetValue() override {
    this->ClearPayload();
    prevValue = {};
  }

 private:
  ValueType prevValue{};
};

}  // namespace EventSystem
