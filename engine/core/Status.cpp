/*
 * Builds failures and joins their non-empty parts: "cannot write", "a.txt" and an empty why give
 * "cannot write: a.txt".
 */
#include "engine/core/Status.h"

namespace engine {

Status Status::Failure(std::string what, std::string where, std::string why) {
  Status s;
  s.failed_ = true;
  s.what_ = std::move(what);
  s.where_ = std::move(where);
  s.why_ = std::move(why);
  return s;
}

std::string Status::ToString() const {
  std::string text = what_;
  for (const std::string* part : {&where_, &why_})
    if (!part->empty()) text += (text.empty() ? "" : ": ") + *part;
  return text;
}

}  // namespace engine
