/*
 * Keeps the tree's nodes in a flat vector, in the order they were added, next to Qt's own item
 * tree; each node's key and highlight colour are stored as item data under their own roles.
 * addNode appends to both, node finds a key by a linear search, and removeNode drops a whole
 * subtree from the vector before deleting the item. renumberNodeKeys walks the vector, so the keys
 * follow the order of addition. The node icons are drawn once, in the constructor.
 */
#include "modeler/ui/ModelTree.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "platform/draw/QtColor.h"

namespace kelvo::modeler {

namespace {

// Roles above Qt::UserRole keep the key and the colour apart from the displayed text.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kColorRole = Qt::UserRole + 2;

// The six node images: a small coloured mark per kind.
QIcon makeImage(QColor fill, int shape) {
    // A 16 by 16 transparent pixmap; `shape` chooses the mark, and any value past 4 draws the
    // outlined zigzag that the constructor gives to profiles.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.darker(160), 1));
    p.setBrush(fill);
    switch (shape) {
    case 0: p.drawRect(3, 3, 10, 10); break;                                       // solid
    case 1: p.drawEllipse(3, 3, 10, 10); break;                                    // rotation
    case 2: p.drawPolygon(QPolygon({QPoint(1, 12), QPoint(5, 4), QPoint(15, 4), QPoint(11, 12)})); break;  // plane
    case 3: p.drawPolygon(QPolygon({QPoint(8, 2), QPoint(14, 13), QPoint(2, 13)})); break;  // face
    case 4: p.drawEllipse(5, 5, 6, 6); break;                                      // point
    default: p.setBrush(Qt::NoBrush), p.setPen(QPen(fill, 2)), p.drawPolyline(QPolygon({QPoint(2, 12), QPoint(6, 3), QPoint(11, 9), QPoint(14, 4)}));
    }
    return QIcon(pm);
}

}  // namespace

ModelTree::ModelTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("TreeView1");
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);  // node texts change only through the window
    // Icons are looked up by name; an unknown name gets the empty QIcon that QHash::value returns.
    images_ = {{"solid", makeImage(QColor(200, 60, 60), 0)},     {"rotation", makeImage(QColor(230, 180, 40), 1)},
               {"workplane", makeImage(QColor(60, 160, 60), 2)}, {"face", makeImage(QColor(60, 180, 220), 3)},
               {"point", makeImage(QColor(90, 90, 90), 4)},      {"profile", makeImage(QColor(0, 100, 255), 5)}};
}

QTreeWidgetItem* ModelTree::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                    const QString& image) {
    // A null parent makes the item a top-level node of this tree.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, kKeyRole, key);
    if (!image.isEmpty()) item->setIcon(0, images_.value(image));
    // Keyless nodes are kept in the vector too, but node() never finds them.
    nodes_.push_back(item);
    return item;
}

QTreeWidgetItem* ModelTree::node(const QString& key) const {
    if (key.isEmpty()) return nullptr;
    // When two nodes share a key, the one added first is found.
    for (QTreeWidgetItem* item : nodes_)
        if (keyOf(item) == key) return item;
    return nullptr;
}

bool ModelTree::contains(const QTreeWidgetItem* item) const {
    return std::find(nodes_.begin(), nodes_.end(), item) != nodes_.end();
}

void ModelTree::forget(QTreeWidgetItem* item) {
    // Children are forgotten first, because deleting an item also deletes its children and the
    // vector would otherwise keep their pointers.
    for (int i = 0; i < item->childCount(); ++i) forget(item->child(i));
    nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), item), nodes_.end());
}

bool ModelTree::removeNode(const QString& key) {
    QTreeWidgetItem* item = node(key);
    if (!item) return false;
    forget(item);
    delete item;
    return true;
}

int ModelTree::renumberNodeKeys(QChar letter) {
    int counter = 1;
    for (QTreeWidgetItem* item : nodes_) {
        const QString key = keyOf(item);
        // Keys s1, s3 and s4 left after removing s2 become s1, s2 and s3, and 4 is returned. Only
        // the first character is compared, so f3-s2 is untouched by a renumbering of s.
        if (!key.isEmpty() && key.front() == letter) item->setData(0, kKeyRole, QString(letter) + QString::number(counter++));
    }
    return counter;
}

void ModelTree::clearNodes() {
    // The vector is emptied before clear() deletes the items it points to.
    nodes_.clear();
    clear();
}

QString ModelTree::keyOf(const QTreeWidgetItem* item) { return item ? item->data(0, kKeyRole).toString() : QString(); }

void ModelTree::setNodeColor(QTreeWidgetItem* item, int32_t color) {
    item->setData(0, kColorRole, color);
    // White is still stored under the colour role, but the background role is removed so the
    // default background shows.
    if (color == 0xFFFFFF)
        item->setData(0, Qt::BackgroundRole, QVariant());
    else
        item->setBackground(0, platform::toQColor(static_cast<uint32_t>(color)));
}

int32_t ModelTree::nodeColor(const QTreeWidgetItem* item) {
    const QVariant v = item->data(0, kColorRole);
    // A node never coloured reads back as white.
    return v.isValid() ? v.toInt() : 0xFFFFFF;
}

}  // namespace kelvo::modeler
