// The editor's command line and the level folder it gives.
#include "editor/core/EditorOptions.h"

#include <gtest/gtest.h>

namespace plimbo {
namespace {

TEST(EditorOptions, TheFolderOptionReplacesTheFolderAboveTheEditor) {
    const std::string program = "/games/plimbo/Plimbomaker";
    struct Case {
        std::vector<std::string> args;
        bool help;
        std::string folderText;
    };
    const Case cases[] = {
        {{}, false, "/games/plimbo/"},
        {{"--folder", "/tmp/levels"}, false, "/tmp/levels/"},
        {{"--folder=/tmp/levels/"}, false, "/tmp/levels/"},
        {{"--folder", "rel"}, false, "rel/"},
        {{"--help"}, true, "/games/plimbo/"},
        {{"-h", "--folder", "/x"}, true, "/x/"},
    };
    for (const Case& c : cases) {
        const EditorOptions o = ParseEditorOptions(c.args);
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(LevelFolderText(o, program), c.folderText);
    }
    EXPECT_EQ(LevelFolderText({}, "/"), "/");
}

TEST(EditorOptions, BadOptionsAreRefused) {
    const std::vector<std::string> bad[] = {
        {"--folder"}, {"--folder="}, {"--folder", ""}, {"--bogus"}, {"Level1"}};
    for (const auto& args : bad) {
        EXPECT_THROW(ParseEditorOptions(args), EditorUsageError) << args[0];
    }
    EXPECT_NE(EditorUsageText().find("--folder DIR"), std::string::npos);
}

} // namespace
} // namespace plimbo
