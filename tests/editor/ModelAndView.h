// A fixture for the Qt-free editor: a model over a temporary folder, ready, its view drawn
// from the pattern sheet and the view's tools; tests open level files written into the folder.
#pragma once

#include "editor/core/EditorModel.h"
#include "editor/core/LevelView.h"
#include "editor/core/tools/ToolBox.h"
#include "tests/editor/LevelFiles.h"
#include "tests/editor/PatternSheet.h"
#include "tests/editor/TestClipboard.h"

#include <gtest/gtest.h>
#include <string>

namespace plimbo::test {

class ModelAndView : public ::testing::Test {
protected:
    ModelAndView() : model_(FolderText(dir_)), view_(model_, PatternSheet()) { model_.SetReady(); }

    // Writes `bytes` as t.dat and opens it; a refused file fails the test.
    void Open(const std::string& bytes) {
        WriteBytes(dir_.File("t.dat"), bytes);
        ASSERT_TRUE(model_.LoadLevel("t").ok);
    }

    TempDir dir_;
    EditorModel model_;
    LevelView view_;
    TestClipboard clipboard_;
    ToolBox tools_{model_, view_, clipboard_};
};

} // namespace plimbo::test
