/*
 * Keeps a shared list of upgrade records and one current record that the boxes edit, with the list
 * box mirroring the records in order: entry index i is item i + 1 of the list. Selecting an entry
 * makes its upgrade current, and showUpgrade fills the boxes while isPopulating is set. Each later
 * box change marks that box edited and commits only the edited boxes into the current record,
 * while isCommitting is set. Add, remove, open and reset rebuild the records and entries together,
 * then refresh which boxes are enabled and what they show. Saving commits pending edits first and
 * hands the whole list to the records' writer.
 */
#include "editors/frmUpgMaker.h"

#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormWindow.h"
#include "platform/NumericText.h"
#include "platform/io/Ansi.h"
#include "records/CommonDialogNoOCX.h"
#include "records/DataFiles.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo::editors {

using platform::ListBox;
using platform::MemoBox;
using platform::TextBox;

namespace {

// Used both as the window title and as the title of every message box.
const std::string kCaption = "Haskeln";
// A name or description is cut to these lengths when committed; longer text turns red while it is
// being typed.
constexpr int kNameWidth = records::cUpgradeInfo::kNameWidth;
constexpr int kDescriptionWidth = records::cUpgradeInfo::kDescriptionWidth;

void tell(const std::string& text) { platform::MsgBox(text, platform::vbOKOnly | platform::vbInformation, kCaption); }

// True only when the user answers Yes.
bool ask(const std::string& question) {
    return platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion, kCaption) == platform::vbYes;
}

// Record fields are put in the boxes with their blanks trimmed.
QString shown(const std::string& field) { return QString::fromStdString(platform::io::trimBlanks(field)); }

QFrame* columnDivider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

// The widgets must exist before Form_Load, because Form_Load enables or disables them.
frmUpgMaker::frmUpgMaker(QWidget* parent) : QMainWindow(parent) {
    buildWindow();
    Form_Load();
}

frmUpgMaker::~frmUpgMaker() = default;

void frmUpgMaker::buildWindow() {
    setWindowTitle(QString::fromStdString(kCaption));
    setObjectName("frmUpgMaker");

    using platform::named;
    cmdAdd = named(new QPushButton("&Add"), "cmdAdd");
    cmdRemove = named(new QPushButton("R&emove"), "cmdRemove");
    listUpg = named(new ListBox, "listUpg");
    txtName = named(new TextBox, "txtName");
    txtCost = named(new TextBox, "txtCost");
    txtAmount = named(new TextBox, "txtAmount");
    txtDesc = named(new MemoBox, "txtDesc");
    txtCost->setText("0");
    txtAmount->setText("0");
    // Kept so that txtName_Change and txtDesc_Change can undo the red warning colour.
    normalText = txtName->foreColor();

    const QFontMetrics metrics = txtName->fontMetrics();
    // The list is twelve text lines tall, and the description box is given the same height.
    const int listHeight = metrics.lineSpacing() * 12;
    listUpg->setFixedHeight(listHeight);
    listUpg->setMinimumWidth(metrics.horizontalAdvance(QString(kNameWidth, QChar('n'))) + 24);
    txtName->setFixedWidth(metrics.horizontalAdvance(QString(kNameWidth, QChar('n'))) + 16);
    // Eleven characters wide, the length of the smallest 32-bit whole number together with its
    // minus sign.
    txtCost->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("00000000000")) + 12);
    txtAmount->setFixedWidth(txtCost->width());
    txtDesc->setFixedSize(metrics.horizontalAdvance(QString(36, QChar('n'))), listHeight);

    auto* central = new QWidget;
    auto* root = new QHBoxLayout(central);
    root->setSpacing(12);

    auto* listColumn = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdRemove);
    listColumn->addLayout(buttons);
    auto* listLabel = new QLabel("Upgrades:");
    listLabel->setBuddy(listUpg);
    listColumn->addWidget(listLabel);
    listColumn->addWidget(listUpg);
    listColumn->addStretch();

    auto* fieldsColumn = new QVBoxLayout;
    fieldsColumn->addWidget(new QLabel("Fields:"));
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow("Name:", txtName);
    form->addRow("Cost:", txtCost);
    form->addRow("Amount:", txtAmount);
    fieldsColumn->addLayout(form);
    fieldsColumn->addStretch();

    auto* descColumn = new QVBoxLayout;
    auto* descLabel = new QLabel("Descriptions:");
    descLabel->setBuddy(txtDesc);
    descColumn->addWidget(descLabel);
    descColumn->addWidget(txtDesc);
    descColumn->addStretch();

    root->addLayout(listColumn);
    root->addWidget(columnDivider());
    root->addLayout(fieldsColumn);
    root->addWidget(columnDivider());
    root->addLayout(descColumn);
    setCentralWidget(central);

    QMenu* mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    platform::addMenuCommand(mnuFile, "&Open", "mnuOpen", this, &frmUpgMaker::mnuOpen_Click);
    platform::addMenuCommand(mnuFile, "&Save ", "mnuSave", this, &frmUpgMaker::mnuSave_Click);
    platform::addMenuCommand(mnuFile, "&Exit", "mnuExit", this, &frmUpgMaker::mnuExit_Click);
    platform::addMenuCommand(menuBar(), "&Reset", "mnuReset", this, &frmUpgMaker::mnuReset_Click);

    platform::setTabOrder({cmdAdd, cmdRemove, listUpg, txtName, txtCost, txtAmount, txtDesc});

    // Connected first, so a box is known as edited before its change is committed.
    for (TextBox* box : {txtName, txtCost, txtAmount})
        connect(box, &TextBox::changed, this, [this, box] { markEdited(box); });
    connect(txtDesc, &MemoBox::changed, this, [this] { markEdited(txtDesc); });
    // Cost and amount commit directly; name and description go through handlers that first
    // recolour the box.
    connect(txtCost, &TextBox::changed, this, &frmUpgMaker::commitUpgrade);
    connect(txtAmount, &TextBox::changed, this, &frmUpgMaker::commitUpgrade);
    connect(txtName, &TextBox::changed, this, &frmUpgMaker::txtName_Change);
    connect(txtDesc, &MemoBox::changed, this, &frmUpgMaker::txtDesc_Change);
    connect(listUpg, &ListBox::changed, this, &frmUpgMaker::listUpg_Click);
    // Ctrl and a click on the selected entry leaves none selected, and so no upgrade current:
    // the boxes must not go on editing one whose entry is not shown selected.
    connect(listUpg, &QListWidget::itemSelectionChanged, this, [this] {
        // Only an emptied selection is handled here; a move to another entry reaches listUpg_Click
        // through the list's changed signal.
        if (listUpg->listIndex() >= 0 || !currentUpgrade) return;
        currentUpgrade.reset();
        updateFieldsEnabled();
        showUpgrade();
    });
    connect(cmdAdd, &QPushButton::clicked, this, &frmUpgMaker::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmUpgMaker::cmdRemove_Click);

    platform::makeFixedDialogWindow(this);
}

