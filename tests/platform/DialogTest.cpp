/*
 * Tests the file dialogs and the message box both through their hooks and for real. While
 * setFileDialogHook or setMessageBoxHook is installed, ShowOpenFileDialog, ShowSaveFileDialog and
 * MsgBox hand their request to the hook and return its answer without showing anything; passing
 * nullptr removes the hook. The other tests let the real Qt dialog open and inspect and close it
 * from a QTimer single shot. That timer fires inside the modal dialog's event loop, because the
 * show call blocks until the dialog ends.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <vector>

#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"

namespace platform {
namespace {

TEST(DialogTest, TheHookAnswersOpenAndSaveDialogsInTheUsersPlace) {
  std::vector<std::pair<FileDialogKind, FileDialogRequest>> shown;
  setFileDialogHook([&](FileDialogKind kind,
                        const FileDialogRequest& request) -> std::optional<std::filesystem::path> {
    shown.emplace_back(kind, request);
    // Answering nullopt for Open acts as a user cancelling, so ShowOpenFileDialog returns no
    // value.
    if (kind == FileDialogKind::Open) return std::nullopt;  // cancelled
    return std::filesystem::path("/tmp/Strings.hsp");
  });
  FileDialogRequest open;
  open.title = "Select a Scaleforge tuning file (.sgx)";
  open.nameFilters = {"Scaleforge tuning or text file (*.sgx *.txt)"};
  EXPECT_FALSE(ShowOpenFileDialog(open).has_value());
  FileDialogRequest save;
  save.title = "Save current patch as Halvo Program file";
  save.prompt = "Program files are saved with the .hsp extension";
  save.suggestedName = "Strings.hsp";
  save.startFolder = "/tmp";
  EXPECT_EQ(ShowSaveFileDialog(save), std::filesystem::path("/tmp/Strings.hsp"));
  // The hook is cleared before the assertions, because a failing ASSERT returns early and would
  // otherwise leave it set for later tests.
  setFileDialogHook(nullptr);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].first, FileDialogKind::Open);
  EXPECT_EQ(shown[0].second.title, open.title);
  EXPECT_EQ(shown[1].first, FileDialogKind::Save);
  EXPECT_EQ(shown[1].second.suggestedName, "Strings.hsp");
  EXPECT_EQ(shown[1].second.prompt, save.prompt);
}

TEST(DialogTest, TheRealSaveDialogShowsTitlePromptAndSuggestedName) {
  // Answer the real dialog from a timer: check what it shows, then cancel.
  QString title, name;
  bool promptShown = false;
  // After 50 ms the dialog is the active modal widget; the lambda runs within its event loop.
  QTimer::singleShot(50, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    // The prompt appears as one of the dialog's labels and is matched by its exact text.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->text() == "Bank files are saved with the .hsb extension") promptShown = true;
    }
    const QStringList selected = dialog->selectedFiles();
    // The suggested name shows up as the selected file; only its file-name part is compared.
    name = selected.isEmpty() ? QString() : QFileInfo(selected.first()).fileName();
    // Rejecting the dialog makes ShowSaveFileDialog return no value.
    dialog->reject();
  });
  FileDialogRequest save;
  save.title = "Save all programs as Halvo Bank file";
  save.prompt = "Bank files are saved with the .hsb extension";
  save.suggestedName = "My Bank.hsb";
  save.nameFilters = {"Halvo Bank file (*.hsb)"};
  save.startFolder = std::filesystem::temp_directory_path();
  EXPECT_FALSE(ShowSaveFileDialog(save).has_value());
  EXPECT_EQ(title, "Save all programs as Halvo Bank file");
  EXPECT_TRUE(promptShown);
  EXPECT_EQ(name, "My Bank.hsb");
}

TEST(DialogTest, MessageBoxSeamRecordsTheMessage) {
  std::vector<std::string> shown;
  setMessageBoxHook([&](const std::string& message) { shown.push_back(message); });
  MsgBox("Unable to create a MIDI client.");
  setMessageBoxHook(nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"Unable to create a MIDI client."});
}

TEST(DialogTest, TheRealMessageBoxIsApplicationModalAndReturnsOnOk) {
  QString text;
  Qt::WindowModality modality = Qt::NonModal;
  QTimer::singleShot(50, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    // Modality is read while the box is still open; MsgBox must make it application-modal.
    modality = box->windowModality();
    for (QLabel* label : box->findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) text = label->text();
    }
    // Closing the box ends its modal loop, which lets MsgBox return.
    box->close();
  });
  MsgBox("This document cannot be opened.");
  EXPECT_EQ(text, "This document cannot be opened.");
  EXPECT_EQ(modality, Qt::ApplicationModal);
}

}  // namespace
}  // namespace platform
