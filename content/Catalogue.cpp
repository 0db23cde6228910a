/*
 * Holds the default content's tables as function-local statics, built on the first call and
 * returned by reference, so every later call sees the same vectors. cycles gives the four garage
 * cycles with their driving figures, price and body colour. categories gives eight shop
 * categories, each with three upgrades in rising cost and a signed amount, tied to a statistic by
 * its code. upgradeMappingLines flattens the categories into text lines.
 */
#include "content/Catalogue.h"

namespace kelvo::content {

// Fields follow CycleSpec's order. For pathfinder that means acceleration 1 every 5 frames, nitro
// on with drop 3, boost 1 and tank 80, top speed 6, losing 3 per turn, price 120. Bulwark has
// nitro off and all three nitro figures at zero.
const std::vector<CycleSpec>& cycles() {
    static const std::vector<CycleSpec> list = {
        {"pathfinder", "Pathfinder",
         "A forgiving all-rounder: steady speed, light handling and a small nitro tank. The cycle most riders start on.",
         1, 5, true, 3.0f, 1.0f, 80.0f, 6, 3, 120.0f, 0x00403020},
        {"striker", "Striker",
         "Built for pure speed and little else. The fastest cycle on the grid, but every turn costs it dearly.",
         1, 3, true, 2.0f, 1.0f, 60.0f, 8, 4, 400.0f, 0x00202040},
        {"inferno", "Inferno",
         "A nitro monster. Modest top speed, but an enormous tank and a boost that leaves everyone behind.",
         1, 6, true, 1.0f, 2.0f, 200.0f, 6, 3, 600.0f, 0x00102038},
        {"bulwark", "Bulwark",
         "Heavy and slow to wind up, with no nitro at all, but every gear it finds is a big one.",
         2, 8, false, 0.0f, 0.0f, 0.0f, 5, 3, 250.0f, 0x00303030},
    };
    return list;
}

// Amounts are signed. They are negative where the figure should shrink: turn loss for SDPT,
// acceleration frames for FFACC and nitro drop for ND. All three NitroKit entries carry 1.0 and
// differ only in cost.
const std::vector<CategorySpec>& categories() {
    static const std::vector<CategorySpec> list = {
        {"Engine", "MS",
         {{"Tuned Engine", "Raises the top speed by one cell a step.", 60, 1.0f},
          {"Racing Engine", "Raises the top speed by two cells a step.", 150, 2.0f},
          {"Overdrive Core", "Raises the top speed by three cells a step.", 320, 3.0f}}},
        {"Handling", "SDPT",
         {{"Grippy Tyres", "Lose one cell a step less in every turn.", 50, -1.0f},
          {"Active Steering", "Lose two cells a step less in every turn.", 140, -2.0f},
          {"Gyro Stabiliser", "Lose three cells a step less in every turn.", 300, -3.0f}}},
        {"Gearbox", "ACC",
         {{"Short Gears", "Each acceleration step adds one more cell a step.", 80, 1.0f},
          {"Sequential Box", "Each acceleration step adds two more cells a step.", 200, 2.0f},
          {"Direct Drive", "Each acceleration step adds three more cells a step.", 380, 3.0f}}},
        {"Torque", "FFACC",
         {{"Light Flywheel", "Accelerate one step sooner.", 40, -1.0f},
          {"Twin Motors", "Accelerate two steps sooner.", 110, -2.0f},
          {"Quad Motors", "Accelerate three steps sooner.", 240, -3.0f}}},
        {"NitroKit", "HN",
         {{"Nitro Starter Kit", "Fits a nitro system to a cycle that has none.", 90, 1.0f},
          {"Nitro Race Kit", "A nitro system with racing plumbing.", 150, 1.0f},
          {"Nitro Pro Kit", "The best nitro system money can buy.", 220, 1.0f}}},
        {"Injector", "NB",
         {{"Wide Injector", "Each nitro step boosts half an acceleration more.", 70, 0.5f},
          {"Twin Injectors", "Each nitro step boosts one acceleration more.", 160, 1.0f},
          {"Plasma Injector", "Each nitro step boosts one and a half accelerations more.", 300, 1.5f}}},
        {"Regulator", "ND",
         {{"Lean Regulator", "Burns half a unit of nitro less each step.", 60, -0.5f},
          {"Eco Regulator", "Burns one unit of nitro less each step.", 150, -1.0f},
          {"Zero-Loss Valve", "Burns one and a half units of nitro less each step.", 280, -1.5f}}},
        {"Tank", "NM",
         {{"Extra Tank", "Holds 40 more units of nitro.", 50, 40.0f},
          {"Long Range Tank", "Holds 80 more units of nitro.", 120, 80.0f},
          {"Cryo Tank", "Holds 150 more units of nitro.", 260, 150.0f}}},
    };
    return list;
}

// Builds a new list on each call, one line per category in table order, name and code joined by a
// semicolon, e.g. "Engine;MS" and "Tank;NM".
std::vector<std::string> upgradeMappingLines() {
    std::vector<std::string> lines;
    for (const auto& c : categories()) lines.push_back(c.name + ";" + c.code);
    return lines;
}

}  // namespace kelvo::content
