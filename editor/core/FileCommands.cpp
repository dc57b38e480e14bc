// The asking file commands.
#include "editor/core/FileCommands.h"

#include "base/Paths.h"
#include "editor/core/LevelNames.h"

#include <filesystem>

namespace plimbo {

FileCommands::FileCommands(EditorModel& model, EditorDialogs& dialogs)
    : model_(model), dialogs_(dialogs) {}

bool FileCommands::SaveNamed(const std::string& name) {
    if (const auto refused = RefusedLevelName(name)) {
        dialogs_.ShowError(*refused, kGuardTitle, "");
        return false;
    }
    if (model_.Document().WouldReplaceOther(name) &&
        !dialogs_.AskYesNo(name + kLevelExtension + " exists. Replace it?", kGuardTitle)) {
        return false;
    }
    return WentWell(model_.SaveLevel(name), kSaveErrorTitle);
}

void FileCommands::SaveTyped(const std::string& typedName) {
    SaveNamed(typedName);
}

bool FileCommands::Save(const std::string& proposed) {
    const std::string answer = dialogs_.AskText(kNamePrompt.text, kNamePrompt.title, proposed);
    if (answer.empty()) {
        return false;
    }
    return SaveNamed(answer);
}

bool FileCommands::OfferSave(const std::string& proposed) {
    switch (dialogs_.AskYesNoCancel(kSavePrompt.text, kSavePrompt.title)) {
    case SaveAnswer::Yes:
        return Save(proposed);
    case SaveAnswer::No:
        return true;
    case SaveAnswer::Cancel:
        return false;
    }
    return false;
}

bool FileCommands::OpenTyped(const std::string& typedName) {
    // The typed name is the level about to be opened: proposing it would save over that very
    // file, so the name box proposes the one this grid came from.
    if (model_.HasUnsavedChanges() && !OfferSave(model_.LevelName())) {
        return false;
    }
    return WentWell(model_.LoadLevel(typedName), kOpenErrorTitle);
}

bool FileCommands::OpenDropped(const std::string& path) {
    if (model_.HasUnsavedChanges() && !OfferSave(model_.LevelName())) {
        return false;
    }
    return WentWell(model_.LoadLevelFile(path, std::filesystem::path(path).stem().string()),
                    kOpenErrorTitle);
}

bool FileCommands::MakeNew() {
    // As for "Åpne": the typed name may be another level, so the grid's own name is proposed.
    if (model_.HasUnsavedChanges() && !OfferSave(model_.LevelName())) {
        return false;
    }
    model_.NewLevel();
    return true;
}

bool FileCommands::MayClose(const std::string& typedName) {
    if (!model_.ClosingWouldLoseWork()) {
        return true;
    }
    return OfferSave(typedName);
}

bool FileCommands::WentWell(const FileOutcome& outcome, const char* errorTitle) {
    if (!outcome.ok) {
        dialogs_.ShowError(kErrorPrefix + outcome.errorText, errorTitle, outcome.detail);
    }
    return outcome.ok;
}

} // namespace plimbo
