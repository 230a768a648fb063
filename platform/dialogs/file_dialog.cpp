/*
 * Extends the toolkit's file dialog with two checks that run only when saving, inside accept. One
 * refuses a name too long for its folder, counted in encoded bytes with the added suffix. The
 * other asks before another existing file is replaced. CheckNameLength adds a notice label and
 * reruns the length check whenever the name or folder changes; AskBeforeReplacing only records
 * that the question is wanted and which file is exempt.
 */
#include "platform/dialogs/file_dialog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/vb/msgbox.h"

namespace platform::dialogs {
namespace {

// The longest name, in bytes, the folder takes (255 where it cannot be asked).
long NameLimit(const QString& folder) {
  // pathconf gives -1 for a folder that does not exist or sets no limit, so such folders fall back
  // to 255.
  const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
  return limit > 0 ? limit : 255;
}

// Both names lead to one file (one of them a link, or a second name of the file).
bool SameFile(const QString& a, const QString& b) {
  struct stat sa {}, sb {};
  // Compared by device and inode, so a symbolic or hard link to the file matches; a name that does
  // not exist never matches.
  return !a.isEmpty() && !b.isEmpty() && ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
         ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

FileDialog::FileDialog(QWidget* parent, const QString& caption, const QString& folder)
    : QFileDialog(parent, caption, folder) {
  // The widget dialog, whose name field and button box the checks find by their object names.
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::DontConfirmOverwrite);  // asked in its own words, when asked to
}

void FileDialog::CheckNameLength(const QString& suffix) {
  auto* grid = qobject_cast<QGridLayout*>(layout());
  auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  // A second call does nothing, so the first suffix stays.
  if (grid == nullptr || edit == nullptr || notice_ != nullptr) return;
  suffix_ = suffix;
  notice_ = new QLabel(this);
  notice_->setWordWrap(true);
  notice_->setStyleSheet(QStringLiteral("color: #b00000"));
  notice_->hide();
  grid->addWidget(notice_, grid->rowCount(), 0, 1, grid->columnCount());
  // After the dialog's own check of the name, which may have enabled Save.
  connect(edit, &QLineEdit::textChanged, notice_, [this] { NameTooLong(); });
  // Both connections use the label as context, so they end with it.
  connect(this, &QFileDialog::directoryEntered, notice_, [this] { NameTooLong(); });
}

bool FileDialog::NameTooLong() {
  auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (notice_ == nullptr || edit == nullptr) return false;
  const QFileInfo info(QDir(directory()), edit->text());
  QString name = info.fileName();
  // The suffix counts only for a name without one: with "txt", "a" is checked as "a.txt" (5
  // bytes), while "a.md" is checked as it stands.
  const bool suffixAdded = !suffix_.isEmpty() && !name.isEmpty() && info.suffix().isEmpty();
  if (suffixAdded) name += QLatin1Char('.') + suffix_;
  const long bytes = QFile::encodeName(name).size();
  // The limit comes from the folder the typed name leads into, so "sub/name" is checked against
  // sub.
  const long limit = NameLimit(info.absolutePath());
  const bool tooLong = bytes > limit;
  notice_->setVisible(tooLong);
  if (!tooLong) return false;
  notice_->setText(QStringLiteral("Имя файла%1 слишком длинное: %2 байт, а папка принимает имена не длиннее %3 байт "
                                  "(русская буква занимает два байта). Сократите имя.")
                       .arg(suffixAdded ? QStringLiteral(" с расширением \".%1\"").arg(suffix_) : QString())
                       .arg(bytes)
                       .arg(limit));
  if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
    if (QPushButton* save = buttons->button(QDialogButtonBox::Save)) save->setEnabled(false);
  }
  return true;
}

void FileDialog::AskBeforeReplacing(const QString& ownFile) {
  askBeforeReplacing_ = true;
  ownFile_ = ownFile;
}

bool FileDialog::ReplaceAgreed() {
  const QStringList chosen = selectedFiles();
  if (!askBeforeReplacing_ || chosen.isEmpty()) return true;
  const QFileInfo file(chosen.constFirst());
  // A folder is entered, not replaced.
  if (!file.exists() || file.isDir() || SameFile(file.filePath(), ownFile_)) return true;
  const std::u16string question = u"Файл \"" + file.fileName().toStdU16String() + u"\" уже существует. Заменить его?";
  // No is the default button, so Enter keeps the existing file.
  return vb::MsgBox(question, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2, windowTitle().toStdU16String()) ==
         vb::vbYes;
}

void FileDialog::accept() {
  // The length check runs first and short-circuits, so no replace question is asked about a name
  // the folder would refuse; open mode skips both.
  if (acceptMode() == QFileDialog::AcceptSave && (NameTooLong() || !ReplaceAgreed())) return;
  QFileDialog::accept();
}

}  // namespace platform::dialogs
