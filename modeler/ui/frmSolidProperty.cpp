/*
 * Offers four optional settings for one solid: ambient colour, diffuse colour, specular
 * coefficient and specular normal. Each has a tick box that enables its widgets. Accept writes
 * only the ticked settings to the solid and, when asked, reverses the point order of each of its
 * faces. groups must stay in the same order as the switches in updateGroupsEnabled.
 */
#include "modeler/ui/frmSolidProperty.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kelvo::modeler {

namespace {

// Packs 255 into each of the two lowest bytes, 65535.
constexpr int32_t kYellow = 255 + 256 * 255;

}  // namespace

frmSolidProperty::frmSolidProperty(QWidget* owner) : PlovaneDialog(owner, "frmSolidProperty", "Solid Properties"), surface(this, kYellow, "cmdColorSelect2") {
    auto* grid = new QGridLayout;
    int row = 0;
    useAmbient = named<platform::CheckBox>("useAmbient", "Use Ambient");
    useDiffuse = named<platform::CheckBox>("useDiffuse", "Use Diffuse");
    UseSpecularK = named<platform::CheckBox>("UseSpecularK", "Use Specular Coefficient");
    useSpecularN = named<platform::CheckBox>("useSpecularN", "Use Specular Intensity");
    OrientSwitch = named<platform::CheckBox>("OrientSwitch", "Switch Orientation");

    // The tick box fills a row of its own; the caption, swatch and button share the next. Only
    // these three are returned, so the tick box stays clickable.
    auto colorGroup = [&](platform::CheckBox* use, QLabel* caption, ColorSwatch* swatch, QPushButton* select) {
        grid->addWidget(use, row++, 0, 1, 5);
        grid->addWidget(caption, row, 0);
        grid->addWidget(swatch, row, 1);
        grid->addWidget(select, row++, 2);
        return std::vector<QWidget*>{caption, swatch, select};
    };
    auto ambient = colorGroup(useAmbient, named<QLabel>("lblAmbient", "Ambient Color:"), surface.picAmbColor, surface.selectAmbient);
    grid->addWidget(separator("Picture1"), row++, 0, 1, 5);
    auto diffuse = colorGroup(useDiffuse, named<QLabel>("lblDiffuse", "Diffuse Color:"), surface.picDifColor, surface.selectDiffuse);
    grid->addWidget(separator("Picture1_1"), row++, 0, 1, 5);
    grid->addWidget(named<QLabel>("lblspecular", "Specular:"), row++, 0);
    // Same pattern for a bar: the tick box row, then caption, "Least:", bar and "Most", then the
    // read-out below. The five widgets are returned for enabling.
    auto barGroup = [&](platform::CheckBox* use, const char* captionName, const char* caption, const char* leastName,
                        const char* mostName, QScrollBar* bar, QLabel* readOut) {
        grid->addWidget(use, row++, 0, 1, 5);
        QLabel* c = named<QLabel>(captionName, caption);
        QLabel* least = named<QLabel>(leastName, "Least:");
        QLabel* most = named<QLabel>(mostName, "Most");
        grid->addWidget(c, row, 0);
        grid->addWidget(least, row, 1);
        grid->addWidget(bar, row, 2, 1, 2);
        grid->addWidget(most, row++, 4);
        grid->addWidget(readOut, row++, 2, 1, 2);
        return std::vector<QWidget*>{c, least, readOut, most, bar};
    };
    auto k = barGroup(UseSpecularK, "lblspecularK", "Coefficient:", "lblReflectionLeast", "lblReflectionMost",
                      surface.HScrollSpecK, surface.lblReflection);
    auto n = barGroup(useSpecularN, "lblspecularN", "Normal:", "lblIntensityLeast", "lblIntensityMost", surface.HScrollSpecN,
                      surface.lblIntensity);
    grid->addWidget(separator("Picture1_2"), row++, 0, 1, 5);
    grid->addWidget(OrientSwitch, row++, 0, 1, 5);
    body()->addLayout(grid);
    // Order ambient, diffuse, coefficient, normal, matching the switches array in
    // updateGroupsEnabled.
    groups = {ambient, diffuse, k, n};

    addCommand("&Accept", "mnuAccept", [this] { mnuAccept_Click(); });
    addCommand("&Cancel", "mnuCancel", [this] { reject(); });
    for (platform::CheckBox* c : {useAmbient, useDiffuse, UseSpecularK, useSpecularN})
        connect(c, &platform::CheckBox::changed, this, [this] { updateGroupsEnabled(); });
    // Sets the starting enabled state from the boxes' initial values.
    updateGroupsEnabled();
    setFixedSize(sizeHint());
}

void frmSolidProperty::updateGroupsEnabled() {
    const platform::CheckBox* switches[4] = {useAmbient, useDiffuse, UseSpecularK, useSpecularN};
    // groups[g] follows switches[g]; an unticked box disables its whole group.
    for (int g = 0; g < 4; ++g)
        for (QWidget* w : groups[static_cast<std::size_t>(g)]) w->setEnabled(switches[g]->value() != 0);
}

void frmSolidProperty::mnuAccept_Click() {
    // With no solid, Accept only closes.
    if (solid) {
        float r, g, b;
        if (useAmbient->value()) {
            coefficientsOfColor(surface.picAmbColor->color(), r, g, b);
            solid->SetAmbientCoefficients(r, g, b);
        }
        if (useDiffuse->value()) {
            coefficientsOfColor(surface.picDifColor->color(), r, g, b);
            solid->SetDiffuseCoefficients(r, g, b);
        }
        // Bar percent to fraction: 50 becomes 0.5.
        if (UseSpecularK->value()) solid->setSpecularK(static_cast<float>(surface.HScrollSpecK->value() / 100.0));
        if (useSpecularN->value()) solid->setSpecularN(static_cast<float>(surface.HScrollSpecN->value()));
        if (OrientSwitch->value() == 1)
            for (const auto& f : solid->getFaces()) f->switchIndexOrientation();
    }
    finish();
}

}  // namespace kelvo::modeler
