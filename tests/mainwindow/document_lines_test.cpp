// The editor's lines after every road that hands it text a stretch at a time (open, conversion, its
// undo by Ctrl+F9, Ctrl+Z and F4, Replace All and its undo, insert file, paste, the clipboard
// watch), on documents whose CR LF pairs stand astride the stretches' ends (every 65,536
// characters), kept at a byte a character and as UTF-16, with every kind of line end: the editor
// knows each line where its text has it, and a save after the round trip gives the file back byte
// for byte.
#include <filesystem>

#include "find_windows_support.h"
#include "platform/codepage/codepage.h"
#include "platform/testing/vb.h"
#include "platform/vb/clipboard.h"
#include "platform/win/messages.h"

using namespace qmtest;
using platform::script::Kind;
namespace prefs = settings::preferences;

namespace {

// Lines of about 60 of `letters`, CR LF between them, about `length` long; at every multiple of
// 65,536 a line's CR is the last character before it and its LF the first after it.
std::u16string CrLfAstrideStretches(std::size_t length, std::u16string_view letters) {
  std::u16string t;
  for (std::size_t next = 0; t.size() < length;) {
    const std::size_t multiple = (t.size() / 65536 + 1) * 65536;
    const std::size_t count = t.size() + 62 >= multiple - 1 ? multiple - 1 - t.size() : 60;
    for (std::size_t i = 0; i < count; ++i) t += letters[next++ % letters.size()];
    t += u"\r\n";
  }
  return t;
}

// The text's CR LF pairs written as `breaks` has them in turn, as a file holds them.
std::u16string WithBreaks(std::u16string_view crlf, const std::vector<std::u16string>& breaks) {
  std::u16string out;
  std::size_t k = 0;
  for (std::size_t at = 0, cr; at < crlf.size(); at = cr + 2) {
    cr = std::min(crlf.find(u"\r\n", at), crlf.size());
    out.append(crlf.substr(at, cr - at));
    if (cr < crlf.size()) out += breaks[k++ % breaks.size()];
  }
  return out;
}

// Every line the editor knows starts where its text has a line start, and it knows no more.
testing::AssertionResult LinesMatchText(const vb::RichTextBox& editor) {
  const std::u16string& text = editor.Text();
  const auto lineIndex = [&](std::size_t line) {
    return win::SendMessage(editor.hWnd(), win::EM_LINEINDEX, static_cast<win::WPARAM>(line), 0);
  };
  std::size_t line = 0;
  for (std::size_t start = 0; start != std::u16string::npos; ++line) {
    if (lineIndex(line) != static_cast<win::LRESULT>(start))
      return testing::AssertionFailure() << "line " << line << " starts at " << lineIndex(line) << ", in the text at " << start;
    start = text.find(u"\r\n", start);
    if (start != std::u16string::npos) start += 2;
  }
  if (lineIndex(line) != -1) return testing::AssertionFailure() << "a line " << line << " beyond the text";
  return testing::AssertionSuccess();
}

class DocumentLines : public FindWindowsTest {
 protected:
  DocumentLines() {
    modDocument::Reset();
    SetPref(prefs::kSaveChange, u"0");
  }
  ~DocumentLines() override { modDocument::StepwiseOpenFrom = std::size_t{12} << 20; }
  void ExpectLines(const char* road) { EXPECT_TRUE(LinesMatchText(editor())) << road; }
  std::filesystem::path File(const char* name, const std::u16string& text) {
    const auto p = dir.path() / name;
    WriteBytes(p, vb::ToWindows1251(text));
    return p;
  }
  TempDir dir;
};

// Russian letters that every direction converts; a text that begins and ends with a digit keeps
// its first and last characters through a conversion.
constexpr std::u16string_view kLetters = u"Съешь же ещё этих мягких французских булок, да выпей чаю";

TEST_F(DocumentLines, OpenConversionAndEveryUndoKeepEachLineAndTheFileItsLineEnds) {
  for (const std::u16string_view edge : {u"", u"1"}) {
    const std::u16string crlf = std::u16string(edge) + CrLfAstrideStretches(300'000, kLetters) + u"конец" + std::u16string(edge);
    const std::vector<std::pair<const char*, std::vector<std::u16string>>> kinds = {
        {"CR LF", {u"\r\n"}}, {"LF", {u"\n"}}, {"CR", {u"\r"}}, {"mixed", {u"\r\n", u"\n", u"\r"}}};
    for (const auto& [kind, breaks] : kinds) {
      SCOPED_TRACE(testing::Message() << "line ends " << kind << (edge.empty() ? "" : ", first and last kept"));
      const std::u16string file = WithBreaks(crlf, breaks);
      const auto path = File("doc.txt", file);
      for (const std::size_t stepwiseFrom : {std::size_t{1} << 30, std::size_t{1000}}) {
        modDocument::StepwiseOpenFrom = stepwiseFrom;
        Answer(Kind::OpenFile, 1, U(path));
        Route(u"MENU:FILE:OPEN");
        ASSERT_EQ(editor().Text(), crlf);
        ExpectLines("open");
      }
      Route(u"TOOLBAR2:START");
      ASSERT_NE(editor().Text(), crlf);
      ExpectLines("conversion");
      Route(u"MENU:DECODE:UNDO");
      ASSERT_EQ(editor().Text(), crlf);
      ExpectLines("Decode > Undo");
      Route(u"MENU:EDIT:UNDO");  // the undo of the conversion's undo
      ExpectLines("Edit > Undo");
      Route(u"MENU:EDIT:UNDO");  // the conversion's
      ASSERT_EQ(editor().Text(), crlf);
      ExpectLines("Edit > Undo");
      Route(u"MENU:EDIT:REDO");
      ExpectLines("Edit > Redo");
      Route(u"MENU:EDIT:UNDO");

      const auto saved = dir.path() / "saved.txt";
      Answer(Kind::SaveFile, 1, U(saved));
      w().CmdFileSaveAs();
      EXPECT_EQ(ReadBytes(saved), vb::ToWindows1251(file));
      editor().SelStart(0);
      editor().SelLength(editor().TextLength());
      editor().SelText(u"");
      editor().SelText(u"новый\r\nтекст");
      ExpectLines("typing after all went");
    }
  }
}

// A text the code page lacks keeps the editor's text as UTF-16; the roads that change it in place
// or hand it in stretches follow its lines as well.
TEST_F(DocumentLines, ReplaceAllInsertPasteAndTheClipboardWatchKeepEachLine) {
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "UTF-16" : "a byte a character");
    const std::u16string crlf = CrLfAstrideStretches(200'000, wide ? u"Съешь же ещё Ω этих булок" : kLetters);
    Document(crlf);
    modDocument::RecordChange(editor());
    Route(u"TOOLBAR2:START");
    Route(u"MENU:EDIT:UNDO");
    ASSERT_EQ(editor().Text(), crlf);
    ExpectLines("Edit > Undo");

    w().CmdFindReplace();
    ReplaceWindow().cboFind.Text(u" ");
    ReplaceWindow().cboReplace.Text(u"\r\n");
    AnswerBox(vb::vbYes);
    AnswerBox(vb::vbOK);
    ReplaceWindow().cmdReplaceAll.Value(true);
    ExpectLines("Replace All");
    Route(u"MENU:EDIT:UNDO");
    ASSERT_EQ(editor().Text(), crlf);
    ExpectLines("Replace All's undo");
    Route(u"MENU:EDIT:REDO");
    ExpectLines("Replace All's redo");
    ReplaceWindow().Hide();

    const std::u16string inserted = CrLfAstrideStretches(140'000, kLetters) + (wide ? u"Ω" : u"");
    Answer(Kind::OpenFile, 1, U(File("insert.txt", WithBreaks(inserted, {u"\n", u"\r"}))));
    editor().SelStart(65'535);
    Route(u"MENU:INSERT:TEXTFILE");
    ExpectLines("insert file");
    vb::Clipboard.SetText(inserted);
    editor().SelStart(3);
    editor().SelLength(131'000);
    Route(u"MENU:EDIT:PASTE");
    ExpectLines("paste");

    SetPref(prefs::kDecodeClipboard, u"1");
    vb::testing::CopyFromAnotherProgram(inserted);
    w().TimerClipboardDetect_Timer();
    ASSERT_TRUE(w().TimerClipboard.Enabled());
    w().TimerClipboard_Timer();
    ExpectLines("the clipboard watch");
    Route(u"MENU:DECODE:UNDO");
    ExpectLines("the clipboard watch's undo");
  }
}

}  // namespace
