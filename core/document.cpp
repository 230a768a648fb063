#include "core/document.h"

#include <chrono>
#include <new>
#include <optional>

#include "core/decode.h"
#include "core/document_file.h"
#include "core/main_window.h"
#include "core/registry.h"
#include "core/settings_schema.h"
#include "platform/codepage/codepage.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/richedit/rich_text_box.h"
#include "platform/richedit/rtf_reader.h"
#include "platform/vb/clipboard.h"
#include "platform/vb/error.h"
#include "platform/vb/file_system.h"
#include "platform/vb/msgbox.h"
#include "platform/vb/screen.h"

namespace modDocument {
namespace {

namespace prefs = settings::preferences;
using Clock = std::chrono::steady_clock;

constexpr char16_t kFilter[] = u"Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*|";
constexpr char16_t kDefaultExt[] = u"*.txt|*.*";

// What the document in the editor is and how its file is laid out.
struct Document {
  std::u16string path;
  FileLayout layout;
};
Document document;
// A backup holds the file as it is on disk before the save: what it was opened, reloaded or last
// saved as, unless another program has written it since (then what that program wrote, which the
// save would otherwise lose). It is copied from the file a block at a time, so a large document's
// file is not held in memory beside its text.
// One document's file does not hold what it was opened as: one taken from the copy a cut-short
// save left (the file holds what that save left). Its bytes are kept here, while backups are on,
// as the body of that file's next backup.
struct RecoveredBody {
  std::u16string path;
  std::string bytes;
};
RecoveredBody recoveredBody;

// Makes `next` the kept body. The old body's memory goes with it: an assignment of a shorter body
// would keep its room.
void KeepRecovered(RecoveredBody next) { std::swap(recoveredBody, next); }


// The busy pointer over the whole program while a document is read or written: a large one takes
// seconds.
class BusyPointer {
 public:
  BusyPointer() : before_(vb::Screen.MousePointer()) { vb::Screen.MousePointer(kHourglass); }
  // Runs as a read or write that ran out of memory unwinds, and memory may still be short: the
  // pointer that cannot be put back then stays busy until the next command's, for an exception out
  // of a destructor would end the program.
  ~BusyPointer() {
    try {
      vb::Screen.MousePointer(before_);
    } catch (const std::bad_alloc&) {
    }
  }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  static constexpr int kHourglass = 11;
  int before_;
};

void SetUpDialog(const std::u16string& title, const std::u16string& filter = kFilter,
                 const std::u16string& defaultExt = kDefaultExt) {
  vb::CommonDialog& dialog = core::frmMain().CommonDialog();
  dialog.Filter = filter;
  dialog.DefaultExt = defaultExt;
  dialog.DialogTitle = title;
  dialog.InitDir = modRegistry::ReadPreference(prefs::kFolderDocuments);
}

void ApplyCaptionRule() {
  const std::u16string mode = modRegistry::ReadPreference(prefs::kShowInCaption);
  std::u16string shown;
  if (mode == u"1") {
    shown = vb::FileTitleOf(document.path);
  } else if (mode == u"2") {
    shown = document.path;
  } else {
    return;
  }
  core::frmMain().Caption(std::u16string(core::kProgramTitle) + u" - [" + shown + u"]");
}

std::u16string WithoutFinalBreak(std::u16string text) {
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, u"\r\n") == 0) {
    text.resize(text.size() - 2);
  } else if (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) {
    text.pop_back();
  }
  return text;
}

// The progress of an open that takes long: the open progress window shows once the open has run
// a while, and its Cancel stops the open. The editor takes no typing meanwhile.
class OpenProgress {
 public:
  OpenProgress(const std::u16string& path, Clock::time_point started, vb::RichTextBox& editor)
      : path_(path), started_(started), editor_(editor), wasLocked_(editor.Locked()) {}
  // As BusyPointer's, never an exception out of it: nor from an editor that went with its window
  // while the open let events run.
  ~OpenProgress() {
    if (!shown_) return;
    try {
      if (OpeningWindowServices* window = core::frmOpening()) window->Hide();
      editor_.Locked(wasLocked_);
    } catch (const std::bad_alloc&) {
    } catch (const vb::Error&) {
    }
  }
  OpenProgress(const OpenProgress&) = delete;
  OpenProgress& operator=(const OpenProgress&) = delete;

