#pragma once
// Measures whether a window shows all of its texts: every caption of a label, button or check
// box, every entry of a list or drop-down list and the line of a text box, in the font the
// control really draws with. A misfit names the control, its text, the room the text needs and
// the room the control gives it. Controls that stick out of their window, and captions that run
// into each other, count as misfits too.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextBrowser>
#include <QWidget>

#include <string>
#include <vector>

namespace kelvo::testing {

struct TextMisfit {
    std::string control;  // window/control
    std::string text;
    QSize needed, shown;
    std::string what;
};

namespace textfit_detail {

inline std::string pathOf(const QWidget& w, const QWidget& window) {
    std::string path = w.objectName().isEmpty() ? w.metaObject()->className() : w.objectName().toStdString();
    return (window.objectName().isEmpty() ? std::string(window.metaObject()->className())
                                          : window.objectName().toStdString()) +
           "/" + path;
}

// The caption as drawn: "&" marks an accelerator and is not shown ("&&" shows one).
inline QString shownCaption(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Shown, and part of this window rather than of a window of its own opened from it.
inline bool shownInWindow(const QWidget& w, const QWidget& window) {
    for (const QWidget* p = &w; p && p != &window; p = p->parentWidget())
        if (p->isHidden() || p->isWindow()) return false;
    return true;
}

// The part of the window a control covers, in the window's coordinates.
inline QRect inWindow(const QWidget& w, const QWidget& window) {
    return QRect(w.mapTo(&window, QPoint(0, 0)), w.size());
}

// The room a label gives its text, and what the text needs there.
inline void measureLabel(const QLabel& label, const std::string& name, std::vector<TextMisfit>& out) {
    if (label.text().isEmpty() || label.textFormat() == Qt::RichText) return;
    const QFontMetrics fm(label.font());
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    const QString text = label.text();
    QRect needed;
    if (label.wordWrap()) {
        needed = fm.boundingRect(QRect(0, 0, room.width(), 100000), int(label.alignment()) | Qt::TextWordWrap, text);
        // A word longer than the line has no place to break: it is cut.
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("[\\s\\x{200B}]+")), Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(word) > room.width())
                out.push_back({name, word.toStdString(), {fm.horizontalAdvance(word), fm.height()}, room.size(),
                               "a word wider than its label"});
    } else {
        needed = fm.boundingRect(QRect(0, 0, 100000, 100000), int(label.alignment()), text);
        needed.setWidth(fm.horizontalAdvance(text.split(QLatin1Char('\n')).first()));
        for (const QString& line : text.split(QLatin1Char('\n')))
            needed.setWidth(std::max(needed.width(), fm.horizontalAdvance(line)));
    }
    if (needed.width() > room.width() || needed.height() > room.height())
        out.push_back({name, text.toStdString(), needed.size(), room.size(), "label"});
}

inline void measureButton(const QAbstractButton& button, const std::string& name, std::vector<TextMisfit>& out) {
    const QString text = shownCaption(button.text());
    if (text.isEmpty()) return;
    const QFontMetrics fm(button.font());
    QSize needed(fm.horizontalAdvance(text), fm.height());
    QSize room = button.contentsRect().size();
    if (auto* box = qobject_cast<const QCheckBox*>(&button)) {
        // The caption starts beside the box and runs to the control's right edge.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        room = QSize(box->width() - contents.x(), box->height());
    } else {
        room -= QSize(4, 2);  // the frame of a push button
    }
    if (needed.width() > room.width() || needed.height() > room.height())
        out.push_back({name, text.toStdString(), needed, room, "button"});
}

inline void measureList(const QListWidget& list, const std::string& name, std::vector<TextMisfit>& out) {
    const QFontMetrics fm(list.font());
    const int room = list.viewport()->width() - 4;  // the item's own margins
    for (int i = 0; i < list.count(); ++i) {
        const QString text = list.item(i)->text();
        if (fm.horizontalAdvance(text) > room)
            out.push_back({name, text.toStdString(), {fm.horizontalAdvance(text), fm.height()},
                           {room, list.viewport()->height()}, "list entry"});
    }
}

inline void measureCombo(const QComboBox& combo, const std::string& name, std::vector<TextMisfit>& out) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    const QFontMetrics fm(combo.font());
    for (int i = 0; i < combo.count(); ++i) {
        const QString text = combo.itemText(i);
        if (fm.horizontalAdvance(text) > field.width() || fm.height() > field.height())
            out.push_back({name, text.toStdString(), {fm.horizontalAdvance(text), fm.height()}, field.size(),
                           "drop-down entry"});
    }
}

