#include "game/screens/ScreenForm.h"

#include "game/shell/MenuRelatedMod.h"

#include "platform/Error.h"
#include "platform/Services.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Twips.h"
#include "platform/window/PictureWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace kelvo::screens {

namespace {

// The look every screen shares: black, green text, grey buttons. Captions and check boxes stand
// on black, so the menu's glowing labels never shine through their text; disabled controls are
// greyed; the control with the keyboard is marked. Sizes follow the menu picture's scale.
QString screenStyle(double scale) {
    return QString("QWidget { color: rgb(0, 255, 0); font-family: 'MS Sans Serif'; font-size: %1pt; }"
                   "QLabel, QCheckBox { background-color: black; }"
                   "QLabel:disabled, QCheckBox:disabled { color: rgb(0, 110, 0); }"
                   "QPushButton { background-color: rgb(128, 128, 128); color: black; "
                   "border: 1px solid rgb(200, 200, 200); }"
                   "QPushButton:pressed { background-color: rgb(96, 96, 96); }"
                   // The control the keys reach shows it: the grey frames look alike otherwise.
                   "QPushButton:focus { border: 1px solid rgb(0, 255, 0); }"
                   "QListWidget:focus, QLineEdit:focus, QComboBox:focus { border: 1px solid rgb(0, 255, 0); }"
                   "QCheckBox:focus { background-color: rgb(0, 64, 0); }"
                   "QPushButton:disabled { color: rgb(80, 80, 80); }"
                   "QListWidget, QLineEdit, QComboBox { background-color: black; color: rgb(0, 255, 0); "
                   "border: 1px solid rgb(0, 128, 0); }"
                   "QComboBox QAbstractItemView { background-color: black; color: rgb(0, 255, 0); "
                   "selection-background-color: rgb(0, 96, 0); }"
                   "QListWidget::item:selected { background-color: rgb(0, 96, 0); color: white; }"
                   "QCheckBox { color: rgb(0, 255, 0); }"
                   // An empty box would be black on black: its outline shows where to tick.
                   "QCheckBox::indicator:unchecked { border: 1px solid rgb(0, 160, 0); background-color: black; }")
        .arg(8 * scale, 0, 'f', 2);
}

bool isInside(const QWidget* w, const QWidget* ancestor) {
    for (; w; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}

}  // namespace

ScreenForm::ScreenForm(QWidget* menuWindow, const char* objectName, QSize clientTwips,
                       std::optional<uint32_t> frameColour)
    : QWidget(menuWindow), clientTwips_(clientTwips), frameColour_(frameColour) {
    setObjectName(objectName);
    setStyleSheet(screenStyle(1));
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    connect(qApp, &QApplication::focusChanged, this, &ScreenForm::onFocusChanged);
}

ScreenForm::~ScreenForm() {
    // QWidget's destructor gives the focus away, and the signal must not reach a form half gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    if (loaded_ && frmMain) frmMain->removeOpenedForm(*this);
}

void ScreenForm::showScreen() {
    // The controls of an earlier showing go; the design values come back.
    for (QObject* child : children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) {
            w->hide();
            w->setObjectName(QString());
            w->deleteLater();
        }
    }
    placed_.clear();
    canvases_.clear();
    lines_.clear();
    busy = false;
    closing_ = false;
    updateMetrics();
    setStyleSheet(screenStyle(scale_));
    const QSize size = scaledSize(clientTwips_);
    setFixedSize(size);
    surface_ = platform::Picture(size.width(), size.height());
    surface_.setBackColor(0);
    surface_.cls();
    buildWindow();
    if (QWidget* menu = parentWidget())
        move((menu->width() - width()) / 2, (menu->height() - height()) / 2);
    loaded_ = true;
    Form_Load();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void ScreenForm::rescale() {
    if (!loaded_) return;
    const double before = scale_;
    updateMetrics();
    if (scale_ == before) return;
    const double ratio = scale_ / before;
    setStyleSheet(screenStyle(scale_));
    const QSize size = scaledSize(clientTwips_);
    setFixedSize(size);
    // The surface is drawn anew at every repaint; its own text attributes stay, the font scaled.
    surface_.resize(size.width(), size.height());
    surface_.setFontSize(static_cast<float>(surface_.fontSize() * ratio));
    for (Canvas& c : canvases_) {
        c.rect = scaledRect(c.twips);
        c.picture->resize(c.rect.width(), c.rect.height());
        c.picture->setFontSize(static_cast<float>(c.picture->fontSize() * ratio));
    }
    Form_Rescale(ratio);
    for (const Placed& p : placed_)
        if (p.control) fit(p.control, p.twips);
    update();
}

void ScreenForm::registerWith(ScreenHost& host) {
    frmMain = &host;
    host.addOpenedForm(*this);
}

void ScreenForm::closeScreen() {
    if (!loaded_ || closing_) return;
    closing_ = true;
    guarded([this] { Form_Unload(); });
    if (frmMain) frmMain->removeOpenedForm(*this);
    loaded_ = false;
    hide();
    closing_ = false;
    if (testAttribute(Qt::WA_DeleteOnClose)) deleteLater();  // a window made for one showing
}

void ScreenForm::deactivate() {
    if (busy) return;
    closeScreen();
}

void ScreenForm::onFocusChanged(QWidget* old, QWidget* now) {
    // Another window of the program took the keyboard: another screen or the menu. Losing it to
    // another program (now is null) closes nothing, nor does a dialog opened while busy.
    if (!loaded_ || closing_ || !now || busy) return;
    if (isInside(old, this) && !isInside(now, this)) deactivate();
}

bool ScreenForm::focusNextPrevChild(bool next) {
    QWidget* from = QApplication::focusWidget();
    if (!isInside(from, this)) from = this;
    QWidget* w = from;
    // The focus chain is a ring over the whole window: walk it once at most.
    for (int left = 10000; left > 0; --left) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) break;
        if (w != this && isInside(w, this) && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void ScreenForm::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Error& e) {
        if (frmMain) frmMain->showMessage(e.description(), 0);
        else platform::MsgBox(e.description(), platform::vbOKOnly | platform::vbCritical);
    } catch (const std::exception& e) {
        if (frmMain) frmMain->showMessage(e.what(), 0);
        else platform::MsgBox(e.what(), platform::vbOKOnly | platform::vbCritical);
    }
}