void frmUpgMaker::Form_Load() {
    // The list starts empty, so updateFieldsEnabled disables every box and the Remove button.
    upgrades = std::make_shared<Upgrades>();
    updateFieldsEnabled();
}

void frmUpgMaker::commitUpgrade() {
    if (isPopulating || !currentUpgrade) return;
    // While this flag is set showUpgrade does nothing, so a refresh set off during the commit
    // cannot overwrite the boxes.
    platform::FlagScope committing(isCommitting);
    // Only the boxes edited since the upgrade was shown are read back: what was not touched stays
    // as it was read. Resetting a box to "0" commits again from its change handler, so a bad
    // number ends as 0.
    std::optional<int32_t> cost;
    // A bad number returns before any field is stored, so an edited name or description in the
    // same pass waits for the next commit.
    if (edited.contains(txtCost) && !(cost = platform::readWhole(txtCost->text()))) {
        tell("Cost must be numeric");
        txtCost->setText("0");
        return;
    }
    std::optional<float> amount;
    if (edited.contains(txtAmount) && !(amount = platform::readSingle(txtAmount->text()))) {
        tell("Amount must be numeric");
        txtAmount->setText("0");
        return;
    }
    records::cUpgradeInfo& u = *currentUpgrade;
    // A name longer than kNameWidth is stored with only its first kNameWidth characters, although
    // the box keeps the full text.
    if (edited.contains(txtName)) u.setName(txtName->text().left(kNameWidth).toStdString());
    if (edited.contains(txtDesc)) u.setDescription(txtDesc->text().left(kDescriptionWidth).toStdString());
    // Cost and amount are empty unless their box was edited and read, so an untouched box never
    // overwrites the record.
    if (cost) u.setCost(*cost);
    if (amount) u.setAmount(*amount);
    // The selected entry is renamed to the name as stored, which may be the cut one.
    listUpg->setEntryText(listUpg->listIndex(), QString::fromStdString(u.name()));
}

void frmUpgMaker::markEdited(const QWidget* box) {
    // Text set by showUpgrade does not count as an edit, so showing an upgrade never marks its
    // boxes for commit.
    if (!isPopulating) edited.insert(box);
}

void frmUpgMaker::showUpgrade() {
    if (isCommitting) return;
    // Cleared before the boxes are filled, so only the user's edits after this point are read
    // back.
    edited.clear();
    platform::FlagScope populating(isPopulating);
    if (!currentUpgrade) {
        // Nothing is shown that the list does not hold: without a current upgrade the boxes
        // read as at start.
        txtName->setText({});
        txtDesc->setText({});
        txtCost->setText("0");
        txtAmount->setText("0");
        return;
    }
    const records::cUpgradeInfo& u = *currentUpgrade;
    txtName->setText(shown(u.name()));
    txtDesc->setText(shown(u.description()));
    txtCost->setText(QString::number(u.cost()));
    txtAmount->setText(QString::fromStdString(singleText(u.amount())));
}

