#pragma once
// Quorrel's one window: the statistics of one cycle, committed on every change and saved as a
// cycle statistics file.
#include <QMainWindow>
#include <memory>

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
    // Stores every box into the record, or nothing when a numeric box is not numeric (then
    // that box's message is shown). True when everything was stored.
    bool commitFields();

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