void ScreenForm::playSound(const std::string& key) {
    if (frmMain) frmMain->playSound(key);
}

int ScreenForm::ask(const std::string& message, int32_t mType) {
    platform::FlagScope asking(busy);
    return frmMain ? frmMain->showMessage(message, mType) : 0;
}

QPushButton* ScreenForm::makeButton(const QString& caption, const char* name, QRect twips) {
    auto* button = platform::named(new QPushButton(caption, this), name);
    place(button, twips);
    return button;
}

void ScreenForm::updateMetrics() {
    scale_ = 1;
    pictureOrigin_ = {};
    const auto* menuPicture = qobject_cast<const platform::PictureWidget*>(parentWidget());
    if (!menuPicture || !menuPicture->picture() || menuPicture->picture()->width() <= 0) return;
    const QRect shown = menuPicture->pictureRect();
    scale_ = double(shown.width()) / menuPicture->picture()->width();
    pictureOrigin_ = shown.topLeft();
}

int ScreenForm::scaled(int twips) const {
    return static_cast<int>(std::lround(twips * scale_ / platform::kTwipsPerPixel));
}

QSize ScreenForm::scaledSize(QSize twips) const { return {scaled(twips.width()), scaled(twips.height())}; }

QRect ScreenForm::scaledRect(QRect twips) const {
    // Edges are scaled, not sizes, so that a control that ends at the window's edge still does.
    const int left = scaled(twips.x()), top = scaled(twips.y());
    return {left, top, scaled(twips.x() + twips.width()) - left, scaled(twips.y() + twips.height()) - top};
}

QString ScreenForm::points(double size) const { return QString::number(size * scale_, 'f', 2) + "pt"; }

QRect ScreenForm::menuPictureUnder(QRect area) const {
    // Where the area stands on the menu picture, in the picture's own pixels, as the picture is
    // shown now (a mode changed while the screen is open moves and scales it).
    double scale = scale_;
    QPoint origin = pictureOrigin_;
    const auto* menuPicture = qobject_cast<const platform::PictureWidget*>(parentWidget());
    if (menuPicture && menuPicture->picture() && menuPicture->picture()->width() > 0) {
        const QRect shown = menuPicture->pictureRect();
        scale = double(shown.width()) / menuPicture->picture()->width();
        origin = shown.topLeft();
    }
    const QRect onMenu = area.translated(pos()).translated(-origin);
    auto at = [scale](int v) { return static_cast<int>(std::lround(v / scale)); };
    return {at(onMenu.x()), at(onMenu.y()), at(onMenu.width()), at(onMenu.height())};
}

