// The platform of the level search: the search sets the held keys before every frame;
// nothing is shown, heard or waited for. Time follows the flips as in the headless runner.
#pragma once

#include "game/platform/silent/SilentPlatform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plimbo {

// The keys a search may hold, one bit each.
enum KeyBit : unsigned {
    kKeyLeft = 1U << 0,
    kKeyRight = 1U << 1,
    kKeyUp = 1U << 2,
    kKeyReturn = 1U << 3,
};

// A level file larger than this is read from the file at every start. The largest grid's file
// is about 4.2 MiB; each worker's platform keeps its own copy.
inline constexpr std::size_t kMaxKeptLevelBytes = std::size_t{8} << 20;

class SearchPlatform final : public SilentPlatform {
public:
    // `makeText` as for the silent platform: blank for the search, the real one for pictures.
    SearchPlatform(std::string gameFolder, TextMaker makeText);
    ~SearchPlatform() override;

    // The keys down from now on, as KeyBit bits.
    void HoldKeys(unsigned keys) { keys_ = keys; }
    // Whether every picture made visible is kept (for the level pictures); off by default.
    void KeepPictures(bool keep) { keepPictures_ = keep; }
    // The picture the last flip made visible, while KeepPictures is on.
    const Surface& LastPicture() const { return lastPicture_; }

    bool KeyDown(Key key) override;
    // The first read of a file keeps its bytes (up to kMaxKeptLevelBytes); every read of it
    // after that parses them, as the file was then. Another file is read anew.
    void ReadLevelFile(const std::string& path, Grid& grid, const CellHook& hook) override;
    int ClockSecond() override;
    void Present(const Surface& backBuffer) override;

private:
    unsigned keys_ = 0;
    std::string keptPath_; // empty while no file is kept
    std::string keptBytes_;
    bool keepPictures_ = false;
    Surface lastPicture_;
};

} // namespace plimbo
