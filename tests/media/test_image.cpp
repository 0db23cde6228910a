// Images: reading real bitmap files, drawing with both back-ends, pixel access.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>

#include "media/CImage.h"
#include "platform/Error.h"
#include "platform/Paths.h"

namespace {

using namespace kelvo::media;
using kelvo::platform::Picture;
namespace fs = std::filesystem;

const fs::path kData = KELVO_MEDIA_TEST_DATA;

// Additive draws bind the blend library from the program folder.
const bool kProgramFolderSet = (kelvo::platform::setProgramFolder(KELVO_TEST_PROGRAM_DIR), true);

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// Reads one pixel of the picture's QImage and keeps only its red, green and blue parts, so the
// alpha byte never takes part in a comparison.
Rgb at(const Picture& pic, int x, int y) {
    const QRgb p = pic.image().pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

// qRgb gives an opaque pixel, so every pixel of the returned picture has alpha 255 as well as the
// given colour.
Picture filled(int w, int h, Rgb c) {
    Picture pic(w, h);
    pic.image().fill(qRgb(c.r, c.g, c.b));
    return pic;
}

// ImageMagick's own listing of a picture: "x,y: (r,g,b) ...", 8 or 16 bits per channel.
std::map<std::pair<int, int>, Rgb> listing(const fs::path& txt) {
    // The first line is the header, whose fourth number, after the "x,y" size, is the largest
    // value a channel can take.
    std::ifstream in(txt);
    std::string line;
    std::getline(in, line);
    // The regex keeps only the third comma-separated number after the colon, for example 255 for
    // an 8-bit listing or 65535 for a 16-bit one.
    const int max = std::stoi(std::regex_replace(line, std::regex(".*: \\d+,\\d+,(\\d+),.*"), "$1"));
    std::map<std::pair<int, int>, Rgb> out;
    std::regex row("(\\d+),(\\d+): \\((\\d+),(\\d+),(\\d+)\\).*");
    std::smatch m;
    // Lines that do not look like "x,y: (r,g,b)", such as comments, are skipped without ending the
    // read.
    while (std::getline(in, line))
        if (std::regex_match(line, m, row)) {
            // Rounds each channel to the 0..255 range: with max 65535 a value of 32768 gives
            // (32768 * 255 + 32767) / 65535 = 128, and with max 255 every value maps to itself.
            auto scale = [&](int i) { return (std::stoi(m[i]) * 255 + max / 2) / max; };
            out[{std::stoi(m[1]), std::stoi(m[2])}] = {scale(3), scale(4), scale(5)};
        }
    return out;
}

// Gives each test an empty scratch folder that is created before the test and deleted with all its
// contents afterwards.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep folders apart when several test runs or tests
        // share one temporary folder.
        dir_ = fs::temp_directory_path() / ("kelvo_image_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A bitmap file of the given rows of pixels, written by Qt.
    std::string bitmap(const std::vector<std::vector<Rgb>>& rows, const std::string& name = "s.bmp") {
        // The width is taken from the first row, so rows must not be empty and every row must have
        // that many pixels.
        QImage img(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(rows[y][x].r, rows[y][x].g, rows[y][x].b));
        const fs::path p = dir_ / name;
        // A failed save is reported as a test failure, but the path is still returned so the
        // caller goes on.
        EXPECT_TRUE(img.save(QString::fromStdString(p.string()), "BMP"));
        return p.string();
    }
    CImage load(const std::string& file, bool additive) {
        CImage image;
        // The boolean chooses the back-end: true for the additive one, false for the
        // alpha-blending one.
        image.LoadSprite(file, 32, additive);
        return image;
    }
    fs::path dir_;
};

TEST_F(ImageTest, BitmapsWrittenByImageMagickReadPixelForPixel) {
    struct Case {
        const char* file;
        const char* listing;
    };
    // The three gradient bitmaps share one listing because they store the same pixels in different
    // layouts; the palette bitmap has its own.
    const Case cases[] = {{"rgb24.bmp", "grad.txt"},
                          {"rgb24_topdown.bmp", "grad.txt"},
                          {"argb32.bmp", "grad.txt"},
                          {"pal8.bmp", "pal8.txt"}};
    for (const Case& c : cases) {
        const auto expected = listing(kData / c.listing);
        ASSERT_FALSE(expected.empty()) << c.listing;
        for (bool additive : {true, false}) {
            CImage image = load((kData / c.file).string(), additive);
            image.unlockImage();
            // The map is ordered by (x, y), so its last key is the bottom-right pixel when the
            // listing covers a full grid, which gives the width and height.
            const int w = expected.rbegin()->first.first + 1, h = expected.rbegin()->first.second + 1;
            // The additive back-end reports the last pixel index, one less than the size, while
            // the alpha back-end reports the size itself.
            EXPECT_EQ(image.getWidth(), additive ? w - 1 : w) << c.file;
            EXPECT_EQ(image.getHeight(), additive ? h - 1 : h) << c.file;
            if (!additive) continue;  // the alpha back-end's copy is laid out as one block, bottom row first
            for (const auto& [pos, rgb] : expected) {
                Rgb got{-1, -1, -1};
                // Pixel reads work only after the unlockImage call above; at that point every
                // pixel of the listing must match.
                image.getRGBPixel(pos.first, pos.second, got.r, got.g, got.b);
                ASSERT_EQ(got, rgb) << c.file << " at " << pos.first << "," << pos.second;
            }
        }
    }
}

TEST_F(ImageTest, DibFilesAreBitmapsAndBadFilesRaiseTheLoadError) {
    // An upper-case ".DIB" name containing a space must still be read as an ordinary bitmap.
    fs::copy_file(kData / "rgb24.bmp", dir_ / "frame 1.DIB");
    CImage dib = load((dir_ / "frame 1.DIB").string(), true);
    EXPECT_EQ(dib.getWidth(), 4);

    // The file starts with the two-letter bitmap signature but has no valid header behind it.
    std::ofstream(dir_ / "junk.bmp") << "BM this is no bitmap";
    std::ifstream whole(kData / "rgb24.bmp", std::ios::binary);
    // Only the first 40 bytes of a real bitmap are kept, which cuts the header off.
    std::ofstream(dir_ / "cut.bmp", std::ios::binary) << std::string(std::istreambuf_iterator<char>(whole), {}).substr(0, 40);
    for (const std::string name : {"missing.bmp", "junk.bmp", "cut.bmp", ""})
        for (bool additive : {true, false}) {
            // The empty name stands for the scratch folder itself, a path that exists but is not a
            // file.
            const std::string file = name.empty() ? dir_.string() : (dir_ / name).string();
            CImage image;
            try {
                image.LoadSprite(file, 32, additive);
                ADD_FAILURE() << file << " loaded";
            } catch (const kelvo::Error& e) {
                EXPECT_EQ(e.number(), 1);
                // The message contains the exact path that was passed in, so each bad file can be
                // told apart.
                EXPECT_EQ(e.description(), "Exception in CImage.  Cannot loadSprite->filename: " + file);
            }
            // A failed load leaves the image with width -1 on both back-ends.
            EXPECT_EQ(image.getWidth(), -1);
        }
}

TEST_F(ImageTest, DamagedBitmapsLoadOrRaiseTheLoadError) {
    // A fixed seed makes every run produce the same damaged files.
    std::mt19937 rng(7);
    for (const char* name : {"rgb24.bmp", "pal8.bmp", "argb32.bmp"}) {
        std::ifstream in(kData / name, std::ios::binary);
        const std::string good((std::istreambuf_iterator<char>(in)), {});
        for (int round = 0; round < 150; ++round) {
            // Keeps a prefix of random length, from empty up to the whole file.
            std::string bytes = good.substr(0, rng() % (good.size() + 1));
            // Overwrites up to five random positions with random bytes, unless the prefix is
            // empty.
            for (int flips = int(rng() % 6); flips > 0 && !bytes.empty(); --flips) bytes[rng() % bytes.size()] = char(rng());
            const fs::path p = dir_ / "damaged.bmp";
            std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
            for (bool additive : {true, false}) {
                CImage image;
                try {
                    image.LoadSprite(p.string(), 32, additive);
                } catch (const kelvo::Error& e) {
                    EXPECT_EQ(e.number(), 1);
                    continue;
                }
                // Any file that loads must then survive a draw, an unlock, a pixel read at the
                // reported corner and a relock, with no error and no crash.
                Picture pic(8, 8);
                int alpha = 255;
                image.draw(pic, 0, 0, 8, 8, additive, alpha);
                image.unlockImage();
                int r, g, b;
                image.getRGBPixel(image.getWidth(), image.getHeight(), r, g, b);
                image.lockImage();
            }
        }
    }
}

TEST_F(ImageTest, RowsPastTheEndOfAShortBitmapAreBlack) {
    const std::string path = bitmap(std::vector<std::vector<Rgb>>(64, std::vector<Rgb>(64, Rgb{10, 20, 30})));
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 54u);
    // Bytes 10 to 12 of a bitmap file header give the start of the pixel data, little-endian; a 64
    // x 64 file keeps that offset below 2^24.
    const uint32_t offset = uint8_t(bytes[10]) | uint8_t(bytes[11]) << 8 | uint8_t(bytes[12]) << 16;
    // The pixel data is split evenly into 64 rows, so this is the stored length of one row,
    // padding included.
    const size_t rowBytes = (bytes.size() - offset) / 64;
    // Only the first two stored rows remain after the header.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, offset + 2 * rowBytes);
    // Freed memory of the picture's size, full of a colour: a reader that leaves rows alone shows it.
    {
        const std::vector<std::vector<uint32_t>> junk(8, std::vector<uint32_t>(64 * 64, 0xFFABABABu));
        ASSERT_EQ(junk.back().back(), 0xFFABABABu);
    }
    const QImage image = loadPictureFile(path);
    ASSERT_EQ(image.size(), QSize(64, 64));
    int wrong = 0;
    // Bottom-up storage puts the two surviving rows at y 62 and 63, which must hold 10, 20, 30
    // (0x0A141E); every other row must be black.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            wrong += (image.pixel(x, y) & 0xFFFFFFu) != (y >= 62 ? 0x0A141Eu : 0u);  // the file is bottom-up
    EXPECT_EQ(wrong, 0);
}

TEST_F(ImageTest, AdditiveDrawKeepsBlackInvisibleAndSaturates) {
    const Rgb black{0, 0, 0}, grey{100, 100, 100}, red{255, 0, 0}, dim{10, 20, 30};
    // A 2 x 2 sprite with black at the top left, grey at the top right, red at the bottom left and
    // dim at the bottom right.
    CImage image = load(bitmap({{black, grey}, {red, dim}}), true);
    Picture pic = filled(8, 8, {200, 100, 0});
    int alpha = 255;
    image.draw(pic, 2, 2, 6, 6, true, alpha);  // each sprite pixel becomes 2 x 2
    // Black adds nothing, so the whole top-left 2 x 2 block keeps the picture's colour.
    EXPECT_EQ(at(pic, 2, 2), (Rgb{200, 100, 0}));
    EXPECT_EQ(at(pic, 3, 3), (Rgb{200, 100, 0}));
    // Grey block: 200 + 100 = 300 is capped at 255, 100 + 100 = 200, and 0 + 100 = 100.
    EXPECT_EQ(at(pic, 4, 2), (Rgb{255, 200, 100}));
    // Red block: 200 + 255 is capped at 255, while green and blue keep 100 and 0.
    EXPECT_EQ(at(pic, 2, 5), (Rgb{255, 100, 0}));
    // Dim block: 200 + 10, 100 + 20, 0 + 30.
    EXPECT_EQ(at(pic, 5, 5), (Rgb{210, 120, 30}));
    // The points just outside the (2,2)-(6,6) rectangle stay unchanged.
    EXPECT_EQ(at(pic, 1, 1), (Rgb{200, 100, 0}));
    EXPECT_EQ(at(pic, 6, 6), (Rgb{200, 100, 0}));
    // Adding colour does not change the picture's alpha.
    EXPECT_EQ(qAlpha(pic.image().pixel(4, 2)), 255);

    // Partly off the picture: the visible part is added, nothing else is touched.
    Picture edge = filled(4, 4, {0, 0, 0});
    // The rectangle is again 4 x 4, so the scale is still 2; only its bottom-right quarter, the
    // dim pixel, lands on the picture.
    image.draw(edge, -2, -2, 2, 2, true, alpha);
    EXPECT_EQ(at(edge, 0, 0), dim);
    EXPECT_EQ(at(edge, 2, 2), (Rgb{0, 0, 0}));
}

TEST_F(ImageTest, OpaqueAndAlphaBlendedDraws) {
    const Rgb c{200, 100, 50};
    const std::string file = bitmap({{c, c}, {c, c}});
    const Rgb under{40, 40, 40};
    // Safe mode, not additive: the rectangle is replaced whatever the alpha.
    CImage safe = load(file, true);
    Picture a = filled(6, 6, under);
    int alpha = 10;
    // With the additive back-end and the flag off, the rectangle from (1,1) up to but not
    // including (5,5) is overwritten, and alpha 10 has no effect.
    safe.draw(a, 1, 1, 5, 5, false, alpha);
    EXPECT_EQ(at(a, 1, 1), c);
    EXPECT_EQ(at(a, 4, 4), c);
    EXPECT_EQ(at(a, 5, 5), under);
    // Alpha back-end: the source scaled by alpha / 255 is added (the file's fourth bytes are 0).
    CImage blended = load(file, false);
    Picture b = filled(6, 6, under);
    alpha = 128;
    blended.draw(b, 1, 1, 5, 5, false, alpha);
    // 200 * 128 / 255, 100 * 128 / 255 and 50 * 128 / 255 come to 100, 50 and 25, each added to
    // 40.
    EXPECT_EQ(at(b, 2, 2), (Rgb{40 + 100, 40 + 50, 40 + 25}));
    EXPECT_EQ(at(b, 0, 0), under);
    alpha = 255;
    blended.draw(b, 1, 1, 5, 5, true, alpha);  // the flag means nothing to this back-end
    // At alpha 255 the full source is added to the result above: 140 + 200 is capped at 255, 90 +
    // 100 = 190, 65 + 50 = 115.
    EXPECT_EQ(at(b, 2, 2), (Rgb{255, 190, 115}));
    // A fourth byte written through pixel access acts as per-pixel alpha: opaque replaces.
    blended.unlockImage();
    // Writes x 0..2 by y 0..2, one row and one column past the 2 x 2 image, matching the inclusive
    // loop over getWidth and getHeight used below.
    for (int k = 0; k < 9; ++k) blended.setRGBPixel(k % 3, k / 3, 10, 20, 30, 255);
    blended.lockImage();
    blended.draw(b, 1, 1, 5, 5, false, alpha);
    EXPECT_EQ(at(b, 2, 2), (Rgb{10, 20, 30}));
}

// Clear source pixels (black, no alpha) leave the picture under them as it was, also where the
// draw stretches the source.
TEST_F(ImageTest, ClearPixelsOfAnAlphaBlendedDrawKeepThePictureUnder) {
    const Rgb c{200, 100, 50}, clear{0, 0, 0};
    // A 2 x 2 checkerboard, coloured at the top left and bottom right, with clear pixels in the
    // other two places.
    CImage blended = load(bitmap({{c, clear}, {clear, c}}), false);
    const Rgb under{40, 70, 90};
    Picture pic = filled(6, 6, under);
    int alpha = 128;
    // The 4 x 4 destination doubles each source pixel into a 2 x 2 block.
    blended.draw(pic, 1, 1, 5, 5, false, alpha);
    const Rgb lit{40 + 100, 70 + 50, 90 + 25};
    int keptWhole = 0;
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 5; ++x) {
            // The sum of the source column (x - 1) / 2 and source row (y - 1) / 2 is odd exactly
            // for the clear pixels.
            const bool clearSource = ((x - 1) / 2 + (y - 1) / 2) % 2 == 1;
            EXPECT_EQ(at(pic, x, y), clearSource ? under : lit) << x << ", " << y;
            keptWhole += clearSource;
        }
    // Half of the 16 drawn pixels come from clear source pixels.
    EXPECT_EQ(keptWhole, 8);
    EXPECT_EQ(at(pic, 0, 0), under);
}

