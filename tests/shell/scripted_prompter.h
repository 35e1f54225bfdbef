#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "shell/confirm_seam.h"

namespace varnelle::test {

// Answers the program's boxes from a script and skips pauses, remembering what was asked.
// A box with no scripted answer gets the answer that changes nothing: Cancel, stay, no file.
class ScriptedPrompter : public Prompter {
 public:
  struct Question {
    Text message;
    Text caption;
  };

  void AnswerNext(bool ok) { answers_.push_back(ok); }
  void ChooseNext(FailedSaveChoice choice) { choices_.push_back(choice); }
  void SaveAsNext(std::filesystem::path path) { save_as_.push_back(std::move(path)); }

  bool Confirm(const Text& message, const Text& caption) override {
    questions.push_back({message, caption});
    if (answers_.empty()) return false;
    const bool ok = answers_.front();
    answers_.pop_front();
    return ok;
  }
  void Inform(const Text& message, const Text& caption) override {
    messages.push_back({message, caption});
  }
  FailedSaveChoice AskAfterFailedSave(const Text& message, const Text& caption) override {
    failed_saves.push_back({message, caption});
    if (while_asked_after_failed_save) while_asked_after_failed_save();
    if (choices_.empty()) return FailedSaveChoice::kStay;
    const FailedSaveChoice choice = choices_.front();
    choices_.pop_front();
    return choice;
  }
  std::optional<std::filesystem::path> AskSaveAsPath(
      const std::filesystem::path& suggested) override {
    suggested_paths.push_back(suggested);
    if (save_as_.empty()) return std::nullopt;
    std::filesystem::path path = save_as_.front();
    save_as_.pop_front();
    return path;
  }
  void Pause(int milliseconds) override { pauses.push_back(milliseconds); }

  std::vector<Question> questions;     // OK/Cancel boxes
  std::vector<Question> messages;      // boxes that only tell
  std::vector<Question> failed_saves;  // the choice after a failed save at close
  std::vector<std::filesystem::path> suggested_paths;
  std::vector<int> pauses;
  // Runs while the failed-save box is open, as a user fixing the cause meanwhile would.
  std::function<void()> while_asked_after_failed_save;

 private:
  std::deque<bool> answers_;
  std::deque<FailedSaveChoice> choices_;
  std::deque<std::filesystem::path> save_as_;
};

}  // namespace varnelle::test
