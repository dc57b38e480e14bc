// Feeds arbitrary bytes to the key-script parser: it must accept them or fail with a message
// that names the line and quotes it in printable ASCII of bounded length.
#include "game/keys/KeyScript.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The quote of an 80-byte cut, every byte escaped as \xNN, with its quotes and "...".
constexpr std::size_t kLongestQuote = 2 + 80 * 4 + 3;

bool Printable(std::string_view s) {
    for (const char c : s) {
        if (c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimbo;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string quote = QuoteForMessage(text);
    if (!Printable(quote) || quote.size() > kLongestQuote) {
        std::abort();
    }
    try {
        const KeyScript script = KeyScript::Parse(text, "fuzz");
        // Every flip count is some step's or between two: asking is always an answer.
        for (const std::int64_t flip : {std::int64_t{0}, std::int64_t{1} << 40, INT64_MAX}) {
            (void)script.Keys(flip);
        }
    } catch (const KeyScriptError& e) {
        const std::string_view message = e.what();
        if (message.substr(0, 5) != "fuzz:" || !Printable(message) ||
            message.size() > 200 + 2 * kLongestQuote) {
            std::abort();
        }
    }
    return 0;
}
