#pragma once
// A pooled effect that goes back to the pool `_killIn` seconds after it was handed out.
#include "src/core/BaseEntity.h"

namespace Client::Scripts {

class BaseEffect : public BaseEntity {
  ENGINE_COMPONENT(BaseEffect)

 public:
  void Fields(engine::FieldVisitor& v) override { v("_killIn", _killIn, {0, 3600}); }
  // Drops any pending return of this effect and schedules a new one `_killIn` seconds from now.
  void PrepareAfterPool() override;

 private:
  float _killIn = 1.f;
};

}  // namespace Client::Scripts
