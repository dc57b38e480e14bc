// Driving the desktop game inside Xvfb.
#include "tests/desktop/DesktopSession.h"

#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace plimbo::test {
namespace {

constexpr auto kToolLimit = 20s;
constexpr auto kPollStep = 50ms;
constexpr const char* kFlipKey = "\"flip\":";

} // namespace

DesktopSession::DesktopSession() : x_(kScreenWidth, kScreenHeight) {}

EnvChanges DesktopSession::ToolEnv() const {
    return {{"DISPLAY", x_.Display()}, {"WAYLAND_DISPLAY", std::nullopt}};
}

void DesktopSession::Start(const std::vector<std::string>& args, EnvChanges env) {
    EnvChanges all = ToolEnv();
    all["SDL_AUDIODRIVER"] = "disk";
    all["SDL_DISKAUDIOFILE"] = AudioFile();
    for (const auto& [k, v] : env) {
        all[k] = v;
    }
    std::vector<std::string> argv{PLIMBO_BINARY, "--trace", TracePath()};
    // The suite runs once as the game chooses its present path and once on each path forced.
    if (const char* present = std::getenv("PLIMBO_TEST_PRESENT"); present != nullptr) {
        argv.insert(argv.end(), {"--present", present});
    }
    argv.insert(argv.end(), args.begin(), args.end());
    game_ = std::make_unique<ChildProcess>(argv, all, OutputPath());
}

bool DesktopSession::Xdo(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunTool(argv, ToolEnv(), dir_.File("xdotool.txt"), kToolLimit) == 0;
}

namespace {

// An X connection for one question, with X errors (a window gone meanwhile) ignored.
class XConnection {
public:
    explicit XConnection(const std::string& name) {
        XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
        d_ = XOpenDisplay(name.c_str());
    }
    ~XConnection() {
        if (d_ != nullptr) {
            XCloseDisplay(d_);
        }
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    ::Display* get() const { return d_; }

private:
    ::Display* d_ = nullptr;
};

// The window's title: _NET_WM_NAME (UTF-8) where set, else WM_NAME.
std::string TitleOf(::Display* d, Window w) {
    for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
        XTextProperty text{};
        if (XGetTextProperty(d, w, &text, XInternAtom(d, property, False)) != 0 &&
            text.value != nullptr) {
            std::string title(reinterpret_cast<const char*>(text.value), text.nitems);
            XFree(text.value);
            return title;
        }
    }
    return "";
}

std::optional<Window> FindShown(::Display* d, Window under, const std::string& title) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(d, under, &root, &parent, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, children[i], &a) != 0 && a.map_state == IsViewable) {
            if (TitleOf(d, children[i]) == title) {
                found = children[i];
            } else {
                found = FindShown(d, children[i], title);
            }
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

} // namespace

std::optional<std::string> DesktopSession::FindWindow(const std::string& name,
                                                      std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
        {
            XConnection x(x_.Display());
            if (x.get() != nullptr) {
                if (const auto w = FindShown(x.get(), DefaultRootWindow(x.get()), name)) {
                    return std::to_string(*w);
                }
            }
        }
        std::this_thread::sleep_for(kPollStep);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

std::optional<std::pair<int, int>> DesktopSession::WindowSize(const std::string& id) {
    XConnection x(x_.Display());
    XWindowAttributes a{};
    if (x.get() == nullptr || XGetWindowAttributes(x.get(), std::stoul(id), &a) == 0) {
        return std::nullopt;
    }
    return std::make_pair(a.width, a.height);
}

void DesktopSession::Focus(const std::string& id) {
    XConnection x(x_.Display());
    if (x.get() != nullptr) {
        XSetInputFocus(x.get(), std::stoul(id), RevertToPointerRoot, CurrentTime);
        XSync(x.get(), False);
    }
}

void DesktopSession::CloseWindow(const std::string& id) {
    XConnection x(x_.Display());
    ::Display* d = x.get();
    if (d == nullptr) {
        return;
    }
    const Window w = std::stoul(id);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
}

std::optional<Screenshot> DesktopSession::Shoot() {
    const std::string path = dir_.File("shot.ppm");
    if (RunTool({"import", "-window", "root", "-depth", "8", "ppm:" + path}, ToolEnv(),
                dir_.File("import.txt"), kToolLimit) != 0) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int w = 0;
    int h = 0;
    int max = 0;
    in >> magic >> w >> h >> max;
    in.get(); // the one blank after the header
    if (magic != "P6" || w <= 0 || h <= 0 || max != 255) {
        return std::nullopt;
    }
    Screenshot s{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    for (std::uint32_t& px : s.pixels) {
        unsigned char rgb[3] = {};
        in.read(reinterpret_cast<char*>(rgb), 3);
        px = (static_cast<std::uint32_t>(rgb[0]) << 16) | (rgb[1] << 8) | rgb[2];
    }
    if (!in) {
        return std::nullopt;
    }
    return s;
}

std::vector<std::string> DesktopSession::TraceLines() const {
    const std::string text = ReadBytes(TracePath());
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(text.substr(start, nl - start));
    }
    return lines; // a line still being written has no end yet and is left out
}

bool DesktopSession::WaitForTrace(const std::vector<std::string>& parts,
                                  std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
        for (const std::string& line : TraceLines()) {
            bool all = true;
            for (const std::string& p : parts) {
                all = all && line.find(p) != std::string::npos;
            }
            if (all) {
                return true;
            }
        }
        std::this_thread::sleep_for(kPollStep);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

long long DesktopSession::LastFrameFlip() const {
    const std::vector<std::string> lines = TraceLines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->find("\"ev\":\"frame\"") != std::string::npos) {
            const std::size_t at = it->find(kFlipKey);
            if (at != std::string::npos) {
                return std::stoll(it->substr(at + std::string_view(kFlipKey).size()));
            }
        }
    }
    return -1;
}

double DesktopSession::CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(game_->Pid()) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis: state is field 3; utime and stime are
    // fields 14 and 15.
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) {
            utime = std::stoll(field);
        } else if (i == 15) {
            stime = std::stoll(field);
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace plimbo::test