TEST_F(ImageTest, VisibilityAlphaClampAndReversedRectangles) {
    const Rgb w{255, 255, 255};
    for (bool additive : {true, false}) {
        CImage image = load(bitmap({{w, w, w}}), additive);  // 3 x 1
        struct Case { int x1, y1, x2, y2; };
        // Each rectangle either lies wholly off the 8 x 8 picture on one side, or has zero width
        // or zero height.
        for (const Case& c : {Case{-5, 0, -1, 2}, Case{0, -4, 2, -1}, Case{2, 2, 2, 4}, Case{2, 2, 4, 2},
                              Case{8, 0, 10, 2}, Case{0, 8, 2, 10}}) {
            Picture pic = filled(8, 8, {0, 0, 0});
            int alpha = 255;
            image.draw(pic, c.x1, c.y1, c.x2, c.y2, additive, alpha);
            // Nothing in the picture may change, not even one pixel.
            EXPECT_EQ(pic.image(), filled(8, 8, {0, 0, 0}).image()) << additive << " " << c.x1 << "," << c.y1;
        }
        Picture pic = filled(8, 8, {0, 0, 0});
        int alpha = 300;
        // The alpha passed by reference is clamped in place to 0..255, and the caller sees the
        // clamped value.
        image.drawWH(pic, 1, 1, 2, 2, additive, alpha);
        EXPECT_EQ(alpha, 255);
        alpha = -5;
        image.drawWH(pic, 1, 1, 2, 2, additive, alpha);
        EXPECT_EQ(alpha, 0);

        // X2 < X1: the additive back-end draws |X2 - X1| wide from X1; the alpha back-end
        // reads the negative width as the image's own width.
        Picture rev = filled(8, 8, {0, 0, 0});
        alpha = 255;
        image.draw(rev, 2, 0, 0, 1, additive, alpha);
        // The alpha back-end draws the whole 3-pixel width, while the additive one draws the 2
        // pixels between x 2 and x 0.
        const int drawnWidth = additive ? 2 : 3;
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(at(rev, x, 0), (x >= 2 && x < 2 + drawnWidth) ? w : (Rgb{0, 0, 0})) << additive << " x " << x;
    }
}

