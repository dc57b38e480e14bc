// Reading the options.
#include "game/options/CommandLine.h"

#include <charconv>
#include <limits>

namespace plimbo {
namespace {

constexpr char kShotSeparator = '=';
constexpr int kLastLevelNumber = std::numeric_limits<std::int16_t>::max();
constexpr int kLastCellIndex = std::numeric_limits<std::int16_t>::max();

std::int64_t PositiveNumber(const std::string& option, const std::string& text, std::int64_t most) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 1 || v > most) {
        throw UsageError(option + ": \"" + text + "\" is not a number from 1 to " +
                         std::to_string(most));
    }
    return v;
}

// "C,R" with two whole numbers from 0 to the largest grid index.
GridCell CellOf(const std::string& option, const std::string& text) {
    const auto comma = text.find(',');
    GridCell cell;
    if (comma != std::string::npos) {
        const char* first = text.data();
        const char* mid = first + comma;
        const char* last = first + text.size();
        const auto [colEnd, colEc] = std::from_chars(first, mid, cell.col);
        const auto [rowEnd, rowEc] = std::from_chars(mid + 1, last, cell.row);
        if (colEc == std::errc() && colEnd == mid && rowEc == std::errc() && rowEnd == last &&
            cell.col >= 0 && cell.row >= 0 && cell.col <= kLastCellIndex &&
            cell.row <= kLastCellIndex) {
            return cell;
        }
    }
    throw UsageError(option + ": expected COLUMN,ROW (two numbers from 0 to " +
                     std::to_string(kLastCellIndex) + "), got \"" + text + "\"");
}

} // namespace

OptionArg::OptionArg(const std::vector<std::string>& args, std::size_t& i)
    : args_(args), i_(i), name_(args[i]) {
    if (name_.rfind("--", 0) == 0) {
        const auto eq = name_.find('=');
        if (eq != std::string::npos) {
            inlineValue_ = name_.substr(eq + 1);
            name_.erase(eq);
        }
    }
}

std::string OptionArg::Value() {
    if (inlineValue_) {
        return *inlineValue_;
    }
    if (i_ + 1 >= args_.size()) {
        throw UsageError(name_ + " needs a value");
    }
    return args_[++i_];
}

void OptionArg::NoValue() const {
    if (inlineValue_) {
        throw UsageError(name_ + " takes no value");
    }
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    std::vector<std::string> headlessOnly;
    for (std::size_t i = 0; i < args.size(); ++i) {
        OptionArg arg(args, i);
        const std::string& option = arg.Name();
        auto value = [&] { return arg.Value(); };
        auto noValue = [&] { arg.NoValue(); };
        if (option == "--help" || option == "-h") {
            noValue();
            cl.help = true;
        } else if (option == "--version") {
            noValue();
            cl.version = true;
        } else if (option == "--headless") {
            noValue();
            cl.headless = true;
        } else if (option == "--trace") {
            cl.tracePath = value();
        } else if (option == "--game-dir") {
            cl.gameDir = value();
        } else if (option == "--input") {
            cl.inputPath = value();
        } else if (option == "--play") {
            cl.playPath = value();
        } else if (option == "--start") {
            cl.start = CellOf(option, value());
        } else if (option == "--frames") {
            cl.frames = PositiveNumber(option, value(), std::numeric_limits<std::int64_t>::max());
            headlessOnly.push_back(option);
        } else if (option == "--level") {
            cl.level = static_cast<int>(PositiveNumber(option, value(), kLastLevelNumber));
            headlessOnly.push_back(option);
        } else if (option == "--shot") {
            const std::string shot = value();
            const auto sep = shot.find(kShotSeparator);
            if (sep == std::string::npos || sep + 1 == shot.size()) {
                throw UsageError("--shot: expected F=PATH, got \"" + shot + "\"");
            }
            const std::int64_t flip = PositiveNumber(option, shot.substr(0, sep),
                                                     std::numeric_limits<std::int64_t>::max());
            cl.shots[flip] = shot.substr(sep + 1);
            headlessOnly.push_back(option);
        } else {
            throw UsageError("unknown option \"" + args[i] + "\"");
        }
    }
    if (!cl.headless && !cl.help && !headlessOnly.empty()) {
        throw UsageError(headlessOnly.front() + " works only with --headless");
    }
    // A picture the run can never reach is lost output, known before the first frame.
    if (cl.frames && !cl.shots.empty() && cl.shots.rbegin()->first > *cl.frames) {
        throw UsageError("--shot " + std::to_string(cl.shots.rbegin()->first) + "=" +
                         cl.shots.rbegin()->second + " is past --frames " +
                         std::to_string(*cl.frames));
    }
    if (cl.start && cl.playPath.empty()) {
        throw UsageError("--start works only with --play");
    }
    if (cl.level && !cl.playPath.empty()) {
        throw UsageError("--level and --play cannot be used together");
    }
    return cl;
}

std::string UsageText(std::string_view desktopOptionsHelp, std::string_view desktopKeysHelp) {
    std::string text =
        "Usage: plimbo [OPTION]...\n"
        "       plimbo --play FILE [--start C,R] [--input FILE] [OPTION]...\n"
        "       plimbo --headless [--game-dir DIR] [--input FILE] [--frames N] [--trace FILE]\n"
        "                         [--shot F=PATH]... [--level N]\n"
        "\n"
        "A side-scrolling platform game. Levels Level1.dat, Level2.dat, ... and the files\n"
        "Ting.bmp, Ani.bmp, jingle.wav, box.wav, Nothing.wav and bomber.mid are read from\n"
        "the program's folder.\n"
        "\n";
    text += desktopOptionsHelp;
    text += "  --game-dir DIR   read levels, sheets and sounds from DIR\n"
            "  --trace FILE     write the game's events to FILE, one JSON object a line\n"
            "  --headless       run without window, sound or waiting; time follows the flips\n"
            "  --play FILE      play just the level FILE (any name and folder) from its start,\n"
            "                   without the menu first; finishing it ends the program\n"
            "  --start C,R      with --play: start on cell C,R (column, row), as a reached\n"
            "                   checkpoint does; a death restarts there too\n"
            "  --input FILE     key script: lines \"F KEYS\", F ascending; KEYS is - or names\n"
            "                   joined by + from Left Right Up Down Esc Return; # comments.\n"
            "                   In a window the run is shown at its real pace; of the real\n"
            "                   keys only Esc counts, and it ends the program\n"
            "  --frames N       end right after flip N (exit status 0)\n"
            "  --shot F=PATH    write the picture made visible by flip F as a BMP file\n"
            "  --level N        a new game starts at level N\n"
            "  --version        show the version\n"
            "  --help           show this text\n"
            "\n";
    text += desktopKeysHelp;
    text += "Exit status: 0 after End, --frames or a --play file finished, 1 after a failure,\n"
            "2 for bad options or a --start cell outside the level.\n";
    return text;
}

} // namespace plimbo
