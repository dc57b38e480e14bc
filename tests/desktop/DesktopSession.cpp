// Driving the desktop game inside Xvfb.
#include "DesktopSession.h"

#include <X11/Xlib.h>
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
    argv.insert(argv.end(), args.begin(), args.end());
    game_ = std::make_unique<ChildProcess>(argv, all, OutputPath());
}

bool DesktopSession::Xdo(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunTool(argv, ToolEnv(), dir_.File("xdotool.txt"), kToolLimit) == 0;
}

std::optional<std::string> DesktopSession::FindWindow(const std::string& name,
                                                      std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    const std::string found = dir_.File("window.txt");
    do {
        std::remove(found.c_str());
        if (RunTool({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"}, ToolEnv(),
                    found, kToolLimit) == 0) {
            std::istringstream lines(ReadBytes(found));
            std::string id;
            if (std::getline(lines, id) && !id.empty()) {
                return id;
            }
        }
        std::this_thread::sleep_for(kPollStep);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

std::optional<std::pair<int, int>> DesktopSession::WindowSize(const std::string& id) {
    const std::string out = dir_.File("geometry.txt");
    std::remove(out.c_str());
    if (RunTool({"xdotool", "getwindowgeometry", "--shell", id}, ToolEnv(), out, kToolLimit) != 0) {
        return std::nullopt;
    }
    std::istringstream lines(ReadBytes(out));
    std::string line;
    int w = -1;
    int h = -1;
    while (std::getline(lines, line)) {
        if (line.rfind("WIDTH=", 0) == 0) {
            w = std::stoi(line.substr(6));
        } else if (line.rfind("HEIGHT=", 0) == 0) {
            h = std::stoi(line.substr(7));
        }
    }
    if (w < 0 || h < 0) {
        return std::nullopt;
    }
    return std::make_pair(w, h);
}

void DesktopSession::CloseWindow(const std::string& id) {
    ::Display* d = XOpenDisplay(x_.Display().c_str());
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
    XFlush(d);
    XCloseDisplay(d);
}

std::optional<Screenshot> DesktopSession::Shoot() {
    const std::string path = dir_.File("shot.ppm");
    if (RunTool({"import", "-window", "root", "ppm:" + path}, ToolEnv(), dir_.File("import.txt"),
                kToolLimit) != 0) {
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
