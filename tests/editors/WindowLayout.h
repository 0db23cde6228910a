#pragma once
// Checks that a window is laid out as a tidy desktop tool: every visible control lies inside
// the window, is at least as large as it needs to show its text, and overlaps no other control.
// With KELVO_SCREENSHOT_DIR set, a picture of the window is saved there as <name>.png.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace kelvo::testing {

inline bool isControl(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QListWidget*>(w) || qobject_cast<const QMenuBar*>(w);
}

inline void expectTidyLayout(QWidget& window, const char* screenshotName) {
    window.show();
    QApplication::processEvents();

    std::vector<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !isControl(w)) continue;
        bool inner = false;  // a part of another control, such as a scroll bar's buttons
        for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            inner = inner || isControl(p);
        if (!inner) controls.push_back(w);
    }
    ASSERT_FALSE(controls.empty());

    auto where = [&window](QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
    auto name = [](QWidget* w) {
        const auto* label = qobject_cast<QLabel*>(w);
        return (label ? label->text() : w->objectName()).toStdString();
    };
    for (QWidget* w : controls) {
        EXPECT_TRUE(window.rect().contains(where(w))) << name(w) << " lies outside the window";
        const QSize needed = qobject_cast<QLabel*>(w) ? w->sizeHint() : w->minimumSizeHint();
        EXPECT_GE(w->width(), needed.width()) << name(w) << " is clipped";
        EXPECT_GE(w->height(), needed.height()) << name(w) << " is clipped";
    }
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(where(controls[i]).intersects(where(controls[j])))
                << name(controls[i]) << " overlaps " << name(controls[j]);

    const QString dir = qEnvironmentVariable("KELVO_SCREENSHOT_DIR");
    if (!dir.isEmpty()) window.grab().save(QDir(dir).filePath(QString(screenshotName) + ".png"));
}

}  // namespace kelvo::testing
