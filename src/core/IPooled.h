#pragma once
// What an object needs for the pool to hand it out and take it back (see Pool).
#include <memory>

#include "engine/content/Template.h"

class IPooled {
 public:
  virtual ~IPooled() = default;
  // The template the copy was made from; null for none.
  virtual const std::shared_ptr<const engine::Template>& Original() const = 0;
  virtual void Original(std::shared_ptr<const engine::Template> original) = 0;
  virtual bool IsDestroyed() const = 0;
  virtual void IsDestroyed(bool destroyed) = 0;
  // Returns the object to the pool.
  virtual void MoveToPool() = 0;
  // Called when the object has just been handed out.
  virtual void PrepareAfterPool() = 0;
  // Called when the object is about to be queued in the pool.
  virtual void PrePooling() = 0;
};