TEST_F(ImageTest, ResampledOnlyWhenTheSizeChanges) {
    const Rgb c{1, 2, 3};
    CImage image = load(bitmap({{c, c}, {c, c}}), true);
    Picture pic(20, 20);
    int alpha = 255;
    // Three draws of the same size need only one resampled copy.
    for (int i = 0; i < 3; ++i) image.draw(pic, 0, 0, 5, 5, true, alpha);
    EXPECT_EQ(image.additiveDib()->resampleCount(), 1);
    // Widths go 7, 5, 7, 5, so each of the four draws changes the size and resamples once,
    // whatever the flag.
    for (int i = 0; i < 4; ++i) image.draw(pic, 0, 0, i % 2 ? 5 : 7, 5, i % 2 == 0, alpha);
    EXPECT_EQ(image.additiveDib()->resampleCount(), 5);
}

TEST_F(ImageTest, PixelAccessIsBracketedByUnlockAndLock) {
    const Rgb a{1, 2, 3}, b{4, 5, 6};
    for (bool additive : {true, false}) {
        CImage image = load(bitmap({{a, b}, {b, a}, {a, a}}), additive);  // 2 x 3
        int r = 7, g = 8, bl = 9;
        try {
            // A freshly loaded image is locked, so pixel access raises an error and the outputs
            // are left as they were.
            image.getRGBPixel(0, 0, r, g, bl);
            ADD_FAILURE();
        } catch (const kelvo::Error& e) {
            EXPECT_EQ(e.description(), "Cannot getRGBPixel on CImage because Image Ressource is Locked.");
        }
        try {
            image.setRGBPixel(0, 0, 1, 1, 1, 0);
            ADD_FAILURE();
        } catch (const kelvo::Error& e) {
            EXPECT_EQ(e.description(), "Cannot setRGBPixel on CImage because Image Ressource is Locked.");
        }

        image.unlockImage();
        EXPECT_EQ(image.getWidth(), additive ? 1 : 2);
        EXPECT_EQ(image.getHeight(), additive ? 2 : 3);
        // A loop over 0..getWidth x 0..getHeight visits the whole copy and stays inside it.
        for (int y = 0; y <= image.getHeight(); ++y)
            for (int x = 0; x <= image.getWidth(); ++x) image.setRGBPixel(x, y, 300, -4, 128, 0);
        // Reads outside the image leave all three outputs unchanged instead of raising an error.
        for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {image.getWidth() + 1, 0}, {0, image.getHeight() + 1}}) {
            r = 7, g = 8, bl = 9;
            image.getRGBPixel(x, y, r, g, bl);
            EXPECT_EQ((Rgb{r, g, bl}), (Rgb{7, 8, 9})) << x << "," << y;
        }
        image.getRGBPixel(1, 1, r, g, bl);
        EXPECT_EQ((Rgb{r, g, bl}), (Rgb{255, 0, 128}));
        image.lockImage();
        image.lockImage();  // a second lock leaves the picture alone

        // The written pixels are what is drawn from now on.
        Picture pic = filled(2, 3, {0, 0, 0});
        int alpha = 255;
        // The picture under is black and the written alpha is 0, so replacing and adding at alpha
        // 255 both give the written colour.
        image.draw(pic, 0, 0, 2, 3, false, alpha);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x) EXPECT_EQ(at(pic, x, y), (Rgb{255, 0, 128})) << additive;
    }
}

