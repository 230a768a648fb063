// Documents whose line breaks fall where the editor's text is read and written a stretch at a time
// (every 65,536 characters), and the check that the editor's lines are those of its text.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/richedit/rich_text_box.h"
#include "platform/win/messages.h"

namespace qmtest {

// A text of lines of about 60 characters (`letters` repeated), separated by CR LF, about `length`
// characters long, in which the line at every multiple of 65,536 ends so that its CR is the last
// character before the multiple and its LF the first after it.
inline std::u16string CrLfAstrideStretches(std::size_t length, std::u16string_view letters) {
  constexpr std::size_t kStretch = std::size_t{1} << 16;
  std::u16string t;
  std::size_t next = 0;  // the next letter to use
  const auto put = [&](std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, ++next) t += letters[next % letters.size()];
    t += u"\r\n";
  };
  while (t.size() < length) {
    const std::size_t multiple = (t.size() / kStretch + 1) * kStretch;
    if (t.size() + 62 >= multiple - 1) put(multiple - 1 - t.size());
    else put(60);
  }
  return t;
}

// The text's CR LF pairs with each written as `breaks` has it in turn ("\r\n", "\n" or "\r"), as a
// file holds it.
inline std::u16string WithBreaks(const std::u16string& crlf, const std::vector<std::u16string>& breaks) {
  std::u16string out;
  std::size_t k = 0;
  for (std::size_t i = 0; i < crlf.size(); ++i) {
    if (crlf[i] == u'\r' && i + 1 < crlf.size() && crlf[i + 1] == u'\n') {
      out += breaks[k++ % breaks.size()];
      ++i;
    } else {
      out += crlf[i];
    }
  }
  return out;
}

// Success when every line the editor knows starts where its text has a line start (after each
// CR LF), and it knows no more lines than that.
inline ::testing::AssertionResult LinesMatchText(const vb::RichTextBox& editor) {
  const std::u16string& text = editor.Text();
  std::int64_t line = 0;
  const auto startsAt = [&](std::size_t at) -> ::testing::AssertionResult {
    const auto index = win::SendMessage(editor.hWnd(), win::EM_LINEINDEX, static_cast<win::WPARAM>(line), 0);
    if (index != static_cast<win::LRESULT>(at))
      return ::testing::AssertionFailure() << "line " << line << " starts at " << index << ", its text at " << at;
    ++line;
    return ::testing::AssertionSuccess();
  };
  if (auto r = startsAt(0); !r) return r;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == u'\r' && text[i + 1] == u'\n')
      if (auto r = startsAt(i + 2); !r) return r;
  const auto beyond = win::SendMessage(editor.hWnd(), win::EM_LINEINDEX, static_cast<win::WPARAM>(line), 0);
  if (beyond != -1) return ::testing::AssertionFailure() << "a line " << line << " beyond the text, at " << beyond;
  return ::testing::AssertionSuccess();
}

}  // namespace qmtest
