// A recording of the keys reads back as the key script that plays the same keys.
#include "tests/level/TempDir.h"
#include "game/keys/KeyRecording.h"
#include "game/keys/KeyScript.h"

#include <gtest/gtest.h>

namespace plimbo {
namespace {

KeySet Of(std::initializer_list<Key> keys) {
    KeySet s;
    for (Key k : keys) {
        s.Add(k);
    }
    return s;
}

TEST(KeyRecording, WritesOnlyChangesAndReadsBackAsTheSameKeys) {
    test::TempDir dir;
    const std::string path = dir.File("run.keys");
    const std::vector<std::pair<std::int64_t, KeySet>> read{
        {0, {}},
        {1, Of({Key::Return})},
        {2, Of({Key::Return})},
        {5, Of({Key::Right, Key::Up})},
        {9, Of({Key::Left, Key::Right, Key::Up, Key::Down, Key::Escape, Key::Return})},
        {12, {}},
    };
    {
        KeyRecording rec;
        ASSERT_TRUE(rec.Open(path));
        for (const auto& [flips, keys] : read) {
            rec.Note(flips, keys);
        }
    }
    const std::string text = test::ReadBytes(path);
    EXPECT_NE(text.find("\n1 Return\n5 Right+Up\n9 Left+Right+Up+Down+Esc+Return\n12 -\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("\n2 "), std::string::npos) << "an unchanged set was written again";
    const KeyScript script = KeyScript::Parse(text, path);
    for (const auto& [flips, keys] : read) {
        EXPECT_EQ(script.Keys(flips), keys) << "after flip " << flips;
    }
    EXPECT_EQ(script.Keys(4), Of({Key::Return}));
}

TEST(KeyRecording, UnwritablePathIsRefusedWithTheSystemsReason) {
    KeyRecording rec;
    EXPECT_FALSE(rec.Open("/nonexistent-folder/run.keys"));
    EXPECT_EQ(rec.Problem(), "No such file or directory");
    KeyRecording full;
    EXPECT_FALSE(full.Open("/dev/full")); // its first line cannot be written
    EXPECT_EQ(full.Problem(), "No space left on device");
}

} // namespace
} // namespace plimbo
