// Test helper: a private virtual X server (Xvfb) for one test suite, on a display number the
// server picks itself.
#pragma once

#include <string>
#include <sys/types.h>

namespace plimbo::test {

class XvfbServer {
public:
    // Starts Xvfb with one screen of `width` x `height` at 24 bits; Display() is empty when it
    // could not start.
    XvfbServer(int width, int height);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", for DISPLAY.
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace plimbo::test
