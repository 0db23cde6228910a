/*
 * Draws the statistics screen. execute stores the roster and the host's cycle list. table turns
 * them into rows of text, and findFragLeader picks the row to show in bold. drawStatistics paints
 * both onto the canvas that buildWindow created. Nothing is cached: each repaint rebuilds the rows
 * from the stored lists.
 */
#include "game/screens/frmStats.h"

#include "game/screens/Career.h"
#include "platform/Error.h"
#include "platform/Numbers.h"

#include <QPushButton>

namespace kelvo::screens {

namespace {
constexpr uint32_t kFrame = 0x003296;  // RGB(150, 50, 0)
}

frmStats::frmStats(QWidget* menuWindow) : ScreenForm(menuWindow, "frmStats", QSize(4695, 2175), kFrame) {
    setWindowTitle("Statistics");
}

void frmStats::buildWindow() {
    cmdClose = makeButton("Close", "cmdClose", {3600, 0, 1095, 375});
    on(cmdClose, &QPushButton::clicked, &frmStats::cmdClose_Click);
    addLine({4560, 480}, {0, 480}, kWhite);
    picCanvas = &addCanvas({0, 600, 4695, 1575});
}

// An Error from registering or from either fetch makes this return false; anything stored before
// the throw stays stored.
bool frmStats::execute(ScreenHost& host, std::shared_ptr<records::PlayerList> roster) {
    try {
        registerWith(host);
        players = std::move(roster);
        cycles = host.getCycleStatistics();
    } catch (const Error&) {
        return false;
    }
    return true;
}

int32_t frmStats::findFragLeader() const {
    if (!players) return -1;
    int32_t leader = -1;
    // A player leads only if no other player has as many frags, so frags of 3, 5, 2 give 2 and
    // frags of 3, 5, 5 give -1.
    for (int32_t i = 1; i <= players->count(); ++i) {
        const int32_t frags = players->item(i)->frags();
        bool best = true;
        for (int32_t j = 1; j <= players->count() && best; ++j)
            if (j != i && players->item(j)->frags() >= frags) best = false;
        if (best) leader = i;
    }
    return leader;
}

std::vector<std::vector<std::string>> frmStats::table() const {
    std::vector<std::vector<std::string>> rows{{"Name:", "Score:", "Frags:", "Kelvoer:"}};
    if (!players) return rows;
    for (const auto& p : *players) {
        std::string cycleName = "None";
        // Mesh indices are 1-based, so an index of 0, a negative index or one past the end of the
        // cycle list shows "None".
        if (p->meshIndex() > 0 && cycles && p->meshIndex() <= cycles->count())
            cycleName = trimmed(cycles->item(p->meshIndex())->getMeshName());
        rows.push_back({p->name(), decimal(p->score()), decimal(p->frags()), cycleName});
    }
    return rows;
}

void frmStats::drawStatistics(platform::Picture& pic) {
    const double W = pic.width();
    const int32_t leader = findFragLeader();
    platform::SavedAttributes saved(pic);
    // The four columns start at fifths of the width: a width of 4695 gives 0, 939, 1878 and 2817.
    const int columns[] = {0, static_cast<int>(nearest(W / 5)), static_cast<int>(nearest(2 * W / 5)),
                           static_cast<int>(nearest(3 * W / 5))};
    const auto rows = table();
    pic.setForeColor(kWhite);
    for (int c = 0; c < 4; ++c) pic.textOut(columns[c], 0, rows[0][static_cast<size_t>(c)]);
    double y = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
        // Each row sits one font size plus 3 below the last, so a font size of 8 puts the rows at
        // 11, 22 and 33.
        y = nearest(y + pic.fontSize() + 3);
        // Row r of the table is roster item r, because table lists the roster in order after the
        // header row.
        pic.setForeColor(static_cast<uint32_t>(players->item(static_cast<int32_t>(r))->color()));
        pic.setFontBold(static_cast<int32_t>(r) == leader);
        for (int c = 0; c < 4; ++c) pic.textOut(columns[c], static_cast<int>(y), rows[r][static_cast<size_t>(c)]);
    }
}

void frmStats::drawContent() {
    // The background is copied first so that text from the previous paint does not show through.
    copyFormBackground(*picCanvas);
    drawStatistics(*picCanvas);
}

}  // namespace kelvo::screens
