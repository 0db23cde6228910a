#include "game/play/Announcement.h"

#include <QGuiApplication>
#include <algorithm>
#include <string_view>

#include "platform/Error.h"
#include "platform/draw/Fonts.h"
#include "platform/Numbers.h"
#include "platform/draw/Picture.h"
#include "platform/Services.h"
#include "platform/io/Ansi.h"

namespace kelvo::play {

namespace {

// Room made up front in each line's text: longer texts still fit, growing their slot once.
constexpr std::size_t kTextRoom = 128;

// A picture takes only positive point sizes; a size that was never set draws in the smallest.
float points(int32_t size) { return static_cast<float>(std::max(size, 1)); }

int32_t characters(const std::string& text) { return static_cast<int32_t>(platform::io::characterCount(text)); }

// The first `count` characters of a UTF-8 text.
std::string_view leading(const std::string& text, int32_t count) {
    std::size_t at = 0;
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

void measureFailed() {
    platform::MsgBox(
        "Erreur dans Announcement.  Le reference RefPic n'existe pas.  Appelle setReferencePictureBox avant "
        "d'utilizer functionalite de la classe.",
        platform::vbCritical, "Announcement Exception");
}

// Measures on the reference picture in the log's font face at `size` points, putting the
// picture's font back; nothing, after the failure box, when the picture refuses the size.
template <class Measure>
std::optional<float> measuredOn(platform::Picture& reference, const std::string& font, int32_t size,
                                Measure measure) {
    try {
        FontRestorer restorer(reference);
        reference.setFontName(font);
        reference.setFontSize(points(size));
        return measure(reference);
    } catch (const Error&) {
        measureFailed();
        return std::nullopt;
    }
}

}  // namespace

Announcement::Announcement() : slots_(4), lastDraw_(platform::GetTickCount()) {
    reserveTexts();
    big_.text.reserve(kTextRoom);
}

void Announcement::reserveTexts() {
    for (DisplayLine& s : slots_) s.text.reserve(kTextRoom);
}

void Announcement::setReferencePictureBox(platform::Picture* pic) {
    placeBigDisplay();
    reference_ = pic;
}

bool Announcement::setFont(const std::string& font) {
    placeBigDisplay();
    fontName_ = font;
    return false;
}

void Announcement::setFontSize(std::optional<int32_t> smallLogSize, std::optional<int32_t> bigDisplaySize) {
    if (smallLogSize) {
        logFontSize_ = *smallLogSize;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            slots_[i].fontSize = logFontSize_;
            slots_[i].y = logFontSize_ * static_cast<int32_t>(i + 1) + cornerY_;
        }
    }
    if (bigDisplaySize) {
        placeBigDisplay();
        bigFontSize_ = big_.fontSize = *bigDisplaySize;
    }
}

void Announcement::setMaxSmallLogCount(int32_t num) {
    // A fresh install's display settings hold 0 lines; the log always keeps at least one.
    const auto capacity = static_cast<std::size_t>(std::max(num, 1));
    if (static_cast<std::size_t>(count_) > capacity) {
        slots_.erase(slots_.begin(), slots_.begin() + (count_ - static_cast<int32_t>(capacity)));
        count_ = static_cast<int32_t>(capacity);
    }
    slots_.resize(capacity);
    reserveTexts();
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
    placeBigDisplay();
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
    ++count_;
    DisplayLine* line = nullptr;
    if (count_ <= capacity) {
        line = &slots_[static_cast<std::size_t>(count_ - 1)];
        line->fontSize = logFontSize_;
    } else {
        // Full: the oldest line drops off the top and its slot, text storage and all, comes
        // round to the bottom for the new line, which keeps the last slot's font size.
        const int32_t lastSize = slots_.back().fontSize;
        std::rotate(slots_.begin(), slots_.begin() + 1, slots_.end());
        line = &slots_.back();
        line->fontSize = lastSize;
        count_ = capacity;
    }
    line->text.assign(prompt);
    line->colour = c;
    line->length = characters(prompt);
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
    big_.text.assign(prompt);
    big_.age = 0;
    big_.length = characters(prompt);
    big_.y = centreY_;
    big_.colour = c;
    big_.fontSize = bigFontSize_;
    // Measuring a text allocates: it waits until the place is wanted, unless it cannot succeed.
    big_.x = centreX_;
    bigPlaced_ = reference_ == nullptr;
    if (bigPlaced_) measureFailed();
}

void Announcement::placeBigDisplay() const {
    if (bigPlaced_) return;
    bigPlaced_ = true;
    std::optional<float> width = widthAt(big_.text, big_.fontSize);
    // A long headline in a split-screen viewport would run off both edges: it steps down in
    // size until it fits, but never below what can still be read.
    constexpr int32_t kSmallest = 8;
    const float room = reference_->scaleWidth();
    if (width && *width > room && big_.fontSize > kSmallest) {
        // Widths grow about linearly with the size: start from the proportional guess.
        int32_t size = std::clamp(static_cast<int32_t>(big_.fontSize * room / *width), kSmallest, big_.fontSize - 1);
        width = widthAt(big_.text, size);
        while (width && *width > room && size > kSmallest) width = widthAt(big_.text, --size);
        big_.fontSize = size;
    }
    big_.x = centreX_ - (width ? nearestLong(*width / 2) : 0);
}

void Announcement::draw(platform::Picture& pic, bool drawSmallLog, bool drawBigDisplay) {
    const uint32_t foreColor = pic.foreColor();
    const uint32_t fillColor = pic.fillColor();
    const int fillStyle = pic.fillStyle();
    {
        placeBigDisplay();
        FontRestorer font(pic);
        pic.setFontName(fontName_);

        const uint32_t now = platform::GetTickCount();
        const uint32_t elapsed = now - lastDraw_;  // modulo 2^32: the tick count wraps after 49 days
        lastDraw_ = now;

        if (drawSmallLog) {
            for (int32_t i = 0; i < count_; ++i) {
                DisplayLine& s = slots_[static_cast<std::size_t>(i)];
                s.age += static_cast<float>(elapsed);
                if (!(s.age < static_cast<float>(logTime_))) continue;
                pic.setFontSize(points(s.fontSize));
                pic.setForeColor(static_cast<uint32_t>(s.colour));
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

bool Announcement::LineHeight::fits(const platform::Picture& pic, const std::string& font, int32_t size) const {
    return valid && picture == &pic && fontSize == size && fontName == font && bold == pic.fontBold() &&
           italic == pic.fontItalic() && scaleMode == pic.scaleMode() &&
           fontGeneration == platform::fontRegistrationGeneration() &&
           application == (QGuiApplication::instance() != nullptr);
}

void Announcement::LineHeight::store(const platform::Picture& pic, const std::string& font, int32_t size,
                                     float measured) {
    picture = &pic;
    fontName = font;
    fontSize = size;
    bold = pic.fontBold();
    italic = pic.fontItalic();
    scaleMode = pic.scaleMode();
    fontGeneration = platform::fontRegistrationGeneration();
    application = QGuiApplication::instance() != nullptr;
    height = measured;
    valid = true;
}

float Announcement::measureLineHeight(const std::string& text) {
    if (!reference_) {
        measureFailed();
        return 0;
    }
    // One line is as high as its font; a text with line breaks is as many lines high.
    const bool oneLine = text.find_first_of("\r\n") == std::string::npos;
    if (oneLine && lineHeight_.fits(*reference_, fontName_, logFontSize_)) return lineHeight_.height;
    const auto height = measuredOn(*reference_, fontName_, logFontSize_,
                                   [&](const platform::Picture& pic) { return pic.textHeight(text); });
    if (oneLine && height) lineHeight_.store(*reference_, fontName_, logFontSize_, *height);
    return height.value_or(0.0f);
}

std::optional<float> Announcement::widthAt(const std::string& text, int32_t size) const {
    return measuredOn(*reference_, fontName_, size, [&](const platform::Picture& pic) { return pic.textWidth(text); });
}

}  // namespace kelvo::play
