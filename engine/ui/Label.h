#pragma once
// A line or lines of text ('\n' breaks lines) drawn in the element's rectangle. The text holds at most kMaxTextBytes:
// longer text set in code is cut at the last whole character within them; content that writes more is refused.
#include <string>

#include "engine/ui/UIVisual.h"

namespace engine {

// Where the text sits in the rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumNames<TextAlignment> {
  static constexpr std::string_view names[] = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                               "Right",   "BottomLeft", "Bottom",   "BottomRight"};
};

class Label : public UIVisual {
  ENGINE_COMPONENT(Label)
 public:
  static constexpr std::size_t kMaxTextBytes = 1024;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // Line height in canvas units.
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

  void Fields(FieldVisitor& v) override {
    VisualFields(v);
    v("text", text_, {.maxLength = kMaxTextBytes});
    v("fontSize", fontSize_);
    v("alignment", alignment_);
  }

 private:
  std::string text_;
  float fontSize_ = 40.f;
  TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace engine
