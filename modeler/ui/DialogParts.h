#pragma once
// What the editor's modal dialogs share: a menu bar of top-level commands
// (the dialogs' "&Accept", "&Cancel", ...), colour swatches and the
// lighting-coefficient scroll bars with their read-out labels.
#include <QDialog>
#include <QFrame>
#include <QMenuBar>
#include <QScrollBar>
#include <functional>
#include <utility>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kelvo::modeler {

class PlovaneDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlovaneDialog(QWidget* owner, const char* name, const char* caption);
    // The editor's windows have no default button: Enter in a box or a list presses none.
    void setVisible(bool visible) override;

protected:
    // A top-level menu bar command; runs inside the exception boundary.
    QAction* addCommand(const char* caption, const char* name, std::function<void()> handler);
    // The window's close box and Escape run the Cancel command's handler.
    void reject() override;
    void setCancelHandler(std::function<void()> handler) { cancel_ = std::move(handler); }
    // Closes the dialog (after Accept, Select, ...).
    void finish() { QDialog::accept(); }
    QVBoxLayout* body() const { return body_; }
    QMenuBar* bar() const { return bar_; }

private:
    QMenuBar* bar_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    std::function<void()> cancel_;
};

// A colour box: its background is the colour's only store.
class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(const char* name, int32_t color, QWidget* parent = nullptr);
    int32_t color() const { return color_; }
    void setColor(int32_t color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t color_ = 0;
};

// The surface section that the face, solid and extrusion dialogs share: the
// ambient and diffuse swatches with their Select buttons, and the specular
// coefficient and intensity bars with their read-outs, wired to each other.
// Each dialog lays them out its own way.
struct SurfaceControls {
    SurfaceControls(QWidget* owner, int32_t swatchColor, const char* diffuseSelectName);
    ColorSwatch* picAmbColor;
    ColorSwatch* picDifColor;
    QPushButton* selectAmbient;
    QPushButton* selectDiffuse;
    QScrollBar* HScrollSpecK;
    QScrollBar* HScrollSpecN;
    QLabel* lblReflection;
    QLabel* lblIntensity;
};

// A new widget with the name the dialogs' code and tests know it by.
template <class W, class... Args>
W* named(const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

// A horizontal scroll bar 0..100 (small step 1, large step 5).
QScrollBar* percentBar(const char* name);
// Lets the chooser pick a colour for `swatch`; a cancelled chooser keeps it.
void chooseColor(QWidget* owner, ColorSwatch* swatch);
// A thin separator line.
QFrame* separator(const char* name);
// A lighting coefficient shown as a channel (c x 256, nearest, at most 255) and read back.
int32_t channelOf(float coefficient);
int32_t colorOfCoefficients(float r, float g, float b);
void coefficientsOfColor(int32_t color, float& r, float& g, float& b);

}  // namespace kelvo::modeler
