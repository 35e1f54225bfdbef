// The program's boxes: Chinese buttons, Enter and Esc, and a long text that scrolls inside a box
// that never outgrows the screen.
#include "shell/message_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "shell/confirm_seam.h"
#include "texts/text_codec.h"

namespace varnelle::test {
namespace {

// Runs `act` on the box once it is open, then leaves the box to it.
void WhenTheBoxIsOpen(const std::function<void(QWidget*)>& act) {
  // A zero-delay timer runs once the event loop turns again, which is inside the box's own modal
  // loop, so activeModalWidget is that box. ASSERT_NE returns only from this lambda.
  QTimer::singleShot(0, [act] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    act(box);
  });
}

TEST(MessageDialogTest, ButtonsAreChineseAndEnterAndEscAnswerAsBefore) {
  MessageBoxPrompter prompter;
  const struct {
    const char* keys;
    bool ok;
  } cases[] = {{"Return", true}, {"Escape", false}, {"close box", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    QStringList texts;
    WhenTheBoxIsOpen([&](QWidget* box) {
      for (const QPushButton* button : box->findChildren<QPushButton*>()) texts << button->text();
      if (std::string(c.keys) == "close box") {
        box->close();
      } else {
        QTest::keyClick(box, std::string(c.keys) == "Return" ? Qt::Key_Return : Qt::Key_Escape);
      }
    });
    // Confirm blocks until the queued action answers the box, then gives its answer.
    EXPECT_EQ(prompter.Confirm(ToGbk(QStringLiteral("是否删除？")), ToGbk(QStringLiteral("警告"))),
              c.ok);
    // Sorted so the check does not depend on the order the buttons are laid out in.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
  }
}

TEST(MessageDialogTest, ALongMessageScrollsInsideABoxThatFitsTheScreen) {
  QString text = QStringLiteral("是否修改信息内容为以下：\n\n备注：");
  for (int line = 0; line < 60; ++line) text += QStringLiteral("第%1行备注很长很长。\n").arg(line);
  // 60 lines plus one 2540-character line with no break make the text far taller than any screen.
  text += QString(2540, u'n');
  MessageDialog box(QStringLiteral("警告"), text, QStringLiteral("确认框"));
  QPushButton* ok = box.AddButton(QDialogButtonBox::Ok);
  QPushButton* cancel = box.AddButton(QDialogButtonBox::Cancel);
  box.SetEscapeButton(cancel);
  box.SetDefaultButton(ok);
  // adjustSize sizes the box to its content before show, which the screen limit must then cap.
  box.adjustSize();
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

  const QRect screen = box.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(box.frameGeometry())) << box.frameGeometry().height();
  for (const QPushButton* button : {ok, cancel}) {
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
  }
  const auto* scroll = box.findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // Only the text scrolls; the buttons stay visible and on screen.
  EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
  box.close();
}

}  // namespace
}  // namespace varnelle::test
