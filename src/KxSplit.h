#pragma once
// Cutting a text into parts at delimiter characters.

#include <string>
#include <string_view>
#include <vector>

namespace zol::kx {

/// Appends to `parts` the pieces of `text` between the characters of
/// `delimiters` (any one of them delimits; none when it is empty). Empty pieces
/// between two delimiters, or before a leading one, are kept; the empty piece
/// after a trailing delimiter (or of an empty text) only when
/// `keepTrailingEmpty`.
inline void split(std::string_view text, char const* delimiters, std::vector<std::string>& parts,
                  bool keepTrailingEmpty) {
  std::string_view const marks = delimiters ? std::string_view(delimiters) : std::string_view();
  std::size_t position = 0;
  while (true) {
    std::size_t const found = marks.empty() ? std::string_view::npos : text.find_first_of(marks, position);
    if (found == std::string_view::npos) {
      if (position < text.size())
        parts.emplace_back(text.substr(position));
      else if (keepTrailingEmpty)
        parts.emplace_back();
      return;
    }
    parts.emplace_back(text.substr(position, found - position));
    position = found + 1;
  }
}

}  // namespace zol::kx
