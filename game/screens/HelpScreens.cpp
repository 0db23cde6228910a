/*
 * Builds three menu screens, each a ScreenForm that creates its controls in buildWindow and is
 * taken over by a ScreenHost through execute. The About screen draws a framed grid with the title
 * into its surface and plays a click sound when the file opened. The Instructions screen shows
 * local pages in InstructionsBrowser, which opens a link or loads a resource only when it resolves
 * to an existing file inside the program's instructions folder. The first-run prompt turns off the
 * host's click handling while it is open, can open the Instructions screen in its place, and when
 * its box is checked writes the file that readFirstRunFlag reads.
 */
#include "game/screens/HelpScreens.h"

#include "game/screens/Career.h"
#include "game/shell/ProgramVersion.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Twips.h"
#include "platform/io/RecordFile.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>

namespace kelvo::screens {

namespace {
constexpr uint32_t kInstructionsFrame = 0x006400;  // RGB(0, 100, 0)
constexpr uint32_t kPromptFrame = 0x000082;        // RGB(130, 0, 0)
constexpr uint32_t kCyan = 0xFFFF00;               // RGB(0, 255, 255)

const char* const kTitle = shell::kProgramTitle;

// The same path is used both to read the flag and to write it.
std::string firstRunFile() { return platform::programFolder().string() + "\\instP.int"; }
}  // namespace

// ---- About ---------------------------------------------------------------------------------

frmAbout::frmAbout(QWidget* menuWindow) : ScreenForm(menuWindow, "frmAbout", QSize(9600, 6420), std::nullopt) {
    setWindowTitle(QString("About ") + kTitle);
}

// Called from buildWindow and again on every rescale, so the title's point size is rebuilt through
// points(20) each time.
void frmAbout::styleTitle() {
    lblTitle->setStyleSheet("font-size: " + points(20) + "; font-weight: bold; color: rgb(0, 255, 0);");
}

void frmAbout::Form_Rescale(double) { styleTitle(); }

void frmAbout::buildWindow() {
    using platform::Label;
    using platform::named;
    lblTitle = named(new Label(kTitle), "lblTitle");
    styleTitle();
    place(lblTitle, {6300, 120, 3180, 600});
    auto* version = named(new Label(QString::fromStdString("Version " + shell::versionNumber())), "lblVersion");
    place(version, {6300, 780, 3180, 255});
    auto* description = named(
        new Label("Kelvo was created by Orbrin.  Some of the art in this game was taken from others and modified.  "
                  "This program is free of charge.  Please send any concerns to Orbrin. through its web site."),
        "lblDescription");
    description->setWordWrap(true);
    place(description, {6300, 1260, 3180, 2100});
    auto* disclaimer = named(
        new Label("Warning: Orbrin. is not responsible for any damage to hardware or software, or any emotional or "
                  "social damage, that results from the use of this program.  Use at your own risk."),
        "lblDisclaimer");
    disclaimer->setWordWrap(true);
    disclaimer->setForeColor(Qt::white);
    place(disclaimer, {6300, 3480, 3180, 1800});
    cmdOK = makeButton("OK", "cmdOK", {8160, 5460, 1320, 375});
    cmdSysInfo = makeButton("&System Info...", "cmdSysInfo", {6300, 5460, 1740, 375});
    cmdOK->setDefault(true);
    on(cmdOK, &QPushButton::clicked, &frmAbout::cmdOK_Click);
    on(cmdSysInfo, &QPushButton::clicked, &frmAbout::cmdSysInfo_Click);
    // Painted once at build time, after the buttons are placed.
    paintPicture();
}

void frmAbout::paintPicture() {
    // The About picture: the title over a grid in the menu's green, framed.
    platform::Picture& s = surface_;
    s.cls();
    platform::SavedAttributes saved(s);
    const int size = 400, left = 10, top = (s.height() - size) / 2;
    s.setForeColor(0x003000);
    // Grid lines every 25 pixels from 0 to 400 inclusive, which is 17 lines each way.
    for (int k = 0; k <= size; k += 25) {
        s.moveTo(left + k, top);
        s.lineTo(left + k, top + size);
        s.moveTo(left, top + k);
        s.lineTo(left + size, top + k);
    }
    s.setForeColor(kGreen);
    // Right and bottom are given one past the last grid line, so the frame lines up with the outer
    // grid.
    s.rectangle(left, top, left + size + 1, top + size + 1);
    s.setFontName("Arial");
    s.setFontSize(48);
    s.setFontBold(true);
    const int w = static_cast<int>(s.textWidth(kTitle));
    // The title is centred across the grid: x = left + (400 - width) / 2.
    s.textOut(left + (size - w) / 2, top + size / 2 - 40, kTitle);
}

void frmAbout::Form_Load() {
    const std::string file = platform::programFolder().string() + "\\Sounds\\menu\\click.wav";
    clickSound = std::make_shared<media::TonekSound>();
    // When the file does not open, the sound is dropped before raising, so the click handlers,
    // which test clickSound, play nothing.
    if (!clickSound->OpenFile(file)) {
        clickSound.reset();
        kelvo::raise(4, "MenuRelatedMod", "Cannot create sound buffer from filename: " + platform::displayPath(file));
    }
}

// The player list is not used. The screen only registers with the host.
bool frmAbout::execute(ScreenHost& host, std::shared_ptr<records::PlayerList>) {
    registerWith(host);
    return true;
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // OK is the window's default and cancel button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        cmdOK->click();
    else
        ScreenForm::keyPressEvent(event);
}

void frmAbout::cmdOK_Click() {
    if (clickSound) clickSound->Play(false);
    closeScreen();
}

void frmAbout::cmdSysInfo_Click() {
    if (clickSound) clickSound->Play(false);
    // No system information tool exists here; nothing is started.
    platform::FlagScope telling(busy);
    platform::MsgBox("System Information Is Unavailable At This Time", platform::vbOKOnly);
}

// ---- Instructions --------------------------------------------------------------------------

InstructionsBrowser::InstructionsBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenExternalLinks(false);
    // Links are not followed by the browser itself. anchorClicked sends every link through
    // openInside, which can refuse it.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { openInside(url); });
}

