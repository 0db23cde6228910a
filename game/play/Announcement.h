#pragma once
// The match's on-screen messages: a small log of coloured lines in the upper left of each
// viewport (kills, flag events, results), each in a black box, and one big headline near the
// top third ("PLAY", a winner). Lines show for a display time after they were last (re)started;
// adding a line restarts the whole log. Texts are measured on a reference picture and drawn
// into whichever picture the caller passes.
//
// Adding a line or setting the big text allocates nothing once the log is set up: the slots'
// texts keep their storage, a line's height is measured once per font, and the big text is
// measured on the reference picture when it is first read or drawn.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::platform { class Picture; }

namespace kelvo::play {

struct DisplayLine {
    int32_t x = 0;
    int32_t y = 0;
    float age = 0;  // milliseconds since the line was last (re)started
    int32_t length = 0;  // characters of text drawn
    int32_t fontSize = 0;
    std::string text;
    int32_t colour = 0;  // 0x00BBGGRR
};

class Announcement {
public:
    Announcement();

    // The picture every text is measured on; kept by reference, it must outlive its use here
    // (a big text is measured when first read or drawn).
    void setReferencePictureBox(platform::Picture* pic);
    // Always false.
    bool setFont(const std::string& font);
    // A given log size also goes into every log slot, which is laid out again below the corner.
    void setFontSize(std::optional<int32_t> smallLogSize, std::optional<int32_t> bigDisplaySize = std::nullopt);
    // Capacity of the log, at least 1. A smaller capacity keeps the newest lines.
    void setMaxSmallLogCount(int32_t num);
    void setUpperLeftCornerSmallLog(int32_t UpperX, int32_t UpperY);
    // Where later big texts are centred; a big text already set stays where it is.
    void setBigDisplayCenterPos(int32_t CenterX, int32_t CenterY);
    void setDisplayTimes(std::optional<int32_t> smallLogTimeInMilliseconds,
                         std::optional<int32_t> bigDisplayTimeInMilliseconds = std::nullopt);

    // Appends a line at the bottom (the oldest goes when the log is full) and restarts the log.
    void addSmallLog(const std::string& prompt, int32_t c);
    // Replaces the big text: centred on the centre x, its top edge on the centre y. A text wider
    // than the reference picture is drawn smaller, down to 8 points, so that it fits.
    void setBigDisplay(const std::string& prompt, int32_t c);

    // Draws the log and/or the big text, ageing only the part drawn; the picture's text colour,
    // font, fill colour and fill style are as they were afterwards.
    void draw(platform::Picture& pic, bool drawSmallLog, bool drawBigDisplay);

    // State, for the window and for tests.
    int32_t smallLogCount() const { return count_; }
    int32_t maxSmallLogCount() const { return static_cast<int32_t>(slots_.size()); }
    // Slot i, 1 = the oldest and top line.
    const DisplayLine& smallLog(int32_t i) const { return slots_[static_cast<std::size_t>(i - 1)]; }
    const DisplayLine& bigDisplay() const {
        placeBigDisplay();
        return big_;
    }
    const std::string& fontName() const { return fontName_; }
    int32_t smallLogFontSize() const { return logFontSize_; }
    int32_t smallLogTime() const { return logTime_; }
    int32_t bigDisplayTime() const { return bigTime_; }

private:
    // The height of one line of the log font on the reference picture, with everything it
    // depends on: the same font on the same picture gives the same height whatever the text.
    struct LineHeight {
        const platform::Picture* picture = nullptr;
        std::string fontName;
        int32_t fontSize = 0;
        bool bold = false;
        bool italic = false;
        int scaleMode = 0;
        int fontGeneration = 0;
        bool application = false;
        float height = 0;
        bool valid = false;

        bool fits(const platform::Picture& pic, const std::string& font, int32_t size) const;
        void store(const platform::Picture& pic, const std::string& font, int32_t size, float measured);
    };

    float measureLineHeight(const std::string& text);
    std::optional<float> widthAt(const std::string& text, int32_t size) const;
    // Centres the big text set last, if it has not been measured yet. Whatever its place depends
    // on is changed only after this.
    void placeBigDisplay() const;
    void reserveTexts();

    platform::Picture* reference_ = nullptr;
    std::string fontName_ = "MS Sans Serif";
    int32_t logFontSize_ = 8;
    std::vector<DisplayLine> slots_;
    int32_t count_ = 0;
    int32_t logTime_ = 50;
    int32_t bigTime_ = 50;
    int32_t cornerX_ = 0;
    int32_t cornerY_ = 0;
    int32_t centreX_ = 0;
    int32_t centreY_ = 0;
    mutable DisplayLine big_;
    int32_t bigFontSize_ = 0;  // as set; big_.fontSize is what the text set last fits in
    mutable bool bigPlaced_ = true;
    LineHeight lineHeight_;
    uint32_t lastDraw_ = 0;
};

}  // namespace kelvo::play
