#include "operations/record_list_operations.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTimer>

#include "operations_fixture.h"

namespace varnelle::test {
namespace {

class RecordListOperationsTest : public OperationsTest {
 protected:
  struct MenuState {
    bool opened = false;
    bool add = false, modify = false, remove = false, copy = false;
  };

  // Presses the right button on a line (or below the lines), reads the menu while it is open,
  // then closes it with Esc.
  MenuState RightPress(int row) {
    MenuState seen;
    QMenu* menu = window->编辑菜单;
    QTimer::singleShot(0, menu, [&seen, menu, this] {
      seen.opened = menu->isVisible();
      seen.add = window->菜单_新增->isEnabled();
      seen.modify = window->菜单_修改->isEnabled();
      seen.remove = window->菜单_删除->isEnabled();
      seen.copy = window->菜单_复制->menuAction()->isEnabled();
      menu->close();
    });
    QListView* lines = window->列表框_数据;
    const QPoint at =
        row < 0 ? QPoint(10, lines->viewport()->height() - 5) : LineRect(lines, row).center();
    QTest::mousePress(lines->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(lines->viewport(), Qt::RightButton, Qt::NoModifier, at);
    return seen;
  }

  // Opens the menu from the keyboard (the Menu key or Shift+F10) and reads it, with where it
  // opened, then closes it.
  MenuState KeyboardMenu(Qt::Key key, Qt::KeyboardModifiers modifiers, QPoint* where) {
    MenuState seen;
    QMenu* menu = window->编辑菜单;
    QTimer::singleShot(0, menu, [&seen, menu, where, this] {
      seen.opened = menu->isVisible();
      seen.modify = window->菜单_修改->isEnabled();
      *where = menu->pos();
      menu->close();
    });
    window->列表框_数据->setFocus();
    QTest::keyClick(window->列表框_数据, key, modifiers);
    return seen;
  }
};

TEST_F(RecordListOperationsTest, TheKeyboardOpensTheMenuAtTheSelectedLine) {
  MainWindow& w = OpenOnData({{"a", "1", "x", ""}, {"b", "2", "y", ""}});
  QListView* lines = w.列表框_数据;
  QPoint where;
  MenuState seen = KeyboardMenu(Qt::Key_Menu, Qt::NoModifier, &where);
  EXPECT_TRUE(seen.opened);
  EXPECT_FALSE(seen.modify);
  EXPECT_EQ(where, lines->viewport()->mapToGlobal(QPoint(0, 0)));

  ClickLine(1);
  seen = KeyboardMenu(Qt::Key_F10, Qt::ShiftModifier, &where);
  EXPECT_TRUE(seen.opened && seen.modify);
  EXPECT_EQ(where, lines->viewport()->mapToGlobal(LineRect(lines, 1).bottomLeft()));
  EXPECT_EQ(SelectedRecordNumber(*lines), 2);
}

TEST_F(RecordListOperationsTest, DownWithNothingSelectedSelectsTheFirstLine) {
  MainWindow& w = OpenOnData({{"a", "", "", "note a"}, {"b", "", "", "note b"}});
  w.列表框_数据->setFocus();
  QTest::keyClick(w.列表框_数据, Qt::Key_Down);
  EXPECT_EQ(SelectedRecordNumber(*w.列表框_数据), 1);
  EXPECT_EQ(w.编辑框_备注详情->toPlainText(), QStringLiteral("note a"));
  QTest::keyClick(w.列表框_数据, Qt::Key_Down);
  EXPECT_EQ(SelectedRecordNumber(*w.列表框_数据), 2);
}

TEST_F(RecordListOperationsTest, ASelectedLineStaysSelected) {
  MainWindow& w = OpenOnData({{"a", "", "", "note a"}, {"b", "", "", ""}});
  QListView* lines = w.列表框_数据;
  ClickLine(0);
  QTest::mouseClick(lines->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(10, lines->viewport()->height() - 5));  // below the lines
  EXPECT_EQ(SelectedRecordNumber(*lines), 1);
  QTest::mouseClick(lines->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    LineRect(lines, 0).center());
  EXPECT_EQ(SelectedRecordNumber(*lines), 1);
  QTest::keyClick(lines, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(SelectedRecordNumber(*lines), 1);
  EXPECT_EQ(w.编辑框_备注详情->toPlainText(), QStringLiteral("note a"));
}

TEST_F(RecordListOperationsTest, SelectingALineShowsItsNote) {
  MainWindow& w = OpenOnData({{"a", "", "", "first line\r\nsecond line"}, {"b", "", "", ""}});
  ClickLine(0);
  EXPECT_EQ(w.编辑框_备注详情->toPlainText(), QStringLiteral("first line\nsecond line"));
  EXPECT_EQ(w.编辑框_备注详情->document()->blockCount(), 2);
  QTest::keyClick(w.列表框_数据, Qt::Key_Down);  // the keyboard selects too
  EXPECT_TRUE(w.编辑框_备注详情->toPlainText().isEmpty());
  ClickLine(0);
  w.ShowPanel(ToGbk(texts::kPanelData));  // a rebuild empties the note and the selection
  EXPECT_TRUE(w.编辑框_备注详情->toPlainText().isEmpty());
  EXPECT_FALSE(SelectedRecordNumber(*w.列表框_数据).has_value());
}

TEST_F(RecordListOperationsTest, TheRecordIsFoundByTheLineValueNotItsPosition) {
  MainWindow& w = OpenOnData({{"same", "x", "y", "one"}, {"same", "x", "y", "two"}});
  ASSERT_EQ(LineText(w.列表框_数据, 0), LineText(w.列表框_数据, 1));
  EXPECT_FALSE(SelectedRecordNumber(*w.列表框_数据).has_value());
  ClickLine(1);
  EXPECT_EQ(SelectedRecordNumber(*w.列表框_数据), 2);
  EXPECT_EQ(w.编辑框_备注详情->toPlainText(), QStringLiteral("two"));
}

TEST(SelectedRecordNumberTest, ReadsTheLineValueNotItsPosition) {
  QStandardItemModel lines;
  for (const int value : {7, 3}) {
    auto* line = new QStandardItem(QStringLiteral("same"));
    line->setData(value, Qt::UserRole);
    lines.appendRow(line);
  }
  QListView list;
  list.setModel(&lines);
  EXPECT_FALSE(SelectedRecordNumber(list).has_value());
  list.selectionModel()->select(lines.index(1, 0), QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(SelectedRecordNumber(list), 3);
}

// The right button selects the line under the pointer before the menu opens, so a command never
// acts on another line than the one clicked; below the lines the selection stays.
TEST_F(RecordListOperationsTest, TheRightButtonSelectsTheLineUnderThePointer) {
  MainWindow& w = OpenOnData({{"a", "1", "x", "note a"}, {"b", "2", "y", "note b"}});
  MenuState seen = RightPress(-1);
  EXPECT_TRUE(seen.opened && seen.add);
  EXPECT_FALSE(seen.modify || seen.remove || seen.copy) << "greyed without a selection";
  EXPECT_FALSE(SelectedRecordNumber(*w.列表框_数据).has_value());

  seen = RightPress(0);
  EXPECT_TRUE(seen.opened && seen.add && seen.modify && seen.remove && seen.copy);
  EXPECT_EQ(SelectedRecordNumber(*w.列表框_数据), 1);

  seen = RightPress(1);  // on another line: that line is the one acted on
  EXPECT_TRUE(seen.modify && seen.copy);
  EXPECT_EQ(SelectedRecordNumber(*w.列表框_数据), 2);
  EXPECT_EQ(w.编辑框_备注详情->toPlainText(), QStringLiteral("note b")) << "its note shows";

  seen = RightPress(-1);  // below the lines
  EXPECT_TRUE(seen.modify);
  EXPECT_EQ(SelectedRecordNumber(*w.列表框_数据), 2);

  OpenOnData({});
  seen = RightPress(-1);
  EXPECT_TRUE(seen.opened && seen.add);
  EXPECT_FALSE(seen.modify || seen.remove || seen.copy);
}

TEST_F(RecordListOperationsTest, EachCopyPutsItsTextOnTheClipboardAndSaysSo) {
  using What = RecordListOperations::CopyWhat;
  const AccountRecord record{"QQ", "alice", "p-w", "n1\r\nn2"};
  const struct {
    QAction* MainWindow::*item;
    What what;
    QString clipboard;
    QString notice;
  } cases[] = {
      {&MainWindow::菜单_复制_账号, What::kAccount, "alice", "账号 已复制至剪切板！"},
      {&MainWindow::菜单_复制_密码, What::kPassword, "p-w", "密码 已复制至剪切板！"},
      {&MainWindow::菜单_复制_账号密码, What::kAccountAndPassword, "账号:alice 密码:p-w",
       "账号+密码 已复制至剪切板！"},
      {&MainWindow::菜单_复制_所选所有, What::kEverything,
       "平台:QQ 账号:alice 密码:p-w 备注:n1\r\nn2", "当前选项所有信息已复制至剪切板！"},
  };
  MainWindow& w = OpenOnData({record});
  ClickLine(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice.toStdString());
    QGuiApplication::clipboard()->clear();
    notices->clear();
    (w.*c.item)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard);
    EXPECT_EQ(Notices(), QStringList{c.notice});
    EXPECT_EQ(FromGbk(RecordListOperations::CopyText(c.what, record)), c.clipboard);
  }

  // Ctrl+C in the list is the password's copy, marked and cleared later; never the whole line.
  QGuiApplication::clipboard()->clear();
  notices->clear();
  w.列表框_数据->setFocus();
  QTest::keyClick(w.列表框_数据, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("p-w"));
  EXPECT_EQ(Notices(), QStringList{QStringLiteral("密码 已复制至剪切板！")});
  EXPECT_TRUE(list->Clipboard().ClearPending());
}

TEST_F(RecordListOperationsTest, CopyEdgeCases) {
  using What = RecordListOperations::CopyWhat;
  EXPECT_EQ(RecordListOperations::CopyText(What::kAccountAndPassword, {"", "a", "b", ""}),
            "\xD5\xCB\xBA\xC5:a \xC3\xDC\xC2\xEB:b");  // 账号:a 密码:b
  EXPECT_EQ(RecordListOperations::CopyText(What::kEverything, {}),
            ToGbk(u"平台: 账号: 密码: 备注:"));

  MainWindow& w = OpenOnData({{"p", "", "", ""}});
  ClickLine(0);
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  w.菜单_复制_账号->trigger();  // an empty account is copied as the empty text
  EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
  EXPECT_EQ(Notices(), QStringList{"账号 已复制至剪切板！"});

  // Without a selection nothing is copied and nothing is said.
  w.ShowPanel(ToGbk(texts::kPanelData));
  notices->clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  w.菜单_复制_密码->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  EXPECT_TRUE(Notices().isEmpty());
}

// A clipboard that does not take the text is reported, not claimed as a success: the offscreen
// platform has no selection clipboard.
TEST_F(RecordListOperationsTest, ClipboardThatRefusesTheTextIsReported) {
  ASSERT_FALSE(QGuiApplication::clipboard()->supportsSelection());
  SecretClipboard clipboard(nullptr);
  EXPECT_FALSE(clipboard.Put(QStringLiteral("secret"), true, QClipboard::Selection));
  EXPECT_FALSE(clipboard.ClearPending());
  EXPECT_TRUE(clipboard.Put(QStringLiteral("secret"), false));
  EXPECT_TRUE(clipboard.Put(QStringLiteral("密码😀"), false));
}

// Every copy is marked secret for clipboard managers and histories; one that holds a password is
// taken off the clipboard 30 seconds later, unless something else was copied meanwhile.
TEST_F(RecordListOperationsTest, CopiesAreMarkedSecretAndPasswordsClearedLater) {
  const struct {
    QAction* MainWindow::*item;
    bool cleared;
  } cases[] = {
      {&MainWindow::菜单_复制_账号, false},
      {&MainWindow::菜单_复制_密码, true},
      {&MainWindow::菜单_复制_账号密码, true},
      {&MainWindow::菜单_复制_所选所有, true},
  };
  MainWindow& w = OpenOnData({{"QQ", "alice", "pw", ""}});
  ClickLine(0);
  QClipboard* clipboard = QGuiApplication::clipboard();
  for (const auto& c : cases) {
    SCOPED_TRACE((w.*c.item)->text().toStdString());
    (w.*c.item)->trigger();
    const QString copied = clipboard->text();
    ASSERT_FALSE(copied.isEmpty());
    ASSERT_NE(clipboard->mimeData(), nullptr);
    EXPECT_EQ(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")),
              QByteArrayLiteral("secret"));
    EXPECT_EQ(list->Clipboard().ClearPending(), c.cleared);
    list->Clipboard().ClearIfStillOurs();
    EXPECT_EQ(clipboard->text().isEmpty(), c.cleared);
  }

  // Something else copied meanwhile stays.
  w.菜单_复制_密码->trigger();
  clipboard->setText(QStringLiteral("copied by another program"));
  list->Clipboard().ClearIfStillOurs();
  EXPECT_EQ(clipboard->text(), QStringLiteral("copied by another program"));
  EXPECT_EQ(SecretClipboard::kClearAfterMs, 30000);
}

// Typing in the list finds as you type: the list narrows to the entries whose platform, account
// or note hold the text, the count says how many, the commands act on the entry shown, and Esc
// closes the box (not the window), showing every line with the entry still selected.
TEST_F(RecordListOperationsTest, TypingInTheListNarrowsItAndEscShowsEveryLineAgain) {
  MainWindow& w = OpenOnData({{"QQ", "alice", "p1", ""},
                              {"\xCE\xA2\xD0\xC5", "bob", "p2", ""},
                              {"mail", "Alice2", "p3", ""}});
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QListView* lines = w.列表框_数据;
  lines->setFocus();

  QTest::keyClick(lines, Qt::Key_A, Qt::NoModifier);
  auto* edit = w.Find().findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(w.Find().IsOpen());
  EXPECT_TRUE(edit->hasFocus());
  QTest::keyClicks(edit, QStringLiteral("LI"));
  EXPECT_EQ(LineCount(lines), 2) << "ASCII letters without regard to case";
  EXPECT_EQ(w.Find().findChild<QLabel*>()->text(), QStringLiteral("找到 2 条 / 共 3 条"));
  EXPECT_EQ(w.Find().geometry().bottom(), lines->height() - 2) << "over the list's bottom edge";

  edit->selectAll();
  QInputMethodEvent chinese;  // typed through the input method, replacing the selection
  chinese.setCommitString(QStringLiteral("微信"));
  QApplication::sendEvent(edit, &chinese);
  ASSERT_EQ(LineCount(lines), 1);
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_TRUE(lines->hasFocus());
  EXPECT_EQ(SelectedRecordNumber(*lines), 2);
  w.菜单_复制_密码->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("p2")) << "the entry shown";

  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_FALSE(w.Find().IsOpen());
  EXPECT_TRUE(w.isVisible()) << "Esc belongs to the open find box";
  EXPECT_EQ(LineCount(lines), 3);
  EXPECT_EQ(SelectedRecordNumber(*lines), 2);

  // 修改 on a narrowed list opens the entry shown; the search ends with the list.
  QTest::keyClick(lines, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(w.Find().IsOpen());
  QTest::keyClicks(edit, QStringLiteral("ALICE2"));
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(SelectedRecordNumber(*lines), 3);
  w.菜单_修改->trigger();
  EXPECT_FALSE(w.Find().IsOpen());
  EXPECT_EQ(w.编辑框_平台->text(), QStringLiteral("mail"));
  EXPECT_EQ(w.编辑框_增修索引->text(), QStringLiteral("3"));
}

}  // namespace
}  // namespace varnelle::test
