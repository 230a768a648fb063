// A change of the rich edit control's text, made in one place or in several at once (Replace All
// changes every match as one change). Each place is where some characters gave way to others; a
// list of places runs left to right and its places do not overlap.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/richedit/shared_text.h"

namespace vb {

// At `position`, `removed` characters give way to `inserted` ones. Asking for a change, positions
// are counted in the text as it is; in a change made, in the text after it.
struct TextPlace {
  std::int32_t position = 0;
  std::int32_t removed = 0;
  std::int32_t inserted = 0;
};

// The places of a change made, shared and unchangeable like SharedText: a Replace All of millions
// of matches is noted once, whoever keeps it. Read like a vector.
class TextPlaces {
 public:
  TextPlaces() = default;
  // The list is moved in once the memory to share it is had.
  TextPlaces(std::vector<TextPlace>&& places)  // NOLINT: a list stands where shared places are asked for
      : list_(Share(places)) {}
  TextPlaces(std::initializer_list<TextPlace> places) : TextPlaces(std::vector<TextPlace>(places)) {}

  std::size_t size() const { return list_ == nullptr ? 0 : list_->size(); }
  bool empty() const { return size() == 0; }
  const TextPlace& operator[](std::size_t i) const { return (*list_)[i]; }
  const TextPlace& front() const { return list_->front(); }
  const TextPlace& back() const { return list_->back(); }
  const TextPlace* begin() const { return list_ == nullptr ? nullptr : list_->data(); }
  const TextPlace* end() const { return begin() + size(); }
  // The memory the shared list holds, in bytes.
  std::size_t Memory() const { return list_ == nullptr ? 0 : list_->capacity() * sizeof(TextPlace); }

 private:
  static std::shared_ptr<const std::vector<TextPlace>> Share(std::vector<TextPlace>& places) {
    if (places.empty()) return nullptr;
    auto list = std::make_shared<std::vector<TextPlace>>();
    list->swap(places);
    return list;
  }
  std::shared_ptr<const std::vector<TextPlace>> list_;
};

// A change made: its places, left to right, and the texts they removed, one after another (both
// shared, so that the edit history keeps a large change without a copy of its own).
// `revision` counts the changes made to the control since it was made.
struct TextChange {
  TextPlaces places;
  SharedText removed;
  std::uint64_t revision = 0;
};

}  // namespace vb
