#include "core/document_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/codepage/codepage.h"
#include "platform/richedit/rich_text_box.h"

namespace modDocument {
namespace {

// The bytes of a line break.
std::string_view BytesOf(LineBreak b) {
  switch (b) {
    case LineBreak::kLf: return "\n";
    case LineBreak::kCr: return "\r";
    default: return "\r\n";
  }
}

// The number of line breaks that are a lone CR or a lone LF (each takes one more unit as CR LF):
// the CR and LF bytes less two for each CR LF, counted sixteen bytes at a time.
std::size_t LoneBreaks(std::string_view bytes) {
  using Lanes = unsigned char __attribute__((vector_size(16)));
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t breaks = 0;
  std::size_t pairs = 0;
  std::size_t i = 0;
  while (n - i > 16) {
    // Each lane counts to 255 at most before it is added up.
    Lanes laneBreaks = {};
    Lanes lanePairs = {};
    const std::size_t rounds = std::min<std::size_t>((n - i - 1) / 16, 255);
    for (std::size_t r = 0; r < rounds; ++r, i += 16) {
      Lanes here;
      Lanes next;  // the byte after each
      std::memcpy(&here, p + i, sizeof here);
      std::memcpy(&next, p + i + 1, sizeof next);
      const Lanes cr = here == '\r';
      laneBreaks -= cr | (here == '\n');
      lanePairs -= cr & (next == '\n');
    }
    for (int k = 0; k < 16; ++k) {
      breaks += laneBreaks[k];
      pairs += lanePairs[k];
    }
  }
  for (; i < n; ++i) {
    breaks += p[i] == '\r' || p[i] == '\n';
    pairs += p[i] == '\r' && i + 1 < n && p[i + 1] == '\n';
  }
  return breaks - 2 * pairs;
}

}  // namespace

DecodedFile DecodeFile(std::string_view bytes) {
  DecodedFile file;
  // The text's length is known before it is written: room for it is made once (and for the room
  // the editor's first edit opens), and it is written in one pass, a table lookup per byte, through
  // a small block that is appended whole (cheaper than filling the text with zeros first).
  const std::size_t length = bytes.size() + LoneBreaks(bytes);
  file.text.reserve(length + vb::RichTextBox::RoomToTake(length));
  std::size_t counts[4] = {};
  std::vector<std::uint8_t> kinds;
  const std::array<char16_t, 256>& table = vb::Windows1251Chars();
  constexpr std::size_t kBlock = 8192;
  char16_t block[kBlock + 2];
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    char16_t* out = block;
    // Each byte gives at most two characters (a line break's CR LF).
    const unsigned char* const stop = p + std::min<std::size_t>(static_cast<std::size_t>(end - p), kBlock / 2);
    while (p < stop) {
      const unsigned char b = *p++;
      if (b != '\r' && b != '\n') [[likely]] {
        *out++ = table[b];
        continue;
      }
      LineBreak kind = LineBreak::kLf;
      if (b == '\r') {
        kind = p < end && *p == '\n' ? LineBreak::kCrLf : LineBreak::kCr;
        if (kind == LineBreak::kCrLf) ++p;
      }
      kinds.push_back(static_cast<std::uint8_t>(kind));
      ++counts[static_cast<int>(kind)];
      *out++ = u'\r';
      *out++ = u'\n';
    }
    file.text.append(block, static_cast<std::size_t>(out - block));
  }
  // The final line break stays out of the text.
  file.layout.endsWithBreak = !kinds.empty() && !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
  if (file.layout.endsWithBreak) {
    file.layout.final = static_cast<LineBreak>(kinds.back());
    kinds.pop_back();
    file.text.resize(file.text.size() - 2);
  }
  // The usual break is the most frequent one (CR LF when none is more frequent).
  LineBreak usual = LineBreak::kCrLf;
  for (const LineBreak b : {LineBreak::kLf, LineBreak::kCr})
    if (counts[static_cast<int>(b)] > counts[static_cast<int>(usual)]) usual = b;
  file.layout.usual = usual;
  if (!file.layout.endsWithBreak) file.layout.final = usual;
  if (std::any_of(kinds.begin(), kinds.end(), [&](std::uint8_t k) { return k != static_cast<std::uint8_t>(usual); }))
    file.tags = std::move(kinds);
  return file;
}

std::string EncodeFile(std::u16string_view text, const std::vector<std::uint8_t>& tags, const FileLayout& layout,
                       bool* lossy) {
  std::string bytes;
  bytes.reserve(text.size() + 2);  // no character takes more than one byte, a CR LF no more than two
  FileEncoder encoder(tags, layout, [&bytes](std::string_view block) { bytes += block; });
  encoder.Put(text);
  const bool lost = encoder.Finish();
  if (lossy != nullptr) *lossy = lost;
  return bytes;
}

