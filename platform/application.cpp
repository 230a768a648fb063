#include "platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <new>

#include "platform/vb/app.h"
#include "platform/vb/control_core.h"
#include "platform/vb/control_style.h"
#include "platform/win/destroyed_outside.h"
#include "platform/win/dispatch.h"
#include "platform/win/enabled_focus.h"
#include "platform/win/shown_focus.h"
#include "platform/win/windows_in_sight.h"

namespace platform {
namespace {

class BridgedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  // The last guard: memory that runs out anywhere an event is handled is told, and the program
  // goes on with the user's text, never ended by it. (Every command and edit has a guard of its
  // own; this one holds for whatever has none.)
  bool notify(QObject* receiver, QEvent* event) override {
    const detail::Delivery delivering;
    try {
      if (detail::BeforeDelivery(receiver, event)) return true;
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      // A picture that could not be drawn is drawn at the next paint, and is not worth a box in
      // the middle of what the user is doing; all else is told.
      if (event->type() != QEvent::Paint && event->type() != QEvent::UpdateRequest) detail::ReportOutOfMemory();
      return true;
    }
  }
};

}  // namespace

struct Application::Impl {
  std::unique_ptr<BridgedApplication> app;
  QTranslator qtbase;
  QTranslator qt;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  // Popups and placement need screen coordinates, which Wayland does not give: on a Wayland
  // desktop the program runs through XWayland.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") != nullptr) setenv("QT_QPA_PLATFORM", "xcb", 1);
  impl_->app = std::make_unique<BridgedApplication>(argc, argv);
  QApplication::setStyle(new detail::ControlStyle);
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (impl_->qtbase.load(QStringLiteral("qtbase_ru"), dir)) QApplication::installTranslator(&impl_->qtbase);
  if (impl_->qt.load(QStringLiteral("qt_ru"), dir)) QApplication::installTranslator(&impl_->qt);
  QApplication::setQuitOnLastWindowClosed(false);
  vb::App.ReadVersionResource();
  detail::UiThreadId();
  detail::KeepFocusOnShownWindows();
  detail::KeepFocusThroughDisable();
  detail::WatchWindowsDestroyedFromOutside();
  detail::BringBackWindowsOutOfSight();
}

Application::~Application() = default;

int Application::Run() { return QApplication::exec(); }

void Application::Quit(int code) { QApplication::exit(code); }

}  // namespace platform
