#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/content/Content.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

float Image::FillAmount() const { return std::clamp(fillAmount_, 0.f, 1.f); }

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

}  // namespace engine
