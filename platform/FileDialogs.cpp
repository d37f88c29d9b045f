#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QStringList>

#include "platform/Control.h"
#include "platform/EngineLock.h"

namespace platform {
namespace {

FileDialogHook& hook() {
  static FileDialogHook instance;
  return instance;
}

std::optional<std::filesystem::path> run(FileDialogKind kind, const FileDialogRequest& request) {
  if (hook()) return hook()(kind, request);
  // The dialog's making, its loop and its unmaking are Qt's work and the
  // file system's: the voices go on rendering meanwhile.
  const EngineLock::NestedLoop nested;
  QFileDialog dialog;
  // Qt's own dialog, so the prompt line can be added to it.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setWindowTitle(toQString(request.title));
  if (!request.startFolder.empty()) {
    dialog.setDirectory(QString::fromStdString(request.startFolder.string()));
  }
  QStringList filters;
  for (const auto& filter : request.nameFilters) filters << toQString(filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (kind == FileDialogKind::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The program itself does not ask before replacing a file; the dialog
    // does, as a desktop user expects.
    if (!request.suggestedName.empty()) dialog.selectFile(toQString(request.suggestedName));
  }
  if (!request.prompt.empty()) {
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      auto* prompt = new QLabel(toQString(request.prompt), &dialog);
      prompt->setWordWrap(true);
      grid->addWidget(prompt, grid->rowCount(), 0, 1, grid->columnCount());
    }
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.first().toStdString());
}

}  // namespace

void setFileDialogHook(FileDialogHook newHook) { hook() = std::move(newHook); }

std::optional<std::filesystem::path> ShowOpenFileDialog(const FileDialogRequest& request) {
  return run(FileDialogKind::Open, request);
}

std::optional<std::filesystem::path> ShowSaveFileDialog(const FileDialogRequest& request) {
  return run(FileDialogKind::Save, request);
}

}  // namespace platform
