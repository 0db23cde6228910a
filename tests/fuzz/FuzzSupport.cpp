/*
 * Shared support for the fuzz harnesses: the registry that harnesses add themselves to, and a
 * scratch program folder with fake services that lasts for the whole process. Before each input,
 * writeInput clears what the fakes have recorded, then writes the bytes to a file in that folder
 * so that each harness can open them by path.
 */
#include "tests/fuzz/FuzzTarget.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "platform/Paths.h"
#include "tests/support/Fakes.h"

namespace kelvo::fuzz {

namespace fs = std::filesystem;

std::vector<std::pair<std::string, Harness>>& harnesses() {
    // A local static is built on first use, so Registration objects in other files can add to it
    // whatever order statics start in.
    static std::vector<std::pair<std::string, Harness>> all;
    return all;
}

namespace {

struct Scratch {
    // Naming the folder with the process id keeps fuzzing processes that run side by side out of
    // each other's files.
    Scratch() : folder(fs::temp_directory_path() / ("kelvo_fuzz_" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
        platform::setProgramFolder(folder.string());
    }
    ~Scratch() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing during exit.
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    platform::FakeServices fakes;
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

}  // namespace

void prepare() {
    Scratch& s = scratch();
    s.fakes.messageBox->calls.clear();  // a long run would otherwise keep every message
    s.fakes.messageBox->answers.clear();
    s.fakes.inputBox->calls.clear();
    s.fakes.exit->calls.clear();
    s.fakes.random->seeds.clear();
}

std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    prepare();
    const fs::path path = scratch().folder / name;
    // The stream closes when the function returns, so the bytes are on disk before the caller
    // opens the path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path.string();
}

}  // namespace kelvo::fuzz
