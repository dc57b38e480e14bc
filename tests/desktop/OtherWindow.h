// Test helper: another program's window on the test's X server, one pixel in the corner so it
// hides nothing of the game, that takes the keyboard when asked.
#pragma once

#include <memory>
#include <string>

namespace plimbo::test {

class OtherWindow {
public:
    // Opens its own connection to `display` and maps the window.
    explicit OtherWindow(const std::string& display);
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    bool Open() const;
    // Gives this window the keyboard focus, as a window manager does for a window clicked.
    void TakeFocus();

private:
    struct X;
    std::unique_ptr<X> x_;
};

} // namespace plimbo::test
