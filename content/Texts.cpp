// The game's text files: bot names, sentences, the colour configuration, the upgrade
// mapping and the instructions page. Every file read line by line ends its lines with CRLF.
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/Content.h"

namespace kelvo::content {

namespace {

// Writes the string's bytes exactly as they are. OutputFolder::write creates missing folders and
// throws if the file cannot be saved, which stops makeTexts at that file.
void writeText(const OutputFolder& out, const std::string& rel, const std::string& text) {
    out.write(rel, std::vector<uint8_t>(text.begin(), text.end()));
}

// Every line gets CRLF, the last one included: {"a", "b"} becomes a CR LF b CR LF, and an empty
// list gives an empty file.
void writeLines(const OutputFolder& out, const std::string& rel, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    writeText(out, rel, text);
}

// The page starts right after the opening delimiter, so the file begins with the doctype and ends
// with a single newline. It is written through writeText, so its lines end in LF, not CRLF.
const char* kInstructions = R"(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>How to play Kelvo</title>
<style>
body { background: #000; color: #d8f8ff; font-family: sans-serif; margin: 24px; }
h1 { color: #6ef0ff; } h2 { color: #ffc850; border-bottom: 1px solid #444; }
table { border-collapse: collapse; } td, th { border: 1px solid #333; padding: 4px 10px; text-align: left; }
th { color: #6eff82; } .key { color: #ffc850; font-weight: bold; }
</style>
</head>
<body>
<h1>Kelvo</h1>
<p>Ride a light cycle across the grid. Your cycle leaves a wall of light behind it; ride into
any wall or off the edge of the grid and your cycle is destroyed. Trap the others before they trap you.</p>

<h2>Controls</h2>
<p>Up to four players share one keyboard. Each player has five keys, set in
<b>Options &gt; Keys</b>: turn left, turn right, accelerate, ease off and nitro.</p>
<table>
<tr><th>Player</th><th>Left</th><th>Right</th><th>Accelerate (hold)</th><th>Ease off</th><th>Nitro</th></tr>
<tr><td>1</td><td class="key">Left</td><td class="key">Right</td><td class="key">Up</td><td class="key">Down</td><td class="key">Enter</td></tr>
<tr><td>2</td><td class="key">A</td><td class="key">D</td><td class="key">W</td><td class="key">S</td><td class="key">Q</td></tr>
<tr><td>3</td><td class="key">J</td><td class="key">L</td><td class="key">I</td><td class="key">K</td><td class="key">U</td></tr>
<tr><td>4</td><td class="key">Numpad 4</td><td class="key">Numpad 6</td><td class="key">Numpad 8</td><td class="key">Numpad 5</td><td class="key">Numpad 0</td></tr>
</table>
<p>Every turn costs some speed. Nitro burns your nitro tank for a burst of speed; not every cycle can use it.
<span class="key">Esc</span> pauses the match and lets you return to the menu or leave the game.</p>

<h2>Game types</h2>
<ul>
<li><b>Deathmatch</b>: everyone for themselves. Destroy other riders to earn frags; the first to the game limit wins.</li>
<li><b>Team Deathmatch</b>: riders are split into teams of one colour. Frags count for the team.</li>
<li><b>Capture the Flag</b>: a flag stands on the grid. Pick it up by riding through it and stay alive to
score for your team; destroy the carrier to take the flag.</li>
<li><b>Mutant</b>: the rider with the most frags becomes the mutant. Everyone hunts the mutant, and the mutant
scores for every rider it takes down.</li>
</ul>

<h2>Power-ups</h2>
<p>Glowing blocks on the grid change your ride when you cross them:</p>
<table>
<tr><th>Block</th><th>Effect</th></tr>
<tr><td>Green chevrons</td><td>Speed up</td></tr>
<tr><td>Red chevrons</td><td>Speed down</td></tr>
<tr><td>Blue flame +</td><td>More nitro</td></tr>
<tr><td>Orange flame &minus;</td><td>Less nitro</td></tr>
<tr><td>Magenta ?</td><td>Anything can happen: SuperSpeed, SuperSlow, MegaGain, MegaLoss and more</td></tr>
<tr><td>Gold $+</td><td>Score gain</td></tr>
<tr><td>Red $&minus;</td><td>Score loss</td></tr>
<tr><td>Blue N</td><td>Nitro switched on</td></tr>
<tr><td>Grey crossed N</td><td>Nitro switched off</td></tr>
</table>

<h2>Garage and shop</h2>
<p>After a match your score turns into money. Spend it in the <b>Garage</b> on a new cycle (each has its own
speed, acceleration, handling and nitro) and in the <b>Shop</b> on upgrades: engines, steering, gearboxes,
nitro kits and more. Each upgrade improves one statistic of the cycle you ride; buying another upgrade of
the same kind replaces the first. Your statistics and money last until you quit the game.</p>

<h2>The editors</h2>
<ul>
<li><b>Plovane</b>, the mesh editor: draw profiles on workplanes and extrude them into solids to build new
cycles and scenery, saved as mesh files (.xqm) in the <i>mesh</i> folder.</li>
<li><b>Quorrel</b>: edits a cycle's statistics file (.csf) in the <i>csf</i> folder: speed, acceleration,
nitro, price, its mesh and its description.</li>
<li><b>Haskeln</b>: edits an upgrade file (.uif) in the <i>uif</i> folder: the upgrades of one shop category
with their names, descriptions, costs and amounts.</li>
</ul>
</body>
</html>
)";

}  // namespace

// Writes the files in a fixed order. The first failed write throws, and the files after it are not
// written.
void makeTexts(const OutputFolder& out) {
    // Thirty-six names, each on its own line.
    writeLines(out, "ain.txt",
               {"Vector", "Glitch", "Nova",  "Cipher", "Pulse", "Quark",  "Helix", "Zenith", "Photon",
                "Radix",  "Ion",    "Vortex", "Flux",  "Tracer", "Sable", "Echo",  "Krypton", "Lumen",
                "Orbit",  "Prism",  "Rook",  "Spark",  "Talon", "Umbra",  "Volt",  "Warden", "Xenon",
                "Yotta",  "Zephyr", "Arc",   "Bolt",   "Comet", "Drift",  "Ember", "Fuse",   "Gamma"});
    // Each phrase is one line, with no trailing space or punctuation.
    writeLines(out, "frgMsgs.txt",
               {"boxed in", "cut off", "outrode", "trapped", "walled off", "left no way out for",
                "made scrap of", "ran circles around", "erased", "fenced in"});
    writeLines(out, "suiMsgs.txt",
               {"hit the wall", "forgot to turn", "ran out of road", "met a wall head on", "took a wrong turn",
                "crashed and burned"});
    // Only these flag phrases end in an exclamation mark; the other message files carry no
    // punctuation.
    writeLines(out, "cptMsgs.txt", {"grabbed the flag!", "has the flag!", "snatched the flag!", "took the flag!"});
    writeLines(out, "pssMsgs.txt", {"passed the flag to", "handed the flag over to", "gave the flag to"});
    writeLines(out, "extMsgs.txt", {"lost the flag to", "had the flag stolen by", "gave up the flag to"});

    // Sixteen rider colours; the first four are the team colours.
    std::vector<std::string> ccf = {"colors;"};
    // Each row gives red, green and blue from 0 to 255. The table's order is the order of the RGB
    // lines in the file.
    const int colours[16][3] = {{0, 230, 255},  {255, 140, 0},   {255, 40, 200}, {120, 255, 40},
                                {255, 240, 60}, {255, 40, 40},   {60, 90, 255},  {255, 255, 255},
                                {255, 150, 200}, {0, 200, 160},  {170, 80, 255}, {255, 200, 120},
                                {120, 200, 255}, {30, 160, 60},  {255, 110, 90}, {180, 180, 200}};
    // Each colour becomes a line such as RGB;0;230;255;, with a semicolon after every field, the
    // last one included.
    for (const auto& c : colours)
        ccf.push_back("RGB;" + std::to_string(c[0]) + ";" + std::to_string(c[1]) + ";" + std::to_string(c[2]) + ";");
    // After the sixteen colour lines comes the cutoff line, then one line per game type holding
    // its name and two numbers.
    ccf.push_back("cutoff;");
    ccf.push_back("deathmatch;0;15;");
    ccf.push_back("teamdeathmatch;0;3;");
    ccf.push_back("capturetheflag;0;3;");
    ccf.push_back("mutant;0;15;");
    // The list starts with the colors; header, so the file has 22 lines: the header, sixteen
    // colours, cutoff and four game types.
    writeLines(out, "tcbgt.ccf", ccf);

    // The mapping itself comes from the catalogue; this call only writes its lines with CRLF
    // endings.
    writeLines(out, "upg.umf", upgradeMappingLines());
    // The instructions go into a subfolder, which OutputFolder::path creates before the write.
    writeText(out, "instructions/index.htm", kInstructions);
}

}  // namespace kelvo::content
