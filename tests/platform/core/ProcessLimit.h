#pragma once
// Makes every new open fail for the life of the object, by lowering the process's limit on
// file descriptors to the number the next open would get. Unlike file permissions, the limit
// holds for root too, so a test can make opening or saving a file fail under any user.
// Under the undefined-behaviour checker, the code under test must have run once before with
// descriptors free: the checker's first look at an object's type goes through a pipe.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace kelvo::tests {

class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        const int next = ::open("/dev/null", O_RDONLY);  // the lowest free descriptor
        if (next < 0 || ::getrlimit(RLIMIT_NOFILE, &previous_) != 0) return;
        ::close(next);
        rlimit lowered = previous_;
        lowered.rlim_cur = rlim_t(next);
        active_ = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~NoFreeDescriptors() {
        if (active_) ::setrlimit(RLIMIT_NOFILE, &previous_);
    }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

    bool active() const { return active_; }

private:
    rlimit previous_{};
    bool active_ = false;
};

}  // namespace kelvo::tests
