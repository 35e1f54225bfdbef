/*
 * Tests the main window on its real widgets, each against a data file the test writes into the
 * fixture's folder, or with no file at all. A test opens the window with Open(), which loads into
 * the shared `state`, and then checks four things: which group boxes show, the window's sizes, the
 * controls and menus, and what saving does. Boxes the window raises go to `prompter`, which is
 * scripted beforehand and records each box for the checks. Notices() lists the quieter
 * confirmations. Save tests read the data file's bytes before and after to prove what was or was
 * not written.
 */
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "shell/field_captions.h"
#include "shell/system_texts.h"
#include "store/book_history.h"
#include "store/book_lock.h"
#include "texts/book_texts.h"
#include "texts/text_codec.h"
#include "version.h"
#include "window_fixture.h"

namespace varnelle::test {
namespace {

using MainWindowTest = WindowTest;

// Builds a QString from the given length rather than a terminator, so the text keys can be
// compared with widget texts and printed in failure messages.
QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The four panels in a fixed order; VisiblePanels keeps that order, so a one-element expected
// vector matches only when exactly that panel shows.
std::vector<QGroupBox*> Panels(MainWindow& w) {
  return {w.分组框_设置登录密码, w.分组框_登录, w.分组框_数据, w.分组框_增修界面};
}

std::vector<QGroupBox*> VisiblePanels(MainWindow& w) {
  std::vector<QGroupBox*> visible;
  for (QGroupBox* panel : Panels(w)) {
    // isVisibleTo(&w) asks whether the panel would show once the window does, so the check also
    // works in tests that never call show().
    if (panel->isVisibleTo(&w)) visible.push_back(panel);
  }
  return visible;
}

TEST_F(MainWindowTest, WithoutDataFileOpensOnSetPassword) {
  MainWindow& w = Open();
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Varnelle v" VARNELLE_VERSION));
  EXPECT_EQ(VisiblePanels(w), std::vector<QGroupBox*>{w.分组框_设置登录密码});
  EXPECT_EQ(w.分组框_设置登录密码->pos(), QPoint(5, 0));
  // OuterSize and frameGeometry agree here, so either one can be checked in the tests below.
  EXPECT_EQ(w.OuterSize(), QSize(223, 123));
  EXPECT_EQ(w.frameGeometry().size(), QSize(223, 123));  // no frame offscreen
  // Opening records where the book belongs and starts it empty, but creates no file; writing waits
  // for a save.
  EXPECT_EQ(state.path, DataFile());
  EXPECT_EQ(state.settings.count, 0);
  EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

TEST_F(MainWindowTest, WithDataFileLoadsItAndOpensOnLogin) {
  // One record and a login password: the window loads both into `state` and opens on the login
  // panel, which is 24 pixels wider than the set-password panel.
  WriteDataFile({{"p", "a", "b", "n"}}, "secret");
  MainWindow& w = Open();
  w.show();
  EXPECT_EQ(VisiblePanels(w), std::vector<QGroupBox*>{w.分组框_登录});
  EXPECT_EQ(w.OuterSize(), QSize(247, 123));
  EXPECT_EQ(state.settings.count, 1);
  EXPECT_EQ(state.settings.login_password, "secret");
  EXPECT_EQ(state.records.at(0), (AccountRecord{"p", "a", "b", "n"}));
}

// Qt 6.4's own plain-text box crashes on a paste of data with no format at all.
TEST_F(MainWindowTest, PastingAnEmptyClipboardIntoTheNoteKeepsTheProgramAndTheText) {
  MainWindow& w = Open();
  w.show();
  w.编辑框_备注->setPlainText(QStringLiteral("已输入"));
  // Moves the cursor to the end so the second paste lands after the typed text, giving 已输入，粘贴.
  w.编辑框_备注->moveCursor(QTextCursor::End);
  // The clipboard takes ownership of the QMimeData, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(new QMimeData);  // what an empty X clipboard gives
  w.编辑框_备注->paste();
  EXPECT_EQ(w.编辑框_备注->toPlainText(), QStringLiteral("已输入"));
  QGuiApplication::clipboard()->setText(QStringLiteral("，粘贴"));
  w.编辑框_备注->paste();
  EXPECT_EQ(w.编辑框_备注->toPlainText(), QStringLiteral("已输入，粘贴"));
}

TEST_F(MainWindowTest, ShowPanelShowsOnePanelAndSizesTheWindow) {
  MainWindow& w = Open();
  w.show();
  const QPoint corner = w.pos();
  const struct {
    std::u16string_view key;
    // A pointer to a member lets the table be fixed ahead, with each panel read from the live
    // window through w.*c.panel.
    QGroupBox* MainWindow::*panel;
    QSize outer;
  } cases[] = {
      {texts::kPanelLogin, &MainWindow::分组框_登录, {247, 123}},
      {texts::kPanelData, &MainWindow::分组框_数据, {455, 331}},
      {texts::kPanelSetPassword, &MainWindow::分组框_设置登录密码, {223, 123}},
  };
  for (const auto& c : cases) {
    w.ShowPanel(ToGbk(c.key));
    EXPECT_EQ(VisiblePanels(w), std::vector<QGroupBox*>{w.*c.panel}) << Q(c.key).toStdString();
    EXPECT_EQ(w.OuterSize(), c.outer);
    EXPECT_EQ(w.frameGeometry().size(), c.outer);
    EXPECT_EQ((w.*c.panel)->pos(), QPoint(5, 0));
    // Every size change keeps pos(): the window grows or shrinks to the right and downwards only.
    EXPECT_EQ(w.pos(), corner) << "the top-left corner stays";
  }

  // The editor is only made visible here; its fill sizes the window.
  w.ShowPanel(ToGbk(texts::kPanelEditor));
  EXPECT_EQ(VisiblePanels(w), std::vector<QGroupBox*>{w.分组框_增修界面});
  // The size is still 223x123, left over from the set-password case just before.
  EXPECT_EQ(w.OuterSize(), QSize(223, 123));

  // A key that matches no panel hides all four and leaves the size as the last fit made it.
  w.ShowPanel(ToGbk(u"没有这个面板"));
  EXPECT_TRUE(VisiblePanels(w).empty());
  EXPECT_EQ(w.OuterSize(), QSize(223, 123));
  w.ShowPanel(ToGbk(texts::kPanelLogin) + " ");  // keys compare byte for byte
  EXPECT_TRUE(VisiblePanels(w).empty());
}

TEST_F(MainWindowTest, FitWindowToPanelGivesTheEditorItsSize) {
  MainWindow& w = Open();
  // Called directly, the fit gives the editor panel its own size, 367x211, and its place at (5,0).
  // ShowPanel with the editor key left the window at 223x123.
  w.FitWindowToPanel(w.分组框_增修界面);
  EXPECT_EQ(w.OuterSize(), QSize(367, 211));
  EXPECT_EQ(w.分组框_增修界面->pos(), QPoint(5, 0));
}

TEST_F(MainWindowTest, FillRecordListShowsOneLinePerRecordWithItsNumber) {
  // The second record is all empty, and the third differs from the first only in its note. Lines
  // show platform, account and password only, so the third line reads like the first.
  WriteDataFile({{"QQ", "alice", "pw", "note"}, {"", "", "", ""}, {"QQ", "alice", "pw", "x"}}, "");
  MainWindow& w = Open();
  w.编辑框_备注详情->setPlainText(QStringLiteral("stale"));
  w.ShowPanel(ToGbk(texts::kPanelData));

  QListView* list = w.列表框_数据;
  ASSERT_EQ(LineCount(list), 3);
  EXPECT_EQ(LineText(list, 0), QStringLiteral("平台：QQ  账号：alice  密码：pw"));
  EXPECT_EQ(LineText(list, 1), QStringLiteral("平台：  账号：  密码："));
  EXPECT_EQ(LineText(list, 2), LineText(list, 0));
  for (int row = 0; row < 3; ++row) {
    // Each line carries its 1-based record number under Qt::UserRole; row 0 holds 1.
    EXPECT_EQ(list->model()->index(row, 0).data(Qt::UserRole).toInt(), row + 1);
  }
  EXPECT_TRUE(list->selectionModel()->selectedIndexes().isEmpty());
  EXPECT_FALSE(list->currentIndex().isValid());
  // Showing the data panel clears the note detail and leaves no line selected or current, so the
  // old note cannot stand beside no selection.
  EXPECT_TRUE(w.编辑框_备注详情->toPlainText().isEmpty());

  // Shown again after a change: rebuilt, not appended to.
  state.records.pop_back();
  // Count and records are changed together so the book stays consistent. The second ShowPanel must
  // then give 2 lines, not 3 + 2.
  state.settings.count = 2;
  w.ShowPanel(ToGbk(texts::kPanelData));
  EXPECT_EQ(LineCount(list), 2);
}

TEST_F(MainWindowTest, ControlsHaveTheirNamesCaptionsAndPlaces) {
  MainWindow& w = Open();
  const struct {
    const char16_t* name;
    const char16_t* caption;  // nullptr: not checked
    QRect geometry;
  } cases[] = {
      {u"编辑框_设置登录密码", nullptr, {16, 24, 176, 24}},
      {u"按钮_确认登录密码", u"确 定", {32, 56, 144, 24}},
      {u"编辑框_登录_密码", nullptr, {16, 24, 200, 24}},
      {u"按钮_登录", u"登 录", {16, 56, 200, 24}},
      {u"标签_提醒", u"？", {208, 0, 16, 16}},
      {u"列表框_数据", nullptr, {16, 24, 416, 136}},
      {u"分组框1", u"备注详情", {16, 168, 416, 88}},
      {u"编辑框_备注详情", nullptr, {8, 16, 400, 64}},
      {u"按钮_注销", u"注 销", {16, 264, 72, 24}},
      {u"按钮_上传至FTP", u"同步到FTP", {184, 264, 80, 24}},
      {u"按钮_退出", u"退 出", {336, 264, 88, 24}},
      {u"标签1", u"平台:              账号:              密码:\r\n\r\n备注:", {8, 25, 328, 104}},
      {u"编辑框_平台", nullptr, {40, 24, 72, 16}},
      {u"编辑框_账号", nullptr, {152, 24, 72, 16}},
      {u"编辑框_密码", nullptr, {264, 24, 72, 16}},
      {u"编辑框_备注", nullptr, {40, 48, 296, 88}},
      {u"编辑框_增修索引", nullptr, {8, 88, 48, 24}},
      {u"按钮_返回", u"返回", {40, 144, 96, 24}},
      {u"按钮_确认", u"确认", {248, 144, 88, 24}},
      {u"分组框2", u"FTP", {272, 488, 208, 224}},
      {u"图形按钮_返回", nullptr, {160, 496, 20, 20}},
      {u"图形按钮_缩小", nullptr, {184, 496, 20, 20}},
      {u"图形按钮_退出", nullptr, {208, 496, 20, 20}},
      {u"透明标签1", nullptr, {24, 480, 128, 16}},
  };
  for (const auto& c : cases) {
    const QString name = QString::fromUtf16(c.name);
    // Controls are found by object name, so a renamed control fails here with its name in the
    // message.
    auto* widget = w.findChild<QWidget*>(name);
    ASSERT_NE(widget, nullptr) << name.toStdString();
    EXPECT_EQ(widget->geometry(), c.geometry) << name.toStdString();
    if (c.caption == nullptr) continue;
    QString caption;
    // The caption is read according to the widget's type: a button's text, a label's text or a
    // box's title. Any other type leaves it empty and fails the comparison.
    if (auto* button = qobject_cast<QPushButton*>(widget)) caption = button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) caption = label->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget)) caption = box->title();
    EXPECT_EQ(caption, QString::fromUtf16(c.caption)) << name.toStdString();
  }
  EXPECT_EQ(w.分组框_数据->title(), QStringLiteral("数据 - time:2020.09.20"));
  EXPECT_EQ(w.分组框_登录->title(), QStringLiteral("login"));
  EXPECT_EQ(w.分组框_增修界面->title(), QStringLiteral("新增/修改"));
  EXPECT_FALSE(w.按钮_上传至FTP->isEnabled());
  EXPECT_FALSE(w.编辑框_增修索引->isVisibleTo(&w));
  EXPECT_EQ(w.编辑框_登录_密码->echoMode(), QLineEdit::Normal);
  EXPECT_TRUE(w.编辑框_备注详情->isReadOnly());
  // No push button is auto-default, so Enter in a box does not press a button of its own accord.
  for (auto* button : w.findChildren<QPushButton*>()) EXPECT_FALSE(button->autoDefault());
}

