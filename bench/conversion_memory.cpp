// The peak memory of a large Windows-1251 document on the real main window, as a multiple of its
// file's size: the Open command, the conversion (the toolbar's Start, in the default direction) and
// its undo (the Undo conversion command), each the highest resident memory the process reached
// while the command ran (VmHWM, reset before it), less what the process held with an empty editor
// before the open. `held` is what the converted document holds once the conversion is done. The
// floor, measured in the same run, is the file's bytes held once; `ratio` is the conversion's peak
// against it.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/main_window_main.h"
#include "bench/sample_file.h"
#include "core/decode.h"
#include "core/document.h"
#include "core/edit_history.h"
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

void ConversionMemory(benchmark::State& state) {
  const auto path = Windows1251SampleFile("qm-bench-conversion-memory-" + std::to_string(state.range(0)) + "mb.txt",
                                          static_cast<std::size_t>(state.range(0)));
  const double size = static_cast<double>(std::filesystem::file_size(path));
  for (auto _ : state) {
    Empty();
    const double empty = Settle();
    platform::script::Queue(Answer{Kind::OpenFile, 1, vb::FromUtf8(path.string())});
    mainwindow::RouteButtonClick(u"MENU:FILE:OPEN", *window);
    vb::DoEvents();
    const double open = PeakBytes() - empty;

    Settle();
    mainwindow::RouteButtonClick(u"TOOLBAR2:START", *window);
    vb::DoEvents();
    const double conversion = PeakBytes() - empty;
    const double held = Settle() - empty;

    mainwindow::RouteButtonClick(u"MENU:DECODE:UNDO", *window);
    vb::DoEvents();
    const double undo = PeakBytes() - empty;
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
    state.counters["undo_times_size"] = undo / size;
    state.counters["ratio"] = conversion / floor;
  }
  std::filesystem::remove(path);
}
BENCHMARK(ConversionMemory)->Arg(10)->Arg(50)->Arg(200)->ArgName("mb")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return RunOnMainWindow(argc, argv, "conversion-memory", window, [] { platform::script::SetActive(true); });
}
