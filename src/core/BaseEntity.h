#pragma once
// The component base of poolable scene entities: remembers the template its copy was made from. Only
// PrepareAfterPool may be replaced by a derived class.
#include "engine/core/Component.h"
#include "src/core/IPooled.h"

namespace Client::Scripts {

class BaseEntity : public engine::Component, public IPooled {
 public:
  const std::shared_ptr<const engine::Template>& Original() const final { return original; }
  void Original(std::shared_ptr<const engine::Template> from) final { original = std::move(from); }
  bool IsDestroyed() const final { return isDestroyed; }
  void IsDestroyed(bool destroyed) final { isDestroyed = destroyed; }
  // Gives the entity's own object back to the pool, filed under its Original.
  void MoveToPool() final;
  void PrePooling() final {}
  void PrepareAfterPool() override {}

 private:
  std::shared_ptr<const engine::Template> original;
  bool isDestroyed = false;
};

}  // namespace Client::Scripts
