// The peak memory of a large Windows-1251 document on the real main window, as a multiple of its
// file's size: the Open command, the conversion (the toolbar's Start, in the default direction), its
// undo by Decode > Undo, and, after the document is opened and converted anew, its undo by Edit >
// Undo; each the highest resident memory the process reached while the command ran (VmHWM, reset
// before it), less what the process held with an empty editor before the open. `held` is what the converted document holds
// once the conversion is done. The floor, measured in the same run, is the file's bytes held once;
// `ratio` is the conversion's peak against it.
//
// Each command is checked to have done its work (the document opened, converted, brought back):
// otherwise the program says which did not and ends with status 1, for figures of a command that
// did nothing would mislead.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/main_window_main.h"
#include "bench/sample_file.h"
#include "core/decode.h"
#include "core/document.h"
#include "core/edit_history.h"
#include "core/registry.h"
#include "core/settings_schema.h"
#include "mainwindow/command_routing.h"
#include "platform/script/script.h"
#include "platform/vb/file_system.h"
#include "platform/vb/runtime.h"
#include "platform/vb/strings.h"

namespace {

frmMain* window = nullptr;
using platform::script::Answer;
using Kind = platform::script::Kind;

double StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + std::string(field).size(), nullptr) * 1024;
  return 0;
}

// The resident memory now, once what was freed has gone back, and the peak from here on reset.
double Settle() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  return StatusBytes("VmRSS:");
}

double PeakBytes() { return StatusBytes("VmHWM:"); }

// The editor empty, its last change holding no earlier text, no history and no document open.
void Empty() {
  vb::RichTextBox& editor = *window->RichTextBox;
  modDocument::UndoRecording = false;
  editor.Text(u" ");
  editor.Text(u"");
  modDocument::UndoStack.clear();
  modDocument::RedoStack.clear();
  modDocument::UndoRecording = true;
  modDecode::TextBeforeDecode.clear();
  modDecode::DocumentDecoded = false;
  modDocument::Reset();
}

// A command that did not do its work: said on the error stream, and the program's status.
bool failed = false;
bool Check(benchmark::State& state, bool done, const std::string& what) {
  if (done) return true;
  std::fprintf(stderr, "bench_conversion_memory: %s\n", what.c_str());
  state.SkipWithError(what.c_str());
  failed = true;
  return false;
}

// The peak of running the command `key` from a settled process, over `empty`.
double PeakOf(std::u16string_view key, double empty) {
  Settle();
  mainwindow::RouteButtonClick(key, *window);
  vb::DoEvents();
  return PeakBytes() - empty;
}

void ConversionMemory(benchmark::State& state) {
  const auto path = Windows1251SampleFile("qm-bench-conversion-memory-" + std::to_string(state.range(0)) + "mb.txt",
                                          static_cast<std::size_t>(state.range(0)));
  const double size = static_cast<double>(std::filesystem::file_size(path));
  const std::string mb = std::to_string(state.range(0)) + " MB";
  vb::RichTextBox& editor = *window->RichTextBox;
  // The text as it opens (less its final line break) begins so, and a conversion changes it.
  const auto asOpened = [&] {
    return static_cast<double>(editor.TextLength()) == size - 2 && editor.TextRange(0, 12) == u"Привет, мир!";
  };
  for (auto _ : state) {
    Empty();
    const double empty = Settle();
    platform::script::Queue(Answer{Kind::OpenFile, 1, vb::FromUtf8(path.string())});
    const double open = PeakOf(u"MENU:FILE:OPEN", empty);
    if (!Check(state, modDocument::DocumentPath() == vb::FromUtf8(path.string()) && asOpened(),
               "the " + mb + " document did not open"))
      break;

    const double conversion = PeakOf(u"TOOLBAR2:START", empty);
    const double held = Settle() - empty;
    if (!Check(state, modDecode::DocumentDecoded && !asOpened(), "the " + mb + " document was not converted")) break;
    const double decodeUndo = PeakOf(u"MENU:DECODE:UNDO", empty);
    if (!Check(state, asOpened(), "Decode > Undo did not bring the " + mb + " document back")) break;

    // Edit > Undo of a conversion, as the user converts and presses Ctrl+Z: from the document
    // opened anew, with no history before the conversion.
    Empty();
    platform::script::Queue(Answer{Kind::OpenFile, 1, vb::FromUtf8(path.string())});
    mainwindow::RouteButtonClick(u"MENU:FILE:OPEN", *window);
    mainwindow::RouteButtonClick(u"TOOLBAR2:START", *window);
    vb::DoEvents();
    if (!Check(state, !asOpened(), "the " + mb + " document was not converted again")) break;
    const double editUndo = PeakOf(u"MENU:EDIT:UNDO", empty);
    if (!Check(state, asOpened(), "Edit > Undo did not bring the " + mb + " document back")) break;
    Empty();

    double floor = 0;
    {
      const double before = Settle();
      const std::string text = vb::ReadAllBytes(vb::FromUtf8(path.string()));
      floor = Settle() - before;
      benchmark::DoNotOptimize(text.data());
    }
    state.counters["open_times_size"] = open / size;
    state.counters["conversion_times_size"] = conversion / size;
    state.counters["held_times_size"] = held / size;
    state.counters["decode_undo_times_size"] = decodeUndo / size;
    state.counters["edit_undo_times_size"] = editUndo / size;
    state.counters["ratio"] = conversion / floor;
  }
  Empty();
  std::filesystem::remove(path);
}
BENCHMARK(ConversionMemory)->Arg(10)->Arg(50)->Arg(200)->ArgName("mb")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  const int status = RunOnMainWindow(argc, argv, "conversion-memory", window, [] {
    platform::script::SetActive(true);
    // Open goes on without asking whether to save the text the last run left.
    modRegistry::WritePreference(settings::preferences::kSaveChange, u"0");
  });
  return failed ? 1 : status;
}
