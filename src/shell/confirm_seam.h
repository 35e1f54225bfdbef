#pragma once

#include <filesystem>
#include <optional>

#include "common/account_record.h"

namespace varnelle {

// What the user chooses when the book could not be saved as the window closes.
enum class FailedSaveChoice {
  kRetry,    // 重试
  kSaveAs,   // 另存为…
  kDiscard,  // 放弃更改并退出 (asked once more before anything is lost)
  kStay,     // Esc or the box's close button: the window stays open
};

// The modal boxes, which tests must be able to answer, and the one-second pause after an edit,
// which they skip. The program uses MessageBoxPrompter; tests supply their own.
class Prompter {
 public:
  virtual ~Prompter() = default;
  // Asks with OK and Cancel; true only when the user chose OK.
  virtual bool Confirm(const Text& message, const Text& caption) = 0;
  // Tells the user something that must not pass unseen; returns once the box is dismissed.
  virtual void Inform(const Text& message, const Text& caption) = 0;
  // After a failed save at close: retry, save elsewhere, discard, or keep the window.
  virtual FailedSaveChoice AskAfterFailedSave(const Text& message, const Text& caption) = 0;
  // A file to write the book to, starting at `suggested`; nothing when the user cancels.
  virtual std::optional<std::filesystem::path> AskSaveAsPath(
      const std::filesystem::path& suggested) = 0;
  // Blocks the thread: the window neither repaints nor takes input meanwhile.
  virtual void Pause(int milliseconds) = 0;
};

// Message boxes with no icon and no owner window, modal for the whole program. In the OK/Cancel
// box, Cancel, Esc and the box's close button all answer "no".
class MessageBoxPrompter : public Prompter {
 public:
  bool Confirm(const Text& message, const Text& caption) override;
  void Inform(const Text& message, const Text& caption) override;
  FailedSaveChoice AskAfterFailedSave(const Text& message, const Text& caption) override;
  std::optional<std::filesystem::path> AskSaveAsPath(
      const std::filesystem::path& suggested) override;
  void Pause(int milliseconds) override;
};

}  // namespace varnelle
