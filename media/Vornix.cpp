/*
 * Binds AdditiveBlitC lazily from the program folder's libvornix.so and forwards each additive
 * blit to it, with a trailing argument of 0.
 */
#include "media/Vornix.h"

#include <QLibrary>
#include <QString>

#include <mutex>

#include "platform/Error.h"
#include "platform/Paths.h"

namespace kelvo::media {

namespace {
using Blit = int32_t (*)(uint32_t*, const uint32_t*, int32_t, int32_t, int32_t, int32_t);

Blit bind() {
    // Never through the library search path: only the copy in the program folder.
    static QLibrary library;
    static Blit blit = nullptr;
    static std::mutex lock;
    // The mutex makes the first binding happen once; later calls return the cached pointer, and
    // the library object stays loaded for the rest of the process.
    std::lock_guard guard(lock);
    if (blit) return blit;
    const auto path = platform::programFolder() / "libvornix.so";
    library.setFileName(QString::fromStdString(path.string()));
    if (!library.isLoaded() && !library.load()) kelvo::raise(53, "Vornix", "File not found: Vornix");
    blit = reinterpret_cast<Blit>(library.resolve("AdditiveBlitC"));
    if (!blit) kelvo::raise(453, "Vornix", "Can't find DLL entry point AdditiveBlitC in Vornix");
    return blit;
}
}  // namespace

int32_t additiveBlit(uint32_t* dest, const uint32_t* src, int32_t width, int32_t height, int32_t level) {
    return bind()(dest, src, width, height, level, 0);
}

}  // namespace kelvo::media
