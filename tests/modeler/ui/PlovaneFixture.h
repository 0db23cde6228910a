#pragma once
// The mesh editor's window under test: real Qt mouse and key events on an
// offscreen window, scripted message and input boxes, a file dialog answered
// from a queue, and helpers that act on modal dialogs and pop-up menus while
// they run their own event loops.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "modeler/core/SweepBuilder.h"
#include "modeler/ui/ModelTree.h"
#include "modeler/ui/frmWexa4.h"
#include "platform/Paths.h"
#include "platform/io/SystemDialogs.h"
#include "platform/window/PictureWidget.h"
#include "tests/support/Fakes.h"

namespace kelvo::testing {

using modeler::frmWexa4;

class PlovaneTest : public ::testing::Test {
public:
    PlovaneTest() {
        platform::ensureApplication();
        platform::io::setSystemDialogs(&dialogs);
        platform::setProgramFolder(folder.path().toStdString());
        window = std::make_unique<frmWexa4>();
        window->resize(1000, 700);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    ~PlovaneTest() override {
        window.reset();
        platform::io::setSystemDialogs(nullptr);
        platform::setProgramFolder({});
    }

    std::string pathOf(const char* name) const { return folder.filePath(name).toStdString(); }

    // ---- mouse and keys ----
    QWidget* viewport(int i) const { return window->viewportWidget(i); }
    void press(int i, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(viewport(i), b, {}, at);
        QTest::mouseRelease(viewport(i), b, {}, at);
    }
    void move(int i, QPoint at) { QTest::mouseMove(viewport(i), at); }
    // A left drag from `from` to `to` in one step, after the pointer rested on `from`.
    void drag(int i, QPoint from, QPoint to, Qt::MouseButton b = Qt::LeftButton) {
        sendMove(i, from, Qt::NoButton);
        QTest::mousePress(viewport(i), b, {}, from);
        sendMove(i, to, b);
        QTest::mouseRelease(viewport(i), b, {}, to);
    }
    void sendMove(int i, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), viewport(i)->mapToGlobal(QPointF(at)), Qt::NoButton, buttons, {});
        QApplication::sendEvent(viewport(i), &e);
    }
    void key(QWidget* target, Qt::Key k) { QTest::keyClick(target, k); }

    // Chooses a menu-bar entry with the mouse: the title, then each entry down the path.
    void menu(std::initializer_list<const char*> names) {
        menuOf(window->menuBar(), names);
        closePopups();
    }
    static void closePopups() {
        while (QWidget* p = QApplication::activePopupWidget()) p->close();
    }
    static void menuOf(QMenuBar* bar, std::initializer_list<const char*> names) {
        auto it = names.begin();
        QMenu* m = bar->findChild<QMenu*>(*it);
        ASSERT_NE(m, nullptr) << *it;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(m->menuAction()).center());
        for (++it; it != names.end(); ++it) {
            QAction* a = nullptr;
            for (QAction* candidate : m->actions())
                if (candidate->objectName() == *it || (candidate->menu() && candidate->menu()->objectName() == *it)) a = candidate;
            ASSERT_NE(a, nullptr) << *it;
            if (a->menu()) {
                QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
                m = a->menu();
                if (!m->isVisible()) m->popup(QPoint(0, 0));
                EXPECT_TRUE(QTest::qWaitForWindowExposed(m));
            } else {
                QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
            }
        }
    }
    // Clicks a top-level command of a dialog's menu bar.
    static void command(QWidget* dialog, const char* name) {
        auto* bar = dialog->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        QAction* a = dialog->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(a).center());
    }
    template <class T>
    static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void retype(QWidget* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }

    // Runs `act` on the next modal window whose object name is `name`, once it is up.
    void whenModal(const char* name, std::function<void(QWidget*)> act) {
        auto* timer = new QTimer(window.get());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, name = QString(name), act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != name) return;
            timer->stop();
            timer->deleteLater();
            act(modal);
        });
        timer->start();
    }
    // Runs `act` on the pop-up menu once it is shown.
    void whenPopup(std::function<void(QMenu*)> act) {
        auto* timer = new QTimer(window.get());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popup || popup->objectName() != "mnuViewPopUp") return;
            timer->stop();
            timer->deleteLater();
            act(popup);
        });
        timer->start();
    }
    // Chooses the entries of an open pop-up menu down `names` by their access keys.
    static void choose(QMenu* m, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            QAction* a = nullptr;
            for (QAction* candidate : m->actions())
                if (candidate->objectName() == n || (candidate->menu() && candidate->menu()->objectName() == n)) a = candidate;
            if (!a) m->close();
            ASSERT_NE(a, nullptr) << n << " in " << m->objectName().toStdString();
            const QString text = a->text();
            const QChar accessKey = text.at(text.indexOf('&') + 1).toLower();
            QTest::keyClick(m, accessKey.toLatin1());
            if (a->menu()) m = a->menu();
        }
    }

    // ---- the document ----
    QTreeWidgetItem* node(const char* key) const { return window->tree()->node(key); }
    void clickNode(const char* key) {
        QTreeWidgetItem* n = node(key);
        ASSERT_NE(n, nullptr) << key;
        QTreeWidget* t = window->tree();
        t->scrollToItem(n);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(n).center());
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (QTreeWidgetItem* n : window->tree()->nodes())
            if (const QString k = modeler::ModelTree::keyOf(n); !k.isEmpty()) out.push_back(k.toStdString());
        return out;
    }
    // A parametric workplane with the dialog's default values, through the Create menu.
    void createDefaultWorkplane() {
        whenModal("frmWorkPlaneParametric", [](QWidget* d) { command(d, "mnuAccept"); });
        menu({"mnuCreate", "mnuCreateWorkPlane", "mnuCreateWorkPlaneParameterCreation"});
    }
    // Starts a profile on workplane w1 and clicks the four corners of a square in the
    // one-window viewport; `close` then closes it with a middle click, confirming `option`.
    void drawSquare(bool close = true, const char* option = "optCW") {
        clickNode("w1");
        menu({"mnuCreate", "mnuCreateProfile"});
        for (QPoint c : {QPoint(300, 240), QPoint(500, 240), QPoint(500, 440), QPoint(300, 440)}) {
            move(3, c);
            press(3, c);
        }
        if (!close) return;
        whenModal("frmOrientation", [option](QWidget* d) {
            QTest::keyClick(child<QWidget>(d, option), Qt::Key_Space);
            command(d, "mnuConfirm");
        });
        press(3, {400, 340}, Qt::MiddleButton);
    }
    // A cube of edge `size` centred on (x, y, z), faces outward.
    static std::shared_ptr<modeler::Transformed3d> cube(float x, float y, float z, float size) {
        modeler::ExtrusionValues v;
        v.orientation = modeler::ExtrudeOrientation::Split;
        v.length = size;
        const float h = size / 2;
        return modeler::buildSweptSolid({{x - h, y - h, z}, {x + h, y - h, z}, {x + h, y + h, z}, {x - h, y + h, z}}, v);
    }
    // Puts `solids` in the document through File > Open.
    void openSolids(const modeler::SolidList& solids, const char* name = "model.xqm") {
        ASSERT_TRUE(modeler::saveMeshFile(solids, pathOf(name)));
        dialogs.fileAnswers.push_back(pathOf(name));
        menu({"mnuFile", "mnuFileOpen"});
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& c : fakes.messageBox->calls) out.push_back(c.text);
        return out;
    }

    platform::FakeServices fakes;
    platform::io::FakeSystemDialogs dialogs;
    QTemporaryDir folder;
    std::unique_ptr<frmWexa4> window;
};

}  // namespace kelvo::testing
