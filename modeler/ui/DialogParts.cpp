/*
 * Supplies shared pieces for the editor's dialogs: a fixed-size dialog base whose commands sit on
 * an in-window menu bar, a colour swatch, a percent scroll bar and a separator line. It also
 * supplies a bundle of surface-colour controls and conversions between packed colours and
 * coefficients. SurfaceControls ties these together: its Select buttons open the colour chooser
 * and repaint a swatch, and its scroll bars rewrite their labels as they move.
 */
#include "modeler/ui/DialogParts.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "modeler/ui/ViewRecord.h"
#include "platform/draw/QtColor.h"
#include "platform/Numbers.h"
#include "platform/window/Boundary.h"
#include "records/CommonDialogNoOCX.h"

namespace kelvo::modeler {

PlovaneDialog::PlovaneDialog(QWidget* owner, const char* name, const char* caption) : QDialog(owner) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    body_ = new QVBoxLayout(this);
    bar_ = new QMenuBar(this);
    // Kept inside the window instead of being handed to the platform's global menu bar.
    bar_->setNativeMenuBar(false);
    body_->setMenuBar(bar_);
}

QAction* PlovaneDialog::addCommand(const char* caption, const char* name, std::function<void()> handler) {
    auto* action = bar_->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    // The dialog is the connection's context, so the handler goes away with the dialog; the
    // handler runs through platform::guarded.
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { platform::guarded(handler); });
    return action;
}

void PlovaneDialog::setVisible(bool visible) {
    // Qt makes the first auto-default button of a dialog its default as it shows, and the
    // focused one on Enter; these windows have none, so Enter must press nothing.
    if (visible)
        for (QPushButton* b : findChildren<QPushButton*>()) {
            b->setAutoDefault(false);
            b->setDefault(false);
        }
    QDialog::setVisible(visible);
}

void PlovaneDialog::reject() {
    // cancel_ runs before the dialog closes, whether reject comes from Escape or from the close
    // button.
    if (cancel_) platform::guarded(cancel_);
    QDialog::reject();
}

ColorSwatch::ColorSwatch(const char* name, int32_t color, QWidget* parent) : QFrame(parent), color_(color) {
    setObjectName(name);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFixedSize(33, 33);  // 495 twips
}

void ColorSwatch::setColor(int32_t color) {
    color_ = color;
    // update() schedules the repaint that shows the new colour.
    update();
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    QColor shown = platform::toQColor(static_cast<uint32_t>(color_));
    if (!isEnabled()) {
        // Faded two thirds toward the window's background, as disabled controls look.
        const QColor back = palette().color(QPalette::Disabled, QPalette::Window);
        // Example: a white channel of 255 over a background channel of 240 gives (255 + 480) / 3 =
        // 245.
        shown = QColor((shown.red() + 2 * back.red()) / 3, (shown.green() + 2 * back.green()) / 3,
                       (shown.blue() + 2 * back.blue()) / 3);
    }
    p.fillRect(rect(), shown);
    // The painter ends before QFrame paints its border over the fill, because a widget may have
    // only one active painter at a time.
    p.end();
    QFrame::paintEvent(event);
}

QScrollBar* percentBar(const char* name) {
    auto* bar = new QScrollBar(Qt::Horizontal);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(5);
    bar->setMinimumWidth(160);
    return bar;
}

void chooseColor(QWidget* owner, ColorSwatch* swatch) {
    const int32_t c = records::CommonDialogNoOCX{}.getColor(owner);
    // -1 from the chooser leaves the swatch unchanged.
    if (c != -1) swatch->setColor(c);
}

SurfaceControls::SurfaceControls(QWidget* owner, int32_t swatchColor, const char* diffuseSelectName)
    : picAmbColor(new ColorSwatch("picAmbColor", swatchColor)),
      picDifColor(new ColorSwatch("picDifColor", swatchColor)),
      selectAmbient(named<QPushButton>("cmdColorSelect", "Select")),
      selectDiffuse(named<QPushButton>(diffuseSelectName, "Select")),
      HScrollSpecK(percentBar("HScrollSpecK")),
      HScrollSpecN(percentBar("HScrollSpecN")),
      lblReflection(named<QLabel>("lblReflection", "Reflection: ")),
      lblIntensity(named<QLabel>("lblIntensity", "Intensity:")) {
    lblReflection->setAlignment(Qt::AlignCenter);
    lblIntensity->setAlignment(Qt::AlignCenter);
    // The owner is the connection context, so the lambdas stop when the owner is destroyed; each
    // button updates only its own swatch.
    QObject::connect(selectAmbient, &QPushButton::clicked, owner, [owner, s = picAmbColor] { chooseColor(owner, s); });
    QObject::connect(selectDiffuse, &QPushButton::clicked, owner, [owner, s = picDifColor] { chooseColor(owner, s); });
    // The labels keep their initial text until the first value change, and only Reflection adds a
    // percent sign.
    QObject::connect(HScrollSpecK, &QScrollBar::valueChanged, owner,
                     [l = lblReflection](int v) { l->setText(QStringLiteral("Reflection: %1%").arg(v)); });
    QObject::connect(HScrollSpecN, &QScrollBar::valueChanged, owner,
                     [l = lblIntensity](int v) { l->setText(QStringLiteral("Intensity: %1").arg(v)); });
}

QFrame* separator(const char* name) {
    auto* line = new QFrame;
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

int32_t channelOf(float coefficient) {
    // Scales 0..1 to 0..255 by 256 and clamps: 0.5 gives 128, 1.0 gives 256, which clamps to 255,
    // and negatives give 0.
    return std::clamp(kelvo::nearestLong(static_cast<double>(coefficient) * 256), 0, 255);
}

int32_t colorOfCoefficients(float r, float g, float b) {
    // Red is the low byte, then green, then blue.
    return channelOf(r) + 256 * channelOf(g) + 65536 * channelOf(b);
}

void coefficientsOfColor(int32_t color, float& r, float& g, float& b) {
    int32_t cr, cg, cb;
    PlovaneOpsConsts::splitRGB(color, cr, cg, cb);
    // Divides by 256 to match channelOf, so 128 comes back as 0.5 and 255 as about 0.996.
    r = static_cast<float>(cr / 256.0);
    g = static_cast<float>(cg / 256.0);
    b = static_cast<float>(cb / 256.0);
}

}  // namespace kelvo::modeler
