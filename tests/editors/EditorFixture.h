#pragma once
// What the editor window tests share: a widget application, recording message boxes, a file
// dialog answered from a queue, and a scratch program folder.
#include "platform/Paths.h"
#include "platform/forms/Controls.h"
#include "platform/io/SystemDialogs.h"
#include "tests/support/Fakes.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo::testing {

class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        platform::ensureApplication();
        platform::io::setSystemDialogs(&dialogs);
        platform::setProgramFolder(folder.path().toStdString());
    }
    ~EditorTest() override {
        platform::io::setSystemDialogs(nullptr);
        platform::setProgramFolder({});
    }

    std::string pathOf(const char* name) const { return folder.filePath(name).toStdString(); }

    // The next file dialog answers `path` (nothing: the user cancels).
    void answerDialog(std::optional<std::string> path) { dialogs.fileAnswers.push_back(std::move(path)); }
    // The next message box answers `button`.
    void answerBox(int button) { fakes.messageBox->answers.push_back(button); }

    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& c : fakes.messageBox->calls) out.push_back(c.text);
        return out;
    }
    void forgetMessages() { fakes.messageBox->calls.clear(); }

    static QByteArray bytesOf(const std::string& path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    template <class T>
    static T* control(QWidget& window, const char* name) {
        T* c = window.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void run(QWidget& window, const char* command) {
        QAction* a = window.findChild<QAction*>(command);
        ASSERT_NE(a, nullptr) << command;
        a->trigger();
    }
    // Replaces a box's text the way a user does: select everything, then type.
    template <class Box>
    static void retype(Box* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
        else QTest::keyClicks(box, text);
    }

    // The names of the controls the Tab key visits, starting from `first`.
    static std::vector<std::string> tabOrder(QWidget& window, QWidget* first, int steps) {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        std::vector<std::string> visited{first->objectName().toStdString()};
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        return visited;
    }

    platform::FakeServices fakes;
    platform::io::FakeSystemDialogs dialogs;
    QTemporaryDir folder;
};

}  // namespace kelvo::testing
