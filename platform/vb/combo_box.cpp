#include "platform/vb/combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <utility>

#include "platform/vb/control_core.h"
#include "platform/vb/error.h"
#include "platform/vb/item_window.h"
#include "platform/vb/strings.h"
#include "platform/win/window.h"
#include "platform/win/window_record.h"

namespace vb {

using platform::detail::Adopt;
using platform::detail::ContainerWidget;
using namespace platform::detail::controls;

namespace {

class ComboWidget : public QComboBox, public platform::detail::ItemWindow {
 public:
  using QComboBox::QComboBox;
  std::function<void()> onDropDown;
  std::function<void()> onCloseUp;

  // In the open list, Alt+Up, Alt+Down and F4 close it on the entry it was moved to, as Enter does
  // (the toolkit closes it on the last two without a choice, and keeps it open on the first). The
  // key comes as a shortcut check first, which is taken from the toolkit's list, then as the press
  // that closes it.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != view() || (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    const bool alt = key->modifiers() == Qt::AltModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down);
    if (!alt && !(key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_F4)) return false;
    e->accept();
    if (e->type() == QEvent::KeyPress && ListOpen()) ChooseAndClose(view()->currentIndex());
    return true;
  }

  // The list's keys pass this filter before the toolkit's own, which comes with the list.
  void showPopup() override {
    if (onDropDown) onDropDown();
    view()->installEventFilter(this);
    QComboBox::showPopup();
    open_ = view()->isVisible();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    if (!std::exchange(open_, false)) return;
    if (onCloseUp) onCloseUp();
  }
  // Opened here and not closed since: the toolkit may also close it without a word (as the
  // application loses the screen), which only the list's own visibility tells.
  bool ListOpen() const { return open_ && view()->isVisible(); }

  int ItemCount() const override { return count(); }
  std::u16string ItemText(int index) const override { return U(itemText(index)); }
  // Adding items selects nothing and leaves the typed text alone.
  void InsertItem(int index, const std::u16string& item) override {
    const int current = ChosenItem();
    const QString edit = currentText();
    const QSignalBlocker quiet(this);
    insertItem(index, Q(item));
    setCurrentIndex(current >= index ? current + 1 : current);
    if (isEditable()) setEditText(edit);
  }
  void DeleteItem(int index) override {
    const QSignalBlocker quiet(this);
    const int current = currentIndex();
    removeItem(index);
    if (current == index) setCurrentIndex(-1);
  }
  void DeleteItems() override {
    const QSignalBlocker quiet(this);
    clear();
    if (isEditable()) setEditText(QString());
  }
  void SetItemText(int index, const std::u16string& v) override { setItemText(index, Q(v)); }
  std::int32_t ItemValue(int index) const override { return itemData(index).toInt(); }
  void SetItemValue(int index, std::int32_t v) override { setItemData(index, v); }
  // Text typed over the chosen item leaves the list with none chosen.
  int ChosenItem() const override {
    const int i = currentIndex();
    if (i < 0 || (isEditable() && lineEdit()->text() != itemText(i))) return -1;
    return i;
  }
  void ChooseItem(int index) override {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
    if (index == -1 && isEditable()) setEditText(QString());
  }

 private:
  void ChooseAndClose(const QModelIndex& entry) {
    hidePopup();
    if (!entry.isValid() || !entry.flags().testFlag(Qt::ItemIsEnabled)) return;
    setCurrentIndex(entry.row());
    emit activated(entry.row());
  }

  bool open_ = false;
};

// The runtime's procedure of a control, which the combo box's own comes before.
win::WNDPROC controlProc = nullptr;

// A combo box answers whether its list is open.
win::LRESULT ComboProc(win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
  if (msg == win::CB_GETDROPPEDSTATE) {
    const auto* combo = dynamic_cast<ComboWidget*>(platform::detail::WidgetOf(h));
    return combo != nullptr && combo->ListOpen() ? 1 : 0;
  }
  return win::CallWindowProcA(controlProc, h, msg, w, l);
}

}  // namespace

void ComboBox::CreateControlWindow() {
  ItemsMade();
  core().back = vbWindowBackground;
  core().fore = vbWindowText;
  auto* w = new ComboWidget(ContainerWidget(*this));
  w->setEditable(Style() != vbComboDropdownList);
  w->setInsertPolicy(QComboBox::NoInsert);
  w->setMaxVisibleItems(8);
  w->onDropDown = [this] { platform::detail::FromEventLoop([this] { RaiseEvent(DropDown); }); };
  w->onCloseUp = [this] { platform::detail::FromEventLoop([this] { RaiseEvent(CloseUp); }); };
  QObject::connect(w, QOverload<int>::of(&QComboBox::activated), w, [this](int) { platform::detail::FromEventLoop([this] { RaiseEvent(Click); }); });
  if (QLineEdit* e = w->lineEdit()) {
    e->setMaxLength(32767);
    QObject::connect(e, &QLineEdit::textEdited, w, [this] { platform::detail::FromEventLoop([this] { RaiseEvent(Change); }); });
  }
  Adopt(*this, w, "ThunderComboBox", true);
  controlProc = reinterpret_cast<win::WNDPROC>(
      win::SetWindowLongA(core().handle, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(&ComboProc)));
}
static ComboWidget& ComboOf(Control& c) { return static_cast<ComboWidget&>(*c.core().widget); }
platform::detail::ItemWindow& ComboBox::Items() { return ComboOf(*this); }
std::u16string ComboBox::Text() {
  EnsureWindow();
  ComboWidget& w = ComboOf(*this);
  if (w.isEditable()) return U(w.lineEdit()->text());
  return w.currentIndex() >= 0 ? U(w.itemText(w.currentIndex())) : std::u16string();
}
void ComboBox::Text(const std::u16string& v) {
  EnsureWindow();
  ComboWidget& w = ComboOf(*this);
  const QString q = Q(v);
  if (!w.isEditable()) {
    const int i = w.findText(q, Qt::MatchFixedString);
    if (i < 0) Raise(err::kPropertyIsReadOnly);
    ListIndex(i);
    return;
  }
  if (w.lineEdit()->text() == q) return;
  w.blockSignals(true);
  const int i = w.findText(q, Qt::MatchExactly);
  if (i >= 0) w.setCurrentIndex(i);
  w.setEditText(q);
  w.blockSignals(false);
  RaiseEvent(Change);
}

}  // namespace vb
