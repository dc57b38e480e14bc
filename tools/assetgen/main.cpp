// plimbo_assetgen: turns the text sources in assets/ into the game's and the editor's data
// files. Run by the build; see usage below.
#include "tools/assetgen/BinaryFile.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/PixelArt.h"
#include "tools/assetgen/SheetBuilder.h"
#include "tools/assetgen/SheetPoster.h"
#include "tools/assetgen/Song.h"
#include "tools/assetgen/SoundSynth.h"
#include "sheet/SheetLayout.h"
#include "pixels/BmpFile.h"
#include "pixels/PngFile.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace plimbo;

namespace {

constexpr const char* kEditorSheetFile = "EditorSheet.bmp";

const char* const kUsage = "usage:\n"
                           "  plimbo_assetgen sheets PALETTE ART OUTDIR\n"
                           "  plimbo_assetgen sounds PARAMS OUTDIR\n"
                           "  plimbo_assetgen song NOTES OUT.mid\n"
                           "  plimbo_assetgen poster PALETTE ART OUT.png\n";

// The picture library reports a failed write; here it ends the tool naming the file.
void Saved(bool written, const fs::path& path) {
    if (!written) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

BuiltSheets LoadSheets(const fs::path& palettePath, const fs::path& artPath) {
    const Palette palette = Palette::Parse(ReadFileText(palettePath), palettePath.string());
    const std::vector<ArtBlock> blocks =
        ParsePixelArt(ReadFileText(artPath), artPath.string(), palette);
    return BuildSheets(blocks, artPath.string());
}

int Sheets(const std::vector<std::string>& args) {
    const BuiltSheets sheets = LoadSheets(args[0], args[1]);
    const fs::path out = args[2];
    fs::create_directories(out);
    Saved(WriteBmpFile((out / kEditorSheetFile).string(), sheets.editorSheet), out / kEditorSheetFile);
    Saved(WriteBmpFile((out / kTileSheetFile).string(), GameTileSheet(sheets)), out / kTileSheetFile);
    Saved(WriteBmpFile((out / kCoinSheetFile).string(), GameCoinSheet(sheets)), out / kCoinSheetFile);
    return 0;
}

int Poster(const std::vector<std::string>& args) {
    Saved(WritePngFile(args[2], DrawSheetPoster(LoadSheets(args[0], args[1]))), args[2]);
    return 0;
}

int Sounds(const std::vector<std::string>& args) {
    const fs::path params = args[0];
    const fs::path out = args[1];
    fs::create_directories(out);
    for (const SoundSpec& recipe : ParseSounds(ReadFileText(params), params.string())) {
        const PcmSound sound = Synthesise(recipe);
        WriteWav(out / recipe.file, sound);
        std::printf("%s: %.3f s\n", recipe.file.c_str(),
                    static_cast<double>(sound.samples.size()) / sound.sampleRate);
    }
    return 0;
}

int SongFile(const std::vector<std::string>& args) {
    const fs::path notes = args[0];
    const Song song = ParseSong(ReadFileText(notes), notes.string());
    WriteSmf(args[1], song);
    std::printf("%s: %zu tracks, %.2f s\n", fs::path(args[1]).filename().c_str(),
                song.tracks.size(), song.Seconds());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> all(argv + 1, argv + argc);
    if (all.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = all[0];
    const std::vector<std::string> args(all.begin() + 1, all.end());
    try {
        if (command == "sheets" && args.size() == 3) {
            return Sheets(args);
        }
        if (command == "poster" && args.size() == 3) {
            return Poster(args);
        }
        if (command == "sounds" && args.size() == 2) {
            return Sounds(args);
        }
        if (command == "song" && args.size() == 2) {
            return SongFile(args);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plimbo_assetgen: %s\n", e.what());
        return 1;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
