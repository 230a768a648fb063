// The editor's lines after every road that hands it text a stretch at a time (open, conversion, its
// undo by Ctrl+F9, Ctrl+Z and F4, Replace All and its undo, insert file, paste, the clipboard
// watch), on documents whose CR LF pairs stand astride the stretches' ends, kept at a byte a
// character and as UTF-16, with every kind of line end: the editor knows each line where its text
// has it, and a save after the round trip gives the file back byte for byte.
#include <filesystem>

#include "find_windows_support.h"
#include "mainwindow/command_routing.h"
#include "platform/codepage/codepage.h"
#include "platform/testing/vb.h"
#include "platform/vb/clipboard.h"
#include "support_editor.h"

using namespace qmtest;
using platform::script::Kind;
namespace prefs = settings::preferences;

namespace {

class DocumentLines : public FindWindowsTest {
 protected:
  DocumentLines() {
    modDocument::Reset();
    SetPref(prefs::kSaveChange, u"0");
  }
  void Route(std::u16string_view key) { mainwindow::RouteButtonClick(key, w()); }
  // The text after `road`, with the lines checked.
  void ExpectLines(const char* road) { EXPECT_TRUE(LinesMatchText(editor())) << road; }
  // Converts with the selectors as they are; the first and last letters change too.
  void Convert() {
    AnswerBox(vb::vbOK);  // a box, if the conversion shows one
    Route(u"TOOLBAR2:START");
    platform::script::ClearQueue();
  }
  std::filesystem::path File(const char* name, const std::u16string& text) {
    const auto p = dir.path() / name;
    WriteBytes(p, vb::ToWindows1251(text));
    return p;
  }
  TempDir dir;
};

// Russian letters that every direction converts, and a digit that none does.
constexpr std::u16string_view kLetters = u"Съешь же ещё этих мягких французских булок, да выпей чаю";
constexpr std::u16string_view kDigitsFirst = u"1Съешь же ещё этих мягких булок";

TEST_F(DocumentLines, OpenConversionAndEveryUndoKeepEachLineAndTheFileItsLineEnds) {
  for (const bool wholeTextChanges : {true, false}) {
    const std::u16string crlf = CrLfAstrideStretches(300'000, wholeTextChanges ? kLetters : kDigitsFirst) +
                                (wholeTextChanges ? u"конец" : u"конец1");
    const std::vector<std::pair<const char*, std::vector<std::u16string>>> kinds = {
        {"CR LF", {u"\r\n"}}, {"LF", {u"\n"}}, {"CR", {u"\r"}}, {"mixed", {u"\r\n", u"\n", u"\r"}}};
    for (const auto& [kind, breaks] : kinds) {
      SCOPED_TRACE(testing::Message() << "whole text changes " << wholeTextChanges << ", line ends " << kind);
      const std::u16string file = WithBreaks(crlf, breaks);
      const auto path = File("doc.txt", file);
      for (const std::size_t stepwiseFrom : {std::size_t{1} << 30, std::size_t{1000}}) {
        modDocument::StepwiseOpenFrom = stepwiseFrom;
        Answer(Kind::OpenFile, 1, U(path));
        Route(u"MENU:FILE:OPEN");
        ASSERT_EQ(editor().Text(), crlf);
        ExpectLines("open");
      }
      modDocument::StepwiseOpenFrom = std::size_t{12} << 20;
      Convert();
      ASSERT_NE(editor().Text(), crlf);
      ExpectLines("conversion");
      Route(u"MENU:DECODE:UNDO");
      ASSERT_EQ(editor().Text(), crlf);
      ExpectLines("Decode > Undo");
      Route(u"MENU:EDIT:UNDO");  // undoes the undo of the conversion
      ExpectLines("Edit > Undo");
      Route(u"MENU:EDIT:UNDO");  // and the conversion
      ASSERT_EQ(editor().Text(), crlf);
      ExpectLines("Edit > Undo");
      Route(u"MENU:EDIT:REDO");
      ExpectLines("Edit > Redo");
      Route(u"MENU:EDIT:UNDO");
      ASSERT_EQ(editor().Text(), crlf);

      // The file written back is the file read, every line end as it was.
      const auto saved = dir.path() / "saved.txt";
      Answer(Kind::SaveFile, 1, U(saved));
      w().CmdFileSaveAs();
      EXPECT_EQ(ReadBytes(saved), vb::ToWindows1251(file));

      // Everything goes, and typing goes on.
      editor().SelStart(0);
      editor().SelLength(editor().TextLength());
      editor().SelText(u"");
      editor().SelText(u"новый\r\nтекст");
      EXPECT_EQ(editor().Text(), u"новый\r\nтекст");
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
    Convert();
    Route(u"MENU:EDIT:UNDO");
    ASSERT_EQ(editor().Text(), crlf);
    ExpectLines("Edit > Undo");

    w().CmdFindReplace();
    ReplaceWindow().cboFind.Text(u" ");
    ReplaceWindow().cboReplace.Text(u"\r\n");
    AnswerBox(vb::vbYes);
    AnswerBox(vb::vbOK);
    ReplaceWindow().cmdReplaceAll.Value(true);
    ASSERT_NE(editor().Text(), crlf);
    ExpectLines("Replace All");
    Route(u"MENU:EDIT:UNDO");
    ASSERT_EQ(editor().Text(), crlf);
    ExpectLines("Replace All's undo");
    Route(u"MENU:EDIT:REDO");
    ExpectLines("Replace All's redo");
    ReplaceWindow().Hide();

    const std::u16string inserted = CrLfAstrideStretches(140'000, kLetters);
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
    vb::testing::CopyFromAnotherProgram(inserted + (wide ? u"Ω" : u""));  // new text in each round
    w().TimerClipboardDetect_Timer();
    ASSERT_TRUE(w().TimerClipboard.Enabled());
    w().TimerClipboard_Timer();
    ExpectLines("the clipboard watch");
    Route(u"MENU:DECODE:UNDO");
    ExpectLines("the clipboard watch's undo");
    SetPref(prefs::kDecodeClipboard, u"0");
  }
}

}  // namespace
