// "Lagre", "Åpne", "Ny", the name box of `Save` and the close prompt: the commands that ask.
#pragma once

#include "editor/core/EditorDialogs.h"
#include "editor/core/EditorModel.h"

#include <string>

namespace plimbo {

// The texts of the boxes, exactly as the user sees them.
struct PromptTexts {
    const char* text;
    const char* title;
};
inline constexpr PromptTexts kSavePrompt{"Vil du lagre levelen?", "Lagre"};
inline constexpr PromptTexts kNamePrompt{"Skriv inn navnet på levelen", "Level"};
// An error box says kErrorPrefix and the failure's text, under the title of the command.
inline constexpr const char* kErrorPrefix = "Error: ";
inline constexpr const char* kOpenErrorTitle = "Feil";
inline constexpr const char* kSaveErrorTitle = "Feil!";
// The title of the boxes that guard a save: a refused name, a file about to be replaced.
inline constexpr const char* kGuardTitle = "Plimbomaker";

// Called by the main window on its thread with the text of `Text1`; the window repaints the
// view and updates its controls after each call. Holds references to both arguments.
class FileCommands {
public:
    FileCommands(EditorModel& model, EditorDialogs& dialogs);

    // "Lagre": saves under the typed name, an error box if that fails. Every save refuses a
    // name that would write a hidden file or into another folder (a box says why), and asks
    // before it replaces a file other than the one the grid came from or was saved to.
    void SaveTyped(const std::string& typedName);
    // "Åpne": opens the typed name. A level with changes not saved is offered for saving
    // first; true when the grid was replaced.
    bool OpenTyped(const std::string& typedName);
    // A level file dropped on the window: opened after the same offer as "Åpne", named after
    // the file. True when the grid was replaced.
    bool OpenDropped(const std::string& path);
    // "Ny": a fresh grid of the same size, after the same offer. True when it was made.
    bool MakeNew();
    // `Save`: the name box proposing `proposed`; saves under a non-empty answer. True when a
    // file was written.
    bool Save(const std::string& proposed);
    // The window is about to close: true when it may, false when the user kept it open
    // (Cancel, or Yes without anything saved).
    bool MayClose(const std::string& typedName);

private:
    // Asks before work would be lost: true to go on.
    bool OfferSave(const std::string& proposed);
    bool SaveNamed(const std::string& name);
    // Shows a failed load or save in an error box titled `errorTitle`; true when it went well.
    bool WentWell(const FileOutcome& outcome, const char* errorTitle);

    EditorModel& model_;
    EditorDialogs& dialogs_;
};

} // namespace plimbo
