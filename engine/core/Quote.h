#pragma once
// Input shown in a message: a message quotes at most a short prefix of what it was given, so that a huge token
// cannot make a huge message.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The most bytes of one piece of input that a message shows.
inline constexpr std::size_t kQuotedBytes = 64;

// `text` in double quotes; beyond kQuotedBytes, its first bytes up to a whole UTF-8 character, "..." and its
// length: "abc..." (3145728 bytes).
std::string Quote(std::string_view text);
// As Quote, without the quotes: for input that a message shows bare (a JSON pointer's keys, an object path).
std::string Shorten(std::string_view text);

}  // namespace engine
