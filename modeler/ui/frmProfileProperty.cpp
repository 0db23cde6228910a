/*
 * Edits one profile's points in a dialog-side vector of point pointers, with Add, Modify, Remove,
 * Up and Down. Coordinates are asked one by one through input boxes. Accept clears the profile and
 * re-adds the vector in its current order, sets visibility and optionally reverses the
 * orientation. Modify writes into the selected point object itself through setRecord. The other
 * commands only change the vector.
 */
#include "modeler/ui/frmProfileProperty.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/NumericText.h"

namespace kelvo::modeler {

frmProfileProperty::frmProfileProperty(QWidget* owner) : PlovaneDialog(owner, "frmProfileProperty", "Profile Properties") {
    auto* grid = new QGridLayout;
    auto* caption = new QLabel("Point Indices:");
    caption->setObjectName("Label4");
    grid->addWidget(caption, 0, 0, 1, 5);
    listPointIndex = new platform::ListBox;
    listPointIndex->setObjectName("listPointIndex");
    listPointIndex->setMinimumSize(300, 140);
    grid->addWidget(listPointIndex, 1, 0, 1, 5);
    // Index i pairs a button name with the handler at the same index, so both arrays must keep the
    // same order and the count 5 used by the loop.
    const std::pair<const char*, const char*> buttons[] = {
        {"cmdAdd", "Add"}, {"cmdModify", "Modify"}, {"cmdRemove", "Remove"}, {"cmdUp", "Up"}, {"cmdDown", "Down"}};
    void (frmProfileProperty::*handlers[])() = {&frmProfileProperty::cmdAdd_Click, &frmProfileProperty::cmdModify_Click,
                                               &frmProfileProperty::cmdRemove_Click, &frmProfileProperty::cmdUp_Click,
                                               &frmProfileProperty::cmdDown_Click};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(buttons[i].second);
        b->setObjectName(buttons[i].first);
        // The member pointer is copied into the lambda, so each button calls its own handler.
        connect(b, &QPushButton::clicked, this, [this, h = handlers[i]] { (this->*h)(); });
        grid->addWidget(b, 2, i);
    }
    chkVisible = new platform::CheckBox("Visible");
    chkVisible->setObjectName("chkVisible");
    chkSwitchOrientation = new platform::CheckBox("Switch Orientation");
    chkSwitchOrientation->setObjectName("chkSwitchOrientation");
    grid->addWidget(chkVisible, 3, 0, 1, 2);
    grid->addWidget(chkSwitchOrientation, 3, 2, 1, 3);
    body()->addLayout(grid);
    addCommand("&Accept", "mnuAccept", [this] { mnuAccept_Click(); });
    addCommand("&Cancel", "mnuCancel", [this] { reject(); });
    setFixedSize(sizeHint());
}

void frmProfileProperty::initialize(std::shared_ptr<Profile> selectedProfile) {
    profile = std::move(selectedProfile);
    // A null profile gives an empty list and an unticked Visible box.
    working = profile ? profile->getPoints() : PointList{};
    refreshList();
    chkVisible->setValue(profile && profile->isVisible() ? 1 : 0);
}

void frmProfileProperty::refreshList(int select) {
    listPointIndex->clearEntries();
    int i = 1;
    for (const auto& p : working)
        listPointIndex->addEntry(QStringLiteral("Point%1: ").arg(i++) + QString::fromStdString(p->toString()));
    // The default -1 leaves no row selected; rows are numbered from 1.
    if (select >= 0) listPointIndex->setListIndex(select);
}

std::optional<frmProfileProperty::XYZ> frmProfileProperty::readCoordinates(XYZ defaults) {
    struct Ask {
        const char* prompt;
        const char* title;
        float def;
    };
    const Ask asks[3] = {{"Enter X value:", "X Coordinate Input", defaults.x},
                         {"Enter Y value:", "Y Coordinate Input", defaults.y},
                         {"Enter Z value:", "Z Coordinate Input", defaults.z}};
    float values[3];
    for (int i = 0; i < 3; ++i) {
        // Unreadable text asks again with the same default. An empty answer returns nothing at
        // once, even after X and Y were read.
        for (;;) {
            const std::string answer = platform::InputBox(asks[i].prompt, asks[i].title, kelvo::singleText(asks[i].def));
            if (answer.empty()) return std::nullopt;
            if (const auto v = platform::readSingle(QString::fromStdString(answer))) {
                values[i] = *v;
                break;
            }
        }
    }
    return XYZ{values[0], values[1], values[2]};
}

void frmProfileProperty::cmdAdd_Click() {
    // New points are offered 0, 0, 0 as defaults.
    const auto c = readCoordinates({0, 0, 0});
    if (!c) return;
    auto point = std::make_shared<kelvo::CPoint3D>();
    point->setRecord(modelPoint(c->x, c->y, c->z));
    working.push_back(point);
    refreshList();
}

void frmProfileProperty::cmdModify_Click() {
    const int selected = listPointIndex->listIndex();
    if (selected < 0 || selected >= static_cast<int>(working.size())) return;
    const auto& point = working[static_cast<std::size_t>(selected)];
    PointRecord r = point->getRecord();
    // The point's current coordinates are the defaults, so a plain OK keeps each value.
    const auto c = readCoordinates({r.Coord[0], r.Coord[1], r.Coord[2]});
    if (!c) return;
    // The fourth coordinate is reset to 1 with the three new values.
    r.Coord[0] = c->x, r.Coord[1] = c->y, r.Coord[2] = c->z, r.Coord[3] = 1;
    point->setRecord(r);
    refreshList(selected);
}

void frmProfileProperty::cmdRemove_Click() {
    const int selected = listPointIndex->listIndex();
    if (selected < 0 || selected >= static_cast<int>(working.size())) return;
    working.erase(working.begin() + selected);
    refreshList();
}

void frmProfileProperty::cmdUp_Click() {
    const int i = listPointIndex->listIndex();
    const int n = static_cast<int>(working.size());
    if (i < 0 || i >= n) return;
    auto item = working[static_cast<std::size_t>(i)];
    working.erase(working.begin() + i);
    // Up on the first row wraps it to the end: with n=4 and i=0, the item is erased and inserted
    // at 3, the last place.
    const int to = i > 0 ? i - 1 : n - 1;
    working.insert(working.begin() + to, item);
    refreshList(to);
}

void frmProfileProperty::cmdDown_Click() {
    const int i = listPointIndex->listIndex();
    const int n = static_cast<int>(working.size());
    if (i < 0 || i >= n) return;
    auto item = working[static_cast<std::size_t>(i)];
    working.erase(working.begin() + i);
    // Down on the last row wraps it to the front: with n=4 and i=3, to is 0.
    const int to = i < n - 1 ? i + 1 : 0;
    working.insert(working.begin() + to, item);
    refreshList(to);
}

void frmProfileProperty::mnuAccept_Click() {
    if (profile) {
        // The profile is cleared and rebuilt from the working list, so removals and reordering
        // take effect here.
        profile->clear();
        profile->setVisible(chkVisible->value() != 0);
        for (const auto& p : working) profile->addCPoint(p);
        // Done after the points are added, so the reversal applies to the new list.
        if (chkSwitchOrientation->value()) profile->changeOrientation();
    }
    finish();
}

}  // namespace kelvo::modeler