  // False once the user cancelled.
  bool Step(std::size_t done, std::size_t total) {
    OpeningWindowServices* window = core::frmOpening();
    if (window == nullptr) return true;
    if (!shown_) {
      if (Clock::now() - started_ < std::chrono::milliseconds(OpenProgressDelayMs)) return true;
      shown_ = true;
      editor_.Locked(true);
      // The window takes clicks: the ordinary pointer, not the busy one, until the open ends.
      vb::Screen.MousePointer(0);
      window->Show(path_);
    }
    window->Value(static_cast<float>(100.0 * static_cast<double>(done) / static_cast<double>(total)));
    return !window->Cancelled();
  }

 private:
  const std::u16string& path_;
  Clock::time_point started_;
  vb::RichTextBox& editor_;
  bool wasLocked_;
  bool shown_ = false;
};

// A save of the file was cut short while the file was rewritten, and left a copy of the text it was
// saving: the file itself may be torn. The user is told, with where the copy lies and what each
// answer does; the copy stays until the file is saved whole again.
int AskAboutInterruptedSave(const std::u16string& path, const vb::InterruptedSave& copy) {
  std::u16string prompt = u"Сохранение документа \"" + vb::FileTitleOf(path) +
                          u"\" не было завершено: программа была закрыта или компьютер выключен во время записи, "
                          u"поэтому файл может содержать испорченный текст.\n\n";
  int buttons = vb::vbExclamation;
  if (copy.damaged) {
    // Nothing can be taken from it: open the file as it is (OK) or nothing (Cancel).
    prompt += u"Копия текста, который тогда сохранялся, повреждена (её содержимое не сходится с контрольными "
              u"суммами), и взять текст из неё нельзя:\n" +
              copy.copyPath + u"\n\nОК — открыть файл как есть.\nОтмена — не открывать документ.";
    buttons |= vb::vbOKCancel;
  } else {
    // The copy's text (Yes), the file's (No), or none (Cancel).
    prompt += u"Полный текст, который тогда сохранялся, уцелел в копии:\n" + copy.copyPath +
              u"\n\nДа — открыть текст из копии (затем сохраните документ).\nНет — открыть файл как есть.\n"
              u"Отмена — не открывать документ.";
    buttons |= vb::vbYesNoCancel;
  }
  return vb::MsgBox(prompt + u"\n\nКопия будет удалена, когда документ будет сохранён в этот файл.", buttons,
                    core::kProgramTitle);
}

// Loads the file into the editor, less one final line break, and makes it the document in the
// editor (the text of a cut-short save's copy keeps its bytes as the body of the next backup). An
// RTF document shows its text. False when the user cancelled the open at its progress window: then
// nothing changed.
bool LoadDocument(const std::u16string& path) {
  BusyPointer busy;
  const Clock::time_point started = Clock::now();
  // A missing or unreadable file, one that is no regular file or too large stops here.
  std::string bytes = vb::ReadAllBytes(path, vb::kMaxDocumentBytes);
  vb::RemoveLeftoverTemporaries(path);
  bool recovered = false;
  if (std::optional<vb::InterruptedSave> copy = vb::FindInterruptedSave(path, bytes)) {
    const int answer = AskAboutInterruptedSave(path, *copy);
    if (answer == vb::vbCancel) return false;
    recovered = answer == vb::vbYes;
    if (recovered) bytes = std::move(copy->bytes);
  }
  vb::RichTextBox& editor = core::frmMain().RichTextBox();
  Document loaded;
  loaded.path = path;
  const bool keep = recovered && modRegistry::ReadPreference(prefs::kCreateBackup) == u"1";
  if (!recovered && platform::rtf::LooksLikeRtf(bytes)) {
    editor.LoadFile(path);
    editor.Text(WithoutFinalBreak(editor.Text()));
  } else {
    DecodedFile file = DecodeFile(bytes);
    if (!keep) std::string().swap(bytes);  // not held while the editor takes the text
    loaded.layout = file.layout;
    if (file.text.size() < StepwiseOpenFrom) {
      editor.TakeText(std::move(file.text));
    } else {
      OpenProgress progress(path, started, editor);
      if (!editor.TakeText(std::move(file.text),
                           [&](std::size_t done, std::size_t total) { return progress.Step(done, total); }))
        return false;
    }
    editor.LineBreakTags(std::move(file.tags));
  }
  document = loaded;
  KeepRecovered(keep ? RecoveredBody{path, std::move(bytes)} : RecoveredBody());
  DocumentRecovered = recovered;
  return true;
}

