/*
 * Connects the window's add, modify and delete menu items and the editor's 确认 and 返回 buttons to
 * the handlers below, and gives the window a check for unconfirmed edits. Opening the editor shows
 * its panel, then FillEditor keeps the entry's bytes and the text each box first showed.
 * ReadEditor and LosesCharacters compare the boxes with that shown text, so a field left as it was
 * keeps its original bytes. ConfirmEdit and DeleteSelected ask the window's prompter first, then
 * change the book's records, save and go back to the data panel.
 */
#include "operations/editor_operations.h"
#include "operations/password_box_menu.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>

#include "common/integer_text.h"
#include "common/record_edits.h"
#include "operations/record_list_operations.h"
#include "shell/main_window.h"
#include "shell/system_texts.h"
#include "texts/text_codec.h"

namespace varnelle {

namespace {

// The note exactly as typed: toPlainText() would turn no-break spaces into spaces.
QString NoteText(const QPlainTextEdit& box) {
  // toRawText marks line breaks as paragraph separators, so they are turned back into LF here.
  QString text = box.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
}

}  // namespace

EditorOperations::EditorOperations(MainWindow& window) : QObject(&window), window_(window) {
  connect(window.菜单_新增, &QAction::triggered, this, &EditorOperations::OpenForAdding);
  connect(window.菜单_修改, &QAction::triggered, this, &EditorOperations::OpenForModifying);
  connect(window.菜单_删除, &QAction::triggered, this, &EditorOperations::DeleteSelected);
  connect(window.按钮_确认, &QPushButton::clicked, this, &EditorOperations::ConfirmEdit);
  connect(window.按钮_返回, &QPushButton::clicked, this, &EditorOperations::GoBack);
  // The lambda captures this object, so the destructor hands the window an empty check before the
  // object goes away.
  window.SetUnconfirmedEditCheck([this] { return HoldsUnconfirmedChange(); });
  new PasswordBoxMenu(window);  // a child of the window
}

EditorOperations::~EditorOperations() {
  window_.SetUnconfirmedEditCheck({});
}

bool EditorOperations::HoldsUnconfirmedChange() const {
  // An edit counts only while the editor panel is visible within the window, and only against the
  // text FillEditor recorded. A field whose bytes the screen cannot show exactly is therefore not
  // taken as changed.
  return window_.分组框_增修界面->isVisibleTo(&window_) &&
         (window_.编辑框_平台->text() != shown_platform_ ||
          window_.编辑框_账号->text() != shown_account_ ||
          window_.编辑框_密码->text() != shown_password_ ||
          NoteText(*window_.编辑框_备注) != shown_note_);
}

Text EditorOperations::EditMessage(const AccountRecord& record) {
  return ToGbk(texts::kEditConfirmIntro) + ToGbk(texts::kEditPlatformLabel) + record.platform +
         ToGbk(texts::kEditAccountLabel) + record.account + ToGbk(texts::kEditPasswordLabel) +
         record.password + ToGbk(texts::kEditNoteLabel) + record.note;
}

Text EditorOperations::DeleteMessage(const AccountRecord& record) {
  return ToGbk(texts::kDeleteConfirmIntro) + ToGbk(texts::kDeletePlatformLabel) + record.platform +
         ToGbk(texts::kDeleteAccountLabel) + record.account + ToGbk(texts::kDeletePasswordLabel) +
         record.password + ToGbk(texts::kDeleteNoteLabel) + record.note;
}

void EditorOperations::FillEditor(Mode mode, const AccountRecord& record, std::int32_t number) {
  filled_ = record;
  window_.编辑框_平台->setText(ForScreen(record.platform));
  window_.编辑框_账号->setText(ForScreen(record.account));
  window_.编辑框_密码->setText(ForScreen(record.password));
  window_.编辑框_备注->setPlainText(ForScreen(record.note));
  // Each box shows its field from the start, not its tail.
  for (QLineEdit* box : {window_.编辑框_平台, window_.编辑框_账号, window_.编辑框_密码}) {
    box->setCursorPosition(0);
  }
  window_.编辑框_备注->moveCursor(QTextCursor::Start);
  window_.编辑框_备注->ensureCursorVisible();
  // The shown texts are read back from the boxes, not taken from ForScreen, so later comparisons
  // are against exactly what the boxes held.
  shown_platform_ = window_.编辑框_平台->text();
  shown_account_ = window_.编辑框_账号->text();
  shown_password_ = window_.编辑框_密码->text();
  shown_note_ = NoteText(*window_.编辑框_备注);
  window_.FitWindowToPanel(window_.分组框_增修界面);
  window_.分组框_增修界面->setTitle(
      ScreenText(mode == Mode::kAdd ? texts::kEditorAddCaption : texts::kEditorModifyCaption));
  // ConfirmEdit reads this number back to decide between appending and replacing.
  window_.编辑框_增修索引->setText(FromGbk(IntegerToText(number)));
  // The first keystroke goes into the first box.
  window_.编辑框_平台->setFocus();
}

void EditorOperations::OpenForAdding() {
  window_.ShowPanel(ToGbk(texts::kPanelEditor));
  // With 5 entries the editor gets number 6, which ConfirmEdit sees as above the count and
  // appends.
  FillEditor(Mode::kAdd, AccountRecord{}, window_.State().settings.count + 1);
}

void EditorOperations::OpenForModifying() {
  window_.ShowPanel(ToGbk(texts::kPanelEditor));
  const std::optional<std::int32_t> number = SelectedRecordNumber(*window_.列表框_数据);
  if (!number) return;
  // Record numbers start at 1, so entry n sits at index n - 1.
  FillEditor(Mode::kModify, window_.State().records.at(static_cast<std::size_t>(*number - 1)),
             *number);
}

AccountRecord EditorOperations::ReadEditor() const {
  const auto field = [](const QString& now, const QString& shown, const Text& filled) {
    // An untouched field returns the filled bytes as they were; only a changed one is converted
    // from the screen.
    return now == shown ? filled : FromScreen(now);
  };
  return AccountRecord{field(window_.编辑框_平台->text(), shown_platform_, filled_.platform),
                       field(window_.编辑框_账号->text(), shown_account_, filled_.account),
                       field(window_.编辑框_密码->text(), shown_password_, filled_.password),
                       field(NoteText(*window_.编辑框_备注), shown_note_, filled_.note)};
}

bool EditorOperations::LosesCharacters() const {
  const std::pair<QString, QString> fields[] = {
      {window_.编辑框_平台->text(), shown_platform_},
      {window_.编辑框_账号->text(), shown_account_},
      {window_.编辑框_密码->text(), shown_password_},
      {NoteText(*window_.编辑框_备注), shown_note_},
  };
  // Fields left as they were keep their bytes, whatever they show.
  return std::any_of(std::begin(fields), std::end(fields), [](const auto& field) {
    // Only changed fields are tested, so an untouched field with bytes the screen cannot show
    // raises no warning.
    return field.first != field.second && !KeepsEveryCharacter(field.first);
  });
}

void EditorOperations::ConfirmEdit() {
  const std::int32_t number = TextToInteger(ToGbk(window_.编辑框_增修索引->text()));
  const Text warning = LosesCharacters() ? ToGbk(texts::kCharactersNotKept) : Text();
  // The message shows what would be saved, including untouched fields' original bytes.
  if (!window_.Prompts().Confirm(warning + EditMessage(ReadEditor()),
                                 ToGbk(texts::kEditConfirmCaption))) {
    return;  // the editor stays open with what was typed
  }
  Book& state = window_.State();
  // With a count of 5, number 6 appends a new entry, while number 3 replaces the third.
  if (number > state.settings.count) {
    AppendRecord(state.settings, state.records, ReadEditor());
  } else {
    ReplaceRecord(state.records, number, ReadEditor());
  }
  // The change is saved at once; the pause after it comes before the panel switches back.
  window_.SaveData();
  window_.Prompts().Pause(texts::kPauseAfterEditMs);
  window_.ShowPanel(ToGbk(texts::kPanelData));
}

void EditorOperations::GoBack() {
  window_.ShowPanel(ToGbk(texts::kPanelData));
}

void EditorOperations::DeleteSelected() {
  const std::optional<std::int32_t> number = SelectedRecordNumber(*window_.列表框_数据);
  if (!number) return;
  Book& state = window_.State();
  // This reference is used only for the message, before RemoveRecord changes the records.
  const AccountRecord& record = state.records.at(static_cast<std::size_t>(*number - 1));
  if (!window_.Prompts().Confirm(DeleteMessage(record), ToGbk(texts::kDeleteConfirmCaption))) {
    return;
  }
  // The notice is shown before the save, which then writes the book without the removed entry.
  RemoveRecord(state.settings, state.records, *number);
  window_.ShowNotice(ToGbk(texts::kDeleted));
  window_.SaveData();
  window_.ShowPanel(ToGbk(texts::kPanelData));
}

}  // namespace varnelle
