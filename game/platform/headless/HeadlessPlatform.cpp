// The headless platform: virtual clock, scripted keys, pictures written to BMP on request.
#include "game/platform/headless/HeadlessPlatform.h"

#include "game/sim/ProgramOutcome.h"
#include "base/Paths.h"
#include "level/GameFolder.h"
#include "pixels/BmpFile.h"

#include "base/ReadableFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace plimbo {

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : SilentPlatform(options.gameDir.empty() ? GameFolderFor(ProgramFolder()) : options.gameDir,
                     options.makeText ? options.makeText : TextMaker(MakeHeadlessText)),
      options_(std::move(options)) {}

HeadlessPlatform::~HeadlessPlatform() = default;

bool HeadlessPlatform::KeyDown(Key key) {
    return options_.keys.Down(key, Flips());
}

int HeadlessPlatform::ClockSecond() {
    return VirtualClockSecond(Flips());
}

bool HeadlessPlatform::LooksAtPicture(std::int64_t flip) const {
    return options_.paintEveryPicture || options_.shots.contains(flip);
}

void HeadlessPlatform::Present(const Surface& backBuffer) {
    const auto shot = options_.shots.find(Flips());
    std::string reason;
    if (shot != options_.shots.end() && !WriteBmpFile(shot->second, backBuffer, &reason)) {
        failedShots_.push_back("cannot write the picture " + shot->second + ": " + reason);
    }
    if (options_.lastFlip && Flips() >= *options_.lastFlip) {
        throw ProgramEnd{0};
    }
}

std::string HeadlessPlatform::ShotProblem(const HeadlessOptions& options) {
    for (const auto& [flip, path] : options.shots) {
        // Opening is the one check that knows every reason (permissions, a read-only disk, a
        // missing folder); a file made only for the check is removed again.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(path.c_str());
            continue;
        }
        if (errno == EEXIST) {
            const int existing = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (existing >= 0) {
                ::close(existing);
                continue;
            }
        }
        return "cannot write the picture " + path + ": " + SystemReason(errno);
    }
    return {};
}

std::vector<std::string> HeadlessPlatform::LostShots() const {
    std::vector<std::string> lost = failedShots_;
    for (auto it = options_.shots.upper_bound(Flips()); it != options_.shots.end(); ++it) {
        lost.push_back("the run ended after flip " + std::to_string(Flips()) +
                       ", before the picture " + it->second + " of flip " +
                       std::to_string(it->first));
    }
    return lost;
}

} // namespace plimbo
