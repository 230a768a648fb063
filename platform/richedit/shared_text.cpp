/*
 * Keeps unchangeable text in one reference-counted block, as UTF-16 or as Windows-1251 bytes
 * decoded on each read, and lets copies and Parts share that block through their own start offset
 * and length. Readers go through operator[], Piece or Read, which turn narrow bytes into UTF-16 in
 * a scratch string. Release alone takes the block's memory back out, and only from its single
 * holder of the whole text.
 */
#include "platform/richedit/shared_text.h"

#include <algorithm>
#include <array>

#include "platform/codepage/codepage.h"
#include "platform/richedit/line_breaks.h"

namespace vb {

SharedText::SharedText(std::u16string&& text) : length_(text.size()) {
  // An empty text keeps no block at all: block_ stays null and length_ 0.
  if (text.empty()) return;
  auto b = std::make_shared<Block>();
  b->wide = std::move(text);
  block_ = std::move(b);
}

SharedText SharedText::FromWindows1251(std::string&& bytes) {
  SharedText t;
  t.length_ = bytes.size();
  if (bytes.empty()) return t;
  auto b = std::make_shared<Block>();
  b->bytes = std::move(bytes);
  b->narrow = true;
  t.block_ = std::move(b);
  return t;
}

char16_t SharedText::operator[](std::size_t i) const {
  // The byte is read as unsigned, so it indexes the 256-entry table at 0..255 rather than going
  // negative above 127.
  if (block_->narrow) return Windows1251Chars()[static_cast<unsigned char>(block_->bytes[from_ + i])];
  return block_->wide[from_ + i];
}

std::u16string_view SharedText::Piece(std::size_t at, std::size_t count, std::u16string& scratch) const {
  // Both ends are clamped: at 10 and count 99 in a 15-character text give the 5 characters 10..14,
  // and an `at` past the end gives an empty view.
  at = std::min(at, length_);
  count = std::min(count, length_ - at);
  if (count == 0) return {};
  // A UTF-16 block is viewed in place, and scratch is left untouched.
  if (!block_->narrow) return std::u16string_view(block_->wide).substr(from_ + at, count);
  const std::array<char16_t, 256>& chars = Windows1251Chars();
  scratch.resize(count);
  const char* in = block_->bytes.data() + from_ + at;
  for (std::size_t i = 0; i < count; ++i) scratch[i] = chars[static_cast<unsigned char>(in[i])];
  return scratch;
}

std::u16string SharedText::substr(std::size_t at, std::size_t count) const {
  std::u16string scratch;
  const std::u16string_view piece = Piece(at, count, scratch);
  // A narrow piece was built in scratch, so scratch itself is returned; a UTF-16 piece points into
  // the block and is copied out.
  if (piece.data() == scratch.data()) return scratch;
  return std::u16string(piece);
}

void SharedText::Read(const std::function<void(std::u16string_view)>& stretch) const {
  constexpr std::size_t kStretch = std::size_t{1} << 16;
  std::u16string scratch;
  // One scratch string serves every stretch. Each stretch ends where StretchEnd puts it, given
  // kStretch, and the next one starts there.
  for (std::size_t at = 0; at < length_;) {
    const std::size_t end = platform::richedit::StretchEnd(*this, length_, at, kStretch);
    stretch(Piece(at, end - at, scratch));
    at = end;
  }
}

SharedText SharedText::Part(std::size_t at, std::size_t count) const {
  SharedText t;
  at = std::min(at, length_);
  t.length_ = std::min(count, length_ - at);
  if (t.length_ == 0) return t;
  // The offset is added to this text's own from_, so a Part of a Part still points into the
  // original block.
  t.block_ = block_;
  t.from_ = from_ + at;
  return t;
}

bool SharedText::Release(std::string& bytes, std::u16string& wide) {
  if (block_ == nullptr || block_.use_count() != 1 || from_ != 0) return false;
  // The block was made here as a changeable one and nobody else sees it.
  auto& b = const_cast<Block&>(*block_);
  // A text that starts at 0 but is shorter than its block (a Part) is refused, so the stored
  // string is handed over only whole.
  if (length_ != (b.narrow ? b.bytes.size() : b.wide.size())) return false;
  if (b.narrow) bytes = std::move(b.bytes);
  else wide = std::move(b.wide);
  clear();
  return true;
}

std::size_t SharedText::Memory() const {
  if (block_ == nullptr) return 0;
  // Only one of the two strings holds the text and the other is empty, so the sum is the memory of
  // the one in use.
  return block_->bytes.capacity() + block_->wide.capacity() * sizeof(char16_t);
}

bool operator==(const SharedText& a, std::u16string_view b) {
  // Sizes are compared first; each character then goes through operator[], so a narrow text
  // compares as its UTF-16.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace vb
