// The additive blit: both loops byte for byte, and the exported entry of the real shared library.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <random>
#include <string>
#include <vector>

#include "blend/BlitPaths.h"

namespace {

using namespace kelvo::blend;

// Puts b in the lowest byte and a in the highest, so pixel(1, 2, 3, 4) is 0x04030201.
uint32_t pixel(uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    return uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16 | uint32_t(a) << 24;
}
// Byte i, counting from the lowest, so byte 3 is the fourth byte.
uint8_t byteOf(uint32_t p, int i) { return uint8_t(p >> (8 * i)); }

// The shared library as the game binds it: by absolute path from the program folder.
struct Vornix {
    using Blit = int32_t (*)(uint32_t*, const uint32_t*, int32_t, int32_t, int32_t, int32_t);
    using Select = int32_t (*)(int32_t);
    // All members stay null when dlopen fails, and the tests check handle or blit before any call.
    void* handle = nullptr;
    Blit blit = nullptr;
    Select select = nullptr;
    int32_t (*cpuHasMMX)() = nullptr;

    // The library is loaded from KELVO_TEST_PROGRAM_DIR, and each symbol is looked up by its
    // exported name.
    Vornix() {
        const std::string path = std::string(KELVO_TEST_PROGRAM_DIR) + "/libvornix.so";
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        blit = reinterpret_cast<Blit>(dlsym(handle, "AdditiveBlitC"));
        select = reinterpret_cast<Select>(dlsym(handle, "VornixSelectMMX"));
        cpuHasMMX = reinterpret_cast<int32_t (*)()>(dlsym(handle, "VornixCpuHasMMX"));
    }
    // Before unloading, the library's path choice is set back to what the processor supports,
    // which undoes any select made by a test. This is skipped when either symbol is missing.
    ~Vornix() {
        if (select && cpuHasMMX) select(cpuHasMMX());
        if (handle) dlclose(handle);
    }
};

TEST(AdditiveBlitPaths, EveryPairOfByteValuesSaturatesAlikeOnBothPaths) {
    // There is one pixel for each pair (i, j), with i in every colour byte of dest and j in src.
    // The fourth bytes, 7 and 9, tell the two paths apart.
    std::vector<uint32_t> dest(256 * 256), src(256 * 256);
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 256; ++j) {
            dest[i * 256 + j] = pixel(i, i, i, 7);
            src[i * 256 + j] = pixel(j, j, j, 9);
        }
    auto plain = dest, mmx = dest;
    // The plain path returns the number of pixels it blended.
    EXPECT_EQ(additiveBlitPlain(plain.data(), src.data(), int32_t(src.size())), 65536);
    additiveBlitMMX(mmx.data(), src.data(), int32_t(src.size()));
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 256; ++j) {
            const size_t k = i * 256 + j;
            // The sum saturates, so i = 200 and j = 100 expect 255.
            const uint8_t want = uint8_t(std::min(i + j, 255));
            for (int c = 0; c < 3; ++c) {
                ASSERT_EQ(byteOf(plain[k], c), want) << i << "+" << j;
                ASSERT_EQ(byteOf(mmx[k], c), want) << i << "+" << j;
            }
            ASSERT_EQ(byteOf(plain[k], 3), 7);   // plain keeps the fourth byte
            // 7 + 9 = 16.
            ASSERT_EQ(byteOf(mmx[k], 3), 16);    // MMX adds it too
        }
}

TEST(AdditiveBlitPaths, RandomBlocksOfOddAndEvenSizesAgree) {
    std::mt19937 rng(12345);
    for (int count : {1, 2, 3, 4, 5, 7, 8, 63, 64, 125 * 125, 1001}) {
        // The extra element past count is a guard that catches a write beyond the block.
        std::vector<uint32_t> dest(count + 1), src(count + 1);
        for (auto& p : dest) p = rng();
        // When rng() % 4 is zero, about one pixel in four keeps only its fourth byte and so has
        // black colour bytes.
        for (auto& p : src) p = rng() & (rng() % 4 ? 0xFFFFFFFFu : 0xFF000000u);  // some black pixels
        const uint32_t guard = dest[count];
        auto plain = dest, mmx = dest;
        additiveBlitPlain(plain.data(), src.data(), count);
        additiveBlitMMX(mmx.data(), src.data(), count);
        for (int k = 0; k < count; ++k) {
            for (int c = 0; c < 3; ++c) {
                // The expected colour byte comes from addSaturated on the untouched copy in dest.
                const uint8_t want = addSaturated(byteOf(dest[k], c), byteOf(src[k], c));
                ASSERT_EQ(byteOf(plain[k], c), want) << "count " << count << " pixel " << k;
                ASSERT_EQ(byteOf(mmx[k], c), want) << "count " << count << " pixel " << k;
            }
            ASSERT_EQ(byteOf(plain[k], 3), byteOf(dest[k], 3));
            ASSERT_EQ(byteOf(mmx[k], 3), addSaturated(byteOf(dest[k], 3), byteOf(src[k], 3)));
        }
        EXPECT_EQ(plain[count], guard) << "plain path wrote past the block";
        EXPECT_EQ(mmx[count], guard) << "MMX path wrote past the block";
    }
}