// Each caption stands right beside the box it names and has room for its text, whatever CJK font
// the system has.
TEST_F(MainWindowTest, EditorCaptionsSitBesideTheirBoxesInAnyFont) {
  MainWindow& w = Open();
  // The editor's caption label is a FieldCaptions, which draws four captions, each at its own
  // place.
  auto* captions = qobject_cast<FieldCaptions*>(w.标签1);
  ASSERT_NE(captions, nullptr);
  EXPECT_EQ(captions->Captions(), (QStringList{"平台:", "账号:", "密码:", "备注:"}));
  const QLineEdit* boxes[] = {w.编辑框_平台, w.编辑框_账号, w.编辑框_密码};
  // A family that is not installed is replaced by Qt's font matching, and metrics below come from
  // the same QFont. The check therefore holds for whatever font is actually used.
  for (const char* family : {"Noto Sans CJK SC", "Noto Serif CJK SC", "WenQuanYi Zen Hei"}) {
    SCOPED_TRACE(family);
    QFont font(QString::fromLatin1(family));
    font.setPointSize(9);
    captions->setFont(font);
    const QFontMetrics metrics(font);
    for (std::size_t i = 0; i < 4; ++i) {
      const QString caption = captions->Captions()[static_cast<qsizetype>(i)];
      // The note box is a QPlainTextEdit, not in the QLineEdit array, so index 3 takes it
      // separately.
      const QWidget* box = i < 3 ? static_cast<const QWidget*>(boxes[i]) : w.编辑框_备注;
      // The box's left edge is mapped through global coordinates into the captions widget's own,
      // since the two may have different parents.
      const int box_left = captions->mapFromGlobal(box->mapToGlobal(QPoint(0, 0))).x();
      // The room between the box and what stands to its left: the box before it, or the edge.
      const int room_left =
          i == 1 || i == 2
              ? captions->mapFromGlobal(boxes[i - 1]->mapToGlobal(QPoint(boxes[i - 1]->width(), 0)))
                    .x()
              : 0;
      EXPECT_LT(captions->CaptionPlace(i).right(), box_left) << caption.toStdString();
      // A caption needs its text width plus a 2-pixel gap. For example, a box at 152 with a
      // 24-pixel caption leaves 126, which must be at least the right edge of the box before it.
      EXPECT_GE(box_left - 2 - metrics.horizontalAdvance(caption), room_left)
          << caption.toStdString();
    }
  }
}

