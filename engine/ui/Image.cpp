/*
 * Registers Image and clamps its shares on reading too, because Fields hands the raw members to
 * the visitor.
 */
#include "engine/ui/Image.h"

#include "engine/content/Registry.h"
#include "engine/ui/UnitRange.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

float Image::FillAmount() const { return ToUnitRange(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = ToUnitRange(amount); }

float Image::ShadowAlpha() const { return ToUnitRange(shadowAlpha_); }

}  // namespace engine
