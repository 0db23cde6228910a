/*
 * Qt controls adapted so that each one reports value changes through a single changed() signal.
 * ListBox and ComboBox set a quiet_ flag around their own list edits, and their slots ignore
 * signals while it is set. The text boxes compare against the text they already hold, so assigning
 * the same value raises nothing.
 */
#include "platform/forms/Controls.h"

#include "platform/Error.h"

#include <QAbstractItemView>

namespace kelvo::platform {

namespace {

// Sets the Text palette role, which TextBox and MemoBox use for typed text.
void setTextColor(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &TextBox::changed);
}

void TextBox::setText(const QString& text) {
    // Returning early on unchanged text keeps assigning the held value from raising changed().
    if (text == QLineEdit::text()) return;
    QLineEdit::setText(text);
}

void TextBox::setForeColor(const QColor& color) { setTextColor(this, color); }
QColor TextBox::foreColor() const { return palette().color(QPalette::Text); }

MemoBox::MemoBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoBox::onTextChanged);
}

QString MemoBox::text() const {
    QString t = toPlainText();
    // "a\nb" is returned as "a\r\nb".
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return t;
}

void MemoBox::setText(const QString& text) {
    QString plain = text;
    // The text is brought to LF form before the comparison, so assigning "a\r\nb" while "a\nb" is
    // shown changes nothing.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (plain == toPlainText()) return;
    setPlainText(plain);
}

void MemoBox::onTextChanged() {
    const QString plain = toPlainText();
    // With a limit of 5, "ab\ncd" counts as 6, so it is cut. The loop reaches length 5 at 'c' and
    // breaks at 'd' with keep 4, which leaves "ab\nc".
    if (maxLength_ > 0 && plain.size() + plain.count(QChar('\n')) > maxLength_) {
        int keep = 0;  // characters of the shown text that fit, a line break counting two
        for (int length = 0; keep < plain.size(); ++keep) {
            length += plain[keep] == QChar('\n') ? 2 : 1;
            if (length > maxLength_) break;
        }
        // The cursor is read before setPlainText moves it and is clamped so it stays inside the
        // shorter text.
        const int cursorAt = std::min(textCursor().position(), keep);
        setPlainText(plain.left(keep));  // raises this handler again, within the limit
        QTextCursor c = textCursor();
        c.setPosition(cursorAt);
        setTextCursor(c);
        // The nested call made by setPlainText has already compared the cut text with shown_ and
        // raised changed() if needed, so this call raises nothing.
        return;
    }
    if (plain == shown_) return;  // a cut back to the text it held is no change
    // shown_ holds the last text reported through changed().
    shown_ = plain;
    emit changed();
}

void MemoBox::setForeColor(const QColor& color) { setTextColor(this, color); }
QColor MemoBox::foreColor() const { return palette().color(QPalette::Text); }

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    connect(this, &QCheckBox::toggled, this, &CheckBox::changed);
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A mouse press moves the current row before it selects the row; select it here so the
    // handler reads the entry the person picked, whatever picked it.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // quiet_ silences row moves caused by adding, removing or clearing, and row -1 means the
        // current row was cleared.
        if (quiet_ || row < 0) return;
        item(row)->setSelected(true);
        emit changed();
    });
}

int ListBox::listIndex() const {
    const int row = currentRow();
    // A current row that is not also selected counts as no selection.
    return (row >= 0 && item(row)->isSelected()) ? row : -1;
}

void ListBox::setListIndex(int index) {
    // An index out of range clears the selection instead of failing.
    if (index < 0 || index >= count()) {
        dropSelection();
        return;
    }
    // A new current row goes through the currentRowChanged slot, which selects it and raises
    // changed().
    setCurrentRow(index);
}

void ListBox::addEntry(const QString& text) {
    // Any current-row change made by the insertion is ignored by the slot while quiet_ is set.
    quiet_ = true;
    addItem(text);
    quiet_ = false;
}

QString ListBox::entryText(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

void ListBox::setEntryText(int index, const QString& text) {
    if (QListWidgetItem* it = item(index)) it->setText(text);
}

void ListBox::removeEntry(int index) {
    if (index < 0 || index >= count()) return;
    quiet_ = true;
    // takeItem detaches the item and leaves it to the caller, so it is deleted here.
    delete takeItem(index);
    quiet_ = false;
    dropSelection();
}

void ListBox::clearEntries() {
    quiet_ = true;
    clear();
    quiet_ = false;
}

void ListBox::dropSelection() {
    quiet_ = true;
    setCurrentRow(-1);
    clearSelection();
    quiet_ = false;
}

ScrollBar::ScrollBar(int min, int max, int smallChange, int largeChange, int value, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent) {
    setRange(min, max);
    setSingleStep(smallChange);
    setPageStep(largeChange);
    // The base setter clamps a start value into the range instead of reaching the range check in
    // setValue.
    QScrollBar::setValue(value);
    // The connection comes after the start value is set, so building the bar raises nothing.
    connect(this, &QScrollBar::valueChanged, this, &ScrollBar::changed);
}

void ScrollBar::setValue(int value) {
    // An out-of-range value goes to kelvo::raise with error 380 before any assignment is made.
    if (value < minimum() || value > maximum()) kelvo::raise(380, "ScrollBar", "Invalid property value");
    QScrollBar::setValue(value);  // the same value raises nothing
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1, which comes from clearing or from setListIndex(-1), raises nothing.
        if (!quiet_ && index >= 0) emit changed();
    });
}

void ComboBox::setListIndex(int index) {
    // Any out-of-range index becomes -1, which shows no entry.
    if (index < 0 || index >= count()) index = -1;
    setCurrentIndex(index);
}

void ComboBox::addEntry(const QString& text) {
    quiet_ = true;
    const bool wasEmpty = count() == 0;
    addItem(text);
    // QComboBox makes the first item added to an empty list current, so that choice is undone here
    // while still quiet.
    if (wasEmpty) setCurrentIndex(-1);  // a list picks nothing by itself
    quiet_ = false;
}

void ComboBox::clearEntries() {
    quiet_ = true;
    clear();
    quiet_ = false;
}

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    // With a translucent background and no autofill, the label paints only its caption over the
    // widgets beneath it.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void Label::setForeColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
    // A style sheet of a window above would otherwise colour the caption its own way; disabled,
    // the caption is dimmed.
    setStyleSheet(QString("QLabel { color: %1; } QLabel:disabled { color: %2; }")
                      .arg(color.name(), color.darker(230).name()));
}

Frame::Frame(const QColor& color, QWidget* parent) : QFrame(parent) {
    // Mouse input passes through the frame to the controls under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

}  // namespace kelvo::platform