TEST_F(ImageTest, AlphaSectionSavesABitmapThatReadsBack) {
    const Rgb a{10, 20, 30}, b{200, 100, 0};
    cAlphaDibSection section;
    ASSERT_TRUE(section.CreateFromImage(loadPictureFile(bitmap({{a, b, a}, {b, a, b}}))));
    // The section is built from a Qt RGB32 bitmap, and its fourth bytes all read as zero.
    EXPECT_TRUE(section.AreAllAlphaBytesZero());
    const fs::path out = dir_ / "saved.bmp";
    ASSERT_TRUE(section.SavePicture(out.string()));
    // A fixed 58-byte lead plus four bytes for each of the 2 x 3 pixels, with no row padding.
    EXPECT_EQ(fs::file_size(out), 58u + 2 * 3 * 4);
    // Reading the saved file back through the additive back-end must give the same pixels.
    CImage back = load(out.string(), true);
    back.unlockImage();
    int r, g, bl;
    back.getRGBPixel(1, 0, r, g, bl);
    EXPECT_EQ((Rgb{r, g, bl}), b);
    back.getRGBPixel(1, 1, r, g, bl);
    EXPECT_EQ((Rgb{r, g, bl}), a);
    section.SetAlpha(128);
    // SetAlpha writes into the fourth bytes, so they are no longer all zero.
    EXPECT_FALSE(section.AreAllAlphaBytesZero());
    // A path inside a folder that does not exist makes the save raise an error instead of
    // returning false.
    EXPECT_THROW(section.SavePicture((dir_ / "no such folder" / "x.bmp").string()), kelvo::Error);
}

