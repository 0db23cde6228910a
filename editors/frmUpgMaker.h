#pragma once
// Haskeln's one window: the upgrades of one shop category, edited in a list and saved as an
// upgrade information file.
#include <QMainWindow>
#include <memory>
#include <set>

#include "records/DataFiles.h"

class QPushButton;

namespace kelvo::platform {
class TextBox;
class MemoBox;
class ListBox;
}  // namespace kelvo::platform

namespace kelvo::editors {

class frmUpgMaker : public QMainWindow {
    Q_OBJECT
public:
    explicit frmUpgMaker(QWidget* parent = nullptr);
    ~frmUpgMaker() override;

    using Upgrades = records::UpgradeList;
    // The upgrades in list order, and the one the boxes edit (none without a selection).
    const Upgrades& upgradeList() const { return *upgrades; }
    std::shared_ptr<const records::cUpgradeInfo> current() const { return currentUpgrade; }

private:
    void buildWindow();
    void Form_Load();
    void commitUpgrade();
    void markEdited(const QWidget* box);
    void showUpgrade();
    void updateFieldsEnabled();

    void txtName_Change();
    void txtDesc_Change();
    void listUpg_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuReset_Click();
    void mnuExit_Click();
    std::string fileFilter() const;

    std::shared_ptr<Upgrades> upgrades;
    std::shared_ptr<records::cUpgradeInfo> currentUpgrade;
    bool isPopulating = false;
    bool isCommitting = false;
    std::set<const QWidget*> edited;  // boxes the user changed since showUpgrade

    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    platform::ListBox* listUpg = nullptr;
    platform::TextBox* txtName = nullptr;
    platform::TextBox* txtCost = nullptr;
    platform::TextBox* txtAmount = nullptr;
    platform::MemoBox* txtDesc = nullptr;
    QColor normalText;
};

}  // namespace kelvo::editors