inline void measureLine(const QLineEdit& edit, const std::string& name, std::vector<TextMisfit>& out) {
    const QFontMetrics fm(edit.font());
    const QRect room = edit.contentsRect();
    if (fm.height() > room.height())
        out.push_back({name, edit.text().toStdString(), {0, fm.height()}, room.size(), "text box line"});
}

// Where a control draws its caption, in its own coordinates.
inline QRect captionRect(const QWidget& w) {
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        const QFontMetrics fm(label->font());
        const QRect room =
            label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        return fm.boundingRect(room, flags, label->text()).intersected(label->rect());
    }
    if (auto* box = qobject_cast<const QCheckBox*>(&w)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        const QFontMetrics fm(box->font());
        QRect text(contents.x(), (box->height() - fm.height()) / 2, fm.horizontalAdvance(shownCaption(box->text())),
                   fm.height());
        return text.intersected(box->rect());
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        const QFontMetrics fm(button->font());
        QRect text(QPoint(), QSize(fm.horizontalAdvance(shownCaption(button->text())), fm.height()));
        text.moveCenter(button->rect().center());
        return text.intersected(button->rect());
    }
    return w.rect();
}

}  // namespace textfit_detail

// Every text of `window` and its child controls that the controls do not show whole.
inline std::vector<TextMisfit> textMisfits(const QWidget& window) {
    using namespace textfit_detail;
    std::vector<TextMisfit> out;
    struct Caption {
        const QWidget* control;
        QRect at;
    };
    std::vector<Caption> captions;
    const QRect inside(QPoint(0, 0), window.size());
    for (const QWidget* w : window.findChildren<const QWidget*>()) {
        if (!shownInWindow(*w, window)) continue;
        if (qobject_cast<const QTextBrowser*>(w->parentWidget())) continue;  // a page's own layout
        const std::string name = pathOf(*w, window);
        bool hasText = false;
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            measureLabel(*label, name, out);
            hasText = !label->text().isEmpty();
        } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QCheckBox*>(w)) {
                measureButton(*button, name, out);
                hasText = !button->text().isEmpty();
            }
        } else if (auto* list = qobject_cast<const QListWidget*>(w)) {
            measureList(*list, name, out);
        } else if (auto* combo = qobject_cast<const QComboBox*>(w)) {
            measureCombo(*combo, name, out);
        } else if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
            if (!qobject_cast<const QComboBox*>(w->parentWidget())) measureLine(*edit, name, out);
        } else {
            continue;
        }
        const QRect at = inWindow(*w, window);
        if (!inside.contains(at))
            out.push_back({name, "", at.size(), inside.size(), "sticks out of its window"});
        if (hasText) captions.push_back({w, captionRect(*w).translated(at.topLeft())});
    }
    // The captions of different controls never share pixels.
    for (size_t i = 0; i < captions.size(); ++i)
        for (size_t j = i + 1; j < captions.size(); ++j)
            if (captions[i].at.intersects(captions[j].at))
                out.push_back({pathOf(*captions[i].control, window) + " and " + pathOf(*captions[j].control, window),
                               "", captions[i].at.intersected(captions[j].at).size(), {}, "captions overlap"});
    return out;
}

}  // namespace kelvo::testing
