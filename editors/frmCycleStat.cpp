/*
 * A Qt window that edits one cycle-statistics record, held as a shared CCycleInfo, through text
 * boxes, a checkbox and a menu. refreshFields copies the record into the boxes while isPopulating
 * is set, so those programmatic changes are neither marked as edited nor committed. Each change
 * the user makes first marks its box as edited and then calls commitFields. commitFields parses
 * only the edited boxes and checks them all before storing any of them, so the record changes on
 * every keystroke that passes. isCommitting blocks refreshes during a commit. Open replaces the
 * record only when the read succeeds, and Save writes the record as it stands after checking the
 * mesh name.
 */
#include "editors/frmCycleStat.h"

#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormWindow.h"
#include "platform/NumericText.h"
#include "engine3d/MeshIO.h"
#include "records/CycleInfo.h"
#include "records/CommonDialogNoOCX.h"
#include "records/DataFiles.h"
#include "records/DataPaths.h"

#include <QLineEdit>

#include <QFormLayout>
#include <tuple>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include <filesystem>

namespace kelvo::editors {

using platform::CheckBox;
using platform::MemoBox;
using platform::TextBox;

namespace {

const std::string kCaption = "Quorrel";

// Every message box in this editor uses this caption and a single OK button.
void tell(const std::string& text) { platform::MsgBox(text, platform::vbOKOnly | platform::vbInformation, kCaption); }

QString wholeText(int32_t v) { return QString::number(v); }
// Real numbers are shown through singleText, the same formatting the record code uses.
QString realText(float v) { return QString::fromStdString(singleText(v)); }

}  // namespace

// The window must be built before Form_Load, because refreshFields writes into the boxes.
frmCycleStat::frmCycleStat(QWidget* parent) : QMainWindow(parent) {
    buildWindow();
    Form_Load();
}

frmCycleStat::~frmCycleStat() = default;

void frmCycleStat::buildWindow() {
    setWindowTitle(QString::fromStdString(kCaption));
    setObjectName("frmCycleStat");

    using platform::named;
    txtName = named(new TextBox, "txtName");
    // Each box's maximum length comes from the record's field widths, so typed text always fits
    // the stored field.
    txtName->setMaxLength(records::CycleStatRecord::kMeshNameWidth);
    txtMesh = named(new TextBox, "txtMesh");
    txtMesh->setMaxLength(records::CycleStatRecord::kMeshFilenameWidth);
    txtDescription = named(new MemoBox, "txtDescription");
    txtDescription->setMaxLength(records::CycleStatRecord::kDescriptionWidth);
    // The description box is sized to five text lines plus 12 pixels.
    txtDescription->setFixedHeight(txtDescription->fontMetrics().lineSpacing() * 5 + 12);
    txtAcceleration = named(new TextBox, "txtAcceleration");
    txtFrameForAcc = named(new TextBox, "txtFrameForAcc");
    chkHasNitro = named(new CheckBox("Has Nitro"), "chkHasNitro");
    txtNitroDrop = named(new TextBox, "txtNitroDrop");
    txtNitroBoost = named(new TextBox, "txtNitroBoost");
    txtNitroMax = named(new TextBox, "txtNitroMax");
    txtMaxSpeed = named(new TextBox, "txtMaxSpeed");
    txtSpeedLoss = named(new TextBox, "txtSpeedLoss");
    txtPrice = named(new TextBox, "txtPrice");

    auto* central = new QWidget;
    auto* outer = new QVBoxLayout(central);
    auto addLabelled = [outer](const char* label, QWidget* box) {
        auto* l = new QLabel(label);
        l->setBuddy(box);
        outer->addWidget(l);
        outer->addWidget(box);
        outer->addSpacing(4);
    };
    addLabelled("Cycle Name (Max 40):", txtName);
    addLabelled("Mesh Name (Max 40):", txtMesh);
    addLabelled("Cycle Description (Max 400):", txtDescription);

    auto* stats = new QGroupBox("Cycle Stats");
    auto* columns = new QHBoxLayout(stats);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    for (QFormLayout* f : {left, right}) {
        f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    }
    // All eight number boxes share one width: thirteen digits plus 12 pixels.
    const int numberWidth = txtName->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")) + 12;
    for (TextBox* box : {txtAcceleration, txtFrameForAcc, txtNitroDrop, txtNitroBoost, txtNitroMax, txtMaxSpeed,
                         txtSpeedLoss, txtPrice})
        box->setFixedWidth(numberWidth);
    left->addRow("Acceleration:", txtAcceleration);
    left->addRow("Frames for Acc:", txtFrameForAcc);
    left->addRow(QString(), chkHasNitro);
    left->addRow("Nitro Drop:", txtNitroDrop);
    left->addRow("Nitro Boost:", txtNitroBoost);
    left->addRow("Nitro Max:", txtNitroMax);
    right->addRow("Max Speed:", txtMaxSpeed);
    right->addRow("Speed Loss:", txtSpeedLoss);
    right->addRow("Price:", txtPrice);
    columns->addLayout(left);
    columns->addSpacing(16);
    columns->addLayout(right);
    columns->setAlignment(right, Qt::AlignTop);
    outer->addWidget(stats);
    setCentralWidget(central);

    QMenu* mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    platform::addMenuCommand(mnuFile, "&Open", "mnuOpen", this, &frmCycleStat::mnuOpen_Click);
    platform::addMenuCommand(mnuFile, "&Save", "mnuSave", this, &frmCycleStat::mnuSave_Click);
    platform::addMenuCommand(mnuFile, "&Exit", "mnuexit", this, &frmCycleStat::mnuexit_Click);
    platform::addMenuCommand(menuBar(), "&Reset", "mnuReset", this, &frmCycleStat::mnuReset_Click);

    // The mesh box comes last in the tab order even though it sits second on screen.
    platform::setTabOrder({txtName, txtDescription, txtAcceleration, txtFrameForAcc, chkHasNitro, txtNitroDrop,
                           txtNitroBoost, txtNitroMax, txtMaxSpeed, txtSpeedLoss, txtPrice, txtMesh});

    // Connected first, so a box is known as edited before its change is committed.
    for (TextBox* box : {txtName, txtMesh, txtAcceleration, txtFrameForAcc, txtNitroDrop, txtNitroBoost, txtNitroMax,
                         txtMaxSpeed, txtSpeedLoss, txtPrice})
        connect(box, &TextBox::changed, this, [this, box] { markEdited(box); });
    connect(txtDescription, &MemoBox::changed, this, [this] { markEdited(txtDescription); });
    connect(chkHasNitro, &CheckBox::changed, this, [this] { markEdited(chkHasNitro); });

    // Number boxes and the checkbox commit through these lambdas. The name, description and mesh
    // boxes commit through their own handlers, connected just below, which still run after
    // markEdited.
    for (TextBox* box : {txtAcceleration, txtFrameForAcc, txtNitroDrop, txtNitroBoost, txtNitroMax, txtMaxSpeed,
                         txtSpeedLoss, txtPrice})
        connect(box, &TextBox::changed, this, [this] { commitFields(); });
    connect(chkHasNitro, &CheckBox::changed, this, [this] { commitFields(); });
    connect(txtName, &TextBox::changed, this, &frmCycleStat::txtName_Change);
    connect(txtDescription, &MemoBox::changed, this, &frmCycleStat::txtDescription_Change);
    connect(txtMesh, &TextBox::changed, this, &frmCycleStat::txtMesh_Change);

    platform::makeFixedDialogWindow(this);
}

// Starts from a default record with both guards cleared, so the first refresh is not skipped.
void frmCycleStat::Form_Load() {
    cycleStat = std::make_shared<records::CCycleInfo>();
    isPopulating = false;
    isCommitting = false;
    refreshFields();
}

void frmCycleStat::refreshFields() {
    // A refresh during a commit would push the half-stored record back into the boxes, so it is
    // ignored.
    if (isCommitting) return;
    platform::FlagScope populating(isPopulating);
    // The edited set is cleared even when there is no record, so afterwards every box counts as
    // untouched.
    edited.clear();
    if (!cycleStat) return;
    const records::CCycleInfo& c = *cycleStat;
    txtName->setText(QString::fromStdString(c.getMeshName()));
    txtDescription->setText(QString::fromStdString(c.getMeshDescription()));
    txtAcceleration->setText(wholeText(c.acceleration()));
    txtNitroBoost->setText(realText(c.nitroBoost()));
    txtNitroDrop->setText(realText(c.nitroDrop()));
    txtNitroMax->setText(realText(c.maximumNitro()));
    txtMaxSpeed->setText(wholeText(c.maximumSpeed()));
    txtSpeedLoss->setText(wholeText(c.speedDropPerTurn()));
    txtFrameForAcc->setText(wholeText(c.frameNumForAcceleration()));
    chkHasNitro->setValue(boolToValue(c.nitroAbility()));
    txtPrice->setText(realText(c.price()));
    txtMesh->setText(QString::fromStdString(c.getMeshFilename()));
}

bool frmCycleStat::commitFields() {
    // While the boxes are being filled, their change signals land here and are ignored. Returning
    // true tells the caller nothing failed.
    if (isPopulating) return true;
    platform::FlagScope committing(isCommitting);
    if (!cycleStat) return false;

    // Only the boxes edited since the record was shown are read back: a box shows its value in
    // its own way (seven digits, blanks trimmed), and what was not touched stays as it was read.
    // Every edited numeric box is checked, in this order, before anything is stored.
    const auto read = [this](QLineEdit* box, auto reader) {
        // A box that was not edited yields nullopt, which the checks below skip because they also
        // require the box to be edited.
        return edited.contains(box) ? reader(box->text()) : std::nullopt;
    };
    const auto acceleration = read(txtAcceleration, platform::readWhole);
    const auto nitroBoost = read(txtNitroBoost, platform::readSingle);
    const auto nitroDrop = read(txtNitroDrop, platform::readSingle);
    const auto nitroMax = read(txtNitroMax, platform::readSingle);
    const auto maxSpeed = read(txtMaxSpeed, platform::readWhole);
    const auto speedLoss = read(txtSpeedLoss, platform::readWhole);
    const auto frames = read(txtFrameForAcc, platform::readWhole);
    const auto price = read(txtPrice, platform::readSingle);
    // A number the record cannot hold (beyond 32 bits) is numeric, but out of range.
    const std::tuple<QLineEdit*, bool, const char*, const char*> checks[] = {
        {txtAcceleration, acceleration.has_value(), "Acceleration value must be numeric.",
         "Acceleration value is out of range."},
        {txtNitroBoost, nitroBoost.has_value(), "Nitro Boost value must be numeric.", "Nitro Boost value is out of range."},
        {txtNitroDrop, nitroDrop.has_value(), "Nitro drop value must be numeric.", "Nitro drop value is out of range."},
        {txtNitroMax, nitroMax.has_value(), "Nitro Max value must be numeric.", "Nitro Max value is out of range."},
        {txtMaxSpeed, maxSpeed.has_value(), "Max Speed must be numeric.", "Max Speed is out of range."},
        {txtSpeedLoss, speedLoss.has_value(), "Speed Loss must be numeric.", "Speed Loss is out of range."},
        {txtFrameForAcc, frames.has_value(), "Frames for Acceleration must be numeric.",
         "Frames for Acceleration is out of range."},
        {txtPrice, price.has_value(), "Price must be numeric.", "Price is out of range."},
    };
    // The first edited box without a value stops the commit, before anything is stored. If its
    // text is numeric, such as 99999999999, it gets the out-of-range message; text like abc gets
    // the not-numeric one.
    for (const auto& [box, stored, notNumeric, outOfRange] : checks) {
        if (edited.contains(box) && !stored) {
            tell(platform::isNumericText(box->text()) ? outOfRange : notNumeric);
            return false;
        }
    }
    // The game and Open refuse a record whose mesh name is not a plain file name.
    if (edited.contains(txtMesh) && !meshNameIsPlain()) return false;

    // Once every check has passed, each edited field is stored. Name and description are taken
    // exactly as typed.
    records::CCycleInfo& c = *cycleStat;
    if (edited.contains(txtName)) c.setMeshName(txtName->text().toStdString());
    if (edited.contains(txtDescription)) c.setMeshDescription(txtDescription->text().toStdString());
    if (acceleration) c.setAcceleration(*acceleration);
    if (nitroBoost) c.setNitroBoost(*nitroBoost);
    if (nitroDrop) c.setNitroDrop(*nitroDrop);
    if (nitroMax) c.setMaximumNitro(*nitroMax);
    if (maxSpeed) c.setMaximumSpeed(*maxSpeed);
    if (speedLoss) c.setSpeedDropPerTurn(*speedLoss);
    if (frames) c.setFrameNumForAcceleration(*frames);
    // Any nonzero checkbox value counts as having nitro.
    if (edited.contains(chkHasNitro)) c.setNitroAbility(chkHasNitro->value() != 0);
    if (price) c.setPrice(*price);
    if (edited.contains(txtMesh)) c.setMeshFilename(txtMesh->text().toStdString());
    return true;
}

// Shared by commitFields and Save. It shows its own message on failure, so callers only need to
// return.
bool frmCycleStat::meshNameIsPlain() {
    if (records::isPlainName(txtMesh->text().toStdString())) return true;
    tell("Invalid Mesh Name.  The mesh name must be a file name only, without \"\\\", \"/\" or \"..\".");
    return false;
}

void frmCycleStat::markEdited(const QWidget* box) {
    // A set, so editing a box again adds nothing. Programmatic setText during a refresh is never
    // counted as an edit.
    if (!isPopulating) edited.insert(box);
}

void frmCycleStat::txtName_Change() { commitFields(); }  // the box's own limit keeps 40 characters

void frmCycleStat::txtDescription_Change() { commitFields(); }  // likewise 400

void frmCycleStat::txtMesh_Change() {
    // The extension comes from the mesh IO client and is compared case-sensitively. With an empty
    // extension the check is skipped.
    const QString extension = QString::fromStdString(engine::OrbrinMeshIOClient().getExtension());
    const QString text = txtMesh->text();
    if (!extension.isEmpty() && text.endsWith(extension, Qt::CaseSensitive)) {
        tell("Please enter meshname WITHOUT the mesh extension!");
        txtMesh->setText(text.chopped(extension.size()));  // raises this handler again on the new text
        txtMesh->setFocus();
    }
    // After a trim, the inner handler call has already committed the shortened name. This call
    // commits it again, which is harmless.
    commitFields();
}

namespace {

// The folder the game reads its cycle records from.
std::string dataFolder() { return records::CommonDialogNoOCX::dataFolder("csf"); }

}  // namespace

std::string frmCycleStat::fileFilter() const {
    const std::string e = records::CycleStatIO::getExtension();
    // The description and the pattern are separated by one NUL character. It is built with
    // std::string(1, '\0') because a NUL inside a string literal would end the C string there.
    return "Cycle Stat File(*" + e + ")" + std::string(1, '\0') + "*" + e;
}

void frmCycleStat::mnuOpen_Click() {
    // A cancelled dialog returns an empty path, and only the refresh below runs.
    std::string path = records::CommonDialogNoOCX().OpenFile(this, fileFilter(), "Open File", dataFolder());
    if (!path.empty()) {
        // A failed open keeps the record on screen, so nothing stale is edited and saved unawares.
        auto opened = records::CycleStatIO::OpenFile(path);  // `path` becomes the cleaned name
        // The existence test uses the name as OpenFile left it, so it checks the same file that
        // was read.
        if (!std::filesystem::exists(records::dataFilePath(path)))
            tell("Error opening cycleStatistic.  The file does not exist.");
        else if (!opened)
            tell("Error opening cycleStatistic.  The file could not be read; nothing was changed.");
        else
            cycleStat = std::move(opened);
    }
    // The refresh always runs. It replaces rejected box text with the stored values and clears the
    // edited set.
    refreshFields();
}

void frmCycleStat::mnuSave_Click() {
    // Save writes the record as last committed; a number box the user has not corrected yet
    // holds nothing back. A mesh name the reader would refuse is never written.
    if (cycleStat && !meshNameIsPlain()) return;
    // A cancelled save dialog writes nothing.
    const std::string path = records::CommonDialogNoOCX().SaveFile(this, fileFilter(), "Save File", dataFolder());
    if (path.empty()) return;
    // saveFile receives the shared record itself, holding the values last committed.
    if (!records::CycleStatIO::saveFile(cycleStat, path))
        tell("Error saving cycleStatistic.  File that has been saved is most likely corrupted.");
}

void frmCycleStat::mnuReset_Click() {
    const int answer = platform::MsgBox("Are you sure you want to reset?", platform::vbYesNo | platform::vbQuestion,
                                        kCaption);
    // Only an explicit Yes resets. The new default record is shown, and the edited set is cleared.
    if (answer != platform::vbYes) return;
    cycleStat = std::make_shared<records::CCycleInfo>();
    refreshFields();
}

void frmCycleStat::mnuexit_Click() { close(); }

}  // namespace kelvo::editors
