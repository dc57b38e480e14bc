// Level file texts for the editor's tests, and the folder they live in.
#pragma once

#include "tests/level/TempDir.h"

#include <string>

namespace plimbo::test {

// A level file of `rows` lines of `cols` times `code`, header W,H.
inline std::string UniformLevel(int cols, int rows, char code) {
    std::string text = std::to_string(cols - 1) + "," + std::to_string(rows - 1) + "\r\n";
    for (int r = 0; r < rows; ++r) {
        text += std::string(static_cast<std::size_t>(cols), code) + "\r\n";
    }
    return text;
}

// The folder text the editor appends names to: the temporary folder with a separator.
inline std::string FolderText(const TempDir& dir) {
    return dir.Path().string() + "/";
}

} // namespace plimbo::test