bool InstructionsBrowser::inside(const QUrl& url) const {
    // Any URL with a non-file scheme is refused. A URL with no scheme is taken as a path relative
    // to the instructions folder.
    if (!url.isLocalFile() && !url.scheme().isEmpty()) return false;
    const QString folder = QDir(QString::fromStdString((platform::programFolder() / "instructions").string()))
                               .canonicalPath();
    // An empty canonical path means the folder does not exist, and then everything is refused.
    if (folder.isEmpty()) return false;
    const QString file = QFileInfo(url.isLocalFile() ? url.toLocalFile() : QDir(folder).filePath(url.path()))
                             .canonicalFilePath();
    // canonicalFilePath is empty for a missing file, so missing pages are refused too. The
    // trailing "/" stops a sibling folder such as "instructions2" from matching the prefix.
    return !file.isEmpty() && file.startsWith(folder + "/");
}

QUrl InstructionsBrowser::openInside(const QUrl& url) {
    // Relative links are resolved against the current page first, so "../x" is tested where it
    // really points.
    const QUrl resolved = source().isValid() && url.isRelative() ? source().resolved(url) : url;
    // An empty QUrl tells the caller the page was refused. Form_Load relies on this.
    if (!inside(resolved)) return {};
    setSource(resolved);
    return resolved;
}

QVariant InstructionsBrowser::loadResource(int type, const QUrl& name) {
    const QUrl resolved = source().isValid() && name.isRelative() ? source().resolved(name) : name;
    // Images and style sheets the page pulls in pass the same test. A refused one loads as an
    // empty QVariant.
    if (!inside(resolved)) return {};
    return QTextBrowser::loadResource(type, resolved);
}

frmInstructions::frmInstructions(QWidget* menuWindow)
    : ScreenForm(menuWindow, "frmInstructions", QSize(9600, 6900), kInstructionsFrame) {
    setWindowTitle("Instructions");
}

void frmInstructions::buildWindow() {
    Command4 = makeButton("Close", "Command4", {120, 120, 1215, 375});
    WebBrowser1 = platform::named(new InstructionsBrowser, "WebBrowser1");
    WebBrowser1->setStyleSheet("QTextBrowser { background-color: white; color: black; }");
    place(WebBrowser1, {120, 600, 9360, 6180});
    // The page takes the keyboard the screen is given, so the keys scroll it at once.
    setFocusProxy(WebBrowser1);
    on(Command4, &QPushButton::clicked, &frmInstructions::Command4_Click);
}

void frmInstructions::Form_Load() {
    const auto page = platform::resolveProgramPath(platform::programFolder().string() + "\\instructions\\index.htm");
    if (!std::filesystem::exists(page)) {
        WebBrowser1->setHtml("<p>The instructions page could not be found.</p>");
        return;
    }
    // The page exists at this point, so an empty result here can only come from it lying outside
    // the instructions folder.
    if (WebBrowser1->openInside(QUrl::fromLocalFile(QString::fromStdString(page.string()))).isEmpty())
        platform::MsgBox("Error :The instructions page lies outside the program folder.", platform::vbOKOnly);
}

void frmInstructions::resizeEvent(QResizeEvent* event) {
    ScreenForm::resizeEvent(event);
    // The browser is null until buildWindow runs, and a resize can arrive before that.
    if (WebBrowser1) {
        const int top = WebBrowser1->y();
        // The left margin is reused on the right and bottom. With x = 8, y = 40 and a 640 x 480
        // window, the browser becomes 624 x 432.
        WebBrowser1->setGeometry(WebBrowser1->x(), top, width() - 2 * WebBrowser1->x(), height() - top - WebBrowser1->x());
    }
}

