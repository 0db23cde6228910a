// The model tree of the main window: nodes that mirror the document, keyed by
// the objects' positions, and the tree's click and key events.
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

#include "modeler/ui/ModelTree.h"
#include "modeler/ui/frmWexa4.h"
#include "platform/Numbers.h"
#include "platform/window/MessagePump.h"

namespace kelvo::modeler {

namespace {

// Caption text for numbers and points.
QString text(float v) { return QString::fromStdString(kelvo::singleText(v)); }
QString text(const kelvo::CPoint3D& p) { return QString::fromStdString(p.toString()); }

// The notice shown while the tree is refilled.
class frmRebuild : public QDialog {
public:
    // Shows itself and pumps events in its constructor, so the notice paints before the tree fill
    // blocks; it goes when its owner destroys it.
    explicit frmRebuild(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
        setObjectName("frmRebuild");
        setWindowTitle("Rebulding");
        auto* row = new QHBoxLayout(this);
        auto* icon = new QLabel;
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
        row->addWidget(icon);
        row->addWidget(new QLabel("The Tree View is currently being Rebuilt.  Please be patient as this process may take time."));
        show();
        platform::DoEvents();
    }
};

}  // namespace

void frmWexa4::addSolidNode(const std::shared_ptr<Transformed3d>& solid, int n, const QString& name) {
    // Top-level keys are a letter and a number: s for solids, w for workplanes, r for profiles,
    // the number coming from renumberNodeKeys for that letter; n, the solid's position, goes into
    // its face keys.
    const int k = TreeView1->renumberNodeKeys('s');
    QTreeWidgetItem* node = TreeView1->addNode(nullptr, QStringLiteral("s%1").arg(k), QStringLiteral("%1 %2").arg(name).arg(k), "solid");
    addSolidPointChildNodes(solid, node);
    addSolidFaceChildNodes(solid, n, node);
}

void frmWexa4::addSolidPointChildNodes(const std::shared_ptr<Transformed3d>& s, QTreeWidgetItem* nod) {
    QTreeWidgetItem* points = TreeView1->addNode(nod, {}, "Points", "point");
    // Points are numbered from 1 in the solid's order.
    int i = 1;
    for (const auto& p : s->getPoints()) TreeView1->addNode(points, {}, QStringLiteral("%1: ").arg(i++) + text(*p));
}

void frmWexa4::addSolidFaceChildNodes(const std::shared_ptr<Transformed3d>& s, int n, QTreeWidgetItem* nod) {
    QTreeWidgetItem* faces = TreeView1->addNode(nod, {}, "Faces", "face");
    int i = 1;
    for (const auto& f : s->getFaces()) {
        // Face keys read f<face>-s<solid>, so "f3-s2" is the third face of the second solid, the
        // form TreeView1_NodeClick parses.
        QTreeWidgetItem* face = TreeView1->addNode(faces, QStringLiteral("f%1-s%2").arg(i).arg(n), QStringLiteral("Face %1").arg(i));
        QString indices;
        // The child caption lists the face's point indices, each after a space, as in " 0 1 2".
        for (int32_t index : f->pointIndex) indices += QStringLiteral(" %1").arg(index);
        TreeView1->addNode(face, {}, indices);
        ++i;
    }
}

void frmWexa4::addWorkplaneNode(const std::shared_ptr<WorkPlane>& wp, const QString& nodeCaption) {
    const int k = TreeView1->renumberNodeKeys('w');
    QTreeWidgetItem* node = TreeView1->addNode(nullptr, QStringLiteral("w%1").arg(k), QStringLiteral("%1 %2").arg(nodeCaption).arg(k), "workplane");
    TreeView1->addNode(node, {}, "Size: " + text(wp->getSize()), "rotation");
    TreeView1->addNode(node, {}, "X Rotation: " + text(wp->getXRotation()), "rotation");
    TreeView1->addNode(node, {}, "Y Rotation: " + text(wp->getYRotation()), "rotation");
}

void frmWexa4::addProfileNode(const std::shared_ptr<Profile>& profile, const QString& name) {
    const int k = TreeView1->renumberNodeKeys('r');
    QTreeWidgetItem* node = TreeView1->addNode(nullptr, QStringLiteral("r%1").arg(k), QStringLiteral("%1 %2").arg(name).arg(k), "profile");
    int i = 1;
    for (const auto& p : profile->getPoints()) {
        QTreeWidgetItem* point = TreeView1->addNode(node, {}, QStringLiteral("Point: %1").arg(i++), "point");
        TreeView1->addNode(point, {}, text(*p));
    }
}

void frmWexa4::removeTreeNode(const QString& key) {
    // An empty key removes nothing; otherwise the nodes keyed by the same letter are renumbered
    // after the removal.
    if (key.isEmpty()) return;
    TreeView1->removeNode(key);
    TreeView1->renumberNodeKeys(key.front());
}

void frmWexa4::fillTree() {
    // Highlighted nodes are about to go: forget them with the nodes.
    selectedNodes.clear();
    TreeView1->clearNodes();
    // Solids are numbered from 1 in document order, so a face key's n matches the n-1 lookup on
    // click.
    int n = 1;
    for (const auto& s : doc.getSolids()) addSolidNode(s, n++, "Solid");
    for (const auto& w : doc.getWorkPlanes()) addWorkplaneNode(w, "Workplane");
    // The profile being drawn gets its node when it is closed.
    for (const auto& p : doc.getProfiles())
        if (p != doc.getCurrentProfile()) addProfileNode(p, "Profile");
}

void frmWexa4::rebuildTree() {
    // The notice lives until the method returns; updates are off during the fill so the tree
    // repaints once.
    frmRebuild notice(this);
    TreeView1->setUpdatesEnabled(false);
    fillTree();
    TreeView1->setUpdatesEnabled(true);
}

void frmWexa4::AddSelectNode(QTreeWidgetItem* nod, int32_t color) {
    // Null nodes and nodes no longer in the tree are ignored; each accepted node is remembered so
    // resetSelectNodes can recolour it.
    if (!nod || !TreeView1->contains(nod)) return;
    ModelTree::setNodeColor(nod, color);
    selectedNodes.push_back(nod);
}

void frmWexa4::highlightNode(const QString& key, int32_t color) {
    if (QTreeWidgetItem* node = TreeView1->node(key)) AddSelectNode(node, color);
}

void frmWexa4::resetSelectNodes() {
    // Nodes already removed from the tree are skipped but still forgotten; the reset colour is
    // white, 0xFFFFFF.
    for (QTreeWidgetItem* nod : selectedNodes)
        if (TreeView1->contains(nod)) ModelTree::setNodeColor(nod, 0xFFFFFF);
    selectedNodes.clear();
    updatePropertyMenu();
}

void frmWexa4::TreeView1_NodeClick(QTreeWidgetItem* node) {
    const QString key = ModelTree::keyOf(node);
    // Any earlier selection is cleared first, so a node without a key, or with a number outside
    // 1..count, leaves nothing selected.
    resetAllSelect();
    if (!key.isEmpty()) {
        const QChar letter = key.front();
        const QString rest = key.mid(1);
        const SolidList& solids = doc.getSolids();
        // Numbers are 1-based; QString::toInt gives 0 for text that is not a number, which this
        // rejects.
        auto indexIn = [](int n, std::size_t size) { return n >= 1 && static_cast<std::size_t>(n) <= size; };
        if (letter == 's') {
            const int n = rest.toInt();
            if (indexIn(n, solids.size())) {
                AddSelectNode(node, 255);
                const auto& s = solids[static_cast<std::size_t>(n - 1)];
                s->setSelected(true);
                doc.setSelectedSolids({s});
            }
        } else if (letter == 'f') {
            // "3-s2" splits into "3" and "2"; a missing part reads as empty, hence 0, and fails
            // the range check.
            const QStringList parts = rest.split("-s");
            const int i = parts.value(0).toInt(), n = parts.value(1).toInt();
            if (indexIn(n, solids.size())) {
                const FaceList faces = solids[static_cast<std::size_t>(n - 1)]->getFaces();
                if (indexIn(i, faces.size())) {
                    AddSelectNode(node, 16776960);
                    const auto& f = faces[static_cast<std::size_t>(i - 1)];
                    f->setSelected(true);
                    doc.setSelectedFaces({f});
                }
            }
        } else if (letter == 'w') {
            const int n = rest.toInt();
            if (indexIn(n, doc.getWorkPlanes().size())) {
                AddSelectNode(node, 65535);
                const auto& w = doc.getWorkPlanes()[static_cast<std::size_t>(n - 1)];
                w->setSelected(true);
                doc.setSelectedWorkplanes({w});
            }
        } else if (letter == 'r') {
            const int n = rest.toInt();
            if (indexIn(n, doc.getProfiles().size())) {
                AddSelectNode(node, 16711935);
                const auto& p = doc.getProfiles()[static_cast<std::size_t>(n - 1)];
                p->setSelected(true);
                doc.setSelectedProfiles({p});
            }
        }
    }
    // Viewports are redrawn even when the click selected nothing.
    drawAllViewports();
}

void frmWexa4::TreeView1_KeyDown(int KeyCode) {
    QTreeWidgetItem* selected = TreeView1->currentItem();
    const QString key = ModelTree::keyOf(selected);
    // Key code 46 on a keyed node removes the solid, workplane or profile of that number; other
    // keys, and face keys, remove nothing.
    if (KeyCode == 46 && !key.isEmpty()) {
        const int n = key.mid(1).toInt();
        if (key.front() == 's') removeSolid(n, key);
        else if (key.front() == 'w') removeWorkplane(n, key);
        else if (key.front() == 'r') removeProfile(n, key);
    }
    // The tree is rebuilt after every key, removal or not.
    rebuildTree();
}

}  // namespace kelvo::modeler
