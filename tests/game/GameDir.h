// A game folder for one test: tiny one-colour sheets, levels written from rows of codes.
#pragma once

#include "tests/level/TempDir.h"
#include "sheet/SheetLayout.h"
#include "pixels/BmpFile.h"
#include "pixels/Surface.h"

#include <string>
#include <vector>

namespace plimbo::test {

inline constexpr std::uint32_t kTestTileColour = 0x00C06430;
inline constexpr std::uint32_t kTestCoinColour = 0x00F0F000;

// The bytes of a level file: header from the rows' size, CR LF after every line.
inline std::string LevelText(const std::vector<std::string>& rows) {
    const std::size_t width = rows.empty() ? 1 : rows.front().size();
    std::string text = std::to_string(width - 1) + "," +
                       std::to_string(rows.empty() ? 0 : rows.size() - 1) + "\r\n";
    for (const std::string& row : rows) {
        text += row + "\r\n";
    }
    return text;
}

// Writes the rows as the level file `path`; returns the path.
inline std::string WriteLevelRows(const std::string& path, const std::vector<std::string>& rows) {
    WriteBytes(path, LevelText(rows));
    return path;
}

class GameDir {
public:
    GameDir() {
        WriteBmpFile(dir_.File(kTileSheetFile),
                     Surface(kGameSheetWidth, kGameSheetHeight, kTestTileColour));
        WriteBmpFile(dir_.File(kCoinSheetFile),
                     Surface(kCoinSheetWidth, kCoinSheetHeight, kTestCoinColour));
    }
    void Level(int n, const std::vector<std::string>& rows) const {
        WriteLevelRows(File("Level" + std::to_string(n) + ".dat"), rows);
    }
    std::string File(const std::string& name) const { return dir_.File(name); }
    std::string Path() const { return dir_.Path().string(); }

private:
    TempDir dir_;
};

} // namespace plimbo::test