TEST_F(MainWindowTest, ContextMenuHasItsTree) {
  MainWindow& w = Open();
  QStringList top;
  for (QAction* action : w.编辑菜单->actions()) top << action->text();
  EXPECT_EQ(top, (QStringList{"新增", "修改", "删除", "复制"}));
  QStringList copy;
  for (QAction* action : w.菜单_复制->actions()) copy << action->text();
  EXPECT_EQ(copy, (QStringList{"账号", "密码", "账号+密码", "所选所有"}));
  // The fourth top action opens 菜单_复制, the copy submenu.
  EXPECT_EQ(w.编辑菜单->actions().at(3)->menu(), w.菜单_复制);
  for (QAction* action : w.编辑菜单->actions() + w.菜单_复制->actions()) {
    EXPECT_TRUE(action->isEnabled());
    // No action has a shortcut; the menu is reached only through the context menu.
    EXPECT_TRUE(action->shortcut().isEmpty());
  }
}

// Each way of closing saves once; the file it leaves loads back to the same state.
TEST_F(MainWindowTest, EveryWayOfClosingSavesExactlyOnce) {
  const struct {
    const char* how;
    // Captureless lambdas convert to plain function pointers, so each case is one way of closing.
    void (*close)(MainWindow&);
  } cases[] = {
      {"close box", [](MainWindow& w) { w.close(); }},
      {"Esc in an edit box",
       [](MainWindow& w) { QTest::keyClick(w.编辑框_登录_密码, Qt::Key_Escape); }},
      {"Esc in the list",
       [](MainWindow& w) {
         w.ShowPanel(ToGbk(texts::kPanelData));
         QTest::keyClick(w.列表框_数据, Qt::Key_Escape);
       }},
      {"exit button",
       [](MainWindow& w) {
         w.ShowPanel(ToGbk(texts::kPanelData));
         QTest::mouseClick(w.按钮_退出, Qt::LeftButton);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // The previous case's file goes first, so each case starts from the same bytes and an empty
    // `state`.
    std::filesystem::remove(DataFile());
    WriteDataFile({{"p", "a", "b", "n"}}, "pw");
    const std::string before = ReadBytes(DataFile());
    state = Book{};
    MainWindow& w = Open();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The window must be exposed and active before key clicks reach its widgets.
    QApplication::setActiveWindow(&w);
    // The file is removed after loading, so a file after closing exists only because the close
    // wrote it; equal bytes show it saved the same book.
    std::filesystem::remove(DataFile());

    c.close(w);
    w.close();  // a second request saves nothing more
    EXPECT_FALSE(w.isVisible());
    // Together with the extra close just above, exactly one done notice proves the second close
    // saved nothing.
    EXPECT_EQ(Notices().count(Q(book_texts::kSaveDone)), 1);
    EXPECT_EQ(ReadBytes(DataFile()), before);
  }
}

// Before a login password is set there is nothing to keep: no book is written, and the next
// start asks for a password again.
TEST_F(MainWindowTest, ClosingOnTheSetPasswordPanelWritesNothing) {
  MainWindow& w = Open();
  w.show();
  w.编辑框_设置登录密码->setText(QStringLiteral("typed, never confirmed"));
  w.close();
  EXPECT_FALSE(w.isVisible());
  // Closing here ends with status 0 even though nothing is saved.
  EXPECT_EQ(w.ExitStatus(), 0);
  EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

// A save that was stopped left the newest book under a staging name: the window keeps it under a
// name of its own and says where, once it is on the screen.
TEST_F(MainWindowTest, ALeftoverOfAStoppedSaveIsKeptAndToldAtOpen) {
  WriteDataFile({{"a", "b", "c", "d"}}, "pw");
  AppSettings settings;
  settings.count = 2;
  settings.login_password = "pw";
  // A staging copy with two records lies beside the one-record book.
  ASSERT_TRUE(SaveDataFileAs(dir / "数据.ini.new-0badcafe", settings,
                             {{"a", "b", "c", "d"}, {"newest", "", "", ""}})
                  .ok());
  MainWindow& w = Open();
  // Opening alone raises no box; the leftover is reported only after the window is exposed.
  EXPECT_TRUE(prompter.messages.empty()) << "told before the window shows";
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // QTRY_COMPARE runs the event loop until the box arrives or the wait times out.
  QTRY_COMPARE(prompter.messages.size(), std::size_t{1});
  EXPECT_EQ(prompter.messages[0].caption, ToGbk(texts::kLeftoverKeptCaption));
  EXPECT_NE(prompter.messages[0].message.find("varnelle-cli merge"), std::string::npos);
  // The staging file is gone under its own name once it has been kept.
  EXPECT_FALSE(std::filesystem::exists(dir / "数据.ini.new-0badcafe"));
}

// Where the book's lock cannot be taken, the window shows the book but writes nothing.
TEST_F(MainWindowTest, NothingIsWrittenWithoutTheLock) {
  WriteDataFile({{"a", "b", "c", "d"}}, "pw");
  const std::string before = ReadBytes(DataFile());
  // A folder at the lock path makes taking the lock fail while loading still succeeds.
  std::filesystem::create_directory(BookLock::LockPath(DataFile()));  // no lock can be made
  MainWindow& w = Open();
  EXPECT_FALSE(w.LoadWasFatal());
  const SaveResult refused = w.SaveData();
  EXPECT_EQ(refused.failure, SaveFailure::kNotLocked);
  ASSERT_EQ(prompter.messages.size(), 1u);
  // The box joins the general failure text, a CRLF, then the lock reasons.
  EXPECT_EQ(prompter.messages[0].message, ToGbk(book_texts::kSaveFailed) + "\r\n" +
                                              ToGbk(book_texts::kCannotLock) +
                                              ToGbk(book_texts::kLockRefused));
  EXPECT_EQ(ReadBytes(DataFile()), before);

  // Once the lock can be had, the save takes it and goes ahead.
  std::filesystem::remove(BookLock::LockPath(DataFile()));
  EXPECT_TRUE(w.SaveData().ok());
  // The save took the lock into `state`.
  EXPECT_NE(state.lock, nullptr);
}

// A folder in the file's place makes every save fail: the window stays open until the user
// has chosen, and only a second yes loses the changes.
TEST_F(MainWindowTest, AFailedSaveAtCloseKeepsTheWindowUntilTheUserChooses) {
  // A folder where the data file belongs fails every save, yet the window opens on the login
  // panel.
  std::filesystem::create_directory(DataFile());
  MainWindow& w = Open();
  EXPECT_EQ(VisiblePanels(w), std::vector<QGroupBox*>{w.分组框_登录});
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

  // Esc or the box's close button: the window stays, nothing is written.
  w.close();
  // A failed save on close keeps the window visible, asks once, and writes nothing.
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(prompter.failed_saves.size(), 1u);
  EXPECT_EQ(prompter.failed_saves[0].message, ToGbk(texts::kCloseSaveFailedIntro) +
                                                  ToGbk(book_texts::kReasonTargetIsFolder) +
                                                  ToGbk(texts::kCloseSaveFailedChoices));
  EXPECT_EQ(prompter.failed_saves[0].caption, ToGbk(texts::kSaveFailedCaption));
  EXPECT_FALSE(Notices().contains(Q(book_texts::kSaveDone)));

  // 放弃更改并退出, then Cancel on the second question: still open. Then yes: closed, status 1.
  prompter.ChooseNext(FailedSaveChoice::kDiscard);
  prompter.AnswerNext(false);
  prompter.ChooseNext(FailedSaveChoice::kDiscard);
  prompter.AnswerNext(true);
  // This single close asks, takes Discard, gets Cancel on the confirm and asks again. The second
  // Discard and yes then close the window with exit status 1, leaving the folder in place.
  w.close();
  EXPECT_FALSE(w.isVisible());
  ASSERT_EQ(prompter.questions.size(), 2u);
  EXPECT_EQ(prompter.questions[0].message, ToGbk(texts::kDiscardConfirm));
  EXPECT_EQ(w.ExitStatus(), 1);
  EXPECT_TRUE(std::filesystem::is_directory(DataFile()));
}

TEST_F(MainWindowTest, RetryAfterTheCauseIsGoneSavesAndCloses) {
  WriteDataFile({{"p", "a", "b", "n"}}, "pw");
  const std::string before = ReadBytes(DataFile());
  MainWindow& w = Open();
  std::filesystem::remove(DataFile());
  std::filesystem::create_directory(DataFile());
  // The hook removes the folder while the box is open, so the retry finds the path free.
  prompter.while_asked_after_failed_save = [&] { std::filesystem::remove(DataFile()); };
  prompter.ChooseNext(FailedSaveChoice::kRetry);
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(prompter.failed_saves.size(), 1u);
  // The retry writes the same bytes the book loaded from, and the close then exits with status 0.
  EXPECT_EQ(ReadBytes(DataFile()), before);
  EXPECT_EQ(w.ExitStatus(), 0);
}

TEST_F(MainWindowTest, SaveAsWritesTheBookWhereTheUserChose) {
  WriteDataFile({{"p", "a", "b", "n"}}, "pw");
  const std::string book = ReadBytes(DataFile());
  MainWindow& w = Open();
  std::filesystem::remove(DataFile());
  std::filesystem::create_directory(DataFile());
  const std::filesystem::path elsewhere = dir / "elsewhere.ini";
  prompter.ChooseNext(FailedSaveChoice::kSaveAs);
  // Save As is offered a path named like the data file and writes the whole book where the user
  // chose.
  prompter.SaveAsNext(elsewhere);
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ReadBytes(elsewhere), book);
  ASSERT_EQ(prompter.suggested_paths.size(), 1u);
  EXPECT_EQ(prompter.suggested_paths[0].filename(), DataFileName());
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].caption, ToGbk(texts::kSavedAsCaption));
  EXPECT_EQ(w.ExitStatus(), 0);
}

