#pragma once
// One harness per reader of outside bytes. Built for libFuzzer (KELVO_LIBFUZZER) a harness is
// the fuzzer's entry point; otherwise it registers itself with the test that replays every
// corpus file through it. A harness returns 0, and aborts only for a broken promise of the reader
// (a crash, a hang or a leak the sanitizers find are the fuzzer's own business).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::fuzz {

using Harness = int (*)(const uint8_t* data, size_t size);
std::vector<std::pair<std::string, Harness>>& harnesses();
struct Registration {
    Registration(const char* name, Harness harness) { harnesses().emplace_back(name, harness); }
};

// A program folder of the process's own (made once, removed at exit), with fake services:
// message boxes are recorded and forgotten, the program's end is an exception.
void prepare();
// Writes the input to `name` in that folder and gives its full path.
std::string writeInput(const std::string& name, const uint8_t* data, size_t size);
// Aborts with `what` when `ok` is false: the fuzzer reports it as a finding.
inline void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

}  // namespace kelvo::fuzz

#ifdef KELVO_LIBFUZZER
#define KELVO_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
#define KELVO_FUZZ_TARGET(name)                                                                 \
    static int fuzz_##name(const uint8_t* data, size_t size);                                   \
    static const ::kelvo::fuzz::Registration registration_##name(#name, fuzz_##name);           \
    static int fuzz_##name(const uint8_t* data, size_t size)
#endif
