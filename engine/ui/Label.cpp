#include "engine/ui/Label.h"

#include "engine/content/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Label);

namespace {

// Cuts `text` to at most Label::kMaxTextBytes, before a character's first byte so that no character is split.
void Bound(std::string& text) {
  if (text.size() <= Label::kMaxTextBytes) return;
  std::size_t end = Label::kMaxTextBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;  // inside a UTF-8 sequence
  text.resize(end);
}

}  // namespace

void Label::SetText(std::string text) {
  Bound(text);
  text_ = std::move(text);
}

}  // namespace engine
