#pragma once
// The model tree's widget: nodes with text keys ("s1", "w2", "r1", "f3-s2"),
// remembered in the order they were added so that keys can be renumbered the
// way the document collections close up after a removal.
#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <vector>

namespace kelvo::modeler {

class ModelTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit ModelTree(QWidget* parent = nullptr);

    // Adds a node at the end of `parent` (a root node when null). An empty key means none.
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                             const QString& image = {});
    QTreeWidgetItem* node(const QString& key) const;  // null when no node has the key
    bool contains(const QTreeWidgetItem* item) const;
    // Removes the node with the key and everything below it; false when there is none.
    bool removeNode(const QString& key);
    // Gives every node whose key starts with `letter` the key letter & 1, 2, ... in node
    // order; returns one more than their number.
    int renumberNodeKeys(QChar letter);
    void clearNodes();
    static QString keyOf(const QTreeWidgetItem* item);
    const std::vector<QTreeWidgetItem*>& nodes() const { return nodes_; }
    // A node's highlight (0x00BBGGRR), white when reset.
    static void setNodeColor(QTreeWidgetItem* item, int32_t color);
    static int32_t nodeColor(const QTreeWidgetItem* item);

private:
    void forget(QTreeWidgetItem* item);
    std::vector<QTreeWidgetItem*> nodes_;
    QHash<QString, QIcon> images_;
};

}  // namespace kelvo::modeler