std::u16string BackupPath(const std::u16string& path) {
  const std::u16string place = modRegistry::ReadPreference(prefs::kCreateBackupIn);
  if (place == u"1") return path + u".bak";
  if (place == u"2") {
    std::u16string folder = modRegistry::ReadPreference(prefs::kBackupFolder);
    if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\') folder += u'/';
    return folder + vb::FileTitleOf(path) + u".bak";
  }
  return {};
}

// The file as it is on disk, for its backup. A file larger than a document may be is not backed up
// (the editor could not open its backup): the save stops there, the file as it was, and says why;
// so does a file that cannot be read.
vb::ByteSource FileForBackup(const std::u16string& path) {
  return [content = vb::FileContent(path, vb::kMaxDocumentBytes)](const vb::ByteSink& put) {
    try {
      content(put);
    } catch (vb::Error& e) {
      e.Description += u"\r\nРезервная копия этого файла не сделана, и документ в него не сохранён.";
      throw;
    }
  };
}

// Whether the editor's text holds a character Windows 1251 lacks (a text the editor keeps in those
// bytes holds none).
bool HasCharactersWithoutBytes(const vb::RichTextBox& editor) {
  if (editor.ReadBytes([](std::string_view) {})) return false;
  bool lacking = false;
  editor.ReadText([&](std::u16string_view stretch) { lacking = lacking || !vb::HasWindows1251Bytes(stretch); });
  return lacking;
}

bool Confirmed(const std::u16string& question) {
  return vb::MsgBox(question, vb::vbYesNo | vb::vbQuestion, core::kProgramTitle) == vb::vbYes;
}

// The document's file: the editor's text read and encoded a stretch at a time as it is written, so
// a save holds no more than a block of it beside the text. A text the editor keeps in Windows-1251
// bytes is written from them as they are.
vb::ByteSource DocumentFile(const vb::RichTextBox& editor, const FileLayout& layout) {
  return [&editor, &layout](const vb::ByteSink& put) {
    FileEncoder encoder(editor.LineBreakTags(), layout, put);
    if (!editor.ReadBytes([&](std::string_view stretch) { encoder.PutBytes(stretch); }))
      editor.ReadText([&](std::u16string_view stretch) { encoder.Put(stretch); });
    encoder.Finish();
  };
}

// Writes the editor's text to `path`: the backup first, then the document through a new file that
// replaces the old one only when complete, so a failure leaves the old file as it was. False when
// nothing was written (the user kept a file from changing in a way it would not want).
bool WriteDocument(const std::u16string& path, Document layout) {
  MainWindowServices& main = core::frmMain();
  const vb::RichTextBox& editor = main.RichTextBox();
  if (HasCharactersWithoutBytes(editor) &&
      !Confirmed(u"Документ содержит символы, которых нет в кодировке Windows 1251. При сохранении они будут "
                 u"заменены знаком \"?\".\nСохранить документ?"))
    return false;
  if (platform::rtf::LooksLikeRtf(vb::ReadFileStart(path, 8).bytes) &&
      !Confirmed(u"Файл \"" + vb::FileTitleOf(path) + u"\" содержит форматированный текст (RTF). Если сохранить в "
                 u"него документ, оформление будет потеряно и файл станет простым текстом.\nСохранить документ?"))
    return false;

  BusyPointer busy;
  vb::CheckWritable(path);  // a document that may not be written gets no backup either
  bool backupWritten = false;
  if (modRegistry::ReadPreference(prefs::kCreateBackup) == u"1") {
    const std::u16string backupPath = BackupPath(path);
    if (!backupPath.empty()) {
      // The backup holds the file's content before this save: the recovered text's bytes when they
      // are this file's, else the file as it is on disk (when there is one).
      if (recoveredBody.path == path) {
        vb::WriteAllBytesSafely(backupPath, recoveredBody.bytes);
        backupWritten = true;
      } else if (vb::FileExists(path)) {
        vb::WriteFileSafely(backupPath, FileForBackup(path));
        backupWritten = true;
      }
    }
  }
  vb::WriteFileSafely(path, DocumentFile(editor, layout.layout));
  layout.path = path;
  document = layout;
  DocumentRecovered = false;
  // The next backup holds the version just saved, which is now the file's.
  if (backupWritten) KeepRecovered(RecoveredBody());
  ApplyCaptionRule();
  return true;
}

