#pragma once
// Controls with the habits the windows are written against:
// - every control raises `changed()` when its value changes, whether the user or code changed it;
//   assigning the value a control already holds raises nothing;
// - a handler may assign its own control again; the new change is raised at once, nested;
// - a list box never moves its selection by itself: after removing or clearing it has no
//   selection and raises nothing; only the user or `setListIndex` selects.
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace kelvo::platform {

// One-line text box. Its text limit (setMaxLength) cuts typed, pasted and assigned text alike.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    void setText(const QString& text);
    void setForeColor(const QColor& color);
    QColor foreColor() const;
signals:
    void changed();
};

// Multi-line text box with a vertical scroll bar; Tab moves the focus on, as in a one-line box.
// Its text breaks lines with CR LF, as the runtime's boxes did (setText takes CR LF or LF), and
// its length counts both characters of each break. A text limit of 0 means none; a longer text
// is cut to the limit before `changed()` is raised.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoBox(QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);
    void setMaxLength(int length) { maxLength_ = length; }
    int maxLength() const { return maxLength_; }
    void setForeColor(const QColor& color);
    QColor foreColor() const;
signals:
    void changed();
private:
    void onTextChanged();
    int maxLength_ = 0;
    QString shown_;
};

// Check box whose value is 1 when ticked and 0 when not.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);
    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }
signals:
    void changed();
};

// List box of texts with entries counted from 0 and -1 for "no selection".
// `changed()` is raised when the user or setListIndex selects an entry.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    int listIndex() const;
    void setListIndex(int index);
    int listCount() const { return count(); }
    void addEntry(const QString& text);
    QString entryText(int index) const;
    void setEntryText(int index, const QString& text);
    // Removes one entry; afterwards no entry is selected.
    void removeEntry(int index);
    // Removes every entry; afterwards no entry is selected.
    void clearEntries();
signals:
    void changed();
private:
    void dropSelection();
    bool quiet_ = false;
};

// Horizontal scroll bar (a slider) with a range, a small step (arrows) and a large step (track).
// `changed()` is raised for every new value: arrow, track, each step of a drag, or code.
// Assigning a value outside the range raises error 380 "Invalid property value" and keeps the
// value.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    ScrollBar(int min, int max, int smallChange, int largeChange, int value, QWidget* parent = nullptr);
    void setValue(int value);
signals:
    void changed();
};

// Drop-down list of texts, entries counted from 0 and -1 for "no selection". `changed()` is
// raised when the user or setListIndex picks another entry; adding and clearing raise nothing.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    int listIndex() const { return currentIndex(); }
    void setListIndex(int index);
    int listCount() const { return count(); }
    void addEntry(const QString& text);
    QString entryText(int index) const { return itemText(index); }
    void clearEntries();
signals:
    void changed();
private:
    bool quiet_ = false;
};

// A caption drawn on whatever lies under it, in its own colour (also under a window's style
// sheet), dimmed when disabled.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption, QWidget* parent = nullptr);
    void setForeColor(const QColor& color);
};

// An outline that marks an area of a window; it takes no input.
class Frame : public QFrame {
    Q_OBJECT
public:
    explicit Frame(const QColor& color, QWidget* parent = nullptr);
};

}  // namespace kelvo::platform