TEST_F(MainWindowTest, AFailedSaveAfterAnEditIsABoxNotANotice) {
  std::filesystem::create_directory(DataFile());
  MainWindow& w = Open();
  // A save called directly fails with a message box, not a notice: failure text, CRLF, then the
  // folder reason.
  EXPECT_FALSE(w.SaveData().ok());
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].message,
            ToGbk(book_texts::kSaveFailed) + "\r\n" + ToGbk(book_texts::kReasonTargetIsFolder));
  EXPECT_TRUE(Notices().isEmpty());
}

// A save that could not keep the book as it was in its history saves all the same, and a box
// says that version is not there to go back to, and why.
TEST_F(MainWindowTest, AVersionTheHistoryCouldNotTakeIsABoxBesideTheNotice) {
  WriteDataFile({{"p", "a", "b", "n"}}, "pw");
  // A file in the history folder's place makes keeping the old version fail, while the save itself
  // succeeds.
  WriteBytes(HistoryFolder(DataFile()), "a file where the history folder belongs");
  MainWindow& w = Open();
  const SaveResult saved = w.SaveData();
  EXPECT_TRUE(saved.ok());
  EXPECT_TRUE(saved.history_error);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].caption, ToGbk(texts::kHistoryNotKeptCaption));
  EXPECT_TRUE(prompter.messages[0].message.starts_with(
      ToGbk(book_texts::kHistoryNotKept) + ToGbk(book_texts::kHistoryReasonNotAFolder)));
  // The done notice still appears, and only it.
  EXPECT_EQ(Notices(), QStringList{Q(book_texts::kSaveDone)});
}