TEST_F(ImageTest, AlphaSectionCopiesStretchesAndResamples) {
    const Rgb k{0, 0, 0}, w{200, 100, 50};
    cAlphaDibSection section;
    ASSERT_TRUE(section.CreateFromImage(loadPictureFile(bitmap({{k, w}}))));  // 2 x 1

    // Stretches the 2 x 1 section to 3 pixels wide, which adds one pixel between the black and the
    // coloured one.
    const auto wider = section.Resample(1, 3);
    ASSERT_EQ(wider->width(), 3);
    Picture pic = filled(6, 2, {9, 9, 9});
    wider->PaintPicture(pic, 0, 0);
    EXPECT_EQ(at(pic, 0, 0), k);
    // The new middle pixel is the average of black and (200, 100, 50).
    EXPECT_EQ(at(pic, 1, 0), (Rgb{100, 50, 25}));
    EXPECT_EQ(at(pic, 2, 0), w);
    EXPECT_EQ(at(pic, 3, 0), (Rgb{9, 9, 9}));
    // Resampling to the section's own size returns the same pixel bits unchanged.
    EXPECT_EQ(section.Resample(1, 2)->bits(), section.bits());

    // Stretched painting only with it switched on; otherwise a copy at the section's own size.
    Picture plain = filled(6, 2, {9, 9, 9});
    // Stretching is off, so only the section's own 2 x 1 area is painted; (1,1) keeps the fill.
    section.PaintPicture(plain, 0, 0, 4, 2);
    EXPECT_EQ(at(plain, 1, 0), w);
    EXPECT_EQ(at(plain, 1, 1), (Rgb{9, 9, 9}));
    section.UseDrawDib(true);
    Picture stretched = filled(6, 2, {9, 9, 9});
    // Stretched to 4 x 2, the left half is black and the right half is the coloured pixel, on both
    // rows.
    section.PaintPicture(stretched, 0, 0, 4, 2);
    EXPECT_EQ(at(stretched, 1, 1), k);
    EXPECT_EQ(at(stretched, 3, 1), w);

    // Copying a picture into the section.
    ASSERT_TRUE(section.LoadPictureBlt(filled(4, 4, {1, 2, 3}), 1, 1, -1, -1));
    Picture back = filled(2, 1, {0, 0, 0});
    section.UseDrawDib(false);
    section.PaintPicture(back, 0, 0);
    EXPECT_EQ(at(back, 0, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(at(back, 1, 0), (Rgb{1, 2, 3}));

    for (bool grey : {true, false}) {
        cAlphaDibSection noise;
        ASSERT_TRUE(noise.Create(16, 16));
        noise.RandomiseBits(grey);
        // Random bits include non-zero fourth bytes.
        EXPECT_FALSE(noise.AreAllAlphaBytesZero());
        for (uint32_t p : noise.bits()) {
            // Pixels are laid out as alpha, red, green, blue from the high byte down; no colour
            // channel may exceed alpha.
            const uint32_t a = p >> 24, b = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF;
            ASSERT_TRUE(b <= a && g <= a && r <= a) << std::hex << p;
            if (grey) ASSERT_TRUE(b == g && g == r) << std::hex << p;
        }
    }
}

}  // namespace
