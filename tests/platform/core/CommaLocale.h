#pragma once
// Puts the C library's numbers under a locale whose decimal point is a comma, as a Qt
// application does for a user with German or French settings, and restores the previous one.
// An installed locale is used when there is one; otherwise a locale holding only numeric rules
// is compiled with localedef (part of every glibc system) into a temporary folder.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace kelvo::tests {

class CommaDecimalLocale {
public:
    CommaDecimalLocale() {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        previous_ = current ? current : "C";
        if (const char* locpath = std::getenv("LOCPATH")) previousLocpath_ = locpath;
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"})
            if (use(name)) return;
        compileOwn();
    }

    ~CommaDecimalLocale() {
        std::setlocale(LC_NUMERIC, previous_.c_str());
        if (previousLocpath_) ::setenv("LOCPATH", previousLocpath_->c_str(), 1);
        else ::unsetenv("LOCPATH");
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active() const { return active_; }

private:
    bool use(const char* name) {
        if (!std::setlocale(LC_NUMERIC, name)) return false;
        active_ = std::string(std::localeconv()->decimal_point) == ",";
        if (!active_) std::setlocale(LC_NUMERIC, previous_.c_str());
        return active_;
    }

    void compileOwn() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-locale-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        folder_ = pattern;
        const auto source = folder_ / "comma.src";
        std::ofstream(source) << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\n"
                                 "END LC_NUMERIC\n";
        // -c: the other categories are missing on purpose; only numbers are switched.
        const std::string command = "localedef -c -i '" + source.string() + "' '" +
                                    (folder_ / "comma").string() + "' >/dev/null 2>&1";
        (void)std::system(command.c_str());
        ::setenv("LOCPATH", folder_.c_str(), 1);
        use("comma");
    }

    std::string previous_;
    std::optional<std::string> previousLocpath_;
    std::filesystem::path folder_;
    bool active_ = false;
};

}  // namespace kelvo::tests
