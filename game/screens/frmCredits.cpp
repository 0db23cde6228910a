/*
 * Shows the credit text like a typewriter on the form's surface. frameMove adds one character
 * every second frame, and when a line has been typed past its end it moves into the finished deque
 * and the next line starts. drawContent draws the finished lines from the top in bold red Arial
 * scaled to the form, with the partly typed line beneath them. execute resets the typing position,
 * and buildWindow adds the Accept button that closes the screen.
 */
#include "game/screens/frmCredits.h"

#include "game/shell/ProgramVersion.h"
#include "platform/Numbers.h"
#include "platform/forms/FormWindow.h"

#include <QPushButton>

namespace kelvo::screens {

namespace {
constexpr uint32_t kFrame = 0x820000;  // RGB(0, 0, 130)
constexpr uint32_t kRed = 0x0000FF;
// Eighteen underscores, drawn as a rule before each section heading.
const std::string kRule(18, '_');
}  // namespace

const std::vector<std::string>& frmCredits::creditLines() {
    // The lambda runs only on the first call, so the version text is read once for the life of the
    // program.
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> l = {
            "Kelvo",
            "Version: " + shell::versionNumber(),
            "A light-cycle arena game by Orbrin.",
            "",
            kRule, "Programming",
            "|", "*->Game engine, menus and match",
            " ->by the Kelvo team at Orbrin.",
            "|", "*->Software renderer and",
            " ->the radix depth sort",
            "|", "*->Sound engine and mixer",
            kRule, "Art and Sound",
            "|", "*->Menu pictures and HUD",
            " ->drawn and modified by Orbrin.",
            "|", "*->Meshes of the cycles",
            " ->built with Plovane",
            "|", "*->Sound effects and music",
            " ->synthesised for Kelvo",
            kRule, "Tools",
            "|", "*->Plovane, the mesh editor",
            "|", "*->Quorrel and Haskeln,",
            " ->the content editors",
            "|", "*->Vornix, the blend library",
            kRule, "Thanks",
            "|", "*->Every book on 3D graphics",
            " ->that explains a matrix twice",
            "|", "*->The players who tested",
            " ->the arena late at night",
            "|", "*->The Orbrin. web site",
            " ->for its patience",
            "|", "*->And you, for playing!",
            "",
            "        ", "        ", "        ", "        ",
        };
        while (l.size() < 61) l.push_back("");
        return l;
    }();
    return lines;
}

frmCredits::frmCredits(QWidget* menuWindow) : ScreenForm(menuWindow, "frmCredits", QSize(5265, 3195), kFrame) {
    setWindowTitle("Credits");
}

void frmCredits::buildWindow() {
    cmdAccept = makeButton("Accept", "cmdAccept", {3960, 2760, 1215, 375});  // inside the window
    on(cmdAccept, &QPushButton::clicked, &frmCredits::cmdAccept_Click);
    // These two are reset when the window is built; typedChars and lineIndex are reset in execute.
    shownLines.clear();
    frameCounter = 0;
}

bool frmCredits::execute(ScreenHost& host, std::shared_ptr<records::PlayerList>) {
    registerWith(host);
    typedChars = 0;
    lineIndex = 0;
    return true;
}

bool frmCredits::frameMove(ScreenHost&) {
    // The counter reaches 2 on every second call; only then is a character added, and on the other
    // frames the method returns early.
    if (++frameCounter < 2) return true;
    frameCounter = 0;
    if (lineIndex == 0) lineIndex = 1;
    ++typedChars;
    const std::vector<std::string>& lines = creditLines();
    const std::string& line = lines[static_cast<size_t>(lineIndex - 1)];
    // A line finishes one step after its last character shows. A 5-character line shows characters
    // 1 to 5 over five steps; on the sixth, typedChars is 6 > 5 and the line is pushed. An empty
    // line takes one step.
    if (typedChars > static_cast<int32_t>(line.size())) {
        shownLines.push_back(line);
        // Popping once the size reaches 12 holds the deque at 11 lines at most, with the newest at
        // the back.
        if (shownLines.size() >= 12) shownLines.pop_front();
        lineIndex = lineIndex + 1 > static_cast<int32_t>(lines.size()) ? 1 : lineIndex + 1;
        typedChars = 0;
        // One sound marks the end of a line and another marks each typed character.
        playSound("no");
    } else {
        playSound("hover");
    }
    return true;
}

std::string frmCredits::typedPart() const {
    if (lineIndex == 0) return {};
    // typedChars is reset whenever it passes the line's length, so the prefix never runs past the
    // line.
    return creditLines()[static_cast<size_t>(lineIndex - 1)].substr(0, static_cast<size_t>(typedChars));
}

void frmCredits::drawContent() {
    if (lineIndex == 0) return;
    platform::SavedAttributes saved(surface_);
    surface_.setFontName("Arial");
    // The font size is 8.25 points times the form's scale.
    surface_.setFontSize(static_cast<float>(8.25 * scale()));
    surface_.setFontBold(true);
    surface_.setForeColor(kRed);
    double y = 0;
    for (const std::string& line : shownLines) {
        surface_.textOut(0, static_cast<int>(y), line);
        // Each line sits at the previous y plus the text height plus one, rounded by nearest, and
        // is truncated to an int when drawn.
        y = nearest(y + surface_.textHeight(line) + 1);
    }
    surface_.textOut(0, static_cast<int>(y), typedPart());
}

void frmCredits::cmdAccept_Click() {
    playSound("click");
    closeScreen();
}

}  // namespace kelvo::screens
