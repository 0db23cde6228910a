/*
 * Keeps a corner log of coloured lines and one large centred message, each shown until its age,
 * which grows by the ticks elapsed between draws, reaches its display time. Text is measured on a
 * reference picture, which setReferencePictureBox must supply before addSmallLog or setBigDisplay;
 * otherwise measureFailed shows a message box and the measured size reads as 0. draw changes the
 * picture's font, colours and fill style while it draws, then puts them back.
 */
#include "game/match/Announcement.h"

#include <algorithm>
#include <string_view>

#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/Services.h"
#include "platform/io/Ansi.h"

namespace kelvo::match {

namespace {

// A picture takes only positive point sizes; a size that was never set draws in the smallest.
float points(int32_t size) { return static_cast<float>(std::max(size, 1)); }

int32_t characters(const std::string& text) { return static_cast<int32_t>(platform::io::characterCount(text)); }

// The first `count` characters of a UTF-8 text.
std::string_view leading(const std::string& text, int32_t count) {
    std::size_t at = 0;
    // Counts only bytes that start a character (not 10xxxxxx) and stops on the start of character
    // `count`, so it is excluded. For "hé!" and count 2, 'h' and 'é' are counted, '!' at byte 3
    // breaks, and 3 bytes remain. A count at or past the character total keeps the whole text.
    for (int32_t n = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0) != 0x80 && n++ == count) break;
    }
    return std::string_view(text).substr(0, at);
}

// Puts back the font a measurement or a draw changed. The size is kept as a whole number, so
// a fractional size comes back rounded.
class FontRestorer {
public:
    // The destructor also runs when a measurement throws, so the reference picture's font is back
    // before the catch in measureLineHeight or measureText.
    explicit FontRestorer(platform::Picture& pic)
        : pic_(pic), name_(pic.fontName()), size_(nearestLong(pic.fontSize())) {}
    ~FontRestorer() {
        pic_.setFontSize(points(size_));
        pic_.setFontName(name_);
    }
    FontRestorer(const FontRestorer&) = delete;
    FontRestorer& operator=(const FontRestorer&) = delete;

private:
    platform::Picture& pic_;
    std::string name_;
    int32_t size_;
};

}  // namespace

// Four log lines until setMaxSmallLogCount says otherwise; the first draw counts elapsed time from
// construction.
Announcement::Announcement() : slots_(4), lastDraw_(platform::GetTickCount()) {}

void Announcement::setReferencePictureBox(platform::Picture* pic) { reference_ = pic; }

// Only stores the name, used by later draws and measurements; the result is always false.
bool Announcement::setFont(const std::string& font) {
    fontName_ = font;
    return false;
}

void Announcement::setFontSize(std::optional<int32_t> smallLogSize, std::optional<int32_t> bigDisplaySize) {
    if (smallLogSize) {
        logFontSize_ = *smallLogSize;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            slots_[i].fontSize = logFontSize_;
            // Stacks the slots one font size apart below the corner: size 12 and cornerY_ 100 give
            // 112, 124, 136, 148.
            slots_[i].y = logFontSize_ * static_cast<int32_t>(i + 1) + cornerY_;
        }
    }
    if (bigDisplaySize) big_.fontSize = *bigDisplaySize;
}

void Announcement::setMaxSmallLogCount(int32_t num) {
    // A fresh install's display settings hold 0 lines; the log always keeps at least one.
    const auto capacity = static_cast<std::size_t>(std::max(num, 1));
    // Shrinking erases the oldest lines at the front, so the newest stay: 5 lines into 3 slots
    // drop the first 2. Growing adds empty slots.
    if (static_cast<std::size_t>(count_) > capacity) {
        slots_.erase(slots_.begin(), slots_.begin() + (count_ - static_cast<int32_t>(capacity)));
        count_ = static_cast<int32_t>(capacity);
    }
    slots_.resize(capacity);
}

void Announcement::setUpperLeftCornerSmallLog(int32_t UpperX, int32_t UpperY) {
    cornerX_ = UpperX;
    cornerY_ = UpperY;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].x = UpperX;
        slots_[i].y = slots_[i].fontSize * static_cast<int32_t>(i + 1) + UpperY;
    }
}

void Announcement::setBigDisplayCenterPos(int32_t CenterX, int32_t CenterY) {
    centreX_ = CenterX;
    centreY_ = CenterY;
}

void Announcement::setDisplayTimes(std::optional<int32_t> smallLogTimeInMilliseconds,
                                   std::optional<int32_t> bigDisplayTimeInMilliseconds) {
    if (smallLogTimeInMilliseconds) logTime_ = *smallLogTimeInMilliseconds;
    if (bigDisplayTimeInMilliseconds) bigTime_ = *bigDisplayTimeInMilliseconds;
}

