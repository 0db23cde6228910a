#pragma once
// What the default content offers: the cycles of the garage and the upgrades of the shop.
#include <string>
#include <vector>

namespace kelvo::content {

struct CycleSpec {
    std::string file;        // base name of the .csf and the .xqm
    std::string name;
    std::string description;
    int acceleration;
    int framesForAcceleration;
    bool nitro;
    float nitroDrop, nitroBoost, maximumNitro;
    int maximumSpeed;
    int speedDropPerTurn;
    float price;
    unsigned bodyColour;     // 0x00BBGGRR of the parts that do not take the rider's colour
};

struct UpgradeSpec {
    std::string name;
    std::string description;
    int cost;
    float amount;
};

struct CategorySpec {
    std::string name;        // base name of the .uif and the .xqm
    std::string code;        // the statistic it improves, as the mapping file names it
    std::vector<UpgradeSpec> upgrades;
};

const std::vector<CycleSpec>& cycles();
const std::vector<CategorySpec>& categories();
std::vector<std::string> upgradeMappingLines();

}  // namespace kelvo::content