// A box names each copy a save kept; the copy holds the bytes it replaced.
TEST_F(MainWindowTest, CopiesKeptByASaveAreNamedInABox) {
  const struct {
    const char* name;
    bool changed_while_open;
    std::u16string_view intro;
  } cases[] = {{"not understood", false, book_texts::kNotUnderstoodKept},
               {"changed while open", true, book_texts::kOtherVersionKept}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own folder, book and prompter, apart from the fixture's.
    TempFolder folder;
    const std::filesystem::path path = folder / DataFileName();
    // A count that is present but does not unseal: not what the program writes.
    const std::string odd = ToGbk(u"[配置]\r\n项目数=0123456789ABCDEF\r\nlogin=\r\n");
    if (c.changed_while_open) {
      // A valid empty book is loaded first; the odd bytes replace it only after the window has
      // opened.
      ASSERT_TRUE(SaveDataFileAs(path, AppSettings{}, RecordTable{}).ok());
    } else {
      WriteBytes(path, odd);
    }
    Book own;
    ScriptedPrompter answers;
    MainWindow w(own, answers, folder.path());
    if (c.changed_while_open) WriteBytes(path, odd);

    ASSERT_TRUE(w.SaveData().ok());
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, ToGbk(texts::kCopyKeptCaption));
    const Text& message = answers.messages[0].message;
    ASSERT_TRUE(message.starts_with(ToGbk(c.intro)));
    // The box holds the intro followed by the copy's path in GBK; decoding the rest gives the path
    // of a file that holds the replaced bytes.
    const QString copy = FromGbk(message.substr(ToGbk(c.intro).size()));
    EXPECT_EQ(ReadBytes(ToFsPath(copy)), odd);
    EXPECT_EQ(ToFsPath(copy).parent_path(), folder.path());

    // A second save keeps no further copy and raises no further box.
    ASSERT_TRUE(w.SaveData().ok());
    EXPECT_EQ(answers.messages.size(), 1u);
  }
}

TEST_F(MainWindowTest, ASecondWindowOnTheSameBookDoesNotOpenIt) {
  WriteDataFile({{"p", "a", "b", "n"}}, "pw");
  const std::string before = ReadBytes(DataFile());
  MainWindow& first = Open();
  EXPECT_FALSE(first.LoadWasFatal());
  {
    Book other;
    ScriptedPrompter answers;
    // A second window on the same folder finds the book open elsewhere, reports that as fatal, and
    // loads no records.
    MainWindow second(other, answers, dir.path());
    EXPECT_TRUE(second.LoadWasFatal());
    EXPECT_EQ(second.FatalLoadReason(), OpenProblem::kOpenElsewhere);
    EXPECT_TRUE(other.records.empty());
  }
  first.close();
  // Closing the first window saves the book unchanged.
  EXPECT_EQ(ReadBytes(DataFile()), before);
  // Once the first program has ended, the book opens again.
  window.reset();
  state = Book{};
  Book later;
  ScriptedPrompter answers;
  MainWindow third(later, answers, dir.path());
  EXPECT_FALSE(third.LoadWasFatal());
}

}  // namespace
}  // namespace varnelle::test