namespace {

// The bytes handed on at a time.
constexpr std::size_t kOutBlock = std::size_t{1} << 20;

}  // namespace

FileEncoder::FileEncoder(const std::vector<std::uint8_t>& tags, const FileLayout& layout, Out out)
    : tags_(tags), layout_(layout), out_(std::move(out)), block_(kOutBlock + 2, '\0') {}

char* FileEncoder::Room() {
  if (used_ >= kOutBlock) Flush();
  return block_.data() + used_;
}

void FileEncoder::Flush() {
  if (used_ > 0) out_(std::string_view(block_.data(), used_));
  used_ = 0;
}

char* FileEncoder::PutBreak(char* out) {
  const auto tag = line_ < tags_.size() ? static_cast<LineBreak>(tags_[line_]) : LineBreak::kNew;
  for (const char x : BytesOf(tag == LineBreak::kNew ? layout_.usual : tag)) *out++ = x;
  ++line_;
  return out;
}

void FileEncoder::Put(std::u16string_view text) {
  if (text.empty()) return;
  if (held_ != 0) {
    // The character held from the last stretch, with this one's first when they are one.
    const char16_t both[2] = {held_, text.front()};
    const bool one = held_ == u'\r' ? both[1] == u'\n' : vb::IsLowSurrogate(both[1]);
    held_ = 0;
    Encode(std::u16string_view(both, one ? 2 : 1));
    if (one) text.remove_prefix(1);
  }
  if (!text.empty() && (text.back() == u'\r' || vb::IsHighSurrogate(text.back()))) {
    held_ = text.back();
    text.remove_suffix(1);
  }
  Encode(text);
}

// A block's room in characters at a time: each gives one byte at most, a CR LF two (the one past
// the room goes into the room kept past the block).
void FileEncoder::Encode(std::u16string_view text) {
  const std::array<std::int16_t, 0x10000>& bytes = vb::Windows1251Bytes();
  for (std::size_t i = 0; i < text.size();) {
    char* out = Room();
    const std::size_t end = std::min(text.size(), i + (kOutBlock - used_));
    for (; i < end; ++i) {
      const char16_t c = text[i];
      const int byte = bytes[c];
      if (byte >= 0 && c != u'\r') [[likely]] {
        *out++ = static_cast<char>(byte);
        continue;
      }
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
        out = PutBreak(out);
        ++i;
        continue;
      }
      if (byte >= 0) {  // a lone CR
        *out++ = static_cast<char>(byte);
        continue;
      }
      // A surrogate pair is one character.
      if (vb::IsHighSurrogate(c) && i + 1 < text.size() && vb::IsLowSurrogate(text[i + 1])) ++i;
      *out++ = '?';
      lost_ = true;
    }
    used_ = static_cast<std::size_t>(out - block_.data());
  }
}

void FileEncoder::PutBytes(std::string_view bytes) {
  if (bytes.empty()) return;
  if (held_ != 0) {
    held_ = 0;
    char* out = Room();
    if (bytes.front() == '\n') {
      out = PutBreak(out);
      bytes.remove_prefix(1);
    } else {
      *out++ = '\r';  // a lone CR
    }
    used_ = static_cast<std::size_t>(out - block_.data());
  }
  if (!bytes.empty() && bytes.back() == '\r') {
    held_ = u'\r';
    bytes.remove_suffix(1);
  }
  // The runs between CRs are copied as they are, a block's room at a time.
  for (std::size_t i = 0; i < bytes.size();) {
    char* out = Room();
    const std::size_t stop = std::min(bytes.size(), i + (kOutBlock - used_));
    const auto* cr = static_cast<const char*>(std::memchr(bytes.data() + i, '\r', stop - i));
    const std::size_t end = cr != nullptr ? static_cast<std::size_t>(cr - bytes.data()) : stop;
    std::memcpy(out, bytes.data() + i, end - i);
    out += end - i;
    i = end;
    if (cr != nullptr) {  // never the last byte: that one is held
      if (bytes[i + 1] == '\n') {
        out = PutBreak(out);
        i += 2;
      } else {
        *out++ = '\r';  // a lone CR
        ++i;
      }
    }
    used_ = static_cast<std::size_t>(out - block_.data());
  }
}

bool FileEncoder::Finish() {
  if (held_ != 0) {
    const char16_t last = held_;
    held_ = 0;
    Encode(std::u16string_view(&last, 1));
  }
  if (layout_.endsWithBreak) {
    char* out = Room();
    for (const char x : BytesOf(layout_.final)) *out++ = x;
    used_ = static_cast<std::size_t>(out - block_.data());
  }
  Flush();
  return lost_;
}

}  // namespace modDocument
