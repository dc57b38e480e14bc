// A platform for in-process drawing and menu tests: keys scripted by pictures presented, sheets
// made in memory with a known colour at every pixel, and a text rasterizer whose texts are solid
// blocks of a fixed size per character.
#pragma once

#include "game/sim/BitmapLoader.h"
#include "game/keys/KeyScript.h"
#include "game/sim/Platform.h"
#include "sheet/SheetLayout.h"
#include "pixels/Surface.h"

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace plimbo::test {

// Every pixel of the test sheets names its own place, so any copied pixel tells where it
// came from. Tag bits keep the two sheets apart; no value is white.
inline constexpr std::uint32_t kTileSheetTag = 0x100000;
inline constexpr std::uint32_t kCoinSheetTag = 0x200000;
constexpr std::uint32_t SheetPixel(std::uint32_t tag, int x, int y) {
    return tag | (static_cast<std::uint32_t>(x) << 9) | static_cast<std::uint32_t>(y);
}

inline Surface MakeSheet(int width, int height, std::uint32_t tag) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            s.At(x, y) = SheetPixel(tag, x, y);
        }
    }
    return s;
}

// Texts are blocks of kCharWidth per byte by kLineHeight, fully covered.
class FakeRasterizer : public TextRasterizer {
public:
    static constexpr int kCharWidth = 10;
    static constexpr int kLineHeight = 20;

    int TextWidth(const FontSpec& font, std::string_view text) override {
        measuredIn = font;
        return charWidth * static_cast<int>(text.size());
    }
    int LineHeight(const FontSpec& font) override {
        measuredIn = font;
        return kLineHeight;
    }
    TextImage Render(const FontSpec& font, std::string_view text) override {
        ++renders;
        renderedIn = font;
        TextImage image;
        image.width = TextWidth(font, text);
        image.height = kLineHeight;
        image.alpha.assign(static_cast<std::size_t>(image.width * image.height), 255);
        return image;
    }
    int charWidth = kCharWidth;
    int renders = 0;
    FontSpec measuredIn;
    FontSpec renderedIn;
};

class FakePlatform : public Platform {
public:
    FakePlatform() {
        bitmaps[kTileSheetFile] = MakeSheet(kGameSheetWidth, kGameSheetHeight, kTileSheetTag);
        bitmaps[kCoinSheetFile] = MakeSheet(kCoinSheetWidth, kCoinSheetHeight, kCoinSheetTag);
    }

    // The keys down, by the number of pictures presented so far.
    KeyScript keys;
    bool KeyDown(Key key) override { return keys.Down(key, presented); }
    int ClockSecond() override { return 0; }
    void Sleep(int ms) override { slept.push_back(ms); }
    void Yield() override { ++yields; }
    bool QuitRequested() override { return quitAfter >= 0 && presented >= quitAfter; }
    void OpenDisplay() override { ++opened; }
    void Present(const Surface& backBuffer) override {
        ++presented;
        lastPicture = backBuffer;
        if (onPresent) {
            onPresent();
        }
    }
    // The tests look at the back buffer right after a drawing call.
    bool ReadsPicturesWhileDrawn() const override { return true; }
    void HideWindow() override {}
    void CloseDisplay() override { ++closed; }
    Surface LoadBitmap(const std::string& path) override {
        loadedPaths.push_back(path);
        if (realFiles) {
            return LoadBitmapFile(path);
        }
        const std::string name = path.substr(path.find_last_of('/') + 1);
        auto it = bitmaps.find(name);
        if (it == bitmaps.end()) {
            throw std::runtime_error("no bitmap " + path);
        }
        return it->second;
    }
    TextRasterizer& Text() override { return *text; }
    void PlayEffectFile(const std::string&, std::int32_t) override {}
    void SendMusicCommand(const std::string& command) override { music.push_back(command); }
    void ShowFailureBox(const std::string&, const std::string&) override {}
    std::string GameFolder() override { return folder; }

    FakeRasterizer fakeText;
    TextRasterizer* text = &fakeText;
    std::map<std::string, Surface> bitmaps;
    bool realFiles = false; // read the sheets from the folder instead
    std::vector<std::string> loadedPaths;
    std::vector<std::string> music;
    std::vector<int> slept;
    std::function<void()> onPresent;
    std::string folder = "/fake/game";
    std::int64_t presented = 0;
    std::int64_t quitAfter = -1;
    Surface lastPicture;
    int yields = 0;
    int opened = 0;
    int closed = 0;
};

} // namespace plimbo::test
