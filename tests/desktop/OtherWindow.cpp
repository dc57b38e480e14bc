// A second window on the test's X server.
#include "tests/desktop/OtherWindow.h"

#include <X11/Xlib.h>

namespace plimbo::test {

struct OtherWindow::X {
    ::Display* display = nullptr;
    Window window = 0;
};

OtherWindow::OtherWindow(const std::string& display) : x_(std::make_unique<X>()) {
    x_->display = XOpenDisplay(display.c_str());
    if (x_->display != nullptr) {
        ::Display* d = x_->display;
        x_->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        XMapWindow(d, x_->window);
        XSync(d, False);
    }
}

OtherWindow::~OtherWindow() {
    if (x_->display != nullptr) {
        XDestroyWindow(x_->display, x_->window);
        XCloseDisplay(x_->display);
    }
}

bool OtherWindow::Open() const {
    return x_->display != nullptr;
}

void OtherWindow::TakeFocus() {
    if (x_->display != nullptr) {
        XSetInputFocus(x_->display, x_->window, RevertToParent, CurrentTime);
        XSync(x_->display, False);
    }
}

} // namespace plimbo::test