void ScreenForm::place(QWidget* control, QRect twips) {
    control->setParent(this);
    // Kept for a rescale: a control placed again keeps only its last place.
    const auto known = std::find_if(placed_.begin(), placed_.end(), [control](const Placed& p) { return p.control == control; });
    if (known != placed_.end()) known->twips = twips;
    else placed_.push_back({control, twips});
    if (qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control)) {
        // Captions stand on black: the menu's glowing labels never shine through their text.
        control->setAttribute(Qt::WA_TranslucentBackground, false);
        control->setAttribute(Qt::WA_NoSystemBackground, false);
        control->setAutoFillBackground(true);
        QPalette black = control->palette();
        black.setColor(QPalette::Window, Qt::black);
        control->setPalette(black);
    }
    fit(control, twips);
    control->show();
}

void ScreenForm::fit(QWidget* control, QRect twips) {
    control->ensurePolished();  // the screen's style gives it its font
    QRect at = scaledRect(twips);
    if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap()) {
        // The font here is wider than the one the layout was drawn for: captions are never cut.
        const QFontMetrics fm(label->font());
        const int margins = 2 * label->margin() + 2 * label->frameWidth();
        const QSize need = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), int(label->alignment()), label->text()).size();
        at.setSize(at.size().expandedTo(need + QSize(margins + 1, margins)));
        // A caption no code changes (it has no name) is as wide as its text: its black ground
        // covers the text, not the menu beside it.
        if (label->objectName().isEmpty() && label->alignment().testFlag(Qt::AlignLeft))
            at.setWidth(need.width() + margins + 1);
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // As wide as its box and caption, and as tall as the caption.
        at.setHeight(std::max(at.height(), QFontMetrics(box->font()).boundingRect(box->text()).height() + 1));
        at.setWidth(std::min(at.width(), box->sizeHint().width() + 2));
    }
    control->setGeometry(at);
}

platform::Picture& ScreenForm::addCanvas(QRect twips) {
    const QRect r = scaledRect(twips);
    auto picture = std::make_unique<platform::Picture>(r.width(), r.height());
    picture->setFontSize(static_cast<float>(picture->fontSize() * scale_));
    picture->setBackColor(0);
    picture->cls();
    canvases_.push_back({twips, r, std::move(picture)});
    return *canvases_.back().picture;
}

QRect ScreenForm::canvasRect(const platform::Picture& canvas) const {
    for (const Canvas& c : canvases_)
        if (c.picture.get() == &canvas) return c.rect;
    return {};
}

void ScreenForm::copyFormBackground(platform::Picture& canvas) {
    // The canvas shows what lies under it: the surface's block at the canvas's own place.
    const QRect at = canvasRect(canvas);
    canvas.bitBlt(0, 0, canvas.width(), canvas.height(), surface_, at.x(), at.y());
}

void ScreenForm::addLine(QPoint fromTwips, QPoint toTwips, uint32_t colour) {
    lines_.push_back({fromTwips, toTwips, colour});
}

bool ScreenForm::draw(ScreenHost& sender) {
    if (!frameColour_) return true;
    try {
        // The menu picture under the screen, then the frame around it.
        shell::MenuRelatedMod::drawOpenedForm(surface_, menuPictureUnder(rect()), sender.getRenderPicturebox(),
                                              *frameColour_);
        drawContent();
        {
            // Separators last: they belong to the window, not to its pictures.
            platform::SavedAttributes saved(surface_);
            for (const Line& l : lines_) {
                surface_.setForeColor(l.colour);
                surface_.moveTo(scaled(l.fromTwips.x()), scaled(l.fromTwips.y()));
                surface_.lineTo(scaled(l.toTwips.x()), scaled(l.toTwips.y()));
            }
        }
    } catch (const std::exception&) {
        // A placeholder keeps the menu going: black inside the frame.
        surface_.setBackColor(0);
        surface_.cls();
        platform::SavedAttributes saved(surface_);
        surface_.setForeColor(*frameColour_);
        surface_.rectangle(0, 0, width(), height());
    }
    update();
    return true;
}

void ScreenForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, surface_.image());
    for (const Canvas& c : canvases_) p.drawImage(c.rect.topLeft(), c.picture->image());
}

}  // namespace kelvo::screens
