#pragma once
// Where the match's rules write their messages: the log's lines and the one big headline. The
// game window's announcements draw them; a match without a window may keep or count them.
#include <cstdint>
#include <string>

namespace kelvo::match {

class MessageLog {
public:
    virtual ~MessageLog() = default;
    // A line at the bottom of the log in colour `c` (0x00BBGGRR).
    virtual void addSmallLog(const std::string& prompt, int32_t c) = 0;
    // Replaces the big headline.
    virtual void setBigDisplay(const std::string& prompt, int32_t c) = 0;
};

}  // namespace kelvo::match
