#pragma once
// Identity and lifetime shared by scene objects and components.
#include <cstdint>
#include <memory>

namespace engine {

using ObjectId = std::uint64_t;

namespace detail {
struct Life {
  ObjectId id = 0;
  bool alive = true;              // false once the object is gone (end of the frame of its destruction)
  bool destroyRequested = false;  // out of play from the request on, though still there until the frame ends
};
}  // namespace detail

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // Unique for the whole process, never reused.
  ObjectId Id() const { return life_->id; }
  // True once destruction was requested: the object is out of play (no hooks, physics or services), but it
  // still exists, and answers queries, until the end of the frame.
  bool IsDestroyRequested() const { return life_->destroyRequested; }
  const std::shared_ptr<detail::Life>& Life() const { return life_; }

 protected:
  friend class World;
  void MarkGone() { life_->alive = false; }
  void MarkDestroyRequested() { life_->destroyRequested = true; }

 private:
  std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