// In a black source only the fourth byte is non-zero, so the plain pixel stays as it was while MMX
// adds 5 to 40.
TEST(AdditiveBlitPaths, BlackSourceChangesOnlyTheMMXFourthByte) {
    uint32_t plain[1] = {pixel(10, 20, 30, 40)}, mmx[1] = {pixel(10, 20, 30, 40)};
    const uint32_t black[1] = {pixel(0, 0, 0, 5)};
    additiveBlitPlain(plain, black, 1);
    additiveBlitMMX(mmx, black, 1);
    EXPECT_EQ(plain[0], pixel(10, 20, 30, 40));
    EXPECT_EQ(mmx[0], pixel(10, 20, 30, 45));
}

// The fakes set or clear only bit 23 of edx, the bit the library test reads as the MMX flag.
bool cpuidWithMMX(uint32_t& edx) { edx = 1u << 23; return true; }
bool cpuidWithoutMMX(uint32_t& edx) { edx = ~(1u << 23); return true; }
// The fake fails the test if it is ever called, which shows that the probe never runs
// identification for the 386 and 486 kinds.
bool cpuidMustNotRun(uint32_t&) { ADD_FAILURE() << "identification instruction executed"; return true; }

TEST(AdditiveBlitPaths, ProcessorProbe) {
    EXPECT_EQ(cpuHasMMX(Intel386, cpuidMustNotRun), 0);
    EXPECT_EQ(cpuHasMMX(Intel486, cpuidMustNotRun), 0);
    EXPECT_EQ(cpuHasMMX(IntelPentium, cpuidWithMMX), 1);
    EXPECT_EQ(cpuHasMMX(IntelPentium, cpuidWithoutMMX), 0);
    // A routine that reports failure gives 0 even on the Pentium kind.
    EXPECT_EQ(cpuHasMMX(IntelPentium, [](uint32_t&) { return false; }), 0);
}

TEST(VornixLibrary, ExportsTheBlitAndProbesTheMachine) {
    Vornix v;
    ASSERT_NE(v.handle, nullptr) << dlerror();
    ASSERT_NE(v.blit, nullptr);
    ASSERT_NE(v.select, nullptr);
    uint32_t edx = 0;
    // The expected value is bit 23 of edx from identification on this machine, or 0 when
    // identification cannot run.
    const int32_t expected = machineCpuidLeaf1(edx) ? int32_t((edx >> 23) & 1) : 0;
    EXPECT_EQ(v.cpuHasMMX(), expected);
}

TEST(VornixLibrary, ResultsCountsAndLevelOnEachPath) {
    Vornix v;
    ASSERT_NE(v.blit, nullptr) << dlerror();
    // Both paths are selected below, so the test needs a processor with MMX.
    if (!v.cpuHasMMX()) GTEST_SKIP() << "no MMX on this processor";
    struct Case { int32_t w, h, plainResult; };
    // Each case holds the width, the height and the count that the plain path returns. A zero or
    // negative size gives 0 and writes nothing.
    const Case cases[] = {{0, 5, 0}, {-2, 3, 0}, {2, -3, 0}, {1, 1, 1}, {3, 1, 3}, {5, 1, 5}, {2, 2, 4}};
    for (int mmx : {0, 1}) {
        // select returns the path it was asked for.
        ASSERT_EQ(v.select(mmx), mmx);
        for (const Case& c : cases) {
            uint32_t dest[6], src[6];
            // 200+100 saturates to 255, 100+100 is 200, and 1+1 is 2, so each blended pixel
            // becomes pixel(255, 200, 2, 0).
            for (int k = 0; k < 6; ++k) { dest[k] = pixel(200, 100, 1, 0); src[k] = pixel(100, 100, 1, 0); }
            const int32_t result = v.blit(dest, src, c.w, c.h, 128, 0);
            // The MMX path returns 1 for every size, while the plain path returns the pixel count.
            EXPECT_EQ(result, mmx ? 1 : c.plainResult) << c.w << "x" << c.h;
            // Both paths must write exactly the plain count of pixels and leave the rest of the
            // six unchanged.
            const int32_t count = c.plainResult;
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(dest[k], k < count ? pixel(255, 200, 2, 0) : pixel(200, 100, 1, 0))
                    << "path " << mmx << " " << c.w << "x" << c.h << " pixel " << k;
        }
        // The level changes nothing, in range or not.
        for (int32_t level : {-7, 0, 255, 300}) {
            // 250+10 saturates to 255 and 9+9 is 18. The zero pixels check plain addition with
            // nothing to saturate.
            uint32_t dest[3] = {pixel(1, 2, 3, 0), pixel(250, 9, 0, 0), pixel(0, 0, 0, 0)};
            const uint32_t src[3] = {pixel(4, 5, 6, 0), pixel(10, 9, 0, 0), pixel(0, 0, 7, 0)};
            v.blit(dest, src, 3, 1, level, 0);
            EXPECT_EQ(dest[0], pixel(5, 7, 9, 0));
            EXPECT_EQ(dest[1], pixel(255, 18, 0, 0));
            EXPECT_EQ(dest[2], pixel(0, 0, 7, 0));
        }
    }
}

}  // namespace
