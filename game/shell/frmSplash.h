#pragma once
// The full-screen logo shown while the program loads: the logo stretched over the screen and
// one pulsing line of text near the bottom, "Loading..." and, once the owner is done,
// "Loading complete.  Press any key to continue".
#include <cstdint>
#include <memory>

#include <QTimer>
#include <QWidget>

#include "platform/draw/Picture.h"

namespace kelvo::media {
class CImage;
}
namespace kelvo::platform {
class PictureWidget;
}

namespace kelvo::shell {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    void doneLoading() { loading_ = false; }
    bool pressedUnloadKey() const { return keyPressed_; }

    // One tick of the text's colour and the repaint of the canvas.
    void Timer1_Timer();
    const platform::Picture& canvas() const { return picCanvas_; }
    int32_t red() const { return colour_[0]; }
    int32_t green() const { return colour_[1]; }
    int32_t blue() const { return colour_[2]; }
    // Sets a colour and its direction (tests start the wander from a known state).
    void setColour(int channel, int32_t value, bool rising) {
        colour_[channel] = value;
        rising_[channel] = rising;
    }

    static constexpr const char* kLoadingText = "Loading...";
    static constexpr const char* kDoneText = "Loading complete.  Press any key to continue";

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitFont();

    std::unique_ptr<media::CImage> logo_;
    platform::Picture picCanvas_;
    platform::PictureWidget* canvasWidget_ = nullptr;  // shows picCanvas_, the whole window
    QTimer Timer1_;
    bool loading_ = true;
    bool keyPressed_ = false;
    bool fitted_ = false;
    int32_t colour_[3] = {0, 0, 0};
    bool rising_[3] = {true, true, true};
};

}  // namespace kelvo::shell
