#pragma once
// Quorrel's one window: the statistics of one cycle, committed on every change and saved as a
// cycle statistics file.
#include <QMainWindow>
#include <memory>
#include <set>

class QAction;

namespace kelvo::records {
class CCycleInfo;
}
namespace kelvo::platform {
class TextBox;
class MemoBox;
class CheckBox;
}  // namespace kelvo::platform

namespace kelvo::editors {

class frmCycleStat : public QMainWindow {
    Q_OBJECT
public:
    explicit frmCycleStat(QWidget* parent = nullptr);
    ~frmCycleStat() override;

    // The record being edited, as last committed.
    std::shared_ptr<const records::CCycleInfo> record() const { return cycleStat; }

    // The check box value of a flag: 1 when true, 0 when false.
    static int boolToValue(bool b) { return b ? 1 : 0; }

private:
    void buildWindow();
    void Form_Load();
    void refreshFields();
    // Stores the boxes edited since the record was shown, or nothing when one of those numeric
    // boxes is not numeric or out of range, or the mesh name is not a plain file name (then
    // that box's message is shown). True when everything was stored.
    bool commitFields();
    // Whether the mesh box holds a name the record's reader takes; says so when it does not.
    bool meshNameIsPlain();
    void markEdited(const QWidget* box);

    void txtName_Change();
    void txtDescription_Change();
    void txtMesh_Change();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuReset_Click();
    void mnuexit_Click();
    std::string fileFilter() const;

    std::shared_ptr<records::CCycleInfo> cycleStat;
    bool isPopulating = false;
    bool isCommitting = false;
    std::set<const QWidget*> edited;  // boxes the user changed since refreshFields

    platform::TextBox* txtName = nullptr;
    platform::TextBox* txtMesh = nullptr;
    platform::MemoBox* txtDescription = nullptr;
    platform::TextBox* txtAcceleration = nullptr;
    platform::TextBox* txtFrameForAcc = nullptr;
    platform::CheckBox* chkHasNitro = nullptr;
    platform::TextBox* txtNitroDrop = nullptr;
    platform::TextBox* txtNitroBoost = nullptr;
    platform::TextBox* txtNitroMax = nullptr;
    platform::TextBox* txtMaxSpeed = nullptr;
    platform::TextBox* txtSpeedLoss = nullptr;
    platform::TextBox* txtPrice = nullptr;
};

}  // namespace kelvo::editors