template <typename F>
auto Reported(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const vb::Error& e) {
    if (e.Number > 0) core::ShowErrorBox(e.Number, e.Description);
    return decltype(f())();
  }
}

}  // namespace

const std::u16string& DocumentPath() { return document.path; }

void Reset() {
  DocumentRecovered = false;
  document = Document();
  KeepRecovered(RecoveredBody());
  DocumentOpened = false;
  DocumentSavedAs = false;
}

bool OpenDocument() {
  return Reported([] {
    SetUpDialog(u"Открытие документа");
    vb::CommonDialog& dialog = core::frmMain().CommonDialog();
    const std::u16string before = dialog.FileName;
    dialog.ShowOpen();
    if (dialog.FileName.empty()) return false;
    if (!LoadDocument(dialog.FileName)) {
      dialog.FileName = before;  // a cancelled open leaves everything as it was
      return false;
    }
    DocumentOpened = true;
    // Another document: Save no longer points at the last one, and its conversion cannot be undone.
    DocumentSavedAs = false;
    modDecode::DocumentDecoded = false;
    ApplyCaptionRule();
    if (modRegistry::ReadPreference(prefs::kStartAtOpen) == u"1") core::frmMain().StartDecode();
    return true;
  });
}

bool ReloadDocument() {
  return Reported([] {
    if (document.path.empty()) return false;
    const std::u16string path = document.path;
    const bool savedAs = DocumentSavedAs;
    if (!LoadDocument(path)) return false;
    DocumentSavedAs = savedAs;
    ApplyCaptionRule();
    return true;
  });
}

bool SaveDocumentAs() {
  return Reported([] {
    SetUpDialog(u"Сохранение документа");
    vb::CommonDialog& dialog = core::frmMain().CommonDialog();
    // One mistyped or completed name must not cost another file; the document's own file is
    // rewritten unasked, as Save does.
    dialog.Flags |= vb::cdlOFNOverwritePrompt;
    dialog.OwnFile = document.path;
    dialog.ShowSave();
    if (dialog.FileName.empty()) return false;
    const std::u16string path = dialog.FileName;
    if (!WriteDocument(path, document)) return false;
    DocumentSavedAs = true;
    modRegistry::WritePreference(prefs::kSaveFileName, path);
    return true;
  });
}

bool SaveDocument() {
  return Reported([] {
    if (!DocumentSavedAs || document.path.empty()) return false;
    core::frmMain().CommonDialog().FileName = document.path;
    return WriteDocument(document.path, document);
  });
}

bool ImportDocument(const std::u16string& filter, const std::u16string& defaultExt, const std::u16string& title) {
  return Reported([&] {
    SetUpDialog(title, filter, defaultExt);
    vb::CommonDialog& dialog = core::frmMain().CommonDialog();
    dialog.FileName.clear();
    dialog.ShowOpen();
    if (dialog.FileName.empty()) return false;
    vb::RichTextBox& import = core::frmMain().RichTextBoxImport();
    import.FileName(dialog.FileName);
    if (import.TextLength() == 0) {
      // An empty file, or a document with no text in it: nothing changes, and the user is told why.
      vb::MsgBox(u"В файле \"" + vb::FileTitleOf(dialog.FileName) + u"\" нет текста: импортировать нечего.",
                 vb::vbInformation, core::kProgramTitle);
      return false;
    }
    DocumentOpened = true;
    DocumentRecovered = false;
    // The imported text is a new document: Save As is needed, and no conversion undo carries over.
    document = Document();
    document.path = dialog.FileName;
    DocumentSavedAs = false;
    modDecode::DocumentDecoded = false;
    return true;
  });
}

void ConvertAfterImport() {
  if (modRegistry::ReadPreference(prefs::kStartAtImport) == u"1") core::frmMain().StartDecode();
}

void ClearClipboardContents() { vb::Clipboard.Clear(); }

}  // namespace modDocument