void frmUpgMaker::updateFieldsEnabled() {
    // The boxes are enabled whenever the list has entries, even when none is selected.
    const bool any = listUpg->listCount() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{txtName, txtCost, txtAmount, txtDesc, cmdRemove})
        w->setEnabled(any);
}

void frmUpgMaker::txtName_Change() {
    // Red shows that the name will be cut at kNameWidth characters.
    txtName->setForeColor(txtName->text().size() > kNameWidth ? QColor(255, 0, 0) : normalText);
    commitUpgrade();
}

void frmUpgMaker::txtDesc_Change() {
    txtDesc->setForeColor(txtDesc->text().size() > kDescriptionWidth ? QColor(255, 0, 0) : normalText);
    commitUpgrade();
}

void frmUpgMaker::listUpg_Click() {
    const int index = listUpg->listIndex();
    // The record list counts from 1, so entry 0 is item 1.
    currentUpgrade = index >= 0 ? upgrades->item(index + 1) : nullptr;
    updateFieldsEnabled();
    showUpgrade();
}

void frmUpgMaker::cmdAdd_Click() {
    upgrades->add(std::make_shared<records::cUpgradeInfo>());
    // The label counts the upgrades: the third one added is "Upgrade 3" until its name is edited.
    listUpg->addEntry(QStringLiteral("Upgrade %1").arg(upgrades->count()));
    listUpg->setListIndex(listUpg->listCount() - 1);  // selects it: the new upgrade becomes current
    updateFieldsEnabled();
    showUpgrade();
}

void frmUpgMaker::cmdRemove_Click() {
    const int index = listUpg->listIndex();
    // With nothing selected a message is shown, but the boxes are still refreshed below.
    if (index < 0) {
        tell("Please select item to remove");
    } else if (ask("Remove?")) {
        // Item index + 1 is removed from the records, and entry index from the list box, so the
        // two stay aligned.
        upgrades->remove(index + 1);
        listUpg->removeEntry(index);
        currentUpgrade.reset();
    }
    updateFieldsEnabled();
    showUpgrade();
}

namespace {

// The folder the game reads its upgrade lists from.
std::string dataFolder() { return records::CommonDialogNoOCX::dataFolder("uif"); }

}  // namespace

std::string frmUpgMaker::fileFilter() const {
    const std::string e = records::UpgradeInfoIO::getExtension();
    // The description and the pattern are separated by one NUL character: an extension e gives
    // "Upgrade Info File(*e)", NUL, "*e".
    return "Upgrade Info File(*" + e + ")" + std::string(1, '\0') + "*" + e;
}

void frmUpgMaker::mnuOpen_Click() {
    std::string path = records::CommonDialogNoOCX().OpenFile(this, fileFilter(), "Open File", dataFolder());
    // An empty path means the dialog was cancelled; showUpgrade below still refills the boxes from
    // the current upgrade.
    if (!path.empty()) {
        auto opened = records::UpgradeInfoIO::OpenFile(path);
        if (!opened) {
            // The list on screen stays, so nothing is edited and saved unawares.
            tell("Error opening upgradeInfo.  The file could not be read; nothing was changed.");
        } else {
            upgrades = std::move(opened);
            listUpg->clearEntries();
            currentUpgrade.reset();
            for (const auto& u : *upgrades) listUpg->addEntry(QString::fromStdString(u->name()));
            // Selecting entry 0 makes the first upgrade current through listUpg_Click.
            if (listUpg->listCount() > 0) listUpg->setListIndex(0);
            updateFieldsEnabled();
        }
    }
    showUpgrade();
}

void frmUpgMaker::mnuSave_Click() {
    // Pending box edits are stored before the list is written.
    commitUpgrade();
    // The writer refuses an empty list and writes nothing; its error message says so.
    const std::string path = records::CommonDialogNoOCX().SaveFile(this, fileFilter(), "Save File", dataFolder());
    if (path.empty()) return;
    if (!records::UpgradeInfoIO::saveFile(upgrades, path))
        tell("Error saving upgradeInfo.  File that has been saved is most likely corrupted.");
}

void frmUpgMaker::mnuReset_Click() {
    // The list and records are cleared only on Yes; updateFieldsEnabled runs either way.
    if (ask("Reset?  All information will be lost.")) {
        listUpg->clearEntries();
        upgrades = std::make_shared<Upgrades>();
        currentUpgrade.reset();
        showUpgrade();
    }
    updateFieldsEnabled();
}

void frmUpgMaker::mnuExit_Click() { close(); }

}  // namespace kelvo::editors