void Announcement::addSmallLog(const std::string& prompt, int32_t c) {
    const auto capacity = static_cast<int32_t>(slots_.size());
    // count_ counts the new line before the check, so it is its one-based slot while there is
    // room.
    ++count_;
    if (count_ <= capacity) {
        DisplayLine& s = slots_[static_cast<std::size_t>(count_ - 1)];
        s.text = prompt;
        s.colour = c;
        s.length = characters(prompt);
        s.fontSize = logFontSize_;
    } else {
        // Full: the oldest line drops off the top; the new one keeps the last slot's font size.
        std::move(slots_.begin() + 1, slots_.end(), slots_.begin());
        DisplayLine& s = slots_.back();
        s.text = prompt;
        s.colour = c;
        s.length = characters(prompt);
        count_ = capacity;
    }
    // Lay the whole log out again and restart it.
    DisplayLine& first = slots_.front();
    first.x = cornerX_;
    first.y = cornerY_;
    first.age = 0;
    for (int32_t i = 1; i < count_; ++i) {
        DisplayLine& s = slots_[static_cast<std::size_t>(i)];
        s.x = cornerX_;
        s.age = 0;
        s.y = nearestLong(slots_[static_cast<std::size_t>(i - 1)].y + measureLineHeight(s.text));
    }
}

void Announcement::setBigDisplay(const std::string& prompt, int32_t c) {
    big_.text = prompt;
    big_.age = 0;
    big_.length = characters(prompt);
    int32_t halfWidth = 0, halfHeight = 0;
    measureText(big_, halfWidth, halfHeight);
    // Only the horizontal position is centred; y is centreY_ itself and halfHeight is not read.
    big_.x = centreX_ - halfWidth;
    big_.y = centreY_;
    big_.colour = c;
}

void Announcement::draw(platform::Picture& pic, bool drawSmallLog, bool drawBigDisplay) {
    // The font is restored when the inner block ends; these three are restored after it.
    const uint32_t foreColor = pic.foreColor();
    const uint32_t fillColor = pic.fillColor();
    const int fillStyle = pic.fillStyle();
    {
        FontRestorer font(pic);
        pic.setFontName(fontName_);

        const uint32_t now = platform::GetTickCount();
        // Unsigned subtraction keeps the difference right across the wrap.
        const uint32_t elapsed = now - lastDraw_;  // modulo 2^32: the tick count wraps after 49 days
        lastDraw_ = now;

        if (drawSmallLog) {
            for (int32_t i = 0; i < count_; ++i) {
                DisplayLine& s = slots_[static_cast<std::size_t>(i)];
                s.age += static_cast<float>(elapsed);
                // A line is drawn while its age is below logTime_: with logTime_ 3000 it shows
                // until 3000 ms have built up. Expired lines keep ageing but are skipped.
                if (!(s.age < static_cast<float>(logTime_))) continue;
                pic.setFontSize(points(s.fontSize));
                pic.setForeColor(static_cast<uint32_t>(s.colour));
                // Each line gets a solid box filled with colour 0, the size of its text, behind
                // it.
                pic.setFillColor(0);
                pic.setFillStyle(platform::vbFSSolid);
                const int32_t width = nearestLong(pic.textWidth(s.text));
                const float height = pic.textHeight(s.text);
                pic.rectangle(s.x, s.y, s.x + width, nearestLong(s.y + height));
                pic.textOut(s.x, s.y, leading(s.text, s.length));
            }
        }
        if (drawBigDisplay) {
            big_.age += static_cast<float>(elapsed);
            // The big message also needs text of at least one character.
            if (big_.age < static_cast<float>(bigTime_) && big_.length > 0) {
                pic.setFontSize(points(big_.fontSize));
                pic.setForeColor(static_cast<uint32_t>(big_.colour));
                pic.textOut(big_.x, big_.y, leading(big_.text, big_.length));
            }
        }
    }
    pic.setForeColor(foreColor);
    pic.setFillColor(fillColor);
    pic.setFillStyle(fillStyle);
}

// Measures at the log font size, whatever size the line will be drawn at.
float Announcement::measureLineHeight(const std::string& text) {
    if (!reference_) {
        measureFailed();
        return 0;
    }
    try {
        FontRestorer font(*reference_);
        reference_->setFontName(fontName_);
        reference_->setFontSize(points(logFontSize_));
        return reference_->textHeight(text);
    } catch (const Error&) {
        measureFailed();
        return 0;
    }
}

void Announcement::measureText(const DisplayLine& line, int32_t& halfWidth, int32_t& halfHeight) {
    if (!reference_) {
        measureFailed();
        halfWidth = halfHeight = 0;
        return;
    }
    try {
        FontRestorer font(*reference_);
        reference_->setFontName(fontName_);
        reference_->setFontSize(points(line.fontSize));
        halfWidth = nearestLong(reference_->textWidth(line.text) / 2);
        halfHeight = nearestLong(reference_->textHeight(line.text) / 2);
    } catch (const Error&) {
        measureFailed();
        halfWidth = halfHeight = 0;
    }
}

// Shows a critical message box and nothing more; the caller supplies the zero size.
void Announcement::measureFailed() {
    platform::MsgBox(
        "Erreur dans Announcement.  Le reference RefPic n'existe pas.  Appelle setReferencePictureBox avant "
        "d'utilizer functionalite de la classe.",
        platform::vbCritical, "Announcement Exception");
}

}  // namespace kelvo::match
