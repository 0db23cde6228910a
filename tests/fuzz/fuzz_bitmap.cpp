// Windows bitmaps (".bmp", ".dib"): a picture of the size the header gives, or none; what loads
// becomes a picture the blitters take.
#include <algorithm>

#include "media/CImage.h"
#include "tests/fuzz/FuzzTarget.h"

KELVO_FUZZ_TARGET(bitmap) {
    const std::string name = kelvo::fuzz::writeInput(size && (data[0] & 1) ? "fuzz.dib" : "fuzz.bmp", data, size);
    const QImage image = kelvo::media::loadPictureFile(name);
    if (image.isNull()) return 0;
    kelvo::fuzz::require(image.width() > 0 && image.height() > 0, "a loaded picture has pixels");
    kelvo::media::cAlphaDibSection dib;
    if (dib.CreateFromImage(image)) {
        const auto half = dib.Resample(std::max(1, dib.height() / 2), std::max(1, dib.width() / 2));
        (void)half;
    }
    return 0;
}