bool frmInstructions::execute(ScreenHost& host, std::shared_ptr<records::PlayerList>) {
    registerWith(host);
    return true;
}

void frmInstructions::Command4_Click() {
    // The sound is played only while frmMain is set.
    if (frmMain) playSound("click");
    closeScreen();
}

// ---- First-run prompt ----------------------------------------------------------------------

int16_t readFirstRunFlag() {
    auto file = platform::io::RecordFile::openForReading(
        platform::resolveProgramPath(firstRunFile()).string(), 2);
    // A missing or unreadable file reads as flag 0.
    if (!file) return 0;
    return file->slot(1).int16();
}

frmInstPrompt::frmInstPrompt(QWidget* menuWindow)
    : ScreenForm(menuWindow, "frmInstPrompt", QSize(6000, 4320), kPromptFrame) {
    setWindowTitle("Welcome");
}

std::string frmInstPrompt::promptText() {
    const std::string q = "\"";
    return std::string("Welcome to Kelvo!") + kCrLf +
           "After two years of development, this game if finally released and is completely free!" + kCrLf + kCrLf +
           "If this is your first time playing Kelvo, we strongly suggest that you read the instructions by clicking "
           "the " + q + "Show Instruction Button" + q + " on this screen.  You can dismiss this message by checking the " +
           q + "Don't Show This Again" + q + " check box and clicking the " + q + "Close" + q +
           " button.  We (Orbrin.) hope that you will enjoy playing the game as much as we did writing it." + kCrLf +
           kCrLf + "You can send your comments and concerns at the Orbrin. web site." + kCrLf + kCrLf + "Orbrin.";
}

void frmInstPrompt::buildWindow() {
    // The text fills the marked area; the controls sit below it.
    const QRect box = scaledRect({240, 240, 5520, 3060});
    // Right and bottom are stored as left + width and top + height, which is one past the area, as
    // TextRect expects.
    textRect = {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    chkDontShow = platform::named(new platform::CheckBox("Don't Show this Again"), "chkDontShow");
    chkDontShow->setStyleSheet("QCheckBox { color: rgb(0, 255, 255); }");
    place(chkDontShow, {240, 3480, 2880, 255});
    cmdInstructions = makeButton("Show Instructions", "cmdInstructions", {240, 3810, 1815, 375});
    cmdClose = makeButton("Close", "cmdClose", {4545, 3810, 1215, 375});
    connect(chkDontShow, &platform::CheckBox::changed, this, [this] { playSound("check"); });
    on(cmdInstructions, &QPushButton::clicked, &frmInstPrompt::cmdInstructions_Click);
    on(cmdClose, &QPushButton::clicked, &frmInstPrompt::cmdClose_Click);
}

bool frmInstPrompt::execute(ScreenHost& host, std::shared_ptr<records::PlayerList>) {
    registerWith(host);
    playSound("menuAppearD");
    // Clicks on the host stay off until Form_Unload turns them back on.
    host.enableClickHandler(false);
    return true;
}

void frmInstPrompt::drawContent() {
    platform::SavedAttributes saved(surface_);
    // The marked area is black, so the menu's labels do not shine through the text.
    surface_.setFillStyle(platform::vbFSSolid);
    surface_.setFillColor(0);
    surface_.setForeColor(0);
    surface_.rectangle(textRect.left, textRect.top, textRect.right, textRect.bottom);
    // The current font size is multiplied by the screen's scale before the text is wrapped.
    surface_.setFontSize(static_cast<float>(surface_.fontSize() * scale()));
    surface_.setForeColor(kCyan);
    surface_.drawTextWrapped(textRect.left, textRect.top, textRect.right, textRect.bottom, promptText());
}

void frmInstPrompt::cmdInstructions_Click() {
    playSound("click");
    auto* page = new frmInstructions(parentWidget());
    // The Instructions page deletes itself when it closes. The prompt keeps only a pointer to it
    // in instructions.
    page->setAttribute(Qt::WA_DeleteOnClose);
    instructions = page;
    page->showScreen();
    page->execute(*frmMain, nullptr);
    // The prompt closes after the new screen has been shown and registered, so the host always has
    // a screen.
    closeScreen();  // the instructions took the screen
}

void frmInstPrompt::cmdClose_Click() {
    playSound("no");
    // Only a checked box (value 1) writes the file. Closing with the box unchecked leaves the file
    // as it was.
    if (chkDontShow->value() == 1) {
        const std::vector<uint8_t> dontShowAgain = {0xFF, 0xFF};
        const std::string path = platform::resolveProgramPath(firstRunFile()).string();
        if (!platform::io::saveAtomically(path, dontShowAgain))
            kelvo::raise(75, "frmInstPrompt", "Path/File access error: " + platform::displayPath(firstRunFile()));
    }
    closeScreen();
}

void frmInstPrompt::Form_Unload() {
    // Re-enables the click handling that execute turned off, if the host is still set.
    if (frmMain) frmMain->enableClickHandler(true);
}

}  // namespace kelvo::screens
