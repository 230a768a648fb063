// A text that several holders keep without copying it: the rich edit control's last change, the
// edit history and the text kept before a conversion share one copy of a large old text. The text
// cannot change once made; copying a SharedText copies a pointer.
//
// A text whose every character has a Windows-1251 byte may be kept at one byte a character (as the
// control keeps its own text); it reads back as UTF-16 all the same. A SharedText may stand for a
// stretch of a larger shared text.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vb {

class SharedText {
 public:
  SharedText() = default;
  // A text stands where a shared one is asked for. A text handed over is moved in only once the
  // memory to share it is had: when that fails, the text is left with the caller.
  SharedText(const std::u16string& text) : SharedText(std::u16string(text)) {}  // NOLINT
  SharedText(std::u16string&& text);                                           // NOLINT
  SharedText(const char16_t* text) : SharedText(std::u16string(text)) {}       // NOLINT
  // A text of Windows-1251 bytes, kept as they are (moved in as above).
  static SharedText FromWindows1251(std::string&& bytes);

  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  char16_t operator[](std::size_t i) const;
  // The characters from `at` on, at most `count`, as a view: into the text itself where it is kept
  // as UTF-16, else into `scratch`. Valid while this text and `scratch` are.
  std::u16string_view Piece(std::size_t at, std::size_t count, std::u16string& scratch) const;
  // The same as a copy.
  std::u16string substr(std::size_t at, std::size_t count = std::u16string::npos) const;
  std::u16string str() const { return substr(0); }
  // Hands the text to `stretch` a stretch at a time, in order, without building it whole. No stretch
  // ends between the CR and the LF of a line break, nor inside a surrogate pair.
  void Read(const std::function<void(std::u16string_view)>& stretch) const;
  // The stretch from `at` on, at most `count` characters, sharing this text's memory.
  SharedText Part(std::size_t at, std::size_t count) const;
  // The memory the shared text holds, in bytes (all of it, whoever else shares it).
  std::size_t Memory() const;
  void clear() { *this = SharedText(); }
  // Hands the text's own memory back, to `bytes` when it is kept at a byte a character, else to
  // `wide`, and leaves this text empty: only when this is the one holder of the whole of it (as
  // for a text given back where it came from). Else false, and nothing is taken.
  bool Release(std::string& bytes, std::u16string& wide);

  friend bool operator==(const SharedText& a, std::u16string_view b);

 private:
  struct Block {
    std::string bytes;    // the text at one byte a character, or
    std::u16string wide;  // the text as UTF-16
    bool narrow = false;
  };
  std::shared_ptr<const Block> block_;
  std::size_t from_ = 0;
  std::size_t length_ = 0;
};

}  // namespace vb
